#pragma once
// The pictures of the browser runs of one exercise. Every pupil starts with
// the same picture and many pictures stay alike for a while, so the runs
// share: the encoded PNG of pictures with the same pixels (200 pupils
// joining cost one encoding, not 200), and the render buffers of their
// views while they are alike (QImage shares the pixels until a run draws
// into its own; a view holds seven picture-sized buffers).
//
// The PNGs are encoded for speed, not size: RGB without alpha, no row
// filter, zlib level 1 (about five times faster than libpng's choice of a
// filter per row; the pictures are flat drawings with a photo, sent once
// over the school network).

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kalumo {

// Encodes bild as an 8-bit RGB PNG; empty when it cannot.
QByteArray BrowserPngKodieren(const QImage &bild);

class BrowserBildablage
{
public:
    // The PNG of bild: the one kept for the same pixels, else newly encoded
    // and kept (the most recent kMerken).
    QByteArray Png(const QImage &bild);
    // Makes bild share the pixels of a kept picture that is the same, or
    // keeps it for the next (at most kTeilen pictures).
    void Teilen(QImage &bild);

    static constexpr int kMerken = 64;
    static constexpr int kTeilen = 16;

private:
    struct Kodiert
    {
        QByteArray Daten;
        std::uint64_t Zugriff = 0;
    };
    std::unordered_map<std::uint64_t, Kodiert> m_png;
    std::vector<QImage> m_geteilt;
    std::uint64_t m_zugriff = 0;
};

} // namespace kalumo
