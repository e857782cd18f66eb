/*
 * Qt Test cases that drive the backup dialog through its named child widgets, over a session
 * connected to a database file created in a fresh temporary folder. init builds the folder, the
 * database, the session and a message box recorder. Each test opens the dialog, fills the folder
 * field, announces the boxes it expects with their answers, and clicks a button. It then checks
 * the dialog's result, its path and date getters, file contents and whether the connection is
 * open. cleanup destroys the dialog first and fails the test if any box was unexpected or an
 * announced one never appeared; the last test goes through the main window fixture instead.
 */
#include "TestSupport.h"

#include "DatabaseFiles.h"
#include "MainWindowFixture.h"
#include "core/safety/DatabaseBackup.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/session/DatabaseSession.h"
#include "core/settings/IniFile.h"
#include "ui/safety/Unit_DLG_Backup.h"
#include "ui/safety/Unit_DLG_Passwortschutz.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QScopeGuard>

#include <sys/mount.h>

namespace {

// Suffix appended to several error messages, listing possible causes; rows and the remount test
// compare whole texts as message plus this suffix.
const QString Causes = QStringLiteral("\n\nMögliche Ursachen:\n- Kein Datenträger vorhanden\n"
                                      "- Datenträger ist schreibgeschützt\n- Es fehlen die nötigen Zugriffsrechte");
const QString BackupQuestion = QStringLiteral("Soll die Datensicherung jetzt durchgeführt werden?");
const QString BackupDone = QStringLiteral("Die Datensicherung wurde erfolgreich abgeschlossen.");
const QString RestoreWarning = QStringLiteral("Beim Wiederherstellen werden die aktuellen Daten überschrieben!");
// Shown only for a copy encrypted under a password other than the session's; restore rows with two
// answers reply to it, and the remount test hooks it.
const QString OtherPasswordQuestion = QStringLiteral(
    "Die gesicherten Daten sind mit einem anderen als dem aktuellen Passwort verschlüsselt und konnten "
    "deshalb nicht geprüft werden. Nach dem Wiederherstellen fragt Morva 1 beim nächsten Start nach dem "
    "Passwort, das beim Sichern galt; ohne dieses Passwort sind die Daten nicht mehr zugänglich.\n\n"
    "Sollen die gesicherten Daten trotzdem wiederhergestellt werden?");
const QString RestoreDone = QStringLiteral("Das Wiederherstellen der Daten war erfolgreich. Zur Datenübernahme muss "
                                           "das Programm neu gestartet werden.");

} // namespace

// The backup dialog driven through its controls, over a session on a real file.
class Test_backup_dialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so each row
    // starts from a new temporary folder and database.
    void init();
    void cleanup();

    void layoutAndButtonStates();
    void folderChoice();
    void backup_data();
    void backup();
    void backupFailureMessages_data();
    void backupFailureMessages();
    void restore_data();
    void restore();
    void failedRestoreReopensConnection();
    void restoreEndsProgramThroughShutdown();

private:
    // All paths live under the temporary folder; init creates only the data folder, and a test
    // creates the backup folder where it must already exist.
    QString DataDir() const { return FDir->filePath(QStringLiteral("Daten")); }
    QString BackupDir() const { return FDir->filePath(QStringLiteral("Sicherung")); }
    QString DbPath() const { return DataDir() + QStringLiteral("/Morva.db"); }
    template <typename T>
    T *Find(const char *name) const
    {
        // Searches the whole child tree by object name and returns null when nothing matches, so a
        // renamed widget makes the test crash at the first use.
        return FDialog->findChild<T *>(QLatin1String(name));
    }
    void OpenDialog(const QString &path, const QString &date = QString());
    // Types the folder into the read-only field the way the folder choice does.
    void SetFolder(const QString &folder) { Find<QLineEdit>("Edit_BackupPath")->setText(folder); }
    // Clicks the button once the timer has enabled it; the message boxes answer as announced.
    void Click(const char *button);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TDatabaseSession> FSession;
    std::unique_ptr<TDLG_Backup> FDialog;
    std::unique_ptr<TestSupport::TBoxRecorder> FBoxes;
};

