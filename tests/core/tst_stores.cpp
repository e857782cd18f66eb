/*
 * Drives the account and booking store functions through a database built anew for every test
 * function and every data row. Rows go in through helpers that split pipe-separated lines, and
 * results come back flattened into pipe- or colon-joined strings, so each data row compares one
 * string or list. Failures are provoked by installing a trigger that aborts one kind of statement,
 * and the tests then check three things: the error arrives as an EDatabaseError, no transaction is
 * left open, and both tables read as before. Balances are checked both from the synchronous loader
 * and from the background prefetch, whose result must match it.
 */
#include "CoreTestSupport.h"

#include "AccountsTestDatabase.h"
#include "core/accounts/BalancesPrefetch.h"
#include "core/accounts/KontenStore.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/bookings/BuchungenStore.h"

#include <QFileInfo>

#include <memory>

namespace {

// "KN000001|1|Giro|3|Sparkasse": identifier, position, name, symbol and bank of an account.
void AddKonten(TAccountsTestDatabase &db, const QStringList &konten)
{
    // Every line must hold at least five pipe-separated fields. Position and symbol are handed
    // over as text, so a row can store unreadable values such as "x" or "abc".
    for (const QString &line : konten) {
        const QStringList f = line.split(u'|');
        db.AddKonto(f[0], f[1], f[2], f[3], f[4]);
    }
}

// "BU000001|KN000001|100|1|1": identifier, account, amount, direction and type of a booking.
void AddBuchungen(TAccountsTestDatabase &db, const QStringList &buchungen)
{
    for (const QString &line : buchungen) {
        const QStringList f = line.split(u'|');
        // Identifier, account and amount stay text, while direction and type go through toInt.
        // "25.5" is therefore stored as written, not as a number.
        db.AddBuchung(f[0], f[1], f[2], f[3].toInt(), f[4].toInt());
    }
}

// All nine fields, in the order the tests initialise TKonto, so a column lost or swapped by a load
// or write shows in the comparison. An empty field gives two adjacent pipes.
QString Describe(const TKonto &k)
{
    return QStringList{k.KontoID,   QString::number(k.PositionNr), k.Bezeichnung, QString::number(k.Logo),
                       k.Inhaber,   k.Bank,
                       k.IBAN,      k.BIC,
                       k.Bemerkung}
        .join(u'|');
}

// Both numeric fields, Buchungsart and Buchungstyp, appear in the text, so a mix-up between the
// two columns changes the string.
QString Describe(const TBuchung &b)
{
    return QStringList{b.BuchungID, b.KontoID,     b.Datum, b.Rechnung, b.Betrag, QString::number(b.Buchungsart),
                       b.Buchungstext, QString::number(b.Buchungstyp), b.Bemerkung}
        .join(u'|');
}

// A trigger that refuses every statement of a kind on a table.
QString Refusal(const QString &event, const QString &table)
{
    // Each test installs at most one such trigger, because a second trigger of the same name would
    // fail to create. The tests look for the abort message 'gesperrt' in the raised error.
    return QStringLiteral("CREATE TRIGGER Sperre BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
        .arg(event, table);
}

} // namespace

// The account and booking stores against a fresh database file per test.
class Test_stores : public QObject {
    Q_OBJECT

    std::unique_ptr<TAccountsTestDatabase> FDatabase;

    // Valid only between init and cleanup, while FDatabase holds a database.
    TAccountsTestDatabase &Db() { return *FDatabase; }
    TZConnection &Connection() { return FDatabase->Connection; }

    // Both tables as they stand, to compare before and after a change.
    QString Tables()
    {
        // Accounts and bookings are joined by '/', and with no bookings the string ends in that
        // '/'. For example "KN000002:2:B/BU000002:KN000002".
        return Db().Column("SELECT Konto_ID || ':' || PositionNr || ':' || Bezeichnung FROM Konten ORDER BY Konto_ID") +
               u'/' + Db().Column("SELECT Buchung_ID || ':' || Konto_ID FROM Buchungen ORDER BY Buchung_ID");
    }

private slots:
    // QtTest calls init before each test function and each data row, so no rows carry over between
    // cases.
    void init() { FDatabase = std::make_unique<TAccountsTestDatabase>(); }
    void cleanup() { FDatabase.reset(); }

