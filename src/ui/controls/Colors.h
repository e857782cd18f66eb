#pragma once

#include <QColor>

// The program's own colours, shared by the main window and every dialog.

inline const QColor DialogColor(0xF1, 0xF1, 0xF1); // background of windows and panels
inline const QColor AccentBlue(0x2C, 0x58, 0x9A);  // title bands, section titles, symbols
inline const QColor IncomeColor(0x00, 0x59, 0x00);
inline const QColor ExpenseColor(0xB7, 0x00, 0x00);
inline const QColor BalanceColor(0x1F, 0x53, 0xA0);
inline const QColor LineColor(0xAD, 0xAD, 0xAD); // borders and separator lines
