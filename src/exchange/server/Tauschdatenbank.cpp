#include "exchange/server/Tauschdatenbank.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>

namespace kalumo::tausch {

namespace {
QAtomicInt naechsteVerbindung{0};

// the last failed statement of this thread's connection (one connection per thread)
thread_local QString t_letzterFehler;

// Whether the database gave up a transaction because of a concurrent one:
// PostgreSQL's deadlock and unique violation (the retry then sees the
// other's row and refuses in the program's words), and its serialization
// failure should a statement ever meet one; SQLite's busy and locked.
bool Wiederholbar(Tauschdatenbank::Art art, const QString &code)
{
    if (art == Tauschdatenbank::Art::PostgreSQL)
        return code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("23505");
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && ((n & 0xff) == 5 || (n & 0xff) == 6);  // SQLITE_BUSY, SQLITE_LOCKED with their extended codes
}

// a key taken by PostgreSQL's advisory lock while the tables are made
constexpr qint64 kSchemaSperre = 0x4b616c756d6f54;
} // namespace

QString Namenschluessel(const QString &name)
{
    return name.toCaseFolded();
}

void DatenbankfehlerMerken(const QSqlError &fehler)
{
    t_letzterFehler = fehler.nativeErrorCode();
    if (t_letzterFehler.isEmpty())
        t_letzterFehler = QStringLiteral("?");
}

Tauschdatenbank::Tauschdatenbank()
    : m_verbindung(QStringLiteral("kalumo-tauschboerse-%1").arg(naechsteVerbindung.fetchAndAddRelaxed(1)))
{
}

Tauschdatenbank::~Tauschdatenbank()
{
    m_anweisungen.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_verbindung);
    }
}

bool Tauschdatenbank::SqliteOeffnen(const QString &ordner, QString *fehler)
{
    // a folder and a file made here are the server's alone (0700, 0600);
    // SQLite gives its journal files the permissions of the database file
    const QDir dir(ordner);
    const bool neuerOrdner = !dir.exists();
    if (neuerOrdner && (!QDir().mkpath(QFileInfo(dir.absolutePath()).absolutePath()) ||
                        !QDir().mkdir(dir.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))) {
        if (fehler)
            *fehler = QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden.").arg(ordner);
        return false;
    }
    const QString datei = dir.filePath(QLatin1String(kSqliteDatei));
    if (!QFile::exists(datei)) {
        QFile leer(datei);
        if (!leer.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) &&
            !QFile::exists(datei)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datenbank \"%1\" kann nicht angelegt werden.").arg(datei);
            return false;
        }
    }
    m_art = Art::SQLite;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbindung);
    m_db.setDatabaseName(datei);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!m_db.open()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank kann nicht geöffnet werden: %1").arg(m_db.lastError().text());
        return false;
    }
    QSqlQuery q(m_db);
    // a reader never waits for a writer, and a crash loses no committed change
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return TabellenAnlegen(fehler);
}

bool Tauschdatenbank::PostgresOeffnen(const QString &adresse, QString *fehler)
{
    const QUrl url(adresse);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbankadresse muss mit postgresql:// beginnen.");
        return false;
    }
    m_art = Art::PostgreSQL;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_verbindung);
    if (!m_db.isValid()) {
        if (fehler)
            *fehler = QStringLiteral("Der PostgreSQL-Treiber von Qt fehlt (Paket libqt6sql6-psql).");
        return false;
    }
    m_db.setHostName(url.host());
    if (url.port() > 0)
        m_db.setPort(url.port());
    m_db.setUserName(url.userName());
    m_db.setPassword(url.password());
    m_db.setDatabaseName(url.path().mid(1));
    if (!m_db.open()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank kann nicht geöffnet werden: %1").arg(m_db.lastError().text());
        return false;
    }
    return TabellenAnlegen(fehler);
}

bool Tauschdatenbank::Befehl(const QString &sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    DatenbankfehlerMerken(q.lastError());
    return false;
}

