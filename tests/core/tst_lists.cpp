/*
 * Tests the list helpers LoadListe, SaveListe, ListeExists and FillDefaultListe against a fresh
 * test database that is built before each test and dropped after it. Private helpers go around the
 * helpers under test and use table Listen directly. RowCount checks that loading never writes a
 * row, StoredNamen reads the stored text and its type, and StoreRaw writes text that has not been
 * encoded, so decoding can be checked on its own. Data rows pair each entry list with the exact
 * text it is stored as.
 */
#include "TestDatabase.h"
#include "CoreTestSupport.h"
#include "core/bookings/Unit_Listen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <memory>

// The text lists in table Listen: defaults, encoding of the entries, insert and update.
class Test_lists : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDatabase;
    // Points into FDatabase and is only valid between init and cleanup, which set and clear it.
    TZConnection *FConnection = nullptr;

    // Dereferences without a check, so any call outside a test function fails.
    TZConnection &Connection() { return *FConnection; }

    int RowCount()
    {
        TZQuery query(Connection());
        query.SetText(QStringLiteral("SELECT count(*) FROM Listen"));
        query.Open();
        // count(*) always yields exactly one row, so the field is read without an Eof check.
        return query.Fields(0).AsInteger();
    }

    // The stored text and its SQL type, to tell an empty text from NULL.
    QPair<QString, QString> StoredNamen(const QString &listeID)
    {
        TZQuery query(Connection());
        query.SetText(QStringLiteral("SELECT Namen, typeof(Namen) FROM Listen WHERE Liste_ID=:ID"));
        query.ParamByName(QStringLiteral("ID"), listeID);
        query.Open();
        return {query.Fields(0).AsString(), query.Fields(1).AsString()};
    }

    // Bypasses SaveListe's encoding so that lineEndsAreDecoded can store line ends SaveListe never
    // writes, such as a lone CR or a missing final line end.
    void StoreRaw(const QString &listeID, const QString &namen)
    {
        TZQuery query(Connection());
        query.SetText(QStringLiteral("INSERT INTO Listen (Liste_ID, Namen) VALUES (:ID, :Namen)"));
        query.ParamByName(QStringLiteral("ID"), listeID);
        query.ParamByName(QStringLiteral("Namen"), namen);
        query.ExecSQL();
    }