    void kontenWithBalances_data()
    {
        QTest::addColumn<QStringList>("konten");
        QTest::addColumn<QStringList>("buchungen");
        QTest::addColumn<QStringList>("expected");

        // A booking whose account does not exist produces no entry.
        QTest::newRow("no accounts") << QStringList() << QStringList({"BU000001|KN000001|5|1|1"}) << QStringList();
        // An account with no bookings has an empty balance, hence the trailing pipe.
        QTest::newRow("account without bookings")
            << QStringList({"KN000001|1|Giro|3|Sparkasse"}) << QStringList() << QStringList({"KN000001|1|Giro|3|Sparkasse|"});
        // Direction 1 adds, direction 2 subtracts, and type 2 is not counted: 100 − 25.5 = 74.5,
        // with the 999 ignored.
        QTest::newRow("posted income and expense, pending left out")
            << QStringList({"KN000001|1|Giro|0|"})
            << QStringList({"BU000001|KN000001|100|1|1", "BU000002|KN000001|25.5|2|1", "BU000003|KN000001|999|1|2"})
            << QStringList({"KN000001|1|Giro|0||74.5"});
        // 100 − 20 = 80; the pending 30 is skipped even though it is an expense.
        QTest::newRow("pending expense left out")
            << QStringList({"KN000001|1|Giro|0|"})
            << QStringList({"BU000001|KN000001|100|1|1", "BU000002|KN000001|30|2|2", "BU000003|KN000001|20|2|1"})
            << QStringList({"KN000001|1|Giro|0||80"});
        // Bookings that are all pending give "0", not the empty balance of an account without
        // bookings.
        QTest::newRow("pending only") << QStringList({"KN000001|1|Giro|0|"})
                                      << QStringList({"BU000001|KN000001|50|1|2"}) << QStringList({"KN000001|1|Giro|0||0"});
        // Positions 2 and 7 order the rows, not the identifiers. KN000002 has only the expense 3,
        // so its balance is −3, and the booking on KN000009 matches no account.
        QTest::newRow("in the order of the positions, each with its own bookings")
            << QStringList({"KN000001|7|Spar|1|Volksbank", "KN000002|2|Giro|2|Postbank"})
            << QStringList({"BU000001|KN000001|10|1|1", "BU000002|KN000002|3|2|1", "BU000003|KN000009|8|1|1"})
            << QStringList({"KN000002|2|Giro|2|Postbank|-3", "KN000001|7|Spar|1|Volksbank|10"});
        // A text position sorts after every number.
        QTest::newRow("unreadable position and symbols")
            << QStringList({"KN000001|x|A|-1|", "KN000002|1|B|14|", "KN000003|2|C|abc|"}) << QStringList()
            << QStringList({"KN000002|1|B|0||", "KN000003|2|C|0||", "KN000001|0|A|0||"});
    }
    void kontenWithBalances()
    {
        QFETCH(QStringList, konten);
        QFETCH(QStringList, buchungen);
        QFETCH(QStringList, expected);
        AddKonten(Db(), konten);
        AddBuchungen(Db(), buchungen);

        QStringList entries;
        // Only identifier, position, name, symbol, bank and balance are compared here; the other
        // account columns are left out.
        for (const TKontoBalance &e : LoadKontenWithBalances(Connection()))
            entries.append(QStringList{e.Konto.KontoID, QString::number(e.Konto.PositionNr), e.Konto.Bezeichnung,
                                       QString::number(e.Konto.Logo), e.Konto.Bank, e.Guthaben}
                               .join(u'|'));
        QCOMPARE(entries, expected);
    }

