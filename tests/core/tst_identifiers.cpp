/*
 * Tests key and position helpers against a database file that is made anew for each test in a
 * temporary directory. init connects and creates the tables, and cleanup disconnects and deletes
 * the file, so no test sees rows left by another. Each test fills rows through Exec and then
 * checks GetNewID, GetNewPositionNr or ScrambleText against the expected value.
 */
#include "CoreTestSupport.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

// Identifiers and positions against a fresh database for every test.
class Test_identifiers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newID_data();
    void newID();
    void deletingHighestReusesIt();
    void newPositionNr_data();
    void newPositionNr();
    void scrambleText_data();
    void scrambleText();

private:
    // Binds :ID always, and binds :Wert only when the statement text names it, so statements that
    // take just a key run with one parameter.
    void Exec(const QString &sql, const QVariant &id, const QVariant &value = QVariant());

    QTemporaryDir FDir;
    TZConnection FConnection;
};

void Test_identifiers::init()
{
    FConnection.Database = FDir.filePath(QStringLiteral("Morva.db"));
    // Runs after every connect. Because the file is always new, this gives each test empty tables.
    FConnection.AfterConnect = [this] { CreateTables(FConnection); };
    FConnection.Connect();
}

void Test_identifiers::cleanup()
{
    FConnection.Disconnect();
    // FDir lives as long as the test object, so the file has to be removed here for the next init
    // to start from an empty database.
    QFile::remove(FConnection.Database);
}

void Test_identifiers::Exec(const QString &sql, const QVariant &id, const QVariant &value)
{
    TZQuery query(FConnection);
    query.SetText(sql);
    query.ParamByName(QStringLiteral("ID"), id);
    if (sql.contains(QStringLiteral(":Wert")))
        query.ParamByName(QStringLiteral("Wert"), value);
    query.ExecSQL();
}

void Test_identifiers::newID_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");

    const QString kn = QStringLiteral("KN"), bu = QStringLiteral("BU");
    const QString konten = QStringLiteral("Konten"), buchungen = QStringLiteral("Buchungen");
    const QString kontoID = QStringLiteral("Konto_ID"), buchungID = QStringLiteral("Buchung_ID");

    QTest::newRow("no accounts") << kn << konten << kontoID << QStringList() << "KN000001";
    QTest::newRow("no bookings") << bu << buchungen << buchungID << QStringList() << "BU000001";
    // The result is the highest numeric part plus one. The keys 7, 123 and 45 give 124, whatever
    // order they were inserted in.
    QTest::newRow("next after highest") << bu << buchungen << buchungID
                                        << QStringList{"BU000007", "BU000123", "BU000045"} << "BU000124";
    // The six-digit zero padding is a minimum width, not a cap: 999999 plus one becomes the
    // seven-digit BU1000000.
    QTest::newRow("seven digits") << bu << buchungen << buchungID << QStringList{"BU999999"} << "BU1000000";
    // As text, BU999999 sorts above BU1000000. Getting BU1000001 here shows that the numeric parts
    // are compared as numbers.
    QTest::newRow("compared as numbers") << bu << buchungen << buchungID
                                         << QStringList{"BU999999", "BU1000000"} << "BU1000001";
    QTest::newRow("gaps not filled") << kn << konten << kontoID << QStringList{"KN000001", "KN000005"} << "KN000006";
    // X5 lacks the BU prefix and is skipped. With no prefixed key left, as in the next row,
    // numbering starts at 000001.
    QTest::newRow("foreign key ignored") << bu << buchungen << buchungID << QStringList{"BU000004", "X5"} << "BU000005";
    QTest::newRow("only a foreign key") << bu << buchungen << buchungID << QStringList{"X5"} << "BU000001";
}

void Test_identifiers::newID()
{
    QFETCH(QString, prefix);
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QStringList, keys);
    for (const QString &key : keys)
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:ID)").arg(table, keyColumn), key);
    QTEST(GetNewID(FConnection, prefix, table, keyColumn), "expected");
}

void Test_identifiers::deletingHighestReusesIt()
{
    for (const char *key : {"BU000001", "BU000002", "BU000003"})
        Exec(QStringLiteral("INSERT INTO Buchungen (Buchung_ID) VALUES (:ID)"), QString::fromLatin1(key));
    Exec(QStringLiteral("DELETE FROM Buchungen WHERE Buchung_ID = :ID"), QStringLiteral("BU000003"));
    // New keys come from the current maximum, not from a stored counter. Once BU000003 is deleted
    // the maximum is BU000002, so BU000003 is handed out again.
    QCOMPARE(GetNewID(FConnection, "BU", "Buchungen", "Buchung_ID"), QStringLiteral("BU000003"));
}

void Test_identifiers::newPositionNr_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("expected");

    QTest::newRow("no accounts") << QList<int>() << 1;
    QTest::newRow("largest plus one") << QList<int>{1, 5, 3} << 6;
    // The result is the maximum plus one even when the maximum is negative, so -1 gives 0. An
    // empty table gives 1.
    QTest::newRow("largest is -1") << QList<int>{-1} << 0;
}

void Test_identifiers::newPositionNr()
{
    QFETCH(QList<int>, positions);
    for (int i = 0; i < positions.size(); ++i)
        Exec(QStringLiteral("INSERT INTO Konten (Konto_ID, PositionNr) VALUES (:ID, :Wert)"),
             QStringLiteral("KN%1").arg(i + 1, 6, 10, QChar(u'0')), positions[i]);
    QTEST(GetNewPositionNr(FConnection, "Konten"), "expected");
}

void Test_identifiers::scrambleText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("holder") << "Max Mustermann";
    QTest::newRow("bank with umlaut") << "Sparkasse Köln-Bonn";
    QTest::newRow("IBAN longer than the key") << "DE89 3704 0044 0532 0130 00";
    QTest::newRow("one character") << "A";
    // The emoji takes two UTF-16 units. Size and position are checked per unit, so each of those
    // two units must change too.
    QTest::newRow("outside the basic plane") << "Konto 😀 €";
}

void Test_identifiers::scrambleText()
{
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text);
    QCOMPARE(scrambled.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        QVERIFY2(scrambled[i] != text[i], qPrintable(QStringLiteral("position %1 unchanged").arg(i)));
    // Scrambling is its own inverse: applying it twice gives back the original text.
    QCOMPARE(ScrambleText(scrambled), text);

    // The scrambled form survives the database unchanged, so reading restores the text.
    Exec(QStringLiteral("INSERT INTO Konten (Konto_ID, Inhaber) VALUES (:ID, :Wert)"), QStringLiteral("KN000001"),
         scrambled);
    TZQuery query(FConnection);
    query.SetText(QStringLiteral("SELECT Inhaber FROM Konten"));
    query.Open();
    QCOMPARE(ScrambleText(query.FieldByName(QStringLiteral("Inhaber")).AsString()), text);
    // An empty string scrambles to an empty string.
    QCOMPARE(ScrambleText(QString()), QString());
}

MORVA_CORE_TEST_MAIN(Test_identifiers)
#include "tst_identifiers.moc"
