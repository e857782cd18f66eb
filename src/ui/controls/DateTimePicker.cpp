#include "ui/controls/DateTimePicker.h"

#include "core/data/Unit_Func.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");
// Where day, month and year stand in DateFormat.
constexpr int SectionStart[3] = {0, 3, 6};
constexpr int SectionWidth[3] = {2, 2, 4};

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters that end a section, as people write dates.
bool IsSeparator(QChar c) { return c == u'.' || c == u',' || c == u'/' || c == u'-'; }

// Keys held with others; pressing one alone ends no typing (a digit may need Shift).
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

TDateTimePicker::TDateTimePicker(QWidget *parent) : QDateEdit(QDate::currentDate(), parent)
{
    setDisplayFormat(DateFormat);
    setCalendarPopup(true);
}

// The day chosen in the calendar with the arrows becomes the field's date only by Enter or a
// click, so that Esc leaves the date as it was. The calendar is made when it first drops down;
// made for every field at once, it would add its pictures to the style's cache with each one.
void TDateTimePicker::KeepDateWhileChoosing()
{
    if (auto *popup = findChild<QWidget *>(QStringLiteral("qt_datetimedit_calendar"), Qt::FindDirectChildrenOnly))
        disconnect(popup, SIGNAL(newDateSelected(QDate)), this, SLOT(setDate(QDate)));
}

bool TDateTimePicker::TakeTypedDate()
{
    FinishTyping();
    if (!FRefused)
        return true;
    FRefused = false;
    setFocus(); // before the reason is shown: a change of focus hides it
    ShowRefusal();
    return false;
}

bool TDateTimePicker::event(QEvent *event)
{
    // A shortcut may act on the date (Ctrl+S saves the booking): the typed date is taken first.
    if (event->type() == QEvent::ShortcutOverride && FTyping &&
        static_cast<QKeyEvent *>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        FinishTyping();
    return QDateEdit::event(event);
}

void TDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    // A refusal stands until the field takes a key of its own: a modifier held for a shortcut
    // or Enter for the dialog's default button must not let the date shown pass.
    if (!IsModifierKey(event->key()) && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        FRefused = false;
    if ((modifiers == Qt::AltModifier && event->key() == Qt::Key_Down) ||
        (modifiers == Qt::NoModifier && event->key() == Qt::Key_F4)) {
        if (FinishTyping())
            DropDownCalendar();
        return;
    }
    if (modifiers == Qt::NoModifier && text.size() == 1 && IsDigit(text[0])) {
        TypeDigit(text[0]);
        return;
    }
    if (modifiers == Qt::NoModifier && text.size() == 1 && IsSeparator(text[0])) {
        TypeSeparator();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        CancelTyping();
        TakeDateText(QApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modifiers == Qt::NoModifier) {
            const int section = qBound(0, (FTyping ? FSection : currentSectionIndex()) +
                                              (event->key() == Qt::Key_Right ? 1 : -1), 2);
            if (FTyping) {
                FSection = section;
                FFresh = true;
                ShowTyped();
            } else {
                SelectSection(section);
            }
            return;
        }
        break;
    case Qt::Key_Backspace:
        TypeBackspace();
        return;
    case Qt::Key_Delete:
        return; // a date has no empty section to leave behind
    case Qt::Key_Escape:
        // One Esc closes a dialog in this field as in every other.
        CancelTyping();
        break;
    default:
        if (IsModifierKey(event->key()))
            return;
        break;
    }
    // Every other key (Enter, the steps) works on the typed date; after a refused one it does
    // nothing, so that Enter does not close a dialog on the date shown again.
    if (FTyping && !FinishTyping())
        return;
    if (modifiers == Qt::NoModifier && !text.isEmpty() && text[0].isPrint())
        return; // no other character belongs in a date
    QDateEdit::keyPressEvent(event);
}

void TDateTimePicker::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Reached by keyboard, the field waits for a date typed from its day on.
    if (event->reason() != Qt::MouseFocusReason)
        SelectSection(0);
}

void TDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    FinishTyping();
    QDateEdit::focusOutEvent(event);
}

void TDateTimePicker::mousePressEvent(QMouseEvent *event)
{
    FinishTyping();
    QDateEdit::mousePressEvent(event);
    KeepDateWhileChoosing();
}

