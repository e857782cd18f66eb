/*
 * Tests the string grid, its colour set, rows read from a source and the kept text layouts. Single
 * cells are painted straight into images through DrawCell and checked pixel by pixel, while shown
 * grids are driven with keys and the mouse and grabbed. Model signals and paint events are counted
 * to check that filling and update blocks batch their view work. The helpers in the anonymous
 * namespace are shared by all tests; each test builds its own grid, and cleanup hides any tooltip
 * a test left behind.
 */
#include "TestSupport.h"

#include "ui/controls/VLMDsgCtrls.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QToolTip>

using TestSupport::TBoxRecorder;

namespace {

// The cell rectangle PaintCell hands to DrawCell; pixel checks use coordinates relative to it, so
// y = CellHeight is the line just below the cell.
constexpr int CellWidth = 60;
constexpr int CellHeight = 21;

// Paints one cell of the grid into an image one pixel larger than the cell, so that edges on
// the line below and beside it show too.
QImage PaintCell(TVLMDsgStringGrid &grid, int col, int row, TGridDrawState state,
                 int height = CellHeight)
{
    // For the 60 by 21 cell the image is 61 by 22, so x = 60 and y = 21 lie outside the cell
    // rectangle; the white fill shows where DrawCell drew nothing.
    QImage image(CellWidth + 1, height + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing through DrawCell with an explicit state needs no shown window, so these checks do
    // not depend on focus or the platform.
    grid.DrawCell(painter, col, row, QRect(0, 0, CellWidth, height), state);
    return image;
}

QColor Pixel(const QImage &image, int x, int y)
{
    // QColor built from a QRgb ignores its alpha, so the result compares equal to colours written
    // as QColor(0xRRGGBB).
    return QColor(image.pixel(x, y));
}

// True when a pixel of the area is clearly darker than the background (text was drawn there).
bool HasInk(const QImage &image, const QRect &area)
{
    // QRect bottom() and right() are the last pixels inside, so both loops are inclusive.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // White background has grey level 255 and never counts; any pixel below the middle of
            // the range does, which includes the dark parts of anti-aliased text.
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// A modern-style grid of titles and rows, as the booking list uses it.
void FillGrid(TVLMDsgStringGrid &grid, int rows)
{
    // The style comes first because the colour set stays black until a style is picked.
    grid.SetListViewStyle(dsModern);
    grid.SetColCount(4);
    // One extra row for the titles in row 0: FillGrid(grid, 3) gives four rows.
    grid.SetRowCount(rows + 1);
    // The default of one fixed column is removed, so column 0 holds data like the others.
    grid.SetFixedCols(0);
    grid.SetCells(0, 0, QStringLiteral("Nr"));
    // The bar splits a cell into two lines when painted and shows as a slash in the row hint; the
    // fourth column is left empty in data rows.
    grid.SetCells(1, 0, QStringLiteral("Buchungs|text"));
    grid.SetCells(2, 0, QStringLiteral("Betrag"));
    grid.SetCells(3, 0, QStringLiteral("Bemerkung"));
    for (int row = 1; row <= rows; ++row) {
        grid.SetCells(0, row, QString::number(row));
        grid.SetCells(1, row, QStringLiteral("Miete|Mai"));
        grid.SetCells(2, row, QStringLiteral("12,50"));
    }
}

} // namespace

// Slots run in their declared order; cleanup runs after each of them.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void styleColors_data();
    void styleColors();
    void singleColourUntilNextStyle();
    void startValues();
    void cellsAndObjects();
    void rowsFromASource();
    void columnLists();
    void insertRow_data();
    void insertRow();
    void deleteRow();
    void headerPainting();
    void headerEdgesMeetTheGridLines();
    void rowBackgrounds_data();
    void rowBackgrounds();
    void checkBoxes();
    void strikeAndInactive();
    void twoLineText();
    void keptLayoutsDrawAsDrawText_data();
    void keptLayoutsDrawAsDrawText();
    void selectionFollowsFocus();
    void rowTooltip();
    void paintingCostsVisibleRowsOnly();
    void fillingDoesNoPerCellViewWork();
    void updateBlockRepaintsWhatChanged();
    void cleanup();
};

// The fourteen colours of each row are in the order of the list built in styleColors: four header
// colours, two bar, two selected, two focused, the line and focused line colours, and two mods
// colours.
void TestStringGrid::styleColors_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QRgb>>("colors");
    QTest::newRow("dsStandard") << int(dsStandard)
                                << QList<QRgb>{0xE8EBEC, 0xDADFE2, 0xD2D7DC, 0xC6CDD4, 0xFFFFFF,
                                               0xFFFFFF, 0xDFE8F0, 0xC5D6E4, 0xCFE3F4, 0xAFD1EC,
                                               0x7B8B91, 0x4F5B60, 0xF0F0F0, 0xF0F0F0};
    QTest::newRow("dsWindows7") << int(dsWindows7)
                                << QList<QRgb>{0xE7EEF8, 0xCFDEF1, 0xCFDEF1, 0xE7EEF8, 0xFFFFFF,
                                               0xFFFFFF, 0xDFE8F0, 0xC5D6E4, 0xCFE3F4, 0xAFD1EC,
                                               0x7B8B91, 0x4F5B60, 0xECF5FC, 0xECF5FC};
    QTest::newRow("dsFlat") << int(dsFlat)
                            << QList<QRgb>{0xBDD3EC, 0xBDD3EC, 0xBDD2EC, 0xBDD3EC, 0xFFFFFF,
                                           0xFFFFFF, 0xCCDAEA, 0xCCDAEA, 0x9BCBFF, 0x9BCBFF,
                                           0x7B8B91, 0x4F5B60, 0xECF5FC, 0xECF5FC};
    QTest::newRow("dsWindows10") << int(dsWindows10)
                                 << QList<QRgb>{0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xFFFFFF,
                                                0xFFFFFF, 0xE1E1E1, 0xE1E1E1, 0xCCE6F7, 0xCCE6F7,
                                                0xD4D4D4, 0xADAEB0, 0xECF5FC, 0xECF5FC};
    QTest::newRow("dsModern") << int(dsModern)
                              << QList<QRgb>{0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xFFFFFF,
                                             0xFFFFFF, 0xDADADA, 0xDADADA, 0xCDE6F7, 0xCDE6F7,
                                             0xD4D4D4, 0xADAEB0, 0xECF5FC, 0xECF5FC};
}

