#pragma once
// What a screen reader is told about a run, without windows: every element
// of the exercise panel (cards, input fields, tick boxes, "Weiter", the
// cross-matching words), every target of the view (with its number and its
// state "abgedeckt", "richtig", "falsch" or "aufgedeckt"), the find-words
// spots, and the announcement line (the feedback "Richtig!"/"Falsch!" while
// it shows, else the instruction). The accessibility classes of the panel
// (TUebungPanZugang) only present this list. A name never gives a solution
// away: a tick box is named by its answer's place, a target by its number
// until it is solved.

#include <QRect>
#include <QString>

#include <vector>

namespace kalumo {

class Uebung;

enum class ZugangsRolle {
    Karte,          // a card to take up and drop, or an answer card to choose
    Eingabefeld,    // an input field of text input (a real line edit on the panel)
    Ankreuzfeld,    // a multiple-choice tick box
    Knopf,          // "Weiter"
    Zuordnung,      // a cross-matching word
    Ziel,           // a target of the view
    Textstelle,     // a find-words spot
    Ansage,         // the feedback or the instruction
};

struct ZugangsElement
{
    ZugangsRolle Rolle = ZugangsRolle::Karte;
    QString Name;
    QString Zustand;          // "abgedeckt", "aufgedeckt", "richtig", "falsch", "markiert", "nicht markiert", ""
    QRect Rechteck;           // panel pixels
    bool Fokus = false;       // the run's keyboard focus is on it
    bool Angekreuzt = false;  // tick box ticked, spot or cross-matching word marked
    int Kennung = -1;         // the element's Kennung, -1 for targets, spots and the announcement
    int Objekt = -1;          // the document object
};

// The state word of an object's cover state in a run.
QString ZugangsZustand(int abgedeckt, bool abgefragt);

// Every element of the running exercise in the order Tab visits them,
// targets and the announcement last. Empty when no run is on.
std::vector<ZugangsElement> ZugangsElemente(const Uebung &u);

// The announcement: the feedback while it shows (with the tick statistics
// of multiple choice and find words), else empty.
QString ZugangsAnsage(const Uebung &u);

} // namespace kalumo
