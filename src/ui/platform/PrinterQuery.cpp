/*
 * Runs the printer lookup with std::async on a new thread; get() on the returned future waits for
 * it.
 */
#include "ui/platform/PrinterQuery.h"

#include <QPrinterInfo>

std::future<TPrinterList> StartPrinterQuery()
{
    return std::async(std::launch::async, [] {
        TPrinterList printers;
        printers.Names = QPrinterInfo::availablePrinterNames();
        if (!printers.Names.isEmpty())
            printers.DefaultIndex = qMax(0, int(printers.Names.indexOf(QPrinterInfo::defaultPrinterName())));
        return printers;
    });
}
