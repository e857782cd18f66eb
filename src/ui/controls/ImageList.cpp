/*
 * Draws the program's pictures with QPainter at run time and keeps them in lists of one fixed
 * size. TImageList stores each entry either fitted at once (Add) or as a draw function that Image
 * runs on the first request (AddDrawn). Icon wraps an entry in a QIcon whose engine fetches the
 * picture only when it is painted. The list builders fill lists from the shape routines in the
 * anonymous namespaces: the tool bar and preview lists draw every picture up front, while the logo
 * and menu lists defer drawing. Logos also pass through QPixmapCache, and the help icon is built
 * once in a function-local static.
 */
#include "ui/controls/ImageList.h"

#include "ui/controls/Colors.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

namespace {

// An icon of one picture of a list, drawn by the icon's own copy of the list when first painted.
class TListIconEngine : public QIconEngine {
public:
    TListIconEngine(const TImageList &list, int index) : FList(list), FIndex(index) {}

    // Paints through pixmap at the target rectangle's size, so painting gets the same scaling and
    // disabled greying as a direct pixmap request.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    // The picture comes from the engine's own list, whose Image runs a pending draw on first use.
    // A picture of another size is scaled keeping its aspect ratio: a 24 x 24 picture asked for at
    // 16 x 32 comes back as 16 x 16. The state argument is ignored.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap picture = FList.Image(FIndex);
        if (picture.size() != size)
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Normal, Active and Selected all return the picture unchanged; only Disabled is altered.
        if (mode != QIcon::Disabled)
            return picture;
        // Greyed out as the style greys the pictures of disabled items.
        QStyleOption option;
        // The option carries the application palette, which the style's greying works from.
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    // Qt asks for a clone when an icon detaches; the new engine gets its own copy of the list and
    // the same index.
    QIconEngine *clone() const override { return new TListIconEngine(FList, FIndex); }

private:
    TImageList FList;
    int FIndex;
};

} // namespace

// Every picture stored in the list is fitted to this width and height.
TImageList::TImageList(int aWidth, int aHeight) : FWidth(aWidth), FHeight(aHeight) {}

QIcon TImageList::Icon(int index) const
{
    // An index outside the list gives a null icon rather than an engine that would point past the
    // end.
    if (index < 0 || index >= Count())
        return QIcon();
    return QIcon(new TListIconEngine(*this, index));
}

QPixmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    // A pending draw runs only once: its result is fitted, stored, and the function cleared, so
    // later calls return the stored picture. An out-of-range index returns a null pixmap before
    // either list is touched.
    if (FPending[index]) {
        FImages[index] = Fitted(FPending[index]());
        FPending[index] = nullptr;
    }
    return FImages[index];
}

int TImageList::Add(const QPixmap &image)
{
    // FImages and FPending grow together and stay index-aligned. A null function marks the entry
    // as ready.
    FImages.append(Fitted(image));
    FPending.append(nullptr);
    // The new entry is the last one, so its index is one less than the count.
    return Count() - 1;
}

int TImageList::AddDrawn(std::function<QPixmap()> draw)
{
    // A null placeholder holds the slot until Image first asks for this entry.
    FImages.append(QPixmap());
    FPending.append(std::move(draw));
    return Count() - 1;
}

