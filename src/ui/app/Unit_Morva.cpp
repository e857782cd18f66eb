#include "ui/app/Unit_Morva.h"

#include "core/accounts/KontenStore.h"
#include "core/bookings/BuchungenStore.h"
#include "core/data/BuchungenGridRows.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/controls/AmountLabel.h"
#include "ui/app/Unit_DLG_Info.h"
#include "ui/controls/MakerAddresses.h"
#include "core/session/Unit_Var.h"
#include "ui/bookings/Unit_DLG_Buchung.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/VLM_Utils.h"
#include "core/data/Unit_Func.h"
#include "core/data/Unit_SQL_Utils.h"
#include "ui/platform/MessageDialogs.h"
#include "core/platform/SpecialFolders.h"
#include "ui/safety/Unit_DLG_Backup.h"
#include "ui/safety/Unit_DLG_Passwortschutz.h"
#include "ui/safety/SessionDialogs.h"
#include "core/safety/DatabaseBackup.h"
#include "ui/safety/Unit_DLG_DBInfos.h"
#include "ui/settings/Unit_DLG_Config.h"
#include "ui/output/ExportCSV.h"
#include "ui/update/Unit_DLG_UpdateCheck.h"
#include "ui/output/Unit_DLG_Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString CreditLine = QStringLiteral("© Velmora");

// One row of the tables that the tool bar and the main menu are built from.
struct TCommand {
    const char *name;
    const char *caption;
    const char *hint;
    int image;
    void (TForm_Morva::*slot)();
    bool separatorAfter;
};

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

QLabel *PlacedLabel(QWidget *parent, const char *name, const QString &text, int x, int y, QWidget *buddy)
{
    auto *label = Placed<QLabel>(parent, name, x, y);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

const QString NoBookings = QStringLiteral("Keine Buchungen vorhanden");
const QString AmountMask = QStringLiteral("#,##0.00");
const QString Euro = QStringLiteral(" €");

// The window can not be made smaller than this (outer size).
const QSize MinimumWindowSize(800, 700);

// The bars stand on this line, counted from the top of the totals panel.
constexpr int BarBaseLine = 190;

// A plain amount text for the bars: its value under the system settings, at least 1.
double BarValue(const QString &text)
{
    bool ok = false;
    const double value = SystemFormatSettings().toDouble(ToLocalDecimal(text), &ok);
    return ok && value > 1 ? value : 1;
}

// A whole number of at most 10^15 pixels' worth, rounded to the nearest integer with halves
// going to the even neighbour; larger amounts are not kept apart by a 100-pixel bar anyway.
qint64 RoundHalfEven(double value)
{
    return qint64(std::nearbyint(std::min(value, 1e15)));
}

// The 16 x 16 symbols of the totals: a disc in the row's colour with a white sign, '+', '-'
// or '='.
QPixmap TotalsIcon(const QColor &colour, char sign)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setBrush(Qt::white);
    if (sign == '=') {
        painter.drawRect(QRectF(4, 5, 8, 2));
        painter.drawRect(QRectF(4, 9, 8, 2));
    } else {
        painter.drawRect(QRectF(4, 7, 8, 2));
    }
    if (sign == '+')
        painter.drawRect(QRectF(7, 4, 2, 8));
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TShape

// ---------------------------------------------------------------------------------------------
// Grid helpers

TBuchungCellLook BuchungCellLook(int ACol, int ARow, const QString &CellText,
                                 const TBuchungData *Data, bool Current, bool GridFocused,
                                 bool SumColors, bool ModsColor)
{
    const bool booking = ARow > 0 && Data;
    const int art = booking ? Data->Art : 1;
    const int typ = booking ? Data->Typ : 1;

    TBuchungCellLook look;
    look.Italic = typ == 2;
    look.FontColor = typ == 2 ? PendingTextColor : QColor(Qt::black);
    if (SumColors && ARow > 0 && ACol == 3 && typ == 1) {
        if (art == 1)
            look.FontColor = IncomeColor;
        else if (art == 2)
            look.FontColor = ExpenseColor;
    }

    if (ARow == 0 || ACol == 0)
        look.Background = DialogColor;
    else if (Current)
        look.Background = GridFocused ? SelectedFocusedColor : CurrentRowColor;
    else if (ModsColor && ARow % 2 == 0)
        look.Background = AlternateRowColor;
    else
        look.Background = Qt::white;

    // The cell keeps the unsigned amount; only the drawing adds sign and currency.
    look.Text = CellText.trimmed();
    if (!look.Text.isEmpty() && ACol == 3 && ARow > 0)
        look.Text = (art == 2 ? QStringLiteral("-") : QString()) + look.Text + Euro;
    return look;
}

void StretchLastColumn(TVLMDsgStringGrid &grid)
{
    const int last = grid.ColCount() - 1;
    if (grid.ColWidths(last) < 0)
        return;
    int used = 0;
    for (int col = 0; col < last; ++col)
        used += std::max(grid.ColWidths(col), 0);
    // The remark column takes the free width, however little. In a window too narrow for the
    // other columns, which scrolls anyway, it keeps a readable width.
    const int free = grid.width() - used - 30;
    grid.SetColWidths(last, free > 0 ? free : 80);
}

void AutoSizeColumns(TVLMDsgStringGrid &grid, bool cutAtBar, int maximum,
                     const std::function<TBuchungCellLook(int ACol, int ARow)> &shownCell)
{
    QFont italic = grid.font();
    italic.setItalic(true);
    const QFontMetrics regularMetrics(grid.font());
    const QFontMetrics italicMetrics(italic);
    // Dates, amounts and booking texts repeat down a list: each text is measured once per font.
    QHash<QString, int> measured[2];
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (grid.ColWidths(col) < 0)
            continue;
        int width = 10;
        for (int row = 0; row < grid.RowCount(); ++row) {
            const TBuchungCellLook look = shownCell(col, row);
            const QString text = cutAtBar ? look.Text.section(u'|', 0, 0) : look.Text;
            QHash<QString, int> &known = measured[look.Italic];
            auto found = known.constFind(text);
            if (found == known.constEnd()) {
                const QFontMetrics &metrics = look.Italic ? italicMetrics : regularMetrics;
                found = known.insert(text, metrics.horizontalAdvance(text));
            }
            width = std::max(width, *found + 12);
        }
        grid.SetColWidths(col, width > 400 ? maximum : width);
    }
}

