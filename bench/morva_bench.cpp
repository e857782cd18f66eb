// Benchmark of the program's costly paths. Every case is measured three ways in the same run,
// so that the figures hold on a shared, noisy machine:
//   ours      the program's own path (window code, query layer, grid);
//   baseline  the same statements the program runs for that interaction, stepped raw with the
//             sqlite3 C interface (the program's work without its own code);
//   best      the cheapest raw statements found that give the same rows and sums.
// A list or dialog case is timed twice: by the processor time of the program's own work (the
// earlier "ours"), and up to its frame on the screen ("on screen": the repaint run, flushed and
// taken in by the X server), as the processor time of the whole program and of the X server,
// which a loaded machine does not inflate as it inflates wall time. Run under Xvfb with a
// window manager for the screen figures (scripts/bench-screen.sh); on the offscreen platform
// they only add the paint. Start-up is timed by wall time from the launch of a child.
// The themed menu and bars stand beside standard Qt ones of the same items, as baseline.
//
//   morva_bench [--repeats N]        cases on 100,000 bookings in one account and spread over 20
//   morva_bench --scale [--repeats N] the one-account cases at 10k, 100k and 1M bookings, then
//                                     1M spread over 20 accounts; start-up at 1M
//   morva_bench --file FILE [--repeats N]  the list cases and the accounts manager on a copy of an
//                                          existing plain file
//   morva_bench --file FILE --only manager [--repeats N]  the accounts manager of that file alone
//   morva_bench --only list [--repeats N]        the list cases and the manager at 100k bookings
//   morva_bench --only encryption [--repeats N]  the encryption cases alone
//   morva_bench --only compaction [--repeats N]  the compaction of the database information
//   morva_bench --only startup [--repeats N]     start-up at 100k and 1M bookings
//   morva_bench --generate FILE BOOKINGS   (a database for screenshots: all bookings on the
//                                           first of three accounts)

#include "BackupBench.h"
#include "CipherPass.h"
#include "DBInfosBench.h"
#include "DatabaseGenerator.h"
#include "OutputBench.h"
#include "PrintBench.h"
#include "ScreenFrame.h"
#include "Timing.h"

#include "TestSupport.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/app/Unit_Morva.h"
#include "ui/controls/DateTimePicker.h"
#include "core/session/Unit_Var.h"
#include "core/bookings/BuchungenQuery.h"
#include "core/bookings/BuchungenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/platform/FileReplace.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QToolBar>
#include <QHeaderView>
#include <QTimer>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

int Repeats = 5;

// Median time of fn in milliseconds over the run's rounds; prepare runs untimed before each.
double Median(const std::function<void()> &fn, const std::function<void()> &prepare = {},
              TClock clock = TClock::Cpu)
{
    return MedianMs(Repeats, fn, prepare, clock);
}

// The median of a round timed by round over the run's rounds.
double MedianOfRounds(const std::function<double()> &round)
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i)
        times.push_back(round());
    return MedianOf(times);
}

// Notes the first paint event of the object it filters.
struct TPaintSeen : QObject {
    bool Done = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Done = true;
        return false;
    }
};

void Header(const char *title)
{
    std::printf("\n%s (ms: processor time, start-up wall time)\n"
                "%-34s %9s %10s %9s %9s %9s %9s %10s\n",
                title, "case", "ours", "on screen", "baseline", "best", "ours/base", "ours/best", "screen/best");
}

void Report(const char *name, double ours, double screen, double baseline, double best)
{
    std::printf("%-34s %9.1f %10.1f %9.1f %9.1f %9.2f %9.2f %10.2f\n", name, ours, screen, baseline, best,
                ours / baseline, ours / best, screen / best);
    std::fflush(stdout);
}

// A line under a case: the least that showing its result can cost, the best statements and a
// frame of what the case changes on the screen, drawn with nothing read (repaint). A case
// whose statements take less than a frame is held against this as well as against best.
void ReportFloor(double screen, double best, double repaint)
{
    std::printf("  on screen at the least: best %.2f + frame %.2f = %.2f ms; screen/floor %.2f\n", best, repaint,
                best + repaint, screen / (best + repaint));
    std::fflush(stdout);
}

// One raw statement: its text and its parameters by name (":Name") or position ("?1").
struct TRawStatement {
    QString Text;
    QList<std::pair<QString, QVariant>> Params;
};

// Reads a column of the current row the cheapest way: one call into the engine for the value,
// then its number, or a pointer to its stored text, without copying or converting it.
void ReadColumn(sqlite3_stmt *stmt, int column)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        sqlite3_value_double(value);
        break;
    case SQLITE_NULL:
        break;
    default:
        sqlite3_value_text(value);
        sqlite3_value_bytes(value);
    }
}

// Prepares, binds and steps a statement to its end, reading each column of each row once
// (as any reader of the rows must).
void StepRaw(sqlite3 *db, const TRawStatement &statement)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(db, statement.Text.utf16(), int(statement.Text.size() * 2), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    for (const auto &[name, value] : statement.Params) {
        const int index = sqlite3_bind_parameter_index(stmt, name.toUtf8().constData());
        if (index == 0)
            continue;
        if (value.typeId() == QMetaType::Int)
            sqlite3_bind_int(stmt, index, value.toInt());
        else {
            const QString text = value.toString();
            sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        }
    }
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            ReadColumn(stmt, c);
    }
    sqlite3_finalize(stmt);
}

double RawTime(sqlite3 *db, const QList<TRawStatement> &statements)
{
    return Median([&] {
        for (const TRawStatement &statement : statements)
            StepRaw(db, statement);
    });
}

// The statement a TZQuery holds, as a raw statement.
TRawStatement FromQuery(const TZQuery &query, const TBuchungenView &view, int limit)
{
    TRawStatement raw{query.Text(), {}};
    raw.Params = {{QStringLiteral(":KontoID"), view.KontoID},
                  {QStringLiteral(":Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%")},
                  {QStringLiteral(":Von"), view.Von.toString(QStringLiteral("yyyy-MM-dd"))},
                  {QStringLiteral(":Bis"), view.Bis.toString(QStringLiteral("yyyy-MM-dd"))},
                  {QStringLiteral(":Limit"), limit}};
    const bool pending = view.Filter == TBuchungenView::fiVorgemerkte;
    raw.Params.append({QStringLiteral(":Typ"), pending ? QStringLiteral("2") : QStringLiteral("1")});
    raw.Params.append({QStringLiteral(":Art"), view.Filter == TBuchungenView::fiAusgaenge ? QStringLiteral("2") : QStringLiteral("1")});
    return raw;
}

