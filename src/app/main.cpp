#include "app/MorvaApplication.h"
#include "app/Unit_Morva.h"
#include "controls/VLM_Utils.h"
#include "platform/InstanceGuard.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TInstanceGuard guard;
    if (!guard.TryAcquire()) {
        ShowMessageBox(QStringLiteral("Morva 1 wurde bereits gestartet!"), 0);
        return 0;
    }
    TForm_Morva form;
    if (!form.FormCreate())
        return 0;
    form.show();
    // Ask for the focus too: the first activation opens the accounts manager, also on a
    // desktop without a window manager that would activate a new window by itself.
    form.activateWindow();
    return app.exec();
}
