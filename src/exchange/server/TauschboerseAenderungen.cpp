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

Antwort Datenbankfehler(const QSqlQuery &q)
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

// Whether the document exists and belongs to the sender; false with the
// reply set when not.
bool EigenesDokument(QSqlDatabase &db, qint64 id, const QString &benutzer, Antwort *ergebnis)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT besitzer FROM dokumente WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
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

// The category id in the tree, if the sender may change it freely; with a
// target (ziel) that target must exist as well. Null with the reply set when not.
const Kategorie *BearbeitbareKategorie(const Kategoriebaum &baum, bool geladen, qint64 id, const QString &benutzer,
                                       Antwort *ergebnis, qint64 ziel = kHauptkategorie)
{
    const Kategorie *k = geladen ? baum.Finden(id) : nullptr;
    if (!k || (ziel != kHauptkategorie && !baum.Hat(ziel))) {
        *ergebnis = Fehlerantwort(geladen ? kKeineKategorie : kDatenbankfehler);
        return nullptr;
    }
    if (!baum.FreiBearbeitbar(id, benutzer)) {
        *ergebnis = Fehlerantwort(kNichtBearbeitbar);
        return nullptr;
    }
    return k;
}

// an empty, non-null text: Qt binds a null QString as SQL NULL
QString KeinKennwort()
{
    return QString(QLatin1String(""));
}

bool Ausfuehren(QSqlQuery &q, Antwort *ergebnis)
{
    if (q.exec())
        return true;
    *ergebnis = Datenbankfehler(q);
    return false;
}

// One statement with its values bound in order; false with the reply set
// when the database refuses it.
bool Schreiben(QSqlDatabase &db, const QString &sql, const QVariantList &werte, Antwort *ergebnis)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &w : werte)
        q.addBindValue(w);
    return Ausfuehren(q, ergebnis);
}

} // namespace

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
        if (!EigenesDokument(m_db.Db(), id, ab.Benutzer, &ergebnis))
            return false;
        QSqlQuery q(m_db.Db());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM kategorien WHERE id = ?"));
        q.addBindValue(angaben.Kateg);
        if (!Ausfuehren(q, &ergebnis) || !q.next())
            return false;
        if (q.value(0).toInt() == 0) {
            ergebnis = Fehlerantwort(kKeineKategorie);
            return false;
        }
        q.prepare(QStringLiteral("UPDATE dokumente SET titel = ?, autor = ?, beschreibung = ?, klassen = ?, "
                                 "schularten = ?, kateg = ? WHERE id = ?"));
        q.addBindValue(angaben.Titel);
        q.addBindValue(angaben.Autor);
        q.addBindValue(angaben.Beschreibung);
        q.addBindValue(NummernZumSpeichern(angaben.Klassen));
        q.addBindValue(NummernZumSpeichern(angaben.Schularten));
        q.addBindValue(angaben.Kateg);
        q.addBindValue(id);
        return Ausfuehren(q, &ergebnis);
    });
}

