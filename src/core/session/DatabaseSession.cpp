#include "core/session/DatabaseSession.h"

#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/safety/DatabaseInfo.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/SecretWipe.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QList>

#include <cstdlib>

namespace {

const QString Unencrypted = QStringLiteral("<unencrypted>");
const QString MarkSection = QStringLiteral("DATABASE");
const QString MarkKey = QStringLiteral("Protected");

// The open sessions, closed at process exit when nothing closed them before: a program that
// ends through exit() (the display connection lost, a fatal error) runs no destructors of
// objects on the stack.
QList<TDatabaseSession *> &OpenSessions()
{
    static QList<TDatabaseSession *> sessions;
    return sessions;
}

void CloseOpenSessionsAtExit()
{
    const QList<TDatabaseSession *> sessions = OpenSessions();
    for (TDatabaseSession *session : sessions)
        session->Close();
}

// Exit handlers run in the reverse order of their registration. The list exists before the
// handler is registered, so it outlives the handler; and the crypto library registers its own
// clean-up when a file is first decrypted, so the handler is registered again after each
// connect: it then runs while encryption still works. Running it twice does no harm.
void RegisterOpen(TDatabaseSession *session)
{
    QList<TDatabaseSession *> &sessions = OpenSessions();
    std::atexit(CloseOpenSessionsAtExit);
    if (!sessions.contains(session))
        sessions.append(session);
}

bool ReadMark(const QString &markFile)
{
    return !markFile.isEmpty() && TIniFile(markFile).ReadBool(MarkSection, MarkKey, false);
}

quint32 BigEndian32(const QByteArray &bytes, int at)
{
    return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 | quint32(uchar(bytes[at + 2])) << 8 |
           quint32(uchar(bytes[at + 3]));
}

// The first 100 bytes of a plain database file; empty for any other file (an encrypted one
// looks random).
QByteArray PlainHeader(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(100);
    return header.size() == 100 && header.startsWith(QByteArray("SQLite format 3", 16)) ? header : QByteArray();
}

// Whether the file is shorter than its header says. The page count in the header counts only
// when the header marks it valid (as every writer since 2010 does).
bool IsTruncated(const QString &fileName, const QByteArray &header)
{
    const quint32 sizeField = quint32(uchar(header[16])) << 8 | uchar(header[17]);
    const qint64 pageSize = sizeField == 1 ? 65536 : sizeField;
    const quint32 pages = BigEndian32(header, 28);
    const bool valid = BigEndian32(header, 92) == BigEndian32(header, 24);
    return valid && pages > 0 && QFileInfo(fileName).size() < pageSize * pages;
}

// Room a step needs beyond the copy it writes: for the journal and what the file system keeps.
qint64 Margin(qint64 size) { return size / 10 + 256 * 1024; }

bool HasRoom(const QString &fileName, qint64 needed)
{
    QStorageInfo storage(QFileInfo(fileName).absolutePath());
    return !storage.isValid() || storage.bytesAvailable() >= needed;
}

QString Folder(const QString &fileName) { return QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()); }

QString NoRoomMessage(const QString &fileName, const QString &step)
{
    return QStringLiteral("Im Ordner \"%1\" ist nicht genug Speicherplatz frei, um die Datenbank %2.")
        .arg(Folder(fileName), step);
}

} // namespace

TDatabaseSession::TDatabaseSession()
{
    FConnection.AfterConnect = [this] {
        CreateTables(FConnection);
        // Building the indexes grows the file by up to its size, and a protected file must then
        // still be encrypted at the end: without room for both they wait for a later start.
        const qint64 size = QFileInfo(FFileName).size();
        const qint64 needed = size + (FPassword.isEmpty() ? 0 : 2 * size) + Margin(size);
        FIndexesPostponed = !HasBalancesIndex(FConnection) && !HasRoom(FFileName, needed);
        if (!FIndexesPostponed) {
            CreateIndexes(FConnection);
            // At start-up the balances' read has counted the bookings already.
            CreateBuchungenSummen(FConnection, FBalances.TakeKeptSumsCurrent(FFileName));
        }
    };
}

TDatabaseSession::~TDatabaseSession()
{
    Close();
    OpenSessions().removeAll(this);
}

QString TDatabaseSession::FileIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Morva.db"));
}

void TDatabaseSession::Begin(const QString &databaseFile)
{
    FFileName = databaseFile;
    FBalances.Start(databaseFile);
}