void TestStringGrid::styleColors()
{
    QFETCH(int, style);
    QFETCH(QList<QRgb>, colors);
    TListViewColors set;
    // Setting a style changes all fourteen colours but must emit the change signal only once.
    QSignalSpy changed(&set, &TListViewColors::OnChangeColors);
    set.SetStyle(TDSGStyle(style));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(set.Style()), style);
    const QList<QColor> actual{set.HeaderColor1(), set.HeaderColor2(), set.HeaderColor3(),
                               set.HeaderColor4(), set.BarColor1(),    set.BarColor2(),
                               set.BarSelected1(), set.BarSelected2(), set.BarFocused1(),
                               set.BarFocused2(),  set.LineColor(),    set.LineFocused(),
                               set.ModsColor1(),   set.ModsColor2()};
    // Comparing names compares the #rrggbb form, so alpha plays no part.
    for (int i = 0; i < colors.size(); ++i)
        QCOMPARE(actual[i].name(), QColor(colors[i]).name());
}

// A single colour changed by hand holds and signals once, and setting the same style again still
// restores all colours of that style.
void TestStringGrid::singleColourUntilNextStyle()
{
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    QSignalSpy changed(grid.ListViewColors(), &TListViewColors::OnChangeColors);
    grid.ListViewColors()->SetBarFocused1(QColor(0x123456));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(grid.ListViewColors()->BarFocused1(), QColor(0x123456));
    grid.SetListViewStyle(dsModern);
    QCOMPARE(grid.ListViewColors()->BarFocused1(), QColor(0xCDE6F7));
    QCOMPARE(int(grid.ListViewStyle()), int(dsModern));
}

void TestStringGrid::startValues()
{
    TVLMDsgStringGrid grid;
    QCOMPARE(grid.DrawRows(), true);
    QCOMPARE(grid.DrawMods(), false);
    QCOMPARE(grid.HeaderFrame(), true);
    QCOMPARE(grid.ShowRowHint(), true);
    QCOMPARE(grid.BorderColor(), QColor(0x9FAEC2));
    QCOMPARE(grid.EditorColor(), QColor(0xE2E3CA));
    QCOMPARE(grid.EditorFont(), grid.font());
    QCOMPARE(int(grid.ListViewStyle()), int(dsStandard));
    QCOMPARE(grid.FillSelected(), true);
    QCOMPARE(grid.HideSelected(), false);
    // The colour set stays black until the owner picks a style.
    QCOMPARE(grid.ListViewColors()->HeaderColor1(), QColor(Qt::black));
    QCOMPARE(grid.ListViewColors()->ModsColor2(), QColor(Qt::black));

    // These options are the defaults; row selection is not among them, which is why
    // selectionFollowsFocus adds it.
    QCOMPARE(grid.Options(),
             TGridOptions(goVertLine | goHorzLine | goEditing | goTabs | goThumbTracking));
    QCOMPARE(grid.DefaultRowHeight(), 20);
    QCOMPARE(grid.font().family(), QStringLiteral("Arial"));
    QCOMPARE(grid.font().pointSize(), 10);
    QCOMPARE(grid.FontColor(), QColor(Qt::black));
    QCOMPARE(grid.palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.Row(), 1);
    // Default column width and no alignment, check or colour column for column 0.
    QCOMPARE(grid.ColWidths(0), 64);
    QCOMPARE(grid.GetColAlign(0), 0u);
    QVERIFY(!grid.GetCheckCol(0));
    QVERIFY(!grid.GetColorsCol(0));
}

