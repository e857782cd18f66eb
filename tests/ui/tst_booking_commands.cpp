/*
 * Drives the main window's booking commands (add, change, delete, options and the function keys)
 * against an account with three bookings, and checks the shown list, the selected row, the stored
 * amounts and where the keyboard focus ends up. Each test builds its own TMainWindowFixture and
 * seeds it through OpenAccount. Dialog answers are queued with AnswerNextDialog or f.Boxes.Expect
 * before the command that opens the dialog, so they are in place when the modal dialog appears.
 * Every test ends with f.Boxes.AllAsExpected, so an expected box that never came fails the test.
 */
#include "MainWindowFixture.h"

#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/settings/Unit_DLG_Config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using TestSupport::AnswerNextDialog;
using TestSupport::TBooking;
using TestSupport::TMainWindowFixture;

namespace {

// The account every test uses; OpenAccount also makes it the current account.
const QString Konto = QStringLiteral("KN000001");
// The delete confirmation text passed to f.Boxes.Expect by each delete test; it must match the
// shown text exactly.
const QString DeleteQuestion = QStringLiteral("Soll die gewählte Buchung entfernt werden?");

// A window with an open account holding three bookings (BU000001 .. BU000003, in date order).
void OpenAccount(TMainWindowFixture &f)
{
    f.AddKonto(Konto);
    // Booking BU000002 is dated 2024-02-01, so a booking dated 2024-01-20 is listed between
    // BU000001 and BU000002, as newBookingIsSavedShownAndSelected expects.
    f.AddBuchungen(Konto, {{"2024-01-05", "700.00", "2", "1", "RE-1", "Miete", ""},
                           {"2024-02-01", "3000.00", "1", "1", "RE-2", "Gehalt", ""},
                           {"2024-03-01", "12.50", "2", "1", "RE-3", "Bücher", ""}});
    // Only the current account is set here; tests that need the grid filled call Load afterwards.
    Var().CurrentKontoID = Konto;
}

// Fills the booking editor and presses OK.
void AnswerEditor(const QDate &date, const QString &amount, const QString &text)
{
    // The handler is registered before the command that opens the editor and runs on the dialog
    // once it appears. The amount is cleared and then typed key by key, so the editor's input
    // filtering applies: "12.5" is stored as "12.5". The booking text is set as edit text, not
    // picked from the suggestions.
    AnswerNextDialog<TDLG_Buchung>([date, amount, text](TDLG_Buchung *dialog) {
        dialog->findChild<QDateEdit *>(QStringLiteral("DateTimePicker_Datum"))->setDate(date);
        auto *betrag = dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Betrag"));
        // An opened booking already shows its amount, so without clearing the typed keys would be
        // appended to it.
        betrag->clear();
        QTest::keyClicks(betrag, amount);
        dialog->findChild<QComboBox *>(QStringLiteral("ComboBox_Buchungstext"))->setEditText(text);
        dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
    });
}

// Reads the amount straight from the table. It returns "(none)" when no row has that ID, so the
// tests can check a deletion by comparing with that text.
QString StoredAmount(TMainWindowFixture &f, const QString &id)
{
    TZQuery query(f.Connection());
    query.SetText(QStringLiteral("SELECT Betrag FROM Buchungen WHERE Buchung_ID=:ID"));
    query.ParamByName(QStringLiteral("ID"), id);
    query.Open();
    return query.Eof() ? QStringLiteral("(none)") : query.Fields(0).AsString();
}

} // namespace

// Each private slot is a Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class Test_booking_commands : public QObject {
    Q_OBJECT

private:
    void Load(TMainWindowFixture &f) { f.Form->LoadBuchungen(); }
    QString Selected(TMainWindowFixture &f) { return f.Form->GetSelectedBuchungID(); }
    // Calls the timer handler directly instead of waiting for the timer. The tests call it before
    // they check or click TB_Edit and TB_Delete.
    void Tick(TMainWindowFixture &f) { f.Form->Timer1Timer(); }
    // Shows the window as it is once the accounts manager has opened the account.
    void Show(TMainWindowFixture &f)
    {
        // With FFirstStart cleared, showing the window skips the first-start path.
        // openedAccountHasTheKeyboard leaves it set and answers the accounts dialog instead.
        f.Form->FFirstStart = false;
        f.Form->show();
    }

    // The widget with the keyboard once every dialog has closed and the main window is active
    // again, as the window manager makes it.
    QWidget *FocusAfterDialogs(TMainWindowFixture &f)
    {
        // Returns nullptr when a dialog stays open or the window never becomes active, so the
        // caller's QCOMPARE against the grid fails instead of hanging.
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            return nullptr;
        // The test platform does not reactivate the window by itself, and focusWidget only reports
        // the keyboard widget of the active window.
        f.Form->activateWindow();
        if (!QTest::qWaitForWindowActive(f.Form.get()))
            return nullptr;
        return QApplication::focusWidget();
    }

