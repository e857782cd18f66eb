/*
 * Shared building blocks for the program's dialogs. SetupDialogForm gives a form its fixed size,
 * Arial font, light grey palette and centred place. The Create functions make labels, buttons and
 * title bands with a common look. The symbol functions draw small icons with QPainter in a 16 by
 * 16 coordinate space, each held in a function-local static so it is drawn only once.
 * SetEnabledState disables a button without leaving the focus behind on it, and ReportCommandError
 * passes an exception's message to ShowException.
 */
#include "ui/controls/DialogSupport.h"

#include "ui/controls/Colors.h"
#include "ui/controls/ImageList.h"
#include "ui/platform/ButtonKeys.h"
#include "ui/platform/MessageDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor AddGreen(0x00, 0x80, 0x00);
const QColor DeleteRed(0xB7, 0x00, 0x00);
const QColor PencilBrown(0x8A, 0x5A, 0x19);

// Up: tip at y 2, head base at y 9, shaft end at y 14. Down uses the same shape mirrored, tip at y
// 14, base 7, end 2.
QIcon ArrowSymbol(bool up)
{
    return DrawSymbol([up](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(AccentBlue);
        p.drawPath(up ? ArrowShape(2, 9, 14) : ArrowShape(14, 7, 2));
    });
}

// A button showing only a symbol, named for screen readers.
QPushButton *CreateIconButton(QWidget *parent, const char *name, const QIcon &symbol, const QString &accessibleName,
                              const QRect &geometry)
{
    // The button gets no caption; only the icon is shown.
    QPushButton *button = CreateButton(parent, name, QString(), geometry);
    button->setIcon(symbol);
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(accessibleName);
    return button;
}

} // namespace

QFont ArialFont(int pixelSize)
{
    // The size is set in pixels, not points.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

void SetPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    // Changes a copy of the palette and sets it back, so only this one role changes on the widget.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void SetupDialogForm(QDialog *form, const char *name, const QString &caption, int width, int height)
{
    form->setObjectName(QLatin1String(name));
    // A fixed-size dialog with a title and a close button only; there are no minimize or maximize
    // buttons.
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
    form->setWindowTitle(caption);
    form->setFixedSize(width, height);
    // Arial at 13 pixels, which every child widget inherits unless it sets a font of its own.
    form->setFont(ArialFont(13));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, DialogColor);
    // Black text on the light grey whatever the desktop's colours; disabled text stays grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, Qt::black);
    // Registered for the dialog's class, not set on each dialog, and as a palette of its own
    // (no roles marked as set): the style caches what it draws under the palette's key, and a
    // palette set on a widget, or inherited with roles marked, is a new palette for every widget
    // of every dialog, so each open would leave a new set of cached pictures behind.
    palette.setResolveMask(0);
    const char *className = form->metaObject()->className();
    // The palette is set only when it differs, so opening a second dialog of the same class
    // changes nothing.
    if (QApplication::palette(className) != palette)
        QApplication::setPalette(palette, className);
    // Centred on the screen, not over the owner: an explicit position keeps QDialog from
    // placing it over its parent when shown.
    const QWidget *owner = form->parentWidget();
    // Uses the owner's screen, or the primary screen for a dialog without an owner. The dialog is
    // not moved when no screen is found.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        form->move(screen->geometry().center() - form->rect().center());
}

QWidget *CreateTitleBand(QDialog *form, int height, const QString &title, const QString &subtitle)
{
    auto *band = Named(new QWidget(form), "Panel_Title");
    // The band spans the full width of the form and sits at its top.
    band->setGeometry(0, 0, form->width(), height);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, AccentBlue);
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    auto *label = Named(new QLabel(title, band), "Label_Title");
    label->setFont(ArialFont(16));
    label->adjustSize();
    // Without a subtitle the title is centred vertically: with a height of 60 and a label 19 high,
    // y = 20. With a subtitle the title sits at y 14 and the subtitle at y 40.
    label->move(16, subtitle.isEmpty() ? (height - label->height()) / 2 : 14);
    if (!subtitle.isEmpty()) {
        auto *line = Named(new QLabel(subtitle, band), "Label_Subtitle");
        line->adjustSize();
        line->move(16, 40);
    }
    return band;
}

