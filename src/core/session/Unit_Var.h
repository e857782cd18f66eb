#pragma once

#include <QString>

// The maker's web server, which holds the version file of the update check.
inline const QString DefaultUpdateHost = QStringLiteral("www.velmora.de");

// The settings the options dialog edits, with their first-start values.
struct TConfigSettings {
    bool ModsColor = true;
    bool SumColors = true;
    bool CommentCol = true;
    bool AutoSize = false;
    int LimitCount = 5000;
    bool PrintHeader = true;
    bool PrintDate = true;
};

// The program-wide state shared by the main window and its dialogs, in one object reached
// through Var(): folders and file names, the settings (read from and written to the settings
// file, see core/settings/Settings.h) and the account shown. Read and written on the
// user-interface thread only. Folder paths end with a path delimiter. The password of the
// database file is not kept here: the database session holds its one copy.
class TProgramState : public TConfigSettings {
public:
    QString ProgramDir;
    QString SettingsDir;
    QString DataDir;
    QString IniFileName;
    QString HelpFileName;
    QString DatabaseFileName;
    // Account shown in the main window; empty until the user opens one.
    QString CurrentKontoID;

    // The other settings of the settings file (defaults as on a first start); those of the
    // options dialog come from TConfigSettings.
    int PrinterIndex = -1;
    QString BackupPath;
    QString BackupDate;
    // The server asked for the version file: "name" or "name:port". The settings file may name
    // another (a mirror, a test server) but never gets this written.
    QString UpdateHost = DefaultUpdateHost;

    TConfigSettings Config() const { return *this; }
    void SetConfig(const TConfigSettings &settings) { TConfigSettings::operator=(settings); }

    // Every value back to that of a first start (tests begin from here).
    void Reset() { *this = TProgramState(); }
};

inline TProgramState &Var()
{
    static TProgramState state;
    return state;
}
