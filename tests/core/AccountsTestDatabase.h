#pragma once

// A fresh database file per test with helpers that write accounts and bookings the way the
// program stores them, and read rows back.

#include "TestDatabase.h"

#include <QVariantList>

class TAccountsTestDatabase : public TTestDatabase {
public:
    // Runs a statement with its values bound to :p0, :p1, ... in order.
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        TZQuery query(Connection);
        query.SetText(sql);
        for (int i = 0; i < values.size(); ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i), values[i]);
        query.ExecSQL();
    }

    // An account with holder, bank, IBAN and BIC stored scrambled.
    void AddKonto(const QString &id, const QVariant &positionNr, const QString &name, const QVariant &logo = 0,
                  const QString &bank = QString(), const QString &inhaber = QString(), const QString &iban = QString(),
                  const QString &bic = QString(), const QString &note = QString())
    {
        Exec(QStringLiteral("INSERT INTO Konten (Konto_ID,PositionNr,Bezeichnung,Logo,Inhaber,Bank,IBAN,BIC,Bemerkung) "
                            "VALUES (:p0,:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8)"),
             {id, positionNr, name, logo, ScrambleText(inhaber), ScrambleText(bank), ScrambleText(iban),
              ScrambleText(bic), note});
    }

    // art 1 income / 2 expense, typ 1 posted / 2 noted in advance.
    void AddBuchung(const QString &id, const QString &kontoID, const QString &betrag, int art, int typ)
    {
        Exec(QStringLiteral("INSERT INTO Buchungen (Buchung_ID,Konto_ID,Datum,Betrag,Buchungsart,Buchungstyp) "
                            "VALUES (:p0,:p1,'2024-01-31',:p2,:p3,:p4)"),
             {id, kontoID, betrag, art, typ});
    }

    // The values of the first column of every row, joined with ",".
    QString Column(const QString &sql)
    {
        TZQuery query(Connection);
        query.SetText(sql);
        query.Open();
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values.append(query.Fields(0).AsString());
        return values.join(u',');
    }

    // The named columns of one account, as stored.
    QStringList KontoRow(const QString &id, const QStringList &columns)
    {
        TZQuery query(Connection);
        query.SetText(QStringLiteral("SELECT * FROM Konten WHERE Konto_ID = :p0"));
        query.ParamByName(QStringLiteral("p0"), id);
        query.Open();
        query.First();
        QStringList values;
        if (!query.Eof()) {
            for (const QString &column : columns)
                values.append(query.FieldByName(column).AsString());
        }
        return values;
    }
};
