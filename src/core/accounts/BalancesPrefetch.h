#pragma once

#include <QHash>
#include <QString>

#include <future>
#include <optional>

class TZConnection;

// Reads the balances of every account in a thread of its own, on a connection of its own, so
// that at start-up the grouping over every booking runs while the windows are built and
// painted, and the accounts manager finds it done.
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
    // Waits for a read still running and drops it.
    void Finish();

private:
    std::future<std::optional<QHash<QString, QString>>> FBalances;
};
