#include "core/platform/InstanceGuard.h"

#include <QDir>

TInstanceGuard::TInstanceGuard(const QString &dataFolder)
    : FFolder(dataFolder), FLock(std::make_unique<QLockFile>(LockFilePath(dataFolder)))
{
    // A lock is stale only when its process is gone, never by age: a copy may run for days.
    FLock->setStaleLockTime(0);
}

bool TInstanceGuard::TryAcquire()
{
    if (FLock->isLocked())
        return true;
    if (FFolder.isEmpty() || !QDir().mkpath(FFolder))
        return true;
    return FLock->tryLock(0);
}

QString TInstanceGuard::LockFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".Morva.lock"));
}
