#pragma once

#include "core/bookings/BuchungenQuery.h"
#include "core/data/StringGridData.h"

// The booking list's rows as the main window's grid shows them: column 0 the running number,
// then the date in the system's short format, invoice, the amount unsigned with a decimal
// comma, booking text and remark; the column-0 cell carries the booking's record. Texts and
// records are made when a cell is read, so only what is drawn or exported costs anything.
class TBuchungenGridRows : public TGridRowSource {
public:
    explicit TBuchungenGridRows(TBuchungenRows Rows);

    int Count() const override { return FRows.Count(); }
    QString Cell(int ACol, int AIndex) const override;
    TBuchungData *Object(int ACol, int AIndex) override;

private:
    TBuchungenRows FRows;
    std::vector<std::unique_ptr<TBuchungData>> FRecords;
};
