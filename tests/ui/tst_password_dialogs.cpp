/*
 * Tests the password protection dialog (TDLG_Passwortschutz) and the start-up password prompt
 * (TDLG_Encrypted) the way a user would, by finding their controls by object name and sending
 * clicks and keys through QTest. Data-driven slots pass a kind string to CreateDialog and
 * PasswordFieldsOf, so one test body covers both dialogs. Each test run sits between init and
 * cleanup, which create a fresh TBoxRecorder and then check it. A test that expects a message box
 * registers its text with Expect before acting. Modal cases drive the dialog from inside exec
 * through AnswerNextDialog.
 */
#include "TestSupport.h"

#include "ui/safety/Unit_DLG_Encrypted.h"
#include "ui/safety/Unit_DLG_Passwortschutz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The error text expected from the protection dialog whenever the two entries do not match after
// trimming; protectionConfirm registers it only for rows that are not accepted.
const QString Mismatch = QStringLiteral("Die Passworteingaben sind nicht identisch!");
// The information text expected from the start-up prompt when the entry is empty or only blanks.
const QString NoPassword = QStringLiteral("Bitte geben Sie ein Passwort an!");
// The mask character the tests expect in Password echo mode: a masked field shows one bullet per
// character, so "ab c" displays as four bullets, the blank included.
const QChar Bullet(0x2022);

// Four ways of ending a dialog; it is registered with Q_DECLARE_METATYPE below so that it can
// serve as a QTest data column.
enum class TInput { ClickOK, PressEnter, ClickCancel, PressEscape };

template <typename T>
T *Child(QWidget *dialog, const char *name)
{
    // findChild searches all descendants by object name and returns nullptr when none matches.
    // Callers use the result directly, so the name must equal the control's objectName exactly.
    return dialog->findChild<T *>(QLatin1String(name));
}

void TypeInto(QLineEdit *edit, const QString &text)
{
    // Clearing first makes the field hold exactly text afterwards. Without it, keystrokes would be
    // appended to a prefilled value, such as the current password the protection dialog opens
    // with.
    edit->clear();
    // keyClicks sends one key event per character, so the dialog's own key handling sees the
    // entry, unlike a setText call.
    QTest::keyClicks(edit, text);
}

// Finishes the dialog the way a user would: a button click or a key in the given field.
void Finish(QWidget *dialog, QLineEdit *field, TInput input)
{
    // The field is used only for Enter and Escape. Return in a line edit accepts through the
    // dialog's default button, which controlsAndTexts checks is Button_OK. Escape rejects the
    // dialog.
    switch (input) {
    case TInput::ClickOK:
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_OK"), Qt::LeftButton);
        break;
    case TInput::ClickCancel:
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_Cancel"), Qt::LeftButton);
        break;
    case TInput::PressEnter:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case TInput::PressEscape:
        QTest::keyClick(field, Qt::Key_Escape);
        break;
    }
}

// Clicks the check box on its caption (the box may be wider than what it shows).
void ClickCheckBox(QCheckBox *checkBox)
{
    // For a box 20 pixels high the click lands at (8, 10), on the indicator rather than in empty
    // space to its right.
    QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(8, checkBox->height() / 2));
}

// Any kind other than "Passwortschutz" yields the start-up prompt. The protection dialog starts
// with an empty current password. The caller owns the dialog, and it is destroyed when the pointer
// leaves scope.
std::unique_ptr<QDialog> CreateDialog(const QString &kind)
{
    if (kind == QStringLiteral("Passwortschutz"))
        return std::make_unique<TDLG_Passwortschutz>(nullptr, QString());
    return std::make_unique<TDLG_Encrypted>(nullptr);
}

// The password field names in the order the tests type into them; the first one is expected to
// hold the keyboard focus when the dialog is shown.
QStringList PasswordFieldsOf(const QString &kind)
{
    if (kind == QStringLiteral("Passwortschutz"))
        return {QStringLiteral("Edit_Passwort1"), QStringLiteral("Edit_Passwort2")};
    return {QStringLiteral("Edit_Passwort")};
}

} // namespace

// Required so that QTest::addColumn and QFETCH can carry TInput values.
Q_DECLARE_METATYPE(TInput)

