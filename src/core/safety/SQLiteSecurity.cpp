#include "core/safety/SQLiteSecurity.h"

#include "core/data/ZDatabase.h"
#include "core/platform/FileReplace.h"
#include "core/safety/SecretWipe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The codec settings of every encrypted file, all stated here so that a file stays readable
// whatever defaults another SQLCipher version brings: SQLCipher 3's defaults with AES-128.
// The codec password's prefix selects the cipher; the rest is the passphrase.
constexpr char CodecPrefix[] = "aes-128:";
constexpr char CodecCipher[] = "aes-128-cbc";
constexpr int CodecKdfIter = 64000;
constexpr int CodecPageSize = 4096;
constexpr bool CodecUseHmac = true;
// Bytes the codec keeps at the end of every page: the 16-byte IV and the 20-byte HMAC-SHA1,
// rounded up to whole AES blocks.
constexpr int CodecReserve = 48;
// Milliseconds a statement waits for a file another connection has locked.
constexpr int CodecBusyTimeout = 5000;

const QString StateUnencrypted = QStringLiteral("<unencrypted>");
const QString StateEncrypted = QStringLiteral("<encrypted>");

// Schema name under which the new file is attached while it is written.
constexpr char ExportSchema[] = "morva_export";

QString CodecPragmas(const QString &schema)
{
    // The cipher comes first: choosing it sets the sizes the other settings build on.
    return QStringLiteral("PRAGMA %1.cipher = '%2';"
                          "PRAGMA %1.kdf_iter = %3;"
                          "PRAGMA %1.cipher_page_size = %4;"
                          "PRAGMA %1.cipher_use_hmac = %5;")
        .arg(schema, QLatin1String(CodecCipher))
        .arg(CodecKdfIter)
        .arg(CodecPageSize)
        .arg(QLatin1String(CodecUseHmac ? "ON" : "OFF"));
}

QByteArray KeyOf(const QString &password)
{
    const QString prefix = QLatin1String(CodecPrefix);
    if (!password.startsWith(prefix))
        throw EDatabaseError(QStringLiteral("Unbekanntes Verschlüsselungsverfahren"));
    return password.mid(prefix.size()).toUtf8();
}

// Temporary files are named "<database file name>.crypt-<process id>" beside the database, so
// that leftovers of a killed run are easy to recognise and remove.
QString TempPrefix(const QString &target)
{
    return QFileInfo(target).fileName() + QStringLiteral(".crypt-");
}


// Whether the header of a plain database states the codec's page size and reserved bytes per
// page, so that its pages can be copied into an encrypted file as they are. Files decrypted
// by page copy have this layout; new files and those of older versions have no reserved bytes.
bool HasCodecLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(21);
    if (header.size() < 21)
        return false;
    const int pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
    return pageSize == CodecPageSize && uchar(header[20]) == CodecReserve;
}

// Creates the empty temporary file with the protected permissions before SQLite writes to it;
// SQLite gives the journal beside it the same permissions. Disk space for reserveBytes is
// allocated up front, beyond the file's end so that SQLite still finds an empty file; this
// spares the file system allocating page after page. Where it cannot, the writes allocate.
void CreateTempFile(const QString &temp, int mode, qint64 reserveBytes)
{
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          mode_t(mode));
    if (fd < 0)
        throw EDatabaseError(QStringLiteral("Die Datei %1 konnte nicht angelegt werden").arg(temp));
    if (reserveBytes > 0)
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(reserveBytes));
    ::close(fd);
}

// Wipes a key however the caller leaves.
class TKeyWiper {
public:
    explicit TKeyWiper(QByteArray &key) : FKey(key) {}
    ~TKeyWiper() { WipeSecret(FKey); }
    TKeyWiper(const TKeyWiper &) = delete;
    TKeyWiper &operator=(const TKeyWiper &) = delete;

private:
    QByteArray &FKey;
};

// One SQLCipher connection to an existing file, closed however the caller leaves.
class TCodecConnection {
public:
    explicit TCodecConnection(const QString &path)
    {
        // The connection must not create the file; it may create the files it attaches.
        if (!QFileInfo(path).isFile())
            throw EDatabaseError(QStringLiteral("Die Datei %1 existiert nicht").arg(path));
        // Read-write, so that SQLite can roll back a journal an aborted write left behind.
        if (sqlite3_open_v2(path.toUtf8().constData(), &FDb,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const QString message = ErrorText();
            Close();
            throw EDatabaseError(message);
        }
        // Another reader may be rolling back what an aborted write left behind; wait for it as
        // the program's own connection does, rather than take the file for unreadable.
        sqlite3_busy_timeout(FDb, CodecBusyTimeout);
    }
    ~TCodecConnection() { Close(); }
    TCodecConnection(const TCodecConnection &) = delete;
    TCodecConnection &operator=(const TCodecConnection &) = delete;

    void Close()
    {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }

    // Keys the main database; must come before its first read.
    void SetKey(const QByteArray &key)
    {
        if (sqlite3_key(FDb, key.constData(), int(key.size())) != SQLITE_OK)
            throw EDatabaseError(ErrorText());
        Exec(CodecPragmas(QStringLiteral("main")));
    }

    // Whether the main database opens with the current key (without one: as a plain file).
    // A file whose content does not read as a database (wrong key, no database, damaged) is a
    // no; a failure to get at the file at all (locked, I/O, memory) is an error.
    bool Readable()
    {
        const int rc = sqlite3_exec(FDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                    nullptr);
        switch (rc & 0xff) {
        case SQLITE_OK:
            return true;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
            throw EDatabaseError(ErrorText());
        default:
            return false;
        }
    }

    void Exec(const QString &sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = error ? QString::fromUtf8(error) : ErrorText();
            sqlite3_free(error);
            throw EDatabaseError(message);
        }
    }

