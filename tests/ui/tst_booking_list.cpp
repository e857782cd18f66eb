/*
 * Tests the main window's booking list against bookings that a test fixture writes into its
 * database. Each test builds a TMainWindowFixture, adds an account and bookings, sets
 * Var().CurrentKontoID, and then reloads the list, either directly through LoadBuchungen or by
 * changing the search, period and filter controls. It then checks the grid's cells and row
 * objects, the status and sum labels, the toolbar states after a timer tick, and pixels the grid
 * paints. Var() settings are shared between tests, so tests that change them set them back to true
 * or false before they end. Every test finishes with f.Boxes.AllAsExpected(), which checks that
 * the message boxes shown match those announced with Expect.
 */
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using TestSupport::TBooking;
using TestSupport::TMainWindowFixture;

namespace {

// Most tests open this account. Its bookings get the IDs BU000001 onward in the order they are
// added: in findAndSelect the second booking added, dated 2024-01-01, is BU000002.
const QString Konto = QStringLiteral("KN000001");

// Bookings that the search, period and filter cases pick from (BU000001 .. BU000008).
QList<TBooking> SearchBookings()
{
    // Fields are date, amount, kind, type, the RE column, booking text and remark. Kind 1 is
    // income and 2 is expense, as filter 1 returns BU000002, BU000005 and BU000007. Type 2 is
    // pending, as filter 3 returns BU000003 and BU000006. Sorted by date, BU000007 (2023) comes
    // first and BU000008 (2025) last. The remarks hold a percent sign, a backslash and quotes so
    // the search must treat them as plain text.
    return {
        {"2024-01-05", "700.00", "2", "1", "RE-1", "Miete Januar", "Dauerauftrag"},
        {"2024-01-31", "50.00", "1", "1", "RE \"7\"", "Zinsen", "50% Bonus"},
        {"2024-02-01", "12.00", "2", "2", "RE_2", "Buchhandlung", "C:\\Belege"},
        {"2024-02-29", "700.00", "2", "1", "", "MIETE Februar", "' OR 1=1 --"},
        {"2024-03-31", "3000.00", "1", "1", "RE-5", "Gehalt", "ohneLeerzeichen"},
        {"2024-04-01", "8.50", "2", "2", "RE-6", "Bäckerei", ""},
        {"2023-12-31", "1.00", "1", "1", "RE-7", "Miete", ""},
        {"2025-01-01", "2.00", "2", "1", "RE-8", "miete", ""},
    };
}

// The colour of the pixel that differs most from the background within the area: the
// densest ink of the text drawn there (the background itself when nothing was drawn).
QColor InkColour(const QImage &image, const QRect &area, const QColor &background)
{
    // Starts from the background, so an area with no pixel that differs returns the background
    // unchanged.
    QColor ink = background;
    // Only a strictly larger distance replaces the pick, so among equally distant pixels the first
    // one scanned row by row wins.
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the absolute channel differences. For example, ink
            // (0x00,0x59,0x00) on white gives 255 + 166 + 255 = 676.
            const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                          qAbs(c.blue() - background.blue());
            if (d > best) {
                best = d;
                ink = c;
            }
        }
    }
    return ink;
}

