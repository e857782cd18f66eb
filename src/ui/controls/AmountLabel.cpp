#include "ui/controls/AmountLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// The margin an amount leaves at either side when it takes its whole row.
constexpr int RowMargin = 8;

int TextWidth(QFont font, qreal pointSize, const QString &text, bool bold)
{
    font.setBold(bold);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TAmountLabel::TAmountLabel(QWidget *parent) : QLabel(parent) {}

void TAmountLabel::SetGivingWay(const QList<QWidget *> &widgets)
{
    FPlace = geometry();
    FGivingWay = widgets;
    // The width changes with the room taken.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
}

void TAmountLabel::FitTogether(const QList<TAmountLabel *> &labels)
{
    qreal size = 0;
    for (TAmountLabel *label : labels) {
        label->MakeRoom();
        const qreal fitting = label->FittingPointSize();
        size = size == 0 ? fitting : std::min(size, fitting);
    }
    for (TAmountLabel *label : labels) {
        label->FShownPointSize = size < QFontInfo(label->font()).pointSizeF() ? size : 0;
        label->update();
    }
}

void TAmountLabel::MakeRoom()
{
    if (!FPlace.isValid())
        return;
    // The place is worked out first and then taken in one step, so that an amount whose place
    // stays the same moves nothing and draws nothing anew.
    const int frame = width() - contentsRect().width();
    const int needed = TextWidth(font(), 0, text(), true);
    QRect place = FPlace;
    qsizetype hidden = 0;
    for (QWidget *widget : std::as_const(FGivingWay)) {
        if (needed <= place.width() - frame)
            break;
        ++hidden;
        place = QRect(QPoint(widget->x(), FPlace.top()), FPlace.bottomRight());
    }
    // Beyond them the amount takes its whole row, but for a narrow margin at either side.
    if (needed > place.width() - frame && !FGivingWay.isEmpty() && parentWidget())
        place = QRect(QPoint(RowMargin, FPlace.top()), QPoint(parentWidget()->width() - 1 - RowMargin, FPlace.bottom()));
    for (qsizetype i = 0; i < FGivingWay.size(); ++i)
        FGivingWay[i]->setVisible(i >= hidden);
    setGeometry(place);
}

qreal TAmountLabel::FittingPointSize() const
{
    const int room = contentsRect().width();
    qreal size = QFontInfo(font()).pointSizeF();
    while (size > MinimumPointSize && TextWidth(font(), size, text(), true) > room)
        size = std::max(MinimumPointSize, size - 0.25);
    return size;
}

QFont TAmountLabel::ShownFont() const
{
    QFont shown = font();
    if (FShownPointSize > 0)
        shown.setPointSizeF(FShownPointSize);
    return shown;
}

QString TAmountLabel::ShownText() const
{
    return QFontMetrics(ShownFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool TAmountLabel::ShownWhole() const
{
    const int place = FPlace.isValid() ? FPlace.width() - (width() - contentsRect().width()) : contentsRect().width();
    return QFontMetrics(font()).horizontalAdvance(text()) <= place;
}

bool TAmountLabel::event(QEvent *event)
{
    // A hint of its own wins; otherwise a shrunk, moved or cut amount shows whole in the hint.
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
