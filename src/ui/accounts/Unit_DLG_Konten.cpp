/*
 * Shows every account in a list, each entry drawn by TKontoItemDelegate through TKontoEntryPainter
 * from the record and texts stored in its data roles. LoadKonten fills the list and leaves nothing
 * selected; showEvent then selects the open account. The add, edit, move and delete actions change
 * the database and then call ReloadKonten, which rebuilds the list with signals blocked, selects
 * an account again and brings the buttons in step. UpdateButtonStates enables the buttons from the
 * selected index; the selection signal, a 300 ms timer and each reload call it. Open stores the
 * chosen identifier in FKontoID before accepting, so GetKontoID answers it once exec returns.
 */
#include "ui/accounts/Unit_DLG_Konten.h"

#include "ui/accounts/Unit_DLG_Konto.h"
#include "core/accounts/KontenStore.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TextLayouts.h"
#include "ui/controls/VLM_Utils.h"
#include "core/data/RecordData.h"
#include "core/data/Unit_Func.h"
#include "ui/platform/MessageDialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The same help topic as the single-account dialog.
constexpr int HelpTopicKonten = 1002;
// Every entry has this height; sizeHint returns it, which allows uniform item sizes.
constexpr int EntryHeight = 35;
// Shown and coloured in place of an empty balance text.
const QString NoBalance = QStringLiteral("0,00 €");

// A font of the list at a point size, as pixels on a 96-dpi screen.
QFont PointFont(const QFont &base, int points)
{
    QFont font = base;
    // 96 / 72 turns points into pixels with integer division: 9 pt gives 12 px, 10 pt gives 13 px
    // and 8 pt gives 10 px.
    font.setPixelSize(points * 96 / 72);
    // The list's font may be bold; entry text is always regular.
    font.setBold(false);
    return font;
}

