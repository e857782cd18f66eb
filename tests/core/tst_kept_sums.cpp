// The kept counts and sums per account against the statements that count and sum the bookings
// themselves, after each kind of writer: the program's stores, and statements of a writer that
// knows nothing of the kept rows (an older copy of the program, the sqlite3 tool).

#include "AccountsTestDatabase.h"
#include "CoreTestSupport.h"

#include "core/accounts/BalancesPrefetch.h"
#include "core/accounts/KontenStore.h"
#include "core/bookings/BuchungenQuery.h"
#include "core/bookings/BuchungenStore.h"
#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_Func.h"
#include "core/session/DatabaseSession.h"

#include <QFileInfo>

namespace {

const QStringList Konten{QStringLiteral("KN000001"), QStringLiteral("KN000002"), QStringLiteral("KN000003")};

QStringList Displayed(const QHash<QString, QString> &balances)
{
    QStringList shown;
    for (auto it = balances.begin(); it != balances.end(); ++it)
        shown.append(it.key() + QStringLiteral(" balance ") + DisplayAmount(it.value()));
    shown.sort();
    return shown;
}

// What the list's status line, the totals panel and the accounts manager show for every
// account, filter and choice of pending bookings; kept: read from the kept rows, else counted
// and summed over the bookings.
QStringList Shown(TZConnection &connection, bool kept)
{
    QStringList shown;
    for (const QString &konto : Konten)
        for (int filter = 0; filter < 4; ++filter)
            for (const bool pending : {false, true}) {
                TBuchungenView view;
                view.KontoID = konto;
                view.Filter = TBuchungenView::TFilter(filter);
                view.InklVorgemerkte = pending;
                TKontoSummen summen;
                // An account the kept rows cannot sum exactly is counted as before, as the
                // program does.
                const std::optional<TKontoSummen> keptSummen =
                    kept ? LoadKontoSummen(connection, view) : std::nullopt;
                if (keptSummen) {
                    summen = *keptSummen;
                } else {
                    TZQuery count(connection), totals(connection);
                    BuildBuchungenCountQuery(count, view);
                    count.Open();
                    summen.Anzahl = count.Fields(0).AsInteger();
                    BuildTotalsQuery(totals, view);
                    totals.Open();
                    summen.Summen = {totals.FieldByName(QStringLiteral("Eingang")).AsString(),
                                     totals.FieldByName(QStringLiteral("Ausgang")).AsString()};
                }
                shown.append(QStringLiteral("%1 %2 %3: %4 %5 %6")
                                 .arg(konto)
                                 .arg(filter)
                                 .arg(pending)
                                 .arg(summen.Anzahl)
                                 .arg(DisplayAmount(summen.Summen.Eingang), DisplayAmount(summen.Summen.Ausgang)));
            }
    const std::optional<QHash<QString, QString>> keptBalances =
        kept ? LoadKeptBalances(connection) : std::nullopt;
    shown += Displayed(keptBalances ? *keptBalances : LoadBalances(connection));
    shown.sort();
    return shown;
}

void VerifyExact(TZConnection &connection)
{
    QVERIFY(BuchungenSummenCurrent(connection));
    QCOMPARE(Shown(connection, true), Shown(connection, false));
}

// Bookings on two accounts, of each kind and type, with amounts that a float sum and a sum in
// cents could tell apart.
void Fill(TAccountsTestDatabase &db)
{
    const QStringList amounts{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("33.33"),
                              QStringLiteral("2999.99"), QStringLiteral("1000"), QStringLiteral("0.01")};
    for (int i = 0; i < 60; ++i)
        db.AddBuchung(QStringLiteral("BU%1").arg(i + 1, 6, 10, QChar(u'0')), Konten[i % 4 == 3 ? 1 : 0],
                      amounts[i % amounts.size()], 1 + i % 2, 1 + (i / 7) % 2);
}

TBuchung Booking(const QString &id, const QString &konto, const QString &betrag, int art, int typ)
{
    TBuchung b;
    b.BuchungID = id;
    b.KontoID = konto;
    b.Datum = QStringLiteral("2024-02-29");
    b.Betrag = betrag;
    b.Buchungsart = art;
    b.Buchungstyp = typ;
    return b;
}

// A user who is never asked anything and sees no message.
class TQuietUser : public TSessionUser {
public:
    QString AskPassword() override { return {}; }
    std::optional<QString> AskProtectAgain() override { return std::nullopt; }
    void ShowError(const QString &message) override { QFAIL(qPrintable(message)); }
    void ShowNotice(const QString &message) override { QFAIL(qPrintable(message)); }
    void RunLong(const QString &, const std::function<void()> &work) override { work(); }
};

} // namespace