bool TDatabaseSession::Open(const QString &markFile, TSessionUser &user)
{
    const TDatabaseFileState state = Prepare(FFileName, markFile);
    switch (state) {
    case TDatabaseFileState::Damaged:
        user.ShowError(QStringLiteral("Die Datenbankdatei \"%1\" ist beschädigt und kann nicht geöffnet werden.\r\n\r\n"
                                      "Bitte stellen Sie die Datenbank aus einer Datensicherung wieder her.")
                           .arg(QDir::toNativeSeparators(FFileName)));
        return false;
    case TDatabaseFileState::Encrypted:
        if (!DecryptAtStart(user))
            return false;
        break;
    case TDatabaseFileState::Unprotected:
        // Without an answer nothing is decided: the mark stays, and the next start asks again.
        if (std::optional<QString> password = user.AskProtectAgain()) {
            SetDatabasePassword(*password);
            WipeSecret(*password);
        }
        break;
    case TDatabaseFileState::Missing:
    case TDatabaseFileState::Plain:
        break;
    }

    // The first open of a file without the list's indexes builds them, which takes seconds on
    // a file of many bookings.
    bool connected = false;
    user.RunLong(QStringLiteral("Die Datenbank wird vorbereitet …"), [this, &connected] { connected = Connect(); });
    if (!connected) {
        user.ShowError(QStringLiteral("Verbindung zur Datenbank fehlgeschlagen!"));
        // A file decrypted a moment ago must not stay readable on disk.
        if (!Close())
            user.ShowError(FError);
        return false;
    }
    if (FIndexesPostponed)
        user.ShowNotice(NoRoomMessage(FFileName, QStringLiteral("für schnelleres Arbeiten vorzubereiten")) +
                        QStringLiteral(" Das wird beim nächsten Start nachgeholt."));
    // An encrypted file could not be read while the windows were built; it is plain now.
    if (state == TDatabaseFileState::Encrypted)
        FBalances.Start(FFileName);
    return true;
}

bool TDatabaseSession::DecryptAtStart(TSessionUser &user)
{
    QString password = user.AskPassword().trimmed();
    if (password.isEmpty())
        return false;
    bool decrypted = false;
    user.RunLong(QStringLiteral("Die Datenbank wird entschlüsselt …"),
                 [this, &password, &decrypted] { decrypted = Decrypt(password); });
    WipeSecret(password);
    if (!decrypted)
        user.ShowError(FError);
    return decrypted;
}

std::optional<QHash<QString, QString>> TDatabaseSession::TakeBalances() { return FBalances.Take(FConnection); }

TDatabaseFileState TDatabaseSession::Prepare(const QString &fileName, const QString &markFile)
{
    Close();
    FFileName = fileName;
    FMarkFile = markFile;
    FOpen = true;
    FUndecided = false;
    RegisterOpen(this);
    RemoveEncryptionLeftovers(fileName);

    if (!QFileInfo(fileName).isFile())
        return TDatabaseFileState::Missing;
    // The check comes first: reading the file rolls back what an aborted write left in it. A
    // check that fails (locked, I/O error) says nothing about the content.
    const QString state = GetEncryptionState(FSecurity, fileName, QString());
    const bool readable = state == Unencrypted;
    const QByteArray header = PlainHeader(fileName);
    if (!header.isEmpty() && !state.isEmpty() && (!readable || IsTruncated(fileName, header))) {
        // Nothing is changed on disk, the mark included.
        FUndecided = true;
        return TDatabaseFileState::Damaged;
    }
    if (!readable)
        return TDatabaseFileState::Encrypted;
    FUndecided = ReadMark(markFile);
    return FUndecided ? TDatabaseFileState::Unprotected : TDatabaseFileState::Plain;
}

bool TDatabaseSession::Decrypt(const QString &password)
{
    // The file is replaced by its plain copy: no read of it may run meanwhile.
    FBalances.Finish();
    QString trimmed = password.trimmed();
    const auto wipe = qScopeGuard([&trimmed] { WipeSecret(trimmed); });
    FError = QStringLiteral("Fehler beim Entschlüsseln der Datenbank!");
    if (trimmed.isEmpty())
        return false;
    const qint64 size = QFileInfo(FFileName).size();
    if (!HasRoom(FFileName, size + Margin(size))) {
        FError = NoRoomMessage(FFileName, QStringLiteral("zu entschlüsseln"));
        return false;
    }
    // The mark is on disk before the first plain byte is, so that a run killed during the
    // decryption leaves a start that knows.
    const bool wasMarked = ReadMark(FMarkFile);
    if (!SetMark(true) || (!FMarkFile.isEmpty() && !ReadMark(FMarkFile))) {
        FError = QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden. Die Datenbank wird "
                                "deshalb nicht entschlüsselt.")
                     .arg(QDir::toNativeSeparators(FMarkFile));
        return false;
    }
    if (!DecryptDatabase(FSecurity, FFileName, trimmed)) {
        if (!wasMarked)
            SetMark(false);
        return false;
    }
    FError.clear();
    WipeSecret(FPassword);
    FPassword = trimmed;
    return true;
}

