#pragma once
// The exchange server's database: SQLite in a data folder, or PostgreSQL.
// Both run the same statements; only the id column and the byte column of
// the table definitions differ.
//
// Tables:
//   zugangscodes (hash)                                  access codes, hashed
//   benutzer     (kennung, name, email, kennwort, angelegt)  kennwort hashed or ''
//   kategorien   (id, name, ober, besitzer)              ober -1 = top level
//   dokumente    (id, kateg, titel, autor, beschreibung, dateiname, groesse,
//                 hochgeladen, klassen, schularten, besitzer, datei, vorschau)
// klassen and schularten are stored as ",1,2,5," so that one number is
// found with LIKE '%,2,%'; hochgeladen is an ISO date-time in UTC.

#include <QSqlDatabase>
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
    // rolled back otherwise (and when the commit fails).
    bool InTransaktion(const std::function<bool()> &arbeit);

private:
    bool TabellenAnlegen(QString *fehler);

    QString m_verbindung;
    QSqlDatabase m_db;
    Art m_art = Art::SQLite;
};

inline constexpr char kSqliteDatei[] = "kalumo-tauschboerse.sqlite";

} // namespace kalumo::tausch
