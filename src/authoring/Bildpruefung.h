#pragma once
// The check every editor runs on a picture it inserts: a file that does not
// decode as a picture is refused with a message naming it, and a picture
// wider or higher than 4000 pixels is offered scaled down, so that a phone
// photo does not make a document of a hundred megabytes.

#include "platform/Meldungen.h"

#include <QImage>
#include <QString>

#include <optional>

namespace kalumo {

// The largest width and height a picture keeps when the author accepts the
// offer to scale it down.
constexpr int kBildHoechstmass = 4000;

// Reads the picture file pfad for an editor (the orientation a camera
// stored applied). Nothing when it cannot be read (the error told); a
// picture above kBildHoechstmass is scaled down when the author agrees.
std::optional<QImage> BildPruefen(const QString &pfad, Meldungen &meldungen);

// The same offer for a picture that is already in memory (the clipboard);
// name names it in the question. A null picture is refused with a message.
std::optional<QImage> BildPruefen(const QImage &bild, const QString &name, Meldungen &meldungen);

// The question "... Soll es verkleinert werden?" for a picture of this size.
QString BildVerkleinernFrage(const QString &name, QSize groesse);

} // namespace kalumo