TForm_Morva::TForm_Morva(QWidget *parent) : QMainWindow(parent), ImageList_Logo(CreateLogoImages())
{
    setObjectName(QStringLiteral("Form_Morva"));
    // The printers are needed when the settings are read, and the balances when the accounts
    // manager opens at the end of the start; both are read while the windows are built.
    FPrinters = StartPrinterQuery();
    FSession.Begin(TDatabaseSession::FileIn(DataFolder()));
    CreateComponents();
    FSession.Search().OnFound = [this](const TBuchungenFund &fund) {
        ShowBuchungen([&fund] {
            if (fund.Error)
                std::rethrow_exception(fund.Error);
            return fund.Liste;
        });
    };
    // The desktop's session manager ends a program by quitting its application; the shutdown
    // runs before the process may be ended. Asked to save, the program writes its settings.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (FCreated)
            FormDestroy();
    });
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] {
            if (FCreated)
                SaveSettings();
        });
    }
}

TForm_Morva::~TForm_Morva()
{
    if (FCreated)
        FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Components

void TForm_Morva::CreateComponents()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FrameColor);
    setPalette(palette);
    resize(884, 661);

    VLMMenuDesigner_Morva = new TVLMMenuDesigner(this);
    VLMMenuDesigner_Morva->setObjectName(QStringLiteral("VLMMenuDesigner_Morva"));
    VLMMenuDesigner_Morva->SetMenuDesign(mdMODERN);
    CreateMainMenu();
    VLMToolBar_Morva = CreateToolBar();
    addToolBar(Qt::TopToolBarArea, VLMToolBar_Morva);

    Panel_Back = ColouredPanel(this, "Panel_Back", DialogColor);
    auto *back = new QVBoxLayout(Panel_Back);
    back->setContentsMargins(0, 0, 0, 0);
    back->setSpacing(0);
    back->addWidget(CreateHeaderBand());
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    StringGrid_Buchungen = new TVLMDsgStringGrid(Panel_Back);
    StringGrid_Buchungen->setObjectName(QStringLiteral("StringGrid_Buchungen"));
    middle->addWidget(StringGrid_Buchungen, 1);
    middle->addWidget(CreateSidePanel());
    back->addLayout(middle, 1);
    back->addWidget(CreateStatusLine());
    setCentralWidget(Panel_Back);
    Panel_Back->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TForm_Morva::Timer1Timer);
    Timer1->start();
}

TVLMToolBar *TForm_Morva::CreateToolBar()
{
    auto *bar = new TVLMToolBar(this);
    bar->setObjectName(QStringLiteral("VLMToolBar_Morva"));
    bar->setFixedHeight(46);
    bar->SetImages(CreateToolBarImages());
    bar->SetMenuDesigner(VLMMenuDesigner_Morva);

    static const TCommand buttons[] = {
        {"TB_Konten", " &Konten ", "Konten verwalten (F2)", 0, &TForm_Morva::TB_KontenClick, true},
        {"TB_Add", "  &Neu  ", "Neue Buchung (Alt+N)", 1, &TForm_Morva::TB_AddClick, false},
        {"TB_Edit", " Ändern ", "Buchung bearbeiten", 2, &TForm_Morva::TB_EditClick, false},
        {"TB_Delete", " Löschen ", "Buchung entfernen (Entf)", 3, &TForm_Morva::TB_DeleteClick, true},
        {"TB_Print", " &Drucken ", "Übersicht drucken (Alt+D)", 4, &TForm_Morva::TB_PrintClick, false},
        {"TB_Export", " &Exportieren ", "Übersicht als CSV exportieren (Alt+E)", 5, &TForm_Morva::TB_ExportClick, true},
        {"TB_Config", " &Optionen ", "Einstellungen (F3)", 6, &TForm_Morva::TB_ConfigClick, false},
        {"TB_Backup", " Backup ", "Datensicherung (F4)", 7, &TForm_Morva::mBackupClick, true},
        {"TB_Help", "  Hilfe  ", "Hilfethemen (F1)", 8, &TForm_Morva::TB_HelpClick, true},
        {"TB_Close", " Beenden ", "Programm beenden", 10, &TForm_Morva::TB_CloseClick, false},
    };
    for (const TCommand &b : buttons) {
        TVLMToolButton *button =
            bar->AddButton(b.name, QString::fromUtf8(b.caption), QString::fromUtf8(b.hint), b.image);
        button->setFixedSize(76, 46);
        if (b.slot)
            connect(button, &QToolButton::clicked, this, b.slot);
        else
            button->setEnabled(false); // its command arrives with the output windows
        if (b.separatorAfter)
            bar->AddSeparatorButton();
    }
    TB_Edit = bar->findChild<QToolButton *>(QStringLiteral("TB_Edit"));
    TB_Delete = bar->findChild<QToolButton *>(QStringLiteral("TB_Delete"));
    TB_Export = bar->findChild<QToolButton *>(QStringLiteral("TB_Export"));
    TB_Print = bar->findChild<QToolButton *>(QStringLiteral("TB_Print"));
    return bar;
}

