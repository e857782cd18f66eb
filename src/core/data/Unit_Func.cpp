#include "core/data/Unit_Func.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The system settings with what the conversions derive from them, built once for each
// change, since lists convert the amount and date of every row.
struct TSystemSettings {
    QLocale Locale;
    QString DecimalPoint;
    QRegularExpression Number;   // a plain number with DecimalPoint
    bool PlainDecimals = false;  // point and comma both read as the separator (see ReadPlainDecimal)
    QString ShortDateFormat;     // for writing dates
    QString ShortDateReadFormat; // for reading them
    bool IsoDatesDirect = false; // the short format cannot read yyyy-mm-dd (see ReadIsoDate)
    // The short format as day, month and year fields and literal text, when it has no other
    // fields, no quoted text and the locale writes ASCII digits; empty otherwise.
    struct TDatePart {
        char16_t Field = 0; // 'd', 'M', 'y' or 0 for Literal
        int Width = 0;
        QString Literal;
    };
    std::vector<TDatePart> ShortDateParts;
};

std::vector<TSystemSettings::TDatePart> DateParts(const QString &format, const QLocale &locale)
{
    if (locale.zeroDigit() != u"0")
        return {};
    std::vector<TSystemSettings::TDatePart> parts;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const bool dayOrMonth = (c == u'd' || c == u'M') && run <= 2;
        const bool year = c == u'y' && (run == 2 || run == 4);
        if (dayOrMonth || year) {
            parts.push_back({c.unicode(), int(run), QString()});
            i += run;
        } else if (c.isLetter() || c == u'\'' || c.unicode() >= 0x80) {
            return {};
        } else {
            if (parts.empty() || parts.back().Field != 0)
                parts.push_back({});
            parts.back().Literal += c;
            ++i;
        }
    }
    return parts;
}

// The short date format with a four-digit year. Qt gives some locales a two-digit year
// ("dd.MM.yy" for German) where the regional settings of the desktop have four
// ("dd.MM.yyyy"), and stored dates must not lose their century on the way to the screen.
QString FourDigitYear(QString format)
{
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("\\byy\\b")), QStringLiteral("yyyy"));
    return format;
}

// Reading accepts days and months of one or two digits, as typed dates often have.
QString LenientDayAndMonth(QString format)
{
    format.replace(QRegularExpression(QStringLiteral("\\bdd\\b")), QStringLiteral("d"));
    format.replace(QRegularExpression(QStringLiteral("\\bMM\\b")), QStringLiteral("M"));
    return format;
}

TSystemSettings MakeSettings(const QLocale &locale)
{
    TSystemSettings settings;
    settings.Locale = locale;
    settings.DecimalPoint = locale.decimalPoint();
    settings.PlainDecimals = settings.DecimalPoint == u"." || settings.DecimalPoint == u",";
    settings.Number.setPattern(QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$")
                                   .arg(QRegularExpression::escape(settings.DecimalPoint)));
    settings.ShortDateFormat = FourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    settings.ShortDateReadFormat = LenientDayAndMonth(settings.ShortDateFormat);
    settings.IsoDatesDirect = !settings.ShortDateReadFormat.contains(u'-');
    settings.ShortDateParts = DateParts(settings.ShortDateFormat, locale);
    return settings;
}

// The user's regional settings; a system without any (the "C" locale) gets the German ones
// the program speaks, not the C locale's "14 Sep 2021", which no column is sized for.
QLocale UserLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : system;
}

TSystemSettings &Settings()
{
    static TSystemSettings settings = MakeSettings(UserLocale());
    return settings;
}

