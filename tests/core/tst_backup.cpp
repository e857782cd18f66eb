#include "CoreTestSupport.h"
#include "DatabaseFiles.h"

#include "core/platform/FileReplace.h"
#include "core/safety/DatabaseBackup.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/session/DatabaseSession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>

namespace {

const QString DbName = QStringLiteral("Morva.db");
const QString BackupChild = QStringLiteral("--backup-child");
const QString RestoreChild = QStringLiteral("--restore-child");

// A tmpfs of the given size at folder; false where the machine does not allow mounting.
bool MountTmpfs(const QString &folder, const QByteArray &size)
{
    return QDir().mkpath(folder)
           && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                      ("size=" + size).constData()) == 0;
}

bool RemountReadOnly(const QString &folder)
{
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

// The digest of a copy, decrypted in a scratch folder first when a password is given.
QString CopyDigest(const QString &copy, const QString &password)
{
    if (password.isEmpty())
        return Digest(copy);
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(DbName);
    TFDSQLiteSecurity security;
    if (!QFile::copy(copy, plain) || !DecryptDatabase(security, plain, password))
        return QStringLiteral("not decrypted");
    return Digest(plain);
}

// A new database file with rows bookings in place of the one at path.
void Recreate(const QString &path, int rows, int padding = 0)
{
    QFile::remove(path);
    CreateDatabase(path, rows, padding);
}

// What the program does at a later start about temporary files: the session removes those beside
// the database, the backup those in the backup folder.
void LaterStart(const QString &databaseFile, const QString &backupFolder)
{
    RemoveEncryptionLeftovers(databaseFile);
    RemoveBackupLeftovers(backupFolder, databaseFile);
}

// "--backup-child <database> <folder> <password>" writes one backup; "--restore-child
// <database> <folder> <password>" restores as the program does, with its connection open until
// the copy is checked. Either prints "ready" first, so that the tests can kill it at any moment.
void RunAsChild()
{
    const QStringList args = QCoreApplication::arguments();
    const bool backup = args.contains(BackupChild);
    const qsizetype at = args.indexOf(backup ? BackupChild : RestoreChild);
    if (at < 0 || at + 3 >= args.size())
        return;
    const QString database = args[at + 1], folder = args[at + 2], password = args[at + 3];
    TZConnection connection;
    connection.Database = database;
    connection.Connect();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    bool ok = false;
    if (backup) {
        ok = BackupDatabase(database, folder, password) == TBackupOutcome::Done;
    } else {
        TDatabaseRestore restore(database, folder, password);
        ok = restore.Prepare() == TBackupOutcome::Done;
        connection.Disconnect();
        ok = ok && restore.Commit() == TBackupOutcome::Done;
    }
    std::_Exit(ok ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

// Backup into a folder of the user's choice and restore from it, on real files.
class Test_backup : public QObject {
    Q_OBJECT
public:
    Test_backup() { RunAsChild(); }

private slots:
    void init();
    void cleanup();

    void folderRule_data();
    void folderRule();
    void backupAndRestore_data();
    void backupAndRestore();
    void backupFailureKeepsOldCopy_data();
    void backupFailureKeepsOldCopy();
    void folderVanishingDuringBackup();
    void restoreRefusesBadCopy_data();
    void restoreRefusesBadCopy();
    void restoreOfCopyWithOtherPassword();
    void sessionRestoreEndsWithEncryption();
    void killedChildLeavesWholeFiles_data();
    void killedChildLeavesWholeFiles();

private:
    QString DataDir() const { return FDir->filePath(QStringLiteral("Daten")); }
    QString BackupDir() const { return FDir->filePath(QStringLiteral("Sicherung")); }
    QString DbPath() const { return DataDir() + u'/' + DbName; }
    QString CopyPath() const { return BackupDir() + u'/' + DbName; }
    // A backup into BackupDir of what the working file holds now.
    void MakeBackup(const QString &password);

    std::unique_ptr<QTemporaryDir> FDir;
    QStringList FMounts;
    // How long an uninterrupted child takes, per kind.
    QHash<QString, qint64> FChildRunMs;
};

void Test_backup::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QVERIFY(QDir().mkpath(DataDir()));
}

void Test_backup::cleanup()
{
    for (const QString &mount : std::as_const(FMounts))
        ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
    FMounts.clear();
    FDir.reset();
}

void Test_backup::MakeBackup(const QString &password)
{
    QCOMPARE(BackupDatabase(DbPath(), BackupDir(), password), TBackupOutcome::Done);
}

void Test_backup::folderRule_data()
{
    // The backup folder as written, relative to the temporary folder; "~" stands for it.
    QTest::addColumn<QString>("backupFolder");
    QTest::addColumn<bool>("same");
    QTest::newRow("the data folder") << "~/Daten" << true;
    QTest::newRow("with a trailing delimiter") << "~/Daten/" << true;
    QTest::newRow("doubled delimiters and dots") << "~//Daten/./" << true;
    QTest::newRow("relative parts") << "~/Sicherung/../Daten" << true;
    QTest::newRow("a link to it") << "~/Verweis" << true;
    QTest::newRow("through a linked parent") << "~/Eltern/Daten" << true;
    QTest::newRow("a folder beside it") << "~/Sicherung" << false;
    QTest::newRow("a new folder inside it") << "~/Daten/Sicherung" << false;
    QTest::newRow("another spelling") << "~/daten" << false;
}

void Test_backup::folderRule()
{
    QFETCH(QString, backupFolder);
    QFETCH(bool, same);
    QVERIFY(QDir().mkpath(BackupDir()));
    QVERIFY(QFile::link(DataDir(), FDir->filePath(QStringLiteral("Verweis"))));
    QVERIFY(QFile::link(FDir->path(), FDir->filePath(QStringLiteral("Eltern"))));
    backupFolder.replace(u'~', FDir->path());
    CreateDatabase(DbPath(), 5);
    const QByteArray working = Contents(DbPath());

    QCOMPARE(IsSameFolder(DataDir(), backupFolder), same);
    QCOMPARE(IsSameFolder(backupFolder, DataDir() + u'/'), same);
    if (same) {
        // Refused before anything is written or read, for the backup and the restore alike.
        QCOMPARE(BackupDatabase(DbPath(), backupFolder, QString()), TBackupOutcome::SameFolder);
        TDatabaseRestore restore(DbPath(), backupFolder, QString());
        QCOMPARE(restore.Prepare(), TBackupOutcome::SameFolder);
        QCOMPARE(Contents(DbPath()), working);
        QCOMPARE(Entries(DataDir()), QStringList{DbName});
    } else {
        QCOMPARE(BackupDatabase(DbPath(), backupFolder, QString()), TBackupOutcome::Done);
    }
    // Relative to the working folder, as a path from the settings file may be.
    QVERIFY(QDir::setCurrent(FDir->path()));
    QCOMPARE(IsSameFolder(QStringLiteral("Daten"), DataDir()), true);
    QCOMPARE(IsSameFolder(QStringLiteral("./Sicherung/"), DataDir()), false);
}

void Test_backup::backupAndRestore_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("codecLayout"); // the working file was decrypted or created by the program
    QTest::newRow("plain") << QString() << false;
    QTest::newRow("plain, codec layout") << QString() << true;
    QTest::newRow("password, rows rebuilt") << QStringLiteral("Geh'eim ü") << false;
    QTest::newRow("password, pages copied") << QStringLiteral("Geh'eim ü") << true;
}

void Test_backup::backupAndRestore()
{
    QFETCH(QString, password);
    QFETCH(bool, codecLayout);
    TFDSQLiteSecurity security;
    if (codecLayout)
        CreateDatabaseFile(DbPath());
    CreateDatabase(DbPath(), 300, 40);
    // The program's connection stays open on the working file throughout a backup.
    TZConnection connection;
    connection.Database = DbPath();
    connection.Connect();
    const QString first = Digest(DbPath());
    const QByteArray working = Contents(DbPath());

    MakeBackup(password);
    QCOMPARE(Contents(DbPath()), working);
    QCOMPARE(HasPlainHeader(CopyPath()), password.isEmpty());
    QCOMPARE(CopyDigest(CopyPath(), password), first);
    QCOMPARE(FileMode(CopyPath()), 0600);
    if (!password.isEmpty() && QFile::exists(CliTool)) {
        const QString output = RunCli(CopyPath(), CliCodecPragmas(password)
                                                      + QStringLiteral("SELECT count(*) FROM Buchungen;\n"));
        QVERIFY2(output.split(u'\n').contains(QStringLiteral("300")), qPrintable(output));
    }

    // A second backup replaces the first: the folder holds one copy, the newer.
    QVERIFY(connection.ExecuteDirect(QStringLiteral("DELETE FROM Buchungen WHERE Buchung_ID > 'BU000200'")));
    const QString second = Digest(DbPath());
    MakeBackup(password);
    QCOMPARE(CopyDigest(CopyPath(), password), second);
    QCOMPARE(Entries(BackupDir()), QStringList{DbName});

    // The restore puts the copy in place unchanged; the backup itself stays as it was.
    QVERIFY(connection.ExecuteDirect(QStringLiteral("DELETE FROM Buchungen")));
    const QByteArray copy = Contents(CopyPath());
    TDatabaseRestore restore(DbPath(), BackupDir(), password);
    QCOMPARE(restore.Prepare(), TBackupOutcome::Done);
    QCOMPARE(Entries(DataDir()).size(), 2); // the checked copy waits beside the working file
    connection.Disconnect();
    QCOMPARE(restore.Commit(), TBackupOutcome::Done);
    QCOMPARE(Contents(DbPath()), copy);
    QCOMPARE(Contents(CopyPath()), copy);
    QCOMPARE(CopyDigest(DbPath(), password), second);
    QCOMPARE(Entries(DataDir()), QStringList{DbName});
}

void Test_backup::backupFailureKeepsOldCopy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<TBackupOutcome>("outcome");
    QTest::newRow("read-only folder") << "read-only" << TBackupOutcome::CopyFailed;
    QTest::newRow("read-only drive, folder missing") << "read-only, missing" << TBackupOutcome::FolderNotCreated;
    QTest::newRow("full drive") << "full" << TBackupOutcome::CopyFailed;
    QTest::newRow("full drive, with password") << "full, password" << TBackupOutcome::CopyFailed;
    QTest::newRow("a folder in the copy's place") << "folder" << TBackupOutcome::OldCopyNotReplaced;
    QTest::newRow("data folder missing") << "no data folder" << TBackupOutcome::DataFolderMissing;
}

