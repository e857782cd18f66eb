#include "core/session/DatabaseSession.h"

#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/safety/DatabaseInfo.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/SecretWipe.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/settings/IniFile.h"

#include <QDir>
#include <QFileInfo>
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

} // namespace

TDatabaseSession::TDatabaseSession()
{
    FConnection.AfterConnect = [this] {
        CreateTables(FConnection);
        CreateIndexes(FConnection);
        CreateBuchungenSummen(FConnection);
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
        user.ShowError(QStringLiteral("Fehler beim Entschlüsseln der Datenbank!"));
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
    if (GetEncryptionState(FSecurity, fileName, QString()) != Unencrypted)
        return TDatabaseFileState::Encrypted;
    FUndecided = ReadMark(markFile);
    return FUndecided ? TDatabaseFileState::Unprotected : TDatabaseFileState::Plain;
}

bool TDatabaseSession::Decrypt(const QString &password)
{
    // The file is replaced by its plain copy: no read of it may run meanwhile.
    FBalances.Finish();
    QString trimmed = password.trimmed();
    if (trimmed.isEmpty() || !DecryptDatabase(FSecurity, FFileName, trimmed)) {
        WipeSecret(trimmed);
        return false;
    }
    WipeSecret(FPassword);
    FPassword = trimmed;
    SetMark(true);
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
    } catch (const std::exception &) {
        return false;
    }
    RegisterOpen(this);
    return FConnection.Connected();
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
    if (FConnection.Connected())
        FConnection.Disconnect();

    bool ok = true;
    if (QFileInfo(FFileName).isFile() && !FPassword.isEmpty()
        && GetEncryptionState(FSecurity, FFileName, QString()) == Unencrypted)
        ok = EncryptDatabase(FSecurity, FFileName, FPassword);
    FError = ok ? QString() : QStringLiteral("Fehler beim Verschlüsseln der Datenbank!");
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
    CompactDatabase(FConnection);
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