QWidget *TForm_Morva::CreateHeaderBand()
{
    Panel_Konto = ColouredPanel(Panel_Back, "Panel_Konto", AccentBlue);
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
    Panel_Status = ColouredPanel(Panel_Back, "Panel_Status", DialogColor);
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
    Panel_Ansicht = ColouredPanel(Panel_Back, "Panel_Ansicht", DialogColor);
    Panel_Ansicht->setFixedWidth(200);

    // The totals sit at the top between two lines; the view controls below keep fixed places.
    auto *lines = ColouredPanel(Panel_Ansicht, "Panel_AuswertungRahmen", LineColor);
    lines->setGeometry(0, 0, 200, 234);
    Panel_Auswertung = ColouredPanel(Panel_Ansicht, "Panel_Auswertung", Qt::white);
    Panel_Auswertung->setGeometry(0, 1, 200, 232);
    CreateTotalsPanel();

    Edit_Suche = Placed<QLineEdit>(Panel_Ansicht, "Edit_Suche", 16, 270, 169);
    PlacedLabel(Panel_Ansicht, "Label_SucheTitel", QStringLiteral("Suche:"), 16, 252, Edit_Suche);
    ComboBox_Suche = Placed<QComboBox>(Panel_Ansicht, "ComboBox_Suche", 32, 300, 153);
    ComboBox_Suche->addItems({QStringLiteral("Rechnung"), QStringLiteral("Buchungstext"),
                              QStringLiteral("Bemerkung")});
    PlacedLabel(Panel_Ansicht, "Label_Suche", QStringLiteral("in"), 16, 304, ComboBox_Suche);

    CheckBox_Zeitraum = Placed<QCheckBox>(Panel_Ansicht, "CheckBox_Zeitraum", 16, 355);
    CheckBox_Zeitraum->setText(QStringLiteral("Zeitraum"));
    DateTimePicker_ZeitraumVom = Placed<TDateTimePicker>(Panel_Ansicht, "DateTimePicker_ZeitraumVom", 80, 378, 105);
    DateTimePicker_ZeitraumBis = Placed<TDateTimePicker>(Panel_Ansicht, "DateTimePicker_ZeitraumBis", 80, 408, 105);
    Label_ZeitraumVom = PlacedLabel(Panel_Ansicht, "Label_ZeitraumVom", QStringLiteral("vom"), 32, 382,
                                    DateTimePicker_ZeitraumVom);
    Label_ZeitraumBis = PlacedLabel(Panel_Ansicht, "Label_ZeitraumBis", QStringLiteral("bis"), 32, 412,
                                    DateTimePicker_ZeitraumBis);

    ComboBox_Filter = Placed<QComboBox>(Panel_Ansicht, "ComboBox_Filter", 16, 472, 169);
    ComboBox_Filter->addItems({QStringLiteral("Alle Buchungen"), QStringLiteral("Nur Eingänge"),
                               QStringLiteral("Nur Ausgänge"), QStringLiteral("Nur Vorgemerkte")});
    PlacedLabel(Panel_Ansicht, "Label_Filter", QStringLiteral("Filter:"), 16, 454, ComboBox_Filter);

    connect(Edit_Suche, &QLineEdit::textChanged, this, &TForm_Morva::Edit_SucheChange);
    connect(ComboBox_Suche, &QComboBox::currentIndexChanged, this, &TForm_Morva::Edit_SucheChange);
    connect(CheckBox_Zeitraum, &QCheckBox::toggled, this, &TForm_Morva::CheckBox_ZeitraumClick);
    for (TDateTimePicker *picker : {DateTimePicker_ZeitraumVom, DateTimePicker_ZeitraumBis})
        connect(picker, &QDateEdit::dateChanged, this, &TForm_Morva::DateTimePicker_ZeitraumVomChange);
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, &TForm_Morva::ComboBox_FilterChange);
    return Panel_Ansicht;
}

void TForm_Morva::CreateTotalsPanel()
{
    struct Row {
        const char *icon;
        const char *caption;
        const char *text;
        const char *amount;
        const char *shape;
        QColor colour;
        QColor barColour;
        char sign;
        int x;
    };
    const Row rows[] = {
        {"Image_Eingang", "Label_Eingang", "Eingang:", "Label_Eingang_Betrag", "Shape_Eingang",
         IncomeColor, IncomeColor, '+', 16},
        {"Image_Ausgang", "Label_Ausgang", "Ausgang:", "Label_Ausgang_Betrag", "Shape_Ausgang",
         ExpenseColor, ExpenseColor, '-', 78},
        {"Image_Guthaben", "Label_Guthaben", "Guthaben:", "Label_Guthaben_Betrag", "Shape_Guthaben",
         BalanceColor, AccentBlue, '=', 140},
    };
    QLabel **amounts[] = {&Label_Eingang_Betrag, &Label_Ausgang_Betrag, &Label_Guthaben_Betrag};
    TShape **shapes[] = {&Shape_Eingang, &Shape_Ausgang, &Shape_Guthaben};
    for (int i = 0; i < 3; ++i) {
        const Row &r = rows[i];
        const int y = 16 + 22 * i;
        auto *icon = Placed<QLabel>(Panel_Auswertung, r.icon, 16, y);
        icon->setFixedSize(16, 16);
        icon->setPixmap(TotalsIcon(r.colour, r.sign));
        auto *caption = Placed<QLabel>(Panel_Auswertung, r.caption, 38, y);
        caption->setText(QString::fromUtf8(r.text));
        caption->setFixedHeight(16);

        auto *amount = Placed<TAmountLabel>(Panel_Auswertung, r.amount, 104, y, 82);
        amount->setFixedHeight(16);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = amount->palette();
        palette.setColor(QPalette::WindowText, r.colour);
        amount->setPalette(palette);
        amount->installEventFilter(this);
        amount->SetGivingWay({caption, icon});
        *amounts[i] = amount;

        auto *shape = new TShape(Panel_Auswertung, r.shape, r.barColour, DialogColor);
        shape->setGeometry(r.x, 90, 45, 100);
        shape->installEventFilter(this);
        *shapes[i] = shape;
    }

    CheckBox_Vorgemerkte = Placed<QCheckBox>(Panel_Auswertung, "CheckBox_Vorgemerkte", 16, 202);
    CheckBox_Vorgemerkte->setText(QStringLiteral("Inkl. Vorgemerkte"));
    CheckBox_Vorgemerkte->setToolTip(QStringLiteral("Vorgemerkte Buchungen mitberechnen"));
    connect(CheckBox_Vorgemerkte, &QCheckBox::toggled, this, &TForm_Morva::CheckBox_VorgemerkteClick);
    ClearTotals();
}

