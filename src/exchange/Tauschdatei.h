#pragma once
// Files of the exchange on this computer: the safe name of a downloaded
// document, writing it without ever replacing a file, and the preview
// picture an upload carries.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kalumo {

struct Dokument;

inline constexpr int kDateinameHoechstens = 120;         // characters of a name before " (n).kal"
inline constexpr int kTauschVorschauBreite = 320;        // pixels of the upload's preview picture
inline constexpr char kTauschErsatzname[] = "Dokument.kal";

// A file name from the server reduced to a plain name: the last element of
// any path ("/" and "\" count), no leading dots or blanks, no control
// characters or characters that are not allowed in file names, at most
// kDateinameHoechstens characters, ending in ".kal" (a ".vkd" stays).
// "../../x.kal" → "x.kal"; an empty result → "Dokument.kal".
QString SichererDateiname(const QString &vomServer);

// The first name in ordner that does not exist: name, then "Name (2).kal",
// "Name (3).kal", …
QString FreierDateiname(const QString &ordner, const QString &name);

// Writes bytes into ordner under name (made safe) through a temporary file
// beside it. ersetzen false: a rename that never replaces a file, so an
// existing name gets the next free one ("Name (2).kal"); ersetzen true: the
// file of that name is replaced in one step. The written path, or ""
// (fehler says why).
QString DownloadSchreiben(const QString &ordner, const QString &name, const QByteArray &bytes, QString &fehler,
                          bool ersetzen = false);

// The learning view of the document, kTauschVorschauBreite pixels wide, as PNG.
QByteArray TauschVorschauPng(Dokument &dok, const QString &schriftart);

} // namespace kalumo
