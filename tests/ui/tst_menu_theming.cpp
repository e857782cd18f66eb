/*
 * Tests the menu theming parts: the colour set of each design, the designer that tells its
 * subscribers of a change, the main menu and tool bar that copy colours from a linked designer,
 * and the free functions that paint and measure items, buttons and separators. Painting tests draw
 * into an image pre-filled with the Unpainted colour and read probes, point and colour pairs,
 * compared exactly or within a tolerance where a gradient runs. Data-driven tests cover every
 * design from mdBLUE to mdWINDOWS10 and name their rows through DesignNames. Component tests link
 * real widgets to a designer, change designs and read grabbed pixels.
 */
#include "TestSupport.h"

#include "ui/controls/VLMMainMenu.h"
#include "ui/controls/VLMMenuDesigner.h"
#include "ui/controls/VLMToolBar.h"

#include <QImage>
#include <QMainWindow>
#include <QPainter>

namespace {

// Canvas filler; a probe expecting it proves the painter left that pixel untouched.
const QColor Unpainted(0xFF, 0x00, 0xFF);

// Equal within a few steps per channel: gradients give the end colours only near their ends.
bool Near(const QColor &a, const QColor &b, int tolerance = 8) {
    // Channels are compared one by one and alpha is ignored; with the default 8, #F0F0F0 against
    // #F7F7F7 (7 apart) passes and a difference of 9 fails.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString Hex(const QColor &c) {
    // Upper-case #RRGGBB, so values match literals such as "#DADADA" and failure messages read
    // alike.
    return c.name(QColor::HexRgb).toUpper();
}

// A one-colour square used as the item or button picture, so a probe knows the colour to expect
// where it is drawn.
QPixmap Solid(int size, const QColor &colour) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

// A pixel that must carry a colour, exactly or within the gradient tolerance.
struct TProbe {
    QPoint At;
    QColor Expected;
    // When false the probe is checked with Near at the default tolerance.
    bool Exact = true;
};

QImage Canvas(const QSize &size) {
    // RGB32 has no alpha channel, so pixelColor returns opaque colours that compare equal to plain
    // QColor values.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Unpainted);
    return image;
}

// Indexed by the TMenuDesign value, so the order must match the enum from mdBLUE to mdWINDOWS10; a
// new design needs a name here or row naming reads past the end.
const char *DesignNames[] = {"Blue", "Silver", "Sand", "Flat", "Modern", "Office", "Windows10"};

QFont MenuFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // A pixel size keeps glyphs the same on any screen DPI, so measurements and ink sums below
    // repeat between machines.
    font.setPixelSize(12);
    return font;
}

} // namespace

