/*
 * Tests the list editor dialog TDLG_Liste and its text prompt TDLG_Input, acting only through
 * their widgets, found by object name, and through keys and clicks. init builds a fresh test
 * database for every test. OpenEditor opens list LS000001, which starts with the seven
 * IncomeDefaults entries while no row is stored for it. AnswerPrompt queues a handler that fills
 * in and confirms the next prompt, logging what the prompt showed in FPrompt, and TBoxRecorder
 * captures message boxes together with the answers the test gives them. StoredNamen reads back
 * what Save wrote, so a test can tell saving from cancelling.
 */
#include "TestDatabase.h"
#include "TestSupport.h"
#include "ui/bookings/Unit_DLG_Input.h"
#include "ui/bookings/Unit_DLG_Liste.h"
#include "core/bookings/Unit_Listen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using TestSupport::CancelDialogAnswers;
using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;

namespace {

// Message texts are compared exactly, so they must match the dialog's strings character for
// character.
const QString DuplicateText = QStringLiteral("Der Text ist bereits vorhanden!");
const QString EmptyText = QStringLiteral("Bitte geben Sie einen Text ein!");
const QString RemoveQuestion = QStringLiteral("Sind der gewählte Text gelöscht werden?");
// Rows 0 to 6 as used by the tests: row 1 is "Rente", row 2 is "Miete", and row 6 is the last.
const QStringList IncomeDefaults{"Lohn/Gehalt", "Rente", "Miete", "Kindergeld", "Erstattungen", "Betriebseinnahmen",
                                 "Sonstige Einnahmen"};

// What a prompt showed and how the test answered it.
struct TPromptLog {
    // Number of prompts the handler answered.
    int Count = 0;
    QString Caption;
    QString Label;
    // Text the prompt showed before the handler overwrote it: empty when adding, the entry's
    // current text when editing.
    QString InitialText;
    // True when the prompt was still visible after OK, meaning it refused the input.
    bool StayedOpen = false;
};

} // namespace