class Test_kept_sums : public QObject {
    Q_OBJECT

private slots:
    // Every store that writes bookings, on a file whose kept rows were built from its bookings.
    void programStores()
    {
        TAccountsTestDatabase db;
        TZConnection &connection = db.Connection;
        Fill(db);
        CreateBuchungenSummen(connection);
        VerifyExact(connection);

        InsertBuchung(connection, Booking(QStringLiteral("BU000100"), Konten[2], QStringLiteral("12.5"), 1, 1));
        InsertBuchung(connection, Booking(QStringLiteral("BU000101"), Konten[2], QStringLiteral("0.07"), 2, 2));
        VerifyExact(connection);
        // Amount, kind and type changed; then only the text, which the kept rows do not hold.
        UpdateBuchung(connection, Booking(QStringLiteral("BU000100"), Konten[2], QStringLiteral("99.99"), 2, 2));
        UpdateBuchung(connection, Booking(QStringLiteral("BU000001"), Konten[0], QStringLiteral("0.3"), 2, 1));
        TBuchung text = Booking(QStringLiteral("BU000002"), Konten[0], QStringLiteral("0.2"), 2, 1);
        text.Buchungstext = QStringLiteral("Miete");
        UpdateBuchung(connection, text);
        VerifyExact(connection);
        DeleteBuchung(connection, QStringLiteral("BU000101"));
        DeleteBuchung(connection, QStringLiteral("BU000003"));
        VerifyExact(connection);
        DeleteKonto(connection, Konten[1]);
        VerifyExact(connection);
        QVERIFY(!LoadKeptBalances(connection)->contains(Konten[1]));
    }

