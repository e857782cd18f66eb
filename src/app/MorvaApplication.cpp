#include "app/MorvaApplication.h"

#include "platform/MessageDialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Morva"));
    setApplicationDisplayName(QStringLiteral("Morva"));
    setOrganizationName(QStringLiteral("Velmora"));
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
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

void TApplication::ShowException(const QString &message)
{
    MessageDlg(message, TMsgDlgType::mtError, mbOKOnly);
}