// The list editor and its prompt, driven through their controls and keys.
class Test_list_editor : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDatabase;
    // Points into FDatabase, and is null between tests.
    TZConnection *FConnection = nullptr;
    // Each OpenEditor call replaces it, which destroys the previous editor.
    std::unique_ptr<TDLG_Liste> FEditor;
    TPromptLog FPrompt;

    // Uses show, not a blocking exec, so the call returns at once and the test drives the open
    // editor. The caption given here is checked as the window title.
    TDLG_Liste *OpenEditor(const QString &listeID = QStringLiteral("LS000001"))
    {
        FEditor = std::make_unique<TDLG_Liste>(nullptr, listeID, QStringLiteral("Buchungsliste Eingang"), *FConnection);
        FEditor->show();
        return FEditor.get();
    }
    QListWidget *List() { return FEditor->findChild<QListWidget *>(QStringLiteral("ListBox_Namen")); }
    QPushButton *Button(const char *name) { return FEditor->findChild<QPushButton *>(QLatin1String(name)); }
    QStringList Items()
    {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i)
            items.append(List()->item(i)->text());
        return items;
    }
    int SelectedRow()
    {
        const QList<QListWidgetItem *> selected = List()->selectedItems();
        // -1 when nothing is selected.
        return selected.isEmpty() ? -1 : List()->row(selected.first());
    }
    // Selects a row with the mouse, or for -1 takes the mark off the selected row with Ctrl and
    // a click; the buttons follow at once.
    void Select(int row)
    {
        // For -1, Ctrl+click on the currently selected row removes its mark. When nothing is
        // selected, there is nothing to click.
        const int clicked = row >= 0 ? row : SelectedRow();
        if (clicked >= 0)
            QTest::mouseClick(List()->viewport(), Qt::LeftButton, row >= 0 ? Qt::NoModifier : Qt::ControlModifier,
                              List()->visualItemRect(List()->item(clicked)).center());
        QCOMPARE(SelectedRow(), row);
        // Select also checks that the Edit button follows the new selection at once.
        QCOMPARE(Button("Button_Edit")->isEnabled(), row >= 0);
    }
    // Empty when no widget in the editor has focus.
    QString FocusName() { return FEditor->focusWidget() ? FEditor->focusWidget()->objectName() : QString(); }
    QString StoredNamen(const QString &listeID = QStringLiteral("LS000001"))
    {
        TZQuery query(*FConnection);
        query.SetText(QStringLiteral("SELECT Namen FROM Listen WHERE Liste_ID=:ID"));
        query.ParamByName(QStringLiteral("ID"), listeID);
        query.Open();
        // "<no row>" tells a missing row apart from a stored empty list, which reads as an empty
        // string.
        return query.Eof() ? QStringLiteral("<no row>") : query.Fields(0).AsString();
    }

    // The next prompt gets this text and OK; if it stays open, Cancel closes it.
    void AnswerPrompt(const QString &text)
    {
        // The handler logs the caption, label and initial text, then types the given text and
        // clicks OK.
        AnswerNextDialog<TDLG_Input>([this, text](TDLG_Input *prompt) {
            ++FPrompt.Count;
            FPrompt.Caption = prompt->windowTitle();
            FPrompt.Label = prompt->findChild<QLabel *>(QStringLiteral("Label_Input"))->text();
            auto *edit = prompt->findChild<QLineEdit *>(QStringLiteral("Edit_Input"));
            FPrompt.InitialText = edit->text();
            edit->setText(text);
            QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
            FPrompt.StayedOpen = prompt->isVisible();
            // A refused prompt would stay open, so Escape closes it and the test can go on.
            if (FPrompt.StayedOpen)
                QTest::keyClick(edit, Qt::Key_Escape);
        });
    }

    // The three ways the tests start a command: its button, its key, or a double click on an
    // entry.
    enum TTrigger { ByButton, ByKey, ByDoubleClick };

    void Trigger(TTrigger trigger, const char *button, Qt::Key key)
    {
        switch (trigger) {
        case ByButton:
            QTest::mouseClick(Button(button), Qt::LeftButton);
            break;
        case ByKey:
            // Only N needs Ctrl (Ctrl+N adds). Return and Delete are sent plain.
            QTest::keyClick(List(), key, key == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case ByDoubleClick: {
            // A real double click begins with a click, which QTest's double click leaves out.
            const QPoint centre = List()->visualItemRect(List()->selectedItems().first()).center();
            QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, centre);
            break;
        }
        }
    }

