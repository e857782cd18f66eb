#pragma once

#include "ui/app/MorvaApplication.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/Shape.h"
#include "ui/controls/VLMDsgCtrls.h"
#include "ui/controls/VLMMainMenu.h"
#include "ui/controls/VLMMenuDesigner.h"
#include "ui/controls/VLMToolBar.h"
#include "ui/platform/PrinterQuery.h"
#include "core/bookings/BuchungenQuery.h"
#include "core/data/ZDatabase.h"
#include "core/session/DatabaseSession.h"
#include "core/settings/Settings.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TDateTimePicker;
class TDLG_Konten;
class QFrame;
class QKeyEvent;

// How the main window draws a non-fixed cell of the booking list.
struct TBuchungCellLook {
    QColor Background;
    QColor FontColor;
    bool Italic = false;
    // The text as shown: trimmed, amounts with sign and currency; empty draws no text.
    QString Text;
};

// The look of cell (ACol, ARow) with the cell text, the row's record (nullptr for the title
// row or a row without one), whether the cell is in the current row, whether the grid has the
// input focus, and the settings SumColors and ModsColor.
TBuchungCellLook BuchungCellLook(int ACol, int ARow, const QString &CellText,
                                 const TBuchungData *Data, bool Current, bool GridFocused,
                                 bool SumColors, bool ModsColor);

// Widens the last column over the grid's free width; a hidden last column stays hidden.
void StretchLastColumn(TVLMDsgStringGrid &grid);
// Fits every shown column to its widest text (title included) plus 12 pixels, at least 10;
// a width above 400 becomes maximum. With cutAtBar only the text before a "|" counts. Each
// cell is measured as shownCell says it is drawn: its text and whether in italics.
void AutoSizeColumns(TVLMDsgStringGrid &grid, bool cutAtBar, int maximum,
                     const std::function<TBuchungCellLook(int ACol, int ARow)> &shownCell);

// The main window: shows the bookings of the open account and
// reaches every command. FormCreate runs the start-up steps; the shutdown steps run once
// start-up has succeeded, when the application is about to quit or else in the destructor.
class TForm_Morva : public QMainWindow, public TKeyPreview {
    Q_OBJECT
    // First, so that it exists before ZConnection1 refers to its connection.
    TDatabaseSession FSession;

public:
    explicit TForm_Morva(QWidget *parent = nullptr);
    ~TForm_Morva() override;

    // Start-up: folders, settings, the database session's start, view controls. False when
    // the program must end (the message, if any, has been shown).
    bool FormCreate();

    // The database file's life: its connection, its password, its encryption.
    const TDatabaseSession &Session() const { return FSession; }
    TZConnection &ZConnection1 = FSession.Connection();
    TImageList ImageList_Logo;

public slots:
    void TB_KontenClick();
    void TB_AddClick();
    void TB_EditClick();
    void TB_DeleteClick();
    void TB_ExportClick();
    void TB_PrintClick();
    void TB_ConfigClick();
    void TB_HelpClick();
    void TB_CloseClick();
    void mPasswortschutzClick();
    void mBackupClick();
    void mCloseClick();
    void mDatenbankClick();
    void mExploreClick();
    void mInformationClick();
    void mVelmoraClick();
    void mUpdateClick();

protected:
    bool event(QEvent *event) override;
    void KeyPreview(QKeyEvent *event) override { FormKeyDown(event); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The tests and the benchmark reload the list and read the panel directly.
    friend class Test_booking_list;
    friend class Test_totals;
    friend class Test_booking_commands;
    friend class Test_main_menu;
    friend class Test_csv_export;
    friend class Test_printing;
    friend class Test_preview;
    friend struct TBookingListBench;
    friend struct TPrintBench;

    void CreateComponents();
    TVLMToolBar *CreateToolBar();
    void CreateMainMenu();
    // The menu opened from the keyboard, its first item current.
    void OpenMainMenu();
    QWidget *CreateHeaderBand();
    QWidget *CreateStatusLine();
    QWidget *CreateSidePanel();
    void CreateTotalsPanel();
    void PrepareGrid();

    bool CreateFolder(const QString &path, const QString &failureMessage);
    void LoadSettings();
    void SaveSettings();
    void ResetViewControls();
    void FormActivate();
    void FormDestroy();

    // Booking list
    TBuchungenView CurrentView() const;
    void LoadBuchungen();
    // Empties the list, fills it with what read gives, and shows its count and totals. An
    // error from read leaves the list empty and goes on to the default error display.
    void ShowBuchungen(const std::function<TBuchungenListe()> &read);
    // The grid rows of the bookings, the last one current.
    void FillBuchungen(const TBuchungenRows &rows);
    void ClearBuchungen();
    void SetDefaultColWidths();
    QString GetSelectedBuchungID() const;
    int FindBuchungRow(const QString &buchungID) const;
    void SelectBuchung(const QString &buchungID);
    void ShowKontoHeader();
    // A command that works on the whole list, printing or export, first shows the list of the
    // view controls as set, should its read still be under way.
    void SettleList();
    void Edit_SucheChange();
    void ComboBox_FilterChange();
    void CheckBox_ZeitraumClick();
    void DateTimePicker_ZeitraumVomChange();
    void StringGrid_BuchungenDrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState State,
                                      QPainter &Painter);
    void Panel_BackResize();

