#include "core/data/BuchungenGridRows.h"

#include "core/data/Unit_Func.h"

TBuchungenGridRows::TBuchungenGridRows(QList<TBuchungenRow> Rows)
    : FRows(std::move(Rows)), FRecords(size_t(FRows.size()))
{
}

QString TBuchungenGridRows::Cell(int ACol, int AIndex) const
{
    const TBuchungenRow &row = FRows[AIndex];
    switch (ACol) {
    case 0:
        return QString::number(AIndex + 1);
    case 1: {
        QString local;
        TryDateTextToLocal(row.Text(TBuchungenRow::fDatum), local);
        return local;
    }
    case 2:
        return row.Text(TBuchungenRow::fRechnung);
    case 3:
        return DisplayAmount(row.Text(TBuchungenRow::fBetrag));
    case 4:
        return row.Text(TBuchungenRow::fBuchungstext);
    case 5:
        return row.Text(TBuchungenRow::fBemerkung);
    default:
        return {};
    }
}

TBuchungData *TBuchungenGridRows::Object(int ACol, int AIndex)
{
    if (ACol != 0)
        return nullptr;
    std::unique_ptr<TBuchungData> &record = FRecords[size_t(AIndex)];
    if (!record) {
        const TBuchungenRow &row = FRows[AIndex];
        record.reset(new TBuchungData{row.Text(TBuchungenRow::fBuchungID), row.Art, row.Typ});
    }
    return record.get();
}