void Test_backup::backupFailureKeepsOldCopy()
{
    QFETCH(QString, fault);
    QFETCH(TBackupOutcome, outcome);
    const QString password = fault.endsWith(QLatin1String("password")) ? QStringLiteral("geheim") : QString();
    // An old copy of a small file; the working file then grows beyond what a full drive holds.
    CreateDatabase(DbPath(), 20);
    if (fault.startsWith(QLatin1String("read-only")) || fault.startsWith(QLatin1String("full"))) {
        if (!MountTmpfs(BackupDir(), "512k"))
            QSKIP("This machine does not allow mounting a tmpfs");
        FMounts.append(BackupDir());
    }
    MakeBackup(password);
    const QByteArray oldCopy = Contents(CopyPath());
    Recreate(DbPath(), 3000, 200);
    const QByteArray working = Contents(DbPath());

    QString folder = BackupDir();
    QString database = DbPath();
    if (fault.startsWith(QLatin1String("read-only")))
        QVERIFY(RemountReadOnly(BackupDir()));
    if (fault == QLatin1String("read-only, missing"))
        folder += QStringLiteral("/neu");
    if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(CopyPath()));
        QVERIFY(QDir().mkpath(CopyPath() + QStringLiteral("/inhalt")));
    }
    if (fault == QLatin1String("no data folder"))
        database = FDir->filePath(QStringLiteral("fehlt/Morva.db"));

    QCOMPARE(BackupDatabase(database, folder, password), outcome);
    QCOMPARE(Contents(DbPath()), working);
    if (fault != QLatin1String("folder"))
        QCOMPARE(Contents(CopyPath()), oldCopy);
    QCOMPARE(Entries(BackupDir()), QStringList{DbName});
    QCOMPARE(Entries(DataDir()), QStringList{DbName});
}

