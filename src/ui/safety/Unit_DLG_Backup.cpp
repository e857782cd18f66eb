/*
 * Lets the user pick a backup folder, copy the database there, or restore it from there. The
 * session does the file work, while this dialog asks for confirmation, shows the hourglass and
 * wait window, and turns each TBackupOutcome into a message. A timer enables the backup and
 * restore buttons only while the folder field holds a path. FBackupPath is taken from the field
 * each time an action is confirmed, and FBackupDate changes only after a successful backup, so the
 * caller can read both even after Cancel.
 */
#include "ui/safety/Unit_DLG_Backup.h"

#include "core/session/DatabaseSession.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/VLM_Utils.h"
#include "ui/platform/MessageDialogs.h"
#include "ui/platform/WaitWindow.h"
#include "ui/safety/PasswordDialogLook.h"

#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int HelpTopicBackup = 1009;
const QColor TitleColor(44, 88, 154);
const QColor PathColor(248, 240, 224);

const QString Causes = QStringLiteral("\n\nMögliche Ursachen:\n- Kein Datenträger vorhanden\n"
                                      "- Datenträger ist schreibgeschützt\n- Es fehlen die nötigen Zugriffsrechte");

// Gives the error text for a failed outcome. Done and OtherPassword are not failures here and give
// an empty string. The file-system failures append the list of possible causes.
QString FailureText(TBackupOutcome outcome)
{
    switch (outcome) {
    case TBackupOutcome::SameFolder:
        return QStringLiteral("Backup- und Datenverzeichnis dürfen nicht identisch sein!");
    case TBackupOutcome::FolderNotCreated:
        return QStringLiteral("Verzeichnis für die Datensicherung konnte nicht angelegt werden!") + Causes;
    case TBackupOutcome::DataFolderMissing:
        return QStringLiteral("Datenverzeichnis wurde nicht gefunden!");
    case TBackupOutcome::OldCopyNotReplaced:
        return QStringLiteral("Fehler beim Entfernen alter Sicherungsdaten!") + Causes;
    case TBackupOutcome::CopyFailed:
        return QStringLiteral("Fehler beim Kopieren der Sicherungsdaten!") + Causes;
    case TBackupOutcome::NoBackup:
        return QStringLiteral("Es wurden keine gesicherten Daten gefunden!");
    case TBackupOutcome::CopyDamaged:
        return QStringLiteral("Die gesicherten Daten sind beschädigt und können nicht wiederhergestellt "
                              "werden! Die aktuellen Daten bleiben unverändert.");
    case TBackupOutcome::CopyForeign:
        return QStringLiteral("Die gesicherten Daten sind keine Datenbank von Morva 1 und können nicht "
                              "wiederhergestellt werden! Die aktuellen Daten bleiben unverändert.");
    case TBackupOutcome::RestoreFailed:
        return QStringLiteral("Fehler beim Wiederherstellen der Daten!") + Causes;
    case TBackupOutcome::Done:
    case TBackupOutcome::OtherPassword:
        break;
    }
    return QString();
}

// The restore of a copy that the current password cannot check: the user decides.
const QString OtherPasswordQuestion = QStringLiteral(
    "Die gesicherten Daten sind mit einem anderen als dem aktuellen Passwort verschlüsselt und "
    "konnten deshalb nicht geprüft werden. Nach dem Wiederherstellen fragt Morva 1 beim nächsten "
    "Start nach dem Passwort, das beim Sichern galt; ohne dieses Passwort sind die Daten nicht mehr "
    "zugänglich.\n\nSollen die gesicherten Daten trotzdem wiederhergestellt werden?");

// The hourglass while the work runs, reset however it ends.
template <typename F>
void RunWithHourglass(const QString &text, F &&work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor also when the work throws, so every override is matched by one
    // restore.
    const auto reset = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    RunWithWaitWindow(text, work);
}

} // namespace

TDLG_Backup::TDLG_Backup(QWidget *aOwner, TDatabaseSession &aSession, const QString &aBackupPath,
                         const QString &aBackupDate)
    : QDialog(aOwner), FSession(aSession), FBackupPath(aBackupPath), FBackupDate(aBackupDate)
{
    SetupDialogForm(this, "DLG_Backup", QStringLiteral("Datensicherung"), 460, 282);
    CreateControls();
    // The controls must exist before FormCreate fills them from the folder and date passed in.
    FormCreate();
}

