/*
 * Tests the help viewer through its static ShowTopic entry point and inspects the one window that
 * Current() reports. init points the settings at the compiled help file before each test. Some
 * tests point them instead at a missing file, an empty name, a folder or a file that is not help,
 * and expect an error box in place of a page. Page tests find the text browser by object name and
 * check its source name, title, heading colour, text encoding and links. Other tests cover back
 * and home navigation, keyboard activation, reuse of a closed window, and a viewer opened from a
 * modal dialog.
 */
#include "TestSupport.h"

#include "core/session/Unit_Var.h"
#include "ui/platform/HelpViewer.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>

using TestSupport::TBoxRecorder;

namespace {

// The recorder compares these box texts exactly.
const QString MissingFileText = QStringLiteral("Die Hilfedatei wurde nicht gefunden!");
const QString UnknownTopicText = QStringLiteral("Zu diesem Thema gibt es keine Hilfeseite!");

// Returns nullptr while no viewer exists, so each caller verifies the pointer before using it.
QTextBrowser *Browser()
{
    THelpViewer *viewer = THelpViewer::Current();
    return viewer ? viewer->findChild<QTextBrowser *>("TextBrowser_Help") : nullptr;
}

// The links and the stylesheet a page refers to, resolved against the page itself.
QList<QUrl> LinksOf(QTextBrowser *browser)
{
    QList<QUrl> links;
    // Visits every text fragment of every block and keeps each one that carries an anchor.
    // Relative targets such as "1013.html" become full URLs resolved against the page's own
    // source.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty())
                links.append(browser->source().resolved(QUrl(href)));
        }
    }
    return links;
}

// Counts viewers by object name across all top-level widgets, so it would catch a second window
// that Current() does not report.
int HelpWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == "HelpViewer" ? 1 : 0;
    return count;
}

} // namespace

