#include "document/PngBild.h"
#include "document/PngStreifen.h"

#include <QBuffer>
#include <QThread>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kalumo {

namespace {

// Deflate cannot shrink data by more than about 1032:1, so a picture whose raw
// rows would need more than this many bytes per stored byte is a lie.
constexpr qint64 kMaxKompression = 1100;

struct Lesekontext
{
    QIODevice *geraet;
    qint64 rest;
    const char *fehler;
    QByteArray *mitschnitt; // every byte of the datastream, when the stream is to be kept
    uchar *pixel;           // the decoded rows (malloc), owned by the caller
};

void leseRueckruf(png_structp png, png_bytep ziel, png_size_t n)
{
    auto *k = static_cast<Lesekontext *>(png_get_io_ptr(png));
    if (qint64(n) > k->rest) {
        k->fehler = "Bilddaten enden vorzeitig";
        png_error(png, "truncated");
    }
    png_size_t gelesen = 0;
    while (gelesen < n) {
        const qint64 r = k->geraet->read(reinterpret_cast<char *>(ziel) + gelesen, qint64(n - gelesen));
        if (r <= 0) {
            k->fehler = "Bilddaten können nicht gelesen werden";
            png_error(png, "read");
        }
        gelesen += png_size_t(r);
    }
    if (k->mitschnitt)
        k->mitschnitt->append(reinterpret_cast<const char *>(ziel), qsizetype(n));
    k->rest -= qint64(n);
}

void fehlerRueckruf(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void warnungRueckruf(png_structp, png_const_charp) {}

// Everything between setjmp and the end of decoding lives here and holds
// only plain values, so that a longjmp out of libpng skips no destructor.
bool dekodieren(png_structp png, png_infop info, Lesekontext *k, QSize *groesse, int *farbtyp)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_read_info(png, info);
    png_uint_32 breite = 0, hoehe = 0;
    int tiefe = 0, typ = 0, zeilensprung = 0;
    png_get_IHDR(png, info, &breite, &hoehe, &tiefe, &typ, &zeilensprung, nullptr, nullptr);
    *farbtyp = typ;

    if (breite == 0 || hoehe == 0 || breite > png_uint_32(kPngMaxSeite) || hoehe > png_uint_32(kPngMaxSeite)
        || qint64(breite) * qint64(hoehe) > kPngMaxPixel) {
        k->fehler = "Bild ist zu groß";
        return false;
    }
    const qint64 rohZeile = qint64(png_get_rowbytes(png, info)) + 1;
    if (rohZeile * qint64(hoehe) > (k->rest + 64) * kMaxKompression) {
        k->fehler = "Bilddaten sind unvollständig";
        return false;
    }

    if (tiefe == 16)
        png_set_strip_16(png);
    if (typ == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (typ == PNG_COLOR_TYPE_GRAY && tiefe < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (typ == PNG_COLOR_TYPE_GRAY || typ == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    const bool mitAlpha = (typ == PNG_COLOR_TYPE_GRAY_ALPHA || typ == PNG_COLOR_TYPE_RGB_ALPHA);
    const bool paletteMitTransparenz = typ == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS);
    if (!mitAlpha && !paletteMitTransparenz)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int durchgaenge = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(breite) * 4) {
        k->fehler = "Bildformat wird nicht unterstützt";
        return false;
    }

    const qsizetype zeilenLaenge = qsizetype(breite) * 4;
    k->pixel = static_cast<uchar *>(std::malloc(size_t(zeilenLaenge) * hoehe));
    if (!k->pixel) {
        k->fehler = "Nicht genug Speicher für das Bild";
        return false;
    }
    *groesse = QSize(int(breite), int(hoehe));
    uchar *bits = k->pixel;
    for (int d = 0; d < durchgaenge; ++d)
        for (png_uint_32 y = 0; y < hoehe; ++y)
            png_read_row(png, bits + qsizetype(y) * zeilenLaenge, nullptr);
    png_read_end(png, nullptr);

    if (paletteMitTransparenz) {
        // only grey-alpha and RGBA pictures are drawn translucent
        for (png_uint_32 y = 0; y < hoehe; ++y) {
            uchar *z = bits + qsizetype(y) * zeilenLaenge;
            for (png_uint_32 x = 0; x < breite; ++x)
                z[x * 4 + 3] = 0xFF;
        }
    }
    return true;
}

struct Schreibkontext
{
    QIODevice *geraet;
    bool fehler;
};

void schreibRueckruf(png_structp png, png_bytep daten, png_size_t n)
{
    auto *k = static_cast<Schreibkontext *>(png_get_io_ptr(png));
    if (k->geraet->write(reinterpret_cast<const char *>(daten), qint64(n)) != qint64(n)) {
        k->fehler = true;
        png_error(png, "write");
    }
}

void leerRueckruf(png_structp) {}

bool kodieren(png_structp png, png_infop info, const QImage *bild, bool grau, png_bytep zeilenPuffer, int stufe)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int breite = bild->width();
    const int hoehe = bild->height();
    png_set_IHDR(png, info, png_uint_32(breite), png_uint_32(hoehe), 8,
                 grau ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, stufe);
    png_write_info(png, info);
    for (int y = 0; y < hoehe; ++y) {
        const uchar *z = bild->constScanLine(y);
        if (grau) {
            for (int x = 0; x < breite; ++x) {
                zeilenPuffer[2 * x] = z[4 * x];
                zeilenPuffer[2 * x + 1] = z[4 * x + 3];
            }
            png_write_row(png, zeilenPuffer);
        } else {
            png_write_row(png, const_cast<png_bytep>(z));
        }
    }
    png_write_end(png, nullptr);
    return true;
}

bool istGrau(const QImage &bild)
{
    for (int y = 0; y < bild.height(); ++y) {
        const uchar *z = bild.constScanLine(y);
        for (int x = 0; x < bild.width(); ++x, z += 4)
            if (z[0] != z[1] || z[1] != z[2])
                return false;
    }
    return true;
}


// ---- kept datastreams ----
//
// A decoded picture lives in a buffer of its own; when the last QImage on it
// goes, Qt calls bildFreigeben. While it lives, its cacheKey stays the key
// it had after decoding exactly as long as no one touched its pixels (every
// non-const access to them gives the picture a new key). So the datastream
// is kept beside the key, and a writer that finds the same key again may
// write the stored bytes instead of encoding the pixels once more.

struct Bildpuffer
{
    uchar *pixel = nullptr;
    qint64 schluessel = 0; // cacheKey of the picture after decoding; 0 = nothing kept
};

// Datastreams the writer encoded itself, for pictures that were not read
// from a file; the newest first, together at most this many bytes.
constexpr qsizetype kKodiertMaxBytes = 128 * 1024 * 1024;

class Datenstroeme
{
public:
    static Datenstroeme &Alle()
    {
        static Datenstroeme *d = new Datenstroeme; // outlives every picture, even at exit
        return *d;
    }

