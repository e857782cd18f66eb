// Benchmark of the program's costly paths, each measured beside a raw baseline in the same run
// and printed as a ratio, so that the figures hold on a shared, noisy machine.
//
//   morva_bench [--repeats N]
//   morva_bench --generate FILE BOOKINGS   (a database for screenshots: all bookings on the
//                                           first of three accounts)

#include "DatabaseGenerator.h"

#include "TestSupport.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/app/Unit_Morva.h"
#include "core/session/Unit_Var.h"
#include "core/bookings/BuchungenQuery.h"
#include "core/platform/FileReplace.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <sqlite3.h>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

int Repeats = 5;

// Median wall time of fn in milliseconds; prepare runs untimed before each round.
double Median(const std::function<void()> &fn, const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char *name, double program, const char *baselineName, double baseline)
{
    std::printf("%-34s %9.1f ms   %-26s %9.1f ms   ratio %6.2f\n", name, program, baselineName,
                baseline, program / baseline);
    std::fflush(stdout);
}

// The raw baseline of encrypting: the same bytes copied to a new file beside the old one,
// flushed to disk and renamed over it, as the encryption does with its output.
void CopyDurably(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".copy");
    QFile::remove(temporary);
    QFile::copy(from, temporary);
    QFile file(temporary);
    file.open(QIODevice::ReadWrite);
    ::fsync(file.handle());
    file.close();
    ReplaceFile(temporary, to, nullptr);
}

void BenchEncryption(const QString &plain, const QString &work)
{
    TFDSQLiteSecurity security;
    const QString password = QStringLiteral("Geheimnis 2026");
    auto restorePlain = [&] {
        QFile::remove(work);
        QFile::copy(plain, work);
    };
    const double copy = Median([&] { CopyDurably(plain, work); }, restorePlain);
    const double encrypt = Median([&] { EncryptDatabase(security, work, password); }, restorePlain);
    Report("encrypt 100,000 bookings", encrypt, "plain copy of the file", copy);

    const QString encrypted = work + QStringLiteral(".encrypted");
    restorePlain();
    EncryptDatabase(security, work, password);
    QFile::remove(encrypted);
    QFile::copy(work, encrypted);
    auto restoreEncrypted = [&] {
        QFile::remove(work);
        QFile::copy(encrypted, work);
    };
    const double copyEncrypted = Median([&] { CopyDurably(encrypted, work); }, restoreEncrypted);
    const double decrypt = Median([&] { DecryptDatabase(security, work, password); }, restoreEncrypted);
    Report("decrypt 100,000 bookings", decrypt, "plain copy of the file", copyEncrypted);
    QFile::remove(encrypted);
}

// The main window's menu items and tool buttons, for the standard bars that stand beside the
// themed ones.
struct TBarItem {
    const char *Caption;
    const char *Hint;
    int Image;
};
const TBarItem MenuItems[] = {
    {"&Datenbank", "Informationen und Optimierung", 0}, {"Datenver&zeichnis", "Verzeichnis der Datenbankdatei", 1},
    {"Daten&sicherung", "Datenbank sichern und wiederherstellen", 2}, {nullptr, nullptr, -1},
    {"&Passwortschutz", "Datenbank durch Passwort schützen", 3}, {nullptr, nullptr, -1},
    {"&Information", "Über das Programm", 4}, {"Velmora-&Online", "Velmora im Internet", 5}, {nullptr, nullptr, -1},
    {"&Update-Check", "Auf neue Version prüfen", 6}, {nullptr, nullptr, -1}, {"&Beenden", "Programm verlassen", 7}};
const TBarItem ToolItems[] = {
    {" &Konten ", "Konten verwalten (F2)", 0}, {nullptr, nullptr, -1}, {"  &Neu  ", "Neue Buchung (Alt+N)", 1},
    {" Ändern ", "Buchung bearbeiten", 2}, {" Löschen ", "Buchung entfernen (Entf)", 3}, {nullptr, nullptr, -1},
    {" &Drucken ", "Übersicht drucken (Alt+D)", 4}, {" &Exportieren ", "Übersicht als CSV exportieren (Alt+E)", 5},
    {nullptr, nullptr, -1}, {" &Optionen ", "Einstellungen (F3)", 6}, {" Backup ", "Datensicherung (F4)", 7},
    {nullptr, nullptr, -1}, {"  Hilfe  ", "Hilfethemen (F1)", 8}, {nullptr, nullptr, -1},
    {" Beenden ", "Programm beenden", 10}};

