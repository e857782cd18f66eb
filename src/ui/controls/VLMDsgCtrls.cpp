/*
 * Shows a string grid through QTableView. The grid keeps its own cells and shape; TDsgGridModel
 * presents only the non-fixed cells, TDsgHeaderView paints fixed rows as the top header and fixed
 * columns as the side header, and TDsgGridDelegate paints each data cell, all calling back into
 * the grid's DrawCell, which paints through TDsgCellPainter with TListViewColors. Grid coordinates
 * count the fixed rows and columns while model indices start after them. Between BeginUpdate and
 * EndUpdate, shape, current-cell and repaint requests are only flagged and applied once at the
 * end.
 */
#include "ui/controls/VLMDsgCtrls.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

// The fourteen colours of each style, in the order of the colour set's fields.
constexpr QRgb StyleColors[5][14] = {
    // dsStandard
    {0xE8EBEC, 0xDADFE2, 0xD2D7DC, 0xC6CDD4, 0xFFFFFF, 0xFFFFFF, 0xDFE8F0, 0xC5D6E4, 0xCFE3F4,
     0xAFD1EC, 0x7B8B91, 0x4F5B60, 0xF0F0F0, 0xF0F0F0},
    // dsWindows7
    {0xE7EEF8, 0xCFDEF1, 0xCFDEF1, 0xE7EEF8, 0xFFFFFF, 0xFFFFFF, 0xDFE8F0, 0xC5D6E4, 0xCFE3F4,
     0xAFD1EC, 0x7B8B91, 0x4F5B60, 0xECF5FC, 0xECF5FC},
    // dsFlat
    {0xBDD3EC, 0xBDD3EC, 0xBDD2EC, 0xBDD3EC, 0xFFFFFF, 0xFFFFFF, 0xCCDAEA, 0xCCDAEA, 0x9BCBFF,
     0x9BCBFF, 0x7B8B91, 0x4F5B60, 0xECF5FC, 0xECF5FC},
    // dsWindows10
    {0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xFFFFFF, 0xFFFFFF, 0xE1E1E1, 0xE1E1E1, 0xCCE6F7,
     0xCCE6F7, 0xD4D4D4, 0xADAEB0, 0xECF5FC, 0xECF5FC},
    // dsModern
    {0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xFFFFFF, 0xFFFFFF, 0xDADADA, 0xDADADA, 0xCDE6F7,
     0xCDE6F7, 0xD4D4D4, 0xADAEB0, 0xECF5FC, 0xECF5FC},
};

// The base grid's colours: the fixed area between and behind fixed cells, the lines between
// non-fixed cells (grey instead when the background itself is silver).
const QColor FixedColor(0xF0, 0xF0, 0xF0);
const QColor GridLineSilver(0xC0, 0xC0, 0xC0);
const QColor GridLineGrey(0x80, 0x80, 0x80);

// The check box PaintCheckBox draws: its fill, its frame and its mark.
const QColor CheckBoxFill(0xF8, 0xF8, 0xF8);
const QColor CheckBoxFrame(0x51, 0x51, 0x51);
const QColor CheckMark(0x0B, 0xA3, 0x65);

// A one-pixel outline on the outermost pixels of the area.
void FrameRect(QPainter &Painter, const QRect &Area, const QColor &Color)
{
    // QRect::bottom and right are the last pixel row and column inside the area, so all four
    // strips stay within it; for a 10 x 10 area at the origin they lie on y 0, y 9, x 0 and x 9.
    Painter.fillRect(QRect(Area.left(), Area.top(), Area.width(), 1), Color);
    Painter.fillRect(QRect(Area.left(), Area.bottom(), Area.width(), 1), Color);
    Painter.fillRect(QRect(Area.left(), Area.top(), 1, Area.height()), Color);
    Painter.fillRect(QRect(Area.right(), Area.top(), 1, Area.height()), Color);
}

// Maps the grid's numeric alignment, as GetColAlign returns it, to Qt flags; any value other than
// 1 or 2 gives left alignment.
Qt::Alignment AlignmentOf(unsigned Align)
{
    if (Align == 2)
        return Qt::AlignRight;
    if (Align == 1)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TListViewColors

TListViewColors::TListViewColors(QObject *parent) : QObject(parent) {}

void TListViewColors::SetStyle(TDSGStyle Value)
{
    FStyle = Value;
    // Value indexes the style table directly, so it must be one of the table's five styles; row
    // entries go to the fields in the listed order.
    const QRgb *c = StyleColors[Value];
    QColor *fields[14] = {&FHeaderColor1, &FHeaderColor2, &FHeaderColor3, &FHeaderColor4,
                          &FBarColor1,    &FBarColor2,    &FBarSelected1, &FBarSelected2,
                          &FBarFocused1,  &FBarFocused2,  &FLineColor,    &FLineFocused,
                          &FModsColor1,   &FModsColor2};
    for (int i = 0; i < 14; ++i)
        *fields[i] = QColor(c[i]);
    // One signal after all fourteen fields change, so the grid, which connects it to RepaintAll,
    // repaints once per style.
    emit OnChangeColors(this);
}

void TListViewColors::SetColor(QColor &Field, const QColor &Value)
{
    // Each single colour change emits its own signal and so its own repaint.
    Field = Value;
    emit OnChangeColors(this);
}

// ---------------------------------------------------------------------------------------------
// TDsgInplaceEdit

TDsgInplaceEdit::TDsgInplaceEdit(QWidget *parent) : QLineEdit(parent)
{
    // Without a frame and with an auto-filled background, the Base colour ApplyLook sets covers
    // the whole cell rectangle the delegate gives the editor.
    setFrame(false);
    setAutoFillBackground(true);
}

void TDsgInplaceEdit::ApplyLook(const QColor &AColor, const QFont &AFont)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, AColor);
    setPalette(palette);
    setFont(AFont);
}

