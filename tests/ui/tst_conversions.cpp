/*
 * Checks the conversions between stored texts, the system's regional format and display texts,
 * covering decimal separators, amount formatting and arithmetic, dates and file sizes. Most tables
 * run once under en_US and once under de_DE, switched through SetSystemFormatSettings before each
 * call. cleanup() puts the system's own settings back after every test, so no locale carries over
 * into the next. init() makes a fresh box recorder, and cleanup() fails the test unless it reports
 * everything as expected. Where both locales expect the same text, the function under test ignores
 * the system format.
 */
#include "TestSupport.h"

#include "core/data/Unit_Func.h"

// Runs every table under a point-decimal (en_US) and a comma-decimal (de_DE) system setting.
class Test_conversions : public QObject {
    Q_OBJECT
private slots:
    void init() { FBoxes = std::make_unique<TestSupport::TBoxRecorder>(); }
    void cleanup()
    {
        // The failure message lists every unexpected entry, joined with |.
        QVERIFY2(FBoxes->AllAsExpected(), qPrintable(FBoxes->Unexpected().join(u'|')));
        FBoxes.reset();
        // Restores the regional settings after every test, passed or not, because the test
        // functions change them and nothing else resets them.
        SetSystemFormatSettings(QLocale::system());
    }

    // Runs first, before any test sets other regional settings.
    void withoutRegionalSettingsDatesAreGerman()
    {
        // Only a system with the C locale shows the behaviour without regional settings; any other
        // system would mix its own format in, so the test is skipped there.
        if (QLocale::system().language() != QLocale::C)
            QSKIP("the system has regional settings of its own");
        QString local;
        QVERIFY(TryDateTextToLocal(QStringLiteral("2021-09-14"), local));
        QCOMPARE(local, QStringLiteral("14.09.2021"));
        QCOMPARE(FormatAmount(QStringLiteral("12,5"), 0, 2), QStringLiteral("12,50"));
    }

    void decimalSeparators_data();
    void decimalSeparators();
    void formatAmount_data();
    void formatAmount();
    void displayChain_data();
    void displayChain();
    void plainAndExponentForms_data();
    void plainAndExponentForms();
    void formatAmountDE_data();
    void formatAmountDE();
    void calcAmount_data();
    void calcAmount();
    void dates_data();
    void dates();
    void datesInEveryLocale();
    void typedDates_data();
    void typedDates();
    void formatFileSize_data();
    void formatFileSize();

private:
    std::unique_ptr<TestSupport::TBoxRecorder> FBoxes;
};

namespace {

// Replaces the regional format with the named locale's format; cleanup() puts the system's format
// back.
void UseLocale(const QString &name) { SetSystemFormatSettings(QLocale(name)); }

// Adds a row for each locale with the same expectation.
template <typename... Args>
void RowBoth(const char *name, const Args &...args)
{
    // Adds one row per locale, named "<locale> <name>". The locale goes into the first column and
    // the other arguments follow in order through a fold over <<, so each table's columns must
    // start with the locale and then match the argument types.
    for (const char *locale : {"en_US", "de_DE"})
        ((QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale)) << ... << args);
}

} // namespace

void Test_conversions::decimalSeparators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("stored");

    // Blanks around the text are trimmed, and CommaToPoint gives the same stored form in both
    // locales.
    QTest::newRow("point system, comma typed") << "en_US" << " 12,5 " << "12.5" << "12.5";
    QTest::newRow("point system, point typed") << "en_US" << "12.5" << "12.5" << "12.5";
    QTest::newRow("comma system, point typed") << "de_DE" << "12.5" << "12,5" << "12.5";
    // Each separator is swapped on its own, without reading any grouping: in de_DE, 1.234,56
    // becomes 1,234,56 locally and 1.234.56 stored.
    QTest::newRow("comma system, both kinds") << "de_DE" << "1.234,56" << "1,234,56" << "1.234.56";
    QTest::newRow("empty") << "de_DE" << "" << "" << "";
}

void Test_conversions::decimalSeparators()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    UseLocale(locale);
    QTEST(ToLocalDecimal(text), "local");
    QTEST(CommaToPoint(text), "stored");
}

