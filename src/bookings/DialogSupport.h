#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

#include <exception>

class QDialog;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

// The look and the small pieces shared by the booking editor, the list editor and the prompt.

QFont ArialFont(int pixelSize);

// A fixed-size dialog with the client size given, the light grey background and Arial 13
// pixels, centred on the screen.
void SetupDialogForm(QDialog *form, const char *name, const QString &caption, int width, int height);

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label standing above its field; it names the field for screen readers.
QLabel *CreateFieldLabel(QWidget *field, const char *name, const QString &caption);
// A text button. Enter in a field presses no button by accident: only a button made the
// default explicitly answers it.
QPushButton *CreateButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
// A small button that shows only a symbol; its hint also names it for screen readers.
QPushButton *CreateSymbolButton(QWidget *parent, const char *name, const QIcon &symbol, const QString &hint,
                                const QRect &geometry);

// The symbols of the picture buttons, drawn for normal and double density.
QIcon ListSymbol();
QIcon AddSymbol();
QIcon EditSymbol();
QIcon UpSymbol();
QIcon DownSymbol();
QIcon DeleteSymbol();

// Runs one command of a dialog. A database error ends only this command and is shown in the
// application's error display; the dialog stays open with what the user entered.
void ReportCommandError(const std::exception &error);
template <typename F>
void RunCommand(F &&command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportCommandError(error);
    }
}
