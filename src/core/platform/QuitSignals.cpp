#include "core/platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int QuitSignalList[] = {SIGTERM, SIGHUP, SIGINT};

int PipeFds[2] = {-1, -1};

extern "C" void OnQuitSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // Nothing else is safe in a signal handler; a full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t written = ::write(PipeFds[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TQuitSignals::TQuitSignals(QObject *parent) : QObject(parent)
{
    if (::pipe2(PipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("pipe2 failed");
    FNotifier = new QSocketNotifier(PipeFds[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        ReadPipe();
        // exit(), unlike quit(), also ends a dialog's loop that runs before the main loop.
        if (FReceived)
            QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : QuitSignalList)
        ::sigaction(signal, &action, nullptr);
}

TQuitSignals::~TQuitSignals()
{
    for (const int signal : QuitSignalList)
        ::signal(signal, SIG_DFL);
    delete FNotifier;
    ::close(PipeFds[0]);
    ::close(PipeFds[1]);
    PipeFds[0] = PipeFds[1] = -1;
}

bool TQuitSignals::Received()
{
    ReadPipe();
    return FReceived;
}

void TQuitSignals::ReadPipe()
{
    char bytes[16];
    while (::read(PipeFds[0], bytes, sizeof bytes) > 0)
        FReceived = true;
}
