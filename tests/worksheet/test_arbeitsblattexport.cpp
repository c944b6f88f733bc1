// Export of a sheet: the choice of the format, the metafiles record by
// record, PDF through pdftotext for every example, printing placement.

#include "document/DokumentDateien.h"
#include "learnview/Lernansichtshilfen.h"
#include "learnview/TextLayouts.h"
#include "platform/Drucker.h"
#include "worksheet/Arbeitsblatt.h"
#include "worksheet/Arbeitsblattexport.h"
#include "worksheet/Metadatei.h"
#include "worksheet/Zeichenliste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

using namespace kalumo;
using namespace kalumo::test;

namespace {

Zeichenliste Beispielblatt(int variante = abLoesungKomplett)
{
    Dokument dok = Seite(870, 609, QColor(200, 230, 255));
    Objekt(dok, objAbfrageBeschriftung, 0.3, 0.3, "Blüte");
    Objekt(dok, objAbfrageBeschriftung, 0.6, 0.6, "Wurzel");
    ArbeitsblattOptionen o;
    o.Variante = variante;
    o.Titel = QStringLiteral("Aufbau einer Blütenpflanze");
    o.Aufgabe = QStringLiteral("Aufgabe: Fülle die freien Felder aus!");
    return ArbeitsblattZeichnen(dok, o);
}

quint32 U32(const QByteArray &d, qsizetype i) { return qFromLittleEndian<quint32>(d.constData() + i); }
quint16 U16(const QByteArray &d, qsizetype i) { return qFromLittleEndian<quint16>(d.constData() + i); }

} // namespace

