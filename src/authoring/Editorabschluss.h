#pragma once
// What a content editor's "OK" does: it writes its values through the
// document's undo stack, one step that "Rückgängig" takes back whole. (The
// discard question of the other ways out is VerwerfenBestaetigt in
// TTextfeldhilfen.h.)

#include "authoring/Bearbeitungsstapel.h"
#include "platform/Meldungen.h"

namespace kalumo {

// Replaces the document header by neu as one undo step named text (file
// name, changed flag and entered passwords stay the document's). Pushes
// nothing and returns false when geaendert is false.
bool KopfUebernehmen(Bearbeitungsstapel &stapel, const HeaderDataTyp &neu, const QString &text, bool geaendert = true);

} // namespace kalumo
