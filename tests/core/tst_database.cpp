/*
 * Exercises the program's SQLite connection and query layer (TZConnection, TZQuery, TZTransaction)
 * against a fresh database file for each test run. init gives every test function, and every data
 * row, a new temporary folder and a connection whose AfterConnect hook creates the program's
 * tables, so each Connect on a new file starts from an empty schema. Most tests share one path
 * through the helpers: Connect opens and checks, InsertBooking writes one booking through bound
 * parameters, and Column reads back the first column as text. Data-driven tests pair a _data slot
 * with the slot of the same name, as Qt Test requires.
 */
#include "CoreTestSupport.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

// The connection and query layer against a database file in a private folder.
class Test_database : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void connectCreatesFileAndTables();
    void secondConnectKeepsRows();
    void valuesStayLiteral_data();
    void valuesStayLiteral();
    void nullsAndAggregates();
    void failingStatementThrows_data();
    void failingStatementThrows();
    void connectFailureLeavesClosed_data();
    void connectFailureLeavesClosed();
    void rollbackRestoresRows();
    void transactionEnds_data();
    void transactionEnds();
    void busyTimeout_data();
    void busyTimeout();
    void parametersAndTextChecked_data();
    void parametersAndTextChecked();
    void maxRows_data();
    void maxRows();
    void storedIntegers_data();
    void storedIntegers();
    void keptStatementHoldsNoLock();

private:
    void Connect();
    QStringList Column(const QString &sql);
    void InsertBooking(const QString &id, const QString &betrag);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TZConnection> FConnection;
};

void Test_database::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FConnection = std::make_unique<TZConnection>();
    // This is only a path inside the new folder: the file does not exist until Connect, which
    // connectCreatesFileAndTables checks.
    FConnection->Database = FDir->filePath(QStringLiteral("Morva.db"));
    // The hook reaches the connection through this, so it uses whatever FConnection holds at that
    // moment; connectFailureLeavesClosed swaps in a failing hook.
    FConnection->AfterConnect = [this] { CreateTables(*FConnection); };
}

void Test_database::cleanup()
{
    // Reset in reverse order of creation, so the connection goes before the temporary folder that
    // holds its file is removed.
    FConnection.reset();
    FDir.reset();
}

void Test_database::Connect()
{
    // A QVERIFY failure in this helper only returns from the helper; the calling test goes on
    // after it.
    FConnection->Connect();
    QVERIFY(FConnection->Connected());
}

// The first column of every row, read as text.
QStringList Test_database::Column(const QString &sql)
{
    TZQuery query(*FConnection);
    query.SetText(sql);
    query.Open();
    QStringList values;
    // First, Eof and Next walk the rows that Open kept; every value is read as text, so count(*)
    // comes back as "0" and a sum as "10".
    for (query.First(); !query.Eof(); query.Next())
        values.append(query.Fields(0).AsString());
    query.Close();
    return values;
}

void Test_database::InsertBooking(const QString &id, const QString &betrag)
{
    TZQuery query(*FConnection);
    // Every booking goes to account KN000001, and id and amount are bound as parameters; a
    // repeated id makes ExecSQL throw EDatabaseError, which failingStatementThrows and
    // transactionEnds rely on.
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Betrag) VALUES (:ID, 'KN000001', :Betrag)"));
    query.ParamByName(QStringLiteral("ID"), id);
    query.ParamByName(QStringLiteral("Betrag"), betrag);
    query.ExecSQL();
}

