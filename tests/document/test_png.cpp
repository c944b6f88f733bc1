/*
 * Tests the PNG reader, writer and structure check together. Helpers encode a QImage with Qt's own
 * PNG writer, or an interlaced picture with libpng directly, and feed the bytes through PngLesen,
 * which decodes to RGBA8888 and reports the colour type, and through PngStrukturPruefen, which
 * checks the chunks without decoding and reports the size. The tests cover each colour type and
 * both bit depths, interlacing, the writer's choice of colour type 6 or 4, and where reading
 * stops. A table of damaged files must be refused by both with an error text, and two more cases
 * show where the two agree or part ways.
 */
#include "document/PngBild.h"
#include "testhilfen/Fixtures.h"

#include <QBuffer>
#include <QtEndian>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <vector>

using namespace kalumo;

namespace {

// The EXPECT only records a failed save; the (then empty) bytes are still returned and the calling
// test goes on.
QByteArray alsPng(const QImage &bild)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bild.save(&b, "PNG"));
    return b.data();
}

QImage lesen(const QByteArray &daten, int *farbtyp = nullptr, QString *fehler = nullptr)
{
    QBuffer b;
    b.setData(daten);
    b.open(QIODevice::ReadOnly);
    return PngLesen(b, fehler, farbtyp);
}

// The structure check alone; the size it found (invalid when refused).
QSize pruefen(const QByteArray &daten, QString *fehler = nullptr)
{
    QBuffer b;
    b.setData(daten);
    b.open(QIODevice::ReadOnly);
    QSize groesse;
    return PngStrukturPruefen(b, &groesse, fehler) ? groesse : QSize();
}

// Offset 25 follows from the PNG layout: an 8-byte signature, then IHDR's 4-byte length and 4-byte
// type, then width at 16, height at 20, bit depth at 24 and colour type at 25.
int ihdrFarbtyp(const QByteArray &png)
{
    return static_cast<unsigned char>(png.at(25));
}

// An interlaced 8-bit RGB picture, written with libpng directly.
QByteArray interlacedRgb(int w, int h)
{
    // The write callback below reaches this struct through libpng's io pointer and appends every
    // block libpng emits to it.
    struct Ziel { QByteArray daten; } ziel;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> zeile(size_t(w) * 3);
    // libpng reports errors by a longjmp to here; the structs are freed and an empty array is
    // returned, which the test asserts against.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &ziel,
        [](png_structp p, png_bytep d, png_size_t n) {
            static_cast<Ziel *>(png_get_io_ptr(p))->daten.append(reinterpret_cast<const char *>(d), qsizetype(n));
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // png_set_interlace_handling returns the number of passes, seven for Adam7; each pass is given
    // all h full rows, and libpng takes from each row the pixels that pass needs.
    const int durchgaenge = png_set_interlace_handling(png);
    for (int d = 0; d < durchgaenge; ++d)
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Each channel is derived from the coordinates and cut to a byte, so a pixel
                // placed in the wrong pass shows up; for example pixel (12, 10) becomes (84, 50,
                // 6).
                zeile[size_t(x) * 3] = png_byte(x * 7);
                zeile[size_t(x) * 3 + 1] = png_byte(y * 5);
                zeile[size_t(x) * 3 + 2] = png_byte(x ^ y);
            }
            png_write_row(png, zeile.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return ziel.daten;
}

QRgb pixel(const QImage &rgba, int x, int y)
{
    // Assumes four bytes per pixel in R, G, B, A order, which holds for the RGBA8888 pictures the
    // reader returns.
    const uchar *p = rgba.constScanLine(y) + x * 4;
    return qRgba(p[0], p[1], p[2], p[3]);
}

} // namespace

TEST(Png, JedeFarbartWirdGelesen_AlphaNurBeiTyp4Und6)
{
    QImage grau(5, 4, QImage::Format_Grayscale8);
    grau.fill(QColor(90, 90, 90));
    QImage rgb(5, 4, QImage::Format_RGB32);
    rgb.fill(QColor(10, 20, 30));
    QImage palette(5, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(200, 100, 50, 0), qRgba(1, 2, 3, 255)}); // written with a tRNS chunk
    palette.fill(0);
    QImage rgba(5, 4, QImage::Format_ARGB32);
    rgba.fill(QColor(10, 20, 30, 40));
    QImage grau16(5, 4, QImage::Format_Grayscale16);
    grau16.fill(QColor(200, 200, 200));
    QImage rgba64(5, 4, QImage::Format_RGBA64);
    rgba64.fill(QColor(250, 5, 60, 128));

    struct Fall { const char *name; QImage bild; int typ; QRgb erwartet; };
    // Alpha is expected to survive only for types 4 and 6: the palette's entry 0 has alpha 0 but
    // is expected back with 255, and the 16-bit samples are expected reduced to the 8-bit values
    // they were filled with.
    const Fall faelle[] = {
        {"grau", grau, 0, qRgba(90, 90, 90, 255)},
        {"rgb", rgb, 2, qRgba(10, 20, 30, 255)},
        {"palette mit tRNS", palette, 3, qRgba(200, 100, 50, 255)},
        {"rgba", rgba, 6, qRgba(10, 20, 30, 40)},
        {"grau 16 bit", grau16, 0, qRgba(200, 200, 200, 255)},
        {"rgba 16 bit", rgba64, 6, qRgba(250, 5, 60, 128)},
    };
    for (const Fall &f : faelle) {
        const QByteArray png = alsPng(f.bild);
        // The colour type Qt chose is asserted first, so each case really exercises the type it
        // names.
        ASSERT_EQ(ihdrFarbtyp(png), f.typ) << f.name;
        int typ = -1;
        const QImage b = lesen(png, &typ);
        ASSERT_FALSE(b.isNull()) << f.name;
        EXPECT_EQ(typ, f.typ);
        EXPECT_EQ(b.format(), QImage::Format_RGBA8888);
        EXPECT_EQ(b.size(), QSize(5, 4));
        EXPECT_EQ(pixel(b, 4, 3), f.erwartet) << f.name;
        // The structure check must report the same size as the decoded picture.
        EXPECT_EQ(pruefen(png), QSize(5, 4)) << f.name;
    }
}

