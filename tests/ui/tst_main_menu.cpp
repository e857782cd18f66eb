/*
 * Drives the main window through a fixture and checks its menu bar, the items of its one drop-down
 * menu, what each command opens, the Alt, F4 and F10 keys, what a screen reader is told, and the
 * painted colours. Each test gets a fresh fixture in init, with one account loaded and focus in
 * the search field. Cleanup fails the test if a message box appeared that the fixture did not
 * expect. TDesktop catches addresses given to QDesktopServices so nothing really opens, and
 * TDialogWatch polls for a modal dialog, records its class name and rejects it so the test never
 * blocks.
 */
#include "MainWindowFixture.h"

#include "ui/app/Unit_DLG_Info.h"
#include "ui/controls/MakerAddresses.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using TestSupport::TMainWindowFixture;

// Stands in for the desktop: records every address handed to it instead of opening it.
class TDesktop : public QObject {
    Q_OBJECT
public:
    // Registering this object for each scheme makes QDesktopServices::openUrl call Open instead of
    // the system handler; the slot is found by its name string, so renaming Open silently breaks
    // the capture.
    TDesktop() {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Unregisters each scheme, so later tests do not reach a destroyed object.
    ~TDesktop() override {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Each call appends, so a command that opens twice shows two entries; menuCommands expects
    // zero or one.
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl &url) { Opened << url; }
};

namespace {

// Account id that init adds and makes current before the bookings load.
const QString Konto = QStringLiteral("KN000001");

// While it lives: the class of the modal dialog that opens, which is then closed; empty while
// none has opened.
class TDialogWatch {
public:
    TDialogWatch() {
        // On each tick a QDialog is rejected so its exec returns; a modal widget that is not a
        // QDialog is recorded but stays open. Shown keeps the last class seen, so a second dialog
        // overwrites the first.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                Shown = QString::fromLatin1(modal->metaObject()->className());
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        // Ticks every 5 ms, but only while an event loop runs, so callers must wait (qWait,
        // QTRY_*) or be inside a dialog's own exec for the watch to see anything.
        FTimer.start(5);
    }
    QString Shown;

private:
    // Declared after Shown, so it is destroyed first and its lambda cannot fire into a
    // half-destroyed watch.
    QTimer FTimer;
};

// The items of the menu as a screen reader lists them: name, description and state.
QStringList ReadMenu(QMenu *menu) {
    QStringList lines;
    // Walks the menu's accessible children rather than its QActions, so the strings are what
    // assistive tools receive. Flags follow in a fixed order, disabled before checked; for example
    // a checked enabled item reads "Name | Description | checked".
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < access->childCount(); ++i) {
        QAccessibleInterface *item = access->child(i);
        if (item->role() == QAccessible::Separator) {
            lines << QStringLiteral("---");
            continue;
        }
        QString line = item->text(QAccessible::Name) + QStringLiteral(" | ") +
                       item->text(QAccessible::Description);
        if (item->state().disabled)
            line += QStringLiteral(" | disabled");
        if (item->state().checked)
            line += QStringLiteral(" | checked");
        lines << line;
    }
    return lines;
}

} // namespace

class Test_main_menu : public QObject {
    Q_OBJECT

private:
    // Recreated in each init and destroyed in cleanup, so no state carries from one test to the
    // next.
    std::unique_ptr<TMainWindowFixture> F;

    // The drop-down found by object name; it is the bar's only entry.
    QMenu *Menu() { return F->Find<QMenu>("mMenu"); }
    QAction *Item(const char *name) { return F->Find<QAction>(name); }

private slots:
    void init() {
        F = std::make_unique<TMainWindowFixture>();
        QVERIFY(F->Started);
        F->AddKonto(Konto);
        Var().CurrentKontoID = Konto;
        F->Form->LoadBuchungen();
        F->Form->FFirstStart = false;
        F->Form->show();
        // Key tests send their keys into the active window, so the form must be active before any
        // test runs; focus starts in the search field so shortcuts are proved to work from a text
        // control.
        QVERIFY(QTest::qWaitForWindowActive(F->Form.get()));
        F->Find<QLineEdit>("Edit_Suche")->setFocus();
    }

    void cleanup() {
        // Fails before the fixture is destroyed, naming the unexpected boxes joined by '|'.
        QVERIFY2(F->Boxes.AllAsExpected(), qPrintable(F->Boxes.Unexpected().join(u'|')));
        F.reset();
    }

