/*
 * Helpers that give the password dialogs their shared look. SetupPasswordDialog sets frame, font,
 * background and a centred position. CreateTitlePanel and CreateTitleLabel build the coloured
 * heading, and CreatePasswordDialogLayout stacks that panel over a body layout. The field helpers
 * switch a QLineEdit between hidden and shown text. The panel must exist before its labels and the
 * dialog layout, since both take it.
 */
#include "ui/safety/PasswordDialogLook.h"

#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The bullet's Unicode code point, written into the style sheet as a number.
constexpr int BulletCodePoint = 0x2022;

} // namespace

void SetupPasswordDialog(QDialog *dialog, QWidget *owner)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setFont(ArialFont(13));
    dialog->setAutoFillBackground(true);
    SetPaletteColor(dialog, QPalette::Window, DialogColor);
    // Gives the dialog its size first, since the centring below uses rect().
    dialog->adjustSize();
    // An explicit move keeps QDialog from placing the dialog over its owner when shown.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog->move(screen->geometry().center() - dialog->rect().center());
}

void DrawDialogBorder(QWidget *dialog)
{
    QPainter painter(dialog);
    painter.setPen(LineColor);
    // Shrinking by one pixel keeps the right and bottom lines of the one-pixel pen inside the
    // widget.
    painter.drawRect(dialog->rect().adjusted(0, 0, -1, -1));
}

QWidget *CreateTitlePanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Title"));
    panel->setAutoFillBackground(true);
    SetPaletteColor(panel, QPalette::Window, color);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(4);
    return panel;
}

QLabel *CreateTitleLabel(QWidget *panel, const char *name, const QString &text, bool title)
{
    auto *label = Named(new QLabel(text, panel), name);
    SetPaletteColor(label, QPalette::WindowText, Qt::white);
    if (title) {
        QFont font = ArialFont(16);
        font.setBold(true);
        label->setFont(font);
    }
    // Expects a panel from CreateTitlePanel, whose vertical layout stacks the labels in the order
    // they are added.
    panel->layout()->addWidget(label);
    return label;
}

QVBoxLayout *CreatePasswordDialogLayout(QDialog *dialog, QWidget *titlePanel)
{
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 16);
    body->setSpacing(4);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(1, 1, 1, 1); // inside the drawn border
    layout->setSpacing(0);
    layout->addWidget(titlePanel);
    layout->addLayout(body);
    // Fixes the dialog at its layout's size hint, so it cannot be resized but follows its
    // contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return body;
}

QLineEdit *CreatePasswordField(QLabel *label, const char *name)
{
    auto *edit = Named(new QLineEdit(label->parentWidget()), name);
    // The label's mnemonic then moves focus to the field.
    label->setBuddy(edit);
    SetPasswordFieldLook(edit);
    return edit;
}

QHBoxLayout *CreateOkCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel)
{
    ok = Named(new QPushButton(QStringLiteral("OK"), parent), "Button_OK");
    // Enter in a password field presses OK.
    ok->setDefault(true);
    cancel = Named(new QPushButton(QStringLiteral("Abbrechen"), parent), "Button_Cancel");
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : {ok, cancel}) {
        button->setFixedSize(88, 28);
        row->addWidget(button);
    }
    return row;
}

void SetPasswordFieldLook(QLineEdit *edit)
{
    // Styles differ in the character they hide a password behind; the style sheet fixes it.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(BulletCodePoint));
    edit->setFont(ArialFont(19));
    edit->setEchoMode(QLineEdit::Password);
    // The smaller type of "Passwort zeigen" must not make the dialog jump.
    edit->setFixedHeight(edit->sizeHint().height());
}

void ShowPasswordText(QLineEdit *edit, bool shown)
{
    // Hiding again gives 12-point bold rather than the first look of SetPasswordFieldLook; the
    // fixed height set there keeps the field's height.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(shown ? 10 : 12);
    font.setBold(!shown);
    edit->setFont(font);
    edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}
