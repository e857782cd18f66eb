/*
 * Edits one account, or creates a new one when the identifier given is empty. The constructor
 * builds the fields, fills the list of other accounts with FChangeLocked set so that filling
 * copies nothing, and then loads the account into the fields. Choosing another account in
 * ComboBox_Konten copies its holder, bank, IBAN and BIC into the fields. OK, or Ctrl+S from any
 * control, needs a non-blank name and then updates the row or inserts a new one; the dialog
 * accepts only after a successful save, when GetKontoID answers the identifier of a new account.
 * The symbol choice draws each logo through TLogoItemDelegate, its row number being the logo
 * number.
 */
#include "ui/accounts/Unit_DLG_Konto.h"

#include "core/accounts/KontenStore.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/VLM_Utils.h"
#include "core/data/RecordData.h"
#include "core/data/Unit_Func.h"
#include "ui/platform/MessageDialogs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The same help topic as the accounts list.
constexpr int HelpTopicKonten = 1002;
// The height of one symbol entry; it also sets the height of the closed symbol choice.
constexpr int LogoEntryHeight = 28;
// The record of an entry of the account choice.
constexpr int KontoDataRole = Qt::UserRole;

// A label above its field; it names the field for screen readers and Alt keys.
QLabel *CreateLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, QWidget *buddy)
{
    auto *label = Named(new QLabel(caption, parent), name);
    label->move(left, top);
    label->adjustSize();
    label->setBuddy(buddy);
    return label;
}

QLineEdit *CreateEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

TLogoItemDelegate::TLogoItemDelegate(const TImageList &aLogoImages, QObject *aParent)
    : QStyledItemDelegate(aParent), FLogoImages(aLogoImages)
{
}

void TLogoItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    PaintLogoEntry(*painter, option.rect, FLogoImages, index.row(), option.state.testFlag(QStyle::State_Selected));
}

QSize TLogoItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), LogoEntryHeight);
}

void TLogoItemDelegate::PaintLogoEntry(QPainter &painter, const QRect &rect, const TImageList &images, int index,
                                       bool selected)
{
    // Rows outside 0 to LogoCount - 1 are not painted at all, background included.
    if (index < 0 || index >= LogoCount)
        return;
    painter.fillRect(rect, selected ? SelectedFocusedColor : QColor(Qt::white));
    painter.drawPixmap(rect.left() + 4, rect.top() + 2, images.Image(index));
}

TDLG_Konto::TDLG_Konto(QWidget *aOwner, const QString &aKontoID, TZConnection &aConnection,
                       const TImageList &aLogoImages)
    : QDialog(aOwner), FKontoID(aKontoID), FConnection(aConnection), FLogoImages(aLogoImages)
{
    // The title tells a new account from an edited one by the empty identifier.
    SetupDialogForm(this, "DLG_Konto",
                    FKontoID.isEmpty() ? QStringLiteral("Neues Konto") : QStringLiteral("Kontodaten bearbeiten"), 577, 314);
    CreateControls();
    SetTabOrder();
    {
        // clear, addItem and setCurrentIndex raise currentIndexChanged; the lock keeps
        // ComboBox_KontenChange from copying, and the guard lifts it even if filling throws.
        FChangeLocked = true;
        const auto unlock = qScopeGuard([this] { FChangeLocked = false; });
        FillKontenCombo();
    }
    // Runs unlocked, because it does not touch ComboBox_Konten.
    LoadKonto();
}

// Suggestions only: the bank field is editable and keeps any typed name.
QStringList TDLG_Konto::BankNames()
{
    return {QStringLiteral("Commerzbank"),     QStringLiteral("Deutsche Bank"),
            QStringLiteral("Deutsche Postbank"), QStringLiteral("Dresdner Bank"),
            QStringLiteral("Kreissparkasse"),  QStringLiteral("Landesbank"),
            QStringLiteral("Landessparkasse"), QStringLiteral("Postbank"),
            QStringLiteral("Raiffeisenbank"),  QStringLiteral("Raiffeisen-Volksbank"),
            QStringLiteral("Sparda-Bank"),     QStringLiteral("Sparkasse"),
            QStringLiteral("Stadtsparkasse"),  QStringLiteral("Volksbank"),
            QStringLiteral("Volksbank Raiffeisenbank"), QStringLiteral("Volks- und Raiffeisenbank"),
            QStringLiteral("VR Bank")};
}

