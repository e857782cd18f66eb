#include "core/bookings/BuchungenQuery.h"

#include "core/bookings/BuchungenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_Func.h"
#include "core/data/ZDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace {

// The statements of the list, its count and the totals, completed by the conditions below.
// The list names every column of a booking in the table's order, so that a reader finds them
// by position.
const QString Columns = QStringLiteral(
    "Buchung_ID,Konto_ID,Datum,Rechnung,Betrag,Buchungsart,Buchungstext,Buchungstyp,Bemerkung");
enum TColumn { coID, coKonto, coDatum, coRechnung, coBetrag, coArt, coText, coTyp, coBemerkung, coCount };
const QString ListStatement = QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM Buchungen");
const QString CountStatement = QStringLiteral("SELECT count(*) AS Anzahl FROM Buchungen");
// Ties on a date keep the order in which the bookings were stored.
const QString ListOrder = QStringLiteral("ORDER BY Datum, rowid LIMIT :Limit");
// One pass over the matching bookings gives both sums.
const QString TotalsStatement =
    QStringLiteral("SELECT sum(CASE WHEN Buchungsart=1 THEN Betrag END) AS Eingang,"
                   "sum(CASE WHEN Buchungsart=2 THEN Betrag END) AS Ausgang FROM Buchungen");
// The account as found through an index on it, or (with the unary plus, which keeps SQLite
// from using an index for the term) by one pass over the table. The pass is the cheaper way
// where most bookings the index would lead to fail a further condition: reading them one by
// one through the index costs about ten times a pass on an account that holds them all.
const QString AccountCondition = QStringLiteral("WHERE (Konto_ID=:KontoID)");
const QString AccountConditionScanned = QStringLiteral("WHERE (+Konto_ID=:KontoID)");
const QString PeriodCondition = QStringLiteral("AND (Datum BETWEEN :Von AND :Bis)");
const QString KindCondition = QStringLiteral("AND (Buchungsart=:Art)");
const QString TypeCondition = QStringLiteral("AND (Buchungstyp=:Typ)");
// With a period the date range narrows the bookings best: the type then only filters them.
// The unary plus also drops the column's integer affinity, so kind and type are bound as
// numbers throughout.
const QString TypeConditionFiltered = QStringLiteral("AND (+Buchungstyp=:Typ)");

// "AND (<field> LIKE :Suche)" for a search text; the pattern finds the text anywhere.
QString SearchCondition(const TBuchungenView &view)
{
    static const QString fields[] = {QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                                     QStringLiteral("Bemerkung")};
    return QStringLiteral("AND (") + fields[view.SuchFeld] + QStringLiteral(" LIKE :Suche)");
}

// The account, search and period conditions with their bound values; scan: the account is
// scanned for rather than found through an index.
void AddAccountSearchAndPeriod(TZQuery &query, const TBuchungenView &view, bool scan)
{
    query.Add(scan ? AccountConditionScanned : AccountCondition);
    query.ParamByName(QStringLiteral("KontoID"), view.KontoID);
    if (!view.Suchtext.isEmpty()) {
        query.Add(SearchCondition(view));
        query.ParamByName(QStringLiteral("Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%"));
    }
    if (view.Zeitraum) {
        query.Add(PeriodCondition);
        query.ParamByName(QStringLiteral("Von"), StoredDate(view.Von));
        query.ParamByName(QStringLiteral("Bis"), StoredDate(view.Bis));
    }
}

// A search text leaves most of an account's bookings out, which the indexes cannot tell. On an
// account that holds a good share of all bookings one pass over the table is then cheaper than
// reading them one by one through the index; on one of many accounts the index leads to its
// few bookings and spares the others (a quarter is about where the two cost the same). Without
// the kept counts the table is scanned.
bool ScanForSearch(TZQuery &query, const TBuchungenView &view)
{
    if (view.Suchtext.isEmpty())
        return false;
    const std::optional<TKeptCounts> counts = LoadKeptCounts(query.Connection(), view.KontoID);
    return !counts || counts->Konto * 4 >= counts->Alle;
}

// The list's conditions: account, search, period and filter. Walking the date index in order
// pays only while most bookings it leads to are listed: with a search or the pending filter
// (a few bookings in twenty) the account is scanned for and the matches sorted.
void AddListConditions(TZQuery &query, const TBuchungenView &view, bool scan)
{
    AddAccountSearchAndPeriod(query, view, scan);
    switch (view.Filter) {
    case TBuchungenView::fiAlle:
        break;
    case TBuchungenView::fiEingaenge:
        query.Add(KindCondition);
        query.ParamByName(QStringLiteral("Art"), 1);
        break;
    case TBuchungenView::fiAusgaenge:
        query.Add(KindCondition);
        query.ParamByName(QStringLiteral("Art"), 2);
        break;
    case TBuchungenView::fiVorgemerkte:
        query.Add(TypeCondition);
        query.ParamByName(QStringLiteral("Typ"), 2);
        break;
    }
}