// Runs a change of the database; false when it failed, which leaves the database unchanged.
template <typename F>
bool Attempt(F &&change)
{
    // Only std::exception and its subclasses become false; any other thrown type passes through.
    try {
        change();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QString GuthabenText(const QString &sum)
{
    return DisplayAmount(sum) + QStringLiteral(" €");
}

QColor TKontoEntryPainter::BalanceColor(const QString &guthaben)
{
    // Only a leading minus counts, so "0,00 €" is green and "-0,01 €" is red.
    return guthaben.startsWith(u'-') ? ExpenseColor : IncomeColor;
}

QColor TKontoEntryPainter::BackgroundColor(bool selected, bool listFocused)
{
    // An unselected entry is white whether or not the list has the focus.
    if (!selected)
        return Qt::white;
    return listFocused ? SelectedFocusedColor : SelectedColor;
}

QColor TKontoEntryPainter::SeparatorColor(bool selected, bool listFocused)
{
    // The darker separator only for a selected entry in the focused list.
    return selected && listFocused ? EntrySeparatorFocusedColor : EntrySeparatorColor;
}

QString TKontoEntryPainter::BankLine(const QString &bank) { return bank.isEmpty() ? QStringLiteral("-") : bank; }

namespace {

// One line at the top of the area, shortened at its end when it does not fit.
void DrawElidedLine(QPainter &painter, const QRect &area, const QString &text, TTextLayouts &layouts)
{
    // When TTextLayouts does not draw the line, the text is cut by the font metrics to the area's
    // width, ending in an ellipsis.
    if (!layouts.DrawLine(painter, area, Qt::AlignLeft, text))
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

} // namespace

void TKontoEntryPainter::Paint(QPainter &painter, const QRect &rect, const QFont &font, const QString &name,
                               const QString &bank, const QString &guthaben, const QPixmap &logo, bool selected,
                               bool listFocused, bool first, TTextLayouts &layouts)
{
    // The delegate shares the painter with the view, so its state is restored at the end.
    painter.save();
    painter.fillRect(rect, BackgroundColor(selected, listFocused));
    // The text starts 34 px from the left, clear of the logo drawn at +4, and ends 4 px before the
    // right edge (34 + width - 38).
    QRect text(rect.left() + 34, rect.top() + 2, rect.width() - 38, rect.height() - 2);

    const QString balance = guthaben.isEmpty() ? NoBalance : guthaben;
    painter.setFont(PointFont(font, 9));
    painter.setPen(BalanceColor(balance));
    // The balance is drawn first because the name's room depends on its width.
    if (!layouts.DrawLine(painter, text, Qt::AlignRight, balance))
        painter.drawText(text, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, balance);

    // A long name is shortened before it would run into the balance.
    const int balanceWidth = layouts.HorizontalAdvance(painter, balance) + 8;
    // Measured in the 9-point font; it becomes the top of the bank line.
    const int balanceHeight = painter.fontMetrics().height();
    painter.setFont(PointFont(font, 10));
    painter.setPen(Qt::black);
    // Example: a balance 60 px wide leaves the name to end 68 px before the text area's right
    // edge.
    DrawElidedLine(painter, text.adjusted(0, 0, -balanceWidth, 0), name, layouts);

    text.setTop(text.top() + balanceHeight);
    painter.setFont(PointFont(font, 8));
    DrawElidedLine(painter, text, BankLine(bank), layouts);

    painter.drawPixmap(rect.left() + 4, rect.top() + 4, logo);

    // The line above belongs to the entry below it, so a selected entry is framed on both sides.
    painter.setPen(QPen(SeparatorColor(selected, listFocused), 1));
    // The first row has no entry above it whose area the line could lie in.
    if (!first)
        painter.drawLine(rect.left(), rect.top() - 1, rect.right(), rect.top() - 1);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.restore();
}

TKontoItemDelegate::TKontoItemDelegate(const TImageList &aLogoImages, QObject *aParent)
    : QStyledItemDelegate(aParent), FLogoImages(aLogoImages)
{
}

void TKontoItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The roles read here are the ones LoadKonten sets on every item.
    const auto data = index.data(TDLG_Konten::KontoDataRole).value<TKontoData>();
    // Without a widget in the option the list counts as unfocused.
    const bool listFocused = option.widget && option.widget->hasFocus();
    TKontoEntryPainter::Paint(*painter, option.rect, option.font, index.data(TDLG_Konten::BezeichnungRole).toString(),
                              index.data(TDLG_Konten::BankRole).toString(), data.Guthaben,
                              FLogoImages.Image(data.Logo), option.state.testFlag(QStyle::State_Selected),
                              listFocused, index.row() == 0, FTextLayouts);
}

QSize TKontoItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width comes from the view; the height is fixed.
    return QSize(option.rect.width(), EntryHeight);
}

TDLG_Konten::TDLG_Konten(QWidget *aOwner, TZConnection &aConnection, const TImageList &aLogoImages,
                         const QString &aKontoID, const std::optional<QHash<QString, QString>> &balances)
    : QDialog(aOwner), FConnection(aConnection), FOpenKontoID(aKontoID), FLogoImages(aLogoImages)
{
    SetupDialogForm(this, "DLG_Konten", QStringLiteral("Konten verwalten"), 401, 425);
    CreateControls();
    SetTabOrder();
    // After loading nothing is selected, so this first update leaves only Add, Cancel and Help
    // enabled.
    LoadKonten(balances);
    UpdateButtonStates();
}

void TDLG_Konten::CreateControls()
{
    Panel_Top = Named(new QWidget(this), "Panel_Top");
    Panel_Top->setGeometry(0, 0, 401, 75);
    Panel_Top->setAutoFillBackground(true);
    QPalette bandPalette = Panel_Top->palette();
    bandPalette.setColor(QPalette::Window, AccentBlue);
    bandPalette.setColor(QPalette::WindowText, Qt::white);
    Panel_Top->setPalette(bandPalette);
    Image_Top = Named(new QLabel(Panel_Top), "Image_Top");
    Image_Top->setGeometry(12, 14, 48, 48);
    Image_Top->setPixmap(CreateLogoImage(7, 48));
    Label_Titel = Named(new QLabel(QStringLiteral("Konten verwalten"), Panel_Top), "Label_Titel");
    Label_Titel->setFont(ArialFont(16));
    Label_Titel->move(70, 16);
    Label_Titel->adjustSize();
    Label_Header = Named(new QLabel(QStringLiteral("Konten anlegen, bearbeiten und öffnen"), Panel_Top), "Label_Header");
    Label_Header->setWordWrap(true);
    Label_Header->setGeometry(70, 46, 317, 17);

    ListBox_Konten = Named(new TListBox(this), "ListBox_Konten");
    ListBox_Konten->setGeometry(16, 88, 337, 281);
    // The delegate is parented to the list and holds a reference to the image list, which must
    // outlive the dialog.
    ListBox_Konten->setItemDelegate(new TKontoItemDelegate(FLogoImages, ListBox_Konten));
    ListBox_Konten->setUniformItemSizes(true);
    ListBox_Konten->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SetPaletteColor(ListBox_Konten, QPalette::Base, Qt::white);
    ListBox_Konten->setAccessibleName(QStringLiteral("Konten"));
    // Enter and Delete on the list are handled in eventFilter.
    ListBox_Konten->installEventFilter(this);

    // Button is a reference to the member pointer, so the loop below assigns Button_Add and the
    // rest.
    struct PictureButton {
        QPushButton *&Button;
        const char *Name;
        int Top;
        QString Hint;
        QIcon Icon;
    };
    const PictureButton pictureButtons[] = {
        {Button_Add, "Button_Add", 88, QStringLiteral("Neues Konto hinzufügen"), AddSymbol()},
        {Button_Edit, "Button_Edit", 114, QStringLiteral("Kontodaten bearbeiten"), EditSymbol()},
        {Button_Up, "Button_Up", 140, QStringLiteral("Nach oben verschieben"), UpSymbol()},
        {Button_Down, "Button_Down", 166, QStringLiteral("Nach unten verschieben"), DownSymbol()},
        {Button_Delete, "Button_Delete", 192, QStringLiteral("Konto entfernen"), DeleteSymbol()},
    };
    // The buttons stack at 26 px steps from top 88 down to 192.
    for (const PictureButton &picture : pictureButtons)
        picture.Button =
            CreateSymbolButton(this, picture.Name, picture.Icon, picture.Hint, QRect(360, picture.Top, 26, 24));

    Button_Help = CreateHelpButton(this, QRect(16, 384, 26, 25));
    Button_Open = CreateButton(this, "Button_Open", QStringLiteral("Öffnen"), QRect(209, 384, 83, 25));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(298, 384, 88, 25));

    connect(Button_Add, &QPushButton::clicked, this, &TDLG_Konten::Button_AddClick);
    connect(Button_Edit, &QPushButton::clicked, this, &TDLG_Konten::Button_EditClick);
    connect(Button_Up, &QPushButton::clicked, this, &TDLG_Konten::Button_UpClick);
    connect(Button_Down, &QPushButton::clicked, this, &TDLG_Konten::Button_DownClick);
    connect(Button_Delete, &QPushButton::clicked, this, &TDLG_Konten::Button_DeleteClick);
    connect(Button_Open, &QPushButton::clicked, this, &TDLG_Konten::Button_OpenClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TDLG_Konten::Button_CancelClick);
    connect(Button_Help, &QPushButton::clicked, this, &TDLG_Konten::Button_HelpClick);
    connect(ListBox_Konten, &QListWidget::itemDoubleClicked, this, &TDLG_Konten::ListBox_KontenDblClick);
    connect(ListBox_Konten, &QListWidget::itemSelectionChanged, this, [this] {
        // The separator line above an entry lies in its neighbour, so the whole list is redrawn.
        ListBox_Konten->viewport()->update();
        UpdateButtonStates();
    });

    // Rechecks the button states every 300 ms besides the selection signal.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TDLG_Konten::UpdateButtonStates);
    Timer1->start();
}

