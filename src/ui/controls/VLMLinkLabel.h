#pragma once

#include <QLabel>

// A text label that looks and behaves like a hyperlink: blue, hand pointer, underlined while
// the mouse is over it. A click runs the owner's handler (Click); what else happens is up to
// the kind of link. Space or Enter on the focused label clicks it as well.
class TVLMLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVLMLinkLabel(QWidget *parent = nullptr);

    // Whether the mouse is over the label.
    bool Over() const { return FOver; }
    // The owner's handler first, then the link's own action.
    void ClickLink();

signals:
    // The label's ordinary click event, for the owner.
    void Click();

protected:
    // Runs after the owner's handler; a plain link label does nothing more.
    virtual void Opened() {}

    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool FOver = false;
    bool FPressed = false;
};
