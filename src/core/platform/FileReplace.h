#pragma once

#include <QString>

// Puts a new file, written beside its target, in the target's place so that the target is at
// every moment either the old file or the new one whole: the new file is flushed to disk, renamed
// over the target in one step (atomic on POSIX file systems) and the folder entry is flushed.
// On failure the new file is removed, the target stays as it was and error (when given) says why.
bool ReplaceFile(const QString &newFile, const QString &target, QString *error = nullptr);
