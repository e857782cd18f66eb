#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Admits one running copy of the program per user: a lock file in the user's runtime folder.
// The lock names the owning process, so a copy that crashed does not block the next start.
class TInstanceGuard {
public:
    explicit TInstanceGuard(const QString &name = QStringLiteral("Morva 1"));
    // True when this process now holds the lock; false when another copy runs.
    bool TryAcquire();

    static QString LockFilePath(const QString &name);

private:
    std::unique_ptr<QLockFile> FLock;
};