void Test_backup::folderVanishingDuringBackup()
{
    // The folder is removed while the copy is being written: the copy cannot be put in place,
    // and the failure is reported, not taken for success.
    const QString password = QStringLiteral("geheim");
    CreateDatabase(DbPath(), 20000, 150);
    const QByteArray working = Contents(DbPath());
    QVERIFY(QDir().mkpath(BackupDir()));
    std::atomic<TBackupOutcome> outcome{TBackupOutcome::Done};
    std::atomic<bool> finished{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        outcome = BackupDatabase(DbPath(), BackupDir(), password);
        finished = true;
    }));
    thread->start();
    // The temporary copy appears as soon as the backup begins to write; rows of this many
    // bookings take far longer to encrypt than the folder takes to go.
    while (!finished && Entries(BackupDir()).isEmpty())
        QThread::yieldCurrentThread();
    QVERIFY2(!finished, "the backup ended before its folder could be removed");
    QVERIFY(QDir(BackupDir()).removeRecursively());
    QVERIFY(thread->wait(60000));
    QCOMPARE(outcome.load(), TBackupOutcome::CopyFailed);
    QVERIFY(!QFileInfo::exists(BackupDir()));
    QCOMPARE(Contents(DbPath()), working);
}

void Test_backup::restoreRefusesBadCopy_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("password"); // the current run's
    QTest::addColumn<TBackupOutcome>("outcome");
    QTest::newRow("no copy") << "none" << QString() << TBackupOutcome::NoBackup;
    QTest::newRow("damaged page") << "damaged" << QString() << TBackupOutcome::CopyDamaged;
    QTest::newRow("truncated") << "truncated" << QString() << TBackupOutcome::CopyDamaged;
    QTest::newRow("header only") << "header" << QString() << TBackupOutcome::CopyDamaged;
    QTest::newRow("damaged, encrypted with the current password")
        << "damaged, encrypted" << QStringLiteral("geheim") << TBackupOutcome::CopyDamaged;
    QTest::newRow("truncated, encrypted") << "truncated, encrypted" << QStringLiteral("anderes")
                                          << TBackupOutcome::CopyDamaged;
    QTest::newRow("another program's database") << "foreign" << QString() << TBackupOutcome::CopyForeign;
    QTest::newRow("a text file") << "text" << QStringLiteral("geheim") << TBackupOutcome::CopyDamaged;
    QTest::newRow("an empty file") << "empty" << QString() << TBackupOutcome::CopyForeign;
}

