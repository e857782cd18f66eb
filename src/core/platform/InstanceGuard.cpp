#include "core/platform/InstanceGuard.h"

#include <QDir>

TInstanceGuard::TInstanceGuard(const QString &dataFolder)
    : FFolder(dataFolder), FLock(std::make_unique<QLockFile>(LockFilePath(dataFolder)))
{
    // A lock is stale only when its process is gone, never by age: a copy may run for days.
    FLock->setStaleLockTime(0);
}

TInstanceGuard::TResult TInstanceGuard::TryAcquire()
{
    if (FLock->isLocked())
        return Acquired;
    if (FFolder.isEmpty() || !QDir().mkpath(FFolder))
        return Acquired;
    if (FLock->tryLock(0))
        return Acquired;
    // Only a lock that another live process holds means another copy.
    return FLock->error() == QLockFile::LockFailedError ? Running : Unwritable;
}

QString TInstanceGuard::FailureMessage(TResult result) const
{
    if (result == Running)
        return QStringLiteral("Morva 1 wurde bereits gestartet!");
    return QStringLiteral("Das Datenverzeichnis \"%1\" kann nicht beschrieben werden!")
        .arg(QDir::toNativeSeparators(FFolder));
}

QString TInstanceGuard::LockFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".Morva.lock"));
}
