/*
 * Shows a grid report in a print preview dialog with page thumbnails, a toolbar and a status line.
 * CreatePreview stores the title, totals texts and orientation, then BuildPages creates one
 * TReportPainter for the pass, opens the preview document and lays out pages four at a time in
 * zero-delay timer turns. Each page reaches the preview as a closure holding the painter and its
 * layout. EndPass closes the document, clears direct printing and restores the printer's
 * orientation when a pass finishes, fails or is cancelled; printing reruns the same pass with
 * direct printing on.
 */
#include "ui/output/Unit_DLG_Preview.h"

#include "core/platform/SpecialFolders.h"
#include "core/session/Unit_Var.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/VLMMenuDesigner.h"
#include "ui/controls/VLMSnapLine.h"
#include "ui/controls/VLMToolBar.h"
#include "ui/controls/VLM_Utils.h"
#include "ui/output/PrintPreview.h"
#include "ui/output/ThumbnailPreview.h"
#include "ui/output/Unit_DLG_Printer.h"
#include "ui/platform/MessageDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int HelpTopicPreview = 1005;
const QSize DefaultSize(800, 600);
const QSize MinimumSize(500, 500);
// Pages laid out between two turns of the event loop: few enough that the window answers at
// once, enough that a long report is not slowed by the turns.
constexpr int PagesPerStep = 4;

QString PreviewSection() { return QStringLiteral("PREVIEW"); }

} // namespace

TDLG_Preview::TDLG_Preview(QWidget *aOwner) : QDialog(aOwner)
{
    setObjectName(QStringLiteral("DLG_Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(MinimumSize);
    setFont(ArialFont(13));
    CreateControls();
    // ShowPrinterName writes to the status label that CreateControls makes, so it must come after
    // it.
    LoadWindowPlacement();
    ShowPrinterName();
    // Starts in whole-page fit, which also checks that toolbar button.
    SetZoomMode(3);
}

// Saving in the destructor records the size and place the window had when it closed.
TDLG_Preview::~TDLG_Preview() { SaveWindowPlacement(); }

void TDLG_Preview::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateToolBar());

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    Panel_Thumbs = Named(new QFrame(this), "Panel_Thumbs");
    Panel_Thumbs->setFixedWidth(150);
    auto *thumbs = new QHBoxLayout(Panel_Thumbs);
    thumbs->setContentsMargins(0, 0, 0, 0);
    thumbs->setSpacing(0);
    ThumbnailPreview = Named(new TThumbnailPreview(Panel_Thumbs), "ThumbnailPreview");
    ThumbnailPreview->setAccessibleName(QStringLiteral("Seitenübersicht"));
    thumbs->addWidget(ThumbnailPreview);
    SnapLine_Themen = Named(new TVLMSnapLine(Panel_Thumbs), "SnapLine_Themen");
    SnapLine_Themen->SetAlignSnap(alRight);
    SnapLine_Themen->SetSnapSize(8);
    SnapLine_Themen->SetSnapStyle(slModern);
    SnapLine_Themen->SetSnappedHint(QStringLiteral("Thumbnails einblenden"));
    SnapLine_Themen->SetUnSnappedHint(QStringLiteral("Thumbnails ausblenden"));
    thumbs->addWidget(SnapLine_Themen);
    // Folded, the panel is as narrow as the bar: the thumbnails have no room and go.
    connect(SnapLine_Themen, &TVLMSnapLine::OnChange, this,
            [this] { ThumbnailPreview->setVisible(!SnapLine_Themen->IsSnapped()); });
    middle->addWidget(Panel_Thumbs);

    PrintPreview = Named(new TPrintPreview(this), "PrintPreview");
    PrintPreview->setAccessibleName(QStringLiteral("Druckvorschau"));
    PrintPreview->SetOrientation(QPageLayout::Landscape);
    middle->addWidget(PrintPreview, 1);
    // Linking the thumbnails needs the preview, so it follows the preview's creation.
    ThumbnailPreview->SetPrintPreview(PrintPreview);
    layout->addLayout(middle, 1);
    layout->addWidget(CreateStatusBar());
    setTabOrder(PrintPreview, ThumbnailPreview);

    // These signals drive the toolbar: Print and Close are off while a pass runs, and Print comes
    // back only when CanPrint holds.
    connect(PrintPreview, &TPrintPreview::OnBeginDoc, this, &TDLG_Preview::PrintPreviewBeginDoc);
    connect(PrintPreview, &TPrintPreview::OnEndDoc, this, &TDLG_Preview::PrintPreviewEndDoc);
    connect(PrintPreview, &TPrintPreview::OnChange, this, &TDLG_Preview::PrintPreviewChange);
}

