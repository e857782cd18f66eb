/*
 * Builds the main window and runs its start-up and shutdown around one SQLite database file. The
 * constructor only builds the widget tree; FormCreate must be called afterwards to set up the
 * folders and settings, decrypt the file if needed and connect, and it reports failure by
 * returning false. On the first window activation the TDLG_Konten dialog opens, and the window
 * closes if no CurrentKontoID results. DatabasePassword, FCreated and FFirstStart carry state
 * between these steps: the destructor calls FormDestroy only after a complete FormCreate, and that
 * re-encrypts the file with the password kept at start-up.
 */
#include "app/Unit_Morva.h"

#include "accounts/Unit_DLG_Konten.h"
#include "app/Unit_Var.h"
#include "controls/VLM_Utils.h"
#include "data/Unit_SQL_Utils.h"
#include "platform/MessageDialogs.h"
#include "platform/SpecialFolders.h"
#include "safety/Unit_DLG_Encrypted.h"
#include "safety/Unit_DLG_Passwortschutz.h"
#include "safety/Unit_Encrypted.h"
#include "settings/Unit_DLG_Config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compared with the result of GetEncryptionState; any other result counts as encrypted, both when
// deciding to decrypt at start and when deciding to encrypt at the end.
const QString Unencrypted = QStringLiteral("<unencrypted>");
const QString CreditLine = QStringLiteral("© Velmora");

// setAutoFillBackground is what makes the palette's Window colour get painted; without it the
// frame would show its parent's background.
QFrame *ColouredPanel(QWidget *parent, const char *name, const QColor &colour)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// Places a child at fixed coordinates with no layout. A width of zero or less, such as the default
// -1, leaves the widget's own width unchanged.
template <typename T>
T *Placed(QWidget *parent, const char *name, int x, int y, int width = -1)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(x, y);
    if (width > 0)
        widget->setFixedWidth(width);
    return widget;
}

