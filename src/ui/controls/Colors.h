#pragma once

#include <QColor>

// The program's own colours, shared by the main window and every dialog.

inline const QColor DialogColor(0xF1, 0xF1, 0xF1); // background of windows and panels
inline const QColor FrameColor(0xC8, 0xC8, 0xC8);  // the main window around its panels
inline const QColor AccentBlue(0x2C, 0x58, 0x9A);  // title bands, section titles, symbols
inline const QColor IncomeColor(0x00, 0x59, 0x00);
inline const QColor ExpenseColor(0xB7, 0x00, 0x00);
inline const QColor BalanceColor(0x1F, 0x53, 0xA0);
inline const QColor LineColor(0xAD, 0xAD, 0xAD); // borders and separator lines

// Entries of lists and rows of the booking list.
inline const QColor SelectedFocusedColor(0xCD, 0xE6, 0xF7); // selected while its list has the focus
inline const QColor SelectedColor(0xDA, 0xDA, 0xDA);        // selected in a list without the focus
inline const QColor CurrentRowColor(0xE1, 0xE1, 0xE1);      // current booking while the list has no focus
inline const QColor AlternateRowColor(0xEC, 0xF5, 0xFC);    // every other booking
inline const QColor PendingTextColor(0x61, 0x61, 0x61);     // bookings noted in advance
inline const QColor EntrySeparatorFocusedColor(0xAD, 0xAE, 0xB0); // around an entry selected with focus
inline const QColor EntrySeparatorColor(0xD4, 0xD4, 0xD4);
