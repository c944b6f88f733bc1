// The card pages made from the table: cluster cards with their baskets and
// the pairs of cross matching.

#include "learnview/FragenLayouts.h"
#include "learnview/TextlayoutIntern.h"
#include "learnview/Zeichenhilfen.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

namespace kalumo {

using namespace textlayout;

namespace {

// Table sizes from a file may be anything; every layout works on these.
int Zeilenzahl(const HeaderDataTyp &k)
{
    // Clamping to at least 1 keeps every later division by the row count safe, so a stored 0
    // becomes 1 and an oversized value becomes kTabelleMaxRows.
    return std::clamp(k.LueckenTabelleZeilen, 1, kTabelleMaxZeilen);
}

int Spaltenzahl(const HeaderDataTyp &k)
{
    return std::clamp(k.LueckenTabelleSpalten, 1, kTabelleMaxSpalten);
}

// Cell kinds outside the range karteText..karteAbfrageBild fall back to karteText, so ClusterTyp
// and KreuzTyp only ever receive a kind from that range.
int Zellart(int art)
{
    return (art >= karteText && art <= karteAbfrageBild) ? art : karteText;
}

int Bildgroesse(int groesse)
{
    return std::clamp(groesse, kFsizeMin, kFsizeMax);
}

// Builds 20 lowercase letters from the global generator, so each call gives a new identifier.
QString Zufallskennung()
{
    QString s;
    for (int i = 0; i < 20; ++i)
        s += QChar(u'a' + int(QRandomGenerator::global()->bounded(26)));
    return s;
}

} // namespace

// Maps a size to the pixel height 2*fsize+22, scales that height and maps it back. With faktor 1
// the size comes back unchanged. With fsize 10 and faktor 0.8 the result is ((42*0.8)-22)/2 = 5.8,
// rounded to 6.
int ScaleFsize(int fsize, double faktor)
{
    return Runden(((fsize * 2 + 22) * faktor - 22) / 2);
}

// Draws the basket area onto the given raster. It fills one background per column between the
// frame's top and bottom, draws optional separator lines, and while an exercise runs it adds a "?"
// point at the head of each column as the basket target.
void DrawBaskets(Lernansicht &lv, QImage &raster)
{
    const HeaderDataTyp &kopf = lv.Dok().Kopf;
    if (raster.isNull())
        return;
    const Rahmen r = RahmenVon(lv);
    const int w = raster.width(), h = raster.height();
    const int spalten = Spaltenzahl(kopf), zeilen = Zeilenzahl(kopf);
    // e is the frame's bottom edge in pixels, and the fill height e-t+1 includes that bottom row.
    const int l = Runden(w * r.L), t = Runden(h * r.T), e = Runden((1 - r.B) * h);
    // the columns are as wide on the raster being drawn as on the page
    const int cw = std::max(1, Runden((1 - r.R - r.L) * w / spalten));
    QPainter p(&raster);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < spalten; ++i) {
        const SpaltenHintergrund &hg = kopf.LueckentabelleSpaltenHtgd[size_t(i)];
        // The opacity is clamped to 0..100 before it becomes a colour.
        p.fillRect(QRect(l + i * cw, t, cw, e - t + 1), Farbe(hg.Farbe, std::clamp(hg.Deckkraft, 0, 100)));
    }
    if (kopf.LueckenTabelleLinie == 1) {
        p.setPen(QPen(Farbe(kopf.LueckenTabelleLinieCol), 1));
        // Starting at 1 draws lines only between columns, never at the outer edges.
        for (int i = 1; i < spalten; ++i)
            p.drawLine(l + i * cw, t, l + i * cw, e);
    }
    if (lv.UebungLaeuft) {
        const double s = w / 870.0;
        // The point radius scales from an 870-pixel reference width and shrinks as rows are added.
        // For w=870 and 10 rows it is round(18*0.8)=14, giving a 28-pixel point whose centre sits
        // round(14*1.4)=20 below t.
        const int k = Runden(s * 18 * (1 - zeilen / 50.0));
        PunktArt art;
        art.Fuellung = QColor(236, 237, 232);
        art.Umriss = QColor(96, 96, 96);
        art.Zeile1 = QStringLiteral("?");
        art.Schrift = Schrift(QStringLiteral("Arial"), Runden(20 * s), 1);
        art.Textfarbe = QColor(255, 0, 0);
        for (int i = 0; i < spalten; ++i) {
            const QPointF m(l + Runden(cw * (i + 0.5)), Runden(t + k * 1.4));
            DrawPoint(p, QRectF(m.x() - k, m.y() - k, 2.0 * k, 2.0 * k), art);
        }
    }
}

