#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QString>

#include <exception>
#include <functional>

class QDialog;
class QLabel;
class QPainter;
class QPainterPath;
class QPushButton;
class QRect;
class QWidget;

// The look and the small pieces the program's dialogs share.

QFont ArialFont(int pixelSize);
void SetPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// A fixed-size dialog with the client size given, the light grey background and Arial 13
// pixels, centred on the screen.
void SetupDialogForm(QDialog *form, const char *name, const QString &caption, int width, int height);

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The title band across the top of a dialog: white text on the accent blue, the title in 16
// pixels and, when given, a line below it in the dialog font.
QWidget *CreateTitleBand(QDialog *form, int height, const QString &title, const QString &subtitle = QString());

// Tab moves through the widgets in the order given.
void ChainTabOrder(const QList<QWidget *> &order);
// The wanted state is written only when it differs, so a button does not flicker. A button that
// holds its window's focus hands it to focusFallback when it is disabled; left to Qt, the focus
// would move on along the tab order, where the next enabled control may be Cancel.
void SetEnabledState(QPushButton *button, bool enabled, QWidget *focusFallback = nullptr);

// A label standing above its field; it names the field for screen readers.
QLabel *CreateFieldLabel(QWidget *field, const char *name, const QString &caption);
// A text button. Enter in a field presses no button by accident: only a button made the
// default explicitly answers it. Enter on the focused button presses that button.
QPushButton *CreateButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
// A small button that shows only a symbol; its hint also names it for screen readers.
QPushButton *CreateSymbolButton(QWidget *parent, const char *name, const QIcon &symbol, const QString &hint,
                                const QRect &geometry);
// The help button of a dialog: the help symbol without a hint, named "Hilfe" for screen readers.
QPushButton *CreateHelpButton(QWidget *parent, const QRect &geometry);

// A symbol drawn on a 16-unit grid, for normal and double density.
QIcon DrawSymbol(const std::function<void(QPainter &)> &draw);

// The block arrow of the move symbols on the 16-unit grid: tip, base of the head and end of the
// shaft as heights.
QPainterPath ArrowShape(qreal tip, qreal base, qreal end);

// The symbols of the picture buttons, drawn once per run and shared: the pixmap cache keeps an
// icon's pictures under its pixmaps' keys, so drawing them again for every dialog would add new
// entries on every open.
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
