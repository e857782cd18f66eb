#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Admits one running copy of the program per data folder, and so per user whatever the
// environment says about runtime or temporary folders: a lock file beside the data. The lock
// names the owning process, so a copy that crashed does not block the next start.
class TInstanceGuard {
public:
    explicit TInstanceGuard(const QString &dataFolder);
    // True when this process now holds the lock, or when the data folder can not be created (the
    // start then ends at its own folder check); false when another copy runs.
    bool TryAcquire();

    static QString LockFilePath(const QString &dataFolder);

private:
    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
};