class Test_menu_theming : public QObject {
    Q_OBJECT

private slots:
    // The designs as the maker fixed them, at the values that are easy to mistype.
    void designsKeepTheirNearEqualValues() {
        // Pins single colours that lie close to their neighbours, so a one-step change is caught.
        QCOMPARE(Hex(DesignColors(mdSILVER).ItemFontColor), QString("#000002"));
        QCOMPARE(Hex(DesignColors(mdSILVER).MenuHoverFontColor), QString("#000002"));
        QCOMPARE(Hex(DesignColors(mdFLAT).MenuHoverFontColor), QString("#0A0A0A"));
        QCOMPARE(Hex(DesignColors(mdMODERN).ItemHoverColor3), QString("#DADADA"));
        QCOMPARE(Hex(DesignColors(mdMODERN).ItemDownFrame), QString("#CDCDCD"));
        QCOMPARE(Hex(DesignColors(mdWINDOWS10).ItemFontDisabled), QString("#D5D5D5"));
        QCOMPARE(Hex(DesignColors(mdSAND).LineColor), QString("#668E74"));
        QCOMPARE(Hex(MainMenuStartColors().MenuBackColor), QString("#BFDBFF"));
        QCOMPARE(Hex(MainMenuStartColors().ItemDownColor3), QString("#FFD84C"));
        QCOMPARE(Hex(ToolBarStartColors().ToolBarFrame), QString("#6AAEDE"));
        QCOMPARE(Hex(ToolBarStartColors().GutterColor), QString("#000000"));

        // Modern and Office differ only in the hover, down and tick-frame colours.
        const TMenuColors modern = DesignColors(mdMODERN);
        const TMenuColors office = DesignColors(mdOFFICE);
        // Pointers to members let one loop compare the same field of both sets.
        const QColor TMenuColors::*same[] = {
            &TMenuColors::GutterColor,        &TMenuColors::LineColor,
            &TMenuColors::ItemBackColor,      &TMenuColors::ItemFontColor,
            &TMenuColors::ItemHintColor,      &TMenuColors::ItemFontDisabled,
            &TMenuColors::MenuBackColor,      &TMenuColors::MenuFontColor,
            &TMenuColors::MenuHoverFontColor, &TMenuColors::MenuFrameColor,
            &TMenuColors::ToolBarBackColor,   &TMenuColors::CheckedColor,
            &TMenuColors::CheckedArrow};
        for (auto field : same)
            QCOMPARE(modern.*field, office.*field);
        // Three fields left out of the list must differ, so the two designs are not identical.
        QVERIFY(modern.ItemHoverColor1 != office.ItemHoverColor1);
        QVERIFY(modern.ToolBarFrame != office.ToolBarFrame);
        QVERIFY(modern.CheckedFrame != office.CheckedFrame);
    }

    void designerNotifiesSubscribersInOrderThenItself() {
        TVLMMenuDesigner designer;
        // A new designer starts at Blue with Blue's colours.
        QCOMPARE(designer.MenuDesign(), mdBLUE);
        QCOMPARE(designer.MenuColors(), DesignColors(mdBLUE));
        QStringList calls;
        auto *first = new TEventChange;
        first->OnChange = [&](TVLMMenuDesigner *sender) {
            calls << (sender == &designer ? "first" : "?");
        };
        auto *second = new TEventChange;
        second->OnChange = [&](TVLMMenuDesigner *) { calls << "second"; };
        designer.AddChangeEvent(first);
        designer.AddChangeEvent(second);
        // A null subscriber is accepted; the call order below shows it adds no call.
        designer.AddChangeEvent(nullptr);
        designer.OnChange = [&](TVLMMenuDesigner *) { calls << "designer"; };

        // One design change calls the subscribers in the order added and the designer's own
        // OnChange last; "?" in the list would reveal a wrong sender.
        designer.SetMenuDesign(mdSAND);
        QCOMPARE(calls, QStringList({"first", "second", "designer"}));
        QCOMPARE(designer.MenuColors(), DesignColors(mdSAND));

        // A colour changed field by field tells nobody; a whole set does.
        calls.clear();
        // MenuColors gives a writable reference; changing a field through it notifies nobody.
        designer.MenuColors().GutterColor = Qt::red;
        QVERIFY(calls.isEmpty());
        // With first removed only second and the designer are called.
        designer.DeleteChangeEvent(first);
        TMenuColors colors = DesignColors(mdFLAT);
        designer.SetMenuColors(colors);
        QCOMPARE(calls, QStringList({"second", "designer"}));
        QCOMPARE(designer.MenuColors(), colors);
        // SetMenuColors replaces the colours but MenuDesign still reports mdSAND.
        QCOMPARE(designer.MenuDesign(), mdSAND); // a colour set is no design
    }