void TForm_Morva::PrepareGrid()
{
    TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    grid.SetListViewStyle(dsModern);
    grid.SetDrawMods(true);
    // The cell handler fills each cell itself.
    grid.SetOwnerCoversCells(true);
    grid.SetHeaderFrame(true);
    grid.SetBorderColor(LineColor);
    grid.SetOptions(goVertLine | goHorzLine | goThumbTracking | goRowSelect);
    grid.SetDefaultRowHeight(21);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    grid.setFont(font);

    grid.SetColCount(6);
    grid.SetRowCount(2);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetAlignColsRight({0, 3});
    const QStringList titles = {QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("Rechnung"),
                                QStringLiteral("Betrag"), QStringLiteral("Buchungstext"), QStringLiteral("Bemerkung")};
    for (int col = 0; col < titles.size(); ++col)
        grid.SetCells(col, 0, titles[col]);
    SetDefaultColWidths();

    grid.OnDrawCell = [this](int ACol, int ARow, const QRect &Rect, TGridDrawState State, QPainter &Painter) {
        StringGrid_BuchungenDrawCell(ACol, ARow, Rect, State, Painter);
    };
    grid.OnKeyDown = [this](QKeyEvent *event) { return StringGrid_BuchungenKeyDown(event); };
    grid.OnDblClick = [this] { TB_EditClick(); };
}

void TForm_Morva::SetDefaultColWidths()
{
    const int widths[] = {40, 80, 150, 80, 300, Var().CommentCol ? 300 : -1};
    for (int col = 0; col < 6; ++col)
        StringGrid_Buchungen->SetColWidths(col, widths[col]);
}

void TForm_Morva::ShowKontoHeader()
{
    Image_Logo->clear();
    Label_Konto->setText(QStringLiteral("Konto"));
    const std::optional<TKonto> konto = LoadKontoHeader(ZConnection1, Var().CurrentKontoID);
    if (!konto)
        return;
    const QString bank = konto->Bank.isEmpty() ? QString() : QStringLiteral("  |  ") + konto->Bank;
    Label_Konto->setText(konto->Bezeichnung + bank);
    Image_Logo->setPixmap(ImageList_Logo.Image(konto->Logo));
}

TBuchungenView TForm_Morva::CurrentView() const
{
    TBuchungenView view;
    view.KontoID = Var().CurrentKontoID;
    view.Suchtext = Edit_Suche->text();
    view.SuchFeld = TBuchungenView::TSuchFeld(std::max(ComboBox_Suche->currentIndex(), 0));
    view.Zeitraum = CheckBox_Zeitraum->isChecked();
    view.Von = DateTimePicker_ZeitraumVom->date();
    view.Bis = DateTimePicker_ZeitraumBis->date();
    view.Filter = TBuchungenView::TFilter(std::max(ComboBox_Filter->currentIndex(), 0));
    view.InklVorgemerkte = CheckBox_Vorgemerkte->isChecked();
    return view;
}

void TForm_Morva::LoadBuchungen()
{
    // A search still under way would show the list of an earlier view after this one.
    FSession.Search().Cancel();
    ShowBuchungen([this] { return LoadBuchungenListe(ZConnection1, CurrentView(), Var().LimitCount); });
}

void TForm_Morva::ShowBuchungen(const std::function<TBuchungenListe()> &read)
{
    TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    FChangeLocked = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int count = 0;
    {
        // However the reload ends, the grid is laid out and drawn again (once for the emptying
        // and the filling), the cursor restored and the controls unlocked; an error then goes
        // on to the default error display.
        grid.BeginUpdate();
        const auto guard = qScopeGuard([this, &grid] {
            grid.EndUpdate();
            QGuiApplication::restoreOverrideCursor();
            FChangeLocked = false;
        });
        ClearBuchungen();
        Label_Status->setText(NoBookings);
        const TBuchungenListe liste = read();
        count = liste.Count;
        FillBuchungen(liste.Rows);
        if (count == 1)
            Label_Status->setText(QStringLiteral("1 Buchung vorhanden"));
        else if (count > 1)
            Label_Status->setText(QString::number(count) + QStringLiteral(" Buchungen vorhanden"));
        ShowTotals(liste.Summen);
    }
    if (count > Var().LimitCount)
        MessageDlg(QStringLiteral("Es werden max. ") + QString::number(Var().LimitCount) +
                       QStringLiteral(" Buchungen angezeigt!\r\n\r\nBitte wählen Sie einen kleineren Zeitraum oder "
                                      "erhöhen Sie die Anzahl der max. Buchungen über die Einstellungen."),
                   TMsgDlgType::mtInformation, mbOKOnly, this);
}

void TForm_Morva::FillBuchungen(const TBuchungenRows &rows)
{
    TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    // The grid keeps the rows as read and makes a cell's text and a row's record only when
    // they are drawn or read, so a reload costs nothing per row.
    grid.AssignRows(1, std::make_shared<TBuchungenGridRows>(rows));
    if (grid.RowCount() > 1)
        grid.SetFixedRows(1);
    if (Var().AutoSize) {
        grid.SetColWidths(5, 300);
        // Measured as drawn: an amount with its sign and currency, pending rows in italics.
        AutoSizeColumns(grid, false, 400, [&grid](int ACol, int ARow) {
            return BuchungCellLook(ACol, ARow, grid.Cells(ACol, ARow), grid.Objects(0, ARow), false,
                                   false, false, false);
        });
        if (!Var().CommentCol)
            grid.SetColWidths(5, -1);
    }
    if (grid.RowCount() > 1)
        grid.SetRow(grid.RowCount() - 1);
}

void TForm_Morva::ClearBuchungen()
{
    // Shrinking frees the records of the rows that go; row 1 is emptied as well, so a reload
    // that fails early shows no booking that is not backed by a record.
    TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    grid.BeginUpdate();
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.ClearRow(1);
    grid.EndUpdate();
    ClearTotals();
}