void Test_backup_dialog::init()
{
    // QTemporaryDir deletes its folder with everything in it when cleanup resets it.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(DataDir()));
    CreateDatabase(DbPath(), 40);
    FSession = std::make_unique<TDatabaseSession>();
    // An empty password must find the new file unencrypted before the session connects.
    QCOMPARE(FSession->Prepare(DbPath(), QString()), TDatabaseFileState::Plain);
    QVERIFY(FSession->Connect());
    FBoxes = std::make_unique<TestSupport::TBoxRecorder>();
}

void Test_backup_dialog::cleanup()
{
    // The dialog goes first because it was built over a reference to the session; the session then
    // goes before the folder that holds its file.
    FDialog.reset();
    // The failure text lists unexpected box texts joined by '|', then '/', then announced texts
    // that never appeared.
    QVERIFY2(FBoxes->AllAsExpected(), qPrintable(FBoxes->Unexpected().join(u'|') + u'/' + FBoxes->Missing().join(u'|')));
    FBoxes.reset();
    FSession.reset();
    FDir.reset();
}

void Test_backup_dialog::OpenDialog(const QString &path, const QString &date)
{
    // Arguments are no parent, the session, the starting folder and the last backup date shown in
    // the label.
    FDialog = std::make_unique<TDLG_Backup>(nullptr, *FSession, path, date);
    FDialog->show();
    // Waiting for exposure lets the clicks and key events that follow reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(FDialog.get()));
}

void Test_backup_dialog::Click(const char *button)
{
    auto *target = Find<QPushButton>(button);
    // QTRY_VERIFY keeps processing events and retrying until its timeout, so the test fails if the
    // button never becomes enabled.
    QTRY_VERIFY(target->isEnabled());
    QTest::mouseClick(target, Qt::LeftButton);
}

void Test_backup_dialog::layoutAndButtonStates()
{
    // An empty starting path, so both action buttons begin disabled.
    OpenDialog(QString(), QStringLiteral("01.02.2026 10:30"));
    QCOMPARE(FDialog->windowTitle(), QStringLiteral("Datensicherung"));
    const QStringList texts = {Find<QLabel>("Label_Title")->text(), Find<QLabel>("Label_Subtitle")->text(),
                               Find<QLabel>("Label_BackupPath")->text(), Find<QPushButton>("Button_BackupPath")->text(),
                               Find<QLabel>("Label_LastBackup")->text(), Find<QLabel>("Label_BackupDate")->text(),
                               Find<QPushButton>("Button_Backup")->text(), Find<QPushButton>("Button_Restore")->text(),
                               Find<QPushButton>("Button_Cancel")->text()};
    // The expected list follows the order in which the texts were collected above.
    QCOMPARE(texts, (QStringList{"Daten sichern und wiederherstellen",
                                 "Sichern Sie regelmäßig Ihre Daten, um Datenverluste zu vermeiden",
                                 "Verzeichnis der Datensicherung:", "Verzeichnis wählen...", "Letzte Datensicherung:",
                                 "01.02.2026 10:30", "Datenbank sichern", "Wiederherstellen", "Abbrechen"}));
    QCOMPARE(Find<QPushButton>("Button_Backup")->toolTip(), QStringLiteral("Datensicherung starten"));
    QCOMPARE(Find<QPushButton>("Button_Restore")->toolTip(), QStringLiteral("Gesicherte Daten ins Programm übernehmen"));
    auto *path = Find<QLineEdit>("Edit_BackupPath");
    QVERIFY(path->isReadOnly());
    QCOMPARE(path->focusPolicy(), Qt::NoFocus);
    // The read-only field is marked by its own background colour.
    QCOMPARE(path->palette().color(QPalette::Base), QColor(248, 240, 224));

    // Both actions wait for a folder; blanks are none. The path's hint follows its text.
    QVERIFY(!Find<QPushButton>("Button_Backup")->isEnabled());
    SetFolder(QStringLiteral("   "));
    // A fixed wait is used because a still-disabled state cannot be polled for; QTRY would succeed
    // at once before any update could run.
    QTest::qWait(400);
    QVERIFY(!Find<QPushButton>("Button_Restore")->isEnabled());
    SetFolder(BackupDir());
    // The tooltip follows the text at once, while the buttons change only after a delay.
    QCOMPARE(path->toolTip(), BackupDir());
    QTRY_VERIFY(Find<QPushButton>("Button_Backup")->isEnabled());
    QVERIFY(Find<QPushButton>("Button_Restore")->isEnabled());
    SetFolder(QString());
    QTRY_VERIFY(!Find<QPushButton>("Button_Backup")->isEnabled());
    QVERIFY(!Find<QPushButton>("Button_Restore")->isEnabled());

    // Escape closes the dialog and changes nothing.
    QTest::keyClick(FDialog.get(), Qt::Key_Escape);
    // Escape rejects the dialog, so the getters still report the starting path and date.
    QVERIFY(!FDialog->isVisible());
    QCOMPARE(FDialog->GetBackupPath(), QString());
    QCOMPARE(FDialog->GetBackupDate(), QStringLiteral("01.02.2026 10:30"));
}

