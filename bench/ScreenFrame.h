#pragma once

class QWidget;

// What a user waits for ends when the frame is on the screen: the window's pending repaints
// have run, its backing store has been flushed, and the X server has drawn what it was sent.

// Handles what the last change posted, its repaints included, and waits until the X server has
// taken in the flushed frame. Off X (the offscreen platform) only the posted events run.
void ShowFrame();
// Waits until the X server has handled every request sent so far; nothing off X.
void SyncWithX();
// Waits until the window system has made the window the active one, at most five seconds;
// false when it did not. Each event is looked at as it comes: a test's wait sleeps in steps of
// 10 ms and would add up to one step to a start-up.
bool WaitUntilActive(QWidget &window);
// Processor milliseconds that this process (every thread) and the X server named by
// MORVA_BENCH_XSERVER (its process id) have spent since an arbitrary start: the work it takes
// to put a frame on the screen, which the other processes of a loaded machine do not inflate
// as they inflate wall time.
double ScreenCpuMs();
