// The elements of a run: which exist for each document type and query mode,
// where they stand, what they show; the single-query steps; the instruction
// line, the status panel and the search for the target under a card.

#include "exercise/Uebung.h"

#include "exercise/Normtext.h"
#include "learnview/FragenLayouts.h"
#include "learnview/Objektarten.h"
#include "learnview/Zeichenhilfen.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace kalumo {

namespace {

// Clamps an inset margin, a fraction of the page, into 0 to 0.45, and turns NaN or infinity into
// 0. Two opposite margins then leave at least a tenth of the page between them, so widths such as
// 1 - l - r stay positive. Example: 0.6 becomes 0.45 and -0.1 becomes 0.
double Rand(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 0.45) : 0.0;
}

bool IstBildkartenObjekt(int typ)
{
    // Cards made from these object types show the object's image instead of its caption, and may
    // grow taller to fit it.
    return typ == objAbfrageBild || typ == 32 || typ == 43;
}

// Contains with the left and top edges, without the right and bottom ones.
bool Enthaelt(const std::array<double, 4> &r, QPointF p)
{
    // The test is half-open, so a point on the edge shared by two adjacent rectangles falls into
    // only one of them.
    return r[0] <= p.x() && p.x() < r[2] && r[1] <= p.y() && p.y() < r[3];
}

} // namespace

// ---------------------------------------------------------------- helpers

int Uebung::ElementHinzufuegen(UebElement e)
{
    // Each call hands out the next id and a stack value above every element added before. A new
    // element therefore lies on top in the hit test of ElementBei.
    e.Kennung = m_naechsteKennung++;
    e.Stapel = ++m_stapel;
    m_elemente.push_back(std::move(e));
    // Returns the id rather than a pointer because push_back may reallocate the vector and
    // invalidate pointers to its elements.
    return m_elemente.back().Kennung;
}

UebElement *Uebung::ElementVon(int kennung)
{
    // Linear search by id, nullptr for an unknown id. The pointer stays valid only until the next
    // element is added or freed.
    for (UebElement &e : m_elemente)
        if (e.Kennung == kennung)
            return &e;
    return nullptr;
}

const UebElement *Uebung::Element(int kennung) const
{
    // Read-only twin of ElementVon, with the same lookup and the same nullptr for an unknown id.
    for (const UebElement &e : m_elemente)
        if (e.Kennung == kennung)
            return &e;
    return nullptr;
}

int Uebung::ElementBei(QPoint p) const
{
    const UebElement *oben = nullptr;
    // Among visible elements containing p, the highest Stapel wins. Because of >=, on equal stack
    // values the later element in the vector wins.
    for (const UebElement &e : m_elemente)
        if (e.Sichtbar && e.Rechteck.contains(p) && (!oben || e.Stapel >= oben->Stapel))
            oben = &e;
    if (oben)
        return oben->Kennung;
    // cross matching: the word itself (the element drawn there before its twin)
    const UebElement *wort = nullptr;
    // Fallback for cross matching when no element rectangle is hit: the word's own rectangle
    // counts. An element whose Wortobjekt is its own Objekt beats a twin that points at another
    // object, and -1 means nothing was hit.
    for (const UebElement &e : m_elemente)
        if (e.Sichtbar && e.Art == ElementArt::Kreuzflaeche && KreuzWort(e).contains(p)
            && (!wort || (e.Wortobjekt == e.Objekt && wort->Wortobjekt != wort->Objekt)))
            wort = &e;
    return wort ? wort->Kennung : -1;
}

QRect Uebung::KreuzWort(const UebElement &e) const
{
    // Gives an empty rectangle for non-cross elements, for a word index outside the object list
    // and for an object the view does not draw.
    if (e.Art != ElementArt::Kreuzflaeche || e.Wortobjekt < 0 || e.Wortobjekt >= int(m_dok.Objekte.size()))
        return {};
    if (!m_ansicht.Zeichenbar(m_dok.Objekte[size_t(e.Wortobjekt)]))
        return {};
    return ObjektRechteck(e.Wortobjekt);
}

// The word, the column and the side in its pair of a cross-matching element.
// A hidden twin (the middle cell once more, as the left partner of the right
// column) stands for the middle element drawn in its row: both move together
// when the rows are permuted.
void Uebung::KreuzRolleSetzen(UebElement &e) const
{
    const auto &objekte = m_dok.Objekte;
    const int n = int(objekte.size());
    const int i = e.Objekt;
    // An element without a valid object keeps its earlier Wortobjekt, Spalte and LinksImPaar
    // unchanged.
    if (i < 0 || i >= n)
        return;
    const ObjDataTyp &o = objekte[size_t(i)];
    // True when object k's partner index is valid and that partner is a generated object.
    auto erstesPaar = [&](int k) {
        const int partner = objekte[size_t(k)].PartnerIndex;
        return partner >= 0 && partner < n && objekte[size_t(partner)].Generiert;
    };
    e.Wortobjekt = i;
    // An element is the left side of its pair exactly when its partner is the very next object.
    e.LinksImPaar = o.PartnerIndex == i + 1;
    if (!e.LinksImPaar) {
        // Right side of a pair: column 1 when its own partner is generated, otherwise column 2.
        e.Spalte = erstesPaar(i) ? 1 : 2;
        return;
    }
    // Left side: a generated object is column 0. A non-generated one is the middle column's left
    // side toward the right column, that is, the twin.
    e.Spalte = o.Generiert ? 0 : 1;
    if (o.Generiert)
        return;
    // For the twin, looks for the right-side element of the same row, one with equal Ky, whose
    // partner is generated. The first such object becomes the word, so the twin is tied to the
    // middle element drawn in that row.
    for (int k = 0; k < n; ++k) {
        const ObjDataTyp &m = objekte[size_t(k)];
        if (k != i && IstKreuzElement(m.Typ) && m.Generiert && m.PartnerIndex == k - 1 && erstesPaar(k) && m.Ky == o.Ky) {
            e.Wortobjekt = k;
            return;
        }
    }
}