void TestStringGrid::cellsAndObjects()
{
    TVLMDsgStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(3);
    grid.SetCells(5, 2, QStringLiteral("Bemerkung"));
    auto record = std::make_unique<TBuchungData>();
    record->BuchungID = QStringLiteral("BU000007");
    // The grid takes ownership of the record; Objects hands back a plain pointer into it, and a
    // cell without a record gives nullptr.
    grid.SetObjects(0, 2, std::move(record));
    QCOMPARE(grid.Cells(5, 2), QStringLiteral("Bemerkung"));
    QCOMPARE(grid.Objects(0, 2)->BuchungID, QStringLiteral("BU000007"));
    QCOMPARE(grid.Objects(0, 1), nullptr);
    // Outside the grid nothing is read or written.
    grid.SetCells(6, 0, QStringLiteral("x"));
    QCOMPARE(grid.Cells(6, 0), QString());
    QCOMPARE(grid.Cells(0, 3), QString());

    // A hidden column keeps its cells; the view hides it.
    grid.SetColWidths(5, -1);
    // A negative width is stored as given, while the view only hides the section.
    QCOMPARE(grid.ColWidths(5), -1);
    // View columns leave out the fixed columns: grid column 5 with one fixed column is header
    // section 4.
    QVERIFY(grid.horizontalHeader()->isSectionHidden(5 - grid.FixedCols()));

    // A row count at the fixed rows unfixes the title row, as an empty booking list has it.
    grid.SetRowCount(1);
    // With the row count equal to the one fixed row, no row stays fixed and the current row moves
    // to 0.
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.Row(), 0);
    // Shrinking drops the cells and record of the removed rows; growing again gives empty cells,
    // not the old ones.
    QCOMPARE(grid.Objects(0, 2), nullptr);
    grid.SetRowCount(3);
    QCOMPARE(grid.Cells(5, 2), QString());
    // Fixed rows are capped one below the row count: with three rows, five becomes two.
    grid.SetFixedRows(5);
    QCOMPARE(grid.FixedRows(), 2);
}

namespace {

// Rows "r0", "r1", ... whose cells read column and index; each row's column-0 cell has a record.
struct TCountingRows : TGridRowSource {
    // Source for AssignRows; Records holds one record per index so Object can hand out pointers
    // into it.
    explicit TCountingRows(int Rows) : Records(size_t(Rows)) {}
    int Count() const override { return int(Records.size()); }
    // Example: Cell(2, 3) reads "2/3", so the expected text tells which source index a grid row
    // reads from.
    QString Cell(int ACol, int AIndex) const override { return QStringLiteral("%1/%2").arg(ACol).arg(AIndex); }
    TBuchungData *Object(int ACol, int AIndex) override
    {
        if (ACol != 0)
            return nullptr;
        // The ID is written on each call from the index, so grid row 2 after one title row reads
        // index 1 and gives "BU1".
        Records[size_t(AIndex)].BuchungID = QStringLiteral("BU%1").arg(AIndex);
        return &Records[size_t(AIndex)];
    }
    std::vector<TBuchungData> Records;
};

} // namespace

void TestStringGrid::rowsFromASource()
{
    TVLMDsgStringGrid grid;
    grid.SetColCount(3);
    grid.SetCells(1, 0, QStringLiteral("Titel"));
    // AssignRows(1, …) fills the rows from row 1 on from the source: four source rows plus the
    // title row give five rows.
    auto source = std::make_shared<TCountingRows>(4);
    // The weak pointer lets the test see when the grid no longer holds the source.
    const std::weak_ptr<TCountingRows> held = source;
    grid.AssignRows(1, std::move(source));
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.Cells(1, 0), QStringLiteral("Titel"));
    QCOMPARE(grid.Cells(2, 4), QStringLiteral("2/3"));
    QCOMPARE(grid.Objects(0, 2)->BuchungID, QStringLiteral("BU1"));
    QCOMPARE(grid.Objects(1, 2), nullptr);
    // Model row 0 and column 1 are grid row 1 and column 2, because one row and one column are
    // fixed, so the text is Cell(2, 0) of the source.
    QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("2/0"));

    // A written row keeps its other cells and a copy of its record; the source stays as it was.
    grid.SetCells(1, 2, QStringLiteral("neu"));
    QCOMPARE(grid.Cells(1, 2), QStringLiteral("neu"));
    QCOMPARE(grid.Cells(2, 2), QStringLiteral("2/1"));
    QCOMPARE(grid.Objects(0, 2)->BuchungID, QStringLiteral("BU1"));
    // The written row holds its own copy of the record, not a pointer into the source's records.
    QVERIFY(grid.Objects(0, 2) != &held.lock()->Records[1]);
    QCOMPARE(held.lock()->Cell(1, 1), QStringLiteral("1/1"));

    // Rows move and go with their source index.
    grid.InsertRow(1);
    QCOMPARE(grid.Cells(1, 1), QString());
    QCOMPARE(grid.Cells(1, 2), QStringLiteral("1/0"));
    // Deleting that row brings the written row back to row 2; the rows are now the inserted one,
    // the written one, index 2 and index 3.
    grid.DeleteRow(2);
    QCOMPARE(grid.Cells(1, 2), QStringLiteral("neu"));
    QCOMPARE(grid.RowCount(), 5);

    // Once no row reads from it, the source is let go; a new one replaces the rows after the titles.
    grid.SetRowCount(4);
    QVERIFY(!held.expired());
    grid.ClearRow(3);
    QVERIFY(held.expired());
    // An empty source leaves only the title row, which then is no longer fixed, as in
    // cellsAndObjects.
    grid.AssignRows(1, std::make_shared<TCountingRows>(0));
    QCOMPARE(grid.RowCount(), 1);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.Cells(1, 0), QStringLiteral("Titel"));
}

