#pragma once
// The way back from the JSON that DateiInhaltJson prints: a document as a
// text file that authors keep under version control, generate from a
// spreadsheet or change with a script.
//
// Every key is optional (a missing one keeps the value of a new document);
// an unknown key, a value of the wrong type or a list of the wrong length is
// refused with a German message that names the key ("objects[2].Cap").
// Pictures are null or an object with their data: "png" (base64 of a PNG
// datastream, as "dump --images" prints it) or "file" (a picture file, a
// relative path counts from the folder of the JSON file). "width", "height"
// and "rgba_sha256", when given, must describe the decoded picture.
// "format" is read for its types only: the writer always writes the current
// format.

#include "document/DokumentModell.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace kalumo {

struct JsonDokument
{
    Dokument Dok;
    // The ten exercise settings as stored (the first is UebEinstSpeichern);
    // absent when the JSON holds null or no "UebEinst".
    std::optional<std::array<qint32, kUebEinstAnzahl>> UebEinst;
    std::optional<QString> Schriftart;
};

// The largest JSON file that is read (pictures as text make big files).
constexpr qint64 kJsonDokumentMaxBytes = 512LL * 1024 * 1024;

// Reads text into ziel; false with the message in fehler. basisOrdner is
// the folder relative "file" pictures are looked up in.
bool DokumentAusJson(const QByteArray &text, const QString &basisOrdner, JsonDokument &ziel, QString &fehler);

} // namespace kalumo
