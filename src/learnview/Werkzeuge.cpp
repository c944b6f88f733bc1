/*
 * Drawing steps of the freehand tools on a raster: pen strokes, shapes, highlighter, eraser,
 * stamped symbols and text. Each draws into the target image and returns the rectangle it changed,
 * clipped to the image, for the caller to repaint. Transparent colours take a detour: Leinwand
 * hands out the overlay instead of the target, the stroke is painted there, and Fertig merges it
 * into the target with DunklerKombinieren, which also clears the overlay pixels it used. Tool
 * sizes 1..kGroessen are turned into pixel widths and point sizes here.
 */
#include "learnview/Werkzeuge.h"

#include "learnview/Lernansicht.h"
#include "learnview/Symbolschriften.h"
#include "learnview/Zeichenhilfen.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalumo {

namespace {

// Extra pixels added on every side of an area merged from the overlay, so the merge also reaches
// pixels just outside the computed bounds.
constexpr int kKombinierRand = 15;

// Out-of-range sizes are clamped to 1..kGroessen and made zero-based: size 0 gives index 0, a size
// above kGroessen gives kGroessen - 1.
int GroessenIndex(int groesse) { return std::clamp(groesse, 1, kGroessen) - 1; }

QPointF Punkt(QPoint p) { return QPointF(p); }

// Adds the two strokes of an arrowhead at spitze, pointing back toward von at 20 degrees on either
// side; their length is Runden(breite * 3.5), e.g. 14 for width 4. Coinciding points add nothing,
// as they give no direction.
void KopfLinien(QPainterPath &pfad, QPointF spitze, QPointF von, int breite)
{
    const double dx = von.x() - spitze.x(), dy = von.y() - spitze.y();
    if (dx == 0 && dy == 0)
        return;
    const double winkel = std::atan2(dy, dx);
    const double laenge = Runden(breite * 0.7 * 5);
    const double abweichung = 20.0 * std::numbers::pi / 180.0;
    for (double w : {winkel - abweichung, winkel + abweichung}) {
        pfad.moveTo(spitze);
        pfad.lineTo(spitze + QPointF(std::cos(w) * laenge, std::sin(w) * laenge));
    }
}

// The overlay is reallocated only when its size or format differ; a new one is filled with fully
// transparent white, the value DunklerKombinieren writes back, so a kept overlay needs no
// clearing.
void OverlayBereitstellen(QImage &overlay, QSize groesse)
{
    if (overlay.size() != groesse || overlay.format() != QImage::Format_ARGB32) {
        overlay = QImage(groesse, QImage::Format_ARGB32);
        overlay.fill(QColor(255, 255, 255, 0));
    }
}

// Transparent colours are painted into the overlay first and combined with
// the picture afterwards (Fertig); opaque ones go straight into the picture.
QImage &Leinwand(QImage &ziel, QImage &overlay, bool transparent)
{
    if (!transparent)
        return ziel;
    OverlayBereitstellen(overlay, ziel.size());
    return overlay;
}

// Clips the area to the target and, for transparent drawing, merges the overlay there; the clipped
// area is what the caller repaints.
QRect Fertig(QImage &ziel, QImage &overlay, QRect bereich, bool transparent)
{
    bereich &= ziel.rect();
    if (transparent)
        DunklerKombinieren(ziel, overlay, bereich);
    return bereich;
}

// The width is at least 1 pixel; round caps and joins give strokes rounded ends and corners.
QPen RunderStift(const QColor &farbe, int breite)
{
    return QPen(farbe, std::max(1, breite), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The integer rectangle covering r, grown by rand on every side.
QRect Umgebung(const QRectF &r, int rand)
{
    return r.toAlignedRect().adjusted(-rand, -rand, rand, rand);
}

} // namespace

// Pen width in pixels per size: 1 gives 3, 2 gives 7, 3 gives 13, 4 gives 21.
int Stiftbreite(int groesse)
{
    static constexpr int werte[kGroessen] = {3, 7, 13, 21};
    return werte[GroessenIndex(groesse)];
}

// Eraser edge, stamp points and text points grow linearly with the size, e.g. size 2 gives 64, 64
// and 36.
int Radiergroesse(int groesse) { return 32 * (GroessenIndex(groesse) + 1); }
int Stempelpunkte(int groesse) { return 32 * (GroessenIndex(groesse) + 1); }
int Textpunkte(int groesse) { return 18 * (GroessenIndex(groesse) + 1); }
// Points to pixels at 96 dpi, never below 1: 18 points give 24 pixels, 36 give 48.
int PunkteZuPixel(int punkte) { return std::max(1, Runden(punkte * 96.0 / 72.0)); }

// Indices 11..14 and 21..24 share four colours, 25..30 exist only in the second range, and every
// other index falls back to red.
QColor Stiftfarbe(int index)
{
    switch (index) {
    case 11: case 21: return QColor(255, 0, 0);
    case 12: case 22: return QColor(255, 255, 0);
    case 13: case 23: return QColor(0, 255, 0);
    case 14: case 24: return QColor(0, 0, 255);
    case 25: return QColor(255, 255, 255);
    case 26: return QColor(0, 0, 0);
    case 27: return QColor(0, 128, 0);
    case 28: return QColor(255, 128, 0);
    case 29: return QColor(192, 0, 255);
    case 30: return QColor(0, 192, 255);
    }
    return QColor(255, 0, 0);
}

// The outline of a shape between two drag points. Lines and arrows keep the drag direction, with a
// head at b and, for the double arrow, also at a; rectangles, ellipses and triangles use the
// normalised rectangle, the triangle standing on its bottom edge with its apex at the top centre.
// Other tools give an empty path.
QPainterPath Formumriss(int werkzeug, QPoint a, QPoint b, int breite)
{
    QPainterPath pfad;
    const QPointF pa = Punkt(a), pb = Punkt(b);
    const QRectF r = QRectF(pa, pb).normalized();
    switch (werkzeug) {
    case wzLinie:
    case wzPfeil:
    case wzDoppelpfeil:
        pfad.moveTo(pa);
        pfad.lineTo(pb);
        if (werkzeug != wzLinie)
            KopfLinien(pfad, pb, pa, breite);
        if (werkzeug == wzDoppelpfeil)
            KopfLinien(pfad, pa, pb, breite);
        break;
    case wzRechteck:
    case wzRechteckGefuellt:
        pfad.addRect(r);
        break;
    case wzEllipse:
    case wzEllipseGefuellt:
        pfad.addEllipse(r);
        break;
    case wzDreieck:
    case wzDreieckGefuellt:
        pfad.moveTo(r.left(), r.bottom());
        pfad.lineTo(r.right(), r.bottom());
        pfad.lineTo(r.center().x(), r.top());
        pfad.closeSubpath();
        break;
    default:
        break;
    }
    return pfad;
}

// Each non-transparent overlay pixel is first composited over white by its alpha, then every
// channel keeps the darker of target and that value, so the target never gets lighter; target
// alpha is kept and the overlay pixel is reset. Example: red at alpha 128 gives 255 - (128 * 255 +
// 127) / 255 = 127 for green and blue, so a white target becomes (255, 127, 127) while black stays
// black. Images that are not 32-bit are left alone.
void DunklerKombinieren(QImage &ziel, QImage &overlay, QRect bereich)
{
    bereich &= ziel.rect() & overlay.rect();
    if (bereich.isEmpty() || ziel.depth() != 32 || overlay.depth() != 32)
        return;
    const QRgb leer = qRgba(255, 255, 255, 0);
    for (int y = bereich.top(); y <= bereich.bottom(); ++y) {
        QRgb *z = reinterpret_cast<QRgb *>(ziel.scanLine(y));
        QRgb *o = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QRgb ov = o[x];
            const int a = qAlpha(ov);
            if (a == 0)
                continue;
            // the overlay pixel as it would look on white
            auto aufWeiss = [a](int kanal) { return 255 - (a * (255 - kanal) + 127) / 255; };
            const QRgb zv = z[x];
            z[x] = qRgba(std::min(qRed(zv), aufWeiss(qRed(ov))), std::min(qGreen(zv), aufWeiss(qGreen(ov))),
                         std::min(qBlue(zv), aufWeiss(qBlue(ov))), qAlpha(zv));
            o[x] = leer;
        }
    }
}

// A null target or an empty path draws nothing and returns an empty rectangle. The area merged and
// returned is the path's bounds grown by 1 pixel for fills or half the width plus 2 for outlines,
// plus kKombinierRand.
QRect PfadZeichnen(QImage &ziel, QImage &overlay, const QPainterPath &pfad, bool fuellen, int breite,
                   const QColor &farbe, bool transparent)
{
    if (ziel.isNull() || pfad.isEmpty())
        return {};
    {
        QPainter p(&Leinwand(ziel, overlay, transparent));
        p.setRenderHint(QPainter::Antialiasing, true);
        if (fuellen) {
            p.setPen(Qt::NoPen);
            p.setBrush(farbe);
            p.drawPath(pfad);
        } else {
            p.setPen(RunderStift(farbe, breite));
            p.setBrush(Qt::NoBrush);
            p.drawPath(pfad);
        }
    }
    return Fertig(ziel, overlay, Umgebung(pfad.boundingRect(), (fuellen ? 1 : breite / 2 + 2) + kKombinierRand),
                  transparent);
}

// A segment is a filled band of the pen's width along von to nach plus a round dot at von; a
// zero-length segment paints only the dot.
QRect StiftSegment(QImage &ziel, QImage &overlay, QPoint von, QPoint nach, int breite, const QColor &farbe,
                   bool transparent)
{
    if (ziel.isNull())
        return {};
    const double r = std::max(1, breite) / 2.0;
    QPolygonF streifen;
    const double dx = nach.x() - von.x(), dy = nach.y() - von.y();
    const double laenge = std::hypot(dx, dy);
    if (laenge > 0) {
        // The unit normal scaled by the radius: from (0,0) to (10,0) at width 4, r is 2 and the
        // corners are (0,2), (10,2), (10,-2), (0,-2).
        const double nx = -dy / laenge * r, ny = dx / laenge * r;
        streifen << QPointF(von.x() + nx, von.y() + ny) << QPointF(nach.x() + nx, nach.y() + ny)
                 << QPointF(nach.x() - nx, nach.y() - ny) << QPointF(von.x() - nx, von.y() - ny);
    }
    {
        // polygon and circle painted one after the other: in one path their
        // windings could cancel where they overlap
        QPainter p(&Leinwand(ziel, overlay, transparent));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        if (!streifen.isEmpty())
            p.drawPolygon(streifen);
        p.drawEllipse(Punkt(von), r, r);
    }
    return Fertig(ziel, overlay, Umgebung(QRectF(Punkt(von), Punkt(nach)).normalized(), int(r) + 2 + kKombinierRand),
                  transparent);
}

QRect FormZeichnen(QImage &ziel, QImage &overlay, int werkzeug, QPoint a, QPoint b, int breite,
                   const QColor &farbe, bool transparent)
{
    // Only shape tools draw; the filled variants are painted as a fill with no outline.
    if (!IstForm(werkzeug))
        return {};
    const bool gefuellt = werkzeug == wzRechteckGefuellt || werkzeug == wzEllipseGefuellt
                          || werkzeug == wzDreieckGefuellt;
    if (werkzeug == wzEllipse) {
        // the outline lies inside the rectangle
        const double h = breite / 2.0;
        QRectF r = QRectF(Punkt(a), Punkt(b)).normalized().adjusted(h, h, -h, -h);
        // A box narrower or lower than the pen collapses to a point at its centre.
        if (r.width() < 0 || r.height() < 0)
            r = QRectF(r.center(), QSizeF(0, 0));
        QPainterPath pfad;
        pfad.addEllipse(r);
        return PfadZeichnen(ziel, overlay, pfad, false, breite, farbe, transparent);
    }
    return PfadZeichnen(ziel, overlay, Formumriss(werkzeug, a, b, breite), gefuellt, breite, farbe, transparent);
}

// Rubber-band preview: inverts the RGB of the shape's outline in place, drawn with a cosmetic pen
// one pixel wide, keeping alpha, so a second call with the same points restores the pixels. The
// width 3 passed to Formumriss only sets the arrowhead length.
void FormInvertieren(QImage &ziel, int werkzeug, QPoint a, QPoint b)
{
    if (ziel.isNull() || ziel.depth() != 32)
        return;
    const QPainterPath pfad = Formumriss(werkzeug, a, b, 3);
    const QRect bereich = Umgebung(pfad.boundingRect(), 2) & ziel.rect();
    if (bereich.isEmpty())
        return;
    // the outline as a mask, so that every pixel is inverted exactly once
    QImage maske(bereich.size(), QImage::Format_ARGB32_Premultiplied);
    maske.fill(Qt::transparent);
    {
        QPainter p(&maske);
        p.translate(-bereich.topLeft());
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pfad);
    }
    for (int y = 0; y < bereich.height(); ++y) {
        const QRgb *m = reinterpret_cast<const QRgb *>(maske.constScanLine(y));
        QRgb *z = reinterpret_cast<QRgb *>(ziel.scanLine(bereich.top() + y)) + bereich.left();
        for (int x = 0; x < bereich.width(); ++x)
            if (qAlpha(m[x]) >= 128)
                z[x] ^= 0x00FFFFFFu;
    }
}