// A standard Qt menu with the items of the main window's menu.
void FillStandardMenu(QMenu *menu)
{
    const TImageList images = CreateMenuImages();
    for (const TBarItem &item : MenuItems) {
        if (!item.Caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(images.Image(item.Image), QString::fromUtf8(item.Caption));
        action->setStatusTip(QString::fromUtf8(item.Hint));
    }
}

// A bare main window with a standard menu bar and tool bar of the main window's items, in the
// font of the themed ones (its first use costs as much as the bars themselves).
std::unique_ptr<QMainWindow> StandardBarsWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->setFont(SystemMenuFont());
    FillStandardMenu(window->menuBar()->addMenu(QStringLiteral("&Menü")));
    QToolBar *bar = window->addToolBar(QStringLiteral("Werkzeuge"));
    bar->setFont(SystemMenuFont());
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const TImageList images = CreateToolBarImages();
    for (const TBarItem &item : ToolItems) {
        if (!item.Caption) {
            bar->addSeparator();
            continue;
        }
        QAction *action = bar->addAction(images.Image(item.Image), QString::fromUtf8(item.Caption));
        action->setToolTip(QString::fromUtf8(item.Hint));
    }
    window->resize(884, 661);
    return window;
}

// A bare main window with the themed menu bar and tool bar of the main window's items.
std::unique_ptr<QMainWindow> ThemedBarsWindow()
{
    auto window = std::make_unique<QMainWindow>();
    auto *designer = new TVLMMenuDesigner(window.get());
    designer->SetMenuDesign(mdMODERN);
    auto *menu = new TVLMMainMenu(window.get());
    menu->SetMenuDesigner(designer);
    TVLMPopupMenu *popup = menu->AddMenu(QStringLiteral("&Menü"));
    const TImageList menuImages = CreateMenuImages();
    for (const TBarItem &item : MenuItems) {
        if (!item.Caption) {
            popup->addSeparator();
            continue;
        }
        QAction *action = popup->addAction(menuImages.Image(item.Image), QString::fromUtf8(item.Caption));
        action->setStatusTip(QString::fromUtf8(item.Hint));
    }
    window->setMenuBar(menu);
    auto *bar = new TVLMToolBar(window.get());
    bar->setFixedHeight(46);
    bar->SetImages(CreateToolBarImages());
    bar->SetMenuDesigner(designer);
    for (const TBarItem &item : ToolItems) {
        if (item.Caption)
            bar->AddButton("", QString::fromUtf8(item.Caption), QString::fromUtf8(item.Hint), item.Image)
                ->setFixedSize(76, 46);
        else
            bar->AddSeparatorButton();
    }
    window->addToolBar(bar);
    window->resize(884, 661);
    return window;
}

// A child run of this program: shows the main window (or a bare window, or one with standard
// or themed bars), prints "active" at its first activation and ends. Returns the process exit code.
int RunStartUpChild(const QByteArray &mode)
{
    std::unique_ptr<QMainWindow> window;
    if (mode == "--program-child") {
        auto form = std::make_unique<TForm_Morva>();
        if (!form->FormCreate())
            return 1;
        window = std::move(form);
    } else if (mode == "--standard-child") {
        window = StandardBarsWindow();
    } else if (mode == "--themed-child") {
        window = ThemedBarsWindow();
    } else {
        window = std::make_unique<QMainWindow>();
    }
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        return 1;
    std::puts("active");
    std::fflush(stdout);
    return 0;
}

