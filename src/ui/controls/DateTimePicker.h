#pragma once

#include <QDateEdit>

// The date field of the program's windows. A date is typed in the German order, day, month,
// year, with or without points, over the whole field or section by section. What is typed is
// taken as one date when the typing ends (the year is complete, Enter, leaving the field, a
// step or a shortcut), so a day is never fitted to a month or year still to be typed; a date
// that does not exist is refused: the field shows its date again and says why. Tab and
// Shift+Tab leave the field; Left and Right move between day, month and year; Up and Down
// step the selected section; Esc drops what is being typed and goes on to the window. The
// calendar drops down on a click on the arrow, Alt+Down or F4; in it the arrows choose a
// day, Enter takes it and Esc closes it without a change.
class TDateTimePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    // Takes the date being typed. False when a typed date was refused, now or since the last
    // key that changed the field: the field then takes the focus and shows the reason again,
    // and the command that would use the date shown stops. Each refusal answers false once.
    bool TakeTypedDate();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void TypeDigit(QChar digit);
    void TypeSeparator();
    void TypeBackspace();
    void SelectSection(int section);
    void ShowTyped();
    // Takes the typed date; false when it was refused.
    bool FinishTyping();
    void CancelTyping();
    bool TakeDateText(const QString &text);
    void ShowRefusal();
    void DropDownCalendar();
    void KeepDateWhileChoosing();

    bool FTyping = false;
    bool FRefused = false;
    QString FRefusedText; // the date refused, as typed
    int FSection = 0;     // 0 day, 1 month, 2 year
    bool FFresh = true;   // the next digit starts the section anew
    QString FTyped[3];    // the digits typed into day, month and year
};