// The password protection dialog and the start-up password prompt, driven through their
// controls and keys.
class Test_password_dialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAndTexts_data();
    void controlsAndTexts();
    void fieldsLookAndShowPassword_data();
    void fieldsLookAndShowPassword();
    void protectionOpensWithCurrentPassword();
    void protectionConfirm_data();
    void protectionConfirm();
    void protectionCancelKeepsPassword_data();
    void protectionCancelKeepsPassword();
    void promptRefusesBlank_data();
    void promptRefusesBlank();
    void promptReturnsTrimmedPassword();
    void promptCancel_data();
    void promptCancel();

private:
    // Recorder of message boxes for the running test. It is rebuilt in init and moved out in
    // cleanup, so expectations never carry over from one data row to the next.
    std::unique_ptr<TestSupport::TBoxRecorder> FBoxes;
};

void Test_password_dialogs::init()
{
    // QtTest calls init before every data row, so each row starts with no expected and no recorded
    // boxes.
    FBoxes = std::make_unique<TestSupport::TBoxRecorder>();
}

void Test_password_dialogs::cleanup()
{
    // Taken out first, so that a failed check still removes the responder.
    const auto boxes = std::move(FBoxes);
    // The failure text lists the unexpected box texts joined by '|', then '/', then the missing
    // ones. One unexpected "X" and nothing missing gives "X/".
    QVERIFY2(boxes->AllAsExpected(), qPrintable(boxes->Unexpected().join(u'|') + u'/' +
                                                boxes->Missing().join(u'|')));
}

void Test_password_dialogs::controlsAndTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("titleColor");
    // Each entry holds a label's object name and its expected text, separated by the first '='.
    QTest::addColumn<QStringList>("labels"); // objectName=text
    QTest::newRow("Passwortschutz")
        << QStringLiteral("Passwortschutz") << QColor(44, 88, 154)
        << QStringList{QStringLiteral("Label_Title=Passwortschutz"),
                       QStringLiteral("Label_Info=Geben Sie ein Passwort an, um die Datenbank mit "
                                      "AES-128 zu verschlüsseln. Lassen Sie die Eingabefelder "
                                      "leer, wenn die Daten unverschlüsselt gespeichert werden "
                                      "sollen."),
                       QStringLiteral("Label_Passwort1=Passwort:"),
                       QStringLiteral("Label_Passwort2=Passwort wiederholen:")};
    QTest::newRow("Encrypted")
        << QStringLiteral("Encrypted") << QColor(188, 28, 8)
        << QStringList{QStringLiteral("Label_Title=Morva 1 - Passwortschutz"),
                       QStringLiteral("Label_Info=Bitte geben Sie das Passwort ein"),
                       QStringLiteral("Label_Passwort=Passwort:")};
}

void Test_password_dialogs::controlsAndTexts()
{
    QFETCH(QString, kind);
    QFETCH(QColor, titleColor);
    QFETCH(QStringList, labels);
    const auto dialog = CreateDialog(kind);

    // Both dialogs are drawn without a window frame, with a light grey background and a coloured
    // title panel that varies by kind.
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(241, 241, 241));
    QCOMPARE(Child<QWidget>(dialog.get(), "Panel_Title")->palette().color(QPalette::Window),
             titleColor);
    QCOMPARE(Child<QLabel>(dialog.get(), "Label_Title")->palette().color(QPalette::WindowText),
             QColor(Qt::white));
    for (const QString &entry : labels) {
        // section(u'=', 0, 0) takes what precedes the first '='. section(u'=', 1) keeps everything
        // after it, so an '=' inside the expected text stays intact.
        const QString name = entry.section(u'=', 0, 0);
        QLabel *label = dialog->findChild<QLabel *>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), entry.section(u'=', 1));
    }
    QCOMPARE(Child<QCheckBox>(dialog.get(), "CheckBox_ShowPassswort")->text(),
             QStringLiteral("Passwort zeigen"));
    QCOMPARE(Child<QPushButton>(dialog.get(), "Button_OK")->text(), QStringLiteral("OK"));
    // Being the default button is what lets Return in a password field accept the dialog in
    // protectionConfirm and promptReturnsTrimmedPassword.
    QVERIFY(Child<QPushButton>(dialog.get(), "Button_OK")->isDefault());
    QCOMPARE(Child<QPushButton>(dialog.get(), "Button_Cancel")->text(),
             QStringLiteral("Abbrechen"));

    // The first field has the keyboard as soon as the dialog is shown.
    dialog->show();
    // The check waits for activation, not just exposure, because focusWidget reflects the keyboard
    // focus only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(dialog->focusWidget()->objectName(), PasswordFieldsOf(kind).first());
}

