/*
 * Tests the bar that sits on one edge of its parent widget and folds that parent to the bar's own
 * thickness on a click, then unfolds it to the remembered size. The tests set the bar's properties
 * and read back its size, its geometry and signal counts, or grab it into an image and compare
 * single pixels. SetProbeColours gives each painted part its own flat colour so that a pixel tells
 * which part drew it. TContainer holds a bar in a parent that no layout manages, while one test
 * puts the parent in a QHBoxLayout with a fixed width. Every comparison of colours goes through
 * Pixel, so alpha never takes part.
 */
#include "TestSupport.h"

#include "ui/controls/VLMSnapLine.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>

namespace {

const QColor Strip(0x10, 0x20, 0x30);
const QColor HoverStrip(0x30, 0x40, 0x50);
const QColor Arrow(0xFF, 0x00, 0x00);
const QColor HoverArrow(0x00, 0xFF, 0x00);
const QColor CaptionBack(0xFF, 0xFF, 0xE0);
const QColor Line(0x00, 0x00, 0xFF);
const QColor Ink(0x80, 0x00, 0x80);

// Flat, distinct colours, so every pixel tells which part painted it.
void SetProbeColours(TVLMSnapLine &bar)
{
    TSnapLineColors *c = bar.SnapColors();
    // Equal start and end colours make the strip's gradient flat, so any pixel of the strip
    // compares exactly to Strip.
    c->SetStartColor(Strip);
    c->SetEndColor(Strip);
    c->SetHoverStartColor(HoverStrip);
    c->SetHoverEndColor(HoverStrip);
    c->SetArrowColor(Arrow);
    c->SetArrowHoverColor(HoverArrow);
    c->SetCaptionBackColor(CaptionBack);
    c->SetLineColor(Line);
    c->SetFontColor(Ink);
}

// QColor built from a QRgb ignores the alpha byte and is always opaque, so it compares equal to
// the opaque probe colours above.
QColor Pixel(const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); }

// Which way the triangle around (cx, cy) points, from two pixels on each axis: the base of the
// triangle is filled three pixels off its centre line, the tip side is not.
QString ArrowDirection(const QImage &image, int cx, int cy, const QColor &arrow)
{
    // Only exact matches with the arrow colour count; smoothed edge pixels of the triangle are not
    // filled in this sense.
    auto is = [&](int x, int y) { return Pixel(image, x, y) == arrow; };
    // Row cy - 3 crosses a horizontal arrow three pixels above its centre line: a left-pointing
    // arrow has its base on the right, so cx + 1 is filled there while cx - 2 on the tip side is
    // not.
    if (is(cx + 1, cy - 3) && !is(cx - 2, cy - 3))
        return QStringLiteral("left");
    if (is(cx - 2, cy - 3) && !is(cx + 1, cy - 3))
        return QStringLiteral("right");
    // The same test on column cx - 3 for arrows pointing up or down, with the base below or above
    // the centre.
    if (is(cx - 3, cy + 1) && !is(cx - 3, cy - 2))
        return QStringLiteral("up");
    if (is(cx - 3, cy - 2) && !is(cx - 3, cy + 1))
        return QStringLiteral("down");
    // Neither pattern matches when no arrow is painted or both sides are filled.
    return QStringLiteral("none");
}

// A container of 150 x 120 pixels with a bar on the given edge; no layout holds either.
struct TContainer {
    // The bar is a child of Panel; Qt deletes it with Panel, so the raw pointer needs no cleanup.
    explicit TContainer(TAlign align)
    {
        Panel.resize(150, 120);
        Bar = new TVLMSnapLine(&Panel);
        // Alignment is set before the probe colours, and none of this shows the panel; tests that
        // need a shown panel call show themselves.
        Bar->SetAlignSnap(align);
        SetProbeColours(*Bar);
    }
    // The extent that folding changes: height for bars on the top or bottom, width for the others;
    // a left bar in the 150 x 120 panel gives 150.
    int Size() const
    {
        return Bar->AlignSnap() == alTop || Bar->AlignSnap() == alBottom ? Panel.height()
                                                                         : Panel.width();
    }
    QWidget Panel;
    TVLMSnapLine *Bar;
};

