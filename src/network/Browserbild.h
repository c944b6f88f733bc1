#pragma once
// The pictures of the browser runs of one exercise. Every pupil starts with
// the same picture and many pictures stay alike for a while, so the runs
// share: the encoded PNG of pictures with the same pixels (200 pupils
// joining cost one encoding, not 200), and the render buffers of their
// views while they are alike (QImage shares the pixels until a run draws
// into its own; a view holds seven picture-sized buffers).
//
// The PNGs are encoded on a worker thread, never on the thread that judges
// the answers: a run hands over a shallow copy of its view (QImage shares
// the pixels; the run's next drawing makes its own), and the page's request
// is answered when the encoding is done. They are encoded for speed, not
// size: RGB without alpha, no row filter, zlib level 1 (about five times
// faster than libpng's choice of a filter per row; the pictures are flat
// drawings with a photo, sent once over the school network).

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QRect>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kalumo {

// Encodes the part bereich of bild (all of it when empty) as an 8-bit RGB
// PNG; empty when it cannot.
QByteArray BrowserPngKodieren(const QImage &bild, QRect bereich = {});

class BrowserBildablage
{
public:
    BrowserBildablage();
    // Waits for the encodings under way.
    ~BrowserBildablage();
    BrowserBildablage(const BrowserBildablage &) = delete;
    BrowserBildablage &operator=(const BrowserBildablage &) = delete;

    // The PNG of the part bereich of bild, encoded on the worker thread: the
    // one under way or done for the same picture (the same pixel data, not
    // drawn into since), else the one kept for the same pixels (the most
    // recent kMerken), else newly encoded and kept. Only from the thread
    // that made the ablage.
    QFuture<QByteArray> Png(const QImage &bild, QRect bereich);
    // Makes bild share the pixels of a kept picture that is the same, or
    // keeps it for the next (at most kTeilen pictures).
    void Teilen(QImage &bild);

    static constexpr int kMerken = 64;
    static constexpr int kTeilen = 16;
    static constexpr int kZuletzt = 16;
    // Each waiting encoding holds a picture the run may have drawn over
    // since: beyond so many the caller encodes itself (and is slowed down).
    static constexpr int kWartend = 32;

private:
    QByteArray kodieren(const QImage &bild, QRect bereich);

    struct Kodiert
    {
        QByteArray Daten;
        std::uint64_t Zugriff = 0;
    };
    // by the pixels; the workers fill it
    std::mutex m_sperre;
    std::unordered_map<std::uint64_t, Kodiert> m_png;
    std::uint64_t m_zugriff = 0;
    // by the picture (QImage::cacheKey) and the part, the most recent first
    struct Auftrag
    {
        qint64 Bild = 0;
        QRect Bereich;
        QFuture<QByteArray> Png;
    };
    std::deque<Auftrag> m_zuletzt;
    std::atomic<int> m_wartend{0};
    std::vector<QImage> m_geteilt;
    QThreadPool m_arbeiter;   // last: it goes first and waits for its work
};

} // namespace kalumo
