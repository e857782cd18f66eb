/*
 * Builds the update-check dialog, fetches the version file through THttpGet and decides from it
 * whether the dialog is shown. The constructor starts the request under a wait cursor.
 * VersionFileFetched restores the cursor and reports a failed fetch, and CheckVersion fills the
 * labels and notes and answers whether the version differs. RunUpdateCheck creates the dialog
 * without showing it. On CheckFinished it either deletes the dialog or shows it modally, to be
 * deleted on close. FWaiting pairs the override cursor with one restore, whether the reply comes
 * first or the dialog is destroyed first.
 */
#include "ui/update/Unit_DLG_UpdateCheck.h"

#include "core/update/VersionFile.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/MakerAddresses.h"
#include "ui/controls/VLM_Utils.h"
#include "ui/platform/MessageDialogs.h"
#include "ui/update/DialConnectUnit.h"
#include "ui/update/HttpGet.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// Where the update server keeps the version file.
const QString VersionFilePath = QStringLiteral("/infos/morva.txt");

QUrl VersionFileUrl(const QString &host)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(VersionFilePath);
    return url;
}

} // namespace

TDLG_UpdateCheck::TDLG_UpdateCheck(QWidget *AOwner, const QString &host, int timeoutMs) : QDialog(AOwner)
{
    SetupDialogForm(this, "DLG_UpdateCheck", QStringLiteral("Update-Check"), 457, 425);
    CreateControls();
    Label_AppVersion->setText(QStringLiteral("Installierte Version: ") + ProgramVersionText);

    FRequest = new THttpGet(this);
    connect(FRequest, &THttpGet::Finished, this, &TDLG_UpdateCheck::VersionFileFetched);
    // Set before Get so that the destructor restores the cursor even if the dialog goes before any
    // reply.
    FWaiting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FRequest->Get(VersionFileUrl(host), timeoutMs);
}

TDLG_UpdateCheck::~TDLG_UpdateCheck()
{
    if (FWaiting)
        QApplication::restoreOverrideCursor();
}

void TDLG_UpdateCheck::CreateControls()
{
    CreateTitleBand(this, 60, QStringLiteral("Auf neue Version prüfen"));

    Label_AppVersion = Named(new QLabel(this), "Label_AppVersion");
    Label_AppVersion->setGeometry(16, 78, 425, 17);
    Label_UpdateVersion = Named(new QLabel(QStringLiteral("Aktuelle Version:"), this), "Label_UpdateVersion");
    Label_UpdateVersion->setGeometry(16, 100, 425, 17);

    Memo_UpdateInfo = Named(new QPlainTextEdit(this), "Memo_UpdateInfo");
    Memo_UpdateInfo->setGeometry(16, 150, 425, 218);
    Memo_UpdateInfo->setReadOnly(true);
    Memo_UpdateInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_UpdateInfo->setTabChangesFocus(true);
    Label_UpdateInfo = CreateFieldLabel(Memo_UpdateInfo, "Label_UpdateInfo", QStringLiteral("Informationen zum Update:"));

    Button_Help = CreateHelpButton(this, QRect(16, 384, 26, 25));
    Button_Website = CreateButton(this, "Button_Website", QStringLiteral("Webseite"), QRect(165, 384, 88, 25));
    Button_Download = CreateButton(this, "Button_Download", QStringLiteral("Download"), QRect(259, 384, 88, 25));
    Button_Download->setToolTip(QStringLiteral("Installationsdatei herunterladen"));
    Button_Close = CreateButton(this, "Button_Close", QStringLiteral("Schließen"), QRect(353, 384, 88, 25));
    ChainTabOrder({Memo_UpdateInfo, Button_Website, Button_Download, Button_Close, Button_Help});

    connect(Button_Help, &QPushButton::clicked, this, [] { ShowHelpTopic(1011); });
    connect(Button_Website, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(MorvaProductPage)); });
    connect(Button_Download, &QPushButton::clicked, this, &TDLG_UpdateCheck::Button_DownloadClick);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TDLG_UpdateCheck::VersionFileFetched(bool ok, const QString &text)
{
    // Cleared before any message box, so the cursor is restored once and the error shows with the
    // normal cursor.
    FWaiting = false;
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MessageDlg(QStringLiteral("Es konnte kein Update-Check durchgeführt werden!"), TMsgDlgType::mtError, mbOKOnly);
        // False lets RunUpdateCheck delete the dialog, since there is nothing to show.
        emit CheckFinished(false);
        return;
    }
    emit CheckFinished(CheckVersion(text));
}

bool TDLG_UpdateCheck::CheckVersion(const QString &text)
{
    const TVersionFile file = ParseVersionFile(text);
    // Without a version line the label keeps its bare caption.
    if (file.HasVersionLine)
        Label_UpdateVersion->setText(QStringLiteral("Aktuelle Version: ") + file.Version);
    Memo_UpdateInfo->setPlainText(file.Notes);
    // For the same version the message comes here, and the answer false keeps the dialog hidden.
    if (!file.IsDifferentVersion())
        MessageDlg(QStringLiteral("Ihre Programmversion ist aktuell."), TMsgDlgType::mtInformation, mbOKOnly);
    return file.IsDifferentVersion();
}

void TDLG_UpdateCheck::Button_DownloadClick()
{
    MessageDlg(QStringLiteral("Bitte beenden Sie nach dem Download das Programm Morva 1 und starten Sie die "
                              "geladene Installationsdatei."),
               TMsgDlgType::mtInformation, mbOKOnly, this);
    QDesktopServices::openUrl(QUrl(MorvaDownloadAddress));
}

void RunUpdateCheck(const QString &host)
{
    // The QPointer becomes null once the dialog is deleted, so a new check can start after the
    // previous one has ended either way.
    static QPointer<TDLG_UpdateCheck> running;
    if (running)
        return;
    if (!ConnectInternet()) {
        MessageDlg(QStringLiteral("Für den Update-Check ist eine Internet-Verbindung erforderlich!"),
                   TMsgDlgType::mtInformation, mbOKOnly);
        return;
    }
    // Without owner, as a window of its own; it goes when the check found nothing to show or
    // when the user closes it.
    auto *dialog = new TDLG_UpdateCheck(nullptr, host);
    running = dialog;
    // The dialog itself is the context, so the connection goes with it.
    QObject::connect(dialog, &TDLG_UpdateCheck::CheckFinished, dialog, [dialog](bool AUpdateOK) {
        if (!AUpdateOK) {
            dialog->deleteLater();
            return;
        }
        // Set only here: a dialog never shown is deleted by deleteLater above, and a shown one
        // when the user closes it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    });
}