    void Merken(qint64 schluessel, const QByteArray &png)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_gelesen[schluessel] = png;
    }
    void Vergessen(qint64 schluessel)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_gelesen.erase(schluessel);
    }
    void KodiertMerken(qint64 schluessel, const QByteArray &png)
    {
        if (png.size() > kKodiertMaxBytes / 2)
            return;
        std::lock_guard<std::mutex> sperre(m_mutex);
        if (m_kodiertIndex.count(schluessel))
            return;
        m_kodiert.emplace_front(schluessel, png);
        m_kodiertIndex[schluessel] = m_kodiert.begin();
        m_kodiertBytes += png.size();
        while (m_kodiertBytes > kKodiertMaxBytes && !m_kodiert.empty()) {
            m_kodiertBytes -= m_kodiert.back().second.size();
            m_kodiertIndex.erase(m_kodiert.back().first);
            m_kodiert.pop_back();
        }
    }
    // The stored datastream of the picture with this key; eigen when this
    // writer encoded it (then it has the writer's form in any case).
    QByteArray Finden(qint64 schluessel, bool *eigen)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        *eigen = false;
        if (const auto g = m_gelesen.find(schluessel); g != m_gelesen.end())
            return g->second;
        if (const auto k = m_kodiertIndex.find(schluessel); k != m_kodiertIndex.end()) {
            *eigen = true;
            return k->second->second;
        }
        return {};
    }

private:
    std::mutex m_mutex;
    std::unordered_map<qint64, QByteArray> m_gelesen;
    std::list<std::pair<qint64, QByteArray>> m_kodiert;
    std::unordered_map<qint64, std::list<std::pair<qint64, QByteArray>>::iterator> m_kodiertIndex;
    qsizetype m_kodiertBytes = 0;
};

void bildFreigeben(void *info)
{
    auto *p = static_cast<Bildpuffer *>(info);
    if (p->schluessel)
        Datenstroeme::Alle().Vergessen(p->schluessel);
    std::free(p->pixel);
    delete p;
}