QString TForm_Morva::GetSelectedBuchungID() const
{
    const int row = StringGrid_Buchungen->Row();
    const TBuchungData *data = row > 0 ? StringGrid_Buchungen->Objects(0, row) : nullptr;
    return data ? data->BuchungID : QString();
}

int TForm_Morva::FindBuchungRow(const QString &buchungID) const
{
    const TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const TBuchungData *data = grid.Objects(0, row);
        if (data && data->BuchungID == buchungID)
            return row;
    }
    return 0;
}

void TForm_Morva::SelectBuchung(const QString &buchungID)
{
    const int row = FindBuchungRow(buchungID);
    if (row > 0)
        StringGrid_Buchungen->SetRow(row);
}

void TForm_Morva::SettleList()
{
    if (FSession.Search().Pending())
        LoadBuchungen();
}

void TForm_Morva::Edit_SucheChange()
{
    // Typing never waits for the list: it follows in the background, and each key cancels the
    // read still running for the text before.
    if (!FChangeLocked)
        FSession.Search().Start(CurrentView(), Var().LimitCount);
}

void TForm_Morva::ComboBox_FilterChange()
{
    // The arrow keys step through the filters as fast as they repeat.
    if (!FChangeLocked)
        FSession.Search().Start(CurrentView(), Var().LimitCount);
}

void TForm_Morva::CheckBox_ZeitraumClick()
{
    if (!FChangeLocked)
        FSession.Search().Start(CurrentView(), Var().LimitCount);
}

void TForm_Morva::DateTimePicker_ZeitraumVomChange()
{
    if (FChangeLocked)
        return;
    const QDate start = DateTimePicker_ZeitraumVom->date();
    if (start > DateTimePicker_ZeitraumBis->date()) {
        // One calendar month later, the day clamped to that month: 31 Jan gives 29 Feb 2024.
        FChangeLocked = true;
        const auto unlock = qScopeGuard([this] { FChangeLocked = false; });
        DateTimePicker_ZeitraumBis->setDate(start.addMonths(1));
    }
    // A date is typed digit by digit, and each whole date changes the period: the list
    // follows in the background, as for the search text.
    FSession.Search().Start(CurrentView(), Var().LimitCount);
}

void TForm_Morva::StringGrid_BuchungenDrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState State,
                                               QPainter &Painter)
{
    const TVLMDsgStringGrid &grid = *StringGrid_Buchungen;
    const TBuchungCellLook look =
        BuchungCellLook(ACol, ARow, grid.Cells(ACol, ARow), grid.Objects(0, ARow), ARow == grid.Row(),
                        grid.hasFocus(), Var().SumColors, Var().ModsColor);
    Painter.fillRect(Rect, look.Background);
    if (State & gdFocused) {
        QStyleOptionFocusRect option;
        option.initFrom(&grid);
        option.rect = Rect;
        option.backgroundColor = look.Background;
        grid.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &Painter, &grid);
    }
    if (look.Text.isEmpty())
        return;
    // The grid's own font where it is used unchanged, so that its resolved glyphs are reused.
    QFont font = grid.font();
    if (look.Italic)
        font.setItalic(true);
    Painter.setFont(font);
    Painter.setPen(look.FontColor);
    const QRect area = Rect.adjusted(4, 2, -4, -2);
    const Qt::Alignment align = grid.GetColAlign(ACol) == 2 ? Qt::AlignRight : Qt::AlignLeft;
    // Most cells hold one line that fits: drawn from its kept layout, as wrapping would draw it.
    if (grid.TextLayouts().DrawLine(Painter, area, align, look.Text))
        return;
    Painter.setClipRect(area, Qt::IntersectClip);
    // A number or a date cut at its left or right edge would read as another value: one too
    // wide for its cell keeps its sign and leading digits and ends in an ellipsis; the row's
    // hint shows it whole. The currency alone may wrap out of sight, as words do.
    const QFontMetrics metrics(font);
    const bool value = ACol == 0 || ACol == 1 || ACol == 3;
    if (value && metrics.horizontalAdvance(look.Text.section(u' ', 0, 0)) > area.width()) {
        Painter.drawText(area, int(align | Qt::AlignTop | Qt::TextSingleLine),
                         metrics.elidedText(look.Text, Qt::ElideRight, area.width()));
        return;
    }
    Painter.drawText(area, int(align | Qt::AlignTop | Qt::TextWordWrap), look.Text);
}

void TForm_Morva::Panel_BackResize() { StretchLastColumn(*StringGrid_Buchungen); }

// ---------------------------------------------------------------------------------------------
// Totals panel

void TForm_Morva::ClearTotals()
{
    const QString texts[] = {QStringLiteral("Eingang"), QStringLiteral("Ausgang"), QStringLiteral("Guthaben")};
    QLabel *amounts[] = {Label_Eingang_Betrag, Label_Ausgang_Betrag, Label_Guthaben_Betrag};
    TShape *shapes[] = {Shape_Eingang, Shape_Ausgang, Shape_Guthaben};
    for (int i = 0; i < 3; ++i) {
        amounts[i]->setText(QStringLiteral("0,00") + Euro);
        shapes[i]->setGeometry(shapes[i]->x(), 199, shapes[i]->width(), 1);
        shapes[i]->SetHint(texts[i]);
    }
    FitTotals();
}

void TForm_Morva::FitTotals()
{
    TAmountLabel::FitTogether({static_cast<TAmountLabel *>(Label_Eingang_Betrag),
                               static_cast<TAmountLabel *>(Label_Ausgang_Betrag),
                               static_cast<TAmountLabel *>(Label_Guthaben_Betrag)});
}

bool TForm_Morva::LoadTotals()
{
    // Totals that cannot be read show as cleared; read ones replace every text, bar and hint.
    TBuchungenSummen summen;
    try {
        summen = LoadBuchungenSummen(ZConnection1, CurrentView());
    } catch (...) {
        ClearTotals();
        throw;
    }
    ShowTotals(summen);
    return true;
}

