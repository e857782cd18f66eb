#pragma once

#include <QByteArray>
#include <QString>

// The program's version as the version file on the maker's web server is compared with, and
// as it is shown.
inline const QString ProgramVersion = QStringLiteral("1.2.8");
inline const QString ProgramVersionText = QStringLiteral("1.2.8 (64-bit)");

// The version file: line 1 holds the version number of the current release, all further
// lines are its release notes. Lines end with CR LF, LF or CR; a line break at the very end
// starts no further line, so an empty text has no line at all.
struct TVersionFile {
    bool HasVersionLine = false;
    // Line 1 without leading and trailing blanks; empty when there is no line.
    QString Version;
    // Lines 2 to the end, joined with LF; empty for a file of one line.
    QString Notes;

    // Exact text comparison: any other number, an older one too, is a different version.
    bool IsDifferentVersion() const { return Version != ProgramVersion; }
};

TVersionFile ParseVersionFile(const QString &text);

// The text of a reply body, decoded by the character set its Content-Type header names;
// ISO-8859-1 when it names none, or one that is not known.
QString DecodeReplyText(const QByteArray &body, const QByteArray &contentType);