void Test_backup::restoreRefusesBadCopy()
{
    QFETCH(QString, copy);
    QFETCH(QString, password);
    QFETCH(TBackupOutcome, outcome);
    CreateDatabase(DbPath(), 300, 100);
    QVERIFY(QDir().mkpath(BackupDir()));
    if (copy != QLatin1String("none") && copy != QLatin1String("foreign")) {
        MakeBackup(copy.endsWith(QLatin1String("encrypted")) ? QStringLiteral("geheim") : QString());
        QByteArray bytes = Contents(CopyPath());
        QVERIFY(bytes.size() > 8 * 4096);
        if (copy.startsWith(QLatin1String("damaged")))
            bytes.replace(bytes.size() / 2 / 4096 * 4096, 8, QByteArray(8, '\xff')); // a page's header
        else if (copy.startsWith(QLatin1String("truncated")))
            bytes.truncate(bytes.size() / 2 + 100);
        else if (copy == QLatin1String("header"))
            bytes.truncate(100);
        else if (copy == QLatin1String("text"))
            bytes = "Konto;Betrag\r\nKasse;12,50\r\n";
        else if (copy == QLatin1String("empty"))
            bytes.clear();
        QVERIFY(WriteContents(CopyPath(), bytes));
    }
    if (copy == QLatin1String("foreign")) {
        TZConnection other;
        other.Database = CopyPath();
        other.Connect();
        QVERIFY(other.ExecuteDirect(QStringLiteral("CREATE TABLE Notizen (Text TEXT)")));
    }
    TZConnection connection;
    connection.Database = DbPath();
    connection.Connect();
    const QByteArray working = Contents(DbPath());

    TDatabaseRestore restore(DbPath(), BackupDir(), password);
    QCOMPARE(restore.Prepare(), outcome);
    // Refused before anything is replaced: the working file and its connection go on as before.
    QCOMPARE(restore.Commit(), TBackupOutcome::RestoreFailed);
    QCOMPARE(Contents(DbPath()), working);
    QVERIFY(connection.ExecuteDirect(QStringLiteral("DELETE FROM Buchungen WHERE Buchung_ID = 'BU000001'")));
    QCOMPARE(Entries(DataDir()), QStringList{DbName});
}

