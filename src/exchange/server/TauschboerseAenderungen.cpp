// The operations of the exchange that change something: documents'
// details, deleting, the categories, registration. Each one checks and
// writes inside one transaction.

#include "exchange/server/Tauschangaben.h"
#include "exchange/server/Tauschboerse.h"
#include "exchange/server/Tauschdatenbank.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace kalumo::tausch {

namespace {

Antwort Befehl()
{
    return {Antwort::Art::Befehl, QByteArrayLiteral("ok"), {}, false};
}

const QString kDatenbankfehler = QStringLiteral("Interner Fehler der Datenbank.");

using Abfrage = Tauschdatenbank::Abfrage;
using Zeilensperre = Tauschdatenbank::Zeilensperre;

template <typename Q>
Antwort Datenbankfehler(const Q &q)
{
    DatenbankfehlerMerken(q.lastError());
    qWarning("kalumo-tauschboerse: Datenbank: %s", qPrintable(q.lastError().text()));
    return Fehlerantwort(kDatenbankfehler);
}

// The number in the field, or the refusal that names the field.
std::optional<Antwort> IdPruefen(const Formular &a, const char *feld, qint64 *id, bool oberkategorie = false)
{
    const QString name = QString::fromLatin1(feld);
    if (oberkategorie ? OberLesen(a, name, id) : IdLesen(a, name, id))
        return std::nullopt;
    return Fehlerantwort(QStringLiteral("Ungültige Angabe: %1.").arg(name));
}

const QString kNichtBearbeitbar = QStringLiteral("Sie können diese Kategorie nicht bearbeiten.");
const QString kKeineKategorie = QStringLiteral("Die Kategorie gibt es nicht.");
const QString kNameVergeben = QStringLiteral("Eine Kategorie dieses Namens gibt es dort schon.");
const QString kKeinDokument = QStringLiteral("Das Dokument gibt es nicht.");
const QString kKeineBerechtigung = QStringLiteral("Sie haben keine Berechtigung für dieses Dokument.");

// Whether the document exists and belongs to the sender, its row locked
// until the transaction ends; false with the reply set when not.
bool EigenesDokument(Tauschdatenbank &db, qint64 id, const QString &benutzer, Antwort *ergebnis)
{
    Abfrage q(db, QStringLiteral("SELECT besitzer FROM dokumente WHERE id = ?") + db.Sperrklausel(Zeilensperre::Aendern),
              {id});
    if (!q.Ok()) {
        *ergebnis = Datenbankfehler(q);
        return false;
    }
    if (!q.next()) {
        *ergebnis = Fehlerantwort(kKeinDokument);
        return false;
    }
    if (q.value(0).toString() != benutzer) {
        *ergebnis = Fehlerantwort(kKeineBerechtigung);
        return false;
    }
    return true;
}

// The ids of a category and all below it, as a common table "unter" (the
// first value bound is the category; UNION stops at a loop, should one be stored).
const QString kUnterbaum = QStringLiteral(
    "WITH RECURSIVE unter(id) AS (SELECT id FROM kategorien WHERE id = ? "
    "UNION SELECT k.id FROM kategorien k JOIN unter u ON k.ober = u.id) ");

// Whether another category under ober has that name (its key), other than ausser.
bool NameVergeben(Tauschdatenbank &db, qint64 ober, const QString &name, qint64 ausser, Antwort *ergebnis)
{
    Abfrage q(db, QStringLiteral("SELECT COUNT(*) FROM kategorien WHERE ober = ? AND namenschluessel = ? AND id <> ?"),
              {ober, Namenschluessel(name), ausser});
    if (!q.Ok() || !q.next()) {
        *ergebnis = Datenbankfehler(q);
        return true;
    }
    if (q.value(0).toLongLong() == 0)
        return false;
    *ergebnis = Fehlerantwort(kNameVergeben);
    return true;
}

// an empty, non-null text: Qt binds a null QString as SQL NULL
QString KeinKennwort()
{
    return QString(QLatin1String(""));
}

// One statement with its values bound in order; false with the reply set
// when the database refuses it.
bool Schreiben(Tauschdatenbank &db, const QString &sql, const QVariantList &werte, Antwort *ergebnis)
{
    Abfrage q(db, sql, werte);
    if (q.Ok())
        return true;
    *ergebnis = Datenbankfehler(q);
    return false;
}

} // namespace

