/*
 * Draws a themed menu bar and its drop-down menus itself, and describes the drop-down items to
 * screen readers. TVLMMainMenu holds the colours, which it takes from a linked designer through
 * TMenuDesignerLink, and the item options; each TVLMPopupMenu reads both from its bar whenever it
 * paints. Sizing and painting share one set of free functions: the shared proxy styles call
 * MeasureMenuItem, so Qt lays items out at the size that PaintMenuItem fills, and the paint events
 * call the painters for each visible action. The first drop-down menu that is built installs an
 * accessibility factory, which wraps each TVLMPopupMenu in an interface whose item children are
 * created on demand and cached by id.
 */
#include "ui/controls/VLMMainMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

// The gutter of the drop-down menus ends here, in the menu's own coordinates.
constexpr int GutterRight = 26;
// The desktop adds the width of its tick mark to every owner-drawn item it measures.
constexpr int MenuCheckWidth = 15;
// The frame around a drop-down menu: the desktop's, not the theme's.
const QColor MenuFrame(0x97, 0x97, 0x97);

// Right and bottom as the painters count them: one past the last pixel.
int Right(const QRect &r) {
    // Example: a rectangle at left 10 with width 5 gives 15, where QRect::right() would give 14.
    // The painters here treat right and bottom as exclusive bounds.
    return r.left() + r.width();
}
int Bottom(const QRect &r) {
    return r.top() + r.height();
}

void FillGradient(QPainter &painter, int left, int top, int right, int bottom, const QColor &from,
                  const QColor &to) {
    // An empty or inverted band paints nothing, so a half of zero height, as when mid equals top
    // in a one-pixel item, is skipped.
    if (bottom <= top || right <= left)
        return;
    // The gradient runs vertically from top to bottom, so the colour changes only from row to row
    // and never along a row.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(QRect(left, top, right - left, bottom - top), gradient);
}

// A rounded-rectangle region over r with corners of the given size, as clip.
QPainterPath RoundedClip(const QRect &r, qreal corner) {
    QPainterPath path;
    // The corner value is a diameter: Qt gets half of it as the radius, so a corner of 3 rounds by
    // 1.5 pixels.
    path.addRoundedRect(QRectF(r), corner / 2, corner / 2);
    return path;
}

// An outline along the pixels left .. right - 1 and top .. bottom - 1.
void RoundedOutline(QPainter &painter, int left, int top, int right, int bottom, qreal corner,
                    const QColor &color) {
    painter.save();
    // With antialiasing off, the one-pixel outline stays on whole pixels instead of spreading over
    // two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen draws a rectangle one pixel wider and taller than its size, so taking one
    // from each side puts the outline on pixels right - 1 and bottom - 1.
    painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), corner / 2,
                            corner / 2);
    painter.restore();
}

bool HintShown(const TMenuItemLook &item, const TMenuItemOptions &options) {
    // A hint made only of spaces counts as absent, so it gets no second line in either the measure
    // or the painter.
    return options.ShowItemHint && !item.Hint.trimmed().isEmpty();
}

QSize TextSize(const QFont &font, const QString &text) {
    const QFontMetrics metrics(font);
    // Measuring with TextShowMnemonic leaves the accelerator's '&' out of the width. The height is
    // the font's line height plus leading, the same for every caption whatever its letters.
    const QRect bounds = metrics.boundingRect(QRect(), Qt::TextShowMnemonic, text);
    return QSize(bounds.width(), metrics.height() + metrics.leading());
}

QFont Styled(QFont font, bool bold) {
    font.setBold(bold);
    return font;
}