// ---------------------------------------------------------------------------------------------
// TDsgCellPainter

bool TDsgCellPainter::IsEmptyText(const QString &Text)
{
    // Also true for an empty string, since all_of holds on an empty range; spaces and control
    // characters alone count as empty too.
    return std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() <= ' '; });
}

void TDsgCellPainter::FillGradient(QPainter &Painter, const QRect &Area, const QColor &Top,
                                   const QColor &Bottom)
{
    if (Area.isEmpty())
        return;
    // Equal ends need no gradient object, so a plain fill is used.
    if (Top == Bottom) {
        Painter.fillRect(Area, Top);
        return;
    }
    // From the centre of the first pixel row to the centre of the last, so both ends show
    // their colour exactly.
    QLinearGradient gradient(0, Area.top() + 0.5, 0, Area.top() + Area.height() - 0.5);
    gradient.setColorAt(0, Top);
    gradient.setColorAt(1, Bottom);
    Painter.fillRect(Area, gradient);
}

void TDsgCellPainter::PaintFixedCell(QPainter &Painter, const QRect &Cell, const QString &Text,
                                     const TListViewColors &Colors, bool HeaderFrame,
                                     const QFont &Font, const QColor &FontColor, unsigned Align,
                                     TTextLayouts &Layouts)
{
    // The cell splits into a top third and the rest; a 20-pixel cell gets a 6-pixel band from
    // HeaderColor1 to HeaderColor2 and a 14-pixel band from HeaderColor3 to HeaderColor4.
    const int third = Cell.height() / 3;
    FillGradient(Painter, QRect(Cell.left(), Cell.top(), Cell.width(), third),
                 Colors.HeaderColor1(), Colors.HeaderColor2());
    FillGradient(Painter,
                 QRect(Cell.left(), Cell.top() + third, Cell.width(), Cell.height() - third),
                 Colors.HeaderColor3(), Colors.HeaderColor4());
    if (HeaderFrame) {
        // The bottom edge lies on the line just below the cell, the right edge inside it.
        Painter.fillRect(QRect(Cell.left(), Cell.bottom() + 1, Cell.width(), 1),
                         Colors.LineColor());
        Painter.fillRect(QRect(Cell.right(), Cell.top(), 1, Cell.height()), Colors.LineColor());
    }
    // Header text is never struck through.
    PaintText(Painter, Cell, Text, Font, FontColor, Align, false, Layouts);
}

void TDsgCellPainter::PaintDataCell(QPainter &Painter, const QRect &Cell, const QString &Text,
                                    const TDsgCellLook &Look, TTextLayouts &Layouts)
{
    // With Fill false no background is painted here, so the bar colours DataCellLook chose go
    // unused.
    if (Look.Fill)
        FillGradient(Painter, Cell, Look.Bar1, Look.Bar2);
    // In a check column any non-blank text ticks the box and the text itself is not drawn.
    if (Look.Check)
        PaintCheckBox(Painter, Cell, !IsEmptyText(Text));
    else if (!IsEmptyText(Text))
        PaintText(Painter, Cell, Text, Look.Font, Look.FontColor, Look.Align, Look.Strike,
                  Layouts);
    // The outline is drawn last so it lies over the fill and the text.
    if (Look.Outline)
        FrameRect(Painter, Cell, Look.OutlineColor);
}

void TDsgCellPainter::PaintCheckBox(QPainter &Painter, const QRect &Cell, bool Ticked)
{
    // The box is centred and 6 pixels shorter than the cell; a 60 x 20 cell at the origin gives
    // side 14, left 23 and top 3, so the cross runs from (26, 6) to (33, 13) and from (26, 13) to
    // (33, 6).
    const int side = Cell.height() - 6;
    const int left = Cell.left() + Cell.width() / 2 - side / 2;
    const int top = Cell.top() + Cell.height() / 2 - side / 2;
    const int right = left + side;
    const int bottom = top + side;
    const QRect box(left, top, side, side);
    Painter.fillRect(box, CheckBoxFill);
    FrameRect(Painter, box, CheckBoxFrame);
    if (!Ticked)
        return;
    Painter.save();
    // Antialiasing is switched off so the 2-pixel cross stays sharp; save and restore return the
    // painter to the caller's state.
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(CheckMark, 2));
    Painter.drawLine(left + 3, top + 3, right - 4, bottom - 4);
    Painter.drawLine(left + 3, bottom - 4, right - 4, top + 3);
    Painter.restore();
}

void TDsgCellPainter::PaintText(QPainter &Painter, const QRect &Cell, const QString &Text,
                                const QFont &Font, const QColor &FontColor, unsigned Align,
                                bool Strike, TTextLayouts &Layouts)
{
    // The text starts at the top of the cell shrunk by 2 pixels and raised by 1; a "|" splits
    // it into a second line one letter height further down.
    QRect area(Cell.left() + 2, Cell.top() + 1, Cell.width() - 4, Cell.height() - 3);
    Painter.save();
    Painter.setFont(Font);
    Painter.setPen(FontColor);
    // Used both to move the second line down and to place the strike line.
    const int lineHeight = QFontMetrics(Font).height();
    const Qt::Alignment align = AlignmentOf(Align);
    // Only the first bar splits; for example, "Date|Booked|x" gives "Date" and "Booked|x".
    const qsizetype bar = Text.indexOf(QLatin1Char('|'));
    const QStringList lines =
        bar < 0 ? QStringList{Text} : QStringList{Text.left(bar), Text.mid(bar + 1)};
    for (int i = 0; i < lines.size(); ++i) {
        // Moving only the top shrinks the area by one line height, so DrawLine's fit check sees
        // the smaller area for the second line.
        if (i > 0)
            area.setTop(area.top() + lineHeight);
        // Texts the layout cache refuses, or that do not fit, are drawn by QPainter with the same
        // alignment at the top of the area.
        if (!Layouts.DrawLine(Painter, area, align, lines[i]))
            Painter.drawText(area, int(align | Qt::AlignTop), lines[i]);
        // The strike runs across the full area width, half a line height below the top of each
        // line.
        if (Strike)
            Painter.fillRect(QRect(area.left(), area.top() + lineHeight / 2, area.width(), 1),
                             FontColor);
    }
    Painter.restore();
}

