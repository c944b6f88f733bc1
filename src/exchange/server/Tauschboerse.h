#pragma once
// The exchange server without its HTTP: one request (the fields of a
// multipart form) in, one reply out. The protocol is described in
// docs/TAUSCHBOERSE.md.

#include "exchange/server/Formulardaten.h"
#include "exchange/server/Geheimnisse.h"
#include "exchange/server/Kategoriebaum.h"
#include "exchange/server/Tauschdatenbank.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QString>

#include <functional>

#include <memory>
#include <optional>

namespace kalumo::tausch {

struct Antwort
{
    enum class Art {
        Liste,   // "ok", LF, records of TAB-separated fields
        Befehl,  // exactly "ok"
        Bild,    // PNG bytes or empty
        Datei,   // a document's bytes
        Fehler,  // "fehler", LF, German reason, LF
    };
    Art Form = Art::Fehler;
    QByteArray Koerper;
    QString Dateiname;     // of a document (Datei)
    bool ZuGross = false;  // a refusal because of the size (HTTP 413)

    bool Ok() const { return Form != Art::Fehler; }
    QByteArray Inhaltstyp() const;
    // The German reason of a refusal (empty otherwise).
    QString Grund() const;
};

// A text field of a list reply: backslash, line breaks and TAB written as
// \\, \n and \t, so that no field holds TAB, CR or LF.
QString TextFeld(const QString &text);

// What the exchanges of one process share across their threads: the memory
// of checked secrets, the readings of the database's stamp, and the clock
// of the limit on failed checks (tests set their own).
struct Wachposten
{
    Pruefspeicher Pruefungen;
    Standteiler Staende;
    std::function<qint64()> Uhr = [] { return QDateTime::currentMSecsSinceEpoch(); };
};

// Failed checks per client address: after kHoechstFehlversuche failures
// within kFehlversuchFensterMs, a check from that address that would need
// hashing is refused for kFehlversuchSperreMs (one already remembered as
// right still passes: it costs nothing). The count lives in the database,
// so that every process of one exchange counts together and answers alike.
inline constexpr int kHoechstFehlversuche = 10;
inline constexpr qint64 kFehlversuchFensterMs = 60'000;
inline constexpr qint64 kFehlversuchSperreMs = 60'000;

inline constexpr char kZuVieleFehlversuche[] =
    "Zu viele falsche Zugangscodes oder Kennwörter von dieser Adresse. Bitte in einer Minute erneut versuchen.";

class Tauschboerse
{
public:
    struct Einstellungen
    {
        qint64 HoechstDateigroesse = 50LL * 1024 * 1024;
        qint64 HoechstVorschau = 4LL * 1024 * 1024;
        QString NeuesteVersion;   // what /version.txt says
    };

    Tauschboerse(Tauschdatenbank &db, Einstellungen einstellungen,
                 std::shared_ptr<Wachposten> wache = std::make_shared<Wachposten>());

    // One request from the client at that address (its failed checks are
    // counted; see Fehlversuche).
    Antwort Bearbeiten(const Formular &anfrage, const QString &adresse = {});

    // The update check's text: the newest version and a line feed.
    QByteArray Versionstext() const { return Versionstext(m_einstellungen); }
    static QByteArray Versionstext(const Einstellungen &einstellungen);

    // Stores an access code (hashed; upper-cased and trimmed first). An
    // empty code is refused; a code already stored is not stored twice.
    bool ZugangscodeHinzufuegen(const QString &code);
    int AnzahlZugangscodes();

    const Einstellungen &Werte() const { return m_einstellungen; }

private:
    // Who sends a request: the user id, and whether the request acts as
    // that registered user (password matches).
    struct Absender
    {
        QString Benutzer;
        QString Kennwort;
        bool CodeGueltig = false;
        bool Angemeldet = false;
        bool Gesperrt = false;  // too many failed checks from the address: nothing was checked
        // the id for flags and ownership: the user when signed in, else ""
        QString Handelnder() const { return Angemeldet ? Benutzer : QString(); }
    };

