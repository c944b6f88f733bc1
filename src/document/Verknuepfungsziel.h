#pragma once
// Where a file or folder a document names (a link target, an object's own
// sound file) is looked for: an address stays as it is; a path that exists
// (relative to the working folder) is taken; else the folder of the
// document, the start folder and the program folder are tried in this order.
// A name written on a system that ignores upper and lower case is found in
// the spelling of the file system, when no candidate exists as written. A
// name found nowhere is returned unchanged, so that the caller's message
// names it as the document does.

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

// A link target that ends with a separator ("bilder\\", "bilder/") names a folder.
bool IstOrdnerziel(const QString &ziel);

// The folder a folder target names: the target itself when it exists as a
// full path, else the library folder + target when that exists (either also
// in another upper/lower case); empty when neither does.
QString OrdnerzielAufloesen(const QString &ziel, const QString &bibliotheksordner);

// Whether an image link opens a document (".kal", in any case) rather than a file.
bool IstDokumentziel(const QString &ziel);

// What opening a resolved link target would do. A document may come from
// anywhere: only documents, pictures, sounds, videos, PDF and office files,
// folders and web pages (http, https) open without a question; anything else
// (a program, a script, a desktop entry, a file of unknown kind) is started
// only after the user agreed, and other kinds of address (file:, javascript:,
// data:, mailto:, ...) are not opened at all.
enum class Zielart
{
    Adresse,       // http:// or https://
    FremdeAdresse, // any other scheme: refused
    Datei,         // an existing document, picture, sound, video or folder
    Programm,      // an existing file of any other kind: ask first
    Fehlt,         // no such file
};

Zielart ZielEinordnen(const QString &aufgeloest);

} // namespace kalumo