// ---------------------------------------------------------------------------------------------
// The model over the non-fixed cells. It keeps the counts it last announced, so the view never
// sees a count that changed behind its back; cell writes are gathered into one dataChanged.

class TDsgGridModel : public QAbstractTableModel {
public:
    // Parented to the grid, so the grid owns and deletes it.
    explicit TDsgGridModel(TVLMDsgStringGrid *Grid) : QAbstractTableModel(Grid), FGrid(Grid) {}

    int rowCount(const QModelIndex &Parent = {}) const override
    {
        // A flat table: only the invisible root has rows and columns.
        return Parent.isValid() ? 0 : FRows;
    }
    int columnCount(const QModelIndex &Parent = {}) const override
    {
        return Parent.isValid() ? 0 : FCols;
    }

    QVariant data(const QModelIndex &Index, int Role) const override
    {
        if (Role != Qt::DisplayRole && Role != Qt::EditRole)
            return {};
        // Model rows and columns are shifted by the fixed counts this model last took over, not
        // read afresh from the grid.
        return FGrid->Cells(Index.column() + FFixedCols, Index.row() + FFixedRows);
    }

    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override
    {
        if (Role != Qt::EditRole)
            return false;
        // The grid is asked to store the text; any notice to the view comes from the grid's own
        // change handling.
        FGrid->SetCells(Index.column() + FFixedCols, Index.row() + FFixedRows, Value.toString());
        return true;
    }

    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Role != Qt::DisplayRole)
            return {};
        // Headers show only the first fixed row or column; with none of them the section text is
        // empty.
        if (Orientation == Qt::Horizontal)
            return FFixedRows > 0 ? FGrid->Cells(Section + FFixedCols, 0) : QString();
        return FFixedCols > 0 ? FGrid->Cells(0, Section + FFixedRows) : QString();
    }

    Qt::ItemFlags flags(const QModelIndex &Index) const override
    {
        if (!Index.isValid())
            return Qt::NoItemFlags;
        // goEditing is read on every call, so changing the options needs no model reset to take
        // effect.
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (FGrid->Options() & goEditing)
            result |= Qt::ItemIsEditable;
        return result;
    }

    bool ShapeMatches() const
    {
        // True when the counts the view knows still equal the grid's current counts.
        return FFixedRows == FGrid->FixedRows() && FFixedCols == FGrid->FixedCols() &&
               FRows == FGrid->RowCount() - FGrid->FixedRows() &&
               FCols == FGrid->ColCount() - FGrid->FixedCols();
    }

    // Takes over the grid's shape: a reset when it changed, otherwise one dataChanged over all.
    void Synchronize()
    {
        // Clears any noted rows, since both branches announce the whole table.
        FDirtyFirst = -1;
        if (ShapeMatches()) {
            // An empty table has no valid index pair, so nothing is announced.
            if (FRows > 0 && FCols > 0)
                emit dataChanged(index(0, 0), index(FRows - 1, FCols - 1));
            return;
        }
        // The cached counts change only between beginResetModel and endResetModel, so the view
        // never sees them change outside a reset.
        beginResetModel();
        FFixedRows = FGrid->FixedRows();
        FFixedCols = FGrid->FixedCols();
        FRows = FGrid->RowCount() - FFixedRows;
        FCols = FGrid->ColCount() - FFixedCols;
        endResetModel();
    }

    // Notes a changed row; the view hears of all rows noted until control returns to the
    // event loop in one dataChanged.
    void NoteRowChanged(int ARow)
    {
        // Only the first note queues a Flush; later ones widen the range, so rows 5, 3 and 8 noted
        // in one pass give one dataChanged over rows 3 to 8.
        const bool pending = FDirtyFirst >= 0;
        FDirtyFirst = pending ? std::min(FDirtyFirst, ARow) : ARow;
        FDirtyLast = pending ? std::max(FDirtyLast, ARow) : ARow;
        if (!pending)
            QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
    }

private:
    // Titles live in the top header and fixed columns in the side header, so changed rows
    // reach those as header changes.
    void Flush()
    {
        // A Synchronize since the note has already announced everything and reset FDirtyFirst,
        // leaving nothing to flush.
        if (FDirtyFirst < 0 || FCols == 0)
            return;
        // A changed fixed row may hold titles, and all titles sit in the top header, so all of it
        // is announced.
        if (FDirtyFirst < FFixedRows)
            emit headerDataChanged(Qt::Horizontal, 0, FCols - 1);
        // Grid rows become model rows clamped to the table; with one fixed row, dirty rows 0 to 4
        // and ten model rows, first is 0 and last is 3.
        const int first = std::max(FDirtyFirst - FFixedRows, 0);
        const int last = std::min(FDirtyLast - FFixedRows, FRows - 1);
        FDirtyFirst = -1;
        // Happens when every noted row was a fixed row or lies past the model's rows.
        if (first > last)
            return;
        emit dataChanged(index(first, 0), index(last, FCols - 1));
        // The side header shows these rows' fixed columns, so it must repaint them too.
        if (FFixedCols > 0)
            emit headerDataChanged(Qt::Vertical, first, last);
    }

    TVLMDsgStringGrid *FGrid;
    int FRows = 0;
    int FCols = 0;
    int FFixedRows = 0;
    int FFixedCols = 0;
    int FDirtyFirst = -1;
    int FDirtyLast = -1;
};

