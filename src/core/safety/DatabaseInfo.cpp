/*
 * Gives the database information its account and booking counts, the file size and the compaction.
 * Each database call runs on the caller's connection.
 */
#include "core/safety/DatabaseInfo.h"

#include "core/data/ZDatabase.h"

#include <QFileInfo>

std::optional<TDatabaseCounts> ReadDatabaseCounts(TZConnection &connection)
{
    TZQuery query(connection);
    query.Add(QStringLiteral("SELECT"));
    // Both counts are scalar subqueries in one SELECT, so a single row carries c1 and c2.
    query.Add(QStringLiteral("(SELECT COUNT(*) FROM Konten) AS c1"));
    query.Add(QStringLiteral(",(SELECT COUNT(*) FROM Buchungen) AS c2"));
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return TDatabaseCounts{query.FieldByName(QStringLiteral("c1")).AsString(),
                           query.FieldByName(QStringLiteral("c2")).AsString()};
}

std::optional<qint64> DatabaseFileSize(const QString &fileName)
{
    const QFileInfo file(fileName);
    // A folder or a missing path gives no size rather than a misleading number.
    if (!file.exists() || file.isDir())
        return std::nullopt;
    return file.size();
}

void CompactDatabase(TZConnection &connection) { connection.ExecuteDirect(QStringLiteral("VACUUM")); }
