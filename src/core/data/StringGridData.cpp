/*
 * Holds the grid's cells, attached records, column widths, fixed row and column counts and current
 * cell. A row either owns its cells and records, or, when its Source is 0 or more, reads them by
 * that index from a shared TGridRowSource. Writing to such a row first copies it into owned
 * storage (OwnRow), and the source is dropped once no row refers to it (ReleaseSource). Setters
 * clamp so that the fixed counts stay below the row and column counts and the current cell stays
 * outside the fixed part. They then call CellChanged, LayoutChanged or CurrentChanged, which do
 * nothing here.
 */
#include "core/data/StringGridData.h"

#include <algorithm>

// Starts with five empty rows and five column widths of 64.
TStringGridData::TStringGridData()
    : FRows(5), FColWidths(5, 64)
{
}

TStringGridData::~TStringGridData() = default;

void TStringGridData::SetRowCount(int Value)
{
    // At least one row always stays, so RowCount() - 1, the upper bound of the clamps, never falls
    // below 0.
    Value = std::max(Value, 1);
    if (Value == RowCount())
        return;
    const bool shrinks = Value < RowCount();
    FRows.resize(size_t(Value));
    // Shrinking can cut away the last rows that read from the source, and the source is then
    // dropped.
    if (shrinks)
        ReleaseSource();
    // Example: with 3 fixed rows, shrinking to 2 rows leaves 1 fixed row.
    FFixedRows = std::min(FFixedRows, Value - 1);
    ClampCurrent();
    LayoutChanged();
}

void TStringGridData::AssignRows(int AFirstRow, std::shared_ptr<TGridRowSource> ASource)
{
    // Rows from AFirstRow on are replaced. The rows kept before it are copied out of the old
    // source first, since that source is replaced next. Example: AFirstRow 1 with 10 source rows
    // gives 11 rows, and row 0 keeps its own cells.
    AFirstRow = std::clamp(AFirstRow, 0, RowCount());
    FRows.resize(size_t(AFirstRow));
    for (TRowData &row : FRows)
        OwnRow(row);
    FSource = std::move(ASource);
    const int count = FSource ? FSource->Count() : 0;
    // Even an empty or null source leaves one row.
    FRows.resize(size_t(std::max(AFirstRow + count, 1)));
    for (int index = 0; index < count; ++index)
        FRows[size_t(AFirstRow + index)].Source = index;
    // Drops the new source at once when it has no rows.
    ReleaseSource();
    FFixedRows = std::min(FFixedRows, RowCount() - 1);
    ClampCurrent();
    LayoutChanged();
}

void TStringGridData::SetColCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FColCount)
        return;
    FColCount = Value;
    // New columns take the default width. Rows are not widened here, and a cell beyond a row's
    // stored size reads as empty.
    FColWidths.resize(size_t(Value), FDefaultColWidth);
    for (TRowData &row : FRows) {
        // Shrinking destroys the stored cells and records of owned rows beyond the new count.
        if (row.Cells.size() > size_t(Value))
            row.Cells.resize(size_t(Value));
        if (row.Objects.size() > size_t(Value))
            row.Objects.resize(size_t(Value));
    }
    FFixedCols = std::min(FFixedCols, Value - 1);
    ClampCurrent();
    LayoutChanged();
}

void TStringGridData::SetFixedRows(int Value)
{
    Value = std::clamp(Value, 0, RowCount() - 1);
    if (Value == FFixedRows)
        return;
    FFixedRows = Value;
    ClampCurrent();
    LayoutChanged();
}

void TStringGridData::SetFixedCols(int Value)
{
    Value = std::clamp(Value, 0, FColCount - 1);
    if (Value == FFixedCols)
        return;
    FFixedCols = Value;
    ClampCurrent();
    LayoutChanged();
}

int TStringGridData::ColWidths(int ACol) const
{
    if (ACol < 0 || ACol >= FColCount)
        return 0;
    return FColWidths[size_t(ACol)];
}

void TStringGridData::SetColWidths(int ACol, int AWidth)
{
    if (ACol < 0 || ACol >= FColCount || FColWidths[size_t(ACol)] == AWidth)
        return;
    FColWidths[size_t(ACol)] = AWidth;
    LayoutChanged();
}

void TStringGridData::SetDefaultColWidth(int Value)
{
    if (Value == FDefaultColWidth)
        return;
    FDefaultColWidth = Value;
    // Overwrites every column width, including widths set one by one.
    std::fill(FColWidths.begin(), FColWidths.end(), Value);
    LayoutChanged();
}

void TStringGridData::SetDefaultRowHeight(int Value)
{
    if (Value == FDefaultRowHeight)
        return;
    FDefaultRowHeight = Value;
    LayoutChanged();
}

void TStringGridData::SetRow(int Value)
{
    // The current row can never be a fixed row.
    Value = std::clamp(Value, FFixedRows, RowCount() - 1);
    if (Value == FRow)
        return;
    FRow = Value;
    CurrentChanged();
}

void TStringGridData::SetCol(int Value)
{
    Value = std::clamp(Value, FFixedCols, FColCount - 1);
    if (Value == FCol)
        return;
    FCol = Value;
    CurrentChanged();
}

