#pragma once

#include <QString>

// Program-wide state shared by the main window and its dialogs. Read and written on the
// user-interface thread only. Folder paths end with a path delimiter.

inline QString ProgramDir;
inline QString SettingsDir;
inline QString DataDir;
inline QString IniFileName;
inline QString HelpFileName;
inline QString DatabaseFileName;
// Password the database file is encrypted with at the end of the run; empty: no protection.
inline QString DatabasePassword;
// Account shown in the main window; empty until the user opens one.
inline QString CurrentKontoID;

// Settings, one variable per key of the INI file (defaults as on a first start).
inline bool ModsColor = true;
inline bool SumColors = true;
inline bool CommentCol = true;
inline bool AutoSize = false;
inline int LimitCount = 5000;
inline bool PrintHeader = true;
inline bool PrintDate = true;
inline int PrinterIndex = -1;
inline QString BackupPath;
inline QString BackupDate;
