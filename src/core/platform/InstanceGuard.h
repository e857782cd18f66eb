#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Admits one running copy of the program per data folder, and so per user whatever the
// environment says about runtime or temporary folders: a lock file beside the data. The lock
// names the owning process, so a copy that crashed does not block the next start.
class TInstanceGuard {
public:
    enum TResult {
        // This process holds the lock, or the data folder can not be created (the start then
        // ends at its own folder check).
        Acquired,
        // Another copy runs.
        Running,
        // The lock file can not be written in the data folder (read-only, no permission).
        Unwritable,
    };

    explicit TInstanceGuard(const QString &dataFolder);
    TResult TryAcquire();
    // The message for the user when the lock could not be taken, German.
    QString FailureMessage(TResult result) const;

    static QString LockFilePath(const QString &dataFolder);

private:
    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
};