// Start-up of a whole process up to the first activation of its main window, measured from
// the launch to the child's word; the program's main window beside a bare Qt window.
void BenchStartUp()
{
    auto launch = [](const char *mode) {
        std::vector<double> times;
        for (int i = 0; i < Repeats; ++i) {
            QProcess child;
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
            child.waitForReadyRead(30000);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            child.waitForFinished(30000);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double bare = launch("--bare-child");
    const double standard = launch("--standard-child");
    const double themed = launch("--themed-child");
    const double program = launch("--program-child");
    Report("start-up to first activation", program, "bare Qt window", bare);
    Report("start-up to first activation", program, "window, standard bars", standard);
    Report("  window, themed bars", themed, "window, standard bars", standard);
}

// Median time from showing a drop-down menu to the end of its first paint.
double OpenMenu(QMenu *menu)
{
    struct TPainted : QObject {
        bool Done = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                Done = true;
            return false;
        }
    } painted;
    menu->installEventFilter(&painted);
    const double time = Median(
        [&] {
            menu->popup(QPoint(100, 100));
            while (!painted.Done)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            // The paint event has been seen; let it finish and reach the screen.
            QCoreApplication::processEvents();
        },
        [&] {
            menu->hide();
            QCoreApplication::processEvents();
            painted.Done = false;
        });
    menu->hide();
    menu->removeEventFilter(&painted);
    return time;
}

} // namespace

// The booking list of the main window on one account of 100,000 bookings: a full reload
// (query, grid fill, totals) beside the same SELECT stepped to its end with the sqlite3 C
// interface, and the painting of the list with few and with many rows.
struct TBookingListBench {
    TForm_Morva &Form;

    // The raw baseline: prepare, bind and step the list statement, reading nothing.
    double RawSelect()
    {
        TZQuery query(Form.ZConnection1);
        BuildBuchungenQuery(query, Form.CurrentView());
        const QString text = query.Text();
        const TBuchungenView view = Form.CurrentView();
        const QHash<QString, QString> values = {
            {QStringLiteral(":KontoID"), view.KontoID},
            {QStringLiteral(":Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%")},
            {QStringLiteral(":Von"), view.Von.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral(":Bis"), view.Bis.toString(QStringLiteral("yyyy-MM-dd"))}};
        return Median([&] {
            sqlite3 *db = Form.ZConnection1.Handle();
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare16_v2(db, text.utf16(), int(text.size() * 2), &stmt, nullptr);
            for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
                const QString value = values.value(QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i)));
                sqlite3_bind_text16(stmt, i, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
        });
    }

    void Reload(const char *name)
    {
        const double raw = RawSelect();
        const double program = Median([&] { Form.LoadBuchungen(); });
        std::printf("  %s: %d matching, %d shown\n", name, Form.Label_Status->text().section(u' ', 0, 0).toInt(),
                    Form.StringGrid_Buchungen->RowCount() - 1);
        Report(name, program, "raw SELECT stepped to end", raw);
    }

    // One paint of the visible part of the list into an image.
    double Paint()
    {
        TVLMDsgStringGrid &grid = *Form.StringGrid_Buchungen;
        QImage image(grid.size(), QImage::Format_RGB32);
        return Median([&] {
            QPainter painter(&image);
            grid.render(&painter);
        });
    }

    // Opening the main window's themed menu beside a standard Qt menu with the same items.
    void MenuOpen()
    {
        auto *themed = Form.findChild<QMenu *>(QStringLiteral("mMenu"));
        QMenu standard(&Form);
        FillStandardMenu(&standard);
        standard.setFont(themed->font());
        const double plain = OpenMenu(&standard);
        const double program = OpenMenu(themed);
        Report("open the menu (show to painted)", program, "standard QMenu", plain);
    }

    void Run()
    {
        // The window is measured as it is once an account is open: no accounts manager at the
        // first activation.
        Form.FFirstStart = false;
        LimitCount = 9000;
        CurrentKontoID = QStringLiteral("KN000001");
        Form.resize(1200, 800);
        Form.show();
        Reload("list reload, no search");
        const double paintMany = Paint();

        Form.FChangeLocked = true;
        Form.ComboBox_Suche->setCurrentIndex(TBuchungenView::sfRechnung);
        Form.Edit_Suche->setText(QStringLiteral("5-0"));
        Form.FChangeLocked = false;
        Reload("list reload, search ~1%");

        Form.FChangeLocked = true;
        Form.Edit_Suche->clear();
        Form.CheckBox_Zeitraum->setChecked(true);
        Form.DateTimePicker_ZeitraumVom->setDate(QDate(2020, 1, 1));
        Form.DateTimePicker_ZeitraumBis->setDate(QDate(2020, 12, 31));
        Form.FChangeLocked = false;
        Reload("list reload, period of one year");

        Form.FChangeLocked = true;
        Form.DateTimePicker_ZeitraumBis->setDate(QDate(2020, 1, 3));
        Form.FChangeLocked = false;
        Form.LoadBuchungen();
        const int few = Form.StringGrid_Buchungen->RowCount() - 1;
        const double paintFew = Paint();
        std::printf("  painting: %d rows vs 9000 rows\n", few);
        Report("paint list with 9000 rows", paintMany, "paint list with few rows", paintFew);
        MenuOpen();
    }
};