QPixmap TImageList::Fitted(const QPixmap &image) const
{
    // A picture already 24 x 24 in a 24 x 24 list is kept as it is. A 32 x 16 picture is stretched
    // to 24 x 24, ignoring its aspect ratio, unlike the icon engine's scaling.
    if (image.size() == QSize(FWidth, FHeight))
        return image;
    return image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// Every symbol is drawn on a 24 x 24 grid; the painter scales it to the wanted size.

const QColor Outline(0x3A, 0x3A, 0x3A);

QPen OutlinePen(const QColor &color = Outline, qreal width = 1.0)
{
    // Round caps and joins keep thin strokes from showing square corners when the grid is scaled
    // down.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws the text centred in the box, bold, at the given pixel height. Every picture draws its
// letters with one font, scaled to the height wanted: each further size would cost the start-up a
// font engine of its own.
void DrawCentredText(QPainter &p, const QRectF &box, const QString &text, qreal pixelSize)
{
    constexpr int FontPixels = 16;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(FontPixels);
    // The 16-pixel font is scaled to the wanted height. For a wanted height of 10, the scale is
    // 0.625.
    const qreal scale = pixelSize / FontPixels;
    p.save();
    p.setFont(font);
    p.translate(box.center());
    p.scale(scale, scale);
    // The box is enlarged by the inverse scale so that, after scaling, it covers the original box
    // again. A 21 x 21 box at scale 0.625 becomes 33.6 x 33.6 units, centred on the origin placed
    // at the box centre.
    const QSizeF size = box.size() / scale;
    p.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::AlignCenter, text);
    p.restore();
}

// A bank's symbol: a rounded badge in the bank's colour with its short name.
void DrawBadge(QPainter &p, const QColor &fill, const QColor &textColor, const QString &text,
               const QColor &accent = QColor())
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The badge spans 1.5 to 22.5 on the 24-unit grid. The half-unit offsets put 1-unit edges on
    // pixel centres when drawn at 24 pixels.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    // An invalid accent colour, the default, means no stripe. A valid one adds a 2-unit bar near
    // the bottom edge.
    if (accent.isValid()) {
        p.setBrush(accent);
        p.drawRect(QRectF(4, 18, 16, 2));
    }
    p.setPen(textColor);
    // With a stripe, the text box runs from 0.5 to 18.5 so the letters sit above it. One letter is
    // drawn 16 pixels high; longer names are drawn 10 pixels high.
    DrawCentredText(p, QRectF(1.5, accent.isValid() ? 0.5 : 1.5, 21, accent.isValid() ? 18 : 21), text,
                    text.size() == 1 ? 16 : 10);
}

void DrawCreditCard(QPainter &p)
{
    // The card outline is drawn first; the stripe, chip and number line are then filled over it
    // without an outline.
    p.setPen(OutlinePen(QColor(0x1F, 0x3F, 0x7A)));
    p.setBrush(QColor(0x2C, 0x6E, 0xC9));
    p.drawRoundedRect(QRectF(1.5, 4.5, 21, 15), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x2A, 0x48));
    p.drawRect(QRectF(2, 7.5, 20, 3));
    p.setBrush(QColor(0xF2, 0xC2, 0x3C));
    p.drawRoundedRect(QRectF(4.5, 12.5, 5, 4), 1, 1);
    p.setBrush(QColor(0xDD, 0xE8, 0xF7));
    p.drawRect(QRectF(12, 15, 8, 1.5));
}

void DrawBank(QPainter &p)
{
    const QColor stone(0xE4, 0xE8, 0xEE);
    p.setPen(OutlinePen(QColor(0x44, 0x55, 0x6E)));
    p.setBrush(stone);
    // The roof is a closed triangle drawn with the same outline and fill as the rest of the
    // building.
    QPainterPath roof;
    roof.moveTo(2, 8.5);
    roof.lineTo(12, 2.5);
    roof.lineTo(22, 8.5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(3.5, 8.5, 17, 2));
    // Each column is 1.5 units wide, from x - 0.5 to x + 1, between the beam and the base steps.
    for (const qreal x : {5.0, 9.5, 14.0, 18.5})
        p.drawRect(QRectF(x - 0.5, 10.5, 1.5, 7));
    p.drawRect(QRectF(2.5, 17.5, 19, 2));
    p.drawRect(QRectF(1.5, 19.5, 21, 2));
}

void DrawSafe(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x2B, 0x2F, 0x36)));
    p.setBrush(QColor(0x6B, 0x74, 0x80));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 17), 2, 2);
    p.setBrush(QColor(0x8C, 0x95, 0xA1));
    p.drawRoundedRect(QRectF(4.5, 4.5, 15, 13), 1, 1);
    p.setBrush(QColor(0xE6, 0xE9, 0xED));
    p.drawEllipse(QPointF(11, 11), 3.5, 3.5);
    // The dial's pointer is still drawn with the dark outline pen set above.
    p.drawLine(QPointF(11, 11), QPointF(11, 8.5));
    // The handle is a thicker light stroke on the door's right side. The dark pen is set again
    // afterwards for the feet.
    p.setPen(OutlinePen(QColor(0xE6, 0xE9, 0xED), 1.6));
    p.drawLine(QPointF(17, 8.5), QPointF(17, 13.5));
    p.setPen(OutlinePen(QColor(0x2B, 0x2F, 0x36)));
    p.setBrush(QColor(0x4A, 0x50, 0x58));
    p.drawRect(QRectF(4.5, 19.5, 3, 2));
    p.drawRect(QRectF(16.5, 19.5, 3, 2));
}

