#include "ui/app/MorvaApplication.h"

#include "ui/controls/ImageList.h"
#include "ui/platform/MessageDialogs.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <exception>

TApplication::TApplication(int &argc, char **argv) : TFontConfigLoad(), QApplication(argc, argv)
{
    WaitForFontConfig();
    // The name only: a display name set here would be added to every window title on Linux
    // ("Neues Konto — Morva"), and each window's title is meant to stand as it is.
    setApplicationName(QStringLiteral("Morva"));
    setOrganizationName(QStringLiteral("Velmora"));
    // The desktop matches the windows to the installed menu entry and its icon.
    setDesktopFileName(QStringLiteral("de.velmora.morva"));
    setWindowIcon(QIcon(QPixmap::fromImage(CreateProgramSymbol(64))));
    // Qt's own texts (context menus, calendar, standard buttons) in German, like the program's.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // An exception must never run through Qt's event loop: it ends here, and the loop goes on.
    try {
        // Qt hands a key up the parents of its receiver inside this call, so the window's
        // preview sees each key once, before any control.
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
            if (auto *preview = dynamic_cast<TKeyPreview *>(static_cast<QWidget *>(receiver)->window()))
                preview->KeyPreview(static_cast<QKeyEvent *>(event));
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}
