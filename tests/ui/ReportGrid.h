#pragma once

// A booking grid as the main window fills it, for the report and preview tests: titles in
// row 0, one booking per row, every third an expense.

#include "core/data/StringGridData.h"

#include <QList>
#include <QStringList>

#include <memory>

class TReportGrid : public TStringGridData {
public:
    TReportGrid(int bookings, const QString &text, const QList<int> &widths = {40, 76, 90, 90, 250, 250},
                const QString &note = QString())
    {
        SetColCount(6);
        SetRowCount(bookings + 1);
        for (int c = 0; c < 6; ++c)
            SetColWidths(c, widths.value(c, 80));
        const QStringList titles = {"Nr", "Datum", "Rechnung", "Betrag", "Buchungstext", "Bemerkung"};
        for (int c = 0; c < 6; ++c)
            SetCells(c, 0, titles[c]);
        for (int row = 1; row <= bookings; ++row) {
            SetCells(0, row, QString::number(row));
            SetCells(1, row, QStringLiteral("01.02.2024"));
            SetCells(3, row, QStringLiteral("1.234,56"));
            SetCells(4, row, text);
            SetCells(5, row, note);
            auto data = std::make_unique<TBuchungData>();
            data->Art = row % 3 == 0 ? 2 : 1;
            SetObjects(0, row, std::move(data));
        }
    }
};