// Sizes and paints a drop-down menu's items through the item measure of the themed menu.
class TPopupMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override {
        // Only the themed drop-down menus are sized here. Other widgets that use this shared
        // style, and other content types, get the base style's answer.
        const auto *menu = qobject_cast<const TVLMPopupMenu *>(widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuItem || !menu || !item)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // Separators get the fixed size from MeasureMenuSeparator, whatever the menu's font.
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return MeasureMenuSeparator();
        // The option carries only text, as 'caption<tab>shortcut', so the action is found again by
        // its caption. If two actions share a caption, the first one's look is measured for both.
        // An action that is not found falls back to the base size.
        const QAction *action = menu->ActionOf(item->text);
        if (!action)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QSize measured =
            MeasureMenuItem(menu->ItemLook(action), menu->MainMenu()->ItemOptions());
        // Example: an item measured at 154 by 38 is reported as 169 by 38.
        return measured + QSize(MenuCheckWidth, 0);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        // A panel width of 1 matches the one-pixel frame that paintEvent draws along the menu's
        // edge. The margins of 2 keep the items off that frame, so the background and gutter
        // painted under the whole menu show there.
        switch (metric) {
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 2;
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Measures the bar's items so that the caption fits beside the painter's margins of 6 and 4.
class TMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override {
        // The base height is kept, so bar items stay as tall as the style makes them; only the
        // width is replaced.
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuBarItem || !item || !widget)
            return base;
        const int text = TextSize(widget->font(), item->text).width();
        // Example: a caption 40 pixels wide gives an item 56 wide, and PaintMenuBarItem starts its
        // text 6 pixels in from the left.
        return QSize(text + 6 + 4 + 6, base.height());
    }
};

