/*
 * Answers the database session's start-up questions through modal dialogs owned by FOwner: the
 * password prompt, whether to protect an unprotected file again, error boxes, and long work under
 * the wait cursor and wait window. Each call builds its dialog on the stack, so no state is kept
 * between calls.
 */
#include "ui/safety/SessionDialogs.h"

#include "ui/platform/MessageDialogs.h"
#include "ui/platform/WaitWindow.h"
#include "ui/safety/Unit_DLG_Encrypted.h"
#include "ui/safety/Unit_DLG_Passwortschutz.h"

#include <QGuiApplication>
#include <QScopeGuard>

QString UnprotectedNotice()
{
    return QStringLiteral("Morva 1 wurde beim letzten Mal nicht ordnungsgemäß beendet. Die Datenbank ist "
                          "deshalb zurzeit nicht verschlüsselt und nicht durch ein Passwort geschützt.\r\n\r\n"
                          "Möchten Sie die Datenbank wieder durch ein Passwort schützen? Wählen Sie \"Nein\", "
                          "um ohne Passwortschutz fortzufahren.");
}

// Empty after Cancel. The prompt refuses a blank OK, so an empty result means no password was
// given.
QString TSessionDialogs::AskPassword()
{
    TDLG_Encrypted dialog(FOwner);
    return dialog.exec() == QDialog::Accepted ? dialog.GetPassword() : QString();
}

std::optional<QString> TSessionDialogs::AskProtectAgain()
{
    // A box or dialog ended without the user's answer (a quit signal ends every loop) decides
    // nothing.
    const int answer = MessageDlg(UnprotectedNotice(), TMsgDlgType::mtWarning, mbYesNo);
    if (answer != mbYes && answer != mbNo)
        return std::nullopt;
    // No keeps the file unprotected and is answered as an empty password, as is a cancelled
    // protection dialog below.
    if (answer == mbNo)
        return QString();
    TDLG_Passwortschutz dialog(FOwner, QString());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // accept and reject hide the dialog, so a dialog still visible after exec had its loop ended
    // from outside and gives no answer.
    if (dialog.isVisible())
        return std::nullopt;
    return accepted ? dialog.GetPassword() : QString();
}

void TSessionDialogs::ShowError(const QString &message) { MessageDlg(message, TMsgDlgType::mtError, mbOKOnly); }

void TSessionDialogs::RunLong(const QString &text, const std::function<void()> &work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor also when the work throws.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    RunWithWaitWindow(text, work);
}