void Start(TZQuery &query, const QString &statement)
{
    query.SQL.clear();
    query.ClearParams();
    query.Add(statement);
}

} // namespace

void BuildBuchungenQuery(TZQuery &query, const TBuchungenView &view, int limit)
{
    Start(query, ListStatement);
    AddListConditions(query, view, ScanForSearch(query, view) || view.Filter == TBuchungenView::fiVorgemerkte);
    query.Add(ListOrder);
    query.ParamByName(QStringLiteral("Limit"), limit);
}

void BuildBuchungenCountQuery(TZQuery &query, const TBuchungenView &view)
{
    Start(query, CountStatement);
    AddListConditions(query, view, ScanForSearch(query, view));
}

void BuildTotalsQuery(TZQuery &query, const TBuchungenView &view)
{
    Start(query, TotalsStatement);
    AddAccountSearchAndPeriod(query, view, ScanForSearch(query, view));
    // The filters for income or expense only do not narrow the sums: both are always shown.
    const QString &typeCondition = view.Zeitraum ? TypeConditionFiltered : TypeCondition;
    if (view.Filter == TBuchungenView::fiVorgemerkte) {
        query.Add(typeCondition);
        query.ParamByName(QStringLiteral("Typ"), 2);
    } else if (!view.InklVorgemerkte) {
        query.Add(typeCondition);
        query.ParamByName(QStringLiteral("Typ"), 1);
    }
}

void BuildBuchungenScanQuery(TZQuery &query, const TBuchungenView &view)
{
    // The kind filter leaves the sums whole, so it only marks the rows the list shows; the
    // pending filter narrows both. Sums keep posted bookings unless pending ones count too.
    const bool kind = view.Filter == TBuchungenView::fiEingaenge || view.Filter == TBuchungenView::fiAusgaenge;
    const bool posted = view.Filter != TBuchungenView::fiVorgemerkte && !view.InklVorgemerkte;
    const QString postedCondition = posted ? QStringLiteral("Buchungstyp=:Posted AND ") : QString();
    Start(query, QStringLiteral("SELECT %1,4*%2+"
                                "CASE WHEN %3Buchungsart=1 THEN 1 WHEN %3Buchungsart=2 THEN 2 ELSE 0 END AS Marks "
                                "FROM Buchungen")
                     .arg(Columns, kind ? QStringLiteral("ifnull(Buchungsart=:Art,0)") : QStringLiteral("1"),
                          postedCondition));
    AddAccountSearchAndPeriod(query, view, ScanForSearch(query, view));
    if (kind)
        query.ParamByName(QStringLiteral("Art"), view.Filter == TBuchungenView::fiEingaenge ? 1 : 2);
    if (posted)
        query.ParamByName(QStringLiteral("Posted"), 1);
    if (view.Filter == TBuchungenView::fiVorgemerkte) {
        query.Add(TypeCondition);
        query.ParamByName(QStringLiteral("Typ"), 2);
    }
    query.Add(QStringLiteral("ORDER BY Datum, rowid"));
}

void TBuchungenRows::Reserve(int rows)
{
    FRows.reserve(rows);
    FTexts.resize(qsizetype(rows) * 64); // a typical row's texts: identifier, date, invoice, amount, text
}

void TBuchungenRows::Put(QByteArrayView text)
{
    if (FTexts.size() - FUsed < text.size())
        FTexts.resize(std::max(FUsed + text.size(), 2 * FTexts.size()));
    if (!text.isEmpty())
        std::memcpy(FTexts.data() + FUsed, text.data(), size_t(text.size()));
    FUsed += text.size();
}

void TBuchungenRows::Append(const TZRow &row)
{
    static constexpr int columns[fCount] = {coID, coDatum, coRechnung, coBetrag, coText, coBemerkung};
    TRow &added = FRows.emplace_back();
    for (int field = 0; field < fCount; ++field) {
        added.Ends[field] = int(FUsed);
        if (const std::optional<QByteArrayView> stored = row.StoredUtf8(columns[field]))
            Put(*stored);
        else
            Put(row.AsString(columns[field]).toUtf8());
    }
    added.Ends[fCount] = int(FUsed);
    added.Art = row.AsInteger(coArt, 0);
    added.Typ = row.AsInteger(coTyp, 1);
}