void Test_conversions::formatAmount_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // The output always has a decimal comma in both locales, and the input may use a comma or a
    // point as its decimal. The width pads with leading blanks but never cuts a longer text.
    RowBoth("comma typed", QString("12,5"), 0, 2, QString("12,50"));
    RowBoth("point stored", QString("12.5"), 0, 2, QString("12,50"));
    RowBoth("padded to width", QString("12.5"), 7, 2, QString("  12,50"));
    RowBoth("wider than width", QString("1234.5"), 7, 2, QString("1234,50"));
    RowBoth("rounded", QString("12.349"), 7, 2, QString("  12,35"));
    // Halves round away from zero in decimal terms: 12,345 gives 12,35 and -2.675 gives -2,68,
    // although as binary doubles both values lie just short of the half.
    RowBoth("half away from zero", QString("12,345"), 0, 2, QString("12,35"));
    RowBoth("negative half away from zero", QString("-2.675"), 0, 2, QString("-2,68"));
    RowBoth("carry", QString("9.999"), 0, 2, QString("10,00"));
    RowBoth("no decimals", QString("2.5"), 0, 0, QString("3"));
    RowBoth("negative", QString("-7"), 0, 2, QString("-7,00"));
    // A result that rounds to zero loses its sign, so -0.001 gives 0,00 rather than -0,00.
    RowBoth("negative rounding to zero", QString("-0.001"), 0, 2, QString("0,00"));
    RowBoth("blanks around", QString(" 7 "), 0, 2, QString("7,00"));
    RowBoth("exponent", QString("1e3"), 0, 2, QString("1000,00"));
    RowBoth("sign and leading separator", QString("+,5"), 0, 2, QString("0,50"));
    // Text with both separators, or with a point used for thousands, is not read as a number and
    // gives an empty string. The same goes for blanks, letters, a currency sign, an overflowing
    // exponent, a lone sign or separator, and two signs.
    RowBoth("both separators", QString("1.234,56"), 0, 2, QString());
    RowBoth("thousands comma", QString("1,234.56"), 0, 2, QString());
    RowBoth("two points", QString("1.2.3"), 0, 2, QString());
    RowBoth("empty", QString(), 7, 2, QString());
    RowBoth("blank", QString("  "), 7, 2, QString());
    RowBoth("letters", QString("12a"), 7, 2, QString());
    RowBoth("currency", QString("12 €"), 7, 2, QString());
    RowBoth("overflow", QString("1e999"), 7, 2, QString());
    // Fifteen and sixteen significant digits come out exact. Twenty digits keep only their leading
    // seventeen and show zeros after them, here 12345678901234567000.
    RowBoth("fifteen digits", QString("123456789012.345"), 0, 2, QString("123456789012,35"));
    RowBoth("sixteen digits", QString("1234567890123.455"), 0, 2, QString("1234567890123,46"));
    RowBoth("twenty digits", QString("12345678901234567890"), 0, 2, QString("12345678901234567000,00"));
    RowBoth("leading zeros", QString("-000000000000012.5"), 0, 2, QString("-12,50"));
    RowBoth("only a sign", QString("-"), 0, 2, QString());
    RowBoth("only a separator", QString("."), 0, 2, QString());
    RowBoth("two signs", QString("+-5"), 0, 2, QString());
}

void Test_conversions::formatAmount()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, decimals);
    UseLocale(locale);
    QTEST(FormatAmount(text, width, decimals), "expected");
}

void Test_conversions::displayChain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // DisplayAmount groups thousands with points and always shows two decimals after a comma, in
    // either locale. Unlike FormatAmount, it shows unreadable or empty sums as 0,00 instead of an
    // empty text.
    RowBoth("thousands", QString("1234.5"), QString("1.234,50"));
    RowBoth("millions", QString("1234567.891"), QString("1.234.567,89"));
    RowBoth("negative", QString("-7"), QString("-7,00"));
    RowBoth("negative thousands", QString("-1234.5"), QString("-1.234,50"));
    RowBoth("rounded", QString("12.349"), QString("12,35"));
    RowBoth("one decimal", QString("12.5"), QString("12,50"));
    // Rounding can add a digit and with it a new group: 999.995 becomes 1000,00 and is then
    // written 1.000,00.
    RowBoth("carry into a new group", QString("999.995"), QString("1.000,00"));
    RowBoth("sum as read", QString("19.5"), QString("19,50"));
    RowBoth("below one", QString("0.1"), QString("0,10"));
    RowBoth("both separators", QString("1.234,56"), QString("0,00"));
    RowBoth("empty sum", QString(), QString("0,00"));
}

