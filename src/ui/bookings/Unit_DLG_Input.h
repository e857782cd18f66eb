#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line text prompt: the list editor asks with it for a new or changed entry. OK closes
// only when the text holds more than blanks.
class TDLG_Input : public QDialog {
    Q_OBJECT
public:
    TDLG_Input(QWidget *aOwner, const QString &aCaption, const QString &aLabelText, const QString &aInputText);

    // The text without leading and trailing blanks and control characters.
    QString GetInputText() const;

private:
    void Button_OKClick();

    QLabel *Label_Input = nullptr;
    QLineEdit *Edit_Input = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
};
