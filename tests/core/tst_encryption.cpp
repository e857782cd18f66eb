/*
 * Tests encrypting and decrypting the database file in place (EncryptDatabase, DecryptDatabase and
 * GetEncryptionState with one TFDSQLiteSecurity), and the file replacement these tests rely on.
 * The helpers in the anonymous namespace build a database holding awkward texts, reduce a plain
 * database to a digest string so a round trip can be compared before and after, and read or write
 * the raw bytes of a file. When the SQLCipher command-line tool is installed, the tests also check
 * that it opens the program's encrypted file with the stated codec settings, and that the program
 * reads a file the tool wrote. The test program doubles as its own child process: its constructor
 * calls RunAsEncryptChild, which encrypts and exits when given the child argument, so
 * killedEncryptionLeavesOneWholeFile can kill an encryption at chosen moments.
 */
#include "CoreTestSupport.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"
#include "core/platform/FileReplace.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// Texts GetEncryptionState returns: Unencrypted for a plain file, Encrypted for a file the given
// password does not open, and Cipher when the password opens it.
const QString Unencrypted = QStringLiteral("<unencrypted>");
const QString Encrypted = QStringLiteral("<encrypted>");
const QString Cipher = QStringLiteral("aes-128-cbc");
// The tests that use the tool skip it, or leave out those checks, when no file exists at this
// path.
const QString CliTool = QStringLiteral("/usr/bin/sqlcipher");
const QString ChildArgument = QStringLiteral("--encrypt-child");

// Booking texts that a statement built by splicing, or a lossy copy, would change.
const QStringList AwkwardTexts = {
    QStringLiteral("Miete \"Mai\""),
    QStringLiteral("O'Briens Laden"),
    QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3"),
    QStringLiteral("x'; DROP TABLE Buchungen; --"),
    QStringLiteral("Umlaute äöüß €"),
    QString(),
};

// A database with the program's tables and rows bookings, padded so that the file grows.
void CreateDatabase(const QString &path, int rows, int padding = 0, int pageSize = 4096)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    // SQLite fixes the page size once the file has content, so it is set before the first table is
    // created.
    connection.ExecuteDirect(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
    CreateTables(connection);
    // A nonzero user_version is part of what Digest compares, so a round trip that lost this
    // header value would show.
    connection.ExecuteDirect(QStringLiteral("PRAGMA user_version = 3"));
    // All rows go in within one transaction.
    connection.StartTransaction();
    TZQuery query(connection);
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Betrag, "
                                 "Buchungsart, Buchungstext, Bemerkung) VALUES (:ID, 'KN000001', "
                                 "'2024-05-01', :Betrag, 1, :Text, :Bemerkung)"));
    for (int i = 1; i <= rows; ++i) {
        query.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        query.ParamByName(QStringLiteral("Betrag"), QStringLiteral("%1.50").arg(i));
        // The index cycles through the six texts; the null QString becomes an invalid QVariant, so
        // every sixth row stores NULL, which Digest tells apart from empty text.
        const QString text = AwkwardTexts[i % AwkwardTexts.size()];
        query.ParamByName(QStringLiteral("Text"), text.isNull() ? QVariant() : QVariant(text));
        // Each row repeats one letter chosen by its index padding times, so rows differ and the
        // file grows by about that many bytes per row.
        query.ParamByName(QStringLiteral("Bemerkung"), QString(padding, QChar(u'a' + i % 26)));
        query.ExecSQL();
    }
    connection.Commit();
}

QString PragmaValue(TZConnection &connection, const QString &name)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral("PRAGMA ") + name);
    query.Open();
    // The value is read from the first row of the result.
    return query.Fields(0).AsString();
}