TVLMToolBar *TDLG_Preview::CreateToolBar()
{
    VLMMenuDesigner_Preview = new TVLMMenuDesigner(this);
    VLMMenuDesigner_Preview->SetMenuDesign(mdMODERN);
    ToolBar_Seite = Named(new TVLMToolBar(this), "ToolBar_Seite");
    ToolBar_Seite->SetImages(CreatePreviewImages());
    ToolBar_Seite->SetShowCaptions(false);
    ToolBar_Seite->SetMenuDesigner(VLMMenuDesigner_Preview);

    struct TButton {
        const char *name;
        const char *hint;
        QToolButton *TDLG_Preview::*field;
        std::function<void(TDLG_Preview *)> click;
        bool separatorAfter;
    };
    // Each entry gives the button's name, its hint, the member that receives it, its action and
    // whether a separator follows.
    const TButton buttons[] = {
        {"TB_PageWidth", "An Fensterbreite anpassen", &TDLG_Preview::TB_PageWidth, [](TDLG_Preview *d) { d->SetZoomMode(1); }, false},
        {"TB_PageHeight", "An Fensterhöhe anpassen", &TDLG_Preview::TB_PageHeight, [](TDLG_Preview *d) { d->SetZoomMode(2); }, false},
        {"TB_PageWhole", "An Fenstergröße anpassen", &TDLG_Preview::TB_PageWhole, [](TDLG_Preview *d) { d->SetZoomMode(3); }, false},
        {"TB_ZoomOrg", "Keine Anpassung", &TDLG_Preview::TB_ZoomOrg, [](TDLG_Preview *d) { d->SetZoomMode(4); }, true},
        {"TB_ZoomIn", "Verkleinern", &TDLG_Preview::TB_ZoomIn, [](TDLG_Preview *d) { d->SetZoomMode(5); }, false},
        {"TB_ZoomOut", "Vergrößern", &TDLG_Preview::TB_ZoomOut, [](TDLG_Preview *d) { d->SetZoomMode(6); }, true},
        {"TB_Print", "Drucken", &TDLG_Preview::TB_Print, [](TDLG_Preview *d) { d->TB_PrintClick(); }, true},
        {"TB_Save", "Als PDF-Datei speichern", &TDLG_Preview::TB_Save, [](TDLG_Preview *d) { d->TB_SaveClick(); }, true},
        {"TB_Help", "Hilfe", &TDLG_Preview::TB_Help, [](TDLG_Preview *d) { d->TB_HelpClick(); }, true},
        {"TB_Close", "Druckvorschau schließen", &TDLG_Preview::TB_Close, [](TDLG_Preview *d) { d->reject(); }, false},
    };
    for (int i = 0; i < int(std::size(buttons)); ++i) {
        const TButton &b = buttons[i];
        TVLMToolButton *button = ToolBar_Seite->AddButton(b.name, QString(), QString::fromUtf8(b.hint), i);
        button->setFixedSize(32, 32);
        // The action is copied into the lambda because the table lives only while this function
        // runs.
        connect(button, &QToolButton::clicked, this, [this, click = b.click] { RunCommand([&] { click(this); }); });
        // Fills the member named in the entry, such as TB_Print, so later code can enable or check
        // that button.
        this->*b.field = button;
        if (b.separatorAfter) {
            ToolBar_Seite->AddSeparatorButton();
            // Only the separator after TB_Save gets an object name, found through the widget of
            // the last added action.
            if (button == TB_Save)
                ToolBar_Seite->widgetForAction(ToolBar_Seite->actions().last())->setObjectName(QStringLiteral("TB_Separator_Save"));
        }
    }
    // Only the fit buttons are checkable; SetZoomMode checks the one matching the mode.
    for (QToolButton *fit : {TB_PageWidth, TB_PageHeight, TB_PageWhole, TB_ZoomOrg})
        fit->setCheckable(true);
    // Print stays disabled until a pass ends with pages and an installed printer.
    TB_Print->setEnabled(false);
    return ToolBar_Seite;
}

