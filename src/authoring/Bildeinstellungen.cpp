/*
 * Turns the image settings of a table cell to and from their editor values, and gives the list of
 * picture sizes and the entry nearest a stored size. It also reads a picture file for a cell. PNG
 * goes through the document's own reader. JPEG and BMP go through a Qt reader with a memory limit,
 * and any other kind is refused. Each picture that is read comes back as RGBA8888, so callers get
 * one pixel format.
 */
#include "authoring/Bildeinstellungen.h"

#include "document/PngBild.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace kalumo {

namespace {
// The reader's allocation limit, in megabytes, for JPEG and BMP files; a larger picture does not
// decode.
constexpr int kBildMaxMegabyte = 256;
}

Bildeinstellungen Bildeinstellungen::AusZelle(const lueckentabellearrtyp &z)
{
    Bildeinstellungen b;
    b.Bild = z.Bild;
    b.BildKenn = z.BildKenn;
    // A stored size outside the list is pulled to its nearest end: 250 becomes 200 and -5 becomes
    // 0.
    b.Groesse = std::clamp(z.Groesse, 0, kBildgroesseMax);
    b.BildkarteAnpassen = z.BildkarteAnpassen != 0;
    b.Link = z.Link;
    b.PunktInUebung = z.PunktInUebung != 0;
    return b;
}

void Bildeinstellungen::InZelle(lueckentabellearrtyp &z, bool mitLink) const
{
    z.Bild = Bild;
    z.BildKenn = BildKenn;
    z.Groesse = std::clamp(Groesse, 0, kBildgroesseMax);
    z.BildkarteAnpassen = BildkarteAnpassen ? 1 : 0;
    // Without a link kind, the cell keeps its Link and PunktInUebung untouched.
    if (mitLink) {
        z.Link = Link;
        z.PunktInUebung = PunktInUebung ? 1 : 0;
    }
}

const std::vector<int> &Bildgroessen()
{
    // Built once on first call: 0, 5 … 200, which is 41 entries, so index i holds i * 5 percent.
    static const std::vector<int> l = [] {
        std::vector<int> v;
        for (int g = 0; g <= kBildgroesseMax; g += kBildgroesseSchritt)
            v.push_back(g);
        return v;
    }();
    return l;
}

// Returns an index into Bildgroessen, not a percentage. For example, 12 gives index 2 (10 is 2
// away, 15 is 3 away), and 300 gives index 40.
int BildgroesseEintrag(int prozent)
{
    const auto &l = Bildgroessen();
    int best = 0;
    for (size_t i = 0; i < l.size(); ++i)
        if (std::abs(l[i] - prozent) < std::abs(l[size_t(best)] - prozent))
            best = int(i);
    return best;
}

QString BilddateiFilter()
{
    return QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;"
                          "Alle Dateien (*)");
}

QImage BilddateiLaden(const QString &pfad, QString *fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = datei.errorString();
        return {};
    }
    // peek does not consume the bytes, so the reader below still sees the whole file from its
    // start.
    const QByteArray kopf = datei.peek(8);
    QImage bild;
    if (kopf.startsWith("\x89PNG")) {
        bild = PngLesen(datei, fehler);
    } else {
        QImageReader leser(&datei);
        leser.setAllocationLimit(kBildMaxMegabyte);
        const QByteArray format = leser.format();
        // Only JPEG and BMP pass this way; a GIF or any other format the reader detects is refused
        // here.
        if (format != "jpeg" && format != "bmp") {
            if (fehler)
                *fehler = QStringLiteral("Unbekanntes Bildformat");
            return {};
        }
        bild = leser.read();
        if (bild.isNull() && fehler)
            *fehler = leser.errorString();
    }
    if (!bild.isNull() && bild.format() != QImage::Format_RGBA8888)
        bild = bild.convertToFormat(QImage::Format_RGBA8888);
    return bild;
}

} // namespace kalumo