void TForm_Morva::ShowTotals(const TBuchungenSummen &summen)
{
    auto plain = [](const QString &text) { return text.isEmpty() ? QStringLiteral("0,00") : text; };
    const QString eingang = plain(FormatAmount(summen.Eingang, 7, 2).trimmed());
    const QString ausgang = plain(FormatAmount(summen.Ausgang, 7, 2).trimmed());
    const QString guthaben = plain(CalcAmount(eingang, ausgang, 2, 8).trimmed());

    const QString texts[] = {eingang, ausgang, guthaben};
    const QString names[] = {QStringLiteral("Eingang"), QStringLiteral("Ausgang"), QStringLiteral("Guthaben")};
    QLabel *amounts[] = {Label_Eingang_Betrag, Label_Ausgang_Betrag, Label_Guthaben_Betrag};
    TShape *shapes[] = {Shape_Eingang, Shape_Ausgang, Shape_Guthaben};
    qint64 values[3];
    for (int i = 0; i < 3; ++i) {
        amounts[i]->setText(plain(FormatAmountDE(texts[i], AmountMask)) + Euro);
        values[i] = RoundHalfEven(BarValue(texts[i]));
    }
    const qint64 largest = *std::max_element(values, values + 3);
    for (int i = 0; i < 3; ++i) {
        const qint64 percent = values[i] * 100 / largest;
        const int height = percent > 1 ? int(percent) : 1;
        shapes[i]->setGeometry(shapes[i]->x(), BarBaseLine - height, shapes[i]->width(), height);
        shapes[i]->SetHint(names[i] + QStringLiteral("\r\n") + amounts[i]->text() + QStringLiteral(" (") +
                           QString::number(percent) + QStringLiteral("%)"));
    }
    FitTotals();
}

void TForm_Morva::CheckBox_VorgemerkteClick()
{
    // While a search is under way the shown list is an earlier one: the search brings its
    // totals along, so it is read again as a whole.
    if (FChangeLocked)
        return;
    if (FSession.Search().Pending())
        LoadBuchungen();
    else
        LoadTotals();
}