Antwort Tauschboerse::DokumentLoeschen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kalid", &id))
        return *f;
    Antwort ergebnis = Befehl();
    KALUMO_TRANSAKTION(ergebnis, [&] {
        if (!EigenesDokument(m_db.Db(), id, ab.Benutzer, &ergebnis))
            return false;
        return Schreiben(m_db.Db(), QStringLiteral("DELETE FROM dokumente WHERE id = ?"), {id}, &ergebnis);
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
        bool ok = false;
        const Kategoriebaum baum = BaumLaden(ab.Benutzer, &ok);
        if (!ok) {
            ergebnis = Fehlerantwort(kDatenbankfehler);
            return false;
        }
        if (ober != kHauptkategorie && !baum.Hat(ober)) {
            ergebnis = Fehlerantwort(kKeineKategorie);
            return false;
        }
        if (baum.NameVergeben(ober, name)) {
            ergebnis = Fehlerantwort(kNameVergeben);
            return false;
        }
        return Schreiben(m_db.Db(),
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
        bool ok = false;
        const Kategoriebaum baum = BaumLaden(ab.Benutzer, &ok);
        const Kategorie *k = BearbeitbareKategorie(baum, ok, id, ab.Benutzer, &ergebnis);
        if (!k)
            return false;
        if (baum.NameVergeben(k->Ober, name, id)) {
            ergebnis = Fehlerantwort(kNameVergeben);
            return false;
        }
        return Schreiben(m_db.Db(), QStringLiteral("UPDATE kategorien SET name = ?, namenschluessel = ? WHERE id = ?"),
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
        bool ok = false;
        const Kategoriebaum baum = BaumLaden(ab.Benutzer, &ok);
        const Kategorie *k = BearbeitbareKategorie(baum, ok, id, ab.Benutzer, &ergebnis, ziel);
        if (!k)
            return false;
        if (ziel != kHauptkategorie && baum.ImUnterbaum(id, ziel)) {
            ergebnis = Fehlerantwort(QStringLiteral("Die Kategorie kann nicht in sich selbst oder in eine ihrer "
                                                    "eigenen Unterkategorien verschoben werden."));
            return false;
        }
        if (baum.NameVergeben(ziel, k->Name, id)) {
            ergebnis = Fehlerantwort(kNameVergeben);
            return false;
        }
        return Schreiben(m_db.Db(), QStringLiteral("UPDATE kategorien SET ober = ? WHERE id = ?"),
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
        bool ok = false;
        const Kategoriebaum baum = BaumLaden(ab.Benutzer, &ok);
        const Kategorie *k = BearbeitbareKategorie(baum, ok, id, ab.Benutzer, &ergebnis);
        if (!k)
            return false;
        if (!baum.Kinder(id).isEmpty() || k->Dokumente > 0) {
            ergebnis = Fehlerantwort(QStringLiteral("Die Kategorie ist nicht leer."));
            return false;
        }
        return Schreiben(m_db.Db(), QStringLiteral("DELETE FROM kategorien WHERE id = ?"), {id}, &ergebnis);
    });
}

Antwort Tauschboerse::KategoriePruefen(const Formular &a, const Absender &ab)
{
    qint64 id = 0;
    if (auto f = IdPruefen(a, "kategid", &id))
        return *f;
    bool ok = false;
    const Kategoriebaum baum = BaumLaden(ab.Benutzer, &ok);
    if (!ok)
        return Fehlerantwort(kDatenbankfehler);
    if (!baum.Hat(id))
        return Fehlerantwort(kKeineKategorie);
    return baum.FreiBearbeitbar(id, ab.Benutzer) ? Befehl() : Fehlerantwort(kNichtBearbeitbar);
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
        QSqlQuery q(m_db.Db());
        q.prepare(QStringLiteral("SELECT kennwort FROM benutzer WHERE kennung = ?"));
        q.addBindValue(ab.Benutzer);
        if (!Ausfuehren(q, &ergebnis))
            return false;
        if (q.next()) {
            const QString gespeichert = q.value(0).toString();
            if (!m_wache->Pruefungen.Pruefen(ab.Kennwort, gespeichert)) {
                ergebnis = Fehlerantwort(aendern ? QStringLiteral("Das bisherige Kennwort stimmt nicht; das Kennwort "
                                                                  "wurde nicht geändert.")
                                                 : QStringLiteral("Dieser Benutzer ist mit einem anderen Kennwort "
                                                                  "angemeldet."));
                return false;
            }
            // an account without a password takes the one sent (its id is its only key)
            const bool neu = aendern || gespeichert.isEmpty();
            return Schreiben(m_db.Db(),
                             QStringLiteral("UPDATE benutzer SET name = ?, email = ?, kennwort = ? WHERE kennung = ?"),
                             {name, email, neu ? hashFuer() : gespeichert, ab.Benutzer}, &ergebnis);
        }
        return Schreiben(m_db.Db(),
                         QStringLiteral("INSERT INTO benutzer (kennung, name, email, kennwort, angelegt) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {ab.Benutzer, name, email, hashFuer(), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                         &ergebnis);
    });
}

} // namespace kalumo::tausch
