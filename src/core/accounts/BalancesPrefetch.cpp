/*
 * Runs the balance read on a worker thread through std::async, with its own connection, and hands
 * the kept-sums check back early through a separate promise. Start waits for any earlier read
 * before starting the next one. Take hands the balances over only while the caller's connection
 * has changed nothing. TakeKeptSumsCurrent answers for the same file only, and Finish waits for
 * the read and resets both futures.
 */
#include "core/accounts/BalancesPrefetch.h"

#include "core/accounts/KontenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Answers whether the kept sums are current as soon as that is known; a promise dropped
// unanswered reads as "could not tell".
std::optional<QHash<QString, QString>> ReadBalances(const QString &databaseFile, std::promise<bool> keptSumsCurrent)
{
    // A return or throw before set_value destroys the promise unset, so its future reports
    // broken_promise, which TakeKeptSumsCurrent turns into false.
    if (!QFileInfo(databaseFile).isFile())
        return std::nullopt;
    try {
        TZConnection connection;
        connection.Database = databaseFile;
        connection.Connect();
        const bool current = BuchungenSummenCurrent(connection);
        // The answer is set before any balances are read, so the connect does not wait for the
        // grouping.
        keptSumsCurrent.set_value(current);
        if (current) {
            if (std::optional<QHash<QString, QString>> kept = LoadKeptBalances(connection))
                return kept;
        }
        if (!HasBalancesIndex(connection))
            return std::nullopt;
        return LoadBalances(connection);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

void TBalancesPrefetch::Start(const QString &databaseFile)
{
    Finish();
    std::promise<bool> keptSumsCurrent;
    FFile = databaseFile;
    FKeptSumsCurrent = keptSumsCurrent.get_future();
    FBalances = std::async(std::launch::async, ReadBalances, databaseFile, std::move(keptSumsCurrent));
}

std::optional<QHash<QString, QString>> TBalancesPrefetch::Take(TZConnection &connection)
{
    if (!FBalances.valid())
        return std::nullopt;
    std::optional<QHash<QString, QString>> balances = FBalances.get();
    // The future has been consumed, even when the balances are then dropped. Any change counted on
    // this connection since it opened may have made them stale.
    if (!connection.Connected() || sqlite3_total_changes(connection.Handle()) != 0)
        return std::nullopt;
    return balances;
}

bool TBalancesPrefetch::TakeKeptSumsCurrent(const QString &databaseFile)
{
    if (!FKeptSumsCurrent.valid() || databaseFile != FFile)
        return false;
    try {
        return FKeptSumsCurrent.get();
    } catch (const std::future_error &) {
        return false;
    }
}

void TBalancesPrefetch::Finish()
{
    if (FBalances.valid())
        FBalances.get();
    FKeptSumsCurrent = {};
}
