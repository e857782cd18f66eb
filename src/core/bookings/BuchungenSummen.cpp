#include "core/bookings/BuchungenSummen.h"

#include "core/data/ZDatabase.h"

namespace {

const QString Table = QStringLiteral("Buchungssummen");
const QStringList Triggers{QStringLiteral("Buchungssummen_Insert"), QStringLiteral("Buchungssummen_Delete"),
                           QStringLiteral("Buchungssummen_Update")};

// Kind and type have the affinity of their columns in Buchungen, so a condition such as
// Buchungsart=1 holds for a kept row exactly where it holds for its bookings.
const QString CreateTableSql = QStringLiteral(
    "CREATE TABLE Buchungssummen (Konto_ID TEXT,Buchungsart TINYINT,Buchungstyp TINYINT,"
    "Anzahl INTEGER NOT NULL,Cent INTEGER NOT NULL,Gross INTEGER NOT NULL);"
    "CREATE INDEX Buchungssummen_Konto ON Buchungssummen (Konto_ID,Buchungsart,Buchungstyp);");

// An amount in cents as the engine reads the stored text when it sums it: the number at the
// text's start, 0 for a text that starts with none, nothing summed for null. An amount that
// cents do not hold exactly, ten trillion or more (beyond 64 bits in cents) or finer than a
// cent, is counted in Gross instead, and an account with such an amount is summed from its
// bookings as before.
QString Cents(const QString &row)
{
    return QStringLiteral("CASE WHEN abs(%1.Betrag)<1e13 THEN ifnull(CAST(round(%1.Betrag*100) AS INTEGER),0) ELSE 0 END")
        .arg(row);
}
QString Gross(const QString &row)
{
    return QStringLiteral("ifnull(abs(%1.Betrag)>=1e13 OR abs(%1.Betrag*100-round(%1.Betrag*100))>1e-6,0)").arg(row);
}

// Kept rows that do not give the exact sum in cents: an amount too large to keep, or a sum
// beyond the integers a double holds exactly.
const QString InexactSql = QStringLiteral("(Gross<>0 OR typeof(Cent)<>'integer' OR abs(Cent)>=9007199254740992)");

// The kept row of a booking's account, kind and type; IS, so that null values meet as well.
QString KeyOf(const QString &row)
{
    return QStringLiteral("Konto_ID IS %1.Konto_ID AND Buchungsart IS %1.Buchungsart AND Buchungstyp IS %1.Buchungstyp")
        .arg(row);
}

QString AddBooking(const QString &row)
{
    return QStringLiteral("INSERT INTO Buchungssummen SELECT %1.Konto_ID,%1.Buchungsart,%1.Buchungstyp,0,0,0 "
                          "WHERE NOT EXISTS (SELECT 1 FROM Buchungssummen WHERE %2);"
                          "UPDATE Buchungssummen SET Anzahl=Anzahl+1,Cent=Cent+%3,Gross=Gross+%4 WHERE %2;")
        .arg(row, KeyOf(row), Cents(row), Gross(row));
}

// A row that no longer counts a booking goes, as the account's group would.
QString RemoveBooking(const QString &row)
{
    return QStringLiteral("UPDATE Buchungssummen SET Anzahl=Anzahl-1,Cent=Cent-%2,Gross=Gross-%3 WHERE %1;"
                          "DELETE FROM Buchungssummen WHERE Anzahl=0 AND %1;")
        .arg(KeyOf(row), Cents(row), Gross(row));
}

// The statements that create the triggers, in the order of Triggers.
QStringList TriggerSqls()
{
    return {QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON Buchungen BEGIN %2 END").arg(Triggers[0], AddBooking(QStringLiteral("NEW"))),
            QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON Buchungen BEGIN %2 END").arg(Triggers[1], RemoveBooking(QStringLiteral("OLD"))),
            QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF Konto_ID,Betrag,Buchungsart,Buchungstyp ON Buchungen "
                           "BEGIN %2 %3 END")
                .arg(Triggers[2], AddBooking(QStringLiteral("NEW")), RemoveBooking(QStringLiteral("OLD")))};
}

// total(), not sum(): a sum beyond 64 bits then reads as inexact instead of failing the connect.
const QString FillSql = QStringLiteral("INSERT INTO Buchungssummen SELECT Konto_ID,Buchungsart,Buchungstyp,count(*),"
                                       "total(%1),total(%2) FROM Buchungen AS B GROUP BY Konto_ID,Buchungsart,Buchungstyp");

// Whether the table is there and each trigger as this program writes it: one of the same name
// that does something else, left by another program or an earlier way of keeping the sums, is
// stale. One look at the schema, since every reload of the list asks.
bool SchemaAsWritten(TZConnection &connection)
{
    static const QStringList expected = TriggerSqls();
    TZQuery query(connection);
    query.SetText(QStringLiteral(
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type='table' AND name=:Table)+"
        "(SELECT count(*) FROM sqlite_master WHERE type='trigger' AND "
        "((name=:Name0 AND sql=:Sql0) OR (name=:Name1 AND sql=:Sql1) OR (name=:Name2 AND sql=:Sql2)))"));
    query.ParamByName(QStringLiteral("Table"), Table);
    for (int i = 0; i < Triggers.size(); ++i) {
        query.ParamByName(QStringLiteral("Name%1").arg(i), Triggers[i]);
        query.ParamByName(QStringLiteral("Sql%1").arg(i), expected[i]);
    }
    query.Open();
    return query.Fields(0).AsInteger() == 1 + Triggers.size();
}