// Each channel on its own must lie within the tolerance. The sum over the channels is not used
// here.
bool Near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class Test_booking_list : public QObject {
    Q_OBJECT

private:
    // These are short wrappers over the form's members. Locked reads FChangeLocked, which the
    // tests expect to be cleared again after every reload, even a failed one.
    void Load(TMainWindowFixture &f) { f.Form->LoadBuchungen(); }
    void Tick(TMainWindowFixture &f) { f.Form->Timer1Timer(); }
    QString Status(TMainWindowFixture &f) { return f.Find<QLabel>("Label_Status")->text(); }
    QString Selected(TMainWindowFixture &f) { return f.Form->GetSelectedBuchungID(); }
    int FindRow(TMainWindowFixture &f, const QString &id) { return f.Form->FindBuchungRow(id); }
    void Select(TMainWindowFixture &f, const QString &id) { f.Form->SelectBuchung(id); }
    void ShowHeader(TMainWindowFixture &f) { f.Form->ShowKontoHeader(); }
    bool Locked(TMainWindowFixture &f) { return f.Form->FChangeLocked; }

private slots:
    void countsStatusAndCommands_data()
    {
        // The expected row count includes the title row. An empty account keeps only that row and
        // therefore has no fixed rows.
        QTest::addColumn<int>("bookings");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("selected");
        // With no bookings there is no current booking, so the selected ID is empty.
        QTest::newRow("account without bookings") << 0 << 1 << 0 << "Keine Buchungen vorhanden" << "";
        QTest::newRow("exactly one") << 1 << 2 << 1 << "1 Buchung vorhanden" << "BU000001";
        // Three bookings dated 2024-05-01 to 2024-05-03 give the latest, BU000003, as the current
        // row.
        QTest::newRow("three") << 3 << 4 << 1 << "3 Buchungen vorhanden" << "BU000003";
    }

    void countsStatusAndCommands()
    {
        QFETCH(int, bookings);
        QFETCH(int, rowCount);
        QFETCH(int, fixedRows);
        QFETCH(QString, status);
        QFETCH(QString, selected);
        TMainWindowFixture f;
        QVERIFY(f.Started);
        f.AddKonto(Konto);
        QList<TBooking> list;
        // Builds the dates 2024-05-01, 2024-05-02 and so on: arg pads the day to two digits with
        // zeros.
        for (int i = 1; i <= bookings; ++i)
            list.append({QStringLiteral("2024-05-%1").arg(i, 2, 10, QChar(u'0')), "10.00"});
        f.AddBuchungen(Konto, list);
        // A booking of another account never shows.
        f.AddKonto(QStringLiteral("KN000002"));
        // This booking is added after the tested account's bookings, so it takes the next ID. The
        // row counts show that it never enters the list.
        f.AddBuchungen(QStringLiteral("KN000002"), {{"2024-05-01", "99.00"}});
        Var().CurrentKontoID = Konto;

        // The grid is laid out once per reload, not for the emptying and again for the filling.
        QSignalSpy resets(f.Grid()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(f.Grid()->model(), &QAbstractItemModel::dataChanged);
        Load(f);
        // A reload may announce itself as a reset or as a data change, but only once in total.
        QCOMPARE(resets.count() + changes.count(), 1);
        QCOMPARE(f.Grid()->RowCount(), rowCount);
        QCOMPARE(f.Grid()->FixedRows(), fixedRows);
        QCOMPARE(f.Grid()->Cells(4, 0), QStringLiteral("Buchungstext"));
        QCOMPARE(Status(f), status);
        // The latest booking is the current row.
        QCOMPARE(Selected(f), selected);
        // The title row carries no booking object. Only data rows hold one in column 0.
        QCOMPARE(f.Grid()->Objects(0, 0), nullptr);

        // The toolbar buttons are only updated by the timer handler, so they are checked after a
        // tick.
        Tick(f);
        for (const char *button : {"TB_Edit", "TB_Delete", "TB_Print", "TB_Export"})
            QVERIFY2(f.Find<QToolButton>(button)->isEnabled() == (bookings > 0), button);
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void rowsShowStoredValuesAndDefaults_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("shownBetrag");
        QTest::addColumn<int>("objectArt");
        QTest::addColumn<int>("objectTyp");
        // The expected date comes from the same conversion the list uses, so the test does not
        // depend on the locale's date format.
        QString expectedDate;
        TryDateTextToLocal(QStringLiteral("2024-03-09"), expectedDate);
        // The dot decimal "1234.5" shows with German grouping and two decimals as "1.234,50".
        QTest::newRow("posted expense") << "2024-03-09" << "1234.5" << "2" << "1" << expectedDate << "1.234,50" << 2 << 1;
        // A comma is also read as the decimal mark, and the amount is shown rounded to two
        // decimals: ",891" becomes ",89".
        QTest::newRow("pending income, comma") << "2024-03-09" << "1234567,891" << "1" << "2" << expectedDate
                                               << "1.234.567,89" << 1 << 2;
        // An unreadable date shows as an empty cell, but the booking still gets a row.
        QTest::newRow("unreadable date") << "kein Datum" << "5" << "1" << "1" << "" << "5,00" << 1 << 1;
        QTest::newRow("unreadable amount") << "2024-03-09" << "zwölf" << "1" << "1" << expectedDate << "0,00" << 1 << 1;
        QTest::newRow("empty amount") << "2024-03-09" << "" << "1" << "1" << expectedDate << "0,00" << 1 << 1;
        // Unreadable kind and type fall back to different values: the kind reads as 0 and the type
        // as 1.
        QTest::newRow("unreadable kind and type") << "2024-03-09" << "1.00" << "x" << "y" << expectedDate << "1,00" << 0 << 1;
    }

    void rowsShowStoredValuesAndDefaults()
    {
        QFETCH(QString, datum);
        QFETCH(QString, betrag);
        QFETCH(QString, art);
        QFETCH(QString, typ);
        QFETCH(QString, shownDate);
        QFETCH(QString, shownBetrag);
        QFETCH(int, objectArt);
        QFETCH(int, objectTyp);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        // A readable booking after the odd one shows that the list goes on.
        f.AddBuchungen(Konto, {{datum, betrag, art, typ, "RE-1 ", "Text & mehr", "Notiz|zwei"},
                               {"2099-01-01", "2.00"}});
        Var().CurrentKontoID = Konto;
        Load(f);

        TVLMDsgStringGrid *grid = f.Grid();
        QCOMPARE(grid->RowCount(), 3);
        const int row = datum == u"kein Datum" ? 2 : 1; // an unreadable date sorts after digits
        // Column 0 shows the row's running number, which here equals the row index.
        const QStringList cells = {QString::number(row), shownDate, "RE-1 ", shownBetrag, "Text & mehr", "Notiz|zwei"};
        for (int col = 0; col < 6; ++col)
            QCOMPARE(grid->Cells(col, row), cells[col]);
        // The booking object sits in column 0 only. It carries the ID, kind and type that the cell
        // drawing reads.
        QCOMPARE(grid->Objects(0, row)->BuchungID, QStringLiteral("BU000001"));
        QCOMPARE(grid->Objects(0, row)->Art, objectArt);
        QCOMPARE(grid->Objects(0, row)->Typ, objectTyp);
        for (int col = 1; col < 6; ++col)
            QCOMPARE(grid->Objects(col, row), nullptr);
        // The other data row is 3 - row: row 1 pairs with row 2, and row 2 with row 1.
        QCOMPARE(grid->Objects(0, 3 - row)->BuchungID, QStringLiteral("BU000002"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void rowLimit_data()
    {
        QTest::addColumn<int>("matches");
        QTest::newRow("exactly the limit") << 1000;
        QTest::newRow("one more than the limit") << 1001;
    }

    void rowLimit()
    {
        QFETCH(int, matches);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        QList<TBooking> list;
        // Inserted latest first, so the list order comes from the dates alone.
        const QDate first(2020, 1, 1);
        // i runs from matches - 1 down to 0, so BU000001 gets the latest date. The order of the
        // rows therefore cannot come from the IDs.
        for (int i = matches - 1; i >= 0; --i)
            list.append({first.addDays(i).toString(Qt::ISODate), "1.00"});
        f.AddBuchungen(Konto, list);
        Var().CurrentKontoID = Konto;
        // The limit is set here so the test does not depend on a stored setting.
        Var().LimitCount = 1000;
        // The notice is announced only when the matches exceed the limit. At exactly 1000 no box
        // may appear.
        if (matches > 1000)
            f.Boxes.Expect(QStringLiteral("Es werden max. 1000 Buchungen angezeigt!\r\n\r\nBitte wählen Sie einen "
                                          "kleineren Zeitraum oder erhöhen Sie die Anzahl der max. Buchungen über "
                                          "die Einstellungen."));
        Load(f);

        TVLMDsgStringGrid *grid = f.Grid();
        // In both cases the grid holds the title row plus 1000 data rows. The 1001st booking is
        // not shown.
        QCOMPARE(grid->RowCount(), 1001);
        QCOMPARE(grid->Cells(0, 1000), QStringLiteral("1000"));
        QString lastShown;
        // The last shown row is the 1000th date from 2020-01-01 (offset 999), so the earliest
        // bookings are kept and the latest one is dropped.
        TryDateTextToLocal(first.addDays(999).toString(Qt::ISODate), lastShown);
        QCOMPARE(grid->Cells(1, 1000), lastShown);
        // The current row is the last shown row, not the latest booking overall.
        QCOMPARE(grid->Row(), 1000);
        // The status counts every match, for example "1001 Buchungen vorhanden", even though only
        // 1000 rows are shown.
        QCOMPARE(Status(f), QString::number(matches) + QStringLiteral(" Buchungen vorhanden"));
        // The sums cover every matching booking, not only the rows shown.
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(),
                 FormatAmountDE(QString::number(matches), QStringLiteral("#,##0.00")) + QStringLiteral(" €"));
        QVERIFY(f.Boxes.AllAsExpected());
        if (matches > 1000)
            QCOMPARE(f.Boxes.Shown.last().Kind, TMsgDlgType::mtInformation);
    }

    void searchPeriodAndFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("ids");
        const QDate none;
        // With no search and no filter, all eight bookings appear in date order.
        QTest::newRow("everything, by date") << "" << 0 << false << none << none << 0
                                             << QStringList{"BU000007", "BU000001", "BU000002", "BU000003",
                                                            "BU000004", "BU000005", "BU000006", "BU000008"};
        // Case is ignored: "Miete", "MIETE" and "miete" all match.
        QTest::newRow("booking text, any letter case") << "miete" << 1 << false << none << none << 0
                                                       << QStringList{"BU000007", "BU000001", "BU000004", "BU000008"};
        // Field 0 is the RE column. Only BU000002's 'RE "7"' contains a double quote or a blank.
        QTest::newRow("double quote") << "\"" << 0 << false << none << none << 0 << QStringList{"BU000002"};
        QTest::newRow("one blank") << " " << 0 << false << none << none << 0 << QStringList{"BU000002"};
        // In the booking text only "Miete Januar" and "MIETE Februar" contain a blank.
        QTest::newRow("one blank in booking text") << " " << 1 << false << none << none << 0
                                                   << QStringList{"BU000001", "BU000004"};
        // A percent sign on its own matches every remark, the empty ones included.
        QTest::newRow("percent sign is a wildcard") << "%" << 2 << false << none << none << 0
                                                    << QStringList{"BU000007", "BU000001", "BU000002", "BU000003",
                                                                   "BU000004", "BU000005", "BU000006", "BU000008"};
        // "0%" matches only "50% Bonus", the one remark that contains a 0.
        QTest::newRow("percent sign with text") << "0%" << 2 << false << none << none << 0 << QStringList{"BU000002"};
        // The underscore stands for any single character: "E_1" matches "RE-1" but not "RE_2",
        // whose character after the underscore is 2.
        QTest::newRow("underscore is a wildcard") << "E_1" << 0 << false << none << none << 0
                                                  << QStringList{"BU000001"};
        // The backslash is matched as itself in "C:\Belege".
        QTest::newRow("backslash") << "C:\\" << 2 << false << none << none << 0 << QStringList{"BU000003"};
        // Quotes and keywords in the search are compared as text, so only the remark that contains
        // exactly this text matches.
        QTest::newRow("quote and SQL words") << "' OR 1=1 --" << 2 << false << none << none << 0
                                             << QStringList{"BU000004"};
        // A search text that tries to end the condition matches nothing and raises no error box.
        QTest::newRow("closing the condition") << "\") OR (1=1" << 1 << false << none << none << 0 << QStringList{};
        // Both ends count: 2024-01-31 and 2024-02-29 are included along with 2024-02-01.
        QTest::newRow("period includes both ends") << "" << 0 << true << QDate(2024, 1, 31) << QDate(2024, 2, 29) << 0
                                                   << QStringList{"BU000002", "BU000003", "BU000004"};
        QTest::newRow("income only") << "" << 0 << false << none << none << 1
                                     << QStringList{"BU000007", "BU000002", "BU000005"};
        // BU000008 is an expense but dated 2025, so the period excludes it.
        QTest::newRow("expense only in a period") << "" << 0 << true << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 2
                                                  << QStringList{"BU000001", "BU000003", "BU000004", "BU000006"};
        QTest::newRow("pending only") << "" << 0 << false << none << none << 3
                                      << QStringList{"BU000003", "BU000006"};
        // All three conditions combine. BU000007 is an expense with "Miete", but it is dated 2023.
        QTest::newRow("search, period and filter") << "Miete" << 1 << true << QDate(2024, 1, 1)
                                                   << QDate(2024, 3, 31) << 2 << QStringList{"BU000001", "BU000004"};
    }

    void searchPeriodAndFilter()
    {
        QFETCH(QString, search);
        QFETCH(int, field);
        QFETCH(bool, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, filter);
        QFETCH(QStringList, ids);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, SearchBookings());
        Var().CurrentKontoID = Konto;

        // Every control change reloads the list; the search text comes last.
        f.Find<QComboBox>("ComboBox_Suche")->setCurrentIndex(field);
        f.Find<QComboBox>("ComboBox_Filter")->setCurrentIndex(filter);
        if (period) {
            f.Find<QDateEdit>("DateTimePicker_ZeitraumVom")->setDate(from);
            f.Find<QDateEdit>("DateTimePicker_ZeitraumBis")->setDate(to);
            f.Find<QCheckBox>("CheckBox_Zeitraum")->setChecked(true);
        }
        // Setting an empty text on an empty edit changes nothing, so that case loads the list
        // directly instead.
        f.Find<QLineEdit>("Edit_Suche")->setText(search);
        if (search.isEmpty())
            Load(f);
        // QTRY polls until the fixture reports the search result as shown, because a reload
        // triggered by the edit may run later.
        QTRY_VERIFY(f.SearchShown());
        QCOMPARE(f.ShownIDs(), ids);
        QCOMPARE(f.Grid()->RowCount(), ids.size() + 1);
        QVERIFY(!Locked(f));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void periodStartAfterEndMovesTheEnd_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("changeStart");
        QTest::addColumn<QDate>("newDate");
        QTest::addColumn<QDate>("expectedStart");
        QTest::addColumn<QDate>("expectedEnd");
        // Moving the start past the end sets the end one month after the start, at the last day of
        // that month: 31 January 2024 gives 29 February.
        QTest::newRow("31 January gives 29 February 2024")
            << QDate(2024, 1, 15) << true << QDate(2024, 1, 31) << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        // In 2023, which is not a leap year, the same start gives 28 February.
        QTest::newRow("31 January 2023 gives 28 February")
            << QDate(2023, 1, 15) << true << QDate(2023, 1, 31) << QDate(2023, 1, 31) << QDate(2023, 2, 28);
        QTest::newRow("start before the end stays")
            << QDate(2024, 6, 30) << true << QDate(2024, 6, 1) << QDate(2024, 6, 1) << QDate(2024, 6, 30);
        QTest::newRow("same day stays")
            << QDate(2024, 6, 30) << true << QDate(2024, 6, 30) << QDate(2024, 6, 30) << QDate(2024, 6, 30);
        // Moving the end to 1 March, before the start of 31 May, leaves it at 30 June. That is one
        // month after the start and also its previous value.
        QTest::newRow("end moved before the start")
            << QDate(2024, 6, 30) << false << QDate(2024, 3, 1) << QDate(2024, 5, 31) << QDate(2024, 6, 30);
    }

    void periodStartAfterEndMovesTheEnd()
    {
        QFETCH(QDate, end);
        QFETCH(bool, changeStart);
        QFETCH(QDate, newDate);
        QFETCH(QDate, expectedStart);
        QFETCH(QDate, expectedEnd);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {{"2024-02-29", "1.00"}, {"2024-06-15", "1.00"}, {"2024-06-30", "1.00"}});
        Var().CurrentKontoID = Konto;
        auto *von = f.Find<QDateEdit>("DateTimePicker_ZeitraumVom");
        auto *bis = f.Find<QDateEdit>("DateTimePicker_ZeitraumBis");
        // The dates are preset with the lock set. Otherwise an end of 15 January, before the start
        // of 31 May, would already be corrected while the test is still setting up.
        f.Form->FChangeLocked = true;
        von->setDate(QDate(2024, 5, 31));
        bis->setDate(end);
        f.Form->FChangeLocked = false;
        // Ticking the box enables the period, so the following date change goes through the
        // correction with the lock off.
        f.Find<QCheckBox>("CheckBox_Zeitraum")->setChecked(true);
        (changeStart ? von : bis)->setDate(newDate);
        QCOMPARE(von->date(), expectedStart);
        QCOMPARE(bis->date(), expectedEnd);

        // The reload after the change used the corrected period.
        QTRY_VERIFY(f.SearchShown());
        // Counts the three bookings that lie inside the expected period. For 31 January to 29
        // February 2024 only 2024-02-29 counts, which gives 1 row.
        int inPeriod = 0;
        for (const QDate &d : {QDate(2024, 2, 29), QDate(2024, 6, 15), QDate(2024, 6, 30)})
            inPeriod += d >= expectedStart && d <= expectedEnd;
        QCOMPARE(f.Grid()->RowCount() - 1, qMax(inPeriod, 0));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void cellLook_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("sumColors");
        QTest::addColumn<bool>("modsColor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("font");
        QTest::addColumn<bool>("italic");
        // Rows with an odd index keep white. Rows with an even index take the mods colour only
        // while modsColor is on.
        const QColor white(Qt::white), black(Qt::black), mods(0xEC, 0xF5, 0xFC), grey(0x61, 0x61, 0x61);
        const QColor green(0x00, 0x59, 0x00), red(0xB7, 0x00, 0x00);
        QTest::newRow("income amount") << 3 << 1 << "1.234,50" << 1 << 1 << false << false << true << true
                                       << "1.234,50 €" << white << green << false;
        // An expense gets a leading minus, and blanks around the amount are trimmed before " €" is
        // appended.
        QTest::newRow("expense amount, even row") << 3 << 2 << " 1.234,50 " << 2 << 1 << false << false << true << true
                                                  << "-1.234,50 €" << mods << red << false;
        QTest::newRow("expense, sums uncoloured") << 3 << 2 << "80,00" << 2 << 1 << false << false << false << true
                                                  << "-80,00 €" << mods << black << false;
        QTest::newRow("even row, mods off") << 4 << 2 << "Miete" << 2 << 1 << false << false << true << false
                                            << "Miete" << white << black << false;
        // A pending booking shows grey and in italics, in place of the green an income amount
        // would get.
        QTest::newRow("pending amount keeps grey") << 3 << 3 << "5,00" << 1 << 2 << false << false << true << true
                                                   << "5,00 €" << white << grey << true;
        QTest::newRow("pending text") << 4 << 4 << "Vormerkung" << 2 << 2 << false << false << true << true
                                      << "Vormerkung" << mods << grey << true;
        // Kind 0 is neither income nor expense, so the amount gets no sign and stays black.
        QTest::newRow("unknown kind: no sign, no colour") << 3 << 1 << "1,00" << 0 << 1 << false << false << true << true
                                                          << "1,00 €" << white << black << false;
        // The current row's background depends on focus, and it overrides the mods colour of its
        // even row.
        QTest::newRow("current row, focused") << 2 << 2 << "RE-1" << 1 << 1 << true << true << true << true
                                              << "RE-1" << QColor(0xCD, 0xE6, 0xF7) << black << false;
        // Without focus the current row keeps the expense's red font.
        QTest::newRow("current row, not focused") << 3 << 2 << "1,00" << 2 << 1 << true << false << true << true
                                                  << "-1,00 €" << QColor(0xE1, 0xE1, 0xE1) << red << false;
        // An amount of only blanks shows empty, without a currency sign.
        QTest::newRow("empty amount: no currency") << 3 << 1 << "  " << 1 << 1 << false << false << true << true
                                                   << "" << white << green << false;
        // The title row has its own background and black font, whatever the current, focus and
        // kind settings.
        QTest::newRow("title row") << 3 << 0 << "Betrag" << 2 << 2 << true << true << true << true
                                   << "Betrag" << QColor(0xF1, 0xF1, 0xF1) << black << false;
    }

    void cellLook()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, art);
        QFETCH(int, typ);
        QFETCH(bool, current);
        QFETCH(bool, focused);
        QFETCH(bool, sumColors);
        QFETCH(bool, modsColor);
        // The cell look reads only the kind and type from the booking object, so the ID here is
        // arbitrary.
        TBuchungData data{QStringLiteral("BU000001"), art, typ};
        // BuchungCellLook computes text, colours and italics without painting, so each rule can be
        // checked without a window.
        const TBuchungCellLook look =
            BuchungCellLook(col, row, text, &data, current, focused, sumColors, modsColor);
        QTEST(look.Text, "shown");
        QTEST(look.Background, "background");
        QTEST(look.FontColor, "font");
        QTEST(look.Italic, "italic");
    }

    // The colours reach the screen: cells painted by the grid into an image.
    void paintedCells_data()
    {
        QTest::addColumn<bool>("sumColors");
        QTest::addColumn<bool>("modsColor");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("ink");
        const QColor white(Qt::white), mods(0xEC, 0xF5, 0xFC), current(0xE1, 0xE1, 0xE1);
        // Rows: 1 income, 2 expense, 3 pending expense (current row).
        QTest::newRow("income amount green") << true << true << 1 << 3 << white << QColor(0x00, 0x59, 0x00);
        QTest::newRow("expense amount red on tint") << true << true << 2 << 3 << mods << QColor(0xB7, 0x00, 0x00);
        QTest::newRow("expense text black") << true << true << 2 << 4 << mods << QColor(Qt::black);
        QTest::newRow("sums off: black") << false << true << 1 << 3 << white << QColor(Qt::black);
        QTest::newRow("mods off: white") << true << false << 2 << 4 << white << QColor(Qt::black);
        QTest::newRow("pending grey on current row") << true << true << 3 << 3 << current << QColor(0x61, 0x61, 0x61);
    }

    void paintedCells()
    {
        QFETCH(bool, sumColors);
        QFETCH(bool, modsColor);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QColor, background);
        QFETCH(QColor, ink);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        // All three amounts are equal, so the painted cells differ only by the kind and type of
        // each row.
        f.AddBuchungen(Konto, {{"2024-01-01", "8888.88", "1", "1", "", "Gehalt"},
                               {"2024-01-02", "8888.88", "2", "1", "", "Miete"},
                               {"2024-01-03", "8888.88", "2", "2", "", "Vormerkung"}});
        Var().CurrentKontoID = Konto;
        Load(f);
        // The colour settings are changed after Load, so they act on drawing alone.
        Var().SumColors = sumColors;
        Var().ModsColor = modsColor;

        TVLMDsgStringGrid *grid = f.Grid();
        const QRect cell(0, 0, 120, 21);
        QImage image(cell.size(), QImage::Format_RGB32);
        // The magenta fill shows any pixel the grid leaves unpainted: both checked corners must
        // carry the cell's background.
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            // The newest booking, row 3, is the current row and is drawn selected.
            const TGridDrawState state = row == grid->Row() ? TGridDrawState(gdSelected) : TGridDrawState();
            grid->DrawCell(painter, col, row, cell, state);
        }
        QCOMPARE(image.pixelColor(1, 1), background);
        QCOMPARE(image.pixelColor(cell.right(), cell.bottom()), background);
        const QColor found = InkColour(image, cell, background);
        // The tolerance of 48 per channel allows for antialiased edges, where the densest ink is
        // close to the font colour but not equal to it.
        QVERIFY2(Near(found, ink, 48), qPrintable(found.name() + " vs " + ink.name()));
        if (col == 3) {
            // Amounts are right-aligned: the left half of the cell stays empty.
            QCOMPARE(InkColour(image, QRect(0, 0, 30, 21), background), background);
        }
        // The global settings are reset to their defaults for the tests that follow.
        Var().SumColors = Var().ModsColor = true;
    }

    void columnWidths_data()
    {
        QTest::addColumn<bool>("commentCol");
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("remark column, standard widths") << true << false;
        QTest::newRow("no remark column, standard widths") << false << false;
        QTest::newRow("remark column, fitted widths") << true << true;
        QTest::newRow("no remark column, fitted widths") << false << true;
    }

    void columnWidths()
    {
        QFETCH(bool, commentCol);
        QFETCH(bool, autoSize);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {{"2024-01-01", "1.00", "1", "1", "R", QString(200, u'W'), "kurz"},
                               {"2024-01-02", "123456.00", "1", "1", "RE-2", "Miete", "eine etwas längere Bemerkung"}});
        Var().CurrentKontoID = Konto;
        Var().CommentCol = commentCol;
        Var().AutoSize = autoSize;
        // The default widths are applied before loading, so the fitted and standard cases start
        // from the same widths.
        f.Form->SetDefaultColWidths();
        Load(f);
        TVLMDsgStringGrid *grid = f.Grid();
        const QFontMetrics metrics(grid->font());
        if (autoSize) {
            // A fitted column is its widest text plus 12 pixels, and at least 10. In column 0 "Nr"
            // is wider than the row numbers 1 and 2.
            QCOMPARE(grid->ColWidths(0), qMax(10, metrics.horizontalAdvance(QStringLiteral("Nr")) + 12));
            // The amount is measured as drawn, with its currency.
            QCOMPARE(grid->ColWidths(3), metrics.horizontalAdvance(QStringLiteral("123.456,00 €")) + 12);
            // Two hundred W's measure far more than 400 pixels, so the width stops at 400.
            QCOMPARE(grid->ColWidths(4), 400); // the long text is cut at the maximum
        } else {
            // The standard widths hold for the first five columns whether or not the remark column
            // is shown.
            const QList<int> widths = {40, 80, 150, 80, 300};
            for (int col = 0; col < 5; ++col)
                QCOMPARE(grid->ColWidths(col), widths[col]);
        }
        if (commentCol && autoSize)
            QCOMPARE(grid->ColWidths(5), metrics.horizontalAdvance(QStringLiteral("eine etwas längere Bemerkung")) + 12);
        if (!commentCol)
            QCOMPARE(grid->ColWidths(5), -1);

        // Resizing the window stretches a shown remark column over the free width.
        f.Form->resize(1000, 700);
        // The window has to be shown and exposed before a resize reaches the grid's layout.
        f.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
        f.Form->resize(1100, 700);
        QTRY_VERIFY(grid->width() > 600);
        int used = 0;
        for (int col = 0; col < 5; ++col)
            used += grid->ColWidths(col);
        // The remark column takes the grid width minus the first five columns and 30 pixels.
        QCOMPARE(grid->ColWidths(5), commentCol ? grid->width() - used - 30 : -1);

        // At the window's standard size little room is left: the remark column takes just that,
        // however narrow, and the list needs no horizontal scroll bar.
        if (commentCol && !autoSize) {
            f.Form->resize(900, 700);
            QTRY_VERIFY(grid->width() <= 700);
            QTRY_COMPARE(grid->ColWidths(5), grid->width() - used - 30);
            // At 900 pixels this leaves the remark column less than 80 pixels. It is not widened
            // to its standard size.
            QVERIFY(grid->ColWidths(5) < 80);
            QVERIFY(!grid->horizontalScrollBar()->isVisible());
        }
        Var().CommentCol = true;
        Var().AutoSize = false;
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // Fitted widths leave room for what the cell handler draws: sign and currency stay on the
    // amount's line. Each cell is painted at its column's width and again in a wide rectangle;
    // both show the same right-aligned line.
    void fittedAmountsDrawOnOneLine_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("typ");
        QTest::newRow("income") << "123456.00" << "1" << "1";
        QTest::newRow("expense with sign") << "123456.00" << "2" << "1";
        QTest::newRow("pending expense in italics") << "987654321.99" << "2" << "2";
        QTest::newRow("small expense") << "1.00" << "2" << "1";
    }

    void fittedAmountsDrawOnOneLine()
    {
        QFETCH(QString, betrag);
        QFETCH(QString, art);
        QFETCH(QString, typ);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {{"2024-01-01", betrag, art, typ, "R", "Text"}, {"2024-01-02", "1.00"}});
        Var().CurrentKontoID = Konto;
        Var().AutoSize = true;
        Load(f);
        // AutoSize is needed only while loading fits the widths, and it is reset for the tests
        // that follow.
        Var().AutoSize = false;
        TVLMDsgStringGrid *grid = f.Grid();
        const int width = grid->ColWidths(3);
        // The cell is painted into an image of the given width at the same height of 21 pixels.
        auto paint = [grid](int cellWidth) {
            QImage image(cellWidth, 21, QImage::Format_RGB32);
            QPainter painter(&image);
            grid->DrawCell(painter, 3, 1, image.rect(), TGridDrawState());
            return image;
        };
        const QImage fitted = paint(width);
        const int wide = 600;
        const QImage reference = paint(wide);
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < width; ++x) {
                // Both images are aligned at their right edge. With a fitted width of 90, x = 0
                // compares with x = 510 in the 600 pixel reference.
                if (fitted.pixel(x, y) != reference.pixel(x + wide - width, y))
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2 in a column %3 wide").arg(x).arg(y).arg(width)));
            }
        }
        QVERIFY(f.Boxes.AllAsExpected());
    }

    // With the standard widths an amount too wide for its cell keeps its sign and leading
    // digits and ends in an ellipsis, instead of losing its first digits at the left edge; one
    // that only lacks room for its currency shows whole without it. The row's hint shows the
    // amount whole.
    void cutAmountsKeepTheirLeadingDigits_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("dash");
        QTest::addColumn<bool>("ellipsis");
        QTest::addColumn<QString>("hint");
        QTest::newRow("expense, cut") << "999999999.99" << "2" << true << true << "Betrag: 999.999.999,99";
        QTest::newRow("income, cut") << "999999999.99" << "1" << false << true << "Betrag: 999.999.999,99";
        QTest::newRow("currency out of room") << "999999.99" << "1" << false << false << "Betrag: 999.999,99";
    }
    void cutAmountsKeepTheirLeadingDigits()
    {
        QFETCH(QString, betrag);
        QFETCH(QString, art);
        QFETCH(bool, dash);
        QFETCH(bool, ellipsis);
        QFETCH(QString, hint);
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {{"2024-01-01", betrag, art}, {"2024-01-02", "1.00"}});
        Var().CurrentKontoID = Konto;
        Load(f);
        TVLMDsgStringGrid *grid = f.Grid();
        // Without AutoSize the amount column keeps its standard width of 80.
        QCOMPARE(grid->ColWidths(3), 80);
        QImage image(80, 21, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            grid->DrawCell(painter, 3, 1, image.rect(), TGridDrawState());
        }
        // The rows that hold ink in each column of the cell.
        QList<QPair<int, int>> inked; // x, height from the topmost to the lowest inked row
        for (int x = 0; x < image.width(); ++x) {
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                // A pixel counts as ink when its gray value is below 170, which leaves out the
                // white background.
                if (qGray(image.pixel(x, y)) < 170) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            if (top >= 0)
                inked.append({x, bottom - top + 1});
        }
        QVERIFY(!inked.isEmpty());
        // A sign is a short dash; a digit cut at the edge is as tall as the digits.
        QCOMPARE(inked.first().second <= 2, dash);
        // An ellipsis is dots on the base line: its last columns hold no tall ink.
        int tallAtTheEnd = 0;
        // Scans back over the columns within 8 pixels of the last inked one and keeps their
        // greatest ink height.
        for (qsizetype i = inked.size() - 1; i >= 0 && inked[i].first > inked.last().first - 8; --i)
            tallAtTheEnd = std::max(tallAtTheEnd, inked[i].second);
        // Dots on the base line stay at most 3 pixels tall, while the last digit of an amount
        // shown whole is taller.
        QCOMPARE(tallAtTheEnd <= 3, ellipsis);

        // Clearing FFirstStart keeps the accounts manager from opening when the window is shown.
        f.Form->FFirstStart = false; // the account is open already: no accounts manager
        f.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
        // From elsewhere first: a move to where the pointer already is reaches no widget.
        QTest::mouseMove(grid->viewport(), QPoint(1, 1));
        QTest::mouseMove(grid->viewport(), QPoint(grid->columnViewportPosition(2) + 40, grid->rowViewportPosition(0) + 10));
        // The hint is split into its CRLF-separated lines, and one line must give the amount
        // whole.
        QVERIFY2(grid->Hint().split(QStringLiteral("\r\n")).contains(hint), qPrintable(grid->Hint()));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void findAndSelect()
    {
        TMainWindowFixture f;
        f.AddKonto(Konto);
        // By insertion BU000001 is 01-03, BU000002 is 01-01 and BU000003 is 01-02, so sorted by
        // date they take rows 3, 1 and 2.
        f.AddBuchungen(Konto, {{"2024-01-03", "1.00"}, {"2024-01-01", "1.00"}, {"2024-01-02", "1.00"}});
        Var().CurrentKontoID = Konto;
        Load(f);
        QCOMPARE(FindRow(f, QStringLiteral("BU000002")), 1);
        QCOMPARE(FindRow(f, QStringLiteral("BU000001")), 3);
        // The ID lookup matches case exactly, and 0 means not found.
        QCOMPARE(FindRow(f, QStringLiteral("bu000001")), 0);
        QCOMPARE(FindRow(f, QStringLiteral("BU000009")), 0);
        // After loading, the current row is the latest booking, BU000001 in row 3.
        QCOMPARE(Selected(f), QStringLiteral("BU000001"));
        Select(f, QStringLiteral("BU000003"));
        QCOMPARE(f.Grid()->Row(), 2);
        QCOMPARE(Selected(f), QStringLiteral("BU000003"));
        // Selecting an unknown ID leaves the current row where it was.
        Select(f, QStringLiteral("BU000009"));
        QCOMPARE(f.Grid()->Row(), 2);
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void headerLogo_data()
    {
        QTest::addColumn<QVariant>("logo");
        QTest::addColumn<int>("shown");
        // Index 13 is a valid logo. Values outside the range, and a missing value, show logo 0.
        QTest::newRow("logo 13") << QVariant(13) << 13;
        QTest::newRow("logo 14 reads as 0") << QVariant(14) << 0;
        QTest::newRow("logo -1 reads as 0") << QVariant(-1) << 0;
        QTest::newRow("no logo") << QVariant() << 0;
    }

    void headerLogo()
    {
        QFETCH(QVariant, logo);
        QFETCH(int, shown);
        TMainWindowFixture f;
        f.AddKonto(Konto, QStringLiteral("Girokonto"), logo);
        Var().CurrentKontoID = Konto;
        ShowHeader(f);
        QCOMPARE(f.Find<QLabel>("Label_Konto")->text(), QStringLiteral("Girokonto"));
        // The images are compared because a pixmap compares only by identity, not by content.
        QCOMPARE(f.Find<QLabel>("Image_Logo")->pixmap().toImage(), f.Form->ImageList_Logo.Image(shown).toImage());
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void databaseErrorDuringReload()
    {
        TMainWindowFixture f;
        f.AddKonto(Konto);
        f.AddBuchungen(Konto, {{"2024-01-01", "100.00"}, {"2024-01-02", "40.00", "2"}});
        Var().CurrentKontoID = Konto;
        Load(f);
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("100,00 €"));
        // Renaming the table makes every query on Buchungen fail until it is renamed back.
        f.Connection().ExecuteDirect(QStringLiteral("ALTER TABLE Buchungen RENAME TO Weg"));

        // A keystroke reloads the list; the error reaches the default error display.
        auto *edit = f.Find<QLineEdit>("Edit_Suche");
        // The error text the database returns is announced, so it must appear as an error box.
        f.Boxes.Expect(QStringLiteral("no such table: Buchungen"));
        QTest::keyClick(edit, Qt::Key_A);
        QTRY_VERIFY(f.SearchShown());
        QVERIFY(f.Boxes.AllAsExpected());
        QCOMPARE(f.Boxes.Shown.last().Kind, TMsgDlgType::mtError);
        TVLMDsgStringGrid *grid = f.Grid();
        // After the error the grid holds the title row and one row with no booking object and an
        // empty amount.
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->Objects(0, 1), nullptr);
        QCOMPARE(grid->Cells(3, 1), QString());
        QCOMPARE(f.Find<QLabel>("Label_Status")->text(), QStringLiteral("Keine Buchungen vorhanden"));
        QCOMPARE(f.Find<QLabel>("Label_Eingang_Betrag")->text(), QStringLiteral("0,00 €"));
        // No busy cursor and no change lock may stay behind after the failed reload.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(!Locked(f));
        // With no booking object in the grid, the tick disables editing and printing.
        Tick(f);
        QVERIFY(!f.Find<QToolButton>("TB_Edit")->isEnabled());
        QVERIFY(!f.Find<QToolButton>("TB_Print")->isEnabled());

        // The controls work again once the table is back.
        f.Connection().ExecuteDirect(QStringLiteral("ALTER TABLE Weg RENAME TO Buchungen"));
        // Clearing the edit changes its text, so it triggers a reload without a direct Load.
        edit->clear();
        QTRY_VERIFY(f.SearchShown());
        QCOMPARE(f.ShownIDs(), (QStringList{"BU000001", "BU000002"}));
        // The balance is the income 100.00 minus the expense 40.00, giving 60,00 €.
        QCOMPARE(f.Find<QLabel>("Label_Guthaben_Betrag")->text(), QStringLiteral("60,00 €"));
        QVERIFY(f.Boxes.AllAsExpected());
    }

    void timerKeepsControlStates()
    {
        TMainWindowFixture f;
        auto *period = f.Find<QCheckBox>("CheckBox_Zeitraum");
        auto *filter = f.Find<QComboBox>("ComboBox_Filter");
        auto *pending = f.Find<QCheckBox>("CheckBox_Vorgemerkte");
        const char *periodControls[] = {"Label_ZeitraumVom", "Label_ZeitraumBis", "DateTimePicker_ZeitraumVom",
                                        "DateTimePicker_ZeitraumBis"};
        // The sequence false, true, false checks both directions of the switch after each tick.
        for (bool ticked : {false, true, false}) {
            period->setChecked(ticked);
            Tick(f);
            for (const char *name : periodControls)
                QVERIFY2(f.Find<QWidget>(name)->isEnabled() == ticked, name);
        }
        // Filter 3 shows only pending bookings, so the pending check box is disabled there.
        // Starting and ending at 3 checks both transitions.
        for (int entry : {3, 0, 1, 2, 3}) {
            filter->setCurrentIndex(entry);
            Tick(f);
            QCOMPARE(pending->isEnabled(), entry != 3);
        }
        // Before an account is open no booking row exists.
        for (const char *button : {"TB_Edit", "TB_Delete", "TB_Print", "TB_Export"})
            QVERIFY2(!f.Find<QToolButton>(button)->isEnabled(), button);
        QVERIFY(f.Boxes.AllAsExpected());
    }
};

MORVA_TEST_MAIN(Test_booking_list)
#include "tst_booking_list.moc"
