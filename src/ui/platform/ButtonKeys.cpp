/*
 * Installs an event filter that turns Return or Enter on a push button into a click.
 */
#include "ui/platform/ButtonKeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class TEnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (button->isEnabled())
            button->click();
        // Consumed whether or not the button is enabled.
        return true;
    }
};

} // namespace

// The filter is a child of the button and is deleted with it.
void MakeEnterPressButton(QPushButton *button) { button->installEventFilter(new TEnterPressesButton(button)); }