void TestStringGrid::columnLists()
{
    TVLMDsgStringGrid grid;
    // Column 3 is in both lists and ends up right aligned, so right wins over centre; the
    // duplicate 4 does no harm. By these checks 0 means none, 1 centre and 2 right.
    grid.SetAlignColsRight({0, 3});
    grid.SetAlignColsCenter({3, 4, 4});
    QCOMPARE(grid.GetColAlign(0), 2u);
    QCOMPARE(grid.GetColAlign(3), 2u);
    QCOMPARE(grid.GetColAlign(4), 1u);
    QCOMPARE(grid.GetColAlign(1), 0u);
    // Each setter replaces its list.
    grid.SetAlignColsRight({1});
    // Column 0 loses its right alignment and column 3 falls back to centre, because the centre
    // list still holds it.
    QCOMPARE(grid.GetColAlign(0), 0u);
    QCOMPARE(grid.GetColAlign(3), 1u);
    grid.SetAlignColsCenter({});
    QCOMPARE(grid.GetColAlign(4), 0u);

    grid.SetCheckCols({2});
    QVERIFY(grid.GetCheckCol(2));
    grid.SetColorCols({1, 2}, QColor(0x112233));
    QVERIFY(grid.GetColorsCol(2));
    // A colour column's data cells take the given colour as their first bar colour.
    QCOMPARE(grid.DataCellLook(2, 1, {}).Bar1, QColor(0x112233));
}

void TestStringGrid::insertRow_data()
{
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<QStringList>("expected");
    const QString empty;
    // Inserting at 0 still puts the new row after the titles, at row 1; inserting past the end
    // appends.
    QTest::newRow("before the first data row") << 0 << QStringList{"T", empty, "a", "b", "c"};
    QTest::newRow("in the middle") << 2 << QStringList{"T", "a", empty, "b", "c"};
    QTest::newRow("at the end") << 4 << QStringList{"T", "a", "b", "c", empty};
    QTest::newRow("beyond the end") << 9 << QStringList{"T", "a", "b", "c", empty};
}

void TestStringGrid::insertRow()
{
    QFETCH(int, insertAt);
    QFETCH(QStringList, expected);
    TVLMDsgStringGrid grid;
    grid.SetRowCount(4);
    const QStringList texts{"T", "a", "b", "c"};
    for (int row = 0; row < 4; ++row)
        grid.SetCells(1, row, texts[row]);
    grid.SetRow(2);
    grid.InsertRow(insertAt);
    QCOMPARE(grid.RowCount(), 5);
    QStringList actual;
    for (int row = 0; row < grid.RowCount(); ++row)
        actual << grid.Cells(1, row);
    QCOMPARE(actual, expected);
    // The current row stays at index 2 wherever the row was inserted, even above it.
    QCOMPARE(grid.Row(), 2);
}

void TestStringGrid::deleteRow()
{
    TVLMDsgStringGrid grid;
    grid.SetRowCount(4);
    for (int row = 0; row < 4; ++row)
        grid.SetCells(1, row, QString::number(row));
    grid.SetRow(3);
    // With four rows and current row 3, deleting row 1 leaves three rows and the current row
    // pulled back to 2.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(1, 1), QStringLiteral("2"));
    // The remembered row 3 is gone: the grid keeps its own current row within the rows.
    QCOMPARE(grid.Row(), 2);
    grid.SetRow(1);
    grid.DeleteRow(2);
    QCOMPARE(grid.Row(), 1);

    // The last data row is emptied, with its record, instead of removed.
    grid.SetObjects(0, 1, std::make_unique<TBuchungData>());
    // With only the title row and one data row, deleting row 1 empties it and frees its record;
    // the count stays 2.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.Cells(1, 1), QString());
    QCOMPARE(grid.Objects(0, 1), nullptr);
    // The title row is not a data row.
    grid.DeleteRow(0);
    QCOMPARE(grid.Cells(1, 0), QStringLiteral("0"));
}

