/*
 * Encodes a picture, or a part of it, to PNG through libpng into a QByteArray, with no filtering
 * and compression level 1. BrowserBildablage adds three layers: a cache of PNGs keyed by a hash of
 * the pixels, evicting the least recently used; a short list of recent requests by cacheKey and
 * region that hands back the same future; and a thread pool that encodes in the background until
 * too many jobs wait. Teilen makes byte-equal pictures share one buffer so the request list
 * recognises them.
 */
#include "network/Browserbild.h"

#include <QHash>
#include <QPromise>
#include <QThread>

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kalumo {

namespace {

struct Schreibziel
{
    QByteArray *Daten;
};

void schreiben(png_structp png, png_bytep daten, png_size_t n)
{
    // libpng hands each encoded chunk here; it is appended to the buffer behind the io pointer.
    static_cast<Schreibziel *>(png_get_io_ptr(png))->Daten->append(reinterpret_cast<const char *>(daten), qsizetype(n));
}

void leeren(png_structp) {}

bool istRgb32(const QImage &bild)
{
    // These formats are read directly as 32-bit QRgb words; others get a converted copy first.
    return bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_ARGB32
           || bild.format() == QImage::Format_ARGB32_Premultiplied;
}

// Row y of the part bereich of bild as RGB bytes.
void zeileRgb(const QImage &bild, const QRect &bereich, int y, std::vector<png_byte> &zeile)
{
    const bool vormultipliziert = bild.format() == QImage::Format_ARGB32_Premultiplied;
    const auto *q = reinterpret_cast<const QRgb *>(bild.constScanLine(bereich.top() + y)) + bereich.left();
    png_byte *z = zeile.data();
    for (int x = 0; x < bereich.width(); ++x) {
        QRgb p = q[x];
        // Partly transparent premultiplied pixels are unpremultiplied so the PNG gets straight
        // colour; alpha is dropped, the PNG being RGB.
        if (vormultipliziert && qAlpha(p) != 255)
            p = qUnpremultiply(p);
        *z++ = png_byte(qRed(p));
        *z++ = png_byte(qGreen(p));
        *z++ = png_byte(qBlue(p));
    }
}

bool kodieren(png_structp png, png_infop info, const QImage &bild, const QRect &bereich)
{
    // every row at once from the 32-bit picture, without a converted copy of it
    std::vector<png_byte> zeile(size_t(bereich.width()) * 3);
    // On a libpng error control returns here through longjmp and the encoding reports failure.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(bereich.width()), png_uint_32(bereich.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < bereich.height(); ++y) {
        zeileRgb(bild, bereich, y, zeile);
        png_write_row(png, zeile.data());
    }
    png_write_end(png, nullptr);
    return true;
}

// The key of the pixels of a part of a picture (Qt's seeded 64-bit hash
// over its rows, with the size).
std::uint64_t schluessel(const QImage &bild, const QRect &bereich)
{
    size_t h = 0;
    // For 32-bit pixels, left 10 and width 100 give an offset of 40 and 400 bytes per row.
    const qsizetype bytes = qsizetype(bereich.width()) * bild.depth() / 8;
    const qsizetype links = qsizetype(bereich.left()) * bild.depth() / 8;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        h = qHash(QByteArrayView(bild.constScanLine(y) + links, bytes), h);
    // Width, height and format are mixed in so equal bytes of differently shaped parts get
    // different keys.
    return std::uint64_t(h) ^ (std::uint64_t(bereich.width()) << 40) ^ (std::uint64_t(bereich.height()) << 20)
           ^ std::uint64_t(bild.format());
}

QRect teil(const QImage &bild, QRect bereich)
{
    // An empty region means the whole picture; any other is cut to the picture.
    return bereich.isEmpty() ? bild.rect() : bereich & bild.rect();
}

} // namespace