QString TStringGridData::Cells(int ACol, int ARow) const
{
    if (!IsCell(ACol, ARow))
        return {};
    const TRowData &row = FRows[size_t(ARow)];
    // A row that reads from the source builds its text anew on each read.
    if (row.Source >= 0)
        return FSource->Cell(ACol, row.Source);
    return size_t(ACol) < row.Cells.size() ? row.Cells[size_t(ACol)] : QString();
}

void TStringGridData::SetCells(int ACol, int ARow, const QString &Value)
{
    if (!IsCell(ACol, ARow))
        return;
    // Rows take storage only once written, so a large row count costs little.
    TRowData &row = FRows[size_t(ARow)];
    OwnRow(row);
    // Grown to the full column count on the first write, so later writes to this row need no
    // resizing.
    if (row.Cells.size() <= size_t(ACol))
        row.Cells.resize(size_t(FColCount));
    row.Cells[size_t(ACol)] = Value;
    CellChanged(ACol, ARow);
}

TBuchungData *TStringGridData::Objects(int ACol, int ARow) const
{
    if (!IsCell(ACol, ARow))
        return nullptr;
    const TRowData &row = FRows[size_t(ARow)];
    if (row.Source >= 0)
        return FSource->Object(ACol, row.Source);
    return size_t(ACol) < row.Objects.size() ? row.Objects[size_t(ACol)].get() : nullptr;
}

void TStringGridData::SetObjects(int ACol, int ARow, std::unique_ptr<TBuchungData> Value)
{
    if (!IsCell(ACol, ARow))
        return;
    TRowData &row = FRows[size_t(ARow)];
    OwnRow(row);
    if (row.Objects.size() <= size_t(ACol))
        row.Objects.resize(size_t(FColCount));
    row.Objects[size_t(ACol)] = std::move(Value);
    CellChanged(ACol, ARow);
}

void TStringGridData::MoveRow(int FromIndex, int ToIndex)
{
    const bool valid = FromIndex >= 0 && FromIndex < RowCount() && ToIndex >= 0 &&
                       ToIndex < RowCount();
    if (!valid || FromIndex == ToIndex)
        return;
    const auto from = FRows.begin() + FromIndex;
    const auto to = FRows.begin() + ToIndex;
    // Moves one row and keeps the order of the others. Example: rows A B C D, moving 1 to 3, gives
    // A C D B. The current row index is left unchanged.
    if (FromIndex < ToIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    LayoutChanged();
}

void TStringGridData::RemoveRow(int ARow)
{
    // The last remaining row is never removed.
    if (ARow < 0 || ARow >= RowCount() || RowCount() == 1)
        return;
    const bool fromSource = FRows[size_t(ARow)].Source >= 0;
    FRows.erase(FRows.begin() + ARow);
    if (fromSource)
        ReleaseSource();
    FFixedRows = std::min(FFixedRows, RowCount() - 1);
    ClampCurrent();
    LayoutChanged();
}

void TStringGridData::ClearRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    const bool fromSource = FRows[size_t(ARow)].Source >= 0;
    // The row becomes an owned empty row. Only column 0 is reported as changed.
    FRows[size_t(ARow)] = TRowData();
    if (fromSource)
        ReleaseSource();
    CellChanged(0, ARow);
}

void TStringGridData::CellChanged(int, int)
{
}

void TStringGridData::LayoutChanged()
{
}

void TStringGridData::CurrentChanged()
{
}

// Sets the current cell without calling CurrentChanged, clamped the same way as SetRow and SetCol.
void TStringGridData::StoreCurrent(int ARow, int ACol)
{
    FRow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    FCol = std::clamp(ACol, FFixedCols, FColCount - 1);
}

void TStringGridData::OwnRow(TRowData &Row)
{
    if (Row.Source < 0)
        return;
    // The index is saved before Source is set to -1, because the copy below reads the source by
    // that index.
    const int index = Row.Source;
    Row.Source = -1;
    Row.Cells.resize(size_t(FColCount));
    Row.Objects.resize(size_t(FColCount));
    for (int col = 0; col < FColCount; ++col) {
        Row.Cells[size_t(col)] = FSource->Cell(col, index);
        // Records are copied, so the row keeps its own even after the source is dropped.
        if (const TBuchungData *record = FSource->Object(col, index))
            Row.Objects[size_t(col)] = std::make_unique<TBuchungData>(*record);
    }
}

void TStringGridData::ReleaseSource()
{
    // Checks every row on each call, so the cost grows with the row count.
    if (FSource && std::none_of(FRows.begin(), FRows.end(), [](const TRowData &row) { return row.Source >= 0; }))
        FSource.reset();
}

bool TStringGridData::IsCell(int ACol, int ARow) const
{
    // Every accessor goes through this, so an index outside the grid reads as empty or null and is
    // ignored on write.
    return ACol >= 0 && ACol < FColCount && ARow >= 0 && ARow < RowCount();
}

void TStringGridData::ClampCurrent()
{
    FRow = std::clamp(FRow, FFixedRows, RowCount() - 1);
    FCol = std::clamp(FCol, FFixedCols, FColCount - 1);
}