    // Runs one statement with text parameters ?1, ?2, ... bound in order; true when it gave a row.
    bool ExecBound(const QByteArray &sql, const QList<QByteArray> &params)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw EDatabaseError(ErrorText());
        int rc = SQLITE_OK;
        for (int i = 0; i < params.size() && rc == SQLITE_OK; ++i)
            rc = sqlite3_bind_text(stmt, i + 1, params[i].constData(), int(params[i].size()),
                                   SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        const QString message = ErrorText();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw EDatabaseError(message);
        return rc == SQLITE_ROW;
    }

    // Copies every page of source's main database into this connection's main database, through
    // the codecs of both: pages are decrypted when read and encrypted when written. The page
    // sizes and reserved bytes of both sides must be the same.
    void CopyPagesFrom(TCodecConnection &source)
    {
        sqlite3_backup *backup = sqlite3_backup_init(FDb, "main", source.FDb, "main");
        if (!backup)
            throw EDatabaseError(ErrorText());
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw EDatabaseError(ErrorText());
    }

    // The first column of the first row as text.
    QString TextValue(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw EDatabaseError(ErrorText());
        const int rc = sqlite3_step(stmt);
        const QString value =
            rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                             : QString();
        const QString message = ErrorText();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            throw EDatabaseError(message);
        return value;
    }

    int IntValue(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw EDatabaseError(ErrorText());
        const int rc = sqlite3_step(stmt);
        const int value = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
        const QString message = ErrorText();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            throw EDatabaseError(message);
        return value;
    }

private:
    QString ErrorText() const
    {
        return FDb ? QString::fromUtf8(sqlite3_errmsg(FDb))
                   : QStringLiteral("Die Datenbank konnte nicht geöffnet werden");
    }

    sqlite3 *FDb = nullptr;
};

// Writes the source's database into the temporary file attached to it: sqlcipher_export
// rebuilds every table and index row by row, which any page layout allows.
void ExportRows(TCodecConnection &source, const QString &temp, const QByteArray &key)
{
    const QString schema = QLatin1String(ExportSchema);
    source.ExecBound(QStringLiteral("ATTACH DATABASE ?1 AS %1 KEY ?2").arg(schema).toUtf8(),
                     {temp.toUtf8(), key});
    if (!key.isEmpty())
        source.Exec(CodecPragmas(schema));
    // The new file replaces the old one only once it is complete and flushed, so a journal
    // and flushes along the way would protect nothing: a failed export is simply removed.
    source.Exec(QStringLiteral("PRAGMA %1.journal_mode = OFF;"
                               "PRAGMA %1.synchronous = OFF;").arg(schema));
    source.Exec(QStringLiteral("SELECT sqlcipher_export('%1')").arg(schema));
    // sqlcipher_export copies schema and rows, but not the user version number.
    const int userVersion = source.IntValue("PRAGMA main.user_version");
    source.Exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(userVersion));
    source.Exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
}

// Copies the source's pages into the temporary file, encrypted with key (plain for an empty
// key); the file keeps the codec's reserved bytes either way. Page 1 travels along, and with
// it the user version number and the journal mode.
void CopyPages(TCodecConnection &source, const QString &temp, const QByteArray &key)
{
    TCodecConnection copy(temp);
    if (!key.isEmpty())
        copy.SetKey(key);
    // As for the export: the file counts only once it is complete and flushed.
    copy.Exec(QStringLiteral("PRAGMA main.journal_mode = OFF;"
                             "PRAGMA main.synchronous = OFF;"));
    copy.CopyPagesFrom(source);
}

// Writes the database of source (the file sourceFile) into a new file beside target, encrypted
// with key (plain for an empty key), closes the source and puts the new file in target's place
// with the source's protected permissions. Pages are copied as they are when both files have the
// codec's page layout (pagesFit); otherwise the rows are exported. On failure the temporary file
// is removed and target is untouched.
void WriteFile(TCodecConnection &source, const QString &sourceFile, const QString &target,
               const QByteArray &key, bool pagesFit)
{
    RemoveEncryptionLeftovers(target);
    const QString temp = TemporaryFileName(target);
    const int mode = ProtectedMode(sourceFile);
    try {
        // A page copy is as long as its source; an export's length is not known beforehand.
        CreateTempFile(temp, mode, pagesFit ? QFileInfo(sourceFile).size() : 0);
        if (pagesFit)
            CopyPages(source, temp, key);
        else
            ExportRows(source, temp, key);
        source.Close();
        QString error;
        if (!ReplaceFile(temp, target, &error, mode))
            throw EDatabaseError(error);
    } catch (...) {
        source.Close();
        RemoveEncryptionLeftovers(target);
        throw;
    }
}

} // namespace