// The program's statements for a list reload: count, list, totals; for a search or a period
// the one pass that reads rows, count and sums.
QList<TRawStatement> ProgramReload(const TBuchungenView &view, int limit, TZConnection &connection)
{
    TZQuery count(connection), list(connection), totals(connection);
    if (!view.Suchtext.isEmpty() || view.Zeitraum) {
        BuildBuchungenScanQuery(list, view);
        TRawStatement scan = FromQuery(list, view, limit);
        scan.Params.append({QStringLiteral(":Posted"), 1});
        return {scan};
    }
    BuildBuchungenQuery(list, view, limit);
    BuildBuchungenCountQuery(count, view);
    BuildTotalsQuery(totals, view);
    return {FromQuery(count, view, limit), FromQuery(list, view, limit), FromQuery(totals, view, limit)};
}

QList<TRawStatement> ProgramTotals(const TBuchungenView &view, TZConnection &connection)
{
    TZQuery totals(connection);
    BuildTotalsQuery(totals, view);
    return {FromQuery(totals, view, 0)};
}

// The conditions of a view written out by hand, for the best-possible statements: the search
// field and period of the view, the account through the index or scanned.
QString HandConditions(const TBuchungenView &view, bool scan)
{
    QString text = scan ? QStringLiteral(" WHERE +Konto_ID=:KontoID") : QStringLiteral(" WHERE Konto_ID=:KontoID");
    if (!view.Suchtext.isEmpty())
        text += QStringLiteral(" AND Rechnung LIKE :Suche");
    if (view.Zeitraum)
        text += QStringLiteral(" AND Datum BETWEEN :Von AND :Bis");
    return text;
}

