/*
 * Resolves clicks on a running exercise page to objects: HitTest turns the view point into a page
 * point and searches the document's objects, and MausDruck and ZeigerFuer both build on it. A hit
 * on a find-words spot is switched and redrawn at once; any other hit is handed back to the caller
 * in Aktivieren.
 */
#include "learnview/Uebungsklicks.h"

#include "learnview/Objektarten.h"

namespace kalumo {

int Uebungsklicks::HitTest(QPoint ansicht) const
{
    const Dokument &dok = m_ansicht.Dok();
    if (m_ansicht.ViewBitmap.isNull() || !m_ansicht.ViewBitmap.rect().contains(ansicht))
        return -1;
    const QPointF f = m_ansicht.AnsichtZuSeite(QPointF(ansicht));
    // Searching from the last object down returns the topmost object where several overlap.
    for (int i = int(dok.Objekte.size()) - 1; i >= 0; --i) {
        const ObjDataTyp &o = dok.Objekte[size_t(i)];
        if ((InUebungOeffenbar(o) || IstWortsucheElement(o.Typ)) && KarteEnthaelt(o, f))
            return i;
    }
    return -1;
}

Eingabereaktion Uebungsklicks::MausDruck(QPoint p, Maustaste taste)
{
    Eingabereaktion r;
    const int index = taste == Maustaste::Links ? HitTest(p) : -1;
    if (index < 0)
        return r;
    ObjDataTyp &o = m_ansicht.Dok().Objekte[size_t(index)];
    if (IstWortsucheElement(o.Typ)) {
        // Any state other than abgMarkiert becomes abgMarkiert, so the first click on a spot in
        // any other state marks it.
        o.Abgedeckt = o.Abgedeckt == abgMarkiert ? abgAufgedeckt : abgMarkiert;
        m_ansicht.ObjektAktualisieren(index);
        r.Neuzeichnen = true;
    } else {
        r.Aktivieren = index;
    }
    return r;
}

Zeigerform Uebungsklicks::ZeigerFuer(QPoint p) const
{
    return HitTest(p) >= 0 ? Zeigerform::Handpunkt : Zeigerform::Standard;
}

} // namespace kalumo