void ChainTabOrder(const QList<QWidget *> &order)
{
    // Links each widget to the next. A list of zero or one widget does nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SetEnabledState(QPushButton *button, bool enabled, QWidget *focusFallback)
{
    // When the state does not change, the function returns early and the focus is left alone.
    if (button->isEnabled() == enabled)
        return;
    // The focus moves before the button is disabled; otherwise Qt would pass the focus on by
    // itself to whatever widget comes next.
    if (!enabled && focusFallback && button->window()->focusWidget() == button)
        focusFallback->setFocus(Qt::OtherFocusReason);
    button->setEnabled(enabled);
}

QLabel *CreateFieldLabel(QWidget *field, const char *name, const QString &caption)
{
    auto *label = Named(new QLabel(caption, field->parentWidget()), name);
    label->adjustSize();
    // Places the label 2 pixels above the field, at the same left edge. The buddy lets the label's
    // mnemonic move the focus to the field. The field must have a parent, which becomes the
    // label's parent.
    label->move(field->x(), field->y() - label->height() - 2);
    label->setBuddy(field);
    return label;
}

QPushButton *CreateButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(geometry);
    // Qt's autoDefault is turned off; Enter is handled through MakeEnterPressButton instead.
    button->setAutoDefault(false);
    MakeEnterPressButton(button);
    return button;
}

QPushButton *CreateSymbolButton(QWidget *parent, const char *name, const QIcon &symbol, const QString &hint,
                                const QRect &geometry)
{
    QPushButton *button = CreateIconButton(parent, name, symbol, hint, geometry);
    // The same hint is used for the tooltip and the accessible name. The help button gets only the
    // accessible name.
    button->setToolTip(hint);
    return button;
}

QPushButton *CreateHelpButton(QWidget *parent, const QRect &geometry)
{
    return CreateIconButton(parent, "Button_Help", CreateHelpIcon(), QStringLiteral("Hilfe"), geometry);
}

QIcon DrawSymbol(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    // Adds two pixmaps, 16 and 32, so QIcon can choose the size that fits where the icon is drawn.
    for (const int size : {16, 32})
        icon.addPixmap(DrawPicture(size, 16, draw));
    return icon;
}

// The tip is at x 8 and the head's corners at x 2 and 14 on the base line. The shaft runs from x
// 5.5 to 10.5 down to end. The tip value may lie above or below the base, which turns the arrow up
// or down.
QPainterPath ArrowShape(qreal tip, qreal base, qreal end)
{
    QPainterPath arrow;
    arrow.moveTo(8, tip);
    arrow.lineTo(14, base);
    arrow.lineTo(10.5, base);
    arrow.lineTo(10.5, end);
    arrow.lineTo(5.5, end);
    arrow.lineTo(5.5, base);
    arrow.lineTo(2, base);
    arrow.closeSubpath();
    return arrow;
}

QIcon ListSymbol()
{
    // The static is built on the first call and returned on every later call.
    static const QIcon symbol = DrawSymbol([](QPainter &p) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(AccentBlue, 1.5));
        for (const double y : {4.5, 7.5, 10.5})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    });
    return symbol;
}

QIcon AddSymbol()
{
    static const QIcon symbol = DrawSymbol([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(AddGreen);
        p.drawRect(QRectF(6.5, 2, 3, 12));
        p.drawRect(QRectF(2, 6.5, 12, 3));
    });
    return symbol;
}

QIcon EditSymbol()
{
    static const QIcon symbol = DrawSymbol([](QPainter &p) {
        // The pencil is drawn upright and then turned 45 degrees about the icon's centre.
        p.translate(8, 8);
        p.rotate(45);
        p.setPen(Qt::NoPen);
        p.setBrush(PencilBrown);
        p.drawRect(QRectF(-1.8, -7, 3.6, 10));
        p.setBrush(QColor(0x30, 0x30, 0x30));
        QPainterPath tip;
        tip.moveTo(-1.8, 3);
        tip.lineTo(1.8, 3);
        tip.lineTo(0, 7);
        tip.closeSubpath();
        p.drawPath(tip);
    });
    return symbol;
}

QIcon UpSymbol()
{
    static const QIcon symbol = ArrowSymbol(true);
    return symbol;
}

QIcon DownSymbol()
{
    static const QIcon symbol = ArrowSymbol(false);
    return symbol;
}

QIcon DeleteSymbol()
{
    static const QIcon symbol = DrawSymbol([](QPainter &p) {
        p.setPen(QPen(DeleteRed, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
    return symbol;
}

void ReportCommandError(const std::exception &error)
{
    // what() is read as UTF-8 and shown through ShowException.
    ShowException(QString::fromUtf8(error.what()));
}
