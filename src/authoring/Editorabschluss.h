#pragma once
// What a content editor's "OK" does: it writes its page through the
// document's undo stack, one step that "Rückgängig" takes back whole. (The
// discard question of the other ways out is VerwerfenBestaetigt in
// TTextfeldhilfen.h.)

#include "authoring/Bearbeitungsstapel.h"
#include "platform/Meldungen.h"

#include <QSize>

namespace kalumo {

// The page neu as the editor left it replaces the document's page as one
// undo step. It is laid out first (on the copy, in the view's size and
// numbering), so that the step holds the gaps, cards, letters and question
// pages its layout makes and undo brings back the objects of before with
// the header. The step holds only what differs (Seitenaenderung): a header
// field changed later beside it stays through undo and redo. Returns false
// and pushes nothing when the page is the document's as it is.
bool SeiteUebernehmen(Bearbeitungsstapel &stapel, Dokument neu, const QString &schriftart, QSize ansicht,
                      int nummerierung, const QString &text);

} // namespace kalumo
