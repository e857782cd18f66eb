/*
 * Intercepts arrow, Home and End when the list has entries but none is selected, selecting the
 * first or last entry itself; every other key, and these keys once an entry is selected, go to
 * QListWidget unchanged.
 */
#include "ui/controls/ListBox.h"

#include <QKeyEvent>

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    // Keypad arrows carry KeypadModifier, so it is masked off to let them count as plain keys too.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && count() > 0 && selectedItems().isEmpty()) {
        int row = -1;
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_Up:
        case Qt::Key_End:
            row = count() - 1;
            break;
        default:
            break;
        }
        if (row >= 0) {
            // ClearAndSelect makes the entry current and selected in one step; setting it current
            // alone shows no mark.
            setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            scrollToItem(item(row));
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}