void Test_database::connectCreatesFileAndTables()
{
    // Connect is what creates the file; AfterConnect then adds the tables to it.
    QVERIFY(!QFile::exists(FConnection->Database));
    Connect();
    QVERIFY(QFile::exists(FConnection->Database));

    // SQLite keeps each CREATE statement without "IF NOT EXISTS" and the closing semicolon.
    const QStringList expected{
        "CREATE TABLE Buchungen (Buchung_ID   TEXT PRIMARY KEY,Konto_ID     TEXT,Datum        TEXT,"
        "Rechnung     TEXT,Betrag       TEXT,Buchungsart  TINYINT,Buchungstext TEXT,"
        "Buchungstyp  TINYINT,Bemerkung    TEXT)",
        "CREATE TABLE Konten (Konto_ID     TEXT PRIMARY KEY,PositionNr   INTEGER,Bezeichnung  TEXT,"
        "Logo         TINYINT,Inhaber      TEXT,Bank         TEXT,IBAN         TEXT,BIC          TEXT,"
        "Bemerkung    TEXT)",
        "CREATE TABLE Listen (Liste_ID     TEXT PRIMARY KEY,Namen        TEXT)",
    };
    // Ordered by name, so the result is Buchungen, Konten, Listen; comparing the stored SQL pins
    // the column names, their types and their order.
    QCOMPARE(Column("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"), expected);
    QCOMPARE(Column("SELECT count(*) FROM Listen"), QStringList{"0"});
}

void Test_database::secondConnectKeepsRows()
{
    Connect();
    InsertBooking("BU000001", "12.5");
    // The schema text is taken before the reconnect, because AfterConnect runs CreateTables a
    // second time on the existing file.
    const QStringList schema = Column("SELECT sql FROM sqlite_master");
    FConnection->Disconnect();
    QVERIFY(!FConnection->Connected());

    Connect();
    // The || operator joins id and amount into one column, so Column reads both at once; the row
    // survived the reconnect unchanged.
    QCOMPARE(Column("SELECT Buchung_ID || '=' || Betrag FROM Buchungen"), QStringList{"BU000001=12.5"});
    // An identical schema shows that the second CreateTables neither rebuilt nor altered the
    // tables.
    QCOMPARE(Column("SELECT sql FROM sqlite_master"), schema);
}

void Test_database::valuesStayLiteral_data()
{
    // Each row holds a value that would change if it were spliced into the SQL text: quotes, CR
    // LF, the LIKE wildcards % and _, text equal to a column name, characters beyond ASCII, and
    // the empty string.
    QTest::addColumn<QString>("value");

    QTest::newRow("double quotes") << "Er sagte \"Hallo\" und \"\"";
    QTest::newRow("apostrophes") << "O'Brien's Bank";
    QTest::newRow("line breaks") << "Zeile 1\r\nZeile 2\r\n";
    QTest::newRow("percent") << "100 % Rabatt";
    QTest::newRow("underscore") << "a_b";
    QTest::newRow("column name Bank") << "Bank";
    QTest::newRow("column name Bezeichnung") << "Bezeichnung";
    QTest::newRow("umlauts and euro") << "Müller ÄÖÜß 12 €";
    QTest::newRow("empty") << "";
}

// Inserted, updated and looked up through bound parameters; read back exactly as written.
void Test_database::valuesStayLiteral()
{
    QFETCH(QString, value);
    Connect();

    TZQuery insert(*FConnection);
    insert.Add("INSERT INTO Konten (Konto_ID, Bezeichnung, Bank)");
    // One named parameter used twice in the text takes its single value in both places.
    insert.Add("VALUES (:ID, :Wert, :Wert)");
    insert.ParamByName("ID", "KN000001");
    insert.ParamByName("Wert", "vorher");
    insert.ExecSQL();

    TZQuery update(*FConnection);
    update.Add("UPDATE Konten");
    // Bemerkung was left NULL by the insert, so reading it back also proves that the update's
    // third use of :Wert was filled.
    update.Add("SET Bezeichnung=:Wert, Bank=:Wert, Bemerkung=:Wert");
    update.Add("WHERE Konto_ID=:ID");
    update.ParamByName("Wert", value);
    update.ParamByName("ID", "KN000001");
    update.ExecSQL();

    TZQuery read(*FConnection);
    // The lookup binds the value as well, so a wildcard or a quote has to match only its literal
    // row; RecordCount 1 shows that exactly one row was found.
    read.SetText("SELECT * FROM Konten WHERE Bezeichnung=:Wert");
    read.ParamByName("Wert", value);
    read.Open();
    QCOMPARE(read.RecordCount(), 1);
    QCOMPARE(read.FieldByName("Bezeichnung").AsString(), value);
    QCOMPARE(read.FieldByName("Bank").AsString(), value);
    QCOMPARE(read.FieldByName("Bemerkung").AsString(), value);
    // For the empty row this matters: the value must be stored as empty text, not as NULL, even
    // though both read as an empty QString.
    QVERIFY(!read.FieldByName("Bemerkung").IsNull());
}

