/*
 * Checks the connection and query layer on a real SQLite file. init sets up a temporary folder, a
 * connection aimed at Morva.db inside it whose AfterConnect hook creates the tables, and a box
 * recorder. Each test opens the connection itself through Connect, writes through bound parameters
 * or ExecuteDirect, and reads back through Column. Failures are expected as an EDatabaseError
 * whose message contains SQLite's own wording. cleanup closes the connection before removing the
 * folder, then fails the test if the recorder reports anything unexpected.
 */
#include "TestSupport.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QFile>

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

private:
    void Connect();
    QStringList Column(const QString &sql);
    void InsertBooking(const QString &id, const QString &betrag);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TZConnection> FConnection;
    std::unique_ptr<TestSupport::TBoxRecorder> FBoxes;
};

void Test_database::init()
{
    FBoxes = std::make_unique<TestSupport::TBoxRecorder>();
    FDir = std::make_unique<QTemporaryDir>();
    FConnection = std::make_unique<TZConnection>();
    FConnection->Database = FDir->filePath(QStringLiteral("Morva.db"));
    // Runs on every connect, so reconnecting to an existing file must leave its tables and rows
    // alone. connectFailureLeavesClosed replaces this hook.
    FConnection->AfterConnect = [this] { CreateTables(*FConnection); };
}

void Test_database::cleanup()
{
    // The connection goes first, so the database file is no longer in use when the folder and its
    // contents are removed.
    FConnection.reset();
    FDir.reset();
    // On failure, the message lists the unexpected entries joined by '|'.
    QVERIFY2(FBoxes->AllAsExpected(), qPrintable(FBoxes->Unexpected().join(u'|')));
    FBoxes.reset();
}

void Test_database::Connect()
{
    FConnection->Connect();
    // Connect throws on failure; this also checks that it reports being connected afterwards.
    QVERIFY(FConnection->Connected());
}

// The first column of every row, read as text.
QStringList Test_database::Column(const QString &sql)
{
    TZQuery query(*FConnection);
    query.SetText(sql);
    query.Open();
    QStringList values;
    // Each value is read as text, so numbers come back in SQLite's text form, e.g. "10".
    for (query.First(); !query.Eof(); query.Next())
        values.append(query.Fields(0).AsString());
    query.Close();
    return values;
}

void Test_database::InsertBooking(const QString &id, const QString &betrag)
{
    TZQuery query(*FConnection);
    // Only these three columns are set; the others stay NULL.
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Betrag) VALUES (:ID, 'KN000001', :Betrag)"));
    query.ParamByName(QStringLiteral("ID"), id);
    query.ParamByName(QStringLiteral("Betrag"), betrag);
    query.ExecSQL();
}

void Test_database::connectCreatesFileAndTables()
{
    // The file must not exist before the first connect.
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
    // Ordering by name gives Buchungen, Konten, Listen.
    QCOMPARE(Column("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"), expected);
    // The Listen table exists but starts empty.
    QCOMPARE(Column("SELECT count(*) FROM Listen"), QStringList{"0"});
}

void Test_database::secondConnectKeepsRows()
{
    Connect();
    InsertBooking("BU000001", "12.5");
    // Captured so the second connect, which runs CreateTables again, can be shown to leave the
    // schema identical.
    const QStringList schema = Column("SELECT sql FROM sqlite_master");
    FConnection->Disconnect();
    QVERIFY(!FConnection->Connected());

    Connect();
    QCOMPARE(Column("SELECT Buchung_ID || '=' || Betrag FROM Buchungen"), QStringList{"BU000001=12.5"});
    QCOMPARE(Column("SELECT sql FROM sqlite_master"), schema);
}

