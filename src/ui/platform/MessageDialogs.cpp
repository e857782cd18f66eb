/*
 * Builds and runs every message box. MessageDlg picks the caption and icon of a kind and hands a
 * TMessageBox to ShowBox. ShowBox first asks the installed responder and returns its answer
 * without showing anything. Otherwise it adds the requested buttons in a fixed order, makes the
 * first one the default and Abbrechen the escape button, and maps the clicked button back to its
 * TMsgButton value.
 */
#include "ui/platform/MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TMessageResponder &Responder()
{
    // A function-local static, so the responder exists on first use whatever the order of static
    // initialisation.
    static TMessageResponder responder;
    return responder;
}

QString CaptionOf(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtError:
        return QStringLiteral("Fehler");
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warnung");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Informationen");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Bestätigen");
    case TMsgDlgType::mtCustom:
        break;
    }
    // mtCustom gets no caption, so its window title stays empty.
    return QString();
}

QMessageBox::Icon IconOf(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void SetMessageResponder(TMessageResponder responder) { Responder() = std::move(responder); }

int ShowBox(QWidget *parent, const TMessageBox &box)
{
    // An installed responder answers the box; no dialog is created.
    if (Responder())
        return Responder()(box);

    QMessageBox dialog(parent ? parent : QApplication::activeWindow());
    dialog.setIcon(IconOf(box.Kind));
    dialog.setWindowTitle(box.Caption);
    dialog.setText(box.Text);
    // Buttons in the order of the Windows dialogs: Yes, No, OK, Cancel.
    struct Choice {
        TMsgButton button;
        const char *text;
        QMessageBox::ButtonRole role;
    };
    static const Choice choices[] = {{mbYes, "&Ja", QMessageBox::YesRole},
                                     {mbNo, "&Nein", QMessageBox::NoRole},
                                     {mbOK, "OK", QMessageBox::AcceptRole},
                                     {mbCancel, "Abbrechen", QMessageBox::RejectRole}};
    QAbstractButton *first = nullptr;
    QHash<QAbstractButton *, int> results;
    for (const Choice &choice : choices) {
        // Only bits set in box.Buttons add a button: mbYesNo adds Ja and Nein, and Ja becomes the
        // default.
        if (!(box.Buttons & ButtonBit(choice.button)))
            continue;
        QPushButton *b = dialog.addButton(QString::fromUtf8(choice.text), choice.role);
        results.insert(b, choice.button);
        if (!first)
            first = b;
    }
    if (first)
        dialog.setDefaultButton(static_cast<QPushButton *>(first));
    // Escape is tied to the button added for mbCancel, found by its value in the hash.
    if (box.Buttons & ButtonBit(mbCancel)) {
        for (auto it = results.cbegin(); it != results.cend(); ++it)
            if (it.value() == mbCancel)
                dialog.setEscapeButton(it.key());
    }
    // With mbYesNo closed without a click, the result is mbCancel (2) although no Abbrechen button
    // was shown.
    dialog.exec();
    // Closing the box without a button counts as Cancel, or as the only button there is.
    return results.value(dialog.clickedButton(),
                         results.size() == 1 ? results.cbegin().value() : int(mbCancel));
}

int MessageDlg(const QString &text, TMsgDlgType kind, TMsgButtons buttons, QWidget *parent)
{
    return ShowBox(parent, TMessageBox{kind, CaptionOf(kind), text, buttons});
}

void ShowException(const QString &message) { MessageDlg(message, TMsgDlgType::mtError, mbOKOnly); }
