#pragma once

#include "core/settings/Settings.h"

#include <QString>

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
    QString UpdateHost = DefaultUpdateHost;

    TConfigSettings Config() const { return *this; }
    void SetConfig(const TConfigSettings &settings) { TConfigSettings::operator=(settings); }

    // The settings as read from the settings file, and back with the window's placement.
    void SetSettings(const TSettings &settings)
    {
        BackupPath = settings.BackupPath;
        BackupDate = settings.BackupDate;
        SetConfig(settings.Config);
        PrinterIndex = settings.PrinterIndex;
        UpdateHost = settings.UpdateHost;
    }
    TSettings Settings(const TWindowPlacement &window) const
    {
        return TSettings{window, BackupPath, BackupDate, Config(), PrinterIndex, UpdateHost};
    }

    // Every value back to that of a first start (tests begin from here).
    void Reset() { *this = TProgramState(); }
};

inline TProgramState &Var()
{
    static TProgramState state;
    return state;
}