void Test_database::valuesStayLiteral_data()
{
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
    // Add appends lines to the query text. :Wert appears twice but is bound once.
    insert.Add("INSERT INTO Konten (Konto_ID, Bezeichnung, Bank)");
    insert.Add("VALUES (:ID, :Wert, :Wert)");
    insert.ParamByName("ID", "KN000001");
    // Starting from "vorher" makes the update below really change the row, including the empty
    // case.
    insert.ParamByName("Wert", "vorher");
    insert.ExecSQL();

    TZQuery update(*FConnection);
    update.Add("UPDATE Konten");
    update.Add("SET Bezeichnung=:Wert, Bank=:Wert, Bemerkung=:Wert");
    update.Add("WHERE Konto_ID=:ID");
    update.ParamByName("Wert", value);
    update.ParamByName("ID", "KN000001");
    update.ExecSQL();

    TZQuery read(*FConnection);
    // The lookup matches on the value itself, so percent, underscore and quotes must compare
    // literally through the parameter.
    read.SetText("SELECT * FROM Konten WHERE Bezeichnung=:Wert");
    read.ParamByName("Wert", value);
    read.Open();
    QCOMPARE(read.RecordCount(), 1);
    QCOMPARE(read.FieldByName("Bezeichnung").AsString(), value);
    QCOMPARE(read.FieldByName("Bank").AsString(), value);
    QCOMPARE(read.FieldByName("Bemerkung").AsString(), value);
    // An empty value is stored as empty text, not NULL.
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
    // All nine Konten columns, with only two set.
    QCOMPARE(account.FieldCount(), 9);
    QCOMPARE(account.FieldByName("Bemerkung").AsString(), QString());
    // A NULL Logo reads as 0 and a NULL remark as empty text.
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
    InsertBooking("BU000002", "3");
    // 7 + 3 gives "10", not "10.0".
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen"), QStringList{"10"});
    InsertBooking("BU000003", "12.5");
    // 7 + 12.5 = 19.5.
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen WHERE Buchung_ID <> 'BU000002'"), QStringList{"19.5"});
    InsertBooking("BU000004", "0.1");
    InsertBooking("BU000005", "0.2");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet the text read back is "0.3".
    QCOMPARE(Column("SELECT sum(Betrag) FROM Buchungen WHERE Buchung_ID > 'BU000003'"), QStringList{"0.3"});
}

void Test_database::failingStatementThrows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    QTest::newRow("open, missing table") << "Open" << "SELECT * FROM Fehlt" << "no such table: Fehlt";
    QTest::newRow("exec, duplicate key") << "ExecSQL" << "INSERT INTO Listen (Liste_ID) VALUES ('LS000001')"
                                         << "UNIQUE constraint failed: Listen.Liste_ID";
    QTest::newRow("direct, syntax") << "ExecuteDirect" << "SELEC 1" << "syntax error";
    QTest::newRow("direct, missing column") << "ExecuteDirect" << "DELETE FROM Konten WHERE Fehlt = 1"
                                            << "no such column: Fehlt";
}

void Test_database::failingStatementThrows()
{
    QFETCH(QString, how);
    QFETCH(QString, sql);
    QFETCH(QString, message);
    Connect();
    // This existing row gives the duplicate-key case its conflict and lets the last check show
    // that the failing statement left the table intact.
    FConnection->ExecuteDirect("INSERT INTO Listen (Liste_ID, Namen) VALUES ('LS000001', 'Miete')");

    try {
        if (how == u"ExecuteDirect") {
            FConnection->ExecuteDirect(sql);
        } else {
            TZQuery query(*FConnection);
            query.SetText(sql);
            // Open for the SELECT row, ExecSQL for the INSERT row.
            how == u"Open" ? query.Open() : query.ExecSQL();
        }
        QFAIL("no error raised");
    } catch (const EDatabaseError &error) {
        QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
    }
    // The failed statement must leave the earlier row as it was.
    QCOMPARE(Column("SELECT Liste_ID || Namen FROM Listen"), QStringList{"LS000001Miete"});
}

void Test_database::connectFailureLeavesClosed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("failingHook");
    QTest::addColumn<QString>("message");

    QByteArray garbage;
    // 4096 bytes written over the database path before connecting.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 37 + 11) % 256));
    QTest::newRow("not a database") << garbage << false << "is not a database";
    // No file content here; the hook runs a misspelled CREATE, so the failure comes after the file
    // has been opened.
    QTest::newRow("table creation fails") << QByteArray() << true << "syntax error";
}

void Test_database::connectFailureLeavesClosed()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, failingHook);
    QFETCH(QString, message);
    // An empty content writes no file at all.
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
    }
    // A failed connect must leave the connection closed.
    QVERIFY(!FConnection->Connected());
    if (!content.isEmpty()) {
        QFile file(FConnection->Database);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The connect attempt must not overwrite or alter a file that is not a database.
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
    FConnection->ExecuteDirect("DELETE FROM Buchungen WHERE Buchung_ID=\"BU000001\"");
    // The insert made inside the transaction is undone as well.
    InsertBooking("BU000003", "3");
    FConnection->Rollback();
    QVERIFY(!FConnection->InTransaction());
    // The rollback brings back BU000001 and removes BU000003.
    QCOMPARE(Column("SELECT Buchung_ID FROM Buchungen ORDER BY Buchung_ID"), QStringList({"BU000001", "BU000002"}));

    FConnection->StartTransaction();
    FConnection->ExecuteDirect("DELETE FROM Buchungen WHERE Buchung_ID=\"BU000001\"");
    // After a commit, the delete stays.
    FConnection->Commit();
    QVERIFY(!FConnection->InTransaction());
    QCOMPARE(Column("SELECT Buchung_ID FROM Buchungen"), QStringList{"BU000002"});
}

MORVA_TEST_MAIN(Test_database)
#include "tst_database.moc"