// Rebuilds the cluster cards only when neuAufbauen is set. The old cluster elements go, then each
// image cell and each non-blank text cell gets a card centred in its grid cell below the band g.
// Query cards also get a question number and a basket position.
void LayoutClusterCards(Lernansicht &lv, bool neuAufbauen)
{
    Dokument &dok = lv.Dok();
    HeaderDataTyp &kopf = dok.Kopf;
    if (!neuAufbauen)
        return;
    ArtenLoeschen(dok, IstClusterElement);
    const Rahmen r = RahmenVon(lv);
    const int spalten = Spaltenzahl(kopf), zeilen = Zeilenzahl(kopf);
    const int l = Runden(r.W * r.L), t = Runden(r.H * r.T);
    // the band under the frame's top keeps the basket targets free
    const int g = Runden(r.H * 0.05);
    const int cw = std::max(1, Runden((1 - r.R - r.L) * r.W / spalten));
    // The frame height minus the band is split evenly among the rows, with a minimum of 1 pixel.
    const int rh = std::max(1, Runden(((1 - r.T - r.B) * r.H - g) / zeilen));
    // Font sizes shrink by 10% per column above two. Two columns keep 1.0, four give 0.8 and one
    // gives 1.1.
    const double f = 1 - (spalten - 2) * 0.1;
    // Every stored cell is reset, not only those inside the clamped size, so no card index from an
    // earlier build survives.
    for (auto &zeile : kopf.LueckenTabelle)
        for (lueckentabellearrtyp &zelle : zeile) {
            zelle.Belegt = -1;
            zelle.KartenIndex = -1;
        }
    int zaehler = 0;
    for (int rr = 0; rr < zeilen; ++rr) {
        for (int c = 0; c < spalten; ++c) {
            lueckentabellearrtyp &zelle = kopf.LueckenTabelle[size_t(rr)][size_t(c)];
            const int art = Zellart(zelle.Art);
            // kx and ky are the card centre as fractions of the page. With l=50, cw=200 and c=1,
            // kx is 350/W.
            const double kx = (l + c * cw + cw * 0.5) / r.W;
            const double ky = ((rr + 0.5) * rh + t + g) / r.H;
            int i = -1;
            if (art == karteBild || art == karteAbfrageBild) {
                QString cap;
                // A query image card gets a caption from the stored image id, or from a random id
                // when none is stored. That caption also overwrites the cell's text.
                if (art == karteAbfrageBild) {
                    cap = zelle.BildKenn.isEmpty()
                              ? Zufallskennung() + QStringLiteral(" (Zufallskennung für Bild)")
                              : zelle.BildKenn + QStringLiteral(" (Bildkennung)");
                    zelle.Text = cap;
                }
                i = ObjektHinzufuegen(dok, ClusterTyp(art), ebeneTexteUndBilder, art == karteAbfrageBild ? cap : QString(),
                                      ScaleFsize(Bildgroesse(zelle.Groesse), f), 5, kx, ky, 0);
                ObjDataTyp &o = dok.Objekte[size_t(i)];
                o.Bild = zelle.Bild;
                o.BildKenn = zelle.BildKenn;
                o.BildkarteAnpassen = zelle.BildkarteAnpassen;
            } else if (!zelle.Text.trimmed().isEmpty()) {
                i = ObjektHinzufuegen(dok, ClusterTyp(art), ebeneTexteUndBilder, zelle.Text, ScaleFsize(0, f), 5, kx, ky, 0);
                dok.Objekte[size_t(i)].TAusr = 1;
            }
            // Blank text cells create no card, so i stays -1 and the cell is skipped.
            if (i < 0)
                continue;
            ObjDataTyp &o = dok.Objekte[size_t(i)];
            // A card takes 95% of its column width and 85% of its row height, stored as page
            // fractions.
            o.KartBreite = cw * 0.95 / r.W;
            o.KartHoehe = rh * 0.85 / r.H;
            if (art == karteAbfrageText || art == karteAbfrageBild) {
                // Only query cards are counted, in row-major order, so the first query card met
                // gets 1.
                o.FrageNummer = ++zaehler;
                o.KorbZeile = rr;
                o.KorbSpalte = c;
                zelle.Belegt = -1;
                zelle.KartenIndex = i;
            }
        }
    }
    lv.AssignNumbers(lv.NummerierungsModus, false);
}