void Test_password_dialogs::fieldsLookAndShowPassword_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Passwortschutz") << QStringLiteral("Passwortschutz");
    QTest::newRow("Encrypted") << QStringLiteral("Encrypted");
}

void Test_password_dialogs::fieldsLookAndShowPassword()
{
    QFETCH(QString, kind);
    const auto dialog = CreateDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *checkBox = Child<QCheckBox>(dialog.get(), "CheckBox_ShowPassswort");
    QVERIFY(!checkBox->isChecked());
    // The typed text includes a blank to show that blanks are masked as well.
    const QString typed = QStringLiteral("ab c");
    const QString hidden(typed.size(), Bullet);

    for (const QString &name : PasswordFieldsOf(kind)) {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        TypeInto(edit, typed);
        QCOMPARE(edit->displayText(), hidden);
        // While masked, the fields use Arial at 19 pixels, not bold.
        QCOMPARE(edit->font().family(), QStringLiteral("Arial"));
        QCOMPARE(edit->font().pixelSize(), 19);
        QVERIFY(!edit->font().bold());
    }
    ClickCheckBox(checkBox);
    QVERIFY(checkBox->isChecked());
    for (const QString &name : PasswordFieldsOf(kind)) {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QCOMPARE(edit->displayText(), typed);
        // With "Passwort zeigen" checked, the fields switch to normal echo and a 10-point,
        // non-bold font.
        QCOMPARE(edit->font().pointSize(), 10);
        QVERIFY(!edit->font().bold());
    }
    ClickCheckBox(checkBox);
    QVERIFY(!checkBox->isChecked());
    for (const QString &name : PasswordFieldsOf(kind)) {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->displayText(), hidden);
        // Unchecking the box restores masking, but with a 12-point bold font rather than the
        // 19-pixel one from opening.
        QCOMPARE(edit->font().pointSize(), 12);
        QVERIFY(edit->font().bold());
        // Toggling the display never alters the entered text.
        QCOMPARE(edit->text(), typed);
    }
}

void Test_password_dialogs::protectionOpensWithCurrentPassword()
{
    const QString current = QStringLiteral("alt geheim");
    // The dialog is not shown: both fields already hold the current password after construction.
    TDLG_Passwortschutz dialog(nullptr, current);
    for (const char *name : {"Edit_Passwort1", "Edit_Passwort2"}) {
        auto *edit = Child<QLineEdit>(&dialog, name);
        QCOMPARE(edit->text(), current);
        QCOMPARE(edit->displayText(), QString(current.size(), Bullet));
    }
}

void Test_password_dialogs::protectionConfirm_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<TInput>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");

    // Column after is GetPassword once the dialog is finished. Rows that are not accepted must
    // still return before.
    QTest::newRow("new password") << QString() << "geheim" << "geheim" << TInput::ClickOK
                                  << "geheim" << true;
    // Both entries are trimmed before comparing, so blanks that differ only at the ends still
    // match, and the trimmed text is stored.
    QTest::newRow("trimmed entries") << QString() << "  mein Wort " << "mein Wort   "
                                     << TInput::PressEnter << "mein Wort" << true;
    QTest::newRow("both empty remove") << "alt" << "" << "" << TInput::ClickOK << "" << true;
    // Blanks alone trim to empty, which equals the empty second entry, so encryption is removed
    // and the result is empty.
    QTest::newRow("blanks remove") << "alt" << "   " << "" << TInput::PressEnter << "" << true;
    QTest::newRow("different") << "alt" << "neu" << "neue" << TInput::ClickOK << "alt" << false;
    // The comparison is case sensitive: "Neu" and "neu" count as different.
    QTest::newRow("case differs") << "alt" << "Neu" << "neu" << TInput::PressEnter << "alt"
                                  << false;
    // One empty and one non-empty entry counts as a mismatch, not as removal.
    QTest::newRow("one empty") << "alt" << "neu" << "" << TInput::ClickOK << "alt" << false;
}

