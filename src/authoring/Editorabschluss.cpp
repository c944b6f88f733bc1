#include "authoring/Editorabschluss.h"

#include "learnview/TextLayouts.h"

namespace kalumo {

bool SeiteUebernehmen(Bearbeitungsstapel &stapel, Dokument neu, const QString &schriftart, QSize ansicht,
                      int nummerierung, const QString &text)
{
    TextLayoutsNeuAufbauen(neu, schriftart, ansicht, nummerierung);
    const int vorher = stapel.Stapel().index();
    stapel.Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(stapel.Dok(), neu, text));
    return stapel.Stapel().index() != vorher;
}

} // namespace kalumo