// Row count, user version, journal mode and a hash over the schema and every value (NULL told
// apart from empty) of a plain database.
QString Digest(const QString &path)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    TZQuery schema(connection);
    // The schema is hashed before the rows, so a changed column or table also changes the digest.
    schema.SetText(QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY name"));
    schema.Open();
    for (schema.First(); !schema.Eof(); schema.Next())
        hash.addData(schema.Fields(0).AsString().toUtf8());
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT * FROM Buchungen ORDER BY Buchung_ID"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        for (int c = 0; c < query.FieldCount(); ++c) {
            const TZField field = query.Fields(c);
            // A NULL adds the single byte 1, and any other value adds the byte 2 before its text,
            // so NULL and empty text hash differently.
            hash.addData(field.IsNull() ? QByteArray("\1") : "\2" + field.AsString().toUtf8());
        }
    }
    return QStringLiteral("%1 rows, version %2, journal %3, %4")
        .arg(query.RecordCount())
        .arg(PragmaValue(connection, QStringLiteral("user_version")),
             PragmaValue(connection, QStringLiteral("journal_mode")),
             QString::fromLatin1(hash.result().toHex()));
}

// Sets the journal mode of a plain database; returns the mode it has then.
QString SetJournalMode(const QString &path, const QString &mode)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    // Setting journal_mode returns the mode in effect afterwards, which may differ from the one
    // asked for.
    return PragmaValue(connection, QStringLiteral("journal_mode = ") + mode);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, the same as an empty file; unsuitableFiles takes an empty
    // result to mean that no file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteContents(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // True only when the whole content was written.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

bool HasPlainHeader(const QString &path)
{
    // The first 16 bytes of a plain SQLite file are the text "SQLite format 3" followed by a zero
    // byte.
    return Contents(path).left(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList Entries(const QString &folder)
{
    // Hidden entries are included, so a comparison with just Morva.db shows that no temporary
    // copy, journal or leftover of any name remains.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs the SQLCipher command-line tool on a file with a script on its standard input.
QString RunCli(const QString &file, const QString &script)
{
    QProcess process;
    process.start(CliTool, {file});
    process.write(script.toUtf8());
    // Closing standard input ends the script, after which the tool exits.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    // Output and error text are joined, so checks can look for a result or an error message alike.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString CliCodecPragmas(const QString &password)
{
    QString quoted = password;
    // Apostrophes are doubled to fit a single-quoted SQL literal: Geh'eim 1 becomes Geh''eim 1.
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("PRAGMA key='%1'; PRAGMA cipher='aes-128-cbc'; "
                          "PRAGMA cipher_page_size=4096;\n")
        .arg(quoted);
}

// When started with "--encrypt-child <path> <password>" the test program only encrypts that
// file, so that the tests can kill it at any moment.
void RunAsEncryptChild()
{
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(ChildArgument);
    // In a normal test run the argument is absent and nothing happens; path and password must both
    // follow the argument.
    if (at < 0 || at + 2 >= args.size())
        return;
    TFDSQLiteSecurity security;
    // Printed and flushed before the work begins, so a parent reading the child's output learns
    // that encryption is about to start.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const bool ok = EncryptDatabase(security, args[at + 1], args[at + 2]);
    std::fflush(stdout);
    // _Exit ends the process at once, without returning to Qt Test or running exit handlers, so
    // the child never runs any test.
    std::_Exit(ok ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

// Encrypting and decrypting the database file in place, against files in a private folder.
class Test_encryption : public QObject {
    Q_OBJECT
public:
    // Qt Test creates the object before running any test, so a child started with the argument
    // encrypts and exits here.
    Test_encryption() { RunAsEncryptChild(); }

private slots:
    void init();
    void cleanup();

    void roundTripKeepsEveryValue_data();
    void roundTripKeepsEveryValue();
    void everyPageLayoutRoundTrips_data();
    void everyPageLayoutRoundTrips();
    void wrongPasswordLeavesFileUnchanged();
    void damagedPageLeavesFileUnchanged();
    void refusedOperationsLeaveFileUnchanged();
    void unsuitableFiles_data();
    void unsuitableFiles();
    void cliReadsProgramFile();
    void programReadsCliFile();
    void failedWriteLeavesFileIntact();
    void replaceFile();
    void replaceFileFailure();
    void killedEncryptionLeavesOneWholeFile_data();
    void killedEncryptionLeavesOneWholeFile();

private:
    QString Folder() const { return FDir->path(); }
    QString DbPath() const { return FDir->filePath(QStringLiteral("Morva.db")); }
    // Starts a child that encrypts the database; returns once it is about to begin.
    bool StartChild(QProcess &child, const QString &password);

    std::unique_ptr<QTemporaryDir> FDir;
    // One security object serves every test.
    TFDSQLiteSecurity FSecurity;
    // How long an uninterrupted child takes: rebuilding rows, copying pages.
    qint64 FChildRunMs[2] = {-1, -1};
};

void Test_encryption::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void Test_encryption::cleanup() { FDir.reset(); }

void Test_encryption::roundTripKeepsEveryValue_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("simple") << QStringLiteral("geheim");
    QTest::newRow("quotes") << QStringLiteral("it's \"so\" 'secret'");
    QTest::newRow("umlauts and blanks") << QStringLiteral("Grüße an  alle €");
    QTest::newRow("line break") << QStringLiteral("zwei\nZeilen");
}

void Test_encryption::roundTripKeepsEveryValue()
{
    QFETCH(QString, password);
    CreateDatabase(DbPath(), 50);
    const QString before = Digest(DbPath());
    // Leftovers of a killed earlier run are removed by the next change.
    QFile::copy(DbPath(), DbPath() + QStringLiteral(".crypt-999999"));
    QFile::copy(DbPath(), DbPath() + QStringLiteral(".crypt-999999-journal"));

    // A new file is encrypted by rebuilding its rows, as every earlier version did.
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
    QVERIFY(!HasPlainHeader(DbPath()));
    // Without a password the encrypted file reports Encrypted; with the right one it reports the
    // cipher name.
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), QString()), Encrypted);
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), Cipher);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});

    QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    QVERIFY(HasPlainHeader(DbPath()));
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), QString()), Unencrypted);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
    // An equal digest means every value, every NULL, the user version and the journal mode
    // survived the round trip.
    QCOMPARE(Digest(DbPath()), before);

    // The decrypted file is encrypted again by copying its pages, which takes the key its own way.
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), Cipher);
    QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    QCOMPARE(Digest(DbPath()), before);
}