    void menuHasItsItemsHintsAndImages() {
        auto *bar = F->Find<QMenuBar>("VLMMainMenu_Morva");
        QCOMPARE(F->Form->menuBar(), bar);
        // The bar holds a single entry, "&Menü"; every command lives in its drop-down.
        QCOMPARE(bar->actions().size(), 1);
        QCOMPARE(bar->actions().constFirst()->text(), QString("&Menü"));
        QStringList items;
        for (QAction *action : Menu()->actions()) {
            if (action->isSeparator()) {
                items << QStringLiteral("---");
                continue;
            }
            // Each item needs a 16x16 icon; a null icon yields a null pixmap and the size check
            // fails.
            QCOMPARE(action->icon().pixmap(16, 16).size(), QSize(16, 16));
            QVERIFY(action->isEnabled());
            // Object name, caption with its ampersand and status tip, joined by spaces, so
            // renaming any of the three shows in the diff.
            items << action->objectName() + u' ' + action->text() + u' ' + action->statusTip();
        }
        QCOMPARE(
            items,
            QStringList({"mDatenbank &Datenbank Informationen und Optimierung",
                         "mExplore Datenver&zeichnis Verzeichnis der Datenbankdatei",
                         "mBackup Daten&sicherung Datenbank sichern und wiederherstellen", "---",
                         "mPasswortschutz &Passwortschutz Datenbank durch Passwort schützen", "---",
                         "mInformation &Information Über das Programm",
                         "mVelmora Velmora-&Online Velmora im Internet", "---",
                         "mUpdate &Update-Check Auf neue Version prüfen", "---",
                         "mClose &Beenden Programm verlassen"}));
    }

