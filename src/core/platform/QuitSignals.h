#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals with which a desktop or a shell ends a program (SIGTERM at logout and
// shutdown, SIGHUP when the terminal or session goes, SIGINT for Ctrl+C) into the end of the
// event loop, so that the program ends through its normal shutdown. The signal handler only
// writes a byte into a pipe; the event loop reads it and quits. One instance per process; the
// handlers stay installed while it lives.
class TQuitSignals : public QObject {
    Q_OBJECT
public:
    explicit TQuitSignals(QObject *parent = nullptr);
    ~TQuitSignals() override;

    // True once one of the signals arrived, also when no event loop has run since.
    bool Received();

private:
    void ReadPipe();

    QSocketNotifier *FNotifier = nullptr;
    bool FReceived = false;
};
