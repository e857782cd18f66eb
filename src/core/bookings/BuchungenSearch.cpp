#include "core/bookings/BuchungenSearch.h"

#include <sqlite3.h>

namespace {

// How long a read waiting for a lock sleeps between its attempts.
constexpr int LockPollMs = 10;
// How many engine steps a read runs between two looks at whether it was cancelled.
constexpr int StepsBetweenLooks = 1000;

} // namespace

TBuchungenSearch::TBuchungenSearch() : FThread([this] { Run(); }) {}

TBuchungenSearch::~TBuchungenSearch()
{
    {
        const std::lock_guard lock(FMutex);
        FQuit = true;
        InterruptLocked();
    }
    FWake.notify_all();
    FThread.join();
}

void TBuchungenSearch::SetDatabase(const QString &fileName)
{
    const std::lock_guard lock(FMutex);
    FFileName = fileName;
}

void TBuchungenSearch::Start(const TBuchungenView &view, int limit)
{
    const std::lock_guard lock(FMutex);
    InterruptLocked();
    FRequest = TRequest{view, limit, ++FNewest};
    // The read begins once this thread is back at its events: keys that came together, as
    // they do after the window was busy, are read once, for the last of them.
    if (!FReleasePosted) {
        FReleasePosted = true;
        QMetaObject::invokeMethod(&FReceiver, [this] { Release(); }, Qt::QueuedConnection);
    }
}

void TBuchungenSearch::Release()
{
    {
        const std::lock_guard lock(FMutex);
        FReleasePosted = false;
        FReleased = FNewest;
    }
    FWake.notify_all();
}

void TBuchungenSearch::Cancel()
{
    const std::lock_guard lock(FMutex);
    InterruptLocked();
    FAnswered = FNewest;
}

void TBuchungenSearch::Stop()
{
    std::unique_lock lock(FMutex);
    InterruptLocked();
    FAnswered = FNewest;
    FIdle.wait(lock, [this] { return FReading == 0; });
    FConnection.Disconnect();
}

bool TBuchungenSearch::Pending() const
{
    const std::lock_guard lock(FMutex);
    return FNewest != FAnswered;
}

bool TBuchungenSearch::Reading() const
{
    const std::lock_guard lock(FMutex);
    return FReading != 0;
}

void TBuchungenSearch::InterruptLocked()
{
    FRequest.reset();
    if (FReading == 0)
        return;
    FInterrupted = true;
}

int TBuchungenSearch::Interrupted(void *search)
{
    return static_cast<TBuchungenSearch *>(search)->FInterrupted ? 1 : 0;
}

int TBuchungenSearch::WaitForLock(void *search, int attempts)
{
    // A newer request or the end of the connection ends the wait at once; the engine's own
    // timeout would sleep on through them.
    const auto *self = static_cast<TBuchungenSearch *>(search);
    if (self->FInterrupted || attempts * LockPollMs >= self->BusyTimeout)
        return 0;
    sqlite3_sleep(LockPollMs);
    return 1;
}

void TBuchungenSearch::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FQuit || (FRequest && FRequest->Number <= FReleased); });
        if (FQuit)
            return;
        const TRequest request = *FRequest;
        FRequest.reset();
        FReading = request.Number;
        FInterrupted = false;
        lock.unlock();
        const TBuchungenFund fund = Read(request);
        lock.lock();
        FReading = 0;
        if (request.Number == FNewest && FAnswered != FNewest)
            QMetaObject::invokeMethod(
                &FReceiver, [this, number = request.Number, fund] { Deliver(number, fund); }, Qt::QueuedConnection);
        FIdle.notify_all();
    }
}

TBuchungenFund TBuchungenSearch::Read(const TRequest &request)
{
    TBuchungenFund fund;
    try {
        if (!FConnection.Connected()) {
            {
                const std::lock_guard lock(FMutex);
                FConnection.Database = FFileName;
            }
            FConnection.ReadOnly = true;
            // Only this thread reads on it; Stop closes it once no read runs.
            FConnection.NoMutex = true;
            FConnection.Connect();
            MapListPages(FConnection);
            // The engine looks at the flag while a statement runs, and between the statements
            // of a read, where an interrupt of the connection would be forgotten as the next
            // statement begins.
            sqlite3_progress_handler(FConnection.Handle(), StepsBetweenLooks, &TBuchungenSearch::Interrupted, this);
            sqlite3_busy_handler(FConnection.Handle(), &TBuchungenSearch::WaitForLock, this);
        }
        fund.Liste = LoadBuchungenListe(FConnection, request.View, request.Limit);
    } catch (...) {
        fund.Error = std::current_exception();
    }
    return fund;
}

void TBuchungenSearch::Deliver(quint64 number, const TBuchungenFund &fund)
{
    {
        const std::lock_guard lock(FMutex);
        if (number != FNewest || FAnswered == number)
            return;
        FAnswered = number;
    }
    if (OnFound)
        OnFound(fund);
}