    // The balances read in the background are those read directly, handed over once, and
    // dropped when the connection has changed rows; a file without the balances index or
    // without a file gives none, and a missing file is not created.
    void balancesPrefetch()
    {
        // KN000001 gets 100 − 25.5 = 74.5. KN000002's only booking is pending.
        AddKonten(Db(), {"KN000001|1|Giro|0|", "KN000002|2|Spar|0|"});
        AddBuchungen(Db(), {"BU000001|KN000001|100|1|1", "BU000002|KN000001|25.5|2|1", "BU000003|KN000002|7|1|2"});
        // A second connection on the same file, separate from the fixture's connection.
        TZConnection reader;
        reader.Database = Connection().Database;
        reader.Connect();
        TBalancesPrefetch prefetch;
        // Take before any Start gives nothing.
        QVERIFY(!prefetch.Take(reader));

        prefetch.Start(reader.Database);
        QVERIFY(!prefetch.Take(reader)); // no index yet
        // The indexes are created only now, so the first Start above had none to use.
        CreateIndexes(reader);
        prefetch.Start(reader.Database);
        const std::optional<QHash<QString, QString>> balances = prefetch.Take(reader);
        QVERIFY(balances);
        // The background result must equal the synchronous LoadBalances on the same file.
        QCOMPARE(*balances, LoadBalances(reader));
        QCOMPARE(balances->value("KN000001"), "74.5");
        // A second Take after a successful one gives nothing.
        QVERIFY(!prefetch.Take(reader));

        // A row deleted through the reader between Start and Take makes the prefetched balances
        // stale, so Take drops them.
        prefetch.Start(reader.Database);
        TZQuery change(reader);
        change.SetText(QStringLiteral("DELETE FROM Buchungen WHERE Buchung_ID='BU000003'"));
        change.ExecSQL();
        QVERIFY(!prefetch.Take(reader));

        const QString missing = reader.Database + QStringLiteral("-missing");
        prefetch.Start(missing);
        // The file path does not exist, so there is nothing to hand over.
        QVERIFY(!prefetch.Take(Connection()));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void loadOneKonto_data()
    {
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("kontoID");
        QTest::addColumn<QString>("expected");

        // AddKonto takes the name before the symbol and the bank before the holder, while Describe
        // lists the holder before the bank. Quotes, an apostrophe and a CRLF test that values pass
        // through unchanged.
        QTest::newRow("every column") << "Konto" << "KN000002"
                                      << "KN000002|5|Bank|4|Eva \"E\" Maier|O'Hara Bank|DE12 3456|GENODEF1|Zeile 1\r\nZeile 2";
        // The header load fills only identifier, name, symbol and bank; position reads 0 and the
        // rest stay empty.
        QTest::newRow("header") << "Header" << "KN000002" << "KN000002|0|Bank|4||O'Hara Bank|||";
        // The bank-details load fills identifier, holder, bank, IBAN and BIC; name is empty and
        // position and symbol are 0.
        QTest::newRow("bank details") << "BankDetails" << "KN000002"
                                      << "KN000002|0||0|Eva \"E\" Maier|O'Hara Bank|DE12 3456|GENODEF1|";
        QTest::newRow("missing account") << "Konto" << "KN000009" << "";
        QTest::newRow("missing header") << "Header" << "KN000009" << "";
        // An empty identifier matches no account.
        QTest::newRow("missing bank details") << "BankDetails" << "" << "";
    }
    void loadOneKonto()
    {
        QFETCH(QString, loader);
        QFETCH(QString, kontoID);
        QFETCH(QString, expected);
        // A second account is present so that a loader ignoring the identifier would return the
        // wrong row.
        Db().AddKonto("KN000001", 1, "Andere", 1, "Sparkasse");
        Db().AddKonto("KN000002", 5, "Bank", 4, "O'Hara Bank", "Eva \"E\" Maier", "DE12 3456", "GENODEF1",
                      "Zeile 1\r\nZeile 2");

        std::optional<TKonto> konto;
        if (loader == u"Konto")
            konto = LoadKonto(Connection(), kontoID);
        else if (loader == u"Header")
            konto = LoadKontoHeader(Connection(), kontoID);
        else
            konto = LoadBankDetails(Connection(), kontoID);
        // A missing account compares as the empty string.
        QCOMPARE(konto ? Describe(*konto) : QString(), expected);
    }

    void otherKonten_data()
    {
        QTest::addColumn<QString>("kontoID");
        QTest::addColumn<QString>("expected");

        // Positions C=1, A=2, B=3 sort the rows differently from the identifiers.
        QTest::newRow("new account: all") << "" << "KN000003:1:C,KN000001:2:A,KN000002:3:B";
        QTest::newRow("all but the edited one") << "KN000001" << "KN000003:1:C,KN000002:3:B";
        // An identifier that matches nothing excludes nothing.
        QTest::newRow("unknown identifier") << "KN000009" << "KN000003:1:C,KN000001:2:A,KN000002:3:B";
    }
    void otherKonten()
    {
        QFETCH(QString, kontoID);
        QFETCH(QString, expected);
        AddKonten(Db(), {"KN000001|2|A|0|", "KN000002|3|B|0|", "KN000003|1|C|0|"});

        QStringList konten;
        for (const TKonto &k : LoadOtherKonten(Connection(), kontoID))
            konten.append(k.KontoID + u':' + QString::number(k.PositionNr) + u':' + k.Bezeichnung);
        QCOMPARE(konten.join(u','), expected);
    }

    void insertAndUpdateKonto_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("plain") << "Giro";
        QTest::newRow("column name") << "Bank";
        QTest::newRow("quotes") << "Er sagt \"ja\" und 'nein'";
        QTest::newRow("blanks and line breaks") << "  zwei\r\nZeilen  ";
        QTest::newRow("umlauts") << "Müller & Söhne €";
        QTest::newRow("empty") << "";
    }
    // Values are stored as given; the bank columns scrambled; an update changes neither the
    // identifier nor the position.
    void insertAndUpdateKonto()
    {
        QFETCH(QString, text);
        // With KN000004 at position 9, the next identifier is KN000005 and the next position is
        // 10.
        Db().AddKonto("KN000004", 9, "Vorhanden");
        // Symbol 13 and suffixes 1–5 on holder, bank, IBAN, BIC and remark make every column
        // distinct.
        TKonto konto{NewKontoID(Connection()), NewKontoPositionNr(Connection()), text, 13, text + "1",
                     text + "2",               text + "3",                      text + "4", text + "5"};
        QCOMPARE(konto.KontoID, QStringLiteral("KN000005"));
        QCOMPARE(konto.PositionNr, 10);
        InsertKonto(Connection(), konto);
        // LoadKonto must return the bank columns in plain form, equal to what was inserted.
        QCOMPARE(Describe(LoadKonto(Connection(), "KN000005").value()), Describe(konto));
        const QStringList bankColumns{"Inhaber", "Bank", "IBAN", "BIC"};
        // KontoRow reads the raw columns, which must hold ScrambleText of each value.
        QCOMPARE(Db().KontoRow("KN000005", bankColumns),
                 QStringList({ScrambleText(text + "1"), ScrambleText(text + "2"), ScrambleText(text + "3"),
                              ScrambleText(text + "4")}));

        // The position 1 given here is ignored by UpdateKonto.
        TKonto changed{"KN000005", 1, "neu " + text, 2, "a" + text, "b" + text, "c" + text, "d" + text, "e" + text};
        UpdateKonto(Connection(), changed);
        // Put back to the stored position before comparing.
        changed.PositionNr = 10;
        QCOMPARE(Describe(LoadKonto(Connection(), "KN000005").value()), Describe(changed));
        // Still exactly two rows, with the identifier unchanged.
        QCOMPARE(Db().Column("SELECT Konto_ID || ':' || Bezeichnung FROM Konten ORDER BY Konto_ID"),
                 "KN000004:Vorhanden,KN000005:neu " + text);
    }

