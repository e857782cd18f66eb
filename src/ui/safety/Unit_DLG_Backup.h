#pragma once

#include "core/safety/DatabaseBackup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
class TDatabaseSession;

// The backup dialog: the user chooses the backup folder, writes the copy of the database file
// there or restores the database from it. The dialog starts with the backup folder and the time
// of the last backup and answers both afterwards, for the caller to store, also when it was
// cancelled after an action: the folder counts once an action was confirmed. After a restore
// (Restored) the caller ends the program through its normal shutdown; the connection is closed
// by then.
class TDLG_Backup : public QDialog {
    Q_OBJECT
public:
    TDLG_Backup(QWidget *aOwner, TDatabaseSession &aSession, const QString &aBackupPath,
                const QString &aBackupDate);

    QString GetBackupPath() const { return FBackupPath; }
    QString GetBackupDate() const { return FBackupDate; }
    bool Restored() const { return FRestored; }

private:
    void CreateControls();
    void FormCreate();
    void Timer1Timer();
    void Button_BackupPathClick();
    void Button_BackupClick();
    void Button_RestoreClick();
    void Button_HelpClick();
    bool BackupDatabase();
    bool RestoreDatabase();
    // Shows the message of a failed backup or restore.
    void ShowFailure(TBackupOutcome outcome);

    TDatabaseSession &FSession;
    QString FBackupPath;
    QString FBackupDate;
    bool FRestored = false;

    QWidget *Panel_Title = nullptr;
    QLabel *Label_Title = nullptr;
    QLabel *Label_Subtitle = nullptr;
    QLabel *Label_Info = nullptr;
    QLabel *Label_BackupPath = nullptr;
    QLineEdit *Edit_BackupPath = nullptr;
    QPushButton *Button_BackupPath = nullptr;
    QLabel *Label_LastBackup = nullptr;
    QLabel *Label_BackupDate = nullptr;
    QPushButton *Button_Help = nullptr;
    QPushButton *Button_Backup = nullptr;
    QPushButton *Button_Restore = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QTimer *Timer1 = nullptr;
};