// Whether a datastream has the form this writer gives a picture of this
// kind: colour type 4 or 6, 8 bits per sample, not interlaced, and besides
// the critical chunks only chunks that do not change the pixels' meaning.
// grau: the colour type the picture needs (4 when every pixel is grey).
enum class Form { Fremd, Grau, Farbig };

Form datenstromForm(const QByteArray &png)
{
    static const char *const erlaubt[] = {"IHDR", "IDAT", "IEND", "tEXt", "zTXt", "iTXt", "tIME", "pHYs"};
    if (png.size() < 8 + 25)
        return Form::Fremd;
    const uchar *d = reinterpret_cast<const uchar *>(png.constData());
    const qsizetype n = png.size();
    if (std::memcmp(d + 12, "IHDR", 4) != 0 || qFromBigEndian<quint32>(d + 8) != 13)
        return Form::Fremd;
    const int tiefe = d[24], typ = d[25], zeilensprung = d[28];
    if (tiefe != 8 || zeilensprung != PNG_INTERLACE_NONE
        || (typ != PNG_COLOR_TYPE_GRAY_ALPHA && typ != PNG_COLOR_TYPE_RGB_ALPHA))
        return Form::Fremd;
    for (qsizetype pos = 8; pos < n;) {
        if (n - pos < 12)
            return Form::Fremd;
        const qint64 laenge = qFromBigEndian<quint32>(d + pos);
        bool bekannt = false;
        for (const char *t : erlaubt)
            bekannt = bekannt || std::memcmp(d + pos + 4, t, 4) == 0;
        if (!bekannt || laenge > n - pos - 12)
            return Form::Fremd;
        pos += 12 + laenge;
    }
    return typ == PNG_COLOR_TYPE_GRAY_ALPHA ? Form::Grau : Form::Farbig;
}

} // namespace

QImage AlsRgba(const QImage &bild)
{
    if (bild.isNull() || bild.format() == QImage::Format_RGBA8888)
        return bild;
    return bild.convertToFormat(QImage::Format_RGBA8888);
}

QImage PngLesen(QIODevice &geraet, QString *fehler, int *farbtyp)
{
    return PngLesen(geraet, fehler, farbtyp, false);
}

QImage PngLesen(QIODevice &geraet, QString *fehler, int *farbtyp, bool datenstromBehalten)
{
    QByteArray mitschnitt;
    Lesekontext k{&geraet, geraet.isSequential() ? geraet.bytesAvailable() : geraet.size() - geraet.pos(), nullptr,
                  datenstromBehalten ? &mitschnitt : nullptr, nullptr};
    auto melden = [&](const char *text) {
        if (fehler)
            *fehler = QString::fromUtf8(text);
        return QImage();
    };

    // the signature is checked here so that a non-PNG costs no libpng set-up
    png_byte signatur[8];
    if (k.rest < 8 || geraet.read(reinterpret_cast<char *>(signatur), 8) != 8)
        return melden("Bilddaten fehlen");
    k.rest -= 8;
    if (png_sig_cmp(signatur, 0, 8) != 0)
        return melden("Keine PNG-Bilddaten");
    if (datenstromBehalten)
        mitschnitt.append(reinterpret_cast<const char *>(signatur), 8);

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fehlerRueckruf, warnungRueckruf);
    if (!png)
        return melden("Nicht genug Speicher für das Bild");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return melden("Nicht genug Speicher für das Bild");
    }
    png_set_read_fn(png, &k, leseRueckruf);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, kPngMaxSeite, kPngMaxSeite);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_set_chunk_cache_max(png, 1000);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // the CRC-32 of every chunk guards the compressed data already; zlib's
    // second checksum over the inflated rows took about as long as inflating
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif

    QSize groesse;
    int typ = -1;
    const bool ok = dekodieren(png, info, &k, &groesse, &typ);
    png_destroy_read_struct(&png, &info, nullptr);
    if (farbtyp)
        *farbtyp = typ;
    if (!ok) {
        std::free(k.pixel);
        return melden(k.fehler ? k.fehler : "Bilddaten sind beschädigt");
    }

    auto *puffer = new Bildpuffer{k.pixel, 0};
    QImage bild(k.pixel, groesse.width(), groesse.height(), qsizetype(groesse.width()) * 4,
                QImage::Format_RGBA8888, bildFreigeben, puffer);
    if (bild.isNull()) {
        bildFreigeben(puffer);
        return melden("Nicht genug Speicher für das Bild");
    }
    if (datenstromBehalten && datenstromForm(mitschnitt) != Form::Fremd) {
        puffer->schluessel = bild.cacheKey();
        Datenstroeme::Alle().Merken(puffer->schluessel, mitschnitt);
    }
    return bild;
}

