#include "TestSupport.h"

#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/app/Unit_Morva.h"
#include "core/session/Unit_Var.h"
#include "core/data/Unit_Func.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"
#include "core/safety/SQLiteSecurity.h"
#include "ui/safety/Unit_DLG_Encrypted.h"
#include "ui/safety/Unit_DLG_Passwortschutz.h"
#include "ui/safety/SessionDialogs.h"
#include "ui/platform/WaitWindow.h"
#include "core/safety/Unit_Encrypted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QTimer>
#include <csignal>

using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;

namespace {

QString DataFolder() { return QDir::homePath() + QStringLiteral("/Documents/Morva 1/"); }
QString SettingsFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Morva 1/"); }
QString DatabaseFile() { return DataFolder() + QStringLiteral("Morva.db"); }

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A plain database with one account, written through the data layer.
void WritePlainDatabase(const QString &name = QStringLiteral("Kasse \"Alt\""))
{
    QDir().mkpath(DataFolder());
    TZConnection connection;
    connection.Database = DatabaseFile();
    connection.Connect();
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE Konten (Konto_ID TEXT PRIMARY KEY, Bezeichnung TEXT)"));
    TZQuery insert(connection);
    insert.SetText(QStringLiteral("INSERT INTO Konten (Konto_ID, Bezeichnung) VALUES ('KN000001', :Name)"));
    insert.ParamByName(QStringLiteral("Name"), name);
    insert.ExecSQL();
}

QString AccountName()
{
    TZConnection connection;
    connection.Database = DatabaseFile();
    connection.Connect();
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT Bezeichnung FROM Konten"));
    query.Open();
    return query.Eof() ? QString() : query.Fields(0).AsString();
}

QString State(const QString &password = QString())
{
    TFDSQLiteSecurity security;
    return GetEncryptionState(security, DatabaseFile(), password);
}

void EncryptWith(const QString &password)
{
    TFDSQLiteSecurity security;
    QVERIFY(EncryptDatabase(security, DatabaseFile(), password));
}

// Answers the start-up password prompt: types the text and presses OK, or cancels.
void AnswerPrompt(const QString &password, bool ok = true)
{
    AnswerNextDialog<TDLG_Encrypted>([password, ok](TDLG_Encrypted *dialog) {
        if (!ok) {
            dialog->findChild<QPushButton *>(QStringLiteral("Button_Cancel"))->click();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort"))->setText(password);
        dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
    });
}

// Sets the password in the protection dialog while the program runs.
void ChangePasswordDuringRun(TForm_Morva &form, const QString &password)
{
    AnswerNextDialog<TDLG_Passwortschutz>([password](TDLG_Passwortschutz *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort1"))->setText(password);
        dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort2"))->setText(password);
        dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
    });
    form.mPasswortschutzClick();
}

} // namespace

class Test_startup : public QObject {
    Q_OBJECT

private:
    // Every start shows the no-printer notice on a machine without printers.
    void ExpectStartBoxes(TBoxRecorder &boxes)
    {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            boxes.Expect(NoPrinterNoticeText());
    }

private slots:
    void init()
    {
        QDir(DataFolder()).removeRecursively();
        QDir(SettingsFolder()).removeRecursively();
        Var().Reset();
    }