void Test_database::nullsAndAggregates()
{
    Connect();
    TZQuery insert(*FConnection);
    insert.SetText("INSERT INTO Konten (Konto_ID, PositionNr) VALUES ('KN000001', 7)");
    insert.ExecSQL();

    TZQuery account(*FConnection);
    account.SetText("SELECT * FROM Konten");
    account.Open();
    // Konten has nine columns, as the schema in connectCreatesFileAndTables shows.
    QCOMPARE(account.FieldCount(), 9);
    // Columns left out of the insert are NULL: AsString gives an empty string and AsInteger
    // without an argument gives 0.
    QCOMPARE(account.FieldByName("Bemerkung").AsString(), QString());
    QCOMPARE(account.FieldByName("Logo").AsInteger(), 0);
    QCOMPARE(account.FieldByName("PositionNr").AsInteger(), 7);

    // An aggregate over no rows still gives one row, whose NULL reads as empty text.
    TZQuery none(*FConnection);
    none.SetText("SELECT sum(Betrag) FROM Buchungen");
    none.Open();
    QCOMPARE(none.RecordCount(), 1);
    QCOMPARE(none.Fields(0).AsString(), QString());

    // Text amounts are summed as numbers: integral summands give an integer, others a real.
    InsertBooking("BU000001", "7");
    // Amounts 7 and 3 add to the integer 10, which reads as "10" rather than "10.0".
    InsertBooking("BU000002", "3");
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen"), QStringList{"10"});
    InsertBooking("BU000003", "12.5");
    // Leaving out BU000002 sums 7 and 12.5 to the real 19.5.
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen WHERE Buchung_ID <> 'BU000002'"), QStringList{"19.5"});
    InsertBooking("BU000004", "0.1");
    InsertBooking("BU000005", "0.2");
    // Only BU000004 and BU000005 count here; in binary the sum of 0.1 and 0.2 is not exactly 0.3,
    // yet its text is expected to read "0.3".
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen WHERE Buchung_ID > 'BU000003'"), QStringList{"0.3"});
}

void Test_database::failingStatementThrows_data()
{
    // how picks the call that runs the statement; message is a substring expected in the error;
    // errorCode is SQLite's extended result code.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorCode");

    // The missing table already fails while the statement is prepared, with the plain SQLITE_ERROR
    // code.
    QTest::newRow("open, missing table") << "Open" << "SELECT * FROM Fehlt" << "no such table: Fehlt" << SQLITE_ERROR;
    // LS000001 is inserted by the test before the attempt, so this insert hits the primary key;
    // the extended code is expected, not the basic SQLITE_CONSTRAINT.
    QTest::newRow("exec, duplicate key") << "ExecSQL" << "INSERT INTO Listen (Liste_ID) VALUES ('LS000001')"
                                         << "UNIQUE constraint failed: Listen.Liste_ID"
                                         << SQLITE_CONSTRAINT_PRIMARYKEY;
    // The trigger Sperre that the test creates aborts every delete on Listen with the message
    // 'gesperrt', reported as SQLITE_CONSTRAINT_TRIGGER.
    QTest::newRow("exec, refused by a trigger") << "ExecSQL" << "DELETE FROM Listen" << "gesperrt"
                                                << SQLITE_CONSTRAINT_TRIGGER;
    // The ExecuteDirect rows check that the direct path passes on SQLite's message and code in the
    // same way.
    QTest::newRow("direct, syntax") << "ExecuteDirect" << "SELEC 1" << "syntax error" << SQLITE_ERROR;
    QTest::newRow("direct, missing column") << "ExecuteDirect" << "DELETE FROM Konten WHERE Fehlt = 1"
                                            << "no such column: Fehlt" << SQLITE_ERROR;
    QTest::newRow("direct, duplicate key") << "ExecuteDirect" << "INSERT INTO Listen (Liste_ID) VALUES ('LS000001')"
                                           << "UNIQUE constraint failed" << SQLITE_CONSTRAINT_PRIMARYKEY;
}

