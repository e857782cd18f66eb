#include "core/accounts/BalancesPrefetch.h"

#include "core/accounts/KontenStore.h"
#include "core/data/ZDatabase.h"

#include <sqlite3.h>

namespace {

std::optional<QHash<QString, QString>> ReadBalances(const QString &databaseFile)
{
    try {
        TZConnection connection;
        connection.Database = databaseFile;
        connection.Connect();
        return LoadBalances(connection);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

TBalancesPrefetch::~TBalancesPrefetch()
{
    Take();
}

void TBalancesPrefetch::Start(TZConnection &connection)
{
    Take();
    FConnection = &connection;
    FChanges = sqlite3_total_changes(connection.Handle());
    FBalances = std::async(std::launch::async, ReadBalances, connection.Database);
}

std::optional<QHash<QString, QString>> TBalancesPrefetch::Take()
{
    if (!FBalances.valid())
        return std::nullopt;
    std::optional<QHash<QString, QString>> balances = FBalances.get();
    const bool unchanged = FConnection->Connected()
                           && sqlite3_total_changes(FConnection->Handle()) == FChanges;
    FConnection = nullptr;
    return unchanged ? balances : std::nullopt;
}
