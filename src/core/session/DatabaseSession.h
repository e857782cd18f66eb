#pragma once

#include "core/accounts/BalancesPrefetch.h"
#include "core/bookings/BuchungenSearch.h"
#include "core/data/ZDatabase.h"
#include "core/safety/DatabaseBackup.h"
#include "core/safety/SQLiteSecurity.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What a start finds at the database file.
enum class TDatabaseFileState {
    Missing,     // no file yet: connecting creates an empty database
    Plain,       // a plain file that no password protects
    Encrypted,   // encrypted, or not readable as a plain database: the password is needed
    Unprotected, // plain, although the run before began protected and did not end normally
    Damaged,     // a plain database file by its header that does not open: no password helps
};

// The questions a session asks at the start, and its messages; the window answers them.
class TSessionUser {
public:
    // The password of an encrypted file; empty when the user gives none.
    virtual QString AskPassword() = 0;
    // The file was found plain although the run before began protected: the new password, an
    // empty one to go on without protection, or nothing when the user gave no answer.
    virtual std::optional<QString> AskProtectAgain() = 0;
    virtual void ShowError(const QString &message) = 0;
    virtual void ShowNotice(const QString &message) = 0;
    // Runs work that may take seconds, telling the user what goes on.
    virtual void RunLong(const QString &text, const std::function<void()> &work) = 0;

protected:
    ~TSessionUser() = default;
};

// The life of the database file during one run, without any window. At the start (Open):
// leftovers of a killed encryption or decryption removed, the file's state read, an encrypted
// file decrypted with the password, the connection opened with tables and indexes, and the
// balances read in the background. At the end (Close): that read finished, the connection
// closed and the file encrypted again with the password. Operations that close or reopen the
// connection in between (backup, restore, compaction) run here under the same rules: no
// background read outlives the connection it started beside, and the file is never left plain
// against its password without the mark below.
//
// The session holds the only copy of the password and overwrites it when the session closes or
// the password changes. While a password protects the file, the settings file carries a mark
// (section "DATABASE", key "Protected"), set before any plain copy reaches the disk and cleared
// when the file is left as intended at the end: a start that finds the mark beside a plain file
// knows that the run before did not end normally. A session still open when it is destroyed,
// or when the process ends through exit(), is closed in the same way, so that the file is
// encrypted again.
class TDatabaseSession {
public:
    TDatabaseSession();
    ~TDatabaseSession();
    TDatabaseSession(const TDatabaseSession &) = delete;
    TDatabaseSession &operator=(const TDatabaseSession &) = delete;

    // The database file of a data folder.
    static QString FileIn(const QString &dataFolder);

    // Names the file and, when it is plain and has its index, starts reading the balances of
    // every account at once, so that the read runs while the windows are built.
    void Begin(const QString &databaseFile);
    // The whole start on the file named by Begin; markFile is the settings file that keeps the
    // mark (empty: no mark). True when the connection is open; false when the start must end,
    // after the user was told why (nothing is said when the user gave no password). A file
    // decrypted before a later step failed is encrypted again.
    bool Open(const QString &markFile, TSessionUser &user);
    // The balances read since the start, handed over once; nothing when they must be read anew.
    std::optional<QHash<QString, QString>> TakeBalances();

    // The steps of Open, one by one. Prepare begins a session on the file: removes the
    // leftovers first, whatever the state turns out to be.
    TDatabaseFileState Prepare(const QString &fileName, const QString &markFile);
    // Decrypts the file in place with the password (trimmed); on success the password protects
    // the file from now on. False, with ErrorMessage, for a wrong password, a damaged file, too
    // little room on the disk or a mark that cannot be written: the file then stays unchanged.
    bool Decrypt(const QString &password);
    // Opens the connection and creates the missing tables and indexes; false when that fails.
    bool Connect();

    // Finishes the background read, closes the connection and encrypts the file unless it is
    // confirmed encrypted, when a password is set. False when the encryption failed or could
    // not be checked: the file may then be plain, the mark stays for the next start and
    // ErrorMessage says why. Does nothing for a session that is not open.
    bool Close();
    // Writes the backup copy of the working file into backupFolder, encrypted with the password
    // when one is set. The working file is only read: the connection stays open.
    TBackupOutcome Backup(const QString &backupFolder) const;
    // A restore from backupFolder, checked against the current password by its Prepare; the
    // caller asks the user about a copy under another password before Restore.
    std::unique_ptr<TDatabaseRestore> NewRestore(const QString &backupFolder) const;
    // Puts the copy that restore checked in place of the working file, after the background
    // read has finished and the connection is closed. Done: the connection stays closed and the
    // run ends with Close as usual, which encrypts a plain restored copy when a password is set.
    // Otherwise the working file is as it was and the connection open again.
    TBackupOutcome Restore(TDatabaseRestore &restore);
    // Compacts the file on the open connection once a background read still running has ended,
    // so that no read holds the file while it is rewritten. May run on a worker while the
    // window waits. SQLite's refusal (a statement still active, the file held by another
    // program) reaches the caller, with the file unchanged.
    void Compact();

    // The message for the user of the last failed step, German.
    QString ErrorMessage() const { return FError; }

    bool IsOpen() const { return FOpen; }
    QString DatabaseFileName() const { return FFileName; }
    // The password the file is encrypted with at the end; empty: no protection.
    const QString &DatabasePassword() const { return FPassword; }
    // Takes a new password (trimmed); an empty one removes the protection. For an unprotected
    // file this is the user's choice: until it is made, the mark outlives the session.
    void SetDatabasePassword(const QString &password);

    TZConnection &Connection() { return FConnection; }
    // The searches of the booking list, on a connection of their own that the session closes
    // before it closes, replaces, compacts or encrypts the file.
    TBuchungenSearch &Search() { return FSearch; }
    const TBuchungenSearch &Search() const { return FSearch; }
    TFDSQLiteSecurity &Security() { return FSecurity; }

private:
    bool DecryptAtStart(TSessionUser &user);
    bool EncryptAtEnd();
    bool SetMark(bool isProtected);

    TZConnection FConnection;
    TFDSQLiteSecurity FSecurity;
    TBalancesPrefetch FBalances;
    TBuchungenSearch FSearch;
    QString FFileName;
    QString FMarkFile;
    QString FPassword;
    QString FError;
    bool FOpen = false;
    // An unprotected file whose user has not yet chosen a password or none: the mark stays,
    // so that a run ended before the choice reports the file again at the next start.
    bool FUndecided = false;
    // The indexes were not built for want of room on the disk.
    bool FIndexesPostponed = false;
};
