#pragma once

#include <QString>

// Shell folder numbers the program asks for.
constexpr int CSIDL_PERSONAL = 5; // the user's documents folder
constexpr int CSIDL_APPDATA = 26; // the user's (roaming) configuration folder

// The folder's path with a trailing delimiter, or the empty text when it cannot be resolved.
QString GetSpecialFolderPath(int folder);

// Creates a folder with any missing parents; true when it exists afterwards.
bool ForceDirectories(const QString &path);

// The program's folders "Morva 1" in the documents folder (the data) and in the configuration
// folder (the settings), with a trailing delimiter; the empty text when the system folder can
// not be resolved.
QString DataFolder();
QString SettingsFolder();
