#include "OutputBench.h"
#include "Timing.h"

#include "core/data/GridCSV.h"
#include "core/data/StringGridData.h"
#include "ui/output/ExportCSV.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int Rows = 9000;

// The booking list of one account as the main window fills it: running number, date, invoice,
// amount, booking text and a note on every third row, income and expense mixed.
void FillGrid(TStringGridData &grid)
{
    static const char *texts[] = {"Einkauf Lebensmittel", "Miete", "Gehalt", "Tankstelle",
                                  "Stromabschlag", "Geschenk für Oma", "Überweisung \"Urlaub\"",
                                  "Bäckerei Müller"};
    grid.SetColCount(6);
    grid.SetRowCount(Rows + 1);
    const QStringList titles{"Nr", "Datum", "Rechnung", "Betrag", "Buchungstext", "Bemerkung"};
    for (int c = 0; c < 6; ++c)
        grid.SetCells(c, 0, titles[c]);
    const QDate start(2020, 1, 1);
    for (int r = 1; r <= Rows; ++r) {
        grid.SetCells(0, r, QString::number(r));
        grid.SetCells(1, r, start.addDays(r / 5).toString(QStringLiteral("dd.MM.yyyy")));
        grid.SetCells(2, r, QStringLiteral("RE-%1").arg(r, 6, 10, QChar(u'0')));
        grid.SetCells(3, r, QStringLiteral("%1,%2").arg(r % 2000).arg(r % 100, 2, 10, QChar(u'0')));
        grid.SetCells(4, r, QString::fromUtf8(texts[r % 8]));
        if (r % 3 == 0)
            grid.SetCells(5, r, QStringLiteral("Bar bezahlt, Beleg liegt im Ordner für %1.\r\nRückfrage bei der Bank: erledigt").arg(r));
        auto booking = std::make_unique<TBuchungData>();
        booking->Art = r % 4 == 0 ? 1 : 2;
        grid.SetObjects(0, r, std::move(booking));
    }
}

// Median milliseconds of fn over the rounds, by wall time (the cases wait for the disk) or by
// the thread's processor time.
double Median(int repeats, bool wall, const std::function<void()> &fn)
{
    return MedianMs(repeats, fn, {}, wall ? TClock::Wall : TClock::Cpu);
}

} // namespace

int BenchOutput(int repeats)
{
    TStringGridData grid;
    FillGrid(grid);
    const QString path = QDir::homePath() + QStringLiteral("/export.csv");
    const QByteArray bytes = GridAsCSV(grid);

    const double ours = Median(repeats, true, [&] { SaveGridAsCSV(grid, path, false); });
    const double baseline = Median(repeats, true, [&] {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    });
    // Where the time goes: the conversion of the cells alone, and the same bytes written beside
    // the file, flushed to disk and renamed over it.
    const double conversion = Median(repeats, false, [&] { GridAsCSV(grid); });
    const double saveFile = Median(repeats, true, [&] {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    });
    const double flushed = Median(repeats, true, [&] {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.flush();
        ::fsync(file.handle());
    });
    QFile::remove(path);

    std::printf("\nCSV export of %d rows, %.0f KB (median of %d rounds, wall ms)\n", Rows,
                double(bytes.size()) / 1024.0, repeats);
    std::printf("%-44s %10s %10s %9s\n", "case", "ours", "baseline", "ours/base");
    std::printf("%-44s %10.2f %10.2f %9.2f\n", "export beside one QFile::write", ours, baseline,
                ours / baseline);
    std::printf("  cells to Windows-1252 text alone (processor ms)  %8.2f\n", conversion);
    std::printf("  same bytes by QSaveFile (flushed, renamed)       %8.2f\n", saveFile);
    std::printf("  same bytes by one QFile::write and fsync         %8.2f\n", flushed);
    std::fflush(stdout);
    return 0;
}
