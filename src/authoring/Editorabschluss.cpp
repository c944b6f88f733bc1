#include "authoring/Editorabschluss.h"

namespace kalumo {

bool KopfUebernehmen(Bearbeitungsstapel &stapel, const HeaderDataTyp &neu, const QString &text, bool geaendert)
{
    if (!geaendert)
        return false;
    Dokument seite;
    seite.Kopf = neu;
    seite.Objekte = stapel.Dok().Objekte;
    seite.Basisbild = stapel.Dok().Basisbild;
    stapel.Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(stapel.Dok(), seite, text));
    return true;
}

} // namespace kalumo