void Test_backup_dialog::folderChoice()
{
    // A starting path that a cancelled choice must leave untouched.
    OpenDialog(QStringLiteral("/alt"));
    QVERIFY(QDir().mkpath(BackupDir()));
    QString caption;
    // The handler receives the file dialog opened by the button; it records the caption and
    // rejects, so the field must keep its old text.
    TestSupport::AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        dialog->reject();
    });
    Find<QPushButton>("Button_BackupPath")->click();
    QCOMPARE(caption, QStringLiteral("Verzeichnis wählen..."));
    QCOMPARE(Find<QLineEdit>("Edit_BackupPath")->text(), QStringLiteral("/alt"));

    // This time the dialog is pointed at the backup folder and accepted, which must carry that
    // folder into the field.
    TestSupport::AnswerNextDialog<QFileDialog>([this](QFileDialog *dialog) {
        dialog->setDirectory(BackupDir());
        static_cast<QDialog *>(dialog)->accept();
    });
    Find<QPushButton>("Button_BackupPath")->click();
    QCOMPARE(Find<QLineEdit>("Edit_BackupPath")->text(), BackupDir());
    // Only a confirmed action takes the folder over.
    QCOMPARE(FDialog->GetBackupPath(), QStringLiteral("/alt"));
}

void Test_backup_dialog::backup_data()
{
    QTest::addColumn<QString>("password");
    // One row backs up without a session password, one with.
    QTest::newRow("plain") << QString();
    QTest::newRow("password") << QStringLiteral("geheim");
}

void Test_backup_dialog::backup()
{
    QFETCH(QString, password);
    // The password is set before the dialog opens, so the backup encrypts the copy with it.
    FSession->SetDatabasePassword(password);
    const QString copy = BackupDir() + QStringLiteral("/Morva.db");
    OpenDialog(QString(), QStringLiteral("01.02.2026 10:30"));
    SetFolder(BackupDir());

    // Cancelled at the question: nothing happens, the folder is not taken over.
    FBoxes->Expect(BackupQuestion, mbCancel);
    Click("Button_Backup");
    QVERIFY(FDialog->isVisible());
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(FDialog->GetBackupPath(), QString());

    FBoxes->Expect(BackupQuestion, mbOK);
    FBoxes->Expect(BackupDone);
    // The date is kept only to the minute, so stamps taken before and after the click bracket it:
    // with 10:29 before and 10:30 after, either value passes.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    Click("Button_Backup");
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    QVERIFY(!FDialog->isVisible());
    QCOMPARE(FDialog->GetBackupPath(), BackupDir());
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    QVERIFY2(FDialog->GetBackupDate() == before || FDialog->GetBackupDate() == after,
             qPrintable(FDialog->GetBackupDate()));
    QVERIFY(!FDialog->Restored());
    // The copy is encrypted with the password; the working file stays plain and open.
    QCOMPARE(HasPlainHeader(copy), password.isEmpty());
    QVERIFY(HasPlainHeader(DbPath()));
    QVERIFY(FSession->Connection().Connected());
    // The connection must still accept writes after a backup.
    QVERIFY(FSession->Connection().ExecuteDirect(QStringLiteral("DELETE FROM Buchungen")));
}