// A word of the middle column stands for two elements: the right one of the
// pair with the left column and the left one (the twin) of the pair with the
// right column. Of the element chosen before and the clicked one, or their
// twins, the two that can form a pair are taken; the marking moves with the
// element chosen before.
UebElement *Uebung::KreuzWahl(UebElement *geklickt)
{
    // Nothing is redirected unless a cross element is clicked while an earlier choice, m_zweites,
    // is pending.
    if (!geklickt || geklickt->Art != ElementArt::Kreuzflaeche || m_zweites < 0)
        return geklickt;
    UebElement *erstes = nullptr;
    // Finds the visible element of the earlier choice. If several match, the last one wins.
    for (UebElement &x : m_elemente)
        if (x.Art == ElementArt::Kreuzflaeche && x.Sichtbar && x.Objekt == m_zweites)
            erstes = &x;
    if (!erstes)
        return geklickt;
    // Two elements pair when one is a left side and the other a right side, both columns are known
    // and the left one's column is directly before the right one's. Example: column 0 left with
    // column 1 right, or column 1 left with column 2 right.
    auto paarbar = [](const UebElement &a, const UebElement &b) {
        if (a.LinksImPaar == b.LinksImPaar || a.Spalte < 0 || b.Spalte < 0)
            return false;
        const UebElement &l = a.LinksImPaar ? a : b, &r = a.LinksImPaar ? b : a;
        return l.Spalte + 1 == r.Spalte;
    };
    if (paarbar(*erstes, *geklickt))
        return geklickt;
    // The twin is the first other visible cross element sharing the same word object, or nullptr
    // when there is none.
    auto zwilling = [this](const UebElement &x) -> UebElement * {
        for (UebElement &y : m_elemente)
            if (&y != &x && y.Art == ElementArt::Kreuzflaeche && y.Sichtbar && y.Wortobjekt == x.Wortobjekt)
                return &y;
        return nullptr;
    };
    UebElement *erste[] = {erstes, zwilling(*erstes)};
    UebElement *zweite[] = {geklickt, zwilling(*geklickt)};
    // Tries the earlier choice and its twin against the clicked element and its twin, in that
    // order. a != b keeps an element from pairing with itself.
    for (UebElement *a : erste)
        for (UebElement *b : zweite)
            if (a && b && a != b && paarbar(*a, *b)) {
                // When only the earlier choice's twin forms the pair, the marking (fill and text)
                // moves onto the twin. m_zweites then names the twin, so later steps see the twin
                // as the first chosen element.
                if (a != erstes) {
                    a->Flaeche = erstes->Flaeche;
                    a->Text = erstes->Text;
                    erstes->Flaeche = elementfarbe::Karte;
                    erstes->Text.clear();
                    m_zweites = a->Objekt;
                }
                return b;
            }
    // No combination pairs, so the clicked element is returned as it is.
    return geklickt;
}

void Uebung::ElementFreigeben(int kennung)
{
    // Removes every element with this id and clears keyboard focus if it was on that element.
    // Pointers into m_elemente may become invalid.
    m_elemente.erase(std::remove_if(m_elemente.begin(), m_elemente.end(),
                                    [kennung](const UebElement &e) { return e.Kennung == kennung; }),
                     m_elemente.end());
    if (m_fokus == kennung)
        m_fokus = -1;
}

void Uebung::AlleKartenVerstecken()
{
    for (UebElement &e : m_elemente)
        e.Sichtbar = false;
}

int Uebung::Bildbreite() const
{
    // At least 1, so the scale iw / 870 and other divisions by the image width never divide by
    // zero.
    return std::max(1, m_ansicht.PageBitmap.width());
}

QPoint Uebung::Ansichtspunkt(double kx, double ky) const
{
    // Converts a page fraction to view pixels, rounded to whole pixels.
    const QPointF p = m_ansicht.SeiteZuAnsicht(QPointF(kx, ky));
    return {Runden(p.x()), Runden(p.y())};
}

QPointF Uebung::Seitenbruch(QPoint panel) const
{
    return m_ansicht.AnsichtZuSeite(QPointF(panel));
}

int Uebung::AktuellesZiel() const
{
    const int a = m_daten.AktAbfrage;
    // -1 when the current query index lies outside the list, before the first query or after the
    // last.
    if (a < 0 || a >= int(m_liste.size()))
        return -1;
    return m_liste[size_t(a)].Ziel;
}

int Uebung::AktuelleFrage() const
{
    return m_ansicht.AktFrageNummer;
}

bool Uebung::Ziehbar() const
{
    // Cards can be dragged only in assignment documents, and not when the query is by text input.
    return IstZuordnungstyp(m_dok.Kopf.DokTyp) && m_modus != abfTexteingabe;
}

void Uebung::PanelGroesseSetzen(QSize groesse)
{
    // The panel is kept at least kKartenspalte + 16 wide and 120 high.
    m_panel = QSize(std::max(kKartenspalte + 16, groesse.width()), std::max(120, groesse.height()));
    // Before the run starts only the size is stored. The picture width, the view and the element
    // layout are rebuilt only while running.
    if (!m_laeuft)
        return;
    // The picture gets the panel width minus the card column, at least 1 pixel.
    m_daten.BildBreite = std::max(1, m_panel.width() - kKartenspalte);
    m_ansicht.Ansichtsgroesse = QSize(m_daten.BildBreite, m_panel.height());
    m_ansicht.RebuildView();
    ElementeAnordnen();
    Melden(aendAlles);
}

// --------------------------------------------------------------- building

