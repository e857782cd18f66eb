#pragma once

#include <QString>

class TZConnection;

// The statements that create the three tables, run after every connect.
void CreateTables(TZConnection &connection);
// The indexes the lists, totals and balances read through; added to older files as well.
// Other programs read a file with them as before.
void CreateIndexes(TZConnection &connection);
// Whether the file has the index the balances read through.
bool HasBalancesIndex(TZConnection &connection);

// Next free identifier: prefix plus the largest number present plus 1, at least six digits.
QString GetNewID(TZConnection &connection, const QString &prefix, const QString &table,
                 const QString &keyColumn);
// Next account position: largest PositionNr plus 1, 1 for an empty table.
int GetNewPositionNr(TZConnection &connection, const QString &table);

// Hides the holder, bank, IBAN and BIC of an account; applied twice it restores the text.
QString ScrambleText(const QString &text);
