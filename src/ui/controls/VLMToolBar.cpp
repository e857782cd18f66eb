/*
 * Paints tool bars and their buttons entirely from a TMenuColors set instead of the platform
 * style. Each button renders its whole face into an image through ToolButtonPicture, choosing
 * gradient colours by its hover, pressed and enabled state; the bar paints only its background and
 * edge lines, and one shared proxy style zeroes the bar's spacing and paints the separators in the
 * colours of the bar they stand on. The bar's colours start from ToolBarStartColors and change
 * through its designer link, which calls TakeColors and repaints the bar and every child. An
 * accessibility factory, installed once, reports the separators to screen readers as separators.
 */
#include "ui/controls/VLMToolBar.h"

#include "ui/controls/VLMMainMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int SeparatorWidth = 7;

void FillGradient(QPainter &painter, const QRect &r, const QColor &from, const QColor &to) {
    // An empty rectangle is skipped: a picture 1 pixel high gives a top half of height 0.
    if (r.isEmpty())
        return;
    // The gradient runs from the top edge to the bottom edge, so colours change down the rectangle
    // and not across it.
    QLinearGradient gradient(0, r.top(), 0, r.top() + r.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(r, gradient);
}

// Gives the bars and their separators their metrics and paints the separators in the colours
// of the bar they stand on. One instance serves every bar: a proxy style builds a whole style
// of its own underneath.
class TToolBarStyle : public QProxyStyle {
public:
    static TToolBarStyle *Shared() {
        // Built once on first use, which needs the application object to exist; as its child the
        // style is deleted with the application.
        static TToolBarStyle *style = [] {
            auto *created = new TToolBarStyle;
            created->setParent(qApp);
            return created;
        }();
        return style;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        switch (metric) {
        case PM_ToolBarSeparatorExtent:
            return SeparatorWidth;
        case PM_ToolBarItemSpacing:
        // Zero spacing, margin and frame let the buttons touch each other and reach the bar's
        // edges, so their pictures tile the bar.
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        // A separator paints itself with its bar as the widget; other callers may pass the
        // separator.
        const auto *bar = qobject_cast<const TVLMToolBar *>(widget);
        if (!bar && widget)
            bar = qobject_cast<const TVLMToolBar *>(widget->parentWidget());
        if (element == PE_IndicatorToolBarSeparator && bar) {
            const QRect &r = option->rect;
            const TMenuColors &colors = bar->Colors();
            // The separator's own height serves as the button height, so its line ends as far from
            // the bottom as the buttons' pictures do.
            PaintToolSeparator(*painter, r, r.height(), colors);
            // The bar's own lines run on under the separator, as under the buttons.
            if (bar->ShowTopLine())
                painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), colors.ToolBarFrame);
            if (bar->ShowBottomLine())
                painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colors.ToolBarFrame);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The gaps between the bar's groups read as separators to a screen reader, not as empty panes.
QAccessibleInterface *SeparatorFactory(const QString &className, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (className == QLatin1String("QToolBarSeparator") && widget &&
        qobject_cast<TVLMToolBar *>(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    // Returning null leaves every other object to the remaining factories and the default
    // interfaces.
    return nullptr;
}

} // namespace

QFont ToolBarCaptionFont(const QFont &font) {
    QFont caption = font;
    caption.setBold(false);
    caption.setItalic(false);
    caption.setUnderline(false);
    caption.setStrikeOut(false);
    // A size in pixels counts in points at the desktop's 96 dots per inch.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    if (points > 10)
        caption.setPointSize(10);
    return caption;
}

QImage ToolButtonPicture(const QSize &buttonSize, const TToolButtonLook &look, const QFont &font,
                         const TMenuColors &colors) {
    const int width = buttonSize.width();
    // The picture is two pixels shorter than the button and is drawn one pixel down, which leaves
    // a row of the bar's background above and below; at least one row is kept for tiny buttons.
    const int height = std::max(buttonSize.height() - 2, 1);
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);

    QColor c1, c2, c3, c4, frame;
    // A pressed or checked button takes the down colours even under the mouse; an idle one gets
    // the bar's background everywhere, so its frame does not show.
    if (look.Hot && !look.Down) {
        c1 = colors.ItemHoverColor1, c2 = colors.ItemHoverColor2, c3 = colors.ItemHoverColor3;
        c4 = colors.ItemHoverColor4, frame = colors.ItemHoverFrame;
    } else if (look.Down) {
        c1 = colors.ItemDownColor1, c2 = colors.ItemDownColor2, c3 = colors.ItemDownColor3;
        c4 = colors.ItemDownColor4, frame = colors.ItemDownFrame;
    } else {
        c1 = c2 = c3 = c4 = frame = colors.ToolBarBackColor;
    }
    // Each half gets its own gradient: at height 22 the top 11 rows blend from c1 to c2 and the
    // bottom 11 from c3 to c4; at 23 the bottom half gets the odd row.
    const int half = height / 2;
    FillGradient(painter, QRect(0, 0, width, half), c1, c2);
    FillGradient(painter, QRect(0, half, width, height - half), c3, c4);
    painter.setPen(QPen(frame, 0));
    painter.setBrush(Qt::NoBrush);
    // The frame is one pixel narrower and shorter than the picture so that its right and bottom
    // edges fall inside it.
    painter.drawRoundedRect(QRect(0, 0, width - 1, height - 1), 1, 1);

    if (!look.Image.isNull()) {
        const QImage image =
            look.Enabled ? look.Image.toImage() : GrayedImage(look.Image.toImage());
        // The width in device-independent pixels centres the image on high-resolution screens as
        // well.
        const int imageWidth = int(image.width() / image.devicePixelRatio());
        painter.drawImage(QPoint(width / 2 - imageWidth / 2, 2), image);
    }

    if (look.ShowCaption && !look.Caption.isEmpty()) {
        const QFont captionFont = ToolBarCaptionFont(font);
        painter.setFont(captionFont);
        painter.setPen(look.Enabled ? colors.ItemFontColor : colors.ItemFontDisabled);
        // The caption sits at the bottom: with a height of 40 and an X 11 pixels high it starts at
        // row 27, below the image.
        const int top =
            height - QFontMetrics(captionFont).boundingRect(QStringLiteral("X")).height() - 2;
        painter.drawText(QRect(0, top, width, height - top),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, look.Caption);
    }
    return picture;
}

void PaintToolBarBackground(QPainter &painter, const QRect &area, bool topLine, bool bottomLine,
                            const TMenuColors &colors) {
    painter.fillRect(area, colors.ToolBarBackColor);
    if (topLine)
        painter.fillRect(QRect(area.left(), area.top(), area.width() - 1, 1), colors.ToolBarFrame);
    if (bottomLine)
        painter.fillRect(QRect(area.left(), area.bottom(), area.width() - 1, 1),
                         colors.ToolBarFrame);
}

void PaintToolSeparator(QPainter &painter, const QRect &bounds, int buttonHeight,
                        const TMenuColors &colors) {
    painter.fillRect(bounds, colors.ToolBarBackColor);
    const int top = bounds.top() + 3;
    // The line runs from 3 below the top to 3 above buttonHeight: a separator 30 high at top 0
    // gets rows 3 to 26. A separator too short for any length gets only the background.
    const int length = buttonHeight - 3 - top;
    if (length <= 0)
        return;
    // Two adjacent columns, the frame colour and then white, draw the separator line.
    painter.fillRect(QRect(bounds.left() + 3, top, 1, length), colors.ToolBarFrame);
    painter.fillRect(QRect(bounds.left() + 4, top, 1, length), Qt::white);
}

// ---------------------------------------------------------------------------------------------

TVLMToolButton::TVLMToolButton(TVLMToolBar *bar, int aImageIndex)
    : QToolButton(bar), FBar(bar), FImageIndex(aImageIndex) {
    setAutoRaise(true);
    // As on any tool bar the buttons take no focus: the keyboard reaches them by their Alt
    // keys and the function keys, and the focus stays in the list or the field.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The icon comes from the bar's image list by index; SetImages refreshes it when the list
    // changes.
    setIcon(bar->Images().Image(aImageIndex));
}

TToolButtonLook TVLMToolButton::Look() const {
    TToolButtonLook look;
    look.Enabled = isEnabled();
    // Disabled buttons are never hot or down, so they always draw in the bar's background colours.
    look.Hot = look.Enabled && underMouse();
    // A checked button counts as pressed, so a toggle stays down between clicks.
    look.Down = look.Enabled && (isDown() || isChecked());
    look.Image = FBar->Images().Image(FImageIndex);
    look.Caption = text();
    look.ShowCaption = FBar->ShowCaptions();
    return look;
}

void TVLMToolButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // QToolButton's own painting is replaced: the whole face is the picture, drawn one pixel below
    // the top.
    painter.drawImage(QPoint(0, 1),
                      ToolButtonPicture(size(), Look(), FBar->font(), FBar->Colors()));
}

// ---------------------------------------------------------------------------------------------

TVLMToolBar::TVLMToolBar(QWidget *parent)
    : QToolBar(parent), FColors(ToolBarStartColors()),
      FLink([this](const TMenuColors &c) { TakeColors(c); }) {
    // The static makes the factory install once for all bars, not once per bar.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SeparatorFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setStyle(TToolBarStyle::Shared());
    // The bar's paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMovable(false);
    setFloatable(false);
    // Hiding the toggle action keeps the bar out of the menus that list tool bars for showing and
    // hiding.
    toggleViewAction()->setVisible(false);
    setFont(SystemMenuFont());
}

TVLMToolBar::~TVLMToolBar() = default;

TVLMToolButton *TVLMToolBar::AddButton(const char *name, const QString &caption,
                                       const QString &hint, int imageIndex) {
    auto *button = new TVLMToolButton(this, imageIndex);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    // A screen reader names the button by its hint, as it does with every picture button.
    button->setAccessibleName(hint);
    addWidget(button);
    return button;
}

void TVLMToolBar::AddSeparatorButton() {
    QWidget *separator = widgetForAction(addSeparator());
    // Setting the style on the separator widget makes its painting go through
    // TToolBarStyle::drawPrimitive.
    separator->setStyle(TToolBarStyle::Shared());
}

void TVLMToolBar::SetImages(const TImageList &images) {
    FImages = images;
    // Every button among the bar's descendants gets its new icon from the list by its stored
    // index.
    for (auto *button : findChildren<TVLMToolButton *>())
        button->setIcon(FImages.Image(button->ImageIndex()));
    update();
}

void TVLMToolBar::SetShowTopLine(bool value) {
    FShowTopLine = value;
    update();
}

void TVLMToolBar::SetShowBottomLine(bool value) {
    FShowBottomLine = value;
    update();
}

void TVLMToolBar::SetShowCaptions(bool value) {
    FShowCaptions = value;
    update();
}

void TVLMToolBar::TakeColors(const TMenuColors &colors) {
    // Only the 15 colours the bar, its buttons and its separators draw with are copied; the menu
    // colours keep their start values.
    FColors.LineColor = colors.LineColor;
    FColors.ItemFontColor = colors.ItemFontColor;
    FColors.ItemFontDisabled = colors.ItemFontDisabled;
    FColors.ItemHoverColor1 = colors.ItemHoverColor1;
    FColors.ItemHoverColor2 = colors.ItemHoverColor2;
    FColors.ItemHoverColor3 = colors.ItemHoverColor3;
    FColors.ItemHoverColor4 = colors.ItemHoverColor4;
    FColors.ItemHoverFrame = colors.ItemHoverFrame;
    FColors.ItemDownColor1 = colors.ItemDownColor1;
    FColors.ItemDownColor2 = colors.ItemDownColor2;
    FColors.ItemDownColor3 = colors.ItemDownColor3;
    FColors.ItemDownColor4 = colors.ItemDownColor4;
    FColors.ItemDownFrame = colors.ItemDownFrame;
    FColors.ToolBarBackColor = colors.ToolBarBackColor;
    FColors.ToolBarFrame = colors.ToolBarFrame;
    update();
    // Buttons and separators paint from the bar's colours, so each child is also told to repaint.
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
}

void TVLMToolBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Only the background and edge lines are drawn here; buttons and separators paint themselves.
    PaintToolBarBackground(painter, rect(), FShowTopLine, FShowBottomLine, FColors);
}