// Every case goes through ExportformatPruefen, which can rewrite the path as well as pick the
// format. A known extension decides even in upper case, and in the metafile dialog a WMF name is
// still taken as Wmf. A path with no extension gets the extension of the chosen filter, as
// "/t/blatt" becomes "/t/blatt.emf". A PNG name under a metafile filter is refused, as is ".txt"
// under "all files". With an empty filter the extension alone decides.
TEST(Arbeitsblattexport, FormatNachFilterUndEndung)
{
    const QString emf = "Enhanced Metafile (*.emf)", wmf = "Metafile (*.wmf)", png = "PNG-Bild (*.png)",
                  alle = "Alle Dateien (*.*)";
    struct Fall { const char *Pfad; QString Filter; Blattformat Erwartet; const char *Danach; };
    const Fall faelle[] = {
        {"/t/blatt.png", emf, Blattformat::Unbekannt, "/t/blatt.png"},  // refused in the metafile dialog
        {"/t/blatt.PNG", wmf, Blattformat::Unbekannt, "/t/blatt.PNG"},
        {"/t/blatt.WMF", emf, Blattformat::Wmf, "/t/blatt.WMF"},
        {"/t/blatt.emf", emf, Blattformat::Emf, "/t/blatt.emf"},
        {"/t/blatt", emf, Blattformat::Emf, "/t/blatt.emf"},
        {"/t/blatt", png, Blattformat::Png, "/t/blatt.png"},
        {"/t/blatt.png", png, Blattformat::Png, "/t/blatt.png"},
        {"/t/blatt.pdf", alle, Blattformat::Pdf, "/t/blatt.pdf"},
        {"/t/blatt.svg", QString(), Blattformat::Svg, "/t/blatt.svg"},
        {"/t/blatt.txt", alle, Blattformat::Unbekannt, "/t/blatt.txt"},
    };
    // Because pfad is a copy, the rewrite done by ExportformatPruefen can be checked against
    // Danach right after the format.
    for (const Fall &f : faelle) {
        QString pfad = QString::fromUtf8(f.Pfad);
        EXPECT_EQ(ExportformatPruefen(pfad, f.Filter), f.Erwartet) << f.Pfad;
        EXPECT_EQ(pfad, QString::fromUtf8(f.Danach));
    }
    // An unknown format must fail before anything reaches the disk: BlattSchreiben reports the
    // extension message and creates no file.
    QString fehler;
    QTemporaryDir dir;
    EXPECT_FALSE(BlattSchreiben(Beispielblatt(), dir.filePath("x.png"), Blattformat::Unbekannt, "T", &fehler));
    EXPECT_EQ(fehler, "Speichern fehlgeschlagen wegen ungültiger Dateinamenserweiterung.");
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

TEST(Arbeitsblattexport, EnhancedMetafileSatzFuerSatz)
{
    // The record walk below counts texts, so the sheet itself must be kept and not only its bytes.
    const Zeichenliste blatt = Beispielblatt();
    const QByteArray d = EmfErzeugen(blatt, BlattMillimeter(blatt));
    ASSERT_GT(d.size(), 108);
    // The header record comes first and has type 1. The value at byte 40 is a fixed signature, and
    // the value at byte 48 must equal the whole byte count.
    EXPECT_EQ(U32(d, 0), 1u);
    EXPECT_EQ(U32(d, 40), 0x464D4520u);
    EXPECT_EQ(U32(d, 48), quint32(d.size()));
    // the frame is the printed size in 0.01 mm
    EXPECT_EQ(qint32(U32(d, 32)), 16499);
    // Each record begins with its type and its byte size. A record must be at least the 8 bytes of
    // these two fields, a multiple of 4, and inside the data, or the walk stops with a failure.
    qsizetype pos = 0;
    quint32 saetze = 0, texte = 0, letzter = 0;
    while (pos < d.size()) {
        const quint32 typ = U32(d, pos), groesse = U32(d, pos + 4);
        ASSERT_GE(groesse, 8u);
        ASSERT_EQ(groesse % 4, 0u);
        ASSERT_LE(pos + qsizetype(groesse), d.size());
        // Type 84 is the record counted as text here, and there must be exactly one per text of
        // the sheet.
        if (typ == 84)
            ++texte;
        letzter = typ;
        pos += groesse;
        ++saetze;
    }
    // The count stored at byte 52 of the header has to match the records actually walked, and the
    // last record walked must be type 14.
    EXPECT_EQ(saetze, U32(d, 52));
    EXPECT_EQ(letzter, 14u);
    EXPECT_EQ(texte, quint32(blatt.Texte().size()));
}

TEST(Arbeitsblattexport, PlatzierbaresWindowsMetafile)
{
    const Zeichenliste blatt = Beispielblatt();
    const QByteArray d = WmfErzeugen(blatt, BlattMillimeter(blatt));
    ASSERT_GT(d.size(), 40);
    // The 22-byte prefix opens with a fixed four-byte key. Its word at offset 20 must equal the
    // XOR of the ten 16-bit words before it.
    EXPECT_EQ(U32(d, 0), 0x9AC6CDD7u);
    quint16 pruef = 0;
    for (int i = 0; i < 10; ++i)
        pruef ^= U16(d, 2 * i);
    EXPECT_EQ(U16(d, 20), pruef);
    EXPECT_EQ(U16(d, 10), 10000); // the page in tenths of a unit
    // kopf skips that prefix. The size at kopf+6 counts 16-bit words of the rest of the file, so
    // doubling it must give every byte after the prefix.
    const qsizetype kopf = 22;
    EXPECT_EQ(U32(d, kopf + 6) * 2, quint32(d.size() - kopf));
    // Records start 18 bytes after the prefix. Each holds a 32-bit size in words and then a 16-bit
    // function, so the smallest legal record is 3 words (4 + 2 bytes).
    qsizetype pos = kopf + 18;
    quint32 groesster = 0, texte = 0, letzte = 0xFFFF;
    while (pos < d.size()) {
        const quint32 worte = U32(d, pos);
        ASSERT_GE(worte, 3u);
        ASSERT_LE(pos + qsizetype(worte) * 2, d.size());
        letzte = U16(d, pos + 4);
        if (letzte == 0x0A32)
            ++texte;
        groesster = std::max(groesster, worte);
        pos += qsizetype(worte) * 2;
    }
    // After the loop letzte holds the function of the final record, which must be 0. The largest
    // record must equal the maximum stored at kopf+12.
    EXPECT_EQ(letzte, 0u);
    EXPECT_EQ(groesster, U32(d, kopf + 12));
    EXPECT_EQ(texte, quint32(blatt.Texte().size()));
}

TEST(Arbeitsblattexport, SvgUndPngUndSchreibfehler)
{
    const Zeichenliste blatt = Beispielblatt();
    const QByteArray svg = BlattSvg(blatt, "Blatt");
    // The page is 1000 by 1625 units, so a PNG 800 pixels wide is 800 * 1625 / 1000 = 1300 pixels
    // high.
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 1000 1625\""));
    EXPECT_TRUE(svg.contains("Erstellt mit Kalumo."));
    const QImage bild = BlattBild(blatt, 800);
    EXPECT_EQ(bild.size(), QSize(800, 1300));
    EXPECT_EQ(bild.pixelColor(400, 1290), QColor(Qt::white)); // below the footer line: paper
    QString fehler;
    // Writing into a directory that does not exist must fail, with a message that names the full
    // path.
    EXPECT_FALSE(BlattSchreiben(blatt, "/nicht/vorhanden/blatt.pdf", Blattformat::Pdf, "T", &fehler));
    EXPECT_TRUE(fehler.startsWith("Die Datei \"/nicht/vorhanden/blatt.pdf\""));
}