void Test_backup::restoreOfCopyWithOtherPassword()
{
    // A copy made under another password, or while this run has none: the current password
    // cannot check it, so it is put in place unchanged only after the user agreed, and the
    // next start asks for the password it was made with.
    TFDSQLiteSecurity security;
    CreateDatabase(DbPath(), 50);
    const QString digest = Digest(DbPath());
    MakeBackup(QStringLiteral("damals"));
    const QByteArray copy = Contents(CopyPath());
    Recreate(DbPath(), 80);
    const QByteArray working = Contents(DbPath());

    for (const QString &current : {QString(), QStringLiteral("heute")}) {
        // The user says no: nothing changes.
        {
            TDatabaseRestore restore(DbPath(), BackupDir(), current);
            QCOMPARE(restore.Prepare(), TBackupOutcome::OtherPassword);
        }
        QCOMPARE(Contents(DbPath()), working);
        QCOMPARE(Entries(DataDir()), QStringList{DbName});
    }
    TDatabaseRestore restore(DbPath(), BackupDir(), QStringLiteral("heute"));
    QCOMPARE(restore.Prepare(), TBackupOutcome::OtherPassword);
    QCOMPARE(restore.Commit(), TBackupOutcome::Done);
    QCOMPARE(Contents(DbPath()), copy);
    QVERIFY(GetEncryptionState(security, DbPath(), QString()) != QLatin1String("<unencrypted>"));
    QVERIFY(DecryptDatabase(security, DbPath(), QStringLiteral("damals")));
    QCOMPARE(Digest(DbPath()), digest);
}

void Test_backup::sessionRestoreEndsWithEncryption()
{
    // A plain copy restored during a run with a password: the connection stays closed until the
    // run ends, and its end encrypts the restored file.
    CreateDatabase(DbPath(), 60);
    MakeBackup(QString());
    const QString copy = Digest(CopyPath());
    TDatabaseSession session;
    QCOMPARE(session.Prepare(DbPath(), QString()), TDatabaseFileState::Plain);
    QVERIFY(session.Connect());
    QVERIFY(session.Connection().ExecuteDirect(QStringLiteral("DELETE FROM Buchungen")));
    session.SetDatabasePassword(QStringLiteral("geheim"));

    const std::unique_ptr<TDatabaseRestore> restore = session.NewRestore(BackupDir());
    QCOMPARE(restore->Prepare(), TBackupOutcome::Done);
    QCOMPARE(session.Restore(*restore), TBackupOutcome::Done);
    QVERIFY(!session.Connection().Connected());
    QVERIFY(session.Close());
    TFDSQLiteSecurity security;
    QVERIFY(DecryptDatabase(security, DbPath(), QStringLiteral("geheim")));
    QCOMPARE(Digest(DbPath()), copy);
}

