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
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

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
    // rolled back otherwise (and when the commit fails). On SQLite the
    // transaction holds the write lock from its start (BEGIN IMMEDIATE), so
    // writers run one after the other. On PostgreSQL it is READ COMMITTED:
    // what a write checks first it reads with the rows locked (Sperre), and
    // the rules of the tree are held by the unique name key and by Sperren.
    // When the database gives a transaction up because of a concurrent one
    // (deadlock, a unique key another transaction has just taken, SQLite's
    // busy), arbeit runs again from the start, up to kVersuche times. arbeit
    // must therefore set every result anew.
    bool InTransaktion(const std::function<bool()> &arbeit);

    static constexpr int kVersuche = 30;

    // How a row read inside a transaction is locked until its end
    // (PostgreSQL; SQLite's write lock covers every row already).
    enum class Zeilensperre {
        Keine,
        Teilen,    // FOR KEY SHARE: the row is not deleted (nor its id changed) meanwhile
        Aendern,   // FOR UPDATE: no other transaction changes or locks it meanwhile
    };
    // The clause that locks the rows of a SELECT ("" on SQLite).
    QString Sperrklausel(Zeilensperre sperre) const;

    // Locks that serialize one kind of write among all processes until the
    // end of the transaction (PostgreSQL's advisory locks; on SQLite the
    // write lock serializes every writer already).
    enum class Sperre : qint64 {
        Baum = 0x4b616c756d6f42,    // moves of categories (the parents form no loop)
        Codes = 0x4b616c756d6f43,   // adding access codes (each code is stored once)
    };
    bool Sperren(Sperre sperre);

    // The statement sql, prepared once on this connection and kept for the
    // next use (a statement freed inside an aborted transaction fails on
    // PostgreSQL, and preparing costs a round trip each time). Runs it with
    // werte bound in order.
    class Abfrage
    {
    public:
        Abfrage(Tauschdatenbank &db, const QString &sql, const QVariantList &werte = {});
        ~Abfrage();
        Abfrage(const Abfrage &) = delete;
        Abfrage &operator=(const Abfrage &) = delete;
        bool Ok() const { return m_ok; }
        bool next() { return m_q->next(); }
        QVariant value(int i) const { return m_q->value(i); }
        QSqlError lastError() const { return m_q->lastError(); }

    private:
        Tauschdatenbank &m_db;
        QString m_sql;
        std::unique_ptr<QSqlQuery> m_q;
        bool m_ok = false;
    };

    // A text that changes whenever any transaction has committed on the
    // database since it was last read (by this or another connection or
    // process): PostgreSQL's current snapshot, SQLite's data version with
    // the changes of this connection. Data read after the stamp are at least
    // as new as it; while the stamp stays the same, they are still the
    // current ones. Empty when it cannot be read.
    QString Stand();

private:
    bool TabellenAnlegen(QString *fehler);
    bool NamenschluesselEinrichten(QString *fehler);
    bool DateienLz4(QString *fehler);
    bool Befehl(const QString &sql);
    bool Versuchen(const QString &beginn, const std::function<bool()> &arbeit);

    QString m_verbindung;
    QSqlDatabase m_db;
    Art m_art = Art::SQLite;
    // prepared statements not in use, by their text (one text may be in use twice)
    std::unordered_map<QString, std::vector<std::unique_ptr<QSqlQuery>>> m_anweisungen;
};

// One reading of a stamp that every connection sees alike (PostgreSQL's)
// serves each thread of the process whose request came before that reading
// began: a reading begun later sees every transaction committed before the
// request came, as the thread's own would. Under load most threads take a
// reading already on its way instead of sending one each. One reading runs
// at a time.
class Standteiler
{
public:
    // The result of a reading begun after this call: lesen, run on the
    // calling thread, or another thread's reading begun after the call.
    QString Stand(const std::function<QString()> &lesen);

private:
    std::mutex m_sperre;
    std::condition_variable m_signal;
    quint64 m_begonnen = 0;  // readings begun
    quint64 m_fertig = 0;    // the newest reading done, whose result m_stand is
    bool m_laeuft = false;
    QString m_stand;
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