// One style of a kind for the whole program: a proxy style builds a whole style of its own
// underneath, which is too costly for every menu.
template <typename T> QStyle *Shared() {
    // The lambda runs once per style type, on first use. Every menu of that kind then shares the
    // one instance, and the application object deletes it as its parent.
    static T *style = [] {
        auto *created = new T;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

// A caption as a screen reader speaks it: accelerator marks removed, "&&" read as "&".
QString StripAccelerator(const QString &caption) {
    QString text;
    // Example: 'Sa&ve' gives 'Save'. 'A&&B' gives 'A&B', because the second '&' is copied after
    // the first is skipped. A lone '&' at the end is kept, since nothing follows it.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// One item of a drop-down menu for screen readers: caption, hint as description, enabled and
// ticked state, and a press that runs it.
class TAccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Both are guarded pointers. If the menu or action is deleted while a screen reader still
    // holds this interface, the interface becomes invalid instead of dangling.
    TAccessibleMenuItem(QMenu *menu, QAction *action) : FMenu(menu), FAction(action) {}

    bool isValid() const override { return FMenu && FAction; }
    QObject *object() const override { return FAction; }
    QWindow *window() const override { return FMenu ? FMenu->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(FMenu);
    }
    // An item that opens a submenu has that menu as its single child, so a screen reader can step
    // into nested menus.
    int childCount() const override { return FAction && FAction->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(FAction->menu())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && childCount() == 1 && child->object() == FAction->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return StripAccelerator(FAction->text());
        case QAccessible::Description:
            return FAction->statusTip();
        case QAccessible::Accelerator:
            // Without a shortcut, the accelerator comes from the caption's marked letter, as Alt
            // plus that letter for a caption such as '&Save'.
            return FAction->shortcut().isEmpty()
                       ? QKeySequence::mnemonic(FAction->text()).toString(QKeySequence::NativeText)
                       : FAction->shortcut().toString(QKeySequence::NativeText);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect r = FMenu->actionGeometry(FAction);
        // actionGeometry is in the menu's coordinates but accessibility wants screen coordinates,
        // so only the top-left corner is mapped and the size is kept.
        return QRect(FMenu->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override {
        return FAction && FAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !FAction->isVisible() || !FMenu->isVisible();
        s.disabled = !FAction->isEnabled();
        s.focusable = !FAction->isSeparator();
        // The item under the keyboard or mouse is reported both as focused and as hot-tracked.
        s.focused = s.hotTracked = FMenu->activeAction() == FAction.data();
        s.checkable = FAction->isCheckable();
        s.checked = FAction->isCheckable() && FAction->isChecked();
        s.hasPopup = FAction->menu() != nullptr;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        // Only the action interface is offered; every other interface type gets nullptr.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        // Separators and disabled items offer no press, so doAction does nothing for them.
        if (!isValid() || FAction->isSeparator() || !FAction->isEnabled())
            return {};
        return {pressAction()};
    }

    void doAction(const QString &name) override {
        if (name != pressAction() || actionNames().isEmpty())
            return;
        // Hiding first means the menu is already closed while the action's handlers run.
        FMenu->hide();
        FAction->trigger();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenu> FMenu;
    QPointer<QAction> FAction;
};

// A drop-down menu for screen readers: its items in order, the current one as focus child.
class TAccessiblePopupMenu : public QAccessibleWidget {
public:
    explicit TAccessiblePopupMenu(QMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu *Menu() const { return static_cast<QMenu *>(widget()); }

    // The children are all of the menu's actions, separators and invisible ones included, so a
    // child's index is its position in actions().
    int childCount() const override { return int(Menu()->actions().size()); }

    QAccessibleInterface *child(int index) const override {
        const QList<QAction *> actions = Menu()->actions();
        return index >= 0 && index < actions.size() ? Item(actions[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        // An interface whose object is not one of this menu's actions gives -1, because indexOf
        // finds nothing.
        return child ? int(Menu()->actions().indexOf(qobject_cast<QAction *>(child->object())))
                     : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        // Screen readers ask with global coordinates, while actionAt wants the menu's own.
        QAction *action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        return action ? Item(action) : nullptr;
    }

    QAccessibleInterface *focusChild() const override {
        return Menu()->activeAction() ? Item(Menu()->activeAction()) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return StripAccelerator(Menu()->title());
        return QAccessibleWidget::text(t);
    }

    // The menu hangs under the bar item that opens it.
    QAccessibleInterface *parent() const override {
        // The opener action is attached to the bar as well as to this menu. The first other widget
        // that holds the opener and has an accessible interface supplies the parent: its child at
        // the opener's position.
        QAction *opener = Menu()->menuAction();
        for (QObject *object : opener->associatedObjects()) {
            auto *owner = qobject_cast<QWidget *>(object);
            if (!owner || owner == Menu())
                continue;
            const int index = int(owner->actions().indexOf(opener));
            if (QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(owner);
                bar && index >= 0)
                return bar->child(index);
        }
        return QAccessibleWidget::parent();
    }

private:
    QAccessibleInterface *Item(QAction *action) const {
        // A cached id is reused while Qt still has its interface. If Qt has dropped it, the lookup
        // gives nullptr and a new item replaces the stale id.
        if (const auto found = FItems.constFind(action); found != FItems.constEnd()) {
            if (QAccessibleInterface *item = QAccessible::accessibleInterface(*found))
                return item;
        }
        auto *item = new TAccessibleMenuItem(Menu(), action);
        // Registering hands the item to Qt's accessibility cache, which owns it from then on; only
        // its id is kept here.
        FItems.insert(action, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    // Mutable because items are created lazily from const queries such as child and focusChild.
    mutable QHash<QAction *, QAccessible::Id> FItems;
};

QAccessibleInterface *PopupMenuFactory(const QString &className, QObject *object) {
    // Qt passes the class name; the cast confirms the object before wrapping it. Returning nullptr
    // leaves every other class to the other factories.
    if (className == QLatin1String("TVLMPopupMenu")) {
        if (auto *menu = qobject_cast<TVLMPopupMenu *>(object))
            return new TAccessiblePopupMenu(menu);
    }
    return nullptr;
}

} // namespace

QFont SystemMenuFont() {
    // One family that is installed: a missing one costs Qt a fontconfig fallback search, and a
    // list of families another one for the first family found. Looked up in the families
    // themselves: QFontDatabase::hasFamily would first resolve the name through fontconfig.
    static const QString family = [] {
        // family is a function static, so the lookup runs once per process and later calls only
        // build the font.
        const QString segoe = QStringLiteral("Segoe UI");
        const QStringList installed = QFontDatabase::families();
        const bool hasSegoe = std::any_of(installed.begin(), installed.end(), [&segoe](const QString &name) {
            // Families offered by several foundries are listed as 'Segoe UI [foundry]', so a
            // bracketed name also counts as installed.
            return name == segoe || name.startsWith(segoe + QStringLiteral(" ["));
        });
        return hasSegoe ? segoe : QStringLiteral("Liberation Sans");
    }();
    QFont font(family);
    // A pixel size keeps the menu text 12 pixels high whatever the screen's dots per inch.
    font.setPixelSize(12);
    return font;
}

QColor ColorAdjustLuma(const QColor &color, int thousandths) {
    const QColor hsl = color.toHsl();
    // Example: lightness 0.5 with 20 gives 0.52, while 0.99 with 20 would pass 1 and is clamped to
    // 1.0, white. Hue and saturation stay as they were.
    const float lightness = std::clamp(hsl.lightnessF() + float(thousandths) / 1000.0f, 0.0f, 1.0f);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
}

QImage GrayedImage(const QImage &image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            // The weights add up to 256, so white stays 255 and black stays 0, and the division by
            // 256 keeps the sum in integers.
            const int value = (77 * qRed(p) + 151 * qGreen(p) + 28 * qBlue(p)) / 256;
            line[x] = qRgba(value, value, value, qAlpha(p));
        }
    }
    return grey;
}

QSize MeasureMenuItem(const TMenuItemLook &item, const TMenuItemOptions &options) {
    // Captions and shortcuts are measured bold whatever BoldCaption says, so every item is wide
    // enough for the bold face the painter may use.
    QSize caption = TextSize(Styled(options.Font, true), item.Caption);
    if (!item.Shortcut.isEmpty())
        caption.rwidth() += TextSize(Styled(options.Font, true), item.Shortcut).width() + 8;
    QSize hint(0, 0);
    if (HintShown(item, options))
        hint = TextSize(Styled(options.Font, false), item.Hint);
    // Example: a caption 60 wide with a shortcut 40 wide gives 108. A hint 120 wide is wider, so
    // the width is 120 + 8 + 26 = 154. With line heights of 15, the height is 15 + 15 + 8 = 38.
    return QSize(std::max(caption.width(), hint.width()) + 8 + 26,
                 caption.height() + hint.height() + 8);
}

QSize MeasureMenuSeparator() {
    return QSize(10, 4);
}

void PaintMenuItem(QPainter &painter, const QRect &R, const TMenuItemLook &item,
                   const TMenuItemOptions &options, const TMenuColors &colors) {
    painter.save();
    const int left = R.left(), top = R.top(), right = Right(R), bottom = Bottom(R);
    // mid splits the item into its caption and hint halves, and the hover gradient into its two
    // bands.
    const int mid = top + R.height() / 2;

    // Each item paints its own gutter up to x = 26, its background, and the one-pixel divider at x
    // = 26.
    painter.fillRect(QRect(left, top, GutterRight - left, R.height()), colors.GutterColor);
    painter.fillRect(QRect(GutterRight, top, right - GutterRight, R.height()),
                     colors.ItemBackColor);
    painter.fillRect(QRect(GutterRight, top, 1, R.height()), colors.LineColor);

    // A selected item gets two gradient bands, upper and lower, clipped to a rounded rectangle,
    // then a frame that ends one pixel above the bottom.
    if (item.Selected) {
        painter.setClipPath(RoundedClip(R, 3));
        FillGradient(painter, left, top, right, mid, colors.ItemHoverColor1,
                     colors.ItemHoverColor2);
        FillGradient(painter, left, mid, right, bottom, colors.ItemHoverColor3,
                     colors.ItemHoverColor4);
        painter.setClipping(false);
        RoundedOutline(painter, left, top, right, bottom - 1, 3, colors.ItemHoverFrame);
    }

    const bool hint = HintShown(item, options);
    // Bold is used only when BoldCaption is set and a hint is shown, so an item without a hint is
    // drawn in the plain font although it was measured bold.
    painter.setFont(Styled(options.Font, options.BoldCaption && hint));
    painter.setPen(item.Enabled ? colors.ItemFontColor : colors.ItemFontDisabled);
    // The text starts at left + 37, past the gutter and the picture, and ends 4 pixels before the
    // right edge. With a hint, the caption gets the upper half and the hint the lower.
    const QRect text(QPoint(left + 37, top + 2), QPoint(right - 4 - 1, (hint ? mid : bottom) - 1));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item.Caption);
    if (!item.Shortcut.isEmpty())
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, item.Shortcut);

    if (hint) {
        QFont font = Styled(options.Font, false);
        // A font set in points becomes one point smaller and a font set in pixels one pixel
        // smaller; pointSizeF is -1 for a pixel-sized font such as SystemMenuFont's.
        if (options.SmallSizeHint) {
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() - 1);
            else
                font.setPixelSize(font.pixelSize() - 1);
        }
        painter.setFont(font);
        painter.setPen(item.Enabled ? colors.ItemHintColor : colors.ItemFontDisabled);
        painter.drawText(QRect(QPoint(left + 37, mid), QPoint(right - 4 - 1, bottom - 1)),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, item.Hint);
    }

    // A ticked item shows the tick box instead of its picture, and an item in an exclusive group
    // shows no picture at all. A disabled item gets a grey copy.
    if (!item.Image.isNull() && !item.Radio && !item.Checked) {
        const QPoint at(left + 4, top + 2);
        if (item.Enabled)
            painter.drawPixmap(at, item.Image);
        else
            painter.drawImage(at, GrayedImage(item.Image.toImage()));
    }

    if (item.Checked) {
        // The box covers 16 by 16 pixels, from left + 4 to left + 19, the same place as the
        // 16-pixel picture. Its gradient runs from 2% lighter to 2% darker than CheckedColor.
        const QRect box(QPoint(left + 4, top + 2), QPoint(left + 20 - 1, top + 18 - 1));
        FillGradient(painter, box.left(), box.top(), Right(box), Bottom(box),
                     ColorAdjustLuma(colors.CheckedColor, 20),
                     ColorAdjustLuma(colors.CheckedColor, -20));
        RoundedOutline(painter, box.left(), box.top(), Right(box), Bottom(box), 2,
                       colors.CheckedFrame);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colors.CheckedArrow, 0));
        const int l = box.left(), t = box.top();
        // Two polylines a pixel apart draw the tick two pixels thick, with antialiasing off.
        const QPoint first[] = {{l + 5, t + 9}, {l + 7, t + 11}, {l + 11, t + 4}};
        const QPoint second[] = {{l + 5, t + 8}, {l + 7, t + 12}, {l + 11, t + 4}};
        painter.drawPolyline(first, 3);
        painter.drawPolyline(second, 3);
    }
    painter.restore();
}

void PaintMenuSeparator(QPainter &painter, const QRect &R, const TMenuColors &colors) {
    painter.save();
    painter.fillRect(R, colors.ItemBackColor);
    painter.fillRect(QRect(R.left(), R.top(), GutterRight - R.left(), R.height()),
                     colors.GutterColor);
    // The divider lies three pixels above the item's bottom and starts 36 pixels in from the left
    // edge.
    const int y = Bottom(R) - 3;
    painter.fillRect(QRect(R.left() + 36, y, Right(R) - R.left() - 36, 1), colors.LineColor);
    painter.fillRect(QRect(GutterRight, R.top(), 1, R.height()), colors.LineColor);
    painter.restore();
}

void PaintMenuBarItem(QPainter &painter, const QRect &R, const TMenuItemLook &item,
                      const QFont &font, const TMenuColors &colors) {
    painter.save();
    // A selected bar item gets one gradient band from top to bottom; an unselected one just gets
    // the bar background.
    if (item.Selected) {
        painter.setClipPath(RoundedClip(R, 3));
        FillGradient(painter, R.left(), R.top(), Right(R), Bottom(R), colors.MenuHoverColor1,
                     colors.MenuHoverColor2);
        painter.setClipping(false);
        RoundedOutline(painter, R.left(), R.top(), Right(R), Bottom(R), 3, colors.MenuHoverFrame);
    } else {
        painter.fillRect(R, colors.MenuBackColor);
    }
    painter.setFont(Styled(font, false));
    const QColor textColor = item.Selected ? colors.MenuHoverFontColor : colors.MenuFontColor;
    // Disabled bar captions use the drop-down's disabled colour, whether selected or not.
    painter.setPen(item.Enabled ? textColor : colors.ItemFontDisabled);
    const QRect text(QPoint(R.left() + 6, R.top() + 2), QPoint(Right(R) - 4 - 1, Bottom(R) - 1));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item.Caption);
    if (!item.Shortcut.isEmpty())
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, item.Shortcut);
    painter.restore();
}

