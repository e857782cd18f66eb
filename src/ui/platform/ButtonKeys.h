#pragma once

class QPushButton;

// Enter on the focused button presses that button, as Space does. Meant for buttons that are
// no auto-default buttons (Enter in a field must not press the first of them): without it, a
// dialog passes Enter on to its default button, or lets it go unanswered when there is none.
void MakeEnterPressButton(QPushButton *button);