// The error carries SQLite's message and its extended result code; the table is unchanged.
void Test_database::failingStatementThrows()
{
    QFETCH(QString, how);
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QFETCH(int, errorCode);
    Connect();
    // The seed row and the trigger are set up outside the try, so an error there fails the test
    // instead of being taken for the expected one.
    FConnection->ExecuteDirect("INSERT INTO Listen (Liste_ID, Namen) VALUES ('LS000001', 'Miete')");
    FConnection->ExecuteDirect("CREATE TRIGGER Sperre BEFORE DELETE ON Listen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");

    try {
        if (how == u"ExecuteDirect") {
            FConnection->ExecuteDirect(sql);
        } else {
            TZQuery query(*FConnection);
            query.SetText(sql);
            how == u"Open" ? query.Open() : query.ExecSQL();
        }
        QFAIL("no error raised");
    } catch (const EDatabaseError &error) {
        QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        QCOMPARE(error.ErrorCode(), errorCode);
    }
    // Checked after the catch in every row: the failed statement left the seed row and its name as
    // they were, even when the DELETE was refused by the trigger.
    QCOMPARE(Column("SELECT Liste_ID || Namen FROM Listen"), QStringList{"LS000001Miete"});
}

void Test_database::connectFailureLeavesClosed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("failingHook");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorCode");

    // 4096 bytes from a fixed formula, so every run writes the same content; SQLite is expected to
    // reject the file with SQLITE_NOTADB.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 37 + 11) % 256));
    QTest::newRow("not a database") << garbage << false << "is not a database" << SQLITE_NOTADB;
    // An empty content means no file is written beforehand, and the failure comes from the
    // AfterConnect hook instead.
    QTest::newRow("table creation fails") << QByteArray() << true << "syntax error" << SQLITE_ERROR;
}

void Test_database::connectFailureLeavesClosed()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, failingHook);
    QFETCH(QString, message);
    QFETCH(int, errorCode);
    if (!content.isEmpty()) {
        QFile file(FConnection->Database);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (failingHook)
        FConnection->AfterConnect = [this] { FConnection->ExecuteDirect("CREATE TABEL Fehlt (A)"); };

    try {
        FConnection->Connect();
        QFAIL("connected");
    } catch (const EDatabaseError &error) {
        QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        QCOMPARE(error.ErrorCode(), errorCode);
    }
    // Either way the connection reports itself closed after the throw.
    QVERIFY(!FConnection->Connected());
    if (!content.isEmpty()) {
        QFile file(FConnection->Database);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The rejected file is compared byte for byte with what was written, so the failed Connect
        // neither rewrote nor truncated it.
        QCOMPARE(file.readAll(), content);
    }
}

void Test_database::rollbackRestoresRows()
{
    Connect();
    InsertBooking("BU000001", "1");
    InsertBooking("BU000002", "2");

    FConnection->StartTransaction();
    QVERIFY(FConnection->InTransaction());
    // SQLite reads an unknown double-quoted identifier as a string literal, so this does delete
    // BU000001, as the commit part below shows.
    FConnection->ExecuteDirect("DELETE FROM Buchungen WHERE Buchung_ID=\"BU000001\"");
    InsertBooking("BU000003", "3");
    // Rollback undoes both the direct delete and the insert made through a query, since both ran
    // on this connection inside the transaction.
    FConnection->Rollback();
    QVERIFY(!FConnection->InTransaction());
    QCOMPARE(Column("SELECT Buchung_ID FROM Buchungen ORDER BY Buchung_ID"), QStringList({"BU000001", "BU000002"}));

    FConnection->StartTransaction();
    FConnection->ExecuteDirect("DELETE FROM Buchungen WHERE Buchung_ID=\"BU000001\"");
    FConnection->Commit();
    QVERIFY(!FConnection->InTransaction());
    QCOMPARE(Column("SELECT Buchung_ID FROM Buchungen"), QStringList{"BU000002"});
}

