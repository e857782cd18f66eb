#pragma once

#include "core/bookings/BuchungenQuery.h"
#include "core/data/ZDatabase.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// What one read of the search gives: the list, or the error that ended the read.
struct TBuchungenFund {
    TBuchungenListe Liste;
    std::exception_ptr Error;
};

// Reads booking lists in a thread of its own, on a read-only connection of its own, so that
// typing in the search field or a date of the period, or stepping through the filters, never
// waits for the list. A new request drops the one waiting and interrupts the one being read;
// only the read of the newest request is handed over, so the list always shows what was typed
// last.
class TBuchungenSearch {
public:
    TBuchungenSearch();
    ~TBuchungenSearch();
    TBuchungenSearch(const TBuchungenSearch &) = delete;
    TBuchungenSearch &operator=(const TBuchungenSearch &) = delete;

    // Runs in the thread that made this object, once for each request that was not dropped.
    std::function<void(const TBuchungenFund &)> OnFound;
    // How long a read waits for a lock another connection holds on the file, unless a newer
    // request or Stop ends the wait first.
    int BusyTimeout = 5000;

    // The file the reads open; Stop first when it changes.
    void SetDatabase(const QString &fileName);
    // Reads the list of view with at most limit rows, once the thread that made this object
    // is back at its events.
    void Start(const TBuchungenView &view, int limit);
    // Drops the request waiting or being read: nothing more is handed over for it.
    void Cancel();
    // Cancels, waits until no read runs and closes the connection, so that the file can be
    // rewritten or encrypted. The next Start opens it again.
    void Stop();
    // Whether a request has not yet been handed over or dropped.
    bool Pending() const;
    // Whether the thread is reading a request right now.
    bool Reading() const;

private:
    struct TRequest {
        TBuchungenView View;
        int Limit = 0;
        quint64 Number = 0;
    };

    // Lets the thread read the newest request.
    void Release();
    void Run();
    TBuchungenFund Read(const TRequest &request);
    // Hands the read of a request over, unless a newer one came or it was cancelled since.
    void Deliver(quint64 number, const TBuchungenFund &fund);
    // Drops what is waiting and interrupts a read in progress; called with FMutex held.
    void InterruptLocked();
    // The engine's callbacks: whether the read is to end, and whether to try a lock again.
    static int Interrupted(void *search);
    static int WaitForLock(void *search, int attempts);

    QObject FReceiver; // lives in the thread that made this object
    QString FFileName;
    TZConnection FConnection;

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::optional<TRequest> FRequest;
    quint64 FNewest = 0;   // the number of the latest request
    quint64 FAnswered = 0; // the number of the latest request handed over or cancelled
    quint64 FReading = 0;  // the number of the request being read; 0: none
    quint64 FReleased = 0; // requests up to this number may be read
    bool FReleasePosted = false;
    bool FQuit = false;
    std::atomic<bool> FInterrupted{false};
    std::condition_variable FIdle;
    std::thread FThread;
};
