/*
 * Tests the link labels and the information dialog that carries them, driving both with synthetic
 * mouse, key and accessibility events. TDesktop takes over the URL handlers for four schemes while
 * it lives, so every address a label opens lands in its Events list. A test's Click handler
 * appends to the same list, so one comparison checks both what happened and in which order. Each
 * test builds its desktop before its labels or dialog, so the handlers stay registered until the
 * widgets are destroyed. initTestCase sets the help file path that the licence link test needs to
 * open a help topic.
 */
#include "TestSupport.h"

#include "core/session/Unit_Var.h"
#include "ui/app/Unit_DLG_Info.h"
#include "ui/controls/MakerAddresses.h"
#include "ui/controls/VLMLinkLabel.h"
#include "ui/controls/VLMMailLabel.h"
#include "ui/controls/VLMUrlLabel.h"
#include "ui/platform/HelpViewer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

using TestSupport::TBoxRecorder;

// Stands in for the desktop: records every address handed to it instead of opening it, and
// the events that happened before.
class TDesktop : public QObject {
    Q_OBJECT
public:
    // Registers this object for http, https, mailto and file. QDesktopServices::openUrl then
    // invokes the slot named "Open" instead of the system handler, so that string must stay equal
    // to the slot's name.
    TDesktop() {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Unregisters the same four schemes, so openUrl calls made after this object is destroyed no
    // longer reach it.
    ~TDesktop() override {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Ordered log shared with the tests' Click handlers. Entries are "open <address>" from this
    // desktop or "owner" from a handler.
    QStringList Events;

public slots:
    // For a mail label, url.toString() keeps the scheme, giving "open mailto:<address>".
    void Open(const QUrl &url) { Events << QStringLiteral("open ") + url.toString(); }
};

namespace {

// Sends a mouse move with no button held straight to the label, synchronously. This works even on
// a label that has never been shown.
void Hover(QWidget *label, const QPoint &at) {
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
}

// Sends the bare Leave event the window system delivers when the pointer leaves the widget.
void Leave(QWidget *label) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
}

} // namespace

class Test_link_labels : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. The path points at a file beside the test executable and is read
    // when the licence link opens its help topic.
    void initTestCase() {
        Var().HelpFileName = QCoreApplication::applicationDirPath() + QStringLiteral("/Morva.chm");
    }

    // Checks the defaults a label has with no setup. The mail label shows its address without the
    // "mailto:" prefix, but its MailAdress holds the prefix. The default tooltips end in three
    // dots.
    void startValuesAndLook() {
        TVLMUrlLabel url;
        QCOMPARE(url.Url, VelmoraWebAddress);
        QCOMPARE(url.text(), VelmoraWebAddress);
        QCOMPARE(url.toolTip(), QString("Velmora-Online..."));
        TVLMMailLabel mail;
        QCOMPARE(mail.MailAdress, QString("mailto:") + VelmoraMailAddress);
        QCOMPARE(mail.text(), VelmoraMailAddress);
        QCOMPARE(mail.toolTip(), QString("Nachricht an Velmora..."));
        TVLMLinkLabel link;
        for (QLabel *label : std::initializer_list<QLabel *>{&url, &mail, &link}) {
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
            QVERIFY(!label->font().underline());
            QVERIFY(!label->autoFillBackground());
        }
    }

