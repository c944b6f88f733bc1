#include "learnview/Zeichnungserhalt.h"

#include "learnview/Interaktion.h"
#include "learnview/Lernansicht.h"

#include <QPainter>

namespace kalumo {

namespace {

// What the tools drew, with ansicht (ViewBitmap or a copy of it) laid into
// the page at the window's offset: the pixels that differ from CleanBitmap,
// on a transparent raster of the page's size; null when nothing differs.
QImage Zeichenschicht(const Lernansicht &a, const QImage &ansicht)
{
    if (a.PageBitmap.isNull() || a.CleanBitmap.size() != a.PageBitmap.size() || ansicht.isNull())
        return {};
    QImage seite = a.PageBitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    RechteckKopieren(seite, a.AnsichtsVersatz(), ansicht.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     ansicht.rect());
    const QImage sauber = a.CleanBitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage schicht(seite.size(), QImage::Format_ARGB32_Premultiplied);
    schicht.fill(Qt::transparent);
    bool gezeichnet = false;
    for (int y = 0; y < seite.height(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(seite.constScanLine(y));
        const QRgb *c = reinterpret_cast<const QRgb *>(sauber.constScanLine(y));
        QRgb *z = reinterpret_cast<QRgb *>(schicht.scanLine(y));
        for (int x = 0; x < seite.width(); ++x)
            if (s[x] != c[x]) {
                z[x] = s[x] | 0xFF000000u;
                gezeichnet = true;
            }
    }
    return gezeichnet ? schicht : QImage();
}

// CleanBitmap with a layer of an earlier page size stretched over it.
QImage SeiteMitSchicht(const Lernansicht &a, const QImage &schicht)
{
    QImage seite = a.CleanBitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (schicht.isNull() || seite.isNull())
        return seite;
    QPainter p(&seite);
    // smooth edges where the layer's pixels meet the page
    p.drawImage(QPoint(0, 0), schicht.size() == seite.size()
                                  ? schicht
                                  : schicht.scaled(seite.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return seite;
}

} // namespace

void AnsichtsgroesseWechseln(Interaktion &interaktion, QSize groesse)
{
    Lernansicht &a = interaktion.Ansicht();
    const QImage schicht = Zeichenschicht(a, a.ViewBitmap);
    a.Ansichtsgroesse = groesse.expandedTo(QSize(16, 16));
    interaktion.Neuaufbau();
    if (schicht.isNull())
        return;
    // on the page, as after a pan: the drawings move with the window
    a.PageBitmap = SeiteMitSchicht(a, schicht);
    a.PresentView();
}

} // namespace kalumo