void DrawPiggyBank(QPainter &p)
{
    const QColor pink(0xF4, 0x9A, 0xB6);
    const QColor dark(0xB0, 0x4A, 0x6E);
    p.setPen(OutlinePen(dark));
    p.setBrush(pink);
    // The legs and ear are drawn before the body, so the body ellipse covers their inner ends.
    p.drawRect(QRectF(6, 15.5, 2.5, 4));
    p.drawRect(QRectF(14, 15.5, 2.5, 4));
    QPainterPath ear;
    ear.moveTo(14, 7.5);
    ear.lineTo(16.5, 4);
    ear.lineTo(17.5, 8.5);
    // The ear path is left open; filling a path closes it implicitly, so only its two outer edges
    // are stroked.
    p.drawPath(ear);
    p.drawEllipse(QRectF(2.5, 6.5, 17, 12));
    p.drawRoundedRect(QRectF(18, 10, 3.5, 4.5), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawEllipse(QPointF(15, 10.5), 0.9, 0.9);
    p.drawRoundedRect(QRectF(8, 7.8, 5, 1.4), 0.7, 0.7);
    p.setBrush(QColor(0xF2, 0xC2, 0x3C));
    p.setPen(OutlinePen(QColor(0xA8, 0x7A, 0x10)));
    // The coin floats above the back of the body.
    p.drawEllipse(QRectF(8.5, 1.5, 4, 4));
}

void DrawCar(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x7A, 0x12, 0x12)));
    p.setBrush(QColor(0xD6, 0x33, 0x2E));
    QPainterPath body;
    body.moveTo(1.5, 16.5);
    body.lineTo(1.5, 12.5);
    body.lineTo(5, 11.5);
    body.lineTo(8, 6.5);
    body.lineTo(16, 6.5);
    body.lineTo(19, 11.5);
    body.lineTo(22.5, 12.5);
    body.lineTo(22.5, 16.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCF, 0xE6, 0xF7));
    // Both window panes are subpaths of one path, so they are filled in a single call without an
    // outline.
    QPainterPath windows;
    windows.moveTo(6.5, 11.2);
    windows.lineTo(8.8, 7.8);
    windows.lineTo(11.5, 7.8);
    windows.lineTo(11.5, 11.2);
    windows.closeSubpath();
    windows.moveTo(12.7, 11.2);
    windows.lineTo(12.7, 7.8);
    windows.lineTo(15.3, 7.8);
    windows.lineTo(17.5, 11.2);
    windows.closeSubpath();
    p.drawPath(windows);
    p.setPen(OutlinePen(QColor(0x22, 0x22, 0x22)));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // The wheels are drawn after the body, so they overlap its lower edge. The light hubs are then
    // drawn on top of them.
    p.drawEllipse(QPointF(6.5, 17), 2.8, 2.8);
    p.drawEllipse(QPointF(17.5, 17), 2.8, 2.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawEllipse(QPointF(6.5, 17), 1.1, 1.1);
    p.drawEllipse(QPointF(17.5, 17), 1.1, 1.1);
}

void DrawHouse(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x6E, 0x55, 0x3A)));
    p.setBrush(QColor(0xF3, 0xE3, 0xC3));
    // The walls come first so the roof's lower edge overlaps their top.
    p.drawRect(QRectF(4.5, 10.5, 15, 11));
    p.setPen(OutlinePen(QColor(0x7A, 0x1E, 0x14)));
    p.setBrush(QColor(0xC8, 0x3B, 0x2A));
    // The roof path runs out along the outer slope and back along an inner slope, making an
    // inverted-V band rather than a filled triangle.
    QPainterPath roof;
    roof.moveTo(1.5, 11.5);
    roof.lineTo(12, 2.5);
    roof.lineTo(22.5, 11.5);
    roof.lineTo(20, 11.5);
    roof.lineTo(12, 5);
    roof.lineTo(4, 11.5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x2E));
    p.drawRect(QRectF(10, 15, 4, 6.5));
    p.setBrush(QColor(0x7F, 0xB8, 0xE0));
    p.drawRect(QRectF(6, 13, 2.8, 2.8));
    p.drawRect(QRectF(15.2, 13, 2.8, 2.8));
}