bool Tauschdatenbank::TabellenAnlegen(QString *fehler)
{
    const bool sqlite = m_art == Art::SQLite;
    const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    const QString bytes = sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    const QStringList befehle = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS zugangscodes (hash TEXT PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS benutzer (kennung TEXT PRIMARY KEY, name TEXT NOT NULL, "
                       "email TEXT NOT NULL, kennwort TEXT NOT NULL, angelegt TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS kategorien (id %1, name TEXT NOT NULL, ober BIGINT NOT NULL, "
                       "besitzer TEXT NOT NULL, namenschluessel TEXT NOT NULL)").arg(id),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dokumente (id %1, kateg BIGINT NOT NULL, titel TEXT NOT NULL, "
                       "autor TEXT NOT NULL, beschreibung TEXT NOT NULL, dateiname TEXT NOT NULL, "
                       "groesse BIGINT NOT NULL, hochgeladen TEXT NOT NULL, klassen TEXT NOT NULL, "
                       "schularten TEXT NOT NULL, besitzer TEXT NOT NULL, datei %2 NOT NULL, vorschau %2)")
            .arg(id, bytes),
        // the counts per category and owner of the category list are read from the index alone
        QStringLiteral("CREATE INDEX IF NOT EXISTS dokumente_kateg_besitzer ON dokumente (kateg, besitzer)"),
        QStringLiteral("DROP INDEX IF EXISTS dokumente_kateg"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS fehlversuche (adresse TEXT PRIMARY KEY, fensterbeginn BIGINT NOT NULL, "
                       "anzahl INTEGER NOT NULL, gesperrtbis BIGINT NOT NULL)"),
    };
    // several processes may start at once on one PostgreSQL database: one
    // after the other makes or updates the tables
    const QString beginn = sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    return Versuchen(beginn, [&] {
        if (!sqlite && !Befehl(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaSperre)))
            return false;
        for (const QString &b : befehle) {
            QSqlQuery q(m_db);
            if (!q.exec(b)) {
                DatenbankfehlerMerken(q.lastError());
                if (fehler)
                    *fehler = QStringLiteral("Die Tabellen können nicht angelegt werden: %1").arg(q.lastError().text());
                return false;
            }
        }
        return NamenschluesselEinrichten(fehler) && (sqlite || DateienLz4(fehler));
    });
}

bool Tauschdatenbank::DateienLz4(QString *fehler)
{
    // documents and previews arrive compressed already: PostgreSQL's own
    // compression (pglz) of each upload cost a millisecond for a few
    // percent; LZ4, where the server has it (version 14 on), a tenth of that
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_settings WHERE name = 'default_toast_compression' "
                               "AND 'lz4' = ANY(enumvals)")) ||
        !q.next())
        return true;  // an older server: it stays as it is
    for (const char *spalte : {"datei", "vorschau"}) {
        const QString name = QLatin1String(spalte);
        const bool ok = q.exec(QStringLiteral("SELECT attcompression FROM pg_attribute "
                                              "WHERE attrelid = 'dokumente'::regclass AND attname = '%1'").arg(name)) &&
                        q.next() &&
                        (q.value(0).toString() == QLatin1String("l") ||
                         q.exec(QStringLiteral("ALTER TABLE dokumente ALTER COLUMN %1 SET COMPRESSION lz4").arg(name)));
        if (!ok) {
            DatenbankfehlerMerken(q.lastError());
            if (fehler)
                *fehler = QStringLiteral("Die Tabellen können nicht angelegt werden: %1").arg(q.lastError().text());
            return false;
        }
    }
    return true;
}

