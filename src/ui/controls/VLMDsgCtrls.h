#pragma once

#include "core/data/StringGridData.h"
#include "ui/controls/TextLayouts.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QTableView>
#include <functional>

class QPainter;
class TDsgGridModel;

// The named colour sets of the list-view grid.
enum TDSGStyle { dsStandard, dsWindows7, dsFlat, dsWindows10, dsModern };

// The colour set of a list-view grid. Every setter stores its colour and fires OnChangeColors;
// setting a style overwrites all fourteen colours and fires it once.
class TListViewColors : public QObject {
    Q_OBJECT
public:
    explicit TListViewColors(QObject *parent = nullptr);

    QColor HeaderColor1() const { return FHeaderColor1; }
    QColor HeaderColor2() const { return FHeaderColor2; }
    QColor HeaderColor3() const { return FHeaderColor3; }
    QColor HeaderColor4() const { return FHeaderColor4; }
    QColor BarColor1() const { return FBarColor1; }
    QColor BarColor2() const { return FBarColor2; }
    QColor BarSelected1() const { return FBarSelected1; }
    QColor BarSelected2() const { return FBarSelected2; }
    QColor BarFocused1() const { return FBarFocused1; }
    QColor BarFocused2() const { return FBarFocused2; }
    QColor LineColor() const { return FLineColor; }
    QColor LineFocused() const { return FLineFocused; }
    QColor ModsColor1() const { return FModsColor1; }
    QColor ModsColor2() const { return FModsColor2; }

    void SetHeaderColor1(const QColor &Value) { SetColor(FHeaderColor1, Value); }
    void SetHeaderColor2(const QColor &Value) { SetColor(FHeaderColor2, Value); }
    void SetHeaderColor3(const QColor &Value) { SetColor(FHeaderColor3, Value); }
    void SetHeaderColor4(const QColor &Value) { SetColor(FHeaderColor4, Value); }
    void SetBarColor1(const QColor &Value) { SetColor(FBarColor1, Value); }
    void SetBarColor2(const QColor &Value) { SetColor(FBarColor2, Value); }
    void SetBarSelected1(const QColor &Value) { SetColor(FBarSelected1, Value); }
    void SetBarSelected2(const QColor &Value) { SetColor(FBarSelected2, Value); }
    void SetBarFocused1(const QColor &Value) { SetColor(FBarFocused1, Value); }
    void SetBarFocused2(const QColor &Value) { SetColor(FBarFocused2, Value); }
    void SetLineColor(const QColor &Value) { SetColor(FLineColor, Value); }
    void SetLineFocused(const QColor &Value) { SetColor(FLineFocused, Value); }
    void SetModsColor1(const QColor &Value) { SetColor(FModsColor1, Value); }
    void SetModsColor2(const QColor &Value) { SetColor(FModsColor2, Value); }

    TDSGStyle Style() const { return FStyle; }
    void SetStyle(TDSGStyle Value);

signals:
    void OnChangeColors(TListViewColors *Sender);

private:
    void SetColor(QColor &Field, const QColor &Value);

    // The drawing starts from zero (black) colours until the owner picks a style.
    QColor FHeaderColor1{Qt::black}, FHeaderColor2{Qt::black};
    QColor FHeaderColor3{Qt::black}, FHeaderColor4{Qt::black};
    QColor FBarColor1{Qt::black}, FBarColor2{Qt::black};
    QColor FBarSelected1{Qt::black}, FBarSelected2{Qt::black};
    QColor FBarFocused1{Qt::black}, FBarFocused2{Qt::black};
    QColor FLineColor{Qt::black}, FLineFocused{Qt::black};
    QColor FModsColor1{Qt::black}, FModsColor2{Qt::black};
    TDSGStyle FStyle = dsStandard;
};

// The in-place cell editor; the grid gives it EditorColor and EditorFont.
class TDsgInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDsgInplaceEdit(QWidget *parent = nullptr);
    void ApplyLook(const QColor &AColor, const QFont &AFont);
};

