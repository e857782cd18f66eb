#pragma once

#include <QString>

class QWidget;
class TStringGridData;

// The export of the booking list as a CSV file: the save dialog, the question before a file is
// replaced, the writing and the closing message or the offer to open the file.

// Asks for the target file (proposedName in the dialog), writes the grid there and, when
// askToOpen is set, offers to open the file with the desktop's program for CSV files; without
// it, a message tells that the file was saved. Returns the name of the file written, or the
// empty string when nothing was written.
QString ExportCSV(const QString &proposedName, const TStringGridData &grid, bool askToOpen,
                  QWidget *parent = nullptr);

// Writes the grid to the file, replacing a file of that name only once the new one is complete,
// under the hourglass cursor. A failure shows an error box and leaves an existing file as it
// was. With showMessage, success is reported in an information box.
bool SaveGridAsCSV(const TStringGridData &grid, const QString &fileName, bool showMessage,
                   QWidget *parent = nullptr);