// The note is 17 x 10 units with its top left corner at (x, y).
void DrawBanknote(QPainter &p, qreal x, qreal y)
{
    p.setPen(OutlinePen(QColor(0x2E, 0x6B, 0x2E)));
    p.setBrush(QColor(0x9C, 0xD3, 0x8C));
    p.drawRect(QRectF(x, y, 17, 10));
    p.setBrush(QColor(0xD9, 0xF0, 0xD2));
    p.drawEllipse(QPointF(x + 8.5, y + 5), 2.6, 2.6);
}

void DrawCash(QPainter &p)
{
    // The back note is drawn first, so the front note, offset down and left, covers part of it.
    DrawBanknote(p, 5.5, 4.5);
    DrawBanknote(p, 1.5, 9.5);
    p.setPen(OutlinePen(QColor(0xA8, 0x7A, 0x10)));
    p.setBrush(QColor(0xF2, 0xC2, 0x3C));
    p.drawEllipse(QPointF(18.5, 18.5), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.drawEllipse(QPointF(18.5, 18.5), 1.6, 1.6);
}

void DrawCashBox(QPainter &p)
{
    // The handle is stroked only. The body drawn next starts at 7.5 and hides the handle's lower
    // part.
    p.setPen(OutlinePen(QColor(0x1F, 0x3F, 0x7A), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 3, 8, 5), 1.5, 1.5);
    p.setPen(OutlinePen(QColor(0x1F, 0x3F, 0x7A)));
    p.setBrush(QColor(0x3D, 0x7A, 0xC7));
    p.drawRoundedRect(QRectF(1.5, 7.5, 21, 14), 2, 2);
    // The lid band reuses the body's outline pen but is filled with the accent blue.
    p.setBrush(AccentBlue);
    p.drawRect(QRectF(1.5, 7.5, 21, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x2A, 0x48));
    p.drawRect(QRectF(8, 9, 8, 1.2));
    p.setBrush(QColor(0xF2, 0xC2, 0x3C));
    p.drawRoundedRect(QRectF(10, 13.5, 4, 5), 1, 1);
    p.setBrush(QColor(0x6A, 0x4A, 0x0A));
    p.drawEllipse(QPointF(12, 15.5), 0.8, 0.8);
}

void DrawLogo(QPainter &p, int index)
{
    const QColor white(Qt::white);
    // Indices 0 to 13 each have a shape. Any other index falls to the default and leaves the
    // picture transparent.
    switch (index) {
    case 0: DrawCreditCard(p); break;
    case 1: DrawBadge(p, QColor(0xFF, 0xCC, 0x00), QColor(0x1E, 0x1E, 0x1E), QStringLiteral("CB")); break;
    case 2: DrawBadge(p, QColor(0x00, 0x18, 0xA8), white, QStringLiteral("DB")); break;
    case 3: DrawBadge(p, QColor(0x00, 0x7A, 0x3D), white, QStringLiteral("DR")); break;
    case 4: DrawBadge(p, QColor(0x00, 0x30, 0x6E), QColor(0xFF, 0xCC, 0x00), QStringLiteral("PB")); break;
    case 5: DrawBadge(p, QColor(0xE2, 0x00, 0x1A), white, QStringLiteral("S")); break;
    case 6: DrawBadge(p, QColor(0x00, 0x66, 0xB3), white, QStringLiteral("VB"), QColor(0xFF, 0x66, 0x00)); break;
    case 7: DrawBank(p); break;
    case 8: DrawSafe(p); break;
    case 9: DrawPiggyBank(p); break;
    case 10: DrawCar(p); break;
    case 11: DrawHouse(p); break;
    case 12: DrawCash(p); break;
    case 13: DrawCashBox(p); break;
    default: break;
    }
}

} // namespace