private slots:
    // Runs before every test function and every data row, so each starts with an empty table; the
    // final RowCount() == 0 in defaultsStandForMissingRows depends on this.
    void init()
    {
        FDatabase = std::make_unique<TTestDatabase>();
        FConnection = &FDatabase->Connection;
    }

    void cleanup()
    {
        // Cleared before the reset so the pointer never outlives the database it points into.
        FConnection = nullptr;
        FDatabase.reset();
    }

    void defaultsStandForMissingRows_data()
    {
        QTest::addColumn<QString>("listeID");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("income") << "LS000001" << 7 << "Lohn/Gehalt" << "Sonstige Einnahmen";
        QTest::newRow("expense") << "LS000002" << 51 << "Arbeitslosenversicherung" << "Wohnungsausstattung";
        QTest::newRow("empty id") << "" << 0 << "" << "";
        // Matching of the ID is exact: a lowercase ID, an empty ID and an unknown ID all get no
        // defaults.
        QTest::newRow("case differs") << "ls000001" << 0 << "" << "";
        QTest::newRow("unknown id") << "LS000003" << 0 << "" << "";
    }
    void defaultsStandForMissingRows()
    {
        QFETCH(QString, listeID);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // The second pass shows that loading the defaults writes nothing back. Each pass starts
        // with "alt" in the target, and the expected size proves that the target is replaced, not
        // appended to.
        for (int pass = 0; pass < 2; ++pass) {
            QStringList target{QStringLiteral("alt")};
            QVERIFY(LoadListe(Connection(), listeID, target));
            QCOMPARE(target.size(), count);
            if (count > 0) {
                QCOMPARE(target.first(), first);
                QCOMPARE(target.last(), last);
            }
        }
        // Even an ID with defaults has no row after loading, so ListeExists tells a stored list
        // from a defaulted one.
        QVERIFY(!ListeExists(Connection(), listeID));
        QCOMPARE(RowCount(), 0);
    }

    void defaultEntriesInOrder()
    {
        QStringList income;
        FillDefaultListe(QStringLiteral("LS000001"), income);
        QCOMPARE(income, QStringList({"Lohn/Gehalt", "Rente", "Miete", "Kindergeld", "Erstattungen",
                                      "Betriebseinnahmen", "Sonstige Einnahmen"}));
        QStringList expense;
        FillDefaultListe(QStringLiteral("LS000002"), expense);
        const QStringList expected{
            "Arbeitslosenversicherung", "Krankenversicherung", "Lebensversicherung", "Pflegeversicherung",
            "Rentenversicherung", "Kirchensteuer", "Freizeit/Hobby", "Unterhaltung/Spiele",
            "Verein/Mitgliedschaft", "Haushalt", "Bekleidung", "Elektrogeräte", "Computer & Zubehör",
            "Geschenke", "Medikamente", "GEZ-Gebühren", "Telefon", "Internet", "Zeitschriften (Abo)",
            "Nahrungsmittel & Getränke", "Reinigung & Pflege", "Tabakwaren", "Kinderbetreuung", "Schulbedarf",
            "Rückzahlung", "Unterhaltszahlung", "Werbungskosten", "Darlehen & Kredite", "Finanzierung",
            "Umbuchung", "Sonstige Ausgaben", "Barabhebung", "Kontogebühren", "Bausparen", "Sparbuch",
            "KFZ-Finanzierung", "KFZ-Reparaturen", "KFZ-Steuer", "KFZ-Versicherung", "Strafen", "Haus/Wohnen",
            "Miete", "Nebenkosten", "Wasser/Abwasser", "Grundsteuer", "Strom", "Müll", "Heizung/Sanitär",
            "Schornsteinfeger", "Wartung & Reparaturen", "Wohnungsausstattung"};
        QCOMPARE(expense, expected);
        QStringList other{QStringLiteral("alt")};
        // An unknown ID clears a target that was not empty.
        FillDefaultListe(QStringLiteral("LS000009"), other);
        QVERIFY(other.isEmpty());
    }

    void savedListReadsBackUnchanged_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("stored");
        // The empty list is stored as empty text, while one empty entry gives "\r\n", so the two
        // stay distinct.
        QTest::newRow("empty list") << QStringList() << "";
        // Every entry is followed by CR LF, the last one included.
        QTest::newRow("two entries") << QStringList{"Miete", "Strom"} << "Miete\r\nStrom\r\n";
        // Quotes, apostrophes, umlauts and column names must come back byte for byte.
        QTest::newRow("double quotes") << QStringList{"Der \"Chef\"", "\"\""} << "Der \"Chef\"\r\n\"\"\r\n";
        QTest::newRow("apostrophe and umlauts") << QStringList{"O'Neill", "Müll & Gebühren"}
                                                << "O'Neill\r\nMüll & Gebühren\r\n";
        QTest::newRow("column names") << QStringList{"Namen", "Liste_ID"} << "Namen\r\nListe_ID\r\n";
        QTest::newRow("one empty entry") << QStringList{""} << "\r\n";
    }
    void savedListReadsBackUnchanged()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, stored);
        QVERIFY(SaveListe(Connection(), QStringLiteral("LS000001"), entries));
        // The type is "text" in every row, so even an empty list is stored as text and never as
        // NULL.
        QCOMPARE(StoredNamen(QStringLiteral("LS000001")), qMakePair(stored, QStringLiteral("text")));
        QStringList target;
        QVERIFY(LoadListe(Connection(), QStringLiteral("LS000001"), target));
        QCOMPARE(target, entries);
        QVERIFY(ListeExists(Connection(), QStringLiteral("LS000001")));
    }

    void secondSaveUpdatesTheRow()
    {
        QVERIFY(SaveListe(Connection(), QStringLiteral("LS000002"), {"A", "B"}));
        QVERIFY(SaveListe(Connection(), QStringLiteral("LS000001"), {"Lohn"}));
        // The second save of LS000002 replaces its row. The count stays 2, and the LS000001 row
        // saved in between keeps its own text.
        QVERIFY(SaveListe(Connection(), QStringLiteral("LS000002"), {"C"}));
        QCOMPARE(RowCount(), 2);
        QCOMPARE(StoredNamen(QStringLiteral("LS000002")).first, QStringLiteral("C\r\n"));
        QCOMPARE(StoredNamen(QStringLiteral("LS000001")).first, QStringLiteral("Lohn\r\n"));
    }

    void lineEndsAreDecoded_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("entries");
        // Each of CR LF, a lone LF and a lone CR ends one line. Thus "Miete\r\n\r\nStrom\r\n"
        // gives three entries with an empty middle one, and there is no empty entry after the last
        // line end.
        QTest::newRow("CR LF with empty line") << "Miete\r\n\r\nStrom\r\n" << QStringList{"Miete", "", "Strom"};
        QTest::newRow("LF") << "Miete\n\nStrom\n" << QStringList{"Miete", "", "Strom"};
        QTest::newRow("CR") << "Miete\r\rStrom\r" << QStringList{"Miete", "", "Strom"};
        QTest::newRow("mixed") << "A\rB\nC\r\nD" << QStringList{"A", "B", "C", "D"};
        QTest::newRow("no final line end") << "Miete\r\nStrom" << QStringList{"Miete", "Strom"};
        // LF followed by CR is two line ends, so an empty entry falls between A and B.
        QTest::newRow("LF CR is two ends") << "A\n\rB" << QStringList{"A", "", "B"};
        // Empty text yields an empty list, which matches the empty-list row of
        // savedListReadsBackUnchanged.
        QTest::newRow("empty text") << "" << QStringList();
    }
    void lineEndsAreDecoded()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, entries);
        StoreRaw(QStringLiteral("LS000002"), stored);
        QStringList target;
        QVERIFY(LoadListe(Connection(), QStringLiteral("LS000002"), target));
        QCOMPARE(target, entries);
    }

    void databaseErrorsPassToTheCaller()
    {
        // With the table gone, every helper's query fails, and each must let EDatabaseError reach
        // the caller instead of returning false.
        Connection().ExecuteDirect(QStringLiteral("DROP TABLE Listen"));
        QStringList target{QStringLiteral("alt")};
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, LoadListe(Connection(), QStringLiteral("LS000001"), target));
        // LoadListe empties the target even though the query then throws.
        QVERIFY(target.isEmpty());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SaveListe(Connection(), QStringLiteral("LS000001"), {"A"}));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ListeExists(Connection(), QStringLiteral("LS000001")));
    }
};

MORVA_CORE_TEST_MAIN(Test_lists)
#include "tst_lists.moc"
