/*
 * Encodes an RGBA8888 picture as a PNG by cutting its rows into bands that are filtered and
 * raw-deflated on separate threads, then joined into one zlib stream. Each band reads the row just
 * above its first row, so its filters see the same neighbours a single pass would. Every band but
 * the last ends with a full flush so the compressed pieces can simply be appended; the last one
 * finishes the deflate stream. The per-band Adler-32 sums are merged with adler32_combine, and the
 * finished zlib stream is wrapped in IHDR, 64 KiB IDAT chunks and IEND.
 */
#include "document/PngStreifen.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace kalumo {

namespace {

// The PNG filter types of one row.
enum Filter : unsigned char { filterKeiner = 0, filterSub = 1, filterUp = 2, filterMittel = 3, filterPaeth = 4 };
// Bytes of image data per IDAT chunk.
constexpr qsizetype kIdatGroesse = 1 << 16;
// Flag byte of the zlib header for levels 2 to 5 (with a 32 KB window: 0x78).
constexpr unsigned char kZlibKopf0 = 0x78;

// Predicts from left a, up b and upper-left c: p = a + b - c and the neighbour nearest to p wins,
// ties going to a, then b. Example: a = 10, b = 20, c = 15 gives p = 15, distances 5, 5, 0, so c
// (15) is returned.
unsigned char paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Filters one row (n bytes, bpp bytes per pixel) into ziel (1 + n bytes):
// every filter is tried, the one with the smallest sum of the bytes taken as
// signed values wins, as libpng chooses; a filter stops as soon as its sum
// passes the best so far.
void zeileFiltern(const unsigned char *zeile, const unsigned char *vorige, int n, int bpp, unsigned char *ziel,
                  unsigned char *versuch)
{
    // Weighs a byte as the magnitude of its signed value: 3 counts 3, 200 counts 56 (as -56), 128
    // counts 128.
    const auto betrag = [](unsigned char v) { return unsigned(v < 128 ? v : 256 - v); };
    // None is the default winner; its sum is the bar every other filter must beat.
    unsigned long beste = 0;
    // no filter first: its bytes are the row itself
    for (int i = 0; i < n; ++i)
        beste += betrag(zeile[i]);
    ziel[0] = filterKeiner;
    std::memcpy(ziel + 1, zeile, size_t(n));
    // Tries Sub, Up, Average, Paeth in this order; because a win needs a strictly smaller sum, a
    // tie keeps the earlier filter.
    for (int f = filterSub; f <= filterPaeth; ++f) {
        if (!vorige && f != filterSub)
            break; // the first row: Up, Average and Paeth reduce to None and Sub
        unsigned long summe = 0;
        int i = 0;
        switch (f) {
        case filterSub:
            for (; i < bpp; ++i)
                summe += betrag(versuch[i] = zeile[i]);
            // Stops once summe reaches beste; i then stays below n, so the check below rejects
            // this filter without finishing it.
            for (; i < n && summe < beste; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(zeile[i] - zeile[i - bpp]));
            break;
        case filterUp:
            for (; i < n && summe < beste; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(zeile[i] - vorige[i]));
            break;
        case filterMittel:
            for (; i < bpp; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(zeile[i] - vorige[i] / 2));
            for (; i < n && summe < beste; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(zeile[i] - (zeile[i - bpp] + vorige[i]) / 2));
            break;
        default:
            for (; i < bpp; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(zeile[i] - vorige[i]));
            for (; i < n && summe < beste; ++i)
                summe += betrag(versuch[i] = static_cast<unsigned char>(
                                    zeile[i] - paeth(zeile[i - bpp], vorige[i], vorige[i - bpp])));
            break;
        }
        // Only a filter that ran through all n bytes and beat the best so far is copied from
        // versuch into ziel.
        if (i == n && summe < beste) {
            beste = summe;
            ziel[0] = static_cast<unsigned char>(f);
            std::memcpy(ziel + 1, versuch, size_t(n));
        }
    }
}

// One band of rows [von, bis): its filtered bytes live only until they are compressed;
// komprimiert, adler and ok are what the joiner reads.
struct Streifen
{
    int von = 0, bis = 0; // rows
    std::vector<unsigned char> gefiltert;
    QByteArray komprimiert;
    // 1 is the Adler-32 start value, the sum of no bytes.
    uLong adler = 1;
    bool ok = false;
};

void streifenKodieren(const QImage &bild, bool grau, int stufe, bool letzter, Streifen &s)
{
    const int breite = bild.width();
    // Grey rows keep two bytes per pixel, taken from the first channel and alpha of each RGBA
    // pixel.
    const int bpp = grau ? 2 : 4;
    const int n = breite * bpp;
    std::vector<unsigned char> zeile(static_cast<size_t>(n)), vorige(static_cast<size_t>(n)),
        versuch(static_cast<size_t>(n));
    // Each row takes n + 1 bytes: its filter type byte, then the filtered bytes.
    s.gefiltert.resize(size_t(s.bis - s.von) * size_t(n + 1));
    const auto holen = [&](int y, unsigned char *ziel) {
        const uchar *q = bild.constScanLine(y);
        if (!grau) {
            std::memcpy(ziel, q, size_t(n));
            return;
        }
        for (int x = 0; x < breite; ++x) {
            ziel[2 * x] = q[4 * x];
            ziel[2 * x + 1] = q[4 * x + 3];
        }
    };
    // The row above the band is loaded as the previous row so the band's first row filters against
    // it; only row 0 of the picture gets no previous row.
    if (s.von > 0)
        holen(s.von - 1, vorige.data());
    for (int y = s.von; y < s.bis; ++y) {
        holen(y, zeile.data());
        zeileFiltern(zeile.data(), y > 0 ? vorige.data() : nullptr, n, bpp,
                     s.gefiltert.data() + size_t(y - s.von) * size_t(n + 1), versuch.data());
        // The swap turns the current row into the previous one for the next row without copying.
        std::swap(zeile, vorige);
    }
    s.adler = adler32(1L, s.gefiltert.data(), uInt(s.gefiltert.size()));

    z_stream z{};
    // Negative window bits give raw deflate without zlib header or trailer; the caller writes
    // those once for the whole stream.
    if (deflateInit2(&z, stufe, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) != Z_OK)
        return;
    // The 64 bytes beyond deflateBound leave room for the full-flush marker, which deflateBound
    // does not count.
    s.komprimiert.resize(qsizetype(deflateBound(&z, uLong(s.gefiltert.size())) + 64));
    z.next_in = s.gefiltert.data();
    z.avail_in = uInt(s.gefiltert.size());
    z.next_out = reinterpret_cast<Bytef *>(s.komprimiert.data());
    z.avail_out = uInt(s.komprimiert.size());
    // every band but the last ends on a byte boundary, so the next one can follow it
    const int r = deflate(&z, letzter ? Z_FINISH : Z_FULL_FLUSH);
    // A middle band is good only if all input was taken; the last must reach the stream end. A too
    // small buffer leaves ok false and the whole encode empty.
    s.ok = letzter ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0);
    s.komprimiert.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // Frees the filtered bytes early, as only the compressed band and its checksum are still
    // needed.
    s.gefiltert = {};
}

