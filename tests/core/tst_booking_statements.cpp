// The list, count and totals statements against the plain statements they replace, on a
// generated file: the same bookings in the same date order, the same count and the same sums,
// for every search field, search texts with LIKE's own characters, periods at month and year
// ends, each filter, with and without pending bookings; and for a whole account the kept count
// and sums.

#include "TestDatabase.h"
#include "CoreTestSupport.h"

#include "core/bookings/BuchungenQuery.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_Func.h"

#include <QTest>
#include <map>
#include <random>
#include <set>

namespace {

// The plain list statement: every matching booking, sorted by date only.
QString PlainList(const TBuchungenView &view)
{
    // Indexed by the view's SuchFeld, so its order must follow that enumeration's values 0, 1 and
    // 2, which sameRowsCountAndSums walks through; the same table appears again in PlainTotals.
    static const QString fields[] = {QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                                     QStringLiteral("Bemerkung")};
    // The account condition is always present, so every further condition can simply be appended
    // with a leading AND.
    QString text = QStringLiteral("SELECT * FROM Buchungen WHERE (Konto_ID=:KontoID)");
    // An empty search text adds no condition, and BindPlain then binds no :Suche, because that
    // placeholder is absent from the text.
    if (!view.Suchtext.isEmpty())
        text += QStringLiteral(" AND (") + fields[view.SuchFeld] + QStringLiteral(" LIKE :Suche)");
    // BETWEEN includes both ends, and dates are bound as yyyy-MM-dd text, so a period from
    // 2020-01-31 to 2020-02-29 takes both boundary days.
    if (view.Zeitraum)
        text += QStringLiteral(" AND (Datum BETWEEN :Von AND :Bis)");
    // fiAlle adds no kind condition here, and the list ignores InklVorgemerkte entirely; only the
    // pending filter narrows it by type.
    if (view.Filter == TBuchungenView::fiEingaenge || view.Filter == TBuchungenView::fiAusgaenge)
        text += QStringLiteral(" AND (Buchungsart=:Art)");
    if (view.Filter == TBuchungenView::fiVorgemerkte)
        text += QStringLiteral(" AND (Buchungstyp='2')");
    // Dates are the only ordering, so bookings on one date come back in no defined order; the
    // comparisons below therefore group rows by date with ByDate.
    return text + QStringLiteral(" ORDER BY Datum");
}

// The plain totals: one sub-select for each sum.
QString PlainTotals(const TBuchungenView &view)
{
    static const QString fields[] = {QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                                     QStringLiteral("Bemerkung")};
    // One condition string is shared by both sub-selects, so income and expense are summed over
    // exactly the same selection.
    QString conditions;
    // The pending filter takes only type '2' bookings, whatever InklVorgemerkte says; otherwise
    // pending bookings are left out unless the view includes them. The income and expense filters
    // add nothing here, because each sub-select fixes Buchungsart itself.
    if (view.Filter == TBuchungenView::fiVorgemerkte)
        conditions += QStringLiteral(" AND (Buchungstyp='2')");
    else if (!view.InklVorgemerkte)
        conditions += QStringLiteral(" AND (Buchungstyp='1')");
    if (!view.Suchtext.isEmpty())
        conditions += QStringLiteral(" AND (") + fields[view.SuchFeld] + QStringLiteral(" LIKE :Suche)");
    if (view.Zeitraum)
        conditions += QStringLiteral(" AND (Datum BETWEEN :Von AND :Bis)");
    // A sub-select over no rows sums to NULL, which Cents reports as "none". The same named
    // parameters occur twice and are bound once by name.
    return QStringLiteral("SELECT (SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart='1')") +
           conditions + QStringLiteral(") AS Eingang, (SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart='2')") +
           conditions + QStringLiteral(") AS Ausgang");
}

// Binds what the statement asks for: the query layer refuses a value for a parameter it lacks.
void BindPlain(TZQuery &query, const TBuchungenView &view)
{
    // The statement text is read once, and each binding is made only if its placeholder appears in
    // it; for example, :Von and :Bis exist only when a period is on.
    const QString text = query.Text();
    const auto bind = [&](const QString &name, const QVariant &value) {
        if (text.contains(u':' + name))
            query.ParamByName(name, value);
    };
    bind(QStringLiteral("KontoID"), view.KontoID);
    // Wrapping the text in % on both sides matches it anywhere in the field. A % or _ inside the
    // search text stays a LIKE wildcard, so the new statements are held to LIKE's own meaning of
    // those characters.
    bind(QStringLiteral("Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%"));
    // The dates are bound as text in the form the bookings store them. Von and Bis are only bound
    // when the period placeholders are present.
    bind(QStringLiteral("Von"), view.Von.toString(QStringLiteral("yyyy-MM-dd")));
    bind(QStringLiteral("Bis"), view.Bis.toString(QStringLiteral("yyyy-MM-dd")));
    // Art is bound only for the income or expense filters; expenses use kind "2", and every other
    // case uses "1".
    bind(QStringLiteral("Art"), view.Filter == TBuchungenView::fiAusgaenge ? QStringLiteral("2") : QStringLiteral("1"));
}

// Datum is kept apart for checking order. Record holds every column joined with '|', and its first
// column is read back as the booking's identifier further down.
struct TRow {
    QString Datum;
    QString Record; // every column, joined
};

// Opens, reads every row and closes again, so the same query object can be rebuilt and read a
// second time, as the limited list does below.
QList<TRow> Rows(TZQuery &query)
{
    query.Open();
    QList<TRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList columns;
        for (int c = 0; c < query.FieldCount(); ++c)
            columns.append(query.Fields(c).IsNull() ? QStringLiteral("<null>") : query.Fields(c).AsString());
        rows.append({query.FieldByName(QStringLiteral("Datum")).AsString(), columns.join(u'|')});
    }
    query.Close();
    return rows;
}