TEST(Arbeitsblattexport, JedesBeispielAlsPdfInAllenVarianten)
{
    // Every example document in the folder is exported. The at-least-8 check makes sure the glob
    // really found the files.
    const QDir ordner(QStringLiteral(KALUMO_BEISPIELE_ORDNER));
    const QStringList dateien = ordner.entryList({"*.kal"}, QDir::Files, QDir::Name);
    ASSERT_GE(dateien.size(), 8);
    QTemporaryDir tmp;
    for (const QString &name : dateien) {
        SkriptMeldungen meldungen;
        EinfacheDokumentDienste dienste(meldungen);
        Dokument dok;
        ASSERT_TRUE(DokumentLesen(dok, dienste, ordner.filePath(name), true)) << name.toStdString();
        // Documents whose text layouts are absent get them rebuilt before drawing, so the answers
        // appear on the sheet.
        if (TextLayoutsFehlen(dok))
            TextLayoutsNeuAufbauen(dok);
        Arbeitsblattzeichner z(dok, {});
        // All four variants from 0 to 3 are exported as PDF. Each one overwrites its own b<v>.pdf
        // in the temporary directory.
        for (int v = 0; v < 4; ++v) {
            ArbeitsblattOptionen o;
            o.Variante = v;
            o.Titel = dok.Kopf.titel;
            o.Aufgabe = dok.Kopf.ABAufgabe;
            const QString pdf = tmp.filePath(QStringLiteral("b%1.pdf").arg(v));
            QString fehler;
            ASSERT_TRUE(BlattSchreiben(z.DrawSheet(o), pdf, Blattformat::Pdf, dok.Kopf.titel, &fehler));
            QProcess p;
            // pdftotext prints the PDF text to stdout ("-"). If the tool is missing or takes more
            // than 30 s, the test stops.
            p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(30000)) << "pdftotext fehlt (poppler-utils)";
            ASSERT_EQ(p.exitCode(), 0);
            // simplified() collapses line breaks and runs of spaces, so a title wrapped across
            // lines still matches its simplified form.
            const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            // the overlay for the transparency holds only the answers
            const bool mitRahmen = v != abLoesungFolie;
            EXPECT_EQ(text.contains(dok.Kopf.titel.simplified()), mitRahmen) << name.toStdString() << " " << v;
            EXPECT_EQ(text.contains("Erstellt mit Kalumo."), mitRahmen) << name.toStdString() << " " << v;
        }
    }
}

