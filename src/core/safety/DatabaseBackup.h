#pragma once

#include <QString>

// Backup and restore of the database file: one copy, under the database file's own name,
// directly in a backup folder the user chooses. Neither ever leaves a half-written file in
// place of a whole one: each new file is written beside its target, flushed and renamed over it.

// How a backup or a restore ended; every outcome but Done and OtherPassword is a failure
// that left the working file and the previous copy as they were.
enum class TBackupOutcome {
    Done,
    SameFolder,         // the backup folder is the data folder
    FolderNotCreated,   // the backup folder did not exist and could not be created
    DataFolderMissing,  // the data folder does not exist
    OldCopyNotReplaced, // something that is no file stands where the copy belongs
    CopyFailed,         // the copy could not be written (folder not writable, full, gone)
    NoBackup,           // the backup folder holds no copy
    CopyDamaged,        // the copy fails SQLite's quick integrity check or is cut short
    CopyForeign,        // the copy is no database of this program
    OtherPassword,      // the copy is encrypted and the current password does not open it
    RestoreFailed,      // the copy could not be put in place of the working file
};

// Whether two folder paths name the same folder once links and relative parts are resolved;
// folders that both exist are compared by identity, so a folder reached by another spelling on
// a file system that ignores case counts as the same too.
bool IsSameFolder(const QString &a, const QString &b);

// Where the copy of databaseFile lies in backupFolder.
QString BackupFileName(const QString &backupFolder, const QString &databaseFile);

// Writes the copy of the plain database file into backupFolder (created with its parents when
// missing), encrypted with password when one is given. The working file is only read, so the
// program's connection stays open on it; the previous copy is replaced only by a complete one.
TBackupOutcome BackupDatabase(const QString &databaseFile, const QString &backupFolder,
                              const QString &password);

// Removes the temporary file that a backup killed midway left in the backup folder.
void RemoveBackupLeftovers(const QString &backupFolder, const QString &databaseFile);

// A restore in two steps, so that the caller can ask the user and close its connection in
// between: Prepare copies the backup beside the working file and checks it, Commit puts the
// checked copy in place. The working file is untouched until Commit; a restore dropped before,
// or whose Commit failed, removes its temporary copy.
class TDatabaseRestore {
public:
    // password: the current run's password (empty: none).
    TDatabaseRestore(const QString &databaseFile, const QString &backupFolder, const QString &password);
    ~TDatabaseRestore();
    TDatabaseRestore(const TDatabaseRestore &) = delete;
    TDatabaseRestore &operator=(const TDatabaseRestore &) = delete;

    // Done when the copy is a sound database of the program, plain or opened by the current
    // password; OtherPassword when it is encrypted with another one (put in place as it is, the
    // next start asks for the password it was made with); any other outcome refuses the copy.
    TBackupOutcome Prepare();
    // After Prepare answered Done or OtherPassword, with no connection open on the working file.
    TBackupOutcome Commit();

private:
    TBackupOutcome Check();

    QString FDatabaseFile;
    QString FBackupFolder;
    QString FPassword;
    QString FTempFile;
    bool FPrepared = false;
};