// A sum as the user sees it: in cents, or "none" over no bookings.
QString Cents(const TZField &field)
{
    // No bookings to sum gives null, which shows as "none", distinct from a sum of zero.
    if (field.IsNull())
        return QStringLiteral("none");
    // Rounding to whole cents hides floating error: 0.1 + 0.2 reads as 0.30000000000000004, which
    // times 100 is 30.000000000000004, and rounds to 30.
    return QString::number(qRound64(field.AsString().toDouble() * 100));
}

// A totals statement yields exactly one row, so only the first row is read, with income and
// expense in that order.
QStringList Sums(TZQuery &query)
{
    query.Open();
    query.First();
    const QStringList sums{Cents(query.FieldByName(QStringLiteral("Eingang"))),
                           Cents(query.FieldByName(QStringLiteral("Ausgang")))};
    query.Close();
    return sums;
}

// The sums as the user sees them.
QStringList Shown(const TBuchungenSummen &summen) { return {DisplayAmount(summen.Eingang), DisplayAmount(summen.Ausgang)}; }

// Reads the engine's own sums as text and shows them through the same DisplayAmount path as a
// TBuchungenSummen.
QStringList Shown(TZQuery &sums)
{
    sums.Open();
    sums.First();
    return Shown(TBuchungenSummen{sums.FieldByName(QStringLiteral("Eingang")).AsString(),
                                  sums.FieldByName(QStringLiteral("Ausgang")).AsString()});
}

// The rows of each date, for comparing lists whose order within a date is not defined.
std::map<QString, std::multiset<QString>> ByDate(const QList<TRow> &rows)
{
    // The map keeps dates sorted. The multiset makes two lists equal when each date holds the same
    // bookings, whatever their order within that date.
    std::map<QString, std::multiset<QString>> dates;
    for (const TRow &row : rows)
        dates[row.Datum].insert(row.Record);
    return dates;
}

QStringList Dates(const QList<TRow> &rows)
{
    // Repeated dates are kept, so comparing these lists checks both the date order and how many
    // bookings fall on each date.
    QStringList dates;
    for (const TRow &row : rows)
        dates.append(row.Datum);
    return dates;
}

