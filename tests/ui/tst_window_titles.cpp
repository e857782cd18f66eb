#include "MainWindowFixture.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/accounts/Unit_DLG_Konto.h"
#include "ui/app/Unit_DLG_Info.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/controls/ImageList.h"
#include "ui/settings/Unit_DLG_Config.h"

#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>

#include <functional>
#include <memory>

// Window titles read exactly as given, in the window object and on the desktop's title bar.
// Runs on a real X display (a private Xvfb), where the platform could add to a title.
class Test_window_titles : public QObject {
    Q_OBJECT

    // The title the X server holds for the window, as a window manager shows it.
    static QString ShownTitle(QWidget *window)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window->winId())});
        if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
            return QStringLiteral("<xdotool failed: %1>").arg(QString::fromLocal8Bit(xdotool.readAllStandardError()));
        return QString::fromUtf8(xdotool.readAllStandardOutput()).chopped(1);
    }

private slots:
    // What the window manager reads of a window, as xprop prints it.
    static QString Property(QWidget *window, const char *name)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QLatin1String(name)});
        xprop.waitForFinished(10000);
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }

    // A fixed-size dialog asks the window manager for a title and a close button only: a
    // dialog window without minimise and maximise functions or buttons in its Motif hints, and
    // with its smallest size equal to its largest, so that it is neither maximised nor resized.
    // (Openbox offers its own minimise button on every window whatever these hints say; it
    // minimises a dialog together with the window it belongs to.)
    static void CheckFixedDialogFrame(QWidget *dialog)
    {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QString type = Property(dialog, "_NET_WM_WINDOW_TYPE");
        QVERIFY2(type.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(type));
        const QString motif = Property(dialog, "_MOTIF_WM_HINTS");
        const QStringList values = motif.section(u'=', 1).split(u',');
        QVERIFY2(values.size() == 5, qPrintable(motif));
        const uint functions = values[1].trimmed().toUInt(nullptr, 16);
        const uint decorations = values[2].trimmed().toUInt(nullptr, 16);
        constexpr uint FunctionAll = 0x1, FunctionMinimize = 0x8, FunctionMaximize = 0x10, FunctionClose = 0x20;
        constexpr uint DecorationAll = 0x1, DecorationMinimize = 0x20, DecorationMaximize = 0x40;
        QVERIFY2(!(functions & (FunctionAll | FunctionMinimize | FunctionMaximize)) && (functions & FunctionClose),
                 qPrintable(motif));
        QVERIFY2(!(decorations & (DecorationAll | DecorationMinimize | DecorationMaximize)), qPrintable(motif));
        const QString hints = Property(dialog, "WM_NORMAL_HINTS");
        const QString size = QStringLiteral("%1 by %2").arg(dialog->width()).arg(dialog->height());
        QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size) &&
                     hints.contains(QStringLiteral("maximum size: ") + size),
                 qPrintable(hints));
    }

    void fixedDialogsOfferOnlyClose_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"Konten", "Konto", "Buchung", "Info", "Config", "message box"})
            QTest::newRow(window) << window;
    }
    void fixedDialogsOfferOnlyClose()
    {
        QFETCH(QString, window);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        TTestDatabase database;
        const TImageList logos = CreateLogoImages();
        if (window == u"message box") {
            SetMessageResponder({});
            const auto restore = qScopeGuard([] { SetMessageResponder(TestSupport::AnswerUnrecordedBox); });
            bool checked = false;
            TestSupport::AnswerNextDialog<QMessageBox>([&](QMessageBox *box) {
                CheckFixedDialogFrame(box);
                checked = !QTest::currentTestFailed();
                box->accept();
            });
            MessageDlg(QStringLiteral("Hinweis"), TMsgDlgType::mtInformation, mbOKOnly);
            QVERIFY(checked);
            return;
        }
        std::unique_ptr<QWidget> dialog;
        if (window == u"Konten")
            dialog = std::make_unique<TDLG_Konten>(nullptr, database.Connection, logos);
        else if (window == u"Konto")
            dialog = std::make_unique<TDLG_Konto>(nullptr, QString(), database.Connection, logos);
        else if (window == u"Buchung")
            dialog = std::make_unique<TDLG_Buchung>(nullptr, QString(), QString(), database.Connection);
        else if (window == u"Info")
            dialog = std::make_unique<TDLG_Info>(nullptr);
        else
            dialog = std::make_unique<TDLG_Config>(nullptr, TConfigSettings());
        dialog->show();
        CheckFixedDialogFrame(dialog.get());
    }

    void titlesAreExact_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("main window") << "main" << "Morva 1 (64-bit) © Velmora";
        QTest::newRow("accounts manager") << "Konten" << "Konten verwalten";
        QTest::newRow("new account") << "Konto" << "Neues Konto";
        QTest::newRow("new booking") << "Buchung" << "Neue Buchung";
    }
    void titlesAreExact()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        TTestDatabase database;
        const TImageList logos = CreateLogoImages();
        std::unique_ptr<TestSupport::TMainWindowFixture> main;
        std::unique_ptr<QWidget> shown;
        if (window == u"main") {
            main = std::make_unique<TestSupport::TMainWindowFixture>();
            QVERIFY(main->Started);
        } else if (window == u"Konten") {
            shown = std::make_unique<TDLG_Konten>(nullptr, database.Connection, logos);
        } else if (window == u"Konto") {
            shown = std::make_unique<TDLG_Konto>(nullptr, QString(), database.Connection, logos);
        } else {
            shown = std::make_unique<TDLG_Buchung>(nullptr, QString(), QString(), database.Connection);
        }
        QWidget *widget = main ? static_cast<QWidget *>(main->Form.get()) : shown.get();
        // The native window is made without showing it: a shown main window would open the
        // accounts manager at its first activation.
        widget->winId();
        QCOMPARE(widget->windowTitle(), title);
        QCOMPARE(ShownTitle(widget), title);
    }
};

MORVA_TEST_MAIN(Test_window_titles)
#include "tst_window_titles.moc"
