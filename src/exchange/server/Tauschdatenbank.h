#pragma once
// The exchange server's database: SQLite in a data folder, or PostgreSQL.
// Both run the same statements; only the id column and the byte column of
// the table definitions differ.
//
// Tables:
//   zugangscodes (hash)                                  access codes, hashed
//   benutzer     (kennung, name, email, kennwort, angelegt)  kennwort hashed or ''
//   kategorien   (id, name, ober, besitzer, namenschluessel)  ober -1 = top level;
//                namenschluessel is the name case-folded, unique per parent
//   dokumente    (id, kateg, titel, autor, beschreibung, dateiname, groesse,
//                 hochgeladen, klassen, schularten, besitzer, datei, vorschau)
//   fehlversuche (adresse, fensterbeginn, anzahl, gesperrtbis)  failed checks per client address (ms)
// klassen and schularten are stored as ",1,2,5," so that one number is
// found with LIKE '%,2,%'; hochgeladen is an ISO date-time in UTC.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

namespace kalumo::tausch {

class Tauschdatenbank
{
public:
    enum class Art { SQLite, PostgreSQL };

    Tauschdatenbank();
    ~Tauschdatenbank();
    Tauschdatenbank(const Tauschdatenbank &) = delete;
    Tauschdatenbank &operator=(const Tauschdatenbank &) = delete;

    // The SQLite file kSqliteDatei in that folder (made when missing).
    bool SqliteOeffnen(const QString &ordner, QString *fehler);
    // postgresql://USER:PASSWORD@HOST:PORT/DATABASE
    bool PostgresOeffnen(const QString &adresse, QString *fehler);

    QSqlDatabase &Db() { return m_db; }
    Art Treiber() const { return m_art; }

    // Runs arbeit inside one transaction: committed when it returns true,
    // rolled back otherwise (and when the commit fails). The transaction is
    // serializable (PostgreSQL) or holds the write lock from its start
    // (SQLite, BEGIN IMMEDIATE); when the database gives it up because of a
    // concurrent one (serialization failure, deadlock, a unique key another
    // transaction has just taken), arbeit runs again from the start, up to
    // kVersuche times. arbeit must therefore set every result anew.
    bool InTransaktion(const std::function<bool()> &arbeit);

    static constexpr int kVersuche = 30;

private:
    bool TabellenAnlegen(QString *fehler);
    bool NamenschluesselEinrichten(QString *fehler);
    bool Befehl(const QString &sql);
    bool Versuchen(const QString &beginn, const std::function<bool()> &arbeit);

    QString m_verbindung;
    QSqlDatabase m_db;
    Art m_art = Art::SQLite;
};

inline constexpr char kSqliteDatei[] = "kalumo-tauschboerse.sqlite";

// The key under which category names must differ within one parent.
QString Namenschluessel(const QString &name);

// Notes the error of a failed statement of this thread's connection, so
// that InTransaktion can tell a conflict with a concurrent transaction
// (which it retries) from any other fault. Every failed statement inside a
// transaction is to be reported here.
void DatenbankfehlerMerken(const QSqlError &fehler);

} // namespace kalumo::tausch
