/*
 * Keeps the whole INI text as a list of lines and answers every read and write by scanning that
 * list, so comments, blank lines and unknown keys survive a rewrite. FindSection finds a header,
 * SectionEnd the next header after it, and FindKey searches only between the two; reads fall back
 * to the default whenever a lookup gives -1. Writes mark the text modified, and UpdateFile writes
 * every line back in UTF-8 with LF endings.
 */
#include "core/settings/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Only the first non-blank character decides, so "[" starts a section even without a closing
// bracket.
bool IsSectionLine(const QString &line) { return line.trimmed().startsWith(u'['); }

// "[ Name ]" gives "Name"; a missing closing bracket takes the rest of the line.
QString SectionName(const QString &line)
{
    const QString text = line.trimmed().mid(1);
    const qsizetype close = text.indexOf(u']');
    return (close < 0 ? text : text.left(close)).trimmed();
}

// The key of a "Key=Value" line; empty for comments, blank lines and lines without "=".
QString KeyName(const QString &line)
{
    const QString text = line.trimmed();
    if (text.startsWith(u';'))
        return QString();
    const qsizetype equals = text.indexOf(u'=');
    return equals < 0 ? QString() : text.left(equals).trimmed();
}

// Called only for lines whose key matched, so "=" is there; the first "=" splits, and "A=b=c"
// gives "b=c".
QString ValueOf(const QString &line) { return line.mid(line.indexOf(u'=') + 1).trimmed(); }

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark is not trimmed away, so left in place it would keep the first header from
    // being recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove(u'\r');
    FLines = text.split(u'\n');
    // Splitting always gives at least one element; a final LF leaves an empty last one, which
    // would otherwise grow into a blank line on every save.
    if (FLines.last().isEmpty())
        FLines.removeLast();
}

TIniFile::~TIniFile()
{
    if (FModified)
        UpdateFile();
}

int TIniFile::FindSection(const QString &section) const
{
    for (int i = 0; i < FLines.size(); ++i) {
        if (IsSectionLine(FLines[i]) && SameName(SectionName(FLines[i]), section))
            return i;
    }
    return -1;
}

int TIniFile::SectionEnd(int sectionLine) const
{
    // The result is the next header's index or FLines.size(), the end of a half-open range.
    int end = sectionLine + 1;
    while (end < FLines.size() && !IsSectionLine(FLines[end]))
        ++end;
    return end;
}

int TIniFile::FindKey(int sectionLine, const QString &key) const
{
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        if (SameName(KeyName(FLines[i]), key))
            return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int sectionLine = FindSection(section);
    const int keyLine = sectionLine < 0 ? -1 : FindKey(sectionLine, key);
    return keyLine < 0 ? defaultValue : ValueOf(FLines[keyLine]);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    // A missing key reads as an empty text, which is no integer, so the default is returned.
    return TryStrToInt(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default goes in as 1 or 0, so it comes back unchanged when the key is missing; "2" reads
    // true, "yes" gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line break in a value would end its line and could start a new key or section.
    QString flatValue = value;
    flatValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString keyLineText = key + u'=' + flatValue;
    FModified = true;

    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A missing section is appended at the end of the text together with its key.
        FLines << u'[' + section + u']' << keyLineText;
        return;
    }
    FLines[sectionLine] = u'[' + section + u']';
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        FLines[keyLine] = keyLineText;
        return;
    }
    // A new key goes after the section's last non-blank line, before any blank separator.
    int insertAt = SectionEnd(sectionLine);
    // With "[A]" at 0, "a=1", "" and "[B]" at 3, SectionEnd gives 3 and the blank moves insertAt
    // to 2, right after "a=1"; the bound keeps the key below its header.
    while (insertAt > sectionLine + 1 && FLines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    FLines.insert(insertAt, keyLineText);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::UpdateFile()
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString &line : std::as_const(FLines))
        data += line.toUtf8() + '\n';
    file.write(data);
    if (!file.commit())
        return false;
    // Cleared only after a successful commit, so the destructor tries again after a failed save.
    FModified = false;
    return true;
}
