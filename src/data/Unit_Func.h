#pragma once

#include <QDate>
#include <QString>

// Conversions between the stored, typed and displayed forms of amounts and dates, the same
// on every system whatever its regional settings, and small text helpers.

QString CommaToPoint(const QString &text);
QString ToLocalDecimal(const QString &text);
QString FormatAmount(const QString &text, int width, int decimals);
QString CalcAmount(const QString &a, const QString &b, int op, int width);
QString FormatAmountDE(const QString &text, const QString &mask);
bool TryDateTextToLocal(const QString &text, QString &local);
bool TryDateTextToDate(const QString &text, QDate &date);

// A byte count as "1.50 KB", "1023 Byte" and so on.
QString FormatFileSize(qint64 bytes);

// The notice text shown when no printer is installed.
QString NoPrinterNoticeText();
