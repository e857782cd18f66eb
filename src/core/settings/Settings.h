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

// Keeps a placement usable on the screens at hand (their available areas, the primary screen
// first). A size larger than the screen the window lies mostly on is reduced to that screen,
// but not below minimum, and the window moved wholly onto it; a window that would lie wholly
// or mostly off every screen is moved onto the screen it overlaps most, or onto the first one
// when it overlaps none. Without screens nothing changes.
TWindowPlacement FitWindowPlacement(TWindowPlacement placement, const QList<QRect> &screens,
                                    const QSize &minimum);

// Reads WINDOW, BACKUP, CONFIG, PRINTER and UPDATE (the update server, never written) from
// iniFile into the settings variables and returns the main window's placement (defaults from
// the screen size; negative Left/Top -> 0).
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