// Whether the file keeps counts and sums per account.
bool HasKeptSums(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name='Buchungssummen'", -1, &stmt, nullptr);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// A search's or a period's rows, count and sums from one scan: every matching booking in list order, each
// one's kind, type and amount summed by the reader, the columns of the first limit read.
void OneScan(sqlite3 *db, const QString &where, const TBuchungenView &view, int limit)
{
    const QString text = QStringLiteral("SELECT * FROM Buchungen") + where + QStringLiteral(" ORDER BY Datum, rowid");
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare16_v2(db, text.utf16(), int(text.size() * 2), &stmt, nullptr);
    const QByteArray konto = view.KontoID.toUtf8(), suche = ('%' + view.Suchtext + '%').toUtf8(),
                     von = StoredDate(view.Von).toUtf8(), bis = StoredDate(view.Bis).toUtf8();
    const std::pair<const char *, const QByteArray *> params[] = {
        {":KontoID", &konto}, {":Suche", &suche}, {":Von", &von}, {":Bis", &bis}};
    for (const auto &[name, value] : params)
        if (const int index = sqlite3_bind_parameter_index(stmt, name))
            sqlite3_bind_text(stmt, index, value->constData(), int(value->size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(stmt);
    int count = 0;
    double sums[2] = {0, 0};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (count++ < limit)
            for (int c = 0; c < columns; ++c)
                ReadColumn(stmt, c);
        const int art = sqlite3_column_int(stmt, 5), typ = sqlite3_column_int(stmt, 7);
        if (typ == 1 && (art == 1 || art == 2))
            sums[art - 1] += sqlite3_column_double(stmt, 4);
    }
    sqlite3_finalize(stmt);
}

// The ways to the reload's rows and sums that best chooses from (views with the filter "all"
// only): the count and sums in one pass with the list read through the date index; the count
// and sums each through the index that covers them, or the sums as two seeks of that index
// (one per kind); for a search one scan that reads rows, count and sums together; for a whole
// account the kept counts and sums. The account is found through the index or scanned.
std::vector<std::function<void()>> BestCandidates(sqlite3 *db, const TBuchungenView &view, int limit, bool totalsOnly)
{
    std::vector<std::function<void()>> candidates;
    const bool whole = view.Suchtext.isEmpty() && !view.Zeitraum;
    for (const bool scan : {false, true}) {
        const QString where = HandConditions(view, scan);
        const TRawStatement list{QStringLiteral("SELECT * FROM Buchungen") + where +
                                     QStringLiteral(" ORDER BY Datum, rowid LIMIT :Limit"), {}};
        const TRawStatement onePass{QStringLiteral("SELECT count(*),"
                                                   "sum(CASE WHEN Buchungsart=1 AND Buchungstyp=:Typ THEN Betrag END),"
                                                   "sum(CASE WHEN Buchungsart=2 AND Buchungstyp=:Typ THEN Betrag END) FROM Buchungen") + where, {}};
        const TRawStatement count{QStringLiteral("SELECT count(*) FROM Buchungen") + where, {}};
        const TRawStatement sums{QStringLiteral("SELECT sum(CASE WHEN Buchungsart=1 THEN Betrag END),"
                                                "sum(CASE WHEN Buchungsart=2 THEN Betrag END) FROM Buchungen") + where +
                                     QStringLiteral(" AND Buchungstyp=:Typ"), {}};
        const TRawStatement seekIn{QStringLiteral("SELECT sum(Betrag) FROM Buchungen") + where +
                                       QStringLiteral(" AND Buchungstyp=:Typ AND Buchungsart=1"), {}};
        const TRawStatement seekOut{QStringLiteral("SELECT sum(Betrag) FROM Buchungen") + where +
                                        QStringLiteral(" AND Buchungstyp=:Typ AND Buchungsart=2"), {}};
        const TRawStatement kept{QStringLiteral("SELECT sum(Anzahl),sum(CASE WHEN Buchungsart=1 AND Buchungstyp=:Typ THEN Cent END),"
                                                "sum(CASE WHEN Buchungsart=2 AND Buchungstyp=:Typ THEN Cent END) "
                                                "FROM Buchungssummen WHERE Konto_ID=:KontoID"), {}};
        QList<QList<TRawStatement>> variants;
        if (totalsOnly)
            variants = {{sums}, {seekIn, seekOut}};
        else
            variants = {{onePass, list}, {count, list, sums}, {count, list, seekIn, seekOut}};
        if (whole && HasKeptSums(db))
            variants.append(totalsOnly ? QList<TRawStatement>{kept} : QList<TRawStatement>{kept, list});
        for (QList<TRawStatement> variant : variants) {
            for (TRawStatement &statement : variant)
                statement.Params = {{QStringLiteral(":KontoID"), view.KontoID},
                                    {QStringLiteral(":Suche"), QStringLiteral("%") + view.Suchtext + QStringLiteral("%")},
                                    {QStringLiteral(":Von"), view.Von.toString(QStringLiteral("yyyy-MM-dd"))},
                                    {QStringLiteral(":Bis"), view.Bis.toString(QStringLiteral("yyyy-MM-dd"))},
                                    {QStringLiteral(":Limit"), limit},
                                    {QStringLiteral(":Typ"), QStringLiteral("1")}};
            candidates.push_back([db, variant] {
                for (const TRawStatement &statement : variant)
                    StepRaw(db, statement);
            });
        }
        if ((!view.Suchtext.isEmpty() || view.Zeitraum) && !totalsOnly)
            candidates.push_back([db, where, view, limit] { OneScan(db, where, view, limit); });
    }
    return candidates;
}

// The cheapest way found to the reload's rows and sums: the fastest candidate in this run,
// each timed over all rounds back to back.
double BestReload(sqlite3 *db, const TBuchungenView &view, int limit, bool totalsOnly,
                  const std::function<void()> &prepare = {})
{
    double best = 1e100;
    for (const std::function<void()> &candidate : BestCandidates(db, view, limit, totalsOnly))
        best = std::min(best, Median(candidate, prepare));
    return best;
}

// The median over the rounds of screen ÷ (best + frame + extra), each round timing all of them
// one after the other, so that a round's ratio sees one state of a shared machine whose speed
// drifts between the blocks of rounds the other figures are medians of. A round's best is its
// fastest candidate.
double RoundByRound(const std::function<double()> &screen, const std::vector<std::function<void()>> &candidates,
                    const std::function<void()> &prepareBest, const std::function<double()> &frame,
                    const std::function<double()> &extra = {})
{
    std::vector<double> ratios;
    for (int round = 0; round < Repeats; ++round) {
        double best = 1e100;
        for (const std::function<void()> &candidate : candidates)
            best = std::min(best, SampleMs(candidate, prepareBest));
        const double floor = best + frame() + (extra ? extra() : 0);
        ratios.push_back(screen() / floor);
    }
    return MedianOf(ratios);
}

void ReportRounds(double ratio)
{
    std::printf("  round by round: screen/floor %.2f\n", ratio);
    std::fflush(stdout);
}

// Times of one file's cases by name, for the growth table.
using TCaseTimes = std::map<std::string, double>;

// A case whose time on screen is its only time (start-up, opening a menu).
void Case(TCaseTimes &times, const char *name, double ours, double baseline, double best)
{
    Report(name, ours, ours, baseline, best);
    times[name] = ours;
}

void Case(TCaseTimes &times, const char *name, double ours, double screen, double baseline, double best)
{
    Report(name, ours, screen, baseline, best);
    times[name] = screen;
}

// The main window's menu items and tool buttons, for the standard bars that stand beside the
// themed ones; a null caption is a separator.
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

// Fills a menu (standard or themed) with the items of the main window's menu.
void FillMenu(QMenu *menu)
{
    const TImageList images = CreateMenuImages();
    for (const TBarItem &item : MenuItems) {
        if (!item.Caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(images.Image(item.Image), QString::fromUtf8(item.Caption));
        const QString hint = QString::fromUtf8(item.Hint);
        action->setStatusTip(hint);
        action->setToolTip(hint);
        action->setWhatsThis(hint);
    }
}

// A bare main window with a standard menu bar and tool bar of the main window's items, in the
// font of the themed ones (its first use costs as much as the bars themselves).
std::unique_ptr<QMainWindow> StandardBarsWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->setFont(SystemMenuFont());
    FillMenu(window->menuBar()->addMenu(QStringLiteral("&Menü")));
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
    FillMenu(menu->AddMenu(QStringLiteral("&Menü")));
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

// Time from showing a drop-down menu to the end of its first paint.
double OpenMenu(QMenu *menu)
{
    TPaintSeen painted;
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

// The main window on the file in the data folder, with the account KN000001 open.
// A frame of the given parts of a window, drawn anew as they are.
double RepaintOnce(const QList<QWidget *> &parts)
{
    return SampleMs(
        [&] {
            for (QWidget *part : parts)
                part->update();
            ShowFrame();
        },
        [] { ShowFrame(); }, TClock::Screen);
}

double Repaint(const QList<QWidget *> &parts)
{
    return MedianOfRounds([&] { return RepaintOnce(parts); });
}

// One round of a reload up to its frame on the screen.
double ReloadOnce(const std::function<void()> &reload)
{
    return SampleMs(
        [&] {
            reload();
            ShowFrame();
        },
        [] { ShowFrame(); }, TClock::Screen);
}

struct TBookingListBench {
    static void Run(TCaseTimes &times);
    static void OpenAccount(TForm_Morva &form) { form.LoadBuchungen(); }
    static void OpenMainMenu(TForm_Morva &form, TCaseTimes &times);
    static void TypeQuickly(TForm_Morva &form, TCaseTimes &times);
    // What a reload changes on the screen: the grid's rows with their numbers (a column of
    // their own), the status line and the totals.
    static QList<QWidget *> ListParts(TForm_Morva &form)
    {
        return {form.StringGrid_Buchungen->viewport(), form.StringGrid_Buchungen->verticalHeader()->viewport(),
                form.Panel_Status, form.Panel_Auswertung};
    }
};

// Five keys typed into the search field faster than the list follows, up to the list of the
// last text on the screen, beside one reload of that text (baseline) and the cheapest way to
// its rows and sums (best): a search that is not cancelled by the next key costs five reads.
// Each round starts from the whole list on the screen, which leaves the caches to the list and
// its frame; best is timed twice: back to back, as the other cases time it, and from that same
// start. The second floor adds what the field itself takes to show the keys.
void TBookingListBench::TypeQuickly(TForm_Morva &form, TCaseTimes &times)
{
    const QStringList keys = {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("001"),
                              QStringLiteral("0012"), QStringLiteral("00123")};
    form.FChangeLocked = true;
    form.Edit_Suche->setText(keys.last());
    form.FChangeLocked = false;
    const TBuchungenView last = form.CurrentView();
    sqlite3 *db = form.ZConnection1.Handle();
    const double baseline = RawTime(db, ProgramReload(last, Var().LimitCount, form.ZConnection1));
    const double best = BestReload(db, last, Var().LimitCount, false);
    const auto wholeList = [&] {
        form.FChangeLocked = true;
        form.Edit_Suche->clear();
        form.FChangeLocked = false;
        form.LoadBuchungen();
        ShowFrame();
    };
    const auto typeKeys = [&] {
        for (const QString &key : keys)
            form.Edit_Suche->setText(key);
        while (form.FSession.Search().Pending())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ShowFrame();
    };
    const double screen = Median(typeKeys, wholeList, TClock::Screen);
    Case(times, "search: five keys typed at once", screen, screen, baseline, best);
    const double frame = Repaint(ListParts(form));
    ReportFloor(screen, best, frame);
    const double bestFromStart = BestReload(db, last, Var().LimitCount, false, wholeList);
    const auto fieldOnce = [&] {
        return SampleMs(
            [&] {
                form.FChangeLocked = true;
                for (const QString &key : keys)
                    form.Edit_Suche->setText(key);
                form.FChangeLocked = false;
                ShowFrame();
            },
            [&] {
                form.FChangeLocked = true;
                form.Edit_Suche->clear();
                form.FChangeLocked = false;
                ShowFrame();
            },
            TClock::Screen);
    };
    const double field = MedianOfRounds(fieldOnce);
    std::printf("  from the same start: best %.2f + frame %.2f + field %.2f = %.2f ms; screen/floor %.2f\n",
                bestFromStart, frame, field, bestFromStart + frame + field, screen / (bestFromStart + frame + field));
    std::fflush(stdout);
    ReportRounds(RoundByRound([&] { return SampleMs(typeKeys, wholeList, TClock::Screen); },
                              BestCandidates(db, last, Var().LimitCount, false), wholeList,
                              [&] { return RepaintOnce(ListParts(form)); }, fieldOnce));
}

// Opening the main window's themed menu beside a standard Qt menu with the same items in the
// same font; nothing cheaper than the standard menu stands for the best possible.
void TBookingListBench::OpenMainMenu(TForm_Morva &form, TCaseTimes &times)
{
    QMenu standard(&form);
    FillMenu(&standard);
    standard.setFont(form.mMenu->font());
    const double plain = OpenMenu(&standard);
    const double ours = OpenMenu(form.mMenu);
    Case(times, "open the menu (show to painted)", ours, plain, plain);
}

void TBookingListBench::Run(TCaseTimes &times)
{
    TForm_Morva form;
    if (!form.FormCreate())
        std::exit(1);
    // Measured as once an account is open: the first activation opens no accounts manager.
    form.FFirstStart = false;
    Var().LimitCount = 5000;
    Var().CurrentKontoID = QStringLiteral("KN000001");
    form.resize(1200, 800);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::exit(1);
    form.LoadBuchungen(); // warms the cache as a user's first look would
    ShowFrame();
    sqlite3 *db = form.ZConnection1.Handle();

    auto setView = [&form](const QString &search, bool period) {
        form.FChangeLocked = true;
        form.ComboBox_Suche->setCurrentIndex(TBuchungenView::sfRechnung);
        form.Edit_Suche->setText(search);
        form.CheckBox_Zeitraum->setChecked(period);
        form.DateTimePicker_ZeitraumVom->setDate(QDate(2020, 1, 1));
        form.DateTimePicker_ZeitraumBis->setDate(QDate(2020, 12, 31));
        form.FChangeLocked = false;
    };
    auto reload = [&](const char *name) {
        const TBuchungenView view = form.CurrentView();
        const double baseline = RawTime(db, ProgramReload(view, Var().LimitCount, form.ZConnection1));
        const double best = BestReload(db, view, Var().LimitCount, false);
        const double ours = Median([&] { form.LoadBuchungen(); });
        const double screen = Median(
            [&] {
                form.LoadBuchungen();
                ShowFrame();
            },
            [&] { ShowFrame(); }, TClock::Screen);
        Case(times, name, ours, screen, baseline, best);
        ReportFloor(screen, best, Repaint(ListParts(form)));
        ReportRounds(RoundByRound([&] { return ReloadOnce([&] { form.LoadBuchungen(); }); },
                                  BestCandidates(db, view, Var().LimitCount, false), {},
                                  [&] { return RepaintOnce(ListParts(form)); }));
    };
    setView(QString(), false);
    reload("list: open account");
    setView(QString(), true);
    reload("list: period of one year");
    // A keystroke adds a character to the search; Backspace takes it away again.
    setView(QStringLiteral("5-"), false);
    form.LoadBuchungen();
    setView(QStringLiteral("5-0"), false);
    reload("list: search keystroke");
    TypeQuickly(form, times);
    setView(QString(), false);
    reload("list: Backspace to full list");

    const TBuchungenView view = form.CurrentView();
    const double baseline = RawTime(db, ProgramTotals(view, form.ZConnection1));
    const double best = BestReload(db, view, Var().LimitCount, true);
    const double ours = Median([&] { form.LoadTotals(); });
    const double screen = Median(
        [&] {
            form.LoadTotals();
            ShowFrame();
        },
        [&] { ShowFrame(); }, TClock::Screen);
    Case(times, "totals", ours, screen, baseline, best);
    ReportFloor(screen, best, Repaint({form.Panel_Auswertung}));
    ReportRounds(RoundByRound([&] { return ReloadOnce([&] { form.LoadTotals(); }); },
                              BestCandidates(db, view, Var().LimitCount, true), {},
                              [&] { return RepaintOnce({form.Panel_Auswertung}); }));
    std::printf("  (%s shown of %s)\n", qPrintable(QString::number(form.StringGrid_Buchungen->RowCount() - 1)),
                qPrintable(form.Label_Status->text()));
    OpenMainMenu(form, times);
}

namespace {

const QString BalancesStatement = QStringLiteral(
    "SELECT Konto_ID,\r\nIFNULL(sum(CASE WHEN Buchungsart=1 AND Buchungstyp=1 THEN Betrag END),0)\r\n"
    "-IFNULL(sum(CASE WHEN Buchungsart=2 AND Buchungstyp=1 THEN Betrag END),0) AS Guthaben\r\n"
    "FROM Buchungen\r\nGROUP BY Konto_ID");
const QString AccountsStatement =
    QStringLiteral("SELECT Konto_ID,PositionNr,Bezeichnung,Logo,Bank FROM Konten ORDER BY PositionNr");

// The balances as two seeks per account of the index that covers them, beside the accounts.
const QString SeekBalancesStatement = QStringLiteral(
    "SELECT Konto_ID,PositionNr,Bezeichnung,Logo,Bank,"
    "(SELECT sum(Betrag) FROM Buchungen B WHERE B.Konto_ID=K.Konto_ID AND Buchungstyp=1 AND Buchungsart=1),"
    "(SELECT sum(Betrag) FROM Buchungen B WHERE B.Konto_ID=K.Konto_ID AND Buchungstyp=1 AND Buchungsart=2) "
    "FROM Konten K ORDER BY PositionNr");
const QString KeptBalancesStatement = QStringLiteral(
    "SELECT Konto_ID,sum(CASE WHEN Buchungstyp=1 AND Buchungsart=1 THEN Cent ELSE 0 END)"
    "-sum(CASE WHEN Buchungstyp=1 AND Buchungsart=2 THEN Cent ELSE 0 END) FROM Buchungssummen GROUP BY Konto_ID");

// The accounts with their balances as plain lines: name, then the balance in cents, read by the
// cheapest statements.
QStringList PlainAccountLines(sqlite3 *db)
{
    QHash<QString, qint64> balances;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare16_v2(db, KeptBalancesStatement.utf16(), int(KeptBalancesStatement.size() * 2), &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        balances.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                        sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    QStringList lines;
    sqlite3_prepare16_v2(db, AccountsStatement.utf16(), int(AccountsStatement.size() * 2), &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString id = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        const qint64 cents = balances.value(id);
        lines.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2))) +
                     QStringLiteral("  %1,%2 €").arg(cents / 100).arg(qAbs(cents % 100), 2, 10, QLatin1Char('0')));
    }
    sqlite3_finalize(stmt);
    return lines;
}

// The manager's result with Qt's own widgets: a list of the accounts with their balances where
// the manager shows its list.
void AddPlainAccountList(QDialog *dialog, sqlite3 *db)
{
    auto *list = new QListWidget(dialog);
    list->setGeometry(16, 88, 337, 281);
    list->addItems(PlainAccountLines(db));
}

// Time from creating a dialog to its first frame on the screen.
template <typename Dialog> double DialogOnScreenOnce(const std::function<Dialog *()> &create)
{
    return SampleMs(
        [&] {
            std::unique_ptr<Dialog> dialog(create());
            TPaintSeen painted;
            dialog->installEventFilter(&painted);
            dialog->show();
            while (!painted.Done)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            ShowFrame();
            dialog->removeEventFilter(&painted);
        },
        [] { QCoreApplication::processEvents(); }, TClock::Screen);
}

template <typename Dialog> double DialogOnScreen(const std::function<Dialog *()> &create)
{
    return MedianOfRounds([&] { return DialogOnScreenOnce(create); });
}

// Opening the accounts manager (the dialog reads the balances and the accounts as it is
// created) beside its two statements raw and the cheapest statements found for the same
// balances: the grouping read through the covering index, two seeks of it per account, or the
// kept sums.
void BenchAccountsManager(const QString &dataFile, TCaseTimes &times)
{
    TZConnection connection;
    connection.Database = dataFile;
    connection.AfterConnect = [&connection] {
        CreateTables(connection);
        CreateIndexes(connection);
        CreateBuchungenSummen(connection);
    };
    connection.Connect();
    const TImageList logos = CreateLogoImages();
    sqlite3 *db = connection.Handle();
    const QList<QList<TRawStatement>> ways = {{{BalancesStatement, {}}, {AccountsStatement, {}}},
                                              {{SeekBalancesStatement, {}}}};
    std::vector<std::function<void()>> candidates;
    for (const QList<TRawStatement> &way : ways)
        candidates.push_back([db, way] {
            for (const TRawStatement &statement : way)
                StepRaw(db, statement);
        });
    if (HasKeptSums(db))
        candidates.push_back([db] {
            StepRaw(db, {KeptBalancesStatement, {}});
            StepRaw(db, {AccountsStatement, {}});
        });
    const double raw = Median(candidates.front());
    double best = raw;
    for (auto candidate = std::next(candidates.begin()); candidate != candidates.end(); ++candidate)
        best = std::min(best, Median(*candidate));
    const double ours = Median([&] { TDLG_Konten dialog(nullptr, connection, logos); });
    const auto manager = [&] { return new TDLG_Konten(nullptr, connection, logos); };
    const double screen = DialogOnScreen<TDLG_Konten>(manager);
    Case(times, "open accounts manager", ours, screen, raw, best);
    // The least frame: an empty dialog of the manager's size.
    const QSize size = TDLG_Konten(nullptr, connection, logos).size();
    const auto empty = [size] {
        auto *dialog = new QDialog;
        dialog->resize(size);
        return dialog;
    };
    ReportFloor(screen, best, DialogOnScreen<QDialog>(empty));
    ReportRounds(RoundByRound([&] { return DialogOnScreenOnce<TDLG_Konten>(manager); }, candidates, {},
                              [&] { return DialogOnScreenOnce<QDialog>(empty); }));
    // The same result with Qt's own widgets: a dialog of that size listing the accounts with
    // their balances, read by the cheapest statements.
    const double plain = DialogOnScreen<QDialog>([&] {
        QDialog *dialog = empty();
        AddPlainAccountList(dialog, db);
        return dialog;
    });
    std::printf("  a plain dialog listing the accounts with their balances: %.2f ms; screen/plain %.2f\n", plain,
                screen / plain);
    std::fflush(stdout);
}

// Ends the child once the first window that accepted has painted and the X server has drawn it.
struct TFirstPaintEnds : QObject {
    explicit TFirstPaintEnds(std::function<bool(QObject *)> accepted) : Accepted(std::move(accepted)) {}
    std::function<bool(QObject *)> Accepted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && Accepted(watched)) {
            QTimer::singleShot(0, [] {
                SyncWithX();
                std::puts("painted");
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

// A child run of this program. "--program-child": the main window as at a user's start, up to
// the moment the accounts manager it opens has painted; "--bare-child": a bare Qt window and
// the raw balances statement; "--plain-child": a plain Qt main window of the program's size
// and, at its activation, a plain dialog listing the accounts and their balances, up to the
// dialog's first paint: the same result with Qt's own widgets in one font; "--window-child",
// "--standard-child", "--themed-child": a bare Qt main window, with no bars, standard bars or
// themed bars, up to its first activation; "--rss-child": the main window with the account
// KN000001 open, printing the peak resident memory. Prints one line and ends.
int RunChild(const QByteArray &mode)
{
    if (mode == "--plain-child") {
        QMainWindow window;
        window.resize(884, 661);
        window.show();
        if (!WaitUntilActive(window))
            return 1;
        TZConnection connection;
        connection.Database = QDir::homePath() + QStringLiteral("/Documents/Morva 1/Morva.db");
        connection.Connect();
        auto *dialog = new QDialog(&window);
        dialog->resize(401, 425);
        AddPlainAccountList(dialog, connection.Handle());
        TFirstPaintEnds watch([dialog](QObject *watched) { return watched == dialog; });
        dialog->installEventFilter(&watch);
        dialog->open();
        return qApp->exec();
    }
    if (mode == "--window-child" || mode == "--standard-child" || mode == "--themed-child") {
        std::unique_ptr<QMainWindow> window = mode == "--standard-child" ? StandardBarsWindow()
                                              : mode == "--themed-child" ? ThemedBarsWindow()
                                                                         : std::make_unique<QMainWindow>();
        window->show();
        if (!WaitUntilActive(*window))
            return 1;
        std::puts("active");
        std::fflush(stdout);
        return 0;
    }
    if (mode == "--bare-child" || mode == "--bare-kept-child") {
        QMainWindow window;
        window.show();
        if (!WaitUntilActive(window))
            return 1;
        ShowFrame();
        TZConnection connection;
        connection.Database = QDir::homePath() + QStringLiteral("/Documents/Morva 1/Morva.db");
        connection.Connect();
        StepRaw(connection.Handle(), {mode == "--bare-kept-child" ? KeptBalancesStatement : BalancesStatement, {}});
        std::puts("done");
        std::fflush(stdout);
        return 0;
    }
    auto form = std::make_unique<TForm_Morva>();
    if (!form->FormCreate())
        return 1;
    if (mode == "--rss-child") {
        Var().LimitCount = 5000;
        Var().CurrentKontoID = QStringLiteral("KN000001");
        form->show();
        TBookingListBench::OpenAccount(*form);
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM"))
                std::printf("%s\n", line.simplified().constData());
        }
        std::fflush(stdout);
        std::_Exit(0);
    }
    // The first paint of the accounts manager ends the run.
    TFirstPaintEnds watch([](QObject *watched) { return qobject_cast<TDLG_Konten *>(watched) != nullptr; });
    qApp->installEventFilter(&watch);
    form->show();
    return qApp->exec();
}

// One run of a child: the wall time from its launch to its first line.
double LaunchOnce(const char *mode, QByteArray *output = nullptr)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    child.waitForReadyRead(60000);
    const double time = double(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    if (output)
        *output = child.readAllStandardOutput().trimmed();
    return time;
}

double LaunchChild(const char *mode, QByteArray *output = nullptr)
{
    return MedianOfRounds([&] { return LaunchOnce(mode, output); });
}

// Start-up round by round: each round launches the bare window, ours and the plain windows one
// after the other, so that the three meet the same state of this shared machine; the figures are
// the medians of the rounds' ratios.
void StartUpRoundByRound()
{
    std::vector<double> oursToBare, plainToBare, oursToPlain;
    for (int i = 0; i < Repeats; ++i) {
        const double bare = LaunchOnce("--bare-kept-child");
        const double ours = LaunchOnce("--program-child");
        const double plain = LaunchOnce("--plain-child");
        oursToBare.push_back(ours / bare);
        plainToBare.push_back(plain / bare);
        oursToPlain.push_back(ours / plain);
    }
    std::printf("  round by round: ours/bare %.2f, plain/bare %.2f, ours/plain %.2f\n", MedianOf(oursToBare),
                MedianOf(plainToBare), MedianOf(oursToPlain));
    std::fflush(stdout);
}

void BenchStartUp(TCaseTimes &times)
{
    // The floor: a bare window and the balances, by the earlier statement (baseline) and by the
    // kept sums (best).
    const double bare = LaunchChild("--bare-child");
    const double bareKept = LaunchChild("--bare-kept-child");
    const double ours = LaunchChild("--program-child");
    Case(times, "start-up to painted manager", ours, bare, bareKept);
    // The same result with plain Qt windows, which show text and so load the fonts as well.
    const double plain = LaunchChild("--plain-child");
    std::printf("  plain Qt windows with the manager's texts: %.1f ms; ours/plain %.2f, plain/bare %.2f\n", plain,
                ours / plain, plain / bareKept);
    std::fflush(stdout);
    StartUpRoundByRound();
    // The themed bars beside standard ones of the same items, and a window without bars as the
    // floor, each up to the first activation of the window.
    const double window = LaunchChild("--window-child");
    const double standard = LaunchChild("--standard-child");
    const double themed = LaunchChild("--themed-child");
    Case(times, "start-up, themed bars", themed, standard, window);
}

// The floor of encrypting: one key derivation, one pass of AES-128-CBC and HMAC-SHA1 over the
// file's pages in memory, one durable copy of the file.
void CopyDurably(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".copy");
    QFile::remove(temporary);
    QFile::copy(from, temporary);
    ReplaceFile(temporary, to, nullptr);
}

double CipherPass(const QString &file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    const unsigned char key[16] = {1, 2, 3}, iv[16] = {4, 5, 6};
    return Median([&] { EncryptPages(bytes, key, iv); });
}

void BenchEncryption(const QString &plain, const QString &work)
{
    const QString password = QStringLiteral("Geheimnis 2026");
    TFDSQLiteSecurity security;
    auto restore = [](const QString &from, const QString &to) {
        return [from, to] {
            QFile::remove(to);
            QFile::copy(from, to);
        };
    };
    // The key derivation, by itself and within the encryption of a file of one table.
    const QString tiny = QDir::homePath() + QStringLiteral("/tiny.db");
    const QString tinyWork = QDir::homePath() + QStringLiteral("/tiny-work.db");
    {
        QFile::remove(tiny);
        TZConnection connection;
        connection.Database = tiny;
        connection.Connect();
        connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (x)"));
    }
    const double tinyEncrypt = Median([&] { EncryptDatabase(security, tinyWork, password); }, restore(tiny, tinyWork), TClock::Wall);
    const QByteArray salt(16, 'x');
    unsigned char derived[16];
    const double kdf = Median([&] {
        PKCS5_PBKDF2_HMAC_SHA1("Geheimnis 2026", 14, reinterpret_cast<const unsigned char *>(salt.constData()), 16,
                               64000, 16, derived);
    });
    std::printf("  encrypting a file of one table: %.1f ms\n", tinyEncrypt);
    const double cipher = CipherPass(plain);
    const double copy = Median([&] { CopyDurably(plain, work); }, restore(plain, work), TClock::Wall);
    const double encrypt = Median([&] { EncryptDatabase(security, work, password); }, restore(plain, work), TClock::Wall);
    const double floor = kdf + cipher + copy;
    std::printf("  floor: key derivation %.1f ms + cipher pass %.1f ms + durable copy %.1f ms\n", kdf, cipher, copy);
    std::printf("%-34s %10.1f %10.1f %10.1f %9.2f %9.2f\n", "encrypt, file of an older version", encrypt, copy, floor, encrypt / copy, encrypt / floor);

    const QString encrypted = work + QStringLiteral(".encrypted");
    restore(plain, work)();
    EncryptDatabase(security, work, password);
    QFile::remove(encrypted);
    QFile::copy(work, encrypted);
    const double decrypt = Median([&] { DecryptDatabase(security, work, password); }, restore(encrypted, work), TClock::Wall);
    std::printf("%-34s %10.1f %10.1f %10.1f %9.2f %9.2f\n", "decrypt", decrypt, copy, floor, decrypt / copy, decrypt / floor);
    QFile::remove(encrypted);

    // The file a decryption wrote keeps the codec's reserved bytes, and a file the program creates
    // has them from the start, so encrypting it (the end of every session with a password)
    // copies its pages; its floor is its own. The generated file, like one of an older version,
    // has none: its encryption rebuilds the rows.
    const QString decrypted = work + QStringLiteral(".decrypted");
    QFile::remove(decrypted);
    QFile::copy(work, decrypted);
    const double copyDecrypted = Median([&] { CopyDurably(decrypted, work); }, restore(decrypted, work), TClock::Wall);
    const double floorDecrypted = kdf + CipherPass(decrypted) + copyDecrypted;
    const double encryptDecrypted = Median([&] { EncryptDatabase(security, work, password); }, restore(decrypted, work), TClock::Wall);
    std::printf("%-34s %10.1f %10.1f %10.1f %9.2f %9.2f\n", "encrypt, decrypted or new file", encryptDecrypted,
                copyDecrypted, floorDecrypted, encryptDecrypted / copyDecrypted, encryptDecrypted / floorDecrypted);
    QFile::remove(decrypted);

    // What the indexes cost the encryption: the same file without them.
    const QString bare = QDir::homePath() + QStringLiteral("/bare.db");
    restore(plain, bare)();
    {
        TZConnection connection;
        connection.Database = bare;
        connection.Connect();
        connection.ExecuteDirect(QStringLiteral("DROP INDEX Buchungen_Konto_Datum; DROP INDEX Buchungen_Konto_Summen; VACUUM;"));
    }
    const double copyBare = Median([&] { CopyDurably(bare, work); }, restore(bare, work), TClock::Wall);
    const double encryptBare = Median([&] { EncryptDatabase(security, work, password); }, restore(bare, work), TClock::Wall);
    std::printf("%-34s %10.1f %10.1f %10s %9.2f   (%.1f MB instead of %.1f MB)\n", "encrypt, file without indexes",
                encryptBare, copyBare, "", encryptBare / copyBare, double(QFileInfo(bare).size()) / 1048576.0,
                double(QFileInfo(plain).size()) / 1048576.0);
    std::fflush(stdout);
}

QString DataFile() { return QDir::homePath() + QStringLiteral("/Documents/Morva 1/Morva.db"); }

// Generates a file into the data folder; reports its size and the one-off index build of the
// first open.
void Generate(int bookings, bool singleAccount)
{
    TGeneratorOptions options;
    options.Bookings = bookings;
    options.SingleAccount = singleAccount;
    QElapsedTimer timer;
    timer.start();
    GenerateDatabase(DataFile(), options);
    const double generated = double(timer.elapsed()) / 1000.0;
    timer.restart();
    TZConnection connection;
    connection.Database = DataFile();
    connection.Connect();
    CreateIndexes(connection);
    const double indexes = double(timer.restart());
    CreateBuchungenSummen(connection);
    const double kept = double(timer.restart());
    CreateBuchungenSummen(connection);
    const double check = double(timer.elapsed());
    std::printf("\n%d bookings %s: generated in %.1f s, at the first open indexes built in %.0f ms and kept sums "
                "in %.0f ms, %.1f MB; the check of the kept sums at each open %.0f ms\n",
                bookings, singleAccount ? "in one account" : "over 20 accounts", generated, indexes, kept,
                double(QFileInfo(DataFile()).size()) / 1048576.0, check);
}

// The statements the program ran before the list read only what it shows, stepped raw on a
// copy of the file without the indexes: the figures the cases above improve on.
void BenchEarlierStatements()
{
    const QString bare = QDir::homePath() + QStringLiteral("/earlier.db");
    QFile::remove(bare);
    QFile::copy(DataFile(), bare);
    TZConnection connection;
    connection.Database = bare;
    connection.Connect();
    connection.ExecuteDirect(QStringLiteral("DROP INDEX Buchungen_Konto_Datum; DROP INDEX Buchungen_Konto_Summen;"));
    const QString list = QStringLiteral("SELECT * FROM Buchungen WHERE (Konto_ID=:KontoID)%1 ORDER BY Datum");
    const QString totals = QStringLiteral(
        "SELECT (SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart=:Eingang) AND (Buchungstyp=:Typ)%1) AS Eingang,"
        "(SELECT sum(Betrag) FROM Buchungen WHERE (Konto_ID=:KontoID) AND (Buchungsart=:Ausgang) AND (Buchungstyp=:Typ)%1) AS Ausgang");
    const QList<std::pair<QString, QVariant>> params = {
        {QStringLiteral(":KontoID"), QStringLiteral("KN000001")}, {QStringLiteral(":Suche"), QStringLiteral("%5-0%")},
        {QStringLiteral(":Von"), QStringLiteral("2020-01-01")},   {QStringLiteral(":Bis"), QStringLiteral("2020-12-31")},
        {QStringLiteral(":Eingang"), QStringLiteral("1")},        {QStringLiteral(":Ausgang"), QStringLiteral("2")},
        {QStringLiteral(":Typ"), QStringLiteral("1")}};
    const std::pair<const char *, QString> views[] = {
        {"list: open account / Backspace", QString()},
        {"list: period of one year", QStringLiteral(" AND (Datum BETWEEN :Von AND :Bis)")},
        {"list: search keystroke", QStringLiteral(" AND (Rechnung LIKE :Suche)")}};
    std::printf("  earlier statements, raw, on the file without indexes:\n");
    for (const auto &[name, condition] : views) {
        const double time = RawTime(connection.Handle(), {{list.arg(condition), params}, {totals.arg(condition), params}});
        std::printf("  %-32s %10.1f\n", name, time);
    }
    std::printf("  %-32s %10.1f\n", "totals", RawTime(connection.Handle(), {{totals.arg(QString()), params}}));
    std::printf("  %-32s %10.1f\n", "accounts manager statements",
                RawTime(connection.Handle(), {{BalancesStatement, {}}, {AccountsStatement, {}}}));
    connection.Disconnect();
    QFile::remove(bare);
}

TCaseTimes BenchFile(int bookings, bool singleAccount, bool withStartUp)
{
    Generate(bookings, singleAccount);
    TCaseTimes times;
    Header(singleAccount ? "one account" : "spread over 20 accounts");
    TBookingListBench::Run(times);
    BenchAccountsManager(DataFile(), times);
    if (withStartUp)
        BenchStartUp(times);
    BenchEarlierStatements();
    QByteArray rss;
    LaunchChild("--rss-child", &rss);
    std::printf("  peak memory, main window with KN000001 open: %s\n", rss.constData());
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    // "--generate FILE N": N bookings in the first of three accounts; "--generate-spread FILE N":
    // N bookings spread over 20 accounts.
    const bool spread = argc == 4 && QByteArray(argv[1]) == "--generate-spread";
    if (argc == 4 && (QByteArray(argv[1]) == "--generate" || spread)) {
        TGeneratorOptions options;
        options.Accounts = spread ? 20 : 3;
        options.Bookings = std::max(1, QByteArray(argv[3]).toInt());
        options.SingleAccount = !spread;
        GenerateDatabase(QString::fromLocal8Bit(argv[2]), options);
        return 0;
    }
    // Children inherit the parent's private folders and so its generated database.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode.endsWith("-child")) {
        TApplication app(argc, argv);
        SetMessageResponder([](const TMessageBox &) { return int(mbOK); });
        return RunChild(mode);
    }
    TestSupport::IsolateHome();
    TApplication app(argc, argv);
    bool scale = false;
    // "--only list" or "--only encryption": those cases alone; "--file F --only manager": the
    // accounts manager of that file alone.
    QByteArray only;
    QString existing;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--file" && i + 1 < argc)
            existing = QString::fromLocal8Bit(argv[i + 1]);
        if (QByteArray(argv[i]) == "--repeats" && i + 1 < argc)
            Repeats = std::max(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--scale")
            scale = true;
        if (QByteArray(argv[i]) == "--only" && i + 1 < argc)
            only = QByteArray(argv[i + 1]);
    }
    // Boxes such as the no-printer notice or the limit notice are answered at once.
    SetMessageResponder([](const TMessageBox &) { return int(mbOK); });
    QDir().mkpath(QFileInfo(DataFile()).absolutePath());
    std::printf("median of %d rounds\n", Repeats);

    if (!existing.isEmpty()) {
        QFile::copy(existing, DataFile());
        TCaseTimes times;
        if (only != "manager") {
            Header("list cases");
            TBookingListBench::Run(times);
        }
        BenchAccountsManager(DataFile(), times);
        return 0;
    }
    if (only == "output")
        return BenchOutput(std::max(Repeats, 21));
    if (only == "print")
        return RunPrintBench(Repeats);
    if (only == "list") {
        for (const bool singleAccount : {true, false}) {
            Generate(100000, singleAccount);
            TCaseTimes times;
            Header(singleAccount ? "one account" : "spread over 20 accounts");
            TBookingListBench::Run(times);
            BenchAccountsManager(DataFile(), times);
        }
        return 0;
    }
    if (scale) {
        std::vector<std::pair<int, TCaseTimes>> runs;
        for (const int bookings : {10000, 100000, 1000000})
            runs.emplace_back(bookings, BenchFile(bookings, true, bookings == 1000000));
        std::printf("\ngrowth, one account (ours ms)\n%-34s %10s %10s %10s %9s\n", "case", "10k", "100k", "1M", "1M/100k");
        for (const auto &[name, time] : runs[0].second)
            std::printf("%-34s %10.1f %10.1f %10.1f %9.2f\n", name.c_str(), time, runs[1].second[name],
                        runs[2].second[name], runs[2].second[name] / runs[1].second[name]);
        BenchFile(1000000, false, true);
        return 0;
    }
    if (only == "startup") {
        for (const int bookings : {100000, 1000000}) {
            Generate(bookings, true);
            TCaseTimes times;
            Header("start-up, one account");
            BenchStartUp(times);
        }
        return 0;
    }
    if (only == "compaction")
        return BenchCompaction(Repeats), 0;
    if (only == "encryption")
        Generate(100000, true);
    else
        BenchFile(100000, true, true);
    const QString plain = QDir::homePath() + QStringLiteral("/plain.db");
    QFile::remove(plain);
    QFile::copy(DataFile(), plain);
    if (only != "encryption")
        BenchFile(100000, false, true);
    std::printf("\nencryption of 100,000 bookings in one account (wall ms)\n%-34s %10s %10s %10s %9s %9s\n", "case",
                "ours", "copy", "floor", "ours/copy", "ours/floor");
    BenchEncryption(plain, QDir::homePath() + QStringLiteral("/work.db"));
    BenchBackup(plain, Repeats);
    return 0;
}
