#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

// The printer choice before printing: the installed printers, the printer's own settings
// ("Einstellungen") and "Drucken". Answers the chosen printer's index after OK; the caller
// stores it.
class TDLG_Printer : public QDialog {
    Q_OBJECT
public:
    // Preselects the printer at aPrinterIndex, or the first one when the index names none.
    TDLG_Printer(QWidget *aOwner, int aPrinterIndex);

    // After "Drucken" the index of the chosen printer, otherwise the one given.
    int GetPrinterIndex() const { return FPrinterIndex; }
    // After "Drucken" the chosen printer's name, so that the caller can tell whether the index
    // still names it when printing starts.
    QString GetPrinterName() const { return FPrinterName; }

private:
    void FormCreate();
    void Timer1Timer();
    void Button_SetupClick();
    void Button_PrintClick();

    QLabel *Label_Printer = nullptr;
    QComboBox *ComboBox_Printer = nullptr;
    QPushButton *Button_Setup = nullptr;
    QPushButton *Button_Print = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QTimer *Timer1 = nullptr;
    int FPrinterIndex;
    QString FPrinterName;
};
