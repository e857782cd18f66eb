#include "ui/bookings/Unit_DLG_Buchung.h"

#include "core/bookings/BuchungenStore.h"
#include "ui/bookings/Unit_DLG_Liste.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/VLM_Utils.h"
#include "core/data/Unit_Func.h"
#include "core/bookings/Unit_Listen.h"
#include "ui/platform/MessageDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

constexpr int HelpTopicBuchung = 1003;
constexpr int MaxBemerkungLength = 255;
const QString BetragMissingText = QStringLiteral("Bitte geben Sie einen Betrag an!");
const QString SaveFailedText = QStringLiteral("Buchungsdaten konnten nicht gespeichert werden!");

// Text that reaches the amount field by input method: a point becomes a comma, and only
// digits and commas remain.
QString AmountCharacters(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c == u'.')
            result += u',';
        else if ((c >= u'0' && c <= u'9') || c == u',')
            result += c;
    }
    return result;
}

// Keys that make no character of their own in the field: they edit, move or reach the dialog.
bool IsEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool IsClipboardOrUndoKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Undo) ||
           event->matches(QKeySequence::Redo);
}

// The choice of a stored direction or type: the second for 2, the first for any other value.
int ChoiceIndex(int stored) { return stored == 2 ? 1 : 0; }

} // namespace

TAmountEdit::TAmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setAcceptDrops(false);
}

void TAmountEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (IsClipboardOrUndoKey(event)) {
        event->accept();
        return;
    }
    // Select-all carries a letter or a control character as its text; it must reach the field.
    if (event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (text == u".") {
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, event->modifiers(), QStringLiteral(","),
                        event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    const bool amountCharacter = text.size() == 1 && AmountCharacters(text) == text;
    if (text.isEmpty() || amountCharacter || IsEditingKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Every other character, letters, the minus sign and control characters alike, is dropped.
    event->accept();
}

void TAmountEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The composition is not shown: it could hold anything.
    QInputMethodEvent filtered(QString(), {});
    filtered.setCommitString(AmountCharacters(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

// The menu offers no paste, as the keyboard does not.
void TAmountEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        // Qt names the action from 6.5 on; before, its translated text tells it.
        if (action->objectName() == u"edit-paste" || action->text().startsWith(QLineEdit::tr("&Paste")))
            menu->removeAction(action);
    }
    menu->popup(event->globalPos());
}

// Dropped text is refused like pasted text.
void TAmountEdit::dragEnterEvent(QDragEnterEvent *event) { event->ignore(); }

void TAmountEdit::dragMoveEvent(QDragMoveEvent *event) { event->ignore(); }

void TAmountEdit::dropEvent(QDropEvent *event) { event->ignore(); }

// The middle button pastes the selection on some desktops: refused like any paste.
void TAmountEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

TDLG_Buchung::TDLG_Buchung(QWidget *aOwner, const QString &aBuchungID, const QString &aKontoID,
                           TZConnection &aConnection)
    : QDialog(aOwner), FBuchungID(aBuchungID), FKontoID(aKontoID), FConnection(aConnection)
{
    const bool existing = !FBuchungID.isEmpty();
    SetupDialogForm(this, "DLG_Buchung",
                    existing ? QStringLiteral("Buchungsdaten bearbeiten") : QStringLiteral("Neue Buchung"), 345, 473);
    CreateControls();
    SetTabOrder();
    Button_SaveAsNew->setVisible(existing);

    LoadBuchung();
    LoadBuchungstexte();

    // Connected after loading: the limit guards typing and pasting, not a stored note.
    connect(Memo_Bemerkung->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { Memo_BemerkungChange(position, charsAdded); });
    connect(FBuchungsart, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup_BuchungsartClick();
    });
}

void TDLG_Buchung::CreateControls()
{
    DateTimePicker_Datum = Named(new TDateTimePicker(this), "DateTimePicker_Datum");
    DateTimePicker_Datum->setGeometry(16, 40, 105, 24);
    CreateFieldLabel(DateTimePicker_Datum, "Label_Datum", QStringLiteral("Datum:"));

    Edit_Rechnung = Named(new QLineEdit(this), "Edit_Rechnung");
    Edit_Rechnung->setGeometry(16, 96, 209, 24);
    CreateFieldLabel(Edit_Rechnung, "Label_Rechnung", QStringLiteral("Rechnung:"));

    Edit_Betrag = Named(new TAmountEdit(this), "Edit_Betrag");
    Edit_Betrag->setGeometry(231, 96, 98, 24);
    CreateFieldLabel(Edit_Betrag, "Label_Betrag", QStringLiteral("Betrag:"));

    RadioGroup_Buchungsart = CreateRadioGroup("RadioGroup_Buchungsart", QStringLiteral(" Buchungsart "),
                                              {QStringLiteral("Eingang"), QStringLiteral("Ausgang")}, 136, FBuchungsart);

    ComboBox_Buchungstext = Named(new QComboBox(this), "ComboBox_Buchungstext");
    ComboBox_Buchungstext->setGeometry(16, 223, 281, 24);
    ComboBox_Buchungstext->setEditable(true);
    ComboBox_Buchungstext->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Buchungstext->setMaxVisibleItems(12);
    CreateFieldLabel(ComboBox_Buchungstext, "Label_Buchungstext", QStringLiteral("Buchungstext:"));

    Button_Liste = CreateSymbolButton(this, "Button_Liste", ListSymbol(), QStringLiteral("Buchungsliste bearbeiten"),
                                      QRect(303, 223, 26, 24));

    RadioGroup_Buchungstyp = CreateRadioGroup("RadioGroup_Buchungstyp", QStringLiteral(" Ausführung "),
                                              {QStringLiteral("Buchen"), QStringLiteral("Vormerken")}, 264, FBuchungstyp);

    Memo_Bemerkung = Named(new QPlainTextEdit(this), "Memo_Bemerkung");
    Memo_Bemerkung->setGeometry(16, 352, 313, 57);
    Memo_Bemerkung->setTabChangesFocus(true);
    CreateFieldLabel(Memo_Bemerkung, "Label_Bemerkung", QStringLiteral("Bemerkung:"));

    Button_OK = CreateButton(this, "Button_OK", QStringLiteral("OK"), QRect(168, 432, 67, 25));
    Button_OK->setToolTip(QStringLiteral("Buchung speichern (Strg+S)"));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(241, 432, 88, 25));
    Button_Help = CreateSymbolButton(this, "Button_Help", CreateHelpIcon(), QStringLiteral("Hilfe"), QRect(16, 432, 26, 25));
    Button_Help->setToolTip(QString());
    Button_SaveAsNew = CreateButton(this, "Button_SaveAsNew", QStringLiteral("Neue Buchung"), QRect(48, 432, 114, 25));
    Button_SaveAsNew->setToolTip(QStringLiteral("Als neue Buchung speichern"));

    connect(Button_Liste, &QPushButton::clicked, this, [this] { RunCommand([this] { Button_ListeClick(); }); });
    connect(Button_OK, &QPushButton::clicked, this, [this] { RunCommand([this] { Button_OKClick(); }); });
    connect(Button_SaveAsNew, &QPushButton::clicked, this, [this] { RunCommand([this] { Button_SaveAsNewClick(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button_Help, &QPushButton::clicked, this, &TDLG_Buchung::Button_HelpClick);

    // Ctrl+S saves wherever the focus is: the form sees every key before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// A framed group of two choices side by side; the choice's index is its id in the group.
QGroupBox *TDLG_Buchung::CreateRadioGroup(const char *name, const QString &caption, const QStringList &items,
                                          int top, QButtonGroup *&group)
{
    auto *box = Named(new QGroupBox(caption, this), name);
    box->setGeometry(16, top, 313, 57);
    // The caption sits on the frame's top line, as radio groups look on the desktop.
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 3px; margin-top: 7px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px;"
                                      " background-color: %2; }")
                           .arg(LineColor.name(), DialogColor.name()));
    // A style sheet drops the inherited font; the group takes the dialog's again.
    box->setFont(font());
    group = new QButtonGroup(box);
    const int columnWidth = (box->width() - 16) / int(items.size());
    for (int index = 0; index < items.size(); ++index) {
        auto *radio = new QRadioButton(items[index], box);
        radio->setObjectName(QStringLiteral("RadioButton_") + items[index]);
        radio->setFont(font());
        radio->setGeometry(8 + index * columnWidth, 22, columnWidth - 4, 20);
        group->addButton(radio, index);
    }
    return box;
}

void TDLG_Buchung::SetTabOrder()
{
    ChainTabOrder({DateTimePicker_Datum, Edit_Rechnung, Edit_Betrag, FBuchungsart->button(0), FBuchungsart->button(1),
                   ComboBox_Buchungstext, Button_Liste, FBuchungstyp->button(0), FBuchungstyp->button(1),
                   Memo_Bemerkung, Button_OK, Button_Cancel, Button_Help, Button_SaveAsNew});
    DateTimePicker_Datum->setFocus();
}

bool TDLG_Buchung::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Taken here, so that a key a control passes on to its parent does not save twice.
        if (key->modifiers().testFlag(Qt::ControlModifier) && key->key() == Qt::Key_S) {
            RunCommand([this] { Button_OKClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDLG_Buchung::LoadBuchung()
{
    const std::optional<TBuchung> buchung = ::LoadBuchung(FConnection, FBuchungID);
    if (!buchung) {
        DateTimePicker_Datum->setDate(QDate::currentDate());
        Edit_Rechnung->clear();
        Edit_Betrag->clear();
        FBuchungsart->button(0)->setChecked(true);
        ComboBox_Buchungstext->setEditText(QString());
        FBuchungstyp->button(0)->setChecked(true);
        Memo_Bemerkung->clear();
        return;
    }
    QDate datum;
    if (TryDateTextToDate(buchung->Datum, datum))
        DateTimePicker_Datum->setDate(datum);
    Edit_Rechnung->setText(buchung->Rechnung);
    Edit_Betrag->setText(FormatAmount(buchung->Betrag, 0, 2));
    FBuchungsart->button(ChoiceIndex(buchung->Buchungsart))->setChecked(true);
    ComboBox_Buchungstext->setEditText(buchung->Buchungstext);
    FBuchungstyp->button(ChoiceIndex(buchung->Buchungstyp))->setChecked(true);
    FBemerkung = buchung->Bemerkung;
    Memo_Bemerkung->setPlainText(NoteToEdit(FBemerkung));
}

// The entered booking as the insert and the update store it.
TBuchung TDLG_Buchung::EnteredBuchung() const
{
    TBuchung buchung;
    buchung.BuchungID = FBuchungID;
    buchung.KontoID = FKontoID;
    buchung.Datum = StoredDate(DateTimePicker_Datum->date());
    buchung.Rechnung = Edit_Rechnung->text();
    buchung.Betrag = CommaToPoint(Edit_Betrag->text());
    buchung.Buchungsart = FBuchungsart->checkedId() + 1;
    buchung.Buchungstext = ComboBox_Buchungstext->currentText();
    buchung.Buchungstyp = FBuchungstyp->checkedId() + 1;
    buchung.Bemerkung = NoteToStore(Memo_Bemerkung->toPlainText(), FBemerkung);
    return buchung;
}

bool TDLG_Buchung::SaveBuchung()
{
    TBuchung buchung = EnteredBuchung();
    if (!FBuchungID.isEmpty()) {
        UpdateBuchung(FConnection, buchung);
        return true;
    }
    buchung.BuchungID = NewBuchungID(FConnection);
    if (buchung.BuchungID.isEmpty()) {
        MessageDlg(QStringLiteral("Fehler beim Erstellen der \"Buchung_ID\"!"), TMsgDlgType::mtError, mbOKOnly, this);
        return false;
    }
    InsertBuchung(FConnection, buchung);
    // Only now the booking exists: a failed insert leaves the dialog with a new booking.
    FBuchungID = buchung.BuchungID;
    return true;
}

QString TDLG_Buchung::ListeID() const
{
    return FBuchungsart->checkedId() == 1 ? QStringLiteral("LS000002") : QStringLiteral("LS000001");
}

void TDLG_Buchung::LoadBuchungstexte()
{
    QStringList names;
    LoadListe(FConnection, ListeID(), names);
    const QString text = ComboBox_Buchungstext->currentText();
    ComboBox_Buchungstext->clear();
    ComboBox_Buchungstext->addItems(names);
    // A text from the list is shown as that entry, so the drop-down opens on it.
    ComboBox_Buchungstext->setCurrentIndex(ComboBox_Buchungstext->findText(text));
    ComboBox_Buchungstext->setEditText(text);
}

bool TDLG_Buchung::CheckBetrag()
{
    if (!FormatAmount(Edit_Betrag->text(), 7, 2).isEmpty())
        return true;
    MessageDlg(BetragMissingText, TMsgDlgType::mtError, mbOKOnly, this);
    Edit_Betrag->setFocus();
    return false;
}

bool TDLG_Buchung::CheckDatum()
{
    if (!DateTimePicker_Datum->DateRefused())
        return true;
    DateTimePicker_Datum->setFocus();
    return false;
}

void TDLG_Buchung::RadioGroup_BuchungsartClick()
{
    RunCommand([this] { LoadBuchungstexte(); });
}

// What was just typed or pasted beyond the limit is taken back; the rest of it stays.
void TDLG_Buchung::Memo_BemerkungChange(int position, int charsAdded)
{
    const int excess = Memo_Bemerkung->document()->characterCount() - 1 - MaxBemerkungLength;
    const int remove = qMin(excess, charsAdded);
    if (remove <= 0)
        return;
    QTextCursor cursor(Memo_Bemerkung->document());
    cursor.setPosition(position + charsAdded - remove);
    cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TDLG_Buchung::Button_ListeClick()
{
    const bool expense = FBuchungsart->checkedId() == 1;
    TDLG_Liste dialog(this, ListeID(),
                      expense ? QStringLiteral("Buchungsliste Ausgang") : QStringLiteral("Buchungsliste Eingang"),
                      FConnection);
    if (dialog.exec() == QDialog::Accepted)
        LoadBuchungstexte();
}

void TDLG_Buchung::Button_OKClick()
{
    if (!CheckDatum() || !CheckBetrag())
        return;
    if (SaveBuchung())
        accept();
    else
        MessageDlg(SaveFailedText, TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Buchung::Button_SaveAsNewClick()
{
    if (!CheckDatum() || !CheckBetrag())
        return;
    if (MessageDlg(QStringLiteral("Die Daten werden als neue Buchung gespeichert. Die ursprüngliche Buchung wird "
                                  "nicht geändert.\r\n\r\nMöchten Sie fortfahren?"),
                   TMsgDlgType::mtConfirmation, mbYesNo, this) != mbYes)
        return;
    // A failed save leaves the dialog on the booking it came from, so that OK still changes
    // that booking rather than adding another.
    const QString original = std::exchange(FBuchungID, QString());
    const auto restore = qScopeGuard([this, &original] {
        if (FBuchungID.isEmpty())
            FBuchungID = original;
    });
    if (SaveBuchung())
        accept();
    else
        MessageDlg(SaveFailedText, TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Buchung::Button_HelpClick() { ShowHelpTopic(HelpTopicBuchung); }
