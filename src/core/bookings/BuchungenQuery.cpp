#include "core/bookings/BuchungenQuery.h"

#include "core/bookings/BuchungenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_Func.h"
#include "core/data/ZDatabase.h"

#include <QHash>

namespace {

// The statements of the list, its count and the totals, completed by the conditions below.
const QString ListStatement = QStringLiteral("SELECT * FROM Buchungen");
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

// A search text leaves most of an account's bookings out, which the indexes cannot tell, so
// the account is then scanned for.
bool ScanForSearch(const TBuchungenView &view) { return !view.Suchtext.isEmpty(); }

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
    AddListConditions(query, view, ScanForSearch(view) || view.Filter == TBuchungenView::fiVorgemerkte);
    query.Add(ListOrder);
    query.ParamByName(QStringLiteral("Limit"), limit);
}

void BuildBuchungenCountQuery(TZQuery &query, const TBuchungenView &view)
{
    Start(query, CountStatement);
    AddListConditions(query, view, ScanForSearch(view));
}

void BuildBuchungenSummaryQuery(TZQuery &query, const TBuchungenView &view)
{
    // The count keeps what the filter for income or expense keeps; the sums keep posted
    // bookings unless pending ones are included; the pending filter narrows both. Scanned, as
    // the count and the totals of a search are, the rows are summed in the same order.
    const bool kind = view.Filter == TBuchungenView::fiEingaenge || view.Filter == TBuchungenView::fiAusgaenge;
    const bool posted = view.Filter != TBuchungenView::fiVorgemerkte && !view.InklVorgemerkte;
    Start(query, QStringLiteral("SELECT count(CASE WHEN %1 THEN 1 END) AS Anzahl,"
                                "sum(CASE WHEN Buchungsart=1%2 THEN Betrag END) AS Eingang,"
                                "sum(CASE WHEN Buchungsart=2%2 THEN Betrag END) AS Ausgang FROM Buchungen")
                     .arg(kind ? QStringLiteral("Buchungsart=:Art") : QStringLiteral("1"),
                          posted ? QStringLiteral(" AND Buchungstyp=:Typ") : QString()));
    AddAccountSearchAndPeriod(query, view, true);
    if (kind)
        query.ParamByName(QStringLiteral("Art"), view.Filter == TBuchungenView::fiEingaenge ? 1 : 2);
    if (posted)
        query.ParamByName(QStringLiteral("Typ"), 1);
    if (view.Filter == TBuchungenView::fiVorgemerkte) {
        query.Add(TypeCondition);
        query.ParamByName(QStringLiteral("Typ"), 2);
    }
}

void BuildTotalsQuery(TZQuery &query, const TBuchungenView &view)
{
    Start(query, TotalsStatement);
    AddAccountSearchAndPeriod(query, view, ScanForSearch(view));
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

namespace {

TBuchungenSummen ReadSummen(TZQuery &query)
{
    query.First();
    if (query.Eof())
        return {};
    return {query.FieldByName(QStringLiteral("Eingang")).AsString(),
            query.FieldByName(QStringLiteral("Ausgang")).AsString()};
}

// The rows of the opened list statement in their shown form.
QList<TBuchungenRow> ReadRows(TZQuery &query)
{
    const int id = query.FieldIndex(QStringLiteral("Buchung_ID"));
    const int datum = query.FieldIndex(QStringLiteral("Datum"));
    const int rechnung = query.FieldIndex(QStringLiteral("Rechnung"));
    const int betrag = query.FieldIndex(QStringLiteral("Betrag"));
    const int art = query.FieldIndex(QStringLiteral("Buchungsart"));
    const int text = query.FieldIndex(QStringLiteral("Buchungstext"));
    const int typ = query.FieldIndex(QStringLiteral("Buchungstyp"));
    const int bemerkung = query.FieldIndex(QStringLiteral("Bemerkung"));
    // Many bookings share a date, and reading a date is the costly part of a row.
    QHash<QString, QString> dateTexts;
    QList<TBuchungenRow> rows;
    rows.reserve(query.RecordCount());
    for (query.First(); !query.Eof(); query.Next()) {
        TBuchungenRow row;
        row.BuchungID = query.Fields(id).AsString();
        const QString stored = query.Fields(datum).AsString();
        auto cached = dateTexts.constFind(stored);
        if (cached == dateTexts.constEnd()) {
            QString local;
            TryDateTextToLocal(stored, local);
            cached = dateTexts.insert(stored, local);
        }
        row.Datum = *cached;
        row.Rechnung = query.Fields(rechnung).AsString();
        row.Betrag = DisplayAmount(query.Fields(betrag).AsString());
        row.Art = query.Fields(art).AsInteger(0);
        row.Buchungstext = query.Fields(text).AsString();
        row.Typ = query.Fields(typ).AsInteger(1);
        row.Bemerkung = query.Fields(bemerkung).AsString();
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

TBuchungenListe LoadBuchungenListe(TZConnection &connection, const TBuchungenView &view, int limit)
{
    TBuchungenListe liste;
    // A whole account's count and totals are kept, so that the reload reads only the rows it
    // shows. Otherwise the count covers every matching booking and the list reads only the
    // earliest limit of them; a search reads the whole account for the count and again for
    // the totals, so there one pass gives both.
    const std::optional<TKontoSummen> kept = LoadKontoSummen(connection, view);
    const bool search = !view.Suchtext.isEmpty();
    TZQuery counter(connection);
    if (kept) {
        liste.Count = kept->Anzahl;
        liste.Summen = kept->Summen;
    } else {
        if (search)
            BuildBuchungenSummaryQuery(counter, view);
        else
            BuildBuchungenCountQuery(counter, view);
        counter.Open();
        liste.Count = counter.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    }

    TZQuery query(connection);
    BuildBuchungenQuery(query, view, limit);
    query.Open();
    liste.Rows = ReadRows(query);
    query.Close();

    if (!kept)
        liste.Summen = search ? ReadSummen(counter) : LoadBuchungenSummen(connection, view);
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