void Test_backup_dialog::backupFailureMessages_data()
{
    QTest::addColumn<QString>("folder"); // "~" stands for the temporary folder
    QTest::addColumn<QString>("message");
    // This path leads back to the data folder through ".." and ends in a slash; the row expects
    // the dialog to recognise it as the same folder anyway.
    QTest::newRow("the data folder, another spelling")
        << "~/Sicherung/../Daten/" << QStringLiteral("Backup- und Datenverzeichnis dürfen nicht identisch sein!");
    // "Datei" is written as an ordinary file below, so no folder can be created beneath it.
    QTest::newRow("cannot be created") << "~/Datei/Sicherung"
                                       << QStringLiteral("Verzeichnis für die Datensicherung konnte nicht angelegt werden!") + Causes;
    // "Ordner/Morva.db" is made a non-empty folder below, so the old copy at that name cannot be
    // removed.
    QTest::newRow("old copy cannot be replaced")
        << "~/Ordner" << QStringLiteral("Fehler beim Entfernen alter Sicherungsdaten!") + Causes;
}

void Test_backup_dialog::backupFailureMessages()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    // Each "~" in the row becomes the temporary folder, as the column comment says.
    folder.replace(u'~', FDir->path());
    QVERIFY(WriteContents(FDir->filePath(QStringLiteral("Datei")), "keine Sicherung"));
    QVERIFY(QDir().mkpath(FDir->filePath(QStringLiteral("Ordner/Morva.db/inhalt"))));
    // The working file's bytes are taken before the attempt to prove that a failed backup leaves
    // them unchanged.
    const QByteArray working = Contents(DbPath());
    OpenDialog(QString(), QStringLiteral("01.02.2026 10:30"));
    SetFolder(folder);
    FBoxes->Expect(BackupQuestion, mbOK);
    FBoxes->Expect(message);
    Click("Button_Backup");
    // The dialog stays open; the folder counts as chosen, the date stays.
    QVERIFY(FDialog->isVisible());
    QCOMPARE(FDialog->GetBackupPath(), folder);
    QCOMPARE(FDialog->GetBackupDate(), QStringLiteral("01.02.2026 10:30"));
    QCOMPARE(Find<QLabel>("Label_BackupDate")->text(), QStringLiteral("01.02.2026 10:30"));
    QCOMPARE(Contents(DbPath()), working);
    QVERIFY(FSession->Connection().Connected());
}

void Test_backup_dialog::restore_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QList<int>>("answers"); // to the warning and, for a copy under another password, the question
    QTest::addColumn<QString>("message");    // after the answers
    QTest::addColumn<bool>("restored");
    // Each row gives the copy's kind, the answers to the warning and any password question, the
    // message that follows, and whether the restore takes place.
    QTest::newRow("plain copy") << "plain" << QList<int>{mbOK} << RestoreDone << true;
    QTest::newRow("warning cancelled") << "plain" << QList<int>{mbCancel} << QString() << false;
    // "none" leaves the backup folder existing but empty.
    QTest::newRow("no copy") << "none" << QList<int>{mbOK} << QStringLiteral("Es wurden keine gesicherten Daten gefunden!")
                             << false;
    QTest::newRow("damaged copy")
        << "damaged" << QList<int>{mbOK}
        << QStringLiteral("Die gesicherten Daten sind beschädigt und können nicht wiederhergestellt werden! Die "
                          "aktuellen Daten bleiben unverändert.")
        << false;
    QTest::newRow("another program's file")
        << "foreign" << QList<int>{mbOK}
        << QStringLiteral("Die gesicherten Daten sind keine Datenbank von Morva 1 und können nicht "
                          "wiederhergestellt werden! Die aktuellen Daten bleiben unverändert.")
        << false;
    QTest::newRow("other password, confirmed") << "other" << QList<int>{mbOK, mbYes} << RestoreDone << true;
    QTest::newRow("other password, refused") << "other" << QList<int>{mbOK, mbNo} << QString() << false;
}

