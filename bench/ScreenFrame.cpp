#include "ScreenFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>

void SyncWithX()
{
    // The offscreen platform may answer for X too, with no connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // A request with a reply: once it is back, the server has processed everything before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ShowFrame()
{
    // What a change posted (the views' notices of changed rows, the repaints of the window) is
    // handled as the event loop would: the repaint paints the dirty regions and flushes them to
    // the window system.
    QCoreApplication::sendPostedEvents();
    SyncWithX();
}

bool WaitUntilActive(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    // Wakes the loop now and then, so that the limit holds when no event comes.
    QTimer wake;
    wake.start(100);
    while (!window.isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return window.isActiveWindow();
}

double ScreenCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    double ms = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    // The first field of schedstat is the time the server's thread has run, in nanoseconds.
    static const QByteArray server = qgetenv("MORVA_BENCH_XSERVER");
    if (!server.isEmpty()) {
        QFile stat(QStringLiteral("/proc/%1/schedstat").arg(QString::fromLatin1(server)));
        if (stat.open(QIODevice::ReadOnly))
            ms += stat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return ms;
}