    // Linked components copy their share of the colours and repaint; unlinked ones keep theirs.
    void linkedMenusAndToolBarsFollowTheDesigner() {
        auto designer = std::make_unique<TVLMMenuDesigner>();
        QMainWindow window;
        auto *menu = new TVLMMainMenu(&window);
        menu->AddMenu(QStringLiteral("&Menü"));
        window.setMenuBar(menu);
        auto *bar = new TVLMToolBar(&window);
        bar->setFixedSize(200, 30);
        window.addToolBar(bar);
        auto *other = new TVLMToolBar(&window);
        // Before linking, each component carries its own start colours.
        QCOMPARE(menu->Colors(), MainMenuStartColors());
        QCOMPARE(bar->Colors(), ToolBarStartColors());

        menu->SetMenuDesigner(designer.get());
        bar->SetMenuDesigner(designer.get());
        // Linking copies the designer's current Blue colours at once, without a design change.
        QCOMPARE(menu->Colors().GutterColor, DesignColors(mdBLUE).GutterColor);
        designer->SetMenuDesign(mdSAND);
        const TMenuColors sand = DesignColors(mdSAND);
        QCOMPARE(menu->Colors().MenuHoverFrame, sand.MenuHoverFrame);
        QCOMPARE(menu->Colors().CheckedArrow, sand.CheckedArrow);
        QCOMPARE(bar->Colors().ToolBarBackColor, sand.ToolBarBackColor);
        QCOMPARE(bar->Colors().ItemDownFrame, sand.ItemDownFrame);
        // Each copies only the colours it draws with.
        QCOMPARE(menu->Colors().ToolBarBackColor, MainMenuStartColors().ToolBarBackColor);
        QCOMPARE(bar->Colors().GutterColor, ToolBarStartColors().GutterColor);
        // The unlinked bar keeps its start colours through the change.
        QCOMPARE(other->Colors(), ToolBarStartColors());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        designer->SetMenuDesign(mdSILVER);
        const TMenuColors silver = DesignColors(mdSILVER);
        // QTRY_ because the repaint after a design change is not immediate; on the 30-high bar row
        // 10 is background, row 29 the bottom line, and row 0 background until SetShowTopLine
        // draws a top line.
        QTRY_COMPARE(bar->grab().toImage().pixelColor(100, 10), silver.ToolBarBackColor);
        QCOMPARE(bar->grab().toImage().pixelColor(100, 29), silver.ToolBarFrame); // bottom line
        QCOMPARE(bar->grab().toImage().pixelColor(100, 0), silver.ToolBarBackColor);
        bar->SetShowTopLine(true);
        QCOMPARE(bar->grab().toImage().pixelColor(100, 0), silver.ToolBarFrame);
        const QImage bare = menu->grab().toImage();
        QCOMPARE(bare.pixelColor(bare.width() - 3, bare.height() / 2), silver.MenuBackColor);

        // After unlinking the bar keeps Silver while the still-linked menu takes Flat.
        bar->SetMenuDesigner(nullptr);
        designer->SetMenuDesign(mdFLAT);
        QCOMPARE(bar->Colors().ToolBarBackColor, silver.ToolBarBackColor);
        QCOMPARE(menu->Colors().ItemHoverColor1, DesignColors(mdFLAT).ItemHoverColor1);

        // A designer that goes first leaves its components unlinked, not dangling.
        designer.reset();
        QCOMPARE(menu->MenuDesigner(), nullptr);
        TVLMMenuDesigner next;
        menu->SetMenuDesigner(&next);
        QCOMPARE(menu->Colors().ItemHoverColor1, DesignColors(mdBLUE).ItemHoverColor1);
        // Unlinks before next leaves scope.
        menu->SetMenuDesigner(nullptr);
    }

    void menuItemPainter_data() {
        QTest::addColumn<int>("design");
        QTest::addColumn<QString>("state");
        // Seven designs times seven states give 49 rows.
        for (int design = mdBLUE; design <= mdWINDOWS10; ++design) {
            for (const char *state :
                 {"normal", "selected", "disabled", "checked", "separator", "bar", "bar selected"})
                QTest::addRow("%s %s", DesignNames[design], state)
                    << design << QString::fromLatin1(state);
        }
    }