void Test_encryption::everyPageLayoutRoundTrips_data()
{
    // Plain files without reserved bytes per page are rebuilt row by row; decrypted files and
    // those the program creates have the codec's and are copied page by page.
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("journalMode");
    QTest::newRow("plain file") << 4096 << "plain" << QStringLiteral("delete");
    QTest::newRow("small pages of an older version") << 1024 << "plain" << QStringLiteral("delete");
    QTest::newRow("decrypted file") << 4096 << "decrypted" << QStringLiteral("delete");
    QTest::newRow("decrypted file, write-ahead log") << 4096 << "decrypted" << QStringLiteral("wal");
    QTest::newRow("file the program created") << 4096 << "created" << QStringLiteral("delete");
}

void Test_encryption::everyPageLayoutRoundTrips()
{
    QFETCH(int, pageSize);
    QFETCH(QString, origin);
    QFETCH(QString, journalMode);
    const QString password = QStringLiteral("Geh'eim 3");
    if (origin == QLatin1String("created")) {
        // The file is created first by CreateDatabaseFile, which the test expects to set mode
        // 0600, read and write for the owner only.
        CreateDatabaseFile(DbPath());
        QCOMPARE(FileMode(DbPath()), 0600);
    }
    // 300 rows padded to 100 characters, so the file spans many pages.
    CreateDatabase(DbPath(), 300, 100, pageSize);
    if (origin == QLatin1String("decrypted")) {
        QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
        QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    }
    QCOMPARE(SetJournalMode(DbPath(), journalMode), journalMode);
    // The page size and the reserved bytes per page the header states.
    const QByteArray header = Contents(DbPath()).left(21);
    // Bytes 16 and 17 hold the page size high byte first: 0x10 and 0x00 give 4096; byte 20 counts
    // the reserved bytes per page, 48 once the codec has written the file.
    QCOMPARE(uchar(header[16]) << 8 | uchar(header[17]), pageSize);
    QCOMPARE(int(header[20]), origin == QLatin1String("plain") ? 0 : 48);
    const QString before = Digest(DbPath());

    // The second round starts from a file that has already been decrypted once.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
        QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), Cipher);
        // A fresh connection with the codec settings the code states opens the file.
        if (QFile::exists(CliTool)) {
            const QString output =
                RunCli(DbPath(), CliCodecPragmas(password) +
                                     QStringLiteral("SELECT count(*) FROM Buchungen; PRAGMA journal_mode;\n"));
            // The count 300 followed by the journal mode on the next line shows that the encrypted
            // file kept its journal mode.
            QVERIFY2(output.contains(QStringLiteral("300\n") + journalMode), qPrintable(output));
        }
        QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
        QCOMPARE(Digest(DbPath()), before);
    }
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