void Test_conversions::displayChain()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    UseLocale(locale);
    QTEST(DisplayAmount(stored), "expected");
}

// A plain decimal and the same number with an exponent, which is read the general way, must
// give the same texts: the plain form is read separately, being the one lists show.
void Test_conversions::plainAndExponentForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    for (const char *text : {"12.5", "12,5", "0", "-0", "-7", " 12.5 ", "1.234,56", "", "abc", "999.995", "12.345",
                             "-2.675", "1.005", "0.045", "-0.005", ".5", "5.", "123456789012345",
                             "0.000000000000015", "99999999999999.5", "1234567890123456789", "-0.004", "-0.005",
                             "9999999999999.995", "999999999999.995", "1234567.005", "-1000000", "0.0"})
        RowBoth(text, QString::fromLatin1(text));
}

void Test_conversions::plainAndExponentForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    UseLocale(locale);
    // Trimming first keeps the blanks out of the exponent form, so " 12.5 " becomes "12.5e0". The
    // empty text becomes "e0", and both sides must still give equal results for it.
    const QString exponentForm = text.trimmed() + QStringLiteral("e0");
    QCOMPARE(FormatAmount(text, 7, 2), FormatAmount(exponentForm, 7, 2));
    QCOMPARE(FormatAmount(text, 0, 0), FormatAmount(exponentForm, 0, 0));
    QCOMPARE(DisplayAmount(text), DisplayAmount(exponentForm));
    QCOMPARE(CalcAmount(text, QStringLiteral("0"), 3, 0), CalcAmount(exponentForm, QStringLiteral("0"), 3, 0));
}

void Test_conversions::formatAmountDE_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    // In the mask, a comma turns on grouping, the digits after the point set the number of
    // decimals, 0 forces a digit and # leaves a leading zero out. The output uses point grouping
    // and a decimal comma in both locales, and "#.00" turns 0.5 into ,50.
    RowBoth("grouped", QString("1234.5"), QString("#,##0.00"), QString("1.234,50"));
    RowBoth("exactly one group", QString("123"), QString("#,##0.00"), QString("123,00"));
    RowBoth("not grouped", QString("1234.5"), QString("0.000"), QString("1234,500"));
    RowBoth("no decimals", QString("1234.5"), QString("#,##0"), QString("1.235"));
    RowBoth("optional integer digit", QString("0.5"), QString("#.00"), QString(",50"));
    RowBoth("not a number", QString("1.234,56"), QString("#,##0.00"), QString());
}

void Test_conversions::formatAmountDE()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    UseLocale(locale);
    QTEST(FormatAmountDE(text, mask), "expected");
}

void Test_conversions::calcAmount_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    // Op 1 multiplies, op 2 subtracts and op 7 adds. A comma in the input is read as the decimal
    // even in en_US. Unlike FormatAmount, the result uses the system's decimal separator and is
    // padded on the left to the width: 100,00 minus 30,50 is 69.5, written 69.50 and padded with
    // three blanks to eight characters.
    QTest::newRow("en minus") << "en_US" << "100,00" << "30,50" << 2 << 8 << "   69.50";
    QTest::newRow("de minus") << "de_DE" << "100,00" << "30,50" << 2 << 8 << "   69,50";
    QTest::newRow("en times") << "en_US" << "2" << "3.5" << 1 << 0 << "7.00";
    QTest::newRow("de times") << "de_DE" << "2" << "3.5" << 1 << 0 << "7,00";
    QTest::newRow("de plus for any other op") << "de_DE" << "0.1" << "0,2" << 7 << 0 << "0,30";
    QTest::newRow("de negative result") << "de_DE" << "1" << "2,5" << 2 << 6 << " -1,50";
    QTest::newRow("a not a number") << "de_DE" << "1.234,56" << "1" << 3 << 8 << "";
    QTest::newRow("b empty") << "en_US" << "1" << "" << 3 << 8 << "";
    // 1e308 times 1e308 exceeds the double range and gives an empty result, just as an unreadable
    // or empty operand does.
    QTest::newRow("overflow") << "en_US" << "1e308" << "1e308" << 1 << 8 << "";
}

