#pragma once

#include <QDate>
#include <QString>

class TZQuery;

// What the main window's view controls select: the account, the search text and the field it
// is searched in, the optional period, the filter and whether pending bookings are summed.
struct TBuchungenView {
    // Search fields in the order of the search-field choice.
    enum TSuchFeld { sfRechnung, sfBuchungstext, sfBemerkung };
    // Filters in the order of the filter choice.
    enum TFilter { fiAlle, fiEingaenge, fiAusgaenge, fiVorgemerkte };

    QString KontoID;
    QString Suchtext; // as typed, blanks included; empty: no search
    TSuchFeld SuchFeld = sfRechnung;
    bool Zeitraum = false;
    QDate Von;
    QDate Bis;
    TFilter Filter = fiAlle;
    bool InklVorgemerkte = false;
};

// Puts the statement of the booking list into the query: the first limit bookings of the
// account that match search, period and filter, ordered by date and, on one date, in the order
// they were stored. Every value is a bound parameter, so any search text is only ever a LIKE
// pattern.
void BuildBuchungenQuery(TZQuery &query, const TBuchungenView &view, int limit);

// Puts the statement that counts all bookings of the list (limit aside) into the query: one
// row with "Anzahl".
void BuildBuchungenCountQuery(TZQuery &query, const TBuchungenView &view);

// Puts the statement that gives, in one pass over the account, what the count and the totals
// statements give: one row with "Anzahl", "Eingang" and "Ausgang". For a search, where each of
// them reads the whole account anyway.
void BuildBuchungenSummaryQuery(TZQuery &query, const TBuchungenView &view);

// Puts the statement of the totals into the query: one row with the income sum "Eingang" and
// the expense sum "Ausgang" (null over no rows) of the bookings that match search and period,
// posted ones only unless pending ones are included or the filter shows only pending ones.
void BuildTotalsQuery(TZQuery &query, const TBuchungenView &view);