namespace {

// The pictures (EMR_STRETCHDIBITS) of an Enhanced Metafile, decoded: 24-bit,
// 8-bit and 8-bit run-length encoded device-independent bitmaps.
struct EmfBild
{
    // The target rectangle in logical units, taken from the record as it stands.
    QRect Ziel;
    // Bits per pixel from the bitmap header: 24 or 8 in the cases decoded.
    int Bits = 0;
    // 0 for plain rows, 1 for run-length encoded 8-bit data.
    quint32 Kompression = 0;
    QImage Bild;
};

// Reads records one after another and decodes only those of type 81. A size below 8 or one running
// past the end stops the walk quietly and keeps what was found so far.
std::vector<EmfBild> EmfBilder(const QByteArray &d)
{
    std::vector<EmfBild> aus;
    qsizetype pos = 0;
    while (pos + 8 <= d.size()) {
        const quint32 typ = U32(d, pos), groesse = U32(d, pos + 4);
        if (groesse < 8 || pos + qsizetype(groesse) > d.size())
            break;
        if (typ == 81) {
            EmfBild b;
            // Within the record, bytes 24 and 28 give the target origin and 72 and 76 its size.
            // Bytes 48 and 56 are offsets from the record start to the bitmap header and to the
            // pixel bits, and byte 60 is the bit count.
            const qint32 x = qint32(U32(d, pos + 24)), y = qint32(U32(d, pos + 28));
            const qsizetype kopf = pos + qsizetype(U32(d, pos + 48)), bits = pos + qsizetype(U32(d, pos + 56));
            const quint32 bitsGroesse = U32(d, pos + 60);
            b.Ziel = QRect(x, y, qint32(U32(d, pos + 72)), qint32(U32(d, pos + 76)));
            const int w = qint32(U32(d, kopf + 4)), h = qint32(U32(d, kopf + 8));
            b.Bits = U16(d, kopf + 14);
            b.Kompression = U32(d, kopf + 16);
            const int farbzahl = int(U32(d, kopf + 32));
            std::vector<QRgb> farben;
            // The colour table holds 4-byte entries after the 40-byte header. Opaque alpha is
            // added so entries compare equal to Format_RGB32 pixels.
            for (int i = 0; i < farbzahl; ++i)
                farben.push_back(0xFF000000u | U32(d, kopf + 40 + 4 * i));
            b.Bild = QImage(w, h, QImage::Format_RGB32);
            // Magenta marks any pixel the decoding never reaches, so a short or broken bitmap
            // fails the comparison with the source picture.
            b.Bild.fill(Qt::magenta);
            const auto *q = reinterpret_cast<const quint8 *>(d.constData() + bits);
            if (b.Bits == 24) {
                // Rows are padded to 4 bytes, so a width of 201 at 24 bits takes 603 bytes,
                // rounded up to 604. Rows are stored bottom up, hence the row h - 1 - zy. The
                // bytes run blue, green, red.
                const int zeile = (w * 3 + 3) / 4 * 4;
                for (int zy = 0; zy < h; ++zy)
                    for (int zx = 0; zx < w; ++zx) {
                        const quint8 *p = q + qsizetype(zy) * zeile + 3 * zx;
                        b.Bild.setPixel(zx, h - 1 - zy, qRgb(p[2], p[1], p[0]));
                    }
            } else if (b.Kompression == 0) {
                const int zeile = (w + 3) / 4 * 4;
                for (int zy = 0; zy < h; ++zy)
                    for (int zx = 0; zx < w; ++zx)
                        b.Bild.setPixel(zx, h - 1 - zy, farben.at(q[qsizetype(zy) * zeile + zx]));
            } else {
                // The data is read as byte pairs. A count above 0 repeats the colour index that
                // follows. After a 0 count, 0 ends the line, 1 ends the picture, and any other
                // value gives that many literal indices.
                int zx = 0, zy = 0;
                qsizetype i = 0;
                while (i + 1 < qsizetype(bitsGroesse)) {
                    const int n = q[i], wert = q[i + 1];
                    i += 2;
                    if (n > 0) {
                        for (int k = 0; k < n; ++k)
                            b.Bild.setPixel(zx++, h - 1 - zy, farben.at(wert));
                    } else if (wert == 0) {
                        zx = 0;
                        ++zy;
                    } else if (wert == 1) {
                        break;
                    } else {
                        for (int k = 0; k < wert; ++k)
                            b.Bild.setPixel(zx++, h - 1 - zy, farben.at(q[i + k]));
                        // Literal stretches are padded to an even length, so a stretch of 3
                        // indices uses 4 bytes.
                        i += wert + (wert % 2);
                    }
                }
            }
            aus.push_back(b);
        }
        pos += groesse;
    }
    return aus;
}

// A sheet of one picture, placed at ziel (page units).
Zeichenliste Bildblatt(const QImage &bild, const QRectF &ziel)
{
    Zeichenliste l;
    // The painter's drawing is recorded into l through aufnahme. The painter is ended explicitly
    // so the recording is complete before the list is returned.
    Zeichenaufnahme aufnahme(l);
    QPainter p(&aufnahme);
    p.drawImage(ziel, bild);
    p.end();
    return l;
}

} // namespace