// Three thousand bookings on two accounts, crowded on few dates around month and year ends,
// with texts that hold LIKE's own characters; the third account has none.
void Fill(TZConnection &connection)
{
    // A fixed seed for std::mt19937 yields the same sequence on every run, so a failing
    // combination can be reproduced.
    std::mt19937 random(7);
    // The dates include the leap day 2020-02-29 and the ends of months and years, to match the
    // period bounds used in sameRowsCountAndSums.
    const QStringList dates = {QStringLiteral("2019-12-31"), QStringLiteral("2020-01-01"), QStringLiteral("2020-01-31"),
                               QStringLiteral("2020-02-01"), QStringLiteral("2020-02-28"), QStringLiteral("2020-02-29"),
                               QStringLiteral("2020-03-01"), QStringLiteral("2020-06-15"), QStringLiteral("2020-12-31"),
                               QStringLiteral("2021-01-01"), QStringLiteral("2021-01-02")};
    // Several texts hold % or _ so that wildcard searches meet them literally. The null QString
    // gives empty texts.
    const QStringList texts = {QStringLiteral("Miete"), QStringLiteral("50% Rabatt"), QStringLiteral("Konto_Gebühr"),
                               QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("Lebensmittel"), QString()};
    // Amounts like 0.1 and 33.33 have no exact binary form, so their sums depend on rounding to
    // cents.
    const QStringList amounts = {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("12.5"),
                                 QStringLiteral("1000"), QStringLiteral("33.33"), QStringLiteral("2999.99"),
                                 QStringLiteral("0.01")};
    // All 3000 inserts go into one transaction, so they are committed together.
    connection.StartTransaction();
    // One prepared insert is reused; every parameter is overwritten on each pass.
    TZQuery insert(connection);
    insert.SetText(QStringLiteral("INSERT INTO Buchungen VALUES (:ID,:Konto,:Datum,:Rechnung,:Betrag,:Art,:Text,:Typ,:Bemerkung)"));
    for (int i = 1; i <= 3000; ++i) {
        // pick draws an index as random() modulo the list's size, so each draw advances the shared
        // generator.
        auto pick = [&random](const QStringList &list) { return list[int(random() % unsigned(list.size()))]; };
        insert.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        // Four bookings in five on the first account, which a search scans the table for; the
        // second, with one in five, is searched through the index.
        insert.ParamByName(QStringLiteral("Konto"), random() % 5 ? QStringLiteral("KN000001") : QStringLiteral("KN000002"));
        insert.ParamByName(QStringLiteral("Datum"), pick(dates));
        // Two invoices in three read "RE_<n>%" with n from 0 to 49, so the stored text itself
        // holds _ and %; the rest are empty.
        insert.ParamByName(QStringLiteral("Rechnung"), random() % 3 ? QStringLiteral("RE_%1%").arg(i % 50) : QString());
        insert.ParamByName(QStringLiteral("Betrag"), pick(amounts));
        // Two bookings in three are of kind 2 and the rest of kind 1.
        insert.ParamByName(QStringLiteral("Art"), random() % 3 ? 2 : 1);
        insert.ParamByName(QStringLiteral("Text"), pick(texts));
        // One booking in eight is of type 2, the pending one.
        insert.ParamByName(QStringLiteral("Typ"), random() % 8 ? 1 : 2);
        // Half the remarks are null, so searching that field must skip nulls just as LIKE does.
        insert.ParamByName(QStringLiteral("Bemerkung"), random() % 2 ? pick(texts) : QVariant());
        insert.ExecSQL();
    }
    connection.Commit();
}

} // namespace

