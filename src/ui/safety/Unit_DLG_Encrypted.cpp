/*
 * Prompts for the password of an encrypted database in a styled dialog with a masked field, a
 * show-password toggle, and OK and Cancel. OK closes the dialog only when the trimmed entry is not
 * empty; the caller then reads GetPassword.
 */
#include "ui/safety/Unit_DLG_Encrypted.h"

#include "ui/controls/DialogSupport.h"
#include "ui/platform/MessageDialogs.h"
#include "ui/safety/PasswordDialogLook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor TitleColor(188, 28, 8);

} // namespace

TDLG_Encrypted::TDLG_Encrypted(QWidget *aOwner) : QDialog(aOwner)
{
    setObjectName(QStringLiteral("DLG_Encrypted"));
    setWindowTitle(QStringLiteral("Morva 1 - Passwortschutz"));
    CreateControls();
    SetupPasswordDialog(this, aOwner);
    FormCreate();
}

void TDLG_Encrypted::CreateControls()
{
    Panel_Title = CreateTitlePanel(this, TitleColor);
    Label_Title = CreateTitleLabel(Panel_Title, "Label_Title", QString(), true);
    Label_Info = CreateTitleLabel(Panel_Title, "Label_Info",
                                  QStringLiteral("Bitte geben Sie das Passwort ein"), false);

    Label_Passwort = Named(new QLabel(QStringLiteral("Passwort:"), this), "Label_Passwort");
    Edit_Passwort = CreatePasswordField(Label_Passwort, "Edit_Passwort");
    Edit_Passwort->setFixedWidth(300);
    CheckBox_ShowPassswort = Named(new QCheckBox(QStringLiteral("Passwort zeigen"), this), "CheckBox_ShowPassswort");

    QVBoxLayout *body = CreatePasswordDialogLayout(this, Panel_Title);
    body->addWidget(Label_Passwort);
    body->addWidget(Edit_Passwort);
    body->addSpacing(8);
    body->addWidget(CheckBox_ShowPassswort);
    body->addSpacing(14);
    body->addLayout(CreateOkCancelRow(this, Button_OK, Button_Cancel));

    connect(CheckBox_ShowPassswort, &QCheckBox::toggled, this,
            &TDLG_Encrypted::CheckBox_ShowPassswortClick);
    connect(Button_OK, &QPushButton::clicked, this, &TDLG_Encrypted::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDLG_Encrypted::FormCreate()
{
    // The title label is created empty and gets its text here.
    Label_Title->setText(QStringLiteral("Morva 1 - Passwortschutz"));
    Edit_Passwort->clear();
    CheckBox_ShowPassswort->setChecked(false);
    // Cleared so that the first showEvent moves the focus into the field.
    FFirstStart = false;
}

// Trimmed, so an entry of blanks counts as empty for Button_OKClick.
QString TDLG_Encrypted::GetPassword() const { return Edit_Passwort->text().trimmed(); }

void TDLG_Encrypted::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window without caption may not get the keyboard at once: ask for it and put the caret
    // into the field.
    if (!FFirstStart) {
        FFirstStart = true;
        activateWindow();
        Edit_Passwort->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TDLG_Encrypted::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The border is drawn after the base paint, so it lies on top.
    DrawDialogBorder(this);
}

void TDLG_Encrypted::CheckBox_ShowPassswortClick()
{
    ShowPasswordText(Edit_Passwort, CheckBox_ShowPassswort->isChecked());
}

void TDLG_Encrypted::Button_OKClick()
{
    // A blank or whitespace-only entry leaves the dialog open after the hint.
    if (GetPassword().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie ein Passwort an!"), TMsgDlgType::mtInformation,
                   mbOKOnly, this);
        return;
    }
    accept();
}
