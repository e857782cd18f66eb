/*
 * Shows the account and booking counts and the file size of the session's database, and compacts
 * the file on request. The constructor builds the controls and fills the labels. A compaction
 * disables both buttons, blocks closing through FCompacting, reports the size before and after,
 * and then refills the labels.
 */
#include "ui/safety/Unit_DLG_DBInfos.h"

#include "core/data/Unit_Func.h"
#include "core/safety/DatabaseInfo.h"
#include "core/session/DatabaseSession.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/VLM_Utils.h"
#include "ui/platform/MessageDialogs.h"
#include "ui/platform/WaitWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Left edges of the two columns, which both use GroupWidth.
constexpr int LeftGroup = 16;
constexpr int RightGroup = 248;
constexpr int GroupWidth = 200;

} // namespace

TDLG_DBInfos::TDLG_DBInfos(QWidget *AOwner, TDatabaseSession &aSession) : QDialog(AOwner), FSession(aSession)
{
    SetupDialogForm(this, "DLG_DBInfos", QStringLiteral("Datenbank"), 464, 270);
    CreateControls();
    ShowDatabaseInfo();
}

void TDLG_DBInfos::CreateControls()
{
    CreateTitleBand(this, 66, QStringLiteral("Datenbank"), QStringLiteral("Informationen und Optimierung"));

    CreateGroupHeading("Label_Datenbestand", QStringLiteral("Datenbestand"), LeftGroup);
    Label_Konten = Named(new QLabel(this), "Label_Konten");
    Label_Buchungen = Named(new QLabel(this), "Label_Buchungen");
    Label_DBSize = Named(new QLabel(this), "Label_DBSize");
    // The three labels stack 22 pixels apart, at y 116, 138 and 160.
    int top = 116;
    for (QLabel *label : {Label_Konten, Label_Buchungen, Label_DBSize}) {
        label->setGeometry(LeftGroup, top, GroupWidth, 17);
        top += 22;
    }

    CreateGroupHeading("Label_Optimierung_Titel", QStringLiteral("Optimierung"), RightGroup);
    Label_Optimierung = Named(new QLabel(QStringLiteral("Komprimieren Sie die Datenbank, um ungenutzten "
                                                        "Speicherplatz freizugeben und die Daten neu zu ordnen."),
                                         this),
                              "Label_Optimierung");
    Label_Optimierung->setWordWrap(true);
    Label_Optimierung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Optimierung->setGeometry(RightGroup, 114, GroupWidth, 68);
    Button_Vacuum = CreateButton(this, "Button_Vacuum", QStringLiteral("Datenbank komprimieren"),
                                 QRect(RightGroup, 188, 160, 25));

    Button_Help = CreateHelpButton(this, QRect(16, 229, 26, 25));
    Button_Close = CreateButton(this, "Button_Close", QStringLiteral("Schließen"), QRect(360, 229, 88, 25));
    ChainTabOrder({Button_Vacuum, Button_Close, Button_Help});

    connect(Button_Vacuum, &QPushButton::clicked, this, &TDLG_DBInfos::Button_VacuumClick);
    connect(Button_Help, &QPushButton::clicked, this, [] { ShowHelpTopic(1007); });
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TDLG_DBInfos::CreateGroupHeading(const char *name, const QString &caption, int left)
{
    // The heading sits at y 80 and its line at y 102, both at the column's left edge.
    auto *heading = Named(new QLabel(caption, this), name);
    heading->setFont(ArialFont(15));
    SetPaletteColor(heading, QPalette::WindowText, AccentBlue);
    heading->adjustSize();
    heading->move(left, 80);
    auto *line = new QFrame(this);
    line->setGeometry(left, 102, GroupWidth, 1);
    // A 1-pixel frame filled with the window colour LineColor draws the rule under the heading.
    line->setAutoFillBackground(true);
    SetPaletteColor(line, QPalette::Window, LineColor);
}

QString TDLG_DBInfos::GetDatabaseFileSize() const
{
    const std::optional<qint64> size = DatabaseFileSize(FSession.DatabaseFileName());
    return size ? FormatFileSize(*size) : QString();
}

void TDLG_DBInfos::ShowDatabaseInfo()
{
    // The captions are set first, so the labels still show them when the counts can't be read. The
    // size caption gets an empty value when there is no file.
    Label_Konten->setText(QStringLiteral("Konten: "));
    Label_Buchungen->setText(QStringLiteral("Buchungen: "));
    Label_DBSize->setText(QStringLiteral("Größe der Datenbank: "));
    if (const std::optional<TDatabaseCounts> counts = ReadDatabaseCounts(FSession.Connection())) {
        Label_Konten->setText(QStringLiteral("Konten: ") + counts->Konten);
        Label_Buchungen->setText(QStringLiteral("Buchungen: ") + counts->Buchungen);
    }
    Label_DBSize->setText(QStringLiteral("Größe der Datenbank: ") + GetDatabaseFileSize());
}

void TDLG_DBInfos::SetButtonsEnabled(bool enabled)
{
    Button_Vacuum->setEnabled(enabled);
    Button_Close->setEnabled(enabled);
}

void TDLG_DBInfos::Button_VacuumClick()
{
    if (MessageDlg(QStringLiteral("Soll der ungenutzte Speicherplatz jetzt freigegeben werden?"),
                   TMsgDlgType::mtConfirmation, mbYesNo, this)
        != mbYes)
        return;
    // Both buttons go off and reject is blocked until the compaction returns, so the dialog cannot
    // be closed while it runs.
    SetButtonsEnabled(false);
    FCompacting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read before compaction, for the before-and-after report.
    const QString before = GetDatabaseFileSize();
    bool compacted = false;
    // Only a std::exception from Compact counts as a failure. It is caught here and reported by
    // the error box below.
    try {
        RunWithWaitWindow(QStringLiteral("Die Datenbank wird komprimiert …"), [this] { FSession.Compact(); });
        compacted = true;
    } catch (const std::exception &) {
    }
    // The cursor goes back to normal before either message box appears.
    QApplication::restoreOverrideCursor();
    FCompacting = false;
    if (compacted)
        MessageDlg(QStringLiteral("Der ungenutzte Speicherplatz wurde freigegeben.\r\n\r\nUrsprüngliche Größe: ")
                       + before + QStringLiteral("\r\nAktuelle Größe: ") + GetDatabaseFileSize(),
                   TMsgDlgType::mtInformation, mbOKOnly, this);
    else
        MessageDlg(QStringLiteral("Fehler beim Freigeben von Speicherplatz!"), TMsgDlgType::mtError, mbOKOnly, this);
    SetButtonsEnabled(true);
    // The labels are refreshed through RunCommand so they show the new size.
    RunCommand([this] { ShowDatabaseInfo(); });
}

// Escape and the window's close button wait while the file is being compacted.
void TDLG_DBInfos::reject()
{
    if (!FCompacting)
        QDialog::reject();
}
