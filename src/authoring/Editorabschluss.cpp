#include "authoring/Editorabschluss.h"

#include "learnview/Lernansicht.h"
#include "learnview/TextLayouts.h"

#include <algorithm>

namespace kalumo {

bool SeiteUebernehmen(Bearbeitungsstapel &stapel, Dokument neu, const QString &schriftart, QSize ansicht,
                      int nummerierung, const QString &text)
{
    {
        Lernansicht lv(neu, schriftart);
        lv.NummerierungsModus = std::clamp(nummerierung, 0, 2);
        lv.Ansichtsgroesse = QSize(std::clamp(ansicht.width(), 16, 8192), std::clamp(ansicht.height(), 16, 8192));
        lv.RebuildView();
        TextLayoutsNeuAufbauen(lv);
        // drawn once, as the view draws the page after the step: drawing
        // sets the automatic side (KAusrAkt) that the file keeps, so a page
        // the editor left as it was is found equal to the document's
        lv.RebuildView();
    }
    const int vorher = stapel.Stapel().index();
    stapel.Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(stapel.Dok(), neu, text));
    return stapel.Stapel().index() != vorher;
}

} // namespace kalumo
