#pragma once

#include <QString>
#include <QStringList>

class TZConnection;

// The two lists of booking-text suggestions in table Listen: "LS000001" holds the income
// texts, "LS000002" the expense texts. A list without a row stands for its built-in defaults.

// Replaces the target with the default entries of the list; empty for any other identifier.
void FillDefaultListe(const QString &listeID, QStringList &target);
// Reads one list into the target: its stored entries, or the defaults when it has no row.
// The target is cleared first, so it stays empty when the read fails.
bool LoadListe(TZConnection &connection, const QString &listeID, QStringList &target);
// True when the list has a row.
bool ListeExists(TZConnection &connection, const QString &listeID);
// Stores the entries as the list, replacing what was stored (insert on the first save).
bool SaveListe(TZConnection &connection, const QString &listeID, const QStringList &source);