QFrame *TDLG_Preview::CreateStatusBar()
{
    Panel_Status = Named(new QFrame(this), "Panel_Status");
    Panel_Status->setFixedHeight(21);
    auto *layout = new QHBoxLayout(Panel_Status);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Label_Status_Printer = Named(new QLabel(Panel_Status), "Label_Status_Printer");
    Shape_Status_Line = Named(new QFrame(Panel_Status), "Shape_Status_Line");
    // A one-pixel grey strip separates the printer name from the report title.
    Shape_Status_Line->setFixedWidth(1);
    Shape_Status_Line->setAutoFillBackground(true);
    SetPaletteColor(Shape_Status_Line, QPalette::Window, QColor(0xAD, 0xAD, 0xAD));
    Label_Status_Info = Named(new QLabel(Panel_Status), "Label_Status_Info");
    layout->addWidget(Label_Status_Printer);
    layout->addWidget(Shape_Status_Line);
    layout->addWidget(Label_Status_Info, 1);
    return Panel_Status;
}

void TDLG_Preview::LoadWindowPlacement()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const TIniFile ini(Var().IniFileName);
    // Without a primary screen, a screen size of 1024 by 768 is used.
    TWindowPlacement placement =
        ReadWindowPlacement(ini, PreviewSection(), screen ? screen->size() : QSize(1024, 768), DefaultSize);
    // A damaged or foreign settings file must not put the window out of reach.
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->availableGeometry());
    placement = FitWindowPlacement(placement, screens, MinimumSize);
    move(placement.Left, placement.Top);
    resize(placement.Width, placement.Height);
    // Maximising after move and resize keeps the read geometry as the normal one.
    if (placement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TDLG_Preview::SaveWindowPlacement()
{
    TWindowPlacement placement;
    placement.Maximized = isMaximized();
    placement.Left = pos().x();
    placement.Top = pos().y();
    placement.Width = width();
    placement.Height = height();
    TIniFile ini(Var().IniFileName);
    WriteWindowPlacement(ini, PreviewSection(), placement);
}

void TDLG_Preview::ShowPrinterName()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // "[Unbekannt]" is shown when no printer exists, after a notice box, and when the stored index
    // is out of range.
    QString name = QStringLiteral("[Unbekannt]");
    if (printers.isEmpty())
        ShowNoPrinterNoticeBox();
    else if (Var().PrinterIndex >= 0 && Var().PrinterIndex < printers.size())
        name = printers[Var().PrinterIndex];
    Label_Status_Printer->setText(QStringLiteral(" Drucker: ") + name + QStringLiteral(" "));
}

void TDLG_Preview::CreatePreview(const TStringGridData *aStringGrid, const QString &aTitle,
                                 const QStringList &aHeader, QPageLayout::Orientation aOrientation)
{
    FTitle = aTitle;
    FHeader = aHeader;
    FOrientation = aOrientation;
    // With no grid the texts are kept but nothing is built, since every pass reads FStringGrid.
    if (!aStringGrid)
        return;
    FStringGrid = aStringGrid;
    setWindowTitle(QStringLiteral("Druckvorschau"));
    Label_Status_Info->setText(FTitle);
    PrintPreview->SetPrintJobTitle(FTitle);
    update();
    BuildPages();
}

