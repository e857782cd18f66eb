#include "core/session/DatabaseSession.h"

#include "core/bookings/BuchungenSummen.h"
#include "core/data/Unit_SQL_Utils.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/SecretWipe.h"
#include "core/safety/Unit_Encrypted.h"
#include "core/settings/IniFile.h"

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
    if (FConnection.Connected())
        FConnection.Disconnect();

    bool ok = true;
    if (QFileInfo(FFileName).isFile() && !FPassword.isEmpty()
        && GetEncryptionState(FSecurity, FFileName, QString()) == Unencrypted)
        ok = EncryptDatabase(FSecurity, FFileName, FPassword);
    // A file left plain against its password, or before its user chose one or none, keeps
    // the mark, so the next start says so.
    if (ok && !FUndecided)
        SetMark(false);
    WipeSecret(FPassword);
    return ok;
}

void TDatabaseSession::SetMark(bool isProtected)
{
    if (FMarkFile.isEmpty())
        return;
    TIniFile ini(FMarkFile);
    if (ini.ReadBool(MarkSection, MarkKey, false) == isProtected)
        return;
    ini.WriteBool(MarkSection, MarkKey, isProtected);
    ini.UpdateFile();
}