void Test_conversions::calcAmount()
{
    QFETCH(QString, locale);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, op);
    QFETCH(int, width);
    UseLocale(locale);
    QTEST(CalcAmount(a, b, op, width), "expected");
}

void Test_conversions::dates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("local");

    const QDate jan31(2024, 1, 31);
    // Stored dates are yyyy-MM-dd, and the system's short format is read as well. The local text
    // has a four-digit year even where the short format has a two-digit one, here 31.01.2024 for
    // de_DE and 1/31/2024 for en_US.
    QTest::newRow("de stored") << "de_DE" << "2024-01-31" << true << jan31 << "31.01.2024";
    QTest::newRow("de system format") << "de_DE" << "31.01.2024" << true << jan31 << "31.01.2024";
    QTest::newRow("de one-digit day and month") << "de_DE" << "1.2.2024" << true << QDate(2024, 2, 1) << "01.02.2024";
    QTest::newRow("de blanks around") << "de_DE" << " 2023-12-31 " << true << QDate(2023, 12, 31) << "31.12.2023";
    QTest::newRow("de leap day") << "de_DE" << "29.02.2024" << true << QDate(2024, 2, 29) << "29.02.2024";
    QTest::newRow("en stored") << "en_US" << "2024-01-31" << true << jan31 << "1/31/2024";
    QTest::newRow("en system format") << "en_US" << "1/31/2024" << true << jan31 << "1/31/2024";
    QTest::newRow("de no such day") << "de_DE" << "31.02.2024" << false << QDate() << "";
    // Impossible stored dates fail, such as 29 February of a non-leap year or month 13, while a
    // one-digit stored month is still read.
    QTest::newRow("de no such stored day") << "de_DE" << "2023-02-29" << false << QDate() << "";
    QTest::newRow("de no such stored month") << "de_DE" << "2024-13-01" << false << QDate() << "";
    QTest::newRow("de stored with one-digit month") << "de_DE" << "2024-1-31" << true << jan31 << "31.01.2024";
    QTest::newRow("en stored leap day") << "en_US" << "2024-02-29" << true << QDate(2024, 2, 29) << "2/29/2024";
    // A time after the date, or a text in another locale's format, is rejected rather than partly
    // read.
    QTest::newRow("en stored with a time") << "en_US" << "2024-01-31 10:00" << false << QDate() << "";
    QTest::newRow("en_GB stored") << "en_GB" << "2024-01-05" << true << QDate(2024, 1, 5) << "05/01/2024";
    QTest::newRow("ja stored") << "ja_JP" << "2024-01-05" << true << QDate(2024, 1, 5) << "2024/01/05";
    // The expected text is built by QLocale from a given format, so the row follows that locale's
    // own digits without spelling them out.
    QTest::newRow("ar_EG stored, own digits") << "ar_EG" << "2024-01-05" << true << QDate(2024, 1, 5)
                                              << QLocale(QStringLiteral("ar_EG")).toString(QDate(2024, 1, 5), QStringLiteral("d‏/M‏/yyyy"));
    QTest::newRow("en other format") << "en_US" << "31.01.2024" << false << QDate() << "";
    QTest::newRow("empty") << "de_DE" << "" << false << QDate() << "";
    QTest::newRow("text") << "de_DE" << "gestern" << false << QDate() << "";
}

void Test_conversions::dates()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    QFETCH(QString, local);
    UseLocale(locale);

    // On failure the out values keep what they held.
    const QDate before(1999, 9, 9);
    // No row expects these values, so any write on failure would show in the comparisons below.
    const QString beforeText = QStringLiteral("unverändert");
    QDate readDate = before;
    QString readLocal = beforeText;
    QCOMPARE(TryDateTextToDate(text, readDate), ok);
    QCOMPARE(TryDateTextToLocal(text, readLocal), ok);
    QCOMPARE(readDate, ok ? date : before);
    QCOMPARE(readLocal, ok ? local : beforeText);
}

