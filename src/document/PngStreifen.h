#pragma once
// Encoding one large picture on several threads: the rows are filtered as
// libpng filters them (for each row the filter with the smallest sum of
// absolute differences), the filtered bytes are cut into bands, each band is
// deflated on its own thread and ends on a byte boundary (a full flush), and
// the bands follow each other in one zlib stream, whose checksum is put
// together from theirs. The result is an ordinary PNG datastream: IHDR,
// IDAT chunks, IEND.

#include <QByteArray>
#include <QImage>

namespace kalumo {

// Pictures with fewer pixels are not worth the threads.
constexpr qint64 kStreifenAbPixel = 1'000'000;

// Encodes bild (RGBA8888) as colour type 4 when grau, else 6, 8 bits, at the
// zlib level stufe, on up to faeden threads. Empty when it cannot.
QByteArray PngInStreifenKodieren(const QImage &bild, bool grau, int stufe, int faeden);

} // namespace kalumo