private slots:
    // Runs before each test, so edits and dropped tables never carry over. The prompt log starts
    // empty.
    void init()
    {
        FDatabase = std::make_unique<TTestDatabase>();
        FConnection = &FDatabase->Connection;
        FPrompt = {};
    }

    // Queued prompt answers are cancelled first so they cannot fire in the next test. The editor,
    // which uses the connection, is destroyed before the database.
    void cleanup()
    {
        CancelDialogAnswers();
        FEditor.reset();
        FConnection = nullptr;
        FDatabase.reset();
    }

    void opensDefaultsAndSavesOnlyOnSave()
    {
        TBoxRecorder boxes;
        OpenEditor();
        QCOMPARE(FEditor->windowTitle(), QStringLiteral("Buchungsliste Eingang"));
        QCOMPARE(Items(), IncomeDefaults);
        QTest::mouseClick(Button("Button_Cancel"), Qt::LeftButton);
        // Cancel leaves the database without a row for the list.
        QCOMPARE(FEditor->result(), int(QDialog::Rejected));
        QCOMPARE(StoredNamen(), QStringLiteral("<no row>"));

        OpenEditor();
        QTest::mouseClick(Button("Button_Save"), Qt::LeftButton);
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        // Save stores each entry followed by CRLF: "Lohn/Gehalt\r\nRente\r\n...Sonstige
        // Einnahmen\r\n", with a trailing CRLF after the last.
        QCOMPARE(StoredNamen(), IncomeDefaults.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(boxes.AllAsExpected());
    }

    void addingAppendsNewTexts_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("appended");
        QTest::newRow("button") << int(ByButton) << "Urlaubsgeld" << "" << "Urlaubsgeld";
        // Blanks and tabs around the input are trimmed before it is stored.
        QTest::newRow("Ctrl+N, blanks trimmed") << int(ByKey) << " \t Bonus  " << "" << "Bonus";
        QTest::newRow("quotes kept") << int(ByButton) << "Der \"Chef\"" << "" << "Der \"Chef\"";
        // Duplicates are found regardless of case: "miete" clashes with "Miete", shows the
        // duplicate box, and nothing is appended.
        QTest::newRow("lower-case duplicate") << int(ByButton) << "miete" << DuplicateText << "";
        QTest::newRow("upper-case duplicate") << int(ByKey) << "LOHN/GEHALT" << DuplicateText << "";
    }
    void addingAppendsNewTexts()
    {
        QFETCH(int, trigger);
        QFETCH(QString, input);
        QFETCH(QString, box);
        QFETCH(QString, appended);
        TBoxRecorder boxes;
        if (!box.isEmpty())
            boxes.Expect(box);
        OpenEditor();
        // Selecting row 2 first shows that a new entry goes to the end and the selection stays on
        // row 2.
        Select(2);
        AnswerPrompt(input);
        Trigger(TTrigger(trigger), "Button_Add", Qt::Key_N);
        QCOMPARE(FPrompt.Count, 1);
        QCOMPARE(FPrompt.Caption, QStringLiteral("Neuer Text"));
        QCOMPARE(FPrompt.Label, QStringLiteral("Texteingabe:"));
        QCOMPARE(FPrompt.InitialText, QString());
        QStringList expected = IncomeDefaults;
        if (!appended.isEmpty())
            expected.append(appended);
        QCOMPARE(Items(), expected);
        QCOMPARE(SelectedRow(), 2);
        // On failure, prints the unexpected boxes joined with "|".
        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join(u'|')));
    }

    void promptRefusesBlankInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("empty") << "";
        // Input that is blank after trimming counts as empty.
        QTest::newRow("blanks") << "   ";
        QTest::newRow("tab and line feed") << "\t\n";
    }
    void promptRefusesBlankInput()
    {
        QFETCH(QString, input);
        TBoxRecorder boxes;
        boxes.Expect(EmptyText);
        OpenEditor();
        AnswerPrompt(input);
        QTest::mouseClick(Button("Button_Add"), Qt::LeftButton);
        // The prompt refused OK and the handler closed it with Escape, so the list keeps its seven
        // entries.
        QVERIFY(FPrompt.StayedOpen);
        QCOMPARE(Items(), IncomeDefaults);
        QVERIFY(boxes.AllAsExpected());
    }

    // Enter presses the focused button; in the text field it presses OK.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Abbrechen") << "Button_Cancel" << int(Qt::Key_Return) << int(QDialog::Rejected);
        // The keypad Enter behaves like Return.
        QTest::newRow("Abbrechen, keypad") << "Button_Cancel" << int(Qt::Key_Enter) << int(QDialog::Rejected);
        QTest::newRow("OK") << "Button_OK" << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("text field") << "Edit_Input" << int(Qt::Key_Return) << int(QDialog::Accepted);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        // The prompt is built directly, with an initial text, to test Enter handling without the
        // editor.
        TDLG_Input prompt(nullptr, QStringLiteral("Neuer Text"), QStringLiteral("Text:"), QStringLiteral("Urlaubsgeld"));
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        auto *target = prompt.findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!prompt.isVisible());
        QCOMPARE(prompt.result(), result);
    }

    void changingReplacesInPlace_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("result");
        QTest::newRow("button") << int(ByButton) << "Renten" << "" << "Renten";
        QTest::newRow("Enter") << int(ByKey) << "  Pension " << "" << "Pension";
        QTest::newRow("double click") << int(ByDoubleClick) << "Altersrente" << "" << "Altersrente";
        // Confirming the entry's own unchanged text also counts as a duplicate, and the entry
        // stays "Rente".
        QTest::newRow("unchanged") << int(ByButton) << "Rente" << DuplicateText << "Rente";
        // A change of case only is refused as well.
        QTest::newRow("only case changed") << int(ByKey) << "RENTE" << DuplicateText << "Rente";
        // "miete" clashes with row 2, so row 1 keeps "Rente".
        QTest::newRow("other entry") << int(ByDoubleClick) << "miete" << DuplicateText << "Rente";
    }
    void changingReplacesInPlace()
    {
        QFETCH(int, trigger);
        QFETCH(QString, input);
        QFETCH(QString, box);
        QFETCH(QString, result);
        TBoxRecorder boxes;
        if (!box.isEmpty())
            boxes.Expect(box);
        OpenEditor();
        Select(1);
        AnswerPrompt(input);
        Trigger(TTrigger(trigger), "Button_Edit", Qt::Key_Return);
        // Polls, so a prompt that opens only after the double click has returned is still counted.
        QTRY_COMPARE(FPrompt.Count, 1);
        QCOMPARE(FPrompt.Caption, QStringLiteral("Text bearbeiten"));
        QCOMPARE(FPrompt.InitialText, QStringLiteral("Rente"));
        QStringList expected = IncomeDefaults;
        // Only row 1 may differ from the defaults.
        expected[1] = result;
        QCOMPARE(Items(), expected);
        QCOMPARE(SelectedRow(), 1);
        QVERIFY(boxes.AllAsExpected());
    }

    void movingKeepsTheEntrySelected_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("newRow");
        QTest::newRow("up") << 3 << "Button_Up" << 2;
        QTest::newRow("down") << 3 << "Button_Down" << 4;
        // At the top or bottom edge the entry stays where it is.
        QTest::newRow("up on first") << 0 << "Button_Up" << 0;
        QTest::newRow("down on last") << 6 << "Button_Down" << 6;
        // With nothing selected, nothing moves and nothing becomes selected.
        QTest::newRow("down without selection") << -1 << "Button_Down" << -1;
        QTest::newRow("up without selection") << -1 << "Button_Up" << -1;
    }
    void movingKeepsTheEntrySelected()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(int, newRow);
        OpenEditor();
        Select(row);
        Button(qPrintable(button))->click();
        QStringList expected = IncomeDefaults;
        if (row >= 0)
            expected.move(row, newRow);
        QCOMPARE(Items(), expected);
        QCOMPARE(SelectedRow(), newRow);
    }

    void removingAsksFirst_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("answer");
        QTest::newRow("button, yes") << int(ByButton) << int(mbYes);
        QTest::newRow("Delete key, yes") << int(ByKey) << int(mbYes);
        QTest::newRow("button, no") << int(ByButton) << int(mbNo);
    }
    void removingAsksFirst()
    {
        QFETCH(int, trigger);
        QFETCH(int, answer);
        TBoxRecorder boxes;
        // The box is answered with the value from the data row.
        boxes.Expect(RemoveQuestion, answer);
        OpenEditor();
        Select(2);
        Trigger(TTrigger(trigger), "Button_Delete", Qt::Key_Delete);
        QVERIFY(boxes.AllAsExpected());
        // The question must be a confirmation offering Yes and No.
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtConfirmation);
        QCOMPARE(boxes.Shown.first().Buttons, mbYesNo);
        QStringList expected = IncomeDefaults;
        if (answer == mbYes)
            expected.removeAt(2);
        QCOMPARE(Items(), expected);
        // After Yes nothing is selected; after No, row 2 stays selected.
        QCOMPARE(SelectedRow(), answer == mbYes ? -1 : 2);
    }

    void buttonStatesFollowTheSelection_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("editDelete");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("none") << -1 << false << false << false;
        // Up is disabled on the first row and Down on the last. Edit and Delete need a selection,
        // while Add and Save are always enabled.
        QTest::newRow("first") << 0 << true << false << true;
        QTest::newRow("middle") << 3 << true << true << true;
        QTest::newRow("last") << 6 << true << true << false;
    }
    void buttonStatesFollowTheSelection()
    {
        QFETCH(int, row);
        QFETCH(bool, editDelete);
        QFETCH(bool, up);
        QFETCH(bool, down);
        OpenEditor();
        // Starting from row 3, where Up is enabled, shows that each expected state is reached by a
        // change rather than being the initial one.
        Select(3);
        QVERIFY(Button("Button_Up")->isEnabled());
        Select(row);
        QCOMPARE(Button("Button_Up")->isEnabled(), up);
        QCOMPARE(Button("Button_Down")->isEnabled(), down);
        QCOMPARE(Button("Button_Edit")->isEnabled(), editDelete);
        QCOMPARE(Button("Button_Delete")->isEnabled(), editDelete);
        QVERIFY(Button("Button_Add")->isEnabled());
        QVERIFY(Button("Button_Save")->isEnabled());
    }

    // The buttons follow the selection as it changes, also by keys and by commands, not only on
    // the timer's next tick.
    void buttonStatesFollowAtOnce()
    {
        TBoxRecorder boxes;
        OpenEditor();
        // Nothing is selected right after opening, so Down is disabled.
        QVERIFY(!Button("Button_Down")->isEnabled());
        QTest::keyClick(List(), Qt::Key_End);
        QCOMPARE(SelectedRow(), 6);
        QVERIFY(Button("Button_Up")->isEnabled());
        QVERIFY(!Button("Button_Down")->isEnabled());
        // A new entry at the end: the selected one is no longer the last.
        AnswerPrompt(QStringLiteral("Urlaubsgeld"));
        // Ctrl+N appends "Urlaubsgeld" as row 7, so row 6 is no longer the last and Down must be
        // enabled immediately.
        QTest::keyClick(List(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(Button("Button_Down")->isEnabled());
        boxes.Expect(RemoveQuestion, mbYes);
        // Deleting row 6 leaves nothing selected.
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(SelectedRow(), -1);
        QVERIFY(!Button("Button_Edit")->isEnabled());
        QVERIFY(!Button("Button_Delete")->isEnabled());
        QVERIFY(boxes.AllAsExpected());
    }

    // With nothing selected, Down and Home select the first entry and Up and End the last, also
    // where the list's current entry (which shows no mark) already is that one.
    void keysSelectAnEntry_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::newRow("Down on first") << 0 << int(Qt::Key_Down) << 0;
        QTest::newRow("Home on first") << 0 << int(Qt::Key_Home) << 0;
        // Up from the unmarked first row selects the last row, 6, rather than staying on row 0.
        QTest::newRow("Up on first") << 0 << int(Qt::Key_Up) << 6;
        QTest::newRow("End on last") << 6 << int(Qt::Key_End) << 6;
        QTest::newRow("Down, no current") << -1 << int(Qt::Key_Down) << 0;
        QTest::newRow("Up, no current") << -1 << int(Qt::Key_Up) << 6;
    }
    void keysSelectAnEntry()
    {
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(int, row);
        OpenEditor();
        // NoUpdate moves the current index without selecting it. A row of -1 clears the current
        // index.
        List()->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        QTest::keyClick(List(), Qt::Key(key));
        QCOMPARE(SelectedRow(), row);
        // Whichever key was pressed, an entry is now selected.
        QVERIFY(Button("Button_Edit")->isEnabled());
    }

    // Keyboard only: after a button's command the focus stays on the button while it is enabled
    // and goes to the list otherwise, never on to Save or Cancel.
    void focusStaysAfterCommands_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("focus"); // after each press of Space
        // From row 2, the first Up moves to row 1 and keeps focus on Up. The second reaches row 0,
        // disables Up, and sends focus to the list.
        QTest::newRow("up to the top") << 2 << "Button_Up" << QStringList({"Button_Up", "ListBox_Namen"});
        QTest::newRow("down to the bottom") << 4 << "Button_Down" << QStringList({"Button_Down", "ListBox_Namen"});
        // Edit stays enabled, so focus stays on it for both presses.
        QTest::newRow("edit") << 2 << "Button_Edit" << QStringList({"Button_Edit", "Button_Edit"});
        QTest::newRow("add") << 6 << "Button_Add" << QStringList({"Button_Add"});
        // After deleting, nothing is selected and Delete is disabled, so focus goes to the list.
        QTest::newRow("delete") << 2 << "Button_Delete" << QStringList({"ListBox_Namen"});
    }
    void focusStaysAfterCommands()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, focus);
        TBoxRecorder boxes;
        OpenEditor();
        QVERIFY(QTest::qWaitForWindowActive(FEditor.get()));
        // Home and then Down presses select the start row by keyboard alone.
        QTest::keyClick(List(), Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(List(), Qt::Key_Down);
        // At most ten Tabs to reach the button, so a button that Tab never reaches fails the
        // comparison below instead of looping forever.
        for (int i = 0; i < 10 && FocusName() != button; ++i)
            QTest::keyClick(FEditor->focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), button);
        int prompts = 0;
        for (const QString &expected : focus) {
            if (button == "Button_Delete")
                boxes.Expect(RemoveQuestion, mbYes);
            if (button == "Button_Edit" || button == "Button_Add")
                AnswerPrompt(QStringLiteral("Neu %1").arg(++prompts));
            QTest::keyClick(FEditor->focusWidget(), Qt::Key_Space);
            QCOMPARE(FocusName(), expected);
            QVERIFY(FEditor->isVisible());
        }
        // Neither Space press may have reached Save.
        QCOMPARE(StoredNamen(), QStringLiteral("<no row>"));
        QVERIFY(boxes.AllAsExpected());
    }

    void keysWithoutSelectionDoNothing()
    {
        TBoxRecorder boxes;
        OpenEditor();
        Select(-1);
        // A prompt that opened by mistake is counted and closed.
        AnswerNextDialog<TDLG_Input>([this](TDLG_Input *prompt) { ++FPrompt.Count; prompt->reject(); }, 30);
        QTest::keyClick(List(), Qt::Key_Return);
        QTest::keyClick(List(), Qt::Key_Delete);
        // A point 30 pixels below the last entry's bottom left corner and 20 to the right, in the
        // list's empty area.
        const QPoint below = List()->visualItemRect(List()->item(6)).bottomLeft() + QPoint(20, 30);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, below);
        // Gives a delayed prompt 300 ms in which to appear and be counted.
        QTest::qWait(300);
        QCOMPARE(FPrompt.Count, 0);
        QCOMPARE(Items(), IncomeDefaults);
        QVERIFY(boxes.AllAsExpected());
    }

    void emptyListStaysEmpty()
    {
        TBoxRecorder boxes;
        OpenEditor(QStringLiteral("LS000002"));
        // The count is read first, because every deletion shrinks the list.
        const int count = List()->count();
        for (int i = 0; i < count; ++i) {
            boxes.Expect(RemoveQuestion, mbYes);
            Select(0);
            QTest::keyClick(List(), Qt::Key_Delete);
        }
        QCOMPARE(List()->count(), 0);
        // Ctrl+S saves and accepts the dialog.
        QTest::keyClick(List(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        // An empty string, not "<no row>": the row exists and holds an empty list.
        QCOMPARE(StoredNamen(QStringLiteral("LS000002")), QString());
        OpenEditor(QStringLiteral("LS000002"));
        // Reopening shows the stored empty list, not the defaults.
        QCOMPARE(List()->count(), 0);
        QVERIFY(boxes.AllAsExpected());
    }

    void failedSaveKeepsTheWorkingCopy()
    {
        TBoxRecorder boxes;
        // The expected box shows the database's error text.
        boxes.Expect(QStringLiteral("no such table: Listen"));
        OpenEditor();
        AnswerPrompt(QStringLiteral("Urlaubsgeld"));
        QTest::mouseClick(Button("Button_Add"), Qt::LeftButton);
        // Dropping the table after the addition makes the following save fail.
        FConnection->ExecuteDirect(QStringLiteral("DROP TABLE Listen"));
        QTest::mouseClick(Button("Button_Save"), Qt::LeftButton);
        QVERIFY(boxes.AllAsExpected());
        QVERIFY(FEditor->isVisible());
        // The editor stays open and keeps the unsaved addition.
        QCOMPARE(Items(), IncomeDefaults + QStringList{"Urlaubsgeld"});
    }
};

MORVA_TEST_MAIN(Test_list_editor)
#include "tst_list_editor.moc"
