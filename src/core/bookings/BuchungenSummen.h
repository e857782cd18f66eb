#pragma once

#include "core/bookings/BuchungenQuery.h"

#include <QHash>
#include <QString>

#include <optional>

class TZConnection;

// The number and the amount in cents of the bookings of each account, kind and type, kept in
// table Buchungssummen by triggers in the file: every writer of Buchungen keeps them exact,
// this program, a copy that knows nothing of them and the sqlite3 tool alike. Reading them
// costs a few rows where counting and summing an account costs every booking of it.

// Creates the table and its triggers when the file lacks them, and fills the table from the
// bookings when it is new or found stale: when a trigger is missing, or when its count differs
// from the bookings' (a row replaced by INSERT OR REPLACE leaves the delete trigger out).
// Runs after every connect. countsChecked: a check of the same file a moment ago found the
// counts agreeing, so that only the schema is looked at here, not every booking.
void CreateBuchungenSummen(TZConnection &connection, bool countsChecked = false);
// Whether the file has the table and its triggers.
bool HasBuchungenSummen(TZConnection &connection);
// Whether the file has the table and its triggers, and the table counts every booking.
bool BuchungenSummenCurrent(TZConnection &connection);

// The count of the list and the totals of a view, as the kept rows give them.
struct TKontoSummen {
    int Anzahl = 0;
    TBuchungenSummen Summen;
};

// The count and the sums of a view without search text and period; nothing for any other
// view, whose bookings the kept rows cannot tell apart, for a file without kept rows, and for an
// account whose kept rows cannot give their sums exactly in cents.
std::optional<TKontoSummen> LoadKontoSummen(TZConnection &connection, const TBuchungenView &view);
// The balance of every account that has bookings (posted income minus posted expense), by
// account identifier; nothing when a kept row cannot give its sum exactly in cents.
std::optional<QHash<QString, QString>> LoadKeptBalances(TZConnection &connection);
// The number of bookings of an account and of all accounts, as the kept rows count them;
// nothing for a file without kept rows.
struct TKeptCounts {
    qint64 Konto = 0;
    qint64 Alle = 0;
};
std::optional<TKeptCounts> LoadKeptCounts(TZConnection &connection, const QString &kontoID);
// Cents as a decimal text with a point and two decimals: -1234 gives -12.34.
QString CentsText(qint64 cents);
