#pragma once

#include <QString>

// Records attached to list entries and grid rows; each leads back to its database row.

struct TKontoData {
    QString KontoID;
    int PositionNr = 0;
    int Logo = 0;
    QString Guthaben;
};

struct TBuchungData {
    QString BuchungID;
    int Art = 0;
    int Typ = 1;
};
