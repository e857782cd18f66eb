#pragma once

#include <QStringList>

#include <future>

// The installed printers in the platform's order and the index of the system's default printer
// among them (-1 when there is none).
struct TPrinterList {
    QStringList Names;
    int DefaultIndex = -1;
};

// Asks the print system for its printers on a thread of its own: loading the print support and
// asking the print server (network printers included) can take long, and start-up goes on
// meanwhile until the answer is needed.
std::future<TPrinterList> StartPrinterQuery();
