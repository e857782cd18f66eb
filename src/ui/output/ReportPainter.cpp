/*
 * Lays out and paints the report pages of a grid in page units, hundredths of a millimetre.
 * LayoutPage only measures. It walks the grid rows from a start row, wraps each shown column's
 * text in its box, and records row tops, cell bottoms and shading until a row passes the lower
 * limit, then returns where the next page begins. PaintPage draws the footer, the page 1 head, the
 * title band, the shading and the cells from that record. It calls Columns again, so both passes
 * must see the same grid and paper width for cell bottoms to match the columns.
 */
#include "ui/output/ReportPainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Layout values in hundredths of a millimetre.
constexpr int Margin = 1000;
constexpr int TitleTop = 1500;
constexpr int HeaderTop = 2600;
constexpr int HeaderLineStep = 360;
constexpr int HeaderValueRight = 4600;
constexpr int BandOverhang = 10;
constexpr int BandGap = 25;
constexpr int UnitsPerPixel = 25;
constexpr int CellInset = 125;

// A point is 1/72 inch, an inch 2540 units. Fonts get their size in page units, so that text
// measures the same on every device and the pages break alike on screen, paper and PDF.
QFont ReportFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // For 8 points: 8 * 2540 / 72 = 282.2, rounded to 282 units; the 18-point title becomes 635.
    font.setPixelSize(qRound(points * 2540.0 / 72.0));
    font.setBold(bold);
    // Hinting fits glyphs to a device's pixel grid; turning it off keeps text shapes independent
    // of the device the page is painted on.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// TextHeight and PaintCell both use these flags, so a cell wraps the same way when measured as
// when drawn.
constexpr int TextFlags = Qt::AlignTop | Qt::TextWordWrap;

Qt::Alignment ColumnAlignment(int col)
{
    // Grid columns 0 and 3 are right-aligned and every other column left-aligned, in titles and
    // cells alike.
    return col == 0 || col == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

// Takes edges, not a size; since QRect::right() is left + width - 1, Box(1000, 0, 1500,
// 10).right() is 1499.
QRect Box(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Draws a line of text with its top at y, ending at right or starting at left.
void TextAt(QPainter &painter, int left, int top, const QString &text)
{
    // drawText at a point places the baseline there, so adding the ascent puts the top of the text
    // at top.
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()), text);
}

void TextEndingAt(QPainter &painter, int right, int top, const QString &text)
{
    // Starts the text its advance width left of right, so its end lands on right: a value 900
    // units wide, ending at HeaderValueRight 4600, starts at 3700.
    TextAt(painter, right - painter.fontMetrics().horizontalAdvance(text), top, text);
}

} // namespace

const QColor TReportPainter::LineColor(74, 75, 77);
const QColor TReportPainter::BandColor(218, 218, 219);

TReportPainter::TReportPainter(const TStringGridData &grid, TReportOptions options)
    : FGrid(grid), FOptions(std::move(options)), FFont(ReportFont(8, false)), FBoldFont(ReportFont(8, true)),
      FTitleFont(ReportFont(18, true)), FLineHeight(QFontMetrics(FFont).height())
{
}

// Page 1 leaves room for the title and, with more than two header texts, for the totals block
// whose last line starts at 2600 + 2 * 360 = 3320; later pages start at 2000. Only the header's
// size decides this, not PrintHeader.
int TReportPainter::TableTop(int number, const QStringList &header)
{
    if (number > 1)
        return 2000;
    return header.size() > 2 ? 4000 : 3000;
}

std::vector<TReportColumn> TReportPainter::Columns(int paperWidth) const
{
    std::vector<TReportColumn> columns;
    const int right = paperWidth - Margin;
    int x = Margin;
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        // Column widths are in pixels at 25 units each: from the left margin at 1000, a 100-pixel
        // column takes 2500 units with its text box from 1125 to 3375.
        const int width = FGrid.ColWidths(c) * UnitsPerPixel;
        // A hidden column takes no room on paper and shows nothing.
        if (width < 0)
            continue;
        const TReportColumn column{c, x + CellInset, x + width - CellInset};
        // The first column whose box passes the right margin ends the list, so columns after it
        // are dropped even if they would fit.
        if (column.BoxRight > right)
            break;
        columns.push_back(column);
        x += width;
    }
    return columns;
}