// The painter maps a grid of the given size onto size pixels: size 16 with grid 24 gives a scale
// of 2/3, and size 24 with grid 24 draws one unit per pixel. The picture starts transparent, so
// only the drawn shapes show.
QPixmap DrawPicture(int size, qreal grid, const std::function<void(QPainter &)> &draw)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
    draw(painter);
    return picture;
}

// A lookup in the pixmap cache by index and size avoids drawing again. If the cache has evicted
// the entry, the logo is drawn and inserted anew.
QPixmap CreateLogoImage(int index, int size)
{
    // The accounts manager shows a logo at its top each time it opens; it is drawn once.
    const QString key = QStringLiteral("Morva logo %1 %2").arg(index).arg(size);
    QPixmap logo;
    if (QPixmapCache::find(key, &logo))
        return logo;
    logo = DrawPicture(size, 24, [index](QPainter &p) {
        // Text antialiasing is turned on for the badge letters, which the shape-only pictures do
        // not need.
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawLogo(p, index);
    });
    QPixmapCache::insert(key, logo);
    return logo;
}

TImageList CreateLogoImages()
{
    // Each logo is registered as a deferred draw, so a logo is drawn only when its entry is first
    // asked for.
    TImageList images(24, 24);
    for (int index = 0; index < LogoCount; ++index)
        images.AddDrawn([index] { return CreateLogoImage(index, 24); });
    return images;
}

namespace {

// The tool bar's pictures, on the same 24 x 24 grid as the account symbols.

const QColor ToolGreen(0x00, 0x80, 0x3A);
const QColor ToolRed(0xC0, 0x1C, 0x1C);

// The sheet's top right corner is cut diagonally from (14.5, 1.5) to (19.5, 6.5). Three grey lines
// stand for text.
void DrawSheet(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x6A, 0x6A, 0x6A)));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(4.5, 1.5);
    sheet.lineTo(14.5, 1.5);
    sheet.lineTo(19.5, 6.5);
    sheet.lineTo(19.5, 22.5);
    sheet.lineTo(4.5, 22.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(OutlinePen(QColor(0xB0, 0xB0, 0xB0)));
    for (const qreal y : {9.5, 12.5, 15.5})
        p.drawLine(QPointF(7.5, y), QPointF(16.5, y));
}

// A filled disc of radius 6 with a white cross 7 units long. Flat caps keep the cross arms inside
// the disc.
void DrawPlus(QPainter &p, const QPointF &centre, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, 6, 6);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
    p.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
}

void DrawPencil(QPainter &p)
{
    // The pencil is drawn upright about the origin and then rotated 45 degrees about the grid
    // centre. Its tip, at (0, 10.5) before rotation, lands near (4.6, 19.4), so it points to the
    // lower left. save and restore keep the rotation from reaching later shapes.
    p.save();
    p.translate(12, 12);
    p.rotate(45);
    p.setPen(OutlinePen());
    p.setBrush(QColor(0xF2, 0xB6, 0x3C));
    p.drawRect(QRectF(-2.5, -10.5, 5, 15));
    p.setBrush(QColor(0xF5, 0xDE, 0xB3));
    QPainterPath tip;
    tip.moveTo(-2.5, 4.5);
    tip.lineTo(2.5, 4.5);
    tip.lineTo(0, 10.5);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void DrawCross(QPainter &p, const QColor &color)
{
    // Two strokes 3.5 units wide with round caps, corner to corner between 5 and 19.
    p.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(5, 19), QPointF(19, 5));
}

void DrawPrinter(QPainter &p)
{
    // The paper tray is drawn first, then the body over it, then the output sheet in front.
    p.setPen(OutlinePen());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(0x8A, 0x93, 0x9E));
    p.drawRoundedRect(QRectF(1.5, 8.5, 21, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.setPen(OutlinePen(QColor(0xB0, 0xB0, 0xB0)));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ToolGreen);
    p.drawEllipse(QPointF(19, 11.5), 1.2, 1.2);
}