void TDLG_Konten::SetTabOrder()
{
    ChainTabOrder({ListBox_Konten, Button_Add, Button_Edit, Button_Up, Button_Down, Button_Delete, Button_Open,
                   Button_Cancel, Button_Help});
}

void TDLG_Konten::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set first, so the selected entry is drawn in its focused colours.
    ListBox_Konten->setFocus();
    // An identifier not found in the list leaves nothing selected.
    if (ListBox_Konten->count() > 0)
        SelectKonto(FOpenKontoID);
    UpdateButtonStates();
}

bool TDLG_Konten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox_Konten && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed even with nothing selected, so it never reaches a default button
            // of the dialog.
            if (SelectedIndex() >= 0)
                Button_OpenClick();
            return true;
        case Qt::Key_Delete:
            // Button_DeleteClick itself returns when nothing is selected.
            Button_DeleteClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDLG_Konten::LoadKonten(const std::optional<QHash<QString, QString>> &balances)
{
    // Each entry holds its record as a value, so emptying the list frees the records.
    ListBox_Konten->clear();
    // Given balances are used as they are; otherwise LoadKontenWithBalances reads them.
    const QList<TKontoBalance> entries = balances ? LoadKontenWithBalances(FConnection, *balances)
                                                  : LoadKontenWithBalances(FConnection);
    for (const TKontoBalance &entry : entries) {
        TKontoData data;
        data.KontoID = entry.Konto.KontoID;
        data.PositionNr = entry.Konto.PositionNr;
        data.Logo = entry.Konto.Logo;
        data.Guthaben = GuthabenText(entry.Guthaben);

        const QString &name = entry.Konto.Bezeichnung;
        const QString &bank = entry.Konto.Bank;
        // The item text "name|bank" is what the delete questions quote.
        auto *item = new QListWidgetItem(name + u'|' + bank);
        item->setData(KontoDataRole, QVariant::fromValue(data));
        item->setData(BezeichnungRole, name);
        item->setData(BankRole, bank);
        // Screen readers hear the name and the balance, not the raw item text.
        item->setData(Qt::AccessibleTextRole, name + QStringLiteral(", ") + data.Guthaben);
        ListBox_Konten->addItem(item);
    }
    // Clears the current row, so SelectedIndex answers -1 until something is selected.
    ListBox_Konten->setCurrentRow(-1);
}

