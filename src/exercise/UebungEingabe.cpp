// Mouse and keys on the exercise panel: dragging cards with the search for
// the target under them, the clicks of every type, clicks on the view, and
// the keyboard (Tab through the elements, Space or Enter to take a card up,
// arrows or Tab to a target, Space or Enter to drop, to tick, to click).
//
// Input that arrives during a feedback pause is dropped, never queued.

#include "exercise/Uebung.h"

#include "learnview/Objektarten.h"

#include <algorithm>

namespace kalumo {

bool Uebung::Eingabebereit() const
{
    // Input is taken only while a run is on, has no end reason yet, and neither waits for a pause
    // nor holds queued steps. Mouse, key and field handlers all check this first.
    return m_laeuft && m_daten.EndeGrund == endeLaeuft && !Pausiert();
}

// ------------------------------------------------------------------ mouse

bool Uebung::MausDruck(QPoint p, Maustaste taste)
{
    // The last decision is cleared before the ready check, so refused input leaves an empty
    // Entscheidung rather than the previous verdict.
    m_entscheidung = {};
    if (!Eingabebereit())
        return false;
    // This point is where a drag starts: MausBewegung moves the card by the distance from here.
    m_letzterPunkt = p;
    // ElementBei gives -1 where no element lies, ElementVon then gives null, and the press goes to
    // the page (objects to open, find-words spots).
    UebElement *e = ElementVon(ElementBei(p));
    if (!e)
        return KlickInAnsicht(p, taste);
    return ElementDruecken(*e, taste);
}

// A press on an element, by the mouse or by Space and Enter.
bool Uebung::ElementDruecken(UebElement &element, Maustaste taste)
{
    // A pointer, because in cross matching KreuzWahl may replace the clicked element with another
    // one.
    UebElement *e = &element;
    const int kennung = e->Kennung;
    // The focus follows every press, so Tab and Enter continue from the element last clicked.
    m_fokus = kennung;
    const int dokTyp = m_dok.Kopf.DokTyp;
    switch (e->Art) {
    case ElementArt::Karte:
        // In single questions a card is an answer. The press only records the current target and
        // the card, and MausLos judges it through m_geklickt, so a press without a release judges
        // nothing.
        if (dokTyp == dokEinzelfragen) {
            if (taste == Maustaste::Rechts)
                return false;
            m_auswahl = AktuellesZiel();
            m_geklickt = kennung;
            return true;
        }
        if (!Ziehbar() || taste != Maustaste::Links)
            return false;
        // Raising the stack counter draws the dragged card above the others. Ursprung keeps its
        // start so KarteZurueck can send it back.
        e->Stapel = ++m_stapel;
        e->Ursprung = e->Rechteck.topLeft();
        m_zieht = kennung;
        // A mouse drag ends any target choice begun with the keyboard.
        m_zielwahl = false;
        Melden(aendElemente);
        return true;
    case ElementArt::Ankreuzfeld:
        if (taste != Maustaste::Links)
            return false;
        // Keeps the first character of Text and puts '-' after it when Angekreuzt() reports a
        // tick, else '+', so each left click flips the box.
        e->Text = e->Text.left(1) + (e->Angekreuzt() ? QLatin1Char('-') : QLatin1Char('+'));
        Melden(aendElemente);
        return true;
    case ElementArt::Weiter:
        if (taste == Maustaste::Rechts)
            return false;
        // In multiple choice "Weiter" judges the current question's target and closes the info
        // window. Every other type judges everything at once.
        if (dokTyp == dokMultipleChoice) {
            m_auswahl = AktuellesZiel();
            if (Dienste.Oberflaeche)
                Dienste.Oberflaeche->InfofensterSchliessen();
        } else {
            m_auswahl = kAllesAuswerten;
        }
        m_geklickt = kennung;
        return true;
    case ElementArt::Kreuzflaeche: {
        if (taste == Maustaste::Rechts)
            return false;
        e = KreuzWahl(e);
        m_fokus = e->Kennung;
        // A pair is complete only when a first element exists and the two object numbers differ in
        // parity. With 4 chosen first, 7 completes the pair, while 6 restarts the choice with 6 as
        // the first.
        if (m_zweites >= 0 && (m_zweites % 2) != (e->Objekt % 2)) {
            e->Flaeche = elementfarbe::KreuzMarkiert;
            e->Text = QStringLiteral("X");
            m_auswahl = e->Objekt;
            m_geklickt = e->Kennung;
        } else {
            // A new first choice clears the fill and text of every element, so only its own X
            // shows.
            for (UebElement &x : m_elemente) {
                x.Flaeche = elementfarbe::Karte;
                x.Text.clear();
            }
            e->Flaeche = elementfarbe::KreuzMarkiert;
            e->Text = QStringLiteral("X");
            m_zweites = e->Objekt;
        }
        Melden(aendElemente);
        return true;
    }
    case ElementArt::Eingabefeld:
        return FeldKlick(kennung);
    }
    return false;
}

bool Uebung::MausBewegung(QPoint p, bool linksGedrueckt)
{
    if (!Eingabebereit() || m_zieht < 0 || !linksGedrueckt) {
        // Without a drag or with the button up, only the point moves on, so the next drag step
        // measures from here.
        m_letzterPunkt = p;
        return false;
    }
    UebElement *e = ElementVon(m_zieht);
    if (!e)
        return false;
    // the card follows the mouse, always inside the panel
    QRect r = e->Rechteck.translated(p - m_letzterPunkt);
    // The max(0, …) keeps the upper bound of the clamp from falling below 0 when a card is wider
    // than the panel. A 200-pixel card on a 1209-pixel panel may start anywhere from 0 to 1009.
    r.moveLeft(std::clamp(r.left(), 0, std::max(0, m_panel.width() - r.width())));
    r.moveTop(std::clamp(r.top(), 0, std::max(0, m_panel.height() - r.height())));
    e->Rechteck = r;
    m_letzterPunkt = p;
    // The previous target and basket are kept so that aendAuswahl is reported only when the
    // highlight really changed.
    const int altZiel = m_auswahl, altKorb = m_korb;
    m_korb = -1;
    m_auswahl = kKeineAuswahl;
    // In a cluster the basket is taken at the card's middle in page fractions. Only when none is
    // found (below 1) is a target object searched under the card.
    if (m_dok.Kopf.DokTyp == dokCluster)
        m_korb = KorbBei(Seitenbruch(r.center()));
    if (m_korb < 1)
        m_auswahl = ZielUnterKarte(r, p);
    unsigned was = aendElemente;
    if (altZiel != m_auswahl || altKorb != m_korb)
        was |= aendAuswahl;
    Melden(was);
    return true;
}

bool Uebung::MausLos(QPoint p, Maustaste taste)
{
    m_letzterPunkt = p;
    if (!Eingabebereit()) {
        m_zieht = -1;
        return false;
    }
    if (m_zieht >= 0) {
        const int karte = m_zieht;
        m_zieht = -1;
        const UebElement *e = Element(karte);
        // A drop counts when the last move found a target object or a basket.
        const bool treffer = m_auswahl >= 0 || m_korb >= 1;
        if (taste == Maustaste::Rechts || !e || !e->Sichtbar || !treffer) {
            // nothing is judged; the card stays where it was dropped, but
            // when only the marked position takes a card, a card dropped
            // anywhere else goes back to its place instead of lying across
            // the page
            m_auswahl = kKeineAuswahl;
            m_korb = -1;
            Melden(aendAuswahl);
            // Only in the marked-position mode does a card that was moved but hit nothing go back.
            // Ablaufen then runs the steps queued so far.
            if (e && e->Sichtbar && m_modus == abfEinzelPositionen && e->Rechteck.topLeft() != e->Ursprung) {
                KarteZurueck(karte);
                Melden(aendElemente);
                Ablaufen();
            }
            // A left release is reported as used even without a judging, since the drop was
            // consumed; a right release is not.
            return taste != Maustaste::Rechts;
        }
        Antwort(karte);
        return true;
    }
    // A click recorded at the press (answer card, "Weiter", cross-matching element) is judged at
    // the release. A right release discards it.
    if (m_geklickt >= 0) {
        const int karte = m_geklickt;
        m_geklickt = -1;
        if (taste == Maustaste::Rechts)
            return false;
        Antwort(karte);
        return true;
    }
    return false;
}

bool Uebung::KlickInAnsicht(QPoint p, Maustaste taste)
{
    // Only left clicks on the page image count. With BildBreite 800, a click at x = 800 already
    // falls on the bar.
    if (taste != Maustaste::Links || p.x() >= m_daten.BildBreite)
        return false;
    const QPointF f = Seitenbruch(p);
    const auto &objekte = m_dok.Objekte;
    const bool woerter = m_dok.Kopf.DokTyp == dokWoerterFinden;
    // Objects are searched from last to first, so where cards overlap the later one in the list
    // wins.
    for (int i = int(objekte.size()) - 1; i >= 0; --i) {
        const ObjDataTyp &o = objekte[size_t(i)];
        // In find words, objects of types 70 and 71 are the spots. KartRect holds left, top, right
        // and bottom in page fractions, with the right and bottom edges excluded.
        const bool stelle = woerter && (o.Typ == 70 || o.Typ == 71);
        if (!stelle && !InUebungOeffenbar(o))
            continue;
        const auto &r = o.KartRect;
        if (!(r[0] <= f.x() && f.x() < r[2] && r[1] <= f.y() && f.y() < r[3]))
            continue;
        if (stelle) {
            ObjDataTyp &s = m_dok.Objekte[size_t(i)];
            // A click toggles a spot between marked and uncovered, and ZielAktualisieren updates
            // that object.
            s.Abgedeckt = s.Abgedeckt == abgMarkiert ? abgAufgedeckt : abgMarkiert;
            m_fokusObjekt = i;
            ZielAktualisieren(i);
        } else {
            // The object is kept for OeffnenAbholen and is also passed to the surface straight
            // away.
            m_oeffnen = i;
            if (Dienste.Oberflaeche)
                Dienste.Oberflaeche->ObjektOeffnen(i);
        }
        return true;
    }
    return false;
}

Zeigerform Uebung::ZeigerFuer(QPoint p) const
{
    if (!m_laeuft)
        return Zeigerform::Standard;
    // Elements are tested first, as in MausDruck. The page is then hit-tested the same way as in
    // KlickInAnsicht, but in list order, since any hit gives the same pointer.
    if (const UebElement *e = Element(ElementBei(p))) {
        const int dokTyp = m_dok.Kopf.DokTyp;
        if (e->Art == ElementArt::Weiter || dokTyp == dokEinzelfragen || dokTyp == dokMultipleChoice
            || dokTyp == dokKreuzZuordnung)
            return Zeigerform::Handpunkt;
        if (e->Art == ElementArt::Eingabefeld)
            return Zeigerform::Text;
        return Zeigerform::Hand;
    }
    if (p.x() >= m_daten.BildBreite)
        return Zeigerform::Standard;
    const QPointF f = Seitenbruch(p);
    for (const ObjDataTyp &o : m_dok.Objekte) {
        const bool stelle = m_dok.Kopf.DokTyp == dokWoerterFinden && (o.Typ == 70 || o.Typ == 71);
        if (!stelle && !InUebungOeffenbar(o))
            continue;
        const auto &r = o.KartRect;
        if (r[0] <= f.x() && f.x() < r[2] && r[1] <= f.y() && f.y() < r[3])
            return Zeigerform::Handpunkt;
    }
    return Zeigerform::Standard;
}

// ---------------------------------------------------------- input fields

bool Uebung::FeldKlick(int kennung)
{
    UebElement *e = ElementVon(kennung);
    if (!Eingabebereit() || !e || e->Art != ElementArt::Eingabefeld || !e->Sichtbar)
        return false;
    m_fokus = kennung;
    // A hint is either flagged or a text in angle brackets such as "<3>". The first click empties
    // it so typing starts in a clear field, while any other text stays.
    if (e->Hinweis || (e->Text.startsWith(QLatin1Char('<')) && e->Text.endsWith(QLatin1Char('>')))) {
        e->Text.clear();
        e->Hinweis = false;
        e->Textfarbe = elementfarbe::Feldtext;
        Melden(aendElemente);
    }
    return true;
}

bool Uebung::FeldText(int kennung, const QString &text)
{
    UebElement *e = ElementVon(kennung);
    if (!Eingabebereit() || !e || e->Art != ElementArt::Eingabefeld || !e->Sichtbar)
        return false;
    // Longer text is cut to kFeldMaxLaenge characters.
    e->Text = text.left(kFeldMaxLaenge);
    e->Hinweis = false;
    e->Textfarbe = elementfarbe::Feldtext;
    Melden(aendElemente);
    return true;
}

// --------------------------------------------------------------- keyboard

bool Uebung::Fokussierbar(const UebElement &e) const
{
    if (!e.Sichtbar)
        return false;
    switch (e.Art) {
    // Cards take the focus only when they can be dragged, or as answer cards in single questions.
    case ElementArt::Karte: return Ziehbar() || m_dok.Kopf.DokTyp == dokEinzelfragen;
    default: return true;
    }
}

// Tab through the elements in the order the panel shows them: top to
// bottom, then left to right (and the find-words spots before "Weiter").
bool Uebung::FokusWeiter(int richtung)
{
    struct Halt
    {
        int Kennung = -1;
        int Objekt = -1;
        QPoint Ort;
    };
    std::vector<Halt> halte;
    for (const UebElement &e : m_elemente)
        if (Fokussierbar(e))
            halte.push_back({e.Kennung, -1, e.Rechteck.topLeft()});
    if (m_dok.Kopf.DokTyp == dokWoerterFinden)
        for (int i = 0; i < int(m_dok.Objekte.size()); ++i) {
            const ObjDataTyp &o = m_dok.Objekte[size_t(i)];
            // Only placed spots (KartRect[0] >= 0) are stops. Moving them up by 100000 pixels
            // sorts them ahead of the elements, while among themselves they keep the top-to-bottom
            // order.
            if ((o.Typ == 70 || o.Typ == 71) && o.KartRect[0] >= 0)
                halte.push_back({-1, i, Ansichtspunkt(o.KartRect[0], o.KartRect[1]) - QPoint(0, 100000)});
        }
    if (halte.empty())
        return false;
    // The stable sort keeps the element order for stops at the same place.
    std::stable_sort(halte.begin(), halte.end(), [](const Halt &a, const Halt &b) {
        if (a.Ort.y() != b.Ort.y())
            return a.Ort.y() < b.Ort.y();
        return a.Ort.x() < b.Ort.x();
    });
    int jetzt = -1;
    // The current stop is found by Kennung while an element has the focus, otherwise by the spot's
    // object.
    for (int i = 0; i < int(halte.size()); ++i)
        if ((m_fokus >= 0 && halte[size_t(i)].Kennung == m_fokus)
            || (m_fokus < 0 && m_fokusObjekt >= 0 && halte[size_t(i)].Objekt == m_fokusObjekt))
            jetzt = i;
    const int n = int(halte.size());
    // Wraps at both ends: with n = 5 at stop 0 going back, ((0 - 1) % 5 + 5) % 5 = 4. Without a
    // current stop, forward starts at the first and backward at the last.
    const int neu = jetzt < 0 ? (richtung > 0 ? 0 : n - 1) : ((jetzt + richtung) % n + n) % n;
    // A spot stop carries Kennung -1, so focusing a spot clears the element focus, and an element
    // stop clears the spot.
    m_fokus = halte[size_t(neu)].Kennung;
    m_fokusObjekt = halte[size_t(neu)].Objekt;
    Melden(aendAuswahl);
    return true;
}

// Arrows or Tab while a card is chosen: the next target (cluster: basket).
bool Uebung::ZielWaehlen(int richtung)
{
    if (m_dok.Kopf.DokTyp == dokCluster) {
        const int n = int(Koerbe().size());
        if (n == 0)
            return false;
        // Baskets run from 1 to n. With n = 3, moving forward from basket 3 gives ((3 - 1 + 1) % 3
        // + 3) % 3 + 1 = 1. Without a basket, forward starts at 1 and backward at n.
        m_korb = m_korb < 1 ? (richtung > 0 ? 1 : n) : ((m_korb - 1 + richtung) % n + n) % n + 1;
        m_auswahl = kKeineAuswahl;
    } else {
        const std::vector<int> ziele = Zielkandidaten();
        if (ziele.empty())
            return false;
        const auto pos = std::find(ziele.begin(), ziele.end(), m_auswahl);
        const int n = int(ziele.size());
        // A target that is not among the candidates starts the walk at the first or last
        // candidate.
        int i = pos == ziele.end() ? (richtung > 0 ? 0 : n - 1) : int(pos - ziele.begin()) + richtung;
        i = (i % n + n) % n;
        m_auswahl = ziele[size_t(i)];
    }
    // This flag makes the next Enter or Space drop the card instead of choosing again.
    m_zielwahl = true;
    Melden(aendAuswahl);
    return true;
}

// Enter and Space act alike on every element with the focus: a card is
// taken up (then the arrows or Tab choose its target and the key drops it),
// an answer card, "Weiter" and a cross-matching element are clicked, a tick
// box and a find-words spot are ticked. In an input field Space types a
// blank (the field takes it first) and Enter moves on.
bool Uebung::Bestaetigen()
{
    // A spot has the focus only when no element does, and its index is checked against the object
    // list.
    if (m_fokus < 0 && m_fokusObjekt >= 0 && m_fokusObjekt < int(m_dok.Objekte.size())) {
        ObjDataTyp &s = m_dok.Objekte[size_t(m_fokusObjekt)];
        s.Abgedeckt = s.Abgedeckt == abgMarkiert ? abgAufgedeckt : abgMarkiert;
        ZielAktualisieren(m_fokusObjekt);
        return true;
    }
    UebElement *e = ElementVon(m_fokus);
    if (!e || !e->Sichtbar)
        return false;
    const int kennung = e->Kennung;
    switch (e->Art) {
    case ElementArt::Karte:
        // A single-question answer card leaves the switch and is clicked below like the other
        // kinds.
        if (m_dok.Kopf.DokTyp == dokEinzelfragen)
            break;
        // The first Enter on a card takes it up by choosing the first target. A later one, once a
        // target or basket is chosen, judges the drop.
        if (!m_zielwahl || (m_auswahl < 0 && m_korb < 1))
            return ZielWaehlen(+1);
        Antwort(kennung);
        m_zielwahl = false;
        return true;
    case ElementArt::Eingabefeld:
        return FokusWeiter(+1);
    case ElementArt::Weiter:
    case ElementArt::Kreuzflaeche:
    case ElementArt::Ankreuzfeld:
        break;
    }
    // a click on the element: the press, then the release that judges
    if (!ElementDruecken(*e, Maustaste::Links))
        return false;
    // The release at the last pointer point judges whatever the press recorded in m_geklickt. A
    // tick box has recorded nothing, so this release does nothing.
    MausLos(m_letzterPunkt, Maustaste::Links);
    return true;
}

bool Uebung::Taste(int key, int modifiers)
{
    m_entscheidung = {};
    if (!Eingabebereit())
        return false;
    const UebElement *fokus = Element(m_fokus);
    // Arrow keys act only while a draggable card has the focus; otherwise they are reported
    // unused.
    const bool karte = fokus && fokus->Art == ElementArt::Karte && Ziehbar();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab comes either as Backtab or as Tab with the Shift modifier.
        const int richtung = (key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier)) ? -1 : +1;
        if (m_zielwahl && karte)
            return ZielWaehlen(richtung);
        return FokusWeiter(richtung);
    }
    case Qt::Key_Left:
    case Qt::Key_Up:
        return karte && ZielWaehlen(-1);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return karte && ZielWaehlen(+1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return Bestaetigen();
    case Qt::Key_Escape:
        // Escape only cancels a keyboard target choice, clearing target and basket. The card keeps
        // the focus.
        if (!m_zielwahl)
            return false;
        m_zielwahl = false;
        m_auswahl = kKeineAuswahl;
        m_korb = -1;
        Melden(aendAuswahl);
        return true;
    }
    return false;
}

} // namespace kalumo
