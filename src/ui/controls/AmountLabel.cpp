#include "ui/controls/AmountLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TAmountLabel::TAmountLabel(QWidget *parent) : QLabel(parent) {}

QFont TAmountLabel::ShownFont() const
{
    QFont shown = font();
    const int room = contentsRect().width();
    for (int size = QFontInfo(shown).pixelSize(); size >= MinimumPixelSize; --size) {
        shown.setPixelSize(size);
        if (QFontMetrics(shown).horizontalAdvance(text()) <= room)
            return shown;
    }
    return shown;
}

QString TAmountLabel::ShownText() const
{
    return QFontMetrics(ShownFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool TAmountLabel::ShownWhole() const
{
    return QFontMetrics(font()).horizontalAdvance(text()) <= contentsRect().width();
}

bool TAmountLabel::event(QEvent *event)
{
    // A hint of its own wins; otherwise a shrunk or cut amount shows whole in the hint.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !ShownWhole()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void TAmountLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(ShownFont());
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          ShownText(), foregroundRole());
}
