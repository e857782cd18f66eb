/*
 * Reads and writes accounts in the Konten table through named-parameter queries. It also works out
 * each account's balance from its bookings. Holder, bank, IBAN and BIC are stored scrambled:
 * BindKonto scrambles them on the way in, and Plain turns them back on the way out. The balance
 * lists take either the kept sums or a grouping over every booking. Deleting an account and
 * swapping two positions each run in one transaction.
 */
#include "core/accounts/KontenStore.h"

#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QHash>

namespace {

// Posted income minus posted expense per account; a sum over no bookings counts as 0.
const QStringList BalancesSql{
    QStringLiteral("SELECT Konto_ID,"),
    QStringLiteral("IFNULL(sum(CASE WHEN Buchungsart=1 AND Buchungstyp=1 THEN Betrag END),0)"),
    QStringLiteral("-IFNULL(sum(CASE WHEN Buchungsart=2 AND Buchungstyp=1 THEN Betrag END),0) AS Guthaben"),
    QStringLiteral("FROM Buchungen"),
    QStringLiteral("GROUP BY Konto_ID")};

// Bank is the only scrambled column read here, and it goes through Plain like the others.
const QString KontenListSql =
    QStringLiteral("SELECT Konto_ID,PositionNr,Bezeichnung,Logo,Bank FROM Konten ORDER BY PositionNr");

const QString KontoSql = QStringLiteral("SELECT * FROM Konten WHERE Konto_ID = :Konto_ID");

// This parameter is named KontoID, unlike Konto_ID in the other statements, so LoadKontoHeader
// passes that name to LoadOne.
const QString KontoHeaderSql = QStringLiteral("SELECT Bezeichnung,Bank,Logo FROM Konten WHERE Konto_ID = :KontoID");

const QString BankDetailsSql = QStringLiteral("SELECT Inhaber,Bank,IBAN,BIC FROM Konten WHERE Konto_ID = :Konto_ID");

// Every account but the given one, in list order.
const QStringList OtherKontenSql{QStringLiteral("SELECT Konto_ID,PositionNr,Bezeichnung FROM Konten"),
                                 QStringLiteral("WHERE Konto_ID <> :Konto_ID"), QStringLiteral("ORDER BY PositionNr")};

// InsertKonto binds PositionNr itself; BindKonto fills every other parameter, the same way it does
// for the update.
const QStringList InsertKontoSql{
    QStringLiteral("INSERT INTO Konten ("), QStringLiteral("Konto_ID"),     QStringLiteral(",PositionNr"),
    QStringLiteral(",Bezeichnung"),         QStringLiteral(",Logo"),        QStringLiteral(",Inhaber"),
    QStringLiteral(",Bank"),                QStringLiteral(",IBAN"),        QStringLiteral(",BIC"),
    QStringLiteral(",Bemerkung"),           QStringLiteral(")"),            QStringLiteral("VALUES ("),
    QStringLiteral(":Konto_ID"),            QStringLiteral(",:PositionNr"), QStringLiteral(",:Bezeichnung"),
    QStringLiteral(",:Logo"),               QStringLiteral(",:Inhaber"),    QStringLiteral(",:Bank"),
    QStringLiteral(",:IBAN"),               QStringLiteral(",:BIC"),        QStringLiteral(",:Bemerkung"),
    QStringLiteral(");")};

// PositionNr is not set here, so an update never moves an account. Order changes go through
// SwapPositionNr only.
const QStringList UpdateKontoSql{QStringLiteral("UPDATE Konten"),     QStringLiteral("SET Bezeichnung=:Bezeichnung"),
                                 QStringLiteral(",Logo=:Logo"),       QStringLiteral(",Inhaber=:Inhaber"),
                                 QStringLiteral(",Bank=:Bank"),       QStringLiteral(",IBAN=:IBAN"),
                                 QStringLiteral(",BIC=:BIC"),         QStringLiteral(",Bemerkung=:Bemerkung"),
                                 QStringLiteral("WHERE Konto_ID=:Konto_ID")};

// DeleteKonto runs this before DeleteKontoSql, in one transaction, so no booking is left pointing
// at a removed account.
const QString DeleteBuchungenSql = QStringLiteral("DELETE FROM Buchungen WHERE Konto_ID=:Konto_ID");
const QString DeleteKontoSql = QStringLiteral("DELETE FROM Konten WHERE Konto_ID=:Konto_ID");

const QStringList SetPositionNrSql{QStringLiteral("UPDATE Konten"), QStringLiteral("Set PositionNr=:PositionNr"),
                                   QStringLiteral("WHERE Konto_ID=:Konto_ID")};

QString Text(const TZQuery &query, const char *column)
{
    return query.FieldByName(QLatin1String(column)).AsString();
}

// Scrambled columns read back as plain text.
QString Plain(const TZQuery &query, const char *column) { return ScrambleText(Text(query, column)); }

int LogoIndex(const TZQuery &query)
{
    const int index = query.FieldByName(QStringLiteral("Logo")).AsInteger(0);
    // A stored value outside the logo range becomes 0; for example 7, with LogoCount at 5, gives
    // 0.
    return index >= 0 && index < LogoCount ? index : 0;
}

int PositionNr(const TZQuery &query) { return query.FieldByName(QStringLiteral("PositionNr")).AsInteger(0); }

void ReadBankDetails(const TZQuery &query, TKonto &konto)
{
    konto.Inhaber = Plain(query, "Inhaber");
    konto.Bank = Plain(query, "Bank");
    konto.IBAN = Plain(query, "IBAN");
    konto.BIC = Plain(query, "BIC");
}

// The values of the insert and the update; holder, bank, IBAN and BIC scrambled as stored.
void BindKonto(TZQuery &query, const TKonto &konto)
{
    query.ParamByName(QStringLiteral("Bezeichnung"), konto.Bezeichnung);
    query.ParamByName(QStringLiteral("Logo"), konto.Logo);
    query.ParamByName(QStringLiteral("Inhaber"), ScrambleText(konto.Inhaber));
    query.ParamByName(QStringLiteral("Bank"), ScrambleText(konto.Bank));
    query.ParamByName(QStringLiteral("IBAN"), ScrambleText(konto.IBAN));
    query.ParamByName(QStringLiteral("BIC"), ScrambleText(konto.BIC));
    query.ParamByName(QStringLiteral("Bemerkung"), konto.Bemerkung);
    query.ParamByName(QStringLiteral("Konto_ID"), konto.KontoID);
}

// Runs a one-row statement on one account; the reader fills the account from its row.
template <typename Reader>
std::optional<TKonto> LoadOne(TZConnection &connection, const QString &sql, const QString &param,
                              const QString &kontoID, Reader read)
{
    TZQuery query(connection);
    query.SetText(sql);
    query.ParamByName(param, kontoID);
    query.Open();
    // No matching row leaves the query at Eof, and the caller gets nullopt.
    query.First();
    if (query.Eof())
        return std::nullopt;
    TKonto konto;
    // The ID comes from the argument, not from the row, so no reader has to read Konto_ID.
    konto.KontoID = kontoID;
    read(query, konto);
    return konto;
}

} // namespace

