#include "ui/app/MorvaApplication.h"
#include "ui/app/Unit_Morva.h"
#include "ui/controls/VLM_Utils.h"
#include "core/platform/InstanceGuard.h"
#include "core/platform/QuitSignals.h"
#include "core/platform/SpecialFolders.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    // Watched from the start and until the window is gone, so that a signal during start-up or
    // shutdown does not cut either short.
    TQuitSignals quitSignals;
    TInstanceGuard guard(DataFolder());
    const TInstanceGuard::TResult lock = guard.TryAcquire();
    if (lock != TInstanceGuard::Acquired) {
        ShowMessageBox(guard.FailureMessage(lock), lock == TInstanceGuard::Running ? 0 : 16);
        return 0;
    }
    TForm_Morva form;
    if (!form.FormCreate() || quitSignals.Received())
        return 0;
    form.show();
    // Ask for the focus too: the first activation opens the accounts manager, also on a
    // desktop without a window manager that would activate a new window by itself.
    form.activateWindow();
    return app.exec();
}