// The buttons are brought in step once the account is selected again: while the list is
// reloaded nothing is selected, and the button just pressed would be disabled and lose the focus.
void TDLG_Konten::ReloadKonten(const QString &kontoID)
{
    {
        // Blocks itemSelectionChanged during clear and reselect; the repaint and button update it
        // would trigger follow after the block.
        const QSignalBlocker blocker(ListBox_Konten);
        LoadKonten();
        SelectKonto(kontoID);
    }
    ListBox_Konten->viewport()->update();
    UpdateButtonStates();
}

// The index of the selected entry, -1 when none is selected (a current entry alone is not).
int TDLG_Konten::SelectedIndex() const
{
    const QListWidgetItem *item = ListBox_Konten->currentItem();
    // A current item that has been deselected, for example with Ctrl+click, answers -1.
    return item && item->isSelected() ? ListBox_Konten->row(item) : -1;
}

TKontoData TDLG_Konten::SelectedKonto(int index) const
{
    // index must be an existing row.
    return ListBox_Konten->item(index)->data(KontoDataRole).value<TKontoData>();
}

void TDLG_Konten::SelectKonto(const QString &kontoID)
{
    for (int row = 0; row < ListBox_Konten->count(); ++row) {
        // Linear search; the first entry with the identifier wins.
        if (SelectedKonto(row).KontoID == kontoID) {
            ListBox_Konten->setCurrentRow(row);
            return;
        }
    }
}

