#pragma once
// What every content editor does when it closes: "OK" writes its values
// through the document's undo stack (one step that "Rückgängig" takes back
// whole), any other way out asks before the changes are dropped.

#include "authoring/Bearbeitungsstapel.h"
#include "platform/Meldungen.h"

namespace kalumo {

extern const char16_t *const kVerwerfenFrage;

// "Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?";
// true when the author answers Yes.
bool VerwerfenBestaetigt(Meldungen &meldungen);

// Replaces the document header by neu as one undo step named text (file
// name, changed flag and entered passwords stay the document's). Pushes
// nothing and returns false when geaendert is false.
bool KopfUebernehmen(Bearbeitungsstapel &stapel, const HeaderDataTyp &neu, const QString &text, bool geaendert = true);

} // namespace kalumo