// Appends one PNG chunk: big-endian length, type, data, and a CRC-32 over type and data only,
// which is why anfang marks the type's start.
void chunk(QByteArray &aus, const char *typ, const char *daten, qsizetype n)
{
    char laenge[4];
    qToBigEndian<quint32>(quint32(n), laenge);
    aus.append(laenge, 4);
    const qsizetype anfang = aus.size();
    aus.append(typ, 4);
    aus.append(daten, n);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(aus.constData() + anfang), uInt(n + 4));
    char pruef[4];
    qToBigEndian<quint32>(quint32(crc), pruef);
    aus.append(pruef, 4);
}

} // namespace

QByteArray PngInStreifenKodieren(const QImage &bild, bool grau, int stufe, int faeden)
{
    // Only levels 2 to 5 share the fixed zlib header written below.
    if (bild.isNull() || bild.format() != QImage::Format_RGBA8888 || stufe < 2 || stufe > 5)
        return {};
    const int hoehe = bild.height();
    // At most faeden bands, at least 1, and no more than one per 64 rows: 3000 rows with 8 threads
    // give 8 bands, 100 rows give 1.
    const int anzahl = std::clamp(faeden, 1, std::max(1, hoehe / 64));
    std::vector<Streifen> streifen(static_cast<size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        // Bounds by integer division in 64 bits: 1000 rows in 3 bands give 0-333, 333-666,
        // 666-1000.
        streifen[size_t(i)].von = int(qint64(hoehe) * i / anzahl);
        streifen[size_t(i)].bis = int(qint64(hoehe) * (i + 1) / anzahl);
    }
    std::vector<std::thread> helfer;
    // If starting a thread throws, the threads already running are joined before returning, since
    // destroying a joinable std::thread terminates the program.
    try {
        for (int i = 1; i < anzahl; ++i)
            helfer.emplace_back([&, i] { streifenKodieren(bild, grau, stufe, i == anzahl - 1, streifen[size_t(i)]); });
    } catch (...) {
        for (std::thread &t : helfer)
            t.join();
        return {};
    }
    // Band 0 runs on the calling thread and is the last band only when there is just one.
    streifenKodieren(bild, grau, stufe, anzahl == 1, streifen[0]);
    for (std::thread &t : helfer)
        t.join();

    // the zlib stream: header, the bands, the checksum of all filtered bytes
    QByteArray zlib;
    const unsigned char kopf1 = static_cast<unsigned char>(1 << 6); // "fast" levels
    zlib.append(char(kZlibKopf0));
    // FCHECK makes the two header bytes a multiple of 31: 0x78 * 256 + 64 = 30784 leaves 1, so 30
    // is added and the second byte is 94.
    zlib.append(char(kopf1 + (31 - ((kZlibKopf0 * 256 + kopf1) % 31))));
    uLong adler = 1;
    const uLong zeilenBytes = uLong(bild.width()) * (grau ? 2 : 4) + 1;
    for (const Streifen &s : streifen) {
        if (!s.ok)
            return {};
        zlib += s.komprimiert;
        // Each band's checksum is merged using its filtered length, rows times (width * bytes per
        // pixel + 1).
        adler = adler32_combine(adler, s.adler, z_off_t(zeilenBytes * uLong(s.bis - s.von)));
    }
    char pruef[4];
    qToBigEndian<quint32>(quint32(adler), pruef);
    zlib.append(pruef, 4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char ihdr[13];
    qToBigEndian<quint32>(quint32(bild.width()), ihdr);
    qToBigEndian<quint32>(quint32(hoehe), ihdr + 4);
    ihdr[8] = 8;
    ihdr[9] = grau ? 4 : 6;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    // Reserves the zlib data plus 12 bytes of framing per IDAT chunk and room for signature, IHDR
    // and IEND.
    png.reserve(zlib.size() + zlib.size() / kIdatGroesse * 12 + 64);
    chunk(png, "IHDR", ihdr, 13);
    for (qsizetype pos = 0; pos < zlib.size(); pos += kIdatGroesse)
        chunk(png, "IDAT", zlib.constData() + pos, std::min(kIdatGroesse, zlib.size() - pos));
    chunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace kalumo
