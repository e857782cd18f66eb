#pragma once

#include "core/data/RecordData.h"

#include <QString>
#include <memory>
#include <vector>

// Rows that an owner hands to a grid in one piece (TStringGridData::AssignRows). The grid asks
// them for a cell's text or a row's record only when that cell is read, so a long list costs
// nothing per row to show; a row written to afterwards takes its own copy.
class TGridRowSource {
public:
    virtual ~TGridRowSource() = default;
    virtual int Count() const = 0;
    // Column ACol of source row AIndex (0 .. Count - 1).
    virtual QString Cell(int ACol, int AIndex) const = 0;
    // The record of that cell, owned by the source; nullptr when the cell has none.
    virtual TBuchungData *Object(int ACol, int AIndex) = 0;
};

// The cells of a string grid: texts and record objects addressed by column and row, the row and
// column counts, fixed rows and columns, column widths and the current cell. Readers without a
// display (CSV export, report pages) take the grid through this class; the grid control derives
// from it and redraws through the change hooks.
//
// Row 0 holds the titles when the grid has a fixed row. A record object belongs to the cell it
// is attached to: replacing it, clearing or removing its row and shrinking the grid free it.
class TStringGridData {
public:
    TStringGridData();
    virtual ~TStringGridData();

    TStringGridData(const TStringGridData &) = delete;
    TStringGridData &operator=(const TStringGridData &) = delete;

    int RowCount() const { return int(FRows.size()); }
    // At least 1; fixed rows shrink below the new count when they would reach it.
    void SetRowCount(int Value);
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);

    int FixedRows() const { return FFixedRows; }
    // Limited to 0 .. RowCount - 1, so the grid always keeps one non-fixed row.
    void SetFixedRows(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);

    // Width in pixels; -1 hides the column. New columns take DefaultColWidth.
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int AWidth);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);

    // The current cell; always in the non-fixed area.
    int Row() const { return FRow; }
    void SetRow(int Value);
    int Col() const { return FCol; }
    void SetCol(int Value);

    // Cells outside the grid read as empty; writes outside it are ignored.
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString &Value);
    TBuchungData *Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, std::unique_ptr<TBuchungData> Value);

    // Row count := AFirstRow + the source's count; rows AFirstRow on read from the source, the
    // rows before keep their contents.
    void AssignRows(int AFirstRow, std::shared_ptr<TGridRowSource> ASource);

    // Moves one row to another index; the rows between shift by one.
    void MoveRow(int FromIndex, int ToIndex);
    // Removes one row (the following rows move up); the grid keeps at least one row.
    void RemoveRow(int ARow);
    // Empties the texts and frees the objects of one row.
    void ClearRow(int ARow);

protected:
    // Hooks for a view: a cell's text or object changed; the counts, fixed areas, widths or row
    // order changed; the current cell moved.
    virtual void CellChanged(int ACol, int ARow);
    virtual void LayoutChanged();
    virtual void CurrentChanged();

    // Sets the current cell without raising CurrentChanged (the view reports its own moves).
    void StoreCurrent(int ARow, int ACol);

private:
    // A row either holds its own cells or reads them from FSource at index Source.
    struct TRowData {
        std::vector<QString> Cells;
        std::vector<std::unique_ptr<TBuchungData>> Objects;
        int Source = -1;
    };

    bool IsCell(int ACol, int ARow) const;
    void ClampCurrent();
    // Gives a source row its own copy of its cells and records.
    void OwnRow(TRowData &Row);
    // Drops the source once no row reads from it.
    void ReleaseSource();

    std::vector<TRowData> FRows;
    std::shared_ptr<TGridRowSource> FSource;
    std::vector<int> FColWidths;
    int FColCount = 5;
    int FFixedRows = 1;
    int FFixedCols = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FRow = 1;
    int FCol = 1;
};