    void deleteKonto_data()
    {
        QTest::addColumn<QString>("kontoID");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expected");

        // Expected table state wherever nothing may change.
        const QString unchanged = "KN000001:1:A,KN000002:2:B/BU000001:KN000001,BU000002:KN000002,BU000003:KN000001";
        // BU000001 and BU000003 belong to KN000001 and go with it; BU000002 stays.
        QTest::newRow("account with its bookings") << "KN000001" << "" << "KN000002:2:B/BU000002:KN000002";
        QTest::newRow("unknown account") << "KN000009" << "" << unchanged;
        // The refusal hits the account only after its bookings were deleted, so the rollback must
        // bring those bookings back.
        QTest::newRow("account refused after its bookings went") << "KN000001" << Refusal("DELETE", "Konten") << unchanged;
        // The very first delete, on the bookings, fails here.
        QTest::newRow("bookings refused") << "KN000001" << Refusal("DELETE", "Buchungen") << unchanged;
    }
    // The bookings and the account go together; a failing statement inside the transaction
    // leaves both tables as they were.
    void deleteKonto()
    {
        QFETCH(QString, kontoID);
        QFETCH(QString, refusal);
        QFETCH(QString, expected);
        AddKonten(Db(), {"KN000001|1|A|0|", "KN000002|2|B|0|"});
        AddBuchungen(Db(), {"BU000001|KN000001|1|1|1", "BU000002|KN000002|2|1|1", "BU000003|KN000001|3|2|1"});
        // Rows with no refusal run against a database without triggers.
        if (!refusal.isEmpty())
            Connection().ExecuteDirect(refusal);

        QString error;
        try {
            DeleteKonto(Connection(), kontoID);
        } catch (const EDatabaseError &e) {
            error = e.Message();
        }
        // The error text is exactly the trigger's abort message.
        QCOMPARE(error, refusal.isEmpty() ? QString() : QStringLiteral("gesperrt"));
        // Whether the delete succeeds or fails, no transaction may remain open.
        QVERIFY(!Connection().InTransaction());
        QCOMPARE(Tables(), expected);
    }

