#pragma once

#include <QString>

#include <functional>

// Runs work on a thread of its own and waits for it. When it takes longer than a moment, a
// small window with text says what the program is doing, over the window that is active (at
// start-up none is, and no other window shows it yet). An exception of work reaches the
// caller. Work done within delayMs shows no window.
void RunWithWaitWindow(const QString &text, const std::function<void()> &work, int delayMs = 300);
