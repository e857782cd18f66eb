#include "ui/platform/WaitWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <memory>

namespace {

// A window that says what the program is doing while work it cannot cut short runs. It cannot
// be closed either: it asks for no close button, and Alt+F4 or a close button that a window
// manager draws anyway leave it open. The other windows wait too: none can be raised above it
// or closed while the work runs.
class TWaitWindow : public QProgressDialog {
public:
    TWaitWindow(QWidget *owner, const QString &text) : QProgressDialog(owner)
    {
        setObjectName(QStringLiteral("WaitWindow"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(QStringLiteral("Morva 1"));
        setLabelText(text);
        setCancelButton(nullptr);
        setRange(0, 0); // no end known: the bar only shows that the program works
        setMinimumWidth(320);
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

void RunWithWaitWindow(const QString &text, const std::function<void()> &work, int delayMs)
{
    std::exception_ptr error;
    std::unique_ptr<QThread> thread(QThread::create([&work, &error] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!thread->wait(QDeadlineTimer(delayMs))) {
        // Owned by the window the work was started from, so that it opens over that window and
        // stays above it; that window may still go while the loop runs, and takes it along.
        QWidget *owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        QPointer<TWaitWindow> window = new TWaitWindow(owner, text);
        window->show();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        delete window;
        // A quit signal ends the loop early; the work is still never left half done.
        thread->wait();
    }
    if (error)
        std::rethrow_exception(error);
}
