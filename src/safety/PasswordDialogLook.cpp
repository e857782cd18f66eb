/*
 * Gives the password dialogs one shared look: a frameless light-grey window centred on its owner's
 * screen, a thin grey border, a coloured title panel with white labels, and Arial password fields
 * that hide the text behind bullets. SetupPasswordDialog sizes the dialog with adjustSize before
 * it centres it, so it belongs after the dialog's content is built. DrawDialogBorder opens a
 * QPainter on the dialog, so it can only be called from that dialog's paint event.
 * CreateTitleLabel adds to the panel's layout, which CreateTitlePanel provides.
 */
#include "safety/PasswordDialogLook.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace {

const QColor DialogColor(241, 241, 241);
const QColor BorderColor(0xAD, 0xAD, 0xAD);
constexpr int BulletCodePoint = 0x2022;

// Pixel sizes, not point sizes, so the text is equally large whatever the screen's dpi.
QFont Arial(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

// Changes one role of a copy of the palette and sets the copy back, so every other role keeps its
// value.
void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

void SetupPasswordDialog(QDialog *dialog, QWidget *owner)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setFont(Arial(13));
    dialog->setAutoFillBackground(true);
    SetColor(dialog, QPalette::Window, DialogColor);
    // The size must be final before the move, because the centring uses rect().center().
    dialog->adjustSize();
    // An explicit move keeps QDialog from placing the dialog over its owner when shown.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without any screen the dialog stays where Qt puts it.
    if (screen)
        dialog->move(screen->geometry().center() - dialog->rect().center());
}

void DrawDialogBorder(QWidget *dialog)
{
    QPainter painter(dialog);
    painter.setPen(BorderColor);
    // A 1-pixel pen draws one pixel beyond the rectangle's right and bottom edges; shrinking by
    // one keeps the border inside the widget.
    painter.drawRect(dialog->rect().adjusted(0, 0, -1, -1));
}

QWidget *CreateTitlePanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Title"));
    panel->setAutoFillBackground(true);
    SetColor(panel, QPalette::Window, color);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(4);
    return panel;
}

QLabel *CreateTitleLabel(QWidget *panel, const char *name, const QString &text, bool title)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    SetColor(label, QPalette::WindowText, Qt::white);
    if (title) {
        QFont font = Arial(16);
        font.setBold(true);
        label->setFont(font);
    }
    // Relies on the QVBoxLayout that CreateTitlePanel gives the panel.
    panel->layout()->addWidget(label);
    return label;
}

void SetPasswordFieldLook(QLineEdit *edit)
{
    // Styles differ in the character they hide a password behind; the style sheet fixes it.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(BulletCodePoint));
    edit->setFont(Arial(19));
    edit->setEchoMode(QLineEdit::Password);
    // The smaller type of "Passwort zeigen" must not make the dialog jump.
    edit->setFixedHeight(edit->sizeHint().height());
}

void ShowPasswordText(QLineEdit *edit, bool shown)
{
    QFont font(QStringLiteral("Arial"));
    // Shown text uses smaller, regular type and hidden bullets larger, bold type; the fixed height
    // from SetPasswordFieldLook stops the field from changing size.
    font.setPointSize(shown ? 10 : 12);
    font.setBold(!shown);
    edit->setFont(font);
    edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}
