#pragma once

// A fresh database file with the program's three tables, in a folder of its own that is
// removed with it.

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QTemporaryDir>

class TTestDatabase {
    // Declared first, so that the folder outlives the connection to the file in it.
    QTemporaryDir FDir;

public:
    TTestDatabase()
    {
        Connection.Database = FDir.filePath(QStringLiteral("Morva.db"));
        Connection.AfterConnect = [this] { CreateTables(Connection); };
        Connection.Connect();
    }

    TZConnection Connection;
};