void Uebung::ElementeAufbauen()
{
    // Clears and rebuilds all elements. Ids keep counting from m_naechsteKennung, so new ids
    // differ from those of the earlier build.
    m_elemente.clear();
    const int dokTyp = m_dok.Kopf.DokTyp;
    const auto &objekte = m_dok.Objekte;
    // Builds a card of default size for list entry nummer showing object objekt. Image cards carry
    // no text.
    auto karte = [&](int nummer, int objekt) {
        UebElement e;
        e.Art = ElementArt::Karte;
        e.Nummer = nummer;
        e.Objekt = objekt;
        e.Rechteck = QRect(0, 0, kKartenBreite, kKartenHoehe);
        const ObjDataTyp &o = objekte[size_t(objekt)];
        if (IstBildkartenObjekt(o.Typ)) {
            e.MitBild = true;
            const QImage &b = o.Bild;
            // An image card set to fit grows to the image's aspect over kKartenBreite - 44 pixels
            // plus 4, clamped to kKartenHoehe..150. Example: an image twice as tall as wide asks
            // for 2 * (kKartenBreite - 44) + 4, capped at 150.
            if (o.BildkarteAnpassen == 1 && b.width() > 0 && b.height() > kKartenHoehe - 4) {
                const int h = Runden(double(kKartenBreite - 44) * b.height() / b.width() + 4);
                e.Rechteck.setHeight(std::clamp(h, kKartenHoehe, 150));
            }
        } else {
            e.Text = normText(o.Cap);
        }
        return e;
    };
    // The "Weiter" button keeps its object index in both Nummer and Objekt.
    auto weiter = [&](int objekt) {
        UebElement e;
        e.Art = ElementArt::Weiter;
        e.Nummer = objekt;
        e.Objekt = objekt;
        e.Text = QStringLiteral("Weiter");
        e.Rechteck = QRect(0, 0, kKartenBreite, kKartenHoehe);
        return e;
    };

    if (IstTexteingabe(dokTyp, m_modus)) {
        // Text input: one field per list entry with a valid target, Nummer being the list index.
        // Only labels, gaps and crossword cells are visible; fields for other target types are
        // added hidden.
        for (int i = 0; i < int(m_liste.size()); ++i) {
            const int ziel = m_liste[size_t(i)].Ziel;
            if (ziel < 0)
                continue;
            const ObjDataTyp &z = objekte[size_t(ziel)];
            UebElement e;
            e.Art = ElementArt::Eingabefeld;
            e.Nummer = i;
            e.Objekt = ziel;
            e.Sichtbar = z.Typ == objAbfrageBeschriftung || z.Typ == objAbfrageLuecke || z.Typ == objKreuzwortGitter;
            e.Flaeche = elementfarbe::Feld;
            e.Textfarbe = elementfarbe::Feldtext;
            if (m_einst.AnzZeichenVorgeben) {
                // With the character count preset, the field starts with a hint such as "<5>" for
                // a five-character caption. Hinweis and the hint colour mark it as a placeholder
                // and not an answer.
                e.Text = QLatin1Char('<') + QString::number(z.Cap.size()) + QLatin1Char('>');
                e.Hinweis = true;
                e.Textfarbe = elementfarbe::Feldhinweis;
            }
            ElementHinzufuegen(e);
        }
        // Only the first object of type 26 gets a "Weiter" element here.
        for (int i = 0; i < int(objekte.size()); ++i)
            if (objekte[size_t(i)].Typ == 26) {
                ElementHinzufuegen(weiter(i));
                break;
            }
    } else if (IstZuordnungstyp(dokTyp)) {
        // Cards are added in reverse list order, so the card of entry 0 comes last, has the
        // highest Stapel and lies on top for ElementBei.
        for (int i = int(m_liste.size()) - 1; i >= 0; --i)
            ElementHinzufuegen(karte(i, m_liste[size_t(i)].Karte));
    } else if (dokTyp == dokEinzelfragen) {
        // Single questions: one hidden card per entry. FrageZeigen later reveals up to six of
        // them.
        for (int i = 0; i < int(m_liste.size()); ++i) {
            UebElement e = karte(i, m_liste[size_t(i)].Karte);
            e.Sichtbar = false;
            ElementHinzufuegen(e);
        }
    } else if (dokTyp == dokMultipleChoice) {
        for (int i = 0; i < int(objekte.size()); ++i) {
            const ObjDataTyp &o = objekte[size_t(i)];
            // Each type-24 object becomes a hidden check box labelled with the first character of
            // its caption and "-". MCFrageZeigen shows those of the current question.
            if (o.Typ == 24) {
                UebElement e;
                e.Art = ElementArt::Ankreuzfeld;
                e.Nummer = i;
                e.Objekt = i;
                e.Text = o.Cap.left(1) + QLatin1Char('-');
                e.Sichtbar = false;
                ElementHinzufuegen(e);
            } else if (o.Typ == 26) {
                UebElement e = weiter(i);
                e.Sichtbar = false;
                ElementHinzufuegen(e);
            }
        }
    } else if (dokTyp == dokKreuzZuordnung) {
        // Cross matching: Nummer and Objekt are the entry's target, and Platz is the list index,
        // whose parity sets the side in ElementeAnordnen.
        for (int i = 0; i < int(m_liste.size()); ++i) {
            UebElement e;
            e.Art = ElementArt::Kreuzflaeche;
            e.Nummer = m_liste[size_t(i)].Ziel;
            e.Objekt = m_liste[size_t(i)].Ziel;
            e.Platz = i;
            e.Rechteck = QRect(0, 0, kKreuzflaeche, kKreuzflaeche);
            KreuzRolleSetzen(e);
            ElementHinzufuegen(e);
        }
    } else if (dokTyp == dokWoerterFinden) {
        // Unlike text input, every object of type 26 gets its own "Weiter" element.
        for (int i = 0; i < int(objekte.size()); ++i)
            if (objekte[size_t(i)].Typ == 26)
                ElementHinzufuegen(weiter(i));
    }
    // Every branch ends in the layout. An unknown document type leaves the element list empty.
    ElementeAnordnen();
}

// Border and inner margin of an input field's line edit, both sides, and a
// pixel to spare.
constexpr int kFeldInnenrand = 2 * (1 + 2) + 2;

