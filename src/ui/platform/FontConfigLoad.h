#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own. The first text a window
// measures waits for the whole configuration (dozens of XML files and the font caches) to be
// read; started before the application object, that reading runs while the display connection
// and the platform plugin are set up.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad &) = delete;
    TFontConfigLoad &operator=(const TFontConfigLoad &) = delete;

    // Waits until the configuration is read. Called before the first text is measured: a
    // second reader would read it all once more instead of waiting.
    void WaitForFontConfig();

private:
    std::thread FThread;
};