bool Tauschdatenbank::NamenschluesselEinrichten(QString *fehler)
{
    const auto scheitern = [&](const QSqlQuery &q) {
        DatenbankfehlerMerken(q.lastError());
        if (fehler)
            *fehler = QStringLiteral("Die Tabellen können nicht angelegt werden: %1").arg(q.lastError().text());
        return false;
    };
    QSqlQuery q(m_db);
    if (!m_db.record(QStringLiteral("kategorien")).contains(QStringLiteral("namenschluessel"))) {
        // a database of an earlier version: each name gets its key; a name
        // taken twice under one parent (possible then) gets a number
        if (!q.exec(QStringLiteral("ALTER TABLE kategorien ADD COLUMN namenschluessel TEXT NOT NULL DEFAULT ''")) ||
            !q.exec(QStringLiteral("SELECT id, name, ober FROM kategorien ORDER BY id")))
            return scheitern(q);
        struct Zeile { qint64 Id; QString Name; qint64 Ober; };
        QList<Zeile> zeilen;
        while (q.next())
            zeilen.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
        QHash<qint64, QSet<QString>> vergeben;
        for (const Zeile &z : zeilen)
            vergeben[z.Ober].insert(Namenschluessel(z.Name));
        QHash<qint64, QSet<QString>> gesehen;
        for (const Zeile &z : zeilen) {
            QString name = z.Name;
            if (gesehen[z.Ober].contains(Namenschluessel(name)))
                for (int n = 2; vergeben[z.Ober].contains(Namenschluessel(name)); ++n)
                    name = QStringLiteral("%1 (%2)").arg(z.Name).arg(n);
            gesehen[z.Ober].insert(Namenschluessel(name));
            vergeben[z.Ober].insert(Namenschluessel(name));
            QSqlQuery u(m_db);
            u.prepare(QStringLiteral("UPDATE kategorien SET name = ?, namenschluessel = ? WHERE id = ?"));
            u.addBindValue(name);
            u.addBindValue(Namenschluessel(name));
            u.addBindValue(z.Id);
            if (!u.exec())
                return scheitern(u);
        }
    }
    if (!q.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS kategorien_name ON kategorien (ober, namenschluessel)")))
        return scheitern(q);
    return true;
}

bool Tauschdatenbank::InTransaktion(const std::function<bool()> &arbeit)
{
    return Versuchen(m_art == Art::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                          : QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"),
                     arbeit);
}

QString Tauschdatenbank::Sperrklausel(Zeilensperre sperre) const
{
    if (m_art == Art::SQLite || sperre == Zeilensperre::Keine)
        return {};
    return sperre == Zeilensperre::Teilen ? QStringLiteral(" FOR KEY SHARE") : QStringLiteral(" FOR UPDATE");
}

bool Tauschdatenbank::Sperren(Sperre sperre)
{
    if (m_art == Art::SQLite)
        return true;
    Abfrage q(*this, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {qint64(sperre)});
    return q.Ok();
}

Tauschdatenbank::Abfrage::Abfrage(Tauschdatenbank &db, const QString &sql, const QVariantList &werte)
    : m_db(db), m_sql(sql)
{
    auto &frei = db.m_anweisungen[sql];
    if (!frei.empty()) {
        m_q = std::move(frei.back());
        frei.pop_back();
    } else {
        m_q = std::make_unique<QSqlQuery>(db.m_db);
        m_q->setForwardOnly(true);
        if (!m_q->prepare(sql)) {
            DatenbankfehlerMerken(m_q->lastError());
            m_sql.clear();  // not kept
            return;
        }
    }
    for (qsizetype i = 0; i < werte.size(); ++i)
        m_q->bindValue(int(i), werte[i]);
    m_ok = m_q->exec();
    if (!m_ok)
        DatenbankfehlerMerken(m_q->lastError());
}

Tauschdatenbank::Abfrage::~Abfrage()
{
    // ends the statement (SQLite: its read) and keeps it prepared
    m_q->finish();
    if (!m_sql.isEmpty())
        m_db.m_anweisungen[m_sql].push_back(std::move(m_q));
}

QString Tauschdatenbank::Stand()
{
    Abfrage q(*this, m_art == Art::SQLite
                         ? QStringLiteral("SELECT data_version, total_changes() FROM pragma_data_version")
                         : QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT), ''"));
    if (!q.Ok() || !q.next())
        return {};
    return q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
}

QString Standteiler::Stand(const std::function<QString()> &lesen)
{
    std::unique_lock halten(m_sperre);
    const quint64 noetig = m_begonnen + 1;
    while (m_fertig < noetig) {
        if (!m_laeuft) {
            // no reading on its way: this thread reads, the others wait for it
            m_laeuft = true;
            const quint64 nummer = ++m_begonnen;
            halten.unlock();
            const QString stand = lesen();
            halten.lock();
            m_laeuft = false;
            m_fertig = nummer;
            m_stand = stand;
            m_signal.notify_all();
            return stand;
        }
        m_signal.wait(halten);
    }
    return m_stand;
}

bool Tauschdatenbank::Versuchen(const QString &beginn, const std::function<bool()> &arbeit)
{
    for (int versuch = 1;; ++versuch) {
        t_letzterFehler.clear();
        if (Befehl(beginn)) {
            if (arbeit() && Befehl(QStringLiteral("COMMIT")))
                return true;
            const QString fehler = t_letzterFehler;
            Befehl(QStringLiteral("ROLLBACK"));
            t_letzterFehler = fehler;
        }
        if (t_letzterFehler.isEmpty() || !Wiederholbar(m_art, t_letzterFehler) || versuch >= kVersuche)
            return false;
        // the other transaction goes first; a random pause keeps two retries apart
        QThread::usleep(QRandomGenerator::global()->bounded(200, 1000 + 500 * std::min(versuch, 20)));
    }
}

} // namespace kalumo::tausch