void TDLG_Preview::SetZoomMode(int mode)
{
    // Mode 1 fits the page width, 2 its height, 4 sets 100, 5 and 6 step the zoom by ZoomStep down
    // and up; any other value becomes 3, the whole page.
    switch (mode) {
    case 1:
        PrintPreview->SetZoomState(TPrintPreview::zsPageWidth);
        break;
    case 2:
        PrintPreview->SetZoomState(TPrintPreview::zsPageHeight);
        break;
    case 4:
        PrintPreview->SetZoom(100);
        break;
    case 5:
        PrintPreview->SetZoom(PrintPreview->Zoom() - PrintPreview->ZoomStep());
        break;
    case 6:
        PrintPreview->SetZoom(PrintPreview->Zoom() + PrintPreview->ZoomStep());
        break;
    default:
        mode = 3;
        PrintPreview->SetZoomState(TPrintPreview::zsWholePage);
    }
    // Only modes 1 to 4 check a button; after a zoom step none of the four is checked.
    TB_PageWidth->setChecked(mode == 1);
    TB_PageHeight->setChecked(mode == 2);
    TB_PageWhole->setChecked(mode == 3);
    TB_ZoomOrg->setChecked(mode == 4);
}

// ---------------------------------------------------------------------------------------------
// Building the pages

void TDLG_Preview::BuildPages()
{
    QPrinter &printer = ApplicationPrinter();
    // The printer's orientation is kept so EndPass can restore it after the pass.
    FPrinterOrientation = printer.pageLayout().orientation();
    PrintPreview->SetOrientation(FOrientation);
    TReportOptions options;
    options.Title = FTitle;
    options.Header = FHeader;
    options.PrintHeader = Var().PrintHeader;
    options.PrintDate = Var().PrintDate;
    options.ModsColor = Var().ModsColor;
    // The painter is shared, so pages already handed to the preview keep it alive after a later
    // pass replaces FReport; it holds the options as read now.
    FReport = std::make_shared<const TReportPainter>(*FStringGrid, options);
    // Row 0 holds the column titles that every page draws itself, so layout starts at row 1;
    // FPageNumber is raised before each layout, giving 1 first.
    FLastIndex = 1;
    FPageNumber = 0;
    try {
        PrintPreview->BeginDoc();
    } catch (...) {
        // A failed BeginDoc restores the printer orientation and direct printing as EndPass would,
        // without EndDoc, and passes the exception on.
        printer.setPageOrientation(FPrinterOrientation);
        PrintPreview->SetDirectPrint(false);
        throw;
    }
    // The first step runs on a later turn of the event loop, after this call has returned.
    QTimer::singleShot(0, this, &TDLG_Preview::BuildStep);
}

bool TDLG_Preview::DrawPage()
{
    const TReportPage page = FReport->LayoutPage(FLastIndex, ++FPageNumber,
                                                 QSize(PrintPreview->PaperWidth(), PrintPreview->PaperHeight()));
    // The page is copied into the closure, so it paints the same layout whatever the dialog does
    // next.
    FLastIndex = page.NextRow;
    PrintPreview->AddPage([report = FReport, page](QPainter &painter) { report->PaintPage(painter, page); });
    // The first call always lays out a page, so a grid holding only titles still gives one page.
    return FLastIndex < FStringGrid->RowCount();
}

void TDLG_Preview::BuildStep()
{
    // Once a pass has ended, for instance through reject calling EndPass, the preview is no longer
    // busy and a pending step does nothing.
    if (PrintPreview->State() != TPrintPreview::psBusy)
        return;
    try {
        bool more = true;
        // With 10 pages, three turns lay out 4, 4 and 2 pages.
        for (int i = 0; i < PagesPerStep && more; ++i)
            more = DrawPage();
        if (more) {
            QTimer::singleShot(0, this, &TDLG_Preview::BuildStep);
            return;
        }
    } catch (const std::exception &error) {
        // The pass is closed before the message appears, so the preview is not left busy while it
        // is open.
        EndPass();
        ShowException(QString::fromStdString(error.what()));
        return;
    }
    EndPass();
}

