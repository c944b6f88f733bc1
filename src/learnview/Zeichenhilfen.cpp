/*
 * Turns document values into Qt drawing inputs and draws with them: colour words and percent
 * opacities become QColors, pictures are converted, scaled and faded, fonts get pixel heights and
 * style bits, text is shrunk until it fits a height, and points become polygon ellipses with
 * captions. Alpha, caption heights, text shifts and vertex counts all go through Runden, so they
 * round alike. The functions keep no state; FitText changes the painter it is given, DrawPoint
 * restores it.
 */
#include "learnview/Zeichenhilfen.h"

#include "learnview/Symbolschriften.h"

#include <QFontMetrics>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kalumo {

int Runden(double x)
{
    if (!std::isfinite(x))
        return 0;
    x = std::clamp(x, -1.0e9, 1.0e9);
    // std::nearbyint follows the current rounding mode; in the default mode halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(x));
}

int Alpha(int deckkraft)
{
    // Example: 50 percent gives 127.5, which rounds to the even 128; values outside 0..100 act as
    // 0 or 100.
    return Runden(std::clamp(deckkraft, 0, 100) / 100.0 * 255.0);
}

QColor Farbe(Farbwert wert, int deckkraft)
{
    const quint32 v = quint32(wert);
    // The low byte is red, then green, then blue: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), Alpha(deckkraft));
}

QImage BildAufbereiten(const QImage &bild, QSize groesse, int deckkraft)
{
    deckkraft = std::clamp(deckkraft, 0, 100);
    QImage b = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (b.size() != groesse)
        b = b.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Fading draws the picture at opacity Alpha(deckkraft) / 255 onto a transparent raster,
    // lowering every pixel's alpha; at 100 percent this step is skipped.
    if (deckkraft < 100) {
        QImage blass(b.size(), QImage::Format_ARGB32_Premultiplied);
        blass.fill(Qt::transparent);
        QPainter p(&blass);
        p.setOpacity(Alpha(deckkraft) / 255.0);
        p.drawImage(0, 0, b);
        p.end();
        b = blass;
    }
    return b;
}

QColor Abgedunkelt(const QColor &farbe)
{
    return QColor(int(farbe.red() * 0.7), int(farbe.green() * 0.7), int(farbe.blue() * 0.7), farbe.alpha());
}

QFont Schrift(const QString &name, int hoehe, int stil)
{
    QFont f(name);
    f.setPixelSize(std::max(1, hoehe));
    f.setBold(stil & 1);
    f.setItalic(stil & 2);
    f.setUnderline(stil & 4);
    f.setStrikeOut(stil & 8);
    return f;
}

int BeschriftungsHoehe(int fsize, double s)
{
    // Example: Fsize 10 at s 1.0 gives 20 + 22 = 42 pixels; the lowest Fsize, -8, gives 6 * s.
    return std::max(1, Runden((std::clamp(fsize, kFsizeMin, kFsizeMax) * 2 + 22) * s));
}

QString WingdingsZeichen(int codepunkt)
{
    return SymbolZeichen(Symbolschrift::Wingdings, codepunkt);
}

QFont WingdingsSchrift(int hoehe)
{
    QFont f(QString::fromLatin1(kSymbolErsatzschrift));
    f.setPixelSize(std::max(1, hoehe));
    return f;
}