// ---------------------------------------------------------------------------------------------
// Paints each non-fixed cell through the grid and hands out the in-place editor.

class TDsgGridDelegate : public QStyledItemDelegate {
public:
    explicit TDsgGridDelegate(TVLMDsgStringGrid *Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        // Model index to grid coordinates, using the grid's current fixed counts.
        const int col = Index.column() + FGrid->FixedCols();
        const int row = Index.row() + FGrid->FixedRows();
        // The cell excludes the strips for grid lines, which PaintGridLines fills afterwards.
        const QRect cell = FGrid->CellRect(Option.rect);
        TGridDrawState state;
        if (FGrid->IsSelectedCell(col, row))
            state |= gdSelected;
        // The focus state marks only the current cell, and only while the grid itself has focus.
        if (row == FGrid->Row() && col == FGrid->Col() && FGrid->hasFocus())
            state |= gdFocused;
        FGrid->DrawCell(*Painter, col, row, cell, state);
        // Lines are painted after the cell, so owner drawing in OnDrawCell cannot cover them.
        FGrid->PaintGridLines(*Painter, cell);
    }

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        // Each edit gets a new editor; the view passes its viewport as parent, which is where
        // SetEditorColor and SetEditorFont look for open editors.
        auto *editor = new TDsgInplaceEdit(Parent);
        editor->ApplyLook(FGrid->EditorColor(), FGrid->EditorFont());
        return editor;
    }

    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &) const override
    {
        // The editor covers the cell without its grid-line strips.
        Editor->setGeometry(FGrid->CellRect(Option.rect));
    }

private:
    TVLMDsgStringGrid *FGrid;
};

// ---------------------------------------------------------------------------------------------
// The fixed rows (top header, one section per non-fixed column) and the fixed columns (side
// header, one section per non-fixed row), painted cell by cell through the grid.