namespace {

// The scan's own column after those of a booking: whether the list shows the booking (4) and
// which sum it goes to (1 income, 2 expense, 0 none), in one value, so that a row needs one
// read for both.
constexpr int scMarks = coCount;
constexpr qint64 ListedMark = 4, SummedMarks = 3;

TBuchungenSummen ReadSummen(TZQuery &query)
{
    query.First();
    if (query.Eof())
        return {};
    return {query.FieldByName(QStringLiteral("Eingang")).AsString(),
            query.FieldByName(QStringLiteral("Ausgang")).AsString()};
}

TBuchungenRows ReadRows(TZQuery &query, int expected)
{
    TBuchungenRows rows;
    rows.Reserve(expected);
    query.OpenEach([&](const TZRow &row) { rows.Append(row); });
    return rows;
}

// The income and expense sums of a scan in cents. Exact while every amount summed is a whole
// number of cents below ten trillion and each sum stays within the integers a double holds
// exactly: then they show as the engine's sums of the same amounts do. An amount is read as
// the engine reads a stored text when it computes with it, and rounded to cents as its round()
// does, as the kept sums are.
class TCentSums {
public:
    void Add(const TZRow &row, qint64 marks)
    {
        const qint64 kind = marks & SummedMarks;
        if (kind != 1 && kind != 2)
            return;
        const std::optional<double> number = row.AsNumber(coBetrag);
        if (!number) // a booking without amount counts as the engine's sum skips it
            return;
        const double amount = *number;
        const double scaled = amount * 100;
        const double cents = scaled < 0 ? -double(qint64(-scaled + 0.5)) : double(qint64(scaled + 0.5));
        if (!(std::abs(amount) < 1e13) || std::abs(scaled - cents) > 1e-6)
            FExact = false;
        FCents[kind - 1] += FExact ? qint64(cents) : 0;
        FSummed[kind - 1] = true;
        FExact = FExact && qAbs(FCents[kind - 1]) < Limit;
    }
    bool Exact() const { return FExact; }
    TBuchungenSummen Summen() const
    {
        return {FSummed[0] ? CentsText(FCents[0]) : QString(), FSummed[1] ? CentsText(FCents[1]) : QString()};
    }

private:
    static constexpr qint64 Limit = qint64(1) << 53;
    qint64 FCents[2] = {0, 0};
    bool FSummed[2] = {false, false};
    bool FExact = true;
};

// The list, its count and its sums from one pass over the matching bookings in list order:
// the rows the list shows are read whole, the others only counted and summed.
TBuchungenListe ScanBuchungenListe(TZConnection &connection, const TBuchungenView &view, int limit)
{
    TZQuery query(connection);
    BuildBuchungenScanQuery(query, view);
    TBuchungenListe liste;
    TCentSums sums;
    query.OpenEach([&](const TZRow &row) {
        const qint64 marks = row.AsInt64(scMarks);
        if ((marks & ListedMark) != 0 && ++liste.Count <= limit)
            liste.Rows.Append(row);
        sums.Add(row, marks);
    });
    // Amounts that cents do not hold exactly are summed by the engine, as the totals are.
    liste.Summen = sums.Exact() ? sums.Summen() : LoadBuchungenSummen(connection, view);
    return liste;
}

} // namespace

TBuchungenListe LoadBuchungenListe(TZConnection &connection, const TBuchungenView &view, int limit)
{
    // A search or a period reads the account's matching bookings once for rows, count and
    // sums. Otherwise the count and the totals of the whole account are kept, so that the
    // reload reads only the rows it shows; an account whose kept rows cannot give them
    // exactly counts and sums its bookings in statements of their own.
    if (!view.Suchtext.isEmpty() || view.Zeitraum)
        return ScanBuchungenListe(connection, view, limit);
    TBuchungenListe liste;
    if (const std::optional<TKontoSummen> kept = LoadKontoSummen(connection, view)) {
        liste.Count = kept->Anzahl;
        liste.Summen = kept->Summen;
    } else {
        TZQuery counter(connection);
        BuildBuchungenCountQuery(counter, view);
        counter.Open();
        liste.Count = counter.FieldByName(QStringLiteral("Anzahl")).AsInteger();
        liste.Summen = LoadBuchungenSummen(connection, view);
    }
    TZQuery query(connection);
    BuildBuchungenQuery(query, view, limit);
    liste.Rows = ReadRows(query, std::min(limit, liste.Count));
    return liste;
}

TBuchungenSummen LoadBuchungenSummen(TZConnection &connection, const TBuchungenView &view)
{
    if (const std::optional<TKontoSummen> kept = LoadKontoSummen(connection, view))
        return kept->Summen;
    TZQuery query(connection);
    BuildTotalsQuery(query, view);
    query.Open();
    return ReadSummen(query);
}

void MapListPages(TZConnection &connection) { connection.ExecuteDirect(QStringLiteral("PRAGMA mmap_size=1073741824")); }