void TDLG_Konto::CreateControls()
{
    Edit_Bezeichnung = CreateEdit(this, "Edit_Bezeichnung", QRect(16, 40, 266, 24));
    Edit_Inhaber = CreateEdit(this, "Edit_Inhaber", QRect(16, 88, 266, 24));
    ComboBox_Bank = Named(new QComboBox(this), "ComboBox_Bank");
    ComboBox_Bank->setEditable(true);
    // NoInsert keeps typed names out of the suggestion list.
    ComboBox_Bank->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Bank->addItems(BankNames());
    ComboBox_Bank->setMaxVisibleItems(12);
    ComboBox_Bank->setGeometry(16, 136, 266, 24);
    Edit_IBAN = CreateEdit(this, "Edit_IBAN", QRect(16, 184, 266, 24));
    Edit_BIC = CreateEdit(this, "Edit_BIC", QRect(16, 232, 266, 24));

    ComboBox_Konten = Named(new QComboBox(this), "ComboBox_Konten");
    ComboBox_Konten->setGeometry(297, 40, 265, 24);

    ComboBox_Logo = Named(new QComboBox(this), "ComboBox_Logo");
    ComboBox_Logo->setItemDelegate(new TLogoItemDelegate(FLogoImages, ComboBox_Logo));
    ComboBox_Logo->setIconSize(QSize(FLogoImages.Width(), FLogoImages.Height()));
    // One entry per logo, so its row is the logo number that LoadKonto sets and EnteredKonto
    // reads.
    for (int index = 0; index < LogoCount; ++index)
        ComboBox_Logo->addItem(QIcon(FLogoImages.Image(index)), QString());
    QPalette logoPalette = ComboBox_Logo->palette();
    logoPalette.setColor(QPalette::Base, Qt::white);
    logoPalette.setColor(QPalette::Button, Qt::white);
    ComboBox_Logo->setPalette(logoPalette);
    // The closed choice is as high as one entry plus its frame.
    ComboBox_Logo->setGeometry(502, 82, 60, LogoEntryHeight + 6);

    Memo_Bemerkung = Named(new QPlainTextEdit(this), "Memo_Bemerkung");
    Memo_Bemerkung->setGeometry(297, 136, 265, 120);
    // Tab leaves the note instead of typing a tab, so the tab order holds.
    Memo_Bemerkung->setTabChangesFocus(true);

    CreateLabel(this, "Label_Bezeichnung", QStringLiteral("Bezeichnung:"), 16, 23, Edit_Bezeichnung);
    CreateLabel(this, "Label_Inhaber", QStringLiteral("Konto-Inhaber:"), 16, 71, Edit_Inhaber);
    CreateLabel(this, "Label_Bank", QStringLiteral("Name der Bank:"), 16, 119, ComboBox_Bank);
    CreateLabel(this, "Label_IBAN", QStringLiteral("IBAN:"), 16, 167, Edit_IBAN);
    CreateLabel(this, "Label_BIC", QStringLiteral("BIC:"), 16, 215, Edit_BIC);
    CreateLabel(this, "Label_Konten", QStringLiteral("Daten von einem anderen Konto übernehmen:"), 297, 23,
                ComboBox_Konten);
    CreateLabel(this, "Label_Logo", QStringLiteral("Symbol:"), 448, 91, ComboBox_Logo);
    CreateLabel(this, "Label_Bemerkung", QStringLiteral("Bemerkung:"), 297, 119, Memo_Bemerkung);

    // Enter in a field does not press a button; OK is Ctrl+S.
    Button_OK = CreateButton(this, "Button_OK", QStringLiteral("OK"), QRect(385, 273, 83, 25));
    Button_OK->setToolTip(QStringLiteral("Kontodaten speichern (Strg+S)"));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(474, 273, 88, 25));
    Button_Help = CreateHelpButton(this, QRect(16, 273, 26, 25));

    connect(ComboBox_Konten, &QComboBox::currentIndexChanged, this, &TDLG_Konto::ComboBox_KontenChange);
    connect(Button_OK, &QPushButton::clicked, this, &TDLG_Konto::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TDLG_Konto::Button_CancelClick);
    connect(Button_Help, &QPushButton::clicked, this, &TDLG_Konto::Button_HelpClick);

    // Ctrl+S saves wherever the focus is: the dialog sees every key before its controls.
    installEventFilter(this);
    // Only children that exist at this point get the filter, so this must stay after every control
    // is created.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TDLG_Konto::SetTabOrder()
{
    ChainTabOrder({Edit_Bezeichnung, Edit_Inhaber, ComboBox_Bank, Edit_IBAN, Edit_BIC, ComboBox_Konten, ComboBox_Logo,
                   Memo_Bemerkung, Button_OK, Button_Cancel, Button_Help});
}

