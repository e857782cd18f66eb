#pragma once

// Database files for the tests of encryption, backup and restore: a database of the program
// with awkward values, a digest of everything in it, the raw bytes of files, the entries of a
// folder, and the SQLCipher command-line tool.

#include "core/data/Unit_SQL_Utils.h"
#include "core/data/ZDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

inline const QString CliTool = QStringLiteral("/usr/bin/sqlcipher");

// Booking texts that a statement built by splicing, or a lossy copy, would change.
inline const QStringList AwkwardTexts = {
    QStringLiteral("Miete \"Mai\""),
    QStringLiteral("O'Briens Laden"),
    QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3"),
    QStringLiteral("x'; DROP TABLE Buchungen; --"),
    QStringLiteral("Umlaute äöüß €"),
    QString(),
};

// A database with the program's tables and rows bookings, padded so that the file grows.
inline void CreateDatabase(const QString &path, int rows, int padding = 0, int pageSize = 4096)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    connection.ExecuteDirect(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
    CreateTables(connection);
    connection.ExecuteDirect(QStringLiteral("PRAGMA user_version = 3"));
    connection.StartTransaction();
    TZQuery query(connection);
    query.SetText(QStringLiteral("INSERT INTO Buchungen (Buchung_ID, Konto_ID, Datum, Betrag, "
                                 "Buchungsart, Buchungstext, Bemerkung) VALUES (:ID, 'KN000001', "
                                 "'2024-05-01', :Betrag, 1, :Text, :Bemerkung)"));
    for (int i = 1; i <= rows; ++i) {
        query.ParamByName(QStringLiteral("ID"), QStringLiteral("BU%1").arg(i, 6, 10, QChar(u'0')));
        query.ParamByName(QStringLiteral("Betrag"), QStringLiteral("%1.50").arg(i));
        const QString text = AwkwardTexts[i % AwkwardTexts.size()];
        query.ParamByName(QStringLiteral("Text"), text.isNull() ? QVariant() : QVariant(text));
        query.ParamByName(QStringLiteral("Bemerkung"), QString(padding, QChar(u'a' + i % 26)));
        query.ExecSQL();
    }
    connection.Commit();
}

inline QString PragmaValue(TZConnection &connection, const QString &name)
{
    TZQuery query(connection);
    query.SetText(QStringLiteral("PRAGMA ") + name);
    query.Open();
    return query.Fields(0).AsString();
}

// Row count, user version, journal mode and a hash over the schema and every value (NULL told
// apart from empty) of a plain database.
inline QString Digest(const QString &path)
{
    TZConnection connection;
    connection.Database = path;
    connection.Connect();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    TZQuery schema(connection);
    schema.SetText(QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY name"));
    schema.Open();
    for (schema.First(); !schema.Eof(); schema.Next())
        hash.addData(schema.Fields(0).AsString().toUtf8());
    TZQuery query(connection);
    query.SetText(QStringLiteral("SELECT * FROM Buchungen ORDER BY Buchung_ID"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        for (int c = 0; c < query.FieldCount(); ++c) {
            const TZField field = query.Fields(c);
            hash.addData(field.IsNull() ? QByteArray("\1") : "\2" + field.AsString().toUtf8());
        }
    }
    return QStringLiteral("%1 rows, version %2, journal %3, %4")
        .arg(query.RecordCount())
        .arg(PragmaValue(connection, QStringLiteral("user_version")),
             PragmaValue(connection, QStringLiteral("journal_mode")),
             QString::fromLatin1(hash.result().toHex()));
}

inline QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteContents(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

inline bool HasPlainHeader(const QString &path)
{
    return Contents(path).left(16) == QByteArray("SQLite format 3\0", 16);
}

inline QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs the SQLCipher command-line tool on a file with a script on its standard input.
inline QString RunCli(const QString &file, const QString &script)
{
    QProcess process;
    process.start(CliTool, {file});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

inline QString CliCodecPragmas(const QString &password)
{
    QString quoted = password;
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("PRAGMA key='%1'; PRAGMA cipher='aes-128-cbc'; "
                          "PRAGMA cipher_page_size=4096;\n")
        .arg(quoted);
}

