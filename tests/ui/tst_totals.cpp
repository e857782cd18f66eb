/*
 * Checks the main window's totals panel, where income, expense and balance each show an amount
 * label, a bar and a hint. Each test builds a fresh TMainWindowFixture, adds an account and its
 * bookings, sets Var().CurrentKontoID and calls LoadBuchungen through Load before reading labels,
 * bar geometry, hints, tooltips and fonts. The data-driven tests vary the bookings, the filter
 * combo index and the pending check box, and compare the whole panel as one string list built by
 * Panel. Every test ends by asserting that the fixture's Boxes record holds only the messages it
 * expected.
 */
#include "MainWindowFixture.h"
#include "ui/controls/AmountLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

using TestSupport::TBooking;
using TestSupport::TMainWindowFixture;

namespace {

// Account the tests load; sumsBarsAndHints also fills KN000002 to show that other accounts'
// bookings stay out of the sums.
const QString Konto = QStringLiteral("KN000001");

// Builds an income booking ("1" in the third field) on a fixed date; the amount stays a string
// with a dot as decimal point, and typ "2" marks it as pending, as the pending rows below show.
TBooking Eingang(const QString &betrag, const QString &typ = QStringLiteral("1"))
{
    return {QStringLiteral("2024-06-01"), betrag, QStringLiteral("1"), typ};
}

// Same as Eingang but with "2" in the third field, which the sums count as expense.
TBooking Ausgang(const QString &betrag, const QString &typ = QStringLiteral("1"))
{
    return {QStringLiteral("2024-06-01"), betrag, QStringLiteral("2"), typ};
}

// Parallel arrays indexed 0 income, 1 expense, 2 balance; Panel, the hover tests and
// largeAmountsStayReadable all rely on this shared order.
const char *AmountLabels[] = {"Label_Eingang_Betrag", "Label_Ausgang_Betrag", "Label_Guthaben_Betrag"};
const char *Shapes[] = {"Shape_Eingang", "Shape_Ausgang", "Shape_Guthaben"};

} // namespace

// Tests share no state: each builds its own fixture, so no test depends on another's bookings or
// widget state.
class Test_totals : public QObject {
    Q_OBJECT

private:
    // Var().CurrentKontoID must name the account before this call, or the bookings just added are
    // not the ones summed.
    void Load(TMainWindowFixture &f) { f.Form->LoadBuchungen(); }

