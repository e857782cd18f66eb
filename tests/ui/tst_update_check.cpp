/*
 * Tests the update-check dialog against a small HTTP server on the loopback. Each test points the
 * dialog, the menu action or RunUpdateCheck at that server and gives it a canned reply. It then
 * reads back the CheckFinished signal, the labels and memo, the message boxes recorded by
 * TBoxRecorder and the request header the server kept. TDesktop catches the https addresses the
 * buttons would open. UpdateDialogs finds the parentless dialogs that the command creates on its
 * own.
 */
#include "MainWindowFixture.h"
#include "TestSupport.h"

#include "ui/controls/MakerAddresses.h"
#include "ui/update/DialConnectUnit.h"
#include "ui/update/Unit_DLG_UpdateCheck.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// These are the message-box texts the rows expect; a row with an empty message expects no box at
// all.
const QString CurrentText = QStringLiteral("Ihre Programmversion ist aktuell.");
const QString FailedText = QStringLiteral("Es konnte kein Update-Check durchgeführt werden!");

// A reply of the test server: status line, headers and body, the connection closed after it.
QByteArray Reply(const QByteArray &status, const QByteArray &body, const QByteArray &headers = "Content-Type: text/plain\r\n")
{
    // Content-Length counts the body's bytes, so Reply("404 Not Found", "1.3.0") sends
    // "Content-Length: 5". A custom headers argument must end in CRLF itself, since the next
    // header is appended directly.
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

// Ok uses the default Content-Type, which names no character set.
QByteArray Ok(const QByteArray &body) { return Reply("200 OK", body); }

// The update-check windows there are, shown or not.
QList<TDLG_UpdateCheck *> UpdateDialogs()
{
    // Only top-level widgets are scanned, so this finds dialogs made without a parent, whether
    // visible or hidden.
    QList<TDLG_UpdateCheck *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<TDLG_UpdateCheck *>(widget))
            found << dialog;
    }
    return found;
}

} // namespace

// A small HTTP/1.1 server on the loopback. Each request, once its header has arrived, gets
// Answer; with an empty Answer the server accepts and never answers.
class THttpTestServer : public QObject {
    Q_OBJECT
public:
    // Listening without a port lets the system choose a free one, which Host reads back.
    THttpTestServer()
    {
        FServer.listen(QHostAddress::LocalHost);
        // One newConnection signal can stand for several pending sockets, so the loop drains them
        // all and wires each to its own readyRead.
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        });
    }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(FServer.serverPort()); }

    // These bytes are sent whole to every request; leaving Answer empty makes the server silent.
    QByteArray Answer;
    // Each entry is one request's header block, without the blank line that ends it.
    QList<QByteArray> Requests;

private:
    void Read(QTcpSocket *socket)
    {
        // Data is buffered per socket because a header can arrive over several reads. Until the
        // CRLF CRLF shows up, the method just returns and waits for more.
        QByteArray &buffer = FBuffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Requests << buffer.left(end);
        // Dropping end + 4 removes the header and its terminator, so any bytes left over start a
        // new request.
        buffer.remove(0, end + 4);
        if (Answer.isEmpty())
            return;
        socket->write(Answer);
        // Closing after the write matches the "Connection: close" header that Reply sends.
        socket->disconnectFromHost();
    }

    QTcpServer FServer;
    QHash<QTcpSocket *, QByteArray> FBuffers;
};

// Takes the addresses the program hands to the desktop, instead of a browser.
class TDesktop : public QObject {
    Q_OBJECT
public:
    // openUrl calls for https now reach the Open slot by its name, which is why Open must be a
    // slot. The destructor restores the normal handler.
    TDesktop() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~TDesktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl &url) { Opened << url; }
};

class Test_update_check : public QObject {
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
    void dialogButtons();
    void commandShowsTheDialogOnlyForAnotherVersion();
    void commandRunsOneCheckAtATime();
};