// The input field on a target: its font from the target, its width from the
// caption, its place from the target's card point and alignment. A letter of
// the crossword grid is drawn in the document's font on a card two "X" wide
// once it is judged: its field covers that card, so the letter never shows
// beside the field.
static QRect FeldRechteck(const ObjDataTyp &z, const HeaderDataTyp &kopf, const QString &ansichtSchrift, QPoint punkt,
                          double s, bool anzZeichen, const QRect &bisher, int &schrifthoehe)
{
    // The font height comes from the target's size scaled by s. A gap uses the header's text font
    // height instead, as an absolute value, when that is set.
    schrifthoehe = std::max(1, BeschriftungsHoehe(z.Fsize, s));
    if (z.Typ == objAbfrageLuecke && kopf.TextSchriftHoehe != 0)
        schrifthoehe = std::max(1, std::abs(kopf.TextSchriftHoehe));
    const QFontMetrics fm(Schrift(QStringLiteral("Arial"), schrifthoehe));
    // Line breaks in the caption become spaces, so its width is measured as a single line.
    const QString cap = QString(z.Cap).replace(QLatin1String("\r\n"), QLatin1String(" "));
    int w = 0;
    // Labels and crosswords without a character hint are at least " X" wide. Other fields are at
    // least " XX" wide and as wide as the minimum gap in X's; MinLuecke 6, for example, measures "
    // XXXXXX".
    if ((kopf.DokTyp == dokBildbeschriftung || kopf.DokTyp == dokKreuzwortraetsel) && !anzZeichen) {
        w = std::max(fm.horizontalAdvance(QStringLiteral(" X")), fm.horizontalAdvance(QLatin1Char(' ') + cap));
    } else {
        const int min = std::clamp(kopf.MinLuecke, 0, kMinLueckeMax);
        w = std::max({fm.horizontalAdvance(QStringLiteral(" XX")), fm.horizontalAdvance(QLatin1Char(' ') + cap),
                      fm.horizontalAdvance(QLatin1Char(' ') + QString(min, QLatin1Char('X')))});
    }
    // Two pixels narrower than the measured text, but never under 8.
    w = std::max(8, w - 2);
    // the field is a line edit with a border and Qt's inner margin: the
    // answer and the "<n>" hint fit into it whole
    w = std::max(w, fm.horizontalAdvance(cap) + kFeldInnenrand);
    if (anzZeichen)
        w = std::max(w, fm.horizontalAdvance(QLatin1Char('<') + QString::number(z.Cap.size()) + QLatin1Char('>'))
                            + kFeldInnenrand);
    int h = fm.height() + 2;
    if (z.Typ == objKreuzwortGitter) {
        const QFontMetrics ansicht(Schrift(ansichtSchrift, schrifthoehe));
        w = std::max(w, 2 * ansicht.horizontalAdvance(QLatin1Char('X')) + 2);
        h = std::max(h, ansicht.height() + 2);
    }
    const int x = punkt.x(), y = punkt.y();
    const int halb = (w + 1) / 2;
    // A gap field is centred above its point, its bottom edge 4 + 2 * round(s) pixels higher. halb
    // rounds up: w = 11 gives 6.
    if (z.Typ == objAbfrageLuecke)
        return QRect(x - halb, y - h - 4 - 2 * Runden(s), w, h);
    // By alignment: 1 puts the left edge at the point, 2 centres above it, 3 puts the right edge
    // at it, 4 centres below and 5 centres on it. Any other value keeps the field's previous
    // top-left corner with the new size.
    switch (z.KAusrAkt) {
    case 1: return QRect(x, y - Runden(h / 2.0), w, h);
    case 2: return QRect(x - halb, y - h - Runden(2 * s), w, h);
    case 3: return QRect(x - w, y - Runden(h / 2.0), w, h);
    case 4: return QRect(x - halb, y + Runden(2 * s), w, h);
    case 5: return QRect(x - halb, y - Runden(h / 2.0), w, h);
    default: return QRect(bisher.topLeft(), QSize(w, h));
    }
}

// The piles of cards at the right edge of the panel: each card its height
// + 2 pixels above the one before; a card that would start less than 100
// pixels from the top begins a new pile 7 pixels higher times the number of
// piles and 12 pixels further left. Many cards in a low panel would push the
// piles over its top and left edge: then as many piles as fit take the cards
// in equal shares, each pile's cards closer together, overlapping like a
// real pile, so every card stays whole inside the panel and below the
// instruction where the panel is high enough.
std::vector<QPoint> Stapelplaetze(const std::vector<int> &hoehen, QSize panel)
{
    const int W = panel.width(), H = panel.height();
    const int x0 = W - kKartenBreite;
    std::vector<QPoint> plaetze;
    // unten is the top of the card placed before, starting at the panel bottom. Each card is
    // stacked h + 2 pixels above it.
    int stapel = 0, unten = H, x = x0;
    bool erste = true, passt = true;
    for (const int h : hoehen) {
        int oben = unten - (h + 2);
        // Example: with H = 400 and cards 40 high, the tops run 358, 316, ... 106. The next would
        // be 64 < 100, so pile 1 starts at x0 - 12 with its first top at 393 - 42 = 351.
        if (oben < 100 && !erste) {
            ++stapel;
            x = x0 - 12 * stapel;
            unten = H - 7 * stapel;
            oben = unten - (h + 2);
        }
        plaetze.emplace_back(x, oben);
        // Records whether every card of the first pass lies wholly inside the panel.
        passt = passt && x >= 0 && oben >= 0 && oben + h <= H;
        unten = oben;
        erste = false;
    }
    // The empty case returns here, before max_element, which needs at least one height.
    if (passt || hoehen.empty())
        return plaetze;

    const int hoechste = *std::max_element(hoehen.begin(), hoehen.end());
    // the cards stay below the instruction's room where the panel is that high
    const int grenze = std::clamp(100, 0, std::max(0, H - hoechste));
    // Piles that fit: one, plus as many further piles as the 12-pixel shifts to the left and the
    // 7-pixel rises allow.
    const int moeglich = 1 + std::max(0, std::min(x0 / 12, (H - hoechste - grenze) / 7));
    // Never more piles than the first pass used, and at least one.
    const int anzahl = std::clamp(stapel + 1, 1, moeglich);
    const int n = int(hoehen.size());
    // Rounds up: 10 cards over 3 piles give 4 per pile, and the last pile holds 2.
    const int jeStapel = (n + anzahl - 1) / anzahl;
    plaetze.clear();
    for (int i = 0; i < n; ++i) {
        const int s = i / jeStapel, inStapel = i % jeStapel;
        // Each pile's bottom rises 7 pixels per pile, but stays at least the tallest card's
        // height.
        const int boden = std::max(hoechste, H - 7 * s);
        // the steps of this pile: its top card still begins below the limit
        const double schritt =
            jeStapel > 1 ? std::min(double(hoechste + 2), double(boden - hoechste - grenze) / (jeStapel - 1)) : 0.0;
        const int h = hoehen[size_t(i)];
        // Clamped so each card lies wholly inside the panel vertically.
        const int oben = std::clamp(int(boden - h - std::lround(inStapel * schritt)), 0, std::max(0, H - h));
        plaetze.emplace_back(std::max(0, x0 - 12 * s), oben);
    }
    return plaetze;
}