class TDsgHeaderView : public QHeaderView {
public:
    TDsgHeaderView(Qt::Orientation Orientation, TVLMDsgStringGrid *Grid)
        : QHeaderView(Orientation, Grid), FGrid(Grid)
    {
        // Sections are not clickable and cannot be resized by the user, so their sizes change only
        // through ApplyShape.
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    // The grid gives each header a fixed thickness, which bounds whatever the hint says; Qt's
    // own hint would measure up to 200 section texts after every change of the rows.
    QSize sizeHint() const override
    {
        // The thickness the grid fixes is returned straight away, so no section text is measured.
        return orientation() == Qt::Horizontal ? QSize(defaultSectionSize(), minimumHeight())
                                               : QSize(minimumWidth(), defaultSectionSize());
    }

protected:
    void paintEvent(QPaintEvent *Event) override
    {
        // The exposed rect is filled with Base first, so space past the last section shows the
        // grid's background.
        QPainter painter(viewport());
        painter.fillRect(Event->rect(), FGrid->palette().color(QPalette::Base));
        const bool horizontal = orientation() == Qt::Horizontal;
        const QRect area = Event->rect();
        // visualIndexAt gives -1 outside all sections; a missing first becomes the first section
        // and a missing last the final one.
        int first = visualIndexAt(horizontal ? area.left() : area.top());
        int last = visualIndexAt(horizontal ? area.right() : area.bottom());
        if (first < 0)
            first = 0;
        if (last < 0)
            last = count() - 1;
        for (int visual = first; visual <= last; ++visual) {
            const int logical = logicalIndex(visual);
            // Columns with negative widths are hidden sections and are skipped.
            if (logical < 0 || isSectionHidden(logical))
                continue;
            const int position = sectionViewportPosition(logical);
            const QRect section = horizontal
                                      ? QRect(position, 0, sectionSize(logical), height())
                                      : QRect(0, position, width(), sectionSize(logical));
            // FixedColor lies behind each section before the grid paints its fixed cells into it.
            painter.fillRect(section, FixedColor);
            FGrid->PaintFixedSection(painter, orientation(), logical, section);
        }
    }

private:
    TVLMDsgStringGrid *FGrid;
};

// ---------------------------------------------------------------------------------------------
// TVLMDsgStringGrid

TVLMDsgStringGrid::TVLMDsgStringGrid(QWidget *parent) : QTableView(parent)
{
    // Any change of colours or style repaints the whole grid through RepaintAll.
    FListViewColors = new TListViewColors(this);
    connect(FListViewColors, &TListViewColors::OnChangeColors, this,
            &TVLMDsgStringGrid::RepaintAll);

    // The model and both headers exist before setModel, so the headers receive the model from the
    // view.
    FModel = new TDsgGridModel(this);
    setHorizontalHeader(new TDsgHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new TDsgHeaderView(Qt::Vertical, this));
    setModel(FModel);
    setItemDelegate(new TDsgGridDelegate(this));
    // Qt's own grid is off because PaintGridLines draws the lines into the cell strips.
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    // The corner where fixed rows and fixed columns meet.
    FCorner = findChild<QAbstractButton *>();
    // Corner titles come from fixed rows, so the corner repaints whenever header data changes.
    if (FCorner) {
        FCorner->installEventFilter(this);
        connect(FModel, &QAbstractItemModel::headerDataChanged, FCorner,
                qOverload<>(&QWidget::update));
    }

    // With a white Base, PaintGridLines uses GridLineSilver for lines.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSize(10);
    setFont(gridFont);
    FEditorFont = gridFont;

    // ApplyLayout comes last so the first shape uses the default row height just set.
    FOptions = goVertLine | goHorzLine | goEditing | goTabs | goThumbTracking;
    ApplyEditTriggers();
    SetDefaultRowHeight(20);
    ApplyLayout();
}

TVLMDsgStringGrid::~TVLMDsgStringGrid()
{
    // The view must not read the cells while its base classes are torn down.
    setModel(nullptr);
}

void TVLMDsgStringGrid::SetDrawRows(bool Value)
{
    // Each look setter stores its value and calls RepaintAll, which within BeginUpdate only flags
    // the repaint for EndUpdate.
    FDrawRows = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetDrawMods(bool Value)
{
    FDrawMods = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetHeaderFrame(bool Value)
{
    FHeaderFrame = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetBorderColor(const QColor &Value)
{
    // The border is painted only in event(), so updating the widget itself is enough.
    FBorderColor = Value;
    update();
}

void TVLMDsgStringGrid::SetEditorColor(const QColor &Value)
{
    FEditorColor = Value;
    // Open editors take the new look at once; later ones get it in createEditor.
    for (TDsgInplaceEdit *editor : viewport()->findChildren<TDsgInplaceEdit *>())
        editor->ApplyLook(FEditorColor, FEditorFont);
}

void TVLMDsgStringGrid::SetEditorFont(const QFont &Value)
{
    FEditorFont = Value;
    for (TDsgInplaceEdit *editor : viewport()->findChildren<TDsgInplaceEdit *>())
        editor->ApplyLook(FEditorColor, FEditorFont);
}

void TVLMDsgStringGrid::SetListViewStyle(TDSGStyle Value)
{
    FListViewStyle = Value;
    // SetStyle emits OnChangeColors, which repaints the grid.
    FListViewColors->SetStyle(Value);
}

void TVLMDsgStringGrid::SetFillSelected(bool Value)
{
    FFillSelected = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetHideSelected(bool Value)
{
    FHideSelected = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetOptions(TGridOptions Value)
{
    // The options decide edit triggers, line widths, tab navigation, scroll tracking and row
    // selection, so both the triggers and the layout are reapplied.
    FOptions = Value;
    ApplyEditTriggers();
    ApplyLayout();
}

void TVLMDsgStringGrid::SetFontColor(const QColor &Value)
{
    FFontColor = Value;
    RepaintAll();
}

void TVLMDsgStringGrid::SetAlignColsRight(const QList<int> &ColsNumbers)
{
    // Column lists take grid column numbers, fixed columns included, and apply from the next paint
    // without a repaint here.
    FAlignColsRight = ColsNumbers;
}

void TVLMDsgStringGrid::SetAlignColsCenter(const QList<int> &ColsNumbers)
{
    FAlignColsCenter = ColsNumbers;
}

unsigned TVLMDsgStringGrid::GetColAlign(int ACol) const
{
    // A column in both lists is aligned right.
    if (FAlignColsRight.contains(ACol))
        return 2;
    if (FAlignColsCenter.contains(ACol))
        return 1;
    return 0;
}

void TVLMDsgStringGrid::SetCheckCols(const QList<int> &ColsNumbers)
{
    FCheckCols = ColsNumbers;
}

bool TVLMDsgStringGrid::GetCheckCol(int ACol) const
{
    return FCheckCols.contains(ACol);
}

void TVLMDsgStringGrid::SetColorCols(const QList<int> &ColsNumbers, const QColor &AColor)
{
    // All listed columns share the one colour.
    FColorCols = ColsNumbers;
    FColsColor = AColor;
}

bool TVLMDsgStringGrid::GetColorsCol(int ACol) const
{
    return FColorCols.contains(ACol);
}

void TVLMDsgStringGrid::SetColorRows(int AColNumber, const QColor &AColor, bool NoEmpty)
{
    // Rows are coloured by whether column AColNumber holds text; DataCellLook explains the test.
    FColorRows = AColNumber;
    FRowsColor = AColor;
    FRowsNoEmpty = NoEmpty;
}

void TVLMDsgStringGrid::SetStrikeCol(int AColNumber)
{
    FStrikeCol = AColNumber;
}

void TVLMDsgStringGrid::SetActiveRows(int AColNumber, const QColor &AInactiveFontColor,
                                      bool AActiveMode)
{
    FActiveRows = AColNumber;
    FInactiveFontColor = AInactiveFontColor;
    FActiveMode = AActiveMode;
}

void TVLMDsgStringGrid::InsertRow(int ARow)
{
    // The row count grows by one and the new last row is moved to target, clamped to FixedRows()
    // .. RowCount(); with five rows and one fixed row, ARow 0 gives 1 and ARow 9 leaves the new
    // row at the end.
    const int current = Row();
    const int target = std::min(std::max(ARow, FixedRows()), RowCount());
    SetRowCount(RowCount() + 1);
    MoveRow(RowCount() - 1, target);
    // The current row is restored by number, so a row inserted above it shifts which row that
    // number shows.
    SetRow(current);
}

void TVLMDsgStringGrid::DeleteRow(int ARow)
{
    // Fixed rows and rows past the end are ignored.
    if (ARow < FixedRows() || ARow >= RowCount())
        return;
    const int current = Row();
    // The last non-fixed row is cleared instead of removed, so the grid keeps at least one data
    // row.
    if (RowCount() - FixedRows() > 1)
        RemoveRow(ARow);
    else
        ClearRow(ARow);
    // The current row number is kept only while it still exists.
    if (current < RowCount())
        SetRow(current);
}

// Calls nest; only the outermost EndUpdate applies the gathered changes.
void TVLMDsgStringGrid::BeginUpdate() { ++FUpdating; }

void TVLMDsgStringGrid::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing.
    if (FUpdating == 0 || --FUpdating > 0)
        return;
    // Catches up every shape change LayoutChanged deferred meanwhile.
    ApplyShape();
    // Scrolls to the current cell if CurrentChanged came during the update.
    if (FScrollPending && currentIndex().isValid())
        scrollTo(currentIndex());
    FScrollPending = false;
    // The views repaint what their own geometry changed (sections, scroll bars); of the
    // cells, the rows are drawn anew, the titles only when one of them changed, and all of the
    // grid only when its look changed meanwhile.
    if (FRepaintAllPending) {
        RepaintAll();
        return;
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
    if (FFixedRowChanged) {
        horizontalHeader()->viewport()->update();
        if (FCorner)
            FCorner->update();
    }
    FFixedRowChanged = false;
}

void TVLMDsgStringGrid::DrawCell(QPainter &Painter, int ACol, int ARow, const QRect &Rect,
                                 TGridDrawState State)
{
    // Fixed cells are always painted by PaintFixedCell, and OnDrawCell is not called for them.
    if (State & gdFixed) {
        TDsgCellPainter::PaintFixedCell(Painter, Rect, Cells(ACol, ARow), *FListViewColors,
                                        FHeaderFrame, font(), FFontColor, GetColAlign(ACol),
                                        FTextLayouts);
        return;
    }
    // With FOwnerCoversCells and a handler, the standard painting is skipped and the handler
    // paints the whole cell; otherwise the handler draws over the standard cell.
    if (!FOwnerCoversCells || !OnDrawCell)
        TDsgCellPainter::PaintDataCell(Painter, Rect, Cells(ACol, ARow),
                                       DataCellLook(ACol, ARow, State), FTextLayouts);
    if (OnDrawCell) {
        // Save and restore keep the handler's painter changes from reaching later cells.
        Painter.save();
        OnDrawCell(ACol, ARow, Rect, State, Painter);
        Painter.restore();
    }
}

TDsgCellLook TVLMDsgStringGrid::DataCellLook(int ACol, int ARow, TGridDrawState State) const
{
    const TListViewColors &colors = *FListViewColors;
    TDsgCellLook look;
    // The first matching case sets the bars: focused selection, selection, coloured column,
    // coloured rows, then alternate rows.
    const bool selected = State.testFlag(gdSelected);
    if (selected && hasFocus()) {
        look.Bar1 = colors.BarFocused1();
        look.Bar2 = colors.BarFocused2();
    } else if (selected) {
        look.Bar1 = colors.BarSelected1();
        look.Bar2 = colors.BarSelected2();
    } else if (GetColorsCol(ACol)) {
        look.Bar1 = look.Bar2 = FColsColor;
    } else if (FColorRows > FixedCols() &&
               !TDsgCellPainter::IsEmptyText(Cells(FColorRows, ARow)) == FRowsNoEmpty) {
        look.Bar1 = look.Bar2 = FRowsColor;
    } else if (FDrawMods && ARow % 2 == 1) {
        look.Bar1 = colors.ModsColor1();
        look.Bar2 = colors.ModsColor2();
    }
    look.Fill = FFillSelected;
    look.Check = GetCheckCol(ACol);
    // A row with text in the strike column is struck in all other columns; the strike column
    // itself and row 0 never are.
    look.Strike = FStrikeCol >= 0 && FStrikeCol != ACol && ARow > 0 &&
                  !TDsgCellPainter::IsEmptyText(Cells(FStrikeCol, ARow));
    look.Font = font();
    look.FontColor = FFontColor;
    // Rows are inactive when the emptiness of their cell in FActiveRows equals FActiveMode; with
    // FActiveMode true the rows with a blank cell get FInactiveFontColor.
    if (FActiveRows > FixedCols() &&
        TDsgCellPainter::IsEmptyText(Cells(FActiveRows, ARow)) == FActiveMode)
        look.FontColor = FInactiveFontColor;
    look.Align = GetColAlign(ACol);
    // The outline needs selection, FHideSelected and the focus flag set by the focus events.
    look.Outline = selected && FHideSelected && FFocused;
    look.OutlineColor = colors.LineFocused();
    return look;
}

QPoint TVLMDsgStringGrid::MouseToCell(const QPoint &Pos) const
{
    // Viewport position to grid coordinates; (-1, -1) when the point lies outside all data cells.
    const int row = rowAt(Pos.y());
    const int col = columnAt(Pos.x());
    if (row < 0 || col < 0)
        return {-1, -1};
    return {col + FixedCols(), row + FixedRows()};
}

void TVLMDsgStringGrid::CellChanged(int, int ARow)
{
    // Outside an update the row is queued for the view; inside one only a changed fixed row is
    // noted, since EndUpdate repaints all rows anyway.
    if (FUpdating == 0)
        FModel->NoteRowChanged(ARow);
    else if (ARow < FixedRows())
        FFixedRowChanged = true;
}

void TVLMDsgStringGrid::LayoutChanged()
{
    // Inside an update the layout waits for EndUpdate's ApplyShape.
    if (FUpdating == 0)
        ApplyLayout();
}

void TVLMDsgStringGrid::CurrentChanged()
{
    if (FUpdating > 0) {
        FScrollPending = true;
        return;
    }
    // The view's current cell follows the grid's, then scrolls into sight.
    ApplyCurrent();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

bool TVLMDsgStringGrid::event(QEvent *Event)
{
    // The base paints first, so the border lies over the frame's own line.
    const bool result = QTableView::event(Event);
    if (Event->type() == QEvent::Paint) {
        // The one-pixel outer border in BorderColor, over the frame's own line.
        QPainter painter(this);
        FrameRect(painter, rect(), FBorderColor);
    }
    return result;
}

bool TVLMDsgStringGrid::viewportEvent(QEvent *Event)
{
    // FHint is rebuilt by UpdateRowHint on every mouse move.
    if (Event->type() == QEvent::ToolTip) {
        if (!FShowRowHint || FHint.isEmpty()) {
            QToolTip::hideText();
            // Hiding and ignoring keeps an old tooltip from staying up over a row with no hint.
            Event->ignore();
            return true;
        }
        QString text = FHint;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // trimmed drops the line break that ends the last hint line.
        QToolTip::showText(static_cast<QHelpEvent *>(Event)->globalPos(), text.trimmed(),
                           viewport());
        return true;
    }
    return QTableView::viewportEvent(Event);
}

bool TVLMDsgStringGrid::eventFilter(QObject *Watched, QEvent *Event)
{
    // The corner's own painting is replaced completely by PaintCorner.
    if (Watched == FCorner && Event->type() == QEvent::Paint) {
        QPainter painter(FCorner);
        PaintCorner(painter);
        return true;
    }
    return QTableView::eventFilter(Watched, Event);
}

void TVLMDsgStringGrid::focusInEvent(QFocusEvent *Event)
{
    // Selected cells use focused bars and an outline that depend on focus, so everything repaints.
    FFocused = true;
    RepaintAll();
    QTableView::focusInEvent(Event);
}

void TVLMDsgStringGrid::focusOutEvent(QFocusEvent *Event)
{
    FFocused = false;
    RepaintAll();
    QTableView::focusOutEvent(Event);
}

void TVLMDsgStringGrid::mouseMoveEvent(QMouseEvent *Event)
{
    QTableView::mouseMoveEvent(Event);
    if (FShowRowHint)
        UpdateRowHint(Event->position().toPoint());
}

void TVLMDsgStringGrid::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QTableView::mouseDoubleClickEvent(Event);
    // The handler runs after the base class has handled the click, edit triggers included.
    if (OnDblClick)
        OnDblClick();
}

void TVLMDsgStringGrid::keyPressEvent(QKeyEvent *Event)
{
    // A true result from OnKeyDown consumes the key, so the view never sees it.
    if (OnKeyDown && OnKeyDown(Event)) {
        Event->accept();
        return;
    }
    QTableView::keyPressEvent(Event);
}

void TVLMDsgStringGrid::currentChanged(const QModelIndex &Current, const QModelIndex &Previous)
{
    // The view's current cell is stored back in grid coordinates, so Row() and Col() follow the
    // view.
    QTableView::currentChanged(Current, Previous);
    if (!Current.isValid())
        return;
    StoreCurrent(Current.row() + FixedRows(), Current.column() + FixedCols());
    viewport()->update();
}

QModelIndex TVLMDsgStringGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers)
{
    // With whole-row selection Home and End go to the first and last row.
    if ((FOptions & goRowSelect) && (Action == MoveHome || Action == MoveEnd)) {
        // In an empty model this row is -1, and the index returned is invalid; the current column
        // is kept, or 0 when there is none.
        const int row = Action == MoveHome ? 0 : FModel->rowCount() - 1;
        return FModel->index(row, std::max(currentIndex().column(), 0));
    }
    return QTableView::moveCursor(Action, Modifiers);
}

QRect TVLMDsgStringGrid::CellRect(const QRect &SectionRect) const
{
    // Lines take the last pixel column and row of a section; an 80 x 21 section with both lines
    // gives a 79 x 20 cell.
    return QRect(SectionRect.topLeft(),
                 QSize(SectionRect.width() - LineWidth(), SectionRect.height() - LineHeight()));
}

int TVLMDsgStringGrid::LineWidth() const
{
    return FOptions & goVertLine ? 1 : 0;
}

int TVLMDsgStringGrid::LineHeight() const
{
    return FOptions & goHorzLine ? 1 : 0;
}

bool TVLMDsgStringGrid::IsSelectedCell(int ACol, int ARow) const
{
    // The current row counts as selected across every column with goRowSelect, otherwise only at
    // the current column.
    return ARow == Row() && ((FOptions & goRowSelect) || ACol == Col());
}

// Fixed cells draw no base lines: a fixed cell also covers the vertical line beside it, so that
// its right edge stands on the line of the column below.
QRect TVLMDsgStringGrid::FixedCellRect(int Left, int Top, int ACol) const
{
    return QRect(Left, Top, ColWidths(ACol) + LineWidth(), DefaultRowHeight());
}

void TVLMDsgStringGrid::PaintFixedSection(QPainter &Painter, Qt::Orientation Orientation,
                                          int Section, const QRect &SectionRect)
{
    // Each fixed row takes the row height plus one line; with height 20 and lines, fixed row 1
    // starts at y 21.
    const int pitch = DefaultRowHeight() + LineHeight();
    if (Orientation == Qt::Horizontal) {
        const int col = Section + FixedCols();
        // A top-header section stacks all fixed rows of its column.
        for (int row = 0; row < FixedRows(); ++row)
            DrawCell(Painter, col, row, FixedCellRect(SectionRect.left(), row * pitch, col), gdFixed);
        return;
    }
    const int row = Section + FixedRows();
    int left = 0;
    for (int col = 0; col < FixedCols(); ++col) {
        // Hidden fixed columns are skipped without advancing left, matching the side header's
        // width in ApplyShape.
        if (ColWidths(col) < 0)
            continue;
        DrawCell(Painter, col, row, FixedCellRect(left, SectionRect.top(), col), gdFixed);
        left += ColWidths(col) + LineWidth();
    }
}

void TVLMDsgStringGrid::PaintCorner(QPainter &Painter)
{
    // The corner repeats the header loops for the cells where fixed rows and fixed columns meet.
    Painter.fillRect(FCorner->rect(), FixedColor);
    const int pitch = DefaultRowHeight() + LineHeight();
    for (int row = 0; row < FixedRows(); ++row) {
        int left = 0;
        for (int col = 0; col < FixedCols(); ++col) {
            if (ColWidths(col) < 0)
                continue;
            DrawCell(Painter, col, row, FixedCellRect(left, row * pitch, col), gdFixed);
            left += ColWidths(col) + LineWidth();
        }
    }
}

void TVLMDsgStringGrid::PaintGridLines(QPainter &Painter, const QRect &Cell)
{
    // The vertical line also covers the horizontal line's height, so crossings are filled.
    const QColor background = palette().color(QPalette::Base);
    const QColor line = background == GridLineSilver ? GridLineGrey : GridLineSilver;
    if (FOptions & goVertLine)
        Painter.fillRect(QRect(Cell.right() + 1, Cell.top(), 1, Cell.height() + LineHeight()),
                         line);
    if (FOptions & goHorzLine)
        Painter.fillRect(QRect(Cell.left(), Cell.bottom() + 1, Cell.width(), 1), line);
}

void TVLMDsgStringGrid::UpdateRowHint(const QPoint &Pos)
{
    const QPoint cell = MouseToCell(Pos);
    const int row = cell.y();
    // One hint line per non-empty non-fixed column, as "title: text" with the title from row 0;
    // bars become slashes because a bar splits a title into two lines.
    FHint.clear();
    if (cell.x() >= FixedCols() && row >= FixedRows()) {
        for (int col = FixedCols(); col < ColCount(); ++col) {
            const QString text = Cells(col, row);
            if (text.isEmpty())
                continue;
            QString title = Cells(col, 0);
            FHint += title.replace(QLatin1Char('|'), QLatin1Char('/')) + QStringLiteral(": ") +
                     QString(text).replace(QLatin1Char('|'), QLatin1Char('/')) +
                     QStringLiteral("\r\n");
        }
    }
    // Moving to another row hides the tooltip, so the next one shows the new row.
    if (row != FLastRow) {
        QToolTip::hideText();
        FLastRow = row;
    }
}

void TVLMDsgStringGrid::ApplyLayout()
{
    ApplyShape();
    RepaintAll();
}

void TVLMDsgStringGrid::ApplyShape()
{
    // Synchronize first, so columnCount reflects the new shape before sections are sized.
    FModel->Synchronize();

    QHeaderView *top = horizontalHeader();
    QHeaderView *side = verticalHeader();
    side->setDefaultSectionSize(DefaultRowHeight() + LineHeight());
    for (int section = 0; section < FModel->columnCount(); ++section) {
        const int width = ColWidths(section + FixedCols());
        // A negative column width hides its section; the others get the width plus one line.
        top->setSectionHidden(section, width < 0);
        if (width >= 0)
            top->resizeSection(section, width + LineWidth());
    }
    // The top header covers all fixed rows; two fixed rows of 20 with lines give 42 pixels.
    top->setFixedHeight(FixedRows() * (DefaultRowHeight() + LineHeight()));
    top->setVisible(FixedRows() > 0);

    int fixedWidth = 0;
    // The side header is as wide as all visible fixed columns with their lines.
    for (int col = 0; col < FixedCols(); ++col) {
        if (ColWidths(col) >= 0)
            fixedWidth += ColWidths(col) + LineWidth();
    }
    side->setFixedWidth(fixedWidth);
    side->setVisible(fixedWidth > 0);

    setTabKeyNavigation(FOptions & goTabs);
    verticalScrollBar()->setTracking(FOptions & goThumbTracking);
    horizontalScrollBar()->setTracking(FOptions & goThumbTracking);
    setSelectionBehavior(FOptions & goRowSelect ? SelectRows : SelectItems);
    // Runs after the selection behaviour is set, so the current cell is selected with the right
    // flags.
    ApplyCurrent();
}

void TVLMDsgStringGrid::ApplyCurrent()
{
    // A grid current cell inside the fixed area or past the end gives an invalid index and changes
    // nothing.
    const QModelIndex index = FModel->index(Row() - FixedRows(), Col() - FixedCols());
    // Skipping an unchanged index avoids a needless round through currentChanged and StoreCurrent.
    if (!index.isValid() || index == currentIndex())
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (FOptions & goRowSelect)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, flags);
}

void TVLMDsgStringGrid::ApplyEditTriggers()
{
    // Editing starts on double-click, the edit key or any typed key, and only while goEditing is
    // set.
    setEditTriggers(FOptions & goEditing ? DoubleClicked | EditKeyPressed | AnyKeyPressed
                                         : NoEditTriggers);
}

void TVLMDsgStringGrid::RepaintAll()
{
    // Inside an update the full repaint is left to EndUpdate.
    if (FUpdating > 0) {
        FRepaintAllPending = true;
        return;
    }
    // A full repaint covers any pending header repaint as well, so both flags are cleared.
    FRepaintAllPending = false;
    FFixedRowChanged = false;
    update();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (FCorner)
        FCorner->update();
}
