#pragma once

#include <QHash>
#include <QString>

#include <future>
#include <optional>

class TZConnection;

// Reads the balances of every account on a connection of its own, in a thread of its own, so
// that at start-up the grouping over every booking runs while the windows are built and
// painted, and the accounts manager finds it done.
class TBalancesPrefetch {
public:
    TBalancesPrefetch() = default;
    ~TBalancesPrefetch();
    TBalancesPrefetch(const TBalancesPrefetch &) = delete;
    TBalancesPrefetch &operator=(const TBalancesPrefetch &) = delete;

    // Starts reading the file that connection has open; a read started before is dropped.
    void Start(TZConnection &connection);
    // Waits for the read and hands its balances over once. Nothing when no read was started,
    // it was taken already, it failed, or connection has changed rows since the start: the
    // caller then reads the balances itself.
    std::optional<QHash<QString, QString>> Take();

private:
    std::future<std::optional<QHash<QString, QString>>> FBalances;
    TZConnection *FConnection = nullptr;
    int FChanges = 0;
};