void TestStringGrid::headerPainting()
{
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    const QImage framed = PaintCell(grid, 1, 0, gdFixed);
    // With the frame, the right column x = 59 and the line y = 21 below the cell take the style's
    // line colour; the inside takes its header colour.
    QCOMPARE(Pixel(framed, 1, 10), QColor(0xF1F1F1));
    QCOMPARE(Pixel(framed, 30, CellHeight - 1), QColor(0xF1F1F1));
    QCOMPARE(Pixel(framed, CellWidth - 1, 5), QColor(0xD4D4D4));
    QCOMPARE(Pixel(framed, 5, CellHeight), QColor(0xD4D4D4));

    grid.SetHeaderFrame(false);
    const QImage plain = PaintCell(grid, 1, 0, gdFixed);
    // Without the frame the header colour reaches the right edge and nothing is drawn below the
    // cell.
    QCOMPARE(Pixel(plain, CellWidth - 1, 5), QColor(0xF1F1F1));
    QCOMPARE(Pixel(plain, 5, CellHeight), QColor(Qt::white));

    // The standard style shades the upper third and the rest in two gradients.
    grid.SetListViewStyle(dsStandard);
    const QImage shaded = PaintCell(grid, 1, 0, gdFixed);
    // For a 21-pixel cell the second gradient starts at y = 7, where the third header colour
    // shows.
    QCOMPARE(Pixel(shaded, 1, 0), QColor(0xE8EBEC));
    QCOMPARE(Pixel(shaded, 1, CellHeight / 3), QColor(0xD2D7DC));
}

// On screen the vertical edges of the header cells continue the grid lines of the body.
void TestStringGrid::headerEdgesMeetTheGridLines()
{
    TVLMDsgStringGrid grid;
    FillGrid(grid, 3);
    grid.SetFixedCols(1);
    // Rows 4 and 5 are empty, so the sampled body line meets only grid lines and no text.
    grid.SetRowCount(6); // rows 4 and 5 are empty: only lines are drawn there
    for (int col = 0; col < 4; ++col)
        grid.SetColWidths(col, 40 + 10 * col);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.grab().toImage();
    const int headerY = grid.horizontalHeader()->mapTo(&grid, QPoint(0, 1)).y();
    // y = 4 × 21 + 10 = 94 in the viewport falls inside the fifth body row, which is empty.
    const int bodyY = grid.viewport()->mapTo(&grid, QPoint(0, 4 * (grid.DefaultRowHeight() + 1) + 10)).y();
    QList<int> headerEdges, bodyLines, sideEdges;
    for (int x = 0; x < image.width(); ++x) {
        if (Pixel(image, x, headerY) == QColor(0xD4D4D4))
            headerEdges.append(x);
        if (Pixel(image, x, bodyY) == QColor(0xC0C0C0))
            bodyLines.append(x);
        else if (Pixel(image, x, bodyY) == QColor(0xD4D4D4))
            sideEdges.append(x);
    }
    // Three data columns give three body lines; the one fixed column gives one edge in the frame
    // colour.
    QCOMPARE(bodyLines.size(), 3);
    QCOMPARE(sideEdges.size(), 1);
    // Each header edge sits at the same x as a body line or the fixed column's edge, in the same
    // order.
    QCOMPARE(headerEdges, QList<int>() << sideEdges << bodyLines);
}

void TestStringGrid::rowBackgrounds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("drawMods");
    QTest::addColumn<QRgb>("expected");
    // With DrawMods odd rows take the style's first mods colour and even rows stay white.
    QTest::newRow("odd row tinted") << 1 << false << true << QRgb(0xECF5FC);
    QTest::newRow("even row white") << 2 << false << true << QRgb(0xFFFFFF);
    QTest::newRow("no tint without DrawMods") << 3 << false << false << QRgb(0xFFFFFF);
    // Selected without focus takes the first selected-bar colour.
    QTest::newRow("selected odd row, no focus") << 3 << true << true << QRgb(0xDADADA);
}

void TestStringGrid::rowBackgrounds()
{
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(bool, drawMods);
    QFETCH(QRgb, expected);
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    grid.SetDrawMods(drawMods);
    const QImage image = PaintCell(grid, 1, row, selected ? gdSelected : TGridDrawState());
    // Two opposite corners show the whole cell is filled, not only part of it.
    QCOMPARE(Pixel(image, 1, 1), QColor(expected));
    QCOMPARE(Pixel(image, CellWidth - 1, CellHeight - 1), QColor(expected));
}

void TestStringGrid::checkBoxes()
{
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    grid.SetCheckCols({1});
    // Height 21: side 15, box from (23, 3) to (37, 17).
    grid.SetCells(1, 1, QStringLiteral("x"));
    const QImage ticked = PaintCell(grid, 1, 1, {});
    // The box border shows on its left, right and bottom edges in the same colour.
    QCOMPARE(Pixel(ticked, 23, 10), QColor(0x515151));
    QCOMPARE(Pixel(ticked, 37, 10), QColor(0x515151));
    QCOMPARE(Pixel(ticked, 30, 17), QColor(0x515151));
    QCOMPARE(Pixel(ticked, 25, 9), QColor(0xF8F8F8));
    QCOMPARE(Pixel(ticked, 30, 10), QColor(0x0BA365));
    // x = 22 is just left of the box, so nothing was drawn there.
    QCOMPARE(Pixel(ticked, 22, 10), QColor(Qt::white));

    // Blank text counts as unticked: the centre shows the inner fill instead of the tick.
    grid.SetCells(1, 1, QStringLiteral("  "));
    const QImage empty = PaintCell(grid, 1, 1, {});
    QCOMPARE(Pixel(empty, 23, 10), QColor(0x515151));
    QCOMPARE(Pixel(empty, 30, 10), QColor(0xF8F8F8));
}

