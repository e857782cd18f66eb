#include "app/MorvaApplication.h"

#include "platform/MessageDialogs.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Morva"));
    setApplicationDisplayName(QStringLiteral("Morva"));
    setOrganizationName(QStringLiteral("Velmora"));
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
