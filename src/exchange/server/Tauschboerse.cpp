/*
 * Answers exchange requests. Bearbeiten looks up the action, refreshes the per-connection cache
 * with StandPruefen, authenticates the sender with AbsenderPruefen, then calls one handler. Each
 * handler returns an Antwort: an "ok" command, a tab-separated list, a PNG image, a file or a
 * one-line error. Codes and passwords are checked through the shared Pruefspeicher in m_wache,
 * failures are counted per address in the fehlversuche table, and outdated hashes are replaced
 * after a match. m_zwischen caches code hashes, passwords and the category tree with its prebuilt
 * list, and is dropped whenever the database stamp changes.
 */
#include "exchange/server/Tauschboerse.h"

#include "document/DokumentDatei.h"
#include "document/PngBild.h"
#include "exchange/server/Tauschangaben.h"
#include "exchange/server/Tauschdatenbank.h"

#include <QBuffer>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace kalumo::tausch {

namespace {

// a user id longer than this is refused (ids are "PREFIX-" and 20 digits)
constexpr int kHoechstBenutzerkennung = 100;
constexpr int kHoechstKategorienJeListe = 10000;
// the ids of one IN (…) list
constexpr int kIdsJeAbfrage = 500;
// a preview larger than this in either direction is refused
constexpr int kHoechstVorschauKante = 4096;

Antwort Befehl()
{
    return {Antwort::Art::Befehl, QByteArrayLiteral("ok"), {}, false};
}

Antwort Liste(const QList<QStringList> &datensaetze)
{
    // Each record becomes one line of tab-joined fields after "ok"; callers pass text values
    // through TextFeld so tabs and line breaks inside them cannot split a record.
    QByteArray k = "ok\n";
    for (const QStringList &felder : datensaetze)
        k += felder.join(QLatin1Char('\t')).toUtf8() + '\n';
    return {Antwort::Art::Liste, k, {}, false};
}

using Abfrage = Tauschdatenbank::Abfrage;

template <typename Q>
Antwort Datenbankfehler(const Q &q)
{
    // The error is handed to DatenbankfehlerMerken and logged; the client only sees a generic
    // message.
    DatenbankfehlerMerken(q.lastError());
    qWarning("kalumo-tauschboerse: Datenbank: %s", qPrintable(q.lastError().text()));
    return Fehlerantwort(QStringLiteral("Interner Fehler der Datenbank."));
}

// A stored hash of an earlier kind is replaced once its secret is known to
// match (sql: the new hash first, then bedingung, which names the old one,
// so that a change made meanwhile by another process stays).
void NeuHashen(Tauschdatenbank &db, const QString &sql, const QString &geheimnis, const QString &alt,
               const QVariantList &bedingung)
{
    // A current Argon2id hash leaves the database untouched; only outdated ones are rewritten.
    if (!HashVeraltet(alt))
        return;
    // The new hash binds to the first placeholder and the condition values follow in order. A row
    // whose stored text changed meanwhile no longer matches the old hash in the condition.
    Abfrage u(db, sql, QVariantList{GeheimnisHashen(geheimnis)} + bedingung);
    if (!u.Ok())
        qWarning("kalumo-tauschboerse: Datenbank: %s", qPrintable(u.lastError().text()));
}

QString Datumstext(const QString &iso)
{
    // An unparsable timestamp gives an empty field rather than a wrong date.
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

} // namespace

QByteArray Antwort::Inhaltstyp() const
{
    switch (Form) {
    case Art::Bild:
        return "image/png";
    case Art::Datei:
        return "application/octet-stream";
    // Every text answer, errors included, is sent as UTF-8 plain text.
    default:
        return "text/plain; charset=utf-8";
    }
}

QString Antwort::Grund() const
{
    if (Form != Art::Fehler)
        return {};
    // For the body "fehler\nreason\n", lf is 6 and the reason follows it. If there were no LF, lf
    // + 1 would be 0 and the whole body would be taken.
    const qsizetype lf = Koerper.indexOf('\n');
    return QString::fromUtf8(Koerper.mid(lf + 1)).trimmed();
}

QString TextFeld(const QString &text)
{
    QString t;
    t.reserve(text.size());
    // Makes a value fit one tab-separated field: a backslash is doubled, a tab becomes \t, and CR,
    // LF or CRLF each become one \n.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            t += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            t += QLatin1String("\\t");
        else if (c == QLatin1Char('\r')) {
            t += QLatin1String("\\n");
            // CRLF counts as a single break: the LF after a CR is skipped, so "a", CR, LF, "b"
            // becomes "a\nb".
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n'))
            t += QLatin1String("\\n");
        else
            t += c;
    }
    return t;
}

Tauschboerse::Tauschboerse(Tauschdatenbank &db, Einstellungen einstellungen, std::shared_ptr<Wachposten> wache)
    : m_db(db), m_einstellungen(std::move(einstellungen)), m_wache(std::move(wache))
{
}

QByteArray Tauschboerse::Versionstext(const Einstellungen &einstellungen)
{
    // The configured newest version, trimmed, with exactly one LF appended.
    return einstellungen.NeuesteVersion.trimmed().toUtf8() + '\n';
}

bool Tauschboerse::ZugangscodeHinzufuegen(const QString &codeRoh)
{
    // The same trimming and upper-casing that AbsenderPruefen applies to incoming codes, so a code
    // matches however it was typed.
    const QString code = codeRoh.trimmed().toUpper();
    if (code.isEmpty())
        return false;
    // The expensive hash is made before the transaction, so the lock taken inside is held only for
    // reading and inserting.
    const QString hash = GeheimnisHashen(code);
    // checked and written in one transaction: two processes that start
    // with the same code store it once
    return m_db.InTransaktion([&] {
        QStringList hashes;
        if (!m_db.Sperren(Tauschdatenbank::Sperre::Codes) || !CodesLesen(&hashes))
            return false;
        if (CodeGueltig(code, hashes).value_or(false))
            return true;
        return Abfrage(m_db, QStringLiteral("INSERT INTO zugangscodes (hash) VALUES (?)"), {hash}).Ok();
    });
}

int Tauschboerse::AnzahlZugangscodes()
{
    // Also 0 when the query fails.
    Abfrage q(m_db, QStringLiteral("SELECT COUNT(*) FROM zugangscodes"));
    if (q.Ok() && q.next())
        return q.value(0).toInt();
    return 0;
}

bool Tauschboerse::CodesLesen(QStringList *hashes)
{
    hashes->clear();
    Abfrage q(m_db, QStringLiteral("SELECT hash FROM zugangscodes"));
    if (!q.Ok())
        return false;
    while (q.next())
        hashes->append(q.value(0).toString());
    return true;
}

void Tauschboerse::StandPruefen()
{
    // PostgreSQL's stamp is the database's: one reading serves every thread
    // waiting for one (SQLite's counts this connection's own changes too)
    const QString stand = m_db.Treiber() == Tauschdatenbank::Art::PostgreSQL
                              ? m_wache->Staende.Stand([this] { return m_db.Stand(); })
                              : m_db.Stand();
    // A changed or empty stamp drops all cached codes, passwords and the tree; with an empty stamp
    // this happens on every request.
    if (stand.isEmpty() || stand != m_zwischen.Stand)
        m_zwischen = {};
    m_zwischen.Stand = stand;
}

bool Tauschboerse::KennwortLesen(const QString &benutzer, std::optional<QString> *gespeichert)
{
    // A remembered nullopt (no such user) is served from the cache too, so an unknown user costs
    // one query per stamp.
    if (const auto it = m_zwischen.Kennwoerter.constFind(benutzer); it != m_zwischen.Kennwoerter.constEnd()) {
        *gespeichert = *it;
        return true;
    }
    Abfrage q(m_db, QStringLiteral("SELECT kennwort FROM benutzer WHERE kennung = ?"), {benutzer});
    if (!q.Ok())
        return false;
    *gespeichert = q.next() ? std::optional<QString>(q.value(0).toString()) : std::nullopt;
    // a bound on what one connection keeps
    if (m_zwischen.Kennwoerter.size() >= 10000)
        m_zwischen.Kennwoerter.clear();
    m_zwischen.Kennwoerter.insert(benutzer, *gespeichert);
    return true;
}

std::optional<bool> Tauschboerse::Pruefen(const QString &geheimnis, const QString &gespeichert,
                                          const std::function<bool()> &gesperrt)
{
    // A remembered result answers without consulting the bar, so a known right secret still works
    // from a barred address.
    if (const std::optional<bool> bekannt = m_wache->Pruefungen.Nachsehen(geheimnis, gespeichert))
        return bekannt;
    // The bar is looked up only right before real hashing; a barred address gets nullopt, which
    // callers turn into the too-many-attempts answer.
    if (gesperrt && gesperrt())
        return std::nullopt;
    return m_wache->Pruefungen.Pruefen(geheimnis, gespeichert);
}

bool Tauschboerse::AdresseGesperrt(const QString &adresse)
{
    if (adresse.isEmpty())
        return false;
    Abfrage q(m_db, QStringLiteral("SELECT gesperrtbis FROM fehlversuche WHERE adresse = ?"), {adresse});
    // gesperrtbis is compared with m_wache->Uhr(), so it uses that clock; a row holding 0 never
    // bars.
    return q.Ok() && q.next() && q.value(0).toLongLong() > m_wache->Uhr();
}

void Tauschboerse::FehlschlagMerken(const QString &adresse)
{
    if (adresse.isEmpty())
        return;
    const qint64 jetzt = m_wache->Uhr();
    // Reading, deciding and writing share one transaction. When jetzt % 16 is 0, the same
    // transaction also deletes rows whose bar and window have both passed.
    m_db.InTransaktion([&] {
        bool da = false;
        qint64 beginn = jetzt;
        int anzahl = 0;
        {
            // The row is read with the lock clause for changing, so parallel failures of one
            // address do not both start from the same count.
            Abfrage q(m_db,
                      QStringLiteral("SELECT fensterbeginn, anzahl FROM fehlversuche WHERE adresse = ?") +
                          m_db.Sperrklausel(Tauschdatenbank::Zeilensperre::Aendern),
                      {adresse});
            if (!q.Ok())
                return false;
            da = q.next();
            if (da) {
                beginn = q.value(0).toLongLong();
                anzahl = q.value(1).toInt();
            }
        }
        qint64 gesperrtBis = 0;
        // Example: a window older than kFehlversuchFensterMs restarts now with the count at 0, so
        // this failure counts as the first.
        if (jetzt - beginn > kFehlversuchFensterMs) {
            beginn = jetzt;
            anzahl = 0;
        }
        // Reaching kHoechstFehlversuche bars the address for kFehlversuchSperreMs and resets the
        // count. Setting beginn to the bar's end makes jetzt - beginn negative while barred, so
        // the window cannot restart early.
        if (++anzahl >= kHoechstFehlversuche) {
            // barred; the next window starts when the bar ends
            gesperrtBis = jetzt + kFehlversuchSperreMs;
            beginn = gesperrtBis;
            anzahl = 0;
        }
        // (a row another transaction has just made: the unique key sends this one round again)
        if (!Abfrage(m_db,
                     da ? QStringLiteral("UPDATE fehlversuche SET fensterbeginn = ?, anzahl = ?, gesperrtbis = ? "
                                         "WHERE adresse = ?")
                        : QStringLiteral("INSERT INTO fehlversuche (fensterbeginn, anzahl, gesperrtbis, adresse) "
                                         "VALUES (?, ?, ?, ?)"),
                     {beginn, anzahl, gesperrtBis, adresse})
                 .Ok())
            return false;
        // addresses whose window and bar are over are forgotten now and then
        return jetzt % 16 != 0 ||
               Abfrage(m_db, QStringLiteral("DELETE FROM fehlversuche WHERE gesperrtbis < ? AND fensterbeginn < ?"),
                       {jetzt, jetzt - kFehlversuchFensterMs})
                   .Ok();
    });
}

std::optional<bool> Tauschboerse::CodeGueltig(const QString &code, const QStringList &hashes,
                                              const std::function<bool()> &gesperrt)
{
    // An empty code is never valid and costs neither hashing nor a bar lookup.
    if (code.isEmpty())
        return false;
    // remembered answers first: a right code costs no hashing even when the address is barred
    for (const QString &h : hashes)
        if (m_wache->Pruefungen.Nachsehen(code, h).value_or(false))
            return true;
    // Only without a remembered match is each hash checked in turn, which may hash; a nullopt from
    // a barred address ends the search at once.
    for (const QString &h : hashes) {
        const std::optional<bool> ok = Pruefen(code, h, gesperrt);
        if (!ok)
            return std::nullopt;
        if (*ok) {
            // The matched old hash is its own condition, so the row is rewritten only while it
            // still holds h.
            NeuHashen(m_db, QStringLiteral("UPDATE zugangscodes SET hash = ? WHERE hash = ?"), code, h, {h});
            return true;
        }
    }
    return false;
}

Tauschboerse::Absender Tauschboerse::AbsenderPruefen(const Formular &anfrage, const QString &adresse)
{
    Absender ab;
    const QString zugang = anfrage.Text(QStringLiteral("zugangscode"));
    // The field reads CODE#PASSWORD. The code is everything before the first #, trimmed and
    // upper-cased; the password is everything after it, untouched. Example: "abc # Geheim" gives
    // "ABC" and " Geheim".
    const qsizetype raute = zugang.indexOf(QLatin1Char('#'));
    const QString code = (raute < 0 ? zugang : zugang.left(raute)).trimmed().toUpper();
    ab.Kennwort = raute < 0 ? QString() : zugang.mid(raute + 1);
    ab.Benutzer = anfrage.Text(QStringLiteral("benutzer")).trimmed();
    // An overlong user id is cleared, so the request goes on as not signed in.
    if (ab.Benutzer.size() > kHoechstBenutzerkennung)
        ab.Benutzer.clear();
    // the bar of the address is looked up only when a check needs hashing
    std::optional<bool> sperre;
    // The lookup result is kept in sperre, so the bar is queried at most once per request even
    // when both code and password need hashing.
    const auto gesperrt = [&] {
        if (!sperre)
            sperre = AdresseGesperrt(adresse);
        return *sperre;
    };
    // Code hashes are read once per stamp. If reading fails, the sender returns with only Kennwort
    // and Benutzer filled in.
    if (!m_zwischen.Codes) {
        QStringList hashes;
        if (!CodesLesen(&hashes))
            return ab;
        m_zwischen.Codes = hashes;
    }
    const std::optional<bool> codeOk = CodeGueltig(code, *m_zwischen.Codes, gesperrt);
    // nullopt means the address was barred before hashing; only a definite false is counted as a
    // failure.
    ab.Gesperrt = !codeOk;
    ab.CodeGueltig = codeOk.value_or(false);
    if (!ab.CodeGueltig) {
        if (codeOk)
            FehlschlagMerken(adresse);
        return ab;
    }
    if (ab.Benutzer.isEmpty())
        return ab;
    std::optional<QString> kennwort;
    // An unknown user or a failed query returns without setting Angemeldet and without counting a
    // failure.
    if (!KennwortLesen(ab.Benutzer, &kennwort) || !kennwort)
        return ab;
    const QString gespeichert = *kennwort;
    const std::optional<bool> kennwortOk = Pruefen(ab.Kennwort, gespeichert, gesperrt);
    // Gesperrt is set again from the password check, which can be barred even though the code was
    // already known.
    ab.Gesperrt = !kennwortOk;
    ab.Angemeldet = kennwortOk.value_or(false);
    if (kennwortOk && !*kennwortOk)
        FehlschlagMerken(adresse);
    // The condition names both the user and the old hash, so a password changed meanwhile by
    // another process is not overwritten.
    if (ab.Angemeldet)
        NeuHashen(m_db, QStringLiteral("UPDATE benutzer SET kennwort = ? WHERE kennung = ? AND kennwort = ?"),
                  ab.Kennwort, gespeichert, {ab.Benutzer, gespeichert});
    return ab;
}

Antwort Tauschboerse::Bearbeiten(const Formular &anfrage, const QString &adresse)
{
    enum class Recht { Code, Angemeldet };
    struct Aktion
    {
        const char *Name;
        Antwort (Tauschboerse::*Ausfuehren)(const Formular &, const Absender &);
        Recht Braucht;
    };
    // Each action name maps to its handler and the right it needs; createbenutzer needs only a
    // valid code.
    static const Aktion aktionen[] = {
        {"getkateg", &Tauschboerse::Kategorien, Recht::Code},
        {"getkalliste", &Tauschboerse::Dokumentliste, Recht::Code},
        {"getkalinfo", &Tauschboerse::Dokumentinfo, Recht::Code},
        {"getkalvorschaubild", &Tauschboerse::Vorschaubild, Recht::Code},
        {"getkal", &Tauschboerse::Herunterladen, Recht::Code},
        {"kalhochladen", &Tauschboerse::Hochladen, Recht::Angemeldet},
        {"kalinfoupdate", &Tauschboerse::InfoAendern, Recht::Angemeldet},
        {"kalloeschen", &Tauschboerse::DokumentLoeschen, Recht::Angemeldet},
        {"createkateg", &Tauschboerse::KategorieAnlegen, Recht::Angemeldet},
        {"kategumbenennen", &Tauschboerse::KategorieUmbenennen, Recht::Angemeldet},
        {"kategverschieben", &Tauschboerse::KategorieVerschieben, Recht::Angemeldet},
        {"kategloeschen", &Tauschboerse::KategorieLoeschen, Recht::Angemeldet},
        {"kalcheckeigenkateg", &Tauschboerse::KategoriePruefen, Recht::Angemeldet},
        {"createbenutzer", &Tauschboerse::BenutzerAnlegen, Recht::Code},
    };
    const QString aktion = anfrage.Text(QStringLiteral("aktion")).trimmed();
    const Aktion *gefunden = nullptr;
    // The loop does not stop at a match, but the names are distinct, so at most one entry is
    // found.
    for (const Aktion &a : aktionen)
        if (aktion == QLatin1String(a.Name))
            gefunden = &a;
    if (!gefunden)
        return Fehlerantwort(QStringLiteral("Unbekannte Aktion."));
    // StandPruefen runs before AbsenderPruefen, so the code and password caches that
    // AbsenderPruefen uses belong to the current database state.
    StandPruefen();
    const Absender ab = AbsenderPruefen(anfrage, adresse);
    // A barred address is answered before the code verdict, and the sign-in test comes last, only
    // for actions that need it.
    if (ab.Gesperrt)
        return Fehlerantwort(QString::fromUtf8(kZuVieleFehlversuche));
    if (!ab.CodeGueltig)
        return Fehlerantwort(QStringLiteral("Der Zugangscode ist ungültig."));
    if (gefunden->Braucht == Recht::Angemeldet && !ab.Angemeldet)
        return Fehlerantwort(QStringLiteral("Der Benutzer ist nicht angemeldet oder das Kennwort ist falsch."));
    return (this->*(gefunden->Ausfuehren))(anfrage, ab);
}

const Kategoriebaum *Tauschboerse::BaumLaden()
{
    // The tree is built once per stamp and then served from m_zwischen until StandPruefen drops
    // it.
    if (m_zwischen.Baum)
        return &m_zwischen.Baum->Baum;
    Baumstand stand;
    {
        Abfrage q(m_db, QStringLiteral("SELECT id, name, ober, besitzer FROM kategorien ORDER BY id"));
        if (!q.Ok())
            return nullptr;
        while (q.next()) {
            Kategorie k;
            k.Id = q.value(0).toLongLong();
            k.Name = q.value(1).toString();
            // Any negative parent becomes kHauptkategorie, as OberLesen does for requests.
            k.Ober = q.value(2).toLongLong() < 0 ? kHauptkategorie : q.value(2).toLongLong();
            k.Besitzer = q.value(3).toString();
            stand.Baum.Hinzufuegen(k);
        }
    }
    {
        // Counts per category and owner feed FreiBearbeitbar's rule that everything below must
        // belong to the user.
        Abfrage q(m_db, QStringLiteral("SELECT kateg, besitzer, COUNT(*) FROM dokumente GROUP BY kateg, besitzer"));
        if (!q.Ok())
            return nullptr;
        while (q.next())
            stand.Baum.DokumentZaehlen(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt());
    }
    const QList<Kategorie> &alle = stand.Baum.Alle();
    // Built once with every flag at kKategFremd. Flagstellen records each flag's byte offset and
    // JeBesitzer each owner's rows, so Kategorien patches single bytes per user. Example: id 4
    // named A at top level with 2 documents gives "4\tA\t-1\t2\t" and then the flag.
    stand.Liste = "ok\n";
    for (qsizetype i = 0; i < alle.size(); ++i) {
        const Kategorie &k = alle[i];
        stand.Liste += QStringList{QString::number(k.Id), TextFeld(k.Name), QString::number(k.Ober),
                                   QString::number(k.Dokumente), QString()}
                           .join(QLatin1Char('\t'))
                           .toUtf8();
        stand.Flagstellen.append(stand.Liste.size());
        // A flag is one digit, so a later patch fits one byte; kKategEigenFrei writes '3'.
        stand.Liste += char('0' + kKategFremd);
        stand.Liste += '\n';
        stand.JeBesitzer[k.Besitzer].append(i);
    }
    m_zwischen.Baum = std::move(stand);
    return &m_zwischen.Baum->Baum;
}

Antwort Tauschboerse::Kategorien(const Formular &, const Absender &ab)
{
    const Kategoriebaum *baum = BaumLaden();
    if (!baum)
        return Fehlerantwort(QStringLiteral("Interner Fehler der Datenbank."));
    // every category is another's (flags 0) but those of the asking user
    const QString benutzer = ab.Handelnder();
    const QList<Kategorie> &alle = baum->Alle();
    const Baumstand &stand = *m_zwischen.Baum;
    QByteArray k = stand.Liste;
    // Only rows owned by the asking user can get another flag; a user who is not signed in gets
    // the list unchanged.
    if (!benutzer.isEmpty())
        for (qsizetype i : stand.JeBesitzer.value(benutzer))
            k[stand.Flagstellen[i]] = char('0' + baum->Flags(alle[i].Id, benutzer));
    return {Antwort::Art::Liste, k, {}, false};
}

Antwort Tauschboerse::Dokumentliste(const Formular &a, const Absender &ab)
{
    QList<qint64> ids;
    for (const QString &teil : a.Text(QStringLiteral("kategliste")).split(QLatin1Char(','))) {
        const QString t = teil.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const qint64 id = t.toLongLong(&ok);
        // Any non-number, or more than kHoechstKategorienJeListe ids, refuses the whole request.
        if (!ok || ids.size() >= kHoechstKategorienJeListe)
            return Fehlerantwort(QStringLiteral("Ungültige Angabe: kategliste."));
        ids.append(id);
    }
    int klasse = 0;
    int schulart = 0;
    if (!FilterLesen(a, QStringLiteral("klasse"), &klasse))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: klasse."));
    if (!FilterLesen(a, QStringLiteral("schulart"), &schulart))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: schulart."));

    struct Eintrag
    {
        qint64 Id;
        QString Titel;
        QString Besitzer;
    };
    QList<Eintrag> eintraege;
    // Ids go in batches of kIdsJeAbfrage: 1200 ids give three queries with 500, 500 and 200.
    for (qsizetype von = 0; von < ids.size(); von += kIdsJeAbfrage) {
        QStringList liste;
        for (qsizetype i = von; i < std::min<qsizetype>(ids.size(), von + kIdsJeAbfrage); ++i)
            liste.append(QString::number(ids[i]));  // numbers only: checked above
        // a text made of numbers only: run as it is (one round trip, nothing prepared and kept)
        QString sql = QStringLiteral("SELECT id, titel, besitzer FROM dokumente WHERE kateg IN (%1)")
                          .arg(liste.join(QLatin1Char(',')));
        // The filters rely on the ",N," storage form: klasse 2 adds LIKE '%,2,%', which matches
        // ",2,12," but not ",12,".
        if (klasse > 0)
            sql += QStringLiteral(" AND klassen LIKE '%,%1,%'").arg(klasse);
        if (schulart > 0)
            sql += QStringLiteral(" AND schularten LIKE '%,%1,%'").arg(schulart);
        QSqlQuery q(m_db.Db());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            return Datenbankfehler(q);
        while (q.next())
            eintraege.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    }
    // Sorting after all batches gives one global order: titles case-insensitively, then ids for
    // equal titles.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag &x, const Eintrag &y) {
        const int c = x.Titel.compare(y.Titel, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x.Id < y.Id;
    });
    QList<QStringList> saetze;
    for (const Eintrag &e : eintraege) {
        // A user who is not signed in owns nothing, even if some document's owner column is empty.
        const bool eigen = !ab.Handelnder().isEmpty() && e.Besitzer == ab.Handelnder();
        saetze.append({QString::number(e.Id), TextFeld(e.Titel), QString::number(eigen ? kDokEigen : kDokFremd)});
    }
    return Liste(saetze);
}