void DrawExport(QPainter &p)
{
    DrawSheet(p);
    p.setPen(QPen(ToolGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow runs past the sheet's right edge at 19.5 to its tip at 21, showing it leaving the
    // sheet.
    p.drawLine(QPointF(10, 17), QPointF(21, 17));
    p.drawLine(QPointF(17.5, 13.5), QPointF(21, 17));
    p.drawLine(QPointF(17.5, 20.5), QPointF(21, 17));
}

void DrawGear(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5F, 0x6B, 0x78));
    p.save();
    p.translate(12, 12);
    // Eight teeth at 45-degree steps, each 4 units wide and running from radius 6 to 11.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-2, -11, 4, 5));
        p.rotate(45);
    }
    // The rotation is undone before the body. The body's radius of 7.5 covers the inner ends of
    // the teeth.
    p.restore();
    p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 3, 3);
}

void DrawDisk(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x1F, 0x3F, 0x7A)));
    p.setBrush(AccentBlue);
    // A square body in the accent blue, with a white plate at the top and a light label at the
    // bottom.
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(0xD8, 0xDE, 0xE8));
    p.drawRect(QRectF(5.5, 13.5, 13, 8));
}

void DrawHelpSign(QPainter &p, const QString &sign)
{
    p.setPen(Qt::NoPen);
    p.setBrush(AccentBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    p.setPen(Qt::white);
    // The sign is drawn in white at 16 pixels, so the one-letter signs used here nearly fill the
    // circle.
    DrawCentredText(p, QRectF(1.5, 1.5, 21, 21), sign, 16);
}

void DrawDoor(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRect(QRectF(3.5, 2.5, 12, 19));
    p.setPen(QPen(ToolRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A red arrow leaves the door to the right, its tip at x = 21.
    p.drawLine(QPointF(9, 12), QPointF(21, 12));
    p.drawLine(QPointF(17.5, 8.5), QPointF(21, 12));
    p.drawLine(QPointF(17.5, 15.5), QPointF(21, 12));
}

} // namespace

TImageList CreateToolBarImages()
{
    // Pictures are drawn eagerly, one unit per pixel, and each picture's position in this array is
    // its index in the list. Eleven pictures are defined here.
    const std::function<void(QPainter &)> pictures[] = {
        [](QPainter &p) { DrawBank(p); },
        [](QPainter &p) {
            DrawSheet(p);
            DrawPlus(p, QPointF(17, 17), ToolGreen);
        },
        [](QPainter &p) { DrawPencil(p); },
        [](QPainter &p) { DrawCross(p, ToolRed); },
        [](QPainter &p) { DrawPrinter(p); },
        [](QPainter &p) { DrawExport(p); },
        [](QPainter &p) { DrawGear(p); },
        [](QPainter &p) { DrawDisk(p); },
        [](QPainter &p) { DrawHelpSign(p, QStringLiteral("?")); },
        [](QPainter &p) { DrawHelpSign(p, QStringLiteral("i")); },
        [](QPainter &p) { DrawDoor(p); },
    };
    TImageList images(24, 24);
    for (const auto &draw : pictures)
        images.Add(DrawPicture(24, 24, draw));
    return images;
}

namespace {

QPixmap HelpPicture(int size)
{
    // The grid equals the pixel size, so drawing is in plain pixels. The circle is inset half a
    // pixel so its edge lies on pixel centres.
    return DrawPicture(size, size, [size](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(AccentBlue);
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        p.setPen(Qt::white);
        // The sign is three quarters of the size with integer division: 16 gives 12, and 32 gives
        // 24.
        DrawCentredText(p, QRectF(0, 0, size, size), QStringLiteral("?"), size * 3 / 4);
    });
}

} // namespace

QIcon CreateHelpIcon()
{
    // The function-local static is built on the first call only. Later calls return copies of the
    // same icon, so its pixmaps are not drawn again.
    static const QIcon symbol = [] {
        QIcon icon;
        // Both sizes are drawn natively, so the icon offers a sharp picture at normal and double
        // density instead of scaling one.
        for (const int size : {16, 32})
            icon.addPixmap(HelpPicture(size));
        return icon;
    }();
    return symbol;
}

namespace {

// The menu's pictures, drawn on a 16 x 16 grid where the tool bar's shapes would blur.

void DrawDatabase(QPainter &p)
{
    const QColor side(0x3F, 0x6F, 0xB5);
    const QColor top(0x8F, 0xB4, 0xE6);
    p.setPen(OutlinePen(QColor(0x1F, 0x3F, 0x7A)));
    p.setBrush(side);
    QPainterPath body;
    body.moveTo(2.5, 3.5);
    body.lineTo(2.5, 12.5);
    // arcTo takes degrees. Starting at 180 with a sweep of 180, it traces the bottom half of the
    // ellipse from its left end at (2.5, 12.5) to its right end at (13.5, 12.5).
    body.arcTo(QRectF(2.5, 10.5, 11, 4), 180, 180);
    body.lineTo(13.5, 3.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(top);
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, hence the factors of 16. The half arc marks a band
    // across the middle of the cylinder.
    p.drawArc(QRectF(2.5, 6.5, 11, 4), 180 * 16, 180 * 16);
}

void DrawFolder(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x9A, 0x6A, 0x10)));
    p.setBrush(QColor(0xE8, 0xB8, 0x4A));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xF6, 0xD2, 0x7A));
    // The lighter front flap is slanted to the right over the back, so the folder looks open.
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(14.5, 13.5);
    front.closeSubpath();
    p.drawPath(front);
}