QByteArray BrowserPngKodieren(const QImage &bild, QRect bereich)
{
    bereich = teil(bild, bereich);
    if (bild.isNull() || bereich.isEmpty())
        return {};
    // Other formats copy just the region and convert it, after which the region is the whole copy.
    const QImage quelle = istRgb32(bild) ? bild : bild.copy(bereich).convertToFormat(QImage::Format_ARGB32);
    if (!istRgb32(bild))
        bereich = quelle.rect();
    QByteArray daten;
    Schreibziel ziel{&daten};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    png_set_write_fn(png, &ziel, schreiben, leeren);
    const bool ok = kodieren(png, info, quelle, bereich);
    png_destroy_write_struct(&png, &info);
    return ok ? daten : QByteArray();
}

BrowserBildablage::BrowserBildablage()
{
    // the judging keeps a core of its own
    m_arbeiter.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

BrowserBildablage::~BrowserBildablage()
{
    // Queued jobs capture this, so the destructor waits for them.
    m_arbeiter.waitForDone();
}

QByteArray BrowserBildablage::kodieren(const QImage &bild, QRect bereich)
{
    bereich = teil(bild, bereich);
    if (bild.isNull() || bereich.isEmpty())
        return {};
    // Keyed by pixel content, so equal pixels in different images share one encoding.
    const std::uint64_t s = schluessel(bild, bereich);
    {
        const std::lock_guard<std::mutex> l(m_sperre);
        if (const auto it = m_png.find(s); it != m_png.end()) {
            it->second.Zugriff = ++m_zugriff;
            return it->second.Daten;
        }
    }
    // Encoding runs outside the lock so workers encode in parallel; two may encode the same key,
    // the later overwriting the entry.
    const QByteArray daten = BrowserPngKodieren(bild, bereich);
    if (daten.isEmpty())
        return daten;
    const std::lock_guard<std::mutex> l(m_sperre);
    // When full, the entry with the smallest access counter, the least recently used, is dropped.
    if (m_png.size() >= size_t(kMerken)) {
        auto aeltester = m_png.begin();
        for (auto it = m_png.begin(); it != m_png.end(); ++it)
            if (it->second.Zugriff < aeltester->second.Zugriff)
                aeltester = it;
        m_png.erase(aeltester);
    }
    m_png[s] = Kodiert{daten, ++m_zugriff};
    return daten;
}

QFuture<QByteArray> BrowserBildablage::Png(const QImage &bild, QRect bereich)
{
    bereich = teil(bild, bereich);
    // A hit moves to the front and returns the same future, finished or not.
    for (auto it = m_zuletzt.begin(); it != m_zuletzt.end(); ++it)
        if (it->Bild == bild.cacheKey() && it->Bereich == bereich) {
            Auftrag a = *it;
            m_zuletzt.erase(it);
            m_zuletzt.push_front(a);
            return a.Png;
        }
    QFuture<QByteArray> png;
    // With kWartend jobs queued or running, the caller encodes itself and gets a ready future,
    // which bounds the queue.
    if (m_wartend.load() >= kWartend) {
        png = QtFuture::makeReadyFuture(kodieren(bild, bereich));
    } else {
        auto versprechen = std::make_shared<QPromise<QByteArray>>();
        png = versprechen->future();
        versprechen->start();
        ++m_wartend;
        // the worker holds a shallow copy: the pixels as they are now
        m_arbeiter.start([this, versprechen, bild, bereich] {
            versprechen->addResult(kodieren(bild, bereich));
            versprechen->finish();
            --m_wartend;
        });
    }
    m_zuletzt.push_front({bild.cacheKey(), bereich, png});
    if (m_zuletzt.size() > size_t(kZuletzt))
        m_zuletzt.pop_back();
    return png;
}

void BrowserBildablage::Teilen(QImage &bild)
{
    if (bild.isNull())
        return;
    // A picture byte-equal to a kept one is replaced by it, so both share one buffer and one
    // cacheKey, which Png's recent list matches.
    for (const QImage &g : m_geteilt)
        if (g.size() == bild.size() && g.format() == bild.format() && g.sizeInBytes() == bild.sizeInBytes()
            && std::memcmp(g.constBits(), bild.constBits(), size_t(bild.sizeInBytes())) == 0) {
            bild = g;
            return;
        }
    // Only the first kTeilen distinct pictures are kept.
    if (m_geteilt.size() < size_t(kTeilen))
        m_geteilt.push_back(bild);
}

} // namespace kalumo