// The columns are: the reply bytes; whether the server stays up; the time-out in milliseconds; the
// expected box text; the CheckFinished argument; the version label; and the memo text.
void Test_update_check::replies_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("updateOK");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("notes");

    const int normal = UpdateCheckTimeout;
    QTest::newRow("same version") << Ok("1.2.8\r\nKeine Neuerungen") << true << normal << CurrentText << false
                                  << "Aktuelle Version: 1.2.8" << "Keine Neuerungen";
    QTest::newRow("same version in blanks") << Ok(" \t1.2.8  \r\n") << true << normal << CurrentText << false
                                            << "Aktuelle Version: 1.2.8" << "";
    QTest::newRow("newer, notes in LF and CR lines")
        << Ok("1.3.0\nNeu: Export\rBehoben: Druck\r\n\r\nEnde") << true << normal << "" << true
        << "Aktuelle Version: 1.3.0" << "Neu: Export\nBehoben: Druck\n\nEnde";
    // 1.2.7 is older than the installed 1.2.8 but still counts as an update, so any version other
    // than 1.2.8 gives true.
    QTest::newRow("older number") << Ok("1.2.7\r\n") << true << normal << "" << true << "Aktuelle Version: 1.2.7" << "";
    QTest::newRow("one line") << Ok("2.0.0") << true << normal << "" << true << "Aktuelle Version: 2.0.0" << "";
    // An empty body still gives true and no box; the version label ends at its colon.
    QTest::newRow("empty file") << Ok("") << true << normal << "" << true << "Aktuelle Version:" << "";
    QTest::newRow("ISO-8859-1, no character set named")
        << Ok("1.3.0\r\nGr\xFC\xDF" "e f\xFCr \xC4nderungen") << true << normal << "" << true
        << "Aktuelle Version: 1.3.0" << "Grüße für Änderungen";
    QTest::newRow("UTF-8 named")
        << Reply("200 OK", "1.3.0\r\nGr\xC3\xBC\xC3\x9F" "e", "Content-Type: text/plain; charset=\"UTF-8\"\r\n") << true
        << normal << "" << true << "Aktuelle Version: 1.3.0" << "Grüße";
    // Non-200 statuses give FailedText and empty fields even when a version body is present.
    QTest::newRow("404") << Reply("404 Not Found", "1.3.0") << true << normal << FailedText << false
                         << "Aktuelle Version:" << "";
    QTest::newRow("500") << Reply("500 Internal Server Error", "") << true << normal << FailedText << false
                         << "Aktuelle Version:" << "";
    QTest::newRow("301 redirect, not followed")
        << Reply("301 Moved Permanently", "1.3.0", "Location: /infos/neu.txt\r\n") << true << normal << FailedText
        << false << "Aktuelle Version:" << "";
    // Accepts and never answers: the time-out ends the check (shortened here).
    QTest::newRow("silent server") << QByteArray() << true << 1000 << FailedText << false << "Aktuelle Version:" << "";
    // The server is destroyed before the dialog is made, so the connection is refused.
    QTest::newRow("no server") << QByteArray() << false << normal << FailedText << false << "Aktuelle Version:" << "";
}

void Test_update_check::replies()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, serverUp);
    QFETCH(int, timeout);
    QFETCH(QString, message);
    QFETCH(bool, updateOK);
    QFETCH(QString, version);
    QFETCH(QString, notes);

    TestSupport::TBoxRecorder boxes;
    // AllAsExpected later also fails on any box that was not expected.
    if (!message.isEmpty())
        boxes.Expect(message);
    QString host;
    auto server = std::make_unique<THttpTestServer>();
    server->Answer = answer;
    host = server->Host();
    // Host has already been read, so the dialog still gets the now-closed port.
    if (!serverUp)
        server.reset(); // the port is closed again: nothing listens there

    // Constructing the dialog starts the check; the dialog is never shown in this test.
    TDLG_UpdateCheck dialog(nullptr, host, timeout);
    QSignalSpy finished(&dialog, &TDLG_UpdateCheck::CheckFinished);
    // The check does not hold the program: the dialog exists before any answer.
    QCOMPARE(finished.count(), 0);
    // The wait of UpdateCheckTimeout plus 5000 ms outlasts every row's time-out, including the
    // 1000 ms silent-server row.
    QVERIFY(finished.wait(UpdateCheckTimeout + 5000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), updateOK);
    QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join(u'|')));
    QCOMPARE(dialog.findChild<QLabel *>("Label_AppVersion")->text(), QString("Installierte Version: 1.2.8 (64-bit)"));
    QCOMPARE(dialog.findChild<QLabel *>("Label_UpdateVersion")->text(), version);
    QCOMPARE(dialog.findChild<QPlainTextEdit *>("Memo_UpdateInfo")->toPlainText(), notes);
    // The override cursor must be gone after every outcome, failures included.
    QVERIFY(!QApplication::overrideCursor());

    if (!server)
        return;
    // One request, redirects not followed, with the two headers of the check.
    QCOMPARE(server->Requests.size(), 1);
    // Splitting on '\n' leaves '\r' at each line end, which is why the header lines below keep
    // their trailing \r.
    const QList<QByteArray> lines = server->Requests.constFirst().split('\n');
    QCOMPARE(lines.constFirst().trimmed(), QByteArray("GET /infos/morva.txt HTTP/1.1"));
    QVERIFY(lines.contains("Accept: text/html, */*\r"));
    QVERIFY(lines.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r"));
}

