/*
 * Collects the pages of a print run as paint functions, shows one of them zoomed in a scroll area,
 * and sends pages to the shared printer or into a PDF. BeginDoc, AddPage and EndDoc must be called
 * in that order. The direct-print flag decides whether pages go through FPrintPainter to
 * ApplicationPrinter or into FPages. Fit zoom modes recompute FZoom from the viewport size. The
 * view, the printer and the PDF all draw in the same hundredths-of-a-millimetre units, and
 * failures are thrown as std::runtime_error.
 */
#include "ui/output/PrintPreview.h"

#include <QKeyEvent>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScrollBar>

#include <stdexcept>

namespace {

// Zoom limits in per cent, applied both to a set zoom and to a fitted one.
constexpr int MinZoom = 10;
constexpr int MaxZoom = 1000;
// Room around the page in the view, in pixels.
constexpr int ScrollMargin = 10;

// The caller throws the returned object; the text is carried as UTF-8 by toStdString.
std::runtime_error Failure(const QString &text) { return std::runtime_error(text.toStdString()); }

} // namespace

QPrinter &ApplicationPrinter()
{
    // A function-local static is created on first use and shared for the whole run, so settings
    // made through it persist between jobs.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool SelectPrinter(int index)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index < 0 || index >= names.size())
        return false;
    // Naming the printer again would reset what its settings dialog changed.
    if (ApplicationPrinter().printerName() != names[index])
        ApplicationPrinter().setPrinterName(names[index]);
    return true;
}

void SetPageUnits(QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // One inch is 2540 hundredths of a millimetre. At 600 dpi the factor is 600/2540, so a width
    // of 21000 units becomes about 4961 device pixels.
    painter.scale(device->logicalDpiX() / 2540.0, device->logicalDpiY() / 2540.0);
}

TPrintPreview::TPrintPreview(QWidget *parent)
    : QAbstractScrollArea(parent), FPaper(29700, 21000),
      FPrinterInstalled(!QPrinterInfo::availablePrinterNames().isEmpty())
{
    setFocusPolicy(Qt::StrongFocus);
    // The viewport fills itself grey, so paintEvent only has to draw the sheet and its shadow.
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(palette);
}

TPrintPreview::~TPrintPreview()
{
    // This closes a direct-print job still open when the widget is destroyed, for example after a
    // throw between BeginDoc and EndDoc.
    if (FPrintPainter.isActive())
        FPrintPainter.end();
}

void TPrintPreview::BeginDoc()
{
    QPrinter &printer = ApplicationPrinter();
    if (FPrinterInstalled) {
        printer.setPageOrientation(FOrientation);
        // The full rectangle in millimetres times 100 gives page units, so 297 × 210 mm becomes
        // 29700 × 21000.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size() * 100;
        FPaper = QSize(qRound(paper.width()), qRound(paper.height()));
    } else {
        FPaper = FOrientation == QPageLayout::Landscape ? QSize(29700, 21000) : QSize(21000, 29700);
    }
    if (FDirectPrint) {
        // These throws happen before FState becomes busy, so a failed start leaves the state and
        // the stored pages unchanged.
        if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
            throw Failure(QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar. Es wurde nichts gedruckt.")
                              .arg(printer.printerName()));
        printer.setDocName(FPrintJobTitle);
        // With full page, the painter's origin is the sheet's corner, which is where page units
        // place their origin.
        printer.setFullPage(true);
        if (!FPrintPainter.begin(&printer))
            throw Failure(QStringLiteral("Der Druckauftrag für \"%1\" konnte nicht gestartet werden.")
                              .arg(printer.printerName()));
        // The count lets AddPage start a new sheet only before the second and later pages.
        FPrintedPages = 0;
    } else {
        FPages.clear();
        FCurrentPage = 0;
    }
    FState = psBusy;
    emit OnBeginDoc();
    emit OnChange();
    viewport()->update();
}

void TPrintPreview::AddPage(TPageDraw draw)
{
    if (FDirectPrint) {
        QPrinter &printer = ApplicationPrinter();
        // The first page uses the sheet that begin() opened, so newPage is called only between
        // pages.
        if (FPrintedPages > 0 && !printer.newPage())
            throw Failure(QStringLiteral("Der Drucker \"%1\" hat den Druck abgebrochen.").arg(printer.printerName()));
        // Save and restore keep the unit scaling, and whatever draw changes, from carrying over
        // into the next page.
        FPrintPainter.save();
        SetPageUnits(FPrintPainter);
        draw(FPrintPainter);
        FPrintPainter.restore();
        ++FPrintedPages;
    } else {
        FPages.push_back(std::move(draw));
        // Only the first page needs a repaint, because paintEvent draws nothing while the store is
        // empty and later pages are not the current one.
        if (FPages.size() == 1)
            viewport()->update();
    }
    emit OnChange();
}

void TPrintPreview::EndDoc()
{
    // Ending the painter finishes the print job. The scroll bars are recomputed because BeginDoc
    // may have changed the paper.
    if (FPrintPainter.isActive())
        FPrintPainter.end();
    FState = psReady;
    UpdateScrollBars();
    viewport()->update();
    emit OnEndDoc();
    emit OnChange();
}

