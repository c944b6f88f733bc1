/*
 * Computes a picture's aspect ratio and prints a picture stretched into a page rectangle through
 * the Drucker interface.
 */
#include "peripheral/Ansichtdruck.h"

#include <algorithm>

namespace kalumo {

double AnsichtVerhaeltnis(QSize bild)
{
    // An empty or invalid size gives 1.0, so callers never divide by zero; 800x600 gives 1.333.
    if (bild.width() < 1 || bild.height() < 1)
        return 1.0;
    return double(bild.width()) / bild.height();
}

Druckausgang AnsichtDrucken(Drucker &drucker, const QImage &bild, const Drucklage &lage, int kopien,
                            const QString &titel, QString &fehler)
{
    if (!drucker.Vorhanden()) {
        fehler = QString::fromUtf8(kKeinDruckerMeldung);
        return Druckausgang::Fehlgeschlagen;
    }
    // the orientation is the page setup's
    Druckauftrag auftrag;
    auftrag.Titel = titel;
    // The copy count is clamped to 1..999: 0 prints one copy, 5000 prints 999.
    auftrag.Kopien = std::clamp(kopien, 1, 999);
    return drucker.Drucken(
        auftrag,
        [&](QPainter &p, QPointF versatz) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(DruckRechteck(lage, versatz), bild);
        },
        fehler);
}

} // namespace kalumo