    // The three amounts, bar heights and hints as one comparable list.
    QStringList Panel(TMainWindowFixture &f)
    {
        QStringList shown;
        // Appends three entries per bar (amount text, bar height, hint) in the same order as the
        // row lambda in sumsBarsAndHints_data, so one QCOMPARE checks all nine.
        for (int i = 0; i < 3; ++i) {
            const TShape *shape = f.Find<TShape>(Shapes[i]);
            shown << f.Find<QLabel>(AmountLabels[i])->text() << QString::number(shape->height())
                  << shape->Hint();
            // Every bar stands on the common base line.
            if (shape->y() + shape->height() != 190)
                shown << QStringLiteral("off the base line");
        }
        return shown;
    }

private slots:
    // Before any load, each amount reads 0,00 €, each bar is a 1-pixel sliver at y 199, and the
    // bars stand 62 pixels apart from x 16.
    void startsCleared()
    {
        TMainWindowFixture f;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.Find<QLabel>(AmountLabels[i])->text(), QStringLiteral("0,00 €"));
            const TShape *shape = f.Find<TShape>(Shapes[i]);
            QCOMPARE(shape->height(), 1);
            QCOMPARE(shape->y(), 199);
            QCOMPARE(shape->width(), 45);
        }
        // An empty panel's hint is the bare caption with no amount line.
        QCOMPARE(f.Find<TShape>("Shape_Ausgang")->Hint(), QStringLiteral("Ausgang"));
        QCOMPARE(f.Find<TShape>("Shape_Eingang")->x(), 16);
        QCOMPARE(f.Find<TShape>("Shape_Ausgang")->x(), 78);
        QCOMPARE(f.Find<TShape>("Shape_Guthaben")->x(), 140);
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void sumsBarsAndHints_data()
    {
        QTest::addColumn<QList<TBooking>>("bookings");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("inklVorgemerkte");
        QTest::addColumn<QStringList>("panel");
        // Builds one bar's three expected entries; the hint is the name, a CR LF, the label text
        // and the percent in brackets, e.g. row("Ausgang", "800,00", 64, 64) gives "800,00 €",
        // "64" and "Ausgang\r\n800,00 € (64%)".
        auto row = [](const char *name, const char *amount, int height, int percent) {
            const QString label = QString::fromUtf8(amount) + QStringLiteral(" €");
            return QStringList{label, QString::number(height),
                               QString::fromLatin1(name) + QStringLiteral("\r\n") + label +
                                   QStringLiteral(" (%1%)").arg(percent)};
        };
        // The rows follow one rule: each sum is rounded to whole euros, half to even, raised to at
        // least 1, and its percent of the largest is truncated; the bar height equals that percent
        // but is never below 1. With no bookings all three are raised to 1, so each is 100%.
        QTest::newRow("no bookings: three full bars")
            << QList<TBooking>{} << 0 << false
            << row("Eingang", "0,00", 100, 100) + row("Ausgang", "0,00", 100, 100) + row("Guthaben", "0,00", 100, 100);
        // Expense 0 is raised to 1, and 1 of 1000 truncates to 0%, so its bar keeps the minimum
        // height 1.
        QTest::newRow("income only")
            << QList<TBooking>{Eingang("1000")} << 0 << false
            << row("Eingang", "1.000,00", 100, 100) + row("Ausgang", "0,00", 1, 0) + row("Guthaben", "1.000,00", 100, 100);
        // 1234.50 rounds to 1234 and 434.50 to 434; 800*100/1234 is 64.8 and 434*100/1234 is 35.2,
        // both truncated.
        QTest::newRow("income and expense")
            << QList<TBooking>{Eingang("1234.50"), Ausgang("800")} << 0 << false
            << row("Eingang", "1.234,50", 100, 100) + row("Ausgang", "800,00", 64, 64) + row("Guthaben", "434,50", 35, 35);
        // The largest value is the expense 400; the balance of -300 is raised to 1, and 1/400
        // truncates to 0%.
        QTest::newRow("negative balance")
            << QList<TBooking>{Eingang("100"), Ausgang("400")} << 0 << false
            << row("Eingang", "100,00", 25, 25) + row("Ausgang", "400,00", 100, 100) + row("Guthaben", "-300,00", 1, 0);
        // With a largest value of only 10, the expense raised from 0 to 1 is 10%, so its bar is 10
        // high rather than 1.
        QTest::newRow("small largest value lifts the raised 1")
            << QList<TBooking>{Eingang("10")} << 0 << false
            << row("Eingang", "10,00", 100, 100) + row("Ausgang", "0,00", 10, 10) + row("Guthaben", "10,00", 100, 100);
        // 2.5 rounds to 2 and 1.5 to 2: halves go to the even neighbour.
        QTest::newRow("halves round to even")
            << QList<TBooking>{Eingang("2.5"), Ausgang("1.5")} << 0 << false
            << row("Eingang", "2,50", 100, 100) + row("Ausgang", "1,50", 100, 100) + row("Guthaben", "1,00", 50, 50);
        // Only the 100 counts; the expense 0 is raised to 1, which is exactly 1% of 100.
        QTest::newRow("pending bookings left out")
            << QList<TBooking>{Eingang("100"), Eingang("50", "2"), Ausgang("30", "2")} << 0 << false
            << row("Eingang", "100,00", 100, 100) + row("Ausgang", "0,00", 1, 1) + row("Guthaben", "100,00", 100, 100);
        // Pending amounts join the sums: income 150, expense 30 (20%), balance 120 (80%).
        QTest::newRow("pending bookings included")
            << QList<TBooking>{Eingang("100"), Eingang("50", "2"), Ausgang("30", "2")} << 0 << true
            << row("Eingang", "150,00", 100, 100) + row("Ausgang", "30,00", 20, 20) + row("Guthaben", "120,00", 80, 80);
        // Filter index 3 sums only the pending bookings, 50 and 30, even with the check box off.
        QTest::newRow("pending only, whatever the check box")
            << QList<TBooking>{Eingang("100"), Eingang("50", "2"), Ausgang("30", "2")} << 3 << false
            << row("Eingang", "50,00", 100, 100) + row("Ausgang", "30,00", 60, 60) + row("Guthaben", "20,00", 40, 40);
        // Filter indexes 1 and 2 show the same sums as index 0, so the totals ignore the
        // income/expense filter.
        QTest::newRow("income filter does not narrow the sums")
            << QList<TBooking>{Eingang("100"), Ausgang("25")} << 1 << false
            << row("Eingang", "100,00", 100, 100) + row("Ausgang", "25,00", 25, 25) + row("Guthaben", "75,00", 75, 75);
        QTest::newRow("expense filter does not narrow the sums")
            << QList<TBooking>{Eingang("100"), Ausgang("25")} << 2 << false
            << row("Eingang", "100,00", 100, 100) + row("Ausgang", "25,00", 25, 25) + row("Guthaben", "75,00", 75, 75);
        // "viel" and the empty string add nothing, leaving all three at 0, each raised to 1 and so
        // 100%.
        QTest::newRow("unreadable amounts count nothing")
            << QList<TBooking>{Eingang("viel"), Ausgang("")} << 0 << false
            << row("Eingang", "0,00", 100, 100) + row("Ausgang", "0,00", 100, 100) + row("Guthaben", "0,00", 100, 100);
        // The labels show 1.234.568,19 and 1.234.567,89 exactly, with no stray cents from 0.1 plus
        // 0.2; expense 0,30 rounds to 0 and is raised to 1, which is 0% of 1234568.
        QTest::newRow("cents add up exactly")
            << QList<TBooking>{Eingang("0.1"), Eingang("0.2"), Eingang("1234567.89"), Ausgang("0.3")} << 0 << false
            << row("Eingang", "1.234.568,19", 100, 100) + row("Ausgang", "0,30", 1, 0) + row("Guthaben", "1.234.567,89", 100, 100);
    }

    void sumsBarsAndHints()
    {
        QFETCH(QList<TBooking>, bookings);
        QFETCH(int, filter);
        QFETCH(bool, inklVorgemerkte);
        QFETCH(QStringList, panel);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, bookings);
        // Bookings of another account never count.
        f.AddKonto(QStringLiteral("KN000002"));
        // Amounts large enough that counting them would change every expected row.
        f.AddBuchungen(QStringLiteral("KN000002"), {Eingang("5000"), Ausgang("7000")});
        Var().CurrentKontoID = Konto;
        // The combo box and check box are set while FChangeLocked is true; Load then reads both
        // once.
        f.Form->FChangeLocked = true;
        f.Find<QComboBox>("ComboBox_Filter")->setCurrentIndex(filter);
        f.Find<QCheckBox>("CheckBox_Vorgemerkte")->setChecked(inklVorgemerkte);
        f.Form->FChangeLocked = false;
        Load(f);
        QCOMPARE(Panel(f), panel);
        // The hint shows as two lines.
        QCOMPARE(f.Find<TShape>("Shape_Ausgang")->toolTip(),
                 f.Find<TShape>("Shape_Ausgang")->Hint().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void searchAndPeriodNarrowTheSums()
    {
        TMainWindowFixture f;
        f.AddKonto(Konto);
        // Fields here are date, amount, direction, typ, an empty fifth field and a text the search
        // looks at.
        f.AddBuchungen(Konto, {{"2024-01-10", "100", "1", "1", "", "Gehalt"},
                               {"2024-02-10", "40", "2", "1", "", "Miete"},
                               {"2024-03-10", "60", "2", "1", "", "Miete \"Garage\""},
                               {"2024-03-11", "7", "2", "1", "", "Brot"}});
        Var().CurrentKontoID = Konto;
        Load(f);
        auto amounts = [&f] {
            return QStringList{f.Find<QLabel>(AmountLabels[0])->text(), f.Find<QLabel>(AmountLabels[1])->text(),
                               f.Find<QLabel>(AmountLabels[2])->text()};
        };
        // Unfiltered: income 100, expense 40+60+7 = 107, balance -7.
        QCOMPARE(amounts(), (QStringList{"100,00 €", "107,00 €", "-7,00 €"}));
        // Search combo index 1 with lower-case "miete" matches both "Miete" rows, so expense
        // becomes 40+60.
        f.Find<QComboBox>("ComboBox_Suche")->setCurrentIndex(1);
        f.Find<QLineEdit>("Edit_Suche")->setText(QStringLiteral("miete"));
        // QTRY_VERIFY polls until the fixture reports the search as shown before the sums are
        // read.
        QTRY_VERIFY(f.SearchShown());
        QCOMPARE(amounts(), (QStringList{"0,00 €", "100,00 €", "-100,00 €"}));
        // A leading quote mark is searched as a literal character, leaving only the Garage row's
        // 60.
        f.Find<QLineEdit>("Edit_Suche")->setText(QStringLiteral("\"Garage"));
        QTRY_VERIFY(f.SearchShown());
        QCOMPARE(amounts(), (QStringList{"0,00 €", "60,00 €", "-60,00 €"}));
        f.Find<QLineEdit>("Edit_Suche")->clear();
        // The period from 10 Feb to 10 Mar keeps both bookings on its end dates (40 and 60) and
        // drops 10 Jan and 11 Mar.
        f.Find<QDateEdit>("DateTimePicker_ZeitraumVom")->setDate(QDate(2024, 2, 10));
        f.Find<QDateEdit>("DateTimePicker_ZeitraumBis")->setDate(QDate(2024, 3, 10));
        f.Find<QCheckBox>("CheckBox_Zeitraum")->setChecked(true);
        QTRY_VERIFY(f.SearchShown());
        QCOMPARE(amounts(), (QStringList{"0,00 €", "100,00 €", "-100,00 €"}));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void pendingCheckBoxReloadsOnlyTheTotals()
    {
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {Eingang("100"), Eingang("50", "2")});
        Var().CurrentKontoID = Konto;
        Load(f);
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("100,00 €"));
        // A row the reload would replace shows whether the list was loaded again.
        f.Grid()->SetCells(4, 1, QStringLiteral("unverändert"));
        // Checking the box adds the pending 50 to the income total, but the marker must survive.
        f.Find<QCheckBox>("CheckBox_Vorgemerkte")->setChecked(true);
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("150,00 €"));
        QCOMPARE(f.Grid()->Cells(4, 1), QStringLiteral("unverändert"));
        f.Find<QCheckBox>("CheckBox_Vorgemerkte")->setChecked(false);
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("100,00 €"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void hoverOutlinesTheBarAndBoldsTheAmount_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("overBar");
        // Two rows per bar: one hovering the amount label, one hovering the bar itself.
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s", AmountLabels[i]) << i << false;
            QTest::addRow("%s", Shapes[i]) << i << true;
        }
    }

    void hoverOutlinesTheBarAndBoldsTheAmount()
    {
        QFETCH(int, index);
        QFETCH(bool, overBar);
        TMainWindowFixture f;
        auto *label = f.Find<QLabel>(AmountLabels[index]);
        auto *shape = f.Find<TShape>(Shapes[index]);
        // Either widget must trigger the same highlight on both the bar and its label.
        QWidget *target = overBar ? static_cast<QWidget *>(shape) : label;
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(target, &enter);
        QCOMPARE(shape->PenColor(), QColor(0xAD, 0xAD, 0xAD));
        QVERIFY(label->font().bold());
        // The other rows stay as they were.
        const int other = (index + 1) % 3;
        QCOMPARE(f.Find<TShape>(Shapes[other])->PenColor(), QColor(0xF1, 0xF1, 0xF1));
        QVERIFY(!f.Find<QLabel>(AmountLabels[other])->font().bold());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(target, &leave);
        QCOMPARE(shape->PenColor(), QColor(0xF1, 0xF1, 0xF1));
        QVERIFY(!label->font().bold());
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // An amount wider than its place first takes the room of its caption and symbol, then
    // shrinks, never below 8 points and in the same size as the other amounts, and is cut at
    // the right only beyond that, so its leading digits stay in view; the hint then shows it
    // whole. Nothing it covers stays visible beneath it.
    void largeAmountsStayReadable_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("cut");
        // Columns: betrag is the booked amount, shown the text the balance label must start with,
        // whole whether it fits with no tooltip, cut whether the drawn text differs from the label
        // text.
        QTest::newRow("fits") << "1234.5" << "1.234,50 €" << true << false;
        QTest::newRow("twelve digits") << "100000002329.55" << "100.000.002.329,55 €" << false << false;
        QTest::newRow("thirteen digits") << "1234567890123.45" << "1.234.567.890.123,45 €" << false << false;
        QTest::newRow("10^20") << "100000000000000000000" << "100.000.000.000.000.000.000,00 €" << false << false;
        // 2^100; shown is how the amount begins, as far as a double holds its digits.
        QTest::newRow("31 digits") << "1267650600228229401496703205376" << "1.267.650.600.228.2" << false << true;
    }

    void largeAmountsStayReadable()
    {
        QFETCH(QString, betrag);
        QFETCH(QString, shown);
        QFETCH(bool, whole);
        QFETCH(bool, cut);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {Eingang(betrag)});
        Var().CurrentKontoID = Konto;
        Load(f);
        f.Form->FFirstStart = false; // the account is open already: no accounts manager
        f.Form->show();
        // Geometry, visibility and grab only give real values once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
        auto *label = f.Find<QLabel>("Label_Guthaben_Betrag");
        QVERIFY2(label->text().startsWith(shown), qPrintable(label->text()));
        const char *captions[] = {"Label_Eingang", "Label_Ausgang", "Label_Guthaben"};
        const char *icons[] = {"Image_Eingang", "Image_Ausgang", "Image_Guthaben"};
        // The first amount's drawn size is the reference; the 0.01 allows for floating-point point
        // sizes.
        const qreal size = QFontInfo(f.Find<TAmountLabel>(AmountLabels[0])->ShownFont()).pointSizeF();
        QVERIFY2(size >= TAmountLabel::MinimumPointSize - 0.01, qPrintable(QString::number(size)));
        for (int i = 0; i < 3; ++i) {
            auto *amount = f.Find<TAmountLabel>(AmountLabels[i]);
            QCOMPARE(QFontInfo(amount->ShownFont()).pointSizeF(), size);
            // Each caption and icon must be hidden or clear of its amount's rectangle.
            for (const char *name : {captions[i], icons[i]}) {
                auto *covered = f.Find<QLabel>(name);
                QVERIFY2(!covered->isVisible() || !covered->geometry().intersects(amount->geometry()), name);
            }
        }
        // The expense caption stays visible, as its amount 0,00 € needs no extra room.
        QCOMPARE(f.Find<QLabel>("Label_Ausgang")->isVisible(), true);

        for (bool bold : {false, true}) {
            // Hovering bolds the amount; it must still fit.
            QEvent hover(bold ? QEvent::Enter : QEvent::Leave);
            QApplication::sendEvent(label, &hover);
            const QImage image = label->grab().toImage();
            // Scans columns left to right for the first pixel darker than mid-grey; left stays at
            // the image width if nothing is drawn, and the outer condition stops the scan once it
            // is found.
            int left = image.width();
            for (int x = 0; x < image.width() && left == image.width(); ++x) {
                for (int y = 0; y < image.height(); ++y) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        left = x;
                        break;
                    }
                }
            }
            QVERIFY2(left < image.width(), "no amount drawn");
            // The drawn text differs from the label text only when the amount is cut at the right.
            QCOMPARE(static_cast<TAmountLabel *>(label)->ShownText() != label->text(), cut);
            // A right-aligned text that overflows starts left of the label: its first digits
            // are lost at the left edge.
            if (!cut)
                QVERIFY2(left >= 2, qPrintable(QStringLiteral("ink at column %1").arg(left)));

            // Hides any earlier tooltip so the check below sees only this help event's result.
            QToolTip::hideText();
            const QPoint inside(label->width() / 2, label->height() / 2);
            // A tooltip event at the label's centre, with the global position the tooltip needs.
            QHelpEvent help(QEvent::ToolTip, inside, label->mapToGlobal(inside));
            QApplication::sendEvent(label, &help);
            // A fitting amount gets no tooltip; otherwise the tooltip, polled until shown, carries
            // the full label text.
            if (whole)
                QVERIFY(!QToolTip::isVisible());
            else
                QTRY_COMPARE(QToolTip::text(), label->text());
        }
        QToolTip::hideText();
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void databaseErrorLeavesThePanelCleared()
    {
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {Eingang("100"), Eingang("50", "2")});
        Var().CurrentKontoID = Konto;
        Load(f);
        // Without its kept sums the account's totals are summed from its bookings, which fails.
        f.Connection().ExecuteDirect(QStringLiteral("ALTER TABLE Buchungen RENAME TO Weg; ALTER TABLE Buchungssummen RENAME TO Weg2"));
        // Registers the database error as the one message the fixture expects to see.
        f.Boxes.Expect(QStringLiteral("no such table: Buchungen"));
        auto *check = f.Find<QCheckBox>("CheckBox_Vorgemerkte");
        // Clicks 8 pixels from the left edge, where the check box's indicator is, so the box
        // toggles as a user would.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QVERIFY(check->isChecked());
        QVERIFY(f.Boxes.AllAsExpected());
        // After the failure the panel is back to its cleared state: 0,00 €, bar height 1 and the
        // bare caption as hint.
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("0,00 €"));
        QCOMPARE(f.Find<TShape>("Shape_Eingang")->height(), 1);
        QCOMPARE(f.Find<TShape>("Shape_Eingang")->Hint(), QStringLiteral("Eingang"));
        // The list itself is left as it was.
        QCOMPARE(f.Grid()->RowCount(), 3);
    }
};

// Test_totals declares Q_OBJECT inside a .cpp file, so its moc output is included at the end of
// the file.
MORVA_TEST_MAIN(Test_totals)
#include "tst_totals.moc"