    void swapPositionNr_data()
    {
        QTest::addColumn<QVariantList>("positions");
        QTest::addColumn<bool>("refuseSecond");
        QTest::addColumn<QString>("expected");

        // No bookings exist, so every expected string ends in '/'.
        QTest::newRow("exchanged") << QVariantList{1, 2} << false << "KN000001:2:A,KN000002:1:B/";
        QTest::newRow("with gaps") << QVariantList{10, 40} << false << "KN000001:40:A,KN000002:10:B/";
        // Equal positions swap to the same values.
        QTest::newRow("same position") << QVariantList{5, 5} << false << "KN000001:5:A,KN000002:5:B/";
        // The trigger refuses only updates of KN000001, so the first statement (on b) succeeds and
        // the second one is refused.
        QTest::newRow("second update refused") << QVariantList{1, 2} << true << "KN000001:1:A,KN000002:2:B/";
    }
    // Both positions change or neither does.
    void swapPositionNr()
    {
        QFETCH(QVariantList, positions);
        QFETCH(bool, refuseSecond);
        QFETCH(QString, expected);
        Db().AddKonto("KN000001", positions[0], "A");
        Db().AddKonto("KN000002", positions[1], "B");
        // The first statement moves b, the second a.
        if (refuseSecond)
            Connection().ExecuteDirect("CREATE TRIGGER Sperre BEFORE UPDATE ON Konten WHEN NEW.Konto_ID = 'KN000001' "
                                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");

        // SwapPositionNr is given each account's current position from the data row.
        const TKontoData a{"KN000001", positions[0].toInt(), 0, QString()};
        const TKontoData b{"KN000002", positions[1].toInt(), 0, QString()};
        bool failed = false;
        try {
            SwapPositionNr(Connection(), a, b);
        } catch (const EDatabaseError &) {
            failed = true;
        }
        // Only the refused row may throw.
        QCOMPARE(failed, refuseSecond);
        QVERIFY(!Connection().InTransaction());
        QCOMPARE(Tables(), expected);
    }

    void loadBuchung_data()
    {
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("expected");

        // Row columns are, in order: date, invoice, amount, direction, text, type, remark.
        QTest::newRow("as the editor writes it")
            << QVariantList{"2024-01-31", "R-1", "12.5", 2, "Miete", 2, "Zeile 1\r\nZeile 2"}
            << "BU000001|KN000001|2024-01-31|R-1|12.5|2|Miete|2|Zeile 1\r\nZeile 2";
        QTest::newRow("income noted in advance") << QVariantList{"2024-01-31", "", "5", 1, "", 2, ""}
                                                 << "BU000001|KN000001|2024-01-31||5|1||2|";
        QTest::newRow("expense posted") << QVariantList{"2024-01-31", "", "5", 2, "", 1, ""}
                                        << "BU000001|KN000001|2024-01-31||5|2||1|";
        // Text "x" for direction and NULL for type both read back as 1.
        QTest::newRow("direction and type not integers")
            << QVariantList{"2024-01-31", "", "7", "x", "", QVariant(), ""} << "BU000001|KN000001|2024-01-31||7|1||1|";
        // " 2 " with blanks and "2" as text both read as 2; empty date and amount stay empty.
        QTest::newRow("direction and type as text") << QVariantList{"", "", "", " 2 ", "", "2", ""}
                                                    << "BU000001|KN000001||||2||2|";
        // A real direction 2.5 is not taken as 2 but reads as 1.
        QTest::newRow("fractional direction") << QVariantList{"", "", "", 2.5, "", 1, ""} << "BU000001|KN000001||||1||1|";
    }
    void loadBuchung()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, expected);
        // Bound parameters store each value with its own type, whether text, integer, real or
        // NULL.
        Db().Exec("INSERT INTO Buchungen VALUES ('BU000001','KN000001',:p0,:p1,:p2,:p3,:p4,:p5,:p6)", row);

        QCOMPARE(Describe(LoadBuchung(Connection(), "BU000001").value()), expected);
        QVERIFY(!LoadBuchung(Connection(), "BU000002"));
        // An unknown identifier and an empty one both give no booking.
        QVERIFY(!LoadBuchung(Connection(), ""));
    }

