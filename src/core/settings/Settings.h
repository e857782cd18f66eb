#pragma once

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

// Reads WINDOW, BACKUP, CONFIG and PRINTER from iniFile into the settings variables and
// returns the main window's placement (defaults from the screen size; negative Left/Top -> 0).
// printerIndex: the current printer's index, or -1 when no printer is installed.
TWindowPlacement LoadSettingsFile(const QString &iniFile, const QSize &screen, int printerIndex);

// Writes them back in the order WINDOW, BACKUP, CONFIG, PRINTER; when placement.Maximized only
// WINDOW/Maximized=1 is written of WINDOW, so the placement of an earlier end stays.
void SaveSettingsFile(const QString &iniFile, const TWindowPlacement &placement);

// The same rules for any window's section (the print preview's "PREVIEW"), with its own
// default size, centred on the screen by default.
TWindowPlacement ReadWindowPlacement(const TIniFile &ini, const QString &section, const QSize &screen,
                                     const QSize &defaultSize);
void WriteWindowPlacement(TIniFile &ini, const QString &section, const TWindowPlacement &placement);
