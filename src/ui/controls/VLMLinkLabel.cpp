/*
 * Makes a QLabel act as a hyperlink: blue plain text, a hand cursor, tab focus, an underline while
 * the mouse hovers, and a click from a left press and release, Space, Return or Enter, or a screen
 * reader's press action. Every one of these paths ends in ClickLink, which emits Click first and
 * then calls the virtual Opened. FOver limits the font change to one setFont per hover and one per
 * leave. FPressed ties a release to an earlier left press. The first label constructed installs an
 * accessibility factory that presents labels as pressable links.
 */
#include "ui/controls/VLMLinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Screen readers meet the label as a link they can press, named by its caption.
class TAccessibleLinkLabel : public QAccessibleWidget {
public:
    explicit TAccessibleLinkLabel(TVLMLinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        auto *label = static_cast<TVLMLinkLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->text();
        case QAccessible::Description:
            return label->toolTip();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override {
        // A disabled label ignores the press action, just as it would ignore a mouse click.
        if (name == pressAction() && widget()->isEnabled())
            static_cast<TVLMLinkLabel *>(widget())->ClickLink();
    }
};

QAccessibleInterface *LinkLabelFactory(const QString &className, QObject *object) {
    if (auto *label = qobject_cast<TVLMLinkLabel *>(object)) {
        // Only a query for the object's own class name gets this interface; a query for any other
        // class name returns nullptr.
        if (className == QLatin1String(label->metaObject()->className()))
            return new TAccessibleLinkLabel(label);
    }
    return nullptr;
}

} // namespace

TVLMLinkLabel::TVLMLinkLabel(QWidget *parent) : QLabel(parent) {
    // The function-local static runs the lambda only once, so the factory is installed a single
    // time however many labels are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(LinkLabelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    setPalette(palette);
    QFont regular = font();
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    regular.setStrikeOut(false);
    setFont(regular);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
}

void TVLMLinkLabel::ClickLink() {
    emit Click();
    Opened();
}

void TVLMLinkLabel::mouseMoveEvent(QMouseEvent *event) {
    QLabel::mouseMoveEvent(event);
    // Once hovered, further moves do nothing until leaveEvent clears FOver.
    if (FOver)
        return;
    const QFont current = font();
    // setFont runs only when the font is not already plainly underlined, which avoids a needless
    // relayout.
    if (!current.underline() || current.bold() || current.italic() || current.strikeOut()) {
        QFont underlined = current;
        underlined.setUnderline(true);
        underlined.setBold(false);
        underlined.setItalic(false);
        underlined.setStrikeOut(false);
        setFont(underlined);
    }
    FOver = true;
}

void TVLMLinkLabel::leaveEvent(QEvent *event) {
    QLabel::leaveEvent(event);
    if (!FOver)
        return;
    QFont plain = font();
    plain.setUnderline(false);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setStrikeOut(false);
    setFont(plain);
    FOver = false;
}

void TVLMLinkLabel::mousePressEvent(QMouseEvent *event) {
    QLabel::mousePressEvent(event);
    // A press of any other button clears FPressed, so a left release that follows a right press is
    // not taken as a click.
    FPressed = event->button() == Qt::LeftButton;
}

void TVLMLinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // As with any button: the click counts when the mouse goes up over the label it went down on.
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // FPressed is reset on every release, whether or not it counts as a click.
    FPressed = false;
    if (click)
        ClickLink();
}

void TVLMLinkLabel::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        ClickLink();
        return;
    }
    QLabel::keyPressEvent(event);
}

// Reached with Tab, the label shows the focus frame of the style, as a button does: otherwise
// nothing would tell which link Enter opens.
void TVLMLinkLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