QFont FitText(QPainter *painter, const QString &text, bool zeichnen, int ausrichtung, int vertikal,
              int maxHoehe, QRect &rechteck, QFont schrift, const QColor &farbe)
{
    int flags = Qt::TextWordWrap | Qt::TextDontClip;
    flags |= ausrichtung == 1 ? Qt::AlignHCenter : ausrichtung == 2 ? Qt::AlignRight : Qt::AlignLeft;
    const int startGroesse = std::max(1, schrift.pixelSize());
    int groesse = startGroesse;
    const int breite = std::max(1, rechteck.width());
    auto messen = [&] {
        // Measures at the rectangle's width with a practically unbounded height, giving the height
        // the whole wrapped text needs.
        return QFontMetrics(schrift).boundingRect(QRect(0, 0, breite, 1 << 20), flags, text);
    };
    QRect gemessen = messen();
    // every step makes the font at least one pixel smaller, so this ends
    while (gemessen.height() > maxHoehe && groesse > 3) {
        // Each step takes about 10 percent off but at least one pixel, never below 3: 40 becomes
        // 36, 8 becomes 7, 5 becomes 4 (4.5 to even).
        groesse = std::max(3, std::min(groesse - 1, Runden(groesse * 0.9)));
        schrift.setPixelSize(groesse);
        gemessen = messen();
    }
    const int hoehe = rechteck.height();
    // Shifts use the final measured height; centring or bottom alignment moves a too-tall text up.
    // Mode 1 lifts only a too-tall text, by a quarter of the height scaled by the shrink: height
    // 100, font 20 shrunk to 10 gives round(12.5) = 12 pixels.
    if (vertikal == 2)
        rechteck.translate(0, Runden((hoehe - gemessen.height()) / 2.0));
    else if (vertikal == 3)
        rechteck.translate(0, hoehe - gemessen.height());
    else if (vertikal == 1 && gemessen.height() > hoehe)
        rechteck.translate(0, -Runden(double(groesse) * hoehe / startGroesse * 0.25));
    if (zeichnen && painter) {
        painter->setFont(schrift);
        painter->setPen(farbe);
        painter->drawText(rechteck, flags, text);
    } else if (!zeichnen) {
        // When only measuring, rechteck moves by the width the wrapped text leaves free, so
        // callers learn where a right or centred text starts.
        const int frei = std::max(0, breite - gemessen.width());
        if (ausrichtung == 2)
            rechteck.translate(frei, 0);
        else if (ausrichtung == 1)
            rechteck.translate(frei / 2, 0);
    }
    return schrift;
}

int PunktEcken(const QRectF &r)
{
    const double radius = std::max(std::abs(r.width()), std::abs(r.height())) / 2.0;
    // A multiple of 4 growing with the larger half-side: half-side 300 gives 30 * 4 = 120; small
    // points get 24.
    const int n = Runden(radius * 0.4 / 4.0) * 4;
    return std::clamp(n, 24, 4096);
}

void DrawPoint(QPainter &painter, QRectF r, const PunktArt &art)
{
    if (art.Zielpunkt) {
        const int groesse = std::clamp(art.Zielpunktgroesse, 0, kZielpunktgroesseMax);
        if (groesse == 0)
            return;
        if (groesse != 100) {
            const QPointF m = r.center();
            const double f = groesse / 100.0;
            r = QRectF(m.x() - r.width() * f / 2, m.y() - r.height() * f / 2, r.width() * f, r.height() * f);
        }
    }
    const int n = PunktEcken(r);
    const QPointF m = r.center();
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    QPolygonF ecken;
    ecken.reserve(n + 1);
    // i runs to n inclusive, so the last vertex repeats the first and the polyline closes the
    // outline.
    for (int i = 0; i <= n; ++i) {
        const double w = 2.0 * M_PI * i / n;
        ecken << QPointF(m.x() + rx * std::cos(w), m.y() + ry * std::sin(w));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(art.Fuellung);
    painter.drawPolygon(ecken);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(art.Umriss, 1));
    painter.drawPolyline(ecken);
    if (!art.Zeile1.isEmpty() || !art.Zeile2.isEmpty()) {
        painter.setFont(art.Schrift);
        painter.setPen(art.Textfarbe);
        const QFontMetrics fm(art.Schrift);
        const int zeilenhoehe = fm.height();
        auto zeile = [&](const QString &text, double mitteY) {
            // A box 200000 pixels wide centred on the point lets AlignCenter centre each line
            // horizontally, and vertically on mitteY, without wrapping.
            const QRectF z(m.x() - 1.0e5, mitteY - zeilenhoehe / 2.0, 2.0e5, zeilenhoehe);
            painter.drawText(z, Qt::AlignCenter | Qt::TextDontClip, text);
        };
        if (art.Zeile2.isEmpty()) {
            zeile(art.Zeile1, m.y());
        } else {
            // Line height 20 gives round(9.5) = 10 pixels above and below the centre.
            const int versatz = Runden(0.475 * zeilenhoehe);
            zeile(art.Zeile1, m.y() - versatz);
            zeile(art.Zeile2, m.y() + versatz);
        }
    }
    painter.restore();
}

} // namespace kalumo