void TestStringGrid::strikeAndInactive()
{
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    // Column 3 marks the struck rows and column 4 holds the key that keeps a row active.
    grid.SetStrikeCol(3);
    grid.SetActiveRows(4, QColor(0x706F77), true);
    grid.SetCells(1, 1, QStringLiteral("i"));
    grid.SetCells(3, 1, QStringLiteral("erledigt"));
    grid.SetCells(4, 1, QStringLiteral("aktiv"));
    // Middle of the first text line, whose top sits at y = 1.
    const int strikeY = 1 + QFontMetrics(grid.font()).height() / 2;
    const QImage struck = PaintCell(grid, 1, 1, {});
    // The line runs across the whole text area, far beyond the short text.
    QCOMPARE(Pixel(struck, CellWidth - 3, strikeY), QColor(Qt::black));
    // The strike line stops two pixels before the cell's right edge.
    QCOMPARE(Pixel(struck, CellWidth - 2, strikeY), QColor(Qt::white));
    // The marker column itself is not struck.
    const QImage marker = PaintCell(grid, 3, 1, {});
    QCOMPARE(Pixel(marker, CellWidth - 3, strikeY), QColor(Qt::white));

    // An empty key cell makes the row inactive: its text and line turn grey.
    grid.SetCells(4, 1, QString());
    // DataCellLook gives the colours without painting, so the inactive colour can be checked
    // directly.
    QCOMPARE(grid.DataCellLook(1, 1, {}).FontColor, QColor(0x706F77));
    const QImage inactive = PaintCell(grid, 1, 1, {});
    QCOMPARE(Pixel(inactive, CellWidth - 3, strikeY), QColor(0x706F77));
    // Switching the rule off brings the row back to black text though the key cell is still empty.
    grid.SetActiveRows(4, QColor(0x706F77), false);
    QCOMPARE(grid.DataCellLook(1, 1, {}).FontColor, QColor(Qt::black));
}

void TestStringGrid::twoLineText()
{
    TVLMDsgStringGrid grid;
    grid.SetListViewStyle(dsModern);
    const int lineHeight = QFontMetrics(grid.font()).height();
    // Room for two text lines plus four pixels; secondLine covers only where the second line is
    // drawn.
    const int height = 2 * lineHeight + 4;
    const QRect secondLine(2, 1 + lineHeight, CellWidth - 4, height - 3 - lineHeight);

    grid.SetCells(1, 0, QStringLiteral("Buchungs|text"));
    grid.SetCells(1, 1, QStringLiteral("Miete|Mai|Juni"));
    grid.SetCells(2, 0, QStringLiteral("Buchungstext"));
    QVERIFY(HasInk(PaintCell(grid, 1, 0, gdFixed, height), secondLine));
    QVERIFY(HasInk(PaintCell(grid, 1, 1, {}, height), secondLine));
    // Without a bar the text stays on one line, so the second line area has no ink.
    QVERIFY(!HasInk(PaintCell(grid, 2, 0, gdFixed, height), secondLine));
}

void TestStringGrid::keptLayoutsDrawAsDrawText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("drawn");
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("left") << QStringLiteral("Miete Mai & Co") << left << false << 120 << true;
    QTest::newRow("right amount") << QStringLiteral("-1.234,50 €") << right << false << 72 << true;
    QTest::newRow("right italic") << QStringLiteral("Vorgemerkt: Äpfel") << right << true << 150 << true;
    QTest::newRow("centre") << QStringLiteral("Nr") << centre << false << 33 << true;
    QTest::newRow("same text, other font") << QStringLiteral("Miete Mai & Co") << left << true << 120 << true;
    // Text wider than the area or holding a line break makes DrawLine return false and draw
    // nothing.
    QTest::newRow("too wide") << QStringLiteral("Eine sehr lange Bemerkung") << left << false << 40 << false;
    QTest::newRow("line break") << QStringLiteral("zwei\nZeilen") << left << false << 120 << false;
}

// A kept layout draws the same pixels as the text drawn afresh; a text that does not fit on one
// line is left to the caller.
void TestStringGrid::keptLayoutsDrawAsDrawText()
{
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(bool, italic);
    QFETCH(int, width);
    QFETCH(bool, drawn);
    // A fixed pixel size keeps the layout apart from the grid's own font.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setItalic(italic);
    const QRect area(3, 2, width, 17);
    auto paint = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(width + 6, 21, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(0x616161));
        draw(painter);
        return image;
    };
    TTextLayouts layouts;
    // Laid out with the other font first, so that the layouts of both are kept apart.
    paint([&](QPainter &painter) {
        QFont other = font;
        other.setItalic(!italic);
        painter.setFont(other);
        layouts.DrawLine(painter, area, Qt::Alignment(align), text);
    });
    // The first round may lay the text out afresh and the second uses the kept layout; both must
    // match plain drawText.
    for (int round = 0; round < 2; ++round) {
        bool result = false;
        const QImage kept = paint([&](QPainter &painter) {
            result = layouts.DrawLine(painter, area, Qt::Alignment(align), text);
        });
        QCOMPARE(result, drawn);
        if (!drawn)
            return;
        const QImage fresh = paint([&](QPainter &painter) {
            // drawText with AlignTop is the reference the kept layout must match pixel for pixel.
            painter.drawText(area, align | Qt::AlignTop, text);
        });
        QCOMPARE(kept, fresh);
    }
}

