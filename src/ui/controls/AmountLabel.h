#pragma once

#include <QLabel>
#include <QList>

// A one-line label for an amount that stays readable when the amount is wider than its place.
// The widgets left of it in its row (its caption, its symbol) give their room first: each one
// the amount needs is hidden and covered, and beyond them the amount takes its whole row but
// for a narrow margin. Then the font shrinks, down to 8 points, the same for
// every label fitted together, so that the amounts of a panel keep one size; a text still too
// wide is cut at the right with an ellipsis, so the leading digits and the sign always show.
// The room is measured for the bold font, so that a hover that bolds the amount moves nothing.
// Whenever the text is not drawn whole in its own place and font, its hint shows it whole.
class TAmountLabel : public QLabel {
    Q_OBJECT
public:
    explicit TAmountLabel(QWidget *parent = nullptr);

    // The smallest font size the text is shrunk to.
    static constexpr qreal MinimumPointSize = 8;

    // The widgets left of the label in its row, nearest first, that give way to a wide amount.
    // The label's place when this is called is its own place.
    void SetGivingWay(const QList<QWidget *> &widgets);
    // Fits the labels' texts as they are now; called after their texts changed.
    static void FitTogether(const QList<TAmountLabel *> &labels);

    // The font and the text as drawn in the label's current width.
    QFont ShownFont() const;
    QString ShownText() const;
    // True while the text is drawn whole in the label's own place and font.
    bool ShownWhole() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Widens the label over the widgets giving way until the bold text fits.
    void MakeRoom();
    // The largest point size, not below the smallest, at which the bold text fits.
    qreal FittingPointSize() const;

    QRect FPlace;
    QList<QWidget *> FGivingWay;
    qreal FShownPointSize = 0; // 0: the label's own size
};
