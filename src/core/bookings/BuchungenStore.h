#pragma once

#include <QDate>
#include <QString>

#include <optional>

class TZConnection;

// The statements of single bookings in table Buchungen; the list and the totals are built in
// BuchungenQuery. A failing statement raises the database layer's error.

// A booking as its row holds it: date and amount in their stored text forms.
struct TBuchung {
    QString BuchungID;
    QString KontoID;
    QString Datum; // yyyy-mm-dd
    QString Rechnung;
    QString Betrag; // decimal text with a point
    int Buchungsart = 1; // 1 income, 2 expense; 1 when the stored value is no integer
    QString Buchungstext;
    int Buchungstyp = 1; // 1 posted, 2 noted in advance; 1 when the stored value is no integer
    QString Bemerkung;
};

// The stored form of a booking date.
QString StoredDate(const QDate &date);

// One booking; nothing when it does not exist.
std::optional<TBuchung> LoadBuchung(TZConnection &connection, const QString &buchungID);
// The identifier a new booking gets.
QString NewBuchungID(TZConnection &connection);
// Stores a new booking under its BuchungID for its KontoID.
void InsertBuchung(TZConnection &connection, const TBuchung &buchung);
// Writes everything of the booking but its identifier and its account.
void UpdateBuchung(TZConnection &connection, const TBuchung &buchung);
// Deletes the one booking.
void DeleteBuchung(TZConnection &connection, const QString &buchungID);
