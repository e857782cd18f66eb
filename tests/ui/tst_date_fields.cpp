/*
 * Drives the booking editor's date field and the main window's period fields with simulated keys
 * and mouse clicks, then checks what the field shows, where the focus is, any tooltip, the
 * dialog's result and the date stored. Each test function and data row gets a fresh test database
 * in init. OpenBooking inserts the single booking BU000001, opens TDLG_Buchung on it and hands
 * back its focused date picker. TypeKeys sends keys straight to a widget, while PressOnWindow
 * routes them through the window as a keyboard would. StoredDatum reads the saved date back for
 * comparison.
 */
#include "MainWindowFixture.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "core/session/Unit_Var.h"
#include "core/data/ZDatabase.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/VLMDsgCtrls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>
#include <QWindow>

#include <tuple>

#include <memory>

using TestSupport::TBoxRecorder;
using TestSupport::TMainWindowFixture;

namespace {

// Types into a date field: digits and points as characters, '>' and '<' the Right and Left
// keys, '^' and '~' Up and Down, '\b' Backspace, '\t' Tab and '\n' Enter.
void TypeKeys(QWidget *field, const QString &keys)
{
    // Each character becomes exactly one key click sent to the field itself, in order.
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '>': QTest::keyClick(field, Qt::Key_Right); break;
        case '<': QTest::keyClick(field, Qt::Key_Left); break;
        case '^': QTest::keyClick(field, Qt::Key_Up); break;
        case '~': QTest::keyClick(field, Qt::Key_Down); break;
        case '\b': QTest::keyClick(field, Qt::Key_Backspace); break;
        case '\t': QTest::keyClick(field, Qt::Key_Tab); break;
        case '\n': QTest::keyClick(field, Qt::Key_Return); break;
        // Digits, points and any other character go out as a key with that text; the "letters are
        // no date" row sends 'a' and 'b' this way.
        default: QTest::keyClick(field, char(c.unicode())); break;
        }
    }
}

// Presses keys as a keyboard does, through the window to its focus: a modifier goes down
// on its own before the key it changes.
void PressOnWindow(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The keys go to the widget's QWindow rather than the widget, so they reach the focus widget
    // and the window's shortcuts the way real keystrokes do.
    QWindow *handle = window->windowHandle();
    // Control goes down reporting only the other modifiers, as it is not yet held; for Ctrl+S that
    // is Control with no modifier, then S with Control, then Control released again.
    if (modifiers & Qt::ControlModifier)
        QTest::keyPress(handle, Qt::Key_Control, modifiers & ~Qt::ControlModifier);
    if (modifiers & Qt::AltModifier)
        QTest::keyPress(handle, Qt::Key_Alt, modifiers);
    QTest::keyClick(handle, key, modifiers);
    // Releases run in the reverse order of the presses, so Control, pressed first, comes up last.
    if (modifiers & Qt::AltModifier)
        QTest::keyRelease(handle, Qt::Key_Alt, modifiers);
    if (modifiers & Qt::ControlModifier)
        QTest::keyRelease(handle, Qt::Key_Control, modifiers & ~Qt::ControlModifier);
}

} // namespace

