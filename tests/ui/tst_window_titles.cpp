#include "MainWindowFixture.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/accounts/Unit_DLG_Konto.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/controls/ImageList.h"

#include <QProcess>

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
