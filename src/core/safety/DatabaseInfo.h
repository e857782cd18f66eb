#pragma once

#include <QString>

#include <optional>

class TZConnection;

// What the database information shows, and its compaction.

struct TDatabaseCounts {
    QString Konten;
    QString Buchungen;
};

// The numbers of accounts and bookings, as text; nothing when the query returns no row. An
// error of the query reaches the caller.
std::optional<TDatabaseCounts> ReadDatabaseCounts(TZConnection &connection);

// The size of the file in bytes; nothing when there is no such file.
std::optional<qint64> DatabaseFileSize(const QString &fileName);

// Compacts the database file with VACUUM on the connection. SQLite refuses while a statement of
// the connection is still active or another connection reads or writes the file (after the
// connection's busy time-out): the error reaches the caller and the file is unchanged. The
// rewrite goes through SQLite's rollback journal, so a process killed in the middle leaves the
// old file with a journal that the next opening of the file rolls back.
void CompactDatabase(TZConnection &connection);