void TDLG_Backup::CreateControls()
{
    Panel_Title = CreateTitlePanel(this, TitleColor);
    Panel_Title->setGeometry(0, 0, width(), 62);
    Label_Title = CreateTitleLabel(Panel_Title, "Label_Title", QStringLiteral("Daten sichern und wiederherstellen"), true);
    Label_Subtitle = CreateTitleLabel(Panel_Title, "Label_Subtitle",
                                      QStringLiteral("Sichern Sie regelmäßig Ihre Daten, um Datenverluste zu vermeiden"),
                                      false);

    Label_Info = Named(new QLabel(QStringLiteral("Bitte wählen Sie das Verzeichnis, in das die zu sichernden Daten "
                                                 "kopiert werden sollen. Aus diesem Verzeichnis erfolgt später auch "
                                                 "die Daten-Wiederherstellung."),
                                  this),
                       "Label_Info");
    Label_Info->setWordWrap(true);
    Label_Info->setGeometry(16, 76, 428, 48);

    Edit_BackupPath = Named(new QLineEdit(this), "Edit_BackupPath");
    Edit_BackupPath->setReadOnly(true);
    Edit_BackupPath->setFocusPolicy(Qt::NoFocus);
    SetPaletteColor(Edit_BackupPath, QPalette::Base, PathColor);
    Edit_BackupPath->setGeometry(16, 154, 282, 25);
    // The hint shows the whole path where the field is too narrow for it.
    connect(Edit_BackupPath, &QLineEdit::textChanged, Edit_BackupPath, &QWidget::setToolTip);
    Label_BackupPath = CreateFieldLabel(Edit_BackupPath, "Label_BackupPath", QStringLiteral("Verzeichnis der Datensicherung:"));
    Button_BackupPath = CreateButton(this, "Button_BackupPath", QStringLiteral("Verzeichnis wählen..."), QRect(306, 154, 138, 25));

    Label_LastBackup = Named(new QLabel(QStringLiteral("Letzte Datensicherung:"), this), "Label_LastBackup");
    Label_LastBackup->move(16, 196);
    Label_LastBackup->adjustSize();
    Label_BackupDate = Named(new QLabel(this), "Label_BackupDate");
    // The date label starts 6 pixels right of the caption's right edge, which adjustSize has just
    // fitted to its text, and takes the caption's height.
    Label_BackupDate->setGeometry(Label_LastBackup->geometry().right() + 6, 196, 200, Label_LastBackup->height());

    Button_Help = CreateHelpButton(this, QRect(16, 241, 26, 25));
    Button_Backup = CreateButton(this, "Button_Backup", QStringLiteral("Datenbank sichern"), QRect(114, 241, 122, 25));
    Button_Backup->setToolTip(QStringLiteral("Datensicherung starten"));
    Button_Restore = CreateButton(this, "Button_Restore", QStringLiteral("Wiederherstellen"), QRect(242, 241, 108, 25));
    Button_Restore->setToolTip(QStringLiteral("Gesicherte Daten ins Programm übernehmen"));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(356, 241, 88, 25));
    // With autoDefault set, Enter presses the focused button.
    for (QPushButton *button : {Button_BackupPath, Button_Backup, Button_Restore, Button_Cancel, Button_Help})
        button->setAutoDefault(true);
    ChainTabOrder({Button_BackupPath, Button_Backup, Button_Restore, Button_Cancel, Button_Help});

    connect(Button_BackupPath, &QPushButton::clicked, this, &TDLG_Backup::Button_BackupPathClick);
    connect(Button_Backup, &QPushButton::clicked, this, &TDLG_Backup::Button_BackupClick);
    connect(Button_Restore, &QPushButton::clicked, this, &TDLG_Backup::Button_RestoreClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button_Help, &QPushButton::clicked, this, &TDLG_Backup::Button_HelpClick);

    // Polls the path field every 300 ms rather than reacting to edits.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TDLG_Backup::Timer1Timer);
    Timer1->start();
}

void TDLG_Backup::FormCreate()
{
    Edit_BackupPath->setText(FBackupPath);
    Label_BackupDate->setText(FBackupDate);
    // Runs the check at once, before the first timer tick, so Backup and Restore start disabled
    // when no folder was passed in.
    Timer1Timer();
    Button_BackupPath->setFocus();
}

