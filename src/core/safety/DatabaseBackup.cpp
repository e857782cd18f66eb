#include "core/safety/DatabaseBackup.h"

#include "core/platform/FileReplace.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/SecretWipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The codec password of the security component; the prefix alone names no key: a plain file.
const QString CodecPrefix = QStringLiteral("aes-128:");
// The tables every database of the program holds.
const QStringList ProgramTables = {QStringLiteral("Konten"), QStringLiteral("Buchungen"),
                                   QStringLiteral("Listen")};
// The first bytes of every plain SQLite file; an encrypted file begins with random salt.
const QByteArray PlainHeader("SQLite format 3\0", 16);
// Every encrypted file the program writes is made of whole codec pages.
constexpr qint64 CodecPageSize = 4096;

// The folder with links and relative parts resolved: the part that exists as the file system
// names it, the rest as written, cleaned.
QString ResolvedFolder(const QString &path)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString resolved = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString next = resolved + u'/' + parts[i];
        if (!QFileInfo::exists(next))
            return QDir::cleanPath(resolved + u'/' + parts.mid(i).join(u'/'));
        resolved = QFileInfo(next).canonicalFilePath();
    }
    return QDir::cleanPath(resolved);
}

bool SameDirectory(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && S_ISDIR(first.st_mode)
           && ::stat(QFile::encodeName(b).constData(), &second) == 0 && S_ISDIR(second.st_mode)
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Copies the file's bytes into a new file that only its owner may read and write; false on
// failure, which leaves no new file.
bool CopyBytes(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    QFile target;
    bool ok = target.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        ok = target.write(buffer.constData(), read) == read;
    }
    ok = target.flush() && ok;
    target.close();
    if (!ok)
        QFile::remove(to);
    return ok;
}

TDatabaseCheck CheckWith(const QString &file, const QString &password)
{
    TFDSQLiteSecurity security;
    security.Database = file;
    security.Password = CodecPrefix + password;
    const auto wipe = qScopeGuard([&security] { WipeSecret(security.Password); });
    return security.CheckDatabase(ProgramTables);
}

TBackupOutcome OutcomeOf(TDatabaseCheck check)
{
    switch (check) {
    case TDatabaseCheck::Sound:
        return TBackupOutcome::Done;
    case TDatabaseCheck::Foreign:
        return TBackupOutcome::CopyForeign;
    case TDatabaseCheck::Damaged:
    case TDatabaseCheck::NotOpened:
        break;
    }
    return TBackupOutcome::CopyDamaged;
}

} // namespace

bool IsSameFolder(const QString &a, const QString &b)
{
    return SameDirectory(a, b) || ResolvedFolder(a) == ResolvedFolder(b);
}

QString BackupFileName(const QString &backupFolder, const QString &databaseFile)
{
    return QDir(backupFolder).filePath(QFileInfo(databaseFile).fileName());
}

TBackupOutcome BackupDatabase(const QString &databaseFile, const QString &backupFolder,
                              const QString &password)
{
    const QString dataFolder = QFileInfo(databaseFile).absolutePath();
    if (IsSameFolder(dataFolder, backupFolder))
        return TBackupOutcome::SameFolder;
    if (!QDir().mkpath(backupFolder))
        return TBackupOutcome::FolderNotCreated;
    if (!QFileInfo(dataFolder).isDir())
        return TBackupOutcome::DataFolderMissing;
    // A backup that saved nothing must not report success.
    if (!QFileInfo(databaseFile).isFile())
        return TBackupOutcome::CopyFailed;
    const QString copy = BackupFileName(backupFolder, databaseFile);
    const QFileInfo old(copy);
    if (old.exists() && !old.isFile())
        return TBackupOutcome::OldCopyNotReplaced;

    TFDSQLiteSecurity security;
    security.Database = databaseFile;
    security.Password = CodecPrefix + password;
    const auto wipe = qScopeGuard([&security] { WipeSecret(security.Password); });
    try {
        security.CopyDatabase(copy);
    } catch (const std::exception &) {
        return TBackupOutcome::CopyFailed;
    }
    return TBackupOutcome::Done;
}

void RemoveBackupLeftovers(const QString &backupFolder, const QString &databaseFile)
{
    if (!backupFolder.trimmed().isEmpty())
        RemoveEncryptionLeftovers(BackupFileName(backupFolder, databaseFile));
}

TDatabaseRestore::TDatabaseRestore(const QString &databaseFile, const QString &backupFolder,
                                   const QString &password)
    : FDatabaseFile(databaseFile), FBackupFolder(backupFolder), FPassword(password)
{
}

TDatabaseRestore::~TDatabaseRestore()
{
    if (!FTempFile.isEmpty())
        QFile::remove(FTempFile);
    WipeSecret(FPassword);
}

TBackupOutcome TDatabaseRestore::Prepare()
{
    FPrepared = false;
    if (IsSameFolder(QFileInfo(FDatabaseFile).absolutePath(), FBackupFolder))
        return TBackupOutcome::SameFolder;
    const QString copy = BackupFileName(FBackupFolder, FDatabaseFile);
    if (!QFileInfo(copy).isFile())
        return TBackupOutcome::NoBackup;

    // Leftovers of a killed run and of this one share the name: both go first.
    RemoveEncryptionLeftovers(FDatabaseFile);
    FTempFile = TemporaryFileName(FDatabaseFile);
    if (!CopyBytes(copy, FTempFile)) {
        FTempFile.clear();
        return TBackupOutcome::RestoreFailed;
    }
    TBackupOutcome outcome = TBackupOutcome::RestoreFailed;
    try {
        outcome = Check();
    } catch (const std::exception &) {
    }
    if (outcome != TBackupOutcome::Done && outcome != TBackupOutcome::OtherPassword) {
        RemoveEncryptionLeftovers(FDatabaseFile);
        FTempFile.clear();
        return outcome;
    }
    FPrepared = true;
    return outcome;
}

TBackupOutcome TDatabaseRestore::Check()
{
    const TDatabaseCheck plain = CheckWith(FTempFile, QString());
    if (plain != TDatabaseCheck::NotOpened)
        return OutcomeOf(plain);
    QFile file(FTempFile);
    if (!file.open(QIODevice::ReadOnly))
        return TBackupOutcome::RestoreFailed;
    // A file that says it is plain and still does not open is damaged, not encrypted.
    if (file.read(PlainHeader.size()) == PlainHeader)
        return TBackupOutcome::CopyDamaged;
    if (!FPassword.isEmpty()) {
        const TDatabaseCheck keyed = CheckWith(FTempFile, FPassword);
        if (keyed != TDatabaseCheck::NotOpened)
            return OutcomeOf(keyed);
    }
    // What no password opens may be encrypted with another one; only a file of whole codec
    // pages can be.
    if (file.size() == 0 || file.size() % CodecPageSize != 0)
        return TBackupOutcome::CopyDamaged;
    return TBackupOutcome::OtherPassword;
}

TBackupOutcome TDatabaseRestore::Commit()
{
    if (!FPrepared)
        return TBackupOutcome::RestoreFailed;
    FPrepared = false;
    const QString temp = FTempFile;
    FTempFile.clear();
    // ReplaceFile removes the temporary file when it fails.
    return ReplaceFile(temp, FDatabaseFile, nullptr, ProtectedMode(FDatabaseFile))
               ? TBackupOutcome::Done
               : TBackupOutcome::RestoreFailed;
}