void Uebung::ElementeAnordnen()
{
    const int dokTyp = m_dok.Kopf.DokTyp;
    const int W = m_panel.width(), H = m_panel.height();
    const int iw = Bildbreite();
    // s scales document sizes to the current picture width.
    const double s = iw / 870.0;
    auto &objekte = m_dok.Objekte;
    // "Weiter" of text input and find words: as high as the check button of
    // multiple choice, at the bottom right, 1 pixel from the edges
    auto untenRechts = [&](UebElement &e) {
        // Height scaled like the check boxes of multiple choice: 34 pixels at a picture width of
        // 870, at least 1.
        const int h = std::max(1, Runden(iw * 34.0 / 870));
        e.Rechteck = QRect(W - 1 - kKartenBreite, H - 1 - h, kKartenBreite, h);
    };

    if (IstTexteingabe(dokTyp, m_modus)) {
        for (UebElement &e : m_elemente) {
            if (e.Art == ElementArt::Weiter) {
                untenRechts(e);
            } else if (e.Art == ElementArt::Eingabefeld) {
                const ObjDataTyp &z = objekte[size_t(e.Objekt)];
                // Recomputes each input field from its target. The previous rectangle is the
                // fallback for an unknown alignment, and the font height used is written into the
                // element.
                e.Rechteck = FeldRechteck(z, m_dok.Kopf, m_ansicht.Schriftart, Ansichtspunkt(z.Kx, z.Ky), s, m_einst.AnzZeichenVorgeben != 0,
                                          e.Rechteck, e.Schrifthoehe);
            }
        }
        return;
    }
    if (IstZuordnungstyp(dokTyp)) {
        const int x0 = W - kKartenBreite;
        if (m_modus == abfEinzelTexte) {
            for (UebElement &e : m_elemente) {
                // One card at a time: each card is centred vertically in the card column, and
                // Ursprung records that place.
                e.Rechteck.moveTo(x0, std::max(0, (H - e.Rechteck.height()) / 2));
                e.Ursprung = e.Rechteck.topLeft();
            }
            return;
        }
        // piles from the bottom up, the last entry lowest
        std::vector<UebElement *> folge;
        for (UebElement &e : m_elemente)
            folge.push_back(&e);
        // Sorted by list number, highest first, so the last entry gets the lowest place.
        // stable_sort keeps elements with equal numbers in vector order.
        std::stable_sort(folge.begin(), folge.end(),
                         [](const UebElement *a, const UebElement *b) { return a->Nummer > b->Nummer; });
        std::vector<int> hoehen;
        for (const UebElement *e : folge)
            hoehen.push_back(e->Rechteck.height());
        const std::vector<QPoint> plaetze = Stapelplaetze(hoehen, QSize(W, H));
        for (size_t i = 0; i < folge.size(); ++i) {
            folge[i]->Rechteck.moveTo(plaetze[i]);
            folge[i]->Ursprung = plaetze[i];
        }
        return;
    }
    if (dokTyp == dokEinzelfragen) {
        const auto &r = m_dok.Kopf.EinrueckRand;
        // Single questions: a three-column grid inside the page frame left by the margins.
        const double l = Rand(r[0]), t = Rand(r[1]), rr = Rand(r[2]), b = Rand(r[3]);
        const int ih = std::max(1, m_ansicht.PageBitmap.height());
        const double rahmenB = (1 - l - rr) * iw, rahmenH = (1 - t - b) * ih;
        // Card width is 32% of the frame width (at least 150), the gap 2% (at least 20), the card
        // height 10% of the frame height (at least 46).
        const int kb = std::max(150, Runden(rahmenB * 0.32));
        const int abstand = std::max(20, Runden(rahmenB * 0.02));
        const int kh = std::max(46, Runden(rahmenH * 0.1));
        const QPoint ecke = Ansichtspunkt(l, t + (1 - t - b) * 0.415 / 0.64);
        const int links = ecke.x() + 4, oben = ecke.y();
        for (UebElement &e : m_elemente) {
            // Elements without a place, those hidden by FrageZeigen, keep their old rectangles.
            if (e.Platz < 0)
                continue;
            // Example: Platz 4 lands in column 1 of row 1.
            const int spalte = e.Platz % 3, reihe = e.Platz / 3;
            e.Rechteck = QRect(links + spalte * (kb + abstand), oben + reihe * (kh + abstand), kb, kh);
        }
        return;
    }
    if (dokTyp == dokMultipleChoice) {
        const int seite = std::max(1, Runden(iw * 34.0 / 870));
        const auto &karte = m_ansicht.Antwortzuordnung;
        for (UebElement &e : m_elemente) {
            // Antwortzuordnung may move an element onto another object's position. Missing or
            // negative entries keep the element's own object.
            int platz = e.Objekt;
            if (size_t(e.Objekt) < karte.size() && karte[size_t(e.Objekt)] >= 0)
                platz = karte[size_t(e.Objekt)];
            const ObjDataTyp &p = objekte[size_t(platz)];
            const QPoint q = Ansichtspunkt(p.Kx, p.Ky);
            // A check box is centred vertically on the point, 10 pixels to its right. "Weiter"
            // starts at the point's height.
            if (e.Art == ElementArt::Ankreuzfeld)
                e.Rechteck = QRect(q.x() + 10, q.y() - Runden(seite / 2.0), seite, seite);
            else
                e.Rechteck = QRect(q.x() + 10, q.y(), kKartenBreite, seite);
        }
        return;
    }
    if (dokTyp == dokKreuzZuordnung) {
        for (UebElement &e : m_elemente) {
            const ObjDataTyp &o = objekte[size_t(e.Objekt)];
            QPoint q = Ansichtspunkt(o.Kx, o.Ky);
            // With KAusr 5 the point moves left by half the card's width. The width comes from
            // KartRect, or else KartBreite, and is taken as a fraction 0..1 of the picture width.
            if (o.KAusr == 5) {
                double breite = o.KartRect[0] >= 0 ? (o.KartRect[2] - o.KartRect[0]) : o.KartBreite;
                breite = std::isfinite(breite) ? std::clamp(breite, 0.0, 1.0) : 0.0;
                q.rx() -= Runden(0.5 * breite * iw);
            }
            // Even list places sit 9 pixels right of the point, odd ones 50 pixels left of it.
            const int links = e.Platz % 2 == 0 ? q.x() + 9 : q.x() - 50;
            e.Rechteck = QRect(links, q.y() - kKreuzflaeche / 2, kKreuzflaeche, kKreuzflaeche);
        }
        return;
    }
    if (dokTyp == dokWoerterFinden)
        for (UebElement &e : m_elemente)
            untenRechts(e);
}

// ------------------------------------------------------ the current query

void Uebung::AktuellesZeigen()
{
    // Dispatches to the single-query step of the document type. Other types and modes do nothing
    // here.
    const int dokTyp = m_dok.Kopf.DokTyp;
    if (dokTyp == dokEinzelfragen) {
        FrageZeigen();
    } else if (dokTyp == dokMultipleChoice) {
        MCFrageZeigen();
    } else if (IstZuordnungstyp(dokTyp) && m_modus == abfEinzelTexte) {
        EinzelKarteZeigen();
    } else if (IstZuordnungstyp(dokTyp) && m_modus == abfEinzelPositionen) {
        EinzelPositionZeigen();
    }
}

