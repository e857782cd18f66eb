#include "ScreenFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>

void SyncWithX()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    // A request with a reply: once it is back, the server has processed everything before it.
    xcb_connection_t *connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ShowFrame(QWidget &widget)
{
    // The repaints a change scheduled are posted to the window; sending them now paints the
    // dirty regions, as the event loop would, and flushes them to the window system.
    QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
    SyncWithX();
}

double WallMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
