/*
 * Turns left-button drags in the learning view into position changes of one object, and hands
 * other input on to a second engine. A press hit-tests the objects and records the drag state:
 * part, start object, start mouse position and one undo step id. Each move then rebuilds the
 * object from that state and sends it to the undo stack under the same step id. The release
 * applies the final rounding and rebuilds the view. The overlay draws frames for the hovered part
 * and the selected card.
 */
#include "authoring/Objektzieher.h"

#include "authoring/Editorfelder.h"
#include "authoring/Objektaenderungen.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kalumo {

namespace {

// Typ 0..2 and 4..8: what the editor moves in the view.
bool ImEditorZiehbar(int typ)
{
    return (typ >= objAbfrageBeschriftung && typ <= objInfopunkt) || (typ >= objLinkExtern && typ <= objBildLink);
}

// Distance from p to the segment a–b: the projection parameter t is clamped to 0..1 so the nearest
// point stays on the segment; with a == b, l2 is 0 and t stays 0, so this is the plain distance to
// a.
double Abstand(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double l2 = d.x() * d.x() + d.y() * d.y();
    double t = 0;
    if (l2 > 0)
        t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / l2, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

QPointF Begrenzt(QPointF p)
{
    // Keeps a dragged point on the page in fractions; only points are clamped, never a card's
    // centre.
    return {std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0)};
}

} // namespace

int KartenseiteMitHysterese(QPointF mitte, QPointF anker, double halbBreite, double seitenverhaeltnis)
{
    // Vertical band: y grows downward, so an anchor below the centre puts the card above it (2).
    // Example: mitte (0.5, 0.2), anker (0.55, 0.5), halbBreite 0.1 gives 2.
    if (std::abs(mitte.x() - anker.x()) < halbBreite)
        return anker.y() > mitte.y() ? 2 : 4;
    const double dx = mitte.x() - anker.x();
    // Scales the vertical distance into width units. Example: mitte (0.5, 0.2), anker (0.3, 0.5),
    // ratio 1.5: dx 0.2, dy -0.2; the tie is not "larger", so side 1.
    const double dy = (mitte.y() - anker.y()) / (seitenverhaeltnis > 0 ? seitenverhaeltnis : 1.0);
    if (std::abs(dy) > std::abs(dx))
        return dy < 0 ? 2 : 4;
    return dx >= 0 ? 1 : 3;
}

QPointF KartenpunktFuerSeite(QPointF mitte, int seite, double halbBreite, double halbHoehe)
{
    switch (seite) {
    // Side 1 (card right of the anchor) puts the card point on the card's left edge; each side
    // uses the edge facing the anchor, and 5 or any other value uses the centre.
    case 1: return {mitte.x() - halbBreite, mitte.y()};
    case 2: return {mitte.x(), mitte.y() + halbHoehe};
    case 3: return {mitte.x() + halbBreite, mitte.y()};
    case 4: return {mitte.x(), mitte.y() - halbHoehe};
    default: return mitte;
    }
}

QPointF KartenmitteAusPunkt(QPointF punkt, int seite, double halbBreite, double halbHoehe)
{
    switch (seite) {
    case 1: return {punkt.x() + halbBreite, punkt.y()};
    case 2: return {punkt.x(), punkt.y() - halbHoehe};
    case 3: return {punkt.x() - halbBreite, punkt.y()};
    case 4: return {punkt.x(), punkt.y() + halbHoehe};
    default: return punkt;
    }
}

// Holds references only, so the view, the undo stack and the other engine must outlive this
// object.
Objektzieher::Objektzieher(Lernansicht &ansicht, Bearbeitungsstapel &stapel, Eingabemaschine &sonst)
    : m_ansicht(ansicht), m_stapel(stapel), m_sonst(sonst)
{
}