void Uebung::EinzelKarteZeigen()
{
    const int a = m_daten.AktAbfrage;
    // Only the card of the current query stays visible.
    for (UebElement &e : m_elemente)
        e.Sichtbar = e.Nummer == a;
    if (a >= 0 && a < int(m_liste.size())) {
        ProtokollEintrag p = Eintrag(ProtokollArt::KarteGezeigt);
        p.Karte = m_liste[size_t(a)].Karte;
        // the text shown on the card, empty for an image card
        for (const UebElement &e : m_elemente)
            if (e.Nummer == a)
                p.KarteText = e.Text;
        Protokoll(p);
    }
    // Layout runs again so the shown card is centred by its current height.
    ElementeAnordnen();
    Melden(aendElemente | aendAnweisung);
}

void Uebung::EinzelPositionZeigen()
{
    const int ziel = AktuellesZiel();
    // The view marks the current target, -1 when there is none.
    m_ansicht.AktAbfrageObjekt = ziel;
    ProtokollEintrag p = Eintrag(ProtokollArt::PositionGezeigt);
    p.Ziel = ziel;
    Protokoll(p);
    AnsichtNeu();
    Melden(aendAnweisung);
}

void Uebung::FrageZeigen()
{
    const int ziel = AktuellesZiel();
    // Without a current target nothing changes.
    if (ziel < 0)
        return;
    m_ansicht.AktFrageNummer = m_dok.Objekte[size_t(ziel)].FrageNummer;
    AlleKartenVerstecken();
    for (UebElement &e : m_elemente)
        e.Platz = -1;
    std::vector<UebElement *> gezeigt;
    QStringList texte;
    // The target's own card is always shown first.
    for (UebElement &e : m_elemente)
        if (e.Objekt == ziel) {
            e.Sichtbar = true;
            gezeigt.push_back(&e);
            texte << e.Text;
            break;
        }
    // up to five other answers, each text once
    const int n = int(m_elemente.size());
    // Up to five rounds, each with up to 100 random list numbers. A draw counts only if that card
    // is still hidden and its text not yet shown, so duplicate texts never appear. A round that
    // fails 100 times adds nothing, so fewer than six cards may show.
    for (int runde = 0; runde < 5 && n > 0; ++runde) {
        for (int versuch = 0; versuch < 100; ++versuch) {
            const int nummer = m_zufall.Random(int(m_liste.size()));
            UebElement *kandidat = nullptr;
            for (UebElement &e : m_elemente)
                if (e.Nummer == nummer)
                    kandidat = &e;
            if (kandidat && !kandidat->Sichtbar && !texte.contains(kandidat->Text)) {
                kandidat->Sichtbar = true;
                gezeigt.push_back(kandidat);
                texte << kandidat->Text;
                break;
            }
        }
    }
    // The target plus at most five others, so at most six places.
    const int plaetze = std::min(int(gezeigt.size()), 6);
    // With random order each shown card takes a random free place. Otherwise places follow the
    // list numbers.
    if (m_einst.Zuordnungstexte == 1) {
        std::vector<int> frei;
        for (int i = 0; i < plaetze; ++i)
            frei.push_back(i);
        for (UebElement *e : gezeigt) {
            const int k = m_zufall.Random(int(frei.size()));
            e->Platz = frei[size_t(k)];
            frei.erase(frei.begin() + k);
        }
    } else {
        std::vector<UebElement *> geordnet = gezeigt;
        std::sort(geordnet.begin(), geordnet.end(),
                  [](const UebElement *a, const UebElement *b) { return a->Nummer < b->Nummer; });
        for (int i = 0; i < int(geordnet.size()); ++i)
            geordnet[size_t(i)]->Platz = i;
    }
    ElementeAnordnen();

    ProtokollEintrag p = Eintrag(ProtokollArt::FrageGezeigt);
    p.Ziel = ziel;
    p.FrageNummer = m_ansicht.AktFrageNummer;
    // If several question texts carry this number, the last one is logged.
    for (const ObjDataTyp &o : m_dok.Objekte)
        if (o.Typ == objFrageText && o.FrageNummer == p.FrageNummer)
            p.Fragetext = normText(o.Cap);
    // Options are logged in the order of their places, each with a flag marking the correct
    // answer.
    std::vector<UebElement *> nachPlatz = gezeigt;
    std::sort(nachPlatz.begin(), nachPlatz.end(),
              [](const UebElement *a, const UebElement *b) { return a->Platz < b->Platz; });
    for (const UebElement *e : nachPlatz) {
        p.Optionen << normText(e->Text);
        p.Loesungen.push_back(e->Objekt == ziel);
    }
    Protokoll(p);
    AnsichtNeu();
    Melden(aendElemente | aendAnweisung);
}

void Uebung::MCFrageZeigen()
{
    const int ziel = AktuellesZiel();
    if (ziel < 0)
        return;
    const int frage = m_dok.Objekte[size_t(ziel)].FrageNummer;
    m_ansicht.AktFrageNummer = frage;
    for (UebElement &e : m_elemente) {
        const ObjDataTyp &o = m_dok.Objekte[size_t(e.Objekt)];
        // Shows the elements of the current question only. Check box labels and fills are reset,
        // so marks of an earlier showing are cleared.
        e.Sichtbar = o.FrageNummer == frage;
        if (e.Art == ElementArt::Ankreuzfeld)
            e.Text = o.Cap.left(1) + QLatin1Char('-');
        e.Flaeche = elementfarbe::Karte;
    }
    ElementeAnordnen();

    ProtokollEintrag p = Eintrag(ProtokollArt::FrageGezeigt);
    p.Ziel = ziel;
    p.FrageNummer = frage;
    const ObjDataTyp &q = m_dok.Objekte[size_t(ziel)];
    const QStringList felder = KommatextLesen(q.Cap);
    // The question text is the first field of the comma-separated caption.
    p.Fragetext = normText(felder.value(0));
    p.FrageMitBild = q.Typ == objMCFrageBild;
    // the options in the order the boxes stand
    std::vector<std::pair<int, int>> kaesten; // place, box
    const auto &karte = m_ansicht.Antwortzuordnung;
    // Collects this question's boxes with their displayed place. Without a mapping entry a box
    // keeps its own index.
    for (int i = 0; i < int(m_dok.Objekte.size()); ++i)
        if (m_dok.Objekte[size_t(i)].Typ == 24 && m_dok.Objekte[size_t(i)].FrageNummer == frage)
            kaesten.emplace_back(size_t(i) < karte.size() ? karte[size_t(i)] : i, i);
    // Sorting the pairs orders them by place, then by box index.
    std::sort(kaesten.begin(), kaesten.end());
    for (const auto &[platz, kasten] : kaesten) {
        // Each box's option text is the object right after it, and a box caption starting with '+'
        // marks a correct option.
        const int text = kasten + 1;
        p.Optionen << (text < int(m_dok.Objekte.size()) ? normText(m_dok.Objekte[size_t(text)].Cap) : QString());
        p.Loesungen.push_back(m_dok.Objekte[size_t(kasten)].Cap.startsWith(QLatin1Char('+')));
    }
    Protokoll(p);
    AnsichtNeu();
    Melden(aendElemente | aendAnweisung);
}

