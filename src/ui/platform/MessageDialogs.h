#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program is built here: the standard dialogs (error, warning,
// information, confirmation) with their German captions and button texts, and the plain
// boxes of ShowMessageBox. Tests install a responder that records and answers each box
// instead of showing it.

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons and results; the values are those of the Windows message box.
enum TMsgButton : int { mbOK = 1, mbCancel = 2, mbYes = 6, mbNo = 7 };
using TMsgButtons = int; // a set of TMsgButton bits, see ButtonBit
constexpr int ButtonBit(TMsgButton b) { return 1 << int(b); }
constexpr TMsgButtons mbOKOnly = ButtonBit(mbOK);
constexpr TMsgButtons mbOKCancel = ButtonBit(mbOK) | ButtonBit(mbCancel);
constexpr TMsgButtons mbYesNo = ButtonBit(mbYes) | ButtonBit(mbNo);
constexpr TMsgButtons mbYesNoCancel = ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel);

struct TMessageBox {
    TMsgDlgType Kind = TMsgDlgType::mtCustom;
    QString Caption;
    QString Text;
    TMsgButtons Buttons = mbOKOnly;
};

using TMessageResponder = std::function<int(const TMessageBox &)>;

// Installs (or with an empty function removes) the responder that answers boxes in tests.
void SetMessageResponder(TMessageResponder responder);

// Shows a box modally over parent (or the active window) and returns the button pressed.
int ShowBox(QWidget *parent, const TMessageBox &box);

// The standard dialog of a kind: caption "Fehler", "Warnung", "Informationen" or
// "Bestätigen", the kind's icon, buttons "OK", "Abbrechen", "&Ja", "&Nein".
int MessageDlg(const QString &text, TMsgDlgType kind, TMsgButtons buttons, QWidget *parent = nullptr);

// The application's default error display: a box with the error's text. Errors that no command
// catches end here; only the current command ends.
void ShowException(const QString &message);