Ziehtreffer Objektzieher::Treffertest(QPoint ansicht) const
{
    const Dokument &dok = m_ansicht.Dok();
    // Without a rendered page there are no view coordinates to test against, so nothing is hit.
    if (m_ansicht.PageBitmap.isNull())
        return {};
    std::vector<int> folge(dok.Objekte.size());
    std::iota(folge.begin(), folge.end(), 0);
    // Tests the highest ZIndex first; equal ZIndex falls back to the larger index, so the object
    // later in the list wins.
    std::sort(folge.begin(), folge.end(), [&dok](int x, int y) {
        const int zx = dok.Objekte[size_t(x)].ZIndex, zy = dok.Objekte[size_t(y)].ZIndex;
        return zx != zy ? zx > zy : x > y;
    });
    const QPointF m(ansicht);
    for (int i : folge) {
        const ObjDataTyp &o = dok.Objekte[size_t(i)];
        // Typ 3 and kinds outside the editor, as well as objects on hidden layers, can never be
        // hit or dragged.
        if (!ImEditorZiehbar(o.Typ) || !m_ansicht.EbeneSichtbar(o))
            continue;
        const QPointF punkt = m_ansicht.SeiteZuAnsicht(QPointF(o.Kx, o.Ky));
        const QPointF anker = m_ansicht.SeiteZuAnsicht(QPointF(o.Sx, o.Sy));
        const bool linie = o.Sline == 1;
        // Without a leader line the test degenerates to the distance from the card point alone.
        const double zurLinie = linie ? Abstand(m, anker, punkt) : Abstand(m, punkt, punkt);
        QRectF karte;
        // A negative first KartRect value means the object has no card rectangle; karte stays
        // invalid and inKarte false.
        if (o.KartRect[0] >= 0) {
            const QPointF lo = m_ansicht.SeiteZuAnsicht(QPointF(o.KartRect[0], o.KartRect[1]));
            const QPointF ru = m_ansicht.SeiteZuAnsicht(QPointF(o.KartRect[2], o.KartRect[3]));
            karte = QRectF(lo, ru);
        }
        // Half-open: the right and bottom edges are not inside, so adjacent cards do not both
        // claim a border pixel.
        const bool inKarte = karte.isValid() && m.x() >= karte.left() && m.x() < karte.right()
                             && m.y() >= karte.top() && m.y() < karte.bottom();
        if (zurLinie > kZiehFang && !inKarte)
            continue;
        Ziehtreffer t;
        t.Index = i;
        // Line start beats card point beats card, so a small card whose point lies inside it still
        // lets the point be grabbed.
        if (linie && Abstand(m, anker, anker) <= kZiehFang)
            t.Teil = Ziehteil::Linienanfang;
        else if (Abstand(m, punkt, punkt) <= kZiehFang)
            t.Teil = Ziehteil::Kartenpunkt;
        else if (inKarte)
            t.Teil = Ziehteil::Karte;
        else
            t.Teil = Ziehteil::Kartenpunkt; // on the line between: the card point follows
        return t;
    }
    return {};
}

Eingabereaktion Objektzieher::MausDruck(QPoint p, Maustaste taste)
{
    // An empty HandWerkzeug callback counts as "no hand tool".
    const bool hand = HandWerkzeug && HandWerkzeug();
    if (taste != Maustaste::Links || hand) {
        if (taste == Maustaste::Rechts && !hand) {
            // the right button selects as well, and pans
            const Ziehtreffer t = Treffertest(p);
            if (t.Index >= 0 && t.Index != m_ansicht.AusgewaehltesObjekt && AuswahlGeaendert)
                AuswahlGeaendert(t.Index);
        }
        // Marks the whole press as foreign, so its moves and release go to the other engine as
        // well, even if a left button is pressed later.
        m_weiter = true;
        return m_sonst.MausDruck(p, taste);
    }
    m_weiter = false;
    Eingabereaktion r;
    const Ziehtreffer t = Treffertest(p);
    // A miss starts no drag and asks for no redraw; the selection is kept.
    if (t.Index < 0)
        return r;
    if (t.Index != m_ansicht.AusgewaehltesObjekt) {
        if (AuswahlGeaendert)
            AuswahlGeaendert(t.Index);
        else
            m_ansicht.AusgewaehltesObjekt = t.Index;
        r.Neuzeichnen = true;
    }
    const ObjDataTyp &o = m_ansicht.Dok().Objekte[size_t(t.Index)];
    m_treffer = t;
    m_schwebe = t;
    // All steps of this drag share this id, so they form one undo step.
    m_zug = m_stapel.NeuerZug();
    m_start = o;
    m_startMaus = m_ansicht.AnsichtZuSeite(QPointF(p));
    m_druckPunkt = p;
    // Any KAusrAkt outside 1..5, such as 0 (not yet chosen), is treated as a centred card.
    m_seite = (o.KAusrAkt >= 1 && o.KAusrAkt <= 5) ? o.KAusrAkt : 5;
    // The card's centre at the press; whole-card drags move this centre by the mouse delta and
    // derive the card point from it.
    m_startMitte = KartenmitteAusPunkt(QPointF(o.Kx, o.Ky), m_seite, o.KartHalbBreite, o.KartHalbHoehe);
    m_bewegt = false;
    r.Neuzeichnen = true;
    return r;
}