void Test_encryption::wrongPasswordLeavesFileUnchanged()
{
    CreateDatabase(DbPath(), 10);
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), QStringLiteral("richtig")));
    const QByteArray encrypted = Contents(DbPath());

    // A different case and an empty password are wrong as well; each failed attempt must leave the
    // state Encrypted.
    for (const QString &wrong : {QStringLiteral("falsch"), QStringLiteral("Richtig"), QString()}) {
        QVERIFY(!DecryptDatabase(FSecurity, DbPath(), wrong));
        QCOMPARE(GetEncryptionState(FSecurity, DbPath(), wrong), Encrypted);
    }
    // The file is unchanged byte for byte after all three attempts.
    QCOMPARE(Contents(DbPath()), encrypted);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

void Test_encryption::damagedPageLeavesFileUnchanged()
{
    CreateDatabase(DbPath(), 300, 100);
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QByteArray damaged = Contents(DbPath());
    QVERIFY(damaged.size() >= 8 * 4096);
    // One flipped bit in a page after the schema: the password opens the file, yet the page
    // fails its check halfway through the decryption.
    damaged[damaged.size() / 2 / 4096 * 4096 + 100] ^= 1;
    QVERIFY(WriteContents(DbPath(), damaged));

    // The first page is intact, so the password still opens the file and the state is Cipher.
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), QStringLiteral("geheim")), Cipher);
    QVERIFY(!DecryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Contents(DbPath()), damaged);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

void Test_encryption::refusedOperationsLeaveFileUnchanged()
{
    CreateDatabase(DbPath(), 10);
    const QByteArray plain = Contents(DbPath());
    // An empty key would write a plain copy and call it encrypted.
    QVERIFY(!EncryptDatabase(FSecurity, DbPath(), QString()));
    // Decrypting a plain file is refused as well.
    QVERIFY(!DecryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Contents(DbPath()), plain);

    QVERIFY(EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    const QByteArray encrypted = Contents(DbPath());
    // A file already encrypted is refused for encryption with the same password and with a
    // different one.
    QVERIFY(!EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QVERIFY(!EncryptDatabase(FSecurity, DbPath(), QStringLiteral("anderes")));
    QCOMPARE(Contents(DbPath()), encrypted);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

void Test_encryption::unsuitableFiles_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<QString>("state");
    // An empty state text is expected for a missing file, and no file may be created by the
    // failing calls.
    QTest::newRow("missing") << QByteArray() << QString();
    QTest::newRow("text file") << QByteArray("Konto;Betrag\r\nKasse;12,50\r\n") << Encrypted;
    // The bytes begin with the SQLite header text but do not form a valid database; like the text
    // file, it is reported as Encrypted.
    QTest::newRow("damaged database")
        << QByteArray("SQLite format 3\0\x10\0\1\1\0\x40\x20\x20", 24) + QByteArray(4000, '\xff')
        << Encrypted;
}

void Test_encryption::unsuitableFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, state);
    if (!contents.isEmpty())
        QVERIFY(WriteContents(DbPath(), contents));
    for (const QString &password : {QString(), QStringLiteral("geheim")})
        QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), state);
    QVERIFY(!DecryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QVERIFY(!EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Contents(DbPath()), contents);
    // One entry when a file was written beforehand, none when it was missing.
    QCOMPARE(Entries(Folder()).size(), contents.isEmpty() ? 0 : 1);
}

