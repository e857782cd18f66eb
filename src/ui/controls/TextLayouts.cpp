/*
 * Keeps one laid-out QTextLayout per font and text. DrawLine and HorizontalAdvance both go through
 * Line, which finds or adds the font's entry, then returns the text's stored layout or lays the
 * text out on one line and stores it. DrawLine returns false for texts it leaves to the caller, so
 * the caller can fall back to its own drawing. A font's texts are dropped all at once when that
 * font reaches MaxLayoutsPerFont.
 */
#include "ui/controls/TextLayouts.h"

#include <QPainter>
#include <QTextLine>
#include <algorithm>

namespace {

// Enough for every text a few screens of a list show, in one font; a kept layout of a short
// text takes about 2.6 KB.
constexpr int MaxLayoutsPerFont = 1024;

} // namespace

bool TTextLayouts::DrawLine(QPainter &Painter, const QRect &Area, Qt::Alignment Align,
                            const QString &Text)
{
    // Texts with control characters or right-to-left direction are refused before any layout is
    // made, so none is stored for them.
    if (std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < ' '; }) ||
        Text.isRightToLeft())
        return false;
    // Building the font for the painter's device makes the layout's metrics match that device's
    // resolution.
    const TLine &line = Line(Text, QFont(Painter.font(), Painter.device()));
    // Fitting uses Width, the ink extent, while placing uses Advance.
    if (line.Width > Area.width() || line.Height > Area.height())
        return false;
    qreal left = Area.left();
    if (Align & Qt::AlignRight)
        left += Area.width() - line.Advance;
    else if (Align & Qt::AlignHCenter)
        left += (Area.width() - line.Advance) / 2;
    line.Layout.lineAt(0).draw(&Painter, QPointF(left, Area.top()));
    return true;
}

int TTextLayouts::HorizontalAdvance(const QPainter &Painter, const QString &Text)
{
    return qRound(Line(Text, QFont(Painter.font(), Painter.device())).Advance);
}

const TTextLayouts::TLine &TTextLayouts::Line(const QString &Text, const QFont &Font)
{
    auto font = std::find_if(FFonts.begin(), FFonts.end(),
                             [&Font](const TFontLayouts &entry) { return entry.Font == Font; });
    if (font == FFonts.end())
        font = FFonts.insert(FFonts.end(), TFontLayouts{Font, {}});
    auto &texts = font->Texts;
    auto found = texts.constFind(Text);
    if (found != texts.constEnd())
        return **found;
    // Clearing the whole table bounds memory without tracking which texts were used last.
    if (texts.size() >= MaxLayoutsPerFont)
        texts.clear();
    auto line = std::make_shared<TLine>();
    line->Layout.setText(Text);
    line->Layout.setFont(Font);
    line->Layout.setCacheEnabled(true);
    line->Layout.beginLayout();
    QTextLine first = line->Layout.createLine();
    first.setPosition(QPointF(0, 0));
    line->Layout.endLayout();
    line->Width = first.naturalTextWidth();
    line->Advance = first.horizontalAdvance();
    line->Height = first.height();
    // QHash::insert returns an iterator to the stored pointer, so the new layout is returned
    // without a second lookup.
    return **texts.insert(Text, line);
}
