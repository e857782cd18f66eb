#include "CoreTestSupport.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"
#include "core/platform/InstanceGuard.h"
#include "core/platform/QuitSignals.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/session/DatabaseSession.h"
#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>

#include <optional>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

const QString Unencrypted = QStringLiteral("<unencrypted>");
const QString Password = QStringLiteral("geheim");
const QString SessionChild = QStringLiteral("--session-child");
const QString LockChild = QStringLiteral("--hold-lock");
const QString DatabaseLockChild = QStringLiteral("--hold-database-lock");
const QString DecryptChild = QStringLiteral("--decrypt-child");
// An account name that shows in any plain copy of the test database, and in no encrypted one.
const QByteArray PlainMarker = "Klartext-Konto-7f3a";

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

int Mode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

void SetMode(const QString &path, int mode) { ::chmod(QFile::encodeName(path).constData(), mode_t(mode)); }

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString State(const QString &path, const QString &password = QString())
{
    TFDSQLiteSecurity security;
    return GetEncryptionState(security, path, password);
}

// The program's tables with one account, in a plain file.
void WritePlainDatabase(const QString &path)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    CreateTables(connection);
    connection.ExecuteDirect(QStringLiteral(
        "INSERT INTO Konten (Konto_ID, PositionNr, Bezeichnung, Logo) VALUES ('KN000001', 1, 'Kasse', 0)"));
}

QString AccountName(TZConnection &connection)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT Bezeichnung FROM Konten"));
    query.Open();
    return query.Eof() ? QString() : query.Fields(0).AsString();
}

// Answers the session's questions as scripted and records what it was asked and told.
class TScriptedUser : public TSessionUser {
public:
    QString Password;
    std::optional<QString> ProtectAgain;
    QStringList Asked;
    QStringList Errors;

    QString AskPassword() override
    {
        Asked << QStringLiteral("password");
        return Password;
    }
    std::optional<QString> AskProtectAgain() override
    {
        Asked << QStringLiteral("protect again");
        return ProtectAgain;
    }
    void ShowError(const QString &message) override { Errors << message; }
    void ShowNotice(const QString &message) override { Errors << message; }
    void RunLong(const QString &, const std::function<void()> &work) override { work(); }
};

bool Marked(const QString &ini)
{
    return TIniFile(ini).ReadBool(QStringLiteral("DATABASE"), QStringLiteral("Protected"), false);
}

// The child's part: "--session-child <how> <database> <settings file> <password>" opens a
// session (decrypting with the password, or setting it on a plain file), says "ready" and then
// waits: to be killed ("wait"), for a quit signal ("signals", then the normal end), or ends
// through exit() a moment later ("exit").
int RunSessionChild(const QStringList &args)
{
    const QString how = args[0];
    TDatabaseSession session;
    if (session.Prepare(args[1], args[2]) == TDatabaseFileState::Encrypted) {
        if (!session.Decrypt(args[3]))
            return 2;
    } else {
        session.SetDatabasePassword(args[3]);
    }
    if (!session.Connect())
        return 3;
    TQuitSignals quitSignals;
    if (how == QStringLiteral("exit"))
        QTimer::singleShot(100, [] { std::exit(4); });
    std::puts("ready");
    std::fflush(stdout);
    const int loop = QCoreApplication::exec();
    if (how != QStringLiteral("signals") || !quitSignals.Received())
        return 5;
    return loop == 0 && session.Close() ? 0 : 6;
}