void Objektzieher::schritt(QPoint p, bool ende)
{
    Dokument &dok = m_ansicht.Dok();
    const int index = m_treffer.Index;
    // The object may have gone from the document since the press, so the stored index is checked
    // first.
    if (index < 0 || index >= int(dok.Objekte.size()))
        return;
    ObjDataTyp o = dok.Objekte[size_t(index)];
    const QPointF maus = m_ansicht.AnsichtZuSeite(QPointF(p));
    // KAusr 0 means the side is automatic; only then may a drag change KAusrAkt.
    const bool automatisch = o.KAusr == 0;
    switch (m_treffer.Teil) {
    case Ziehteil::Linienanfang: {
        const QPointF s = Begrenzt(maus);
        o.Sx = s.x();
        o.Sy = s.y();
        if (automatisch)
            o.KAusrAkt = 0; // the renderer chooses the side anew
        break;
    }
    case Ziehteil::Kartenpunkt: {
        const QPointF k = Begrenzt(maus);
        o.Kx = k.x();
        o.Ky = k.y();
        if (automatisch)
            o.KAusrAkt = 0;
        break;
    }
    case Ziehteil::Karte: {
        // Example: start centre (0.6, 0.4) and the mouse moved by (0.1, 0) gives centre (0.7,
        // 0.4); with side 1 and half width 0.1 the card point becomes (0.6, 0.4).
        const QPointF mitte = m_startMitte + (maus - m_startMaus);
        // A centred card (side 5) keeps side 5; a fixed side is never recomputed.
        if (automatisch && m_seite >= 1 && m_seite <= 4) {
            const QSize r = m_ansicht.PageBitmap.size();
            const double verhaeltnis = r.height() > 0 ? double(r.width()) / r.height() : 1.0;
            // Half sizes come from the object at the press, so the side test does not shift with
            // sizes changed during the drag.
            m_seite = KartenseiteMitHysterese(mitte, QPointF(o.Sx, o.Sy), m_start.KartHalbBreite, verhaeltnis);
            o.KAusrAkt = m_seite;
        }
        const QPointF k = Begrenzt(KartenpunktFuerSeite(mitte, m_seite, m_start.KartHalbBreite, m_start.KartHalbHoehe));
        o.Kx = k.x();
        o.Ky = k.y();
        break;
    }
    case Ziehteil::Keiner: return;
    }
    // Only the dragged pair is finished: the line start for Linienanfang, the card point for both
    // point and card drags.
    if (ende) {
        if (m_treffer.Teil == Ziehteil::Linienanfang) {
            o.Sx = ZiehpositionAbschliessen(o.Sx, Strg);
            o.Sy = ZiehpositionAbschliessen(o.Sy, Strg);
        } else {
            o.Kx = ZiehpositionAbschliessen(o.Kx, Strg);
            o.Ky = ZiehpositionAbschliessen(o.Ky, Strg);
        }
    }
    const ObjDataTyp &jetzt = dok.Objekte[size_t(index)];
    // No change in position or side issues no command and leaves m_bewegt as it was.
    if (o.Sx == jetzt.Sx && o.Sy == jetzt.Sy && o.Kx == jetzt.Kx && o.Ky == jetzt.Ky && o.KAusrAkt == jetzt.KAusrAkt)
        return;
    ObjektAendern(m_stapel, index, o, m_zug);
    m_bewegt = true;
}

Eingabereaktion Objektzieher::MausBewegung(QPoint p, bool linksGedrueckt, bool rechtsGedrueckt)
{
    Eingabereaktion r;
    // A foreign press, or a right-button or hand-tool move outside a drag, belongs to the other
    // engine.
    if (m_weiter || (!Zieht() && (rechtsGedrueckt || (HandWerkzeug && HandWerkzeug()))))
        return m_sonst.MausBewegung(p, linksGedrueckt, rechtsGedrueckt);
    if (Zieht() && linksGedrueckt) {
        // Until the mouse leaves the press pixel, nothing is changed, so a plain click adds no
        // undo step.
        if (!m_bewegt && p == m_druckPunkt)
            return r; // not moved yet
        schritt(p, false);
        m_ansicht.ZiehschrittZeichnen(m_treffer.Index);
        if (PositionGeaendert)
            PositionGeaendert();
        r.Neuzeichnen = true;
        return r;
    }
    // Hover: redraws only when the object or part under the mouse changes.
    const Ziehtreffer t = Treffertest(p);
    if (t.Index != m_schwebe.Index || t.Teil != m_schwebe.Teil) {
        m_schwebe = t;
        r.Neuzeichnen = true;
    }
    return r;
}

