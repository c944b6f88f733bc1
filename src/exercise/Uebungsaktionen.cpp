/*
 * Mouse and keyboard actions are replayed on a run as a user would make them. Each action finds a
 * visible element, picks a point where it is not covered, and drives the run's mouse or field
 * calls. It then reads the last judgement back as the action's result. Warten moves a Handuhr
 * forward in 100 ms steps and fires the timer tick at each step.
 */
#include "exercise/Uebungsaktionen.h"

namespace kalumo {

namespace {

// Returns the first visible element of that kind in element order; a negative objekt matches any
// object. The pointer points into u.Elemente().
const UebElement *Sichtbares(const Uebung &u, ElementArt art, int objekt)
{
    for (const UebElement &e : u.Elemente())
        if (e.Art == art && e.Sichtbar && (objekt < 0 || e.Objekt == objekt))
            return &e;
    return nullptr;
}

} // namespace

QPoint Griffpunkt(const Uebung &u, const UebElement &e)
{
    const QRect &r = e.Rechteck;
    if (u.ElementBei(r.center()) == e.Kennung)
        return r.center();
    // Columns start 2 pixels inside the right edge and step 4 leftwards; in each column, rows go
    // from the centre upwards in steps of 4. Example: right 40 and centre y 20 tries (38,20),
    // (38,16) and so on, then (34,20). If no point is free, the centre is used anyway.
    for (int x = r.right() - 2; x > r.left(); x -= 4)
        for (int y = r.center().y(); y > r.top(); y -= 4)
            if (u.ElementBei(QPoint(x, y)) == e.Kennung)
                return QPoint(x, y);
    return r.center();
}

namespace {

Aktionsergebnis Klicken(Uebung &u, const UebElement *e)
{
    Aktionsergebnis r;
    if (!e) {
        r.Ignoriert = true;
        return r;
    }
    const QPoint p = Griffpunkt(u, *e);
    const bool gedrueckt = u.MausDruck(p, Maustaste::Links);
    u.MausLos(p, Maustaste::Links);
    r.Urteil = u.LetzteEntscheidung();
    // A click counts as ignored only when the press took nothing and the release judged nothing.
    r.Ignoriert = !gedrueckt && !r.Urteil.Beurteilt;
    return r;
}

// Drags the card by its grab point so that its top-left corner ends at ziel.
Aktionsergebnis Ziehen(Uebung &u, const UebElement *karte, QPoint obenLinks, Maustaste taste)
{
    Aktionsergebnis r;
    if (!karte) {
        r.Ignoriert = true;
        return r;
    }
    const QPoint griff = Griffpunkt(u, *karte);
    // The offset between the grab point and the card's corner keeps the corner at obenLinks while
    // the pointer holds the card where it was grabbed.
    const QPoint versatz = griff - karte->Rechteck.topLeft();
    if (!u.MausDruck(griff, Maustaste::Links)) {
        r.Ignoriert = true;
        return r;
    }
    const QPoint los = obenLinks + versatz;
    u.MausBewegung(los, true);
    // Read after the move and before the release, while the card is held over a target or basket
    // (baskets count from 1).
    const bool treffer = u.AusgewaehltesZiel() >= 0 || u.AusgewaehlterKorb() >= 1;
    u.MausLos(los, taste);
    r.Urteil = u.LetzteEntscheidung();
    r.Ignoriert = !treffer;
    return r;
}

} // namespace

Aktionsergebnis KarteAufZiel(Uebung &u, int karte, int ziel, Maustaste taste)
{
    const UebElement *k = Sichtbares(u, ElementArt::Karte, karte);
    if (!k) {
        Aktionsergebnis r;
        r.Ignoriert = true;
        return r;
    }
    const std::optional<QPoint> mitte = u.Zielmitte(ziel);
    if (!mitte) {
        Aktionsergebnis r;
        r.Ignoriert = true;
        return r;
    }
    // the pointer, holding the card at its grab point, on the middle of the target
    const QPoint obenLinks = *mitte - (Griffpunkt(u, *k) - k->Rechteck.topLeft());
    return Ziehen(u, k, obenLinks, taste);
}

Aktionsergebnis KarteInKorb(Uebung &u, int karte, int korb)
{
    const UebElement *k = Sichtbares(u, ElementArt::Karte, karte);
    const std::optional<QPoint> mitte = u.Korbmitte(korb);
    if (!k || !mitte) {
        Aktionsergebnis r;
        r.Ignoriert = true;
        return r;
    }
    // The card's centre goes onto the basket middle: a 60×30 card at middle (300,200) gives
    // (270,185).
    const QPoint obenLinks = *mitte - QPoint(k->Rechteck.width() / 2, k->Rechteck.height() / 2);
    return Ziehen(u, k, obenLinks, Maustaste::Links);
}

Aktionsergebnis Tippen(Uebung &u, int ziel, const QString &text)
{
    Aktionsergebnis r;
    const UebElement *f = Sichtbares(u, ElementArt::Eingabefeld, ziel);
    if (!f || !u.FeldKlick(f->Kennung)) {
        r.Ignoriert = true;
        return r;
    }
    // Looked up again by Kennung after the click, so the typed text is appended to what the field
    // holds after FeldKlick.
    f = u.Element(f->Kennung);
    r.Ignoriert = !u.FeldText(f->Kennung, f->Text + text);
    return r;
}

Aktionsergebnis Ankreuzen(Uebung &u, int objekt)
{
    return Klicken(u, Sichtbares(u, ElementArt::Ankreuzfeld, objekt));
}

Aktionsergebnis AntwortKlicken(Uebung &u, int objekt)
{
    return Klicken(u, Sichtbares(u, ElementArt::Karte, objekt));
}

Aktionsergebnis Pruefen(Uebung &u)
{
    return Klicken(u, Sichtbares(u, ElementArt::Weiter, -1));
}

Aktionsergebnis Verbinden(Uebung &u, int erstes, int zweites)
{
    // The second element is clicked only if the first click was taken; the result is the second
    // click's.
    Aktionsergebnis a = Klicken(u, Sichtbares(u, ElementArt::Kreuzflaeche, erstes));
    if (a.Ignoriert)
        return a;
    Aktionsergebnis b = Klicken(u, Sichtbares(u, ElementArt::Kreuzflaeche, zweites));
    if (b.Ignoriert)
        return b;
    return b;
}

Aktionsergebnis Markieren(Uebung &u, int objekt)
{
    Aktionsergebnis r;
    const std::optional<QPoint> mitte = u.Zielmitte(objekt);
    if (!mitte) {
        r.Ignoriert = true;
        return r;
    }
    return PunktKlicken(u, *mitte);
}

Aktionsergebnis PunktKlicken(Uebung &u, QPoint p)
{
    Aktionsergebnis r;
    r.Ignoriert = !u.MausDruck(p, Maustaste::Links);
    u.MausLos(p, Maustaste::Links);
    r.Urteil = u.LetzteEntscheidung();
    return r;
}

Aktionsergebnis Warten(Uebung &u, Handuhr &uhr, qint64 ms, qint64 &naechsterTick)
{
    Aktionsergebnis r;
    // Cleared first, so Urteil holds only what the ticks of this wait judged.
    u.EntscheidungLeeren();
    const qint64 ende = uhr.Millisekunden() + std::max<qint64>(0, ms);
    // Example: clock 0, naechsterTick 100, ms 250 fires ticks at 100 and 200, leaves the clock at
    // 250 and naechsterTick at 300. Ticks stop once the run stops or ends, but the clock still
    // reaches ende.
    while (naechsterTick <= ende && u.Laeuft() && !u.Beendet()) {
        uhr.Setzen(naechsterTick);
        u.Tick();
        naechsterTick += 100;
    }
    uhr.Setzen(ende);
    r.Urteil = u.LetzteEntscheidung();
    return r;
}

} // namespace kalumo
