#pragma once

#include <QColor>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look the two password dialogs share: a window without caption and with a thin border,
// a coloured title panel, and password fields that hide their text behind • (U+2022).

// Frameless dialog in the dialog colour with Arial 13 pixels, placed in the middle of the
// owner's screen (not over the owner).
void SetupPasswordDialog(QDialog *dialog, QWidget *owner);
// Draws the thin border of a frameless dialog; call from its paintEvent.
void DrawDialogBorder(QWidget *dialog);
// A panel in the given colour holding white text; the caller adds the labels to its layout.
QWidget *CreateTitlePanel(QWidget *parent, const QColor &color);
// A white label for a title panel: the title in 16-pixel bold, other lines in the dialog font.
QLabel *CreateTitleLabel(QWidget *panel, const char *name, const QString &text, bool title);

// Lays out the title panel above a body with the dialog's margins; the caller fills the body.
QVBoxLayout *CreatePasswordDialogLayout(QDialog *dialog, QWidget *titlePanel);
// A password field beside its label, which names it; with the field's first look.
QLineEdit *CreatePasswordField(QLabel *label, const char *name);
// OK (the default button) and Abbrechen, right-aligned in a row.
QHBoxLayout *CreateOkCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel);

// The field's first look: Arial 19 pixels, regular, text hidden behind •.
void SetPasswordFieldLook(QLineEdit *edit);
// "Passwort zeigen": the text shown in 10-point regular type, or hidden again behind • in
// 12-point bold type.
void ShowPasswordText(QLineEdit *edit, bool shown);
