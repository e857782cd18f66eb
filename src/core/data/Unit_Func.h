#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Conversions between the stored, typed and displayed forms of amounts and dates, the same
// on every system whatever its regional settings, and small text helpers.

// The regional settings the conversions read and write under: the operating system's at
// start, replaceable so that the conversions can be checked under other settings.
QLocale SystemFormatSettings();
void SetSystemFormatSettings(const QLocale &locale);

// The trimmed text with every comma replaced by a point (the stored form of an amount).
QString CommaToPoint(const QString &text);
// The trimmed text with the decimal separator of the system settings.
QString ToLocalDecimal(const QString &text);
// Fixed-point text padded with blanks on the left to width, always with a decimal comma;
// empty when the text is not a number.
QString FormatAmount(const QString &text, int width, int decimals);
// a * b (op 1), a - b (op 2) or a + b (any other op) with two decimals and the system's
// decimal separator, padded to width; empty when an input is not a number.
QString CalcAmount(const QString &a, const QString &b, int op, int width);
// The number under German settings with a mask of the form "#,##0.00": "," before the point
// groups thousands with ".", each "0" after the point is one decimal, written after ",".
// Empty when the text is not a number.
QString FormatAmountDE(const QString &text, const QString &mask);
// The display chain of a stored amount or sum: FormatAmount (7, 2), "0,00" when that is
// empty, then FormatAmountDE with "#,##0.00"; so 1234.5 shows as 1.234,50.
QString DisplayAmount(const QString &stored);
// Read a date in the system's short format or as yyyy-mm-dd; the out value changes only on
// success. TryDateTextToLocal delivers the date in the system's short format.
bool TryDateTextToLocal(const QString &text, QString &local);
bool TryDateTextToDate(const QString &text, QDate &date);

// A date as a user types it, day, month and year in the German order: with points
// (d.m.yyyy, dd.mm.yyyy, d.m.yy) or without (ddmmyyyy, ddmmyy). A two-digit year lies in
// 1950 .. 2049. Any other text, and a day the month does not have, is no date; the out value
// changes only on success.
bool TryTypedDateToDate(const QString &text, QDate &date);

// A stored note as an edit field takes it: every line break (CR LF, CR or LF) as LF.
QString NoteToEdit(const QString &stored);
// An edited note as stored: line breaks as CR LF, the form every copy of the program writes.
// A note left as NoteToEdit showed it keeps its stored text exactly.
QString NoteToStore(const QString &edited, const QString &stored);

// Reads a whole number strictly: optional blanks around it, an optional sign, then decimal
// digits or hexadecimal digits after "$" or "0x". False when the text is no integer or does
// not fit into an int; the value changes only on success. The INI file and every stored
// integer of the database are read with it.
bool TryStrToInt(const QString &text, int &value);

// A byte count as "1.50 KB", "1023 Byte" and so on.
QString FormatFileSize(qint64 bytes);

// The notice text shown when no printer is installed.
QString NoPrinterNoticeText();
