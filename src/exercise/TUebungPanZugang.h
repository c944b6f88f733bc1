#pragma once
// The exercise panel for screen readers: the panel is one accessible widget
// whose children are its real line edits (the input fields) and one
// accessible element for each entry of ZugangsElemente (texts of the page,
// cards, tick boxes, "Weiter", cross-matching words, find-words spots,
// targets and the announcement), with its German name, role, state and
// place (TZugangsflaeche). The panel
// tells the accessibility bridge where the run's keyboard focus goes and
// when the announcement changes (UebungPanZugangMelden).

#include "exercise/Uebungszugang.h"
#include "learnview/TZugangsflaeche.h"

#include <vector>

namespace kalumo {

class TUebungPan;

// Installs the factory that gives TUebungPan its accessible interface (once).
void UebungPanZugangInstallieren();

class TUebungPanZugang : public TZugangsflaeche
{
public:
    explicit TUebungPanZugang(TUebungPan *pan);

    // The elements the panel presents as children of their own (the input
    // fields are the real line edits).
    std::vector<ZugangsElement> Elemente() const override;
    QString text(QAccessible::Text t) const override;

private:
    TUebungPan *pan() const;
};

// After a change of the run: the focus event for the element the run's
// keyboard focus moved to, a name change of the announcement when the
// feedback changed. `zuletzt` keeps what was told last.
struct ZugangsStand
{
    int Fokus = -1;
    QString Ansage;
};
void UebungPanZugangMelden(TUebungPan *pan, ZugangsStand &zuletzt);

} // namespace kalumo
