#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TDatabaseSession;

// The database information: how many accounts and bookings the database holds and how large
// its file is, and the compaction of the file. The compaction runs on a worker behind the wait
// window, so that the program keeps painting however large the file is.
class TDLG_DBInfos : public QDialog {
    Q_OBJECT
public:
    // Fills the labels at once from the session's connection and file; an error of the count
    // query reaches the caller.
    TDLG_DBInfos(QWidget *AOwner, TDatabaseSession &aSession);

    // The file's size as FormatFileSize gives it; empty when there is no file.
    QString GetDatabaseFileSize() const;

protected:
    void reject() override;

private:
    void CreateControls();
    // A group heading with the line under it.
    void CreateGroupHeading(const char *name, const QString &caption, int left);
    void ShowDatabaseInfo();
    void Button_VacuumClick();
    void SetButtonsEnabled(bool enabled);

    TDatabaseSession &FSession;
    bool FCompacting = false;

    QLabel *Label_Konten = nullptr;
    QLabel *Label_Buchungen = nullptr;
    QLabel *Label_DBSize = nullptr;
    QLabel *Label_Optimierung = nullptr;
    QPushButton *Button_Vacuum = nullptr;
    QPushButton *Button_Help = nullptr;
    QPushButton *Button_Close = nullptr;
};
