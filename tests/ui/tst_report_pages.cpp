// The report pages: positions the layout fixes, painted into an image, and the page breaking
// over grids of several sizes and text lengths.

#include "ReportGrid.h"
#include "TestSupport.h"

#include "ui/output/PrintPreview.h"
#include "ui/output/ReportPainter.h"

#include <QImage>
#include <QPainter>

namespace {

// An image of the sheet at ten page units per pixel (254 dots per inch).
constexpr int UnitsPerPixel = 10;

QImage Paint(const TReportPainter &report, const TReportPage &page)
{
    QImage image(page.Paper / UnitsPerPixel, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    SetPageUnits(painter);
    report.PaintPage(painter, page);
    return image;
}

QColor At(const QImage &image, int x, int y) { return image.pixelColor(x / UnitsPerPixel, y / UnitsPerPixel); }

// The first pixel row from the top in the columns left .. right that is not white.
int FirstInkRow(const QImage &image, int left, int right)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = left / UnitsPerPixel; x < right / UnitsPerPixel; ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return y * UnitsPerPixel;
    return -1;
}

QString Words(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("Wort%1").arg(i);
    return words.join(u' ');
}

} // namespace

class Test_report_pages : public QObject {
    Q_OBJECT
private slots:
    void firstPagePositions_data();
    void firstPagePositions();
    void rowShading();
    void pageBreaking_data();
    void pageBreaking();
    void columnsLeftOff();
};

void Test_report_pages::firstPagePositions_data()
{
    QTest::addColumn<bool>("printHeader");
    QTest::addColumn<int>("tableTop");
    QTest::newRow("totals block") << true << 4000;
    QTest::newRow("no totals block") << false << 3000;
}

void Test_report_pages::firstPagePositions()
{
    QFETCH(bool, printHeader);
    QFETCH(int, tableTop);
    TReportGrid grid(3, QStringLiteral("Miete"));
    TReportOptions options;
    options.Title = QStringLiteral("Girokonto");
    options.PrintHeader = printHeader;
    if (printHeader)
        options.Header = QStringList{"100,00 €", "20,00 €", "80,00 €"};
    const TReportPainter report(grid, options);
    const TReportPage page = report.LayoutPage(1, 1, A4Landscape);
    const QImage image = Paint(report, page);
    const int H = report.LineHeight();

    QCOMPARE(page.TableTop, tableTop);
    // The title is the first ink on the sheet, in the middle, a little below its top of 15 mm.
    const int titleInk = FirstInkRow(image, 10000, 19700);
    QVERIFY2(titleInk >= 1500 && titleInk < 1500 + 300, qPrintable(QString::number(titleInk)));
    QCOMPARE(FirstInkRow(image, 0, 29700), titleInk);
    // The totals block and the date stand on the 26 mm line, only when they are switched on.
    const int blockInk = FirstInkRow(image.copy(0, 2000 / UnitsPerPixel, 470, 900 / UnitsPerPixel), 1000, 4600);
    QCOMPARE(blockInk >= 0, printHeader);
    // The title band reaches 0.1 mm above the table top, drawn with a line on its top edge.
    QCOMPARE(At(image, 1500, tableTop - 30), QColor(Qt::white));
    QCOMPARE(At(image, 1500, tableTop - 10), TReportPainter::LineColor);
    QCOMPARE(At(image, 20000, tableTop + H / 2), TReportPainter::BandColor);
    // The first row starts 0.35 mm below the band text's bottom line.
    QCOMPARE(page.Rows.front().Top, tableTop + H + 35);
    // The footer line 10 mm above the lower paper edge, between the margins.
    QCOMPARE(At(image, 1000, 20000), TReportPainter::LineColor);
    QCOMPARE(At(image, 28690, 20000), TReportPainter::LineColor);
    QCOMPARE(At(image, 500, 20000), QColor(Qt::white));
}

void Test_report_pages::rowShading()
{
    TReportGrid grid(4, QStringLiteral("Miete"));
    for (const bool mods : {true, false}) {
        TReportOptions options;
        options.ModsColor = mods;
        const TReportPainter report(grid, options);
        const TReportPage page = report.LayoutPage(1, 1, A4Landscape);
        const QImage image = Paint(report, page);
        // Grid rows 2 and 4, the second and fourth booking, across the table's full width.
        for (const TReportRow &row : page.Rows) {
            const QColor expected = mods && row.Index % 2 == 0 ? TReportPainter::BandColor : QColor(Qt::white);
            for (const int x : {1010, 15000, 28680})
                QCOMPARE(At(image, x, row.Top + 20), expected);
        }
    }
}

