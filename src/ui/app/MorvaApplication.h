#pragma once

#include "ui/platform/FontConfigLoad.h"

#include <QApplication>

class QKeyEvent;

// A window that sees every key meant for one of its controls before that control does.
class TKeyPreview {
public:
    virtual void KeyPreview(QKeyEvent *event) = 0;

protected:
    ~TKeyPreview() = default;
};

// The application object. Errors that no command catches end up here and are shown in the
// default error display; only the current command ends. The font configuration is read beside
// the set-up of the application object: the base that reads it is built first.
class TApplication : private TFontConfigLoad, public QApplication {
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