void Test_database::transactionEnds_data()
{
    QTest::addColumn<QString>("how");
    // remaining is the sorted list of ids expected afterwards; errorCode is the code of the error
    // that should reach the catch, 0 for none.
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("errorCode");

    const QStringList before{"BU000001", "BU000002"};
    // On commit, the deletion of BU000001 and the insert of BU000003 take effect together.
    QTest::newRow("committed") << "commit" << QStringList{"BU000002", "BU000003"} << 0;
    // Leaving the scope without Commit is expected to roll back when the TZTransaction object is
    // destroyed.
    QTest::newRow("left without commit") << "return" << before << 0;
    // Reinserting BU000002 throws a primary key error; the exception leaves the scope and both
    // earlier changes are expected to be undone.
    QTest::newRow("statement fails") << "fail" << before << SQLITE_CONSTRAINT_PRIMARYKEY;
    // A second connection holds a read transaction, so the commit cannot finish within the 50 ms
    // BusyTimeout; SQLITE_BUSY reaches the caller and nothing is kept.
    QTest::newRow("commit meets a reader") << "busy commit" << before << SQLITE_BUSY;
    // Closing the connection inside the transaction discards its changes, and the Commit that
    // follows is expected not to throw.
    QTest::newRow("connection closed inside") << "disconnect" << before << 0;
}

// Whatever ends the transaction, its statements take effect together or not at all, and the
// error that ended it is the one that reaches the caller.
void Test_database::transactionEnds()
{
    QFETCH(QString, how);
    QFETCH(QStringList, remaining);
    QFETCH(int, errorCode);
    // The short timeout keeps the busy commit case from waiting long before it fails.
    FConnection->BusyTimeout = 50;
    Connect();
    InsertBooking("BU000001", "1");
    InsertBooking("BU000002", "2");
    TZConnection reader;
    reader.Database = FConnection->Database;

    int caught = 0;
    try {
        TZTransaction transaction(*FConnection);
        QVERIFY(FConnection->InTransaction());
        FConnection->ExecuteDirect("DELETE FROM Buchungen WHERE Buchung_ID='BU000001'");
        InsertBooking("BU000003", "3");
        if (how == u"fail")
            InsertBooking("BU000002", "2");
        if (how == u"busy commit") {
            reader.Connect();
            // BEGIN alone takes no lock in SQLite; the SELECT takes the shared lock, which the
            // open transaction keeps until COMMIT.
            reader.ExecuteDirect("BEGIN");
            reader.ExecuteDirect("SELECT count(*) FROM Buchungen");
        }
        if (how == u"disconnect")
            FConnection->Disconnect();
        // In the return case nothing is called here, so the destruction of the transaction at the
        // end of the try block decides the outcome.
        if (how != u"return")
            transaction.Commit();
    } catch (const EDatabaseError &error) {
        caught = error.ErrorCode();
    }
    QCOMPARE(caught, errorCode);
    // The reader's transaction is ended before the final read, so its lock does not stay on the
    // file.
    if (reader.Connected())
        reader.ExecuteDirect("COMMIT");
    // In the disconnect case the connection is closed and is reopened only to read the rows.
    if (!FConnection->Connected())
        Connect();
    // The connection must not be left in a transaction, whichever way it ended, including after a
    // caught error.
    QVERIFY(!FConnection->InTransaction());
    QCOMPARE(Column("SELECT Buchung_ID FROM Buchungen ORDER BY Buchung_ID"), remaining);
}

void Test_database::busyTimeout_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("releaseAfter");
    QTest::addColumn<bool>("succeeds");

    // A timeout of -1 keeps the connection's default; a release of -1 keeps the lock.
    QTest::newRow("default waits for a short lock") << -1 << 200 << true;
    QTest::newRow("waits for a lock released in time") << 2000 << 200 << true;
    // The holder never releases, so the insert is expected to fail after at least 300 ms and
    // before 1300 ms.
    QTest::newRow("fails once the timeout is over") << 300 << -1 << false;
    // A timeout of 0 is expected to give SQLITE_BUSY without waiting.
    QTest::newRow("no timeout fails at once") << 0 << -1 << false;
}

