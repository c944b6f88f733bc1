#pragma once
// The page both drag measurements use: a photo-sized base image and a given
// number of labels, images and info points, half of them with a line, plus
// the dragged label in the middle, on top.

#include "document/DokumentModell.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace kalumo::messung {

inline QImage Foto(int breite, int hoehe)
{
    QImage b(breite, hoehe, QImage::Format_RGBA8888);
    QPainter p(&b);
    QLinearGradient verlauf(0, 0, breite, hoehe);
    verlauf.setColorAt(0, QColor(40, 120, 200));
    verlauf.setColorAt(1, QColor(240, 200, 80));
    p.fillRect(b.rect(), verlauf);
    return b;
}

// Labels, images and info points in equal shares, half of them with a line.
inline Dokument Ziehseite(int objekte)
{
    Dokument dok;
    dok.Basisbild = Foto(2000, 1400);
    const QImage bild = Foto(120, 90);
    for (int i = 0; i < objekte; ++i) {
        const double x = 0.05 + 0.9 * ((i * 37) % 100) / 100.0;
        const double y = 0.05 + 0.9 * ((i * 61) % 97) / 97.0;
        static const int typen[] = {objAbfrageBeschriftung, objFixeBeschriftung, objAbfrageBild, objFixesBild,
                                    objInfopunkt};
        const int typ = typen[i % 5];
        const int index = ObjektHinzufuegen(dok, typ, typ == objInfopunkt ? ebeneInfopunkte : ebeneTexteUndBilder,
                                            QStringLiteral("Beschriftung %1").arg(i), (i % 3) - 1, 0, x, y, -1);
        ObjDataTyp &o = dok.Objekte[size_t(index)];
        o.Generiert = false;
        o.Abgedeckt = abgAufgedeckt;
        if (typ == objAbfrageBild || typ == objFixesBild)
            o.Bild = bild;
        if (typ == objInfopunkt)
            o.PktCap = QStringLiteral("Info");
        if (i % 2 == 0) {
            o.Sline = 1;
            o.Sx = x + 0.04;
            o.Sy = y + 0.03;
            o.LinieDicke = 1;
        }
    }
    // the dragged one: a label with a line in the middle of the page
    const int index = ObjektHinzufuegen(dok, objAbfrageBeschriftung, ebeneTexteUndBilder, QStringLiteral("Gezogen"), 0,
                                        0, 0.5, 0.5, -1);
    ObjDataTyp &o = dok.Objekte[size_t(index)];
    o.Generiert = false;
    o.Abgedeckt = abgAufgedeckt;
    o.Sline = 1;
    o.Sx = 0.42;
    o.Sy = 0.5;
    o.LinieDicke = 2;
    o.ZIndex = 1;
    ZIndexGrenzenAnpassen(dok);
    dok.ObjekteditorOffen = true;
    return dok;
}

} // namespace kalumo::messung
