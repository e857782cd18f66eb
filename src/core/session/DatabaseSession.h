#pragma once

#include "core/data/ZDatabase.h"
#include "core/safety/SQLiteSecurity.h"

#include <QString>

// What a start finds at the database file.
enum class TDatabaseFileState {
    Missing,     // no file yet: connecting creates an empty database
    Plain,       // a plain file that no password protects
    Encrypted,   // encrypted, or not readable as a plain database: the password is needed
    Unprotected, // plain, although the run before began protected and did not end normally
};

// The life of the database file during one run, without any window. At the start: leftovers of
// a killed encryption or decryption removed, the file's state read, an encrypted file decrypted
// with the password, the connection opened and the tables created. At the end: the connection
// closed and the file encrypted again with the password. The session reports outcomes; asking
// the user and showing messages is the caller's part.
//
// The session holds the only copy of the password and overwrites it when the session closes or
// the password changes. While a password protects the file, the settings file carries a mark
// (section "DATABASE", key "Protected"), cleared when the file is left as intended at the end:
// a start that finds the mark beside a plain file knows that the run before did not end normally.
// A session still open when it is destroyed, or when the process ends through exit(), is closed
// in the same way, so that the file is encrypted again.
class TDatabaseSession {
public:
    TDatabaseSession();
    ~TDatabaseSession();
    TDatabaseSession(const TDatabaseSession &) = delete;
    TDatabaseSession &operator=(const TDatabaseSession &) = delete;

    // Begins a session on the file; markFile is the settings file that keeps the mark (empty: no
    // mark). Removes the leftovers first, whatever the state turns out to be.
    TDatabaseFileState Prepare(const QString &fileName, const QString &markFile);
    // Decrypts the file in place with the password (trimmed); on success the password protects
    // the file from now on. False for a wrong password or a damaged file, which stays unchanged.
    bool Decrypt(const QString &password);
    // Opens the connection and creates the missing tables; false when that fails.
    bool Connect();

    // Closes the connection and encrypts the plain file when a password is set. False when the
    // encryption failed: the file is then plain and the mark stays for the next start. Does
    // nothing for a session that is not open.
    bool Close();

    bool IsOpen() const { return FOpen; }
    QString DatabaseFileName() const { return FFileName; }
    // The password the file is encrypted with at the end; empty: no protection.
    const QString &DatabasePassword() const { return FPassword; }
    // Takes a new password (trimmed); an empty one removes the protection. For an unprotected
    // file this is the user's choice: until it is made, the mark outlives the session.
    void SetDatabasePassword(const QString &password);

    TZConnection &Connection() { return FConnection; }
    TFDSQLiteSecurity &Security() { return FSecurity; }

private:
    void SetMark(bool isProtected);

    TZConnection FConnection;
    TFDSQLiteSecurity FSecurity;
    QString FFileName;
    QString FMarkFile;
    QString FPassword;
    bool FOpen = false;
    // An unprotected file whose user has not yet chosen a password or none: the mark stays,
    // so that a run ended before the choice reports the file again at the next start.
    bool FUndecided = false;
};
