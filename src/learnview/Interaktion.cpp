/*
 * Turns mouse presses, moves and releases on the learning view into actions: toggling query
 * fields, switching questions, panning, drawing with pens, markers, stamps and shapes, and the
 * area selection. MausDruck picks the action by button and tool, MausBewegung continues it, and
 * MausLos ends it by replaying a move with no button held. Shapes are previewed as an inverted
 * rubber band that a second inversion erases, so every path that changes tool, pans or draws the
 * final shape erases it first. One undo copy of ViewBitmap is kept and is tied to the view's
 * Aufbauzaehler. Every view command ends in Neuaufbau, which drops the undo copy, the selection
 * and any stroke in progress.
 */
#include "learnview/Interaktion.h"

#include "learnview/Objektarten.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace kalumo {

namespace {

// Clickable in the learning view while the object editor is closed.
constexpr bool IstKlickbar(int t)
{
    // Outside the editor: query fields, question navigation buttons and the info point and link
    // kinds.
    return IstAbfragefeld(t) || IstNavKnopf(t)
           || artdetail::enthalten<objInfopunkt, objLinkExtern, objLinkIntern, objBildLink, objTabelleBildLink>(t);
}
// Clickable while the object editor is open.
constexpr bool IstImEditorKlickbar(int t)
{
    // Every kind numbered from objAbfrageBeschriftung through objBildLink except the gap, plus the
    // crossword grid.
    return (t >= objAbfrageBeschriftung && t <= objBildLink && t != objAbfrageLuecke) || t == objKreuzwortGitter;
}
// Clickable when they belong to the current question.
constexpr bool IstFrageKlickbar(int t) { return IstFrageabfrage(t) || t == objMCInfopunkt || t == objMCLink; }
// A click switches them between covered and uncovered.
constexpr bool IstUmschaltbar(int t) { return IstAbfragefeld(t) || IstFrageabfrage(t); }

} // namespace

Interaktion::Interaktion(Lernansicht &ansicht)
    : m_ansicht(ansicht)
{
}

// ---- tool state ----

bool Interaktion::WerkzeugSetzen(int werkzeug)
{
    // Out-of-range numbers land on the nearest end, so a value below wzZeiger selects the pointer.
    werkzeug = std::clamp(werkzeug, int(wzZeiger), int(wzBereich));
    // Refused before anything changes, so the current tool, the selection and the band stay as
    // they were.
    if (IstZeichenwerkzeug(werkzeug) && m_ansicht.Autorenmodus())
        return false;
    // Switching from another tool to the area tool keeps the selection; every other choice clears
    // it.
    if (werkzeug != wzBereich || m_werkzeug == wzBereich)
        BereichEntfernen();
    // Remembered so that a later size or colour choice made with the pointer or hand can switch
    // back to this pen.
    if (werkzeug == wzStift || IstForm(werkzeug))
        m_stiftWahl = werkzeug;
    if (m_bandSichtbar) {
        // Erased with the old tool, because FormInvertieren draws the shape of the tool it is
        // given and a second inversion restores the pixels.
        FormInvertieren(m_ansicht.ViewBitmap, m_werkzeug, m_start, m_bandEnde);
        m_bandSichtbar = false;
    }
    m_werkzeug = werkzeug;
    // Clears any stroke in progress so the next move under the new tool cannot join up with an old
    // point.
    m_start = m_letzter = kKeinPunkt;
    return true;
}

void Interaktion::GroesseSetzen(int groesse)
{
    // Size only matters to drawing, so choosing one with the pointer or hand also switches to the
    // last chosen pen.
    m_groesse = std::clamp(groesse, 1, kGroessen);
    if (m_werkzeug == wzZeiger || m_werkzeug == wzHand)
        WerkzeugSetzen(m_stiftWahl);
}

void Interaktion::FarbeSetzen(int farbindex)
{
    // Only colour indices 11..14 and 21..30 are accepted; any other value is ignored and the tool
    // does not change.
    if (!((farbindex >= 11 && farbindex <= 14) || (farbindex >= 21 && farbindex <= 30)))
        return;
    m_farbe = farbindex;
    if (m_werkzeug == wzZeiger || m_werkzeug == wzHand)
        WerkzeugSetzen(m_stiftWahl);
}