// A statement the connection keeps for its next run, even one left after its first row by an
// error, holds no lock that would keep another connection from writing, and runs again from
// its start with the values given then.
void Test_database::keptStatementHoldsNoLock()
{
    Connect();
    // Three bookings, BU000001 to BU000003, each with amount 1.
    for (const char *id : {"BU000001", "BU000002", "BU000003"})
        InsertBooking(QString::fromLatin1(id), "1");
    const QString text = QStringLiteral("SELECT Buchung_ID FROM Buchungen WHERE Buchung_ID >= :Von ORDER BY Buchung_ID");
    // Every call uses the same SQL text, so the connection can run the statement it kept from the
    // previous call; OpenEach calls the callback for each row.
    auto read = [&](const QString &from, bool failAtFirst) {
        TZQuery query(*FConnection);
        query.SetText(text);
        query.ParamByName(QStringLiteral("Von"), from);
        QStringList ids;
        query.OpenEach([&](const TZRow &row) {
            // Throwing at the first row leaves the statement after one step, partway through its
            // rows.
            if (failAtFirst)
                throw EDatabaseError(QStringLiteral("abgebrochen"));
            ids.append(row.AsString(0));
        });
        return ids;
    };
    // The exception thrown by the callback is expected to leave OpenEach as an EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, read(QStringLiteral("BU000001"), true));

    TZConnection writer;
    writer.Database = FConnection->Database;
    // With no timeout, a shared lock still held by the interrupted read would make the writer fail
    // at once instead of waiting.
    writer.BusyTimeout = 0;
    writer.Connect();
    // ExecuteDirect runs these three statements in one call, unlike ExecSQL, which rejects any
    // text after the first statement.
    writer.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE; DELETE FROM Buchungen WHERE Buchung_ID = 'BU000003'; COMMIT"));

    // BU000003 is gone, so starting at BU000002 gives only that id: the kept statement ran from
    // its start with the new value and saw the writer's change.
    QCOMPARE(read(QStringLiteral("BU000002"), false), QStringList{"BU000002"});
    QCOMPARE(read(QStringLiteral("BU000001"), false), (QStringList{"BU000001", "BU000002"}));
    // A statement kept from before the file was closed is not run on the next connection.
    FConnection->Disconnect();
    Connect();
    // After the reconnect the same text is prepared on the new connection and gives the same
    // result as before.
    QCOMPARE(read(QStringLiteral("BU000002"), false), QStringList{"BU000002"});
}

// A statement that meets the file locked by another connection waits for it up to the timeout.
void Test_database::busyTimeout()
{
    QFETCH(int, timeout);
    QFETCH(int, releaseAfter);
    QFETCH(bool, succeeds);
    // A negative timeout leaves BusyTimeout at the value the connection starts with.
    if (timeout >= 0)
        FConnection->BusyTimeout = timeout;
    Connect();
    TZConnection holder;
    holder.Database = FConnection->Database;
    holder.Connect();
    // BEGIN EXCLUSIVE keeps other connections from reading or writing the file until the holder
    // commits or rolls back.
    holder.ExecuteDirect("BEGIN EXCLUSIVE");
    std::thread release;
    if (releaseAfter >= 0) {
        // The thread ends the holder's transaction after releaseAfter milliseconds while the main
        // thread waits inside InsertBooking; holder is captured by reference and is used only by
        // this thread until the join.
        release = std::thread([&holder, releaseAfter] {
            std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfter));
            holder.ExecuteDirect("COMMIT");
        });
    }

    QElapsedTimer clock;
    clock.start();
    // SQLITE_OK stays only when the insert succeeds.
    int errorCode = SQLITE_OK;
    try {
        InsertBooking("BU000001", "1");
    } catch (const EDatabaseError &error) {
        errorCode = error.ErrorCode();
    }
    const qint64 elapsed = clock.elapsed();
    // With no thread started the holder still keeps its lock, so it is rolled back here, before
    // the count below reads the file.
    if (release.joinable())
        release.join();
    else
        holder.ExecuteDirect("ROLLBACK");

    QCOMPARE(errorCode, succeeds ? SQLITE_OK : SQLITE_BUSY);
    QCOMPARE(Column("SELECT count(*) FROM Buchungen"), QStringList{succeeds ? "1" : "0"});
    if (!succeeds) {
        // For a failing case the wait lasted at least the timeout and less than one second beyond
        // it: with 300 ms the elapsed time must lie between 300 and 1299 ms.
        QVERIFY2(elapsed >= timeout, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed < timeout + 1000, qPrintable(QString::number(elapsed)));
    }
}

