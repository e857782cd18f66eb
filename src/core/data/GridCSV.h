#pragma once

#include <QByteArray>
#include <QString>

class TStringGridData;

// The booking grid as a CSV file that German spreadsheets read: one line per grid row, title
// row included, every cell in double quotes (a quote inside doubled), cells separated by ";",
// the amount of an expense with "-", CR LF after every line, Windows-1252 without byte-order
// mark, a character outside it as "?".

// Column of the amount, which an expense row writes with a minus sign.
constexpr int CsvAmountCol = 3;

QByteArray GridAsCSV(const TStringGridData &grid);

// The name with ".csv" appended unless its extension already is ".csv" in any case; another
// extension stays in front of it.
QString WithCsvExtension(const QString &fileName);

// Writes the grid beside the file and renames it over it, so that a failure leaves an
// existing file as it was. On failure, error says why in German.
bool WriteGridAsCSV(const TStringGridData &grid, const QString &fileName, QString *error = nullptr);
