#pragma once

#include "core/data/StringGridData.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QStringList>

#include <vector>

class QPainter;

// Page units are hundredths of a millimetre: A4 landscape is 29700 by 21000.
constexpr QSize A4Landscape(29700, 21000);

// What the report shows besides the grid, and the settings that shape it.
struct TReportOptions {
    QString Title;
    // The three totals texts (income, expense, balance) for page 1, or empty.
    QStringList Header;
    bool PrintHeader = true;
    bool PrintDate = true;
    bool ModsColor = true;
    QDate Today = QDate::currentDate();
};

// A grid column as it stands on the paper: the left edge of its slot and its text box.
struct TReportColumn {
    int Col;
    int BoxLeft;
    int BoxRight;
};

// One grid row on a page: its top, its bottom, the bottom of each cell's text box (a cell
// that crossed the row limit is cut to one line) and the bottom of its shading, if shaded.
struct TReportRow {
    int Index;
    int Top;
    int Bottom;
    int ShadeBottom; // -1: not shaded
    std::vector<int> CellBottoms;
};

// A laid-out page: which rows it holds and where, ready to be painted on any device.
struct TReportPage {
    int Number = 1;
    QSize Paper = A4Landscape;
    int TableTop = 0;
    std::vector<TReportRow> Rows;
    // The grid row the next page starts with (past the last row when the report is complete).
    int NextRow = 1;
};

// Lays out and paints the report pages of a booking grid in page units: title, totals block
// and print date on page 1, the title band of the table on every page, wrapped cells that grow
// their row, shading of every second booking, and the footer "Seite n". Laying out only
// measures, so the pages of a long report are found quickly; painting a page draws it on any
// painter whose units are page units, a window, an image, a PDF or a printer
// alike. The grid must stay unchanged while its pages are in use.
class TReportPainter {
public:
    TReportPainter(const TStringGridData &grid, TReportOptions options);

    // The page that starts at grid row firstRow; every page takes at least one row when rows remain.
    TReportPage LayoutPage(int firstRow, int number, QSize paper) const;
    void PaintPage(QPainter &painter, const TReportPage &page) const;

    // The height of one text line: the height of "W" in the table font.
    int LineHeight() const { return FLineHeight; }
    // The columns that fit between the margins of a sheet of this width; the others are left off.
    std::vector<TReportColumn> Columns(int paperWidth) const;

    static int TableTop(int number, const QStringList &header);

    static const QColor LineColor;
    static const QColor BandColor;

private:
    // The cell text as printed: expenses carry a "-" before the amount.
    QString CellText(int col, int row) const;
    // Height of the text wrapped within the box width.
    int TextHeight(const QString &text, int boxWidth) const;
    void PaintFooter(QPainter &painter, const TReportPage &page) const;
    void PaintFirstPageHead(QPainter &painter, const TReportPage &page) const;
    void PaintCell(QPainter &painter, const QFontMetrics &metrics, const QString &text, const QRect &box,
                   Qt::Alignment align) const;

    const TStringGridData &FGrid;
    TReportOptions FOptions;
    QFont FFont;
    QFont FBoldFont;
    QFont FTitleFont;
    int FLineHeight;
};