void Test_report_pages::pageBreaking_data()
{
    QTest::addColumn<int>("bookings");
    QTest::addColumn<int>("words");
    QTest::newRow("title row only") << 0 << 1;
    QTest::newRow("one booking") << 1 << 1;
    QTest::newRow("two pages") << 60 << 1;
    QTest::newRow("many pages") << 500 << 3;
    QTest::newRow("wrapped texts") << 100 << 40;
    QTest::newRow("a text longer than a page") << 3 << 3000;
}

void Test_report_pages::pageBreaking()
{
    QFETCH(int, bookings);
    QFETCH(int, words);
    TReportGrid grid(bookings, Words(words));
    TReportOptions options;
    options.Header = QStringList{"1", "2", "3"};
    const TReportPainter report(grid, options);
    const int H = report.LineHeight();
    const int rowLimit = A4Landscape.height() - 2000;

    QList<TReportPage> made;
    int next = 1;
    do {
        made.append(report.LayoutPage(next, made.size() + 1, A4Landscape));
        next = made.last().NextRow;
        QVERIFY(made.size() <= bookings + 1);
    } while (next < grid.RowCount());
    if (bookings == 0) {
        QCOMPARE(made.size(), 1);
        QVERIFY(made[0].Rows.empty());
    }

    int expectedRow = 1;
    int tallest = 0;
    for (const TReportPage &page : made) {
        QCOMPARE(page.TableTop, page.Number == 1 ? 4000 : 2000);
        int y = page.TableTop + H + 35;
        for (size_t i = 0; i < page.Rows.size(); ++i) {
            const TReportRow &row = page.Rows[i];
            QCOMPARE(row.Index, expectedRow++);
            QCOMPARE(row.Top, y);
            QVERIFY(row.Bottom >= row.Top + H);
            tallest = qMax(tallest, row.Bottom - row.Top);
            // Only the last row of a page crosses the row limit; its cells are then cut.
            const bool last = i + 1 == page.Rows.size();
            if (!last)
                QVERIFY(row.Bottom <= rowLimit);
            for (const int cellBottom : row.CellBottoms)
                QVERIFY(cellBottom <= qMax(rowLimit, row.Top + H));
            y = row.Bottom;
        }
        if (page.NextRow < grid.RowCount())
            QVERIFY(y > rowLimit);
    }
    // Every booking row on some page, in order; a wrapped text grows its row by whole lines.
    QCOMPARE(expectedRow, grid.RowCount());
    if (bookings > 0)
        QCOMPARE(tallest > H, words >= 40);
    // A row taller than a page fills a page of its own.
    if (words == 3000)
        QCOMPARE(made.size(), bookings);
}

void Test_report_pages::columnsLeftOff()
{
    // On portrait paper (19 cm between the margins) the remark column no longer fits; a column
    // the list hides (width -1) takes no room anywhere.
    TReportGrid grid(2, QStringLiteral("Miete"), {40, 76, 90, 90, 250, 250});
    const TReportPainter report(grid, {});
    auto cols = [](const std::vector<TReportColumn> &columns) {
        QList<int> list;
        for (const TReportColumn &c : columns)
            list << c.Col;
        return list;
    };
    QCOMPARE(cols(report.Columns(29700)), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(cols(report.Columns(21000)), (QList<int>{0, 1, 2, 3, 4}));
    grid.SetColWidths(2, -1);
    QCOMPARE(cols(report.Columns(21000)), (QList<int>{0, 1, 3, 4, 5}));
    const std::vector<TReportColumn> columns = report.Columns(29700);
    QCOMPARE(columns[0].BoxLeft, 1000 + 125);
    QCOMPARE(columns[0].BoxRight, 1000 + 40 * 25 - 125);
    QCOMPARE(columns[2].BoxLeft, 1000 + (40 + 76) * 25 + 125);
    // Cells of a page have a bottom for each column on the page.
    const TReportPage page = report.LayoutPage(1, 1, QSize(21000, 29700));
    QCOMPARE(page.Rows.front().CellBottoms.size(), report.Columns(21000).size());
}

MORVA_TEST_MAIN(Test_report_pages)
#include "tst_report_pages.moc"
