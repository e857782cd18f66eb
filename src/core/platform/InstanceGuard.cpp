#include "core/platform/InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

TInstanceGuard::TInstanceGuard(const QString &name) : FLock(std::make_unique<QLockFile>(LockFilePath(name)))
{
    // A lock is stale only when its process is gone, never by age: a copy may run for days.
    FLock->setStaleLockTime(0);
}

bool TInstanceGuard::TryAcquire() { return FLock->isLocked() || FLock->tryLock(0); }

QString TInstanceGuard::LockFilePath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".lock");
}
