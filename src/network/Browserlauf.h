#pragma once
// One pupil's run in the browser, kept on the teacher's computer: its own
// copy of the document, its own learning view and its own exercise engine
// (Uebung, with its own random start), so every pupil gets their own order.
//
// The page sends only actions (drop a card on a field or into a basket,
// type into a field, tick, click an answer, check, pair two cross-matching
// elements, click a point of the picture); the run turns them into the
// engine's own input and judges them. What goes back to the page is what a
// pupil at a participant computer sees: the picture of the learning view
// with its covered fields, the places of fields, input fields, tick boxes
// and cross-matching areas, the texts of cards and answers, the clock, the
// figures, the feedback and at the end the result with the grade. Every
// element, field and basket is named by a random name that is new in every
// run, so nothing the page receives says which card belongs where, what a
// gap holds or which option is right before the engine has judged it. See
// docs/BROWSERTEILNAHME.md.

#include "document/DokumentModell.h"
#include "exercise/Klassenliste.h"
#include "exercise/Uebung.h"
#include "exercise/Uebungsaktionen.h"
#include "exercise/Uhr.h"
#include "learnview/Lernansicht.h"
#include "network/Browserbild.h"
#include "network/NetzDateien.h"
#include "platform/Meldungen.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

namespace kalumo {

// The exercise every browser pupil runs: the document as the teacher's
// program has read it (layouts built), the settings it gives the
// participants, and the font of the learning view.
struct BrowserAufgabe
{
    Dokument Dok;
    NetzUebEinstTyp Einstellungen;
    QString Schriftart = QStringLiteral("Arial");
    // shared by the runs made from this exercise (and its copies)
    std::shared_ptr<BrowserBildablage> Bilder = std::make_shared<BrowserBildablage>();
};

// The page's kinds of exercise ("art" of the view).
namespace browserart {
inline constexpr char Zuordnung[] = "zuordnung";   // drag cards onto the picture's fields or into baskets
inline constexpr char Eingabe[] = "eingabe";       // type into the fields, then check
inline constexpr char Fragen[] = "fragen";         // single questions: click an answer card
inline constexpr char Ankreuzen[] = "ankreuzen";   // multiple choice: tick, then check
inline constexpr char Kreuz[] = "kreuz";           // cross matching: click two elements
inline constexpr char Finden[] = "finden";         // find words: click words of the picture, then check
} // namespace browserart

// Shown on the page for a document type it cannot run yet.
inline constexpr char kBrowserTypFehlt[] =
    "Diese Übung kann im Browser noch nicht bearbeitet werden. Bitte an einem Rechner mit Kalumo teilnehmen.";

// The feedback when a check judged several answers at once.
inline constexpr char kBrowserGeprueft[] = "Die Antworten wurden geprüft.";

// Whether the page can run the exercise: every document type of the
// exercise engine, in every query mode.
bool BrowserUnterstuetzt(const Dokument &dok, const NetzUebEinstTyp &e);

// What an action did.
struct BrowserAktionsergebnis
{
    bool Bekannt = false;     // the elements named are of this run and were on show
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
    // zeitfaktor: the pupil's extra time (Zeitfaktor of the class list).
    bool Starten(int zeitfaktor = zfKeiner);

    // The actions, by the names the view gave the elements. "Drop card on
    // field" (feld: a field or a basket).
    BrowserAktionsergebnis Ablegen(const QString &karte, const QString &feld);
    // An input field's whole text (at most kFeldMaxLaenge characters).
    BrowserAktionsergebnis Eingeben(const QString &feld, const QString &text);
    // A tick box, an answer card.
    BrowserAktionsergebnis Ankreuzen(const QString &element);
    BrowserAktionsergebnis Antworten(const QString &karte);
    // The check button "Weiter".
    BrowserAktionsergebnis Pruefen();
    // Cross matching: two elements, one after the other.
    BrowserAktionsergebnis Verbinden(const QString &erstes, const QString &zweites);
    // Find words: a click on a point of the picture (picture pixels).
    BrowserAktionsergebnis Klicken(int x, int y);
    // The 100 ms clock; true when the clock text or the run's end changed
    // what the page shows.
    bool Takt();

    // The whole view ({"typ": "ansicht", …}); the feedback of the last
    // judged action is in it once.
    QJsonObject Ansicht();
    // Only the clock and the figures ({"typ": "uhr", …}).
    QJsonObject Uhr() const;
    // The picture as PNG, encoded on the worker thread of the exercise's
    // pictures (the one under way when the picture has not changed since),
    // and its version (it grows with every change).
    QFuture<QByteArray> BildPng();
    // An image card as the panel draws it, by the card's name; empty when
    // there is no such image card.
    QByteArray KartenbildPng(const QString &karte) const;
    int Bildversion() const { return m_bildversion; }

    // The name the view gives an element (empty until it was on show) and a
    // drop target (basket k as -k): for tests and simulated pupils, which
    // know the document.
    QString Elementname(ElementArt art, int objekt) const { return m_elementname.value({int(art), objekt}); }
    QString Feldname(int ziel) const { return m_feldname.value(ziel); }

    bool Beendet() const { return m_ende; }
    const Uebung &Lauf() const { return *m_uebung; }
    Uebung &Lauf() { return *m_uebung; }
    const QString &Name() const { return m_name; }

private:
    class Stumm;
    void nachEingabe();
    void ohneZeichenpuffer();
    QString neuerName(QChar vorsilbe);
    void namenVergeben();
    QString elementname(const UebElement &e);
    const UebElement *element(const QString &name, ElementArt art) const;
    BrowserAktionsergebnis urteil(const Aktionsergebnis &a);
    QString art() const;
    QJsonObject ergebnis() const;
    QSize bildgroesse() const;
    QJsonObject ansicht();
    void beiEnde();

    Dokument m_dok;
    std::shared_ptr<BrowserBildablage> m_bilder;
    QString m_name;
    NetzUebEinstTyp m_einst;
    std::unique_ptr<Stumm> m_meldungen;
    std::unique_ptr<Lernansicht> m_ansicht;
    UebDialogeTyp m_dialoge;
    std::unique_ptr<Uebung> m_uebung;

    // name → (kind, object) of an element; its name by kind and object
    QHash<QString, std::pair<ElementArt, int>> m_elemente;
    QHash<std::pair<int, int>, QString> m_elementname;
    QHash<QString, int> m_felder;   // name → target object; a basket k as -k
    QHash<int, QString> m_feldname;
    int m_bildversion = 1;
    QFuture<QByteArray> m_png;
    int m_pngVersion = 0;
    QString m_uhrtext;
    bool m_ende = false;
    bool m_endeGezeigt = false;
    QJsonObject m_rueckmeldung;     // of the last judged action, until shown
    // the view once the run has ended: it stays as it is, and the learning
    // view's buffers go (a finished run keeps only this and its PNG)
    QJsonObject m_endansicht;
};

} // namespace kalumo
