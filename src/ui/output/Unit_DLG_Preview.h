#pragma once

#include "core/data/StringGridData.h"
#include "ui/output/ReportPainter.h"

#include <QDialog>
#include <QPageLayout>

#include <memory>

class QFrame;
class QLabel;
class QToolButton;
class TPrintPreview;
class TThumbnailPreview;
class TVLMMenuDesigner;
class TVLMSnapLine;
class TVLMToolBar;

// The print preview: the report pages of a booking grid with thumbnails, zoom, printing on a
// chosen printer and saving as PDF. CreatePreview hands it the grid and starts building the
// pages; they are laid out a few at a time, so the window opens and keeps painting while a long
// report is built. The grid must stay unchanged while the window is open.
class TDLG_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TDLG_Preview(QWidget *aOwner);
    ~TDLG_Preview() override;

    // Stores title, header lines and orientation; with a grid, also shows the title and
    // starts building the pages. Call it before the window is shown.
    void CreatePreview(const TStringGridData *aStringGrid, const QString &aTitle, const QStringList &aHeader,
                       QPageLayout::Orientation aOrientation);

    // 1 page width, 2 page height, 4 real size, 5 zoom out, 6 zoom in, 3 and any other whole page.
    void SetZoomMode(int mode);

    TPrintPreview *Preview() const { return PrintPreview; }

    // Closes the window; while a print job runs it stays open, a preview pass just stops.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    TVLMToolBar *CreateToolBar();
    QFrame *CreateStatusBar();
    void LoadWindowPlacement();
    void SaveWindowPlacement();
    void ShowPrinterName();

    // A document pass over the whole grid: into the page store, or with DirectPrint onto the
    // printer. BuildStep lays out and hands over a few pages, then lets the window work.
    void BuildPages();
    void BuildStep();
    // Lays out the next page; true while grid rows remain.
    bool DrawPage();
    void EndPass();

    void PrintPreviewBeginDoc();
    void PrintPreviewEndDoc();
    void PrintPreviewChange();
    bool CanPrint() const;

    void TB_PrintClick();
    void TB_SaveClick();
    void TB_HelpClick();

    TVLMMenuDesigner *VLMMenuDesigner_Preview = nullptr;
    TVLMToolBar *ToolBar_Seite = nullptr;
    QToolButton *TB_PageWidth = nullptr;
    QToolButton *TB_PageHeight = nullptr;
    QToolButton *TB_PageWhole = nullptr;
    QToolButton *TB_ZoomOrg = nullptr;
    QToolButton *TB_ZoomIn = nullptr;
    QToolButton *TB_ZoomOut = nullptr;
    QToolButton *TB_Print = nullptr;
    QToolButton *TB_Save = nullptr;
    QToolButton *TB_Help = nullptr;
    QToolButton *TB_Close = nullptr;
    QFrame *Panel_Thumbs = nullptr;
    TThumbnailPreview *ThumbnailPreview = nullptr;
    TVLMSnapLine *SnapLine_Themen = nullptr;
    TPrintPreview *PrintPreview = nullptr;
    QFrame *Panel_Status = nullptr;
    QLabel *Label_Status_Printer = nullptr;
    QFrame *Shape_Status_Line = nullptr;
    QLabel *Label_Status_Info = nullptr;

    const TStringGridData *FStringGrid = nullptr;
    QString FTitle;
    QStringList FHeader;
    QPageLayout::Orientation FOrientation = QPageLayout::Landscape;
    // The pass in progress: its report, the next grid row and the page number.
    std::shared_ptr<const TReportPainter> FReport;
    int FLastIndex = 1;
    int FPageNumber = 0;
    QPageLayout::Orientation FPrinterOrientation = QPageLayout::Portrait;
};
