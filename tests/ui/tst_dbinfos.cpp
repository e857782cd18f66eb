/*
 * Tests the database information dialog against a fresh database file in each test. init creates a
 * temporary folder and opens a session on a file inside it, and cleanup drops the session before
 * the folder. Tests fill the bookings through AddBookings, open a TDLG_DBInfos over the session,
 * read its labels and press its buttons by object name. A TBoxRecorder catches and answers every
 * message box the dialog raises. The last test holds a read transaction on a second connection, so
 * the compaction is refused and the dialog must recover.
 */
#include "TestSupport.h"

#include "core/session/DatabaseSession.h"
#include "core/data/ZDatabase.h"
#include "core/data/Unit_Func.h"
#include "ui/safety/Unit_DLG_DBInfos.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// These texts must match the confirmation and error boxes character for character, because the
// recorder compares them exactly.
const QString ConfirmText = QStringLiteral("Soll der ungenutzte Speicherplatz jetzt freigegeben werden?");
const QString RefusedText = QStringLiteral("Fehler beim Freigeben von Speicherplatz!");

// The expected text of the information box, with CRLF pairs between its parts. For example,
// DoneText("3 KB", "2 KB") gives the sentence, a blank line, then both sizes on their own lines.
QString DoneText(const QString &before, const QString &after)
{
    return QStringLiteral("Der ungenutzte Speicherplatz wurde freigegeben.\r\n\r\nUrsprüngliche Größe: ") + before
           + QStringLiteral("\r\nAktuelle Größe: ") + after;
}

// Looks the wait window up by its object name among the top-level widgets. It returns nullptr when
// no such window exists at that moment, so callers must check the result.
QWidget *FindWaitWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("WaitWindow"))
            return widget;
    }
    return nullptr;
}

// The label checks expect the dialog to show exactly this formatting of the file's current size.
QString SizeText(const QString &path) { return FormatFileSize(QFileInfo(path).size()); }

} // namespace

// The database information dialog over a database file in a private folder.
class Test_dbinfos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsCountsAndSize();
    void compactingReportsBothSizes();
    void declinedCompactionDoesNothing();
    void refusedCompactionKeepsTheDialogUsable();

private:
    // Each test gets its own folder, so the path never points into another test's file.
    QString DbPath() const { return FDir->filePath(QStringLiteral("Morva.db")); }
    // Opens a session on the file, its connection with the busy time-out given.
    void Connect(int busyTimeout = 5000);
    TZConnection &Connection() { return FSession->Connection(); }
    // Rows bookings with long notes, every other one deleted again: space to free.
    void AddBookings(int rows);
    // Labels and buttons are found by object name, so renaming a widget in the dialog breaks these
    // lookups.
    QString Text(TDLG_DBInfos &dialog, const char *label) { return dialog.findChild<QLabel *>(label)->text(); }
    QPushButton *Button(TDLG_DBInfos &dialog, const char *name) { return dialog.findChild<QPushButton *>(name); }

    // cleanup resets the session before the folder, so the connection is closed before its file is
    // deleted.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TDatabaseSession> FSession;
};

void Test_dbinfos::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    Connect();
}

void Test_dbinfos::cleanup()
{
    FSession.reset();
    FDir.reset();
}

void Test_dbinfos::Connect(int busyTimeout)
{
    // Assigning a new session destroys any previous one, so a test may reconnect with another
    // time-out.
    FSession = std::make_unique<TDatabaseSession>();
    FSession->Prepare(DbPath(), QString());
    // Set before Connect, so the value is already in place when the connection opens.
    Connection().BusyTimeout = busyTimeout;
    QVERIFY(FSession->Connect());
}