// Builds the cross-matching pairs only when neuAufbauen is set. Each row pairs column 0 with
// column 1. With three or more columns, a second pass pairs a twin of column 1 with column 2.
// Partners are adjacent object indexes.
void LayoutCrossMatching(Lernansicht &lv, bool neuAufbauen)
{
    Dokument &dok = lv.Dok();
    HeaderDataTyp &kopf = dok.Kopf;
    if (!neuAufbauen)
        return;
    ArtenLoeschen(dok, IstKreuzElement);
    const Rahmen r = RahmenVon(lv);
    // The unclamped column count decides the three-column mode, so any value of 3 or more selects
    // it.
    const bool drei = kopf.LueckenTabelleSpalten >= 3;
    const int zeilen = Zeilenzahl(kopf);
    const int l = Runden(r.W * r.L), t = Runden(r.H * r.T);
    // Three columns share the width as 3.3 column widths, two as 2. Cards are cw-q wide, leaving a
    // gap of q around each card point.
    const int cw = std::max(1, Runden((1 - r.R - r.L) * r.W / (drei ? 3.3 : 2.0)));
    const int q = Runden(cw * 0.25);
    const int rh = std::max(1, Runden((1 - r.T - r.B) * r.H / zeilen));

    // Creates one card for a cell at pixel x. Text is padded with spaces to at least 4 characters,
    // and BildKenn becomes the prefix plus the 1-based row, e.g. "Paar#3" for row index 2.
    auto element = [&](int zeile, int spalte, int x, int kausr, int tausr, const QString &paar) -> int {
        const lueckentabellearrtyp &zelle = kopf.LueckenTabelle[size_t(zeile)][size_t(spalte)];
        const int art = Zellart(zelle.Art);
        const bool bild = art == karteBild || art == karteAbfrageBild;
        const int i = ObjektHinzufuegen(dok, KreuzTyp(art), ebeneTexteUndBilder,
                                        bild ? QString() : zelle.Text.leftJustified(4, u' '),
                                        bild ? Bildgroesse(zelle.Groesse) : 0, kausr, double(x) / r.W,
                                        ((zeile + 0.5) * rh + t) / r.H, 0);
        ObjDataTyp &o = dok.Objekte[size_t(i)];
        if (bild)
            o.Bild = zelle.Bild;
        o.TAusr = tausr;
        o.BildKenn = paar + QString::number(zeile + 1);
        o.KartBreite = double(cw - q) / r.W;
        o.KartHoehe = rh * 0.85 / r.H;
        o.FrageNummer = -1;
        return i;
    };
    // Setting i+1 as the partner depends on the right card being created right after the left one,
    // which every call below keeps.
    auto links = [&](int i) { dok.Objekte[size_t(i)].PartnerIndex = i + 1; };
    auto rechts = [&](int i, int &paarNummer) {
        ObjDataTyp &o = dok.Objekte[size_t(i)];
        o.Sline = 5;
        o.LinieDicke = 2;
        o.LinieFarbe = kopf.LueckenTabelleLinieCol;
        // the line starts at the card point of the left partner (created
        // just before); for a centred middle column that is not 2q left of
        // its own card point but half a card further
        o.Sx = dok.Objekte[size_t(i - 1)].Kx;
        o.Sy = o.Ky;
        o.PartnerIndex = i - 1;
        // Only query cards take a pair number, and paarNummer keeps counting across both passes.
        if (o.Typ == objKreuzAbfrageText || o.Typ == objKreuzAbfrageBild)
            o.FrageNummer = paarNummer++;
    };

    int paarNummer = 1;
    for (int z = 0; z < zeilen; ++z) {
        // The left card point sits at l+cw-q and the right one at l+cw+q. With l=50, cw=300 and
        // q=75 these are 275 and 425.
        links(element(z, 0, l + cw - q, 3, 2, QStringLiteral("Paar#")));
        if (drei)
            rechts(element(z, 1, l + cw + q + Runden((cw - q) * 0.5), 5, 1, QStringLiteral("Paar#")), paarNummer);
        else
            rechts(element(z, 1, l + cw + q, 1, 0, QStringLiteral("Paar#")), paarNummer);
    }
    // The second pass runs after all first pairs, so each twin is directly followed by its
    // column-2 partner.
    if (drei) {
        const int x0 = l + Runden(cw * 2.3);
        for (int z = 0; z < zeilen; ++z) {
            // the middle cell once more as the hidden left partner of column 2
            const int zwilling = element(z, 1, x0 - q, 3, 2, QStringLiteral("Paar2#"));
            links(zwilling);
            // With Generiert cleared, TextLayoutsFehlen does not count the twin among this
            // layout's generated cards.
            dok.Objekte[size_t(zwilling)].Generiert = false;
            rechts(element(z, 2, x0 + q, 1, 0, QStringLiteral("Paar2#")), paarNummer);
        }
    }
    lv.AssignNumbers(lv.NummerierungsModus, false);
}

} // namespace kalumo
