#include "core/platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(const QString &what, const QString &path)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, qt_error_string(errno));
}

// Writes the file's (or folder's) data and entry to the disk.
bool Sync(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return ok;
}

bool Fail(const QString &newFile, const QString &message, QString *error)
{
    if (error)
        *error = message;
    QFile::remove(newFile);
    return false;
}

} // namespace

int FileMode(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return S_IRUSR | S_IWUSR;
    return int(info.st_mode & 07777);
}

int ProtectedMode(const QString &path) { return FileMode(path) & (S_IRUSR | S_IWUSR); }

bool ReplaceFile(const QString &newFile, const QString &target, QString *error, int mode)
{
    if (mode < 0)
        mode = FileMode(target);
    if (::chmod(QFile::encodeName(newFile).constData(), mode_t(mode)) != 0)
        return Fail(newFile, SystemError(QStringLiteral("Rechte setzen fehlgeschlagen:"), newFile), error);
    if (!Sync(newFile, O_RDONLY))
        return Fail(newFile, SystemError(QStringLiteral("Sichern fehlgeschlagen:"), newFile),
                    error);
    // POSIX rename replaces an existing target in one step (QFile::rename refuses to).
    const QByteArray from = QFile::encodeName(newFile);
    const QByteArray to = QFile::encodeName(target);
    if (::rename(from.constData(), to.constData()) != 0)
        return Fail(newFile, SystemError(QStringLiteral("Umbenennen fehlgeschlagen:"), target),
                    error);
    // The replacement has happened; a file system that cannot flush a folder only makes the
    // new entry less durable across a power loss, so that does not count as failure.
    Sync(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}
