// Pictures read from a document keep their stored PNG bytes while they stay
// unchanged, and the writer stores those bytes again; changed, new and
// foreign-form pictures are encoded anew.

#include "document/DokumentDateien.h"
#include "document/PngBild.h"
#include "testhilfen/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <iterator>
#include <vector>

using namespace kalumo;

namespace {

// Whole file contents, empty if the file cannot be opened, used to compare saved documents byte
// for byte.
QByteArray inhaltVon(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes PNG bytes from memory with the program's own reader, so the result can carry the stream
// it was read from.
QImage lesen(const QByteArray &png)
{
    QBuffer b;
    b.setData(png);
    b.open(QIODevice::ReadOnly);
    return PngLesen(b, nullptr, nullptr, true);
}

// Encodes with the program's writer at a chosen zlib level, kPngStufe by default; a failure is
// recorded but the bytes are still returned.
QByteArray eigenesPng(const QImage &bild, int stufe = kPngStufe)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(PngSchreiben(b, bild, stufe));
    return b.data();
}

// Qt's encoder gives forms that the program's writer does not produce, such as palette, 16-bit or
// type 2.
QByteArray qtPng(const QImage &bild)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bild.save(&b, "PNG"));
    return b.data();
}

// The datastream with one more chunk right after IHDR.
QByteArray mitChunk(const QByteArray &png, const char *typ, const QByteArray &daten)
{
    // A chunk is a 4-byte big-endian length, the type, the data and a CRC; mid(4) skips the
    // length, so the CRC covers type and data as PNG requires.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(daten.size()), chunk.data());
    chunk += QByteArray(typ, 4) + daten;
    QByteArray crc(4, '\0');
    const QByteArray geprueft = chunk.mid(4);
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(geprueft.constData()), uInt(geprueft.size()))),
                          crc.data());
    // 33 = 8 signature bytes + IHDR (4 length + 4 type + 13 data + 4 CRC), so the new chunk sits
    // right after IHDR.
    return png.left(33) + chunk + crc + png.mid(33);
}

