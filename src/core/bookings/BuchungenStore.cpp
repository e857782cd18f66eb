/*
 * Reads, stores, changes and deletes single rows of table Buchungen, each through one statement
 * with bound parameters on the given connection. Insert and update share BindBuchung for their
 * common values. Only the insert binds Konto_ID, so an update never moves a booking to another
 * account. StoredDate gives the date text the table stores and the list's period condition
 * compares.
 */
#include "core/bookings/BuchungenStore.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

namespace {

// Reads every column, so LoadBuchung finds each one by name rather than by position.
const QString BuchungSql = QStringLiteral("SELECT * FROM Buchungen WHERE Buchung_ID = :Buchung_ID");

const QStringList InsertBuchungSql{
    QStringLiteral("INSERT INTO Buchungen ("), QStringLiteral("Buchung_ID"),    QStringLiteral(",Konto_ID"),
    QStringLiteral(",Datum"),                  QStringLiteral(",Rechnung"),     QStringLiteral(",Betrag"),
    QStringLiteral(",Buchungsart"),            QStringLiteral(",Buchungstext"), QStringLiteral(",Buchungstyp"),
    QStringLiteral(",Bemerkung"),              QStringLiteral(")"),             QStringLiteral("VALUES ("),
    QStringLiteral(":Buchung_ID"),             QStringLiteral(",:Konto_ID"),    QStringLiteral(",:Datum"),
    QStringLiteral(",:Rechnung"),              QStringLiteral(",:Betrag"),      QStringLiteral(",:Buchungsart"),
    QStringLiteral(",:Buchungstext"),          QStringLiteral(",:Buchungstyp"), QStringLiteral(",:Bemerkung"),
    QStringLiteral(");")};

// Buchung_ID appears only in the WHERE clause, so the identifier itself is never rewritten.
const QStringList UpdateBuchungSql{
    QStringLiteral("UPDATE Buchungen"),          QStringLiteral("SET Datum=:Datum"),
    QStringLiteral(",Rechnung=:Rechnung"),       QStringLiteral(",Betrag=:Betrag"),
    QStringLiteral(",Buchungsart=:Buchungsart"), QStringLiteral(",Buchungstext=:Buchungstext"),
    QStringLiteral(",Buchungstyp=:Buchungstyp"), QStringLiteral(",Bemerkung=:Bemerkung"),
    QStringLiteral("WHERE Buchung_ID=:Buchung_ID")};

// The parameter is spelled BuchungID, unlike the Buchung_ID of the other statements; the bind in
// DeleteBuchung must use the same spelling.
const QString DeleteBuchungSql = QStringLiteral("DELETE FROM Buchungen WHERE Buchung_ID=:BuchungID");

QString Text(const TZQuery &query, const char *column)
{
    return query.FieldByName(QLatin1String(column)).AsString();
}

// The values the insert and the update share.
void BindBuchung(TZQuery &query, const TBuchung &buchung)
{
    query.ParamByName(QStringLiteral("Buchung_ID"), buchung.BuchungID);
    query.ParamByName(QStringLiteral("Datum"), buchung.Datum);
    query.ParamByName(QStringLiteral("Rechnung"), buchung.Rechnung);
    query.ParamByName(QStringLiteral("Betrag"), buchung.Betrag);
    query.ParamByName(QStringLiteral("Buchungsart"), buchung.Buchungsart);
    query.ParamByName(QStringLiteral("Buchungstext"), buchung.Buchungstext);
    query.ParamByName(QStringLiteral("Buchungstyp"), buchung.Buchungstyp);
    query.ParamByName(QStringLiteral("Bemerkung"), buchung.Bemerkung);
}

} // namespace

// Four-digit year, then month and day with leading zeros, so that comparing the texts orders them
// as the dates are ordered; the BETWEEN of the list's period condition relies on this.
QString StoredDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<TBuchung> LoadBuchung(TZConnection &connection, const QString &buchungID)
{
    TZQuery query(connection);
    query.SetText(BuchungSql);
    query.ParamByName(QStringLiteral("Buchung_ID"), buchungID);
    query.Open();
    query.First();
    // With no booking under that identifier the result is nothing rather than an empty booking.
    if (query.Eof())
        return std::nullopt;
    TBuchung buchung;
    buchung.BuchungID = buchungID;
    buchung.KontoID = Text(query, "Konto_ID");
    buchung.Datum = Text(query, "Datum");
    buchung.Rechnung = Text(query, "Rechnung");
    buchung.Betrag = Text(query, "Betrag");
    // Kind and type are read with 1 passed to AsInteger as the fallback.
    buchung.Buchungsart = query.FieldByName(QStringLiteral("Buchungsart")).AsInteger(1);
    buchung.Buchungstext = Text(query, "Buchungstext");
    buchung.Buchungstyp = query.FieldByName(QStringLiteral("Buchungstyp")).AsInteger(1);
    buchung.Bemerkung = Text(query, "Bemerkung");
    return buchung;
}

QString NewBuchungID(TZConnection &connection)
{
    return GetNewID(connection, QStringLiteral("BU"), QStringLiteral("Buchungen"), QStringLiteral("Buchung_ID"));
}

void InsertBuchung(TZConnection &connection, const TBuchung &buchung)
{
    TZQuery query(connection);
    query.SQL = InsertBuchungSql;
    // Konto_ID is bound here and not in BindBuchung, since the update statement has no such
    // parameter.
    query.ParamByName(QStringLiteral("Konto_ID"), buchung.KontoID);
    BindBuchung(query, buchung);
    query.ExecSQL();
}

void UpdateBuchung(TZConnection &connection, const TBuchung &buchung)
{
    TZQuery query(connection);
    query.SQL = UpdateBuchungSql;
    BindBuchung(query, buchung);
    query.ExecSQL();
}

void DeleteBuchung(TZConnection &connection, const QString &buchungID)
{
    TZQuery query(connection);
    query.SetText(DeleteBuchungSql);
    query.ParamByName(QStringLiteral("BuchungID"), buchungID);
    query.ExecSQL();
}