    // Totals panel
    void ClearTotals();
    bool LoadTotals();
    // The sums in the panel, bars included.
    void ShowTotals(const TBuchungenSummen &summen);
    void CheckBox_VorgemerkteClick();
    // Hover over an amount label or its bar: outline and bold amount while the mouse is in.
    void TotalsHover(QLabel *amount, TShape *bar, bool entered);
    // The three amounts in one size, each with the room it needs.
    void FitTotals();

    // Booking commands
    void EditBuchung(const QString &buchungID);
    bool DeleteBuchung(const QString &buchungID);
    // The open account's name: the export's file name and the report's title; empty when the
    // account no longer exists.
    QString GetKontoBezeichnung();
    // Gives the booking list the keyboard after a command that reloaded it.
    void FocusBuchungen();
    bool StringGrid_BuchungenKeyDown(QKeyEvent *event);
    void FormKeyDown(QKeyEvent *event);

    void Timer1Timer();
    void FitFrame();
    void PrepareFirstKonten();
    std::unique_ptr<TDLG_Konten> NewKontenDialog();
    void OpenKonten(std::unique_ptr<TDLG_Konten> dialog);

    std::future<TPrinterList> FPrinters;
    bool FCreated = false;
    bool FFirstStart = false;
    bool FFrameFitted = false; // the stored outer size was given to the framed window
    std::unique_ptr<TDLG_Konten> FFirstKonten; // built for the first activation
    bool FChangeLocked = false;
    TWindowPlacement FPlacement;

    QWidget *Panel_Back = nullptr;
    TVLMMenuDesigner *VLMMenuDesigner_Morva = nullptr;
    TVLMMainMenu *VLMMainMenu_Morva = nullptr;
    TVLMPopupMenu *mMenu = nullptr;
    TImageList ImageList_Menu{16, 16};
    TVLMToolBar *VLMToolBar_Morva = nullptr;
    QToolButton *TB_Edit = nullptr;
    QToolButton *TB_Delete = nullptr;
    QToolButton *TB_Export = nullptr;
    QToolButton *TB_Print = nullptr;
    QFrame *Panel_Konto = nullptr;
    QLabel *Image_Logo = nullptr;
    QLabel *Label_Konto = nullptr;
    QFrame *Panel_Status = nullptr;
    QLabel *Label_Status = nullptr;
    QFrame *Panel_Ansicht = nullptr;
    QFrame *Panel_Auswertung = nullptr;
    QCheckBox *CheckBox_Vorgemerkte = nullptr;
    QLabel *Label_Eingang_Betrag = nullptr;
    QLabel *Label_Ausgang_Betrag = nullptr;
    QLabel *Label_Guthaben_Betrag = nullptr;
    TShape *Shape_Eingang = nullptr;
    TShape *Shape_Ausgang = nullptr;
    TShape *Shape_Guthaben = nullptr;
    QLineEdit *Edit_Suche = nullptr;
    QComboBox *ComboBox_Suche = nullptr;
    QCheckBox *CheckBox_Zeitraum = nullptr;
    QLabel *Label_ZeitraumVom = nullptr;
    QLabel *Label_ZeitraumBis = nullptr;
    TDateTimePicker *DateTimePicker_ZeitraumVom = nullptr;
    TDateTimePicker *DateTimePicker_ZeitraumBis = nullptr;
    QComboBox *ComboBox_Filter = nullptr;
    TVLMDsgStringGrid *StringGrid_Buchungen = nullptr;
    QTimer *Timer1 = nullptr;
};
