/*
 * Draws a bar on one edge of its container and folds the container in or out when the bar is
 * clicked or activated from the keyboard. DoClick compares the container's size with the folded
 * size, then saves and fixes the container's limits through FoldContainer or restores them through
 * UnfoldContainer, and updates the hint. UpdateThickness derives the bar's own fixed thickness
 * from the snap size and caption, then PlaceOnEdge moves it onto its edge; an event filter on the
 * container repeats that placement on every resize. Painting splits the bar into the strip,
 * holding the gradient and arrow, and the caption area beside it, and takes every colour from the
 * TSnapLineColors object, whose changes trigger a repaint.
 */
#include "ui/controls/VLMSnapLine.h"

#include <QKeyEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

// The nine colours of each style, in the order of the colour set's fields.
constexpr QRgb StyleColors[5][9] = {
    // slStandard
    {0xEFF1F3, 0xBEC5CD, 0xDEE2E7, 0x8E98A6, 0x5A5A5A, 0x000000, 0xEFF1F3, 0x8E98A6, 0x000000},
    // slWindows7
    {0xECF5FC, 0xB5CDEA, 0xD5E9F9, 0x9FBEE3, 0x1E395B, 0x000000, 0xECF5FC, 0x9FAEC2, 0x1E395B},
    // slFlat
    {0xDFE9F5, 0xDFE9F5, 0xC0DCF3, 0xC0DCF3, 0x1E395B, 0x000000, 0xECF5FC, 0x9FAEC2, 0x1E395B},
    // slFlatBlue
    {0xCDE6F7, 0xCDE6F7, 0xB6D6EE, 0xB6D6EE, 0x1663A7, 0x000000, 0xECF5FC, 0xADAEB0, 0x1663A7},
    // slModern
    {0xF0F0F0, 0xF0F0F0, 0xDADADA, 0xDADADA, 0x222222, 0x222222, 0xF0F0F0, 0xDADADA, 0x222222},
};

constexpr int MinSnapSize = 6;

enum TArrow { arUp, arDown, arLeft, arRight };

// The way the next click moves the container's edge.
TArrow ArrowOf(TAlign align, bool snapped)
{
    switch (align) {
    case alTop:
        return snapped ? arUp : arDown;
    case alBottom:
        return snapped ? arDown : arUp;
    case alRight:
        return snapped ? arRight : arLeft;
    default:
        return snapped ? arLeft : arRight;
    }
}

// Builds a filled triangle 8 pixels across its base and 4 pixels deep, centred on (cx, cy); for an
// upward arrow the base runs at cy + 2 from cx - 4 to cx + 4 and the tip sits at cy - 2.
QPolygon ArrowPolygon(TArrow arrow, int cx, int cy)
{
    switch (arrow) {
    case arUp:
        return QPolygon({QPoint(cx - 4, cy + 2), QPoint(cx, cy - 2), QPoint(cx + 4, cy + 2)});
    case arDown:
        return QPolygon({QPoint(cx - 4, cy - 2), QPoint(cx + 4, cy - 2), QPoint(cx, cy + 2)});
    case arLeft:
        return QPolygon({QPoint(cx + 2, cy - 4), QPoint(cx - 2, cy), QPoint(cx + 2, cy + 4)});
    case arRight:
        break;
    }
    return QPolygon({QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)});
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TSnapLineColors

TSnapLineColors::TSnapLineColors(QObject *parent) : QObject(parent) {}

// The style's value indexes a row of the table, and the field list follows the table's column
// order, so all nine colours change together and the signal fires once rather than nine times.
void TSnapLineColors::SetStyle(TSnapLineStyle Value)
{
    FStyle = Value;
    const QRgb *c = StyleColors[Value];
    QColor *fields[9] = {&FStartColor, &FEndColor,         &FHoverStartColor,
                         &FHoverEndColor, &FArrowColor,    &FArrowHoverColor,
                         &FCaptionBackColor, &FLineColor, &FFontColor};
    for (int i = 0; i < 9; ++i)
        *fields[i] = QColor(c[i]);
    emit OnChangeColors(this);
}

void TSnapLineColors::SetColor(QColor &Field, const QColor &Value)
{
    Field = Value;
    emit OnChangeColors(this);
}