TEST(Png, GrauMitAlphaWirdGelesen)
{
    // colour type 4 as our writer makes it for grey pictures
    QImage b = test::Farbbild(3, 3, QColor(77, 77, 77, 99));
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PngSchreiben(puffer, b));
    // A grey picture with alpha must come out as colour type 4.
    ASSERT_EQ(ihdrFarbtyp(puffer.data()), 4);
    EXPECT_EQ(pixel(lesen(puffer.data()), 1, 1), qRgba(77, 77, 77, 99));
}

TEST(Png, ZeilensprungBilderWerdenVollstaendigGelesen)
{
    const QByteArray png = interlacedRgb(13, 11);
    ASSERT_FALSE(png.isEmpty());
    const QImage b = lesen(png);
    ASSERT_EQ(b.size(), QSize(13, 11));
    EXPECT_EQ(pruefen(png), QSize(13, 11));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(pixel(b, x, y), qRgba(x * 7 & 0xFF, y * 5 & 0xFF, x ^ y, 255)) << x << "," << y;
}

TEST(Png, SchreibenErgibtTyp6OderTyp4UndBehaeltJedenPixel)
{
    QImage bunt(7, 5, QImage::Format_RGBA8888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            bunt.setPixelColor(x, y, QColor(x * 30, y * 40, 200, (x * y * 17) & 0xFF));
    QImage grau(7, 5, QImage::Format_RGBA8888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            grau.setPixelColor(x, y, QColor(x * 30, x * 30, x * 30, 255 - y));
    // RGB32 carries no alpha, yet the expected colour type is still 6.
    const QImage opakRgb32 = bunt.convertToFormat(QImage::Format_RGB32); // no alpha: still written with alpha

    for (const auto &[bild, typ] : {std::pair{bunt, 6}, std::pair{grau, 4}, std::pair{opakRgb32, 6}}) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(PngSchreiben(puffer, bild));
        EXPECT_EQ(ihdrFarbtyp(puffer.data()), typ);
        const QImage zurueck = lesen(puffer.data());
        // Each row of the result is compared byte for byte, width times four, with the input
        // converted by AlsRgba, so every colour and alpha value must come back unchanged.
        const QImage vorher = AlsRgba(bild);
        ASSERT_EQ(zurueck.size(), vorher.size());
        for (int y = 0; y < vorher.height(); ++y)
            EXPECT_EQ(memcmp(zurueck.constScanLine(y), vorher.constScanLine(y), size_t(vorher.width()) * 4), 0);
    }
}

TEST(Png, LesenEndetGenauNachIend)
{
    const QByteArray png = alsPng(test::Farbbild(6, 6, Qt::blue));
    QBuffer b;
    // Bytes after IEND must stay unread: the reader has to stop exactly at the end of the PNG.
    b.setData(png + QByteArray("REST"));
    b.open(QIODevice::ReadOnly);
    ASSERT_FALSE(PngLesen(b).isNull());
    EXPECT_EQ(b.pos(), png.size());
    EXPECT_EQ(b.readAll(), QByteArray("REST"));
    // the structure check stops there too
    b.seek(0);
    ASSERT_TRUE(PngStrukturPruefen(b));
    EXPECT_EQ(b.pos(), png.size());
}

TEST(Png, BeschaedigteDatenWerdenAbgelehnt)
{
    const QByteArray gut = alsPng(test::Farbbild(20, 20, Qt::green));
    // IHDR claims a huge picture; the few stored bytes could never hold it
    QByteArray riesig = gut;
    // Width sits at 16 and height at 20; the CRC covers IHDR's type and 13 data bytes, 17 bytes
    // from offset 12, and is stored at 29, so the chunk itself stays consistent.
    qToBigEndian<quint32>(20000, riesig.data() + 16);
    qToBigEndian<quint32>(20000, riesig.data() + 20);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(riesig.constData() + 12), 17));
    qToBigEndian<quint32>(crc, riesig.data() + 29);
    QByteArray crcFalsch = gut;
    // Byte 30 lies within IHDR's checksum, which occupies bytes 29 to 32.
    crcFalsch[30] = char(crcFalsch[30] ^ 0x55);
    QByteArray zuGross = gut;
    // Only the width is raised, one past kPngMaxSeite; the checksum is left as it was.
    qToBigEndian<quint32>(kPngMaxSeite + 1, zuGross.data() + 16);
    // a chunk's content changed and its checksum made to fit: IHDR (at 8),
    // the first IDAT, or a chunk inserted after IHDR
    const qsizetype idat = gut.indexOf("IDAT") - 4;
    // Takes the PNG by value, recomputes the CRC over type and data, laenge plus 4 bytes from
    // chunk plus 4, and stores it right after the data.
    const auto neuePruefsumme = [](QByteArray png, qsizetype chunk) {
        const quint32 laenge = qFromBigEndian<quint32>(png.constData() + chunk);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + chunk + 4), laenge + 4));
        qToBigEndian<quint32>(crc, png.data() + chunk + 8 + laenge);
        return png;
    };
    const auto geaendert = [&](qsizetype pos, char wert, qsizetype chunk) {
        QByteArray png = gut;
        png[pos] = wert;
        return neuePruefsumme(png, chunk);
    };
    // Builds a zero-filled chunk of the given type and length and inserts it at 33, directly after
    // IHDR (8 plus 25 bytes), with a checksum that fits.
    const auto eingefuegt = [&](const QByteArray &art, quint32 laenge) {
        QByteArray chunk(12 + laenge, '\0');
        qToBigEndian<quint32>(laenge, chunk.data());
        chunk.replace(4, 4, art);
        QByteArray png = gut;
        return neuePruefsumme(png.insert(33, chunk), 33);
    };
    // Signature and IHDR followed only by the final 12 bytes, the IEND chunk, so no IDAT at all.
    QByteArray ohneDaten = gut.left(33);
    ohneDaten += gut.right(12);
    QByteArray langerChunk = gut.left(33);
    // A length of 0x7FFFFFF0 and the type IDAT, with no data, checksum or further chunks behind
    // them.
    langerChunk += QByteArray("\x7f\xff\xff\xf0IDAT", 8);

    struct Fall { const char *name; QByteArray daten; };
    const Fall faelle[] = {
        {"leer", QByteArray()},
        {"keine Signatur", QByteArray("GIF89a.....")},
        {"nur Signatur", gut.left(8)},
        {"abgeschnitten im IHDR", gut.left(20)},
        {"abgeschnitten in IDAT", gut.left(gut.size() - 20)},
        {"ohne IEND", gut.left(gut.size() - 12)},
        {"Prüfsumme falsch", crcFalsch},
        {"riesig behauptet", riesig},
        {"breiter als erlaubt", zuGross},
        {"Bittiefe 3", geaendert(24, 3, 8)},
        {"Farbart 5", geaendert(25, 5, 8)},
        {"Zeilensprung 2", geaendert(28, 2, 8)},
        {"zlib-Kopf falsch", geaendert(idat + 8, char(0x79), idat)},
        {"unbekannter kritischer Chunk", eingefuegt("ABCD", 4)},
        {"Chunkname mit Ziffer", eingefuegt("ab1d", 0)},
        {"ohne Bilddaten", ohneDaten},
        {"Chunk länger als die Daten", langerChunk},
    };
    for (const Fall &f : faelle) {
        QString fehler;
        EXPECT_TRUE(lesen(f.daten, nullptr, &fehler).isNull()) << f.name;
        EXPECT_FALSE(fehler.isEmpty()) << f.name;
        // the structure check refuses each of them too, without decoding
        fehler.clear();
        EXPECT_FALSE(pruefen(f.daten, &fehler).isValid()) << f.name;
        EXPECT_FALSE(fehler.isEmpty()) << f.name;
    }
    // what it cannot see: damaged compressed data (here a block of the
    // reserved kind) under a right checksum
    const QByteArray verdorben = geaendert(idat + 10, char(0xff), idat);
    EXPECT_TRUE(lesen(verdorben).isNull());
    EXPECT_EQ(pruefen(verdorben), QSize(20, 20));
    // an ancillary chunk with a wrong checksum is skipped by both
    QByteArray text = eingefuegt("tEXt", 3);
    // The chunk's 3 data bytes start at 33 plus 8, so this flips a bit in the first checksum byte;
    // a lower-case first letter marks tEXt as ancillary.
    text[33 + 8 + 3] = char(text[33 + 8 + 3] ^ 1);
    EXPECT_FALSE(lesen(text).isNull());
    EXPECT_EQ(pruefen(text), QSize(20, 20));
}