void Test_backup_dialog::restore()
{
    QFETCH(QString, copy);
    QFETCH(QList<int>, answers);
    QFETCH(QString, message);
    QFETCH(bool, restored);
    const QString copyFile = BackupDir() + QStringLiteral("/Morva.db");
    QVERIFY(QDir().mkpath(BackupDir()));
    if (copy == QLatin1String("plain") || copy == QLatin1String("damaged"))
        QCOMPARE(BackupDatabase(DbPath(), BackupDir(), QString()), TBackupOutcome::Done);
    if (copy == QLatin1String("other"))
        QCOMPARE(BackupDatabase(DbPath(), BackupDir(), QStringLiteral("damals")), TBackupOutcome::Done);
    if (copy == QLatin1String("damaged"))
        QVERIFY(WriteContents(copyFile, Contents(copyFile).left(4096 * 2 + 10)));
    if (copy == QLatin1String("foreign")) {
        // A new database at the copy's place holding a single unrelated table.
        TZConnection other;
        other.Database = copyFile;
        other.Connect();
        QVERIFY(other.ExecuteDirect(QStringLiteral("CREATE TABLE Notizen (Text TEXT)")));
    }
    // Snapshot of the prepared copy, which no outcome may alter.
    const QByteArray copyBytes = Contents(copyFile);
    // Deleting the bookings makes the working file differ from the copy, so the content comparison
    // shows whether the restore replaced it.
    QVERIFY(FSession->Connection().ExecuteDirect(QStringLiteral("DELETE FROM Buchungen")));
    const QByteArray working = Contents(DbPath());

    OpenDialog(QString());
    SetFolder(BackupDir());
    // The first answer always goes to the warning; a second one exists only for the rows with
    // another password.
    FBoxes->Expect(RestoreWarning, answers.value(0));
    if (answers.size() > 1)
        FBoxes->Expect(OtherPasswordQuestion, answers.value(1));
    if (!message.isEmpty())
        FBoxes->Expect(message);
    Click("Button_Restore");

    QCOMPARE(FDialog->Restored(), restored);
    QCOMPARE(FDialog->isVisible(), !restored);
    // The folder is taken over whenever the warning is confirmed, even if the restore then fails
    // or is refused.
    QCOMPARE(FDialog->GetBackupPath(), answers.value(0) == mbOK ? BackupDir() : QString());
    // A restore closes the connection for the shutdown that follows; anything else leaves the
    // working file and its connection as they were.
    QCOMPARE(FSession->Connection().Connected(), !restored);
    QCOMPARE(Contents(DbPath()), restored ? copyBytes : working);
    // The data folder must end with only the database, whatever the outcome.
    QCOMPARE(Entries(DataDir()), QStringList{QStringLiteral("Morva.db")});
    if (copy != QLatin1String("none"))
        QCOMPARE(Contents(copyFile), copyBytes);
}

void Test_backup_dialog::failedRestoreReopensConnection()
{
    // The data folder becomes read-only while the user answers the question about a copy under
    // another password: the checked copy cannot take the working file's place.
    QVERIFY(QDir().mkpath(BackupDir()));
    QCOMPARE(BackupDatabase(DbPath(), BackupDir(), QStringLiteral("damals")), TBackupOutcome::Done);
    const QByteArray working = Contents(DbPath());
    // mount needs the path in the file system's native encoding.
    const QByteArray folder = QFile::encodeName(DataDir());
    bool mounted = false;
    // This responder answers every box itself and records it in the recorder's list; at the
    // password question it makes the data folder read-only and answers yes, and every other box
    // gets OK.
    SetMessageResponder([&](const TMessageBox &box) {
        FBoxes->Shown.append(box);
        if (box.Text == OtherPasswordQuestion) {
            // Binding the folder onto itself needs privileges; if it fails, mounted stays false
            // and the test skips after the click.
            mounted = ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted)
                ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
            return int(mbYes);
        }
        return int(mbOK);
    });
    // Detaches the mount if the test fails or skips before the explicit unmount below.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    });
    OpenDialog(QString());
    SetFolder(BackupDir());
    Click("Button_Restore");
    // The skip comes after the click so the dialog finishes its restore attempt either way.
    if (!mounted)
        QSKIP("This machine does not allow a read-only bind mount");
    // The last recorded box must be the restore error with the causes appended.
    QCOMPARE(FBoxes->Shown.constLast().Text, QStringLiteral("Fehler beim Wiederherstellen der Daten!") + Causes);
    QVERIFY(FDialog->isVisible());
    QVERIFY(!FDialog->Restored());
    QVERIFY(FSession->Connection().Connected());
    QCOMPARE(Contents(DbPath()), working);
    // The checked copy could not be removed from the read-only folder; a later start removes it.
    ::umount2(folder.constData(), MNT_DETACH);
    mounted = false;
    // With the folder writable again, this call must leave the database as the folder's only
    // entry.
    RemoveEncryptionLeftovers(DbPath());
    QCOMPARE(Entries(DataDir()), QStringList{QStringLiteral("Morva.db")});
}