void Test_database::parametersAndTextChecked_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("error");

    const QString insert = "INSERT INTO Listen (Liste_ID, Namen) VALUES (:ID, :Namen)";
    // both binds every parameter that insert names.
    const QVariantMap both{{"ID", "LS000001"}, {"Namen", "Miete"}};
    QTest::newRow("every parameter bound") << insert << both << "";
    // A name given with its leading colon binds the same parameter as the name without it.
    QTest::newRow("name with colon") << insert << QVariantMap{{":ID", "LS000001"}, {":Namen", "Miete"}} << "";
    // One value serves both places where :ID appears.
    QTest::newRow("one name twice in the text")
        << "INSERT INTO Listen (Liste_ID, Namen) VALUES (:ID, :ID)" << QVariantMap{{"ID", "LS000001"}} << "";
    // A closing semicolon followed by blanks and comments counts as no further text.
    QTest::newRow("semicolon, blanks and comment after it") << insert + ";\r\n  -- Ende\r\n/* ... */" << both << "";
    QTest::newRow("empty statements after it") << insert + ";;\r\n;" << both << "";
    // An invalid QVariant binds NULL on purpose, which counts as a value.
    QTest::newRow("explicit NULL") << insert << QVariantMap{{"ID", "LS000001"}, {"Namen", QVariant()}} << "";

    // A name the statement does not have is an error instead of being ignored.
    QTest::newRow("name the statement lacks")
        << insert << QVariantMap{{"ID", "LS000001"}, {"Namen", "Miete"}, {"Fehlt", "x"}}
        << "Die Anweisung hat keinen Parameter :Fehlt";
    // Leaving a parameter unbound is an error that names the parameter with its colon.
    QTest::newRow("parameter left unbound")
        << insert << QVariantMap{{"ID", "LS000001"}} << "Der Parameter :Namen hat keinen Wert";
    // A nameless ? is named by its position: it is the second parameter, hence ?2.
    QTest::newRow("nameless parameter")
        << "INSERT INTO Listen (Liste_ID, Namen) VALUES (:ID, ?)" << QVariantMap{{"ID", "LS000001"}}
        << "Der Parameter ?2 hat keinen Wert";
    // Text after the first statement is an error, and the message quotes the rest of the text.
    QTest::newRow("second statement") << insert + "; DELETE FROM Listen" << both
                                      << "Nach der ersten Anweisung folgt weiterer Text: DELETE FROM Listen";
    // Even after an empty statement the DELETE is found; only the start of the message is checked.
    QTest::newRow("second statement after an empty one")
        << insert + ";; DELETE FROM Listen" << both << "Nach der ersten Anweisung folgt weiterer Text";
    QTest::newRow("garbage after it") << insert + "; Unsinn" << both << "Nach der ersten Anweisung folgt weiterer Text: Unsinn";
}

// A value that would be lost, a parameter that would silently be NULL and text that would be
// dropped are errors; nothing of the statement runs then.
void Test_database::parametersAndTextChecked()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(QString, error);
    Connect();

    TZQuery query(*FConnection);
    query.SetText(sql);
    // QVariantMap walks its keys in sorted order, so the binding order here differs from the order
    // in the text.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.ParamByName(it.key(), it.value());
    QString message;
    try {
        query.ExecSQL();
    } catch (const EDatabaseError &e) {
        message = e.Message();
        // These errors come from the layer's own checks, not from SQLite, so their code is 0.
        QCOMPARE(e.ErrorCode(), 0);
    }
    if (error.isEmpty())
        QCOMPARE(message, QString());
    else
        QVERIFY2(message.startsWith(error), qPrintable(message));
    // The row exists only when no error is expected: in the failing cases no part of the text ran,
    // not even the insert before a rejected DELETE.
    QCOMPARE(Column("SELECT count(*) FROM Listen"), QStringList{error.isEmpty() ? "1" : "0"});
}

