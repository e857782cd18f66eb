/*
 * Turns the raw reply bytes into text by the charset of the Content-Type header, then splits that
 * text into the version line and the release notes.
 */
#include "core/update/VersionFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

TVersionFile ParseVersionFile(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // An empty text splits into one empty element, which is removed here, so it ends with no lines
    // and HasVersionLine stays false.
    if (lines.constLast().isEmpty())
        lines.removeLast();

    TVersionFile file;
    if (lines.isEmpty())
        return file;
    file.HasVersionLine = true;
    file.Version = lines.takeFirst().trimmed();
    file.Notes = lines.join(u'\n');
    return file;
}

QString DecodeReplyText(const QByteArray &body, const QByteArray &contentType)
{
    static const QRegularExpression charsetParameter(QStringLiteral("(?:^|;)\\s*charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    // For "text/plain; charset=\"utf-8\"" the group captures utf-8, without quotes or blanks.
    const QRegularExpressionMatch match = charsetParameter.match(QString::fromLatin1(contentType));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}