// Each check runs a new list, count or totals statement and compares its result with the plain
// statement above, bound by BindPlain, on the same file.
class Test_booking_statements : public QObject {
    Q_OBJECT

private slots:
    // Bookings of one date keep the order in which they were stored, whatever the view; the
    // identifiers are stored out of their own order, so that no other column explains it.
    void sameDateKeepsStoredOrder_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("period");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("expected");
        // Only BU000006 falls on another date, 2024-02-01, so it comes first; the March bookings
        // follow in the order they were inserted, not by identifier.
        QTest::newRow("all") << "" << false << int(TBuchungenView::fiAlle)
                             << QStringList{"BU000006", "BU000004", "BU000002", "BU000007", "BU000001", "BU000003", "BU000005"};
        // The X invoices are XA, XC, XD, XF and XG, which are 4, 7, 1, 6 and 5; February's 6 comes
        // first, and the rest keep their stored order.
        QTest::newRow("search") << "X" << false << int(TBuchungenView::fiAlle)
                                << QStringList{"BU000006", "BU000004", "BU000007", "BU000001", "BU000005"};
        QTest::newRow("period") << "" << true << int(TBuchungenView::fiAlle)
                                << QStringList{"BU000004", "BU000002", "BU000007", "BU000001", "BU000003", "BU000005"};
        QTest::newRow("income") << "" << false << int(TBuchungenView::fiEingaenge)
                                << QStringList{"BU000006", "BU000004", "BU000007", "BU000003"};
        QTest::newRow("expense") << "" << false << int(TBuchungenView::fiAusgaenge)
                                 << QStringList{"BU000002", "BU000001", "BU000005"};
        QTest::newRow("pending") << "" << false << int(TBuchungenView::fiVorgemerkte)
                                 << QStringList{"BU000007", "BU000001"};
        // Traced: the March kind-2 bookings are 2, 1 and 5; B has no X, which leaves 1 and 5.
        QTest::newRow("search, period, expense") << "X" << true << int(TBuchungenView::fiAusgaenge)
                                                 << QStringList{"BU000001", "BU000005"};
        QTest::newRow("search, pending") << "X" << false << int(TBuchungenView::fiVorgemerkte)
                                         << QStringList{"BU000007", "BU000001"};
    }

    void sameDateKeepsStoredOrder()
    {
        QFETCH(QString, search);
        QFETCH(bool, period);
        QFETCH(int, filter);
        QFETCH(QStringList, expected);
        TTestDatabase database;
        // The indexes exist before the rows are stored, so the statements run with the indexes
        // that the other tests use.
        CreateIndexes(database.Connection);
        // Identifier, date, invoice, kind, type; in the order of storing.
        const char *bookings[][5] = {{"BU000004", "2024-03-15", "XA", "1", "1"}, {"BU000002", "2024-03-15", "B", "2", "1"},
                                     {"BU000007", "2024-03-15", "XC", "1", "2"}, {"BU000001", "2024-03-15", "XD", "2", "2"},
                                     {"BU000003", "2024-03-15", "E", "1", "1"},  {"BU000006", "2024-02-01", "XF", "1", "1"},
                                     {"BU000005", "2024-03-15", "XG", "2", "1"}};
        // Inserted in the array's order, which is the stored order the expected lists follow.
        for (const auto &b : bookings) {
            TZQuery insert(database.Connection);
            insert.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Rechnung, Betrag, "
                                          "Buchungsart, Buchungstyp) VALUES (:ID, 'KN000001', :Datum, :Rechnung, '1', "
                                          ":Art, :Typ)"));
            insert.ParamByName(QStringLiteral("ID"), QString::fromLatin1(b[0]));
            insert.ParamByName(QStringLiteral("Datum"), QString::fromLatin1(b[1]));
            insert.ParamByName(QStringLiteral("Rechnung"), QString::fromLatin1(b[2]));
            insert.ParamByName(QStringLiteral("Art"), QString::fromLatin1(b[3]).toInt());
            insert.ParamByName(QStringLiteral("Typ"), QString::fromLatin1(b[4]).toInt());
            insert.ExecSQL();
        }
        // Von and Bis are set always, but they only count when Zeitraum is on.
        TBuchungenView view;
        view.KontoID = QStringLiteral("KN000001");
        view.Suchtext = search;
        view.Zeitraum = period;
        view.Von = QDate(2024, 3, 1);
        view.Bis = QDate(2024, 3, 31);
        view.Filter = TBuchungenView::TFilter(filter);
        QStringList ids;
        // A limit of 5000 is far above the seven rows, so nothing is cut.
        const TBuchungenRows rows = LoadBuchungenListe(database.Connection, view, 5000).Rows;
        for (int row = 0; row < rows.Count(); ++row)
            ids << rows.Text(row, TBuchungenRows::fBuchungID);
        QCOMPARE(ids, expected);
    }

    // The list keeps stored texts as the engine gives them and makes strings only when shown:
    // every value, including those another tool may have stored (bytes that are no UTF-8,
    // non-characters the engine replaces, numbers, null), reads in the list as a field of a
    // query reads it, whether the list is read whole or scanned for a search.
    void listTextsReadAsFields_data()
    {
        QTest::addColumn<QByteArray>("value"); // an SQL literal
        QTest::newRow("ascii") << QByteArray("'Miete'");
        QTest::newRow("umlauts") << QByteArray("'Überweisung für Bär'");
        QTest::newRow("four bytes") << QByteArray("'Kasse 😀'");
        // The hexadecimal literals store exact bytes as text, rather than text that a client
        // encodes first.
        QTest::newRow("leading mark") << QByteArray("CAST(X'EFBBBF616263' AS TEXT)");
        QTest::newRow("embedded zero") << QByteArray("CAST(X'610062' AS TEXT)");
        QTest::newRow("no utf-8") << QByteArray("CAST(X'41C32842EDA080' AS TEXT)");
        QTest::newRow("overlong") << QByteArray("CAST(X'C0AF78' AS TEXT)");
        QTest::newRow("no utf-8 in a long text") << QByteArray("CAST(X'41C0AF42434445464748494A' AS TEXT)");
        QTest::newRow("umlaut after eight") << QByteArray("'Rechnung für'");
        QTest::newRow("non-character") << QByteArray("CAST(X'61EFBFBE7A' AS TEXT)");
        // These rows store values that are not text, to see how the list turns them into strings.
        QTest::newRow("integer") << QByteArray("42");
        QTest::newRow("real") << QByteArray("12.5");
        QTest::newRow("null") << QByteArray("NULL");
    }

    void listTextsReadAsFields()
    {
        QFETCH(QByteArray, value);
        TTestDatabase database;
        CreateIndexes(database.Connection);
        // The literal goes into the statement as UTF-8 text, so the umlaut and four-byte rows
        // arrive as written.
        const QString literal = QString::fromUtf8(value);
        // The same literal fills Rechnung, Betrag, Buchungstext and Bemerkung.
        database.Connection.ExecuteDirect(
            QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Rechnung, Betrag, Buchungstext, "
                           "Bemerkung, Buchungsart, Buchungstyp) VALUES ('BU000001', 'KN000001', '2024-03-15', "
                           "%1, %1, %1, %1, 1, 1)")
                .arg(literal));
        // The expected strings come from a plain query's fields over the same single row.
        TZQuery stored(database.Connection);
        stored.SetText(QStringLiteral("SELECT * FROM Buchungen"));
        stored.Open();
        const std::pair<TBuchungenRows::TField, const char *> fields[] = {{TBuchungenRows::fRechnung, "Rechnung"},
                                                                          {TBuchungenRows::fBetrag, "Betrag"},
                                                                          {TBuchungenRows::fBuchungstext, "Buchungstext"},
                                                                          {TBuchungenRows::fBemerkung, "Bemerkung"}};
        // The first pass reads the list whole; the second reads it by the scan.
        for (const bool search : {false, true}) {
            TBuchungenView view;
            view.KontoID = QStringLiteral("KN000001");
            view.Zeitraum = search; // a period reads the list by the scan, as a search does
            view.Von = QDate(2024, 1, 1);
            view.Bis = QDate(2024, 12, 31);
            const TBuchungenRows rows = LoadBuchungenListe(database.Connection, view, 5000).Rows;
            QCOMPARE(rows.Count(), 1);
            QCOMPARE(rows.Text(0, TBuchungenRows::fBuchungID), QStringLiteral("BU000001"));
            QCOMPARE(rows.Text(0, TBuchungenRows::fDatum), QStringLiteral("2024-03-15"));
            // Each list column must give exactly the string that the query field gives, for every
            // kind of stored value.
            for (const auto &[field, name] : fields)
                QCOMPARE(rows.Text(0, field), stored.FieldByName(QString::fromLatin1(name)).AsString());
        }
    }

    // A search or a period sums its bookings in whole cents while they hold the amounts; odd
    // amounts, which a file edited by hand may hold, show the sums the engine gives.
    void scannedSumsShowAsTheEngineSums_data()
    {
        QTest::addColumn<QVariantList>("amounts");
        QTest::newRow("whole cents") << QVariantList{"0.1", "0.2", "33.33", "2999.99"};
        // These sum to 1.014, which is not a whole number of cents.
        QTest::newRow("third decimal") << QVariantList{"0.005", "0.005", "1.004"};
        QTest::newRow("text and none") << QVariantList{"12,50", "abc", QVariant(), "7"};
        QTest::newRow("no amount at all") << QVariantList{QVariant()};
        QTest::newRow("whole numbers") << QVariantList{"1000", "-5", "1e3"};
        // Values far beyond what whole cents can hold.
        QTest::newRow("too large for cents") << QVariantList{"1e15", "0.01", "1e999"};
    }

    void scannedSumsShowAsTheEngineSums()
    {
        QFETCH(QVariantList, amounts);
        TTestDatabase database;
        CreateIndexes(database.Connection);
        CreateBuchungenSummen(database.Connection);
        // Each amount is stored twice, once as income and once as expense, so both sums see it;
        // four amounts give a count of eight.
        int id = 0;
        for (const QVariant &amount : amounts)
            for (const int art : {1, 2}) {
                TZQuery insert(database.Connection);
                insert.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Rechnung, Betrag, "
                                              "Buchungsart, Buchungstyp) VALUES (:ID, 'KN000001', '2024-03-15', 'R', "
                                              ":Betrag, :Art, 1)"));
                insert.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(++id, 6, 10, QChar(u'0')));
                insert.ParamByName(QStringLiteral("Betrag"), amount);
                insert.ParamByName(QStringLiteral("Art"), art);
                insert.ExecSQL();
            }
        // Every invoice is 'R', so the search for "R" and the 2024 period both select all the
        // bookings; both take the scanned way.
        for (const bool period : {false, true}) {
            TBuchungenView view;
            view.KontoID = QStringLiteral("KN000001");
            view.Suchtext = period ? QString() : QStringLiteral("R");
            view.Zeitraum = period;
            view.Von = QDate(2024, 1, 1);
            view.Bis = QDate(2024, 12, 31);
            TZQuery plain(database.Connection);
            plain.SetText(PlainTotals(view));
            BindPlain(plain, view);
            const TBuchungenListe liste = LoadBuchungenListe(database.Connection, view, 5000);
            QCOMPARE(liste.Count, amounts.size() * 2);
            // The shown sums must equal the plain statement's sums, shown the same way.
            QCOMPARE(Shown(liste.Summen), Shown(plain));
        }
    }

    // The loops cover 22 search-and-field pairs (the empty text once, seven texts three times),
    // four periods, four filters and both pending settings: 704 views for each of three accounts,
    // 2112 in all.
    void sameRowsCountAndSums()
    {
        TTestDatabase database;
        Fill(database.Connection);
        CreateIndexes(database.Connection);
        CreateBuchungenSummen(database.Connection);
        TZConnection &connection = database.Connection;

        // "%" and "_" alone match any non-empty field; "nichts" occurs in no generated text, so it
        // yields empty lists.
        const QStringList searches = {QString(), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("50%"),
                                      QStringLiteral("a_b"), QStringLiteral("RE_1"), QStringLiteral("e"),
                                      QStringLiteral("nichts")};
        struct TPeriod {
            bool On;
            QDate Von, Bis;
        };
        // No period; a month end across the leap day; a year end; and the whole of 2020.
        const TPeriod periods[] = {{false, {}, {}},
                                   {true, QDate(2020, 1, 31), QDate(2020, 2, 29)},
                                   {true, QDate(2020, 12, 31), QDate(2021, 1, 1)},
                                   {true, QDate(2020, 1, 1), QDate(2020, 12, 31)}};
        // KN000003 holds no bookings, so it tests empty lists, a count of zero and sums of none.
        for (const QString &konto : {QStringLiteral("KN000001"), QStringLiteral("KN000002"), QStringLiteral("KN000003")})
            for (const QString &search : searches)
                for (int field = 0; field < (search.isEmpty() ? 1 : 3); ++field)
                    for (const TPeriod &period : periods)
                        for (int filter = 0; filter < 4; ++filter)
                            for (const bool pending : {false, true}) {
                                TBuchungenView view;
                                view.KontoID = konto;
                                view.Suchtext = search;
                                view.SuchFeld = TBuchungenView::TSuchFeld(field);
                                view.Zeitraum = period.On;
                                view.Von = period.Von;
                                view.Bis = period.Bis;
                                view.Filter = TBuchungenView::TFilter(filter);
                                view.InklVorgemerkte = pending;
                                // A label for the combination, printed by QVERIFY2 when a check
                                // fails.
                                const QString where = QStringLiteral("%1 '%2' field %3 period %4 filter %5 pending %6")
                                                          .arg(konto, search).arg(field).arg(period.Von.toString())
                                                          .arg(filter).arg(pending);

                                TZQuery plain(connection);
                                plain.SetText(PlainList(view));
                                BindPlain(plain, view);
                                // The plain list is the reference for every check below.
                                const QList<TRow> all = Rows(plain);

                                TZQuery count(connection);
                                BuildBuchungenCountQuery(count, view);
                                count.Open();
                                QVERIFY2(count.Fields(0).AsInteger() == all.size(), qPrintable(where));

                                // The whole list: dates in order, the same bookings on each date.
                                TZQuery list(connection);
                                BuildBuchungenQuery(list, view, 5000);
                                const QList<TRow> rows = Rows(list);
                                QVERIFY2(Dates(rows) == Dates(all), qPrintable(where));
                                QVERIFY2(ByDate(rows) == ByDate(all), qPrintable(where));

                                // A limit that cuts into a date: the earliest dates, and on each
                                // date that is shown whole the same bookings.
                                const int limit = int(all.size()) / 3;
                                BuildBuchungenQuery(list, view, limit);
                                const QList<TRow> first = Rows(list);
                                const QList<TRow> plainFirst = all.mid(0, limit);
                                QVERIFY2(Dates(first) == Dates(plainFirst), qPrintable(where));
                                auto shown = ByDate(first), plainShown = ByDate(plainFirst);
                                // If the first row left out shares its date with the last row
                                // shown, that date is cut in two, and which of its bookings are
                                // shown is not defined, so the date is dropped from both sides
                                // before comparing.
                                if (!first.isEmpty() && limit < all.size() && all[limit].Datum == first.last().Datum) {
                                    shown.erase(first.last().Datum);
                                    plainShown.erase(first.last().Datum);
                                }
                                QVERIFY2(shown == plainShown, qPrintable(where));

                                TZQuery totals(connection), plainTotals(connection);
                                BuildTotalsQuery(totals, view);
                                plainTotals.SetText(PlainTotals(view));
                                BindPlain(plainTotals, view);
                                QVERIFY2(Sums(totals) == Sums(plainTotals), qPrintable(where));

                                // What a reload reads, by whichever way it takes: the count, the
                                // first rows as the list statement orders them, and the sums as
                                // the user sees them.
                                const TBuchungenListe liste = LoadBuchungenListe(connection, view, limit);
                                QVERIFY2(liste.Count == all.size(), qPrintable(where));
                                QStringList ids, plainIds;
                                for (int row = 0; row < liste.Rows.Count(); ++row)
                                    ids.append(liste.Rows.Text(row, TBuchungenRows::fBuchungID));
                                // The plain identifiers come from the new limited list, because
                                // order within a date is defined only by that statement.
                                for (const TRow &row : first)
                                    plainIds.append(row.Record.section(u'|', 0, 0));
                                QVERIFY2(ids == plainIds, qPrintable(where));
                                // Shown reopens the plain totals, which Sums has closed.
                                QVERIFY2(Shown(liste.Summen) == Shown(plainTotals), qPrintable(where));
                                // The kept count and sums of a whole account, as the user sees them.
                                if (const auto kept = LoadKontoSummen(connection, view)) {
                                    QVERIFY2(kept->Anzahl == all.size(), qPrintable(where));
                                    // The plain totals are read again here to compare each sum as
                                    // the user sees it.
                                    plainTotals.Open();
                                    QVERIFY2(DisplayAmount(kept->Summen.Eingang) == DisplayAmount(plainTotals.FieldByName(QStringLiteral("Eingang")).AsString()),
                                             qPrintable(where));
                                    QVERIFY2(DisplayAmount(kept->Summen.Ausgang) == DisplayAmount(plainTotals.FieldByName(QStringLiteral("Ausgang")).AsString()),
                                             qPrintable(where));
                                }
                            }
    }
};

MORVA_CORE_TEST_MAIN(Test_booking_statements)
#include "tst_booking_statements.moc"
