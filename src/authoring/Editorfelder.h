#pragma once
// The object editor's fields without their controls: the entries of the
// size and opacity lists and the values they store, the link path made
// relative to the document, and the rounding at the end of a drag.

#include "learnview/Zeichenhilfen.h"

#include <QString>

namespace kalumo {

// The text of an object (BezMemo) holds at most this many characters; a
// longer one is cut with this word to the author.
inline constexpr int kObjekttextHoechstens = 10000;
inline constexpr char kObjekttextGekuerzt[] =
    "Der Text ist länger als 10000 Zeichen und wurde nach dem 10000. Zeichen abgeschnitten.";

// "Textgröße:" / "Bildgröße:": 409 entries "-8" … "-1", "0 (standard)",
// "+1" … "+400" (kFsizeMin … kFsizeMax); entry i stores Fsize i - 8.
constexpr int kFsizeEintraege = kFsizeMax - kFsizeMin + 1;
QString FsizeEintragText(int eintrag);
int FsizeDesEintrags(int eintrag);
// The entry that shows a stored value (values outside the list show the nearest end).
int EintragDerFsize(int fsize);

// The opacity list: "transparent" 0, "10%" … "90%", "deckend" 100.
constexpr int kDeckkraftEintraege = 11;
QString DeckkraftEintragText(int eintrag);
int DeckkraftDesEintrags(int eintrag);
// The entry of a stored percentage (rounded to the nearest ten).
int EintragDerDeckkraft(int prozent);

// "In relativen Pfad umwandeln": the path relative to the folder of the
// document's file, with "/" (a stored path with "\\" is read as well).
// An internet address, an empty path, a path that is already relative and
// a document without a file stay as they are.
QString RelativerPfad(const QString &pfad, const QString &dokumentDatei);

// At the end of a drag the moved pair is rounded to the nearest 0.01 of the
// page unless Ctrl is held.
double ZiehpositionAbschliessen(double bruch, bool strg);

} // namespace kalumo
