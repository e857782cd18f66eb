#include "core/data/Unit_SQL_Utils.h"

#include "core/data/ZDatabase.h"

#include <array>

namespace {

const QString BalancesIndex = QStringLiteral("Buchungen_Konto_Summen");

} // namespace

void CreateTables(TZConnection &connection)
{
    connection.ExecuteDirect(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Konten (Konto_ID     TEXT PRIMARY KEY,PositionNr   INTEGER,"
        "Bezeichnung  TEXT,Logo         TINYINT,Inhaber      TEXT,Bank         TEXT,"
        "IBAN         TEXT,BIC          TEXT,Bemerkung    TEXT);"));
    connection.ExecuteDirect(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Buchungen (Buchung_ID   TEXT PRIMARY KEY,Konto_ID     TEXT,"
        "Datum        TEXT,Rechnung     TEXT,Betrag       TEXT,Buchungsart  TINYINT,"
        "Buchungstext TEXT,Buchungstyp  TINYINT,Bemerkung    TEXT);"));
    connection.ExecuteDirect(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Listen (Liste_ID     TEXT PRIMARY KEY,Namen        TEXT);"));
}

void CreateIndexes(TZConnection &connection)
{
    // The bookings of an account in date order: the list reads its first rows and a period
    // its range without sorting the account.
    connection.ExecuteDirect(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS Buchungen_Konto_Datum ON Buchungen (Konto_ID, Datum);"));
    // Everything the balances and the totals sum, so that they read the index alone, grouped
    // by account without a sort.
    connection.ExecuteDirect(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Buchungen "
                                            "(Konto_ID, Buchungstyp, Buchungsart, Betrag);")
                                 .arg(BalancesIndex));
}

bool HasBalancesIndex(TZConnection &connection)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=:Name"));
    query.ParamByName(QStringLiteral("Name"), BalancesIndex);
    query.Open();
    return query.Fields(0).AsInteger() > 0;
}

QString GetNewID(TZConnection &connection, const QString &prefix, const QString &table,
                 const QString &keyColumn)
{
    // The prefix letters are trimmed from the key's left and the rest read as a number.
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT MAX(CAST(LTRIM(") + keyColumn +
                  QStringLiteral(",:Prefix) AS INTEGER)) + 1 ID FROM ") + table);
    query.ParamByName(QStringLiteral("Prefix"), prefix);
    query.Open();
    query.First();
    QString number = QStringLiteral("1");
    if (!query.Eof()) {
        const QString text = query.Fields(0).AsString();
        if (!text.trimmed().isEmpty())
            number = text;
    }
    query.Close();
    return prefix + number.rightJustified(6, u'0');
}

int GetNewPositionNr(TZConnection &connection, const QString &table)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT CAST(MAX(PositionNr) AS INTEGER) + 1 AS PositionNeu FROM ") + table);
    query.Open();
    query.First();
    return query.Eof() ? 1 : query.FieldByName(QStringLiteral("PositionNeu")).AsInteger(1);
}

QString ScrambleText(const QString &text)
{
    // Nine small keys, built at run time; the same values restore what they scrambled.
    static const std::array<char16_t, 9> keys = [] {
        std::array<char16_t, 9> k{};
        const int seeds[9] = {3, 7, 5, 11, 2, 13, 6, 9, 4};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = char16_t(seeds[i] * 2 + 1);
        return k;
    }();
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = QChar(char16_t(result[i].unicode() ^ keys[std::size_t(i % 9)]));
    return result;
}
