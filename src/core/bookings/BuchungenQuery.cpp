#include "core/bookings/BuchungenQuery.h"

#include "core/data/ZDatabase.h"

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// "AND (<field> LIKE :Suche)" for a search text; the pattern finds the text anywhere.
QString SearchCondition(const TBuchungenView &view)
{
    if (view.Suchtext.isEmpty())
        return QString();
    static const QString fields[] = {QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                                     QStringLiteral("Bemerkung")};
    return QStringLiteral("AND (") + fields[view.SuchFeld] + QStringLiteral(" LIKE :Suche)");
}

QString PeriodCondition(const TBuchungenView &view)
{
    return view.Zeitraum ? QStringLiteral("AND (Datum BETWEEN :Von AND :Bis)") : QString();
}

// The bound values of the search and period conditions.
void BindSearchAndPeriod(TZQuery &query, const TBuchungenView &view)
{
    if (!view.Suchtext.isEmpty())
        query.ParamByName(QStringLiteral("Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%"));
    if (view.Zeitraum) {
        query.ParamByName(QStringLiteral("Von"), view.Von.toString(DateFormat));
        query.ParamByName(QStringLiteral("Bis"), view.Bis.toString(DateFormat));
    }
}

// A condition that begins with a blank, or nothing.
QString Appended(const QString &condition)
{
    return condition.isEmpty() ? QString() : u' ' + condition;
}

} // namespace

void BuildBuchungenQuery(TZQuery &query, const TBuchungenView &view)
{
    query.SQL.clear();
    query.ClearParams();
    query.Add(QStringLiteral("SELECT * FROM Buchungen"));
    query.Add(QStringLiteral("WHERE (Konto_ID=:KontoID)"));
    query.ParamByName(QStringLiteral("KontoID"), view.KontoID);
    if (!view.Suchtext.isEmpty())
        query.Add(SearchCondition(view));
    if (view.Zeitraum)
        query.Add(PeriodCondition(view));
    BindSearchAndPeriod(query, view);
    switch (view.Filter) {
    case TBuchungenView::fiAlle:
        break;
    case TBuchungenView::fiEingaenge:
        query.Add(QStringLiteral("AND (Buchungsart=:Art)"));
        query.ParamByName(QStringLiteral("Art"), QStringLiteral("1"));
        break;
    case TBuchungenView::fiAusgaenge:
        query.Add(QStringLiteral("AND (Buchungsart=:Art)"));
        query.ParamByName(QStringLiteral("Art"), QStringLiteral("2"));
        break;
    case TBuchungenView::fiVorgemerkte:
        query.Add(QStringLiteral("AND (Buchungstyp=:Typ)"));
        query.ParamByName(QStringLiteral("Typ"), QStringLiteral("2"));
        break;
    }
    query.Add(QStringLiteral("ORDER BY Datum"));
}

void BuildTotalsQuery(TZQuery &query, const TBuchungenView &view)
{
    query.SQL.clear();
    query.ClearParams();
    // The filters for income or expense only do not narrow the sums: both are always shown.
    QString typeCondition;
    if (view.Filter == TBuchungenView::fiVorgemerkte) {
        typeCondition = QStringLiteral(" AND (Buchungstyp=:Typ)");
        query.ParamByName(QStringLiteral("Typ"), QStringLiteral("2"));
    } else if (!view.InklVorgemerkte) {
        typeCondition = QStringLiteral(" AND (Buchungstyp=:Typ)");
        query.ParamByName(QStringLiteral("Typ"), QStringLiteral("1"));
    }
    const QString conditions =
        typeCondition + Appended(SearchCondition(view)) + Appended(PeriodCondition(view));
    query.Add(QStringLiteral("SELECT"));
    query.Add(QStringLiteral("(SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart=:Eingang)") +
              conditions + QStringLiteral(") AS Eingang"));
    query.Add(QStringLiteral(",(SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart=:Ausgang)") +
              conditions + QStringLiteral(") AS Ausgang"));
    query.ParamByName(QStringLiteral("KontoID"), view.KontoID);
    query.ParamByName(QStringLiteral("Eingang"), QStringLiteral("1"));
    query.ParamByName(QStringLiteral("Ausgang"), QStringLiteral("2"));
    BindSearchAndPeriod(query, view);
}
