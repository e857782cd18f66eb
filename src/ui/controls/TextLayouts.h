#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;
class QRect;

// Single-line texts laid out once and drawn from their layout afterwards: the same titles,
// numbers, dates and amounts come back on every repaint and reload, and laying a text out costs
// far more than drawing it. It starts afresh once it holds many texts of one font.
class TTextLayouts {
public:
    // Draws Text in the painter's font on one line at the top of Area, aligned left, centred or
    // right, as QPainter::drawText would, when the text has no control characters and fits the
    // area; otherwise draws nothing and returns false.
    bool DrawLine(QPainter &Painter, const QRect &Area, Qt::Alignment Align, const QString &Text);
    // The width of Text in the painter's font as QFontMetrics::horizontalAdvance counts it.
    int HorizontalAdvance(const QPainter &Painter, const QString &Text);

private:
    // A text laid out on one line as QPainter::drawText lays it out.
    struct TLine {
        QTextLayout Layout;
        qreal Width = 0;   // to the right edge of its last glyph: what must fit
        qreal Advance = 0; // to the next character: what aligning counts
        qreal Height = 0;
    };
    const TLine &Line(const QString &Text, const QFont &Font);

    struct TFontLayouts {
        QFont Font;
        QHash<QString, std::shared_ptr<const TLine>> Texts;
    };
    std::vector<TFontLayouts> FFonts;
};
