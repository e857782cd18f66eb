/*
 * Builds the about dialog from absolutely placed controls: the constructor creates and positions
 * every label, link and the OK button, chains the tab order, then calls FormCreate to fill in the
 * symbol, title, version and credit texts. Controls whose text comes later are sized again once it
 * is set, because their placement depends on it. Clicking the licence link opens a help topic; the
 * mail and web labels carry their own targets.
 */
#include "ui/app/Unit_DLG_Info.h"

#include "core/update/VersionFile.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/MakerAddresses.h"
#include "ui/controls/VLMLinkLabel.h"
#include "ui/controls/VLMMailLabel.h"
#include "ui/controls/VLMUrlLabel.h"
#include "ui/controls/VLM_Utils.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

const QString TDLG_Info::CreditText =
    QStringLiteral("Copyright © Velmora. Alle Rechte vorbehalten.");
const QString TDLG_Info::NoticeText = QStringLiteral(
    "Dieses Programm wird ohne Gewähr bereitgestellt. Velmora haftet nicht für Schäden "
    "oder Datenverluste, die aus seiner Nutzung entstehen. Bitte sichern Sie Ihre Daten "
    "regelmäßig.");

namespace {

// Creates a T under parent, names it and sets a non-empty text. It then sizes the widget to that
// text before moving it, so a text set later leaves the widget at its old size until adjustSize
// runs again.
template <typename T>
T *PlacedAt(QWidget *parent, const char *name, int x, int y, const QString &text = QString()) {
    auto *widget = Named(new T(parent), name);
    if (!text.isEmpty())
        widget->setText(text);
    widget->adjustSize();
    widget->move(x, y);
    return widget;
}

} // namespace

TDLG_Info::TDLG_Info(QWidget *aOwner) : QDialog(aOwner) {
    SetupDialogForm(this, "DLG_Info", QStringLiteral("Information"), 409, 321);

    Image_Symbol = Named(new QLabel(this), "Image_Symbol");
    Image_Symbol->setGeometry(16, 24, 64, 64);
    Image_Symbol->setAccessibleName(QStringLiteral("Morva 1"));

    Label_Title = Named(new QLabel(this), "Label_Title");
    Label_Title->setFont(ArialFont(24));
    SetPaletteColor(Label_Title, QPalette::WindowText, AccentBlue);
    Label_Title->move(104, 24);
    Label_Version = Named(new QLabel(this), "Label_Version");
    Label_Version->move(104, 55);
    Label1 = PlacedAt<QLabel>(this, "Label1", 0, 55, QStringLiteral("Für Windows 7/8/10/11"));
    // Right-aligns the label so that its right edge stays at x 393: it is first placed at 0 only
    // so that adjustSize yields its width. A width of 150 puts it at x 243.
    Label1->move(393 - Label1->width(), 55);
    Label_Credit = Named(new QLabel(this), "Label_Credit");
    Label_Credit->setFont(ArialFont(12));
    Label_Credit->move(104, 81);

    // Word wrap inside the fixed 385 x 64 area lets the long notice break across lines; it is not
    // sized to its text.
    Label_Hinweis = Named(new QLabel(NoticeText, this), "Label_Hinweis");
    Label_Hinweis->setFont(ArialFont(12));
    Label_Hinweis->setWordWrap(true);
    Label_Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Hinweis->setGeometry(16, 121, 385, 64);

    Label2 = PlacedAt<QLabel>(this, "Label2", 16, 199, QStringLiteral("Bitte lesen Sie auch die"));
    LinkLabel_Lizenz = PlacedAt<TVLMLinkLabel>(this, "LinkLabel_Lizenz", 160, 199,
                                               QStringLiteral("Lizenzvereinbarung"));
    connect(LinkLabel_Lizenz, &TVLMLinkLabel::Click, this, &TDLG_Info::LinkLabel_LizenzClick);

    Label3 = PlacedAt<QLabel>(this, "Label3", 16, 240, QStringLiteral("E-Mail:"));
    MailLabel_Mail = PlacedAt<TVLMMailLabel>(this, "MailLabel_Mail", 63, 240);
    // The label keeps the mailto: target apart from the shown address, so the visible text has no
    // scheme prefix.
    MailLabel_Mail->MailAdress = QStringLiteral("mailto:") + VelmoraMailAddress;
    MailLabel_Mail->setText(VelmoraMailAddress);
    MailLabel_Mail->setToolTip(QStringLiteral("Nachricht an Velmora"));
    MailLabel_Mail->adjustSize();

    Label4 = PlacedAt<QLabel>(this, "Label4", 16, 262, QStringLiteral("Internet:"));
    UrlLabel_Internet = PlacedAt<TVLMUrlLabel>(this, "UrlLabel_Internet", 69, 262);
    UrlLabel_Internet->Url = VelmoraWebAddress;
    UrlLabel_Internet->setText(VelmoraWebAddress);
    UrlLabel_Internet->setToolTip(QStringLiteral("Velmora-Online"));
    UrlLabel_Internet->adjustSize();

    Button_OK = CreateButton(this, "Button_OK", QStringLiteral("OK"), QRect(318, 280, 75, 25));
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Escape closes the dialog through QDialog's reject, as a cancel button would.

    ChainTabOrder({Button_OK, LinkLabel_Lizenz, MailLabel_Mail, UrlLabel_Internet});
    // FormCreate needs every label to exist, and it resizes each one after setting its text.
    FormCreate();
    Button_OK->setFocus();
}

void TDLG_Info::FormCreate() {
    // The symbol is drawn at 64 pixels to match the 64 x 64 geometry given to Image_Symbol.
    Image_Symbol->setPixmap(QPixmap::fromImage(CreateProgramSymbol(64)));
    Label_Title->setText(QStringLiteral("Morva 1"));
    Label_Title->adjustSize();
    Label_Version->setText(QStringLiteral("Version ") + ProgramVersionText);
    Label_Version->adjustSize();
    Label_Credit->setText(CreditText);
    Label_Credit->adjustSize();
}

void TDLG_Info::LinkLabel_LizenzClick() {
    ShowHelpTopic(1013);
}