bool Tauschboerse::KategorieHalten(qint64 id, Antwort *ergebnis)
{
    Abfrage q(m_db, QStringLiteral("SELECT id FROM kategorien WHERE id = ?") + m_db.Sperrklausel(Zeilensperre::Teilen),
              {id});
    if (!q.Ok()) {
        *ergebnis = Datenbankfehler(q);
        return false;
    }
    if (!q.next()) {
        *ergebnis = Fehlerantwort(kKeineKategorie);
        return false;
    }
    return true;
}

bool Tauschboerse::BearbeitbarSperren(qint64 id, const QString &benutzer, Antwort *ergebnis, qint64 *ober,
                                      QString *name)
{
    {
        Abfrage q(m_db, QStringLiteral("SELECT name, ober, besitzer FROM kategorien WHERE id = ?") +
                            m_db.Sperrklausel(Zeilensperre::Aendern),
                  {id});
        if (!q.Ok()) {
            *ergebnis = Datenbankfehler(q);
            return false;
        }
        if (!q.next()) {
            *ergebnis = Fehlerantwort(kKeineKategorie);
            return false;
        }
        if (name)
            *name = q.value(0).toString();
        if (ober)
            *ober = q.value(1).toLongLong() < 0 ? kHauptkategorie : q.value(1).toLongLong();
        if (benutzer.isEmpty() || q.value(2).toString() != benutzer) {
            *ergebnis = Fehlerantwort(kNichtBearbeitbar);
            return false;
        }
    }
    // below it: categories of others, documents of others
    Abfrage q(m_db,
              kUnterbaum + QStringLiteral("SELECT (SELECT COUNT(*) FROM kategorien WHERE id IN (SELECT id FROM unter) "
                                          "AND besitzer <> ?), (SELECT COUNT(*) FROM dokumente WHERE kateg IN "
                                          "(SELECT id FROM unter) AND besitzer <> ?)"),
              {id, benutzer, benutzer});
    if (!q.Ok() || !q.next()) {
        *ergebnis = Datenbankfehler(q);
        return false;
    }
    if (q.value(0).toLongLong() > 0 || q.value(1).toLongLong() > 0) {
        *ergebnis = Fehlerantwort(kNichtBearbeitbar);
        return false;
    }
    return true;
}

// The transaction's result: the refusal set inside, or a failed commit.
// Each attempt starts from "ok" (a conflict with a concurrent transaction
// runs the work again).
#define KALUMO_TRANSAKTION(ergebnis, arbeit)                                                          \
    do {                                                                                             \
        const auto arbeit_ = arbeit;                                                                 \
        const bool erfolg_ = m_db.InTransaktion([&] {                                               \
            (ergebnis) = Befehl();                                                                   \
            return arbeit_();                                                                        \
        });                                                                                          \
        if (!erfolg_ && (ergebnis).Ok())                                                             \
            return Fehlerantwort(kDatenbankfehler);                                                  \
        return (ergebnis);                                                                           \
    } while (false)

Antwort Tauschboerse::InfoAendern(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kalid", &id))
        return *f;
    Dokumentangaben angaben;
    if (auto f = AngabenLesen(a, angaben))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        if (!EigenesDokument(m_db, id, ab.Benutzer, &ergebnis) || !KategorieHalten(angaben.Kateg, &ergebnis))
            return false;
        return Schreiben(m_db,
                         QStringLiteral("UPDATE dokumente SET titel = ?, autor = ?, beschreibung = ?, klassen = ?, "
                                        "schularten = ?, kateg = ? WHERE id = ?"),
                         {angaben.Titel, angaben.Autor, angaben.Beschreibung, NummernZumSpeichern(angaben.Klassen),
                          NummernZumSpeichern(angaben.Schularten), angaben.Kateg, id},
                         &ergebnis);
    });
}

