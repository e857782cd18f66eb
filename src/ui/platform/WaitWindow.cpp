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

// The work a wait window stands for cannot be cut short, so the window cannot be closed either:
// it asks for no close button, and Alt+F4 or a close button that a window manager draws anyway
// leave it open.
class TWaitWindow : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

void ShowWaitWindow(QProgressDialog &window, const QString &text)
{
    window.setObjectName(QStringLiteral("WaitWindow"));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("Morva 1"));
    window.setLabelText(text);
    window.setCancelButton(nullptr);
    window.setRange(0, 0); // no end known: the bar only shows that the program works
    window.setMinimumWidth(320);
    // The other windows wait too: none can be raised above it or closed while the work runs.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
}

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
        QPointer<TWaitWindow> window = new TWaitWindow(owner);
        ShowWaitWindow(*window, text);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        delete window;
        // A quit signal ends the loop early; the work is still never left half done.
        thread->wait();
    }
    if (error)
        std::rethrow_exception(error);
}