void Test_backup::killedChildLeavesWholeFiles_data()
{
    // Moments of the kill, as parts of the time an uninterrupted child needs.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("moment");
    for (const double moment : {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 0.95, 1.1, 1.5}) {
        QTest::addRow("backup, plain, %.2f", moment) << BackupChild << QString() << moment;
        QTest::addRow("backup, encrypted, %.2f", moment) << BackupChild << QStringLiteral("geheim") << moment;
        QTest::addRow("restore, %.2f", moment) << RestoreChild << QString() << moment;
    }
}

void Test_backup::killedChildLeavesWholeFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(double, moment);
    QVERIFY(QDir().mkpath(BackupDir()));
    Recreate(DbPath(), 500, 150);
    QString oldCopy;
    if (kind == BackupChild) {
        // An old copy of a smaller file beside a working file that has grown since.
        MakeBackup(password);
        oldCopy = CopyDigest(CopyPath(), password);
        Recreate(DbPath(), 20000, 150);
    } else {
        Recreate(CopyPath(), 20000, 150);
    }
    const QByteArray workingBytes = Contents(DbPath());
    const QByteArray copyBytes = Contents(CopyPath());
    const QString before = Digest(DbPath());
    const QString copyBefore = CopyDigest(CopyPath(), password);
    const QString key = kind + password;

    auto start = [&](QProcess &child) {
        child.start(QCoreApplication::applicationFilePath(), {kind, DbPath(), BackupDir(), password});
        while (!child.readAllStandardOutput().contains("ready")) {
            if (!child.waitForReadyRead(30000))
                return false;
        }
        return true;
    };
    if (!FChildRunMs.contains(key)) {
        QProcess child;
        QElapsedTimer clock;
        QVERIFY(start(child));
        clock.start();
        QVERIFY(child.waitForFinished(60000));
        FChildRunMs[key] = clock.elapsed();
        QCOMPARE(child.exitCode(), EXIT_SUCCESS);
        qInfo("An uninterrupted %s takes %lld ms", qPrintable(kind), FChildRunMs[key]);
        // Back to the files before the run.
        QVERIFY(WriteContents(DbPath(), workingBytes));
        QVERIFY(WriteContents(CopyPath(), copyBytes));
    }

    QProcess child;
    QVERIFY(start(child));
    QThread::msleep(static_cast<unsigned long>(moment * double(FChildRunMs[key])));
    child.kill(); // SIGKILL: no clean-up of any kind runs
    QVERIFY(child.waitForFinished(30000));

    // The working file opens with all its rows, old or restored; the copy is old or new whole.
    const QString after = Digest(DbPath());
    const QString copyAfter = CopyDigest(CopyPath(), password);
    if (kind == BackupChild) {
        QCOMPARE(after, before);
        QVERIFY2(copyAfter == oldCopy || copyAfter == before, qPrintable(copyAfter));
    } else {
        QVERIFY2(after == before || after == copyBefore, qPrintable(after));
        QCOMPARE(copyAfter, copyBefore);
    }
    const QStringList left = Entries(DataDir()) + Entries(BackupDir());
    if (left.size() > 2)
        qInfo("Killed midway: %s", qPrintable(left.join(QStringLiteral(", "))));
    LaterStart(DbPath(), BackupDir());
    QCOMPARE(Entries(DataDir()), QStringList{DbName});
    QCOMPARE(Entries(BackupDir()), QStringList{DbName});
}

MORVA_CORE_TEST_MAIN(Test_backup)
#include "tst_backup.moc"
