#pragma once

// What a user waits for ends when the frame is on the screen: the window's pending repaints
// have run, its backing store has been flushed, and the X server has drawn what it was sent.

class QWidget;

// Runs the pending repaints of the widget's window and waits until the X server has taken in
// the flushed frame. Off X (the offscreen platform) only the repaints run.
void ShowFrame(QWidget &widget);
// Waits until the X server has handled every request sent so far; nothing off X.
void SyncWithX();
// Wall-clock milliseconds since an arbitrary start.
double WallMs();
