/*
 * Tests the booking editor TDLG_Buchung on its own, against a fresh temporary database for each
 * test. init creates the database and sets the current account, each test opens the editor through
 * OpenEditor and drives its controls with keys and clicks, and cleanup destroys the editor before
 * the database. Results are read both from the controls and from Buchungen through Row and
 * RowCount. Expected message boxes are registered on a TBoxRecorder before the action, and nested
 * dialogs are answered with AnswerNextDialog. BlockInserts adds or drops a trigger to make inserts
 * fail.
 */
#include "TestDatabase.h"
#include "TestSupport.h"
#include "core/session/Unit_Var.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/bookings/Unit_DLG_Input.h"
#include "ui/bookings/Unit_DLG_Liste.h"
#include "core/bookings/Unit_Listen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;

namespace {

// Expected when the amount is empty or unreadable; amountIsCheckedBeforeSaving expects it for "",
// "," and "1,2,3".
const QString BetragMissingText = QStringLiteral("Bitte geben Sie einen Betrag an!");
// The confirmation shown by Save as new; its CR LF breaks are part of the text that must match.
const QString SaveAsNewQuestion = QStringLiteral("Die Daten werden als neue Buchung gespeichert. Die ursprüngliche "
                                                 "Buchung wird nicht geändert.\r\n\r\nMöchten Sie fortfahren?");
// The column names Row reads, in this order. InsertRow binds its values by position, and the tests
// compare Row with the inserted list, so this order has to match the table's own column order
// after Buchung_ID.
const QStringList Columns{"Konto_ID", "Datum",        "Rechnung",    "Betrag",
                          "Buchungsart", "Buchungstext", "Buchungstyp", "Bemerkung"};

} // namespace

