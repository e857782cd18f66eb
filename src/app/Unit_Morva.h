#pragma once

#include "controls/ImageList.h"
#include "data/ZDatabase.h"
#include "safety/SQLiteSecurity.h"
#include "settings/Settings.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QFrame;

// The main window: owns the database connection and the file-encryption component, shows the
// bookings of the open account and reaches every command. FormCreate runs the start-up steps;
// the destructor runs the shutdown steps once start-up has succeeded.
class TForm_Morva : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Morva(QWidget *parent = nullptr);
    ~TForm_Morva() override;

    // Start-up: folders, settings, password and decryption, connection, tables, view controls.
    // False when the program must end (the message, if any, has been shown).
    bool FormCreate();

    TZConnection ZConnection1;
    TFDSQLiteSecurity FDSQLiteSecurity1;
    TImageList ImageList_Logo;

public slots:
    void TB_KontenClick();
    void TB_ConfigClick();
    void TB_HelpClick();
    void TB_CloseClick();
    void mPasswortschutzClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateComponents();
    QToolBar *CreateToolBar();
    QWidget *CreateHeaderBand();
    QWidget *CreateStatusLine();
    QWidget *CreateSidePanel();
    void PrepareGrid();

    bool CreateFolder(const QString &path, const QString &failureMessage);
    void LoadSettings();
    void SaveSettings();
    QString AskPassword();
    bool DecryptAtStart();
    bool ConnectDatabase();
    void ZConnection1AfterConnect();
    void ResetViewControls();
    void EncryptAtEnd();
    void FormActivate();
    void FormDestroy();

    void ShowKontoHeader();
    void SetDefaultColWidths();
    void StretchLastColumn();
    void ClearBuchungen();

    bool FCreated = false;
    bool FFirstStart = false;
    bool FChangeLocked = false;
    TWindowPlacement FPlacement;

    QWidget *Panel_Back = nullptr;
    QToolBar *VLMToolBar_Morva = nullptr;
    QFrame *Panel_Konto = nullptr;
    QLabel *Image_Logo = nullptr;
    QLabel *Label_Konto = nullptr;
    QFrame *Panel_Status = nullptr;
    QLabel *Label_Status = nullptr;
    QFrame *Panel_Ansicht = nullptr;
    QFrame *Panel_Auswertung = nullptr;
    QCheckBox *CheckBox_Vorgemerkte = nullptr;
    QLineEdit *Edit_Suche = nullptr;
    QComboBox *ComboBox_Suche = nullptr;
    QCheckBox *CheckBox_Zeitraum = nullptr;
    QDateEdit *DateTimePicker_ZeitraumVom = nullptr;
    QDateEdit *DateTimePicker_ZeitraumBis = nullptr;
    QComboBox *ComboBox_Filter = nullptr;
    QTableWidget *StringGrid_Buchungen = nullptr;
    QTimer *Timer1 = nullptr;
};
