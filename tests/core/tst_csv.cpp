/*
 * Tests the CSV export of a string grid. FillGrid builds the booking list's grid from rows of
 * cells and optional record kinds. Each case compares both the bytes from GridAsCSV and the file
 * from WriteGridAsCSV with a fixture that Expected reads from the CSV_FIXTURES folder. Other slots
 * check how WithCsvExtension renames paths, that an existing file is replaced, and the German
 * message given when the target folder does not exist.
 */
#include "CoreTestSupport.h"

#include "core/data/GridCSV.h"
#include "core/data/StringGridData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One booking row: its six cells and the kind of its record (0: the row has none).
struct TRow {
    QStringList Cells;
    int Art = 0;
};

// The booking list's grid: the six titles in row 0, then the rows.
void FillGrid(TStringGridData &grid, const QList<TRow> &rows)
{
    grid.SetColCount(6);
    // One grid row per booking plus the title row, so three bookings give a grid of four rows.
    grid.SetRowCount(1 + int(rows.size()));
    const QStringList titles{"Nr", "Datum", "Rechnung", "Betrag", "Buchungstext", "Bemerkung"};
    for (int c = 0; c < 6; ++c)
        grid.SetCells(c, 0, titles[c]);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 6; ++c)
            grid.SetCells(c, r + 1, rows[r].Cells.value(c));
        // Only a nonzero Art gets a record. It sits in column 0 of grid row r + 1, one below the
        // list index because row 0 holds the titles, and the unique_ptr is moved into the grid.
        if (rows[r].Art) {
            auto booking = std::make_unique<TBuchungData>();
            booking->Art = rows[r].Art;
            grid.SetObjects(0, r + 1, std::move(booking));
        }
    }
}

QByteArray Expected(const QString &name)
{
    QFile file(QStringLiteral(CSV_FIXTURES "/") + name);
    // qFatal ends the whole test program instead of failing a single row, since no comparison is
    // possible without the fixture.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets QTest carry a list of TRow in a data column.
Q_DECLARE_METATYPE(QList<TRow>)

class Test_csv : public QObject {
    Q_OBJECT

private slots:
    // The file byte for byte against the expected files of the fixtures folder.
    void writesTheGridByteForByte_data()
    {
        QTest::addColumn<QList<TRow>>("rows");
        QTest::addColumn<bool>("hideRemark");
        QTest::addColumn<QString>("expected");
        const QList<TRow> incomeExpense{
            {{"1", "01.03.2026", "R-17", "1.234,56", "Gehalt", ""}, 1},
            {{"2", "02.03.2026", "", "12,50", "Miete", "bar bezahlt"}, 2},
            {{"3", "03.03.2026", "", "7,00", "Ohne Beleg", ""}, 0}, // no record: no sign
        };
        QTest::newRow("title row only") << QList<TRow>{} << false << "title_only.csv";
        QTest::newRow("income, expense, row without record") << incomeExpense << false << "income_expense.csv";
        // Expects the same fixture as the visible case, so a column width of -1 for the remark
        // column must not change the output.
        QTest::newRow("remark column hidden") << incomeExpense << true << "income_expense.csv";
        QTest::newRow("quote, semicolon, line break, umlauts, euro, outside Windows-1252")
            << QList<TRow>{
                   {{"1", "04.03.2026", "Miete \"Mai\"", "800,00", "a;b", "Zeile 1\r\nZeile 2"}, 2},
                   {{"2", "05.03.2026", "Größe äöüß ÄÖÜ", "5,00", "5 € Trinkgeld",
                     "Ω, \U0001F600 und „…“"},
                    1},
               }
            << false << "special_characters.csv";
    }
    void writesTheGridByteForByte()
    {
        QFETCH(QList<TRow>, rows);
        QFETCH(bool, hideRemark);
        QFETCH(QString, expected);
        TStringGridData grid;
        FillGrid(grid, rows);
        if (rows.isEmpty())
            grid.SetFixedRows(0); // a grid of its title row alone
        if (hideRemark)
            grid.SetColWidths(5, -1);
        QCOMPARE(grid.RowCount(), 1 + rows.size());
        QCOMPARE(GridAsCSV(grid), Expected(expected));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Girokonto.csv"));
        // The written file must match the same fixture as the string form, so writing may add no
        // bytes of its own.
        QVERIFY(WriteGridAsCSV(grid, path));
        QCOMPARE(ReadFile(path), Expected(expected));
    }

    void csvExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/tmp/Girokonto" << "/tmp/Girokonto.csv";
        QTest::newRow(".csv") << "/tmp/Girokonto.csv" << "/tmp/Girokonto.csv";
        QTest::newRow(".CSV") << "/tmp/Girokonto.CSV" << "/tmp/Girokonto.CSV";
        QTest::newRow(".Csv") << "/tmp/Girokonto.Csv" << "/tmp/Girokonto.Csv";
        // Only a .csv ending, in any letter case, is kept. Any other extension gets .csv appended
        // after it, and neither a dot in a folder name nor a name merely ending in csv counts as
        // the extension.
        QTest::newRow("another extension") << "/tmp/Girokonto.txt" << "/tmp/Girokonto.txt.csv";
        QTest::newRow("dot in a folder name") << "/tmp/a.csv/Girokonto" << "/tmp/a.csv/Girokonto.csv";
        QTest::newRow("name ending in csv") << "/tmp/Girokontocsv" << "/tmp/Girokontocsv.csv";
    }
    void csvExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(WithCsvExtension(chosen), written);
    }

    // An existing file is replaced whole, also by a shorter one; no file is left beside it.
    void replacesAnExistingFileCompletely()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Girokonto.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 4096 bytes is longer than the title-only output, so leftover bytes would show if the
        // file were overwritten in place instead of truncated.
        old.write(QByteArray(4096, 'x'));
        old.close();
        TStringGridData grid;
        FillGrid(grid, {});
        grid.SetFixedRows(0);
        QVERIFY(WriteGridAsCSV(grid, path));
        QCOMPARE(ReadFile(path), Expected(QStringLiteral("title_only.csv")));
        // Hidden files are listed too, so a temporary file left beside the target would also be
        // caught.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Girokonto.csv"});
    }

    void failureIsExplainedInGerman()
    {
        TStringGridData grid;
        FillGrid(grid, {});
        QTemporaryDir dir;
        // The subfolder fehlt is never created, so the write has to fail.
        const QString path = dir.filePath(QStringLiteral("fehlt/Girokonto.csv"));
        QString error;
        QVERIFY(!WriteGridAsCSV(grid, path, &error));
        QCOMPARE(error, QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n"
                                       "Den Ordner \"%2\" gibt es nicht.")
                            .arg(path, dir.filePath(QStringLiteral("fehlt"))));
        // A failed write leaves no file at the chosen path.
        QVERIFY(!QFile::exists(path));
    }
};

MORVA_CORE_TEST_MAIN(Test_csv)
#include "tst_csv.moc"