    void writeBuchung_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("plain") << "Miete";
        QTest::newRow("column name") << "Betrag";
        QTest::newRow("quotes") << "\"Strom\" & 'Gas'";
        QTest::newRow("line breaks") << "a\r\nb\nc";
        QTest::newRow("empty") << "";
    }
    // A new booking goes to its account; an update keeps identifier and account.
    void writeBuchung()
    {
        QFETCH(QString, text);
        // With BU000007 present, the next identifier is BU000008.
        Db().AddBuchung("BU000007", "KN000002", "1", 1, 1);
        // Kind and type differ, so that a mix-up of the two columns shows.
        TBuchung buchung{NewBuchungID(Connection()), "KN000001", StoredDate(QDate(2023, 12, 31)), text, "12.349", 2,
                         text,                       1,          text};
        QCOMPARE(buchung.BuchungID, QStringLiteral("BU000008"));
        QCOMPARE(buchung.Datum, QStringLiteral("2023-12-31"));
        InsertBuchung(Connection(), buchung);
        QCOMPARE(Describe(LoadBuchung(Connection(), "BU000008").value()), Describe(buchung));

        // The account KN000002 given here is ignored by UpdateBuchung.
        TBuchung changed{"BU000008", "KN000002", "2024-02-29", "x" + text, "7", 1, "y" + text, 2, "z" + text};
        UpdateBuchung(Connection(), changed);
        // Put back to the original account before comparing.
        changed.KontoID = "KN000001";
        QCOMPARE(Describe(LoadBuchung(Connection(), "BU000008").value()), Describe(changed));
        // BU000007 is untouched, and the updated amount is 7.
        QCOMPARE(Db().Column("SELECT Buchung_ID || ':' || Konto_ID || ':' || Betrag FROM Buchungen ORDER BY 1"),
                 QStringLiteral("BU000007:KN000002:1,BU000008:KN000001:7"));
    }

    void failingBuchungWrite_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");

        // BU000001 already exists, so the insert breaks the primary key.
        QTest::newRow("insert of an existing identifier") << "insert" << "" << "UNIQUE constraint failed";
        QTest::newRow("insert refused") << "insert" << Refusal("INSERT", "Buchungen") << "gesperrt";
        QTest::newRow("update refused") << "update" << Refusal("UPDATE", "Buchungen") << "gesperrt";
        QTest::newRow("delete refused") << "delete" << Refusal("DELETE", "Buchungen") << "gesperrt";
    }
    // A refused write raises the error and leaves both tables as they were.
    void failingBuchungWrite()
    {
        QFETCH(QString, how);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        Db().AddKonto("KN000001", 1, "A");
        Db().AddBuchung("BU000001", "KN000001", "1", 1, 1);
        if (!refusal.isEmpty())
            Connection().ExecuteDirect(refusal);
        // Snapshot taken after the trigger exists, so only the write under test can change it.
        const QString before = Tables();

        const TBuchung buchung{"BU000001", "KN000001", "2024-01-01", "", "5", 1, "", 1, ""};
        try {
            if (how == u"insert")
                InsertBuchung(Connection(), buchung);
            else if (how == u"update")
                UpdateBuchung(Connection(), buchung);
            else
                DeleteBuchung(Connection(), "BU000001");
            // Reached only when the write did not throw.
            QFAIL("no error raised");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QCOMPARE(Tables(), before);
        // Tables leaves out the amount, so this check catches an update that landed (its amount
        // would be 5).
        QCOMPARE(Db().Column("SELECT Betrag FROM Buchungen"), QStringLiteral("1"));
    }

    void deleteBuchung_data()
    {
        QTest::addColumn<QString>("buchungID");
        QTest::addColumn<QString>("expected");

        QTest::newRow("one of several") << "BU000002" << "BU000001,BU000003";
        // Deleting an unknown or empty identifier raises nothing and removes nothing.
        QTest::newRow("unknown") << "BU000009" << "BU000001,BU000002,BU000003";
        QTest::newRow("empty identifier") << "" << "BU000001,BU000002,BU000003";
    }
    void deleteBuchung()
    {
        QFETCH(QString, buchungID);
        QFETCH(QString, expected);
        // The delete does not need accounts, so none are created.
        AddBuchungen(Db(), {"BU000001|KN000001|1|1|1", "BU000002|KN000001|2|1|1", "BU000003|KN000002|3|1|1"});
        DeleteBuchung(Connection(), buchungID);
        QCOMPARE(Db().Column("SELECT Buchung_ID FROM Buchungen ORDER BY 1"), expected);
    }
};

MORVA_CORE_TEST_MAIN(Test_stores)
#include "tst_stores.moc"
