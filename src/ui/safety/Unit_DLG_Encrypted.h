#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt shown at start for an encrypted database file. It refuses a blank entry;
// after OK, GetPassword gives the entry without leading and trailing blanks.
class TDLG_Encrypted : public QDialog {
    Q_OBJECT
public:
    explicit TDLG_Encrypted(QWidget *aOwner);

    QString GetPassword() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateControls();
    void FormCreate();
    void CheckBox_ShowPassswortClick();
    void Button_OKClick();

    QWidget *Panel_Title = nullptr;
    QLabel *Label_Title = nullptr;
    QLabel *Label_Info = nullptr;
    QLabel *Label_Passwort = nullptr;
    QLineEdit *Edit_Passwort = nullptr;
    QCheckBox *CheckBox_ShowPassswort = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
    // Set once the first show has given the field the keyboard focus.
    bool FFirstStart = false;
};