void TDLG_Backup::Timer1Timer()
{
    // A path of blanks only counts as no folder.
    const bool chosen = !Edit_BackupPath->text().trimmed().isEmpty();
    SetEnabledState(Button_Backup, chosen, Button_BackupPath);
    SetEnabledState(Button_Restore, chosen, Button_BackupPath);
}

void TDLG_Backup::Button_BackupPathClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis wählen..."), QString(),
                                                             QFileDialog::ShowDirsOnly);
    // An empty result means the folder dialog was cancelled, which leaves the field unchanged. A
    // chosen folder is shown with the platform's separators.
    if (!folder.isEmpty())
        Edit_BackupPath->setText(QDir::toNativeSeparators(folder));
}

void TDLG_Backup::Button_BackupClick()
{
    // Any answer but OK, including closing the box, ends here without touching FBackupPath.
    if (MessageDlg(QStringLiteral("Soll die Datensicherung jetzt durchgeführt werden?"), TMsgDlgType::mtConfirmation,
                   mbOKCancel, this) != mbOK)
        return;
    // Taken before the backup runs, so the folder is kept even when the backup then fails.
    FBackupPath = Edit_BackupPath->text();
    if (!BackupDatabase())
        return;
    // Stamped with the local time as day.month.year hours:minutes, and only after the backup
    // succeeded.
    FBackupDate = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    Label_BackupDate->setText(FBackupDate);
    MessageDlg(QStringLiteral("Die Datensicherung wurde erfolgreich abgeschlossen."), TMsgDlgType::mtInformation,
               mbOKOnly, this);
    accept();
}

bool TDLG_Backup::BackupDatabase()
{
    // The preset stands when the work never assigns an outcome, and it is then what ShowFailure
    // reports.
    TBackupOutcome outcome = TBackupOutcome::CopyFailed;
    RunWithHourglass(QStringLiteral("Die Datenbank wird gesichert …"),
                     [&] { outcome = FSession.Backup(FBackupPath); });
    if (outcome == TBackupOutcome::Done)
        return true;
    ShowFailure(outcome);
    return false;
}

void TDLG_Backup::Button_RestoreClick()
{
    // Restoring overwrites the current data, so only OK goes on.
    if (MessageDlg(QStringLiteral("Beim Wiederherstellen werden die aktuellen Daten überschrieben!"),
                   TMsgDlgType::mtInformation, mbOKCancel, this) != mbOK)
        return;
    FBackupPath = Edit_BackupPath->text();
    if (!RestoreDatabase())
        return;
    // Set only after a successful restore; the caller then ends the program.
    FRestored = true;
    MessageDlg(QStringLiteral("Das Wiederherstellen der Daten war erfolgreich. Zur Datenübernahme muss das "
                              "Programm neu gestartet werden."),
               TMsgDlgType::mtInformation, mbOKOnly, this);
    accept();
}

bool TDLG_Backup::RestoreDatabase()
{
    // The restore object lives until this method returns, across both Prepare and
    // FSession.Restore.
    const std::unique_ptr<TDatabaseRestore> restore = FSession.NewRestore(FBackupPath);
    TBackupOutcome outcome = TBackupOutcome::RestoreFailed;
    // Prepare only checks the copy; nothing is overwritten until FSession.Restore runs.
    RunWithHourglass(QStringLiteral("Die gesicherten Daten werden geprüft …"), [&] { outcome = restore->Prepare(); });
    // A copy under another password can't be checked. Yes treats it as checked, and No ends
    // quietly without an error box.
    if (outcome == TBackupOutcome::OtherPassword) {
        if (MessageDlg(OtherPasswordQuestion, TMsgDlgType::mtConfirmation, mbYesNo, this) != mbYes)
            return false;
        outcome = TBackupOutcome::Done;
    }
    if (outcome == TBackupOutcome::Done)
        outcome = FSession.Restore(*restore);
    if (outcome == TBackupOutcome::Done)
        return true;
    ShowFailure(outcome);
    return false;
}

void TDLG_Backup::ShowFailure(TBackupOutcome outcome)
{
    MessageDlg(FailureText(outcome), TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Backup::Button_HelpClick() { ShowHelpTopic(HelpTopicBackup); }