QString TemporaryFileName(const QString &target)
{
    return QFileInfo(target).absolutePath() + u'/' + TempPrefix(target) +
           QString::number(QCoreApplication::applicationPid());
}

void RemoveEncryptionLeftovers(const QString &databaseFile)
{
    QDir folder = QFileInfo(databaseFile).absoluteDir();
    const QString prefix = TempPrefix(databaseFile);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.startsWith(prefix))
            folder.remove(name);
    }
}

void CreateDatabaseFile(const QString &path)
{
    RemoveEncryptionLeftovers(path);
    const QString plain = TemporaryFileName(path);
    // Named with the same prefix, so that a killed run's leftover is removed like the others.
    const QString layout = plain + QStringLiteral("-layout");
    const int mode = ProtectedMode(path);
    try {
        CreateTempFile(layout, mode, 0);
        CreateTempFile(plain, mode, 0);
        {
            // An empty encrypted database under a throwaway key, whose first page is copied
            // plain: only the page layout survives, and no key is needed for the result.
            TCodecConnection source(layout);
            source.SetKey(QByteArrayLiteral("layout"));
            source.Exec(QStringLiteral("PRAGMA main.user_version = 0"));
            TCodecConnection copy(plain);
            copy.CopyPagesFrom(source);
        }
        QFile::remove(layout);
        QString error;
        if (!ReplaceFile(plain, path, &error, mode))
            throw EDatabaseError(error);
    } catch (...) {
        RemoveEncryptionLeftovers(path);
        throw;
    }
}

void TFDSQLiteSecurity::SetPassword()
{
    QByteArray key = KeyOf(Password);
    const TKeyWiper wiper(key);
    if (key.isEmpty())
        throw EDatabaseError(QStringLiteral("Kein Passwort angegeben"));
    TCodecConnection source(Database);
    if (!source.Readable())
        throw EDatabaseError(QStringLiteral("Die Datei ist keine unverschlüsselte Datenbank"));
    // Read only now: the first read rolled back what an aborted write left in the file.
    WriteFile(source, Database, Database, key, HasCodecLayout(Database));
}

void TFDSQLiteSecurity::RemovePassword()
{
    QByteArray key = KeyOf(Password);
    const TKeyWiper wiper(key);
    if (key.isEmpty())
        throw EDatabaseError(QStringLiteral("Kein Passwort angegeben"));
    TCodecConnection source(Database);
    source.SetKey(key);
    if (!source.Readable())
        throw EDatabaseError(
            QStringLiteral("Das Passwort ist falsch oder die Datei ist nicht verschlüsselt"));
    // Every encrypted file has the codec's page layout, which the plain copy keeps.
    WriteFile(source, Database, Database, QByteArray(), true);
}

QString TFDSQLiteSecurity::CheckEncryption()
{
    QByteArray key = KeyOf(Password);
    const TKeyWiper wiper(key);
    if (TCodecConnection(Database).Readable())
        return StateUnencrypted;
    if (!key.isEmpty()) {
        TCodecConnection keyed(Database);
        keyed.SetKey(key);
        if (keyed.Readable())
            return QLatin1String(CodecCipher);
    }
    return StateEncrypted;
}

void TFDSQLiteSecurity::CopyDatabase(const QString &copyFile)
{
    QByteArray key = KeyOf(Password);
    const TKeyWiper wiper(key);
    TCodecConnection source(Database);
    if (!source.Readable())
        throw EDatabaseError(QStringLiteral("Die Datei ist keine unverschlüsselte Datenbank"));
    // A plain copy takes the source's page layout as it is; an encrypted one needs the codec's.
    WriteFile(source, Database, copyFile, key, key.isEmpty() || HasCodecLayout(Database));
}

TDatabaseCheck TFDSQLiteSecurity::CheckDatabase(const QStringList &tables)
{
    QByteArray key = KeyOf(Password);
    const TKeyWiper wiper(key);
    TCodecConnection connection(Database);
    if (!key.isEmpty())
        connection.SetKey(key);
    if (!connection.Readable())
        return TDatabaseCheck::NotOpened;
    try {
        // The full check, not the quick one: a copy whose index entries no longer match their
        // rows would replace a sound working file and then show wrong lists and totals. It
        // costs about a second on 100,000 bookings, behind the wait window.
        if (connection.TextValue("PRAGMA integrity_check(1)") != QLatin1String("ok"))
            return TDatabaseCheck::Damaged;
    } catch (const EDatabaseError &) {
        // A page that cannot be read at all fails the check as an error, not as a finding.
        return TDatabaseCheck::Damaged;
    }
    for (const QString &table : tables) {
        if (!connection.ExecBound("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                                  {table.toUtf8()}))
            return TDatabaseCheck::Foreign;
    }
    return TDatabaseCheck::Sound;
}
