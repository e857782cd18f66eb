#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TVLMLinkLabel;
class TVLMMailLabel;
class TVLMUrlLabel;

// The about dialog: program name, version, credit line, liability notice and links to the
// licence agreement, the maker's mail address and web site.
class TDLG_Info : public QDialog {
    Q_OBJECT
public:
    explicit TDLG_Info(QWidget *aOwner);

    // The credit line and the liability notice shown under the version.
    static const QString CreditText;
    static const QString NoticeText;

private:
    void FormCreate();
    void LinkLabel_LizenzClick();

    QLabel *Image_Symbol;
    QLabel *Label_Title;
    QLabel *Label_Version;
    QLabel *Label1;
    QLabel *Label_Credit;
    QLabel *Label_Hinweis;
    QLabel *Label2;
    TVLMLinkLabel *LinkLabel_Lizenz;
    QLabel *Label3;
    TVLMMailLabel *MailLabel_Mail;
    QLabel *Label4;
    TVLMUrlLabel *UrlLabel_Internet;
    QPushButton *Button_OK;
};
