#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>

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

// Puts the statement that reads, in one pass in list order, every booking that matches search,
// period and the pending filter, each with what the list and the sums need to know of it:
// "Listed" (the income or expense filter keeps it) and "Summed" (1 or 2: its amount counts
// towards the income or the expense sum).
void BuildBuchungenScanQuery(TZQuery &query, const TBuchungenView &view);

// Puts the statement of the totals into the query: one row with the income sum "Eingang" and
// the expense sum "Ausgang" (null over no rows) of the bookings that match search and period,
// posted ones only unless pending ones are included or the filter shows only pending ones.
void BuildTotalsQuery(TZQuery &query, const TBuchungenView &view);

class TZConnection;

class TZRow;

// The bookings of the list as stored; the list makes the shown date and amount only for the
// rows it draws or writes. The texts of all rows lie one after another in one buffer, as the
// engine gives them (UTF-8), so that a list of thousands of rows costs a copy of each text and
// no allocation for a row, and a text becomes a string only when it is shown or read.
class TBuchungenRows {
public:
    enum TField { fBuchungID, fDatum, fRechnung, fBetrag, fBuchungstext, fBemerkung, fCount };

    int Count() const { return int(FRows.size()); }
    QString Text(int row, TField field) const
    {
        const std::array<int, fCount + 1> &ends = FRows[row].Ends;
        return QString::fromUtf8(FTexts.constData() + ends[field], ends[field + 1] - ends[field]);
    }
    int Art(int row) const { return FRows[row].Art; }
    int Typ(int row) const { return FRows[row].Typ; }

    void Reserve(int rows);
    // Adds the booking a statement of the list stands on.
    void Append(const TZRow &row);

private:
    // Copies a text behind the last; the buffer grows by doubling and holds FUsed bytes.
    void Put(QByteArrayView text);

    struct TRow {
        std::array<int, fCount + 1> Ends{}; // where each text starts in the buffer, and the last ends
        int Art = 0;
        int Typ = 1;
    };
    QByteArray FTexts;
    qsizetype FUsed = 0;
    QList<TRow> FRows;
};

// The income and expense sums of the totals as stored decimal text; empty over no bookings.
struct TBuchungenSummen {
    QString Eingang;
    QString Ausgang;
};

// What one reload of the list shows: the first bookings up to the limit, the count of all
// that match, and the totals.
struct TBuchungenListe {
    TBuchungenRows Rows;
    int Count = 0;
    TBuchungenSummen Summen;
};

// Reads the list of the view with at most limit rows, its count and its totals.
TBuchungenListe LoadBuchungenListe(TZConnection &connection, const TBuchungenView &view, int limit);
// Reads the totals of the view alone.
TBuchungenSummen LoadBuchungenSummen(TZConnection &connection, const TBuchungenView &view);
// Lets a connection that reads the list read the file's pages where the system keeps them
// (mapped into memory, up to 1 GiB of the file), instead of having each page copied by a call
// and kept in a cache of its own: reads of a large file cost between a half and two thirds.
// The file cannot shrink under a read, since every writer, of this program or another, needs
// the engine's exclusive lock, which it cannot get while a read holds its shared one; the
// engine maps the file anew when it has changed between reads.
void MapListPages(TZConnection &connection);