namespace {

// Opening the accounts manager on 20 accounts with 100,000 bookings (the dialog reads the
// balances and the accounts as it is created) beside its two statements stepped raw.
void BenchAccountsManager(const QString &dataFile)
{
    TZConnection connection;
    connection.Database = dataFile;
    connection.Connect();
    const TImageList logos = CreateLogoImages();
    const QStringList statements = {
        QStringLiteral("SELECT Konto_ID,\r\nIFNULL(sum(CASE WHEN Buchungsart=1 AND Buchungstyp=1 THEN Betrag END),0)\r\n"
                       "-IFNULL(sum(CASE WHEN Buchungsart=2 AND Buchungstyp=1 THEN Betrag END),0) AS Guthaben\r\n"
                       "FROM Buchungen\r\nGROUP BY Konto_ID"),
        QStringLiteral("SELECT Konto_ID,PositionNr,Bezeichnung,Logo,Bank FROM Konten ORDER BY PositionNr")};
    const double raw = Median([&] {
        for (const QString &text : statements) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare16_v2(connection.Handle(), text.utf16(), int(text.size() * 2), &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
        }
    });
    const double program = Median([&] { TDLG_Konten dialog(nullptr, connection, logos); });
    Report("open accounts manager", program, "its two statements raw", raw);
}

void BenchBookingList(const QString &dataFile)
{
    TGeneratorOptions options;
    options.SingleAccount = true;
    GenerateDatabase(dataFile, options);
    TForm_Morva form;
    if (!form.FormCreate())
        return;
    TBookingListBench{form}.Run();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--generate") {
        TGeneratorOptions options;
        options.Accounts = 3;
        options.Bookings = std::max(1, QByteArray(argv[3]).toInt());
        options.SingleAccount = true;
        GenerateDatabase(QString::fromLocal8Bit(argv[2]), options);
        return 0;
    }
    // Children inherit the parent's private folders and so its generated database.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--program-child" || mode == "--bare-child" || mode == "--standard-child" || mode == "--themed-child") {
        TApplication app(argc, argv);
        SetMessageResponder([](const TMessageBox &) { return int(mbOK); });
        return RunStartUpChild(mode);
    }
    TestSupport::IsolateHome();
    TApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--repeats")
            Repeats = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    // Boxes such as the no-printer notice are answered at once.
    SetMessageResponder([](const TMessageBox &) { return int(mbOK); });

    const QString dataDir = QDir::homePath() + QStringLiteral("/Documents/Morva 1");
    QDir().mkpath(dataDir);
    const QString plain = QDir::homePath() + QStringLiteral("/plain.db");
    QElapsedTimer timer;
    timer.start();
    GenerateDatabase(plain, TGeneratorOptions{});
    std::printf("generated 20 accounts, 100,000 bookings (%.1f MB) in %.1f s; median of %d rounds\n",
                double(QFileInfo(plain).size()) / 1048576.0, double(timer.elapsed()) / 1000.0, Repeats);

    BenchEncryption(plain, QDir::homePath() + QStringLiteral("/work.db"));
    BenchAccountsManager(plain);

    QFile::copy(plain, dataDir + QStringLiteral("/Morva.db"));
    BenchStartUp();

    BenchBookingList(dataDir + QStringLiteral("/Morva.db"));
    return 0;
}