// ------------------------------------------------------------ the targets

std::vector<QRectF> Uebung::Koerbe() const
{
    std::vector<QRectF> koerbe;
    // Baskets exist only in cluster documents, as equal columns across the frame, in page
    // fractions.
    if (m_dok.Kopf.DokTyp != dokCluster)
        return koerbe;
    const auto &r = m_dok.Kopf.EinrueckRand;
    const double l = Rand(r[0]), t = Rand(r[1]), rr = Rand(r[2]), b = Rand(r[3]);
    const int spalten = std::clamp(m_dok.Kopf.LueckenTabelleSpalten, 1, kTabelleMaxSpalten);
    // Example: margins of 0.1 left and right with 4 columns give columns 0.2 wide.
    const double breite = (1 - l - rr) / spalten;
    for (int k = 0; k < spalten; ++k)
        koerbe.emplace_back(l + k * breite, t, breite, 1 - b - t);
    return koerbe;
}

std::optional<QPoint> Uebung::Zielmitte(int objekt) const
{
    if (objekt < 0 || objekt >= int(m_dok.Objekte.size()))
        return std::nullopt;
    const auto &r = m_dok.Objekte[size_t(objekt)].KartRect;
    // A negative left edge means the object has no card rectangle.
    if (r[0] < 0)
        return std::nullopt;
    const QPointF m = m_ansicht.SeiteZuAnsicht(QPointF((r[0] + r[2]) / 2, (r[1] + r[3]) / 2));
    // Centre in view pixels, rounded down.
    return QPoint(int(std::floor(m.x())), int(std::floor(m.y())));
}

std::optional<QPoint> Uebung::Korbmitte(int korb) const
{
    const std::vector<QRectF> koerbe = Koerbe();
    // Basket numbers start at 1, and 0 or anything out of range gives no centre.
    if (korb < 1 || korb > int(koerbe.size()))
        return std::nullopt;
    const QPointF m = m_ansicht.SeiteZuAnsicht(koerbe[size_t(korb - 1)].center());
    return QPoint(int(std::floor(m.x())), int(std::floor(m.y())));
}

int Uebung::KorbBei(QPointF bruch) const
{
    const std::vector<QRectF> koerbe = Koerbe();
    for (size_t k = 0; k < koerbe.size(); ++k) {
        const QRectF &r = koerbe[k];
        // Half-open test, so a point on the line between two baskets belongs to the right one. The
        // result is 1-based, or -1 outside every basket.
        if (r.left() <= bruch.x() && bruch.x() < r.right() && r.top() <= bruch.y() && bruch.y() < r.bottom())
            return int(k) + 1;
    }
    return -1;
}

bool Uebung::IstZielkandidat(int objekt) const
{
    if (objekt < 0 || objekt >= int(m_dok.Objekte.size()))
        return false;
    const ObjDataTyp &o = m_dok.Objekte[size_t(objekt)];
    static constexpr int arten[] = {0, 3, 6, 10, 24, 32, 34, 41, 43, 60};
    // Only objects of the listed types can be targets.
    if (std::find(std::begin(arten), std::end(arten), o.Typ) == std::end(arten))
        return false;
    // A target must have a display number and still be pending.
    if (o.AnzeigeNummer < 0 || o.Abgedeckt != abgAusstehend)
        return false;
    // Question answers and type-24 objects count only for the current question.
    if ((o.Typ == objFrageAntwort || o.Typ == 24) && o.FrageNummer != AktuelleFrage())
        return false;
    // When positions are queried one at a time, only the current target counts.
    if (IstZuordnungstyp(m_dok.Kopf.DokTyp) && m_modus == abfEinzelPositionen && objekt != AktuellesZiel())
        return false;
    return true;
}

std::vector<int> Uebung::Zielkandidaten() const
{
    // in the order of their numbers: the order of the list
    std::vector<int> ziele;
    // Follows the list order, and a target occurring in several entries is kept once.
    for (const AbfrageEintrag &e : m_liste)
        if (IstZielkandidat(e.Ziel) && std::find(ziele.begin(), ziele.end(), e.Ziel) == ziele.end())
            ziele.push_back(e.Ziel);
    return ziele;
}

int Uebung::ZielUnterKarte(const QRect &karte, QPoint zeiger) const
{
    const int n = int(m_dok.Objekte.size());
    // Returns the lowest object index that is a candidate, has a card rectangle and passes the
    // test, or -1.
    auto erstesMit = [&](auto &&trifft) {
        for (int i = 0; i < n; ++i)
            if (IstZielkandidat(i) && m_dok.Objekte[size_t(i)].KartRect[0] >= 0 && trifft(m_dok.Objekte[size_t(i)].KartRect))
                return i;
        return -1;
    };
    // a pupil holds a wide card anywhere: the target under the pointer wins
    const QPointF z = Seitenbruch(zeiger);
    if (const int i = erstesMit([&](const auto &r) { return Enthaelt(r, z); }); i >= 0)
        return i;
    // Next the middle of the card's left edge, then any overlap with the card.
    const QPointF mitteLinks = Seitenbruch(QPoint(karte.left(), karte.top() + karte.height() / 2));
    if (const int i = erstesMit([&](const auto &r) { return Enthaelt(r, mitteLinks); }); i >= 0)
        return i;
    const QPointF lo = Seitenbruch(karte.topLeft());
    // The corner lies one pixel past the card's right and bottom edges. The overlap test is
    // strict, so rectangles that only touch do not count.
    const QPointF ru = Seitenbruch(QPoint(karte.left() + karte.width(), karte.top() + karte.height()));
    return erstesMit([&](const auto &r) { return lo.x() < r[2] && r[0] < ru.x() && lo.y() < r[3] && r[1] < ru.y(); });
}

