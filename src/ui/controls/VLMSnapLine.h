#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>

class QPainter;

// The named colour sets of the snap line.
enum TSnapLineStyle { slStandard, slWindows7, slFlat, slFlatBlue, slModern };

// The colour set of a snap line. Every setter stores its colour and fires OnChangeColors;
// setting a style overwrites all nine colours and fires it once.
class TSnapLineColors : public QObject {
    Q_OBJECT
public:
    explicit TSnapLineColors(QObject *parent = nullptr);

    QColor StartColor() const { return FStartColor; }
    QColor EndColor() const { return FEndColor; }
    QColor HoverStartColor() const { return FHoverStartColor; }
    QColor HoverEndColor() const { return FHoverEndColor; }
    QColor ArrowColor() const { return FArrowColor; }
    QColor ArrowHoverColor() const { return FArrowHoverColor; }
    QColor CaptionBackColor() const { return FCaptionBackColor; }
    QColor LineColor() const { return FLineColor; }
    QColor FontColor() const { return FFontColor; }

    void SetStartColor(const QColor &Value) { SetColor(FStartColor, Value); }
    void SetEndColor(const QColor &Value) { SetColor(FEndColor, Value); }
    void SetHoverStartColor(const QColor &Value) { SetColor(FHoverStartColor, Value); }
    void SetHoverEndColor(const QColor &Value) { SetColor(FHoverEndColor, Value); }
    void SetArrowColor(const QColor &Value) { SetColor(FArrowColor, Value); }
    void SetArrowHoverColor(const QColor &Value) { SetColor(FArrowHoverColor, Value); }
    void SetCaptionBackColor(const QColor &Value) { SetColor(FCaptionBackColor, Value); }
    void SetLineColor(const QColor &Value) { SetColor(FLineColor, Value); }
    void SetFontColor(const QColor &Value) { SetColor(FFontColor, Value); }

    TSnapLineStyle Style() const { return FStyle; }
    void SetStyle(TSnapLineStyle Value);

signals:
    void OnChangeColors(TSnapLineColors *Sender);

private:
    void SetColor(QColor &Field, const QColor &Value);

    // Black until the owner picks a style or sets the colours one by one.
    QColor FStartColor{Qt::black}, FEndColor{Qt::black};
    QColor FHoverStartColor{Qt::black}, FHoverEndColor{Qt::black};
    QColor FArrowColor{Qt::black}, FArrowHoverColor{Qt::black};
    QColor FCaptionBackColor{Qt::black}, FLineColor{Qt::black}, FFontColor{Qt::black};
    TSnapLineStyle FStyle = slStandard;
};

// The places a control can be aligned to inside its parent.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// A thin bar on one edge inside a container that folds the container in and out when it is
// clicked: the first click shrinks the container to the bar's thickness, the next gives it back
// its former size. It shows a triangle pointing the way the next click moves the edge, takes
// the hover colours while the mouse is over it, can carry a caption (rotated on vertical bars)
// and hairlines on its sides, and its tooltip tells what a click does.
//
// The bar places itself on its edge of the container and follows the container's resizes,
// unless the container's layout holds it. Folding fixes the container's size in the folded
// direction; unfolding gives back the size limits it had and its former size, so a container
// in a layout keeps its own limits. Space or Enter on the focused bar clicks it.
class TVLMSnapLine : public QWidget {
    Q_OBJECT
public:
    explicit TVLMSnapLine(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    // Top, bottom, left or right; any other value is stored as left.
    TAlign AlignSnap() const { return FAlignSnap; }
    void SetAlignSnap(TAlign Value);
    // The bar's thickness without the caption, at least 6.
    int SnapSize() const { return FSnapSize; }
    void SetSnapSize(int Value);
    // What the folded container keeps beyond the bar.
    int EdgeSize() const { return FEdgeSize; }
    void SetEdgeSize(int Value) { FEdgeSize = Value; }
    bool ShowLeftLine() const { return FShowLeftLine; }
    void SetShowLeftLine(bool Value) { SetFlag(FShowLeftLine, Value); }
    bool ShowRightLine() const { return FShowRightLine; }
    void SetShowRightLine(bool Value) { SetFlag(FShowRightLine, Value); }
    bool ShowTopLine() const { return FShowTopLine; }
    void SetShowTopLine(bool Value) { SetFlag(FShowTopLine, Value); }
    bool ShowBottomLine() const { return FShowBottomLine; }
    void SetShowBottomLine(bool Value) { SetFlag(FShowBottomLine, Value); }
    TSnapLineColors *SnapColors() const { return FSnapColors; }
    TSnapLineStyle SnapStyle() const { return FSnapStyle; }
    void SetSnapStyle(TSnapLineStyle Value);
    bool HoverEffect() const { return FHoverEffect; }
    void SetHoverEffect(bool Value) { SetFlag(FHoverEffect, Value); }
    // The tooltips while folded and while unfolded.
    QString SnappedHint() const { return FSnappedHint; }
    void SetSnappedHint(const QString &Value);
    QString UnSnappedHint() const { return FUnSnappedHint; }
    void SetUnSnappedHint(const QString &Value);

    bool IsSnapped() const { return FIsSnapped; }
    // The container's size before the last fold (100 before the first).
    int ParentSize() const { return FParentSize; }

    // Clicks the bar as the user does.
    void DoClick();

signals:
    void OnClick();
    // After every fold or unfold.
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Horizontal() const { return FAlignSnap == alTop || FAlignSnap == alBottom; }
    // The height of "X" in the bar's font.
    int CaptionHeight() const;
    void UpdateThickness();
    void PlaceOnEdge();
    void FoldContainer(int Value);
    void UnfoldContainer(int Value);
    void ShowHint();
    void SetFlag(bool &Field, bool Value);
    // The bar strip at the edge and the caption area beside it.
    QRect StripRect() const;
    QRect CaptionRect() const;
    void PaintArrow(QPainter &Painter, const QRect &Strip, const QColor &Color) const;
    void PaintCaption(QPainter &Painter, const QRect &Area) const;

    QString FCaption;
    bool FShowCaption = false;
    TAlign FAlignSnap = alLeft;
    int FSnapSize = 8;
    int FEdgeSize = 0;
    bool FShowLeftLine = false;
    bool FShowRightLine = false;
    bool FShowTopLine = false;
    bool FShowBottomLine = false;
    TSnapLineColors *FSnapColors;
    TSnapLineStyle FSnapStyle = slStandard;
    bool FHoverEffect = true;
    QString FSnappedHint = QStringLiteral("Ausklappen");
    QString FUnSnappedHint = QStringLiteral("Einklappen");

    bool FEnter = false;
    bool FIsSnapped = false;
    int FParentSize = 100;
    // The container's limits in the folded direction before the fold.
    bool FLimitsSaved = false;
    int FSavedMinimum = 0;
    int FSavedMaximum = QWIDGETSIZE_MAX;
};