void TDLG_Preview::EndPass()
{
    PrintPreview->EndDoc();
    // Direct printing lasts one pass; the next build only previews unless TB_PrintClick switches
    // it on again.
    PrintPreview->SetDirectPrint(false);
    ApplicationPrinter().setPageOrientation(FPrinterOrientation);
}

bool TDLG_Preview::CanPrint() const { return PrintPreview->PrinterInstalled() && PrintPreview->TotalPages() > 0; }

void TDLG_Preview::PrintPreviewBeginDoc()
{
    TB_Print->setEnabled(false);
    // Close is off during a pass; reject also guards the Escape key.
    TB_Close->setEnabled(false);
}

void TDLG_Preview::PrintPreviewEndDoc()
{
    TB_Print->setEnabled(CanPrint());
    TB_Close->setEnabled(true);
    Label_Status_Info->setText(QStringLiteral(" ") + FTitle + QStringLiteral(" "));
}

void TDLG_Preview::PrintPreviewChange()
{
    // Acts only once a pass is done, and only when the button's state differs from CanPrint.
    if (PrintPreview->State() == TPrintPreview::psReady && TB_Print->isEnabled() != CanPrint())
        TB_Print->setEnabled(CanPrint());
}

// ---------------------------------------------------------------------------------------------
// Commands

void TDLG_Preview::TB_PrintClick()
{
    if (PrintPreview->State() == TPrintPreview::psBusy)
        return;
    int printerIndex;
    QString printerName;
    {
        // The dialog lives in its own scope, so it is gone before printing starts.
        TDLG_Printer dialog(this, Var().PrinterIndex);
        if (dialog.exec() != QDialog::Accepted)
            return;
        printerIndex = dialog.GetPrinterIndex();
        printerName = dialog.GetPrinterName();
    }
    // The choice is stored even if the check below fails.
    Var().PrinterIndex = printerIndex;
    // A printer removed while the choice was open must not let another one print.
    if (QPrinterInfo::availablePrinterNames().value(printerIndex) != printerName || !SelectPrinter(printerIndex)) {
        MessageDlg(QStringLiteral("Der gewählte Drucker ist nicht mehr verfügbar. Es wurde nichts gedruckt."),
                   TMsgDlgType::mtError, mbOKOnly, this);
        return;
    }
    PrintPreview->SetDirectPrint(true);
    // The direct pass builds every page again and sends them to the printer; EndPass turns direct
    // printing off afterwards.
    BuildPages();
}

void TDLG_Preview::TB_SaveClick()
{
    QFileDialog dialog(this, QStringLiteral("Speichern unter..."), GetSpecialFolderPath(5),
                       QStringLiteral("PDF - Portable Document Format (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks before it replaces a file; the dialog does not ask a second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(FTitle);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString fileName = dialog.selectedFiles().constFirst();
    // The suffix test ignores case: "Report.Pdf" is kept, while "Report.txt" becomes
    // "Report.txt.pdf".
    if (QFileInfo(fileName).suffix().toUpper() != QStringLiteral("PDF"))
        fileName += QStringLiteral(".pdf");
    // The existence check runs on the name with ".pdf" added, which the dialog itself never saw.
    if (QFileInfo::exists(fileName) &&
        MessageDlg(QStringLiteral("Die Datei \"%1\" existiert bereits! Überschreiben?").arg(fileName),
                   TMsgDlgType::mtConfirmation, mbYesNo, this) != mbYes)
        return;
    PrintPreview->SaveAsPDF(fileName);
}

void TDLG_Preview::TB_HelpClick() { ShowHelpTopic(HelpTopicPreview); }

void TDLG_Preview::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the same help topic as the toolbar button.
    if (event->key() == Qt::Key_F1) {
        TB_HelpClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDLG_Preview::reject()
{
    // During a direct print the dialog cannot be closed; a preview pass is ended first so that no
    // further pages are laid out.
    if (PrintPreview->State() == TPrintPreview::psBusy) {
        if (PrintPreview->DirectPrint())
            return;
        EndPass();
    }
    QDialog::reject();
}
