#include "core/data/GridCSV.h"

#include "core/data/StringGridData.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// The characters that Windows-1252 puts on the bytes 0x80 .. 0x9F; 0 where it has none.
constexpr char16_t HighBytes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char Windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    if (c > 0xFF) {
        for (int i = 0; i < 32; ++i) {
            if (HighBytes[i] == c)
                return char(0x80 + i);
        }
    }
    return '?';
}

// Writes the text in Windows-1252 at out, every double quote doubled, and returns the end; a
// character Windows-1252 has no byte for, a surrogate pair included, becomes one "?". Room for
// two bytes per UTF-16 unit is enough.
char *PutText(char *out, QStringView text)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *end = c + text.size();
    for (; c < end; ++c) {
        if (*c < 0x80) {
            if (*c == u'"')
                *out++ = '"';
            *out++ = char(*c);
        } else if (QChar::isHighSurrogate(*c) && c + 1 < end && QChar::isLowSurrogate(c[1])) {
            *out++ = '?';
            ++c;
        } else {
            *out++ = Windows1252Byte(*c);
        }
    }
    return out;
}

// An output buffer written through a pointer, grown ahead of each piece; far cheaper than
// appending byte by byte.
class TOutput {
public:
    explicit TOutput(qsizetype expected) : FData(expected, Qt::Uninitialized) {}
    // Makes room for size more bytes and returns where they go.
    char *Reserve(qsizetype size)
    {
        if (FUsed + size > FData.size())
            FData.resize(std::max(FData.size() * 2, FUsed + size));
        return FData.data() + FUsed;
    }
    void Commit(const char *end) { FUsed = end - FData.constData(); }
    QByteArray Take()
    {
        FData.truncate(FUsed);
        return std::move(FData);
    }

private:
    QByteArray FData;
    qsizetype FUsed = 0;
};

// Why the file could not be written, as far as the folder and the file tell.
QString FailureReason(const QString &fileName, QFileDevice::FileError fileError)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(folder);
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        return errno == EROFS
            ? QStringLiteral("Der Ordner \"%1\" liegt auf einem schreibgeschützten Laufwerk.").arg(folder)
            : QStringLiteral("In den Ordner \"%1\" darf nicht geschrieben werden.").arg(folder);
    }
    if (file.isDir())
        return QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
    if (file.exists() && ::access(QFile::encodeName(fileName).constData(), W_OK) != 0)
        return QStringLiteral("Die vorhandene Datei ist schreibgeschützt.");
    if (fileError == QFileDevice::WriteError)
        return QStringLiteral("Die Daten konnten nicht vollständig geschrieben werden; "
                              "vielleicht ist der Datenträger voll.");
    return QStringLiteral("Die Datei konnte nicht angelegt werden.");
}

} // namespace

QByteArray GridAsCSV(const TStringGridData &grid)
{
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    TOutput out(qsizetype(rows) * cols * 16);
    for (int r = 0; r < rows; ++r) {
        const TBuchungData *booking = grid.Objects(0, r);
        for (int c = 0; c < cols; ++c) {
            const QString text = grid.Cells(c, r);
            // Quotes, sign, separator and line end: at most 6 bytes beside the text.
            char *p = out.Reserve(2 * text.size() + 6);
            *p++ = '"';
            if (r > 0 && c == CsvAmountCol && booking && booking->Art == 2)
                *p++ = '-';
            p = PutText(p, text);
            *p++ = '"';
            if (c < cols - 1)
                *p++ = ';';
            out.Commit(p);
        }
        char *p = out.Reserve(2);
        *p++ = '\r';
        *p++ = '\n';
        out.Commit(p);
    }
    return out.Take();
}

QString WithCsvExtension(const QString &fileName)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QStringLiteral(".csv");
}

bool WriteGridAsCSV(const TStringGridData &grid, const QString &fileName, QString *error)
{
    const QByteArray data = GridAsCSV(grid);
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    if (written && file.commit())
        return true;
    const QFileDevice::FileError fileError = file.error();
    file.cancelWriting();
    if (error) {
        *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2")
                     .arg(fileName, FailureReason(fileName, fileError));
    }
    return false;
}
