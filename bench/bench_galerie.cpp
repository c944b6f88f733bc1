// Paging in the image gallery through a folder of 120 photos of 4000 x 3000
// pixels: the time from "Vorwärts >" to the painted page (titles, page text,
// buttons; the tiles may fill in afterwards) and the time until all twelve
// pictures of the page are shown. Goal: the page in under 100 ms.
//   bench_galerie [FOLDER]
// Without FOLDER the photos are written to a temporary folder first.
// Prints milliseconds per page (median and worst); fails above the goal.

#include "peripheral/TGalerieForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFotos = 120;
constexpr int kVorlagen = 4;
constexpr int kBreite = 4000;
constexpr int kHoehe = 3000;
constexpr double kZielMs = 100.0;

// A few different photo-like pictures (gradients and shapes), each copied
// under 30 names: the decoder reads every file anew.
void fotosSchreiben(const QString &ordner)
{
    std::vector<QString> vorlagen;
    for (int v = 0; v < kVorlagen; ++v) {
        QImage b(kBreite, kHoehe, QImage::Format_RGB32);
        QPainter p(&b);
        QLinearGradient verlauf(0, 0, kBreite, kHoehe);
        verlauf.setColorAt(0, QColor::fromHsv(v * 80, 160, 230));
        verlauf.setColorAt(1, QColor::fromHsv(v * 80 + 40, 200, 90));
        p.fillRect(b.rect(), verlauf);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(QColor::fromHsv((i * 37 + v * 11) % 360, 180, 200));
            p.drawEllipse(QPoint((i * 733) % kBreite, (i * 419) % kHoehe), 150 + i * 7, 100 + i * 5);
        }
        p.end();
        vorlagen.push_back(QDir(ordner).filePath(QStringLiteral("vorlage%1.jpg").arg(v)));
        b.save(vorlagen.back(), "JPEG", 90);
    }
    for (int i = 0; i < kFotos; ++i)
        QFile::copy(vorlagen[size_t(i % kVorlagen)], QDir(ordner).filePath(QStringLiteral("foto%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
    for (const QString &v : vorlagen)
        QFile::remove(v);
}

double median(std::vector<double> w)
{
    std::sort(w.begin(), w.end());
    return w.empty() ? 0 : w[w.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (ordner.isEmpty()) {
        ordner = temp.path();
        QElapsedTimer t;
        t.start();
        fotosSchreiben(ordner);
        std::printf("%d photos of %d x %d written in %.1f s\n", kFotos, kBreite, kHoehe, t.elapsed() / 1000.0);
    }

    // one tile on its own, on this thread
    {
        std::vector<double> ms;
        const QString foto = QDir(ordner).filePath(QStringLiteral("foto000.jpg"));
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            const QImage b = kalumo::GalerieVorschauLaden(foto, Qt::white);
            ms.push_back(t.nsecsElapsed() / 1e6);
            if (b.isNull())
                return 2;
        }
        std::printf("one tile decoded: median %.1f ms\n", median(ms));
    }

    kalumo::TGalerieForm form;
    form.Zeigen(ordner);
    auto warten = [&] {
        while (form.GeladeneBilder() < form.ErwarteteBilder()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    };
    warten();

    std::vector<double> seite, kacheln;
    auto blaettern = [&](QPushButton *knopf) {
        QElapsedTimer t;
        t.start();
        knopf->click();
        form.repaint();   // painted, as the user sees it
        seite.push_back(t.nsecsElapsed() / 1e6);
        warten();
        form.repaint();
        kacheln.push_back(t.nsecsElapsed() / 1e6);
    };
    while (form.VorwaertsKnopf()->isEnabled())
        blaettern(form.VorwaertsKnopf());
    while (form.ZurueckKnopf()->isEnabled())
        blaettern(form.ZurueckKnopf());
    // quick paging: the next click comes before the tiles of the last page are in
    QElapsedTimer schnell;
    schnell.start();
    for (int i = 0; i < 5; ++i) {
        form.VorwaertsKnopf()->click();
        form.repaint();
    }
    const double schnellMs = schnell.nsecsElapsed() / 1e6 / 5;
    warten();

    const double schlechteste = *std::max_element(seite.begin(), seite.end());
    std::printf("pages: %zu, page shown: median %.1f ms, worst %.1f ms (goal < %.0f ms)\n", seite.size(),
                median(seite), schlechteste, kZielMs);
    std::printf("all 12 pictures shown: median %.1f ms, worst %.1f ms\n", median(kacheln),
                *std::max_element(kacheln.begin(), kacheln.end()));
    std::printf("five clicks in a row without waiting: %.1f ms per page\n", schnellMs);
    return schlechteste < kZielMs ? 0 : 1;
}
