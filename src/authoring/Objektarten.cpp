/*
 * Maps the editor's eight kinds to stored Typ values and back through one table indexed by editor
 * kind. It also applies a kind change to an object: its Typ, its default layer and, when chosen by
 * button, a default title.
 */
#include "authoring/Objektarten.h"

#include <array>

namespace kalumo {

namespace {

constexpr std::array<int, kEditorArten> kTypen{objAbfrageBeschriftung, objAbfrageBild, objFixeBeschriftung,
                                               objFixesBild,           objInfopunkt,   objLinkExtern,
                                               objLinkIntern,          objBildLink};

} // namespace

int TypDerEditorArt(int art)
{
    return art >= 0 && art < kEditorArten ? kTypen[size_t(art)] : -1;
}

int EditorArtDesTyps(int typ)
{
    // A linear search over the table, so a Typ the editor does not offer returns -1.
    for (int art = 0; art < kEditorArten; ++art)
        if (kTypen[size_t(art)] == typ)
            return art;
    return -1;
}

int StandardEbene(int art)
{
    return art >= artInfopunkt ? ebeneInfopunkte : ebeneTexteUndBilder;
}

void ArtWechseln(ObjDataTyp &o, int art, bool perKnopf, const PunktTitelVorgaben &vorgaben)
{
    // A kind outside 0..7 leaves the object wholly untouched, Typ and layer included.
    if (art < 0 || art >= kEditorArten)
        return;
    o.Typ = TypDerEditorArt(art);
    o.Ebene = StandardEbene(art);
    if (!perKnopf || !o.PktCap.isEmpty())
        return;
    const QString *titel = nullptr;
    switch (art) {
    case artInfopunkt: titel = &vorgaben.Info; break;
    case artLinkExtern: titel = &vorgaben.Link; break;
    case artLinkIntern: titel = &vorgaben.Dok; break;
    // The question kinds, the fixed kinds and artBildLink get no default title, and their text is
    // kept.
    default: return;
    }
    o.PktCap = *titel;
    o.PktCap2.clear();
}

} // namespace kalumo
