#pragma once

#include <QString>

// Puts a new file, written beside its target, in the target's place so that the target is at
// every moment either the old file or the new one whole: the new file gets its permissions, is
// flushed to disk, renamed over the target in one step (atomic on POSIX file systems) and the
// folder entry is flushed. mode gives the permission bits; -1 keeps the target's (a new target
// gets owner read and write only). On failure the new file is removed, the target stays as it
// was and error (when given) says why.
bool ReplaceFile(const QString &newFile, const QString &target, QString *error = nullptr, int mode = -1);

// The permission bits of a file (owner read and write when there is none).
int FileMode(const QString &path);

// The permissions a protected file and every copy of it get: the file's own, but never wider
// than owner read and write.
int ProtectedMode(const QString &path);
