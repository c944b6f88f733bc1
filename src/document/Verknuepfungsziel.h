#pragma once
// Where a file a document names (a link target, an object's own sound file)
// is looked for: an address stays as it is; a path that exists (relative to
// the working folder) is taken; else the folder of the document, the start
// folder and the program folder are tried in this order. A name found
// nowhere is returned unchanged, so that the caller's message names it as
// the document does.

#include <QString>

namespace kalumo {

struct Zielordner
{
    QString Dokument;   // folder of the current document's file (empty when it has none)
    QString Start;      // the start folder
    QString Programm;   // the program folder
};

// True for "http://…" and "https://…", in any case.
bool IstInternetadresse(const QString &ziel);

QString ZielAufloesen(const QString &ziel, const Zielordner &ordner);

// The folder part of a document's file name, empty for none.
QString DokumentOrdner(const QString &dateiname);

} // namespace kalumo