    void menuItemPainter() {
        QFETCH(int, design);
        QFETCH(QString, state);
        const TMenuColors c = DesignColors(TMenuDesign(design));
        TMenuItemOptions options;
        options.Font = MenuFont();
        TMenuItemLook item;
        item.Caption = QStringLiteral("&Datenbank");
        item.Hint = QStringLiteral("Informationen");
        item.Image = Solid(16, QColor(0xFF, 0x00, 0x00));
        item.Selected = state == "selected";
        item.Enabled = state != "disabled";
        item.Checked = state == "checked";

        // The separator is painted in a 200x4 rectangle, everything else in 200x36.
        QImage image = Canvas(QSize(200, state == "separator" ? 4 : 36));
        QPainter painter(&image);
        QList<TProbe> probes;
        if (state == "separator") {
            PaintMenuSeparator(painter, QRect(0, 0, 200, 4), c);
            // A vertical line at x 26 marks the gutter's edge; the horizontal line lies on row 1
            // and starts after x 30, with item background above and below it.
            probes = {{{10, 0}, c.GutterColor},    {{26, 2}, c.LineColor},
                      {{30, 1}, c.ItemBackColor},  {{100, 1}, c.LineColor},
                      {{100, 0}, c.ItemBackColor}, {{100, 2}, c.ItemBackColor}};
        } else if (state.startsWith("bar")) {
            // Bar items are drawn without a picture in 60x20; selected ones need a frame on rows 0
            // and 19 and a gradient from MenuHoverColor1 to MenuHoverColor2, unselected ones the
            // bar background, and x 100, outside the rectangle, must stay Unpainted.
            item.Image = QPixmap();
            PaintMenuBarItem(painter, QRect(0, 0, 60, 20), item, options.Font, c);
            if (item.Selected)
                probes = {{{30, 0}, c.MenuHoverFrame},
                          {{30, 19}, c.MenuHoverFrame},
                          {{58, 1}, c.MenuHoverColor1, false},
                          {{58, 18}, c.MenuHoverColor2, false}};
            else
                probes = {
                    {{1, 1}, c.MenuBackColor}, {{58, 18}, c.MenuBackColor}, {{100, 10}, Unpainted}};
        } else {
            PaintMenuItem(painter, QRect(0, 0, 200, 36), item, options, c);
            // The bottom frame lies on row 34, one above the last row, which still carries the
            // gradient; x 10 row 19 lies in the gutter.
            if (item.Selected) {
                // Flat in the designs whose hover colours are equal, a gradient elsewhere.
                probes = {{{100, 0}, c.ItemHoverFrame},
                          {{100, 34}, c.ItemHoverFrame},
                          {{190, 1}, c.ItemHoverColor1, false},
                          {{190, 35}, c.ItemHoverColor4, false},
                          {{10, 19}, c.ItemHoverColor3, false}};
            } else {
                // Unselected: gutter at x 2 and 10, the vertical line at x 26 from top to bottom,
                // item background at x 190.
                probes = {{{10, 1}, c.GutterColor},    {{2, 30}, c.GutterColor},
                          {{26, 1}, c.LineColor},      {{26, 35}, c.LineColor},
                          {{190, 1}, c.ItemBackColor}, {{190, 35}, c.ItemBackColor}};
            }
            if (state == "checked") {
                // The tick box takes the picture's place: frame, tick and a fill between.
                probes += {{{12, 2}, c.CheckedFrame},
                           {{4, 10}, c.CheckedFrame},
                           {{11, 13}, c.CheckedArrow},
                           {{10, 12}, c.CheckedArrow},
                           {{11, 14}, c.CheckedArrow},
                           {{7, 4}, ColorAdjustLuma(c.CheckedColor, 20), false},
                           {{17, 15}, ColorAdjustLuma(c.CheckedColor, -20), false}};
            } else if (state == "disabled") {
                // A disabled item's picture must come out in this grey instead of red.
                probes += {{{10, 8}, QColor(76, 76, 76)}};
            } else {
                probes += {{{10, 8}, QColor(0xFF, 0x00, 0x00)}};
            }
        }
        // Ended before reading, so all drawing has reached the image.
        painter.end();
        for (const TProbe &probe : probes) {
            const QColor actual = image.pixelColor(probe.At);
            const bool ok = probe.Exact ? actual == probe.Expected : Near(actual, probe.Expected);
            // Fails at the first wrong probe, giving its coordinates and both colours in hex.
            if (!ok)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(probe.At.x())
                                     .arg(probe.At.y())
                                     .arg(Hex(actual), Hex(probe.Expected))));
        }
    }

    void toolButtonPainter_data() {
        QTest::addColumn<int>("design");
        QTest::addColumn<QString>("state");
        for (int design = mdBLUE; design <= mdWINDOWS10; ++design) {
            // Seven designs times five states give 35 rows.
            for (const char *state : {"normal", "hot", "down", "hot down", "disabled"})
                QTest::addRow("%s %s", DesignNames[design], state)
                    << design << QString::fromLatin1(state);
        }
    }

    void toolButtonPainter() {
        QFETCH(int, design);
        QFETCH(QString, state);
        const TMenuColors c = DesignColors(TMenuDesign(design));
        TToolButtonLook look;
        look.Hot = state.contains("hot");
        look.Down = state.contains("down");
        look.Enabled = state != "disabled";
        look.Image = Solid(24, QColor(0x00, 0x80, 0x00));
        look.Caption = QStringLiteral(" &Neu ");
        const QImage picture = ToolButtonPicture(QSize(76, 46), look, MenuFont(), c);
        // The picture is two rows shorter than the 76x46 asked for.
        QCOMPARE(picture.size(), QSize(76, 44));

        // Background everywhere by default; Down is tested first, so "hot down" expects the down
        // colours.
        QColor top = c.ToolBarBackColor, bottom = c.ToolBarBackColor, frame = c.ToolBarBackColor;
        if (look.Down) {
            top = c.ItemDownColor1, bottom = c.ItemDownColor4, frame = c.ItemDownFrame;
        } else if (look.Hot) {
            top = c.ItemHoverColor1, bottom = c.ItemHoverColor4, frame = c.ItemHoverFrame;
        }
        // Frame probes sit mid-top, on the last row (43) and at the left column.
        QCOMPARE(Hex(picture.pixelColor(38, 0)), Hex(frame));
        QCOMPARE(Hex(picture.pixelColor(38, 43)), Hex(frame));
        QCOMPARE(Hex(picture.pixelColor(0, 20)), Hex(frame));
        QVERIFY2(Near(picture.pixelColor(5, 1), top), qPrintable(Hex(picture.pixelColor(5, 1))));
        QVERIFY2(Near(picture.pixelColor(5, 42), bottom),
                 qPrintable(Hex(picture.pixelColor(5, 42))));
        // The picture sits centred at the top, grey on a disabled button.
        QCOMPARE(Hex(picture.pixelColor(38, 14)),
                 look.Enabled ? QString("#008000") : QString("#4B4B4B"));

        // The caption is in the text colour: its darkest pixel is that colour, never darker.
        const QColor text = look.Enabled ? c.ItemFontColor : c.ItemFontDisabled;
        // Starts above the largest channel sum (765), so the first pixel scanned replaces it; the
        // scan covers rows 28 to 41 and columns 2 to 73, below the picture.
        int darkest = 255 * 3;
        QColor found;
        for (int y = 28; y < 42; ++y) {
            for (int x = 2; x < 74; ++x) {
                const QColor p = picture.pixelColor(x, y);
                if (p.red() + p.green() + p.blue() < darkest) {
                    darkest = p.red() + p.green() + p.blue();
                    found = p;
                }
            }
        }
        // Anti-aliasing only lightens glyph edges, so the darkest caption pixel must lie within 24
        // of the text colour.
        QVERIFY2(Near(found, text, 24), qPrintable(Hex(found) + " vs " + Hex(text)));
    }

    void toolBarBackgroundAndSeparator() {
        const TMenuColors c = DesignColors(mdMODERN);
        QImage image = Canvas(QSize(100, 46));
        QPainter painter(&image);
        PaintToolBarBackground(painter, image.rect(), false, true, c);
        PaintToolSeparator(painter, QRect(40, 0, 7, 46), 46, c);
        painter.end();
        // Top row background, last row the bottom line colour, but x 99 is background because that
        // line stops one pixel short.
        QCOMPARE(image.pixelColor(10, 0), QColor(0xF1, 0xF1, 0xF1));
        QCOMPARE(image.pixelColor(10, 45), QColor(0xCD, 0xCD, 0xCD));
        QCOMPARE(image.pixelColor(99, 45), QColor(0xF1, 0xF1, 0xF1)); // the line ends one short
        // In the 7-wide separator at x 40, column 43 is the dark line from row 3 to 42, column 44
        // white, and column 42 and rows 2 and 43 background.
        QCOMPARE(image.pixelColor(43, 3), c.ToolBarFrame);
        QCOMPARE(image.pixelColor(43, 42), c.ToolBarFrame);
        QCOMPARE(image.pixelColor(43, 43), c.ToolBarBackColor);
        QCOMPARE(image.pixelColor(43, 2), c.ToolBarBackColor);
        QCOMPARE(image.pixelColor(44, 20), QColor(Qt::white));
        QCOMPARE(image.pixelColor(42, 20), c.ToolBarBackColor);
    }

    // The bar's own separator, as it paints itself, in every design.
    void toolBarSeparatorPaintsInTheDesign_data() {
        QTest::addColumn<int>("design");
        for (int design = mdBLUE; design <= mdWINDOWS10; ++design)
            QTest::addRow("design %d", design) << design;
    }
    // Same layout as the free-function separator, but drawn by a real bar linked to a designer in
    // each design.
    void toolBarSeparatorPaintsInTheDesign() {
        QFETCH(int, design);
        TVLMMenuDesigner designer;
        designer.SetMenuDesign(TMenuDesign(design));
        const TMenuColors &c = designer.MenuColors();
        TVLMToolBar bar;
        bar.SetMenuDesigner(&designer);
        bar.AddButton("TB_A", QStringLiteral("A"), QStringLiteral("A"), -1)->setFixedSize(76, 46);
        bar.AddSeparatorButton();
        bar.AddButton("TB_B", QStringLiteral("B"), QStringLiteral("B"), -1)->setFixedSize(76, 46);
        bar.resize(200, 46);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The separator is the second action, between the two buttons.
        QWidget *separator = bar.widgetForAction(bar.actions().at(1));
        // Width 7 puts the dark line in column 3 and the white one in column 4.
        QCOMPARE(separator->width(), 7);
        const QImage image = separator->grab().toImage();
        const int height = separator->height();
        QCOMPARE(image.pixelColor(3, 3), c.ToolBarFrame);
        QCOMPARE(image.pixelColor(3, height - 4), c.ToolBarFrame);
        QCOMPARE(image.pixelColor(4, height / 2), QColor(Qt::white));
        QCOMPARE(image.pixelColor(3, 2), c.ToolBarBackColor);
        QCOMPARE(image.pixelColor(3, height - 3), c.ToolBarBackColor);
        for (int x : {0, 1, 2, 5, 6})
            QCOMPARE(image.pixelColor(x, height / 2), c.ToolBarBackColor);
        // The bar's bottom line runs on under the separator.
        for (int x = 0; x < 7; ++x)
            QCOMPARE(image.pixelColor(x, height - 1), c.ToolBarFrame);
    }

    // Above 10 pt sizes become 10 and smaller ones stay; pixel sizes convert at 0.75 pt per pixel,
    // so 12 px gives 9 pt and 16 px gives 12 pt, cut to 10.
    void captionFontIsCutToTenPoint_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("points");
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(12);
        QTest::newRow("12 pt") << font << 10.0;
        font.setPointSize(9);
        QTest::newRow("9 pt") << font << 9.0;
        font.setPointSize(10);
        font.setBold(true);
        QTest::newRow("10 pt bold") << font << 10.0;
        // Bold is still set on this font, so the pixel rows also check that bold is dropped.
        font.setPixelSize(12);
        QTest::newRow("12 px") << font << 9.0;
        font.setPixelSize(16);
        QTest::newRow("16 px") << font << 10.0;
    }

    void captionFontIsCutToTenPoint() {
        QFETCH(QFont, font);
        QFETCH(qreal, points);
        const QFont caption = ToolBarCaptionFont(font);
        // A pixel-sized font reports pointSizeF -1, so its size is converted at 0.75 pt per pixel.
        const qreal actual =
            caption.pointSizeF() > 0 ? caption.pointSizeF() : caption.pixelSize() * 0.75;
        QCOMPARE(actual, points);
        QVERIFY(!caption.bold());
    }

    // An item with a hint has two lines, the caption bold; without, one line at full height.
    void hintsMakeTwoLineItems() {
        TMenuItemOptions options;
        options.Font = MenuFont();
        TMenuItemLook item;
        item.Caption = QStringLiteral("&Beenden");
        // A hint of only spaces measures the same as no hint.
        const QSize plain = MeasureMenuItem(item, options);
        item.Hint = QStringLiteral("  ");
        QCOMPARE(MeasureMenuItem(item, options), plain);
        item.Hint = QStringLiteral("Programm verlassen und alle Fenster schließen");
        const QSize hinted = MeasureMenuItem(item, options);
        // A hint adds one line of font height plus leading; the width is the hint's advance plus
        // 34.
        QCOMPARE(hinted.height(), plain.height() + QFontMetrics(options.Font).height() +
                                      QFontMetrics(options.Font).leading());
        QCOMPARE(hinted.width(), QFontMetrics(options.Font).horizontalAdvance(item.Hint) + 34);
        // Turning hints off returns to the one-line size even with a hint set.
        options.ShowItemHint = false;
        QCOMPARE(MeasureMenuItem(item, options), plain);
        item.Shortcut = QStringLiteral("Ctrl+Q");
        // A shortcut must widen the item by more than 8 pixels.
        QVERIFY(MeasureMenuItem(item, options).width() > plain.width() + 8);
        QCOMPARE(MeasureMenuSeparator(), QSize(10, 4));

        // With a hint the caption is bold, without it regular: the strokes differ in weight.
        auto inkOf = [&](const TMenuItemLook &look, const TMenuItemOptions &o) {
            // Sums darkness, 255 minus grey, over rows 2 to 17 and columns 37 to 119, the caption
            // area right of the gutter.
            QImage image = Canvas(QSize(200, 36));
            QPainter painter(&image);
            PaintMenuItem(painter, QRect(0, 0, 200, 36), look, o, DesignColors(mdMODERN));
            painter.end();
            int ink = 0;
            for (int y = 2; y < 18; ++y)
                for (int x = 37; x < 120; ++x)
                    ink += 255 - qGray(image.pixel(x, y));
            return ink;
        };
        TMenuItemLook hintedItem;
        hintedItem.Caption = QStringLiteral("Beenden");
        hintedItem.Hint = QStringLiteral("Programm verlassen");
        options.ShowItemHint = true;
        TMenuItemOptions regular = options;
        regular.BoldCaption = false;
        // Bold must give more than 10 % more ink than regular; the integer factor 11/10 keeps the
        // compare exact.
        QVERIFY(inkOf(hintedItem, options) > inkOf(hintedItem, regular) * 11 / 10);
    }

    void colorAdjustLumaMovesLightness() {
        const QColor base(0xF1, 0xF1, 0xF1);
        // Lightness rises for +20 and falls for -20; white stays white at +20.
        QVERIFY(ColorAdjustLuma(base, 20).lightness() > base.lightness());
        QVERIFY(ColorAdjustLuma(base, -20).lightness() < base.lightness());
        QCOMPARE(ColorAdjustLuma(Qt::white, 20), QColor(Qt::white));
    }
};

// Supplies the test executable's main for this class.
MORVA_TEST_MAIN(Test_menu_theming)
#include "tst_menu_theming.moc"
