#pragma once

#include "core/accounts/KontenStore.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>

#include <functional>

class QPainter;

// A list of pictures of one size, addressed by index, as tool bars, menus and owner-drawn
// lists use them.
class TImageList {
public:
    explicit TImageList(int aWidth = 24, int aHeight = 24);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // The picture at index; a null pixmap outside 0 .. Count() - 1.
    QPixmap Image(int index) const;
    // Appends a picture, scaled to the list's size when it has another; returns its index.
    int Add(const QPixmap &image);
    // The picture at index as an icon that draws it only when the icon is first painted.
    QIcon Icon(int index) const;
    // Appends a picture that draw makes the first time it is asked for, so that a list of which
    // a window shows only a few costs only those few; returns its index.
    int AddDrawn(std::function<QPixmap()> draw);

private:
    QPixmap Fitted(const QPixmap &image) const;

    int FWidth;
    int FHeight;
    mutable QList<QPixmap> FImages;
    // The drawing still to be done for each index; empty once the picture is there.
    mutable QList<std::function<QPixmap()>> FPending;
};

// A transparent picture of size x size pixels, drawn antialiased on a grid x grid plane.
QPixmap DrawPicture(int size, qreal grid, const std::function<void(QPainter &)> &draw);

// One account symbol drawn at size x size pixels, on a transparent background. Index order:
// credit card, Commerzbank, Deutsche Bank, Dresdner Bank, Postbank, Sparkasse, Volksbank,
// bank, safe, piggy bank, car, house, cash, cash box.
QPixmap CreateLogoImage(int index, int size);
// The 14 account symbols at 24 x 24 pixels, each drawn when it is first shown.
TImageList CreateLogoImages();

// The main tool bar's pictures at 24 x 24 pixels, index order: accounts, new, change, delete,
// print, export, options, backup, help, information, close.
TImageList CreateToolBarImages();

// The main menu's pictures at 16 x 16 pixels, each drawn when it is first shown, index order:
// database, data folder, backup, password, information, web site, update check, close.
TImageList CreateMenuImages();

// The program's symbol at size x size pixels; it needs no application object, so that the
// build can draw the desktop icons with it.
QImage CreateProgramSymbol(int size);

// The help symbol of the help buttons: a white question mark on a blue disc, drawn once per run.
QIcon CreateHelpIcon();

// The print preview's tool bar pictures at 24 x 24 pixels, index order: page width, page
// height, whole page, real size, zoom out, zoom in, print, save, help, close.
TImageList CreatePreviewImages();