bool Interaktion::StempelSetzen(int nummer)
{
    // The stamp number is stored only after the switch succeeds, so in author mode the old number
    // stays.
    if (!WerkzeugSetzen(wzStempel))
        return false;
    m_stempel = std::clamp(nummer, 1, kStempelAnzahl);
    return true;
}

// ---- mouse ----

int Interaktion::HitTest(QPoint ansicht) const
{
    const Dokument &dok = m_ansicht.Dok();
    // No picture or no objects means nothing can be hit.
    if (m_ansicht.ViewBitmap.isNull() || dok.Objekte.empty())
        return -1;
    if (ansicht.x() < 0 || ansicht.y() < 0 || ansicht.x() >= m_ansicht.ViewBitmap.width()
        || ansicht.y() >= m_ansicht.ViewBitmap.height())
        return -1;
    // KarteEnthaelt works in page coordinates, so the view pixel is converted first.
    const QPointF f = m_ansicht.AnsichtZuSeite(QPointF(ansicht));
    const bool editor = m_ansicht.Autorenmodus();
    // from the highest ZIndex down, within one value from the highest index down
    // (only the values present count, however wide ZIndexMin..ZIndexMax is)
    std::vector<int> folge(dok.Objekte.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = int(i);
    // Topmost first, so the first hit below wins: ZIndex 2, 5, 5 at indices 0, 1, 2 gives the
    // order 2, 1, 0.
    std::sort(folge.begin(), folge.end(), [&dok](int x, int y) {
        const int zx = dok.Objekte[size_t(x)].ZIndex, zy = dok.Objekte[size_t(y)].ZIndex;
        return zx != zy ? zx > zy : x > y;
    });
    for (int i : folge) {
        const ObjDataTyp &o = dok.Objekte[size_t(i)];
        if (!m_ansicht.EbeneSichtbar(o))
            continue;
        // Outside the editor a clickable kind must also be drawable and a question kind must
        // belong to the current question; inside the editor only the editor's kinds count.
        const bool kandidat = (!editor && IstKlickbar(o.Typ) && m_ansicht.Zeichenbar(o))
                              || (editor && IstImEditorKlickbar(o.Typ))
                              || (!editor && IstFrageKlickbar(o.Typ) && o.FrageNummer == m_ansicht.AktFrageNummer);
        if (kandidat && KarteEnthaelt(o, f))
            return i;
    }
    return -1;
}

void Interaktion::Klick(int index)
{
    // Indices outside the object list are ignored.
    if (index < 0 || index >= int(m_ansicht.Dok().Objekte.size()))
        return;
    ObjDataTyp &o = m_ansicht.Dok().Objekte[size_t(index)];
    if (IstUmschaltbar(o.Typ)) {
        // Only a covered field becomes uncovered; every other state, including solved or failed
        // marks, becomes covered.
        o.Abgedeckt = o.Abgedeckt == abgAbgedeckt ? abgAufgedeckt : abgAbgedeckt;
        // Dropped so that undo cannot bring back a picture that still shows the old cover state.
        UndoVergessen();
        m_ansicht.ObjektAktualisieren(index);
        return;
    }
    // Navigation buttons change the question; FrageWechseln ignores every other kind.
    FrageWechseln(o.Typ);
}

bool Interaktion::FrageWechseln(int knopfart)
{
    const int anzahl = m_ansicht.Dok().Kopf.AnzFrageNummern;
    // Kinds outside objNavZurueck..objNavZufall and documents without questions change nothing.
    if (knopfart < objNavZurueck || knopfart > objNavZufall || anzahl <= 0)
        return false;
    int &akt = m_ansicht.AktFrageNummer;
    switch (knopfart) {
    // Never below 1; with 5 questions, going back from 1 stays at 1.
    case objNavZurueck: akt = std::max(1, akt - 1); break;
    // Clamped to 1..anzahl, so with 5 questions ">" on question 5 stays at 5.
    case objNavVor: akt = std::clamp(akt + 1, 1, anzahl); break;
    case objNavErste: akt = 1; break;
    case objNavLetzte: akt = anzahl; break;
    case objNavZufall:
        if (anzahl < 2) {
            akt = 1;
        } else {
            // one of the other questions, each equally likely
            int n = 1 + int(m_zufall.bounded(anzahl - 1));
            // Values at or above the current question move up by one, skipping it: with 4
            // questions on question 2, n = 1, 2, 3 becomes 1, 3, 4.
            if (akt >= 1 && akt <= anzahl && n >= akt)
                ++n;
            // Keeps the result at most anzahl.
            akt = std::min(n, anzahl);
        }
        break;
    }
    // The question change redraws all objects, so the old undo copy no longer fits.
    UndoVergessen();
    m_ansicht.RedrawObjects();
    return true;
}

void Interaktion::VerschiebenBeginnen(QPoint p)
{
    // a shape being dragged is given up: its outline must not go into the page
    if (m_bandSichtbar) {
        // The band must be erased before the view is written back to the page, or its outline
        // would stay in it.
        FormInvertieren(m_ansicht.ViewBitmap, m_werkzeug, m_start, m_bandEnde);
        m_bandSichtbar = false;
    }
    m_start = m_letzter = kKeinPunkt;
    // keep the drawings: the view goes back into the page before it moves
    if (m_ansicht.AnsichtGezeichnet && !m_ansicht.PageBitmap.isNull()) {
        // The current view, drawings included, goes back into PageBitmap at the view's offset, so
        // the pan does not lose them.
        RechteckKopieren(m_ansicht.PageBitmap, m_ansicht.AnsichtsVersatz(), m_ansicht.ViewBitmap,
                         m_ansicht.ViewBitmap.rect());
        m_ansicht.AnsichtGezeichnet = false;
    }
    UndoVergessen();
    // A pan counts as a picture change for Bildstand.
    ++m_bildaenderungen;
    m_verschieben = true;
    // Anchor for the deltas MausBewegung computes.
    m_panPunkt = p;
}

Eingabereaktion Interaktion::MausDruck(QPoint p, Maustaste taste)
{
    Eingabereaktion r;
    // The right button always pans, the left one only with the hand; this comes before the author
    // mode check, so panning also works in the editor.
    if (taste == Maustaste::Rechts || (taste == Maustaste::Links && m_werkzeug == wzHand)) {
        VerschiebenBeginnen(p);
        return r;
    }
    if (m_ansicht.Autorenmodus())
        return r; // dragging anchors and cards belongs to the object editor
    if (taste == Maustaste::Links && m_werkzeug == wzBereich) {
        const QRect v = m_ansicht.ViewBitmap.rect();
        // Clamped to 0..width and 0..height inclusive, since the selection's right and bottom are
        // exclusive.
        const QPoint q(std::clamp(p.x(), 0, v.width()), std::clamp(p.y(), 0, v.height()));
        // Both corners equal make an empty selection until the mouse moves; MausLos removes it if
        // it stays empty.
        m_bereichA = m_bereichB = q;
        m_bereichZiehen = true;
        r.Neuzeichnen = true;
        return r;
    }
    // The middle button clicks objects whatever tool is selected.
    if ((taste == Maustaste::Links && m_werkzeug == wzZeiger) || taste == Maustaste::Mitte) {
        const int index = HitTest(p);
        if (index < 0)
            return r;
        // Openable objects are not toggled; the caller receives the index in Aktivieren and opens
        // them.
        if (IstOeffenbar(m_ansicht.Dok().Objekte[size_t(index)].Typ)) {
            r.Aktivieren = index;
            return r;
        }
        Klick(index);
        r.Neuzeichnen = true;
        return r;
    }
    if (taste != Maustaste::Links || !IstZeichenwerkzeug(m_werkzeug) || m_ansicht.ViewBitmap.isNull())
        return r;
    // The undo copy is taken before the first pixel of the action is drawn.
    SaveUndo();
    m_start = m_letzter = p;
    if (m_werkzeug == wzText) {
        // Nothing is drawn yet; the text reaches the picture through TextUebernehmen.
        r.TextfeldOeffnen = true;
        r.Textposition = p;
        return r;
    }
    // Shapes wait for the first move; pens draw a dot at once because m_letzter equals p.
    if (!IstForm(m_werkzeug)) {
        StrichFortsetzen(p);
        r.Neuzeichnen = true;
    }
    return r;
}

void Interaktion::Gezeichnet()
{
    m_ansicht.AnsichtGezeichnet = true;
}

void Interaktion::StrichFortsetzen(QPoint p)
{
    Lernansicht &a = m_ansicht;
    const QColor farbe = Stiftfarbe(m_farbe);
    switch (m_werkzeug) {
    case wzStift:
        // The pen also draws into OverlayBitmap; its colour index decides transparency.
        StiftSegment(a.ViewBitmap, a.OverlayBitmap, m_letzter, p, Stiftbreite(m_groesse), farbe,
                     IstTransparent(m_farbe));
        break;
    case wzMarkerGelb:
        MarkerSegment(a.ViewBitmap, m_letzter, p, QColor(255, 255, 0));
        break;
    case wzMarkerGruen:
        MarkerSegment(a.ViewBitmap, m_letzter, p, QColor(0, 255, 0));
        break;
    case wzRadierer:
        Radieren(a.ViewBitmap, a.CleanViewBitmap, p, Radiergroesse(m_groesse));
        break;
    case wzStempel: {
        // Stamps and crosses are set once per press; MausLos resets the flag.
        if (m_einmalGesetzt)
            return;
        m_einmalGesetzt = true;
        // Stamp numbers are 1-based; n indexes the stamp's character and font.
        const int n = m_stempel - 1;
        // When the stamp character string is shorter than the stamp number, a fixed character code
        // is used instead.
        const QChar zeichen = n < Stempel.Zeichen.size() ? Stempel.Zeichen.at(n) : QChar(0xFC);
        ZeichenStempeln(a.ViewBitmap, zeichen, Stempel.Fontname[size_t(n)], PunkteZuPixel(Stempelpunkte(m_groesse)),
                        farbe, p + QPoint(5, 1));
        break;
    }
    case wzKreuz:
        if (m_einmalGesetzt)
            return;
        m_einmalGesetzt = true;
        ZeichenStempeln(a.ViewBitmap, QChar(0xFB), QStringLiteral("Wingdings"), PunkteZuPixel(32),
                        QColor(220, 0, 0), p + QPoint(1, 0));
        break;
    default:
        // Other tools draw nothing and leave the last point and the drawn flag unchanged.
        return;
    }
    // The next segment starts where this one ended.
    m_letzter = p;
    Gezeichnet();
}

void Interaktion::FormBeenden(QPoint p)
{
    Lernansicht &a = m_ansicht;
    if (m_bandSichtbar) {
        // The band is erased first so the inverted preview pixels do not mix with the final shape.
        FormInvertieren(a.ViewBitmap, m_werkzeug, m_start, m_bandEnde);
        m_bandSichtbar = false;
    }
    FormZeichnen(a.ViewBitmap, a.OverlayBitmap, m_werkzeug, m_start, p, Stiftbreite(m_groesse), Stiftfarbe(m_farbe),
                 IstTransparent(m_farbe));
    m_start = m_letzter = kKeinPunkt;
    Gezeichnet();
}

Eingabereaktion Interaktion::MausBewegung(QPoint p, bool links, bool rechts)
{
    Eingabereaktion r;
    // Kept for the crosshair that Ueberzeichnen draws.
    m_maus = p;
    m_mausDrin = true;
    if (m_verschieben && (rechts || (links && m_werkzeug == wzHand))) {
        // Previous minus current: moving the mouse 10 pixels right calls Verschieben(-10, 0).
        const QPoint d = m_panPunkt - p;
        m_panPunkt = p;
        // A move without distance does not ask for a repaint.
        if (!d.isNull()) {
            m_ansicht.Verschieben(d.x(), d.y());
            r.Neuzeichnen = true;
        }
        return r;
    }
    if (m_ansicht.Autorenmodus())
        return r;
    if (m_werkzeug == wzBereich) {
        if (links && m_bereichZiehen) {
            const QRect v = m_ansicht.ViewBitmap.rect();
            m_bereichB = QPoint(std::clamp(p.x(), 0, v.width()), std::clamp(p.y(), 0, v.height()));
        }
        r.Neuzeichnen = true; // the crosshair follows the mouse
        return r;
    }
    // Nothing happens without a stroke in progress; the text tool draws only on Enter.
    if (!IstZeichenwerkzeug(m_werkzeug) || m_start == kKeinPunkt || m_werkzeug == wzText)
        return r;
    if (IstForm(m_werkzeug)) {
        if (links) {
            // The old band is erased and the new one drawn, so only one outline is visible at a
            // time.
            if (m_bandSichtbar)
                FormInvertieren(m_ansicht.ViewBitmap, m_werkzeug, m_start, m_bandEnde);
            FormInvertieren(m_ansicht.ViewBitmap, m_werkzeug, m_start, p);
            m_bandSichtbar = true;
            m_bandEnde = p;
        } else {
            // A move without the left button ends the shape at p; this is how MausLos finishes a
            // shape.
            FormBeenden(p);
        }
        r.Neuzeichnen = true;
        return r;
    }
    if (links) {
        StrichFortsetzen(p);
        r.Neuzeichnen = true;
    }
    return r;
}

Eingabereaktion Interaktion::MausLos(QPoint p, Maustaste taste)
{
    m_einmalGesetzt = false;
    m_bereichZiehen = false;
    // A click without drag leaves an empty selection, which is removed here.
    if (BereichVorhanden() && Bereich().isEmpty())
        BereichEntfernen();
    // Shapes keep their start point so the replayed move below can finish them in FormBeenden.
    if (!IstForm(m_werkzeug))
        m_start = m_letzter = kKeinPunkt;
    const bool warVerschieben = m_verschieben;
    m_verschieben = false;
    // The move replayed with no button held finishes a shape and updates the crosshair.
    Eingabereaktion r = MausBewegung(p, false, false);
    // Ending a pan or using the area tool always repaints, even when the replayed move did not ask
    // for it.
    r.Neuzeichnen = r.Neuzeichnen || warVerschieben || m_werkzeug == wzBereich;
    return r;
}

Eingabereaktion Interaktion::MausWeg()
{
    m_mausDrin = false;
    Eingabereaktion r;
    // Repainting without the crosshair, since m_mausDrin is now false.
    r.Neuzeichnen = true; // the crosshair goes
    return r;
}

void Interaktion::Ueberzeichnen(QPainter &p) const
{
    const QImage &bild = m_ansicht.ViewBitmap;
    p.save();
    if (BereichVorhanden()) {
        // four thin black panels with a dotted line along the selection
        const QRect b = Bereich();
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(Qt::NoBrush);
        // The frame lies two pixels outside the selection on the top and left and one outside on
        // the right and bottom.
        p.drawRect(b.adjusted(-2, -2, 1, 1));
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(b.adjusted(-2, -2, 1, 1));
    }
    if (m_werkzeug == wzBereich && m_mausDrin && !bild.isNull()) {
        // the crosshair ZFadenX / ZFadenY, inverting
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(0, m_maus.y(), bild.width() - 1, m_maus.y());
        p.drawLine(m_maus.x(), 0, m_maus.x(), bild.height() - 1);
    }
    p.restore();
}

Zeigerform Interaktion::ZeigerFuer(QPoint p) const
{
    if (m_verschieben)
        return Zeigerform::Hand;
    switch (m_werkzeug) {
    // The hand-point shows only over an object HitTest accepts.
    case wzZeiger: return HitTest(p) >= 0 ? Zeigerform::Handpunkt : Zeigerform::Standard;
    case wzHand: return Zeigerform::Hand;
    case wzMarkerGelb:
    case wzMarkerGruen: return Zeigerform::Marker;
    case wzRadierer: return Zeigerform::Radierer;
    case wzStempel: return Zeigerform::Stempel;
    case wzKreuz: return Zeigerform::Kreuz;
    case wzText: return Zeigerform::Text;
    case wzBereich: return Zeigerform::Fadenkreuz;
    default: return Zeigerform::Stift;
    }
}

// ---- view commands ----

void Interaktion::Neuaufbau()
{
    // Dropped before the rebuild because the rebuilt picture replaces the one the copy was taken
    // from.
    UndoVergessen();
    BereichEntfernen();
    // The band is forgotten without inverting it back.
    m_bandSichtbar = false;
    m_start = m_letzter = kKeinPunkt;
    m_ansicht.AnsichtGezeichnet = false;
    m_ansicht.RebuildView();
}

void Interaktion::AlleAbdecken()
{
    // Qualified to call the document-level function, not this member of the same name.
    kalumo::AlleAbdecken(m_ansicht.Dok());
    Neuaufbau();
}

void Interaktion::AlleAufdecken()
{
    kalumo::AlleAufdecken(m_ansicht.Dok());
    Neuaufbau();
}

void Interaktion::NummerierungSetzen(int modus)
{
    // Modes outside numFragezeichen..numZufaellig are clamped to the nearest end before numbers
    // are assigned.
    m_ansicht.NummerierungsModus = std::clamp(modus, int(numFragezeichen), int(numZufaellig));
    m_ansicht.AssignNumbers(m_ansicht.NummerierungsModus, false);
    Neuaufbau();
}

void Interaktion::ZoomSetzen(int stufe)
{
    // Zoom levels run from 0 to 4.
    stufe = std::clamp(stufe, 0, 4);
    // The same level skips the costly rebuild.
    if (stufe == m_ansicht.ZoomStufe)
        return;
    m_ansicht.ZoomStufe = stufe;
    Neuaufbau();
}

// Steps of two, clamped by ZoomSetzen: level 3 zoomed in gives 5, which becomes 4.
void Interaktion::Vergroessern() { ZoomSetzen(m_ansicht.ZoomStufe + 2); }
void Interaktion::Verkleinern() { ZoomSetzen(m_ansicht.ZoomStufe - 2); }

void Interaktion::EbeneSetzen(int ebene, bool sichtbar)
{
    bool *schalter[] = {&m_ansicht.Ebene0Check, &m_ansicht.Ebene1Check, &m_ansicht.Ebene2Check,
                        &m_ansicht.Ebene3Check};
    // Only layers 0..3 exist; other indices are ignored before the array is used.
    if (ebene < 0 || ebene > 3)
        return;
    *schalter[ebene] = sichtbar;
    Neuaufbau();
}

// ---- drawings ----

void Interaktion::SaveUndo()
{
    ++m_bildaenderungen;
    // A full copy of the view, with the zoom and build count it belongs to.
    m_undo = m_ansicht.ViewBitmap.copy();
    m_undoZoom = m_ansicht.ZoomStufe;
    m_undoAufbau = m_ansicht.Aufbauzaehler;
}

void Interaktion::UndoVergessen()
{
    m_undo = QImage();
}

bool Interaktion::UndoVorhanden() const
{
    // any rebuild or redraw since the copy was taken makes it stale
    return !m_undo.isNull() && m_undoAufbau == m_ansicht.Aufbauzaehler;
}

bool Interaktion::Rueckgaengig()
{
    // Counted even when nothing can be undone.
    ++m_bildaenderungen;
    if (!UndoVorhanden()) {
        UndoVergessen();
        return false;
    }
    QImage kopie = m_undo;
    // The copy is used only once; a second undo finds nothing.
    UndoVergessen();
    // A copy taken at another zoom brings its zoom back first, so the view has the copy's size
    // again.
    if (m_undoZoom != m_ansicht.ZoomStufe) {
        m_ansicht.ZoomStufe = m_undoZoom;
        m_ansicht.RebuildView();
    }
    // When the sizes still differ the copy is discarded and nothing changes.
    if (kopie.size() != m_ansicht.ViewBitmap.size())
        return false;
    m_bandSichtbar = false;
    m_ansicht.ViewBitmap = kopie;
    // Marked as drawn so the next pan writes it back into the page.
    m_ansicht.AnsichtGezeichnet = true;
    return true;
}

void Interaktion::AlleZeichnungenEntfernen()
{
    SaveUndo();
    // The page returns to its clean state only when the sizes match; the view is then presented
    // anew.
    if (m_ansicht.CleanBitmap.size() == m_ansicht.PageBitmap.size())
        m_ansicht.PageBitmap = m_ansicht.CleanBitmap;
    m_ansicht.AnsichtGezeichnet = false;
    m_bandSichtbar = false;
    m_ansicht.PresentView();
}

// ---- text tool ----

QFont Interaktion::TextfeldSchrift() const
{
    QFont f = Textschrift(Tafelschriftart, m_groesse);
    // The size 1..4 picks the point size from the table; the points are clamped to 1..999 before
    // conversion to pixels.
    const int punkte = Tafelschriftgroessen[size_t(std::clamp(m_groesse, 1, kGroessen) - 1)];
    f.setPixelSize(PunkteZuPixel(std::clamp(punkte, 1, 999)));
    return f;
}

QRect Interaktion::TextfeldRechteck(QPoint klick, const QString &text) const
{
    const QFontMetrics fm(TextfeldSchrift());
    const QSize v = m_ansicht.ViewBitmap.size();
    // Width is 35 pixels per size step plus the text's advance, at least 1 and at most the view
    // width: size 2, text 100 pixels, view 800 gives 170.
    const int breite = std::max(1, std::min(35 * m_groesse + fm.horizontalAdvance(text), v.width()));
    const int hoehe = fm.height();
    // Keeps the field inside the view; a field as wide as the view starts at 0.
    const int x = std::clamp(klick.x(), 0, std::max(0, v.width() - breite));
    const int y = std::clamp(klick.y(), 0, std::max(0, v.height() - hoehe));
    return QRect(x, y, breite, hoehe);
}

void Interaktion::TextUebernehmen(QPoint oben, const QString &text)
{
    // Empty text draws nothing and does not mark the view as drawn.
    if (text.isEmpty())
        return;
    TextZeichnen(m_ansicht.ViewBitmap, text, TextfeldSchrift(), Stiftfarbe(m_farbe), oben);
    Gezeichnet();
}

// ---- area selection ----

QRect Interaktion::Bereich() const
{
    if (!BereichVorhanden())
        return {};
    // The corners may be in any order: A (10,20) and B (4,8) give left 4, right 10, top 8, bottom
    // 20.
    const int l = std::min(m_bereichA.x(), m_bereichB.x()), r = std::max(m_bereichA.x(), m_bereichB.x());
    const int o = std::min(m_bereichA.y(), m_bereichB.y()), u = std::max(m_bereichA.y(), m_bereichB.y());
    // QRect's right and bottom are inclusive, hence minus one: the example becomes 6 by 12 pixels
    // from (4,8).
    return QRect(QPoint(l, o), QPoint(r - 1, u - 1));
}

bool Interaktion::BereichGueltig() const
{
    const QRect b = Bereich();
    // Needs a selection that is not empty and starts inside the view, and whose exclusive right
    // edge is at least 2.
    return BereichVorhanden() && !b.isEmpty() && b.left() >= 0 && b.top() >= 0 && b.right() + 1 >= 2;
}

QString Interaktion::BereichInfo() const
{
    if (!BereichVorhanden())
        return {};
    const QRect b = Bereich();
    // The text shows inclusive corners: the example above reads " (4,8) - (9,19)  B:6 H:12".
    const int x2 = b.left() + b.width(), y2 = b.top() + b.height();
    return QStringLiteral(" (") + QString::number(b.left()) + QStringLiteral(",") + QString::number(b.top())
           + QStringLiteral(") - (") + QString::number(x2 - 1) + QStringLiteral(",") + QString::number(y2 - 1)
           + QStringLiteral(")  ") + QStringLiteral("B") + QStringLiteral(":") + QString::number(b.width())
           + QStringLiteral(" H:") + QString::number(b.height());
}

void Interaktion::BereichVerschieben(QPoint versatz)
{
    if (!BereichVorhanden())
        return;
    const QRect b = Bereich();
    const QSize v = m_ansicht.ViewBitmap.size();
    // dx is limited so the left edge stays at 0 or more and the exclusive right edge at most the
    // view width: left 4, width 6, view 800 allows -4..790.
    const int dx = std::clamp(versatz.x(), -b.left(), std::max(0, v.width() - (b.left() + b.width())));
    const int dy = std::clamp(versatz.y(), -b.top(), std::max(0, v.height() - (b.top() + b.height())));
    m_bereichA += QPoint(dx, dy);
    m_bereichB += QPoint(dx, dy);
}

void Interaktion::BereichEntfernen()
{
    // (-1,-1) stands for no selection; BereichVorhanden tests x >= 0.
    m_bereichA = m_bereichB = QPoint(-1, -1);
    m_bereichZiehen = false;
}

QImage Interaktion::CaptureView() const
{
    const QImage &v = m_ansicht.ViewBitmap;
    if (m_werkzeug == wzBereich && BereichGueltig()) {
        const QRect b = Bereich();
        // Filled white first so parts the copy does not reach come out white.
        QImage teil(b.size(), QImage::Format_ARGB32_Premultiplied);
        teil.fill(Qt::white);
        RechteckKopieren(teil, QPoint(0, 0), v, b);
        return teil;
    }
    return v.copy();
}

} // namespace kalumo
