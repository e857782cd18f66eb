/*
 * Resolves the user's documents and configuration folders through QStandardPaths, each with
 * exactly one trailing slash, and builds the program's "Morva 1" folders inside them. A folder
 * that cannot be resolved yields the empty text at every step.
 */
#include "core/platform/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

QString GetSpecialFolderPath(int folder)
{
    QString path;
    // Any other folder number leaves path empty, so the caller gets the empty text.
    switch (folder) {
    case CSIDL_PERSONAL:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case CSIDL_APPDATA:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    default:
        break;
    }
    if (path.isEmpty())
        return QString();
    // cleanPath drops a trailing slash, so "/home/u/Documents/" becomes "/home/u/Documents" and
    // then gets one slash back.
    return QDir::cleanPath(path) + u'/';
}

bool ForceDirectories(const QString &path)
{
    // The isDir check makes sure a folder stands at the path afterwards.
    return !path.isEmpty() && QDir().mkpath(path) && QFileInfo(path).isDir();
}

namespace {

QString ProgramFolderIn(int folder)
{
    const QString parent = GetSpecialFolderPath(folder);
    // An unresolved parent stays empty rather than turning into the relative path "Morva 1/".
    return parent.isEmpty() ? QString() : parent + QStringLiteral("Morva 1/");
}

} // namespace

QString DataFolder() { return ProgramFolderIn(CSIDL_PERSONAL); }

QString SettingsFolder() { return ProgramFolderIn(CSIDL_APPDATA); }
