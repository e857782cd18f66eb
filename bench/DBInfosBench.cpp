#include "DBInfosBench.h"
#include "Timing.h"

#include "DatabaseGenerator.h"

#include "core/session/DatabaseSession.h"
#include "ui/platform/WaitWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <functional>

namespace {

// Median wall time in milliseconds of run, each round on a fresh copy of source at work: the
// work waits for the disk and runs in threads and processes of its own.
double MedianOnCopy(int repeats, const QString &source, const QString &work, const std::function<void()> &run)
{
    return MedianMs(repeats, run,
                    [&] {
                        QFile::remove(work);
                        QFile::copy(source, work);
                    },
                    TClock::Wall);
}

} // namespace

void BenchCompaction(int repeats)
{
    const QString source = QDir::homePath() + QStringLiteral("/compaction.db");
    const QString work = QDir::homePath() + QStringLiteral("/compaction-work.db");
    QFile::remove(source);
    TGeneratorOptions options;
    options.Bookings = 100000;
    GenerateDatabase(source, options);
    {
        // As the program leaves the file at its first open: with the indexes of the list.
        TDatabaseSession session;
        session.Prepare(source, QString());
        session.Connect();
    }

    // Ours: the session opens the file and compacts it in a worker behind the wait window, as the
    // dialog runs it; SQLite's command-line tool opens the file and compacts it.
    const double ours = MedianOnCopy(repeats, source, work, [&work] {
        TDatabaseSession session;
        session.Prepare(work, QString());
        session.Connect();
        RunWithWaitWindow(QStringLiteral("Die Datenbank wird komprimiert …"), [&session] { session.Compact(); });
    });
    const qint64 compacted = QFileInfo(work).size();
    const double sqlite = MedianOnCopy(repeats, source, work, [&work] {
        QProcess::execute(QStringLiteral("sqlite3"), {work, QStringLiteral("VACUUM;")});
    });

    std::printf("\ncompaction of 100,000 bookings over 20 accounts, %.1f MB to %.1f MB (wall ms)\n",
                double(QFileInfo(source).size()) / 1048576.0, double(compacted) / 1048576.0);
    std::printf("%-34s %10s %10s %12s\n", "case", "ours", "sqlite3", "ours/sqlite3");
    std::printf("%-34s %10.1f %10.1f %12.2f\n", "VACUUM", ours, sqlite, ours / sqlite);
    std::fflush(stdout);
    QFile::remove(source);
    QFile::remove(work);
}