class Test_help : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, undoing any help path a previous test changed.
    // helpFileFoundAgainAfterItWasMissing also calls it directly to restore the path.
    void init()
    {
        // The tests run beside the program, where the build puts the compiled help file.
        Var().HelpFileName = QCoreApplication::applicationDirPath() + "/Morva.chm";
    }

    // Each topic number is the start of its page's file name. For example, topic 1005 shows
    // "1005.html".
    void everyTopicShowsItsGermanPage_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("headingWord");
        QTest::newRow("main window") << 1000 << "Hauptfenster";
        QTest::newRow("accounts") << 1002 << "Konten";
        QTest::newRow("booking editor") << 1003 << "Buchung";
        QTest::newRow("print preview") << 1005 << "Druckvorschau";
        QTest::newRow("options") << 1006 << "Einstellungen";
        QTest::newRow("database information") << 1007 << "Datenbank";
        QTest::newRow("backup") << 1009 << "Datensicherung";
        QTest::newRow("update check") << 1011 << "Update-Check";
        QTest::newRow("licence") << 1013 << "Lizenzvereinbarung";
    }
    void everyTopicShowsItsGermanPage()
    {
        QFETCH(int, topic);
        QFETCH(QString, headingWord);
        TBoxRecorder boxes;

        THelpViewer::ShowTopic(topic);

        QTextBrowser *browser = Browser();
        QVERIFY(browser);
        QVERIFY(THelpViewer::Current()->isVisible());
        QCOMPARE(THelpViewer::Current()->windowTitle(), QString("Morva 1 - Hilfe"));
        QVERIFY(browser->source().fileName().startsWith(QString::number(topic)));
        QVERIFY2(browser->documentTitle().contains(headingWord), qPrintable(browser->documentTitle()));
        // The page opens with its heading, drawn in the stylesheet's blue.
        const QTextBlock heading = browser->document()->firstBlock();
        QCOMPARE(heading.text().trimmed(), browser->documentTitle());
        // The heading's colour must be exactly #2C589A.
        QCOMPARE(heading.charFormat().foreground().color(), QColor("#2C589A"));
        // Umlauts arrive as written: no replacement characters, no UTF-8 read as Latin-1.
        const QString text = browser->toPlainText();
        // A length above 300 characters rules out an empty or stub page.
        QVERIFY(text.length() > 300);
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // U+00C3 ('Ã') is the first character an umlaut's two UTF-8 bytes turn into when read as
        // Latin-1.
        QVERIFY(!text.contains(QChar(0x00C3)));
        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
    }

    // Reuses the topic rows; headingWord is simply not fetched here.
    void everyLinkLeadsToAPage_data() { everyTopicShowsItsGermanPage_data(); }
    void everyLinkLeadsToAPage()
    {
        QFETCH(int, topic);
        THelpViewer::ShowTopic(topic);
        QTextBrowser *browser = Browser();
        QVERIFY(browser);

        const QList<QUrl> links = LinksOf(browser);
        // Every page must have at least one link.
        QVERIFY(!links.isEmpty());
        for (const QUrl &link : links) {
            // loadResource asks the browser's own loader for the target without navigating, so
            // this checks that each link resolves to content.
            const QVariant page = browser->loadResource(QTextDocument::HtmlResource, link);
            QVERIFY2(page.isValid() && !page.toByteArray().isEmpty(), qPrintable(link.toString()));
        }
    }

    void backAndHomeButtonsNavigate()
    {
        // Showing two topics in a row builds history, so back is enabled and returns to 1005.
        THelpViewer::ShowTopic(1005);
        THelpViewer::ShowTopic(1009);
        QTextBrowser *browser = Browser();
        QVERIFY(browser);
        auto *back = THelpViewer::Current()->findChild<QPushButton *>("Button_Back");
        auto *home = THelpViewer::Current()->findChild<QPushButton *>("Button_Home");
        QVERIFY(back && home);

        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(browser->source().fileName(), QString("1005.html"));
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(browser->source().fileName(), QString("1000.html"));

        // A link followed inside the window is a page like any other.
        browser->setSource(browser->source().resolved(QUrl("1013.html")));
        QVERIFY(browser->documentTitle().contains("Lizenzvereinbarung"));
    }

    void enterPressesFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pageAfter");
        QTest::newRow("back") << "Button_Back" << int(Qt::Key_Return) << "1005.html";
        // Keypad Enter is a different key code from Return, so both keys are tested.
        QTest::newRow("home, keypad Enter") << "Button_Home" << int(Qt::Key_Enter) << "1000.html";
        // An empty pageAfter means the key should close the window.
        QTest::newRow("close") << "Button_Close" << int(Qt::Key_Return) << QString();
    }
    void enterPressesFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, pageAfter);
        THelpViewer::ShowTopic(1005);
        THelpViewer::ShowTopic(1009);
        THelpViewer *viewer = THelpViewer::Current();
        // The window must be active before setFocus can give the button keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        auto *target = viewer->findChild<QPushButton *>(button);
        QVERIFY(target && target->isEnabled());
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);

        // The key goes to the widget that actually has focus, which was checked just above to be
        // the target button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        if (pageAfter.isEmpty()) {
            QVERIFY(!viewer->isVisible());
        } else {
            QVERIFY(viewer->isVisible());
            QCOMPARE(Browser()->source().fileName(), pageAfter);
        }
    }

    void windowIsReusedAndRaisedAgain()
    {
        THelpViewer::ShowTopic(1000);
        THelpViewer *first = THelpViewer::Current();
        QVERIFY(first);
        // close() hides the window; Current() still returns the same object afterwards.
        first->close();
        QVERIFY(!first->isVisible());

        THelpViewer::ShowTopic(1002);

        QCOMPARE(THelpViewer::Current(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(HelpWindowCount(), 1);
        QCOMPARE(Browser()->source().fileName(), QString("1002.html"));
    }

    void unknownTopicShowsBox_data()
    {
        QTest::addColumn<int>("topic");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1000;
        // 1003 and 1005 are topics but 1004 is not, and 1014 lies just past the last topic, 1013.
        QTest::newRow("gap between topics") << 1004;
        QTest::newRow("beyond the last") << 1014;
    }
    void unknownTopicShowsBox()
    {
        QFETCH(int, topic);
        // A valid page is shown first, so the test can check that a bad topic leaves it in place.
        THelpViewer::ShowTopic(1006);
        TBoxRecorder boxes;
        boxes.Expect(UnknownTopicText);

        THelpViewer::ShowTopic(topic);

        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtError);
        QCOMPARE(Browser()->source().fileName(), QString("1006.html"));
    }

    void missingHelpFileShowsBox_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no such file") << QCoreApplication::applicationDirPath() + "/Fehlt.chm";
        QTest::newRow("empty name") << QString();
        // A folder that exists still counts as a missing help file.
        QTest::newRow("a folder") << QCoreApplication::applicationDirPath();
    }
    void missingHelpFileShowsBox()
    {
        QFETCH(QString, fileName);
        Var().HelpFileName = fileName;
        TBoxRecorder boxes;
        boxes.Expect(MissingFileText);

        THelpViewer::ShowTopic(1000);

        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtError);
    }

    // A file with the right name but the wrong contents gives the same box as a missing file.
    void fileThatIsNoHelpFileShowsBox()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("Morva.chm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Hilfedatei");
        file.close();
        Var().HelpFileName = file.fileName();
        TBoxRecorder boxes;
        boxes.Expect(MissingFileText);

        THelpViewer::ShowTopic(1000);

        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
    }

    // After a failed lookup, restoring the path lets the next request succeed. This shows the
    // failure is not remembered.
    void helpFileFoundAgainAfterItWasMissing()
    {
        Var().HelpFileName = QCoreApplication::applicationDirPath() + "/Fehlt.chm";
        {
            TBoxRecorder boxes;
            boxes.Expect(MissingFileText);
            THelpViewer::ShowTopic(1000);
            QVERIFY(boxes.AllAsExpected());
        }
        init();
        // A fresh recorder with no expectations: any box on the second request fails the test.
        TBoxRecorder boxes;

        THelpViewer::ShowTopic(1011);

        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
        QCOMPARE(Browser()->source().fileName(), QString("1011.html"));
    }

    // Help asked for from a modal dialog must not be blocked by it: the window joins the dialog.
    void helpFromModalDialogBelongsToIt()
    {
        TBoxRecorder boxes;
        QWidget *owner = nullptr;
        {
            QDialog dialog;
            // The handler runs while exec() is blocking. It opens help from inside the modal
            // dialog, records the viewer's parent, and ends the dialog with reject().
            TestSupport::AnswerNextDialog<QDialog>([&owner](QDialog *modal) {
                THelpViewer::ShowTopic(1007);
                owner = THelpViewer::Current()->parentWidget();
                // The viewer has the dialog as its parent and is still a separate window, not a
                // widget embedded in the dialog.
                QCOMPARE(THelpViewer::Current()->isWindow(), true);
                modal->reject();
            });
            dialog.exec();
            QCOMPARE(owner, &dialog);
        }
        // The window went with its dialog; the next request opens a new one.
        QVERIFY(!THelpViewer::Current());
        THelpViewer::ShowTopic(1000);
        QVERIFY(THelpViewer::Current());
        QCOMPARE(HelpWindowCount(), 1);
        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join('|')));
    }
};

MORVA_TEST_MAIN(Test_help)
#include "tst_help.moc"