// Highlighter: the raster op ANDs the colour bitwise with the target, so light backgrounds take
// the colour, dark strokes stay dark and repeated passes change nothing more. It goes straight
// into the target, without the overlay; equal points draw a single dot.
QRect MarkerSegment(QImage &ziel, QPoint von, QPoint nach, const QColor &farbe)
{
    if (ziel.isNull())
        return {};
    QPainter p(&ziel);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.setPen(RunderStift(farbe, kMarkerBreite));
    if (von == nach)
        p.drawPoint(von);
    else
        p.drawLine(von, nach);
    return Umgebung(QRectF(Punkt(von), Punkt(nach)).normalized(), kMarkerBreite / 2 + 2) & ziel.rect();
}

// Restores a square of edge kante centred on mitte from the clean picture sauber; kante 64 at
// (100,100) copies x and y 68..131.
QRect Radieren(QImage &ziel, const QImage &sauber, QPoint mitte, int kante)
{
    const QRect quadrat(mitte.x() - kante / 2, mitte.y() - kante / 2, kante, kante);
    RechteckKopieren(ziel, quadrat.topLeft(), sauber, quadrat);
    return quadrat & ziel.rect();
}

// The text is centred on mitte by its advance width and font height, with its baseline at the box
// top plus the ascent.
QRect ZeichenStempeln(QImage &ziel, QChar zeichen, const QString &schriftart, int pixel, const QColor &farbe,
                      QPoint mitte)
{
    if (ziel.isNull())
        return {};
    // a symbol font the system lacks draws the symbol its character stands for
    const Zeichendarstellung d = ZeichenDarstellen(zeichen, schriftart, pixel);
    const QString &text = d.Text;
    const QFont &schrift = d.Schrift;
    const QFontMetrics fm(schrift);
    const int breite = fm.horizontalAdvance(text);
    const QRect kasten(mitte.x() - breite / 2, mitte.y() - fm.height() / 2, breite, fm.height());
    QPainter p(&ziel);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(QPoint(kasten.left(), kasten.top() + fm.ascent()), text);
    return kasten & ziel.rect();
}

// An empty font name falls back to Arial; size 1 gives 18 points, that is 24 pixels.
QFont Textschrift(const QString &schriftart, int groesse)
{
    QFont f(schriftart.isEmpty() ? QStringLiteral("Arial") : schriftart);
    f.setPixelSize(PunkteZuPixel(Textpunkte(groesse)));
    return f;
}

// oben is the top-left of the text box, not its baseline; the returned rectangle is advance width
// by font height, clipped to the image.
QRect TextZeichnen(QImage &ziel, const QString &text, const QFont &schrift, const QColor &farbe, QPoint oben)
{
    if (ziel.isNull() || text.isEmpty())
        return {};
    const QFontMetrics fm(schrift);
    QPainter p(&ziel);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(QPoint(oben.x(), oben.y() + fm.ascent()), text);
    return QRect(oben, QSize(fm.horizontalAdvance(text), fm.height())) & ziel.rect();
}

} // namespace kalumo