Antwort Tauschboerse::DokumentLoeschen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kalid", &id))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        if (!EigenesDokument(m_db, id, ab.Benutzer, &ergebnis))
            return false;
        return Schreiben(m_db, QStringLiteral("DELETE FROM dokumente WHERE id = ?"), {id}, &ergebnis);
    });
}

Antwort Tauschboerse::KategorieAnlegen(const Formular &a, const Absender &ab)
{
    QString name;
    if (auto f = KategnameLesen(a, name))
        return *f;
    qint64 ober = 0;
    if (auto f = IdPruefen(a, "oberkateg", &ober, true))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        // the parent stays until this one is in; a name taken meanwhile by
        // another transaction trips the unique key, and the next round sees it
        if ((ober != kHauptkategorie && !KategorieHalten(ober, &ergebnis)) ||
            NameVergeben(m_db, ober, name, 0, &ergebnis))
            return false;
        return Schreiben(m_db,
                         QStringLiteral("INSERT INTO kategorien (name, ober, besitzer, namenschluessel) "
                                        "VALUES (?, ?, ?, ?)"),
                         {name, ober, ab.Benutzer, Namenschluessel(name)}, &ergebnis);
    });
}

Antwort Tauschboerse::KategorieUmbenennen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kategid", &id))
        return *f;
    QString name;
    if (auto f = KategnameLesen(a, name))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        qint64 ober = kHauptkategorie;
        if (!BearbeitbarSperren(id, ab.Benutzer, &ergebnis, &ober) || NameVergeben(m_db, ober, name, id, &ergebnis))
            return false;
        return Schreiben(m_db, QStringLiteral("UPDATE kategorien SET name = ?, namenschluessel = ? WHERE id = ?"),
                         {name, Namenschluessel(name), id}, &ergebnis);
    });
}

Antwort Tauschboerse::KategorieVerschieben(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    qint64 ziel = 0;
    if (auto f = IdPruefen(a, "kategid", &id))
        return *f;
    if (auto f = IdPruefen(a, "oberkateg", &ziel, true))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        // moves one after the other: each sees the parents as every move
        // before it left them, so no two moves can close a loop together
        if (!m_db.Sperren(Tauschdatenbank::Sperre::Baum)) {
            ergebnis = Fehlerantwort(kDatenbankfehler);
            return false;
        }
        QString name;
        if ((ziel != kHauptkategorie && !KategorieHalten(ziel, &ergebnis)) ||
            !BearbeitbarSperren(id, ab.Benutzer, &ergebnis, nullptr, &name))
            return false;
        if (ziel != kHauptkategorie) {
            Abfrage q(m_db, kUnterbaum + QStringLiteral("SELECT COUNT(*) FROM unter WHERE id = ?"), {id, ziel});
            if (!q.Ok() || !q.next()) {
                ergebnis = Datenbankfehler(q);
                return false;
            }
            if (q.value(0).toLongLong() > 0) {
                ergebnis = Fehlerantwort(QStringLiteral("Die Kategorie kann nicht in sich selbst oder in eine ihrer "
                                                        "eigenen Unterkategorien verschoben werden."));
                return false;
            }
        }
        if (NameVergeben(m_db, ziel, name, id, &ergebnis))
            return false;
        return Schreiben(m_db, QStringLiteral("UPDATE kategorien SET ober = ? WHERE id = ?"),
                         {ziel, id}, &ergebnis);
    });
}

Antwort Tauschboerse::KategorieLoeschen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kategid", &id))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        // with the row locked, nothing can be put into it any more
        if (!BearbeitbarSperren(id, ab.Benutzer, &ergebnis))
            return false;
        Abfrage q(m_db,
                  QStringLiteral("SELECT (SELECT COUNT(*) FROM kategorien WHERE ober = ?), "
                                 "(SELECT COUNT(*) FROM dokumente WHERE kateg = ?)"),
                  {id, id});
        if (!q.Ok() || !q.next()) {
            ergebnis = Datenbankfehler(q);
            return false;
        }
        if (q.value(0).toLongLong() > 0 || q.value(1).toLongLong() > 0) {
            ergebnis = Fehlerantwort(QStringLiteral("Die Kategorie ist nicht leer."));
            return false;
        }
        return Schreiben(m_db, QStringLiteral("DELETE FROM kategorien WHERE id = ?"), {id}, &ergebnis);
    });
}

