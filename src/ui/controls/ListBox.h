#pragma once

#include <QListWidget>

// A single-selection list box that a keyboard user can always select in: with no entry
// selected, Down and Home select the first entry and Up and End the last, even when the list's
// current entry (which shows no mark) already is that entry. Otherwise the keys work as usual.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
