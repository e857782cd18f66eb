/*
 * Draws the pages of a TPrintPreview as a column of scaled pictures in a scroll area with no child
 * widgets. Each thumbnail's place comes from its index, the item height and the scroll value, so
 * painting, hit testing and scrolling all go through ThumbnailRect. Pictures are made by scaling a
 * painter from paper units to thumbnail pixels and letting the preview paint its stored page, then
 * cached by page index. SetPrintPreview ties OnChange to recounting pages and CurrentPageChanged
 * to bringing the current thumbnail into view; clicks and keys only ask the preview to change
 * page.
 */
#include "ui/output/ThumbnailPreview.h"

#include "ui/output/PrintPreview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int Gap = 10;
constexpr int NumberHeight = 16;

} // namespace

TThumbnailPreview::TThumbnailPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets the list receive the arrow keys that keyPressEvent turns into page
    // changes.
    setFocusPolicy(Qt::StrongFocus);
    // The thumbnail width follows the viewport width, so nothing ever needs horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(0xF1, 0xF1, 0xF1));
    viewport()->setPalette(palette);
}

void TThumbnailPreview::SetPrintPreview(TPrintPreview *preview)
{
    FPreview = preview;
    connect(preview, &TPrintPreview::OnChange, this, &TThumbnailPreview::PagesChanged);
    connect(preview, &TPrintPreview::CurrentPageChanged, this, &TThumbnailPreview::ShowCurrent);
    // Counts the pages the preview already holds at once, without waiting for its next change
    // signal.
    PagesChanged();
}

QSize TThumbnailPreview::ThumbnailSize() const
{
    // A 130-pixel viewport gives 110-pixel thumbnails; A4 landscape then gives 110 * 21000 / 29700
    // = 77 pixels high in integer division.
    const int width = qMax(10, viewport()->width() - 2 * Gap);
    if (!FPreview || FPreview->PaperWidth() <= 0)
        return QSize(width, width);
    return QSize(width, width * FPreview->PaperHeight() / FPreview->PaperWidth());
}

int TThumbnailPreview::ItemHeight() const { return ThumbnailSize().height() + NumberHeight + Gap; }

QRect TThumbnailPreview::ThumbnailRect(int index) const
{
    return QRect(QPoint(Gap, Gap + index * ItemHeight() - verticalScrollBar()->value()), ThumbnailSize());
}

void TThumbnailPreview::PagesChanged()
{
    // A new pass starts with no pages, or with pages on another paper: the pictures are old.
    const int count = FPreview && !FPreview->DirectPrint() ? FPreview->TotalPages() : FPageCount;
    if (count < FPageCount)
        FCache.clear();
    FPageCount = count;
    // The range is the content height less the viewport: 10 items of 103 pixels in a 500-pixel
    // viewport give 10 + 1030 - 500 = 540.
    verticalScrollBar()->setRange(0, qMax(0, Gap + FPageCount * ItemHeight() - viewport()->height()));
    verticalScrollBar()->setSingleStep(ItemHeight() / 4);
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

QPixmap TThumbnailPreview::Thumbnail(int index)
{
    const QSize size = ThumbnailSize();
    auto cached = FCache.constFind(index);
    // A cached picture is reused only at the current size; after a width change the page is drawn
    // again and replaces it.
    if (cached != FCache.constEnd() && cached->size() == size)
        return *cached;
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps paper units onto the pixmap, so the stored page fills the thumbnail exactly.
    painter.scale(double(size.width()) / FPreview->PaperWidth(), double(size.height()) / FPreview->PaperHeight());
    FPreview->PaintStoredPage(painter, index);
    painter.end();
    FCache.insert(index, picture);
    return picture;
}

void TThumbnailPreview::paintEvent(QPaintEvent *)
{
    if (!FPreview)
        return;
    QPainter painter(viewport());
    // Skips thumbnails scrolled above the viewport; the loop stops at the first one starting below
    // it.
    const int first = qMax(0, (verticalScrollBar()->value() - Gap) / ItemHeight());
    for (int i = first; i < FPageCount; ++i) {
        const QRect rect = ThumbnailRect(i);
        if (rect.top() > viewport()->height())
            break;
        const bool current = i == FPreview->CurrentPage();
        // A 3-pixel frame around each picture marks the current page in blue and the others in
        // grey.
        painter.fillRect(rect.adjusted(-3, -3, 3, 3), current ? QColor(0x2C, 0x58, 0x9A) : QColor(0xAD, 0xAD, 0xAD));
        painter.drawPixmap(rect.topLeft(), Thumbnail(i));
        painter.setPen(Qt::black);
        painter.drawText(QRect(rect.left(), rect.bottom() + 3, rect.width(), NumberHeight), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}

void TThumbnailPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A resize changes thumbnail size and item height, so pictures, scroll range and steps are all
    // rebuilt.
    FCache.clear();
    PagesChanged();
}

void TThumbnailPreview::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < FPageCount; ++i) {
        // The hit area includes the page number below each picture.
        if (ThumbnailRect(i).adjusted(0, 0, 0, NumberHeight).contains(event->position().toPoint())) {
            FPreview->SetCurrentPage(i);
            return;
        }
    }
}

void TThumbnailPreview::keyPressEvent(QKeyEvent *event)
{
    if (!FPreview)
        return;
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)
        FPreview->SetCurrentPage(FPreview->CurrentPage() + 1);
    else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp)
        FPreview->SetCurrentPage(FPreview->CurrentPage() - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TThumbnailPreview::ShowCurrent(int index)
{
    const QRect rect = ThumbnailRect(index);
    if (rect.top() < 0 || rect.bottom() + NumberHeight > viewport()->height())
        verticalScrollBar()->setValue(Gap + index * ItemHeight() - Gap);
    viewport()->update();
}

// Positions are computed from the scroll value at paint time, so a repaint is all that scrolling
// needs.
void TThumbnailPreview::scrollContentsBy(int, int) { viewport()->update(); }
