#pragma once

#include <QString>

class QWidget;

// Flags of the plain message box: button sets in the low bits, the icon flag beside them.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONWARNING = 48;
constexpr int MB_ICONINFORMATION = 64;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The application's plain message box; the caption follows the icon flag (16 "Fehlermeldung",
// 32 "Bestätigung", 48 "Hinweis", 64 "Information", otherwise none). Returns the button pressed.
int ShowMessageBox(const QString &text, int iconFlag, int flags = MB_OK);

// The notice shown when no printer is installed: as the standard information dialog, and as a
// plain box with the information icon.
void ShowNoPrinterNotice();
void ShowNoPrinterNoticeBox();

// Opens the help page of a topic number in the help window.
void ShowHelpTopic(int topic);
