/*
 * Lets the user edit one stored list of texts, kept under the list ID, and write it back. The
 * constructor loads the entries with LoadListe into the list box, and every edit works only on the
 * box's items. Button_SaveClick collects them in their shown order and passes them to SaveListe.
 * Add and Edit go through AskNewText, which refuses a text already in the box. UpdateButtonStates
 * matches the buttons to the selected row; it runs on every selection change, every 300 ms and
 * after each move. One event filter on the form and all its children turns Ctrl+N, Ctrl+S, Enter
 * and Delete into the button actions.
 */
#include "ui/bookings/Unit_DLG_Liste.h"

#include "ui/bookings/Unit_DLG_Input.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/ListBox.h"
#include "core/bookings/Unit_Listen.h"
#include "ui/platform/MessageDialogs.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Shown by AskNewText when a new or changed text matches an entry already in the box.
const QString DuplicateText = QStringLiteral("Der Text ist bereits vorhanden!");

} // namespace

TDLG_Liste::TDLG_Liste(QWidget *aOwner, const QString &aListeID, const QString &aCaption, TZConnection &aConnection)
    : QDialog(aOwner), FListeID(aListeID), FConnection(aConnection)
{
    // This must come before CreateControls: the list box takes the caption set here as its
    // accessible name.
    SetupDialogForm(this, "DLG_Liste", aCaption, 378, 313);
    CreateControls();
    SetTabOrder();

    QStringList names;
    // From here on the list box alone holds the entries; nothing is written back until Save.
    LoadListe(FConnection, FListeID, names);
    ListBox_Namen->addItems(names);

    // Re-checks the buttons every 300 ms, alongside the selection signal, so they also follow
    // changes that emit no itemSelectionChanged.
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TDLG_Liste::UpdateButtonStates);
    Timer1->start();
    // Sets the first state at once instead of after the first tick. With nothing selected, Edit,
    // Delete, Up and Down start disabled.
    UpdateButtonStates();
}