private slots:
    void newBookingIsSavedShownAndSelected()
    {
        TMainWindowFixture f;
        QVERIFY(f.Started);
        OpenAccount(f);
        Load(f);
        Show(f);
        AnswerEditor(QDate(2024, 1, 20), QStringLiteral("12.5"), QStringLiteral("Strom"));
        f.Find<QToolButton>("TB_Add")->click();
        // The new booking dated 2024-01-20 is shown second, because the list follows the date
        // order and not the ID order.
        QCOMPARE(f.ShownIDs(), (QStringList{"BU000001", "BU000004", "BU000002", "BU000003"}));
        QCOMPARE(Selected(f), QStringLiteral("BU000004"));
        QCOMPARE(StoredAmount(f, QStringLiteral("BU000004")), QStringLiteral("12.5"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // This test neither loads nor shows the window, and it calls the handler directly.
    void bookingOutsideThePeriodLeavesTheLastRowCurrent()
    {
        TMainWindowFixture f;
        OpenAccount(f);
        // This sets the period to the year 2024 and turns it on. A booking dated 2023-06-01 is
        // then stored but left out of the list.
        f.Find<QDateEdit>("DateTimePicker_ZeitraumVom")->setDate(QDate(2024, 1, 1));
        f.Find<QDateEdit>("DateTimePicker_ZeitraumBis")->setDate(QDate(2024, 12, 31));
        f.Find<QCheckBox>("CheckBox_Zeitraum")->setChecked(true);
        AnswerEditor(QDate(2023, 6, 1), QStringLiteral("5"), QStringLiteral("Alt"));
        f.Form->TB_AddClick();
        QCOMPARE(f.ShownIDs(), (QStringList{"BU000001", "BU000002", "BU000003"}));
        // When the new booking is not shown, the last row stays selected.
        QCOMPARE(Selected(f), QStringLiteral("BU000003"));
        QCOMPARE(StoredAmount(f, QStringLiteral("BU000004")), QStringLiteral("5"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void enterAndDoubleClickChangeTheCurrentBooking_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Enter") << true;
        QTest::newRow("double click") << false;
    }

    void enterAndDoubleClickChangeTheCurrentBooking()
    {
        QFETCH(bool, byKey);
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        Show(f);
        f.Form->SelectBuchung(QStringLiteral("BU000001"));
        AnswerEditor(QDate(2024, 1, 5), QStringLiteral("750"), QStringLiteral("Miete"));
        TVLMDsgStringGrid *grid = f.Grid();
        if (byKey) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            // This is the centre of column 1 in model row 0, which is BU000001, the booking
            // SelectBuchung chose.
            const QRect cell = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // The editor is answered from the event loop, so the stored amount is polled until it
        // changes.
        QTRY_COMPARE(StoredAmount(f, QStringLiteral("BU000001")), QStringLiteral("750"));
        // The grid shows the amount with a comma and two decimals.
        QCOMPARE(f.Grid()->Cells(3, 1), QStringLiteral("750,00"));
        QCOMPARE(Selected(f), QStringLiteral("BU000001"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void deleteAsksAndRemovesOnlyThatRow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("remaining");
        // With mbYes only BU000002 disappears; with mbNo all three rows stay.
        QTest::newRow("yes") << int(mbYes) << QStringList{"BU000001", "BU000003"};
        QTest::newRow("no") << int(mbNo) << QStringList{"BU000001", "BU000002", "BU000003"};
    }

    void deleteAsksAndRemovesOnlyThatRow()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, remaining);
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        Show(f);
        f.Form->SelectBuchung(QStringLiteral("BU000002"));
        f.Boxes.Expect(DeleteQuestion, answer);
        QTest::keyClick(f.Grid(), Qt::Key_Delete);
        QCOMPARE(f.ShownIDs(), remaining);
        // The row is missing from the table exactly when the answer was yes.
        QCOMPARE(StoredAmount(f, QStringLiteral("BU000002")) == QStringLiteral("(none)"), answer == mbYes);
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void failedDeletionShowsTheErrorAndKeepsTheList()
    {
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        // The trigger makes every DELETE on Buchungen abort with the message 'gesperrt'.
        f.Connection().ExecuteDirect(QStringLiteral(
            "CREATE TRIGGER NoDelete BEFORE DELETE ON Buchungen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        f.Form->SelectBuchung(QStringLiteral("BU000002"));
        f.Boxes.Expect(DeleteQuestion, mbYes);
        // After the confirmation, the error box is expected second.
        f.Boxes.Expect(QStringLiteral("Die Buchung konnte nicht entfernt werden!"));
        f.Form->TB_DeleteClick();
        QCOMPARE(f.ShownIDs(), (QStringList{"BU000001", "BU000002", "BU000003"}));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void commandsWithoutABookingDoNothing()
    {
        TMainWindowFixture f;
        // The account has no bookings, so there is no current booking.
        f.AddKonto(Konto);
        Var().CurrentKontoID = Konto;
        Load(f);
        Tick(f);
        QVERIFY(!f.Find<QToolButton>("TB_Edit")->isEnabled());
        QVERIFY(!f.Find<QToolButton>("TB_Delete")->isEnabled());
        // The handlers are called directly, bypassing the disabled buttons. With nothing expected,
        // the test relies on AllAsExpected to catch any box these calls show.
        f.Form->TB_EditClick();
        f.Form->TB_DeleteClick();
        QTest::keyClick(f.Grid(), Qt::Key_Delete);
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // Opening an account at the start hands the keyboard to the booking list: Enter changes
    // and Delete removes the current booking, and Tab walks the list and the side panel
    // without passing the tool buttons.
    void openedAccountHasTheKeyboard()
    {
        TMainWindowFixture f;
        OpenAccount(f);
        // With no current account, showing the window brings up the accounts manager, and the
        // handler below answers it.
        Var().CurrentKontoID.clear();
        AnswerNextDialog<TDLG_Konten>([](TDLG_Konten *dialog) {
            // This picks the first listed account and opens it with a mouse click.
            dialog->findChild<QListWidget *>(QStringLiteral("ListBox_Konten"))->setCurrentRow(0);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_Open")), Qt::LeftButton);
        });
        f.Form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
        // The manager is answered from the event loop after show, so the account change is polled.
        QTRY_COMPARE(Var().CurrentKontoID, Konto);
        TVLMDsgStringGrid *grid = f.Grid();
        QCOMPARE(FocusAfterDialogs(f), grid);

        AnswerEditor(QDate(2024, 3, 1), QStringLiteral("13"), QStringLiteral("Bücher"));
        // After loading, BU000003, the last row, is current. So Return changes it and Delete below
        // removes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(StoredAmount(f, QStringLiteral("BU000003")), QStringLiteral("13"));
        QCOMPARE(FocusAfterDialogs(f), grid);
        f.Boxes.Expect(DeleteQuestion, mbYes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(f.ShownIDs(), (QStringList{"BU000001", "BU000002"}));

        Tick(f); // the period fields are disabled while no period is chosen
        QStringList chain;
        // The loop sends up to 12 Tabs and stops once focus is back on the grid after at least one
        // step. The bound ends the loop if the focus never returns.
        for (int i = 0; i < 12 && (chain.isEmpty() || QApplication::focusWidget() != grid); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            chain << QApplication::focusWidget()->objectName();
        }
        // The chain holds neither tool buttons nor the disabled period date fields.
        QCOMPARE(chain, (QStringList{"CheckBox_Vorgemerkte", "Edit_Suche", "ComboBox_Suche", "CheckBox_Zeitraum",
                                     "ComboBox_Filter", "StringGrid_Buchungen"}));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // Every command that reloads the list gives it the keyboard, wherever it was before.
    void reloadingCommandsFocusTheList_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new booking") << "new";
        QTest::newRow("new booking by Alt+N") << "new by key";
        QTest::newRow("change booking") << "change";
        QTest::newRow("delete booking") << "delete";
        QTest::newRow("options") << "options";
    }

    void reloadingCommandsFocusTheList()
    {
        QFETCH(QString, command);
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        Show(f);
        QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
        auto *filter = f.Find<QComboBox>("ComboBox_Filter");
        // Focus starts on the filter combo, so the test proves that the command itself moves the
        // focus to the list.
        filter->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), filter);
        // These are real mouse clicks on the tool buttons, not calls to their handlers.
        auto click = [&f](const char *button) { QTest::mouseClick(f.Find<QToolButton>(button), Qt::LeftButton); };
        if (command.startsWith(u"new")) {
            AnswerEditor(QDate(2024, 4, 1), QStringLiteral("1"), QStringLiteral("Neu"));
            if (command == u"new")
                click("TB_Add");
            else
                QTest::keyClick(filter, Qt::Key_N, Qt::AltModifier);
            QTRY_COMPARE(StoredAmount(f, QStringLiteral("BU000004")), QStringLiteral("1"));
        } else if (command == u"change") {
            AnswerEditor(QDate(2024, 3, 1), QStringLiteral("2"), QStringLiteral("Bücher"));
            // The tick enables TB_Edit for the current booking BU000003 before the click.
            Tick(f);
            click("TB_Edit");
        } else if (command == u"delete") {
            f.Boxes.Expect(DeleteQuestion, mbYes);
            Tick(f);
            click("TB_Delete");
        } else {
            AnswerNextDialog<TDLG_Config>([](TDLG_Config *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
            });
            click("TB_Config");
        }
        QCOMPARE(FocusAfterDialogs(f), f.Grid());
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void functionKeysWorkWithAnyModifierFromAnyControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << "TDLG_Konten";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << "TDLG_Konten";
        QTest::newRow("Shift+Alt+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier | Qt::AltModifier) << "TDLG_Config";
    }

    void functionKeysWorkWithAnyModifierFromAnyControl()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, dialog);
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        Show(f);
        QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
        auto *search = f.Find<QLineEdit>("Edit_Suche");
        search->setFocus();
        QString shown;
        // Records which dialog class appeared and cancels it, so the check works for either dialog
        // type.
        auto close = [&shown](QDialog *d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        };
        if (dialog == QStringLiteral("TDLG_Konten"))
            AnswerNextDialog<TDLG_Konten>(close);
        else
            AnswerNextDialog<TDLG_Config>(close);
        // The key goes to the search field, with the row's modifiers held.
        QTest::keyClick(search, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(shown, dialog);
        QVERIFY(f.Form->isVisible()); // an account is open, so cancelling the manager keeps it
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // The options dialog answers the edited settings; the command stores them and reloads the
    // list with them, and Cancel changes nothing.
    void optionsCommandStoresTheAnswer_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Abbrechen") << false;
    }

    void optionsCommandStoresTheAnswer()
    {
        QFETCH(bool, ok);
        TMainWindowFixture f;
        OpenAccount(f);
        Load(f);
        // These values are preset so that both the OK row and the Cancel row can show whether
        // anything changed.
        Var().CommentCol = true;
        Var().LimitCount = 5000;
        AnswerNextDialog<TDLG_Config>([ok](TDLG_Config *dialog) {
            dialog->findChild<QCheckBox *>(QStringLiteral("CheckBox_ShowCommentCol"))->setChecked(false);
            // The test expects index 1 of the rows-limit combo to mean 2000.
            dialog->findChild<QComboBox *>(QStringLiteral("ComboBox_RowsLimitCount"))->setCurrentIndex(1);
            const char *button = ok ? "Button_OK" : "Button_Cancel";
            dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        f.Form->TB_ConfigClick();
        QCOMPARE(Var().CommentCol, !ok);
        QCOMPARE(Var().LimitCount, ok ? 2000 : 5000);
        // The test expects column 5 to get a negative width after OK, when the comment column is
        // switched off, and to stay as it was after Cancel.
        QCOMPARE(f.Grid()->ColWidths(5) < 0, ok);
        QVERIFY(f.Boxes.AllAsExpected());
    }
};

MORVA_TEST_MAIN(Test_booking_commands)
#include "tst_booking_commands.moc"