bool PngStrukturPruefen(QIODevice &geraet, QSize *groesse, QString *fehler)
{
    // the same bounds as libpng with the settings of PngLesen
    constexpr quint32 kHoechstChunk = 8 * 1024 * 1024; // any chunk but image data
    constexpr quint32 kHoechstLaenge = 0x7fffffff;
    qint64 rest = geraet.isSequential() ? geraet.bytesAvailable() : geraet.size() - geraet.pos();
    const auto melden = [&](const char *text) {
        if (fehler)
            *fehler = QString::fromUtf8(text);
        return false;
    };
    const auto lesen = [&](void *ziel, qint64 n) {
        if (n > rest || geraet.read(static_cast<char *>(ziel), n) != n)
            return false;
        rest -= n;
        return true;
    };

    uchar signatur[8];
    if (!lesen(signatur, 8))
        return melden("Bilddaten fehlen");
    if (png_sig_cmp(signatur, 0, 8) != 0)
        return melden("Keine PNG-Bilddaten");

    quint32 breite = 0, hoehe = 0;
    int tiefe = 0, typ = -1;
    bool palette = false;
    qint64 datenBytes = 0;
    uchar zlibKopf[2] = {0, 0};
    uchar block[16 * 1024];
    for (bool erster = true;; erster = false) {
        uchar kopf[8];
        if (!lesen(kopf, 8))
            return melden("Bilddaten enden vorzeitig");
        const quint32 laenge = qFromBigEndian<quint32>(kopf);
        const char *art = reinterpret_cast<const char *>(kopf + 4);
        for (int i = 0; i < 4; ++i)
            if (!((art[i] >= 'A' && art[i] <= 'Z') || (art[i] >= 'a' && art[i] <= 'z')))
                return melden("Bilddaten sind beschädigt");
        const auto ist = [art](const char *name) { return std::memcmp(art, name, 4) == 0; };
        const bool daten = ist("IDAT");
        if (laenge > kHoechstLaenge || (!daten && laenge > kHoechstChunk))
            return melden("Bilddaten sind beschädigt");
        if (qint64(laenge) + 4 > rest)
            return melden("Bilddaten enden vorzeitig");
        if (erster != ist("IHDR") || (ist("IHDR") && laenge != 13))
            return melden("Bilddaten sind beschädigt");
        // a chunk a decoder needs (upper-case first letter) must be intact;
        // others it would skip
        const bool kritisch = art[0] >= 'A' && art[0] <= 'Z';
        uLong crc = crc32(0L, kopf + 4, 4);
        for (quint32 offen = laenge; offen > 0;) {
            const quint32 n = std::min<quint32>(offen, sizeof block);
            if (!lesen(block, n))
                return melden("Bilddaten können nicht gelesen werden");
            if (kritisch)
                crc = crc32(crc, block, n);
            if (erster) {
                breite = qFromBigEndian<quint32>(block);
                hoehe = qFromBigEndian<quint32>(block + 4);
                tiefe = block[8];
                typ = block[9];
                if (block[10] != 0 || block[11] != 0 || block[12] > 1)
                    return melden("Bilddaten sind beschädigt");
            }
            for (quint32 i = 0; daten && datenBytes + i < 2 && i < n; ++i)
                zlibKopf[datenBytes + i] = block[i];
            if (daten)
                datenBytes += n;
            offen -= n;
        }
        uchar pruefsumme[4];
        if (!lesen(pruefsumme, 4))
            return melden("Bilddaten enden vorzeitig");
        if (kritisch && qFromBigEndian<quint32>(pruefsumme) != quint32(crc))
            return melden("Bilddaten sind beschädigt");

        if (erster) {
            const bool tiefeGut = tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8 || tiefe == 16;
            const bool artGut = typ == PNG_COLOR_TYPE_GRAY || (typ == PNG_COLOR_TYPE_PALETTE && tiefe <= 8) ||
                                ((typ == PNG_COLOR_TYPE_RGB || typ == PNG_COLOR_TYPE_GRAY_ALPHA ||
                                  typ == PNG_COLOR_TYPE_RGB_ALPHA) && tiefe >= 8);
            if (!tiefeGut || !artGut)
                return melden("Bilddaten sind beschädigt");
            if (breite == 0 || hoehe == 0 || breite > quint32(kPngMaxSeite) || hoehe > quint32(kPngMaxSeite) ||
                qint64(breite) * qint64(hoehe) > kPngMaxPixel)
                return melden("Bild ist zu groß");
        } else if (ist("PLTE") && datenBytes == 0) {
            if (palette || (typ == PNG_COLOR_TYPE_PALETTE && (laenge % 3 != 0 || laenge > 3 * 256)))
                return melden("Bilddaten sind beschädigt");
            palette = true;
        } else if (daten) {
            if (typ == PNG_COLOR_TYPE_PALETTE && !palette)
                return melden("Bilddaten sind beschädigt");
        } else if (ist("IEND")) {
            break;
        } else if (kritisch && !ist("PLTE")) {
            return melden("Bilddaten sind beschädigt"); // a critical chunk no decoder knows
        }
    }

    // the zlib stream's head (deflate, a window of at most 32 KB, no preset
    // dictionary), and at most kMaxKompression raw bytes per stored byte
    if (datenBytes < 2 || (zlibKopf[0] & 0x0f) != 8 || (zlibKopf[0] >> 4) > 7 || (zlibKopf[1] & 0x20) != 0 ||
        (zlibKopf[0] * 256 + zlibKopf[1]) % 31 != 0)
        return melden("Bilddaten sind beschädigt");
    const int kanaele = typ == PNG_COLOR_TYPE_RGB ? 3 : typ == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                        : typ == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 1;
    const qint64 rohZeile = (qint64(breite) * tiefe * kanaele + 7) / 8 + 1;
    if (rohZeile * qint64(hoehe) > (datenBytes + 64) * kMaxKompression)
        return melden("Bilddaten sind unvollständig");
    if (groesse)
        *groesse = QSize(int(breite), int(hoehe));
    return true;
}