void Test_backup_dialog::restoreEndsProgramThroughShutdown()
{
    // The backup command of the main window; a plain copy restored while the run has a password: the program
    // ends, the settings keep the folder, and the restored file is encrypted at the exit.
    TestSupport::TMainWindowFixture F;
    // The fixture must have started the main window before its commands can be used.
    QVERIFY(F.Started);
    const QString database = Var().DatabaseFileName;
    // The plain copy is taken before an account is added, so the restored data must lack that
    // account.
    QCOMPARE(BackupDatabase(database, BackupDir(), QString()), TBackupOutcome::Done);
    F.AddKonto(QStringLiteral("KN000001"));
    // Both password fields get the same text before OK, turning on encryption for the running
    // session.
    TestSupport::AnswerNextDialog<TDLG_Passwortschutz>([](TDLG_Passwortschutz *dialog) {
        for (const char *field : {"Edit_Passwort1", "Edit_Passwort2"})
            dialog->findChild<QLineEdit *>(QLatin1String(field))->setText(QStringLiteral("geheim"));
        dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
    });
    F.Form->mPasswortschutzClick();
    QCOMPARE(F.Form->Session().DatabasePassword(), QStringLiteral("geheim"));
    // With the path set in the settings, the dialog opens with the folder filled and the restore
    // button enabled.
    Var().BackupPath = BackupDir();
    F.Boxes.Expect(RestoreWarning);
    F.Boxes.Expect(RestoreDone);
    // Counts close events on the main window without consuming them, so the shutdown runs
    // normally.
    struct TCloseSeen : QObject {
        int Count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            Count += event->type() == QEvent::Close;
            return false;
        }
    } closeSeen;
    F.Form->installEventFilter(&closeSeen);
    TestSupport::AnswerNextDialog<TDLG_Backup>([](TDLG_Backup *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_Restore")), Qt::LeftButton);
    });
    F.Form->mBackupClick();
    // The restore must close the main window exactly once and leave the connection closed.
    QCOMPARE(closeSeen.Count, 1);
    QVERIFY(!F.Connection().Connected());

    // Only after the window is destroyed do the settings file and the encrypted database get
    // checked.
    F.Form.reset();
    QVERIFY2(F.Boxes.AllAsExpected(), qPrintable(F.Boxes.Unexpected().join(u'|')));
    QCOMPARE(TIniFile(Var().IniFileName).ReadString(QStringLiteral("BACKUP"), QStringLiteral("Path"), QString()),
             BackupDir());
    TFDSQLiteSecurity security;
    // Decryption with the run's password works only if the restored plain file was encrypted at
    // exit.
    QVERIFY(DecryptDatabase(security, database, QStringLiteral("geheim")));
    TZConnection connection;
    connection.Database = database;
    connection.Connect();
    TZQuery accounts(connection);
    accounts.SetText(QStringLiteral("SELECT count(*) FROM Konten"));
    accounts.Open();
    // No accounts proves that the copy, made before the account was added, replaced the working
    // data.
    QCOMPARE(accounts.Fields(0).AsInteger(), 0);
}

MORVA_TEST_MAIN(Test_backup_dialog)
#include "tst_backup_dialog.moc"