void TDLG_Liste::CreateControls()
{
    ListBox_Namen = Named(new TListBox(this), "ListBox_Namen");
    ListBox_Namen->setGeometry(16, 16, 313, 241);
    SetPaletteColor(ListBox_Namen, QPalette::Base, Qt::white);
    ListBox_Namen->setAccessibleName(windowTitle());

    Button_Add = CreateSymbolButton(this, "Button_Add", AddSymbol(), QStringLiteral("Hinzufügen (Strg+N)"), QRect(335, 16, 26, 24));
    Button_Edit = CreateSymbolButton(this, "Button_Edit", EditSymbol(), QStringLiteral("Bearbeiten"), QRect(335, 42, 26, 24));
    Button_Up = CreateSymbolButton(this, "Button_Up", UpSymbol(), QStringLiteral("Nach oben verschieben"), QRect(335, 68, 26, 24));
    Button_Down = CreateSymbolButton(this, "Button_Down", DownSymbol(), QStringLiteral("Nach unten verschieben"), QRect(335, 94, 26, 24));
    Button_Delete = CreateSymbolButton(this, "Button_Delete", DeleteSymbol(), QStringLiteral("Entfernen"), QRect(335, 120, 26, 24));
    Button_Save = CreateButton(this, "Button_Save", QStringLiteral("Speichern"), QRect(184, 273, 83, 25));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(273, 273, 88, 25));

    connect(Button_Add, &QPushButton::clicked, this, &TDLG_Liste::Button_AddClick);
    connect(Button_Edit, &QPushButton::clicked, this, &TDLG_Liste::Button_EditClick);
    connect(Button_Up, &QPushButton::clicked, this, &TDLG_Liste::Button_UpClick);
    connect(Button_Down, &QPushButton::clicked, this, &TDLG_Liste::Button_DownClick);
    connect(Button_Delete, &QPushButton::clicked, this, &TDLG_Liste::Button_DeleteClick);
    // Ctrl+S in eventFilter takes the same RunCommand path, so the button and the key behave
    // alike.
    connect(Button_Save, &QPushButton::clicked, this, [this] { RunCommand([this] { Button_SaveClick(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The double-clicked item is already selected, and Button_EditClick reads it back through
    // ItemIndex.
    connect(ListBox_Namen, &QListWidget::itemDoubleClicked, this, &TDLG_Liste::Button_EditClick);
    connect(ListBox_Namen, &QListWidget::itemSelectionChanged, this, &TDLG_Liste::UpdateButtonStates);

    // Ctrl+N and Ctrl+S work wherever the focus is: the form sees every key before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TDLG_Liste::SetTabOrder()
{
    ChainTabOrder({ListBox_Namen, Button_Add, Button_Edit, Button_Up, Button_Down, Button_Delete, Button_Save,
                   Button_Cancel});
    ListBox_Namen->setFocus();
}

bool TDLG_Liste::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled; every other event goes on unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Taken here, so that a key the control passes on to its parent does not run twice.
    if (key->modifiers().testFlag(Qt::ControlModifier) && key->key() == Qt::Key_N) {
        Button_AddClick();
        return true;
    }
    if (key->modifiers().testFlag(Qt::ControlModifier) && key->key() == Qt::Key_S) {
        RunCommand([this] { Button_SaveClick(); });
        return true;
    }
    // Enter and Delete act only while the list box has the key, so Enter on a focused button still
    // presses that button.
    if (watched == ListBox_Namen) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Button_EditClick();
            return true;
        case Qt::Key_Delete:
            Button_DeleteClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TDLG_Liste::ItemIndex() const
{
    const QList<QListWidgetItem *> selected = ListBox_Namen->selectedItems();
    // The row of the first selected item is used. Any further selected items are ignored.
    return selected.isEmpty() ? -1 : ListBox_Namen->row(selected.first());
}

// Whole entries compared without regard to letter case.
bool TDLG_Liste::TextExists(const QString &text) const
{
    return !ListBox_Namen->findItems(text, Qt::MatchFixedString).isEmpty();
}

// The buttons are brought in step once the entry is selected at its new place: taken out, it
// leaves nothing selected, and the button just pressed would be disabled and lose the focus.
void TDLG_Liste::MoveItem(int from, int to)
{
    {
        const QSignalBlocker blocker(ListBox_Namen);
        // takeItem hands the item back without deleting it, and insertItem takes it again. Moving
        // row 2 up takes it out and puts it back at row 1.
        QListWidgetItem *item = ListBox_Namen->takeItem(from);
        ListBox_Namen->insertItem(to, item);
        ListBox_Namen->setCurrentRow(to);
    }
    UpdateButtonStates();
}

// Asks for a text; none when the prompt is cancelled or the list already holds the text (an error
// tells so).
std::optional<QString> TDLG_Liste::AskNewText(const QString &caption, const QString &text)
{
    // A modal prompt on the stack, seeded with the current text; it is destroyed when the method
    // returns.
    TDLG_Input prompt(this, caption, QStringLiteral("Texteingabe:"), text);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString newText = prompt.GetInputText();
    // The check runs on the trimmed text that GetInputText returns.
    if (TextExists(newText)) {
        MessageDlg(DuplicateText, TMsgDlgType::mtError, mbOKOnly, this);
        return std::nullopt;
    }
    return newText;
}

void TDLG_Liste::Button_AddClick()
{
    // An empty starting text: the prompt opens blank.
    if (const auto text = AskNewText(QStringLiteral("Neuer Text"), QString())) {
        // New entries always go to the end of the list.
        ListBox_Namen->addItem(*text);
        // The selected entry may no longer be the last.
        UpdateButtonStates();
    }
}

void TDLG_Liste::Button_EditClick()
{
    const int index = ItemIndex();
    // With nothing selected, for example Enter on an empty list, nothing happens.
    if (index < 0)
        return;
    // The entry being changed takes part in the search: a text confirmed unchanged, or
    // changed only in letter case, counts as present.
    QListWidgetItem *item = ListBox_Namen->item(index);
    if (const auto text = AskNewText(QStringLiteral("Text bearbeiten"), item->text()))
        item->setText(*text);
}

void TDLG_Liste::Button_UpClick()
{
    const int index = ItemIndex();
    // Row 0 is already at the top, and -1 means nothing is selected.
    if (index > 0)
        MoveItem(index, index - 1);
}

void TDLG_Liste::Button_DownClick()
{
    const int index = ItemIndex();
    // With 5 entries, row 4 is the last and stays where it is.
    if (index >= 0 && index < ListBox_Namen->count() - 1)
        MoveItem(index, index + 1);
}

void TDLG_Liste::Button_DeleteClick()
{
    const int index = ItemIndex();
    if (index < 0)
        return;
    // Deletes only after the user answers Yes.
    if (MessageDlg(QStringLiteral("Sind der gewählte Text gelöscht werden?"), TMsgDlgType::mtConfirmation,
                   mbYesNo, this) != mbYes)
        return;
    // takeItem gives up ownership, so the item must be deleted here.
    delete ListBox_Namen->takeItem(index);
    // After the delete no entry is selected, so the selection change disables Edit, Delete, Up and
    // Down.
    ListBox_Namen->clearSelection();
    ListBox_Namen->setCurrentRow(-1);
}

void TDLG_Liste::Button_SaveClick()
{
    // Collects the texts in their shown order, which is the order that gets saved.
    QStringList names;
    for (int i = 0; i < ListBox_Namen->count(); ++i)
        names.append(ListBox_Namen->item(i)->text());
    // On success the dialog closes as accepted. On failure it stays open with the edits kept, so
    // the user can try again or cancel.
    if (SaveListe(FConnection, FListeID, names)) {
        accept();
        return;
    }
    MessageDlg(QStringLiteral("Liste konnte nicht gespeichert werden!"), TMsgDlgType::mtError, mbOKOnly, this);
}

void TDLG_Liste::UpdateButtonStates()
{
    const int index = ItemIndex();
    // If a button is disabled while it has the focus, SetEnabledState moves the focus to the list
    // box.
    SetEnabledState(Button_Edit, index >= 0, ListBox_Namen);
    SetEnabledState(Button_Delete, index >= 0, ListBox_Namen);
    SetEnabledState(Button_Up, index > 0, ListBox_Namen);
    SetEnabledState(Button_Down, index >= 0 && index < ListBox_Namen->count() - 1, ListBox_Namen);
}