void TestStringGrid::selectionFollowsFocus()
{
    TVLMDsgStringGrid grid;
    FillGrid(grid, 20);
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.SetDrawMods(true);
    grid.resize(400, 300);
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.SetRow(3);

    // Each row takes its height plus one grid line: 21 pixels for the default 20.
    const int pitch = grid.DefaultRowHeight() + 1;
    const int headerHeight = grid.horizontalHeader()->height();
    const auto rowPixel = [&](int row) {
        const QImage image = grid.viewport()->grab().toImage();
        // Viewport row 0 is grid row 1, so a row's pixel is sampled 5 pixels into its band.
        return QColor(image.pixel(200, (row - 1) * pitch + 5));
    };
    QCOMPARE(headerHeight, pitch);
    // The current row with focus shows the focused colour; row 1 shows the mods tint and row 2
    // white.
    QCOMPARE(rowPixel(3), QColor(0xCDE6F7));
    QCOMPARE(rowPixel(1), QColor(0xECF5FC));
    QCOMPARE(rowPixel(2), QColor(Qt::white));

    // Down moves one row, End to the last row 20 and Home to the first data row, and the focused
    // colour follows.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.Row(), 4);
    QTest::keyClick(&grid, Qt::Key_End);
    QCOMPARE(grid.Row(), 20);
    QTest::keyClick(&grid, Qt::Key_Home);
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(rowPixel(1), QColor(0xCDE6F7));

    grid.clearFocus();
    // Losing focus turns the current row to the selected colour.
    QCOMPARE(rowPixel(1), QColor(0xDADADA));

    // The outer border and the flat header with its frame line.
    const QImage whole = grid.grab().toImage();
    // Both corners of the whole widget show the border colour.
    QCOMPARE(QColor(whole.pixel(0, 0)), QColor(0x9FAEC2));
    QCOMPARE(QColor(whole.pixel(399, 299)), QColor(0x9FAEC2));
    QCOMPARE(QColor(whole.pixel(60, 3)), QColor(0xF1F1F1));
    QCOMPARE(QColor(whole.pixel(60, 1 + grid.DefaultRowHeight())), QColor(0xD4D4D4));

    // A single colour shows at once.
    grid.ListViewColors()->SetBarSelected1(QColor(0x102030));
    grid.ListViewColors()->SetBarSelected2(QColor(0x102030));
    // Both selected colours must be set for the row to show one plain colour.
    QCOMPARE(rowPixel(1), QColor(0x102030));
}

void TestStringGrid::rowTooltip()
{
    // The recorder checks at the end that moving the mouse shows no message box.
    TBoxRecorder boxes;
    TVLMDsgStringGrid grid;
    FillGrid(grid, 5);
    grid.SetCells(3, 2, QStringLiteral("Notiz"));
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const int pitch = grid.DefaultRowHeight() + 1;
    const auto moveTo = [&](int row, int x) {
        QTest::mouseMove(grid.viewport(), QPoint(x, (row - 1) * pitch + 5));
    };
    moveTo(2, 10);
    // The hint lists each title and cell as "title: text" with CR LF, bars shown as slashes; row 3
    // has no Bemerkung line because its cell is empty.
    QCOMPARE(grid.Hint(), QStringLiteral("Nr: 2\r\nBuchungs/text: Miete/Mai\r\n"
                                         "Betrag: 12,50\r\nBemerkung: Notiz\r\n"));
    // The tooltip must stay up while the pointer moves within the same row.
    QToolTip::showText(grid.viewport()->mapToGlobal(QPoint(10, 30)), grid.Hint(), &grid);
    moveTo(2, 150);
    QTest::qWait(400);
    QVERIFY(QToolTip::isVisible());
    moveTo(3, 150);
    // Moving to another row hides it, and the hint follows the new row.
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(grid.Hint(), QStringLiteral("Nr: 3\r\nBuchungs/text: Miete/Mai\r\nBetrag: 12,50\r\n"));

    // Below the last row there is no cell and no hint.
    moveTo(10, 150);
    // Row 10 is past the five data rows, so there is no cell and the hint is empty.
    QCOMPARE(grid.Hint(), QString());
    QVERIFY(boxes.AllAsExpected());
}