bool TDatabaseSession::Connect()
{
    // A new file gets the codec's page layout from the start, so that encrypting it copies
    // pages. Should that fail, connecting creates an ordinary file, which encrypts all the same.
    if (!QFileInfo::exists(FFileName)) {
        try {
            CreateDatabaseFile(FFileName);
        } catch (const std::exception &) {
        }
    }
    try {
        FConnection.Database = FFileName;
        FConnection.Protocol = QStringLiteral("sqlite-3");
        FConnection.Connect();
        MapListPages(FConnection);
    } catch (const std::exception &) {
        return false;
    }
    FSearch.SetDatabase(FFileName);
    RegisterOpen(this);
    return FConnection.Connected();
}

TBackupOutcome TDatabaseSession::Backup(const QString &backupFolder) const
{
    return BackupDatabase(FFileName, backupFolder, FPassword);
}

std::unique_ptr<TDatabaseRestore> TDatabaseSession::NewRestore(const QString &backupFolder) const
{
    return std::make_unique<TDatabaseRestore>(FFileName, backupFolder, FPassword);
}

TBackupOutcome TDatabaseSession::Restore(TDatabaseRestore &restore)
{
    // No read of the working file, in the background or on the connection, may outlive its
    // replacement.
    FBalances.Finish();
    FSearch.Stop();
    FConnection.Disconnect();
    const TBackupOutcome outcome = restore.Commit();
    if (outcome != TBackupOutcome::Done)
        Connect();
    return outcome;
}

void TDatabaseSession::SetDatabasePassword(const QString &password)
{
    WipeSecret(FPassword);
    FPassword = password.trimmed();
    FUndecided = false;
    SetMark(!FPassword.isEmpty());
}

bool TDatabaseSession::Close()
{
    if (!FOpen)
        return true;
    FOpen = false;
    OpenSessions().removeAll(this);
    // A read still running in the background ends before the file is closed and encrypted.
    FBalances.Finish();
    FSearch.Stop();
    if (FConnection.Connected())
        FConnection.Disconnect();

    const bool ok = EncryptAtEnd();
    // A file left plain against its password, or before its user chose one or none, keeps
    // the mark, so the next start says so.
    if (ok && !FUndecided)
        SetMark(false);
    WipeSecret(FPassword);
    return ok;
}

void TDatabaseSession::Compact()
{
    FBalances.Finish();
    FSearch.Stop();
    CompactDatabase(FConnection);
}

bool TDatabaseSession::EncryptAtEnd()
{
    FError.clear();
    if (!QFileInfo(FFileName).isFile() || FPassword.isEmpty())
        return true;
    // Only a file confirmed encrypted stays as it is: a check that fails (locked, I/O error)
    // answers nothing, and the encryption then runs or fails on its own.
    const QString state = GetEncryptionState(FSecurity, FFileName, QString());
    if (!state.isEmpty() && state != Unencrypted)
        return true;
    const qint64 size = QFileInfo(FFileName).size();
    if (!HasRoom(FFileName, size + Margin(size))) {
        FError = NoRoomMessage(FFileName, QStringLiteral("zu verschlüsseln")) +
                 QStringLiteral(" Sie bleibt bis zum nächsten Beenden unverschlüsselt.");
        return false;
    }
    if (!EncryptDatabase(FSecurity, FFileName, FPassword)) {
        FError = QStringLiteral("Fehler beim Verschlüsseln der Datenbank!");
        return false;
    }
    return true;
}

bool TDatabaseSession::SetMark(bool isProtected)
{
    if (FMarkFile.isEmpty())
        return true;
    TIniFile ini(FMarkFile);
    if (ini.ReadBool(MarkSection, MarkKey, false) == isProtected)
        return true;
    ini.WriteBool(MarkSection, MarkKey, isProtected);
    return ini.UpdateFile();
}