void Test_database::maxRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<int>("kept");

    // MaxRows -1 keeps every row.
    QTest::newRow("all kept by default") << 5 << -1 << 5;
    QTest::newRow("limit above the count") << 5 << 10 << 5;
    QTest::newRow("limit equal to the count") << 5 << 5 << 5;
    QTest::newRow("limit below the count") << 5 << 2 << 2;
    // A limit of 0 keeps no rows, yet RecordCount still reports all five.
    QTest::newRow("limit 0 keeps none") << 5 << 0 << 0;
    QTest::newRow("no rows") << 0 << 3 << 0;
}

// Open keeps the first MaxRows rows in the statement's order and still counts all of them.
void Test_database::maxRows()
{
    QFETCH(int, rows);
    QFETCH(int, maxRows);
    QFETCH(int, kept);
    Connect();
    for (int i = rows; i >= 1; --i)
        InsertBooking(QStringLiteral("BU%1").arg(i, 6, 10, QLatin1Char('0')), QString::number(i));

    TZQuery query(*FConnection);
    query.SetText("SELECT Buchung_ID FROM Buchungen ORDER BY Buchung_ID");
    query.MaxRows = maxRows;
    query.Open();
    // RecordCount counts every row the statement returned, including those beyond MaxRows.
    QCOMPARE(query.RecordCount(), rows);
    QStringList read;
    for (query.First(); !query.Eof(); query.Next())
        read.append(query.Fields(0).AsString());
    QStringList expected;
    for (int i = 1; i <= kept; ++i)
        expected.append(QStringLiteral("BU%1").arg(i, 6, 10, QLatin1Char('0')));
    QCOMPARE(read, expected);
}

void Test_database::storedIntegers_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("integer") << QVariant(7) << 7;
    QTest::newRow("negative") << QVariant(-1) << -1;
    // Blanks around the digits are accepted: " 14 " gives 14.
    QTest::newRow("text of an integer") << QVariant(" 14 ") << 14;
    QTest::newRow("text with a sign") << QVariant("+2") << 2;
    // A leading $ marks hexadecimal: $1F gives 31.
    QTest::newRow("hexadecimal text") << QVariant("$1F") << 31;
    // A text column keeps a real as its text "2.0", which is no integer.
    QTest::newRow("real without fraction") << QVariant(2.0) << 2;
    // -99 is the fallback passed to AsInteger: whatever is not a whole number within int range
    // gives it.
    QTest::newRow("real with fraction") << QVariant(2.5) << -99;
    QTest::newRow("NULL") << QVariant() << -99;
    QTest::newRow("empty text") << QVariant("") << -99;
    QTest::newRow("letters") << QVariant("abc") << -99;
    QTest::newRow("number and letters") << QVariant("1a") << -99;
    // 3000000000 lies above the largest int, 2147483647.
    QTest::newRow("beyond int") << QVariant(qlonglong(3000000000)) << -99;
}

// Every stored whole number is read through AsInteger: strictly, with the caller's fallback;
// the same in an integer column and as text in a text column.
void Test_database::storedIntegers()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    Connect();
    TZQuery insert(*FConnection);
    // The same value goes into an INTEGER column and a TEXT column, so each read tests a different
    // kind of stored value.
    insert.SetText("INSERT INTO Konten (Konto_ID, PositionNr, Bezeichnung) VALUES ('KN000001', :Wert, :Wert)");
    insert.ParamByName("Wert", stored);
    insert.ExecSQL();

    TZQuery read(*FConnection);
    read.SetText("SELECT PositionNr, Bezeichnung FROM Konten");
    read.Open();
    QCOMPARE(read.FieldByName("PositionNr").AsInteger(-99), expected);
    // Only a stored double gives different results in the two columns.
    const bool textOfReal = stored.typeId() == QMetaType::Double;
    QCOMPARE(read.FieldByName("Bezeichnung").AsInteger(-99), textOfReal ? -99 : expected);
}

MORVA_CORE_TEST_MAIN(Test_database)
#include "tst_database.moc"
