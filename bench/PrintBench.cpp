/*
 * Compares building the print preview and saving its PDF against drawing the same texts with a
 * plain PDF writer, both by processor time. It generates a single-account file, opens the main
 * window on it and loads the list. PlacedTexts then lays out every page once, untimed, with the
 * report's own layout, so the baseline only draws. The preview is rebuilt in a fresh dialog each
 * round, and the last one is saved as PDF.
 */
#include "PrintBench.h"
#include "Timing.h"

#include "DatabaseGenerator.h"
#include "PreviewSupport.h"

#include "core/session/Unit_Var.h"
#include "ui/app/Unit_Morva.h"
#include "ui/output/PrintPreview.h"
#include "ui/output/ReportPainter.h"
#include "ui/output/Unit_DLG_Preview.h"

#include <QDir>
#include <QLabel>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Median processor time of fn in milliseconds; prepare runs untimed before each round.
double Median(int repeats, const std::function<void()> &fn, const std::function<void()> &prepare)
{
    // MedianMs's default clock times this thread's processor work.
    return MedianMs(repeats, fn, prepare);
}

void Report(const char *name, double ours, double baseline)
{
    // A ratio above 1 means ours is slower: 30 against 20 prints 1.50.
    std::printf("%-34s %10.1f %10.1f %9.2f\n", name, ours, baseline, ours / baseline);
    std::fflush(stdout);
}

// A cell text where the report puts it: the left end of its first line and its top.
struct TPlacedText {
    QPoint TopLeft;
    QString Text;
};

// The cell texts of every page at the positions the report gives them, found once and untimed:
// the baseline draws them without any layout of its own.
std::vector<std::vector<TPlacedText>> PlacedTexts(const TStringGridData &grid, const TReportPainter &report)
{
    const QFontMetrics metrics([] {
        QFont font(QStringLiteral("Arial"));
        // 8 × 2540 / 72 = 282.2, rounded to 282. WriteTextsAsPdf sets the same size, so the widths
        // measured here are the ones drawn there.
        font.setPixelSize(qRound(8 * 2540.0 / 72.0));
        return font;
    }());
    const std::vector<TReportColumn> columns = report.Columns(A4Landscape.width());
    std::vector<std::vector<TPlacedText>> pages;
    // Row 0 is the header, placed on every page at the table top, so the bookings start at row 1.
    int next = 1;
    do {
        const TReportPage page = report.LayoutPage(next, int(pages.size()) + 1, A4Landscape);
        std::vector<TPlacedText> texts;
        auto place = [&](const TReportColumn &column, int row, int top) {
            QString text = grid.Cells(column.Col, row);
            // Amounts of bookings whose Art is 2 get a minus sign; the header row and rows without
            // an object are left as they are.
            if (column.Col == 3 && row > 0 && grid.Objects(0, row) && grid.Objects(0, row)->Art == 2)
                text.prepend(u'-');
            const bool right = column.Col == 0 || column.Col == 3;
            // Columns 0 and 3 end at the box's right edge: a text 800 wide in a box ending at 5000
            // starts at 4200.
            const int left = right ? column.BoxRight - metrics.horizontalAdvance(text) : column.BoxLeft;
            texts.push_back({QPoint(left, top), text});
        };
        for (const TReportColumn &column : columns)
            place(column, 0, page.TableTop);
        for (const TReportRow &row : page.Rows)
            for (const TReportColumn &column : columns)
                place(column, row.Index, row.Top);
        pages.push_back(std::move(texts));
        next = page.NextRow;
    } while (next < grid.RowCount());
    return pages;
}

// QPdfWriter drawing the placed texts, one line each, page by page.
void WriteTextsAsPdf(const std::vector<std::vector<TPlacedText>> &pages, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    SetPageUnits(painter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(8 * 2540.0 / 72.0));
    painter.setFont(font);
    // drawText places the baseline, so adding the ascent moves each text down from its top to its
    // baseline.
    const int ascent = painter.fontMetrics().ascent();
    for (size_t i = 0; i < pages.size(); ++i) {
        // newPage goes between pages: three pages take two calls.
        if (i > 0)
            writer.newPage();
        for (const TPlacedText &text : pages[i])
            painter.drawText(text.TopLeft + QPoint(0, ascent), text.Text);
    }
}

} // namespace

// The main window on a generated file, with the first account's 9,000 bookings listed.
struct TPrintBench {
    static int Run(int repeats);
};

int TPrintBench::Run(int repeats)
{
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents/Morva 1"));
    TGeneratorOptions options;
    options.Accounts = 3;
    options.Bookings = 9000;
    options.SingleAccount = true;
    GenerateDatabase(QDir::homePath() + QStringLiteral("/Documents/Morva 1/Morva.db"), options);
    TForm_Morva form;
    if (!form.FormCreate())
        return 1;
    form.FFirstStart = false;
    // A limit of 9000 lets the whole account load into the grid.
    Var().LimitCount = 9000;
    Var().CurrentKontoID = QStringLiteral("KN000001");
    form.LoadBuchungen();
    const TStringGridData &grid = *form.StringGrid_Buchungen;
    const QStringList header = {form.Label_Eingang_Betrag->text(), form.Label_Ausgang_Betrag->text(),
                                form.Label_Guthaben_Betrag->text()};
    TReportOptions reportOptions;
    reportOptions.Header = header;
    const auto placed = PlacedTexts(grid, TReportPainter(grid, reportOptions));
    QTemporaryDir dir;
    const QString baselineFile = dir.filePath(QStringLiteral("baseline.pdf"));
    const QString oursFile = dir.filePath(QStringLiteral("ours.pdf"));

    std::printf("\nreport of %d bookings, %zu pages on A4 landscape (processor ms)\n%-34s %10s %10s %9s\n",
                grid.RowCount() - 1, placed.size(), "case", "ours", "baseline", "ours/base");
    const double baseline = Median(repeats, [&] { WriteTextsAsPdf(placed, baselineFile); }, [] {});

    // Null until the first prepare. Each prepare drops the last dialog and makes a new one, so
    // each round builds into a fresh preview, and the last one stays for the PDF case.
    std::unique_ptr<TDLG_Preview> preview;
    const double build = Median(
        repeats,
        [&] {
            preview->CreatePreview(&grid, QStringLiteral("Girokonto"), header, QPageLayout::Landscape);
            TestSupport::WaitReady(preview->Preview());
        },
        [&] {
            preview.reset();
            preview = std::make_unique<TDLG_Preview>(&form);
        });
    Report("preview pages", build, baseline);
    // There is no prepare: every round saves the same preview over the same file.
    const double pdf = Median(repeats, [&] { preview->Preview()->SaveAsPDF(oursFile); }, [] {});
    Report("PDF file", pdf, baseline);
    std::printf("  (PDF sizes: ours %lld bytes, baseline %lld bytes)\n", QFileInfo(oursFile).size(),
                QFileInfo(baselineFile).size());
    return 0;
}

int RunPrintBench(int repeats) { return TPrintBench::Run(repeats); }
