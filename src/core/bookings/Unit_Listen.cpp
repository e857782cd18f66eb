/*
 * Reads and writes the two suggestion lists, each stored as one text in column Namen of table
 * Listen under its Liste_ID. LoadListe turns the stored text into entries, or takes
 * FillDefaultListe's entries when the list has no row. SaveListe turns the entries into one text
 * and asks ListeExists first, so that it can choose between UPDATE and INSERT. Entries are written
 * with CR LF after each one, while reading accepts CR LF, CR or LF. LoadListe and SaveListe always
 * return true.
 */
#include "core/bookings/Unit_Listen.h"

#include "core/data/ZDatabase.h"

#include <QRegularExpression>

namespace {

// Only these two identifiers have defaults; FillDefaultListe leaves any other identifier's target
// empty.
const QString IncomeListeID = QStringLiteral("LS000001");
const QString ExpenseListeID = QStringLiteral("LS000002");

// Each entry is followed by CR LF, the last one too; an empty list is the empty text.
QString EncodeListe(const QStringList &entries)
{
    // Example: {"A", "B"} gives "A\r\nB\r\n". An entry that itself holds a line break reads back
    // as several entries.
    QString text;
    for (const QString &entry : entries)
        text += entry + QStringLiteral("\r\n");
    return text;
}

// Lines end at CR LF, at CR or at LF; a line end at the very end opens no further entry.
QStringList DecodeListe(const QString &text)
{
    // Without this check, splitting the empty text would give one empty entry instead of none.
    if (text.isEmpty())
        return {};
    // CR LF comes first in the alternation, so it counts as one line end and not as CR followed by
    // an empty line. Example: "A\r\nB\r\n" splits into "A", "B" and "", and the last of these is
    // dropped below.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList entries = text.split(lineEnd);
    // Only one trailing empty entry goes: "A\n\n" gives "A" and one empty entry.
    if (entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

} // namespace

void FillDefaultListe(const QString &listeID, QStringList &target)
{
    // Cleared first, so an identifier without defaults leaves the target empty.
    target.clear();
    if (listeID == IncomeListeID) {
        target << QStringLiteral("Lohn/Gehalt") << QStringLiteral("Rente") << QStringLiteral("Miete")
               << QStringLiteral("Kindergeld") << QStringLiteral("Erstattungen")
               << QStringLiteral("Betriebseinnahmen") << QStringLiteral("Sonstige Einnahmen");
    } else if (listeID == ExpenseListeID) {
        target << QStringLiteral("Arbeitslosenversicherung") << QStringLiteral("Krankenversicherung")
               << QStringLiteral("Lebensversicherung") << QStringLiteral("Pflegeversicherung")
               << QStringLiteral("Rentenversicherung") << QStringLiteral("Kirchensteuer")
               << QStringLiteral("Freizeit/Hobby") << QStringLiteral("Unterhaltung/Spiele")
               << QStringLiteral("Verein/Mitgliedschaft") << QStringLiteral("Haushalt")
               << QStringLiteral("Bekleidung") << QStringLiteral("Elektrogeräte")
               << QStringLiteral("Computer & Zubehör") << QStringLiteral("Geschenke")
               << QStringLiteral("Medikamente") << QStringLiteral("GEZ-Gebühren")
               << QStringLiteral("Telefon") << QStringLiteral("Internet")
               << QStringLiteral("Zeitschriften (Abo)") << QStringLiteral("Nahrungsmittel & Getränke")
               << QStringLiteral("Reinigung & Pflege") << QStringLiteral("Tabakwaren")
               << QStringLiteral("Kinderbetreuung") << QStringLiteral("Schulbedarf")
               << QStringLiteral("Rückzahlung") << QStringLiteral("Unterhaltszahlung")
               << QStringLiteral("Werbungskosten") << QStringLiteral("Darlehen & Kredite")
               << QStringLiteral("Finanzierung") << QStringLiteral("Umbuchung")
               << QStringLiteral("Sonstige Ausgaben") << QStringLiteral("Barabhebung")
               << QStringLiteral("Kontogebühren") << QStringLiteral("Bausparen")
               << QStringLiteral("Sparbuch") << QStringLiteral("KFZ-Finanzierung")
               << QStringLiteral("KFZ-Reparaturen") << QStringLiteral("KFZ-Steuer")
               << QStringLiteral("KFZ-Versicherung") << QStringLiteral("Strafen")
               << QStringLiteral("Haus/Wohnen") << QStringLiteral("Miete")
               << QStringLiteral("Nebenkosten") << QStringLiteral("Wasser/Abwasser")
               << QStringLiteral("Grundsteuer") << QStringLiteral("Strom") << QStringLiteral("Müll")
               << QStringLiteral("Heizung/Sanitär") << QStringLiteral("Schornsteinfeger")
               << QStringLiteral("Wartung & Reparaturen") << QStringLiteral("Wohnungsausstattung");
    }
}

bool LoadListe(TZConnection &connection, const QString &listeID, QStringList &target)
{
    target.clear();
    TZQuery query(connection);
    query.Add(QStringLiteral("SELECT Namen FROM Listen"));
    query.Add(QStringLiteral("WHERE Liste_ID=:Liste_ID"));
    query.ParamByName(QStringLiteral("Liste_ID"), listeID);
    query.Open();
    query.First();
    // Only a missing row brings the defaults. A row whose Namen is the empty text gives an empty
    // list, so a list saved empty stays empty.
    if (query.Eof())
        FillDefaultListe(listeID, target);
    else
        target = DecodeListe(query.FieldByName(QStringLiteral("Namen")).AsString());
    query.Close();
    return true;
}

bool ListeExists(TZConnection &connection, const QString &listeID)
{
    TZQuery query(connection);
    query.Add(QStringLiteral("SELECT Namen FROM Listen"));
    query.Add(QStringLiteral("WHERE Liste_ID=:Liste_ID"));
    query.ParamByName(QStringLiteral("Liste_ID"), listeID);
    query.Open();
    // Any row with this identifier counts, whatever its Namen holds.
    const bool exists = query.RecordCount() > 0;
    query.Close();
    return exists;
}

bool SaveListe(TZConnection &connection, const QString &listeID, const QStringList &source)
{
    const QString namen = EncodeListe(source);
    TZQuery query(connection);
    // The choice rests on a separate query run just before, so the row's presence is checked and
    // written in two statements.
    if (ListeExists(connection, listeID)) {
        query.Add(QStringLiteral("UPDATE Listen"));
        query.Add(QStringLiteral("SET Namen=:Namen"));
        query.Add(QStringLiteral("WHERE Liste_ID=:Liste_ID"));
    } else {
        query.Add(QStringLiteral("INSERT INTO Listen ("));
        query.Add(QStringLiteral("Liste_ID"));
        query.Add(QStringLiteral(",Namen"));
        query.Add(QStringLiteral(")"));
        query.Add(QStringLiteral("VALUES ("));
        query.Add(QStringLiteral(":Liste_ID"));
        query.Add(QStringLiteral(",:Namen"));
        query.Add(QStringLiteral(");"));
    }
    // Both branches name the same parameters, so they are bound once after the text is built.
    query.ParamByName(QStringLiteral("Liste_ID"), listeID);
    query.ParamByName(QStringLiteral("Namen"), namen);
    query.ExecSQL();
    return true;
}