// ---------------------------------------------------------------------------------------------
// TVLMSnapLine

TVLMSnapLine::TVLMSnapLine(QWidget *parent)
    : QWidget(parent), FSnapColors(new TSnapLineColors(this))
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    setFont(font);
    setFocusPolicy(Qt::TabFocus);
    // The starting size is replaced at once by UpdateThickness in the folded direction; the other
    // direction keeps 100 until PlaceOnEdge stretches the bar across the container.
    resize(8, 100);
    connect(FSnapColors, &TSnapLineColors::OnChangeColors, this, [this] { update(); });
    // The constructor's parent gets the filter here; later parents get it through event().
    if (parent)
        parent->installEventFilter(this);
    // Sets the tooltip for the unfolded state, the state the bar starts in.
    ShowHint();
    UpdateThickness();
}

void TVLMSnapLine::SetCaption(const QString &Value)
{
    FCaption = Value;
    update();
}

void TVLMSnapLine::SetShowCaption(bool Value)
{
    FShowCaption = Value;
    UpdateThickness();
    update();
}

void TVLMSnapLine::SetAlignSnap(TAlign Value)
{
    if (Value != alTop && Value != alBottom && Value != alLeft && Value != alRight)
        Value = alLeft;
    FAlignSnap = Value;
    UpdateThickness();
    update();
}

void TVLMSnapLine::SetSnapSize(int Value)
{
    if (Value == FSnapSize)
        return;
    // Values below the minimum are raised to it: 3 becomes 6. A value equal to the stored size
    // returns early and does no relayout.
    FSnapSize = std::max(Value, MinSnapSize);
    UpdateThickness();
    update();
}

void TVLMSnapLine::SetSnapStyle(TSnapLineStyle Value)
{
    FSnapStyle = Value;
    FSnapColors->SetStyle(Value);
    update();
}

void TVLMSnapLine::SetSnappedHint(const QString &Value)
{
    FSnappedHint = Value;
    ShowHint();
}

void TVLMSnapLine::SetUnSnappedHint(const QString &Value)
{
    FUnSnappedHint = Value;
    ShowHint();
}

void TVLMSnapLine::SetFlag(bool &Field, bool Value)
{
    Field = Value;
    update();
}

int TVLMSnapLine::CaptionHeight() const { return fontMetrics().height(); }

// The tooltip tells what the next click does; a screen reader reads it as the bar's name.
void TVLMSnapLine::ShowHint()
{
    const QString &hint = FIsSnapped ? FSnappedHint : FUnSnappedHint;
    setToolTip(hint);
    setAccessibleName(hint);
}

void TVLMSnapLine::UpdateThickness()
{
    // The caption adds its line height plus 4 pixels of room: with a 16-pixel font line and a snap
    // size of 8, the bar is 28 thick, or 8 without a caption.
    const int thickness = (FShowCaption ? CaptionHeight() + 4 : 0) + FSnapSize;
    // The limits across the other direction are released so that PlaceOnEdge can stretch the bar
    // over the whole edge after a change of alignment.
    if (Horizontal()) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(thickness);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(thickness);
    }
    PlaceOnEdge();
}

void TVLMSnapLine::PlaceOnEdge()
{
    QWidget *container = parentWidget();
    // A layout that holds the bar decides its geometry itself, so manual placement is skipped
    // there.
    if (!container || (container->layout() && container->layout()->indexOf(this) >= 0))
        return;
    const QRect area = container->contentsRect();
    switch (FAlignSnap) {
    case alTop:
        setGeometry(area.left(), area.top(), area.width(), height());
        break;
    case alBottom:
        // QRect::bottom is the last pixel row, one less than top plus height, hence the +1: an
        // area from 0 with height 100 has bottom 99, and an 8-pixel bar lands at y 92.
        setGeometry(area.left(), area.bottom() + 1 - height(), area.width(), height());
        break;
    case alRight:
        setGeometry(area.right() + 1 - width(), area.top(), width(), area.height());
        break;
    default:
        setGeometry(area.left(), area.top(), width(), area.height());
        break;
    }
}