void Test_encryption::cliReadsProgramFile()
{
    if (!QFile::exists(CliTool))
        QSKIP("The SQLCipher command-line tool is not installed");
    const QString password = QStringLiteral("Geh'eim 1");
    CreateDatabase(DbPath(), 3);
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));

    const QString output =
        RunCli(DbPath(), CliCodecPragmas(password) +
                             QStringLiteral("SELECT count(*) || '|' || group_concat(Betrag) "
                                            "FROM Buchungen;\n"));
    // group_concat joins the amounts in row order, so the three rows give 1.50,2.50,3.50 from the
    // "%1.50" pattern.
    QVERIFY2(output.contains(QStringLiteral("3|1.50,2.50,3.50")), qPrintable(output));
    // The tool's own defaults (AES-256) do not open the file: the settings above are needed.
    const QString withDefaults = RunCli(
        DbPath(), QStringLiteral("PRAGMA key='Geh''eim 1'; SELECT count(*) FROM Buchungen;\n"));
    QVERIFY2(withDefaults.contains(QStringLiteral("not a database")), qPrintable(withDefaults));
}

void Test_encryption::programReadsCliFile()
{
    if (!QFile::exists(CliTool))
        QSKIP("The SQLCipher command-line tool is not installed");
    const QString password = QStringLiteral("Geh'eim 2");
    RunCli(DbPath(), CliCodecPragmas(password) +
                         QStringLiteral("CREATE TABLE Buchungen (Buchung_ID TEXT PRIMARY KEY, "
                                        "Betrag TEXT);\n"
                                        "INSERT INTO Buchungen VALUES ('BU000001', '9.99'), "
                                        "('BU000002', 'O''Brien');\n"));
    // The tool wrote the file encrypted, so it lacks the plain header.
    QVERIFY(!HasPlainHeader(DbPath()));
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), Cipher);

    QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    TZConnection connection;
    connection.Database = DbPath();
    connection.Connect();
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT Betrag FROM Buchungen ORDER BY Buchung_ID"));
    query.Open();
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values.append(query.Fields(0).AsString());
    QCOMPARE(values, (QStringList{QStringLiteral("9.99"), QStringLiteral("O'Brien")}));
}