// The date fields of the booking editor and of the main window's period, typed into with keys.
class Test_date_fields : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDatabase;
    // Kept across the test so cleanup can destroy it; OpenBooking replaces it.
    std::unique_ptr<TDLG_Buchung> FEditor;

    // The editor of a booking dated `datum`, active, with the focus in its date field.
    TDateTimePicker *OpenBooking(const QDate &datum)
    {
        // Every test in this class calls this once, since the booking ID, account KN000001 and
        // amount 5 are fixed.
        TZQuery query(FDatabase->Connection);
        query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID,Konto_ID,Datum,Betrag,Buchungsart,Buchungstyp) "
                                     "VALUES ('BU000001','KN000001',:Datum,'5',1,1)"));
        // Stored as yyyy-MM-dd text, the same form StoredDatum returns and the tests compare
        // against.
        query.ParamByName(QStringLiteral("Datum"), datum.toString(QStringLiteral("yyyy-MM-dd")));
        query.ExecSQL();
        // The account comes from Var, which init sets to KN000001, matching the inserted row.
        FEditor = std::make_unique<TDLG_Buchung>(nullptr, QStringLiteral("BU000001"), Var().CurrentKontoID, FDatabase->Connection);
        FEditor->show();
        FEditor->activateWindow();
        // qFatal rather than QVERIFY, because QVERIFY can only be used in functions returning void
        // and this helper returns the picker.
        if (!QTest::qWaitForWindowActive(FEditor.get()))
            qFatal("editor not active");
        auto *picker = FEditor->findChild<TDateTimePicker *>(QStringLiteral("DateTimePicker_Datum"));
        // Focus-dependent checks and keys routed through the window all assume the date field is
        // focused right after opening.
        if (!picker || !picker->hasFocus())
            qFatal("date field without focus");
        return picker;
    }
    QString StoredDatum()
    {
        // Reads the Datum column as text, so a refused date shows up as the unchanged yyyy-MM-dd
        // string.
        TZQuery query(FDatabase->Connection);
        query.SetText(QStringLiteral("SELECT Datum FROM Buchungen WHERE Buchung_ID='BU000001'"));
        query.Open();
        return query.Fields(0).AsString();
    }
    // The picker's inner line edit, whose text shows the display, including placeholders such as
    // "31.02.20__".
    QLineEdit *Text(TDateTimePicker *picker) { return picker->findChild<QLineEdit *>(); }