// The booking editor, driven through its controls and keys in a temporary database.
class Test_booking_editor : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDatabase;
    // Points into FDatabase; it is set in init and cleared in cleanup before the database goes
    // away.
    TZConnection *FConnection = nullptr;
    // Replaced on each OpenEditor and reset in cleanup before the database, because the editor is
    // built on *FConnection.
    std::unique_ptr<TDLG_Buchung> FEditor;

    // An empty ID opens the editor for a new booking, titled "Neue Buchung"; an existing ID opens
    // that booking for editing. show is non-modal, so the test keeps driving the editor and can
    // read result() after OK.
    TDLG_Buchung *OpenEditor(const QString &buchungID = QString())
    {
        FEditor = std::make_unique<TDLG_Buchung>(nullptr, buchungID, Var().CurrentKontoID, *FConnection);
        FEditor->show();
        return FEditor.get();
    }
    template <typename T = QWidget>
    T *Control(const char *name)
    {
        // The lookup is by object name. A missing name aborts the whole run with qFatal instead of
        // failing later on a null pointer.
        auto *control = FEditor->findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("control %s missing", name);
        return control;
    }
    QLineEdit *Betrag() { return Control<QLineEdit>("Edit_Betrag"); }
    QComboBox *Buchungstext() { return Control<QComboBox>("ComboBox_Buchungstext"); }
    // This is a real mouse click, so the button's handlers run as they would for a user.
    void Click(const char *name) { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }
    QStringList Suggestions()
    {
        QStringList items;
        for (int i = 0; i < Buchungstext()->count(); ++i)
            items.append(Buchungstext()->itemText(i));
        return items;
    }
    // These are the default entries FillDefaultListe gives for a list ID. The tests expect
    // LS000001 with RadioButton_Eingang and LS000002 with RadioButton_Ausgang.
    static QStringList Defaults(const char *listeID)
    {
        QStringList entries;
        FillDefaultListe(QLatin1String(listeID), entries);
        return entries;
    }

    // Counts every booking in the table, whatever its account.
    int RowCount()
    {
        TZQuery query(*FConnection);
        query.SetText(QStringLiteral("SELECT count(*) FROM Buchungen"));
        query.Open();
        return query.Fields(0).AsInteger();
    }
    // The stored columns of a booking as text, in the order of Columns.
    QStringList Row(const QString &buchungID)
    {
        TZQuery query(*FConnection);
        query.SetText(QStringLiteral("SELECT * FROM Buchungen WHERE Buchung_ID=:ID"));
        query.ParamByName(QStringLiteral("ID"), buchungID);
        query.Open();
        QStringList row;
        // An unknown ID gives an empty list. Values come back through AsString, so an amount of
        // 12.5 reads as "12.5".
        if (!query.Eof()) {
            for (const QString &column : Columns)
                row.append(query.FieldByName(column).AsString());
        }
        return row;
    }
    void InsertRow(const QString &buchungID, const QStringList &values)
    {
        TZQuery query(*FConnection);
        query.SetText(QStringLiteral("INSERT INTO Buchungen VALUES (:ID, :V0, :V1, :V2, :V3, :V4, :V5, :V6, :V7)"));
        query.ParamByName(QStringLiteral("ID"), buchungID);
        // Each value binds to V0, V1 and so on in order; the tests pass eight values.
        for (int i = 0; i < values.size(); ++i)
            query.ParamByName(QStringLiteral("V%1").arg(i), values[i]);
        query.ExecSQL();
    }
    void BlockInserts(bool blocked)
    {
        // While the trigger exists, every INSERT aborts with 'gesperrt', which the tests expect
        // the editor to show in a box. Each true call is followed by a false call in the same
        // test.
        FConnection->ExecuteDirect(blocked ? QStringLiteral("CREATE TRIGGER Sperre BEFORE INSERT ON Buchungen "
                                                            "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                           : QStringLiteral("DROP TRIGGER Sperre"));
    }

private slots:
    void init()
    {
        // A new database per test means booking IDs start again at BU000001.
        FDatabase = std::make_unique<TTestDatabase>();
        FConnection = &FDatabase->Connection;
        Var().CurrentKontoID = QStringLiteral("KN000001");
    }

    void cleanup()
    {
        // The editor goes first, then the pointer, then the database that owns the connection.
        FEditor.reset();
        FConnection = nullptr;
        FDatabase.reset();
    }

    void typedAmountKeepsDigitsAndCommas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Only digits and commas survive typing, and a point becomes a comma. For example,
        // "1a2b,5e3" loses a, b and e and shows "12,53". A second comma is allowed here ("1,2.3"
        // shows "1,2,3"); such an amount is only rejected on save.
        QTest::newRow("point becomes comma") << "12.5" << "12,5";
        QTest::newRow("minus sign") << "-7" << "7";
        QTest::newRow("letters and exponent") << "1a2b,5e3" << "12,53";
        QTest::newRow("blanks and signs") << " 4 $%+" << "4";
        QTest::newRow("two commas") << "1,2.3" << "1,2,3";
    }
    void typedAmountKeepsDigitsAndCommas()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OpenEditor();
        QTest::keyClicks(Betrag(), typed);
        QCOMPARE(Betrag()->text(), shown);
    }

    void clipboardAndUndoKeysAreDiscarded_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    }
    void clipboardAndUndoKeysAreDiscarded()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        OpenEditor();
        QTest::keyClicks(Betrag(), QStringLiteral("12,5"));
        // The clipboard holds text that would show up if a paste got through.
        QGuiApplication::clipboard()->setText(QStringLiteral("-99abc"));
        Betrag()->selectAll();
        // With everything selected, a cut would empty the field and a paste or undo would change
        // it, so an unchanged "12,5" shows that the key was discarded.
        QTest::keyClick(Betrag(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Betrag()->text(), QStringLiteral("12,5"));
        // Backspace and Delete still edit.
        QTest::keyClick(Betrag(), Qt::Key_End);
        // Backspace at the end removes "5", giving "12,".
        QTest::keyClick(Betrag(), Qt::Key_Backspace);
        QTest::keyClick(Betrag(), Qt::Key_Home);
        // Delete at the start removes "1", giving "2,".
        QTest::keyClick(Betrag(), Qt::Key_Delete);
        QCOMPARE(Betrag()->text(), QStringLiteral("2,"));
    }

    void selectAllThenDeleteOrTypeOver_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "" << "";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "" << "";
        // A key of 0 means only the text is typed over the selection; the point in ".5" still
        // turns into a comma.
        QTest::newRow("typed over") << 0 << "7,25" << "7,25";
        QTest::newRow("point typed over") << 0 << ".5" << ",5";
    }
    void selectAllThenDeleteOrTypeOver()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        OpenEditor();
        QTest::keyClicks(Betrag(), QStringLiteral("1234,56"));
        QTest::keyClick(Betrag(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Betrag()->selectedText(), QStringLiteral("1234,56"));
        if (key)
            QTest::keyClick(Betrag(), Qt::Key(key));
        QTest::keyClicks(Betrag(), typed);
        QCOMPARE(Betrag()->text(), after);
    }

    void pasteDropAndInputMethodBringInNoOtherCharacters()
    {
        OpenEditor();
        Betrag()->setText(QStringLiteral("5"));

        // The context menu offers no paste.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), Betrag()->mapToGlobal(QPoint(5, 5)));
        // The event is sent directly, and the open menu is found among the visible top-level
        // widgets.
        QApplication::sendEvent(Betrag(), &menuEvent);
        QMenu *menu = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QMenu *>(widget); found && found->isVisible())
                menu = found;
        QVERIFY(menu);
        QStringList actions;
        for (const QAction *action : menu->actions())
            actions.append(action->text().section(u'\t', 0, 0));
        QVERIFY(actions.contains(QLineEdit::tr("&Copy")));
        QVERIFY(!actions.contains(QLineEdit::tr("&Paste")));
        menu->close();

        // Dropped text is refused.
        QMimeData mime;
        mime.setText(QStringLiteral("-12abc"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Betrag(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Betrag(), &drop);
        QCOMPARE(Betrag()->text(), QStringLiteral("5"));

        // Input-method text keeps only what could be typed.
        Betrag()->setFocus();
        // The preedit "-x" adds nothing. The committed "-1.5x" keeps only "1.5", shown as "1,5",
        // appended to "5" to give "51,5".
        QInputMethodEvent composing(QStringLiteral("-x"), {});
        QApplication::sendEvent(Betrag(), &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("-1.5x"));
        QApplication::sendEvent(Betrag(), &commit);
        QCOMPARE(Betrag()->text(), QStringLiteral("51,5"));

        // Anything else that inserts text meets the validator.
        Betrag()->insert(QStringLiteral("-3a"));
        QCOMPARE(Betrag()->text(), QStringLiteral("51,5"));
    }

    void amountIsCheckedBeforeSaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("point typed") << "12.5" << "12.5";
        QTest::newRow("zero") << "0" << "0";
        // Three decimals are stored as typed, without rounding; a comma becomes a point in the
        // table.
        QTest::newRow("three decimals") << "12,349" << "12.349";
        QTest::newRow("leading comma") << ",5" << ".5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("lone comma") << "," << "";
        // An empty stored value marks input that must be refused: the box appears, the editor
        // stays open, no row is written and the typed text is kept.
        QTest::newRow("two commas") << "1,2,3" << "";
    }
    void amountIsCheckedBeforeSaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TBoxRecorder boxes;
        if (stored.isEmpty())
            boxes.Expect(BetragMissingText);
        OpenEditor();
        QTest::keyClicks(Betrag(), typed);
        Click("Button_OK");
        QVERIFY(boxes.AllAsExpected());
        if (stored.isEmpty()) {
            QVERIFY(FEditor->isVisible());
            QCOMPARE(RowCount(), 0);
            QCOMPARE(Betrag()->text(), typed);
        } else {
            QCOMPARE(FEditor->result(), int(QDialog::Accepted));
            // Column 3 of Row is Betrag.
            QCOMPARE(Row(FEditor->GetBuchungID()).at(3), stored);
        }
    }

    void newBookingStoresEveryField_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("storedArt");
        QTest::addColumn<QString>("storedTyp");
        QTest::newRow("income, posted") << "RadioButton_Eingang" << "RadioButton_Buchen" << "1" << "1";
        QTest::newRow("expense, noted") << "RadioButton_Ausgang" << "RadioButton_Vormerken" << "2" << "2";
    }
    void newBookingStoresEveryField()
    {
        QFETCH(QString, art);
        QFETCH(QString, typ);
        QFETCH(QString, storedArt);
        QFETCH(QString, storedTyp);
        TBoxRecorder boxes;
        OpenEditor();
        QCOMPARE(FEditor->windowTitle(), QStringLiteral("Neue Buchung"));
        QVERIFY(!Control("Button_SaveAsNew")->isVisible());
        // A new booking starts on today's date with the suggestions of LS000001.
        QCOMPARE(Control<QDateEdit>("DateTimePicker_Datum")->date(), QDate::currentDate());
        QCOMPARE(Suggestions(), Defaults("LS000001"));

        Control<QDateEdit>("DateTimePicker_Datum")->setDate(QDate(2024, 1, 31));
        // The blanks and quotes must be stored exactly as typed.
        QTest::keyClicks(Control<QLineEdit>("Edit_Rechnung"), QStringLiteral(" R \"7\" "));
        QTest::keyClicks(Betrag(), QStringLiteral("1234,5"));
        Click(qPrintable(art));
        QTest::keyClicks(Buchungstext()->lineEdit(), QStringLiteral("Bemerkung"));
        Click(qPrintable(typ));
        // The apostrophe must reach the table unchanged.
        QTest::keyClicks(Control<QPlainTextEdit>("Memo_Bemerkung"), QStringLiteral("O'Neill"));
        // Ctrl+S saves like OK, here sent from the amount field.
        QTest::keyClick(Betrag(), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000001"));
        QCOMPARE(Row(QStringLiteral("BU000001")),
                 QStringList({"KN000001", "2024-01-31", " R \"7\" ", "1234.5", storedArt, "Bemerkung", storedTyp,
                              "O'Neill"}));
        QVERIFY(boxes.AllAsExpected());
    }

    void existingBookingIsShownAndUpdated_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("checked");
        QTest::newRow("expense, noted") << QStringList{"KN000009", "2024-01-31", "R1", "12.5", "2", "Miete", "2", "Notiz"}
                                        << "12,50" << QDate(2024, 1, 31) << "RadioButton_Ausgang";
        // This row holds values the editor cannot read. The expected results are an empty amount,
        // today's date, RadioButton_Eingang checked and the LS000001 suggestions.
        QTest::newRow("unreadable values") << QStringList{"KN000009", "gestern", "", "viel", "x", "", "9", ""} << ""
                                           << QDate::currentDate() << "RadioButton_Eingang";
    }
    void existingBookingIsShownAndUpdated()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, betrag);
        QFETCH(QDate, datum);
        QFETCH(QString, checked);
        TBoxRecorder boxes;
        InsertRow(QStringLiteral("BU000004"), stored);
        OpenEditor(QStringLiteral("BU000004"));
        QCOMPARE(FEditor->windowTitle(), QStringLiteral("Buchungsdaten bearbeiten"));
        QVERIFY(Control("Button_SaveAsNew")->isVisible());
        QCOMPARE(Betrag()->text(), betrag);
        QCOMPARE(Control<QDateEdit>("DateTimePicker_Datum")->date(), datum);
        QVERIFY(Control<QRadioButton>(qPrintable(checked))->isChecked());
        QCOMPARE(Suggestions(), Defaults(checked == u"RadioButton_Ausgang" ? "LS000002" : "LS000001"));
        QCOMPARE(Buchungstext()->currentText(), stored[5]);
        QCOMPARE(Control<QPlainTextEdit>("Memo_Bemerkung")->toPlainText(), stored[7]);

        Betrag()->clear();
        QTest::keyClicks(Betrag(), QStringLiteral("13"));
        Click("Button_OK");
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000004"));
        QCOMPARE(RowCount(), 1);
        const QStringList row = Row(QStringLiteral("BU000004"));
        // The update keeps the booking's own account, KN000009, although the current account is
        // KN000001.
        QCOMPARE(row.at(0), QStringLiteral("KN000009"));
        // The date is written back as yyyy-MM-dd; for the unreadable row that is today's date.
        QCOMPARE(row.at(1), datum.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(row.at(3), QStringLiteral("13"));
        QVERIFY(boxes.AllAsExpected());
    }

    void saveAsNewLeavesTheOriginal_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mbYes);
        QTest::newRow("no") << int(mbNo);
    }
    void saveAsNewLeavesTheOriginal()
    {
        QFETCH(int, answer);
        TBoxRecorder boxes;
        boxes.Expect(SaveAsNewQuestion, answer);
        const QStringList original{"KN000009", "2024-01-31", "R1", "12.5", "2", "Miete", "1", ""};
        InsertRow(QStringLiteral("BU000001"), original);
        OpenEditor(QStringLiteral("BU000001"));
        Betrag()->clear();
        QTest::keyClicks(Betrag(), QStringLiteral("99"));
        Click("Button_SaveAsNew");
        QVERIFY(boxes.AllAsExpected());
        // The original row stays unchanged whatever the answer.
        QCOMPARE(Row(QStringLiteral("BU000001")), original);
        if (answer == mbYes) {
            QCOMPARE(FEditor->result(), int(QDialog::Accepted));
            QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000002"));
            QCOMPARE(Row(QStringLiteral("BU000002")),
                     QStringList({"KN000001", "2024-01-31", "R1", "99", "2", "Miete", "1", ""}));
        } else {
            // After No the editor stays open on the original booking.
            QVERIFY(FEditor->isVisible());
            QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000001"));
            QCOMPARE(RowCount(), 1);
        }
    }

    void saveAsNewChecksTheAmountFirst()
    {
        TBoxRecorder boxes;
        // Only the amount box is expected, not the Save as new question, so the amount check must
        // come first.
        boxes.Expect(BetragMissingText);
        InsertRow(QStringLiteral("BU000001"), {"KN000001", "2024-01-31", "", "5", "1", "", "1", ""});
        OpenEditor(QStringLiteral("BU000001"));
        Betrag()->clear();
        Click("Button_SaveAsNew");
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(RowCount(), 1);
    }

    void failedInsertKeepsTheBookingNew()
    {
        TBoxRecorder boxes;
        // The box text is the trigger's abort message.
        boxes.Expect(QStringLiteral("gesperrt"));
        BlockInserts(true);
        OpenEditor();
        QTest::keyClicks(Betrag(), QStringLiteral("7,5"));
        QTest::keyClicks(Buchungstext()->lineEdit(), QStringLiteral("Rente"));
        Click("Button_OK");
        QVERIFY(boxes.AllAsExpected());
        QVERIFY(FEditor->isVisible());
        // After the failed insert the editor still has no booking ID and keeps what was typed.
        QCOMPARE(FEditor->GetBuchungID(), QString());
        QCOMPARE(Betrag()->text(), QStringLiteral("7,5"));
        QCOMPARE(Buchungstext()->currentText(), QStringLiteral("Rente"));

        BlockInserts(false);
        Click("Button_OK");
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        // The failed attempt used up no ID, so the retry stores the booking as BU000001.
        QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000001"));
        QCOMPARE(Row(QStringLiteral("BU000001")).at(3), QStringLiteral("7.5"));
    }

    void failedSaveAsNewKeepsEditingTheOriginal()
    {
        TBoxRecorder boxes;
        boxes.Expect(SaveAsNewQuestion, mbYes);
        boxes.Expect(QStringLiteral("gesperrt"));
        InsertRow(QStringLiteral("BU000001"), {"KN000009", "2024-01-31", "", "5", "1", "", "1", ""});
        BlockInserts(true);
        OpenEditor(QStringLiteral("BU000001"));
        Betrag()->clear();
        QTest::keyClicks(Betrag(), QStringLiteral("6"));
        Click("Button_SaveAsNew");
        QVERIFY(boxes.AllAsExpected());
        // The failed copy leaves the editor on the original, so the following OK updates BU000001
        // and adds no row.
        QCOMPARE(FEditor->GetBuchungID(), QStringLiteral("BU000001"));

        Click("Button_OK");
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(RowCount(), 1);
        QCOMPARE(Row(QStringLiteral("BU000001")).at(3), QStringLiteral("6"));
    }

    void suggestionsFollowTheDirection()
    {
        OpenEditor();
        QTest::keyClicks(Buchungstext()->lineEdit(), QStringLiteral("Mein Text"));
        // Switching the direction replaces the suggestions but keeps the typed booking text.
        Click("RadioButton_Ausgang");
        QCOMPARE(Suggestions(), Defaults("LS000002"));
        QCOMPARE(Buchungstext()->currentText(), QStringLiteral("Mein Text"));
        // Arrow keys change the choice without a click.
        Control<QRadioButton>("RadioButton_Eingang")->setChecked(true);
        QCOMPARE(Suggestions(), Defaults("LS000001"));
        QCOMPARE(Buchungstext()->currentText(), QStringLiteral("Mein Text"));
    }

    void listButtonEditsTheListOfTheDirection_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void listButtonEditsTheListOfTheDirection()
    {
        QFETCH(bool, save);
        TBoxRecorder boxes;
        OpenEditor();
        Click("RadioButton_Ausgang");
        QTest::keyClicks(Buchungstext()->lineEdit(), QStringLiteral("Mein Text"));
        QString caption;
        AnswerNextDialog<TDLG_Liste>([&caption, save](TDLG_Liste *editor) {
            caption = editor->windowTitle();
            // The prompt's handler is registered inside the list editor's handler, before the
            // Ctrl+N that opens it, because the prompt only appears while the list editor is open.
            AnswerNextDialog<TDLG_Input>([](TDLG_Input *prompt) {
                prompt->findChild<QLineEdit *>(QStringLiteral("Edit_Input"))->setText(QStringLiteral("Zinsen"));
                QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
            });
            auto *list = editor->findChild<QListWidget *>(QStringLiteral("ListBox_Namen"));
            QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
            // Ctrl+S saves the list; Escape leaves it unsaved.
            QTest::keyClick(list, save ? Qt::Key_S : Qt::Key_Escape, save ? Qt::ControlModifier : Qt::NoModifier);
        });
        Click("Button_Liste");
        QCOMPARE(caption, QStringLiteral("Buchungsliste Ausgang"));
        // A saved entry is added after the defaults of the expense list.
        QCOMPARE(Suggestions(), save ? Defaults("LS000002") + QStringList{"Zinsen"} : Defaults("LS000002"));
        QCOMPARE(Buchungstext()->currentText(), QStringLiteral("Mein Text"));
        QVERIFY(boxes.AllAsExpected());
    }

    void noteHoldsAtMost255Characters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QString a250(250, u'a');
        const QString a255(255, u'a');
        // In each row the text is typed at the cursor position and then pasted there. Typing 260
        // characters stops at 255. Pasting ten characters onto 250 keeps the first five, at the
        // end or in the middle. A full note takes no more keys.
        QTest::newRow("typing stops") << "" << 0 << QString(260, u'x') << "" << QString(255, u'x');
        QTest::newRow("paste is cut") << a250 << 250 << "" << "0123456789" << a250 + "01234";
        QTest::newRow("paste in the middle") << a250 << 10 << "" << "0123456789" << QString(10, u'a') + "01234" + QString(240, u'a');
        QTest::newRow("full note") << a255 << 3 << "bc" << "" << a255;
    }
    void noteHoldsAtMost255Characters()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        OpenEditor();
        auto *memo = Control<QPlainTextEdit>("Memo_Bemerkung");
        memo->setPlainText(before);
        QTextCursor position = memo->textCursor();
        position.setPosition(cursor);
        memo->setTextCursor(position);
        QTest::keyClicks(memo, typed);
        // insertPlainText stands in for a paste; it does nothing in the rows with an empty paste.
        memo->insertPlainText(pasted);
        QCOMPARE(memo->toPlainText(), after);
    }

    // A note is stored with CR LF line breaks; one that is not edited stays as it was stored.
    void noteLineBreaks_data() { TestSupport::NoteLineBreakRows(); }
    void noteLineBreaks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        InsertRow(QStringLiteral("BU000001"), {"KN000001", "2024-01-31", "", "5", "1", "", "1", stored});
        OpenEditor(QStringLiteral("BU000001"));
        auto *memo = Control<QPlainTextEdit>("Memo_Bemerkung");
        // Only the LF of each stored CR LF pair is counted, so each break gives exactly one extra
        // block.
        QCOMPARE(memo->blockCount(), int(stored.count(u'\n')) + 1);
        memo->setFocus();
        // Ctrl+End puts the cursor after the stored text, so typing appends.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        for (const QChar c : typed)
            QTest::keyClick(memo, c == u'\n' ? Qt::Key_Return : Qt::Key(c.toUpper().unicode()), Qt::NoModifier);
        Click("Button_OK");
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(Row(QStringLiteral("BU000001")).at(7), saved);
    }

    void ctrlSSavesFromEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("amount") << "Edit_Betrag" << int(Qt::ControlModifier);
        QTest::newRow("note") << "Memo_Bemerkung" << int(Qt::ControlModifier);
        QTest::newRow("booking text") << "ComboBox_Buchungstext" << int(Qt::ControlModifier);
        QTest::newRow("date with Shift") << "DateTimePicker_Datum" << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("invoice with Alt") << "Edit_Rechnung" << int(Qt::ControlModifier | Qt::AltModifier);
    }
    void ctrlSSavesFromEveryField()
    {
        QFETCH(QString, field);
        QFETCH(int, modifiers);
        OpenEditor();
        // An amount is typed first, so the save is valid and only the shortcut is under test.
        QTest::keyClicks(Betrag(), QStringLiteral("3"));
        QWidget *target = Control(qPrintable(field));
        // Keys are delivered where the field actually takes them: its focus proxy, or the line
        // edit inside an editable combo box.
        target = target->focusProxy() ? target->focusProxy() : target;
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        // Extra Shift or Alt held with Ctrl must still save.
        QTest::keyClick(target, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(FEditor->result(), int(QDialog::Accepted));
        QCOMPARE(RowCount(), 1);
    }
};

MORVA_TEST_MAIN(Test_booking_editor)
#include "tst_booking_editor.moc"
