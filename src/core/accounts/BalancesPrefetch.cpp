#include "core/accounts/BalancesPrefetch.h"

#include "core/accounts/KontenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

std::optional<QHash<QString, QString>> ReadBalances(const QString &databaseFile)
{
    if (!QFileInfo(databaseFile).isFile())
        return std::nullopt;
    try {
        TZConnection connection;
        connection.Database = databaseFile;
        connection.Connect();
        if (BuchungenSummenCurrent(connection)) {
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
    if (FBalances.valid())
        FBalances.wait();
    FBalances = std::async(std::launch::async, ReadBalances, databaseFile);
}

std::optional<QHash<QString, QString>> TBalancesPrefetch::Take(TZConnection &connection)
{
    if (!FBalances.valid())
        return std::nullopt;
    std::optional<QHash<QString, QString>> balances = FBalances.get();
    if (!connection.Connected() || sqlite3_total_changes(connection.Handle()) != 0)
        return std::nullopt;
    return balances;
}

void TBalancesPrefetch::Finish()
{
    if (FBalances.valid())
        FBalances.get();
}
