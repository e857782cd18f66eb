#pragma once

#include <QString>
#include <QStringList>

// What the check of a database file finds.
enum class TDatabaseCheck {
    Sound,     // opens, passes SQLite's quick integrity check and holds every table asked for
    Foreign,   // a sound database that lacks one of the tables
    Damaged,   // opens, but fails the integrity check
    NotOpened, // does not read as a database with the password given (or as a plain one)
};

// Encrypts and decrypts one SQLite database file in place with SQLCipher. Database and Password
// say which file and which codec password the next call uses; the codec password is "aes-128:"
// followed by the key (the passphrase SQLCipher derives the AES-128 key from).
//
// Encrypting and decrypting write the new form of the database to a file beside the old one and
// rename it over the old one, so that the file is at every moment either the old or the new one
// whole. The new file and its journal never have wider permissions than owner read and write,
// nor wider than the old file's. A temporary file that a killed run left behind is removed by
// the next change, and by RemoveEncryptionLeftovers.
//
// Decrypting copies the pages as they are, so the plain file keeps the 48 bytes the codec
// reserves at the end of every page (still an ordinary SQLite file); encrypting such a file
// copies pages too, as does encrypting a file CreateDatabaseFile made. A plain file without them
// (one of an older version, or one another program made) is encrypted by rebuilding its tables
// and indexes row by row.
class TFDSQLiteSecurity {
public:
    QString Database;
    QString Password;

    // Encrypts the plain file with the password; throws EDatabaseError on failure (also when
    // the file is not a plain database or the key is empty).
    void SetPassword();
    // Decrypts the encrypted file with the password; throws EDatabaseError on failure, also
    // for a wrong password.
    void RemovePassword();
    // "<unencrypted>" for a plain file, the cipher's name ("aes-128-cbc") when the password
    // opens the file, "<encrypted>" otherwise (also for a file that is no database). Throws
    // EDatabaseError when the file cannot be read at all.
    QString CheckEncryption();

    // Writes a copy of the plain database into a new file beside copyFile, encrypted with the
    // password (plain when the codec password names no key), and renames it over copyFile once
    // it is complete and flushed: copyFile is at every moment the old copy or the new one whole.
    // The database is only read, so a connection may stay open on it. Throws EDatabaseError on
    // failure, leaving copyFile as it was.
    void CopyDatabase(const QString &copyFile);
    // Opens the file with the password (as a plain file when the codec password names no key)
    // and checks it against the tables. Throws EDatabaseError when the file cannot be read at all.
    TDatabaseCheck CheckDatabase(const QStringList &tables);
};

// The temporary file beside target that a change of target is written to before it takes
// target's place; RemoveEncryptionLeftovers removes it.
QString TemporaryFileName(const QString &target);

// Removes the temporary files ("<database file name>.crypt-<process id>" and their journals) that
// an encryption or decryption killed midway left beside the database file.
void RemoveEncryptionLeftovers(const QString &databaseFile);

// Creates an empty plain database with the codec's page layout (4096-byte pages, 48 reserved
// bytes each): an ordinary SQLite file whose first encryption copies pages. The file must not
// exist; throws EDatabaseError on failure, leaving none.
void CreateDatabaseFile(const QString &path);
