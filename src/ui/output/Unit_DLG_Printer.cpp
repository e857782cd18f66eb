/*
 * Lets the user pick an installed printer before a print job. The constructor builds the controls,
 * FormCreate fills the combo box and preselects the given index, and a 300 ms timer keeps Setup
 * and Print enabled only while an entry is selected. Setup asks SelectPrinter to accept the
 * current index, then opens the page setup dialog on the application's printer. Print stores index
 * and name and accepts, so the caller reads them after exec returns.
 */
#include "ui/output/Unit_DLG_Printer.h"

#include "ui/controls/DialogSupport.h"
#include "ui/controls/VLM_Utils.h"
#include "ui/output/PrintPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

TDLG_Printer::TDLG_Printer(QWidget *aOwner, int aPrinterIndex) : QDialog(aOwner), FPrinterIndex(aPrinterIndex)
{
    SetupDialogForm(this, "DLG_Printer", QStringLiteral("Drucken"), 313, 130);
    ComboBox_Printer = Named(new QComboBox(this), "ComboBox_Printer");
    ComboBox_Printer->setGeometry(16, 40, 281, 23);
    ComboBox_Printer->setMaxVisibleItems(12);
    Label_Printer = CreateFieldLabel(ComboBox_Printer, "Label_Printer", QStringLiteral("Drucker wählen:"));
    Button_Setup = CreateButton(this, "Button_Setup", QStringLiteral("Einstellungen"), QRect(16, 89, 96, 25));
    Button_Print = CreateButton(this, "Button_Print", QStringLiteral("Drucken"), QRect(120, 89, 83, 25));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(209, 89, 88, 25));
    ChainTabOrder({ComboBox_Printer, Button_Setup, Button_Print, Button_Cancel});
    connect(Button_Setup, &QPushButton::clicked, this, &TDLG_Printer::Button_SetupClick);
    connect(Button_Print, &QPushButton::clicked, this, &TDLG_Printer::Button_PrintClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TDLG_Printer::Timer1Timer);
    FormCreate();
    // Runs the check once before the timer starts, so the buttons have their right state when the
    // window first shows rather than 300 ms later.
    Timer1Timer();
    Timer1->start();
}

void TDLG_Printer::FormCreate()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    ComboBox_Printer->addItems(printers);
    // With no printers the box stays empty, its current index is -1, and the timer passes false
    // for both buttons.
    if (printers.isEmpty()) {
        ShowNoPrinterNotice();
        return;
    }
    // An index out of range falls back to the first printer: with three printers, 5 or -1 both
    // select index 0.
    ComboBox_Printer->setCurrentIndex(FPrinterIndex >= 0 && FPrinterIndex < printers.size() ? FPrinterIndex : 0);
}

void TDLG_Printer::Timer1Timer()
{
    SetEnabledState(Button_Setup, ComboBox_Printer->currentIndex() >= 0, ComboBox_Printer);
    SetEnabledState(Button_Print, ComboBox_Printer->currentIndex() >= 0, ComboBox_Printer);
}

void TDLG_Printer::Button_SetupClick()
{
    // The settings changed here stay with the application's printer for later print jobs.
    if (!SelectPrinter(ComboBox_Printer->currentIndex()))
        return;
    QPageSetupDialog dialog(&ApplicationPrinter(), this);
    dialog.exec();
}

void TDLG_Printer::Button_PrintClick()
{
    // With no entry selected nothing is stored, and FPrinterIndex keeps the value given to the
    // constructor.
    if (ComboBox_Printer->currentIndex() < 0)
        return;
    FPrinterIndex = ComboBox_Printer->currentIndex();
    FPrinterName = ComboBox_Printer->currentText();
    accept();
}