// Strict reading of a number under the system settings: optional sign, digits with at most
// one decimal separator, optional exponent, blanks around it. Thousands separators, a second
// separator and anything else make it no number.
bool TryStrToFloat(const QString &text, double &value)
{
    QString trimmed = text.trimmed();
    if (!Settings().Number.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double result = trimmed.replace(Settings().DecimalPoint, QStringLiteral(".")).toDouble(&ok);
    if (!ok || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

// A number read from a text. A plain decimal of at most 15 digits is also kept exactly as
// +-Mantissa / 10^Scale: the double nearest to such a text has that text as its shortest
// decimal form, so rounding the exact digits gives what rounding the double's digits gives.
struct TNumber {
    double Value = 0;
    bool Exact = false;
    bool Negative = false;
    quint64 Mantissa = 0;
    int Scale = 0;
};

constexpr int MaxExactDigits = 15;
constexpr int MaxFixedDigits = 18; // 10^18 still fits in a quint64

constexpr quint64 PowerOfTen(int exponent)
{
    quint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The form of nearly every stored and typed amount: optional sign, digits with at most one
// point or comma, at most 15 digits, blanks around it. Read without the regular expression
// and the text-to-double conversion, which are the slow part of showing a list of amounts;
// anything else is left to TryStrToFloat. Only for systems whose separator is the point or
// the comma, where ToLocalDecimal makes both of them the separator.
bool ReadPlainDecimal(QStringView text, TNumber &number)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    qsizetype i = negative || text.startsWith(u'+') ? 1 : 0;
    quint64 mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > MaxExactDigits)
                return false;
            mantissa = mantissa * 10 + (c - u'0');
            if (separator)
                ++scale;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    // Both operands are exact doubles, so the quotient is the double nearest to the text.
    const double magnitude = double(mantissa) / double(PowerOfTen(scale));
    number = TNumber{negative ? -magnitude : magnitude, true, negative, mantissa, scale};
    return true;
}

bool ReadNumber(const QString &text, TNumber &number)
{
    if (Settings().PlainDecimals && ReadPlainDecimal(text, number))
        return true;
    double value = 0;
    if (!TryStrToFloat(ToLocalDecimal(text), value))
        return false;
    number = TNumber{};
    number.Value = value;
    return true;
}

// Adds one in the last digit of an unsigned decimal text, carrying to the left.
QString IncrementLastDigit(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'.')
            continue;
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// Fixed-point text with a point and no grouping. Rounds half away from zero on the value's
// shortest decimal text, as amounts are rounded by hand: 12.345 gives 12.35 where printf,
// working on the binary value 12.34499..., gives 12.34. A result of zero has no minus sign.
QString FixedText(double value, int decimals)
{
    decimals = qMax(0, decimals);
    QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    qsizetype point = digits.indexOf(u'.');
    if (point < 0) {
        point = digits.size();
        digits += u'.';
    }
    digits += QString(decimals + 1, u'0');
    const bool roundUp = digits[point + decimals + 1] >= u'5';
    digits.truncate(decimals > 0 ? point + 1 + decimals : point);
    if (roundUp)
        digits = IncrementLastDigit(digits);
    const bool isZero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    return value < 0 && !isZero ? u'-' + digits : digits;
}

// An exact number in units of its last shown decimal, rounded as FixedText rounds.
quint64 RoundedFixed(const TNumber &number, int decimals)
{
    quint64 fixed = number.Mantissa;
    if (number.Scale > decimals) {
        fixed /= PowerOfTen(number.Scale - decimals - 1);
        const bool roundUp = fixed % 10 >= 5;
        return fixed / 10 + (roundUp ? 1 : 0);
    }
    return fixed * PowerOfTen(decimals - number.Scale);
}

// FixedText of an exact number, with integer arithmetic; the same rounding.
QString FixedText(const TNumber &number, int decimals)
{
    decimals = qMax(0, decimals);
    if (!number.Exact || MaxExactDigits + decimals > MaxFixedDigits)
        return FixedText(number.Value, decimals);
    quint64 fixed = RoundedFixed(number, decimals);
    // Written from the right into a buffer, as lists do this for every row.
    const bool negative = number.Negative && fixed != 0;
    char16_t text[MaxFixedDigits + 3];
    qsizetype start = std::size(text);
    for (int i = 0; i < decimals; ++i, fixed /= 10)
        text[--start] = char16_t(u'0' + fixed % 10);
    if (decimals > 0)
        text[--start] = u'.';
    do {
        text[--start] = char16_t(u'0' + fixed % 10);
        fixed /= 10;
    } while (fixed != 0);
    if (negative)
        text[--start] = u'-';
    return QStringView(text + start, text + std::size(text)).toString();
}

// FormatFloat for one section of "0" and "#" placeholders, under German settings.
QString FormatFloatDE(const TNumber &number, const QString &mask)
{
    const qsizetype point = mask.indexOf(u'.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    const int decimals = int(fractionMask.count(u'0'));
    const int minDigits = int(integerMask.count(u'0'));

    QString fixed = FixedText(number, decimals);
    const bool negative = fixed.startsWith(u'-');
    if (negative)
        fixed.remove(0, 1);
    const qsizetype fixedPoint = fixed.indexOf(u'.');
    QString integer = fixed.left(fixedPoint < 0 ? fixed.size() : fixedPoint);
    const QString fraction = fixedPoint < 0 ? QString() : fixed.mid(fixedPoint + 1);

    if (integer == u"0")
        integer.clear();
    integer = integer.rightJustified(minDigits, u'0');
    if (integerMask.contains(u',')) {
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    QString result = negative ? u'-' + integer : integer;
    if (decimals > 0)
        result += u',' + fraction;
    return result;
}

QDate ReadDate(const QString &text, const QString &format)
{
    return Settings().Locale.toDate(text.trimmed(), format);
}

// The stored form yyyy-mm-dd exactly, without the locale's date parser, which is the slow
// part of showing a list of dates; an invalid date for any other text. Only for short formats
// without "-", which cannot read this form, so the short format's reading would fail first.
QDate ReadIsoDate(QStringView text)
{
    const auto isDigit = [text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    const auto number = [text](qsizetype from, qsizetype length) {
        int result = 0;
        for (qsizetype i = from; i < from + length; ++i)
            result = result * 10 + (text[i].unicode() - u'0');
        return result;
    };
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(i))
            return QDate();
    }
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

// The system's short date format first, then the stored form yyyy-mm-dd.
QDate ReadDateText(const QString &text)
{
    if (Settings().IsoDatesDirect) {
        const QDate iso = ReadIsoDate(QStringView(text).trimmed());
        if (iso.isValid())
            return iso;
    }
    const QDate date = ReadDate(text, Settings().ShortDateReadFormat);
    return date.isValid() ? date : ReadDate(text, QStringLiteral("yyyy-M-d"));
}

bool IsDigitOfBase(QChar c, int base)
{
    const char ascii = c.toLatin1();
    if (ascii >= '0' && ascii <= '9')
        return true;
    return base == 16 && ((ascii >= 'a' && ascii <= 'f') || (ascii >= 'A' && ascii <= 'F'));
}

// The date in the short format. A list writes a date on every row, so a format of plain
// fields is written by hand with the digits the locale would write; any other format, and a
// year of other than four digits, by the locale.
QString DateToLocal(const QDate &date)
{
    const auto &parts = Settings().ShortDateParts;
    if (parts.empty() || date.year() < 1000 || date.year() > 9999)
        return Settings().Locale.toString(date, Settings().ShortDateFormat);
    QString text;
    text.reserve(16);
    for (const TSystemSettings::TDatePart &part : parts) {
        int value = 0;
        switch (part.Field) {
        case 0:
            text += part.Literal;
            continue;
        case u'd':
            value = date.day();
            break;
        case u'M':
            value = date.month();
            break;
        default:
            value = part.Width == 2 ? date.year() % 100 : date.year();
        }
        if (value >= 1000)
            text += QChar(u'0' + value / 1000);
        if (value >= 100)
            text += QChar(u'0' + value / 100 % 10);
        if (value >= 10 || part.Width >= 2)
            text += QChar(u'0' + value / 10 % 10);
        text += QChar(u'0' + value % 10);
    }
    return text;
}

} // namespace

QLocale SystemFormatSettings() { return Settings().Locale; }

void SetSystemFormatSettings(const QLocale &locale) { Settings() = MakeSettings(locale); }

QString CommaToPoint(const QString &text) { return text.trimmed().replace(u',', u'.'); }

QString ToLocalDecimal(const QString &text)
{
    if (Settings().DecimalPoint == u".")
        return text.trimmed().replace(u',', u'.');
    return text.trimmed().replace(u'.', u',');
}

QString FormatAmount(const QString &text, int width, int decimals)
{
    TNumber number;
    if (!ReadNumber(text, number))
        return QString();
    return FixedText(number, decimals).replace(u'.', u',').rightJustified(width, u' ');
}

namespace {

// An amount in cents as "#,##0.00" writes it under German settings: thousands grouped with
// ".", two decimals after ",".
QString GroupedCentsDE(bool negative, quint64 cents)
{
    char16_t text[2 * MaxFixedDigits];
    qsizetype start = std::size(text);
    text[--start] = char16_t(u'0' + cents % 10);
    text[--start] = char16_t(u'0' + cents / 10 % 10);
    text[--start] = u',';
    quint64 integer = cents / 100;
    for (int digit = 0;; ++digit, integer /= 10) {
        if (digit > 0 && digit % 3 == 0)
            text[--start] = u'.';
        text[--start] = char16_t(u'0' + integer % 10);
        if (integer < 10)
            break;
    }
    if (negative)
        text[--start] = u'-';
    return QStringView(text + start, text + std::size(text)).toString();
}

} // namespace

QString DisplayAmount(const QString &stored)
{
    // The plain decimal of nearly every stored amount is written at once. Its rounded text
    // reads back as the same exact number while it has at most MaxExactDigits digits, so the
    // chain below would give the same text.
    TNumber number;
    if (ReadNumber(stored, number) && number.Exact) {
        const quint64 cents = RoundedFixed(number, 2);
        if (cents < PowerOfTen(MaxExactDigits))
            return GroupedCentsDE(number.Negative && cents != 0, cents);
    }
    QString amount = FormatAmount(stored, 7, 2);
    if (amount.isEmpty())
        amount = QStringLiteral("0,00");
    return FormatAmountDE(amount, QStringLiteral("#,##0.00"));
}

QString CalcAmount(const QString &a, const QString &b, int op, int width)
{
    TNumber first;
    TNumber second;
    if (!ReadNumber(a, first) || !ReadNumber(b, second))
        return QString();
    const double x = first.Value;
    const double y = second.Value;
    const double result = op == 1 ? x * y : op == 2 ? x - y : x + y;
    if (!std::isfinite(result))
        return QString(); // an overflow is no amount
    return FixedText(result, 2).replace(u'.', Settings().DecimalPoint).rightJustified(width, u' ');
}

QString FormatAmountDE(const QString &text, const QString &mask)
{
    TNumber number;
    if (!ReadNumber(text, number))
        return QString();
    return FormatFloatDE(number, mask);
}

bool TryDateTextToLocal(const QString &text, QString &local)
{
    const QDate date = ReadDateText(text);
    if (!date.isValid())
        return false;
    local = DateToLocal(date);
    return true;
}

bool TryDateTextToDate(const QString &text, QDate &date)
{
    const QDate result = ReadDateText(text);
    if (!result.isValid())
        return false;
    date = result;
    return true;
}

bool TryTypedDateToDate(const QString &text, QDate &date)
{
    static const QRegularExpression withPoints(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{2}|[0-9]{4})$"));
    static const QRegularExpression withoutPoints(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2}|[0-9]{4})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = withPoints.match(trimmed);
    if (!match.hasMatch())
        match = withoutPoints.match(trimmed);
    if (!match.hasMatch())
        return false;
    int year = match.captured(3).toInt();
    if (match.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate result(year, match.captured(2).toInt(), match.captured(1).toInt());
    if (!result.isValid())
        return false;
    date = result;
    return true;
}

QString NoteToEdit(const QString &stored)
{
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString NoteToStore(const QString &edited, const QString &stored)
{
    const QString lines = NoteToEdit(edited);
    if (lines == NoteToEdit(stored))
        return stored;
    return QString(lines).replace(u'\n', QStringLiteral("\r\n"));
}

QString FormatFileSize(qint64 bytes)
{
    constexpr qint64 GB = 1073741824;
    constexpr qint64 MB = 1048576;
    constexpr qint64 KB = 1024;
    if (bytes / GB > 0)
        return FixedText(double(bytes) / GB, 2) + QStringLiteral(" GB");
    if (bytes / MB > 0)
        return FixedText(double(bytes) / MB, 2) + QStringLiteral(" MB");
    if (bytes / KB > 0)
        return FixedText(double(bytes) / KB, 2) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" Byte");
}

QString NoPrinterNoticeText()
{
    return QStringLiteral("Es wurde kein Drucker gefunden! Ohne Drucker können Probleme während der "
                          "Programmausführung auftreten.\n\nBitte öffnen Sie über das "
                          "Windows-Startmenü den Dialog \"Geräte und Drucker\" und legen Sie ein "
                          "Gerät als Standarddrucker fest. Sind keine Geräte vorhanden, können Sie "
                          "einen kostenlosen Druckertreiber wie z.B. \"doPDF free PDF\" installieren "
                          "und das Problem beheben.");
}

bool TryStrToInt(const QString &text, int &value)
{
    QStringView digits = QStringView(text).trimmed();
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits = digits.sliced(1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.sliced(1);
    } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.sliced(2);
    }
    // Qt's conversion would also take a second sign or blanks here; a strict integer does not.
    const auto isDigit = [base](QChar c) { return IsDigitOfBase(c, base); };
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    const qlonglong number = negative ? -magnitude : magnitude;
    if (!ok || number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}