void SendEnter(QWidget *widget)
{
    // Local, scene and global position all lie inside the bar; the event is sent straight to the
    // widget and no real pointer moves.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry these enum types in the data tables.
Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(TSnapLineStyle)

class Test_snap_line : public QObject {
    Q_OBJECT

private slots:
    void stylesSetAllNineColours_data()
    {
        // Each row names nine colours in the order of the comment below, as upper-case hex names.
        QTest::addColumn<TSnapLineStyle>("style");
        QTest::addColumn<QStringList>("colours");
        // Start, End, HoverStart, HoverEnd, Arrow, ArrowHover, CaptionBack, Line, Font.
        QTest::newRow("slStandard") << slStandard
            << QStringList{"#EFF1F3", "#BEC5CD", "#DEE2E7", "#8E98A6", "#5A5A5A", "#000000", "#EFF1F3", "#8E98A6", "#000000"};
        QTest::newRow("slWindows7") << slWindows7
            << QStringList{"#ECF5FC", "#B5CDEA", "#D5E9F9", "#9FBEE3", "#1E395B", "#000000", "#ECF5FC", "#9FAEC2", "#1E395B"};
        QTest::newRow("slFlat") << slFlat
            << QStringList{"#DFE9F5", "#DFE9F5", "#C0DCF3", "#C0DCF3", "#1E395B", "#000000", "#ECF5FC", "#9FAEC2", "#1E395B"};
        QTest::newRow("slFlatBlue") << slFlatBlue
            << QStringList{"#CDE6F7", "#CDE6F7", "#B6D6EE", "#B6D6EE", "#1663A7", "#000000", "#ECF5FC", "#ADAEB0", "#1663A7"};
        QTest::newRow("slModern") << slModern
            << QStringList{"#F0F0F0", "#F0F0F0", "#DADADA", "#DADADA", "#222222", "#222222", "#F0F0F0", "#DADADA", "#222222"};
    }
    void stylesSetAllNineColours()
    {
        QFETCH(TSnapLineStyle, style);
        QFETCH(QStringList, colours);
        TVLMSnapLine bar;
        // A new bar starts with black colours; only SetSnapStyle fills in a style.
        QCOMPARE(bar.SnapColors()->StartColor(), QColor(Qt::black)); // until a style is applied
        QSignalSpy changed(bar.SnapColors(), &TSnapLineColors::OnChangeColors);
        bar.SetSnapStyle(style);
        // Setting a style changes all nine colours with one OnChangeColors signal, not one per
        // colour.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(bar.SnapStyle(), style);
        const TSnapLineColors *c = bar.SnapColors();
        const QList<QColor> got{c->StartColor(), c->EndColor(), c->HoverStartColor(),
                                c->HoverEndColor(), c->ArrowColor(), c->ArrowHoverColor(),
                                c->CaptionBackColor(), c->LineColor(), c->FontColor()};
        QStringList names;
        for (const QColor &colour : got)
            names.append(colour.name().toUpper());
        QCOMPARE(names, colours);
    }

    void thickness_data()
    {
        QTest::addColumn<TAlign>("align");
        QTest::addColumn<int>("snapSize");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<TAlign>("storedAlign");
        // When 1, the bar is one font line plus 4 pixels thicker for the caption.
        QTest::addColumn<int>("extra"); // 1: the caption's room is added
        QTest::newRow("left, default") << alLeft << 8 << false << alLeft << 0;
        QTest::newRow("right, 3 is raised to 6") << alRight << 3 << false << alRight << 0;
        QTest::newRow("top with caption") << alTop << 10 << true << alTop << 1;
        QTest::newRow("bottom") << alBottom << 12 << false << alBottom << 0;
        // Client and none alignments are both stored as left, as the storedAlign column shows.
        QTest::newRow("client is stored as left") << alClient << 8 << true << alLeft << 1;
        QTest::newRow("none is stored as left") << alNone << 8 << false << alLeft << 0;
    }
    void thickness()
    {
        QFETCH(TAlign, align);
        QFETCH(int, snapSize);
        QFETCH(bool, caption);
        QFETCH(TAlign, storedAlign);
        QFETCH(int, extra);
        TContainer c(align);
        c.Bar->SetSnapSize(snapSize);
        c.Bar->SetShowCaption(caption);
        QCOMPARE(c.Bar->AlignSnap(), storedAlign);
        // Worked case: snap size 3 without caption is raised to 6; snap size 10 with a caption and
        // a font 16 pixels high gives 10 + 16 + 4 = 30.
        const int expected = std::max(snapSize, 6) + extra * (c.Bar->fontMetrics().height() + 4);
        const bool horizontal = storedAlign == alTop || storedAlign == alBottom;
        QCOMPARE(horizontal ? c.Bar->height() : c.Bar->width(), expected);
        // The bar lies along its whole edge, and stays there when the container grows.
        c.Panel.show();
        c.Panel.resize(200, 160);
        // Indexed by the stored alignment, so the table relies on alTop, alBottom, alLeft and
        // alRight being 1 to 4; entry 0 is never read. A right bar of 8 in the 200 x 160 panel
        // must be QRect(192, 0, 8, 160).
        const QRect edges[] = {{}, {0, 0, 200, expected}, {0, 160 - expected, 200, expected},
                               {0, 0, expected, 160}, {200 - expected, 0, expected, 160}};
        QCOMPARE(c.Bar->geometry(), edges[storedAlign]);
    }

    void startValues()
    {
        TVLMSnapLine bar;
        QCOMPARE(bar.SnapSize(), 8);
        // Without a parent the bar keeps a default 8 x 100 and a remembered parent size of 100.
        QCOMPARE(bar.size(), QSize(8, 100));
        QCOMPARE(bar.AlignSnap(), alLeft);
        QVERIFY(bar.HoverEffect());
        QVERIFY(!bar.ShowCaption());
        QCOMPARE(bar.toolTip(), QStringLiteral("Einklappen"));
        QCOMPARE(bar.SnappedHint(), QStringLiteral("Ausklappen"));
        QCOMPARE(bar.ParentSize(), 100);
        QCOMPARE(bar.font().family(), QStringLiteral("Arial"));
        QCOMPARE(bar.font().pointSize(), 10);
        // DoClick on a bar with no parent leaves it unfolded.
        bar.DoClick(); // without a container nothing folds
        QVERIFY(!bar.IsSnapped());
    }

    void foldsAndUnfoldsItsContainer_data()
    {
        QTest::addColumn<TAlign>("align");
        QTest::addColumn<int>("edgeSize");
        QTest::addColumn<bool>("caption");
        QTest::newRow("left") << alLeft << 0 << false;
        QTest::newRow("right, edge 3") << alRight << 3 << false;
        QTest::newRow("top, caption") << alTop << 0 << true;
        QTest::newRow("bottom, edge 2, caption") << alBottom << 2 << true;
    }
    void foldsAndUnfoldsItsContainer()
    {
        QFETCH(TAlign, align);
        QFETCH(int, edgeSize);
        QFETCH(bool, caption);
        TContainer c(align);
        c.Bar->SetEdgeSize(edgeSize);
        c.Bar->SetShowCaption(caption);
        QSignalSpy changed(c.Bar, &TVLMSnapLine::OnChange);
        QSignalSpy clicked(c.Bar, &TVLMSnapLine::OnClick);
        const int before = c.Size();
        // The folded container keeps the bar without the caption's 4 pixels of spacing.
        const int folded = 8 + edgeSize + (caption ? c.Bar->fontMetrics().height() : 0);

        c.Bar->DoClick();
        QCOMPARE(c.Size(), folded);
        QVERIFY(c.Bar->IsSnapped());
        // ParentSize keeps the size before folding; the second DoClick restores exactly that
        // value.
        QCOMPARE(c.Bar->ParentSize(), before);
        QCOMPARE(c.Bar->toolTip(), QStringLiteral("Ausklappen"));
        QCOMPARE(changed.count(), 1);

        c.Bar->DoClick();
        QCOMPARE(c.Size(), before);
        QVERIFY(!c.Bar->IsSnapped());
        QCOMPARE(c.Bar->toolTip(), QStringLiteral("Einklappen"));
        QCOMPARE(changed.count(), 2);
        // OnClick and OnChange each fire once per DoClick here, since every click changes the fold
        // state.
        QCOMPARE(clicked.count(), 2);
    }

    // The thumbnail panel of a window: fixed 150 pixels wide in the window's layout, the bar on
    // its right edge, clicked with the mouse and from the keyboard.
    void foldsAPanelHeldByALayout()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *panel = new QWidget(&window);
        panel->setFixedWidth(150);
        auto *bar = new TVLMSnapLine(panel);
        bar->SetAlignSnap(alRight);
        bar->SetSnappedHint(QStringLiteral("Thumbnails einblenden"));
        bar->SetUnSnappedHint(QStringLiteral("Thumbnails ausblenden"));
        layout->addWidget(panel);
        layout->addWidget(new QWidget(&window), 1);
        window.resize(600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(bar->toolTip(), QStringLiteral("Thumbnails ausblenden"));
        // x 142 = 150 - 8: the bar sits on the panel's right edge over the full height of 300.
        QCOMPARE(bar->geometry(), QRect(142, 0, 8, 300));

        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, 150));
        // The layout is activated so the new panel size is applied before the checks read it.
        layout->activate();
        QCOMPARE(panel->width(), 8);
        // With the panel only 8 wide, the right-edge bar now starts at x 0.
        QCOMPARE(bar->geometry(), QRect(0, 0, 8, 300));
        QCOMPARE(bar->toolTip(), QStringLiteral("Thumbnails einblenden"));
        // The accessible name follows the same hint as the tooltip.
        QCOMPARE(bar->accessibleName(), QStringLiteral("Thumbnails einblenden"));

        // The bar takes focus so that Space works on it like a click.
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Space);
        layout->activate();
        QCOMPARE(panel->width(), 150);
        // Folding changes the panel's width limits; after unfolding the fixed 150 maximum must
        // hold again.
        QCOMPARE(panel->maximumWidth(), 150); // the panel's own limit is back
        QCOMPARE(bar->toolTip(), QStringLiteral("Thumbnails ausblenden"));
    }

    // A container already no larger than the folded size unfolds to the remembered size, which
    // is 100 before the first fold.
    void smallContainerUnfoldsToTheRememberedSize()
    {
        TContainer c(alLeft);
        // A panel already at 8 is not folded further: DoClick unfolds it, past its fixed width, to
        // the default remembered size of 100.
        c.Panel.setFixedWidth(8);
        c.Bar->DoClick();
        QVERIFY(!c.Bar->IsSnapped());
        QCOMPARE(c.Panel.width(), 100);
    }

    void arrowPointsTheWayOfTheNextMove_data()
    {
        QTest::addColumn<TAlign>("align");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("direction");
        // Each alignment points one way unfolded and the opposite way folded.
        QTest::newRow("top, unfolded") << alTop << false << "down";
        QTest::newRow("top, folded") << alTop << true << "up";
        QTest::newRow("bottom, unfolded") << alBottom << false << "up";
        QTest::newRow("bottom, folded") << alBottom << true << "down";
        QTest::newRow("left, unfolded") << alLeft << false << "right";
        QTest::newRow("left, folded") << alLeft << true << "left";
        QTest::newRow("right, unfolded") << alRight << false << "left";
        QTest::newRow("right, folded") << alRight << true << "right";
    }
    void arrowPointsTheWayOfTheNextMove()
    {
        QFETCH(TAlign, align);
        QFETCH(bool, folded);
        QFETCH(QString, direction);
        TContainer c(align);
        // A strip 12 across puts its centre 6 pixels from the edge, which cx or cy uses below.
        c.Bar->SetSnapSize(12);
        if (folded)
            c.Bar->DoClick();
        const QImage image = c.Bar->grab().toImage();
        const bool horizontal = align == alTop || align == alBottom;
        // The centre of the strip: across the bar's middle, half the snap size into the strip.
        const int cx = horizontal ? image.width() / 2 : 6;
        const int cy = horizontal ? 6 : image.height() / 2;
        QCOMPARE(ArrowDirection(image, cx, cy, Arrow), direction);
        // The corner pixel lies in the strip away from the arrow, so the flat strip colour must
        // show there.
        QCOMPARE(Pixel(image, 0, 0), Strip);
    }

    void hoverColours_data()
    {
        QTest::addColumn<bool>("hoverEffect");
        QTest::newRow("hover effect on") << true;
        QTest::newRow("hover effect off") << false;
    }
    void hoverColours()
    {
        QFETCH(bool, hoverEffect);
        TContainer c(alLeft);
        // With the hover effect off, entering must not change any colour.
        c.Bar->SetHoverEffect(hoverEffect);
        SendEnter(c.Bar);
        QImage image = c.Bar->grab().toImage();
        QCOMPARE(Pixel(image, 0, 0), hoverEffect ? HoverStrip : Strip);
        // Column 4 of the 8-wide left bar at half its height lies on the arrow.
        QCOMPARE(Pixel(image, 4, image.height() / 2), hoverEffect ? HoverArrow : Arrow);
        // Leaving restores the normal colours in both rows.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.Bar, &leave);
        image = c.Bar->grab().toImage();
        QCOMPARE(Pixel(image, 0, 0), Strip);
        QCOMPARE(Pixel(image, 4, image.height() / 2), Arrow);
    }

    // A gradient runs along the bar's thickness: left to right on vertical bars, top to bottom
    // on horizontal ones.
    void gradientRunsAcrossTheStrip()
    {
        TContainer left(alLeft), top(alTop);
        for (TContainer *c : {&left, &top}) {
            // A black to blue ramp, so each end of the gradient has a known colour.
            c->Bar->SnapColors()->SetStartColor(QColor(0, 0, 0));
            c->Bar->SnapColors()->SetEndColor(QColor(0, 0, 255));
        }
        const QImage l = left.Bar->grab().toImage();
        // The first and last columns of the 8-wide bar carry the exact start and end colours, so
        // the gradient spans the whole thickness.
        QCOMPARE(Pixel(l, 0, 5), QColor(0, 0, 0));
        QCOMPARE(Pixel(l, 7, 5), QColor(0, 0, 255));
        const QImage t = top.Bar->grab().toImage();
        // On the top bar the same ramp runs down rows 0 to 7.
        QCOMPARE(Pixel(t, 5, 0), QColor(0, 0, 0));
        QCOMPARE(Pixel(t, 5, 7), QColor(0, 0, 255));
    }

    // The strip lies on the bar's edge and the caption beside it: horizontal on top and bottom
    // bars, turned on the vertical ones.
    void captionBesideTheStrip_data()
    {
        QTest::addColumn<TAlign>("align");
        // A coordinate of -1 stands for the last column or row; the at lambda below resolves it.
        QTest::addColumn<QPoint>("stripPixel");   // in the corner at the edge
        QTest::addColumn<QPoint>("captionPixel"); // in the opposite corner
        QTest::newRow("top") << alTop << QPoint(0, 0) << QPoint(0, -1);
        QTest::newRow("bottom") << alBottom << QPoint(0, -1) << QPoint(0, 0);
        QTest::newRow("left") << alLeft << QPoint(0, 0) << QPoint(-1, 0);
        QTest::newRow("right") << alRight << QPoint(-1, 0) << QPoint(0, 0);
    }
    void captionBesideTheStrip()
    {
        QFETCH(TAlign, align);
        QFETCH(QPoint, stripPixel);
        QFETCH(QPoint, captionPixel);
        TContainer c(align);
        // A 300 x 300 panel leaves the bar room for the whole caption along its length.
        c.Panel.resize(300, 300);
        c.Bar->SetCaption(QStringLiteral("Seiten & Bilder"));
        c.Bar->SetShowCaption(true);
        const QImage image = c.Bar->grab().toImage();
        auto at = [&](QPoint p) {
            return Pixel(image, p.x() < 0 ? image.width() - 1 : p.x(),
                         p.y() < 0 ? image.height() - 1 : p.y());
        };
        QCOMPARE(at(stripPixel), Strip);
        QCOMPARE(at(captionPixel), CaptionBack);
        // The ink of the caption (its letters are smoothed, so every pixel that is neither
        // background, strip nor arrow): its extent shows whether it was turned.
        const QList<QColor> painted{CaptionBack, Strip, Arrow};
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!painted.contains(Pixel(image, x, y)))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        const bool horizontal = align == alTop || align == alBottom;
        // Text wider than tall is upright; on left and right bars the turned text is taller than
        // wide.
        QCOMPARE(ink.width() > ink.height(), horizontal);
        // Centred along the bar.
        const int middle = horizontal ? ink.center().x() - image.width() / 2
                                      : ink.center().y() - image.height() / 2;
        // The centre of the ink may lie up to 3 pixels off the middle of the bar.
        QVERIFY2(std::abs(middle) <= 3, qPrintable(QString::number(middle)));
    }

    void sideLines()
    {
        TContainer c(alLeft);
        // A thickness of 20 puts column and row 10 well inside, away from any line.
        c.Bar->SetSnapSize(20);
        c.Bar->SetShowLeftLine(true);
        c.Bar->SetShowBottomLine(true);
        QImage image = c.Bar->grab().toImage();
        const int w = image.width(), h = image.height();
        // Each line shows on its own edge only: left line at column 0, bottom line at the last
        // row.
        QCOMPARE(Pixel(image, 0, 10), Line);
        QCOMPARE(Pixel(image, 10, h - 1), Line);
        // With left and bottom lines on, the right column and top row still show the strip.
        QCOMPARE(Pixel(image, w - 1, 10), Strip);
        QCOMPARE(Pixel(image, 10, 0), Strip);
        c.Bar->SetShowLeftLine(false);
        c.Bar->SetShowBottomLine(false);
        c.Bar->SetShowRightLine(true);
        c.Bar->SetShowTopLine(true);
        image = c.Bar->grab().toImage();
        // The right and top lines show in turn, and the left and bottom edges return to the strip.
        QCOMPARE(Pixel(image, w - 1, 10), Line);
        QCOMPARE(Pixel(image, 10, 0), Line);
        QCOMPARE(Pixel(image, 0, 10), Strip);
        QCOMPARE(Pixel(image, 10, h - 1), Strip);
    }
};

MORVA_TEST_MAIN(Test_snap_line)
#include "tst_snap_line.moc"