// "--hold-database-lock <database>": holds an exclusive lock on the file until killed.
int RunDatabaseLockChild(const QString &database)
{
    TZConnection connection;
    connection.Database = database;
    connection.Connect();
    connection.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// "--decrypt-child <database> <settings file> <password>": says "ready" and decrypts the file
// at the start of a session, to be killed along the way.
int RunDecryptChild(const QStringList &args)
{
    TDatabaseSession session;
    if (session.Prepare(args[0], args[1]) != TDatabaseFileState::Encrypted)
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    const bool decrypted = session.Decrypt(args[2]);
    std::_Exit(decrypted ? 0 : 3);
}

// Mounts a tmpfs of the given size over a folder while it lives; root only.
class TTmpfs {
public:
    TTmpfs(const QString &folder, qint64 bytes, bool readOnly = false) : FFolder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        FMounted = ::mount("tmpfs", FFolder.constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options.constData()) == 0;
    }
    ~TTmpfs()
    {
        if (FMounted)
            ::umount2(FFolder.constData(), MNT_DETACH);
    }
    TTmpfs(const TTmpfs &) = delete;
    TTmpfs &operator=(const TTmpfs &) = delete;
    bool Mounted() const { return FMounted; }

private:
    QByteArray FFolder;
    bool FMounted = false;
};

// Whether a file of the folder holds the data readable: a plain copy, whole or in part.
QStringList PlainFiles(const QString &folder)
{
    QStringList plain;
    for (const QString &name : Entries(folder)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(PlainMarker))
            plain << name;
    }
    return plain;
}

// A plain database with bookings enough to make its copies take a while and its indexes grow.
void WriteDatabaseWithBookings(const QString &path, int bookings)
{
    WritePlainDatabase(path);
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    connection.ExecuteDirect(QStringLiteral("UPDATE Konten SET Bemerkung = '%1'").arg(QLatin1String(PlainMarker)));
    connection.ExecuteDirect(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Rechnung, Betrag, Buchungsart, Buchungstext, "
        "Buchungstyp, Bemerkung) SELECT printf('BU%06d', i), 'KN000001', printf('2024-%02d-%02d', i % 12 + 1, "
        "i % 28 + 1), 'R' || i, (i % 1000) || '.50', i % 2 + 1, 'Text ' || i, 1, '%2' FROM n")
                                 .arg(bookings)
                                 .arg(QLatin1String(PlainMarker)));
}