// Only accounts that have bookings get an entry. An account whose bookings are all pending gets
// "0", since both IFNULLs give 0.
QHash<QString, QString> LoadBalances(TZConnection &connection)
{
    QHash<QString, QString> balances;
    TZQuery query(connection);
    query.SQL = BalancesSql;
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        balances.insert(Text(query, "Konto_ID"), Text(query, "Guthaben"));
    return balances;
}

QList<TKontoBalance> LoadKontenWithBalances(TZConnection &connection, const QHash<QString, QString> &balances)
{
    QList<TKontoBalance> entries;
    TZQuery query(connection);
    query.SetText(KontenListSql);
    query.Open();
    entries.reserve(query.RecordCount());
    for (query.First(); !query.Eof(); query.Next()) {
        TKontoBalance entry;
        entry.Konto.KontoID = Text(query, "Konto_ID");
        entry.Konto.PositionNr = PositionNr(query);
        entry.Konto.Bezeichnung = Text(query, "Bezeichnung");
        entry.Konto.Logo = LogoIndex(query);
        entry.Konto.Bank = Plain(query, "Bank");
        // An account with no bookings at all has no key in balances and gets an empty string here,
        // not "0".
        entry.Guthaben = balances.value(entry.Konto.KontoID);
        entries.append(entry);
    }
    return entries;
}