void TVLMSnapLine::DoClick()
{
    emit OnClick();
    // Keeps the bar above the container's other children so it stays visible on the folded edge.
    raise();
    QWidget *container = parentWidget();
    if (!container)
        return;
    const int size = Horizontal() ? container->height() : container->width();
    // The folded size is the bar plus EdgeSize plus the caption's line height. With a width of
    // 200, snap size 8, no edge and no caption, folded is 8: the first click stores 200 and fixes
    // the width at 8; the next finds 8, which is not larger, and unfolds to 200.
    const int folded = FSnapSize + FEdgeSize + (FShowCaption ? CaptionHeight() : 0);
    if (size > folded) {
        FParentSize = size;
        FoldContainer(folded);
        FIsSnapped = true;
    } else {
        UnfoldContainer(FParentSize);
        FIsSnapped = false;
    }
    ShowHint();
    update();
    emit OnChange();
}

// Folding fixes the container's height or width: a layout around it honours the limits, where
// a plain resize would be undone at its next pass. The limits it had are kept for the unfold.
void TVLMSnapLine::FoldContainer(int Value)
{
    QWidget *container = parentWidget();
    // Limits are saved only once per fold, so a second fold before an unfold cannot overwrite the
    // originals with the fixed size of the first.
    if (!FLimitsSaved) {
        FSavedMinimum = Horizontal() ? container->minimumHeight() : container->minimumWidth();
        FSavedMaximum = Horizontal() ? container->maximumHeight() : container->maximumWidth();
        FLimitsSaved = true;
    }
    if (Horizontal())
        container->setFixedHeight(Value);
    else
        container->setFixedWidth(Value);
}

// Unfolding gives the container back the limits it had before the fold, widened only as far as
// the former size needs, and that size.
void TVLMSnapLine::UnfoldContainer(int Value)
{
    QWidget *container = parentWidget();
    // Without saved limits the current ones are kept and only widened to fit the former size.
    int minimum = Horizontal() ? container->minimumHeight() : container->minimumWidth();
    int maximum = Horizontal() ? container->maximumHeight() : container->maximumWidth();
    if (FLimitsSaved) {
        minimum = FSavedMinimum;
        maximum = FSavedMaximum;
        FLimitsSaved = false;
    }
    // Saved limits of 50 to 150 with a former size of 200 become 50 to 200, so the container can
    // take that size again.
    minimum = std::min(minimum, Value);
    maximum = std::max(maximum, Value);
    if (Horizontal()) {
        container->setMinimumHeight(minimum);
        container->setMaximumHeight(maximum);
        container->resize(container->width(), Value);
    } else {
        container->setMinimumWidth(minimum);
        container->setMaximumWidth(maximum);
        container->resize(Value, container->height());
    }
}

// The strip lies against the bar's own edge; CaptionRect returns the remainder, so the two tile
// the bar without overlap.
QRect TVLMSnapLine::StripRect() const
{
    switch (FAlignSnap) {
    case alTop:
        return QRect(0, 0, width(), FSnapSize);
    case alBottom:
        return QRect(0, height() - FSnapSize, width(), FSnapSize);
    case alRight:
        return QRect(width() - FSnapSize, 0, FSnapSize, height());
    default:
        return QRect(0, 0, FSnapSize, height());
    }
}

QRect TVLMSnapLine::CaptionRect() const
{
    switch (FAlignSnap) {
    case alTop:
        return QRect(0, FSnapSize, width(), height() - FSnapSize);
    case alBottom:
        return QRect(0, 0, width(), height() - FSnapSize);
    case alRight:
        return QRect(0, 0, width() - FSnapSize, height());
    default:
        return QRect(FSnapSize, 0, width() - FSnapSize, height());
    }
}

void TVLMSnapLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());

    // Keyboard focus shows like the mouse over the bar, so a keyboard user sees where it is.
    const bool hot = (FEnter || hasFocus()) && FHoverEffect;
    const QColor first = hot ? FSnapColors->HoverStartColor() : FSnapColors->StartColor();
    const QColor second = hot ? FSnapColors->HoverEndColor() : FSnapColors->EndColor();
    const QRect strip = StripRect();
    if (first == second) {
        painter.fillRect(strip, first);
    } else {
        // From the centre of the first pixel to the centre of the last, so both ends show their
        // colour exactly.
        QLinearGradient gradient = Horizontal()
            ? QLinearGradient(0, strip.top() + 0.5, 0, strip.bottom() + 0.5)
            : QLinearGradient(strip.left() + 0.5, 0, strip.right() + 0.5, 0);
        gradient.setColorAt(0, first);
        gradient.setColorAt(1, second);
        painter.fillRect(strip, gradient);
    }

    // The arrow shows which way the container moves, so it is drawn only while there is a
    // container.
    if (parentWidget())
        PaintArrow(painter, strip, hot ? FSnapColors->ArrowHoverColor() : FSnapColors->ArrowColor());
    if (FShowCaption)
        PaintCaption(painter, CaptionRect());

    // The hairlines are drawn last so they lie over the strip and the caption.
    const QColor line = FSnapColors->LineColor();
    if (FShowLeftLine)
        painter.fillRect(QRect(0, 0, 1, height()), line);
    if (FShowRightLine)
        painter.fillRect(QRect(width() - 1, 0, 1, height()), line);
    if (FShowTopLine)
        painter.fillRect(QRect(0, 0, width(), 1), line);
    if (FShowBottomLine)
        painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}

void TVLMSnapLine::PaintArrow(QPainter &Painter, const QRect &Strip, const QColor &Color) const
{
    // Along the bar the arrow sits at its middle; across it, at the centre of the strip: on a left
    // bar with snap size 8 it sits at x 4.
    const int cx = Horizontal() ? width() / 2 : Strip.left() + FSnapSize / 2;
    const int cy = Horizontal() ? Strip.top() + FSnapSize / 2 : height() / 2;
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Color);
    Painter.drawPolygon(ArrowPolygon(ArrowOf(FAlignSnap, FIsSnapped), cx, cy));
}

void TVLMSnapLine::PaintCaption(QPainter &Painter, const QRect &Area) const
{
    Painter.fillRect(Area, FSnapColors->CaptionBackColor());
    Painter.setPen(FSnapColors->FontColor());
    Painter.setFont(font());
    if (Horizontal()) {
        Painter.drawText(Area, Qt::AlignHCenter | Qt::AlignTop, FCaption);
        return;
    }
    // Vertical bars: on the left edge the caption reads downwards, on the right upwards; the
    // start point is the corner at the top of the first letter.
    const int captionWidth = fontMetrics().horizontalAdvance(FCaption);
    const QRect text(0, 0, captionWidth, CaptionHeight());
    Painter.save();
    if (FAlignSnap == alLeft) {
        // On the left edge the 90-degree turn makes the text's top face the bar's outer edge at
        // Area's right minus 2, with the lines running leftwards; on a bar 100 high a caption 40
        // wide spans y 30 to 70, centred.
        Painter.translate(Area.left() + Area.width() - 2, height() / 2 - captionWidth / 2);
        Painter.rotate(90);
    } else {
        Painter.translate(Area.left() + 2, height() / 2 + captionWidth / 2);
        Painter.rotate(-90);
    }
    Painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, FCaption);
    Painter.restore();
}

void TVLMSnapLine::enterEvent(QEnterEvent *event)
{
    FEnter = true;
    update();
    QWidget::enterEvent(event);
}

void TVLMSnapLine::leaveEvent(QEvent *event)
{
    FEnter = false;
    update();
    QWidget::leaveEvent(event);
}

void TVLMSnapLine::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the bar clicks it, so dragging out of the bar before
    // releasing cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        DoClick();
    else
        QWidget::mouseReleaseEvent(event);
}

void TVLMSnapLine::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoClick();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TVLMSnapLine::focusInEvent(QFocusEvent *event)
{
    // Focus enters the hot state of paintEvent, so gaining and losing it needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void TVLMSnapLine::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TVLMSnapLine::changeEvent(QEvent *event)
{
    // A new font changes the caption's line height and with it the bar's thickness.
    if (event->type() == QEvent::FontChange)
        UpdateThickness();
    QWidget::changeEvent(event);
}

// The bar follows its container: it watches the container's resizes to stay on its edge.
bool TVLMSnapLine::event(QEvent *event)
{
    // The filter moves from the old container to the new one, so resizes of the old one no longer
    // move the bar.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        PlaceOnEdge();
    }
    return QWidget::event(event);
}

bool TVLMSnapLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        PlaceOnEdge();
    // The filter only observes: the base result passes the resize on to the container as usual.
    return QWidget::eventFilter(watched, event);
}
