#include "network/Browserbild.h"

#include <QHash>

#include <png.h>

#include <cstring>

namespace kalumo {

namespace {

struct Schreibziel
{
    QByteArray *Daten;
};

void schreiben(png_structp png, png_bytep daten, png_size_t n)
{
    static_cast<Schreibziel *>(png_get_io_ptr(png))->Daten->append(reinterpret_cast<const char *>(daten), qsizetype(n));
}

void leeren(png_structp) {}

bool kodieren(png_structp png, png_infop info, const QImage &rgb)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.constScanLine(y)));
    png_write_end(png, nullptr);
    return true;
}

// The key of a picture's pixels (Qt's seeded 64-bit hash, with the size).
std::uint64_t schluessel(const QImage &bild)
{
    return std::uint64_t(qHash(QByteArrayView(bild.constBits(), bild.sizeInBytes())))
           ^ (std::uint64_t(bild.width()) << 40) ^ (std::uint64_t(bild.height()) << 20) ^ std::uint64_t(bild.format());
}

} // namespace

QByteArray BrowserPngKodieren(const QImage &bild)
{
    if (bild.isNull())
        return {};
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    QByteArray daten;
    Schreibziel ziel{&daten};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    png_set_write_fn(png, &ziel, schreiben, leeren);
    const bool ok = kodieren(png, info, rgb);
    png_destroy_write_struct(&png, &info);
    return ok ? daten : QByteArray();
}

QByteArray BrowserBildablage::Png(const QImage &bild)
{
    const std::uint64_t s = schluessel(bild);
    if (const auto it = m_png.find(s); it != m_png.end()) {
        it->second.Zugriff = ++m_zugriff;
        return it->second.Daten;
    }
    const QByteArray daten = BrowserPngKodieren(bild);
    if (daten.isEmpty())
        return daten;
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

void BrowserBildablage::Teilen(QImage &bild)
{
    if (bild.isNull())
        return;
    for (const QImage &g : m_geteilt)
        if (g.size() == bild.size() && g.format() == bild.format() && g.sizeInBytes() == bild.sizeInBytes()
            && std::memcmp(g.constBits(), bild.constBits(), size_t(bild.sizeInBytes())) == 0) {
            bild = g;
            return;
        }
    if (m_geteilt.size() < size_t(kTeilen))
        m_geteilt.push_back(bild);
}

} // namespace kalumo