QList<TKontoBalance> LoadKontenWithBalances(TZConnection &connection)
{
    std::optional<QHash<QString, QString>> kept;
    // The kept sums are used when their table exists and LoadKeptBalances returns a result.
    // Otherwise the grouping over every booking runs.
    if (HasBuchungenSummen(connection))
        kept = LoadKeptBalances(connection);
    return LoadKontenWithBalances(connection, kept ? *kept : LoadBalances(connection));
}

std::optional<TKonto> LoadKonto(TZConnection &connection, const QString &kontoID)
{
    return LoadOne(connection, KontoSql, QStringLiteral("Konto_ID"), kontoID, [](const TZQuery &query, TKonto &konto) {
        konto.PositionNr = PositionNr(query);
        konto.Bezeichnung = Text(query, "Bezeichnung");
        konto.Logo = LogoIndex(query);
        ReadBankDetails(query, konto);
        konto.Bemerkung = Text(query, "Bemerkung");
    });
}

std::optional<TKonto> LoadKontoHeader(TZConnection &connection, const QString &kontoID)
{
    return LoadOne(connection, KontoHeaderSql, QStringLiteral("KontoID"), kontoID,
                   [](const TZQuery &query, TKonto &konto) {
                       konto.Bezeichnung = Text(query, "Bezeichnung");
                       konto.Bank = Plain(query, "Bank");
                       konto.Logo = LogoIndex(query);
                   });
}

std::optional<TKonto> LoadBankDetails(TZConnection &connection, const QString &kontoID)
{
    return LoadOne(connection, BankDetailsSql, QStringLiteral("Konto_ID"), kontoID, ReadBankDetails);
}

QList<TKonto> LoadOtherKonten(TZConnection &connection, const QString &kontoID)
{
    TZQuery query(connection);
    query.SQL = OtherKontenSql;
    query.ParamByName(QStringLiteral("Konto_ID"), kontoID);
    query.Open();
    QList<TKonto> konten;
    for (query.First(); !query.Eof(); query.Next()) {
        TKonto konto;
        konto.KontoID = Text(query, "Konto_ID");
        konto.PositionNr = PositionNr(query);
        konto.Bezeichnung = Text(query, "Bezeichnung");
        konten.append(konto);
    }
    return konten;
}

// The new ID is made by GetNewID from the prefix KN and the existing Konto_ID values.
QString NewKontoID(TZConnection &connection)
{
    return GetNewID(connection, QStringLiteral("KN"), QStringLiteral("Konten"), QStringLiteral("Konto_ID"));
}

int NewKontoPositionNr(TZConnection &connection) { return GetNewPositionNr(connection, QStringLiteral("Konten")); }

void InsertKonto(TZConnection &connection, const TKonto &konto)
{
    TZQuery query(connection);
    query.SQL = InsertKontoSql;
    // Only the insert sets the position; the update leaves it as it is.
    query.ParamByName(QStringLiteral("PositionNr"), konto.PositionNr);
    BindKonto(query, konto);
    query.ExecSQL();
}

void UpdateKonto(TZConnection &connection, const TKonto &konto)
{
    TZQuery query(connection);
    query.SQL = UpdateKontoSql;
    BindKonto(query, konto);
    query.ExecSQL();
}

void DeleteKonto(TZConnection &connection, const QString &kontoID)
{
    TZTransaction transaction(connection);
    TZQuery query(connection);
    // Konto_ID is bound once, before either text is set, and both deletes use it.
    query.ParamByName(QStringLiteral("Konto_ID"), kontoID);
    query.SetText(DeleteBuchungenSql);
    query.ExecSQL();
    query.SetText(DeleteKontoSql);
    query.ExecSQL();
    // Commit is reached only when both deletes have run without throwing.
    transaction.Commit();
}

void SwapPositionNr(TZConnection &connection, const TKontoData &a, const TKontoData &b)
{
    // Each row takes the other's position. For example, a at 3 and b at 4 end as a at 4 and b at
    // 3, committed together.
    TZTransaction transaction(connection);
    TZQuery query(connection);
    query.SQL = SetPositionNrSql;
    query.ParamByName(QStringLiteral("PositionNr"), a.PositionNr);
    query.ParamByName(QStringLiteral("Konto_ID"), b.KontoID);
    query.ExecSQL();
    query.ParamByName(QStringLiteral("PositionNr"), b.PositionNr);
    query.ParamByName(QStringLiteral("Konto_ID"), a.KontoID);
    query.ExecSQL();
    transaction.Commit();
}