    Absender AbsenderPruefen(const Formular &anfrage, const QString &adresse);
    // nullopt: the check would need hashing, and gesperrt forbids it
    std::optional<bool> CodeGueltig(const QString &code, const QStringList &hashes,
                                    const std::function<bool()> &gesperrt = {});
    // the stored hashes of the access codes; false when they cannot be read
    bool CodesLesen(QStringList *hashes);
    // gesperrt is asked only when the check would need hashing
    std::optional<bool> Pruefen(const QString &geheimnis, const QString &gespeichert,
                                const std::function<bool()> &gesperrt);
    bool AdresseGesperrt(const QString &adresse);
    void FehlschlagMerken(const QString &adresse);
    // The category tree with its counts (outside a transaction: what this
    // connection read under the current stamp); null when it cannot be read.
    const Kategoriebaum *BaumLaden();
    // Whether benutzer may rename, move or delete the category, read inside
    // the transaction that changes it: the row locked, its subtree all hers
    // without documents of others. False with the refusal set when not.
    bool BearbeitbarSperren(qint64 id, const QString &benutzer, Antwort *ergebnis, qint64 *ober = nullptr,
                            QString *name = nullptr);
    // Whether the category exists, locked against deletion until the
    // transaction ends (for a document or a category put into it).
    bool KategorieHalten(qint64 id, Antwort *ergebnis);

    // What this connection has read since the database's stamp (Stand) was
    // last the same: still current while the stamp stays, dropped when it
    // changes. Read-only requests take it; a transaction never does (it
    // reads what it checks itself, with the rows locked).
    struct Baumstand
    {
        Kategoriebaum Baum;
        // the reply of the category list as another user sees it (every
        // flag 0), and where in it the flag of each category stands (in the
        // order of Baum.Alle()): the asking user's own flags are written
        // into a copy, the others get these bytes as they are
        QByteArray Liste;
        QList<qsizetype> Flagstellen;
        QHash<QString, QList<qsizetype>> JeBesitzer;  // owner → her categories (indexes)
    };
    struct Zwischenstand
    {
        QString Stand;                                       // empty: kept for one request only
        std::optional<QStringList> Codes;                    // hashes of the access codes
        QHash<QString, std::optional<QString>> Kennwoerter;  // user → stored password; nullopt: no such user
        std::optional<Baumstand> Baum;
    };
    // Reads the stamp at the start of a request; drops what it no longer covers.
    void StandPruefen();
    // The stored password of that user (nullopt: none); false when it cannot be read.
    bool KennwortLesen(const QString &benutzer, std::optional<QString> *gespeichert);

    Antwort Kategorien(const Formular &a, const Absender &ab);
    Antwort Dokumentliste(const Formular &a, const Absender &ab);
    Antwort Dokumentinfo(const Formular &a, const Absender &ab);
    Antwort Vorschaubild(const Formular &a, const Absender &ab);
    Antwort Herunterladen(const Formular &a, const Absender &ab);
    Antwort Hochladen(const Formular &a, const Absender &ab);
    Antwort InfoAendern(const Formular &a, const Absender &ab);
    Antwort DokumentLoeschen(const Formular &a, const Absender &ab);
    Antwort KategorieAnlegen(const Formular &a, const Absender &ab);
    Antwort KategorieUmbenennen(const Formular &a, const Absender &ab);
    Antwort KategorieVerschieben(const Formular &a, const Absender &ab);
    Antwort KategorieLoeschen(const Formular &a, const Absender &ab);
    Antwort KategoriePruefen(const Formular &a, const Absender &ab);
    Antwort BenutzerAnlegen(const Formular &a, const Absender &ab);

    Tauschdatenbank &m_db;
    Einstellungen m_einstellungen;
    std::shared_ptr<Wachposten> m_wache;
    Zwischenstand m_zwischen;
};

} // namespace kalumo::tausch