Antwort Tauschboerse::KategoriePruefen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kategid", &id))
        return *f;
    const Kategoriebaum *baum = BaumLaden();
    if (!baum)
        return Fehlerantwort(kDatenbankfehler);
    if (!baum->Hat(id))
        return Fehlerantwort(kKeineKategorie);
    return baum->FreiBearbeitbar(id, ab.Benutzer) ? Befehl() : Fehlerantwort(kNichtBearbeitbar);
}

Antwort Tauschboerse::BenutzerAnlegen(const Formular &a, const Absender &ab)
{
    if (ab.Benutzer.isEmpty())
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: benutzer."));
    const QString name = a.Text(QStringLiteral("name")).trimmed();
    const QString email = a.Text(QStringLiteral("email")).trimmed();
    if (name.isEmpty())
        return Fehlerantwort(QStringLiteral("Der Name fehlt."));
    if (email.isEmpty())
        return Fehlerantwort(QStringLiteral("Die E-Mail-Adresse fehlt."));
    if (name.size() > kHoechstName)
        return Fehlerantwort(QStringLiteral("Der Text im Feld name ist zu lang."));
    if (email.size() > kHoechstEmail)
        return Fehlerantwort(QStringLiteral("Der Text im Feld email ist zu lang."));
    // A password is changed with the old one in the access code and the new
    // one in neueskennwort; without that field the password of a new user is
    // the one in the access code, and an existing user keeps hers.
    const bool aendern = a.Hat(QStringLiteral("neueskennwort"));
    const QString wunsch = aendern ? a.Text(QStringLiteral("neueskennwort")) : ab.Kennwort;
    if (wunsch.size() > kHoechstKennwort)
        return Fehlerantwort(QStringLiteral("Das Kennwort ist zu lang."));
    // hashing takes its time outside the transaction: when a new hash will
    // be needed (as far as can be seen before it), it is made here
    std::optional<QString> neuerHash;
    const auto hashFuer = [&]() -> QString {
        if (!neuerHash) {
            neuerHash = wunsch.isEmpty() ? KeinKennwort() : GeheimnisHashen(wunsch);
            // her next request costs no hashing
            m_wache->Pruefungen.Merken(wunsch, *neuerHash);
        }
        return *neuerHash;
    };
    if (aendern || !ab.Angemeldet)
        hashFuer();
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        std::optional<QString> vorhanden;
        {
            Abfrage q(m_db, QStringLiteral("SELECT kennwort FROM benutzer WHERE kennung = ?") +
                                m_db.Sperrklausel(Zeilensperre::Aendern),
                      {ab.Benutzer});
            if (!q.Ok()) {
                ergebnis = Datenbankfehler(q);
                return false;
            }
            if (q.next())
                vorhanden = q.value(0).toString();
        }
        if (vorhanden) {
            const QString gespeichert = *vorhanden;
            if (!m_wache->Pruefungen.Pruefen(ab.Kennwort, gespeichert)) {
                ergebnis = Fehlerantwort(aendern ? QStringLiteral("Das bisherige Kennwort stimmt nicht; das Kennwort "
                                                                  "wurde nicht geändert.")
                                                 : QStringLiteral("Dieser Benutzer ist mit einem anderen Kennwort "
                                                                  "angemeldet."));
                return false;
            }
            // an account without a password takes the one sent (its id is its only key)
            const bool neu = aendern || gespeichert.isEmpty();
            return Schreiben(m_db,
                             QStringLiteral("UPDATE benutzer SET name = ?, email = ?, kennwort = ? WHERE kennung = ?"),
                             {name, email, neu ? hashFuer() : gespeichert, ab.Benutzer}, &ergebnis);
        }
        return Schreiben(m_db,
                         QStringLiteral("INSERT INTO benutzer (kennung, name, email, kennwort, angelegt) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {ab.Benutzer, name, email, hashFuer(), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                         &ergebnis);
    });
}

} // namespace kalumo::tausch
