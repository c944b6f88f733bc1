#include "authoring/Editorabschluss.h"

namespace kalumo {

const char16_t *const kVerwerfenFrage = u"Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?";

bool VerwerfenBestaetigt(Meldungen &meldungen)
{
    return meldungen.Frage(QString::fromUtf16(kVerwerfenFrage)) == Antwort::Ja;
}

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
