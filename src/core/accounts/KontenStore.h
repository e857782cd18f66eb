#pragma once

#include "core/data/RecordData.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TZConnection;

// The statements of table Konten. Holder, bank, IBAN and BIC are stored scrambled: the store
// scrambles them on the way in and restores them on the way out, so callers see plain text.
// A failing statement raises the database layer's error.

// Number of account symbols; a stored symbol index outside 0 .. LogoCount - 1 reads as 0.
constexpr int LogoCount = 14;

// An account; a statement that reads only some columns leaves the other fields empty.
struct TKonto {
    QString KontoID;
    int PositionNr = 0; // 0 when the stored value is no integer
    QString Bezeichnung;
    int Logo = 0; // the symbol index, 0 when the stored value is no symbol index
    QString Inhaber;
    QString Bank;
    QString IBAN;
    QString BIC;
    QString Bemerkung;
};

// An entry of the accounts list: identifier, position, name, symbol and bank of the account,
// and its balance as the database sums it (posted income minus posted expense); the balance
// is empty for an account without bookings.
struct TKontoBalance {
    TKonto Konto;
    QString Guthaben;
};

// The balance of every account that has bookings, by account identifier.
QHash<QString, QString> LoadBalances(TZConnection &connection);
// Every account in the order of its position, with its balance from balances.
QList<TKontoBalance> LoadKontenWithBalances(TZConnection &connection, const QHash<QString, QString> &balances);
// Every account in the order of its position, with its balance as read now: from the kept
// sums where the file has them.
QList<TKontoBalance> LoadKontenWithBalances(TZConnection &connection);
// Every column of one account; nothing when it does not exist.
std::optional<TKonto> LoadKonto(TZConnection &connection, const QString &kontoID);
// Name, bank and symbol of one account, as the main window's header shows them.
std::optional<TKonto> LoadKontoHeader(TZConnection &connection, const QString &kontoID);
// Holder, bank, IBAN and BIC of one account, to copy them into another.
std::optional<TKonto> LoadBankDetails(TZConnection &connection, const QString &kontoID);
// Identifier, position and name of every account but one (all for an empty identifier), in
// the order of their positions.
QList<TKonto> LoadOtherKonten(TZConnection &connection, const QString &kontoID);

// The identifier and the position a new account gets.
QString NewKontoID(TZConnection &connection);
int NewKontoPositionNr(TZConnection &connection);
// Stores a new account under its KontoID and PositionNr.
void InsertKonto(TZConnection &connection, const TKonto &konto);
// Writes everything of the account but its identifier and position.
void UpdateKonto(TZConnection &connection, const TKonto &konto);
// Deletes the account and its bookings, together or not at all.
void DeleteKonto(TZConnection &connection, const QString &kontoID);
// Gives a the position of b and b the position of a, together or not at all.
void SwapPositionNr(TZConnection &connection, const TKontoData &a, const TKontoData &b);