QRect Uebung::ObjektRechteck(int objekt) const
{
    if (objekt < 0 || objekt >= int(m_dok.Objekte.size()))
        return {};
    const auto &r = m_dok.Objekte[size_t(objekt)].KartRect;
    if (r[0] < 0)
        return {};
    // QRect with two corners includes the bottom-right pixel, hence the one-pixel step back.
    return QRect(Ansichtspunkt(r[0], r[1]), Ansichtspunkt(r[2], r[3]) - QPoint(1, 1));
}

QRect Uebung::Auswahlrahmen() const
{
    // A frame shows only while a card is dragged or a target is being chosen.
    if (m_zieht < 0 && !m_zielwahl)
        return {};
    // A basket under the card takes precedence over a single target.
    if (m_korb >= 1) {
        const std::vector<QRectF> koerbe = Koerbe();
        if (m_korb > int(koerbe.size()))
            return {};
        const QRectF &k = koerbe[size_t(m_korb - 1)];
        return QRect(Ansichtspunkt(k.left(), k.top()), Ansichtspunkt(k.right(), k.bottom()) - QPoint(1, 1));
    }
    if (m_auswahl < 0 || m_auswahl >= int(m_dok.Objekte.size()))
        return {};
    const auto &r = m_dok.Objekte[size_t(m_auswahl)].KartRect;
    if (r[0] < 0)
        return {};
    // The target's frame is drawn 4 pixels outside its rectangle on every side.
    return QRect(Ansichtspunkt(r[0], r[1]), Ansichtspunkt(r[2], r[3]) - QPoint(1, 1)).adjusted(-4, -4, 4, 4);
}

// ---------------------------------------------------- instruction, status

QString Uebung::Anweisung() const
{
    if (!m_laeuft)
        return {};
    // The mode indexes the texts, clamped to 0..3. Where a mode's text is empty, no instruction
    // shows.
    const int m = m_modus;
    switch (m_dok.Kopf.DokTyp) {
    case dokBildbeschriftung:
    case dokKreuzwortraetsel: {
        static const char *const t[] = {"Ziehe die Kärtchen an die jeweils richtige Position!",
                                        "Ziehe das Kärtchen an die richtige Position!",
                                        "Ziehe das richtige Kärtchen an die markierte Position!", ""};
        return QString::fromUtf8(t[std::clamp(m, 0, 3)]);
    }
    case dokLueckentext: {
        static const char *const t[] = {"Ziehe die Lückentexte an die jeweils richtige Position!",
                                        "Ziehe den Lückentext an die richtige Position!",
                                        "Ziehe den richtigen Lückentext an die markierte Position!",
                                        "Fülle die Textlücken richtig aus!"};
        return QString::fromUtf8(t[std::clamp(m, 0, 3)]);
    }
    case dokCluster: {
        static const char *const t[] = {"Ziehe die Kärtchen in den jeweils richtigen Korb!",
                                        "Ziehe das Kärtchen in den richtigen Korb!",
                                        "Ziehe ein passendes Kärtchen an die markierte Position!", ""};
        return QString::fromUtf8(t[std::clamp(m, 0, 3)]);
    }
    case dokEinzelfragen: return QStringLiteral("Klicke auf die richtige Antwort!");
    case dokMultipleChoice: return QStringLiteral("Markiere alle zutreffenden Antworten!");
    case dokKreuzZuordnung:
        return QStringLiteral("Klicke zusammen- gehörige Elemente nacheinander an, um diese mit einer Linie zu "
                              "verbinden!");
    case dokWoerterFinden: return QStringLiteral("Klicke die richtigen Textstellen an!");
    }
    return {};
}

QString Uebung::Tastenhinweis() const
{
    if (!m_laeuft)
        return {};
    // Order matters: dragging is checked before text input, since Ziehbar already excludes that
    // mode.
    if (Ziehbar())
        return QStringLiteral("Tastatur: Tab wählt, Leertaste nimmt auf, Pfeiltasten wählen das Ziel, Eingabe legt ab");
    if (IstTexteingabe(m_dok.Kopf.DokTyp, m_modus))
        return QStringLiteral("Tastatur: Tab wählt das nächste Feld, Eingabe springt weiter");
    if (m_dok.Kopf.DokTyp == dokMultipleChoice || m_dok.Kopf.DokTyp == dokWoerterFinden)
        return QStringLiteral("Tastatur: Tab wählt, Leertaste oder Eingabe markiert");
    return QStringLiteral("Tastatur: Tab wählt, Leertaste oder Eingabe klickt an");
}

StatusAnzeige Uebung::Status() const
{
    StatusAnzeige s;
    // Network participation shows the network name. A blank name shows as "-".
    QString name = (m_daten.UebArt == uebNetzTeilnahme ? m_daten.NetzTeilnehmerName : m_daten.TeilnehmerName).trimmed();
    s.Name = name.isEmpty() ? QStringLiteral("-") : name;
    s.Von = QStringLiteral("von  ") + QString::number(m_daten.AnzAbfragen);
    // Results are hidden as "?" while feedback waits for open positions, or when ZuordnungFalsch
    // is 2.
    const bool verborgen = (m_daten.RiFaRueckmeldung == 1 && m_daten.OffenePositionen > 0) || m_daten.ZuordnungFalsch == 2;
    s.Richtig = verborgen ? QStringLiteral("?") : m_daten.RichtigText;
    s.Falsch = verborgen ? QStringLiteral("?") : m_daten.FalschText;
    s.Quote = verborgen ? QStringLiteral("?") : m_daten.QuoteText;
    s.Leistung = verborgen ? QStringLiteral("?") : m_daten.LeistungText;
    // Only zlOhneOhneUhr hides the clock. A limit switches the label to the remaining time.
    s.UhrBeschriftung = m_daten.Zeitlimit == zlMitLimit ? QStringLiteral("Verbleibende Zeit:")
                                                         : QStringLiteral("Benötigte Zeit:");
    s.Uhr = m_uhrtext;
    s.UhrSichtbar = m_daten.Zeitlimit != zlOhneOhneUhr;
    return s;
}

} // namespace kalumo
