#pragma once
// What a screen reader is told about the page, without windows: the
// elements of the learning view (texts, pictures, info points and links,
// the navigation of question pages, and the query fields with their number
// and their state "abgedeckt"/"aufgedeckt") in reading order, and the
// elements a run uses (ZugangsElement, filled by the exercise). A name never
// gives a covered answer away.

#include <QRect>
#include <QString>

#include <vector>

namespace kalumo {

class Lernansicht;

enum class ZugangsRolle {
    Karte,          // a card to take up and drop, or an answer card to choose
    Eingabefeld,    // an input field of text input (a real line edit on the panel)
    Ankreuzfeld,    // a multiple-choice tick box
    Knopf,          // "Weiter"
    Zuordnung,      // a cross-matching word
    Ziel,           // a target of the view
    Textstelle,     // a find-words spot
    Ansage,         // the feedback or the instruction
    Text,           // a text of the page (label, question, answer text)
    Bild,           // a picture of the page
    Verweis,        // an info point, a link, a navigation button of question pages
    Feld,           // a query field of the learning view (covered or uncovered)
};

struct ZugangsElement
{
    ZugangsRolle Rolle = ZugangsRolle::Karte;
    QString Name;
    QString Zustand;          // "abgedeckt", "aufgedeckt", "richtig", "falsch", "markiert", "nicht markiert", ""
    QRect Rechteck;           // pixels of the surface that presents it
    bool Fokus = false;       // the run's keyboard focus is on it
    bool Angekreuzt = false;  // tick box ticked, spot or cross-matching word marked
    int Kennung = -1;         // the element's Kennung, -1 for targets, spots and the announcement
    int Objekt = -1;          // the document object
};

// The state word of an object's cover state; `abgefragt`: in a run, where
// an uncovered target was answered right.
QString ZugangsZustand(int abgedeckt, bool abgefragt);

// A caption as a screen reader says it: one line, in German quotes.
QString ZugangsZitat(const QString &text);

// Every object the learning view shows, in reading order (top to bottom,
// then left to right), with rectangles in view pixels (of ViewBitmap).
// `nurTexte`: only the texts of the page (labels, question texts, the
// number of the question), which a run adds to its own elements.
std::vector<ZugangsElement> AnsichtsElemente(const Lernansicht &lv, bool nurTexte = false);

} // namespace kalumo