void TForm_Morva::TotalsHover(QLabel *amount, TShape *bar, bool entered)
{
    bar->SetPenColor(entered ? LineColor : DialogColor);
    QFont font = amount->font();
    font.setBold(entered);
    amount->setFont(font);
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool TForm_Morva::FormCreate()
{
    Var().ProgramDir = QCoreApplication::applicationDirPath() + u'/';
    Var().HelpFileName = Var().ProgramDir + QStringLiteral("Morva.chm");
    if (!QFileInfo::exists(Var().HelpFileName))
        MessageDlg(QStringLiteral("Die Hilfedatei wurde nicht gefunden!"), TMsgDlgType::mtError, mbOKOnly);

    Var().SettingsDir = SettingsFolder();
    if (!CreateFolder(Var().SettingsDir, QStringLiteral("Verzeichnis für die Einstellungen konnte nicht angelegt werden!")))
        return false;
    Var().DataDir = DataFolder();
    if (!CreateFolder(Var().DataDir, QStringLiteral("Verzeichnis für die Programmdaten konnte nicht angelegt werden!")))
        return false;
    Var().IniFileName = Var().SettingsDir + QStringLiteral("Morva.ini");

    LoadSettings();
    PrepareGrid();

    Var().DatabaseFileName = FSession.DatabaseFileName();
    RemoveBackupLeftovers(Var().BackupPath, Var().DatabaseFileName);
    TSessionDialogs dialogs(this);
    if (!FSession.Open(Var().IniFileName, dialogs))
        return false;
    StretchLastColumn(*StringGrid_Buchungen);
    setWindowTitle(QStringLiteral("Morva 1 (64-bit) ") + CreditLine);
    ResetViewControls();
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

void TForm_Morva::LoadSettings()
{
    // A second start-up of the same window asks again.
    const TPrinterList printers = FPrinters.valid() ? FPrinters.get() : StartPrinterQuery().get();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const TSettings settings =
        LoadSettingsFile(Var().IniFileName, screen ? screen->size() : QSize(1024, 768), printers.DefaultIndex);
    Var().SetSettings(settings);
    FPlacement = settings.Window;
    if (printers.Names.isEmpty())
        ShowNoPrinterNotice();
    // A damaged or foreign settings file must not put the window out of reach. The primary
    // screen comes first in the list.
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->availableGeometry());
    FPlacement = FitWindowPlacement(FPlacement, screens, MinimumWindowSize);

    move(FPlacement.Left, FPlacement.Top);
    resize(FPlacement.Width, FPlacement.Height);
    if (FPlacement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm_Morva::SaveSettings()
{
    TWindowPlacement placement = FPlacement;
    placement.Maximized = isMaximized();
    if (!placement.Maximized) {
        placement.Left = pos().x();
        placement.Top = pos().y();
        placement.Width = frameGeometry().width();
        placement.Height = frameGeometry().height();
    }
    SaveSettingsFile(Var().IniFileName, Var().Settings(placement));
}

void TForm_Morva::ResetViewControls()
{
    FChangeLocked = true;
    const auto unlock = qScopeGuard([this] { FChangeLocked = false; });
    ComboBox_Suche->setCurrentIndex(0);
    CheckBox_Zeitraum->setChecked(false);
    const QDate today = QDate::currentDate();
    DateTimePicker_ZeitraumVom->setDate(today);
    DateTimePicker_ZeitraumBis->setDate(today.addMonths(1)); // the day is clamped to the month
    ComboBox_Filter->setCurrentIndex(0);
    CheckBox_Vorgemerkte->setChecked(false);
}

// ---------------------------------------------------------------------------------------------
// Activation and shutdown

bool TForm_Morva::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FitFrame();
        FormActivate();
    } else if (event->type() == QEvent::Move && !FFrameFitted) {
        FitFrame();
    }
    return result;
}

bool TForm_Morva::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel_Back && event->type() == QEvent::Resize) {
        Panel_BackResize();
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const std::pair<QLabel *, TShape *> rows[] = {{Label_Eingang_Betrag, Shape_Eingang},
                                                      {Label_Ausgang_Betrag, Shape_Ausgang},
                                                      {Label_Guthaben_Betrag, Shape_Guthaben}};
        for (const auto &[amount, bar] : rows) {
            if (watched == amount || watched == bar)
                TotalsHover(amount, bar, event->type() == QEvent::Enter);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm_Morva::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FitFrame();
    if (FFirstStart && !FFirstKonten)
        QTimer::singleShot(0, this, &TForm_Morva::PrepareFirstKonten);
}

// The accounts manager that the first activation opens is built and laid out while the window
// manager maps this window, so that at the activation only its own mapping is left.
void TForm_Morva::PrepareFirstKonten()
{
    if (!FFirstStart || FFirstKonten)
        return;
    FFirstKonten = NewKontenDialog();
    FFirstKonten->ensurePolished();
    if (QLayout *layout = FFirstKonten->layout())
        layout->activate();
    FFirstKonten->winId();
}

// The stored size and the smallest size are the window's outer size, its frame included; the
// frame is known once the window manager has framed the window. The move into the frame comes
// before the first paint, so that the window is drawn once, at its size; the first activation
// comes later still.
void TForm_Morva::FitFrame()
{
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(MinimumWindowSize - frame);
    if (FFrameFitted || frame.isEmpty() || isMaximized())
        return;
    FFrameFitted = true;
    resize(QSize(FPlacement.Width, FPlacement.Height) - frame);
}

void TForm_Morva::FormActivate()
{
    if (!FFirstStart)
        return;
    FFirstStart = false;
    // Run after the activation has been delivered, so the manager opens over a ready window.
    QTimer::singleShot(0, this, [this] { OpenKonten(FFirstKonten ? std::move(FFirstKonten) : NewKontenDialog()); });
}

void TForm_Morva::FormDestroy()
{
    FCreated = false;
    SaveSettings();
    ClearBuchungen();
    // The session finishes its reads, closes the connection and encrypts the file.
    if (!FSession.Close())
        MessageDlg(FSession.ErrorMessage(), TMsgDlgType::mtError, mbOKOnly);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TForm_Morva::TB_KontenClick() { OpenKonten(NewKontenDialog()); }

std::unique_ptr<TDLG_Konten> TForm_Morva::NewKontenDialog()
{
    return std::make_unique<TDLG_Konten>(this, ZConnection1, ImageList_Logo, Var().CurrentKontoID, FSession.TakeBalances());
}

void TForm_Morva::OpenKonten(std::unique_ptr<TDLG_Konten> dialog)
{
    if (dialog->exec() == QDialog::Accepted) {
        Var().CurrentKontoID = dialog->GetKontoID();
        ShowKontoHeader();
        LoadBuchungen();
        FocusBuchungen();
        return;
    }
    Var().CurrentKontoID = dialog->GetOpenKontoID();
    if (Var().CurrentKontoID.isEmpty()) {
        // Without an open account there is nothing to work on: the program ends.
        close();
    }
}

void TForm_Morva::FocusBuchungen()
{
    // After a command the user goes on in the list: Enter changes, Delete removes. In a window
    // that is not active yet the list gets the keyboard as soon as it is.
    StringGrid_Buchungen->setFocus(Qt::OtherFocusReason);
}

void TForm_Morva::TB_AddClick() { EditBuchung(QString()); }

void TForm_Morva::TB_EditClick()
{
    const QString buchungID = GetSelectedBuchungID();
    if (!buchungID.isEmpty())
        EditBuchung(buchungID);
}

void TForm_Morva::TB_DeleteClick()
{
    const QString buchungID = GetSelectedBuchungID();
    if (buchungID.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Soll die gewählte Buchung entfernt werden?"), TMsgDlgType::mtConfirmation,
                   mbYesNo, this) != mbYes)
        return;
    if (DeleteBuchung(buchungID)) {
        LoadBuchungen();
        FocusBuchungen();
    } else {
        MessageDlg(QStringLiteral("Die Buchung konnte nicht entfernt werden!"), TMsgDlgType::mtError, mbOKOnly, this);
    }
}

void TForm_Morva::EditBuchung(const QString &buchungID)
{
    TDLG_Buchung dialog(this, buchungID, Var().CurrentKontoID, ZConnection1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LoadBuchungen();
    SelectBuchung(dialog.GetBuchungID());
    FocusBuchungen();
}

bool TForm_Morva::DeleteBuchung(const QString &buchungID)
{
    if (buchungID.isEmpty())
        return false;
    try {
        ::DeleteBuchung(ZConnection1, buchungID);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TForm_Morva::FormKeyDown(QKeyEvent *event)
{
    // The key code alone counts, whatever Shift, Ctrl or Alt are held; the control that has
    // the focus gets the key afterwards all the same.
    switch (event->key()) {
    case Qt::Key_F1:
        TB_HelpClick();
        break;
    case Qt::Key_F2:
        TB_KontenClick();
        break;
    case Qt::Key_F3:
        TB_ConfigClick();
        break;
    case Qt::Key_F4:
        mBackupClick();
        break;
    default:
        break;
    }
}

bool TForm_Morva::StringGrid_BuchungenKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TB_EditClick();
        break;
    case Qt::Key_Delete:
        TB_DeleteClick();
        break;
    default:
        break;
    }
    return false; // the grid handles the key as well
}

void TForm_Morva::TB_ConfigClick()
{
    TDLG_Config dialog(this, Var().Config());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Var().SetConfig(dialog.GetSettings());
    if (!Var().AutoSize)
        SetDefaultColWidths();
    LoadBuchungen();
    FocusBuchungen();
}

void TForm_Morva::TB_HelpClick() { ShowHelpTopic(1000); }

void TForm_Morva::TB_CloseClick() { close(); }

QString TForm_Morva::GetKontoBezeichnung()
{
    const std::optional<TKonto> konto = LoadKontoHeader(ZConnection1, Var().CurrentKontoID);
    return konto ? konto->Bezeichnung : QString();
}

void TForm_Morva::TB_ExportClick()
{
    SettleList();
    ExportCSV(GetKontoBezeichnung(), *StringGrid_Buchungen, true, this);
}

void TForm_Morva::TB_PrintClick()
{
    SettleList();
    QStringList header;
    if (Var().PrintHeader)
        header << Label_Eingang_Betrag->text() << Label_Ausgang_Betrag->text() << Label_Guthaben_Betrag->text();
    TDLG_Preview preview(this);
    preview.CreatePreview(StringGrid_Buchungen, GetKontoBezeichnung(), header, QPageLayout::Landscape);
    preview.exec();
}

void TForm_Morva::mPasswortschutzClick()
{
    TDLG_Passwortschutz dialog(this, FSession.DatabasePassword());
    if (dialog.exec() == QDialog::Accepted)
        FSession.SetDatabasePassword(dialog.GetPassword());
}

void TForm_Morva::Timer1Timer()
{
    // Only states that differ are changed, so the timer causes no needless repaints.
    auto enable = [](QWidget *widget, bool enabled) {
        if (widget->isEnabled() != enabled)
            widget->setEnabled(enabled);
    };
    // A row counts once it carries its booking's record: the empty row 1 of a fresh window or
    // of a reload that failed early offers nothing to change, delete, print or export.
    const bool selected = !GetSelectedBuchungID().isEmpty();
    enable(TB_Edit, selected);
    enable(TB_Delete, selected);
    const bool hasBookings = StringGrid_Buchungen->Objects(0, 1) != nullptr;
    enable(TB_Export, hasBookings);
    enable(TB_Print, hasBookings);
    const bool period = CheckBox_Zeitraum->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{Label_ZeitraumVom, Label_ZeitraumBis,
                                                            DateTimePicker_ZeitraumVom, DateTimePicker_ZeitraumBis})
        enable(widget, period);
    enable(CheckBox_Vorgemerkte, ComboBox_Filter->currentIndex() != TBuchungenView::fiVorgemerkte);
}

// ---------------------------------------------------------------------------------------------
// Main menu

void TForm_Morva::CreateMainMenu()
{
    ImageList_Menu = CreateMenuImages();
    VLMMainMenu_Morva = new TVLMMainMenu(this);
    VLMMainMenu_Morva->setObjectName(QStringLiteral("VLMMainMenu_Morva"));
    VLMMainMenu_Morva->SetMenuDesigner(VLMMenuDesigner_Morva);
    mMenu = VLMMainMenu_Morva->AddMenu(QStringLiteral("&Menü"));
    mMenu->setObjectName(QStringLiteral("mMenu"));

    static const TCommand items[] = {
        {"mDatenbank", "&Datenbank", "Informationen und Optimierung", 0, &TForm_Morva::mDatenbankClick, false},
        {"mExplore", "Datenver&zeichnis", "Verzeichnis der Datenbankdatei", 1, &TForm_Morva::mExploreClick, false},
        {"mBackup", "Daten&sicherung", "Datenbank sichern und wiederherstellen", 2, &TForm_Morva::mBackupClick, true},
        {"mPasswortschutz", "&Passwortschutz", "Datenbank durch Passwort schützen", 3,
         &TForm_Morva::mPasswortschutzClick, true},
        {"mInformation", "&Information", "Über das Programm", 4, &TForm_Morva::mInformationClick, false},
        {"mVelmora", "Velmora-&Online", "Velmora im Internet", 5, &TForm_Morva::mVelmoraClick, true},
        {"mUpdate", "&Update-Check", "Auf neue Version prüfen", 6, &TForm_Morva::mUpdateClick, true},
        {"mClose", "&Beenden", "Programm verlassen", 7, &TForm_Morva::mCloseClick, false},
    };
    for (const TCommand &item : items) {
        QAction *action = mMenu->addAction(ImageList_Menu.Icon(item.image), QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const QString hint = QString::fromUtf8(item.hint);
        // The hint is drawn under the caption; screen readers read it as the description.
        action->setStatusTip(hint);
        action->setToolTip(hint);
        action->setWhatsThis(hint);
        connect(action, &QAction::triggered, this, item.slot);
        if (item.separatorAfter)
            mMenu->addSeparator();
    }
    setMenuBar(VLMMainMenu_Morva);

    // F10 opens the menu as on any desktop; Alt+M comes with the accelerator of "&Menü".
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("Shortcut_Menu"));
    connect(f10, &QShortcut::activated, this, &TForm_Morva::OpenMainMenu);
}

void TForm_Morva::OpenMainMenu()
{
    VLMMainMenu_Morva->setActiveAction(mMenu->menuAction());
    if (mMenu->isVisible() && !mMenu->actions().isEmpty())
        mMenu->setActiveAction(mMenu->actions().constFirst());
}

void TForm_Morva::mDatenbankClick()
{
    TDLG_DBInfos dialog(this, FSession);
    dialog.exec();
}

void TForm_Morva::mExploreClick()
{
    // The desktop's file manager opens the folder; a folder it cannot open shows nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(Var().DatabaseFileName).absolutePath()));
}

void TForm_Morva::mBackupClick()
{
    // Nothing is refreshed after the dialog: a restore ends the program.
    TDLG_Backup dialog(this, FSession, Var().BackupPath, Var().BackupDate);
    dialog.exec();
    Var().BackupPath = dialog.GetBackupPath();
    Var().BackupDate = dialog.GetBackupDate();
    if (dialog.Restored())
        close();
}

void TForm_Morva::mInformationClick()
{
    TDLG_Info dialog(this);
    dialog.exec();
}

void TForm_Morva::mVelmoraClick() { QDesktopServices::openUrl(QUrl(VelmoraWebAddress)); }

void TForm_Morva::mUpdateClick() { RunUpdateCheck(Var().UpdateHost); }

void TForm_Morva::mCloseClick() { close(); }
