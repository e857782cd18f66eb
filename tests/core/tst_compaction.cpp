#include "CoreTestSupport.h"

#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"
#include "core/safety/DatabaseInfo.h"
#include "core/session/DatabaseSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

const QString ChildArgument = QStringLiteral("--compact-child");

void Connect(TZConnection &connection, const QString &path, int busyTimeout = 5000)
{
    connection.Database = path;
    connection.BusyTimeout = busyTimeout;
    connection.Connect();
}

// A session on a plain file, as the program holds it while it runs.
void Open(TDatabaseSession &session, const QString &path, int busyTimeout = 5000)
{
    session.Prepare(path, QString());
    session.Connection().BusyTimeout = busyTimeout;
    if (!session.Connect())
        qFatal("cannot open the session");
}

// A database with the program's tables, indexes and kept sums and rows bookings; every other
// booking is deleted again, so that compacting has free space to give back and every page to move.
void CreateDatabase(const QString &path, int rows, int padding)
{
    TZConnection connection;
    Connect(connection, path);
    CreateTables(connection);
    CreateIndexes(connection);
    CreateBuchungenSummen(connection);
    TZTransaction transaction(connection);
    TZQuery query(connection);
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Betrag, Buchungsart, "
                                 "Buchungstext, Bemerkung) VALUES (:ID, 'KN000001', '2024-05-01', :Betrag, 1, "
                                 ":Text, :Bemerkung)"));
    for (int i = 1; i <= rows; ++i) {
        query.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        query.ParamByName(QStringLiteral("Betrag"), QStringLiteral("%1.25").arg(i));
        query.ParamByName(QStringLiteral("Text"), QStringLiteral("Einkauf \"%1\" äöü").arg(i));
        query.ParamByName(QStringLiteral("Bemerkung"), QString(padding, QChar(u'a' + i % 26)));
        query.ExecSQL();
    }
    connection.ExecuteDirect(QStringLiteral("DELETE FROM Buchungen WHERE CAST(substr(Buchung_ID, 3) AS INTEGER) % 2 = 0"));
    transaction.Commit();
}

// Every booking as one line, in the order of its identifier.
QStringList Bookings(const QString &path)
{
    TZConnection connection;
    Connect(connection, path);
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT Buchung_ID || '|' || Betrag || '|' || Buchungstext || '|' || Bemerkung "
                                 "FROM Buchungen ORDER BY Buchung_ID"));
    query.Open();
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next())
        rows << query.Fields(0).AsString();
    return rows;
}

QString IntegrityCheck(const QString &path)
{
    TZConnection connection;
    Connect(connection, path);
    TZQuery query(connection);
    query.SetText(QStringLiteral("PRAGMA integrity_check"));
    query.Open();
    return query.Fields(0).AsString();
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// When started with "--compact-child <path>" the test program only compacts that file, so that
// the tests can kill it at any moment.
void RunAsCompactChild()
{
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(ChildArgument);
    if (at < 0 || at + 1 >= args.size())
        return;
    TDatabaseSession session;
    Open(session, args[at + 1]);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    session.Compact();
    std::_Exit(EXIT_SUCCESS);
}

} // namespace

// The counts, the size and the compaction of the database file, on files in a private folder.
class Test_compaction : public QObject {
    Q_OBJECT
public:
    Test_compaction() { RunAsCompactChild(); }

private slots:
    void init();
    void cleanup() { FDir.reset(); }

    void countsAndSize();
    void compactingKeepsEveryRowAndFreesSpace();
    void refusedCompactionLeavesFileUnchanged();
    void killedCompactionLeavesWholeFile_data();
    void killedCompactionLeavesWholeFile();

private:
    QString DbPath() const { return FDir->filePath(QStringLiteral("Morva.db")); }

    std::unique_ptr<QTemporaryDir> FDir;
    // The file every kill starts from, made once, with its rows.
    QByteArray FKillFixture;
    QStringList FKillRows;
    qint64 FChildRunMs = -1;
};

