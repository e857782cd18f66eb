#pragma once

#include <QColor>
#include <QWidget>

// A plain shape, as the totals panel's bars use it: a rectangle filled with its brush colour inside a one-pixel
// outline in its pen colour. Its hint may hold CR LF line breaks.
class TShape : public QWidget {
public:
    TShape(QWidget *parent, const char *name, const QColor &brush, const QColor &pen);

    QColor BrushColor() const { return FBrushColor; }
    QColor PenColor() const { return FPenColor; }
    void SetPenColor(const QColor &value);
    QString Hint() const { return FHint; }
    void SetHint(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor FBrushColor;
    QColor FPenColor;
    QString FHint;
};