// All rows go in inside one transaction, and the even ones are deleted before it commits. The file
// therefore grows, but half of its space is unused.
void Test_dbinfos::AddBookings(int rows)
{
    TZTransaction transaction(Connection());
    TZQuery query(Connection());
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Bemerkung) VALUES (:ID, 'KN000001', :Note)"));
    for (int i = 1; i <= rows; ++i) {
        // IDs are zero-padded to six digits. For example, 7 becomes "BU000007".
        query.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        // Each note is 400 copies of one letter, which makes the rows large enough to matter. For
        // example, i = 1 gives 'b'.
        query.ParamByName(QStringLiteral("Note"), QString(400, QChar(u'a' + i % 26)));
        query.ExecSQL();
    }
    // substr from position 3 drops "BU", and the rest is cast to a number. With 7 rows, IDs 2, 4
    // and 6 go and 4 rows remain; with 600 rows, 300 remain.
    Connection().ExecuteDirect(QStringLiteral("DELETE FROM Buchungen WHERE CAST(substr(Buchung_ID, 3) AS INTEGER) % 2 = 0"));
    transaction.Commit();
}

void Test_dbinfos::showsCountsAndSize()
{
    // The recorder has no expectations here, so any message box makes AllAsExpected fail.
    TestSupport::TBoxRecorder boxes;
    {
        // Each dialog sits in its own scope, so it reads the counts afresh when it is built.
        TDLG_DBInfos dialog(nullptr, *FSession);
        QCOMPARE(dialog.windowTitle(), QString("Datenbank"));
        QCOMPARE(Text(dialog, "Label_Konten"), QString("Konten: 0"));
        QCOMPARE(Text(dialog, "Label_Buchungen"), QString("Buchungen: 0"));
        QCOMPARE(Text(dialog, "Label_DBSize"), "Größe der Datenbank: " + SizeText(DbPath()));
    }
    Connection().ExecuteDirect(QStringLiteral("INSERT INTO Konten (Konto_ID) VALUES ('KN000001'), ('KN000002')"));
    AddBookings(7);
    {
        TDLG_DBInfos dialog(nullptr, *FSession);
        QCOMPARE(Text(dialog, "Label_Konten"), QString("Konten: 2"));
        QCOMPARE(Text(dialog, "Label_Buchungen"), QString("Buchungen: 4"));
    }
    // A file that is gone shows no size.
    QVERIFY(QFile::remove(DbPath()));
    TDLG_DBInfos dialog(nullptr, *FSession);
    QCOMPARE(Text(dialog, "Label_DBSize"), QString("Größe der Datenbank: "));
    QVERIFY(boxes.AllAsExpected());
}

