#pragma once
// JSON views of documents for kalumo-tool: field names are those of the
// document model, colours plain integers, images described by size and the
// SHA-256 of their straight RGBA pixels; with mitDaten (mitBilddaten) also
// "png", the picture as a base64 PNG datastream, so that "create" can
// write the document back.

#include "Json.h"
#include "document/DokumentDatei.h"

namespace kalumo {

Json BildJson(const QImage &bild, bool mitDaten = false);
// Every header field of the file, with the derived page geometry.
Json KopfJson(const HeaderDataTyp &kopf, bool mitBilddaten = false);
// Only the fields the header reader fills.
Json KurzkopfJson(const HeaderDataTyp &kopf);
Json ObjektJson(const ObjDataTyp &objekt, bool mitBilddaten = false);
Json DateiInhaltJson(const DateiInhalt &inhalt, bool mitBilddaten = false);

} // namespace kalumo