// Behaviour switches of the grid.
enum TGridOption {
    goVertLine = 0x01,      // lines between the columns of non-fixed cells
    goHorzLine = 0x02,      // lines between the rows of non-fixed cells
    goEditing = 0x04,       // cells can be edited in place
    goTabs = 0x08,          // the tab key moves between cells
    goThumbTracking = 0x10, // the list follows the scroll bar while its thumb is dragged
    goRowSelect = 0x20,     // the whole current row is selected
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// What a non-fixed cell looks like, as the grid decides it from the cell's state and settings.
struct TDsgCellLook {
    bool Fill = true;
    QColor Bar1{Qt::white};
    QColor Bar2{Qt::white};
    bool Check = false;
    bool Strike = false;
    QFont Font;
    QColor FontColor{Qt::black};
    unsigned Align = 0;
    bool Outline = false;
    QColor OutlineColor;
};

// Draws single cells of the list-view grid. Cell rectangles are the cell's own pixels; lines
// that belong to a cell's edges may fall on the grid line just below it.
class TDsgCellPainter {
public:
    static void PaintFixedCell(QPainter &Painter, const QRect &Cell, const QString &Text,
                               const TListViewColors &Colors, bool HeaderFrame, const QFont &Font,
                               const QColor &FontColor, unsigned Align, TTextLayouts &Layouts);
    static void PaintDataCell(QPainter &Painter, const QRect &Cell, const QString &Text,
                              const TDsgCellLook &Look, TTextLayouts &Layouts);
    static void PaintCheckBox(QPainter &Painter, const QRect &Cell, bool Ticked);

    // True when the text holds nothing but blanks and control characters.
    static bool IsEmptyText(const QString &Text);

private:
    static void PaintText(QPainter &Painter, const QRect &Cell, const QString &Text,
                          const QFont &Font, const QColor &FontColor, unsigned Align, bool Strike,
                          TTextLayouts &Layouts);
    static void FillGradient(QPainter &Painter, const QRect &Area, const QColor &Top,
                             const QColor &Bottom);
};

// A string grid drawn like a list view: shaded header, tinted alternate rows, a selection bar,
// check-box, colour, strike-through and inactive columns, two-line cells split at "|", a
// coloured outer border and a tooltip with the values of the row under the mouse.
//
// The cells live in the string-grid data it derives from; row 0 holds the titles. The view
// shows the non-fixed cells through a model, the fixed rows in its top header and the fixed
// columns in its side header, so only the visible cells are ever painted.
class TVLMDsgStringGrid : public QTableView, public TStringGridData {
    Q_OBJECT
public:
    explicit TVLMDsgStringGrid(QWidget *parent = nullptr);
    ~TVLMDsgStringGrid() override;

    bool DrawRows() const { return FDrawRows; }
    void SetDrawRows(bool Value);
    bool DrawMods() const { return FDrawMods; }
    void SetDrawMods(bool Value);
    bool HeaderFrame() const { return FHeaderFrame; }
    void SetHeaderFrame(bool Value);
    bool ShowRowHint() const { return FShowRowHint; }
    void SetShowRowHint(bool Value) { FShowRowHint = Value; }
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &Value);
    QColor EditorColor() const { return FEditorColor; }
    void SetEditorColor(const QColor &Value);
    QFont EditorFont() const { return FEditorFont; }
    void SetEditorFont(const QFont &Value);
    TListViewColors *ListViewColors() const { return FListViewColors; }
    TDSGStyle ListViewStyle() const { return FListViewStyle; }
    void SetListViewStyle(TDSGStyle Value);
    bool FillSelected() const { return FFillSelected; }
    void SetFillSelected(bool Value);
    bool HideSelected() const { return FHideSelected; }
    void SetHideSelected(bool Value);
    // Whether the owner's OnDrawCell paints every non-fixed cell opaquely over its whole
    // rectangle. The grid then leaves out its own fill and text there, which would never be seen.
    bool OwnerCoversCells() const { return FOwnerCoversCells; }
    void SetOwnerCoversCells(bool Value) { FOwnerCoversCells = Value; }
    // The layouts of the texts the grid has drawn, for an owner that draws texts in its cells.
    TTextLayouts &TextLayouts() const { return FTextLayouts; }

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    // The colour of the grid font (the font itself is QWidget::font()).
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor &Value);

    void SetAlignColsRight(const QList<int> &ColsNumbers);
    void SetAlignColsCenter(const QList<int> &ColsNumbers);
    // 2 right, 1 centre, 0 left; a column in both lists is right-aligned.
    unsigned GetColAlign(int ACol) const;
    void SetCheckCols(const QList<int> &ColsNumbers);
    bool GetCheckCol(int ACol) const;
    void SetColorCols(const QList<int> &ColsNumbers, const QColor &AColor);
    bool GetColorsCol(int ACol) const;
    void SetColorRows(int AColNumber, const QColor &AColor, bool NoEmpty);
    void SetStrikeCol(int AColNumber);
    void SetActiveRows(int AColNumber, const QColor &AInactiveFontColor, bool AActiveMode);

    // Inserts an empty row at ARow (at least the first non-fixed row); the current row index
    // stays the same.
    void InsertRow(int ARow);
    // Removes a non-fixed row; the last non-fixed row is emptied instead of removed.
    void DeleteRow(int ARow);
    // Between these calls the grid is not redrawn; EndUpdate redraws it once.
    void BeginUpdate();
    void EndUpdate();

    // Paints one cell in grid coordinates: fixed cells as header, the others as list rows
    // followed by the owner's OnDrawCell.
    void DrawCell(QPainter &Painter, int ACol, int ARow, const QRect &Rect, TGridDrawState State);
    // The look a non-fixed cell gets from its state and the grid's settings.
    TDsgCellLook DataCellLook(int ACol, int ARow, TGridDrawState State) const;

    // The tooltip text last built for the row under the mouse (lines end with CR LF).
    QString Hint() const { return FHint; }
    // The grid cell (column, row) at a point of the view's viewport; (-1, -1) outside cells.
    QPoint MouseToCell(const QPoint &Pos) const;

    // Raised for every painted non-fixed cell after the grid's own painting.
    std::function<void(int ACol, int ARow, const QRect &Rect, TGridDrawState State,
                       QPainter &Painter)>
        OnDrawCell;
    // Raised on a double click into the cells.
    std::function<void()> OnDblClick;
    // Raised before the grid handles a key; returning true marks the key as handled.
    std::function<bool(QKeyEvent *Event)> OnKeyDown;