// ---------------------------------------------------------------------------------------------

TVLMPopupMenu::TVLMPopupMenu(const QString &title, TVLMMainMenu *aMainMenu)
    : QMenu(title, aMainMenu), FMainMenu(aMainMenu) {
    // A function static installs the accessibility factory once, when the first drop-down menu is
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PopupMenuFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setStyle(Shared<TPopupMenuStyle>());
    // The font starts as the bar's; the bar's changeEvent keeps it in step afterwards.
    setFont(aMainMenu->font());
    // Action tooltips are not shown; the status tip is painted in the item as its hint instead.
    setToolTipsVisible(false);
}

TMenuItemLook TVLMPopupMenu::ItemLook(const QAction *action) const {
    TMenuItemLook look;
    look.Caption = action->text();
    if (!action->shortcut().isEmpty())
        look.Shortcut = action->shortcut().toString(QKeySequence::NativeText);
    look.Hint = action->statusTip();
    if (!action->icon().isNull())
        look.Image = action->icon().pixmap(QSize(16, 16));
    look.Enabled = action->isEnabled();
    look.Selected = action == activeAction();
    look.Checked = action->isCheckable() && action->isChecked();
    // Radio only means membership in an exclusive group. A radio item that is checked still draws
    // the tick box like any other.
    look.Radio = action->actionGroup() && action->actionGroup()->isExclusive();
    return look;
}