// Every locale whose short format already has a four-digit year writes a list's dates as
// Qt's own formatting of that format would.
void Test_conversions::datesInEveryLocale()
{
    // Counts the comparisons made, because locales and dates are skipped where they do not apply.
    // The final check needs more than 100, so the loop cannot pass by skipping everything.
    int compared = 0;
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // Locales whose short format has a two-digit year are left out.
        if (!locale.dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy")))
            continue;
        SetSystemFormatSettings(locale);
        for (const QString &stored : {QStringLiteral("2024-01-05"), QStringLiteral("1999-12-31"),
                                      QStringLiteral("2010-10-09"), QStringLiteral("0999-03-04")}) {
            QDate date;
            QString local;
            // A stored date that TryDateTextToDate rejects under this locale is skipped. One it
            // reads must also convert, and the result must match Qt's short format exactly.
            if (!TryDateTextToDate(stored, date))
                continue;
            QVERIFY(TryDateTextToLocal(stored, local));
            QCOMPARE(local, locale.toString(date, QLocale::ShortFormat));
            ++compared;
        }
    }
    QVERIFY(compared > 100);
}

void Test_conversions::typedDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: no date
    // Typed dates put the day first and use points or no separators at all, with two- or
    // four-digit years. The rows put 49 in 2049 and 50 in 1950.
    QTest::newRow("d.m.yyyy") << "1.3.2025" << QDate(2025, 3, 1);
    QTest::newRow("dd.mm.yyyy with blanks") << " 29.02.2024 " << QDate(2024, 2, 29);
    QTest::newRow("ddmmyyyy") << "31122026" << QDate(2026, 12, 31);
    QTest::newRow("dd.mm.yy, 49") << "15.03.49" << QDate(2049, 3, 15);
    QTest::newRow("ddmmyy, 50") << "150350" << QDate(1950, 3, 15);
    QTest::newRow("no such day") << "29.02.2025" << QDate();
    QTest::newRow("month 13") << "01.13.2025" << QDate();
    QTest::newRow("year 0") << "01.01.0000" << QDate();
    QTest::newRow("three-digit year") << "1.3.202" << QDate();
    QTest::newRow("no year") << "1.3." << QDate();
    // The stored yyyy-MM-dd form is not accepted as typed input, and neither are year 0, a
    // three-digit year or a digit outside ASCII.
    QTest::newRow("stored form") << "2025-03-01" << QDate();
    QTest::newRow("other digits") << QString::fromUtf8("\u0661.3.2025") << QDate();
}

void Test_conversions::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    // No locale is set here, so these rows run under whatever format the system has.
    const QDate before(1999, 9, 9);
    QDate read = before;
    QCOMPARE(TryTypedDateToDate(typed, read), date.isValid());
    QCOMPARE(read, date.isValid() ? date : before);
}

void Test_conversions::formatFileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");

    // Sizes from 1024 bytes up are divided by 1024 per step and shown with two decimals and a
    // decimal point. Smaller sizes stay in bytes, and so do the negative rows, even -2048.
    QTest::newRow("zero") << qint64(0) << "0 Byte";
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023 Byte";
    QTest::newRow("one kilobyte") << qint64(1024) << "1.00 KB";
    QTest::newRow("kilobytes") << qint64(1536) << "1.50 KB";
    // 1048575 bytes is one byte short of a megabyte, so it stays in KB: 1048575 / 1024 =
    // 1023.999..., which rounds to 1024.00 at two decimals.
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.00 KB";
    QTest::newRow("megabytes") << qint64(2621440) << "2.50 MB";
    QTest::newRow("one gigabyte") << qint64(1073741824) << "1.00 GB";
    // 5905580032 is 5.5 times 1073741824, more than a 32-bit int holds, so the size must be
    // handled in 64 bits.
    QTest::newRow("gigabytes beyond 32 bits") << qint64(5905580032) << "5.50 GB";
    QTest::newRow("negative") << qint64(-5) << "-5 Byte";
    QTest::newRow("negative kilobytes") << qint64(-2048) << "-2048 Byte";
}

void Test_conversions::formatFileSize()
{
    QFETCH(qint64, bytes);
    // A comma system is where a decimal comma could slip through.
    UseLocale(QStringLiteral("de_DE"));
    QTEST(FormatFileSize(bytes), "expected");
}

// The moc output included on the next line is needed because the Q_OBJECT test class is declared
// in this .cpp file.
MORVA_TEST_MAIN(Test_conversions)
#include "tst_conversions.moc"