    void menuCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opened");
        // The data-folder command must hand exactly this file URL, under the home directory, to
        // the desktop.
        const QString folder =
            QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Documents/Morva 1")).toString();
        QTest::newRow("database") << "mDatenbank"
                                  << "TDLG_DBInfos"
                                  << "";
        QTest::newRow("data folder") << "mExplore"
                                     << "" << folder;
        // Empty strings mean "no modal dialog" and "no address opened"; backup expects both.
        QTest::newRow("backup") << "mBackup"
                                << ""
                                << "";
        QTest::newRow("password") << "mPasswortschutz"
                                  << "TDLG_Passwortschutz"
                                  << "";
        QTest::newRow("about") << "mInformation"
                               << "TDLG_Info"
                               << "";
        // Expects the web-address constant from MakerAddresses.h, compared as a string.
        QTest::newRow("web site") << "mVelmora"
                                  << "" << VelmoraWebAddress;
        // The update check asks a server: its test starts one.
    }

    void menuCommands() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, opened);
        // Both helpers live only for this row, so the URL handlers and the dialog poll end before
        // the next row.
        TDesktop desktop;
        TDialogWatch watch;
        Item(item.toLatin1())->trigger();
        // A command that runs a dialog's exec blocks inside trigger until the watch rejects it;
        // the wait covers anything that opens after trigger returns.
        QTest::qWait(20);
        QCOMPARE(watch.Shown, dialog);
        // An empty expected address means no call at all; otherwise exactly one call with that
        // address.
        QCOMPARE(desktop.Opened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(desktop.Opened.constFirst().toString(), opened);
        QVERIFY(F->Form->isVisible());
        // Also fails when a modal that is not a QDialog was left open, since the watch cannot
        // reject it.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void closeItemsEndTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu item") << "menu";
        QTest::newRow("tool button") << "button";
    }

    void closeItemsEndTheProgram() {
        QFETCH(QString, how);
        if (how == "menu")
            Item("mClose")->trigger();
        else
            F->Find<QToolButton>("TB_Close")->click();
        // Both the menu item and the tool button must hide the form.
        QVERIFY(!F->Form->isVisible());
    }

    // The Alt keys press their tool buttons wherever the focus is.
    void altKeysPressTheirToolButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Alt+K") << int(Qt::Key_K) << "TB_Konten"
                               << "TDLG_Konten";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << "TB_Add"
                               << "TDLG_Buchung";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "TB_Print"
                               << "";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "TB_Export"
                               << "QFileDialog";
        QTest::newRow("Alt+O") << int(Qt::Key_O) << "TB_Config"
                               << "TDLG_Config";
    }

    void altKeysPressTheirToolButtons() {
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        F->Find<QTimer>("Timer1")->stop();
        // Found by the object name from the data row, converted to Latin-1 for the lookup.
        auto *target = F->Find<QToolButton>(button.toLatin1());
        // Print waits for its command; enabled, its key reaches it all the same.
        target->setEnabled(true);
        QSignalSpy clicked(target, &QToolButton::clicked);
        TDialogWatch watch;
        // The key goes to the search field, not the button, so the mnemonic must work while a text
        // control has focus.
        QTest::keyClick(F->Find<QLineEdit>("Edit_Suche"), Qt::Key(key), Qt::AltModifier);
        // A mnemonic shows the button pressed for a moment before it clicks.
        QTRY_COMPARE(clicked.size(), 1);
        // For the print row the expected name is empty, which matches at once, so that row checks
        // only that the click happened.
        QTRY_COMPARE(watch.Shown, dialog);
    }

    // F4 is backup: with any modifier, from any control, and the control still gets the key.
    void functionKeyFourReachesTheFocusedControl_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::NoModifier);
        QTest::newRow("Shift+F4") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+F4") << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void functionKeyFourReachesTheFocusedControl() {
        QFETCH(int, modifiers);
        // Counts F4 presses reaching the search field and returns false, so the field still
        // handles them.
        struct TKeySeen : QObject {
            int Count = 0;
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::KeyPress &&
                    static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4)
                    ++Count;
                return false;
            }
        } seen;
        auto *search = F->Find<QLineEdit>("Edit_Suche");
        search->installEventFilter(&seen);
        TDialogWatch watch;
        QTest::keyClick(search, Qt::Key_F4, Qt::KeyboardModifiers(modifiers));
        QTest::qWait(20);
        // Exactly one press reaches the field for each modifier combination, so the backup
        // shortcut must not swallow the key.
        QCOMPARE(seen.Count, 1);
        // No modal dialog may have appeared in the 20 ms.
        QCOMPARE(watch.Shown, QString());
        // Even Ctrl+Alt+F4 must leave the window open.
        QVERIFY(F->Form->isVisible());
    }

    // Alt+M and F10 open the menu; the arrow keys move, Enter runs the item, Escape closes.
    void keyboardOpensAndWorksTheMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+M") << int(Qt::Key_M) << int(Qt::AltModifier);
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    }

    void keyboardOpensAndWorksTheMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTest::keyClick(F->Find<QLineEdit>("Edit_Suche"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(Menu()->isVisible());
        // Opening by keyboard makes the first item active.
        QTRY_COMPARE(Menu()->activeAction(), Item("mDatenbank"));
        QTest::keyClick(Menu(), Qt::Key_Down);
        QCOMPARE(Menu()->activeAction(), Item("mExplore"));
        QTest::keyClick(Menu(), Qt::Key_Up);
        // Up from the first item wraps round to the last, mClose.
        QTest::keyClick(Menu(), Qt::Key_Up); // round to the last item
        QCOMPARE(Menu()->activeAction(), Item("mClose"));
        QTest::keyClick(Menu(), Qt::Key_Escape);
        QTRY_VERIFY(!Menu()->isVisible());
        QVERIFY(F->Form->isVisible());

        QTest::keyClick(F->Find<QLineEdit>("Edit_Suche"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(Menu()->isVisible());
        // From mDatenbank four Downs land on mExplore, mBackup, mPasswortschutz and, past the
        // second separator, mInformation.
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(Menu(), Qt::Key_Down); // separators are passed over
        QCOMPARE(Menu()->activeAction(), Item("mInformation"));
        QString shown;
        // Registered before Return, because the dialog's exec runs inside the key click; the
        // callback rejects it so keyClick returns.
        TestSupport::AnswerNextDialog<TDLG_Info>([&shown](TDLG_Info *d) {
            shown = QStringLiteral("TDLG_Info");
            d->reject();
        });
        QTest::keyClick(Menu(), Qt::Key_Return);
        QTRY_COMPARE(shown, QString("TDLG_Info"));
        // Running an item closes the menu.
        QVERIFY(!Menu()->isVisible());
    }

    // The owner-drawn menu and tool bar read to a screen reader as the standard ones do.
    void screenReaderReadsMenuAndToolBar() {
        QAccessibleInterface *bar =
            QAccessible::queryAccessibleInterface(F->Find<QMenuBar>("VLMMainMenu_Morva"));
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QCOMPARE(bar->childCount(), 1);
        // The accessible name drops the ampersand: "&Menü" reads "Menü".
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QString("Menü"));

        // Changes made only so the disabled and checked flags appear in the reading; the next init
        // builds a fresh fixture.
        Item("mUpdate")->setEnabled(false);
        Item("mPasswortschutz")->setCheckable(true);
        Item("mPasswortschutz")->setChecked(true);
        QCOMPARE(
            ReadMenu(Menu()),
            QStringList({"Datenbank | Informationen und Optimierung",
                         "Datenverzeichnis | Verzeichnis der Datenbankdatei",
                         "Datensicherung | Datenbank sichern und wiederherstellen", "---",
                         "Passwortschutz | Datenbank durch Passwort schützen | checked", "---",
                         "Information | Über das Programm", "Velmora-Online | Velmora im Internet",
                         "---", "Update-Check | Auf neue Version prüfen | disabled", "---",
                         "Beenden | Programm verlassen"}));

        // Runs the timer's handler directly so the tool buttons' enabled states are set before
        // they are read.
        F->Form->Timer1Timer();
        QAccessibleInterface *tools =
            QAccessible::queryAccessibleInterface(F->Find<QToolBar>("VLMToolBar_Morva"));
        QCOMPARE(tools->role(), QAccessible::ToolBar);
        QStringList buttons;
        for (int i = 0; i < tools->childCount(); ++i) {
            QAccessibleInterface *child = tools->child(i);
            // Hidden children are left out, so invisible buttons do not appear in the list.
            if (child->state().invisible)
                continue;
            if (child->role() == QAccessible::Separator) {
                buttons << QStringLiteral("---");
                continue;
            }
            QCOMPARE(child->role(), QAccessible::Button);
            buttons << child->text(QAccessible::Name) +
                           (child->state().disabled ? " | disabled" : "");
        }
        QCOMPARE(buttons, QStringList({"Konten verwalten (F2)", "---", "Neue Buchung (Alt+N)",
                                       "Buchung bearbeiten | disabled",
                                       "Buchung entfernen (Entf) | disabled", "---",
                                       "Übersicht drucken (Alt+D) | disabled",
                                       "Übersicht als CSV exportieren (Alt+E) | disabled", "---",
                                       "Einstellungen (F3)", "Datensicherung (F4)", "---",
                                       "Hilfethemen (F1)", "---", "Programm beenden"}));
        // Pressing through the screen reader runs the command.
        QSignalSpy pressed(F->Find<QToolButton>("TB_Backup"), &QToolButton::clicked);
        // Finds the backup button's interface among the tool bar's children by index and invokes
        // its press action as a screen reader would; this must emit clicked once.
        tools
            ->child(tools->indexOfChild(
                QAccessible::queryAccessibleInterface(F->Find<QToolButton>("TB_Backup"))))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pressed.size(), 1);
    }

    // The main window's menu bar and tool bar are drawn in the Modern design.
    void mainWindowIsDrawnInTheModernDesign() {
        auto *tools = F->Find<QToolBar>("VLMToolBar_Morva");
        const QImage bar = tools->grab().toImage();
        // Samples two pixels in from the right edge: row 10 gives the background, the last row the
        // bottom line.
        QCOMPARE(bar.pixelColor(bar.width() - 2, 10), QColor(0xF1, 0xF1, 0xF1));
        QCOMPARE(bar.pixelColor(bar.width() - 2, bar.height() - 1), QColor(0xCD, 0xCD, 0xCD));
        const QImage menu = F->Find<QMenuBar>("VLMMainMenu_Morva")->grab().toImage();
        QCOMPARE(menu.pixelColor(menu.width() - 2, 2), QColor(0xFF, 0xFF, 0xFF));

        // The open menu marks its bar item and its current item in the design's hover colour.
        Menu()->popup(QPoint(0, 0));
        QTRY_VERIFY(Menu()->isVisible());
        Menu()->setActiveAction(Item("mInformation"));
        const QRect r = Menu()->actionGeometry(Item("mInformation"));
        const QImage open = Menu()->grab().toImage();
        QCOMPARE(open.pixelColor(r.right() - 2, r.top() + 2), QColor(0xDA, 0xDA, 0xDA));
        const QRect other = Menu()->actionGeometry(Item("mVelmora"));
        QCOMPARE(open.pixelColor(other.right() - 2, other.top() + 2), QColor(0xFF, 0xFB, 0xFF));
        Menu()->close();
    }
};

// Supplies the test executable's main for this class.
MORVA_TEST_MAIN(Test_main_menu)
#include "tst_main_menu.moc"