Antwort Tauschboerse::Dokumentinfo(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (!IdLesen(a, QStringLiteral("kalid"), &id))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: kalid."));
    Abfrage q(m_db, QStringLiteral("SELECT id, titel, beschreibung, autor, dateiname, groesse, hochgeladen, kateg, "
                                   "klassen, schularten, besitzer FROM dokumente WHERE id = ?"),
              {id});
    if (!q.Ok())
        return Datenbankfehler(q);
    if (!q.next())
        return Fehlerantwort(QStringLiteral("Das Dokument gibt es nicht."));
    // Column 10, the owner, only decides the flag and is not sent.
    const bool eigen = !ab.Handelnder().isEmpty() && q.value(10).toString() == ab.Handelnder();
    return Liste({{QString::number(q.value(0).toLongLong()), TextFeld(q.value(1).toString()),
                   TextFeld(q.value(2).toString()), TextFeld(q.value(3).toString()),
                   TextFeld(q.value(4).toString()), QString::number(q.value(5).toLongLong()),
                   Datumstext(q.value(6).toString()), QString::number(q.value(7).toLongLong()),
                   NummernAusSpeicher(q.value(8).toString()), NummernAusSpeicher(q.value(9).toString()),
                   QString::number(eigen ? kDokEigen : kDokFremd)}});
}

