/*
 * Maps document types to their editor kind, marks which editor kinds are connected, pairs the
 * "&Neues Dokument anlegen" control names with the document kinds they make, and combines these
 * with the menu inputs to enable or disable the authoring entries. AutorenfunktionErlaubt first
 * looks the name up in NeudokumentEintraege, then in a fixed set of other entry names.
 */
#include "app/Editorwahl.h"

namespace kalumo {

// The switch has no default, so any type not listed, including unknown values, falls through to
// Keiner.
Editorart EditorFuerTyp(int dokTyp)
{
    switch (dokTyp) {
    case dokBildbeschriftung: return Editorart::Objekteditor;
    case dokLueckentext: return Editorart::Lueckentext;
    case dokEinzelfragen: return Editorart::Fragen;
    case dokMultipleChoice: return Editorart::MultipleChoice;
    case dokCluster: return Editorart::Korb;
    case dokKreuzZuordnung: return Editorart::Kreuzverbindung;
    case dokKreuzwortraetsel: return Editorart::Kreuzwort;
    case dokWoerterFinden: return Editorart::WoerterFinden;
    }
    return Editorart::Keiner;
}

bool EditorVorhanden(Editorart art)
{
    // Every kind but Keiner is listed here, so only Keiner returns false.
    switch (art) {
    // ---- connected editors: one case per editor, returning true ----
    // (the editors are built apart; each is connected here and in
    // TForm1::EditorOeffnen)
    case Editorart::Objekteditor:
    case Editorart::Lueckentext:
    case Editorart::WoerterFinden:
    case Editorart::Kreuzwort:
    case Editorart::Fragen:
    case Editorart::MultipleChoice:
    case Editorart::Korb:
    case Editorart::Kreuzverbindung:
        return true;
    // ---- end of connected editors ----
    default:
        return false;
    }
}

const std::array<NeudokumentEintrag, 12> &NeudokumentEintraege()
{
    // Kept in menu order: entry i pairs namen[i] with Neudokumentarten()[i], so both lists must
    // keep the same order and twelve entries.
    static const char *const namen[] = {
        "NeuLueckentext1", "NeuEinzelfragen1", "NeuMultipleChoice1", "NeuTabelle1",
        "NeuBildbeschriftung1", "NeuCTest1", "NeuLueckentextFalschwoerter1", "NeuCTestFalschwoerter1",
        "NeuCluster1", "NeuKreuzZuordnung1", "NeuKreuzwortraetsel1", "NeuWoerterFinden1",
    };
    // Built once, on the first call, by the lambda; later calls return the same array.
    static const std::array<NeudokumentEintrag, 12> eintraege = [] {
        std::array<NeudokumentEintrag, 12> e{};
        for (size_t i = 0; i < e.size(); ++i)
            e[i] = {namen[i], Neudokumentarten()[i]};
        return e;
    }();
    return eintraege;
}

std::optional<bool> AutorenfunktionErlaubt(const QString &name, const MenueEingaben &e)
{
    const bool lernansicht = e.Ansichtsmodus == modusLernansicht;
    // New-document entries are matched first by control name and need the learning view and a
    // connected editor for their type.
    for (const NeudokumentEintrag &n : NeudokumentEintraege())
        if (name == QLatin1String(n.Name))
            return lernansicht && EditorVorhanden(EditorFuerTyp(n.Art.DokTyp));
    auto ist = [&name](const char *n) { return name == QLatin1String(n); };
    if (ist("DokumentBearbeiten1"))
        return lernansicht && e.DokumentOffen && EditorVorhanden(EditorFuerTyp(e.DokTyp));
    if (ist("LueckentextBearbeiten1"))
        return lernansicht && e.DokumentOffen && e.DokTyp == dokLueckentext;
    if (ist("BasisbildAusDatei1") || ist("BasisbildAusZwischenablage1"))
        return lernansicht;
    if (ist("BasisbildKopieren1") || ist("BasisbildLoeschen1") || ist("BasisbildGroesse1")
        || ist("ObjekteTransformieren1"))
        return lernansicht && e.DokumentOffen;
    // The assistant is allowed in every mode and with no document open.
    if (ist("AssistentEinblenden1"))
        return true;
    // No answer for names this part does not own, so the caller decides them elsewhere.
    return std::nullopt;
}

} // namespace kalumo