void Test_password_dialogs::protectionConfirm()
{
    QFETCH(QString, before);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(TInput, input);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    // The expectation is set before acting, because the error box appears while Finish runs.
    if (!accepted)
        FBoxes->Expect(Mismatch);

    TDLG_Passwortschutz dialog(nullptr, before);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TypeInto(Child<QLineEdit>(&dialog, "Edit_Passwort1"), first);
    auto *secondEdit = Child<QLineEdit>(&dialog, "Edit_Passwort2");
    TypeInto(secondEdit, second);
    Finish(&dialog, secondEdit, input);

    QCOMPARE(dialog.GetPassword(), after);
    // After a mismatch the dialog stays open so the user can correct the entries.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        // Exactly one box is shown: an error with only an OK button.
        QCOMPARE(FBoxes->Shown.size(), 1);
        QCOMPARE(FBoxes->Shown[0].Kind, TMsgDlgType::mtError);
        QCOMPARE(FBoxes->Shown[0].Buttons, mbOKOnly);
    }
}

void Test_password_dialogs::protectionCancelKeepsPassword_data()
{
    QTest::addColumn<TInput>("input");
    QTest::newRow("Abbrechen") << TInput::ClickCancel;
    QTest::newRow("Escape") << TInput::PressEscape;
}

void Test_password_dialogs::protectionCancelKeepsPassword()
{
    QFETCH(TInput, input);
    TDLG_Passwortschutz dialog(nullptr, QStringLiteral("alt"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"Edit_Passwort1", "Edit_Passwort2"})
        TypeInto(Child<QLineEdit>(&dialog, name), QStringLiteral("neu"));
    // The fields are changed before cancelling, so the check shows the edits are discarded.
    Finish(&dialog, Child<QLineEdit>(&dialog, "Edit_Passwort2"), input);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancelling keeps the password given at construction.
    QCOMPARE(dialog.GetPassword(), QStringLiteral("alt"));
}

void Test_password_dialogs::promptRefusesBlank_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<TInput>("input");
    QTest::newRow("empty, OK") << QString() << TInput::ClickOK;
    QTest::newRow("blanks, Enter") << QStringLiteral("   ") << TInput::PressEnter;
}

void Test_password_dialogs::promptRefusesBlank()
{
    QFETCH(QString, entry);
    QFETCH(TInput, input);
    // The expectation is set before acting, because the information box appears while Finish runs.
    FBoxes->Expect(NoPassword);
    TDLG_Encrypted dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = Child<QLineEdit>(&dialog, "Edit_Passwort");
    TypeInto(edit, entry);
    Finish(&dialog, edit, input);

    // The dialog stays open after a blank entry, and the same instance is then reused.
    QVERIFY(dialog.isVisible());
    QCOMPARE(FBoxes->Shown.size(), 1);
    QCOMPARE(FBoxes->Shown[0].Kind, TMsgDlgType::mtInformation);
    QCOMPARE(FBoxes->Shown[0].Buttons, mbOKOnly);

    // A real entry afterwards is taken.
    TypeInto(edit, QStringLiteral("geheim"));
    Finish(&dialog, edit, TInput::ClickOK);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The prompt that refused a blank entry accepts a real one afterwards and returns it.
    QCOMPARE(dialog.GetPassword(), QStringLiteral("geheim"));
}

void Test_password_dialogs::promptReturnsTrimmedPassword()
{
    // Shown modally, as at start.
    TDLG_Encrypted dialog(nullptr);
    // The callback runs once the dialog is shown by exec, so the test drives it while it is modal.
    TestSupport::AnswerNextDialog<TDLG_Encrypted>([](TDLG_Encrypted *shown) {
        auto *edit = Child<QLineEdit>(shown, "Edit_Passwort");
        // The entry has blanks and a tab around it; the expected result keeps only the inner
        // blank.
        QTest::keyClicks(edit, QStringLiteral("  Geh eim\t "));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // exec returns 1, QDialog::Accepted, after Return in the field.
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.GetPassword(), QStringLiteral("Geh eim"));
}

void Test_password_dialogs::promptCancel_data()
{
    QTest::addColumn<TInput>("input");
    QTest::newRow("Abbrechen") << TInput::ClickCancel;
    QTest::newRow("Escape") << TInput::PressEscape;
}

void Test_password_dialogs::promptCancel()
{
    QFETCH(TInput, input);
    TDLG_Encrypted dialog(nullptr);
    TestSupport::AnswerNextDialog<TDLG_Encrypted>([input](TDLG_Encrypted *shown) {
        auto *edit = Child<QLineEdit>(shown, "Edit_Passwort");
        QTest::keyClicks(edit, QStringLiteral("geheim"));
        Finish(shown, edit, input);
    });
    // Both the Cancel button and Escape end exec with Rejected, even though a password was typed.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

MORVA_TEST_MAIN(Test_password_dialogs)
#include "tst_password_dialogs.moc"
