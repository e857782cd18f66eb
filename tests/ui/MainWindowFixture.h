#pragma once

// A started main window over a temporary database that the tests fill through the data layer.

#include "TestSupport.h"

#include "ui/app/Unit_Morva.h"
#include "core/session/Unit_Var.h"
#include "core/data/Unit_Func.h"
#include "core/data/ZDatabase.h"

#include <QPrinterInfo>
#include <memory>

namespace TestSupport {

struct TBooking {
    QString Datum{};
    QString Betrag{};
    QString Art = QStringLiteral("1");
    QString Typ = QStringLiteral("1");
    QString Rechnung{};
    QString Buchungstext{};
    QString Bemerkung{};
};

class TMainWindowFixture {
public:
    // Starts the main window on a fresh data folder; the settings take their defaults.
    TMainWindowFixture()
    {
        QDir(QDir::homePath() + QStringLiteral("/Documents/Morva 1")).removeRecursively();
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Morva 1")).removeRecursively();
        Var().CurrentKontoID.clear();
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            Boxes.Expect(NoPrinterNoticeText());
        Form = std::make_unique<TForm_Morva>();
        Started = Form->FormCreate();
    }

    TZConnection &Connection() { return Form->ZConnection1; }

    void AddKonto(const QString &id, const QString &name = QStringLiteral("Girokonto"),
                  const QVariant &logo = 0)
    {
        TZQuery query(Connection());
        query.SetText(QStringLiteral("INSERT INTO Konten (Konto_ID,PositionNr,Bezeichnung,Logo) VALUES (:ID,1,:Name,:Logo)"));
        query.ParamByName(QStringLiteral("ID"), id);
        query.ParamByName(QStringLiteral("Name"), name);
        query.ParamByName(QStringLiteral("Logo"), logo);
        query.ExecSQL();
    }

    // Adds the bookings to the account in one transaction; identifiers BU000001, BU000002 ...
    // continue over calls.
    void AddBuchungen(const QString &kontoID, const QList<TBooking> &bookings)
    {
        Connection().StartTransaction();
        TZQuery query(Connection());
        query.Add(QStringLiteral("INSERT INTO Buchungen (Buchung_ID,Konto_ID,Datum,Rechnung,Betrag,Buchungsart,Buchungstext,Buchungstyp,Bemerkung)"));
        query.Add(QStringLiteral("VALUES (:ID,:Konto,:Datum,:Rechnung,:Betrag,:Art,:Text,:Typ,:Bemerkung)"));
        for (const TBooking &b : bookings) {
            query.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(++FLastID, 6, 10, QChar(u'0')));
            query.ParamByName(QStringLiteral("Konto"), kontoID);
            query.ParamByName(QStringLiteral("Datum"), b.Datum);
            query.ParamByName(QStringLiteral("Rechnung"), b.Rechnung);
            query.ParamByName(QStringLiteral("Betrag"), b.Betrag);
            query.ParamByName(QStringLiteral("Art"), b.Art);
            query.ParamByName(QStringLiteral("Text"), b.Buchungstext);
            query.ParamByName(QStringLiteral("Typ"), b.Typ);
            query.ParamByName(QStringLiteral("Bemerkung"), b.Bemerkung);
            query.ExecSQL();
        }
        Connection().Commit();
    }

    template <typename T>
    T *Find(const char *name) const
    {
        return Form->findChild<T *>(QString::fromLatin1(name));
    }

    TVLMDsgStringGrid *Grid() const { return Find<TVLMDsgStringGrid>("StringGrid_Buchungen"); }

    // Whether the list shows what the view controls (search, period, filter) ask for: their
    // changes are read in the background.
    bool SearchShown() const { return !Form->Session().Search().Pending(); }

    // The booking identifiers of the grid rows 1 .. RowCount - 1, in order.
    QStringList ShownIDs() const
    {
        QStringList ids;
        for (int row = 1; row < Grid()->RowCount(); ++row) {
            const TBuchungData *data = Grid()->Objects(0, row);
            ids.append(data ? data->BuchungID : QStringLiteral("(none)"));
        }
        return ids;
    }

    TBoxRecorder Boxes;
    std::unique_ptr<TForm_Morva> Form;
    bool Started = false;

private:
    int FLastID = 0;
};

} // namespace TestSupport