// Pictures in a metafile: what is only white is left out, white margins are
// cut off, a picture of few colours goes as 8 bits (run-length encoded when
// shorter) without changing a pixel, and none is larger than it prints at
// 300 dpi.
TEST(Arbeitsblattexport, MetadateiBilderSparsamUndUnveraendert)
{
    // all white: no picture record at all
    QImage weiss(400, 300, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    // The 400 by 300 page units are drawn onto a page of 165 by 268 mm, the same millimetre size
    // used for every picture in this test.
    EXPECT_TRUE(EmfBilder(EmfErzeugen(Bildblatt(weiss, QRectF(0, 0, 400, 300)), QSizeF(165, 268))).empty());

    // a drawing of four colours on a white margin
    QImage zeichnung(300, 200, QImage::Format_RGB32);
    zeichnung.fill(Qt::white);
    {
        QPainter p(&zeichnung);
        p.fillRect(QRect(50, 40, 200, 120), QColor(200, 230, 255));
        p.fillRect(QRect(60, 50, 3, 100), Qt::black);
        for (int x = 100; x < 240; x += 2)
            p.fillRect(QRect(x, 60, 1, 1), Qt::red);   // single pixels: literal stretches
    }
    // 300 x 200 pixels on 600 x 400 page units (99 x 66 mm): below 300 dpi, kept
    const QByteArray emf = EmfErzeugen(Bildblatt(zeichnung, QRectF(100, 100, 600, 400)), QSizeF(165, 268));
    // Exactly one picture record must appear. It is 8-bit RLE and, pixel for pixel, the inner 200
    // by 120 area, because the white margins of 50 and 40 pixels were cut off.
    const std::vector<EmfBild> bilder = EmfBilder(emf);
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0].Bits, 8);
    EXPECT_EQ(bilder[0].Kompression, 1u);   // BI_RLE8
    EXPECT_EQ(bilder[0].Bild, zeichnung.copy(50, 40, 200, 120));
    // the target shrank with the cut margins: 50 pixels are 100 page units, 1000 logical units
    EXPECT_EQ(bilder[0].Ziel, QRect(2000, 1800, 4000, 2400));
    EXPECT_LT(emf.size(), 30000);

    // a photo of many colours, large, on a small target: 24 bits at 300 dpi
    QImage foto(2000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x)
            foto.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 200));
    // 200 page units of a 1000-unit page printed 165 mm wide: 33 mm, 390 pixels at 300 dpi
    const std::vector<EmfBild> klein =
        EmfBilder(EmfErzeugen(Bildblatt(foto, QRectF(0, 0, 200, 100)), QSizeF(165, 268)));
    // The 100 page units of height print as 16.5 mm, about 195 pixels at 300 dpi, hence the bound
    // of 196.
    ASSERT_EQ(klein.size(), 1u);
    EXPECT_EQ(klein[0].Bits, 24);
    EXPECT_LE(klein[0].Bild.width(), 390);
    EXPECT_GE(klein[0].Bild.width(), 385);
    EXPECT_LE(klein[0].Bild.height(), 196);

    // the WMF holds the same picture
    const QByteArray wmf = WmfErzeugen(Bildblatt(zeichnung, QRectF(100, 100, 600, 400)), QSizeF(165, 268));
    EXPECT_LT(wmf.size(), 30000);
    // A 40-byte piece of the EMF, taken from the marker bytes onwards, must appear unchanged in
    // the WMF, so both files carry the same bitmap.
    EXPECT_TRUE(wmf.contains(emf.mid(emf.indexOf(QByteArray::fromHex("28000000c8000000")), 40)));
}

