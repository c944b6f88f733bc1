#pragma once
// Pictures entering an editor, from a file or the clipboard. A file that
// does not decode is refused with a message naming it; a picture larger than
// 4000 x 4000 pixels is offered scaled down, so that a photo does not make a
// document of a hundred megabytes.

#include "platform/Meldungen.h"

#include <QImage>
#include <QString>

#include <optional>

namespace kalumo {

// The largest width and height a picture keeps without the question.
constexpr int kEditorbildGrenze = 4000;

// The picture of a file, checked as EditorbildPruefen does; nothing when the
// file cannot be read as a picture (after the error message).
std::optional<QImage> EditorbildAusDatei(const QString &pfad, Meldungen &m);

// A picture larger than the limit: asks whether to scale it down (keeping
// its proportions); Yes gives the smaller one, No the picture as it is.
// The result is 32-bit with alpha, as documents keep their pictures.
QImage EditorbildPruefen(const QImage &bild, Meldungen &m);

} // namespace kalumo