QString TReportPainter::CellText(int col, int row) const
{
    QString text = FGrid.Cells(col, row);
    // Turning "\r\n" into "\n" leaves one character per break, so measuring and wrapping count
    // each line once.
    if (text.contains(u'\r'))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Row 0 holds the column titles, which PaintPage reads directly; in data rows column 3 gets a
    // "-" when the object stored in column 0 of that row has Art 2.
    if (row >= 1 && col == 3) {
        const TBuchungData *data = FGrid.Objects(0, row);
        if (data && data->Art == 2)
            text.prepend(u'-');
    }
    return text;
}

int TReportPainter::TextHeight(const QString &text, int boxWidth) const
{
    QFontMetrics metrics(FFont);
    // Most cells hold one short line: measuring its width is far cheaper than wrapping it.
    if (!text.contains(u'\n') && metrics.horizontalAdvance(text) <= boxWidth)
        return FLineHeight;
    // A box height of 1 << 24 units never limits the wrap, and qMax keeps at least one line height
    // for any text.
    return qMax(FLineHeight, metrics.boundingRect(QRect(0, 0, boxWidth, 1 << 24), TextFlags, text).height());
}

TReportPage TReportPainter::LayoutPage(int firstRow, int number, QSize paper) const
{
    TReportPage page;
    page.Number = number;
    page.Paper = paper;
    page.TableTop = TableTop(number, FOptions.Header);
    // Rows may reach down to the paper height less two margins: 19000 on A4 landscape, above the
    // footer line at 20000.
    const int rowLimit = paper.height() - 2 * Margin;
    const std::vector<TReportColumn> columns = Columns(paper.width());

    // The first row starts below the title band, whose lower edge lies BandOverhang under the
    // title line, plus BandGap.
    int y = page.TableTop + FLineHeight + BandOverhang + BandGap;
    int k = firstRow;
    for (; k < FGrid.RowCount(); ++k) {
        TReportRow row{k, y, y, -1, {}};
        row.CellBottoms.reserve(columns.size());
        for (const TReportColumn &column : columns) {
            const int measured = y + TextHeight(CellText(column.Col, k), column.BoxRight - column.BoxLeft);
            // Bottom is a running maximum, so cells measured before the crossing keep their full
            // height, and Bottom keeps the tallest measurement even past the limit.
            row.Bottom = qMax(row.Bottom, measured);
            // From the cell whose row crosses the limit on, cells are cut to one line.
            row.CellBottoms.push_back(row.Bottom > rowLimit ? y + FLineHeight : measured);
        }
        // Shading goes by the grid row index, so the stripes keep their rhythm across page breaks;
        // a row crossing the limit is shaded for one line only, like its cut cells.
        if (FOptions.ModsColor && k % 2 == 0)
            row.ShadeBottom = row.Bottom > rowLimit ? y + FLineHeight : row.Bottom;
        y = row.Bottom;
        page.Rows.push_back(std::move(row));
        // The check follows the push, so the crossing row stays on this page and each page takes
        // at least one row while rows remain; ++k makes NextRow the row after it.
        if (y > rowLimit) {
            ++k;
            break;
        }
    }
    // When the loop runs out of rows, NextRow equals RowCount, which tells the caller the report
    // is complete.
    page.NextRow = k;
    return page;
}

void TReportPainter::PaintFooter(QPainter &painter, const TReportPage &page) const
{
    const int line = page.Paper.height() - Margin;
    // A pen of width 0 is cosmetic in Qt: one device pixel wide at any scale.
    painter.setPen(QPen(LineColor, 0));
    painter.drawLine(Margin, line, page.Paper.width() - Margin, line);
    painter.setFont(FFont);
    painter.setPen(Qt::black);
    const QString text = QStringLiteral("Seite %1").arg(page.Number);
    // With its top at the footer line, "Seite n" sits just below the line, centred on the sheet.
    TextAt(painter, page.Paper.width() / 2 - painter.fontMetrics().horizontalAdvance(text) / 2, line, text);
}