void DrawLock(QPainter &p)
{
    p.setPen(QPen(QColor(0x6A, 0x6A, 0x6A), 1.6));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of the ellipse, from 0 to 180 degrees. The two short legs join
    // it to the body drawn next.
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    p.setPen(OutlinePen(QColor(0x8A, 0x5A, 0x00)));
    p.setBrush(QColor(0xF2, 0xB6, 0x3C));
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x3A, 0x00));
    p.drawEllipse(QPointF(8, 10.5), 1.2, 1.2);
    p.drawRect(QRectF(7.5, 10.5, 1, 2.5));
}

void DrawGlobe(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x1F, 0x4F, 0x8A)));
    p.setBrush(QColor(0x5A, 0x9A, 0xDE));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0xE8, 0xF2, 0xFC), 1));
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse is a meridian. The three lines are the equator and two parallels, drawn
    // over the filled disc.
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
}

void DrawRefresh(QPainter &p)
{
    const QColor green(0x00, 0x80, 0x3A);
    p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Two 150-degree arcs leave gaps from 0 to 30 and from 180 to 210 degrees. The two triangles
    // drawn next are the arrow heads.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPolygon(QPolygonF({QPointF(14.5, 1.5), QPointF(14.5, 7), QPointF(9, 7)}));
    p.drawPolygon(QPolygonF({QPointF(1.5, 14.5), QPointF(1.5, 9), QPointF(7, 9)}));
}

} // namespace

TImageList CreateMenuImages()
{
    // Each entry pairs a grid with a shape. Grid 16 shapes draw one unit per pixel in the 16-pixel
    // list; grid 24 shapes reuse the tool bar's shapes, scaled to two thirds. The capture-less
    // lambda converts to the function pointer type.
    const std::pair<qreal, void (*)(QPainter &)> pictures[] = {
        {16, DrawDatabase},
        {16, DrawFolder},
        {24, DrawDisk},
        {16, DrawLock},
        {24, [](QPainter &p) { DrawHelpSign(p, QStringLiteral("i")); }},
        {16, DrawGlobe},
        {16, DrawRefresh},
        {24, DrawDoor},
    };
    TImageList images(16, 16);
    // Menu pictures are deferred, so each one is drawn when its entry is first requested.
    for (const auto &[grid, draw] : pictures)
        images.AddDrawn([grid, draw] { return DrawPicture(16, grid, draw); });
    return images;
}

