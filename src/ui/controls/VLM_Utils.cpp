/*
 * Translates the plain message-box flags into the application's message dialog, and wraps the
 * no-printer notice and the help window. The icon flag picks both the dialog kind and its caption,
 * while only the low four bits of the flags pick the buttons.
 */
#include "ui/controls/VLM_Utils.h"

#include "core/data/Unit_Func.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/MessageDialogs.h"

namespace {

// Any value other than the four icon flags, such as 0, gives an empty caption.
QString CaptionOf(int iconFlag)
{
    switch (iconFlag) {
    case MB_ICONERROR:
        return QStringLiteral("Fehlermeldung");
    case MB_ICONQUESTION:
        return QStringLiteral("Bestätigung");
    case MB_ICONWARNING:
        return QStringLiteral("Hinweis");
    case MB_ICONINFORMATION:
        return QStringLiteral("Information");
    default:
        return QString();
    }
}

// Any value other than the four icon flags gives the custom kind, which matches the empty caption.
TMsgDlgType KindOf(int iconFlag)
{
    switch (iconFlag) {
    case MB_ICONERROR:
        return TMsgDlgType::mtError;
    case MB_ICONQUESTION:
        return TMsgDlgType::mtConfirmation;
    case MB_ICONWARNING:
        return TMsgDlgType::mtWarning;
    case MB_ICONINFORMATION:
        return TMsgDlgType::mtInformation;
    default:
        return TMsgDlgType::mtCustom;
    }
}

TMsgButtons ButtonsOf(int flags)
{
    // The mask keeps only the button bits, so icon bits mixed in do no harm: 48 | 4 = 52, and 52 &
    // 0xF = 4 gives Yes/No. MB_OK and any unknown set give OK only.
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return mbOKCancel;
    case MB_YESNOCANCEL:
        return mbYesNoCancel;
    case MB_YESNO:
        return mbYesNo;
    default:
        return mbOKOnly;
    }
}

} // namespace

int ShowMessageBox(const QString &text, int iconFlag, int flags)
{
    // The box has no parent widget.
    return ShowBox(nullptr, TMessageBox{KindOf(iconFlag), CaptionOf(iconFlag), text, ButtonsOf(flags)});
}

void ShowNoPrinterNotice() { MessageDlg(NoPrinterNoticeText(), TMsgDlgType::mtInformation, mbOKOnly); }

void ShowNoPrinterNoticeBox() { ShowMessageBox(NoPrinterNoticeText(), MB_ICONINFORMATION); }

void ShowHelpTopic(int topic) { THelpViewer::ShowTopic(topic); }
