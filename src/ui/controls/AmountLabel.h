#pragma once

#include <QLabel>

// A one-line label for an amount that stays readable when the amount is wider than the label:
// the font shrinks, down to a smallest size, until the text fits; a text still too wide is
// cut at the right with an ellipsis, so the leading digits always show. Whenever the text is
// not drawn whole in the label's own font, its hint shows the whole text.
class TAmountLabel : public QLabel {
    Q_OBJECT
public:
    explicit TAmountLabel(QWidget *parent = nullptr);

    // The smallest font size, in pixels, the text is shrunk to.
    static constexpr int MinimumPixelSize = 8;

    // The font and the text as drawn in the label's current width.
    QFont ShownFont() const;
    QString ShownText() const;
    // True while the text is drawn whole in the label's own font.
    bool ShownWhole() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