QImage CreateProgramSymbol(int size)
{
    // The image starts fully transparent, so the rounded tile's corners stay clear.
    QImage symbol(size, size, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    QPainter p(&symbol);
    p.setRenderHint(QPainter::Antialiasing);
    // The symbol is drawn on a 64-unit grid; size 32, for example, halves every coordinate.
    p.scale(size / 64.0, size / 64.0);
    // A blue tile with an open cash book and a coin on it.
    p.setPen(Qt::NoPen);
    p.setBrush(AccentBlue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(Qt::white);
    // Each page is a closed subpath with curved top and bottom edges. The two pages leave a 2-unit
    // gap at x 31 to 33 as the spine.
    QPainterPath book;
    book.moveTo(10, 18);
    book.cubicTo(18, 14, 26, 14, 31, 19);
    book.lineTo(31, 50);
    book.cubicTo(26, 45, 18, 45, 10, 49);
    book.closeSubpath();
    book.moveTo(54, 18);
    book.cubicTo(46, 14, 38, 14, 33, 19);
    book.lineTo(33, 50);
    book.cubicTo(38, 45, 46, 45, 54, 49);
    book.closeSubpath();
    p.drawPath(book);
    p.setPen(QPen(QColor(0xAD, 0xC0, 0xDE), 2, Qt::SolidLine, Qt::RoundCap));
    // Each text line rises 1.5 units from left to right, following the page's curve.
    for (const qreal y : {25.0, 31.0, 37.0})
        p.drawLine(QPointF(14, y), QPointF(27, y - 1.5));
    p.setPen(QPen(QColor(0x9A, 0x6A, 0x00), 2));
    p.setBrush(QColor(0xF2, 0xC2, 0x3C));
    // The coin overlaps the right page's lower corner, with a vertical stroke across it.
    p.drawEllipse(QPointF(46, 43), 11, 11);
    p.setPen(QPen(QColor(0x9A, 0x6A, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(46, 37), QPointF(46, 49));
    return symbol;
}

namespace {

// The print preview's pictures: a landscape sheet with arrows for the fit modes, "1:1" for the
// real size and a magnifier with minus or plus for the zoom steps.

void DrawLandscapeSheet(QPainter &p)
{
    p.setPen(OutlinePen(QColor(0x6A, 0x6A, 0x6A)));
    p.setBrush(Qt::white);
    // The landscape sheet shared by the three fit pictures; the arrows and frame are drawn on top
    // of it.
    p.drawRect(QRectF(2.5, 5.5, 19, 13));
}

void DrawDoubleArrow(QPainter &p, const QPointF &from, const QPointF &to)
{
    p.setPen(QPen(AccentBlue, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // along is the unit vector from from to to, so from and to must differ. across is along turned
    // 90 degrees.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    // Each end gets two strokes, 3 units back and 2.5 units to each side. For (5, 12) to (19, 12),
    // the head at (19, 12) goes to (16, 14.5) and (16, 9.5).
    for (const auto &[tip, back] : {std::pair{to, -along}, std::pair{from, along}}) {
        p.drawLine(tip, tip + back * 3 + across * 2.5);
        p.drawLine(tip, tip + back * 3 - across * 2.5);
    }
}

void DrawMagnifier(QPainter &p, bool plus)
{
    // The handle is drawn first, so the lens covers its inner end. The minus is always drawn, and
    // plus adds the vertical bar.
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(OutlinePen());
    p.setBrush(QColor(0xE6, 0xF0, 0xFA));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(QPen(AccentBlue, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

} // namespace

TImageList CreatePreviewImages()
{
    // As with the tool bar, position in the array is the index in the list, and all ten pictures
    // are drawn up front.
    const std::function<void(QPainter &)> pictures[] = {
        [](QPainter &p) {
            DrawLandscapeSheet(p);
            DrawDoubleArrow(p, QPointF(5, 12), QPointF(19, 12));
        },
        [](QPainter &p) {
            DrawLandscapeSheet(p);
            DrawDoubleArrow(p, QPointF(12, 7.5), QPointF(12, 16.5));
        },
        [](QPainter &p) {
            DrawLandscapeSheet(p);
            p.setPen(QPen(AccentBlue, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(5.5, 8.5, 13, 7));
        },
        [](QPainter &p) {
            // The "1:1" text sets its own 11-pixel font and draws directly rather than going
            // through DrawCentredText.
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.setPen(AccentBlue);
            p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("1:1"));
        },
        [](QPainter &p) { DrawMagnifier(p, false); },
        [](QPainter &p) { DrawMagnifier(p, true); },
        [](QPainter &p) { DrawPrinter(p); },
        [](QPainter &p) { DrawDisk(p); },
        [](QPainter &p) { DrawHelpSign(p, QStringLiteral("?")); },
        [](QPainter &p) { DrawDoor(p); },
    };
    TImageList images(24, 24);
    for (const auto &draw : pictures)
        images.Add(DrawPicture(24, 24, draw));
    return images;
}
