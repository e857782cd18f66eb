// The search of the booking list in the background: only the list of the text typed last is
// handed over, and a newer keystroke ends a read that is still under way.

#include "TestDatabase.h"
#include "CoreTestSupport.h"

#include "core/bookings/BuchungenSearch.h"

#include <QTest>

namespace {

const QString Konto = QStringLiteral("KN000001");

// Bookings whose invoices hold "A1" .. "A5", "B1" .. "B5" and "C1" .. "C5".
void Fill(TZConnection &connection)
{
    int id = 0;
    for (const char *prefix : {"A", "B", "C"})
        for (int i = 1; i <= 5; ++i) {
            TZQuery insert(connection);
            insert.SetText(QStringLiteral("INSERT INTO Buchungen VALUES (:ID,:Konto,'2024-03-15',:Rechnung,'1.00',1,'',1,'')"));
            insert.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(++id, 6, 10, QChar(u'0')));
            insert.ParamByName(QStringLiteral("Konto"), Konto);
            insert.ParamByName(QStringLiteral("Rechnung"), QString::fromLatin1(prefix) + QString::number(i));
            insert.ExecSQL();
        }
}

TBuchungenView Search(const QString &text)
{
    TBuchungenView view;
    view.KontoID = Konto;
    view.Suchtext = text;
    return view;
}

// The invoices of each list handed over, in order.
struct TFound {
    QList<QStringList> Lists;
    void Attach(TBuchungenSearch &search)
    {
        search.OnFound = [this](const TBuchungenFund &fund) {
            QStringList invoices;
            if (!fund.Error)
                for (int row = 0; row < fund.Liste.Rows.Count(); ++row)
                    invoices.append(fund.Liste.Rows.Text(row, TBuchungenRows::fRechnung));
            Lists.append(invoices);
        };
    }
};

// A first search opens the search's own connection, as the file is still free.
void OpenConnection(TBuchungenSearch &search)
{
    search.Start(Search(QStringLiteral("A1")), 5000);
    QTRY_VERIFY(!search.Pending());
}

// Ends the search and delivers whatever it still had posted, so nothing can arrive later.
void Settle(TBuchungenSearch &search)
{
    search.Stop();
    QCoreApplication::processEvents();
}

} // namespace

class Test_booking_search : public QObject {
    Q_OBJECT

private slots:
    // Keys typed faster than the list follows: however the reads and keys interleave, one
    // list arrives, the one of the last text; a cancelled search hands nothing over.
    void lastTextWins_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one key") << QStringList{"B"} << false << QStringList{"B1", "B2", "B3", "B4", "B5"};
        QTest::newRow("three keys") << QStringList{"A", "B", "C3"} << false << QStringList{"C3"};
        QTest::newRow("back to an earlier text") << QStringList{"C", "C3", "C"} << false
                                                 << QStringList{"C1", "C2", "C3", "C4", "C5"};
        QTest::newRow("cancelled") << QStringList{"A", "B"} << true << QStringList{};
    }

    void lastTextWins()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, shown);
        TTestDatabase database;
        Fill(database.Connection);
        TBuchungenSearch search;
        search.SetDatabase(database.Connection.Database);
        TFound found;
        OpenConnection(search);
        found.Attach(search);

        // The file stays locked while the keys are typed, so that the first text is still
        // being read when the next ones come.
        database.Connection.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
        for (const QString &text : typed) {
            search.Start(Search(text), 5000);
            QTRY_VERIFY(search.Reading());
        }
        if (cancelled)
            search.Cancel();
        database.Connection.ExecuteDirect(QStringLiteral("ROLLBACK"));
        QTRY_VERIFY(!search.Pending());
        Settle(search);
        QCOMPARE(found.Lists, cancelled ? QList<QStringList>{} : QList<QStringList>{shown});
    }

    // A read that waits for a lock another connection holds ends when the search is
    // cancelled, however long the lock is held; the next text is read once the lock is gone.
    void cancelEndsAWaitingRead()
    {
        TTestDatabase database;
        Fill(database.Connection);
        TBuchungenSearch search;
        search.SetDatabase(database.Connection.Database);
        search.BusyTimeout = 24 * 3600 * 1000;
        TFound found;
        OpenConnection(search);
        found.Attach(search);

        database.Connection.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
        search.Start(Search(QStringLiteral("B")), 5000);
        QTRY_VERIFY(search.Reading());
        search.Cancel();
        QTRY_VERIFY(!search.Reading());

        search.Start(Search(QStringLiteral("C2")), 5000);
        database.Connection.ExecuteDirect(QStringLiteral("ROLLBACK"));
        QTRY_VERIFY(!search.Pending());
        Settle(search);
        QCOMPARE(found.Lists, (QList<QStringList>{{"C2"}}));
    }
};

MORVA_CORE_TEST_MAIN(Test_booking_search)
#include "tst_booking_search.moc"
