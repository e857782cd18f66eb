/*
 * Lets the user set, change or remove the database password by typing it twice. The fields start
 * with the password passed in. OK with matching trimmed entries stores the first entry in
 * FPassword and accepts; a mismatch shows an error and keeps the dialog open; Cancel leaves
 * FPassword as it was passed in. The destructor wipes the dialog's copy.
 */
#include "ui/safety/Unit_DLG_Passwortschutz.h"

#include "core/safety/SecretWipe.h"
#include "ui/controls/DialogSupport.h"
#include "ui/platform/MessageDialogs.h"
#include "ui/safety/PasswordDialogLook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor TitleColor(44, 88, 154);

} // namespace

TDLG_Passwortschutz::TDLG_Passwortschutz(QWidget *aOwner, const QString &aPassword)
    : QDialog(aOwner), FPassword(aPassword)
{
    setObjectName(QStringLiteral("DLG_Passwortschutz"));
    setWindowTitle(QStringLiteral("Passwortschutz"));
    CreateControls();
    SetupPasswordDialog(this, aOwner);
    FormCreate();
}

void TDLG_Passwortschutz::CreateControls()
{
    Panel_Title = CreateTitlePanel(this, TitleColor);
    Label_Title =
        CreateTitleLabel(Panel_Title, "Label_Title", QStringLiteral("Passwortschutz"), true);

    Label_Info = Named(new QLabel(QStringLiteral("Geben Sie ein Passwort an, um die Datenbank mit AES-128 zu "
                                                 "verschlüsseln. Lassen Sie die Eingabefelder leer, wenn die "
                                                 "Daten unverschlüsselt gespeichert werden sollen."),
                                  this),
                       "Label_Info");
    Label_Info->setWordWrap(true);
    Label_Info->setFixedWidth(360);
    // The hint text uses the title colour.
    SetPaletteColor(Label_Info, QPalette::WindowText, TitleColor);

    Label_Passwort1 = Named(new QLabel(QStringLiteral("Passwort:"), this), "Label_Passwort1");
    Edit_Passwort1 = CreatePasswordField(Label_Passwort1, "Edit_Passwort1");
    Label_Passwort2 = Named(new QLabel(QStringLiteral("Passwort wiederholen:"), this), "Label_Passwort2");
    Edit_Passwort2 = CreatePasswordField(Label_Passwort2, "Edit_Passwort2");
    CheckBox_ShowPassswort = Named(new QCheckBox(QStringLiteral("Passwort zeigen"), this), "CheckBox_ShowPassswort");

    QVBoxLayout *body = CreatePasswordDialogLayout(this, Panel_Title);
    body->addWidget(Label_Info);
    body->addSpacing(12);
    body->addWidget(Label_Passwort1);
    body->addWidget(Edit_Passwort1);
    body->addSpacing(8);
    body->addWidget(Label_Passwort2);
    body->addWidget(Edit_Passwort2);
    body->addSpacing(8);
    body->addWidget(CheckBox_ShowPassswort);
    body->addSpacing(14);
    body->addLayout(CreateOkCancelRow(this, Button_OK, Button_Cancel));

    connect(CheckBox_ShowPassswort, &QCheckBox::toggled, this,
            &TDLG_Passwortschutz::CheckBox_ShowPassswortClick);
    connect(Button_OK, &QPushButton::clicked, this, &TDLG_Passwortschutz::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog's copy of the password goes; the caller keeps the one it stored.
TDLG_Passwortschutz::~TDLG_Passwortschutz() { WipeSecret(FPassword); }

void TDLG_Passwortschutz::FormCreate()
{
    // Both fields show the current password, so OK without edits keeps it; an empty password
    // leaves both fields empty.
    Edit_Passwort1->setText(FPassword);
    Edit_Passwort2->setText(FPassword);
    CheckBox_ShowPassswort->setChecked(false);
    // Cleared so that the first showEvent puts the focus into the first field.
    FFirstStart = false;
}

void TDLG_Passwortschutz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window without caption may not get the keyboard at once: ask for it and put the caret
    // into the first field.
    if (!FFirstStart) {
        FFirstStart = true;
        activateWindow();
        Edit_Passwort1->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TDLG_Passwortschutz::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    DrawDialogBorder(this);
}

void TDLG_Passwortschutz::CheckBox_ShowPassswortClick()
{
    // One checkbox unmasks both fields together.
    const bool shown = CheckBox_ShowPassswort->isChecked();
    ShowPasswordText(Edit_Passwort1, shown);
    ShowPasswordText(Edit_Passwort2, shown);
}

bool TDLG_Passwortschutz::PasswordsMatch() const
{
    // Compared after trimming, so "abc " and "abc" match, and two empty or blank-only entries
    // match as the empty password.
    return Edit_Passwort1->text().trimmed() == Edit_Passwort2->text().trimmed();
}

void TDLG_Passwortschutz::Button_OKClick()
{
    if (!PasswordsMatch()) {
        MessageDlg(QStringLiteral("Die Passworteingaben sind nicht identisch!"),
                   TMsgDlgType::mtError, mbOKOnly, this);
        return;
    }
    // FPassword changes only here. Two empty entries give an empty string, which removes the
    // protection.
    FPassword = Edit_Passwort1->text().trimmed();
    accept();
}
