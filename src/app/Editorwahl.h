#pragma once
// Which editor a document type is edited with: "&Dokument bearbeiten..."
// (F2) and the entries of "&Neues Dokument anlegen" open the editor of the
// document's type. The table is window-free; the main window opens the
// editor through TForm1::EditorOeffnen (TForm1Autorenfunktion.cpp), and the
// menu state disables F2 and the new-document entries whose editor does not
// exist in this program yet (EditorVorhanden).

#include "app/Menuezustand.h"
#include "authoring/NeueDokumente.h"

#include <array>
#include <optional>

namespace kalumo {

enum class Editorart {
    Keiner,          // no editor for this type
    Objekteditor,    // free text-image assignment: the object editor (TObjEditneuForm)
    Lueckentext,     // cloze, table, C-test and both wrong-word variants (TLueckEditForm)
    WoerterFinden,
    Kreuzwort,
    Fragen,          // single questions (TFragenEditForm)
    MultipleChoice,  // TMultipleChoiceEditForm
    Korb,            // cluster (TKorbEditForm)
    Kreuzverbindung, // cross matching (TKreuzverbindungEditForm)
};

// The editor of a document type (the cloze subtype does not matter: every
// cloze variant has the cloze editor).
Editorart EditorFuerTyp(int dokTyp);

// Whether the editor exists in this program. An editor is connected by
// adding its case here and its call in TForm1::EditorOeffnen.
bool EditorVorhanden(Editorart art);

// The entries of "&Neues Dokument anlegen": control name and the kind of
// document each one makes, in the order of the menu.
struct NeudokumentEintrag
{
    const char *Name;
    Neudokumentart Art;
};
const std::array<NeudokumentEintrag, 12> &NeudokumentEintraege();

// Whether the mode allows an entry of "&Autorenfunktion" that this part of
// the program owns (new documents, "&Dokument bearbeiten...", "&Basisbild",
// "&Transformieren...", the assistant); nothing for any other entry.
//  - a new document and F2 only while their editor exists, in the learning view;
//  - "Einfügen aus ..." in the learning view (on the start page it makes a new
//    picture document); copying, deleting, "Größe, Ausrichtung, Deckkraft..."
//    and "Transformieren..." only with a document open;
//  - the assistant always (its buttons follow the entries they run).
std::optional<bool> AutorenfunktionErlaubt(const QString &name, const MenueEingaben &e);

} // namespace kalumo