// setBuddy ties the label to the control it names, so each caption and its field are built as one
// pair.
QLabel *PlacedLabel(QWidget *parent, const char *name, const QString &text, int x, int y, QWidget *buddy)
{
    auto *label = Placed<QLabel>(parent, name, x, y);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Only AfterConnect is wired here, before any connection exists; folders, settings and the
// database wait for FormCreate.
TForm_Morva::TForm_Morva(QWidget *parent) : QMainWindow(parent), ImageList_Logo(CreateLogoImages())
{
    setObjectName(QStringLiteral("Form_Morva"));
    ZConnection1.AfterConnect = [this] { ZConnection1AfterConnect(); };
    CreateComponents();
}

// FCreated is true only after FormCreate has finished, so a failed start-up skips saving settings
// and the encryption pass here.
TForm_Morva::~TForm_Morva()
{
    if (FCreated)
        FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Components

void TForm_Morva::CreateComponents()
{
    // Lays out Panel_Back as a vertical stack: the header band, then the grid beside the side
    // panel, then the status line.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC8, 0xC8, 0xC8));
    setPalette(palette);
    resize(884, 661);

    VLMToolBar_Morva = CreateToolBar();
    addToolBar(Qt::TopToolBarArea, VLMToolBar_Morva);

    Panel_Back = ColouredPanel(this, "Panel_Back", QColor(0xF1, 0xF1, 0xF1));
    auto *back = new QVBoxLayout(Panel_Back);
    back->setContentsMargins(0, 0, 0, 0);
    back->setSpacing(0);
    back->addWidget(CreateHeaderBand());
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    StringGrid_Buchungen = new QTableWidget(Panel_Back);
    StringGrid_Buchungen->setObjectName(QStringLiteral("StringGrid_Buchungen"));
    // Stretch factor 1 gives all spare width to the grid, while the side panel keeps its fixed 200
    // pixels.
    middle->addWidget(StringGrid_Buchungen, 1);
    middle->addWidget(CreateSidePanel());
    back->addLayout(middle, 1);
    back->addWidget(CreateStatusLine());
    setCentralWidget(Panel_Back);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
}

QToolBar *TForm_Morva::CreateToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("VLMToolBar_Morva"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // 46 matches the fixed height of every button, so the bar is exactly one button tall.
    bar->setFixedHeight(46);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Hiding the toggle action keeps the context menu from offering to hide the bar.
    bar->toggleViewAction()->setVisible(false);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    bar->setFont(font);

    // A null slot means the button is created disabled. separatorAfter adds a 7-pixel empty widget
    // instead of a toolbar separator line.
    struct Button {
        const char *name;
        const char *caption;
        const char *hint;
        void (TForm_Morva::*slot)();
        bool separatorAfter;
    };
    static const Button buttons[] = {
        {"TB_Konten", " &Konten ", "Konten verwalten (F2)", &TForm_Morva::TB_KontenClick, true},
        {"TB_Add", "  &Neu  ", "Neue Buchung (Alt+N)", nullptr, false},
        {"TB_Edit", " Ändern ", "Buchung bearbeiten", nullptr, false},
        {"TB_Delete", " Löschen ", "Buchung entfernen (Entf)", nullptr, true},
        {"TB_Print", " &Drucken ", "Übersicht drucken (Alt+D)", nullptr, false},
        {"TB_Export", " &Exportieren ", "Übersicht als CSV exportieren (Alt+E)", nullptr, true},
        {"TB_Config", " &Optionen ", "Einstellungen (F3)", &TForm_Morva::TB_ConfigClick, false},
        {"TB_Backup", " Backup ", "Datensicherung (F4)", nullptr, true},
        {"TB_Help", "  Hilfe  ", "Hilfethemen (F1)", &TForm_Morva::TB_HelpClick, true},
        {"TB_Close", " Beenden ", "Programm beenden", &TForm_Morva::TB_CloseClick, false},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setAccessibleName(QString::fromUtf8(b.hint));
        button->setFixedSize(76, 46);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The member pointer from the table is connected directly, so each enabled button calls
        // its own handler.
        if (b.slot)
            connect(button, &QToolButton::clicked, this, b.slot);
        else
            button->setEnabled(false); // its command arrives with the booking and output windows
        bar->addWidget(button);
        if (b.separatorAfter) {
            auto *gap = new QWidget(bar);
            gap->setFixedWidth(7);
            bar->addWidget(gap);
        }
    }
    return bar;
}

QWidget *TForm_Morva::CreateHeaderBand()
{
    Panel_Konto = ColouredPanel(Panel_Back, "Panel_Konto", QColor(0x2C, 0x58, 0x9A));
    // Height 34 minus margins of 5 at top and bottom leaves exactly 24 pixels, the size of the
    // logo label.
    Panel_Konto->setFixedHeight(34);
    auto *layout = new QHBoxLayout(Panel_Konto);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    Image_Logo = new QLabel(Panel_Konto);
    Image_Logo->setObjectName(QStringLiteral("Image_Logo"));
    Image_Logo->setFixedSize(24, 24);
    Label_Konto = new QLabel(QStringLiteral("Konto"), Panel_Konto);
    Label_Konto->setObjectName(QStringLiteral("Label_Konto"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    Label_Konto->setFont(font);
    Label_Konto->setStyleSheet(QStringLiteral("color: white;"));
    Label_Konto->setContentsMargins(8, 0, 0, 0);
    Label_Konto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(Image_Logo);
    layout->addWidget(Label_Konto, 1);
    return Panel_Konto;
}

QWidget *TForm_Morva::CreateStatusLine()
{
    Panel_Status = ColouredPanel(Panel_Back, "Panel_Status", QColor(0xF1, 0xF1, 0xF1));
    Panel_Status->setFixedHeight(21);
    auto *layout = new QHBoxLayout(Panel_Status);
    layout->setContentsMargins(5, 0, 0, 0);
    Label_Status = new QLabel(QStringLiteral("Keine Buchungen vorhanden"), Panel_Status);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    layout->addWidget(Label_Status);
    return Panel_Status;
}

QWidget *TForm_Morva::CreateSidePanel()
{
    // The side panel has no layout; its children keep absolute positions within the fixed
    // 200-pixel width.
    Panel_Ansicht = ColouredPanel(Panel_Back, "Panel_Ansicht", QColor(0xF1, 0xF1, 0xF1));
    Panel_Ansicht->setFixedWidth(200);

    // The totals sit at the top between two lines; the view controls below keep fixed places.
    auto *lines = ColouredPanel(Panel_Ansicht, "Panel_AuswertungRahmen", QColor(0xAD, 0xAD, 0xAD));
    // The grey frame spans y 0 to 233 and the white panel covers y 1 to 232, so one grey pixel
    // line shows above and below the totals.
    lines->setGeometry(0, 0, 200, 234);
    Panel_Auswertung = ColouredPanel(Panel_Ansicht, "Panel_Auswertung", Qt::white);
    Panel_Auswertung->setGeometry(0, 1, 200, 232);
    // y 202 puts the check box near the bottom of the 232-pixel white area.
    CheckBox_Vorgemerkte = Placed<QCheckBox>(Panel_Auswertung, "CheckBox_Vorgemerkte", 16, 202);
    CheckBox_Vorgemerkte->setText(QStringLiteral("Inkl. Vorgemerkte"));
    CheckBox_Vorgemerkte->setToolTip(QStringLiteral("Vorgemerkte Buchungen mitberechnen"));

    // Each input ends at x 185 (16 + 169, 32 + 153, 80 + 105), which leaves a 15-pixel right edge
    // in the 200-pixel panel.
    Edit_Suche = Placed<QLineEdit>(Panel_Ansicht, "Edit_Suche", 16, 270, 169);
    PlacedLabel(Panel_Ansicht, "Label_SucheTitel", QStringLiteral("Suche:"), 16, 252, Edit_Suche);
    ComboBox_Suche = Placed<QComboBox>(Panel_Ansicht, "ComboBox_Suche", 32, 300, 153);
    ComboBox_Suche->addItems({QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                              QStringLiteral("Bemerkung")});
    PlacedLabel(Panel_Ansicht, "Label_Suche", QStringLiteral("in"), 16, 304, ComboBox_Suche);

    CheckBox_Zeitraum = Placed<QCheckBox>(Panel_Ansicht, "CheckBox_Zeitraum", 16, 355);
    CheckBox_Zeitraum->setText(QStringLiteral("Zeitraum"));
    DateTimePicker_ZeitraumVom = Placed<QDateEdit>(Panel_Ansicht, "DateTimePicker_ZeitraumVom", 80, 378, 105);
    DateTimePicker_ZeitraumBis = Placed<QDateEdit>(Panel_Ansicht, "DateTimePicker_ZeitraumBis", 80, 408, 105);
    for (QDateEdit *picker : {DateTimePicker_ZeitraumVom, DateTimePicker_ZeitraumBis}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    PlacedLabel(Panel_Ansicht, "Label_ZeitraumVom", QStringLiteral("vom"), 32, 382, DateTimePicker_ZeitraumVom);
    PlacedLabel(Panel_Ansicht, "Label_ZeitraumBis", QStringLiteral("bis"), 32, 412, DateTimePicker_ZeitraumBis);

    ComboBox_Filter = Placed<QComboBox>(Panel_Ansicht, "ComboBox_Filter", 16, 472, 169);
    ComboBox_Filter->addItems({QStringLiteral("Alle Buchungen"), QStringLiteral("Nur Eingänge"),
                               QStringLiteral("Nur Ausgänge"), QStringLiteral("Nur Vorgemerkte")});
    PlacedLabel(Panel_Ansicht, "Label_Filter", QStringLiteral("Filter:"), 16, 454, ComboBox_Filter);
    return Panel_Ansicht;
}

// The header labels must be set before horizontalHeaderItem is used, because those items come from
// setHorizontalHeaderLabels.
void TForm_Morva::PrepareGrid()
{
    StringGrid_Buchungen->setColumnCount(6);
    StringGrid_Buchungen->setRowCount(1);
    StringGrid_Buchungen->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Datum"),
                                                     QStringLiteral("Rechnung"), QStringLiteral("Betrag"),
                                                     QStringLiteral("Buchungstext"), QStringLiteral("Bemerkung")});
    StringGrid_Buchungen->verticalHeader()->hide();
    StringGrid_Buchungen->verticalHeader()->setDefaultSectionSize(21);
    StringGrid_Buchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid_Buchungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns 0 and 3 are the Nr and Betrag headers, which are aligned right.
    for (int column : {0, 3})
        StringGrid_Buchungen->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetDefaultColWidths();
}

void TForm_Morva::SetDefaultColWidths()
{
    const int widths[] = {40, 80, 150, 80, 300, 300};
    for (int column = 0; column < 6; ++column)
        StringGrid_Buchungen->setColumnWidth(column, widths[column]);
    // The last column is shown only when CommentCol is set.
    StringGrid_Buchungen->setColumnHidden(5, !CommentCol);
}

// Gives the last column the rest of the grid width minus 30. Example: 40+80+150+80+300 = 650, so a
// grid 900 wide makes it 900−650−30 = 220. A negative result becomes 0, and a hidden column is
// left alone.
void TForm_Morva::StretchLastColumn()
{
    if (StringGrid_Buchungen->isColumnHidden(5))
        return;
    int used = 0;
    for (int column = 0; column < 5; ++column)
        used += StringGrid_Buchungen->columnWidth(column);
    StringGrid_Buchungen->setColumnWidth(5, qMax(0, StringGrid_Buchungen->width() - used - 30));
}

void TForm_Morva::ShowKontoHeader()
{
    // The header is reset first, so an account ID with no matching row leaves "Konto" and no logo.
    Image_Logo->clear();
    Label_Konto->setText(QStringLiteral("Konto"));
    TZQuery query(ZConnection1);
    query.SetText(QStringLiteral("SELECT Bezeichnung,Bank,Logo FROM Konten WHERE Konto_ID = :KontoID"));
    query.ParamByName(QStringLiteral("KontoID"), CurrentKontoID);
    query.Open();
    if (query.Eof())
        return;
    QString bank = ScrambleText(query.FieldByName(QStringLiteral("Bank")).AsString());
    // The separator is added only before a non-empty bank name, so an account without one shows
    // just its Bezeichnung.
    if (!bank.isEmpty())
        bank = QStringLiteral("  |  ") + bank;
    Label_Konto->setText(query.FieldByName(QStringLiteral("Bezeichnung")).AsString() + bank);
    Image_Logo->setPixmap(ImageList_Logo.Image(ReadLogoIndex(query.FieldByName(QStringLiteral("Logo")).AsString())));
}

void TForm_Morva::ClearBuchungen()
{
    // One row stays in the table; clearContents empties the cells but keeps the header labels.
    StringGrid_Buchungen->setRowCount(1);
    StringGrid_Buchungen->clearContents();
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool TForm_Morva::FormCreate()
{
    ProgramDir = QCoreApplication::applicationDirPath() + u'/';
    HelpFileName = ProgramDir + QStringLiteral("Morva.chm");
    // A missing help file only triggers a warning; start-up continues.
    if (!QFileInfo::exists(HelpFileName))
        MessageDlg(QStringLiteral("Die Hilfedatei wurde nicht gefunden!"), TMsgDlgType::mtError, mbOKOnly);

    SettingsDir = GetSpecialFolderPath(CSIDL_APPDATA) + QStringLiteral("Morva 1/");
    if (!CreateFolder(SettingsDir, QStringLiteral("Verzeichnis für die Einstellungen konnte nicht angelegt werden!")))
        return false;
    DataDir = GetSpecialFolderPath(CSIDL_PERSONAL) + QStringLiteral("Morva 1/");
    if (!CreateFolder(DataDir, QStringLiteral("Verzeichnis für die Programmdaten konnte nicht angelegt werden!")))
        return false;
    IniFileName = SettingsDir + QStringLiteral("Morva.ini");

    LoadSettings();
    PrepareGrid();

    // The password is cleared before the check, so only a successful DecryptAtStart can set one. A
    // file that does not exist yet is never sent through decryption.
    DatabaseFileName = DataDir + QStringLiteral("Morva.db");
    DatabasePassword.clear();
    if (QFileInfo::exists(DatabaseFileName)
        && GetEncryptionState(FDSQLiteSecurity1, DatabaseFileName, QString()) != Unencrypted
        && !DecryptAtStart())
        return false;

    if (!ConnectDatabase()) {
        MessageDlg(QStringLiteral("Verbindung zur Datenbank fehlgeschlagen!"), TMsgDlgType::mtError, mbOKOnly);
        // A file decrypted a moment ago must not stay readable on disk.
        EncryptAtEnd();
        return false;
    }
    // The column widths from PrepareGrid are set by now, so the remaining width can be given to
    // the last column.
    StretchLastColumn();
    setWindowTitle(QStringLiteral("Morva 1 (64-bit) ") + CreditLine);
    ResetViewControls();
    // FFirstStart makes the first WindowActivate open the TDLG_Konten dialog; FCreated lets the
    // destructor run FormDestroy.
    FFirstStart = true;
    FCreated = true;
    return true;
}

bool TForm_Morva::CreateFolder(const QString &path, const QString &failureMessage)
{
    // A folder that the system cannot name is as good as one that cannot be created.
    if (!path.startsWith(u'/') || !ForceDirectories(path)) {
        MessageDlg(failureMessage, TMsgDlgType::mtError, mbOKOnly);
        return false;
    }
    return true;
}

// With no printers the index is -1. Otherwise it is the index of the default printer, or 0 if that
// name is not in the list, because indexOf returns -1 and qMax raises it to 0.
void TForm_Morva::LoadSettings()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    int printerIndex = -1;
    if (!printers.isEmpty())
        printerIndex = qMax(0, int(printers.indexOf(QPrinterInfo::defaultPrinterName())));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // 1024 x 768 stands in for the screen size when there is no primary screen.
    FPlacement = LoadSettingsFile(IniFileName, screen ? screen->size() : QSize(1024, 768), printerIndex);
    if (printers.isEmpty())
        ShowNoPrinterNotice();

    // The stored normal geometry is applied before maximizing, so un-maximizing returns to it.
    move(FPlacement.Left, FPlacement.Top);
    resize(FPlacement.Width, FPlacement.Height);
    if (FPlacement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm_Morva::SaveSettings()
{
    TWindowPlacement placement = FPlacement;
    placement.Maximized = isMaximized();
    // While maximized, the geometry loaded earlier is kept, so the normal size is not overwritten
    // by the maximized one.
    if (!placement.Maximized) {
        placement.Left = pos().x();
        placement.Top = pos().y();
        placement.Width = width();
        placement.Height = height();
    }
    SaveSettingsFile(IniFileName, placement);
}

QString TForm_Morva::AskPassword()
{
    TDLG_Encrypted dialog(this);
    // A cancelled dialog gives an empty string, which DecryptAtStart treats like an empty
    // password.
    return dialog.exec() == QDialog::Accepted ? dialog.GetPassword() : QString();
}

bool TForm_Morva::DecryptAtStart()
{
    // Trimmed, so a password of only spaces counts as cancelled and start-up stops.
    const QString password = AskPassword().trimmed();
    if (password.isEmpty())
        return false;
    if (!DecryptDatabase(FDSQLiteSecurity1, DatabaseFileName, password)) {
        MessageDlg(QStringLiteral("Fehler beim Entschlüsseln der Datenbank!"), TMsgDlgType::mtError, mbOKOnly);
        return false;
    }
    // Kept only after a successful decryption; EncryptAtEnd needs it to encrypt the file again.
    DatabasePassword = password;
    return true;
}

bool TForm_Morva::ConnectDatabase()
{
    // Any std::exception from setting up or connecting becomes a plain false, and FormCreate then
    // shows its own message.
    try {
        ZConnection1.Database = DatabaseFileName;
        ZConnection1.Protocol = QStringLiteral("sqlite-3");
        ZConnection1.Connect();
    } catch (const std::exception &) {
        return false;
    }
    return ZConnection1.Connected();
}

// Assigned as AfterConnect in the constructor; it runs CreateTables on this connection.
void TForm_Morva::ZConnection1AfterConnect() { CreateTables(ZConnection1); }

void TForm_Morva::ResetViewControls()
{
    // FChangeLocked stays true while the controls are reset, and the scope guard clears it on
    // every exit, even an exception.
    FChangeLocked = true;
    const auto unlock = qScopeGuard([this] { FChangeLocked = false; });
    ComboBox_Suche->setCurrentIndex(0);
    CheckBox_Zeitraum->setChecked(false);
    const QDate today = QDate::currentDate();
    DateTimePicker_ZeitraumVom->setDate(today);
    // For example, a 31st in a month followed by a 30-day month gives the 30th as the end date.
    DateTimePicker_ZeitraumBis->setDate(today.addMonths(1)); // the day is clamped to the month
    ComboBox_Filter->setCurrentIndex(0);
    CheckBox_Vorgemerkte->setChecked(false);
}

// ---------------------------------------------------------------------------------------------
// Activation and shutdown

bool TForm_Morva::event(QEvent *event)
{
    // The base class handles the event first, and its result is returned unchanged; activation
    // only adds the FormActivate call.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TForm_Morva::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The smallest outer size is 800 x 700; the frame is known once the window is shown.
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(800 - frame.width(), 700 - frame.height());
}

void TForm_Morva::FormActivate()
{
    // Only the first activation after FormCreate opens the TDLG_Konten dialog; later activations
    // do nothing.
    if (!FFirstStart)
        return;
    FFirstStart = false;
    // Run after the activation has been delivered, so the manager opens over a ready window.
    QTimer::singleShot(0, this, &TForm_Morva::TB_KontenClick);
}

void TForm_Morva::FormDestroy()
{
    // Cleared first, so this shutdown sequence runs only once.
    FCreated = false;
    SaveSettings();
    // The connection is closed before EncryptAtEnd works on the database file.
    if (ZConnection1.Connected())
        ZConnection1.Disconnect();
    ClearBuchungen();
    EncryptAtEnd();
}

void TForm_Morva::EncryptAtEnd()
{
    if (!QFileInfo::exists(DatabaseFileName))
        return;
    // Encryption happens only if the file now reports unencrypted and a password was kept at
    // start-up. A database that was never encrypted therefore stays unencrypted.
    if (GetEncryptionState(FDSQLiteSecurity1, DatabaseFileName, QString()) != Unencrypted
        || DatabasePassword.trimmed().isEmpty())
        return;
    if (!EncryptDatabase(FDSQLiteSecurity1, DatabaseFileName, DatabasePassword.trimmed()))
        MessageDlg(QStringLiteral("Fehler beim Verschlüsseln der Datenbank!"), TMsgDlgType::mtError, mbOKOnly);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TForm_Morva::TB_KontenClick()
{
    // An accepted dialog refreshes the header. A rejected one ends the program only if no account
    // is set yet; otherwise the current account stays.
    TDLG_Konten dialog(this, ZConnection1, ImageList_Logo);
    if (dialog.exec() == QDialog::Accepted) {
        ShowKontoHeader();
    } else if (CurrentKontoID.isEmpty()) {
        // Without an open account there is nothing to work on: the program ends.
        close();
    }
}

void TForm_Morva::TB_ConfigClick()
{
    TDLG_Config dialog(this);
    // Column widths are reset only when the dialog is accepted and AutoSize is off.
    if (dialog.exec() == QDialog::Accepted && !AutoSize)
        SetDefaultColWidths();
}

void TForm_Morva::TB_HelpClick() { ShowHelpTopic(1000); }

void TForm_Morva::TB_CloseClick() { close(); }

void TForm_Morva::mPasswortschutzClick()
{
    // Modal, and its result is not used.
    TDLG_Passwortschutz dialog(this);
    dialog.exec();
}