void Test_encryption::failedWriteLeavesFileIntact()
{
    // A folder where the new file must be written makes the write really fail.
    const QString blocker =
        DbPath() + QStringLiteral(".crypt-") + QString::number(QCoreApplication::applicationPid());
    CreateDatabase(DbPath(), 10);
    const QByteArray plain = Contents(DbPath());
    QVERIFY(QDir().mkdir(blocker));
    QVERIFY(!EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Contents(DbPath()), plain);
    // The failed encryption left the file plain.
    QCOMPARE(GetEncryptionState(FSecurity, DbPath(), QString()), Unencrypted);

    QVERIFY(QDir().rmdir(blocker));
    QVERIFY(EncryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    const QByteArray encrypted = Contents(DbPath());
    QVERIFY(QDir().mkdir(blocker));
    // The blocker likewise makes the decryption fail, leaving the encrypted bytes in place.
    QVERIFY(!DecryptDatabase(FSecurity, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Contents(DbPath()), encrypted);
    QVERIFY(QDir().rmdir(blocker));
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

void Test_encryption::replaceFile()
{
    const QString target = FDir->filePath(QStringLiteral("ziel.db"));
    const QString fresh = FDir->filePath(QStringLiteral("ziel.db.neu"));
    for (const auto &[path, text] : {std::pair{target, "alt"}, std::pair{fresh, "neu"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The replacement keeps the permissions of the file it replaces, or takes those it is given.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QVERIFY(QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther));
    QString error;
    QVERIFY(ReplaceFile(fresh, target, &error));
    QCOMPARE(Contents(target), QByteArray("neu"));
    // The target keeps 0640 from the file it replaced; ProtectedMode is expected to give 0600 for
    // it.
    QCOMPARE(FileMode(target), 0640);
    QCOMPARE(ProtectedMode(target), 0600);
    // The new file is gone from the folder, having taken the target's place.
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("ziel.db")});

    QFile again(fresh);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.close();
    // A mode passed explicitly is applied: the result is 0600.
    QVERIFY(ReplaceFile(fresh, target, &error, ProtectedMode(target)));
    QCOMPARE(FileMode(target), 0600);
}

void Test_encryption::replaceFileFailure()
{
    // A target that is a folder with contents cannot be replaced by a file.
    const QString target = FDir->filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/inhalt")));
    const QString fresh = FDir->filePath(QStringLiteral("ziel.neu"));
    QFile file(fresh);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("neu");
    file.close();

    QString error;
    QVERIFY(!ReplaceFile(fresh, target, &error));
    QVERIFY(!error.isEmpty());
    // The failed call removes the new file and leaves the folder and its content as they were.
    QVERIFY(!QFile::exists(fresh));
    QCOMPARE(Entries(target), QStringList{QStringLiteral("inhalt")});

    // With a missing source the call fails and does not create anything at the target path.
    QVERIFY(!ReplaceFile(FDir->filePath(QStringLiteral("fehlt")), fresh, &error));
    QVERIFY(!QFile::exists(fresh));
}

bool Test_encryption::StartChild(QProcess &child, const QString &password)
{
    // The child gets the child argument, the database path and the password, in the order
    // RunAsEncryptChild reads them.
    return TestSupport::StartReadyChild(child, {ChildArgument, DbPath(), password});
}

void Test_encryption::killedEncryptionLeavesOneWholeFile_data()
{
    // Moments of the kill, as parts of the time an uninterrupted child needs, for a new file
    // (rows rebuilt) and a decrypted one (pages copied).
    QTest::addColumn<double>("moment");
    QTest::addColumn<bool>("decryptedBefore");
    // Moments run from 0 to 2.5 times the measured run; those above 1 aim at a time after an
    // uninterrupted child would have finished.
    for (const double moment : {0.0, 0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.85, 0.95, 1.1, 1.5, 2.5}) {
        QTest::addRow("rebuilt, %.2f", moment) << moment << false;
        QTest::addRow("pages copied, %.2f", moment) << moment << true;
    }
}

void Test_encryption::killedEncryptionLeavesOneWholeFile()
{
    QFETCH(double, moment);
    QFETCH(bool, decryptedBefore);
    const QString password = QStringLiteral("geheim");
    // 20000 rows padded to 150 characters make the file larger than 3 MiB, checked below, so the
    // run lasts long enough to be killed partway.
    CreateDatabase(DbPath(), 20000, 150);
    if (decryptedBefore) {
        QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
        QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    }
    const QString original = Digest(DbPath());
    const QByteArray plain = Contents(DbPath());
    QVERIFY(plain.size() > 3 * 1024 * 1024);

    // A reference into FChildRunMs, so the first data row of each kind measures the run and later
    // rows reuse the measurement.
    qint64 &runMs = FChildRunMs[decryptedBefore];
    if (runMs < 0) {
        QProcess child;
        QElapsedTimer clock;
        QVERIFY(StartChild(child, password));
        clock.start();
        QVERIFY(child.waitForFinished(60000));
        runMs = clock.elapsed();
        QCOMPARE(child.exitCode(), EXIT_SUCCESS);
        // The measuring run encrypted the file, so the plain bytes are written back before the
        // timed run.
        QVERIFY(WriteContents(DbPath(), plain));
        qInfo("An uninterrupted encryption takes %lld ms", runMs);
    }

    QProcess child;
    QVERIFY(StartChild(child, password));
    // With moment 0.3 and a measured 2000 ms the kill comes 600 ms after the child has started.
    QThread::msleep(static_cast<unsigned long>(moment * double(runMs)));
    child.kill(); // SIGKILL: no clean-up of any kind runs
    QVERIFY(child.waitForFinished(30000));

    // Only two outcomes are accepted: the plain original still in place, or the encrypted file
    // whole.
    const QString state = GetEncryptionState(FSecurity, DbPath(), QString());
    if (state == Unencrypted) {
        qInfo("Killed while writing: the plain file is in place beside %s",
              qPrintable(Entries(Folder()).join(QStringLiteral(", "))));
        QCOMPARE(Digest(DbPath()), original);
        // The leftover of the killed run is harmless and goes with the next change.
        QVERIFY(EncryptDatabase(FSecurity, DbPath(), password));
        QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
    } else {
        qInfo("Killed after the replacement: the encrypted file is in place");
        QCOMPARE(GetEncryptionState(FSecurity, DbPath(), password), Cipher);
    }
    // Both branches end with the file encrypted under the password, so decrypting it must restore
    // the original digest.
    QVERIFY(DecryptDatabase(FSecurity, DbPath(), password));
    QCOMPARE(Digest(DbPath()), original);
    QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
}

MORVA_CORE_TEST_MAIN(Test_encryption)
#include "tst_encryption.moc"