    void firstStartCreatesFoldersTablesAndSettings()
    {
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        {
            TForm_Morva form;
            QVERIFY(form.FormCreate());
            QVERIFY(QFileInfo(SettingsFolder()).isDir());
            QVERIFY(QFileInfo(DatabaseFile()).isFile());
            QVERIFY(!QFileInfo::exists(SettingsFolder() + QStringLiteral("Morva.ini")));
            QCOMPARE(form.windowTitle().left(17), QStringLiteral("Morva 1 (64-bit) "));
            QVERIFY(form.windowTitle().size() > 17);

            TZQuery tables(form.ZConnection1);
            tables.SetText(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
            tables.Open();
            QStringList names;
            for (tables.First(); !tables.Eof(); tables.Next())
                names.append(tables.Fields(0).AsString());
            QCOMPARE(names, (QStringList{"Buchungen", "Buchungssummen", "Konten", "Listen"}));

            // The view controls start reset.
            QCOMPARE(form.findChild<QComboBox *>("ComboBox_Suche")->currentText(), QStringLiteral("Rechnung"));
            QCOMPARE(form.findChild<QComboBox *>("ComboBox_Filter")->currentText(), QStringLiteral("Alle Buchungen"));
            QVERIFY(!form.findChild<QCheckBox *>("CheckBox_Zeitraum")->isChecked());
            QVERIFY(!form.findChild<QCheckBox *>("CheckBox_Vorgemerkte")->isChecked());
            const QDate today = QDate::currentDate();
            QCOMPARE(form.findChild<QDateEdit *>("DateTimePicker_ZeitraumVom")->date(), today);
            QCOMPARE(form.findChild<QDateEdit *>("DateTimePicker_ZeitraumBis")->date(), today.addMonths(1));
        }
        QCOMPARE(boxes.Unexpected(), QStringList());
        QCOMPARE(boxes.Missing(), QStringList());

        // The normal end writes the settings file and leaves the unprotected file plain.
        QSettings ini(SettingsFolder() + QStringLiteral("Morva.ini"), QSettings::IniFormat);
        for (const char *group : {"WINDOW", "BACKUP", "CONFIG", "PRINTER"})
            QVERIFY2(ini.childGroups().contains(QString::fromLatin1(group)), group);
        QCOMPARE(State(), QStringLiteral("<unencrypted>"));
    }

    // The window's start on each kind of file it can find: the prompt appears only for a file
    // that does not read as plain, its answer decides, and each failure ends the start with its
    // message; the end leaves the file as it should be.
    void startWithDatabaseFile_data()
    {
        QTest::addColumn<QString>("file");    // plain, encrypted, garbage, broken index
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");         // OK at the prompt, or cancelled
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");   // plain, encrypted or unchanged
        const QString decryptFailed = QStringLiteral("Fehler beim Entschlüsseln der Datenbank!");
        QTest::newRow("plain") << "plain" << false << "" << true << true << "" << "plain";
        QTest::newRow("encrypted, right password") << "encrypted" << true << "  geheim " << true << true << ""
                                                   << "encrypted";
        QTest::newRow("wrong password") << "encrypted" << true << "falsch" << true << false << decryptFailed
                                        << "unchanged";
        QTest::newRow("cancelled") << "encrypted" << true << "" << false << false << "" << "unchanged";
        QTest::newRow("not a database") << "garbage" << true << "irgendwas" << true << false << decryptFailed
                                        << "unchanged";
        QTest::newRow("connection fails after decryption")
            << "broken index" << true << "geheim" << true << false
            << "Verbindung zur Datenbank fehlgeschlagen!" << "encrypted";
    }

    void startWithDatabaseFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, prompt);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        QFETCH(bool, started);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QDir().mkpath(DataFolder());
        if (file == "garbage") {
            QFile garbage(DatabaseFile());
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(5000, 'x'));
        } else if (file == "broken index") {
            // An index that takes a table's name makes creating that table fail.
            TZConnection connection;
            connection.Database = DatabaseFile();
            connection.Connect();
            connection.ExecuteDirect(QStringLiteral("CREATE TABLE Konto (Bezeichnung TEXT)"));
            connection.ExecuteDirect(QStringLiteral("INSERT INTO Konto VALUES ('Kasse \"Alt\"')"));
            connection.ExecuteDirect(QStringLiteral("CREATE INDEX Konten ON Konto (Bezeichnung)"));
        } else {
            WritePlainDatabase();
        }
        if (file == "encrypted" || file == "broken index")
            EncryptWith(QStringLiteral("geheim"));
        const QByteArray before = FileHash(DatabaseFile());
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        if (!message.isEmpty())
            boxes.Expect(message);
        {
            TForm_Morva form;
            if (prompt)
                AnswerPrompt(password, ok);
            QCOMPARE(form.FormCreate(), started);
            QCOMPARE(form.Session().DatabasePassword(), started ? password.trimmed() : QString());
            if (started)
                QCOMPARE(State(), QStringLiteral("<unencrypted>"));
        }
        QVERIFY(boxes.AllAsExpected());
        if (after == "unchanged") {
            QCOMPARE(FileHash(DatabaseFile()), before);
        } else if (after == "plain") {
            QCOMPARE(State(), QStringLiteral("<unencrypted>"));
            QCOMPARE(AccountName(), QStringLiteral("Kasse \"Alt\""));
        } else {
            // Encrypted again at the end, with the same password.
            QCOMPARE(State(QStringLiteral("geheim")), QStringLiteral("aes-128-cbc"));
            if (file == "encrypted") {
                TFDSQLiteSecurity security;
                QVERIFY(DecryptDatabase(security, DatabaseFile(), QStringLiteral("geheim")));
                QCOMPARE(AccountName(), QStringLiteral("Kasse \"Alt\""));
            }
        }
    }

    // A password set during the run protects the file from the end on; one removed leaves it plain.
    void passwordChangedDuringRun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("during");
        QTest::newRow("set") << "" << "neu";
        QTest::newRow("removed") << "geheim" << "";
    }

    void passwordChangedDuringRun()
    {
        QFETCH(QString, before);
        QFETCH(QString, during);
        WritePlainDatabase();
        if (!before.isEmpty())
            EncryptWith(before);
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        {
            TForm_Morva form;
            if (!before.isEmpty())
                AnswerPrompt(before);
            QVERIFY(form.FormCreate());
            ChangePasswordDuringRun(form, during);
            QCOMPARE(form.Session().DatabasePassword(), during);
            QCOMPARE(State(), QStringLiteral("<unencrypted>"));
        }
        QVERIFY(boxes.AllAsExpected());
        if (!during.isEmpty()) {
            QCOMPARE(State(during), QStringLiteral("aes-128-cbc"));
            TFDSQLiteSecurity security;
            QVERIFY(DecryptDatabase(security, DatabaseFile(), during));
        }
        QCOMPARE(State(), QStringLiteral("<unencrypted>"));
        QCOMPARE(AccountName(), QStringLiteral("Kasse \"Alt\""));
    }

    // A run killed while a password protected the file left it plain with the mark set: the
    // start says so and lets the user protect the file again or go on without protection.
    void killedProtectedRunIsReported_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("password"); // empty: the protection dialog is cancelled
        QTest::newRow("protect again") << int(mbYes) << "neu";
        QTest::newRow("protection dialog cancelled") << int(mbYes) << "";
        QTest::newRow("go on without") << int(mbNo) << "";
    }

    void killedProtectedRunIsReported()
    {
        QFETCH(int, answer);
        QFETCH(QString, password);
        WritePlainDatabase();
        QDir().mkpath(SettingsFolder());
        QFile ini(SettingsFolder() + QStringLiteral("Morva.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[DATABASE]\nProtected=1\n");
        ini.close();
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        boxes.Expect(UnprotectedNotice(), answer);
        {
            TForm_Morva form;
            if (answer == mbYes) {
                AnswerNextDialog<TDLG_Passwortschutz>([password](TDLG_Passwortschutz *dialog) {
                    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort1"))->text(), QString());
                    if (password.isEmpty()) {
                        dialog->reject();
                        return;
                    }
                    dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort1"))->setText(password);
                    dialog->findChild<QLineEdit *>(QStringLiteral("Edit_Passwort2"))->setText(password);
                    dialog->findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
                });
            }
            QVERIFY(form.FormCreate());
            QCOMPARE(form.Session().DatabasePassword(), password);
        }
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(boxes.Shown.value(boxes.Shown.size() - 1).Kind, TMsgDlgType::mtWarning);
        QSettings settings(SettingsFolder() + QStringLiteral("Morva.ini"), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("DATABASE/Protected")).toInt(), 0);
        if (password.isEmpty()) {
            QCOMPARE(State(), QStringLiteral("<unencrypted>"));
        } else {
            QCOMPARE(State(password), QStringLiteral("aes-128-cbc"));
        }
    }

    // The program itself, ended by a signal while it waits for the user (at the notice of a
    // machine without printers, or at the accounts manager): its normal shutdown runs and writes
    // the settings.
    void signalEndsTheProgramThroughItsShutdown_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalEndsTheProgramThroughItsShutdown()
    {
        QFETCH(int, signal);
        QProcess program;
        const auto stop = qScopeGuard([&program] { program.kill(); program.waitForFinished(); });
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morva"), {});
        QVERIFY(program.waitForStarted());
        // The lock exists once the program runs and watches the signals; it may still wait at
        // the notice of a machine without printers or at the accounts manager.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(DataFolder() + QStringLiteral(".Morva.lock")), 30000);
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(SettingsFolder() + QStringLiteral("Morva.ini")));
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QSettings ini(SettingsFolder() + QStringLiteral("Morva.ini"), QSettings::IniFormat);
        QVERIFY(ini.childGroups().contains(QStringLiteral("WINDOW")));
        QVERIFY(QFileInfo::exists(DatabaseFile()));
    }

    // A signal while the start waits for the answer about the unprotected file decides nothing:
    // the mark stays, so the next start reports the file again.
    void signalBeforeTheAnswerKeepsTheMark()
    {
        WritePlainDatabase();
        QDir().mkpath(SettingsFolder());
        QFile file(SettingsFolder() + QStringLiteral("Morva.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[DATABASE]\nProtected=1\n");
        file.close();
        QProcess program;
        const auto stop = qScopeGuard([&program] { program.kill(); program.waitForFinished(); });
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morva"), {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(DataFolder() + QStringLiteral(".Morva.lock")), 30000);
        QTest::qWait(300);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QSettings ini(SettingsFolder() + QStringLiteral("Morva.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("DATABASE/Protected")).toInt(), 1);
        QCOMPARE(State(), QStringLiteral("<unencrypted>"));
    }

    void folderThatCannotBeCreatedEndsTheStart_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("message");
        QTest::newRow("settings") << qEnvironmentVariable("XDG_CONFIG_HOME") + "/Morva 1"
                                  << "Verzeichnis für die Einstellungen konnte nicht angelegt werden!";
        QTest::newRow("data") << QDir::homePath() + "/Documents/Morva 1"
                              << "Verzeichnis für die Programmdaten konnte nicht angelegt werden!";
    }

    void folderThatCannotBeCreatedEndsTheStart()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, message);
        // A file where the folder belongs: the folder cannot be created, even as root.
        QDir().mkpath(QFileInfo(blocker).path());
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TBoxRecorder boxes;
        boxes.Expect(message);
        {
            TForm_Morva form;
            QVERIFY(!form.FormCreate());
        }
        QVERIFY(boxes.AllAsExpected());
        QFile::remove(blocker);
    }

    void firstActivationOpensTheAccountsManager_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("header");
        QTest::newRow("account opened") << true << "Bank";
        QTest::newRow("cancelled without account") << false << "Konto";
    }

    void firstActivationOpensTheAccountsManager()
    {
        QFETCH(bool, open);
        QFETCH(QString, header);
        QDir().mkpath(DataFolder());
        {
            TZConnection connection;
            connection.Database = DatabaseFile();
            connection.Connect();
            CreateTables(connection);
            connection.ExecuteDirect(QStringLiteral(
                "INSERT INTO Konten (Konto_ID, PositionNr, Bezeichnung, Logo) VALUES ('KN000001', 1, 'Bank', 3)"));
        }
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        TForm_Morva form;
        QVERIFY(form.FormCreate());
        int shown = 0;
        AnswerNextDialog<TDLG_Konten>([open, &shown](TDLG_Konten *dialog) {
            ++shown;
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("ListBox_Konten"));
            list->setCurrentRow(0);
            const char *button = open ? "Button_Open" : "Button_Cancel";
            dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(shown, 1);
        // Cancelling while no account is open ends the program: the main window closes.
        QTRY_COMPARE(form.isVisible(), open);
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_Konto"))->text(), header);
        QCOMPARE(Var().CurrentKontoID.isEmpty(), !open);
        QVERIFY(boxes.AllAsExpected());
    }

    // A settings file with sizes as large as an integer holds: the window opens within the
    // screen and writes a placement back that the next start can use. The sizes are the
    // window's outer ones, its frame included.
    void hugeWindowFromTheSettingsFitsTheScreen()
    {
        QDir().mkpath(SettingsFolder());
        QFile file(SettingsFolder() + QStringLiteral("Morva.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[WINDOW]\nMaximized=0\nLeft=-20\nTop=-20\nWidth=2147483647\nHeight=2147483647\n");
        file.close();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        TBoxRecorder boxes;
        ExpectStartBoxes(boxes);
        {
            TForm_Morva form;
            QVERIFY(form.FormCreate());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(form.pos(), screen.topLeft());
            QVERIFY(form.frameGeometry().size() != form.size()); // the platform frames it here too
            QCOMPARE(form.frameGeometry().width(), qMax(screen.width(), 800));
            QCOMPARE(form.frameGeometry().height(), qMax(screen.height(), 700));
        }
        QSettings ini(SettingsFolder() + QStringLiteral("Morva.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("WINDOW/Left")).toInt(), screen.left());
        QCOMPARE(ini.value(QStringLiteral("WINDOW/Top")).toInt(), screen.top());
        QCOMPARE(ini.value(QStringLiteral("WINDOW/Width")).toInt(), qMax(screen.width(), 800));
        QCOMPARE(ini.value(QStringLiteral("WINDOW/Height")).toInt(), qMax(screen.height(), 700));
        QVERIFY(boxes.AllAsExpected());
    }

    // Long work at start-up shows a window saying what goes on, and short work none; the work
    // ends before the call returns, and its error reaches the caller. The threshold is driven,
    // not the clock: long work waits until the test has seen its window, short work returns
    // well within a threshold of a minute.
    void waitWindowForLongWork_data()
    {
        QTest::addColumn<bool>("longWork");
        QTest::addColumn<bool>("fails");
        QTest::newRow("short") << false << false;
        QTest::newRow("long") << true << false;
        QTest::newRow("long, failing") << true << true;
    }
    void waitWindowForLongWork()
    {
        QFETCH(bool, longWork);
        QFETCH(bool, fails);
        QString seen;
        QSemaphore windowSeen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("WaitWindow") && widget->isVisible() && seen.isEmpty()) {
                    seen = widget->findChild<QLabel *>()->text();
                    // Closing it, as Alt+F4 would, leaves it open while the work runs.
                    widget->close();
                    if (!widget->isVisible())
                        seen = QStringLiteral("closed");
                    windowSeen.release();
                }
            }
        });
        look.start(0);
        bool done = false;
        bool thrown = false;
        try {
            RunWithWaitWindow(
                QStringLiteral("Die Datenbank wird vorbereitet …"),
                [&] {
                    // Bounded, so that a window that never comes fails the test instead of hanging it.
                    if (longWork)
                        windowSeen.tryAcquire(1, 60000);
                    done = true;
                    if (fails)
                        throw EDatabaseError(QStringLiteral("kaputt"));
                },
                longWork ? 0 : 60000);
        } catch (const EDatabaseError &e) {
            thrown = e.Message() == QLatin1String("kaputt");
        }
        QVERIFY(done);
        QCOMPARE(thrown, fails);
        QCOMPARE(seen, longWork ? QStringLiteral("Die Datenbank wird vorbereitet …") : QString());
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(widget->objectName() != QLatin1String("WaitWindow"));
    }
};

MORVA_TEST_MAIN(Test_startup)
#include "tst_startup.moc"
