/*
 * Asks for one line of text under a caption and a label, starting from aInputText. OK closes the
 * dialog only when the text holds more than blanks, and GetInputText gives that text without
 * leading or trailing blanks.
 */
#include "ui/bookings/Unit_DLG_Input.h"

#include "ui/controls/DialogSupport.h"
#include "ui/platform/MessageDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every character up to the blank counts as blank, control characters included.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Cuts blanks from both ends and keeps those inside; for example "\t Bank 1 \n" gives "Bank 1",
// and a text of only blanks gives an empty string.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

} // namespace

TDLG_Input::TDLG_Input(QWidget *aOwner, const QString &aCaption, const QString &aLabelText, const QString &aInputText)
    : QDialog(aOwner)
{
    SetupDialogForm(this, "DLG_Input", aCaption, 345, 129);

    Edit_Input = Named(new QLineEdit(aInputText, this), "Edit_Input");
    Edit_Input->setGeometry(16, 40, 313, 24);
    Label_Input = CreateFieldLabel(Edit_Input, "Label_Input", aLabelText);

    Button_OK = CreateButton(this, "Button_OK", QStringLiteral("OK"), QRect(152, 88, 83, 25));
    // As the default button, OK is also pressed by Return in the edit field.
    Button_OK->setDefault(true);
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(241, 88, 88, 25));

    connect(Button_OK, &QPushButton::clicked, this, &TDLG_Input::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Edit_Input->setFocus();
}

QString TDLG_Input::GetInputText() const { return TrimBlanks(Edit_Input->text()); }

void TDLG_Input::Button_OKClick()
{
    // A text of only blanks counts as empty here, so the dialog stays open with the focus back in
    // the field.
    if (GetInputText().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie einen Text ein!"), TMsgDlgType::mtError, mbOKOnly, this);
        Edit_Input->setFocus();
        return;
    }
    accept();
}
