/*
 * Builds a fresh database file of accounts and bookings from one seeded random stream. The
 * connection creates the tables as it connects. Then one transaction inserts the accounts and the
 * bookings through two parameterised inserts and commits. Every value comes from the stream in a
 * fixed order of draws, so any change in the order or number of draws changes every later row.
 */
#include "DatabaseGenerator.h"

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <random>

namespace {

const QStringList AccountNames = {
    QStringLiteral("Girokonto"),      QStringLiteral("Haushaltskasse"), QStringLiteral("Sparbuch"),
    QStringLiteral("Sparschwein"),    QStringLiteral("Tagesgeld"),      QStringLiteral("Urlaubskasse"),
    QStringLiteral("Vereinskasse"),   QStringLiteral("Geschäftskonto"), QStringLiteral("Kreditkarte"),
    QStringLiteral("Bausparvertrag")};
const QStringList Banks = {QStringLiteral("Sparkasse"), QStringLiteral("Volksbank"),
                           QStringLiteral("Commerzbank"), QStringLiteral("Deutsche Bank"),
                           QStringLiteral("Postbank"), QString()};
const QStringList IncomeTexts = {QStringLiteral("Gehalt"), QStringLiteral("Kindergeld"),
                                 QStringLiteral("Zinsen"), QStringLiteral("Rückerstattung"),
                                 QStringLiteral("Verkauf Flohmarkt"), QStringLiteral("Bareinzahlung")};
const QStringList ExpenseTexts = {
    QStringLiteral("Miete"),         QStringLiteral("Strom"),         QStringLiteral("Lebensmittel"),
    QStringLiteral("Tanken"),        QStringLiteral("Versicherung"),  QStringLiteral("Telefon & Internet"),
    QStringLiteral("Rundfunkbeitrag"), QStringLiteral("Apotheke"),    QStringLiteral("Bücher"),
    QStringLiteral("Getränke"),      QStringLiteral("Kfz-Steuer"),    QStringLiteral("Geschenke"),
    QStringLiteral("Müllgebühren"),  QStringLiteral("Friseur"),       QStringLiteral("Bäckerei")};
// Three of the seven entries are null, so about three bookings in seven get no note.
const QStringList Notes = {QString(), QString(), QString(), QStringLiteral("bar bezahlt"),
                           QStringLiteral("Überweisung"), QStringLiteral("Lastschrift, monatlich"),
                           QStringLiteral("Quittung im Ordner \"Haushalt\"")};

} // namespace

void GenerateDatabase(const QString &fileName, const TGeneratorOptions &options)
{
    // Removed first, so the file holds only what this run writes.
    QFile::remove(fileName);
    TZConnection connection;
    connection.Database = fileName;
    // Set before Connect, so the tables exist before the first insert.
    connection.AfterConnect = [&connection] { CreateTables(connection); };
    connection.Connect();
    std::mt19937 random(options.Seed);
    auto pick = [&random](const QStringList &list) {
        // Takes the draw modulo the list size, so the list must not be empty; each pick consumes
        // one draw.
        return list[int(random() % unsigned(list.size()))];
    };

    // All inserts go into this one transaction, which is committed once after the last booking.
    connection.StartTransaction();
    TZQuery account(connection);
    account.Add(QStringLiteral("INSERT INTO Konten (Konto_ID,PositionNr,Bezeichnung,Logo,Inhaber,Bank,IBAN,BIC,Bemerkung)"));
    account.Add(QStringLiteral("VALUES (:ID,:Pos,:Name,:Logo,:Inhaber,:Bank,:IBAN,:BIC,:Note)"));
    for (int i = 1; i <= options.Accounts; ++i) {
        // Zero-padded to six digits: account 7 becomes KN000007, the ID that the bookings refer
        // to.
        account.ParamByName(QStringLiteral("ID"), QStringLiteral("KN%1").arg(i, 6, 10, QChar(u'0')));
        account.ParamByName(QStringLiteral("Pos"), i);
        account.ParamByName(QStringLiteral("Name"), QStringLiteral("%1 %2").arg(pick(AccountNames)).arg(i));
        // Logos cycle through 0 to 13.
        account.ParamByName(QStringLiteral("Logo"), i % 14);
        account.ParamByName(QStringLiteral("Inhaber"), ScrambleText(QStringLiteral("Erika Mustermann")));
        account.ParamByName(QStringLiteral("Bank"), ScrambleText(pick(Banks)));
        account.ParamByName(QStringLiteral("IBAN"), ScrambleText(QStringLiteral("DE02120300000000202051")));
        account.ParamByName(QStringLiteral("BIC"), ScrambleText(QStringLiteral("BYLADEM1001")));
        account.ParamByName(QStringLiteral("Note"), QString());
        account.ExecSQL();
    }

    TZQuery booking(connection);
    booking.Add(QStringLiteral("INSERT INTO Buchungen (Buchung_ID,Konto_ID,Datum,Rechnung,Betrag,Buchungsart,Buchungstext,Buchungstyp,Bemerkung)"));
    booking.Add(QStringLiteral("VALUES (:ID,:Konto,:Datum,:Rechnung,:Betrag,:Art,:Text,:Typ,:Note)"));
    const QDate first(2015, 1, 1);
    const int days = int(first.daysTo(QDate(2026, 12, 31)));
    for (int i = 1; i <= options.Bookings; ++i) {
        // With SingleAccount no draw is made here, so the dates and amounts differ from a spread
        // file of the same seed. Otherwise Accounts must be at least 1.
        const int kontoNr = options.SingleAccount ? 1 : 1 + int(random() % unsigned(options.Accounts));
        // Three bookings in ten are income.
        const bool income = random() % 10 < 3;
        // With days + 1, offsets run from 0 to days, so the last day of the range is reachable.
        const QDate date = first.addDays(int(random() % unsigned(days + 1)));
        // Income runs from 5,000 to 304,999 cents, expense from 50 to 60,049 cents.
        const unsigned cents = income ? 5000 + random() % 300000 : 50 + random() % 60000;
        booking.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        booking.ParamByName(QStringLiteral("Konto"), QStringLiteral("KN%1").arg(kontoNr, 6, 10, QChar(u'0')));
        booking.ParamByName(QStringLiteral("Datum"), date.toString(QStringLiteral("yyyy-MM-dd")));
        // Two draws in three are nonzero and get an invoice number: booking 42 gets
        // RE-<year>-00042. The rest get none.
        booking.ParamByName(QStringLiteral("Rechnung"),
                            random() % 3 ? QStringLiteral("RE-%1-%2").arg(date.year()).arg(i, 5, 10, QChar(u'0')) : QString());
        // Cents become a decimal with a point: 12345 gives 123.45, and 507 gives 5.07.
        booking.ParamByName(QStringLiteral("Betrag"), QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')));
        booking.ParamByName(QStringLiteral("Art"), income ? 1 : 2);
        booking.ParamByName(QStringLiteral("Text"), income ? pick(IncomeTexts) : pick(ExpenseTexts));
        // One booking in twenty gets type 2; the rest get type 1.
        booking.ParamByName(QStringLiteral("Typ"), random() % 20 == 0 ? 2 : 1);
        booking.ParamByName(QStringLiteral("Note"), pick(Notes));
        booking.ExecSQL();
    }
    connection.Commit();
    connection.Disconnect();
}
