#include "data/Unit_Func.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The system settings with what the conversions derive from them, built once for each
// change, since lists convert the amount and date of every row.
struct TSystemSettings {
    QLocale Locale;
    QString DecimalPoint;
    QRegularExpression Number;   // a plain number with DecimalPoint
    QString ShortDateFormat;     // for writing dates
    QString ShortDateReadFormat; // for reading them
};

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
    settings.Number.setPattern(QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$")
                                   .arg(QRegularExpression::escape(settings.DecimalPoint)));
    settings.ShortDateFormat = FourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    settings.ShortDateReadFormat = LenientDayAndMonth(settings.ShortDateFormat);
    return settings;
}

TSystemSettings &Settings()
{
    static TSystemSettings settings = MakeSettings(QLocale::system());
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

bool ReadNumber(const QString &text, double &value) { return TryStrToFloat(ToLocalDecimal(text), value); }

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

// FormatFloat for one section of "0" and "#" placeholders, under German settings.
QString FormatFloatDE(double value, const QString &mask)
{
    const qsizetype point = mask.indexOf(u'.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    const int decimals = int(fractionMask.count(u'0'));
    const int minDigits = int(integerMask.count(u'0'));

    QString fixed = FixedText(value, decimals);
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

// The system's short date format first, then the stored form yyyy-mm-dd.
QDate ReadDateText(const QString &text)
{
    const QDate date = ReadDate(text, Settings().ShortDateReadFormat);
    return date.isValid() ? date : ReadDate(text, QStringLiteral("yyyy-M-d"));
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
    double value = 0;
    if (!ReadNumber(text, value))
        return QString();
    return FixedText(value, decimals).replace(u'.', u',').rightJustified(width, u' ');
}

QString CalcAmount(const QString &a, const QString &b, int op, int width)
{
    double x = 0;
    double y = 0;
    if (!ReadNumber(a, x) || !ReadNumber(b, y))
        return QString();
    const double result = op == 1 ? x * y : op == 2 ? x - y : x + y;
    if (!std::isfinite(result))
        return QString(); // an overflow is no amount
    return FixedText(result, 2).replace(u'.', Settings().DecimalPoint).rightJustified(width, u' ');
}

QString FormatAmountDE(const QString &text, const QString &mask)
{
    double value = 0;
    if (!ReadNumber(text, value))
        return QString();
    return FormatFloatDE(value, mask);
}

bool TryDateTextToLocal(const QString &text, QString &local)
{
    const QDate date = ReadDateText(text);
    if (!date.isValid())
        return false;
    local = Settings().Locale.toString(date, Settings().ShortDateFormat);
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