Antwort Tauschboerse::Vorschaubild(const Formular &a, const Absender &)
{
    qint64 id = 0;
    if (!IdLesen(a, QStringLiteral("kalid"), &id))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: kalid."));
    Abfrage q(m_db, QStringLiteral("SELECT vorschau FROM dokumente WHERE id = ?"), {id});
    if (!q.Ok())
        return Datenbankfehler(q);
    if (!q.next())
        return Fehlerantwort(QStringLiteral("Das Dokument gibt es nicht."));
    // A NULL preview gives an empty image body.
    return {Antwort::Art::Bild, q.value(0).toByteArray(), {}, false};
}

Antwort Tauschboerse::Herunterladen(const Formular &a, const Absender &)
{
    qint64 id = 0;
    if (!IdLesen(a, QStringLiteral("kalid"), &id))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: kalid."));
    Abfrage q(m_db, QStringLiteral("SELECT datei, dateiname FROM dokumente WHERE id = ?"), {id});
    if (!q.Ok())
        return Datenbankfehler(q);
    if (!q.next())
        return Fehlerantwort(QStringLiteral("Das Dokument gibt es nicht."));
    // The stored file name travels with the data so the caller can offer it for the download.
    return {Antwort::Art::Datei, q.value(0).toByteArray(), q.value(1).toString(), false};
}