// An interlaced picture of colour type 6, written with libpng directly.
QByteArray zeilensprungRgba(const QImage &quelle)
{
    // Rows go to libpng unchanged, so they must be 4 bytes per pixel in R, G, B, A order, as the
    // 8-bit RGBA header declares.
    const QImage bild = AlsRgba(quelle);
    QByteArray ziel;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error; the partial output is dropped and an empty array
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Output is appended to ziel through the io pointer; flushing has nothing to do for an
    // in-memory array.
    png_set_write_fn(
        png, &ziel,
        [](png_structp p, png_bytep d, png_size_t n) {
            static_cast<QByteArray *>(png_get_io_ptr(p))->append(reinterpret_cast<const char *>(d), qsizetype(n));
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(bild.width()), png_uint_32(bild.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // With Adam7 libpng returns the number of passes, and each pass needs every row handed over
    // again.
    const int durchgaenge = png_set_interlace_handling(png);
    for (int d = 0; d < durchgaenge; ++d)
        for (int y = 0; y < bild.height(); ++y)
            png_write_row(png, const_cast<png_bytep>(bild.constScanLine(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return ziel;
}

// A colourful picture with translucent pixels.
QImage bunt(int breite, int hoehe, int saat)
{
    // Alpha runs from 192 to 255 (255 minus a value up to 63), so some pixels are translucent;
    // saat shifts the colours so pictures made with different seeds differ.
    QImage b(breite, hoehe, QImage::Format_RGBA8888);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            b.setPixelColor(x, y, QColor((x * 37 + saat) & 0xFF, (y * 11 + saat * 3) & 0xFF, (x * y + saat) & 0xFF,
                                         255 - ((x + y) & 0x3F)));
    return b;
}

QImage grau(int breite, int hoehe)
{
    // Equal red, green and blue with a constant alpha of 200: a grey picture with alpha, which the
    // tests expect the writer to store as colour type 4.
    QImage b(breite, hoehe, QImage::Format_RGBA8888);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            b.setPixelColor(x, y, QColor(x * 9 & 0xFF, x * 9 & 0xFF, x * 9 & 0xFF, 200));
    return b;
}

bool gleichePixel(const QImage &a, const QImage &b)
{
    // Both sides are converted first, and rows are compared over width × 4 bytes only, so line
    // padding and the source format do not matter.
    const QImage x = AlsRgba(a), y = AlsRgba(b);
    if (x.size() != y.size())
        return false;
    for (int z = 0; z < x.height(); ++z)
        if (std::memcmp(x.constScanLine(z), y.constScanLine(z), size_t(x.width()) * 4) != 0)
            return false;
    return true;
}

// Every picture of a document in the order the writer stores them.
std::vector<QImage> bilderVon(const Dokument &d)
{
    // Null pictures are included too, so two documents give lists of equal length that can be
    // compared index by index.
    std::vector<QImage> bilder{d.Kopf.ABLogo};
    for (const auto &zeile : d.Kopf.LueckenTabelle)
        for (const lueckentabellearrtyp &z : zeile)
            bilder.push_back(z.Bild);
    for (const ObjDataTyp &o : d.Objekte) {
        bilder.push_back(o.Bild);
        for (const QImage &a : o.BildAntw)
            bilder.push_back(a);
    }
    bilder.push_back(d.Basisbild);
    return bilder;
}

// A document with pictures in every place the file has for them: the logo,
// object pictures (one grey), multiple-choice picture answers and the base image.
Dokument reichesDokument()
{
    // Each ObjektHinzufuegen call returns the index of the new object, which is used to set its
    // picture.
    Dokument d;
    NeuesDokument(d);
    d.Kopf.titel = QStringLiteral("Bilder überall");
    d.Kopf.ABLogo = bunt(30, 12, 1);
    d.Basisbild = bunt(160, 120, 2);
    const int bild = ObjektHinzufuegen(d, objFixesBild, ebeneTexteUndBilder, QString(), 0, 0, 0.3, 0.3, -1);
    d.Objekte[size_t(bild)].Bild = grau(20, 20);
    const int abfrage = ObjektHinzufuegen(d, objAbfrageBild, ebeneTexteUndBilder, QStringLiteral("Blüte"), 0, 0, 0.6,
                                          0.4, 1);
    d.Objekte[size_t(abfrage)].Bild = bunt(25, 18, 3);
    const int mc = ObjektHinzufuegen(d, objMCFrageBild, ebeneTexteUndBilder, QStringLiteral("Welche?"), 0, 0, 0.5,
                                     0.8, 2);
    ObjDataTyp &o = d.Objekte[size_t(mc)];
    o.Bild = bunt(12, 12, 4);
    // Picture answers with AntwortAnz 3, so three entries of BildAntw are filled and written.
    o.Untertyp = kMCBildantworten;
    o.AntwortAnz = 3;
    for (int i = 0; i < 3; ++i)
        o.BildAntw[size_t(i)] = bunt(8 + i, 8, 10 + i);
    return d;
}

// Each test gets its own temporary folder, and messages go to meldungen so a test can check that
// none appeared.
class Datenstrom : public ::testing::Test
{
protected:
    QString pfad(const char *name) const { return ordner.filePath(QString::fromUtf8(name)); }
    bool schreiben(Dokument &d, const QString &p) { return DokumentSchreiben(d, dienste, p, true); }
    bool lesen(Dokument &d, const QString &p) { return DokumentLesen(d, dienste, p, true); }

    QTemporaryDir ordner;
    SkriptMeldungen meldungen;
    EinfacheDokumentDienste dienste{meldungen};
};

} // namespace

TEST(Png, GelesenerDatenstromBleibtNurInDerFormDesSchreibers)
{
    const QImage farbig = bunt(9, 7, 5);
    struct Fall { const char *name; QByteArray png; bool behalten; };
    // A read stream is kept only when it is already in the writer's form: the writer's own types 6
    // or 4 at any zlib level, even with a text chunk. Gamma, Qt's type 6 holding only grey pixels,
    // type 2, palette, 16-bit and interlaced streams are not kept.
    const Fall faelle[] = {
        {"eigenes Farbbild", eigenesPng(farbig), true},
        {"eigenes Graubild (Typ 4)", eigenesPng(grau(9, 7)), true},
        {"andere zlib-Stufe, gleiche Form", eigenesPng(farbig, 9), true},
        {"mit Text-Chunk", mitChunk(eigenesPng(farbig), "tEXt", QByteArray("Author\0Lehrerin", 15)), true},
        {"mit Gamma-Chunk", mitChunk(eigenesPng(farbig), "gAMA", QByteArray("\0\0\xB1\x8F", 4)), false},
        {"Typ 6 mit nur grauen Pixeln", qtPng(grau(9, 7).convertToFormat(QImage::Format_ARGB32)), false},
        {"Typ 2 ohne Alpha", qtPng(farbig.convertToFormat(QImage::Format_RGB32)), false},
        {"Palette", qtPng(farbig.convertToFormat(QImage::Format_Indexed8)), false},
        {"16 Bit", qtPng(farbig.convertToFormat(QImage::Format_RGBA64)), false},
        {"Zeilensprung", zeilensprungRgba(farbig), false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QImage bild = lesen(f.png);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(GespeicherterDatenstrom(bild), f.behalten ? f.png : QByteArray());
        if (!f.behalten)
            continue;
        // a copy is the same picture; touching the pixels ends the keeping, for both
        QImage kopie = bild;
        // An unchanged copy yields exactly the stored bytes again.
        EXPECT_EQ(PngDatenstrom(kopie), f.png);
        kopie.setPixelColor(0, 0, QColor(1, 2, 3));
        EXPECT_TRUE(GespeicherterDatenstrom(kopie).isEmpty());
        // Changing the copy detaches it, so the original still holds its stream.
        EXPECT_EQ(GespeicherterDatenstrom(bild), f.png);
        // Painting drops the stream as well, and PngDatenstrom then encodes the new pixels, so the
        // red square comes back.
        QPainter maler(&bild);
        maler.fillRect(2, 2, 3, 3, Qt::red);
        maler.end();
        EXPECT_TRUE(GespeicherterDatenstrom(bild).isEmpty());
        EXPECT_EQ(lesen(PngDatenstrom(bild)).pixelColor(3, 3), QColor(Qt::red));
    }
    // a picture nobody read has nothing stored
    EXPECT_TRUE(GespeicherterDatenstrom(bunt(5, 5, 9)).isEmpty());
}

TEST_F(Datenstrom, UnveraendertGespeichertIstEsBytegleich)
{
    Dokument original = reichesDokument();
    // The document is written once so that reading it gives pictures that carry their streams.
    ASSERT_TRUE(schreiben(original, pfad("a.kal")));
    Dokument d;
    ASSERT_TRUE(lesen(d, pfad("a.kal")));
    // moving an object changes its record only; the pictures stay as they were stored
    ASSERT_TRUE(schreiben(d, pfad("b.kal")));
    // Written again without any change, the file is identical byte for byte.
    EXPECT_EQ(inhaltVon(pfad("b.kal")), inhaltVon(pfad("a.kal")));
    for (const QImage &bild : bilderVon(d))
        EXPECT_TRUE(bild.isNull() || !GespeicherterDatenstrom(bild).isEmpty());

    d.Objekte[0].Kx += 0.1;
    ASSERT_TRUE(schreiben(d, pfad("c.kal")));
    const QByteArray a = inhaltVon(pfad("a.kal")), c = inhaltVon(pfad("c.kal"));
    // Moving an object gives a file of the same size but different bytes: only that object's
    // record changed, while the pictures came from their stored streams.
    EXPECT_EQ(a.size(), c.size());
    EXPECT_NE(a, c);
    Dokument zurueck;
    ASSERT_TRUE(lesen(zurueck, pfad("c.kal")));
    EXPECT_DOUBLE_EQ(zurueck.Objekte[0].Kx, d.Objekte[0].Kx);
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

TEST_F(Datenstrom, GeaenderteBilderWerdenMitDenNeuenPixelnGespeichert)
{
    Dokument original = reichesDokument();
    ASSERT_TRUE(schreiben(original, pfad("a.kal")));
    Dokument d;
    ASSERT_TRUE(lesen(d, pfad("a.kal")));
    // drawn into, pixel set, replaced, and a grey picture turned colourful
    {
        QPainter maler(&d.Basisbild);
        maler.fillRect(10, 10, 20, 20, QColor(0, 200, 0));
    }
    d.Kopf.ABLogo.setPixelColor(3, 3, QColor(250, 0, 0, 77));
    // The replacement picture was never read, so it has no stream and must be encoded.
    d.Objekte[1].Bild = bunt(40, 30, 77);
    // Objekte[0] holds the grey picture; a blue pixel makes it colourful, so the stored grey form
    // no longer fits.
    d.Objekte[0].Bild.setPixelColor(5, 5, QColor(0, 0, 255));
    // The expected pixels are captured before writing, so they are compared with what was read
    // back.
    const std::vector<QImage> erwartet = bilderVon(d);
    ASSERT_TRUE(schreiben(d, pfad("b.kal")));

    Dokument zurueck;
    ASSERT_TRUE(lesen(zurueck, pfad("b.kal")));
    const std::vector<QImage> gelesen = bilderVon(zurueck);
    ASSERT_EQ(gelesen.size(), erwartet.size());
    for (size_t i = 0; i < gelesen.size(); ++i)
        EXPECT_TRUE(gleichePixel(gelesen[i], erwartet[i])) << "Bild " << i;
    EXPECT_EQ(zurueck.Basisbild.pixelColor(15, 15), QColor(0, 200, 0));
}

TEST_F(Datenstrom, DokumentEinesAnderenSchreibersWirdMitDenselbenPixelnLesbarGespeichert)
{
    // pictures in forms this writer never makes, as object pictures and base image
    const QImage farbig = bunt(11, 9, 6);
    const QByteArray formen[] = {
        qtPng(farbig.convertToFormat(QImage::Format_Indexed8)),
        qtPng(farbig.convertToFormat(QImage::Format_RGBA64)),
        qtPng(farbig.convertToFormat(QImage::Format_Grayscale8)),
        qtPng(grau(9, 7).convertToFormat(QImage::Format_ARGB32)),
        mitChunk(eigenesPng(farbig), "gAMA", QByteArray("\0\0\xB1\x8F", 4)),
        eigenesPng(farbig, 9), // the writer's form at another level: kept as it is
    };
    // The raw file is a header, an object count, each object followed by its picture bytes, and
    // finally an interlaced base image.
    test::Roh r;
    r.Text("KAL-2.24").Text("|").Text("1.00").Text("Fremd").Text("").Text("");
    r.Int(int(std::size(formen)));
    for (const QByteArray &png : formen) {
        test::MinimalesObjekt(r, objFixesBild, 0.5, 0.5);
        r.Bytes(png);
    }
    r.Bytes(zeilensprungRgba(bunt(64, 48, 8)));
    QFile datei(pfad("fremd.kal"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(r.Daten());
    datei.close();

    Dokument d;
    ASSERT_TRUE(lesen(d, pfad("fremd.kal")));
    const std::vector<QImage> vorher = bilderVon(d);
    ASSERT_TRUE(schreiben(d, pfad("neu.kal")));
    // The stream at another zlib level is already in the writer's form, so it appears unchanged in
    // the new file.
    EXPECT_NE(inhaltVon(pfad("neu.kal")).indexOf(formen[5]), -1);

    Dokument zurueck;
    ASSERT_TRUE(lesen(zurueck, pfad("neu.kal")));
    const std::vector<QImage> nachher = bilderVon(zurueck);
    ASSERT_EQ(nachher.size(), vorher.size());
    for (size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_TRUE(gleichePixel(nachher[i], vorher[i])) << "Bild " << i;
        // now every picture has the writer's form, so the next save keeps it
        EXPECT_TRUE(nachher[i].isNull() || !GespeicherterDatenstrom(nachher[i]).isEmpty()) << "Bild " << i;
    }
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

TEST_F(Datenstrom, VieleNeueBilderLandenJeweilsAmRichtigenObjekt)
{
    // encoded side by side: each picture must still end up at its own object
    Dokument d;
    NeuesDokument(d);
    d.Basisbild = bunt(200, 150, 1);
    const QImage geteilt = bunt(16, 16, 99);
    // Every tenth object shares the same QImage, and ZIndex (i × 7) mod 13 repeats 0 to 12, so the
    // write order differs from the array order.
    for (int i = 0; i < 60; ++i) {
        const int n = ObjektHinzufuegen(d, objFixesBild, ebeneTexteUndBilder, QString(), 0, 0, 0.01 * i, 0.5, -1);
        d.Objekte[size_t(n)].Bild = i % 10 == 0 ? geteilt : bunt(8 + i % 7, 6 + i % 5, i);
        d.Objekte[size_t(n)].ZIndex = (i * 7) % 13; // written in stacking order, not array order
    }
    ZIndexGrenzenAnpassen(d);
    ASSERT_TRUE(schreiben(d, pfad("viele.kal")));
    Dokument zurueck;
    ASSERT_TRUE(lesen(zurueck, pfad("viele.kal")));
    ASSERT_EQ(zurueck.Objekte.size(), d.Objekte.size());
    for (const ObjDataTyp &o : zurueck.Objekte) {
        // Objects are matched by Kx, which is unique per object (0.01 × i) and is compared exactly
        // after the round trip.
        const auto quelle = std::find_if(d.Objekte.begin(), d.Objekte.end(),
                                         [&](const ObjDataTyp &q) { return q.Kx == o.Kx; });
        ASSERT_NE(quelle, d.Objekte.end());
        EXPECT_TRUE(gleichePixel(o.Bild, quelle->Bild)) << o.Kx;
    }
    EXPECT_TRUE(gleichePixel(zurueck.Basisbild, d.Basisbild));
}

// 1300 × 900 with alpha from 128 to 255; the grey version goes through Grayscale8 and back, which
// leaves equal channels and full alpha.
TEST(Png, GrossesBildWirdAufAllenKernenKodiertUndGenauGelesen)
{
    // large enough to be encoded in bands; colourful and grey
    QImage farbig(1300, 900, QImage::Format_RGBA8888);
    for (int y = 0; y < farbig.height(); ++y)
        for (int x = 0; x < farbig.width(); ++x)
            farbig.setPixelColor(x, y, QColor((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF, 255 - (x & 0x7F)));
    const QImage grauBild = farbig.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGBA8888);
    for (const auto &[bild, typ] : {std::pair{farbig, 6}, std::pair{grauBild, 4}}) {
        SCOPED_TRACE(typ);
        QByteArray png;
        ASSERT_TRUE(PngKodieren(bild, png));
        // Byte 25 is the colour type: 8 signature bytes + 4 length + 4 type + 4 width + 4 height +
        // 1 bit depth.
        EXPECT_EQ(int(static_cast<unsigned char>(png.at(25))), typ);
        // the program's reader and Qt's own both read every pixel back
        const QImage gelesen = lesen(png);
        EXPECT_TRUE(gleichePixel(gelesen, bild));
        QImage qt;
        ASSERT_TRUE(qt.loadFromData(png, "PNG"));
        EXPECT_TRUE(gleichePixel(qt.convertToFormat(QImage::Format_RGBA8888), bild));
        // in the writer's own form, so it is kept from now on
        EXPECT_EQ(GespeicherterDatenstrom(gelesen), png);
        // about as small as libpng alone makes it
        const QByteArray einzeln = eigenesPng(bild);
        // Encoding in bands may cost at most 3 % over a single libpng run.
        EXPECT_LT(double(png.size()), double(einzeln.size()) * 1.03);
        // With only one thread the bands and the single run may give the same bytes, so the
        // difference is checked only on more than one core.
        if (QThread::idealThreadCount() > 1) {
            EXPECT_NE(png, einzeln); // the bands, not libpng alone
        }

    }
}
