#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The password protection dialog: the password is typed twice, the fields start with the
// current password. On OK with matching entries GetPassword answers the new password (trimmed;
// two empty entries remove the protection); the caller stores it, and the file itself is
// encrypted with it when the program ends.
class TDLG_Passwortschutz : public QDialog {
    Q_OBJECT
public:
    TDLG_Passwortschutz(QWidget *aOwner, const QString &aPassword);
    ~TDLG_Passwortschutz() override;

    // The password after the dialog: the confirmed entry after OK, the current one otherwise.
    QString GetPassword() const { return FPassword; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateControls();
    void FormCreate();
    void CheckBox_ShowPassswortClick();
    void Button_OKClick();
    bool PasswordsMatch() const;

    QWidget *Panel_Title = nullptr;
    QLabel *Label_Title = nullptr;
    QLabel *Label_Info = nullptr;
    QLabel *Label_Passwort1 = nullptr;
    QLineEdit *Edit_Passwort1 = nullptr;
    QLabel *Label_Passwort2 = nullptr;
    QLineEdit *Edit_Passwort2 = nullptr;
    QCheckBox *CheckBox_ShowPassswort = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
    // Set once the first show has given the first field the keyboard focus.
    bool FFirstStart = false;
    QString FPassword;
};