    // A writer that knows nothing of the kept rows: the triggers in the file keep them, or the
    // check at the next connect finds them stale and builds them anew.
    void otherWriters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stale");
        QTest::newRow("insert, amounts as the engine reads them")
            << "INSERT INTO Buchungen (Buchung_ID,Konto_ID,Betrag,Buchungsart,Buchungstyp) VALUES "
               "('BU000200','KN000003','12,5',1,1),('BU000201','KN000003','abc',1,1),"
               "('BU000202','KN000003',NULL,2,1),('BU000203','KN000003',' 7.10',2,1),"
               "('BU000204','KN000003','-3.30',1,1),('BU000205','KN000003','1e2',1,'1'),"
               "('BU000206','KN000003','5',3,1),('BU000207',NULL,'5',1,1),('BU000208','KN000003','4.5',NULL,NULL)"
            << false;
        QTest::newRow("update account, kind, type and amount")
            << "UPDATE Buchungen SET Konto_ID='KN000003' WHERE Buchung_ID<'BU000010';"
               "UPDATE Buchungen SET Buchungsart=3-Buchungsart,Betrag=Betrag||'9' WHERE Buchung_ID>'BU000040';"
               "UPDATE Buchungen SET Buchungstyp=NULL WHERE Buchung_ID='BU000020'"
            << false;
        // Amounts beyond what 64-bit cents hold: the account is summed from its bookings, and
        // a small amount beside them is not lost when they go again.
        QTest::newRow("amounts too large for cents")
            << "INSERT INTO Buchungen (Buchung_ID,Konto_ID,Betrag,Buchungsart,Buchungstyp) VALUES "
               "('BU000300','KN000003','100000000000000000000',1,1),('BU000301','KN000003','0.01',1,1),"
               "('BU000302','KN000003','92233720368547758.07',1,1),('BU000303','KN000001','10000000000000',2,1);"
               "DELETE FROM Buchungen WHERE Buchung_ID IN ('BU000300','BU000302')"
            << false;
        // Amounts finer than a cent, which a file edited by hand may hold: the account is summed
        // from its bookings, as cents would round each of them.
        QTest::newRow("amounts finer than a cent")
            << "INSERT INTO Buchungen (Buchung_ID,Konto_ID,Betrag,Buchungsart,Buchungstyp) VALUES "
               "('BU000320','KN000003','0.005',1,1),('BU000321','KN000003','0.005',1,1),"
               "('BU000322','KN000003','1.004',2,1)"
            << false;
        QTest::newRow("delete some") << "DELETE FROM Buchungen WHERE Betrag='0.1' OR Konto_ID='KN000002'" << false;
        QTest::newRow("delete all") << "DELETE FROM Buchungen" << false;
        QTest::newRow("insert or replace")
            << "INSERT OR REPLACE INTO Buchungen (Buchung_ID,Konto_ID,Betrag,Buchungsart,Buchungstyp) "
               "VALUES ('BU000001','KN000001','777.77',2,1)"
            << true;
        QTest::newRow("update or replace") << "UPDATE OR REPLACE Buchungen SET Buchung_ID='BU000002' WHERE Buchung_ID='BU000005'" << true;
        QTest::newRow("trigger dropped, then a delete")
            << "DROP TRIGGER Buchungssummen_Delete; DELETE FROM Buchungen WHERE Buchung_ID='BU000004'" << true;
        // A trigger that keeps the counts but not the sums, as another program might leave it.
        QTest::newRow("trigger replaced by another of the same name")
            << "DROP TRIGGER Buchungssummen_Insert;"
               "CREATE TRIGGER Buchungssummen_Insert AFTER INSERT ON Buchungen BEGIN "
               "UPDATE Buchungssummen SET Anzahl=Anzahl+1 WHERE Konto_ID IS NEW.Konto_ID AND "
               "Buchungsart IS NEW.Buchungsart AND Buchungstyp IS NEW.Buchungstyp; END;"
               "INSERT INTO Buchungen (Buchung_ID,Konto_ID,Betrag,Buchungsart,Buchungstyp) VALUES ('BU000310','KN000001','5',1,1)"
            << true;
        QTest::newRow("table dropped") << "DROP TABLE Buchungssummen" << true;
        QTest::newRow("bookings table made anew")
            << "CREATE TABLE Alt AS SELECT * FROM Buchungen; DROP TABLE Buchungen;"
               "CREATE TABLE Buchungen (Buchung_ID TEXT PRIMARY KEY,Konto_ID TEXT,Datum TEXT,Rechnung TEXT,Betrag TEXT,"
               "Buchungsart TINYINT,Buchungstext TEXT,Buchungstyp TINYINT,Bemerkung TEXT);"
               "INSERT INTO Buchungen SELECT * FROM Alt WHERE Buchungsart=1;"
               "CREATE INDEX Buchungen_Konto_Summen ON Buchungen (Konto_ID,Buchungstyp,Buchungsart,Betrag)"
            << true;
    }

    void otherWriters()
    {
        QFETCH(QString, sql);
        QFETCH(bool, stale);
        TAccountsTestDatabase db;
        Fill(db);
        CreateIndexes(db.Connection);
        CreateBuchungenSummen(db.Connection);

        TZConnection other;
        other.Database = db.Connection.Database;
        other.Connect();
        QVERIFY(other.ExecuteDirect(sql));
        other.Disconnect();

        QCOMPARE(!BuchungenSummenCurrent(db.Connection), stale);
        // The balances read ahead at start-up are never the stale kept ones.
        TBalancesPrefetch prefetch;
        prefetch.Start(db.Connection.Database);
        TZConnection reader;
        reader.Database = db.Connection.Database;
        reader.Connect();
        const std::optional<QHash<QString, QString>> early = prefetch.Take(reader);
        QVERIFY(early);
        QCOMPARE(Displayed(*early), Displayed(LoadBalances(db.Connection)));
        // The read's check tells the connect that follows it whether to build the rows anew.
        QCOMPARE(!prefetch.TakeKeptSumsCurrent(db.Connection.Database), stale);
        QVERIFY(!prefetch.TakeKeptSumsCurrent(db.Connection.Database));

        // A start on the file: its connect builds stale rows anew.
        {
            TQuietUser user;
            TDatabaseSession session;
            session.Begin(db.Connection.Database);
            QVERIFY(session.Open(QFileInfo(db.Connection.Database).absolutePath() + QStringLiteral("/Morva.ini"), user));
            VerifyExact(session.Connection());
            QVERIFY(session.Close());
        }
        VerifyExact(db.Connection);
        // And the triggers are in place again for the next writer.
        db.AddBuchung(QStringLiteral("BU000300"), Konten[2], QStringLiteral("8.88"), 1, 1);
        VerifyExact(db.Connection);
    }

    void centsText_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("cents only") << qint64(7) << "0.07";
        QTest::newRow("negative cents only") << qint64(-7) << "-0.07";
        QTest::newRow("negative") << qint64(-123456) << "-1234.56";
        QTest::newRow("large") << qint64(99999999999) << "999999999.99";
    }

    void centsText()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(CentsText(cents), text);
    }

    // Search and period narrow the bookings in ways the kept rows cannot tell.
    void onlyForWholeAccounts()
    {
        TAccountsTestDatabase db;
        CreateBuchungenSummen(db.Connection);
        TBuchungenView view;
        view.KontoID = Konten[0];
        QVERIFY(LoadKontoSummen(db.Connection, view));
        view.Suchtext = QStringLiteral(" ");
        QVERIFY(!LoadKontoSummen(db.Connection, view));
        view.Suchtext.clear();
        view.Zeitraum = true;
        QVERIFY(!LoadKontoSummen(db.Connection, view));
    }
};

MORVA_CORE_TEST_MAIN(Test_kept_sums)
#include "tst_kept_sums.moc"
