#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class THttpGet;

// The longest the update check waits for the version file.
constexpr int UpdateCheckTimeout = 15000;

// The update check: asks the update server for the version number of the current release and,
// when it differs from the program's, shows both numbers with the release notes and offers the
// download and the product page. The check runs while the program goes on and painting.
class TDLG_UpdateCheck : public QDialog {
    Q_OBJECT
public:
    // Starts the check against host ("name" or "name:port"). The messages of the check are shown
    // as it ends; then CheckFinished follows once.
    TDLG_UpdateCheck(QWidget *AOwner, const QString &host, int timeoutMs = UpdateCheckTimeout);
    ~TDLG_UpdateCheck() override;

signals:
    // AUpdateOK: a different version was found and the dialog should be shown.
    void CheckFinished(bool AUpdateOK);

private:
    void CreateControls();
    void VersionFileFetched(bool ok, const QString &text);
    // Shows the version file; answers whether it names a different version.
    bool CheckVersion(const QString &text);
    void Button_DownloadClick();

    THttpGet *FRequest = nullptr;
    bool FWaiting = false;

    QLabel *Label_AppVersion = nullptr;
    QLabel *Label_UpdateVersion = nullptr;
    QLabel *Label_UpdateInfo = nullptr;
    QPlainTextEdit *Memo_UpdateInfo = nullptr;
    QPushButton *Button_Help = nullptr;
    QPushButton *Button_Website = nullptr;
    QPushButton *Button_Download = nullptr;
    QPushButton *Button_Close = nullptr;
};

// The main window's update-check command: without a connection it says that one is needed;
// otherwise it starts a check against host and shows the dialog modally once the check has
// found a different version. It returns at once; while a check runs, the command does nothing.
void RunUpdateCheck(const QString &host);
