#pragma once
// One pupil's run in the browser, kept on the teacher's computer: its own
// copy of the document, its own learning view and its own exercise engine
// (Uebung, with its own random start), so every pupil gets their own order.
//
// The page sends only actions ("drop card k on field f"); the run turns
// them into the engine's own input and judges them. What goes back to the
// page is what a pupil at a participant computer sees: the picture with its
// covered fields, the fields' places, the cards' texts, the clock, the
// figures, the feedback and at the end the result with the grade. Cards and
// fields are named by random names that are new in every run, so nothing
// the page receives says which card belongs on which field before the
// engine has judged it. See docs/BROWSERTEILNAHME.md.

#include "document/DokumentModell.h"
#include "exercise/Uebung.h"
#include "exercise/Uhr.h"
#include "learnview/Lernansicht.h"
#include "network/NetzDateien.h"
#include "platform/Meldungen.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <memory>

namespace kalumo {

// The exercise every browser pupil runs: the document as the teacher's
// program has read it (layouts built), the settings it gives the
// participants, and the font of the learning view.
struct BrowserAufgabe
{
    Dokument Dok;
    NetzUebEinstTyp Einstellungen;
    QString Schriftart = QStringLiteral("Arial");
};

// The page's kinds of exercise ("art" of the view).
namespace browserart {
inline constexpr char Zuordnung[] = "zuordnung";             // drag cards onto the picture's fields
inline constexpr char NichtUnterstuetzt[] = "nicht_unterstuetzt";
} // namespace browserart

// Shown on the page for a document type it cannot run yet.
inline constexpr char kBrowserTypFehlt[] =
    "Diese Übung kann im Browser noch nicht bearbeitet werden. Bitte an einem Rechner mit Kalumo teilnehmen.";

// Whether the page can run the exercise (a picture page with free or
// single-text assignment).
bool BrowserUnterstuetzt(const Dokument &dok, const NetzUebEinstTyp &e);

// What an action did.
struct BrowserAktionsergebnis
{
    bool Bekannt = false;     // the card and the field are of this run and were on show
    bool Beurteilt = false;   // the engine judged an answer
    bool Richtig = false;
};

class Browserlauf
{
public:
    // saat: the run's random start (shuffle, names of cards and fields).
    Browserlauf(const BrowserAufgabe &aufgabe, const QString &name, Millisekundenquelle &uhr, quint32 saat);
    ~Browserlauf();
    Browserlauf(const Browserlauf &) = delete;
    Browserlauf &operator=(const Browserlauf &) = delete;

    // Starts the run; false when the document has nothing to ask.
    bool Starten();

    // "Drop card on field", by the names the view gave them.
    BrowserAktionsergebnis Ablegen(const QString &karte, const QString &feld);
    // The 100 ms clock; true when the clock text or the run's end changed
    // what the page shows.
    bool Takt();

    // The whole view ({"typ": "ansicht", …}); the feedback of the last
    // judged action is in it once.
    QJsonObject Ansicht();
    // Only the clock and the figures ({"typ": "uhr", …}).
    QJsonObject Uhr() const;
    // The picture as PNG and its version (it grows with every change).
    QByteArray BildPng();
    int Bildversion() const { return m_bildversion; }

    bool Beendet() const { return m_ende; }
    const Uebung &Lauf() const { return *m_uebung; }
    Uebung &Lauf() { return *m_uebung; }
    const QString &Name() const { return m_name; }

private:
    class Stumm;
    void nachEingabe();
    QString neuerName(QChar vorsilbe);
    void namenVergeben();
    QJsonObject ergebnis() const;
    QSize bildgroesse() const;

    Dokument m_dok;
    QString m_name;
    NetzUebEinstTyp m_einst;
    std::unique_ptr<Stumm> m_meldungen;
    std::unique_ptr<Lernansicht> m_ansicht;
    UebDialogeTyp m_dialoge;
    std::unique_ptr<Uebung> m_uebung;

    QHash<QString, int> m_karten;   // name → object of the card
    QHash<QString, int> m_felder;   // name → target object
    QHash<int, QString> m_kartenname, m_feldname;
    int m_bildversion = 1;
    QByteArray m_png;
    int m_pngVersion = 0;
    QString m_uhrtext;
    bool m_ende = false;
    bool m_endeGezeigt = false;
    QJsonObject m_rueckmeldung;     // of the last judged action, until shown
};

} // namespace kalumo
