#pragma once

#include <QHash>
#include <QString>

#include <future>
#include <optional>

class TZConnection;

// Reads the balances of every account in a thread of its own, on a connection of its own, so
// that at start-up the grouping over every booking runs while the windows are built and
// painted, and the accounts manager finds it done. On the way it checks whether the kept sums
// are current, which costs a count of every booking, and tells the connect that follows.
class TBalancesPrefetch {
public:
    // Starts reading the file, if it exists (it is never created here) and has the kept sums
    // or the index the balances read through (an older file gets them at the connect, which a
    // long read would hold up). A read started before is dropped.
    void Start(const QString &databaseFile);
    // Waits for the read and hands its balances over once. Nothing when no read was started, it
    // was taken already, it failed (an encrypted file, one without the index), or connection
    // has changed rows since it was opened: the caller then reads the balances itself.
    std::optional<QHash<QString, QString>> Take(TZConnection &connection);
    // Whether the read found the kept sums of databaseFile current (Buchungssummen.h). Waits for
    // that check, not for the balances, and answers once: false when no read of that file was
    // started, it was dropped or answered before, or it could not tell.
    bool TakeKeptSumsCurrent(const QString &databaseFile);
    // Waits for a read still running and drops it.
    void Finish();

private:
    QString FFile;
    std::future<bool> FKeptSumsCurrent;
    std::future<std::optional<QHash<QString, QString>>> FBalances;
};