Eingabereaktion Objektzieher::MausLos(QPoint p, Maustaste taste)
{
    if (m_weiter) {
        m_weiter = false;
        // Ends the foreign press here so the next press starts clean.
        return m_sonst.MausLos(p, taste);
    }
    Eingabereaktion r;
    if (!Zieht() || taste != Maustaste::Links)
        return r;
    // a click without a move selects and changes nothing
    if (m_bewegt || p != m_druckPunkt)
        schritt(p, true);
    // Clears the drag, so Zieht() is false from here, and recomputes the hover at the release
    // point.
    m_treffer = {};
    m_schwebe = Treffertest(p);
    // The full view rebuild and the editor's update happen only when the drag changed the object.
    if (m_bewegt) {
        m_ansicht.RebuildView();
        if (PositionGeaendert)
            PositionGeaendert();
    }
    r.Neuzeichnen = true;
    return r;
}

Eingabereaktion Objektzieher::MausWeg()
{
    Eingabereaktion r = m_sonst.MausWeg();
    // Leaving the view clears the hover marker but never a running drag.
    if (!Zieht() && m_schwebe.Index >= 0) {
        m_schwebe = {};
        r.Neuzeichnen = true;
    }
    return r;
}

Eingabereaktion Objektzieher::Taste(int taste, int zusatz, const QString &text)
{
    return m_sonst.Taste(taste, zusatz, text);
}

Zeigerform Objektzieher::ZeigerFuer(QPoint p) const
{
    // With the hand tool the other engine's cursor wins even over a running drag.
    if (HandWerkzeug && HandWerkzeug())
        return m_sonst.ZeigerFuer(p);
    if (Zieht())
        return Zeigerform::Handpunkt;
    return Treffertest(p).Index >= 0 ? Zeigerform::Handpunkt : Zeigerform::Standard;
}

QRect Objektzieher::markeFuer(const Ziehtreffer &t) const
{
    const Dokument &dok = m_ansicht.Dok();
    if (t.Index < 0 || t.Index >= int(dok.Objekte.size()))
        return {};
    const ObjDataTyp &o = dok.Objekte[size_t(t.Index)];
    auto quadrat = [](QPointF mitte) {
        const int h = kMarkeGroesse / 2;
        // A kMarkeGroesse square centred on the rounded point: centre (100.4, 50.6) gives
        // QRect(94, 45, 13, 13).
        return QRect(qRound(mitte.x()) - h, qRound(mitte.y()) - h, kMarkeGroesse, kMarkeGroesse);
    };
    switch (t.Teil) {
    case Ziehteil::Linienanfang: return quadrat(m_ansicht.SeiteZuAnsicht(QPointF(o.Sx, o.Sy)));
    case Ziehteil::Kartenpunkt: return quadrat(m_ansicht.SeiteZuAnsicht(QPointF(o.Kx, o.Ky)));
    case Ziehteil::Karte: {
        // An object without a card rectangle has no card frame, so nothing is drawn.
        if (o.KartRect[0] < 0)
            return {};
        const QPointF lo = m_ansicht.SeiteZuAnsicht(QPointF(o.KartRect[0], o.KartRect[1]));
        const QPointF ru = m_ansicht.SeiteZuAnsicht(QPointF(o.KartRect[2], o.KartRect[3]));
        // Grows the aligned card rectangle by kMarkeRand pixels on every side.
        return QRectF(lo, ru).toAlignedRect().adjusted(-kMarkeRand, -kMarkeRand, kMarkeRand, kMarkeRand);
    }
    case Ziehteil::Keiner: break;
    }
    return {};
}

QRect Objektzieher::Markenrechteck() const
{
    // During a drag the marker follows the dragged part; otherwise it follows the hovered one.
    return markeFuer(Zieht() ? m_treffer : m_schwebe);
}

QRect Objektzieher::Auswahlrechteck() const
{
    const int index = m_ansicht.AusgewaehltesObjekt;
    if (index < 0 || index >= int(m_ansicht.Dok().Objekte.size()))
        return {};
    return markeFuer({index, Ziehteil::Karte});
}

void Objektzieher::Ueberzeichnen(QPainter &p) const
{
    // The other engine's overlay is drawn first, so both frames lie on top of it; save and restore
    // keep the painter's pen and brush for later drawing.
    m_sonst.Ueberzeichnen(p);
    p.save();
    p.setBrush(Qt::NoBrush);
    // the selected object's card in orange, the marker of the part under the mouse in red
    if (const QRect a = Auswahlrechteck(); !a.isEmpty()) {
        p.setPen(QPen(QColor(255, 140, 0), 2));
        p.drawRect(a);
    }
    if (const QRect r = Markenrechteck(); !r.isEmpty()) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawRect(r);
    }
    p.restore();
}

} // namespace kalumo