Antwort Tauschboerse::Hochladen(const Formular &a, const Absender &ab)
{
    Dokumentangaben angaben;
    if (auto f = AngabenLesen(a, angaben))
        return *f;
    const Formularteil *datei = a.Teil(QStringLiteral("kaldatei"));
    if (!datei || datei->Daten.isEmpty())
        return Fehlerantwort(QStringLiteral("Die Dokumentdatei fehlt."));
    // ZuGross marks the answer so the caller can treat an oversized upload apart from other
    // errors; the limit is shown in whole MB, rounded down.
    if (datei->Daten.size() > m_einstellungen.HoechstDateigroesse) {
        Antwort z = Fehlerantwort(QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).")
                                      .arg(m_einstellungen.HoechstDateigroesse / (1024 * 1024)));
        z.ZuGross = true;
        return z;
    }
    {
        // the program's own reader decides what a document is; its pictures
        // are checked in their structure, not decoded (decoding them took
        // most of an upload's time, and the client that opens the document
        // decodes them with its own bounded reader)
        QByteArray kopie = datei->Daten;
        // QBuffer needs a non-const QByteArray, hence the copy of the upload.
        QBuffer puffer(&kopie);
        puffer.open(QIODevice::ReadOnly);
        DateiInhalt inhalt;
        LeseOptionen optionen;
        optionen.BilderNurPruefen = true;
        // BilderNurPruefen makes the reader check pictures structurally only; any read failure
        // refuses the upload.
        if (!DokumentStromLesen(puffer, inhalt, optionen).ok())
            return Fehlerantwort(QStringLiteral("Die Datei ist kein lesbares Kalumo-Dokument."));
    }
    QByteArray vorschau;
    if (const Formularteil *bild = a.Teil(QStringLiteral("vorschaubild")); bild && !bild->Daten.isEmpty()) {
        // An oversized preview gets the same message as a non-PNG one.
        if (bild->Daten.size() > m_einstellungen.HoechstVorschau)
            return Fehlerantwort(QStringLiteral("Das Vorschaubild ist kein PNG-Bild."));
        QByteArray kopie = bild->Daten;
        QBuffer puffer(&kopie);
        puffer.open(QIODevice::ReadOnly);
        QSize groesse;
        // Only the PNG structure and its stated size are checked, at most 4096 pixels per side.
        if (!PngStrukturPruefen(puffer, &groesse) || groesse.width() > kHoechstVorschauKante ||
            groesse.height() > kHoechstVorschauKante)
            return Fehlerantwort(QStringLiteral("Das Vorschaubild ist kein PNG-Bild."));
        // The received bytes themselves are stored, not the buffer's copy.
        vorschau = bild->Daten;
    }
    const QString dateiname = SichererDateiname(datei->Dateiname);

    Antwort ergebnis = Befehl();
    // ergebnis is reset at the start of every run of the lambda, so an answer left by an earlier
    // run does not leak into this one.
    const bool ok = m_db.InTransaktion([&] {
        ergebnis = Befehl();
        if (!KategorieHalten(angaben.Kateg, &ergebnis))
            return false;
        // An empty preview is bound as a typed null byte array, so the column gets NULL rather
        // than an empty value.
        Abfrage q(m_db,
                  QStringLiteral("INSERT INTO dokumente (kateg, titel, autor, beschreibung, dateiname, groesse, "
                                 "hochgeladen, klassen, schularten, besitzer, datei, vorschau) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {angaben.Kateg, angaben.Titel, angaben.Autor, angaben.Beschreibung, dateiname,
                   qint64(datei->Daten.size()), QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
                   NummernZumSpeichern(angaben.Klassen), NummernZumSpeichern(angaben.Schularten), ab.Benutzer,
                   datei->Daten,
                   vorschau.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(vorschau)});
        if (!q.Ok()) {
            ergebnis = Datenbankfehler(q);
            return false;
        }
        return true;
    });
    // A failure that left ergebnis at "ok", for example a failed commit, still becomes a database
    // error answer.
    if (!ok && ergebnis.Ok())
        return Fehlerantwort(QStringLiteral("Interner Fehler der Datenbank."));
    return ergebnis;
}

} // namespace kalumo::tausch