int RunLockChild(const QString &folder)
{
    TInstanceGuard guard(folder);
    if (guard.TryAcquire() != TInstanceGuard::Acquired)
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

// The database session's start and end paths and the file's safety when a run ends in other
// ways, against files in a private folder; child processes are killed or signalled for real.
class Test_session : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }

    // The whole start as the program runs it, for each file a start can find, and the end that
    // follows: what the user is asked and told, and how the file is left.
    void openAndClose_data()
    {
        QTest::addColumn<QString>("file");           // missing, plain, encrypted, unprotected, broken index
        QTest::addColumn<QString>("password");       // typed at the prompt
        QTest::addColumn<QString>("protectAgain");   // "-": no answer
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("endPassword");    // the file at the end: encrypted with it, or plain
        QTest::addColumn<bool>("unchanged");         // the file is as it was before the start
        QTest::addColumn<bool>("markAfter");
        const QStringList none;
        const QStringList prompt{QStringLiteral("password")};
        const QStringList notice{QStringLiteral("protect again")};
        const QString decryptFailed = QStringLiteral("Fehler beim Entschlüsseln der Datenbank!");
        const QString connectFailed = QStringLiteral("Verbindung zur Datenbank fehlgeschlagen!");
        QTest::newRow("first start") << "missing" << "" << "-" << true << none << none << "" << false << false;
        QTest::newRow("plain") << "plain" << "" << "-" << true << none << none << "" << false << false;
        QTest::newRow("encrypted, right password") << "encrypted" << " geheim " << "-" << true << prompt << none
                                                   << "geheim" << false << false;
        QTest::newRow("encrypted, wrong password") << "encrypted" << "falsch" << "-" << false << prompt
                                                   << QStringList{decryptFailed} << "geheim" << true << false;
        QTest::newRow("encrypted, prompt cancelled") << "encrypted" << "" << "-" << false << prompt << none
                                                     << "geheim" << true << false;
        QTest::newRow("encrypted, blanks typed") << "encrypted" << "   " << "-" << false << prompt << none
                                                 << "geheim" << true << false;
        QTest::newRow("unprotected, protected again") << "unprotected" << "" << "wieder" << true << notice << none
                                                      << "wieder" << false << false;
        QTest::newRow("unprotected, left plain") << "unprotected" << "" << "" << true << notice << none << ""
                                                 << false << false;
        QTest::newRow("unprotected, no answer") << "unprotected" << "" << "-" << true << notice << none << ""
                                                << false << true;
        // The connection fails after the decryption: the file is encrypted again at once.
        QTest::newRow("encrypted, connection fails") << "broken index" << "geheim" << "-" << false << prompt
                                                     << QStringList{connectFailed} << "geheim" << false << false;
    }

    void openAndClose()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(QString, protectAgain);
        QFETCH(bool, opened);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, errors);
        QFETCH(QString, endPassword);
        QFETCH(bool, unchanged);
        QFETCH(bool, markAfter);
        if (file == QStringLiteral("broken index")) {
            // An index that takes a table's name makes creating that table fail.
            TZConnection connection;
            connection.Database = Db();
            connection.Connect();
            connection.ExecuteDirect(QStringLiteral("CREATE TABLE x (a TEXT)"));
            connection.ExecuteDirect(QStringLiteral("CREATE INDEX Konten ON x (a)"));
        } else if (file != QStringLiteral("missing")) {
            WritePlainDatabase(Db());
        }
        if (file == QStringLiteral("encrypted") || file == QStringLiteral("broken index"))
            Encrypt();
        if (file == QStringLiteral("unprotected")) {
            TIniFile ini(Ini());
            ini.WriteBool(QStringLiteral("DATABASE"), QStringLiteral("Protected"), true);
        }
        const QByteArray before = QFile::exists(Db()) ? FileHash(Db()) : QByteArray();

        TScriptedUser user;
        user.Password = password;
        if (protectAgain != QStringLiteral("-"))
            user.ProtectAgain = protectAgain;
        {
            TDatabaseSession session;
            session.Begin(Db());
            QCOMPARE(session.Open(Ini(), user), opened);
            if (opened) {
                QVERIFY(session.Connection().Connected());
                QCOMPARE(State(Db()), Unencrypted);
                QVERIFY(session.Close());
            }
        }
        QCOMPARE(user.Asked, asked);
        QCOMPARE(user.Errors, errors);
        QCOMPARE(Marked(Ini()), markAfter);
        if (endPassword.isEmpty())
            QCOMPARE(State(Db()), Unencrypted);
        else
            QCOMPARE(State(Db(), endPassword), QStringLiteral("aes-128-cbc"));
        if (unchanged)
            QCOMPARE(FileHash(Db()), before);
        QStringList expected{QStringLiteral("Morva.db")};
        if (QFile::exists(Ini()))
            expected << QStringLiteral("Morva.ini");
        QCOMPARE(Entries(Folder()), expected);
    }

    void firstStartCreatesTheTables()
    {
        TDatabaseSession session;
        QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Missing);
        QVERIFY(session.Connect());
        TZQuery tables(session.Connection());
        tables.SetText(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                      "WHERE type = 'table' ORDER BY name)"));
        tables.Open();
        QCOMPARE(tables.Fields(0).AsString(), QStringLiteral("Buchungen,Buchungssummen,Konten,Listen"));
        QVERIFY(session.Close());
        QCOMPARE(State(Db()), Unencrypted);
        QVERIFY(!QFile::exists(Ini()));
    }

    void plainFileIsNotTouchedBeforeConnecting()
    {
        WritePlainDatabase(Db());
        const QByteArray before = FileHash(Db());
        TDatabaseSession session;
        QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Plain);
        QCOMPARE(FileHash(Db()), before);
        QVERIFY(session.Connect());
        QCOMPARE(AccountName(session.Connection()), QStringLiteral("Kasse"));
        QVERIFY(session.Close());
        QCOMPARE(State(Db()), Unencrypted);
    }

    // The file is plain while the session is open, with the mark set and never wider permissions
    // than owner read and write; at the end it is encrypted with the password and the mark is gone.
    void encryptedFileWithTheRightPassword_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("protectedMode");
        QTest::newRow("0600") << 0600 << 0600;
        QTest::newRow("0644") << 0644 << 0600;
        QTest::newRow("0640") << 0640 << 0600;
        QTest::newRow("0400") << 0400 << 0400;
    }

    void encryptedFileWithTheRightPassword()
    {
        QFETCH(int, mode);
        QFETCH(int, protectedMode);
        WritePlainDatabase(Db());
        Encrypt();
        SetMode(Db(), mode);
        {
            TDatabaseSession session;
            QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Encrypted);
            QVERIFY(session.Decrypt(QStringLiteral("  geheim ")));
            QCOMPARE(session.DatabasePassword(), Password);
            QCOMPARE(State(Db()), Unencrypted);
            QCOMPARE(Mode(Db()), protectedMode);
            QVERIFY(Marked(Ini()));
            QVERIFY(session.Connect());
            QCOMPARE(AccountName(session.Connection()), QStringLiteral("Kasse"));
            QVERIFY(session.Close());
            QVERIFY(session.DatabasePassword().isEmpty());
        }
        QCOMPARE(State(Db(), Password), QStringLiteral("aes-128-cbc"));
        QCOMPARE(Mode(Db()), protectedMode);
        QVERIFY(!Marked(Ini()));
        QCOMPARE(Entries(Folder()), (QStringList{"Morva.db", "Morva.ini"}));
    }

    void wrongPasswordLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong") << QStringLiteral("falsch");
        QTest::newRow("blank") << QStringLiteral("   ");
    }

    void wrongPasswordLeavesTheFileAsItWas()
    {
        QFETCH(QString, password);
        WritePlainDatabase(Db());
        Encrypt();
        const QByteArray before = FileHash(Db());
        {
            TDatabaseSession session;
            QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Encrypted);
            QVERIFY(!session.Decrypt(password));
            QVERIFY(session.DatabasePassword().isEmpty());
        }
        QCOMPARE(FileHash(Db()), before);
        QVERIFY(!Marked(Ini()));
    }

    // A password set during the run protects the file from the end on; one removed leaves it plain.
    void passwordChangedDuringTheRun_data()
    {
        QTest::addColumn<bool>("encryptedBefore");
        QTest::addColumn<QString>("newPassword");
        QTest::newRow("set on a plain file") << false << QStringLiteral("neu");
        QTest::newRow("changed") << true << QStringLiteral("neu");
        QTest::newRow("removed") << true << QString();
    }

    void passwordChangedDuringTheRun()
    {
        QFETCH(bool, encryptedBefore);
        QFETCH(QString, newPassword);
        WritePlainDatabase(Db());
        SetMode(Db(), 0644);
        if (encryptedBefore)
            Encrypt();
        {
            TDatabaseSession session;
            if (session.Prepare(Db(), Ini()) == TDatabaseFileState::Encrypted)
                QVERIFY(session.Decrypt(Password));
            QVERIFY(session.Connect());
            session.SetDatabasePassword(newPassword);
            QCOMPARE(Marked(Ini()), !newPassword.isEmpty());
            QVERIFY(session.Close());
        }
        QVERIFY(!Marked(Ini()));
        if (newPassword.isEmpty()) {
            QCOMPARE(State(Db()), Unencrypted);
        } else {
            QCOMPARE(State(Db(), newPassword), QStringLiteral("aes-128-cbc"));
            QCOMPARE(Mode(Db()), 0600);
        }
    }

    // An encryption that fails at the end leaves the file plain and keeps the mark, so that the
    // next start reports the unprotected file.
    void failedEncryptionAtTheEndKeepsTheMark()
    {
        WritePlainDatabase(Db());
        Encrypt();
        // A folder where the encrypted copy must be written makes the encryption really fail.
        const QString blocker = Db() + QStringLiteral(".crypt-") + QString::number(QCoreApplication::applicationPid());
        {
            TDatabaseSession session;
            QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Encrypted);
            QVERIFY(session.Decrypt(Password));
            QVERIFY(session.Connect());
            QVERIFY(QDir().mkdir(blocker));
            QVERIFY(!session.Close());
            QVERIFY(session.DatabasePassword().isEmpty());
        }
        QVERIFY(QDir().rmdir(blocker));
        QCOMPARE(State(Db()), Unencrypted);
        QVERIFY(Marked(Ini()));
        TDatabaseSession next;
        QCOMPARE(next.Prepare(Db(), Ini()), TDatabaseFileState::Unprotected);
    }

    // Leftovers of a killed encryption or decryption go at every start, before anything else:
    // also when the file is missing, or encrypted and the password never comes.
    void leftoversGoAtEveryStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << "missing";
        QTest::newRow("plain") << "plain";
        QTest::newRow("encrypted, no password") << "encrypted";
    }

    void leftoversGoAtEveryStart()
    {
        QFETCH(QString, file);
        if (file != QStringLiteral("missing"))
            WritePlainDatabase(Db());
        // A complete plain copy, as a decryption killed just before its rename leaves it.
        if (file != QStringLiteral("missing"))
            QVERIFY(QFile::copy(Db(), Db() + QStringLiteral(".crypt-424242")));
        if (file == QStringLiteral("encrypted"))
            Encrypt();
        for (const char *suffix : {".crypt-424242", ".crypt-424242-journal", ".crypt-7"}) {
            QFile leftover(Db() + QLatin1String(suffix));
            if (!leftover.exists()) {
                QVERIFY(leftover.open(QIODevice::WriteOnly));
                leftover.write("x");
            }
        }
        // Another file of the same folder stays.
        QFile other(FDir->filePath(QStringLiteral("Morva.db.bak")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        TDatabaseSession session;
        session.Prepare(Db(), Ini());
        QStringList expected{QStringLiteral("Morva.db.bak")};
        if (file != QStringLiteral("missing"))
            expected.prepend(QStringLiteral("Morva.db"));
        QCOMPARE(Entries(Folder()), expected);
    }

    // A run killed while a password protects the file leaves it plain with the mark set: the next
    // start reports it, and the file is protected again or knowingly left plain.
    void killedRun_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("againWith");
        QTest::newRow("protected, protected again") << Password << QStringLiteral("wieder");
        QTest::newRow("protected, left plain") << Password << QString();
        QTest::newRow("not protected") << QString() << QString();
    }

    void killedRun()
    {
        QFETCH(QString, password);
        QFETCH(QString, againWith);
        WritePlainDatabase(Db());
        if (!password.isEmpty())
            Encrypt();
        QProcess child;
        QVERIFY(StartChild(child, QStringLiteral("wait"), password));
        child.kill(); // SIGKILL: nothing of the program runs any more
        QVERIFY(child.waitForFinished(30000));

        QCOMPARE(State(Db()), Unencrypted);
        QCOMPARE(Marked(Ini()), !password.isEmpty());
        if (!password.isEmpty())
            QCOMPARE(Mode(Db()), 0600);

        TDatabaseSession session;
        QCOMPARE(session.Prepare(Db(), Ini()),
                 password.isEmpty() ? TDatabaseFileState::Plain : TDatabaseFileState::Unprotected);
        session.SetDatabasePassword(againWith);
        QVERIFY(session.Connect());
        QCOMPARE(AccountName(session.Connection()), QStringLiteral("Kasse"));
        QVERIFY(session.Close());
        QVERIFY(!Marked(Ini()));
        if (againWith.isEmpty())
            QCOMPARE(State(Db()), Unencrypted);
        else
            QCOMPARE(State(Db(), againWith), QStringLiteral("aes-128-cbc"));
    }

    // A run that ends while its user has not yet answered the notice about the unprotected file
    // (a signal, or the start given up) keeps the mark: the next start reports the file again.
    void unansweredNoticeKeepsTheMark()
    {
        WritePlainDatabase(Db());
        TIniFile ini(Ini());
        ini.WriteBool(QStringLiteral("DATABASE"), QStringLiteral("Protected"), true);
        ini.UpdateFile();
        {
            TDatabaseSession session;
            QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Unprotected);
            QVERIFY(session.Close());
        }
        QVERIFY(Marked(Ini()));
        TDatabaseSession next;
        QCOMPARE(next.Prepare(Db(), Ini()), TDatabaseFileState::Unprotected);
    }

    // The signals that end a program at logout, shutdown or a closed terminal, and an end through
    // exit(), leave the file encrypted and the mark cleared.
    void endedFromOutside_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal"); // 0: the child ends through exit() by itself
        QTest::newRow("SIGTERM") << "signals" << int(SIGTERM);
        QTest::newRow("SIGHUP") << "signals" << int(SIGHUP);
        QTest::newRow("SIGINT") << "signals" << int(SIGINT);
        QTest::newRow("exit()") << "exit" << 0;
    }

    void endedFromOutside()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        WritePlainDatabase(Db());
        Encrypt();
        QProcess child;
        QVERIFY(StartChild(child, how, Password));
        QCOMPARE(State(Db()), Unencrypted);
        if (signal != 0)
            ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), signal != 0 ? 0 : 4);
        QCOMPARE(State(Db(), Password), QStringLiteral("aes-128-cbc"));
        QVERIFY(!Marked(Ini()));
        QCOMPARE(Entries(Folder()), (QStringList{"Morva.db", "Morva.ini"}));
    }

    // A check of the file's state that fails at the end (another process holds the file locked)
    // is no answer: the session tries to encrypt, reports the failure and keeps the mark, so
    // that the next start reports the plain file.
    void lockedFileAtTheEndIsAFailure()
    {
        WritePlainDatabase(Db());
        Encrypt();
        TDatabaseSession session;
        QCOMPARE(session.Prepare(Db(), Ini()), TDatabaseFileState::Encrypted);
        QVERIFY(session.Decrypt(Password));
        QVERIFY(session.Connect());
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {DatabaseLockChild, Db()});
        QVERIFY(WaitForReady(child));
        QVERIFY(!session.Close());
        QCOMPARE(session.ErrorMessage(), QStringLiteral("Fehler beim Verschlüsseln der Datenbank!"));
        child.kill();
        child.waitForFinished();
        QVERIFY(Marked(Ini()));
        QCOMPARE(State(Db()), Unencrypted);
        TDatabaseSession next;
        QCOMPARE(next.Prepare(Db(), Ini()), TDatabaseFileState::Unprotected);
    }

    // Kills spread over the decryption at the start: whenever a plain copy of the data is on
    // disk, whole or in part, the mark is set; the next start removes every partial copy and
    // finds the file either still encrypted or plain and reported.
    void killedDuringDecryption()
    {
        WriteDatabaseWithBookings(Db(), 30000);
        Encrypt();
        QTemporaryDir spare;
        const QString pristine = spare.filePath(QStringLiteral("Morva.db"));
        QVERIFY(QFile::copy(Db(), pristine));
        QVERIFY(QFile::copy(Db(), spare.filePath(QStringLiteral("timed.db"))));
        QElapsedTimer timer;
        timer.start();
        TFDSQLiteSecurity security;
        QVERIFY(DecryptDatabase(security, spare.filePath(QStringLiteral("timed.db")), Password));
        const qint64 decryptUs = timer.nsecsElapsed() / 1000;

        constexpr int Kills = 10;
        for (int i = 0; i < Kills; ++i) {
            QFile::remove(Db());
            QFile::remove(Ini());
            QVERIFY(QFile::copy(pristine, Db()));
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {DecryptChild, Db(), Ini(), Password});
            QVERIFY(WaitForReady(child));
            QThread::usleep(quint64(decryptUs * i / Kills));
            child.kill();
            QVERIFY(child.waitForFinished(30000));

            const QStringList plain = PlainFiles(Folder());
            if (!plain.isEmpty())
                QVERIFY2(Marked(Ini()), qPrintable(QStringLiteral("kill %1: %2 plain, no mark").arg(i).arg(plain.join(u' '))));
            TDatabaseSession next;
            const TDatabaseFileState state = next.Prepare(Db(), Ini());
            QVERIFY(state == TDatabaseFileState::Encrypted || state == TDatabaseFileState::Unprotected);
            QCOMPARE(PlainFiles(Folder()),
                     state == TDatabaseFileState::Unprotected ? QStringList{QStringLiteral("Morva.db")} : QStringList());
        }
    }

    // A plain database file that does not open is not taken for an encrypted one: no password
    // prompt, a message that names the file and points to the backup, and nothing changed.
    void damagedFileIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("first page overwritten") << "first page";
    }

    void damagedFileIsNamedAndLeftAlone()
    {
        QFETCH(QString, damage);
        WriteDatabaseWithBookings(Db(), 2000);
        QFile file(Db());
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == QStringLiteral("truncated")) {
            QVERIFY(file.resize(file.size() / 2));
        } else {
            file.seek(100);
            file.write(QByteArray(4000, '\xab'));
        }
        file.close();
        const QByteArray before = FileHash(Db());

        TScriptedUser user;
        user.Password = Password;
        {
            TDatabaseSession session;
            session.Begin(Db());
            QVERIFY(!session.Open(Ini(), user));
        }
        QCOMPARE(user.Asked, QStringList());
        QCOMPARE(user.Errors,
                 QStringList{QStringLiteral("Die Datenbankdatei \"%1\" ist beschädigt und kann nicht geöffnet werden.\r\n\r\n"
                                            "Bitte stellen Sie die Datenbank aus einer Datensicherung wieder her.")
                                 .arg(Db())});
        QCOMPARE(FileHash(Db()), before);
        QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("Morva.db")});
    }

    // A data folder that cannot be written is told apart from another running copy. The folder is
    // a read-only tmpfs, which stops root as well.
    void readOnlyDataFolder()
    {
        const QString folder = FDir->filePath(QStringLiteral("Nur lesen"));
        QVERIFY(QDir().mkpath(folder));
        TTmpfs readOnly(folder, 1 << 20, true);
        if (!readOnly.Mounted())
            QSKIP("mounting a read-only tmpfs needs root");
        TInstanceGuard guard(folder);
        const TInstanceGuard::TResult result = guard.TryAcquire();
        QCOMPARE(result, TInstanceGuard::Unwritable);
        QCOMPARE(guard.FailureMessage(result),
                 QStringLiteral("Das Datenverzeichnis \"%1\" kann nicht beschrieben werden!").arg(folder));
    }

    // A disk without room for a step: the step is refused or postponed before it starts, with a
    // message that names the folder, and the file stays whole. The data folder is a small tmpfs.
    void tooLittleRoom_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("decryption at the start") << "decrypt";
        QTest::newRow("index build after the decryption") << "indexes";
        QTest::newRow("encryption at the end") << "encrypt";
    }

    void tooLittleRoom()
    {
        QFETCH(QString, step);
        QTemporaryDir staging;
        const QString staged = staging.filePath(QStringLiteral("Morva.db"));
        WriteDatabaseWithBookings(staged, 20000);
        TFDSQLiteSecurity security;
        if (step != QStringLiteral("encrypt"))
            QVERIFY(EncryptDatabase(security, staged, Password));
        const qint64 size = QFileInfo(staged).size();
        const qint64 margin = size / 10 + 256 * 1024;
        // Room to decrypt the file but not for indexes and the encryption after them; or room
        // short of one decryption.
        const qint64 room = step == QStringLiteral("decrypt") ? size + size / 2 : 2 * size + 2 * margin + size / 2;

        const QString folder = FDir->filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkpath(folder));
        TTmpfs disk(folder, room + 64 * 1024);
        if (!disk.Mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString db = QDir(folder).filePath(QStringLiteral("Morva.db"));
        QVERIFY(QFile::copy(staged, db));
        const QByteArray before = FileHash(db);
        const QString noRoom = QStringLiteral("Im Ordner \"%1\" ist nicht genug Speicherplatz frei, um die Datenbank ").arg(folder);

        TScriptedUser user;
        user.Password = Password;
        TDatabaseSession session;
        session.Begin(db);
        if (step == QStringLiteral("decrypt")) {
            QVERIFY(!session.Open(Ini(), user));
            QCOMPARE(user.Errors, QStringList{noRoom + QStringLiteral("zu entschlüsseln.")});
            QVERIFY(session.Close());
            QCOMPARE(FileHash(db), before);
            QVERIFY(!Marked(Ini()));
        } else if (step == QStringLiteral("indexes")) {
            QVERIFY(session.Open(Ini(), user));
            QCOMPARE(user.Errors, QStringList{noRoom + QStringLiteral("für schnelleres Arbeiten vorzubereiten. "
                                                                      "Das wird beim nächsten Start nachgeholt.")});
            QVERIFY(session.Close());
            QCOMPARE(State(db, Password), QStringLiteral("aes-128-cbc"));
            QVERIFY(!Marked(Ini()));
        } else {
            QVERIFY(session.Open(Ini(), user));
            session.SetDatabasePassword(Password);
            const QByteArray connected = FileHash(db);
            QFile filler(QDir(folder).filePath(QStringLiteral("voll")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(int(QStorageInfo(folder).bytesAvailable() - size / 2), 'x'));
            filler.close();
            QVERIFY(!session.Close());
            QCOMPARE(session.ErrorMessage(), noRoom + QStringLiteral("zu verschlüsseln. Sie bleibt bis zum nächsten "
                                                                     "Beenden unverschlüsselt."));
            QCOMPARE(FileHash(db), connected);
            QVERIFY(Marked(Ini()));
            QFile::remove(filler.fileName());
        }
        QStringList expected{QStringLiteral("Morva.db")};
        QCOMPARE(Entries(folder), expected);
    }

    // One running copy per data folder, whatever the runtime folder says; a killed copy does not
    // block the next start.
    void oneCopyPerDataFolder_data()
    {
        QTest::addColumn<bool>("withRuntimeFolder");
        QTest::newRow("same environment") << true;
        QTest::newRow("child without XDG_RUNTIME_DIR") << false;
    }

    void oneCopyPerDataFolder()
    {
        QFETCH(bool, withRuntimeFolder);
        {
            TInstanceGuard first(Folder());
            QCOMPARE(first.TryAcquire(), TInstanceGuard::Acquired);
            TInstanceGuard second(Folder());
            QCOMPARE(second.TryAcquire(), TInstanceGuard::Running);
            QCOMPARE(second.FailureMessage(TInstanceGuard::Running), QStringLiteral("Morva 1 wurde bereits gestartet!"));
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!withRuntimeFolder)
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {LockChild, Folder()});
        QVERIFY(WaitForReady(child));
        TInstanceGuard blocked(Folder());
        QCOMPARE(blocked.TryAcquire(), TInstanceGuard::Running);
        child.kill();
        child.waitForFinished();
        TInstanceGuard next(Folder());
        QCOMPARE(next.TryAcquire(), TInstanceGuard::Acquired);
    }

