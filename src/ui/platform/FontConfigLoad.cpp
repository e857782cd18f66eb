#include "ui/platform/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

// Qt's font database asks fontconfig for its configuration when it is first filled; fontconfig
// keeps one configuration for the process, and a later FcInit finds it read.
TFontConfigLoad::TFontConfigLoad() : FThread([] { FcInit(); }) {}

TFontConfigLoad::~TFontConfigLoad() { WaitForFontConfig(); }

void TFontConfigLoad::WaitForFontConfig()
{
    if (FThread.joinable())
        FThread.join();
}
