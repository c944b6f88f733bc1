#pragma once
// Images inside the program's files are complete PNG datastreams without a
// length prefix: the reader decodes chunk by chunk up to IEND and leaves the
// device just behind it.
//
// Decoded bitmaps are QImage::Format_RGBA8888 with straight alpha. PNGs of
// colour type 4 and 6 keep their alpha; all others give opaque bitmaps.
// Written PNGs are always colour type 4 (grey pictures) or 6, 8 bits per
// sample, not interlaced, zlib level kPngStufe.
//
// A picture read with datenstromBehalten keeps its datastream for as long as
// its pixels stay untouched (QImage::cacheKey tells), when the stream has the
// form the writer gives such a picture; PngDatenstrom then returns the stored
// bytes instead of encoding the picture again. Pictures the writer encoded
// are remembered likewise (the most recent, within a bound of memory).

#include <QIODevice>
#include <QImage>

namespace kalumo {

// The zlib level of written pictures, with libpng choosing the filter of each
// row. Measured on photos (bench_speichern --stufen): level 4 stores the same
// size as 5 and 6 in about two thirds of the time of 5; levels 1 to 3 are
// faster still but store a sixth more.
constexpr int kPngStufe = 4;

// Largest picture the reader accepts: at most this many pixels per side and
// in all (a 4000 x 3000 photo needs 12 million).
constexpr int kPngMaxSeite = 20000;
constexpr qint64 kPngMaxPixel = 100'000'000;

// Reads one PNG datastream at the current position of geraet. Returns a null
// image (and fehler, if given, names the cause) when the stream is damaged,
// truncated or too large. farbtyp, if given, receives the PNG colour type.
QImage PngLesen(QIODevice &geraet, QString *fehler = nullptr, int *farbtyp = nullptr);
QImage PngLesen(QIODevice &geraet, QString *fehler, int *farbtyp, bool datenstromBehalten);

// Checks one PNG datastream at the current position of geraet without
// decoding it, and leaves the device just behind IEND as PngLesen does:
// the signature, every chunk's length (never beyond the device's end) and
// name, the CRC-32 of the chunks a decoder needs, the header (a size
// within the limits above, a valid kind of pixels), the order (header
// first, a palette before the image data where one is needed, IEND after
// them), the head of the compressed data, and that the data could hold
// the picture at all. It reads in small blocks and allocates nothing that
// depends on the input. What it cannot see is compressed data damaged
// under right checksums: a decoder (PngLesen) refuses that later. Every
// datastream PngLesen reads passes. False with fehler naming the cause;
// groesse gets the picture's size.
bool PngStrukturPruefen(QIODevice &geraet, QSize *groesse = nullptr, QString *fehler = nullptr);

// Writes bild as one PNG datastream; false when the device refuses bytes.
bool PngSchreiben(QIODevice &geraet, const QImage &bild, int stufe = kPngStufe);
// Encodes bild into ziel; false (ziel empty) when it cannot.
bool PngKodieren(const QImage &bild, QByteArray &ziel, int stufe = kPngStufe);

// The stored datastream of bild when it can be written as it is, else empty.
QByteArray GespeicherterDatenstrom(const QImage &bild);
// The datastream the writer stores for bild: the kept one, or newly encoded
// (empty when bild cannot be encoded).
QByteArray PngDatenstrom(const QImage &bild);

// The bitmap in the program's own format (straight RGBA, 8 bits per channel).
QImage AlsRgba(const QImage &bild);

} // namespace kalumo
