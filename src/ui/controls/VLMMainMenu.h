#pragma once

#include "ui/controls/VLMMenuDesigner.h"

#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

class QPainter;

// What the painters need to know of one menu item.
struct TMenuItemLook {
    QString Caption;  // with "&" before the accelerator letter
    QString Shortcut; // as text, for example "Ctrl+S"; empty for none
    QString Hint;
    QPixmap Image; // null for none
    bool Enabled = true;
    bool Selected = false;
    bool Checked = false;
    bool Radio = false;
};

struct TMenuItemOptions {
    QFont Font;
    bool BoldCaption = true;
    bool SmallSizeHint = false;
    bool ShowItemHint = true;
};

// The desktop's menu font: Segoe UI 12 pixels where it is installed, else Liberation Sans.
QFont SystemMenuFont();

// A colour made lighter (positive) or darker (negative) by thousandths of the lightness range.
QColor ColorAdjustLuma(const QColor &color, int thousandths);
// A picture turned to grey, each pixel (77 red + 151 green + 28 blue) / 256; alpha is kept.
QImage GrayedImage(const QImage &image);

// The painters of the themed menu. Coordinates are those of the menu: the gutter ends at x = 26.
QSize MeasureMenuItem(const TMenuItemLook &item, const TMenuItemOptions &options);
QSize MeasureMenuSeparator();
void PaintMenuItem(QPainter &painter, const QRect &R, const TMenuItemLook &item,
                   const TMenuItemOptions &options, const TMenuColors &colors);
void PaintMenuSeparator(QPainter &painter, const QRect &R, const TMenuColors &colors);
void PaintMenuBarItem(QPainter &painter, const QRect &R, const TMenuItemLook &item,
                      const QFont &font, const TMenuColors &colors);

class TVLMMainMenu;

// A drop-down menu of the themed menu bar; it measures and paints its items in the bar's look.
class TVLMPopupMenu : public QMenu {
    Q_OBJECT
public:
    TVLMPopupMenu(const QString &title, TVLMMainMenu *aMainMenu);

    // The look of one of this menu's actions, as the painters take it.
    TMenuItemLook ItemLook(const QAction *action) const;
    // The action a style option describes, found by its caption; nullptr when none matches.
    const QAction *ActionOf(const QString &optionText) const;
    TVLMMainMenu *MainMenu() const { return FMainMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TVLMMainMenu *FMainMenu;
};

// The owner-drawn menu bar: bar items, drop-down items, separators and tick boxes in the colours
// of the designer it is linked to.
class TVLMMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit TVLMMainMenu(QWidget *parent = nullptr);
    ~TVLMMainMenu() override;

    // A drop-down menu on the bar, drawn by this menu.
    TVLMPopupMenu *AddMenu(const QString &title);

    bool SystemFont() const { return FSystemFont; }
    // True takes the desktop's menu font again.
    void SetSystemFont(bool value);
    TVLMMenuDesigner *MenuDesigner() const { return FLink.Designer(); }
    void SetMenuDesigner(TVLMMenuDesigner *designer) { FLink.SetDesigner(designer); }
    int MenuHeight() const { return FMenuHeight; }
    // Values of 0 or less are ignored. The desktop keeps no menu-bar height of its own here,
    // so the value is only stored.
    void SetMenuHeight(int value);
    void RestoreMenuHeight() { FMenuHeight = FDesktopMenuHeight; }
    bool BoldCaption() const { return FOptions.BoldCaption; }
    void SetBoldCaption(bool value) { FOptions.BoldCaption = value; }
    bool SmallSizeHint() const { return FOptions.SmallSizeHint; }
    void SetSmallSizeHint(bool value) { FOptions.SmallSizeHint = value; }
    bool ShowItemHint() const { return FOptions.ShowItemHint; }
    void SetShowItemHint(bool value) { FOptions.ShowItemHint = value; }

    const TMenuColors &Colors() const { return FColors; }
    TMenuItemOptions ItemOptions() const;
    // Sets the bar's background and redraws the bar and its open menus.
    void Repaint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void TakeColors(const TMenuColors &colors);

    TMenuColors FColors;
    TMenuItemOptions FOptions;
    bool FSystemFont = true;
    int FMenuHeight = 18;
    int FDesktopMenuHeight = 18;
    TMenuDesignerLink FLink;
};
