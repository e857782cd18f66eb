#pragma once

#include "core/data/Unit_Func.h"

#include <QString>
#include <QStringList>

// A Windows INI file: "[Section]" lines and "Key=Value" lines below them. Sections and keys
// match without regard to letter case; the first of duplicate sections or keys counts; lines
// without "=" and lines beginning with ";" are skipped when reading and kept when writing.
// The file is read once at construction (a missing or unreadable file reads as empty).
// Writes change the text in memory and reach the disk in one piece through UpdateFile, which
// the destructor calls for unsaved changes; a file that can not be written is left as it was.
class TIniFile {
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // An integer in decimal or hexadecimal ("$1F", "0x1F"), with an optional sign; anything
    // else, and a missing key, give the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any value other than 0 is true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Writes use the spelling given here for the section and key, also where the file spells
    // them differently.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    // Replaces the file with the current text in one step; false when it could not be written.
    bool UpdateFile();

private:
    int FindSection(const QString &section) const;
    int FindKey(int sectionLine, const QString &key) const;
    int SectionEnd(int sectionLine) const;

    QString FFileName;
    QStringList FLines;
    bool FModified = false;
};
