#pragma once

#include "ui/controls/ImageList.h"
#include "ui/controls/VLMMenuDesigner.h"

#include <QToolBar>
#include <QToolButton>

class QPainter;

// What the tool-bar painter needs to know of one button.
struct TToolButtonLook {
    bool Hot = false;  // the mouse is over it
    bool Down = false; // pressed
    bool Enabled = true;
    QPixmap Image; // null for none
    QString Caption;
    bool ShowCaption = true;
};

// The caption font of the tool bar: the bar's font, regular, cut to at most 10 point.
QFont ToolBarCaptionFont(const QFont &font);
// The picture of a button of the given size: its width and two pixels less than its height.
QImage ToolButtonPicture(const QSize &buttonSize, const TToolButtonLook &look, const QFont &font,
                         const TMenuColors &colors);
// The bar's background, with the lines that are switched on.
void PaintToolBarBackground(QPainter &painter, const QRect &area, bool topLine, bool bottomLine,
                            const TMenuColors &colors);
// A separator: the background with a line in the frame colour and a white one beside it.
void PaintToolSeparator(QPainter &painter, const QRect &bounds, int buttonHeight,
                        const TMenuColors &colors);

class TVLMToolBar;

// A button of the themed tool bar; the bar paints it.
class TVLMToolButton : public QToolButton {
    Q_OBJECT
public:
    TVLMToolButton(TVLMToolBar *bar, int aImageIndex);
    int ImageIndex() const { return FImageIndex; }
    TToolButtonLook Look() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TVLMToolBar *FBar;
    int FImageIndex;
};

// A tool bar drawn in the colours of the designer it is linked to: flat background with
// optional top and bottom lines, gradient buttons when hot or pressed, grey pictures and text
// on disabled buttons, and 7-pixel separators.
class TVLMToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TVLMToolBar(QWidget *parent = nullptr);
    ~TVLMToolBar() override;

    // A button with caption (with "&" before the letter that Alt presses), hint and picture.
    TVLMToolButton *AddButton(const char *name, const QString &caption, const QString &hint,
                              int imageIndex);
    // A 7-pixel gap with its lines.
    void AddSeparatorButton();

    void SetImages(const TImageList &images);
    const TImageList &Images() const { return FImages; }
    bool ShowTopLine() const { return FShowTopLine; }
    void SetShowTopLine(bool value);
    bool ShowBottomLine() const { return FShowBottomLine; }
    void SetShowBottomLine(bool value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    TVLMMenuDesigner *MenuDesigner() const { return FLink.Designer(); }
    void SetMenuDesigner(TVLMMenuDesigner *designer) { FLink.SetDesigner(designer); }

    const TMenuColors &Colors() const { return FColors; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void TakeColors(const TMenuColors &colors);

    TMenuColors FColors;
    TImageList FImages;
    bool FShowTopLine = false;
    bool FShowBottomLine = true;
    bool FShowCaptions = true;
    TMenuDesignerLink FLink;
};