QByteArray GespeicherterDatenstrom(const QImage &bild)
{
    if (bild.isNull())
        return {};
    bool eigen = false;
    const QByteArray png = Datenstroeme::Alle().Finden(bild.cacheKey(), &eigen);
    if (eigen || png.isEmpty())
        return png;
    // a decoded picture: RGBA8888 as the reader made it
    switch (datenstromForm(png)) {
    case Form::Grau: return png; // only grey pictures are ever stored grey
    case Form::Farbig: return istGrau(bild) ? QByteArray() : png;
    case Form::Fremd: return {};
    }
    return {};
}

bool PngKodieren(const QImage &quelle, QByteArray &ziel, int stufe)
{
    ziel.clear();
    // a large picture is encoded in bands on all cores
    const int kerne = QThread::idealThreadCount();
    if (kerne > 1 && qint64(quelle.width()) * quelle.height() >= kStreifenAbPixel) {
        const QImage bild = AlsRgba(quelle);
        ziel = PngInStreifenKodieren(bild, istGrau(bild), stufe, kerne);
        if (!ziel.isEmpty()) {
            if (stufe == kPngStufe)
                Datenstroeme::Alle().KodiertMerken(quelle.cacheKey(), ziel);
            return true;
        }
    }
    QBuffer puffer(&ziel);
    puffer.open(QIODevice::WriteOnly);
    if (!PngSchreiben(puffer, quelle, stufe)) {
        ziel.clear();
        return false;
    }
    if (stufe == kPngStufe)
        Datenstroeme::Alle().KodiertMerken(quelle.cacheKey(), ziel);
    return true;
}

QByteArray PngDatenstrom(const QImage &bild)
{
    QByteArray png = GespeicherterDatenstrom(bild);
    if (png.isEmpty())
        PngKodieren(bild, png, kPngStufe);
    return png;
}

bool PngSchreiben(QIODevice &geraet, const QImage &quelle, int stufe)
{
    const QImage bild = AlsRgba(quelle);
    if (bild.isNull())
        return false;
    const bool grau = istGrau(bild);
    std::vector<png_byte> zeilenPuffer(grau ? size_t(bild.width()) * 2 : 0);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fehlerRueckruf, warnungRueckruf);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    Schreibkontext k{&geraet, false};
    png_set_write_fn(png, &k, schreibRueckruf, leerRueckruf);
    const bool ok = kodieren(png, info, &bild, grau, zeilenPuffer.data(), stufe);
    png_destroy_write_struct(&png, &info);
    return ok && !k.fehler;
}

} // namespace kalumo