protected:
    void CellChanged(int ACol, int ARow) override;
    void LayoutChanged() override;
    void CurrentChanged() override;

    bool event(QEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;

private:
    friend class TDsgHeaderView;
    friend class TDsgGridDelegate;

    // The cell's own pixels within a view section, which ends with the grid lines.
    QRect CellRect(const QRect &SectionRect) const;
    QRect FixedCellRect(int Left, int Top, int ACol) const;
    int LineWidth() const;
    int LineHeight() const;
    bool IsSelectedCell(int ACol, int ARow) const;
    void PaintFixedSection(QPainter &Painter, Qt::Orientation Orientation, int Section,
                           const QRect &SectionRect);
    void PaintCorner(QPainter &Painter);
    void PaintGridLines(QPainter &Painter, const QRect &Cell);
    void UpdateRowHint(const QPoint &Pos);
    // Takes over the model's shape, the sections and options, and draws all anew.
    void ApplyLayout();
    void ApplyShape();
    void ApplyCurrent();
    void ApplyEditTriggers();
    void RepaintAll();

    TDsgGridModel *FModel = nullptr;
    QWidget *FCorner = nullptr;
    int FUpdating = 0;
    bool FScrollPending = false;
    bool FRepaintAllPending = false; // the look changed during an update
    bool FFixedRowChanged = false;   // a title changed during an update

    bool FDrawRows = true;
    bool FDrawMods = false;
    bool FHeaderFrame = true;
    bool FShowRowHint = true;
    QColor FBorderColor{0x9F, 0xAE, 0xC2};
    QColor FEditorColor{0xE2, 0xE3, 0xCA};
    QFont FEditorFont;
    TListViewColors *FListViewColors = nullptr;
    TDSGStyle FListViewStyle = dsStandard;
    bool FFillSelected = true;
    bool FHideSelected = false;
    bool FOwnerCoversCells = false;
    mutable TTextLayouts FTextLayouts;
    TGridOptions FOptions;
    QColor FFontColor{Qt::black};

    bool FFocused = false;
    int FLastRow = 0;
    QString FHint;
    QList<int> FAlignColsRight;
    QList<int> FAlignColsCenter;
    QList<int> FCheckCols;
    QList<int> FColorCols;
    QColor FColsColor{0xDF, 0xE6, 0xE6};
    int FColorRows = -1;
    QColor FRowsColor{0xDF, 0xE6, 0xE6};
    bool FRowsNoEmpty = true;
    int FStrikeCol = -1;
    int FActiveRows = -1;
    QColor FInactiveFontColor{0x70, 0x6F, 0x77};
    bool FActiveMode = true;
};