// The metafiles of every example stay small: under 300 KB without a photo,
// under 1.5 MB with one.
TEST(Arbeitsblattexport, MetadateienJedesBeispielsKlein)
{
    const QDir ordner(QStringLiteral(KALUMO_BEISPIELE_ORDNER));
    for (const QString &name : ordner.entryList({"*.kal"}, QDir::Files, QDir::Name)) {
        SkriptMeldungen meldungen;
        EinfacheDokumentDienste dienste(meldungen);
        Dokument dok;
        ASSERT_TRUE(DokumentLesen(dok, dienste, ordner.filePath(name), true)) << name.toStdString();
        if (TextLayoutsFehlen(dok))
            TextLayoutsNeuAufbauen(dok);
        // A base picture larger than 100 by 100 pixels counts as a photo and raises the size limit
        // from 300 KB to 1.5 MB.
        const bool foto = !dok.Basisbild.isNull() && dok.Basisbild.width() * dok.Basisbild.height() > 100 * 100;
        const qsizetype grenze = foto ? 1536 * 1024 : 300 * 1024;
        Arbeitsblattzeichner z(dok, {});
        for (int v = 0; v < 4; ++v) {
            ArbeitsblattOptionen o;
            o.Variante = v;
            o.Titel = dok.Kopf.titel;
            o.Aufgabe = dok.Kopf.ABAufgabe;
            const Zeichenliste blatt = z.DrawSheet(o);
            const qsizetype emf = EmfErzeugen(blatt, BlattMillimeter(blatt)).size();
            const qsizetype wmf = WmfErzeugen(blatt, BlattMillimeter(blatt)).size();
            EXPECT_LT(emf, grenze) << name.toStdString() << " " << v;
            EXPECT_LT(wmf, grenze) << name.toStdString() << " " << v;
            // The sizes are printed for every example and variant, so growth can be followed even
            // when the limits hold.
            std::printf("%s %d: EMF %lld, WMF %lld\n", name.toUtf8().constData(), v, (long long)emf, (long long)wmf);
        }
    }
}

TEST(Drucklage, RaenderInnerhalbDesUnbedruckbarenRandes)
{
    // DruckRechteck scales the placement by 100 and subtracts the offset. For example, 2.2 and 1.4
    // minus (50, 40) give 220 - 50 = 170 and 140 - 40 = 100.
    struct Fall { Drucklage Lage; QPointF Versatz; QRectF Erwartet; };
    const Fall faelle[] = {
        {{2.2, 1.4, 16.5, 26.8}, {0, 0}, {220, 140, 1650, 2680}},
        {{2.2, 1.4, 16.5, 26.8}, {50, 40}, {170, 100, 1650, 2680}},
        {{0.3, 0.2, 10, 5}, {50, 40}, {0, 0, 1000, 500}}, // clamped at the border
    };
    // In the third case 30 - 50 and 20 - 40 would fall below zero, so the origin is held at 0,
    // while the size (10 by 5 becomes 1000 by 500) is left alone.
    for (const Fall &f : faelle)
        EXPECT_EQ(DruckRechteck(f.Lage, f.Versatz), f.Erwartet);
    // Landscape swaps the standard left and top margins and the width and height of portrait.
    EXPECT_EQ(StandardDrucklage(true), QRectF(1.4, 2.2, 26.8, 16.5));
    EXPECT_EQ(StandardDrucklage(false), QRectF(2.2, 1.4, 16.5, 26.8));
}
