#pragma once
// The exchange server without its HTTP: one request (the fields of a
// multipart form) in, one reply out. The protocol is described in
// docs/TAUSCHBOERSE.md.

#include "exchange/server/Formulardaten.h"
#include "exchange/server/Geheimnisse.h"
#include "exchange/server/Kategoriebaum.h"

#include <QByteArray>
#include <QString>

namespace kalumo::tausch {

class Tauschdatenbank;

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

class Tauschboerse
{
public:
    struct Einstellungen
    {
        qint64 HoechstDateigroesse = 50LL * 1024 * 1024;
        qint64 HoechstVorschau = 4LL * 1024 * 1024;
        QString NeuesteVersion;   // what /version.txt says
    };

    Tauschboerse(Tauschdatenbank &db, Einstellungen einstellungen);

    Antwort Bearbeiten(const Formular &anfrage);

    // The update check's text: the newest version and a line feed.
    QByteArray Versionstext() const;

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
        // the id for flags and ownership: the user when signed in, else ""
        QString Handelnder() const { return Angemeldet ? Benutzer : QString(); }
    };

    Absender AbsenderPruefen(const Formular &anfrage);
    bool CodeGueltig(const QString &code);
    Kategoriebaum BaumLaden(const QString &benutzer, bool *ok);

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
    Pruefspeicher m_pruefungen;
};

} // namespace kalumo::tausch