private:
    QString Folder() const { return FDir->path(); }
    QString Db() const { return FDir->filePath(QStringLiteral("Morva.db")); }
    QString Ini() const { return FDir->filePath(QStringLiteral("Morva.ini")); }

    void Encrypt()
    {
        TFDSQLiteSecurity security;
        QVERIFY(EncryptDatabase(security, Db(), Password));
    }

    static bool WaitForReady(QProcess &child)
    {
        QByteArray output;
        while (!output.contains("ready")) {
            if (!child.waitForReadyRead(30000))
                return false;
            output += child.readAllStandardOutput();
        }
        return true;
    }

    bool StartChild(QProcess &child, const QString &how, const QString &password)
    {
        child.start(QCoreApplication::applicationFilePath(), {SessionChild, how, Db(), Ini(), password});
        return WaitForReady(child);
    }

    std::unique_ptr<QTemporaryDir> FDir;
};

int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == SessionChild || mode == LockChild || mode == DatabaseLockChild || mode == DecryptChild) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments().mid(2);
        if (mode == SessionChild)
            return RunSessionChild(args);
        if (mode == DatabaseLockChild)
            return RunDatabaseLockChild(args.value(0));
        if (mode == DecryptChild)
            return RunDecryptChild(args);
        return RunLockChild(args.value(0));
    }
    TestSupport::IsolateHome();
    QCoreApplication app(argc, argv);
    Test_session tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_session.moc"