void TDateTimePicker::wheelEvent(QWheelEvent *event)
{
    FinishTyping();
    QDateEdit::wheelEvent(event);
}

// Tab leaves the field, as on every other control, instead of walking through its sections.
bool TDateTimePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TDateTimePicker::TypeDigit(QChar digit)
{
    if (!FTyping) {
        FTyping = true;
        // Typing over the whole field begins with the day.
        const bool all = lineEdit()->selectedText() == lineEdit()->text();
        FSection = all ? 0 : qBound(0, currentSectionIndex(), 2);
        for (QString &typed : FTyped)
            typed.clear();
        FFresh = true;
    }
    if (FFresh) {
        FTyped[FSection].clear();
        FFresh = false;
    }
    QString &typed = FTyped[FSection];
    typed += digit;
    // A day from 4 and a month from 2 on take no second digit.
    const bool full = typed.size() == SectionWidth[FSection] ||
                      (typed.size() == 1 && ((FSection == 0 && digit > u'3') || (FSection == 1 && digit > u'1')));
    if (full) {
        if (FSection == 2) {
            FinishTyping();
            return;
        }
        ++FSection;
        FFresh = true;
    }
    ShowTyped();
}

// A point ends the section typed into; after a full section it is already implied.
void TDateTimePicker::TypeSeparator()
{
    if (!FTyping || FFresh)
        return;
    if (FSection == 2) {
        FinishTyping();
        return;
    }
    ++FSection;
    FFresh = true;
    ShowTyped();
}

// Takes back the last digit typed, also across a section just left.
void TDateTimePicker::TypeBackspace()
{
    if (!FTyping)
        return;
    if (FFresh && FSection > 0) {
        --FSection;
        FFresh = FTyped[FSection].isEmpty();
    }
    if (!FFresh)
        FTyped[FSection].chop(1);
    ShowTyped();
}

void TDateTimePicker::SelectSection(int section)
{
    FSection = section;
    setSelectedSection(sectionAt(section));
}

// The typed sections over the date the field holds; the section typed into is selected.
void TDateTimePicker::ShowTyped()
{
    const QString held = date().toString(DateFormat);
    QString shown;
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            shown += u'.';
        const QString &typed = FTyped[s];
        if (typed.isEmpty())
            shown += held.mid(SectionStart[s], SectionWidth[s]);
        else
            shown += s < 2 ? typed.rightJustified(2, u'0') : typed.leftJustified(4, u'_');
    }
    // Only shown: the spin box must not read this text as its value, nor its validator fit
    // the day to the month ("31.02.2026" would turn into "28.02.2026" before the year is typed).
    const QSignalBlocker blocker(lineEdit());
    const QValidator *validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(shown);
    lineEdit()->setValidator(validator);
    lineEdit()->setSelection(SectionStart[FSection], SectionWidth[FSection]);
}

bool TDateTimePicker::FinishTyping()
{
    if (!FTyping)
        return true;
    FTyping = false;
    const QString held = date().toString(DateFormat);
    QString text;
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            text += u'.';
        text += FTyped[s].isEmpty() ? held.mid(SectionStart[s], SectionWidth[s]) : FTyped[s];
    }
    const bool taken = TakeDateText(text);
    // The next date typed begins with the day again, as after entering the field.
    SelectSection(0);
    return taken;
}

void TDateTimePicker::CancelTyping()
{
    if (!FTyping)
        return;
    FTyping = false;
    setDate(date());
    SelectSection(0);
}

bool TDateTimePicker::TakeDateText(const QString &text)
{
    QDate typed;
    if (TryTypedDateToDate(text, typed) && typed >= minimumDate() && typed <= maximumDate()) {
        FRefused = false;
        setDate(typed);
        return true;
    }
    setDate(date()); // shows the date held again
    FRefused = true;
    FRefusedText = text.trimmed();
    QApplication::beep();
    ShowRefusal();
    return false;
}

void TDateTimePicker::ShowRefusal()
{
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       QStringLiteral("%1 ist kein gültiges Datum.").arg(FRefusedText), this);
}

// Opens the calendar as a click on the drop-down arrow does.
void TDateTimePicker::DropDownCalendar()
{
    if (isReadOnly())
        return;
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
    KeepDateWhileChoosing();
}