void Test_dbinfos::compactingReportsBothSizes()
{
    AddBookings(600);
    const QString before = SizeText(DbPath());
    TDLG_DBInfos dialog(nullptr, *FSession);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The recorder starts only after the dialog is shown, so it records only the boxes caused by
    // the button.
    TestSupport::TBoxRecorder boxes;
    boxes.Expect(ConfirmText, mbYes);
    QTest::mouseClick(Button(dialog, "Button_Vacuum"), Qt::LeftButton);
    // Two boxes are expected: the confirmation, then the information box.
    QCOMPARE(boxes.Shown.size(), 2);
    const QString after = SizeText(DbPath());
    QVERIFY2(after != before, qPrintable(after));
    QCOMPARE(boxes.Shown.at(1).Text, DoneText(before, after));
    QCOMPARE(boxes.Shown.at(1).Kind, TMsgDlgType::mtInformation);
    QCOMPARE(Text(dialog, "Label_DBSize"), "Größe der Datenbank: " + after);
    QCOMPARE(Text(dialog, "Label_Buchungen"), QString("Buchungen: 300"));
    QVERIFY(Button(dialog, "Button_Vacuum")->isEnabled());
    QVERIFY(Button(dialog, "Button_Close")->isEnabled());

    // Compacted again, the file keeps its size.
    boxes.Expect(ConfirmText, mbYes);
    QTest::mouseClick(Button(dialog, "Button_Vacuum"), Qt::LeftButton);
    QCOMPARE(boxes.Shown.constLast().Text, DoneText(after, after));

    QTest::mouseClick(Button(dialog, "Button_Close"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(boxes.Missing().isEmpty());
    // Four boxes in total: two for each compaction.
    QCOMPARE(boxes.Shown.size(), 4);
}

void Test_dbinfos::declinedCompactionDoesNothing()
{
    AddBookings(100);
    // The size is kept as an exact byte count, so any change at all makes the test fail.
    const QByteArray size = QByteArray::number(QFileInfo(DbPath()).size());
    TDLG_DBInfos dialog(nullptr, *FSession);
    TestSupport::TBoxRecorder boxes;
    boxes.Expect(ConfirmText, mbNo);
    QTest::mouseClick(Button(dialog, "Button_Vacuum"), Qt::LeftButton);
    QVERIFY(boxes.AllAsExpected());
    QCOMPARE(QByteArray::number(QFileInfo(DbPath()).size()), size);
}

// Another connection reads the file: the compaction waits its busy time behind the wait window,
// with both buttons disabled and Escape without effect, then reports the refusal; the dialog
// stays usable.
void Test_dbinfos::refusedCompactionKeepsTheDialogUsable()
{
    // Reconnects with a 1500 ms busy time. This is longer than the 800 ms timer, so the timer
    // fires while the compaction is still waiting.
    Connect(1500);
    AddBookings(100);
    // Only the size of this snapshot is used later, to show that the refused compaction left the
    // file unchanged.
    const QByteArray contents = [this] {
        QFile file(DbPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    TZConnection reader;
    reader.Database = DbPath();
    reader.Connect();
    // BEGIN without COMMIT keeps a read transaction open on the second connection until the COMMIT
    // further down.
    reader.ExecuteDirect(QStringLiteral("BEGIN; SELECT count(*) FROM Buchungen;"));

    TDLG_DBInfos dialog(nullptr, *FSession);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    TestSupport::TBoxRecorder boxes;
    boxes.Expect(ConfirmText, mbYes);
    boxes.Expect(RefusedText);
    QStringList seen;
    // The click blocks until the compaction ends, so this timer runs inside that wait. It records
    // what it sees instead of asserting, because a failed QVERIFY would only leave the lambda.
    QTimer::singleShot(800, &dialog, [&] {
        const auto *wait = qobject_cast<QProgressDialog *>(FindWaitWindow());
        seen << (wait && wait->isVisible() ? "wait window" : "no wait window");
        seen << (wait && wait->parentWidget() == &dialog ? "over the dialog" : "not over the dialog");
        seen << QStringLiteral("buttons %1 %2").arg(Button(dialog, "Button_Vacuum")->isEnabled()).arg(Button(dialog, "Button_Close")->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        seen << (dialog.isVisible() ? "open" : "closed");
    });
    QTest::mouseClick(Button(dialog, "Button_Vacuum"), Qt::LeftButton);
    // isEnabled() false formats as 0, so "buttons 0 0" means both buttons were disabled.
    QCOMPARE(seen, QStringList({"wait window", "over the dialog", "buttons 0 0", "open"}));
    QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join(u'|')));
    QCOMPARE(boxes.Shown.constLast().Kind, TMsgDlgType::mtError);
    QVERIFY(Button(dialog, "Button_Vacuum")->isEnabled());
    QVERIFY(Button(dialog, "Button_Close")->isEnabled());
    QCOMPARE(QFile(DbPath()).size(), contents.size());

    // Ending the reader's transaction lets the second attempt succeed and shrink the file.
    reader.ExecuteDirect(QStringLiteral("COMMIT"));
    boxes.Expect(ConfirmText, mbYes);
    QTest::mouseClick(Button(dialog, "Button_Vacuum"), Qt::LeftButton);
    QCOMPARE(boxes.Shown.constLast().Kind, TMsgDlgType::mtInformation);
    QVERIFY(QFile(DbPath()).size() < contents.size());
}

MORVA_TEST_MAIN(Test_dbinfos)
#include "tst_dbinfos.moc"