void TestStringGrid::paintingCostsVisibleRowsOnly()
{
    TVLMDsgStringGrid grid;
    FillGrid(grid, 100000);
    grid.resize(500, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    int painted = 0;
    // Counting OnDrawCell calls measures how many cells a repaint draws.
    grid.OnDrawCell = [&](int, int, const QRect &, TGridDrawState, QPainter &) { ++painted; };

    // Rows that fit in the viewport at a pitch of 21, plus one for a partly shown row.
    const int visibleRows = grid.viewport()->height() / (grid.DefaultRowHeight() + 1) + 1;
    grid.viewport()->repaint();
    QVERIFY(painted > 0);
    // The bound depends only on the viewport, not on the 100000 rows.
    QVERIFY2(painted <= visibleRows * grid.ColCount(), qPrintable(QString::number(painted)));

    grid.SetRow(99999);
    painted = 0;
    grid.viewport()->repaint();
    QVERIFY(painted <= visibleRows * grid.ColCount());
    // SetRow scrolls the row into view, so the middle of the viewport shows rows near the end.
    QCOMPARE(grid.rowAt(grid.viewport()->height() / 2) > 99000, true);
}

void TestStringGrid::fillingDoesNoPerCellViewWork()
{
    TVLMDsgStringGrid grid;
    grid.SetColCount(6);
    grid.resize(500, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QAbstractItemModel *model = grid.model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanges(model, &QAbstractItemModel::headerDataChanged);

    // Sized once, then filled cell by cell, as the booking list reloads.
    grid.SetRowCount(9001);
    grid.SetCells(1, 0, QStringLiteral("Titel"));
    for (int row = 1; row <= 9000; ++row) {
        for (int col = 0; col < 6; ++col)
            grid.SetCells(col, row, QStringLiteral("Zelle"));
    }
    QCOMPARE(resets.count(), 1);
    QCoreApplication::processEvents();
    // After the event loop runs, the 54000 cell writes come out as one dataChanged.
    QCOMPARE(changes.count(), 1);
    // One for the titles, one for the fixed column.
    QCOMPARE(headerChanges.count(), 2);
    // The model leaves out the fixed title row: 9001 grid rows give 9000 model rows.
    QCOMPARE(model->rowCount(), 9000);

    // Between BeginUpdate and EndUpdate the view hears of nothing until the end.
    resets.clear();
    changes.clear();
    grid.BeginUpdate();
    grid.SetRowCount(2);
    grid.SetRowCount(5001);
    for (int row = 1; row <= 5000; ++row)
        grid.SetCells(1, row, QStringLiteral("neu"));
    grid.SetRow(5000);
    QCoreApplication::processEvents();
    // Neither resizing nor the cell writes reach the model before EndUpdate, even with the event
    // loop run.
    QCOMPARE(resets.count() + changes.count(), 0);
    grid.EndUpdate();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model->rowCount(), 5000);
    // Model row 4999, column 0 is grid row 5000, column 1, because one row and one column are
    // fixed.
    QCOMPARE(model->data(model->index(4999, 0)).toString(), QStringLiteral("neu"));
    // The row made current during the update is scrolled into view at its end.
    QCOMPARE(grid.currentIndex().row(), 4999);
    QVERIFY(grid.rowAt(grid.viewport()->height() / 2) > 4900);
}

// An update block draws the rows and their numbers anew at its end; the titles only when one
// of them changed within it, and the whole grid when its look did.
void TestStringGrid::updateBlockRepaintsWhatChanged()
{
    TVLMDsgStringGrid grid;
    FillGrid(grid, 50);
    grid.SetFixedCols(1);
    grid.resize(500, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Counts paint events per widget and returns false, so painting goes on as usual.
    struct TPaints : QObject {
        QMap<QObject *, int> Count;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++Count[watched];
            return false;
        }
    } paints;
    QWidget *rows = grid.viewport(), *numbers = grid.verticalHeader()->viewport(),
            *titles = grid.horizontalHeader()->viewport();
    for (QWidget *part : {rows, numbers, titles})
        part->installEventFilter(&paints);
    // The first processEvents flushes paints left over from earlier work before the count is
    // cleared; the last one delivers the repaints the block queued.
    auto block = [&](const std::function<void()> &change) {
        QCoreApplication::processEvents();
        paints.Count.clear();
        grid.BeginUpdate();
        change();
        grid.EndUpdate();
        QCoreApplication::processEvents();
    };

    block([&] { grid.SetCells(2, 5, QStringLiteral("neu")); });
    QVERIFY(paints.Count.value(rows) > 0);
    QVERIFY(paints.Count.value(numbers) > 0);
    // A data cell change repaints rows and row numbers but not the titles.
    QCOMPARE(paints.Count.value(titles), 0);

    block([&] { grid.SetCells(2, 0, QStringLiteral("Titel neu")); });
    QVERIFY(paints.Count.value(titles) > 0);
    // Grid column 2 is title section 1, as one column is fixed.
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Titel neu"));

    // Changing DrawMods changes the look, so titles and rows are both repainted.
    block([&] { grid.SetDrawMods(!grid.DrawMods()); });
    QVERIFY(paints.Count.value(titles) > 0);
    QVERIFY(paints.Count.value(rows) > 0);
}

void TestStringGrid::cleanup()
{
    // Hides the tooltip shown in rowTooltip so it does not stay up into later tests.
    QToolTip::hideText();
}

MORVA_TEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