private slots:
    void init()
    {
        // A fresh database per row leaves the fixed booking ID free for OpenBooking.
        FDatabase = std::make_unique<TTestDatabase>();
        Var().CurrentKontoID = QStringLiteral("KN000001");
    }
    void cleanup()
    {
        // A tooltip left from a refused date would otherwise be read by the next test's QToolTip
        // checks.
        QToolTip::hideText();
        // The editor goes before the database whose connection it was given.
        FEditor.reset();
        FDatabase.reset();
    }

    void typedDateIsStored_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<bool>("refused");
        // The start date for most rows; refused rows expect it back, both in the field and in
        // storage.
        const QDate december(2026, 12, 12);
        QTest::newRow("dd.mm.yyyy") << december << "15.03.2025" << QDate(2025, 3, 15) << false;
        QTest::newRow("dd.mm.yyyy, last day") << december << "31.01.2026" << QDate(2026, 1, 31) << false;
        // Eight digits without points fill day, month and year in turn. The previous year 2025 has
        // no 29 February, yet 29.02.2024 is taken as a whole date.
        QTest::newRow("ddmmyyyy, leap day of another year") << QDate(2025, 3, 15) << "29022024" << QDate(2024, 2, 29) << false;
        QTest::newRow("d.m.yyyy") << december << "1.3.2025" << QDate(2025, 3, 1) << false;
        QTest::newRow("dd.mm.yy, Tab") << december << "15.03.25\t" << QDate(2025, 3, 15) << false;
        // Two-digit years are mapped to a century: 99 gives 1999 here, while 25 gives 2025 above.
        QTest::newRow("ddmmyy, Enter") << december << "311299\n" << QDate(1999, 12, 31) << false;
        // Only the day is typed; month and year stay at 12.2026 from before.
        QTest::newRow("day only") << december << "5\t" << QDate(2026, 12, 5) << false;
        // '>' skips the day, keeping 29 from 29.01.2025; typing 02 and then 2024 gives 29.02.2024
        // without fitting the day to a 28-day February in between.
        QTest::newRow("month and year by section") << QDate(2025, 1, 29) << ">02>2024" << QDate(2024, 2, 29) << false;
        QTest::newRow("year by section") << QDate(2024, 2, 29) << ">>2028" << QDate(2028, 2, 29) << false;
        // "16", then Backspace removes the 6, and "5" makes the day 15.
        QTest::newRow("Backspace takes back a digit") << december << "16\b5.03.2025" << QDate(2025, 3, 15) << false;
        QTest::newRow("Up steps the day") << december << "^" << QDate(2026, 12, 13) << false;
        QTest::newRow("Down steps the month") << december << ">~" << QDate(2026, 11, 12) << false;
        // Typing 5 moves on to the month; Left goes back to the day, and Up turns 5 into 6.
        QTest::newRow("typed day, then Up") << december << "5<^" << QDate(2026, 12, 6) << false;
        QTest::newRow("no 31 February") << december << "31.02.2025" << december << true;
        QTest::newRow("no year 0") << december << "15.03.0000" << december << true;
        QTest::newRow("no 29 February 2025, yy") << december << "29.02.25\t" << december << true;
        QTest::newRow("no month 13") << december << "011320\n" << december << true;
        // Letters change nothing and are not refused, so the first OK saves the old date.
        QTest::newRow("letters are no date") << december << "ab" << december << false;
    }
    void typedDateIsStored()
    {
        QFETCH(QDate, before);
        QFETCH(QString, keys);
        QFETCH(QDate, stored);
        QFETCH(bool, refused);
        // No box is expected of it here: a wrong date is reported by tooltip, not by message box.
        TBoxRecorder boxes;
        TDateTimePicker *picker = OpenBooking(before);
        TypeKeys(picker, keys);
        // For refused rows the field must show the date from before, not what was typed.
        QCOMPARE(picker->date(), stored);
        QCOMPARE(Text(picker)->text(), stored.toString(QStringLiteral("dd.MM.yyyy")));
        auto *ok = FEditor->findChild<QPushButton *>(QStringLiteral("Button_OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // OK right after a refused date leads back to the field; the next OK saves.
        QCOMPARE(FEditor->isVisible(), refused);
        // The first OK after a refusal only returns the focus to the picker; the second keeps the
        // date shown and saves it.
        if (refused) {
            QCOMPARE(QApplication::focusWidget(), picker);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(StoredDatum(), stored.toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(boxes.AllAsExpected());
    }

    // A refused date says so where the user looks, and the field shows its date again.
    void refusedDateIsShown()
    {
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        // While the year is still to come, the day is shown as typed, not fitted to the month.
        TypeKeys(picker, QStringLiteral("31.02"));
        QCOMPARE(Text(picker)->text(), QStringLiteral("31.02.2026"));
        TypeKeys(picker, QStringLiteral(".20"));
        // ".20" starts a new year, and the two digits not yet typed show as underscores.
        QCOMPARE(Text(picker)->text(), QStringLiteral("31.02.20__"));
        TypeKeys(picker, QStringLiteral("25"));
        // The last digit completes 31.02.2025, which is refused: the field goes back to 12.12.2026
        // and the tooltip quotes the typed date.
        QCOMPARE(Text(picker)->text(), QStringLiteral("12.12.2026"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("31.02.2025 ist kein gültiges Datum."));
        // The date is typed again from its day.
        TypeKeys(picker, QStringLiteral("15.03.2025"));
        QCOMPARE(picker->date(), QDate(2025, 3, 15));

        // OK clicked while a date that does not exist is still being typed does not save.
        TypeKeys(picker, QStringLiteral("29.02.25"));
        QTest::mouseClick(FEditor->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
        QVERIFY(FEditor->isVisible());
        QCOMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(QToolTip::text(), QStringLiteral("29.02.25 ist kein gültiges Datum."));
        QCOMPARE(picker->date(), QDate(2025, 3, 15));
        // Told once, the user's second OK keeps the date shown, 15.03.2025, and saves it.
        QTest::mouseClick(FEditor->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(StoredDatum(), QStringLiteral("2025-03-15"));
    }

    // Every way of saving refuses a date that does not exist or is not finished, whether the
    // typing already ended or not: the dialog stays open with the focus in the date field and
    // says why. Told once, the user may type another date or keep the date shown.
    void everySaveRefusesAWrongDate_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("refused");
        // Each entry holds the row name, the keys and the text the tooltip quotes; with three ways
        // of saving this gives nine rows.
        const QList<std::tuple<const char *, QString, QString>> dates = {
            {"typed in full", QStringLiteral("31.02.2025"), QStringLiteral("31.02.2025")},
            {"still typing", QStringLiteral("29.02.25"), QStringLiteral("29.02.25")},
            {"year unfinished", QStringLiteral("15.03.202"), QStringLiteral("15.03.202")},
        };
        for (const auto &[name, keys, refused] : dates) {
            for (const char *save : {"Ctrl+S", "Tab, Enter on OK", "OK clicked"})
                QTest::addRow("%s, %s", name, save) << keys << save << refused;
        }
    }
    void everySaveRefusesAWrongDate()
    {
        QFETCH(QString, keys);
        QFETCH(QString, save);
        QFETCH(QString, refused);
        TBoxRecorder boxes;
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        auto *ok = FEditor->findChild<QPushButton *>(QStringLiteral("Button_OK"));
        // The same save path is used for both attempts: the first is refused, the second saves.
        const auto saveAs = [&] {
            if (save == u"Ctrl+S") {
                PressOnWindow(FEditor.get(), Qt::Key_S, Qt::ControlModifier);
            } else if (save == u"OK clicked") {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                // Tab ends the typing in the date field. The focus is then set on OK directly,
                // because the next field in the tab order is Edit_Rechnung, not OK.
                PressOnWindow(FEditor.get(), Qt::Key_Tab);
                ok->setFocus(Qt::TabFocusReason);
                PressOnWindow(FEditor.get(), Qt::Key_Return);
            }
        };
        TypeKeys(picker, keys);
        saveAs();
        QVERIFY(FEditor->isVisible());
        QCOMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(QToolTip::text(), QStringLiteral("%1 ist kein gültiges Datum.").arg(refused));
        QCOMPARE(StoredDatum(), QStringLiteral("2026-12-12"));
        // The field falls back to the date it had before the typing began.
        QCOMPARE(picker->date(), QDate(2026, 12, 12));

        // Typing restarts at the day, so "16" gives 16.12.2026.
        TypeKeys(picker, QStringLiteral("16"));
        saveAs();
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(StoredDatum(), QStringLiteral("2026-12-16"));
        QVERIFY(boxes.AllAsExpected());
    }

    // One Esc closes the editor as Cancel, also while a date is being typed.
    void escapeCancelsWhileTyping()
    {
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        TypeKeys(picker, QStringLiteral("15.0"));
        // Esc through the window must close the dialog while "15.0" is half typed, not merely end
        // the editing.
        PressOnWindow(FEditor.get(), Qt::Key_Escape);
        QVERIFY(!FEditor->isVisible());
        QCOMPARE(FEditor->result(), int(QDialog::Rejected));
        QCOMPARE(StoredDatum(), QStringLiteral("2026-12-12"));
    }

    // Saving with Ctrl+S while a date is being typed saves the typed date, and a command of a
    // window's shortcut sees it too.
    void shortcutsTakeTheTypedDate()
    {
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        QDate seen;
        // Parented to the editor, so the shortcut is destroyed with it; its handler records the
        // picker's date at the moment it fires.
        auto *command = new QShortcut(QKeySequence(QStringLiteral("Alt+K")), FEditor.get());
        connect(command, &QShortcut::activated, this, [&] { seen = picker->date(); });
        // "0702" sets day 07 and month 02; the year stays 2026, so the shortcut must already see
        // 07.02.2026.
        TypeKeys(picker, QStringLiteral("0702"));
        QTest::keyClick(picker, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(seen, QDate(2026, 2, 7));

        // Two Lefts go back from the year section to the day; "1503" then gives 15.03.2026.
        TypeKeys(picker, QStringLiteral("<<1503"));
        QTest::keyClick(picker, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(StoredDatum(), QStringLiteral("2026-03-15"));
    }

    void tabLeavesTheFieldAndArrowsMoveInside()
    {
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        // The focus arrives in the day section.
        QCOMPARE(picker->currentSection(), QDateTimeEdit::DaySection);
        TypeKeys(picker, QStringLiteral(">"));
        QCOMPARE(picker->currentSection(), QDateTimeEdit::MonthSection);
        TypeKeys(picker, QStringLiteral(">>"));
        QCOMPARE(picker->currentSection(), QDateTimeEdit::YearSection);
        TypeKeys(picker, QStringLiteral("<"));
        QCOMPARE(picker->currentSection(), QDateTimeEdit::MonthSection);

        // Tab leaves the field rather than stepping to the next section.
        TypeKeys(picker, QStringLiteral("\t"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_Rechnung"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), picker);
        // Shift+Tab from the picker also leaves it, backwards this time, with the date unchanged.
        QTest::keyClick(picker, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != picker);
        QCOMPARE(picker->date(), QDate(2026, 12, 12));
    }

    void calendarDropsDown()
    {
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        // Clicks 6 pixels from the right edge, halfway up, to open the calendar drop-down.
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker->width() - 6, picker->height() / 2));
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 12));
        auto *days = calendar->findChild<QTableView *>();
        // Right moves the selection one day, to 13.12.2026, and Return takes it.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), QDate(2026, 12, 13));
    }

    // The calendar opens from the keyboard; in it the arrows choose a day, Esc closes it
    // without a change and Enter takes the day. Down alone still steps the day.
    void calendarByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }
    void calendarByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TDateTimePicker *picker = OpenBooking(QDate(2026, 12, 12));
        QCalendarWidget *calendar = picker->calendarWidget();
        // Waits until the calendar is shown and holds the focus, so the next arrow keys reach it
        // and not the field.
        const auto open = [&] {
            PressOnWindow(FEditor.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(calendar->isVisible());
            QTRY_VERIFY(QApplication::focusWidget() && calendar->isAncestorOf(QApplication::focusWidget()));
        };
        open();
        QCOMPARE(picker->date(), QDate(2026, 12, 12));
        // These keys go to the calendar's own popup window, which now has the focus.
        PressOnWindow(calendar->window(), Qt::Key_Right);
        PressOnWindow(calendar->window(), Qt::Key_Down);
        // Esc closes only the calendar; the Right and Down chosen before are dropped and the
        // editor stays open.
        PressOnWindow(calendar->window(), Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), QDate(2026, 12, 12));
        QVERIFY(FEditor->isVisible());

        open();
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 12));
        PressOnWindow(calendar->window(), Qt::Key_Right);
        PressOnWindow(calendar->window(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), QDate(2026, 12, 13));
        QVERIFY(FEditor->isVisible());

        // With the calendar closed and the day section current, Down alone steps 13 back to 12 and
        // opens nothing.
        PressOnWindow(FEditor.get(), Qt::Key_Down);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), QDate(2026, 12, 12));
    }

    // The period is taken when its date is typed in full: a date on the way there does not
    // move the other end of the period.
    void periodDatesAreTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<int>("shown");
        // 10.12.2025 to 31.01.2026 takes in the bookings of 15.12.2025 and 15.01.2026, but not
        // 01.03.2026.
        QTest::newRow("start") << "DateTimePicker_ZeitraumVom" << "10.12.2025" << QDate(2025, 12, 10)
                               << QDate(2026, 1, 31) << 2;
        // 01.01.2026 to 29.02.2028 takes in 15.01.2026 and 01.03.2026.
        QTest::newRow("end") << "DateTimePicker_ZeitraumBis" << "29022028" << QDate(2026, 1, 1) << QDate(2028, 2, 29)
                             << 2;
        // 31.04.26 is refused, so the period stays 01.01. to 31.01.2026 and holds one booking.
        QTest::newRow("end, refused") << "DateTimePicker_ZeitraumBis" << "31.04.26\n" << QDate(2026, 1, 1)
                                      << QDate(2026, 1, 31) << 1;
    }
    void periodDatesAreTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(int, shown);
        TMainWindowFixture f;
        QVERIFY(f.Started);
        f.AddKonto(QStringLiteral("KN000001"));
        f.AddBuchungen(QStringLiteral("KN000001"), {{"2025-12-15", "1.00"}, {"2026-01-15", "1.00"}, {"2026-03-01", "1.00"}});
        Var().CurrentKontoID = QStringLiteral("KN000001");
        // Both ends are set before the checkbox turns the period on.
        f.Find<TDateTimePicker>("DateTimePicker_ZeitraumVom")->setDate(QDate(2026, 1, 1));
        f.Find<TDateTimePicker>("DateTimePicker_ZeitraumBis")->setDate(QDate(2026, 1, 31));
        f.Find<QCheckBox>("CheckBox_Zeitraum")->setChecked(true);
        auto *picker = f.Find<TDateTimePicker>(qPrintable(field));
        // Waits for the checked box to enable the period fields.
        QTRY_VERIFY(picker->isEnabled());
        TypeKeys(picker, keys);
        QCOMPARE(f.Find<TDateTimePicker>("DateTimePicker_ZeitraumVom")->date(), von);
        QCOMPARE(f.Find<TDateTimePicker>("DateTimePicker_ZeitraumBis")->date(), bis);
        QTRY_VERIFY(f.SearchShown());
        // The grid's first row holds the titles, so RowCount minus one is the number of bookings
        // shown.
        QCOMPARE(f.Grid()->RowCount() - 1, shown);
    }
};

MORVA_TEST_MAIN(Test_date_fields)
#include "tst_date_fields.moc"