void Test_update_check::dialogButtons()
{
    THttpTestServer server;
    server.Answer = Ok("1.3.0\r\nNeu");
    TDLG_UpdateCheck dialog(nullptr, server.Host());
    QSignalSpy finished(&dialog, &TDLG_UpdateCheck::CheckFinished);
    QVERIFY(finished.wait());
    // The dialog is shown only after the check ends, so the clicks land on a finished, exposed
    // window.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    TDesktop desktop;
    // The recorders are made after the check, so they hold only what the clicks cause.
    TestSupport::TBoxRecorder boxes;
    boxes.Expect(QStringLiteral("Bitte beenden Sie nach dem Download das Programm Morva 1 und starten Sie die "
                                "geladene Installationsdatei."));
    auto *download = dialog.findChild<QPushButton *>("Button_Download");
    QCOMPARE(download->toolTip(), QString("Installationsdatei herunterladen"));
    QTest::mouseClick(download, Qt::LeftButton);
    QVERIFY(boxes.AllAsExpected());
    QCOMPARE(desktop.Opened, QList<QUrl>{QUrl(MorvaDownloadAddress)});

    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Website"), Qt::LeftButton);
    QCOMPARE(desktop.Opened.constLast(), QUrl(MorvaProductPage));
    // A count of two proves each button opened exactly one address.
    QCOMPARE(desktop.Opened.size(), 2);

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// The menu item runs the check; the dialog, without owner and modal, opens only for a version
// other than the program's, and goes when it is closed.
void Test_update_check::commandShowsTheDialogOnlyForAnotherVersion()
{
    if (!ConnectInternet())
        QSKIP("The system reports no network: the command stops before the request.");
    TestSupport::TMainWindowFixture f;
    QVERIFY(f.Started);
    THttpTestServer server;
    // This makes the menu command use the test server instead of its usual host.
    Var().UpdateHost = server.Host();

    server.Answer = Ok("1.2.8");
    f.Boxes.Expect(CurrentText);
    f.Find<QAction>("mUpdate")->trigger();
    QTRY_VERIFY(f.Boxes.AllAsExpected());
    // With the same version, only the box appears and no update dialog is left behind.
    QTRY_VERIFY(UpdateDialogs().isEmpty());

    server.Answer = Ok("1.3.0\r\nNeu: Export");
    f.Find<QAction>("mUpdate")->trigger();
    QPointer<TDLG_UpdateCheck> dialog;
    // The assignment is retried until the active modal widget is an update dialog.
    QTRY_VERIFY((dialog = qobject_cast<TDLG_UpdateCheck *>(QApplication::activeModalWidget())));
    QVERIFY(!dialog->parentWidget());
    QCOMPARE(dialog->findChild<QLabel *>("Label_UpdateVersion")->text(), QString("Aktuelle Version: 1.3.0"));
    QTest::mouseClick(dialog->findChild<QPushButton *>("Button_Close"), Qt::LeftButton);
    // The QPointer turns null only once the dialog has deleted itself after closing.
    QTRY_VERIFY(!dialog);
    QVERIFY2(f.Boxes.AllAsExpected(), qPrintable(f.Boxes.Unexpected().join(u'|')));
}

void Test_update_check::commandRunsOneCheckAtATime()
{
    if (!ConnectInternet())
        QSKIP("The system reports no network: the command stops before the request.");
    TestSupport::TBoxRecorder boxes;
    THttpTestServer server; // silent: the first check keeps waiting
    RunUpdateCheck(server.Host());
    // While the first check is still waiting, this second call adds neither a request nor a
    // dialog.
    RunUpdateCheck(server.Host());
    QTRY_COMPARE(server.Requests.size(), 1);
    QCOMPARE(UpdateDialogs().size(), 1);
    // Once that check is over, the command runs again.
    delete UpdateDialogs().constFirst();
    RunUpdateCheck(server.Host());
    QTRY_COMPARE(server.Requests.size(), 2);
    // This removes the second dialog so it does not carry over into later tests.
    qDeleteAll(UpdateDialogs());
    QVERIFY(boxes.AllAsExpected());
}

MORVA_TEST_MAIN(Test_update_check)
#include "tst_update_check.moc"