bool CountsAgree(TZConnection &connection)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral(
        "SELECT (SELECT count(*) FROM Buchungen)=(SELECT ifnull(sum(Anzahl),0) FROM Buchungssummen)"));
    query.Open();
    return query.Fields(0).AsInteger() == 1;
}

} // namespace

bool HasBuchungenSummen(TZConnection &connection)
{
    return SchemaAsWritten(connection);
}

bool BuchungenSummenCurrent(TZConnection &connection)
{
    return HasBuchungenSummen(connection) && CountsAgree(connection);
}

void CreateBuchungenSummen(TZConnection &connection, bool countsChecked)
{
    if (HasBuchungenSummen(connection) && (countsChecked || CountsAgree(connection)))
        return;
    TZTransaction transaction(connection);
    for (const QString &trigger : Triggers)
        connection.ExecuteDirect(QStringLiteral("DROP TRIGGER IF EXISTS %1;").arg(trigger));
    connection.ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS %1;").arg(Table));
    connection.ExecuteDirect(CreateTableSql);
    connection.ExecuteDirect(FillSql.arg(Cents(QStringLiteral("B")), Gross(QStringLiteral("B"))));
    for (const QString &trigger : TriggerSqls())
        connection.ExecuteDirect(trigger);
    transaction.Commit();
}

QString CentsText(qint64 cents)
{
    const qint64 whole = cents / 100, part = cents % 100;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(whole))
        .arg(qAbs(part), 2, 10, QChar(u'0'));
}

std::optional<TKontoSummen> LoadKontoSummen(TZConnection &connection, const TBuchungenView &view)
{
    if (!view.Suchtext.isEmpty() || view.Zeitraum || !HasBuchungenSummen(connection))
        return std::nullopt;
    // The count keeps what the filter keeps; the sums keep posted bookings unless pending ones
    // are included, and only pending ones under the pending filter.
    static const QString counted[] = {QStringLiteral("1"), QStringLiteral("Buchungsart=1"),
                                      QStringLiteral("Buchungsart=2"), QStringLiteral("Buchungstyp=2")};
    const QString summed = view.Filter == TBuchungenView::fiVorgemerkte ? QStringLiteral(" AND Buchungstyp=2")
                           : view.InklVorgemerkte                        ? QString()
                                                                         : QStringLiteral(" AND Buchungstyp=1");
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT ifnull(sum(CASE WHEN %1 THEN Anzahl END),0) AS Anzahl,"
                                 "sum(CASE WHEN Buchungsart=1%2 THEN Cent END) AS Eingang,"
                                 "sum(CASE WHEN Buchungsart=2%2 THEN Cent END) AS Ausgang,"
                                 "ifnull(max(%3),0) AS Inexact "
                                 "FROM Buchungssummen WHERE Konto_ID=:KontoID")
                      .arg(counted[view.Filter], summed, InexactSql));
    query.ParamByName(QStringLiteral("KontoID"), view.KontoID);
    query.Open();
    query.First();
    if (query.FieldByName(QStringLiteral("Inexact")).AsInteger() != 0)
        return std::nullopt;
    const auto sum = [&query](const char *column) {
        const TZField field = query.FieldByName(QLatin1String(column));
        return field.IsNull() ? QString() : CentsText(field.AsString().toLongLong());
    };
    TKontoSummen summen;
    summen.Anzahl = query.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    summen.Summen = {sum("Eingang"), sum("Ausgang")};
    return summen;
}

std::optional<TKeptCounts> LoadKeptCounts(TZConnection &connection, const QString &kontoID)
{
    if (!HasBuchungenSummen(connection))
        return std::nullopt;
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT (SELECT ifnull(sum(Anzahl),0) FROM Buchungssummen WHERE Konto_ID=:KontoID),"
                                 "(SELECT ifnull(sum(Anzahl),0) FROM Buchungssummen)"));
    query.ParamByName(QStringLiteral("KontoID"), kontoID);
    query.Open();
    return TKeptCounts{query.Fields(0).AsString().toLongLong(), query.Fields(1).AsString().toLongLong()};
}

std::optional<QHash<QString, QString>> LoadKeptBalances(TZConnection &connection)
{
    TZQuery check(connection);
    check.SetText(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Buchungssummen WHERE %1)").arg(InexactSql));
    check.Open();
    if (check.Fields(0).AsInteger() != 0)
        return std::nullopt;
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT Konto_ID,"
                                 "sum(CASE WHEN Buchungstyp=1 AND Buchungsart=1 THEN Cent ELSE 0 END)"
                                 "-sum(CASE WHEN Buchungstyp=1 AND Buchungsart=2 THEN Cent ELSE 0 END) AS Cent "
                                 "FROM Buchungssummen GROUP BY Konto_ID"));
    query.Open();
    QHash<QString, QString> balances;
    for (query.First(); !query.Eof(); query.Next())
        balances.insert(query.Fields(0).AsString(), CentsText(query.Fields(1).AsString().toLongLong()));
    return balances;
}
