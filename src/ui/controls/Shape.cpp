/*
 * Draws the widget as a rectangle in the brush colour inside a one-pixel outline in the pen
 * colour, and shows its hint as a tooltip.
 */
#include "ui/controls/Shape.h"

#include <QPainter>

TShape::TShape(QWidget *parent, const char *name, const QColor &brush, const QColor &pen)
    : QWidget(parent), FBrushColor(brush), FPenColor(pen)
{
    setObjectName(QString::fromLatin1(name));
}

void TShape::SetPenColor(const QColor &value)
{
    if (FPenColor == value)
        return;
    FPenColor = value;
    update();
}

void TShape::SetHint(const QString &value)
{
    FHint = value;
    // Only the tooltip gets plain line feeds; FHint keeps the CR LF breaks as given.
    setToolTip(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pen colour fills the whole rect and the brush then covers it shrunk by one pixel per
    // side, leaving the outline.
    painter.fillRect(rect(), FPenColor);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), FBrushColor);
}