void Test_compaction::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void Test_compaction::countsAndSize()
{
    QVERIFY(!DatabaseFileSize(DbPath()));
    QVERIFY(!DatabaseFileSize(FDir->path()));
    TZConnection connection;
    Connect(connection, DbPath());
    CreateTables(connection);
    std::optional<TDatabaseCounts> counts = ReadDatabaseCounts(connection);
    QVERIFY(counts);
    QCOMPARE(counts->Konten, QString("0"));
    QCOMPARE(counts->Buchungen, QString("0"));
    QCOMPARE(DatabaseFileSize(DbPath()), std::optional<qint64>(QFileInfo(DbPath()).size()));

    connection.ExecuteDirect(QStringLiteral("INSERT INTO Konten (Konto_ID, PositionNr) VALUES ('KN000001', 1), ('KN000002', 2);"
                                            "INSERT INTO Buchungen (Buchung_ID, Konto_ID) VALUES ('BU000001', 'KN000001')"));
    counts = ReadDatabaseCounts(connection);
    QCOMPARE(counts->Konten, QString("2"));
    QCOMPARE(counts->Buchungen, QString("1"));

    connection.ExecuteDirect(QStringLiteral("DROP TABLE Konten"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ReadDatabaseCounts(connection));
}

void Test_compaction::compactingKeepsEveryRowAndFreesSpace()
{
    CreateDatabase(DbPath(), 2000, 300);
    const QStringList rows = Bookings(DbPath());
    QCOMPARE(rows.size(), 1000);
    const qint64 before = QFileInfo(DbPath()).size();

    TDatabaseSession session;
    Open(session, DbPath());
    session.Compact();
    const qint64 after = QFileInfo(DbPath()).size();
    QVERIFY2(after < before * 2 / 3, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QCOMPARE(Bookings(DbPath()), rows);

    // A freshly compacted file stays as large as it is.
    session.Compact();
    QCOMPARE(QFileInfo(DbPath()).size(), after);
}

// Another connection reading the file keeps SQLite from rewriting it: the compaction fails after
// the busy time-out and the file stays as it was, byte for byte.
void Test_compaction::refusedCompactionLeavesFileUnchanged()
{
    CreateDatabase(DbPath(), 500, 100);
    const QByteArray contents = Contents(DbPath());

    TZConnection reader;
    Connect(reader, DbPath());
    reader.ExecuteDirect(QStringLiteral("BEGIN; SELECT count(*) FROM Buchungen;"));
    TDatabaseSession session;
    Open(session, DbPath(), 200);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, session.Compact());
    reader.ExecuteDirect(QStringLiteral("COMMIT"));
    QCOMPARE(Contents(DbPath()), contents);

    // Usable again once the reader is done.
    session.Compact();
    QVERIFY(QFileInfo(DbPath()).size() < contents.size());
}

void Test_compaction::killedCompactionLeavesWholeFile_data()
{
    // Moments of the kill, as parts of the time an uninterrupted compaction takes.
    QTest::addColumn<double>("moment");
    for (const double moment : {0.0, 0.1, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.8, 1.0, 1.5})
        QTest::addRow("%.2f", moment) << moment;
}

void Test_compaction::killedCompactionLeavesWholeFile()
{
    QFETCH(double, moment);
    if (FKillFixture.isEmpty()) {
        CreateDatabase(DbPath(), 60000, 200);
        FKillFixture = Contents(DbPath());
        FKillRows = Bookings(DbPath());
    }
    const QByteArray &contents = FKillFixture;
    const QStringList &rows = FKillRows;
    QFile fixture(DbPath());
    QVERIFY(fixture.open(QIODevice::WriteOnly) && fixture.write(contents) == contents.size());
    fixture.close();

    if (FChildRunMs < 0) {
        QProcess child;
        QElapsedTimer clock;
        QVERIFY(TestSupport::StartReadyChild(child, {ChildArgument, DbPath()}));
        clock.start();
        QVERIFY(child.waitForFinished(60000));
        FChildRunMs = clock.elapsed();
        QCOMPARE(child.exitCode(), EXIT_SUCCESS);
        QVERIFY(QFileInfo(DbPath()).size() < contents.size());
        QFile file(DbPath());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        file.close();
        qInfo("An uninterrupted compaction takes %lld ms", FChildRunMs);
    }

    QProcess child;
    QVERIFY(TestSupport::StartReadyChild(child, {ChildArgument, DbPath()}));
    QThread::msleep(static_cast<unsigned long>(moment * double(FChildRunMs)));
    child.kill(); // SIGKILL: no clean-up of any kind runs
    QVERIFY(child.waitForFinished(30000));
    qInfo("Killed with %s beside the file, the file %lld bytes",
          QFile::exists(DbPath() + QStringLiteral("-journal")) ? "a journal" : "no journal",
          QFileInfo(DbPath()).size());

    // The next opening rolls a half-written compaction back; a finished one stays.
    QCOMPARE(Bookings(DbPath()), rows);
    QCOMPARE(IntegrityCheck(DbPath()), QString("ok"));
    // A journal that was never filled is harmless and goes with the next change.
    TDatabaseSession session;
    Open(session, DbPath());
    session.Compact();
    QVERIFY(!QFile::exists(DbPath() + QStringLiteral("-journal")));
    QCOMPARE(Bookings(DbPath()), rows);
}

MORVA_CORE_TEST_MAIN(Test_compaction)
#include "tst_compaction.moc"
