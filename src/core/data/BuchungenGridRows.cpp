/*
 * Adapts a TBuchungenRows result to a grid row source. Cell builds each display text from the
 * row's fields when it is asked, and Object builds the row's TBuchungData on first request and
 * keeps it in FRecords, which has one slot per row.
 */
#include "core/data/BuchungenGridRows.h"

#include "core/data/Unit_Func.h"

TBuchungenGridRows::TBuchungenGridRows(TBuchungenRows Rows)
    : FRows(std::move(Rows)), FRecords(size_t(FRows.Count()))
{
}

QString TBuchungenGridRows::Cell(int ACol, int AIndex) const
{
    switch (ACol) {
    case 0:
        // The running number starts at 1: index 0 shows "1".
        return QString::number(AIndex + 1);
    case 1: {
        QString local;
        TryDateTextToLocal(FRows.Text(AIndex, TBuchungenRows::fDatum), local);
        return local;
    }
    case 2:
        return FRows.Text(AIndex, TBuchungenRows::fRechnung);
    case 3:
        return DisplayAmount(FRows.Text(AIndex, TBuchungenRows::fBetrag));
    case 4:
        return FRows.Text(AIndex, TBuchungenRows::fBuchungstext);
    case 5:
        return FRows.Text(AIndex, TBuchungenRows::fBemerkung);
    default:
        return {};
    }
}

TBuchungData *TBuchungenGridRows::Object(int ACol, int AIndex)
{
    if (ACol != 0)
        return nullptr;
    // The record stays in its slot for the life of this object, so the returned pointer remains
    // valid until then.
    std::unique_ptr<TBuchungData> &record = FRecords[size_t(AIndex)];
    if (!record) {
        record.reset(new TBuchungData{FRows.Text(AIndex, TBuchungenRows::fBuchungID), FRows.Art(AIndex), FRows.Typ(AIndex)});
    }
    return record.get();
}