void TDLG_Konten::UpdateButtonStates()
{
    const int index = SelectedIndex();
    const bool selected = index >= 0;
    SetEnabledState(Button_Edit, selected, ListBox_Konten);
    SetEnabledState(Button_Delete, selected, ListBox_Konten);
    SetEnabledState(Button_Open, selected, ListBox_Konten);
    // Up needs a row above and Down one below: with three entries, row 0 disables Up and row 2
    // disables Down.
    SetEnabledState(Button_Up, index > 0, ListBox_Konten);
    SetEnabledState(Button_Down, selected && index < ListBox_Konten->count() - 1, ListBox_Konten);
}

void TDLG_Konten::EditKonto(const QString &kontoID)
{
    // An empty identifier makes the dialog create a new account.
    TDLG_Konto dialog(this, kontoID, FConnection, FLogoImages);
    if (dialog.exec() == QDialog::Accepted)
        ReloadKonten(dialog.GetKontoID());
}

void TDLG_Konten::Button_AddClick() { EditKonto(QString()); }

void TDLG_Konten::Button_EditClick()
{
    const int index = SelectedIndex();
    if (index >= 0)
        EditKonto(SelectedKonto(index).KontoID);
}

void TDLG_Konten::Button_DeleteClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const QString text = ListBox_Konten->item(index)->text();
    // Two confirmations in turn; No at either leaves the account alone.
    if (MessageDlg(QStringLiteral("Soll das Konto \"") + text + QStringLiteral("\" entfernt werden?\r\n\r\n") +
                       QStringLiteral("Alle Buchungen zu diesem Konto werden ebenfalls gelöscht!"),
                   TMsgDlgType::mtConfirmation, mbYesNo, this) != mbYes)
        return;
    if (MessageDlg(QStringLiteral("Sind Sie sicher, dass das Konto \"") + text + QStringLiteral("\" gelöscht werden soll?"),
                   TMsgDlgType::mtConfirmation, mbYesNo, this) != mbYes)
        return;

    const QString kontoID = SelectedKonto(index).KontoID;
    if (Attempt([&] { DeleteKonto(FConnection, kontoID); })) {
        // GetOpenKontoID then tells the caller that its open account is gone.
        if (kontoID == FOpenKontoID)
            FOpenKontoID.clear();
        // After a deletion nothing is selected.
        ReloadKonten(QString());
    } else {
        MessageDlg(QStringLiteral("Das Konto konnte nicht entfernt werden!"), TMsgDlgType::mtError, mbOKOnly, this);
    }
}

// Exchanges the positions of the selected account and its neighbour at offset; the moved
// account stays selected.
void TDLG_Konten::MoveKonto(int offset)
{
    const int index = SelectedIndex();
    // Example: the first row moved up gives neighbour -1 and returns without a change.
    const int neighbour = index + offset;
    if (index < 0 || neighbour < 0 || neighbour >= ListBox_Konten->count())
        return;
    // Copied before the swap, because the reload replaces the list's records.
    const TKontoData moved = SelectedKonto(index);
    if (Attempt([&] { SwapPositionNr(FConnection, moved, SelectedKonto(neighbour)); }))
        ReloadKonten(moved.KontoID);
    else
        MessageDlg(QStringLiteral("Das gewählte Konto konnte nicht verschoben werden!"), TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Konten::Button_UpClick() { MoveKonto(-1); }

void TDLG_Konten::Button_DownClick() { MoveKonto(1); }

void TDLG_Konten::Button_OpenClick()
{
    const int index = SelectedIndex();
    // Open can also be reached when nothing is selected, through this check.
    if (index < 0) {
        MessageDlg(QStringLiteral("Bitte wählen Sie ein Konto!"), TMsgDlgType::mtInformation, mbOKOnly, this);
        return;
    }
    // Set before accept, because the caller reads GetKontoID once exec returns.
    FKontoID = SelectedKonto(index).KontoID;
    accept();
}

void TDLG_Konten::ListBox_KontenDblClick()
{
    // Checked again, since a double-click can fall on an entry that is not selected.
    if (SelectedIndex() >= 0)
        Button_OpenClick();
}

void TDLG_Konten::Button_CancelClick() { reject(); }

void TDLG_Konten::Button_HelpClick() { ShowHelpTopic(HelpTopicKonten); }