void TPrintPreview::SetZoom(int percent)
{
    FZoomState = zsCustom;
    // For example, 5 becomes 10 and 2000 becomes 1000.
    FZoom = qBound(MinZoom, percent, MaxZoom);
    UpdateScrollBars();
    viewport()->update();
}

void TPrintPreview::SetZoomState(TZoomState state)
{
    FZoomState = state;
    ApplyZoomState();
    viewport()->update();
}

void TPrintPreview::ApplyZoomState()
{
    if (FZoomState != zsCustom) {
        // The zoom at which the page's width or height fills the view inside its margins.
        const QSize real = QSize(qRound(FPaper.width() * logicalDpiX() / 2540.0),
                                 qRound(FPaper.height() * logicalDpiY() / 2540.0));
        const QSize room = viewport()->size() - QSize(2 * ScrollMargin, 2 * ScrollMargin);
        const int byWidth = room.width() * 100 / qMax(1, real.width());
        const int byHeight = room.height() * 100 / qMax(1, real.height());
        const int zoom = FZoomState == zsPageWidth    ? byWidth
                         : FZoomState == zsPageHeight ? byHeight
                                                      : qMin(byWidth, byHeight);
        FZoom = qBound(MinZoom, zoom, MaxZoom);
    }
    UpdateScrollBars();
}

void TPrintPreview::SetCurrentPage(int index)
{
    // The index is clamped to the stored pages, and an empty store clamps to 0; for example, End
    // with no pages asks for -1 and gets 0. No signal is sent when the page does not change.
    index = qBound(0, index, qMax(0, TotalPages() - 1));
    if (index == FCurrentPage)
        return;
    FCurrentPage = index;
    viewport()->update();
    emit CurrentPageChanged(index);
}

QSize TPrintPreview::PageSizeOnScreen() const
{
    // The size is rounded once, after both the DPI conversion and the zoom are applied.
    return QSize(qRound(FPaper.width() * logicalDpiX() / 2540.0 * FZoom / 100.0),
                 qRound(FPaper.height() * logicalDpiY() / 2540.0 * FZoom / 100.0));
}

void TPrintPreview::UpdateScrollBars()
{
    const QSize page = PageSizeOnScreen() + QSize(2 * ScrollMargin, 2 * ScrollMargin);
    const QSize view = viewport()->size();
    // The range is how far the page plus its margins exceeds the view; it is 0 when the page fits.
    horizontalScrollBar()->setRange(0, qMax(0, page.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, page.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void TPrintPreview::PaintStoredPage(QPainter &painter, int index) const
{
    // An index outside the store paints nothing.
    if (index >= 0 && index < TotalPages())
        FPages[size_t(index)](painter);
}

void TPrintPreview::paintEvent(QPaintEvent *)
{
    if (FPages.empty())
        return;
    QPainter painter(viewport());
    const QSize page = PageSizeOnScreen();
    const QSize view = viewport()->size();
    // A page smaller than the view stands in its middle; a larger one scrolls.
    const int left = page.width() + 2 * ScrollMargin <= view.width() ? (view.width() - page.width()) / 2
                                                                     : ScrollMargin - horizontalScrollBar()->value();
    const int top = page.height() + 2 * ScrollMargin <= view.height() ? (view.height() - page.height()) / 2
                                                                      : ScrollMargin - verticalScrollBar()->value();
    const QRect sheet(QPoint(left, top), page);
    // The shadow is filled first so the white sheet covers all of it except a 3-pixel edge.
    painter.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(left, top);
    // This scaling maps the paper exactly onto the rounded sheet rectangle, so the drawing fills
    // it without a gap from rounding.
    painter.scale(double(page.width()) / FPaper.width(), double(page.height()) / FPaper.height());
    PaintStoredPage(painter, FCurrentPage);
}

void TPrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // This makes the fit modes follow the window size.
    ApplyZoomState();
}

void TPrintPreview::keyPressEvent(QKeyEvent *event)
{
    // Page keys change pages instead of scrolling; other keys, such as the arrows, scroll through
    // the base class.
    switch (event->key()) {
    case Qt::Key_PageDown:
        SetCurrentPage(FCurrentPage + 1);
        break;
    case Qt::Key_PageUp:
        SetCurrentPage(FCurrentPage - 1);
        break;
    case Qt::Key_Home:
        SetCurrentPage(0);
        break;
    case Qt::Key_End:
        SetCurrentPage(TotalPages() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// paintEvent reads the scroll bar values itself, so a full repaint replaces the base class's pixel
// scroll.
void TPrintPreview::scrollContentsBy(int, int) { viewport()->update(); }

void TPrintPreview::SaveAsPDF(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        // The size is given in portrait with the orientation set separately: 29700 × 21000 becomes
        // 210 × 297 mm, landscape. FuzzyMatch lets a near-standard size snap to the standard one.
        const QSizeF portrait(qMin(FPaper.width(), FPaper.height()) / 100.0, qMax(FPaper.width(), FPaper.height()) / 100.0);
        writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                         FPaper.width() > FPaper.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF()));
        QPainter painter(&writer);
        for (int i = 0; i < TotalPages(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            SetPageUnits(painter);
            PaintStoredPage(painter, i);
            painter.restore();
        }
    }
    // If commit fails, the temporary file is discarded and the error is thrown.
    if (!file.commit())
        throw Failure(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2").arg(fileName, file.errorString()));
}
