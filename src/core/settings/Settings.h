#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class TIniFile;

// A window's placement as kept in the settings file: outer size and position in screen pixels.
struct TWindowPlacement {
    bool Maximized = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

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

// The maker's web server, which holds the version file of the update check.
inline const QString DefaultUpdateHost = QStringLiteral("www.velmora.de");

// Everything the settings file keeps for the main window, with the first-start values.
struct TSettings {
    TWindowPlacement Window;
    QString BackupPath;
    QString BackupDate;
    TConfigSettings Config;
    int PrinterIndex = -1;
    // The server asked for the version file: "name" or "name:port". The settings file may name
    // another (a mirror, a test server) but never gets this written.
    QString UpdateHost = DefaultUpdateHost;
};

// Keeps a placement usable on the screens at hand (their available areas, the primary screen
// first). A size larger than the screen the window lies mostly on is reduced to that screen,
// but not below minimum, and the window moved wholly onto it; a window that would lie wholly
// or mostly off every screen is moved onto the screen it overlaps most, or onto the first one
// when it overlaps none. Without screens nothing changes.
TWindowPlacement FitWindowPlacement(TWindowPlacement placement, const QList<QRect> &screens,
                                    const QSize &minimum);

// Reads WINDOW, BACKUP, CONFIG, PRINTER and UPDATE from iniFile, the main window's placement
// with defaults from the screen size (negative Left/Top -> 0). printerIndex: the current
// printer's index, or -1 when no printer is installed.
TSettings LoadSettingsFile(const QString &iniFile, const QSize &screen, int printerIndex);

// Writes them back in the order WINDOW, BACKUP, CONFIG, PRINTER; when the window is maximised
// only WINDOW/Maximized=1 is written of WINDOW, so the placement of an earlier end stays.
void SaveSettingsFile(const QString &iniFile, const TSettings &settings);

// The same rules for any window's section (the print preview's "PREVIEW"), with its own
// default size, centred on the screen by default.
TWindowPlacement ReadWindowPlacement(const TIniFile &ini, const QString &section, const QSize &screen,
                                     const QSize &defaultSize);
void WriteWindowPlacement(TIniFile &ini, const QString &section, const TWindowPlacement &placement);