const QAction *TVLMPopupMenu::ActionOf(const QString &optionText) const {
    // Only the text before the first tab is compared, so an option text 'Save<tab>Ctrl+S' matches
    // an action captioned 'Save'.
    const QString caption = optionText.section(u'\t', 0, 0);
    for (const QAction *action : actions()) {
        if (!action->isSeparator() && action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}

void TVLMPopupMenu::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const TMenuColors &colors = FMainMenu->Colors();
    // The whole menu is filled first, so the 2-pixel margins around the items also show
    // background, gutter and divider.
    painter.fillRect(rect(), colors.ItemBackColor);
    painter.fillRect(QRect(0, 0, GutterRight, height()), colors.GutterColor);
    painter.fillRect(QRect(GutterRight, 0, 1, height()), colors.LineColor);
    const TMenuItemOptions options = FMainMenu->ItemOptions();
    for (QAction *action : actions()) {
        const QRect r = actionGeometry(action);
        // Invisible actions and actions with no geometry are skipped.
        if (!action->isVisible() || r.isEmpty())
            continue;
        if (action->isSeparator())
            PaintMenuSeparator(painter, r, colors);
        else
            PaintMenuItem(painter, r, ItemLook(action), options, colors);
    }
    // The frame is drawn last, over everything else. The rectangle is shrunk by one because a
    // one-pixel outline covers one pixel more than its size.
    painter.setPen(MenuFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------

TVLMMainMenu::TVLMMainMenu(QWidget *parent)
    : QMenuBar(parent), FColors(MainMenuStartColors()),
      FLink([this](const TMenuColors &c) { TakeColors(c); }) {
    // Keep the bar inside the window on every desktop, so that its painter draws it.
    setNativeMenuBar(false);
    // Style and font are set before sizeHint is read, so the stored desktop height is the height
    // of the final look.
    setStyle(Shared<TMenuBarStyle>());
    setFont(SystemMenuFont());
    FDesktopMenuHeight = sizeHint().height();
    // Repaint puts the start colours into the palette at once, before any designer is linked.
    Repaint();
}

TVLMMainMenu::~TVLMMainMenu() = default;

TVLMPopupMenu *TVLMMainMenu::AddMenu(const QString &title) {
    auto *menu = new TVLMPopupMenu(title, this);
    addMenu(menu);
    return menu;
}

void TVLMMainMenu::SetSystemFont(bool value) {
    FSystemFont = value;
    // False only records the choice; the current font stays until another one is set.
    if (value)
        setFont(SystemMenuFont());
}

void TVLMMainMenu::SetMenuHeight(int value) {
    if (value > 0)
        FMenuHeight = value;
}

TMenuItemOptions TVLMMainMenu::ItemOptions() const {
    TMenuItemOptions options = FOptions;
    // The font is always the bar's current one, never the one stored in FOptions.
    options.Font = font();
    return options;
}

void TVLMMainMenu::Repaint() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FColors.MenuBackColor);
    palette.setColor(QPalette::Button, FColors.MenuBackColor);
    setPalette(palette);
    update();
    // Each drop-down menu is updated too, so an open one shows the new colours.
    for (QAction *action : actions()) {
        if (action->menu())
            action->menu()->update();
    }
}

void TVLMMainMenu::TakeColors(const TMenuColors &colors) {
    // Copies the drawn colours one by one. The ItemDown and ToolBar colours are not taken and keep
    // the bar's own values.
    TMenuColors &own = FColors;
    own.GutterColor = colors.GutterColor;
    own.LineColor = colors.LineColor;
    own.ItemBackColor = colors.ItemBackColor;
    own.ItemFontColor = colors.ItemFontColor;
    own.ItemHintColor = colors.ItemHintColor;
    own.ItemFontDisabled = colors.ItemFontDisabled;
    own.ItemHoverColor1 = colors.ItemHoverColor1;
    own.ItemHoverColor2 = colors.ItemHoverColor2;
    own.ItemHoverColor3 = colors.ItemHoverColor3;
    own.ItemHoverColor4 = colors.ItemHoverColor4;
    own.ItemHoverFrame = colors.ItemHoverFrame;
    own.MenuBackColor = colors.MenuBackColor;
    own.MenuFontColor = colors.MenuFontColor;
    own.MenuHoverFontColor = colors.MenuHoverFontColor;
    own.MenuFrameColor = colors.MenuFrameColor;
    own.MenuHoverColor1 = colors.MenuHoverColor1;
    own.MenuHoverColor2 = colors.MenuHoverColor2;
    own.MenuHoverFrame = colors.MenuHoverFrame;
    own.CheckedFrame = colors.CheckedFrame;
    own.CheckedColor = colors.CheckedColor;
    own.CheckedArrow = colors.CheckedArrow;
    Repaint();
}

void TVLMMainMenu::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Only the damaged area is filled, and items outside it are skipped.
    painter.fillRect(event->rect(), FColors.MenuBackColor);
    for (QAction *action : actions()) {
        const QRect r = actionGeometry(action);
        if (!action->isVisible() || r.isEmpty() || !event->rect().intersects(r))
            continue;
        // Bar items carry only caption, enabled and selected state; shortcut, hint and picture
        // stay empty.
        TMenuItemLook look;
        look.Caption = action->text();
        look.Enabled = action->isEnabled();
        look.Selected = action == activeAction();
        PaintMenuBarItem(painter, r, look, font(), FColors);
    }
}

void TVLMMainMenu::changeEvent(QEvent *event) {
    // The base handler runs first, so font() already returns the new font when it is passed on.
    QMenuBar::changeEvent(event);
    // The drop-down menus follow the bar's font.
    if (event->type() == QEvent::FontChange) {
        for (QAction *action : actions()) {
            if (action->menu())
                action->menu()->setFont(font());
        }
    }
}
