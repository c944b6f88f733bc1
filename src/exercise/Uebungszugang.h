#pragma once
// What a screen reader is told about a run, without windows: the texts of
// the page, every element of the exercise panel (cards, input fields, tick
// boxes with their answer text, "Weiter", the cross-matching words), every
// target of the view (with its number and its state "abgedeckt", "richtig", "falsch" or "aufgedeckt"), the find-words
// spots, and the announcement line (the feedback "Richtig!"/"Falsch!" while
// it shows, else the instruction). The accessibility classes of the panel
// (TUebungPanZugang) only present this list. A name never gives a solution
// away: a tick box is named by its place and its answer's text (never by
// its mark), a target by its number until it is solved.

#include "learnview/Ansichtszugang.h"

#include <QString>

#include <vector>

namespace kalumo {

class Uebung;

// Every element of the running exercise: the texts of the page first (the
// question and its number on question pages, the labels of a picture), then
// the elements in the order Tab visits them, targets and the announcement
// last. Empty when no run is on.
std::vector<ZugangsElement> ZugangsElemente(const Uebung &u);

// The announcement: the feedback while it shows (with the tick statistics
// of multiple choice and find words), else empty.
QString ZugangsAnsage(const Uebung &u);

} // namespace kalumo