void TReportPainter::PaintFirstPageHead(QPainter &painter, const TReportPage &page) const
{
    painter.setPen(Qt::black);
    painter.setFont(FTitleFont);
    TextAt(painter, page.Paper.width() / 2 - painter.fontMetrics().horizontalAdvance(FOptions.Title) / 2, TitleTop,
           FOptions.Title);
    painter.setFont(FFont);
    if (FOptions.PrintHeader) {
        const QString labels[] = {QStringLiteral("Eingang:"), QStringLiteral("Ausgang:"), QStringLiteral("Guthaben:")};
        for (int i = 0; i < 3; ++i) {
            const int top = HeaderTop + i * HeaderLineStep;
            TextAt(painter, Margin, top, labels[i]);
            // QStringList::value gives an empty string past the end, so with fewer than three
            // texts the missing values print empty beside their labels.
            TextEndingAt(painter, HeaderValueRight, top, FOptions.Header.value(i));
        }
    }
    // The date shares the top of the first totals line, right-aligned at the right margin.
    if (FOptions.PrintDate)
        TextEndingAt(painter, page.Paper.width() - Margin, HeaderTop, FOptions.Today.toString(QStringLiteral("dd.MM.yyyy")));
}

void TReportPainter::PaintCell(QPainter &painter, const QFontMetrics &metrics, const QString &text, const QRect &box,
                               Qt::Alignment align) const
{
    const int width = metrics.horizontalAdvance(text);
    if (!text.contains(u'\n') && width <= box.width()) {
        // The +1 undoes QRect::right()'s minus one: in a 500-unit box at 1125, right() is 1624, so
        // 300-unit text starts at 1325.
        const int left = align & Qt::AlignRight ? box.right() + 1 - width : box.left();
        painter.drawText(QPoint(left, box.top() + metrics.ascent()), text);
        return;
    }
    painter.save();
    // The clip keeps a cell that LayoutPage cut to one line from spilling its further lines below
    // its box.
    painter.setClipRect(box);
    painter.drawText(box, TextFlags | align, text);
    painter.restore();
}

void TReportPainter::PaintPage(QPainter &painter, const TReportPage &page) const
{
    // save and restore leave the caller's pen, font and clip as they were.
    painter.save();
    PaintFooter(painter, page);
    if (page.Number == 1)
        PaintFirstPageHead(painter, page);

    const int left = Margin;
    const int right = page.Paper.width() - Margin;
    const int top = page.TableTop;
    // CellBottoms is indexed in step with these columns, which match those LayoutPage used while
    // grid and paper width are unchanged.
    const std::vector<TReportColumn> columns = Columns(page.Paper.width());

    // Title band: repeated on every page.
    painter.fillRect(Box(left, top - BandOverhang, right, top + FLineHeight + BandOverhang), BandColor);
    // Shading is filled before the lines and text, so they draw on top of it.
    for (const TReportRow &row : page.Rows) {
        if (row.ShadeBottom >= 0)
            painter.fillRect(Box(left, row.Top, right, row.ShadeBottom), BandColor);
    }
    painter.setPen(QPen(LineColor, 0));
    painter.drawLine(left, top - BandOverhang, right, top - BandOverhang);
    painter.drawLine(left, top + FLineHeight + BandOverhang, right, top + FLineHeight + BandOverhang);

    painter.setPen(Qt::black);
    painter.setFont(FBoldFont);
    for (const TReportColumn &column : columns) {
        // The titles stay on one line, cut at the box.
        painter.save();
        const QRect box = Box(column.BoxLeft, top, column.BoxRight, top + FLineHeight);
        painter.setClipRect(box);
        painter.drawText(box, ColumnAlignment(column.Col) | Qt::AlignTop | Qt::TextSingleLine, FGrid.Cells(column.Col, 0));
        painter.restore();
    }

    painter.setFont(FFont);
    const QFontMetrics metrics(FFont);
    for (const TReportRow &row : page.Rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const TReportColumn &column = columns[i];
            PaintCell(painter, metrics, CellText(column.Col, row.Index),
                      Box(column.BoxLeft, row.Top, column.BoxRight, row.CellBottoms[i]), ColumnAlignment(column.Col));
        }
    }
    painter.restore();
}
