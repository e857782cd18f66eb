#pragma once

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <vector>

// The application's printer object: the printer that prints, with its paper and the settings
// its properties dialog changed; they stay for later print jobs of the run.
QPrinter &ApplicationPrinter();
// Makes the installed printer at index (the order of QPrinterInfo) the current one; false when
// the index names no installed printer.
bool SelectPrinter(int index);
// Scales the painter so that one unit is a hundredth of a millimetre on its device.
void SetPageUnits(QPainter &painter);

// The page store and page view of the print preview. A document pass (BeginDoc, AddPage for
// each page, EndDoc) either stores its pages, or, while DirectPrint is set, sends them straight
// to the application's printer and leaves the stored pages as they are. A page is kept as the
// function that paints it in page units (hundredths of a millimetre, origin at the top left of
// the sheet), so the view, the thumbnails, the printer and the PDF draw the same page.
//
// The view shows the current page zoomed: a fit mode (page width, page height, whole page)
// follows the window's size; otherwise Zoom is in per cent of the page's real size.
class TPrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    using TPageDraw = std::function<void(QPainter &)>;
    enum TState { psReady, psBusy };
    enum TZoomState { zsCustom, zsPageWidth, zsPageHeight, zsWholePage };

    explicit TPrintPreview(QWidget *parent = nullptr);
    ~TPrintPreview() override;

    // A document pass. BeginDoc takes the paper from the printer; in direct-print mode it
    // starts the print job and throws a std::runtime_error when the printer cannot print.
    void BeginDoc();
    void AddPage(TPageDraw draw);
    void EndDoc();

    // The whole sheet in page units: the printer's paper in the orientation set, A4 landscape
    // when no printer is installed.
    int PaperWidth() const { return FPaper.width(); }
    int PaperHeight() const { return FPaper.height(); }
    void SetOrientation(QPageLayout::Orientation orientation) { FOrientation = orientation; }
    QPageLayout::Orientation Orientation() const { return FOrientation; }

    int TotalPages() const { return int(FPages.size()); }
    TState State() const { return FState; }
    bool PrinterInstalled() const { return FPrinterInstalled; }
    bool DirectPrint() const { return FDirectPrint; }
    void SetDirectPrint(bool value) { FDirectPrint = value; }
    QString PrintJobTitle() const { return FPrintJobTitle; }
    void SetPrintJobTitle(const QString &title) { FPrintJobTitle = title; }

    int Zoom() const { return FZoom; }
    // Kept within 10 and 1000; ends a fit mode.
    void SetZoom(int percent);
    int ZoomStep() const { return FZoomStep; }
    TZoomState ZoomState() const { return FZoomState; }
    void SetZoomState(TZoomState state);

    int CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(int index);

    // Paints a stored page in page units on painter (the thumbnails use it).
    void PaintStoredPage(QPainter &painter, int index) const;
    // Writes every stored page into one PDF file, each page of the paper's size. The file is
    // written beside its target and renamed over it, so a failed save leaves an existing file
    // as it was; a failure throws a std::runtime_error with the reason in German.
    void SaveAsPDF(const QString &fileName) const;

signals:
    void OnBeginDoc();
    void OnEndDoc();
    // Pages or state changed, also during a pass.
    void OnChange();
    void CurrentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The page's size on screen in pixels at the current zoom.
    QSize PageSizeOnScreen() const;
    void ApplyZoomState();
    void UpdateScrollBars();

    std::vector<TPageDraw> FPages;
    QSize FPaper;
    QPageLayout::Orientation FOrientation = QPageLayout::Landscape;
    TState FState = psReady;
    bool FPrinterInstalled;
    bool FDirectPrint = false;
    QString FPrintJobTitle;
    int FZoom = 100;
    int FZoomStep = 10;
    TZoomState FZoomState = zsWholePage;
    int FCurrentPage = 0;
    // The pass that prints: its painter on the printer and the pages it has sent.
    QPainter FPrintPainter;
    int FPrintedPages = 0;
};