    // The bold italic font set first shows that hovering replaces the font with a plain underlined
    // one rather than only adding an underline.
    void hoverUnderlinesOnceAndLeavingClearsEveryStyle() {
        TVLMLinkLabel label;
        label.setText(QStringLiteral("Lizenzvereinbarung"));
        QFont bold = label.font();
        bold.setBold(true);
        bold.setItalic(true);
        label.setFont(bold);
        label.resize(150, 20);
        int fontChanges = 0;
        // Local event filter that counts FontChange events. It returns false, so the label still
        // receives every event.
        struct TCounter : QObject {
            int *Count;
            explicit TCounter(int *count) : Count(count) {}
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::FontChange)
                    ++*Count;
                return false;
            }
        } counter(&fontChanges);
        label.installEventFilter(&counter);

        // Expects the first move to underline the font and drop bold and italic.
        Hover(&label, QPoint(5, 5));
        QVERIFY(label.Over());
        QVERIFY(label.font().underline());
        QVERIFY(!label.font().bold());
        QVERIFY(!label.font().italic());
        Hover(&label, QPoint(30, 8));
        Hover(&label, QPoint(60, 10));
        // Three moves cause only one font change, so moves after the first must leave the font
        // alone.
        QCOMPARE(fontChanges, 1);

        Leave(&label);
        QVERIFY(!label.Over());
        QVERIFY(!label.font().underline());
        QVERIFY(!label.font().bold());
        // A second Leave must not set the font again, so the count stays at 2: one change for
        // hovering and one for leaving.
        Leave(&label);
        QCOMPARE(fontChanges, 2);
    }

    // The owner's handler runs first, then the desktop opens the address; a plain link label
    // opens nothing. Keyboard and screen reader click the same way.
    void clickRunsTheOwnerThenOpens_data() {
        // Three kinds times three ways of clicking give nine rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("events");
        const QString web = QStringLiteral("open ") + VelmoraWebAddress;
        const QString mail = QStringLiteral("open mailto:") + VelmoraMailAddress;
        // For example, the row "mail space" expects {"owner", "open mailto:<mail address>"}, and
        // "link space" expects {"owner"} alone.
        for (const char *how : {"mouse", "space", "screen reader"}) {
            QTest::addRow("url %s", how) << "url" << how << QStringList{"owner", web};
            QTest::addRow("mail %s", how) << "mail" << how << QStringList{"owner", mail};
            QTest::addRow("link %s", how) << "link" << how << QStringList{"owner"};
        }
    }

    void clickRunsTheOwnerThenOpens() {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(QStringList, events);
        // Declared before the label so that the label is destroyed first, while the handlers and
        // the Events list captured by the lambda below still exist.
        TDesktop desktop;
        // A pointer of the base type holds any of the three kinds, since Click is declared on
        // TVLMLinkLabel.
        std::unique_ptr<TVLMLinkLabel> label;
        if (kind == "url")
            label = std::make_unique<TVLMUrlLabel>();
        else if (kind == "mail")
            label = std::make_unique<TVLMMailLabel>();
        else
            label = std::make_unique<TVLMLinkLabel>();
        label->setText(QStringLiteral("Link"));
        label->resize(100, 20);
        // The handler writes into the desktop's list, so the expected order "owner" before "open
        // ..." can be checked.
        connect(label.get(), &TVLMLinkLabel::Click,
                [&desktop] { desktop.Events << QStringLiteral("owner"); });
        // The label is shown and exposed so that real mouse and key events reach it.
        label->show();
        QVERIFY(QTest::qWaitForWindowExposed(label.get()));
        if (how == "mouse") {
            QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(10, 10));
        } else if (how == "space") {
            QTest::keyClick(label.get(), Qt::Key_Space);
        } else {
            // Screen reader path: expects the role Link and the label text as the accessible name,
            // then triggers the press action.
            QAccessibleInterface *access = QAccessible::queryAccessibleInterface(label.get());
            QCOMPARE(access->role(), QAccessible::Link);
            QCOMPARE(access->text(QAccessible::Name), QString("Link"));
            access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(desktop.Events, events);
    }

    // A press outside or a release elsewhere is no click.
    void dragOffTheLabelIsNoClick() {
        // Desktop first, so it outlives the label.
        TDesktop desktop;
        TVLMUrlLabel label;
        label.resize(100, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        // x = 150 lies outside the 100-pixel-wide label, so this press and release pair must not
        // count as a click.
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 10));
        // A release with no press of its own must not click either.
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(desktop.Events.isEmpty());
    }

    void aboutDialogLayout() {
        TDLG_Info dialog(nullptr);
        // The dialog colours are registered for the dialog's class and reach it when it is
        // polished, as every shown dialog is.
        dialog.ensurePolished();
        QCOMPARE(dialog.windowTitle(), QString("Information"));
        // Fixed client size. Positions below are measured in the same pixels.
        QCOMPARE(dialog.size(), QSize(409, 321));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0xF1, 0xF1, 0xF1));
        auto label = [&](const char *name) {
            return dialog.findChild<QLabel *>(QString::fromLatin1(name));
        };
        QCOMPARE(label("Image_Symbol")->geometry(), QRect(16, 24, 64, 64));
        QVERIFY(!label("Image_Symbol")->pixmap().isNull());
        QCOMPARE(label("Label_Title")->text(), QString("Morva 1"));
        QCOMPARE(label("Label_Title")->pos(), QPoint(104, 24));
        QCOMPARE(label("Label_Title")->font().pixelSize(), 24);
        QCOMPARE(label("Label_Title")->palette().color(QPalette::WindowText),
                 QColor(0x2C, 0x58, 0x9A));
        QCOMPARE(label("Label_Version")->text(), QString("Version 1.2.8 (64-bit)"));
        QCOMPARE(label("Label_Version")->pos(), QPoint(104, 55));
        QCOMPARE(label("Label1")->text(), QString("Für Windows 7/8/10/11"));
        // right() is inclusive, so +1 gives the exclusive right edge. 393 leaves 16 pixels to the
        // 409-pixel dialog width.
        QCOMPARE(label("Label1")->geometry().right() + 1, 393);
        QCOMPARE(label("Label_Credit")->text(), TDLG_Info::CreditText);
        QCOMPARE(label("Label_Credit")->pos(), QPoint(104, 81));
        // The notice box spans x 16 to 400 and is 64 pixels high.
        QCOMPARE(label("Label_Hinweis")->geometry(), QRect(16, 121, 385, 64));
        QVERIFY(label("Label_Hinweis")->wordWrap());
        // The notice fills its three lines without running out of its box.
        const QFontMetrics notice(label("Label_Hinweis")->font());
        // A 1000-pixel-tall frame lets the word wrap alone decide the height at the box's
        // 385-pixel width.
        const QRect needed =
            notice.boundingRect(QRect(0, 0, 385, 1000), Qt::TextWordWrap, TDLG_Info::NoticeText);
        // Integer division counts the lines. With a 16-pixel line spacing, for example, 48 pixels
        // gives 3, while a fourth line would make 64 and give 4.
        QCOMPARE(needed.height() / notice.lineSpacing(), 3);

        QCOMPARE(label("Label2")->pos(), QPoint(16, 199));
        QCOMPARE(label("LinkLabel_Lizenz")->pos(), QPoint(160, 199));
        QCOMPARE(label("LinkLabel_Lizenz")->text(), QString("Lizenzvereinbarung"));
        // "Bitte lesen Sie auch die" ends before the link begins.
        QVERIFY(label("Label2")->geometry().right() < 160);
        auto *mail = dialog.findChild<TVLMMailLabel *>("MailLabel_Mail");
        QCOMPARE(mail->pos(), QPoint(63, 240));
        // The dialog's tooltips lack the three dots of the defaults, so the dialog sets its own.
        QCOMPARE(mail->toolTip(), QString("Nachricht an Velmora"));
        QCOMPARE(mail->MailAdress, QString("mailto:") + VelmoraMailAddress);
        QCOMPARE(label("Label3")->text(), QString("E-Mail:"));
        auto *url = dialog.findChild<TVLMUrlLabel *>("UrlLabel_Internet");
        QCOMPARE(url->pos(), QPoint(69, 262));
        QCOMPARE(url->toolTip(), QString("Velmora-Online"));
        QCOMPARE(url->Url, VelmoraWebAddress);
        QCOMPARE(label("Label4")->text(), QString("Internet:"));
        auto *ok = dialog.findChild<QPushButton *>("Button_OK");
        QCOMPARE(ok->pos(), QPoint(318, 280));
        // The default button is what makes Enter close the dialog in enterAndEscapeClose.
        QVERIFY(ok->isDefault());
    }

    void licenceLinkOpensItsHelpTopic() {
        // Records message boxes. AllAsExpected fails if one appears that the test did not expect.
        TBoxRecorder boxes;
        TDLG_Info dialog(nullptr);
        dialog.show();
        auto *link = dialog.findChild<TVLMLinkLabel *>("LinkLabel_Lizenz");
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        // The help viewer may appear after the click returns, so QTRY_VERIFY polls until it does
        // or times out.
        QTRY_VERIFY(THelpViewer::Current() && THelpViewer::Current()->isVisible());
        auto *browser = THelpViewer::Current()->findChild<QTextBrowser *>("TextBrowser_Help");
        QVERIFY(browser->source().toString().endsWith(QStringLiteral("1013.html")));
        QVERIFY(boxes.AllAsExpected());
        // Closes the viewer so that it does not stay open into later tests.
        THelpViewer::Current()->close();
    }

    // Tab walks from OK over the three links; the focused link shows it, and Enter opens it.
    void tabReachesTheLinksVisibly() {
        TDesktop desktop;
        TDLG_Info dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *mail = dialog.findChild<TVLMMailLabel *>("MailLabel_Mail");
        // Image of the unfocused mail label, compared below to prove that focus changes how it
        // looks.
        const QImage unfocused = mail->grab().toImage();
        // Focus starts on OK. The first Tab reaches the licence link, the second the mail link.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("LinkLabel_Lizenz"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mail);
        QVERIFY(mail->grab().toImage() != unfocused);
        // Return on a focused link opens the link rather than pressing the default OK button, and
        // the dialog stays open.
        QTest::keyClick(mail, Qt::Key_Return);
        QCOMPARE(desktop.Events, QStringList{"open " + mail->MailAdress});
        QVERIFY(dialog.isVisible());
    }

    void enterAndEscapeClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void enterAndEscapeClose() {
        QFETCH(int, key);
        TDesktop desktop;
        TDLG_Info dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The int stored in the data row is cast back to a key and sent to whatever has focus,
        // which is OK right after the dialog opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        QVERIFY(desktop.Events.isEmpty());
    }
};

MORVA_TEST_MAIN(Test_link_labels)
#include "tst_link_labels.moc"