bool TDLG_Konto::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Other modifiers held together with Ctrl still count; Button_OKClick runs the same checks
        // as a click.
        if (key->key() == Qt::Key_S && key->modifiers().testFlag(Qt::ControlModifier)) {
            Button_OKClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDLG_Konto::FillKontenCombo()
{
    ComboBox_Konten->clear();
    // Row 0, "-" with an empty record, stands for copying nothing.
    ComboBox_Konten->addItem(QStringLiteral("-"), QVariant::fromValue(TKontoData{}));
    for (const TKonto &konto : LoadOtherKonten(FConnection, FKontoID)) {
        TKontoData data;
        data.KontoID = konto.KontoID;
        ComboBox_Konten->addItem(konto.Bezeichnung, QVariant::fromValue(data));
    }
    // The choice starts at "-".
    ComboBox_Konten->setCurrentIndex(0);
}

void TDLG_Konto::LoadKonto()
{
    // An account that cannot be loaded, a new one included, starts from a default record.
    const TKonto konto = ::LoadKonto(FConnection, FKontoID).value_or(TKonto{});
    Edit_Bezeichnung->setText(konto.Bezeichnung);
    ComboBox_Logo->setCurrentIndex(konto.Logo);
    ShowBankDetails(konto);
    // Kept so EnteredKonto can hand the stored note to NoteToStore together with the edited text.
    FBemerkung = konto.Bemerkung;
    Memo_Bemerkung->setPlainText(NoteToEdit(FBemerkung));
}

void TDLG_Konto::ComboBox_KontenChange()
{
    if (!FChangeLocked)
        CopyFromKonto();
}

void TDLG_Konto::CopyFromKonto()
{
    const int index = ComboBox_Konten->currentIndex();
    // Row 0 is the "-" entry.
    if (index <= 0)
        return;
    const QString kontoID = ComboBox_Konten->itemData(index, KontoDataRole).value<TKontoData>().KontoID;
    if (kontoID.isEmpty())
        return;
    // When no bank details come back, the fields keep what they hold.
    if (const std::optional<TKonto> konto = LoadBankDetails(FConnection, kontoID))
        ShowBankDetails(*konto);
}

void TDLG_Konto::ShowBankDetails(const TKonto &konto)
{
    Edit_Inhaber->setText(konto.Inhaber);
    // setEditText shows a bank that is not among the suggestions.
    ComboBox_Bank->setEditText(konto.Bank);
    Edit_IBAN->setText(konto.IBAN);
    Edit_BIC->setText(konto.BIC);
}

// The entered account data as the insert and the update store it.
TKonto TDLG_Konto::EnteredKonto() const
{
    TKonto konto;
    konto.KontoID = FKontoID;
    konto.Bezeichnung = Edit_Bezeichnung->text();
    konto.Logo = ComboBox_Logo->currentIndex();
    konto.Inhaber = Edit_Inhaber->text();
    // The editable choice's current text is what was typed or chosen.
    konto.Bank = ComboBox_Bank->currentText();
    konto.IBAN = Edit_IBAN->text();
    konto.BIC = Edit_BIC->text();
    konto.Bemerkung = NoteToStore(Memo_Bemerkung->toPlainText(), FBemerkung);
    return konto;
}

bool TDLG_Konto::SaveKonto()
{
    // The update path answers true whenever UpdateKonto returns.
    if (FKontoID.isEmpty())
        return InsertKonto();
    UpdateKonto(FConnection, EnteredKonto());
    return true;
}

// The identifier counts as the dialog's only once the row exists, so a failed save leaves the
// account new and a second OK computes a fresh identifier.
bool TDLG_Konto::InsertKonto()
{
    TKonto konto = EnteredKonto();
    konto.KontoID = NewKontoID(FConnection);
    // An empty identifier from NewKontoID means it failed.
    if (konto.KontoID.isEmpty()) {
        MessageDlg(QStringLiteral("Fehler beim Erstellen der \"Konto_ID\"!"), TMsgDlgType::mtError, mbOKOnly, this);
        return false;
    }
    konto.PositionNr = NewKontoPositionNr(FConnection);
    // A position of 0 from NewKontoPositionNr means it failed.
    if (konto.PositionNr == 0) {
        MessageDlg(QStringLiteral("Fehler beim Erstellen der \"PositionNr\"!"), TMsgDlgType::mtError, mbOKOnly, this);
        return false;
    }
    ::InsertKonto(FConnection, konto);
    FKontoID = konto.KontoID;
    return true;
}

void TDLG_Konto::Button_OKClick()
{
    // A name of only spaces is rejected, but the name is stored untrimmed by EnteredKonto.
    if (Edit_Bezeichnung->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie eine Bezeichnung für das Konto an!"), TMsgDlgType::mtError, mbOKOnly, this);
        Edit_Bezeichnung->setFocus();
        return;
    }
    // A failed insert has shown its own error already, and this adds the general one.
    if (SaveKonto())
        accept();
    else
        MessageDlg(QStringLiteral("Kontodaten konnten nicht gespeichert werden!"), TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Konto::Button_CancelClick() { reject(); }

void TDLG_Konto::Button_HelpClick() { ShowHelpTopic(HelpTopicKonten); }
