/*
 * Draws the rulings of blackboard sheets into an image and describes the sheet menu as data. Each
 * builder takes a sheet already filled with the background, derives a spacing from the picture
 * height and n, and draws through Linienstift, which replaces pixels instead of blending them.
 * BlattZeichnen picks the builder for a kind; BlattZahlBereich, BlattVorgaben and BlattArtNachName
 * keep kind indices inside 0..kBlattArten-1 by clamping or by the order of their tables.
 * BlattMenue builds its submenus once and hands out the same vector on every call.
 */
#include "blackboard/Blattlinien.h"

#include "learnview/Zeichenhilfen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kalumo {

namespace {

// Default, minimum and maximum of n per kind, in BlattArt order, since BlattZahlBereich and
// BlattVorgaben index it by kind.
constexpr std::array<BlattBereich, kBlattArten> kBereiche{{
    {25, 1, 200}, // lines
    {50, 1, 200}, // squares
    {50, 1, 200}, // rhombic 5x7
    {50, 1, 200}, // rhombic 5x9
    {8, 1, 20},   // music staves
    {8, 1, 20},   // ruling class 1
    {8, 1, 20},   // ruling class 2
    {8, 1, 50},   // ruling class 3
    {8, 1, 100},  // ruling class 4
}};

// Draws one-pixel lines straight into the picture (no blending: the line
// colour replaces what is there).
class Linienstift
{
public:
    Linienstift(QImage &blatt, QRgb farbe)
        : m_p(&blatt)
        , m_farbe(QColor::fromRgba(farbe))
    {
        // Source mode writes the line colour with its alpha over what is there, and without
        // antialiasing no pixel gets a mixed colour.
        m_p.setCompositionMode(QPainter::CompositionMode_Source);
        m_p.setRenderHint(QPainter::Antialiasing, false);
    }
    // from x0 to x1, x1 not drawn
    void Waagerecht(int y, int x0, int x1)
    {
        // An empty or reversed range draws nothing.
        if (x1 > x0)
            m_p.fillRect(QRect(x0, y, x1 - x0, 1), m_farbe);
    }
    // from y0 to y1, y1 not drawn
    void Senkrecht(int x, int y0, int y1)
    {
        if (y1 > y0)
            m_p.fillRect(QRect(x, y0, 1, y1 - y0), m_farbe);
    }

private:
    QPainter m_p;
    QColor m_farbe;
};

// Horizontal lines at k × d (k = 0 … H div d) across the sheet, and vertical
// lines at k × v (k = 0 … W div v).
void Raster(QImage &blatt, int d, int v, QRgb linie)
{
    const int w = blatt.width(), h = blatt.height();
    Linienstift s(blatt, linie);
    // k runs up to h / d, so with h = 600 and d = 50 the last line lies at y = 600, outside the
    // picture; QPainter clips it.
    if (d > 0)
        for (int k = 0; k <= h / d; ++k)
            s.Waagerecht(k * d, 0, w);
    if (v > 0)
        for (int k = 0; k <= w / v; ++k)
            s.Senkrecht(k * v, 0, h);
}

} // namespace

BlattBereich BlattZahlBereich(int art)
{
    // A kind outside 0..8 is clamped to the nearest kind, so the table is never indexed outside.
    return kBereiche[size_t(std::clamp(art, 0, kBlattArten - 1))];
}

int BlattZahlBegrenzen(int art, int n)
{
    const BlattBereich b = BlattZahlBereich(art);
    return std::clamp(n, b.Min, b.Max);
}

QString BlattArtTitel(int art)
{
    switch (art) {
    case blattLinien: return QStringLiteral("Blatt mit Linien");
    case blattKariert: return QStringLiteral("Kariertes Blatt");
    case blattRautiert57: return QStringLiteral("Rautiertes (5x7) Blatt");
    case blattRautiert59: return QStringLiteral("Rautiertes (5x9) Blatt");
    case blattNotenlinien: return QStringLiteral("Blatt mit Notenlinien");
    case blattLineatur1:
    case blattLineatur2:
    case blattLineatur3:
    // blattLineatur3 (7) gives "Lineatur 3. Klasse".
    case blattLineatur4: return QStringLiteral("Lineatur %1. Klasse").arg(art - blattLineatur1 + 1);
    default: return {};
    }
}

BlattVorgaben::BlattVorgaben()
{
    for (int i = 0; i < kBlattArten; ++i)
        Anzahl[size_t(i)] = kBereiche[size_t(i)].Vorgabe;
}

int BlattVorgaben::Zahl(int art) const
{
    return Anzahl[size_t(std::clamp(art, 0, kBlattArten - 1))];
}

int BlattVorgaben::Merken(int art, int n)
{
    // The kind is clamped first so that the store and the range lookup use the same index.
    art = std::clamp(art, 0, kBlattArten - 1);
    const int z = BlattZahlBegrenzen(art, n);
    Anzahl[size_t(art)] = z;
    return z;
}

BlattTabelleWerte BlattTabelleBegrenzen(BlattTabelleWerte w)
{
    w.Zeilen = std::clamp(w.Zeilen, 1, kBlattTabelleMax);
    w.Spalten = std::clamp(w.Spalten, 1, kBlattTabelleMax);
    for (int &r : w.Raender)
        r = std::clamp(r, 0, 100);
    return w;
}

QImage LeeresBlatt(QSize groesse, QRgb hintergrund)
{
    // expandedTo keeps an empty or negative size from making a null image.
    QImage b(groesse.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    b.fill(QColor::fromRgba(hintergrund));
    return b;
}

void BlattLinien(QImage &blatt, int n, QRgb linie)
{
    const int w = blatt.width(), h = blatt.height();
    if (n <= 0)
        return;
    // With h = 600 and n = 25, d = 24 and the lines lie at the bottom row of each band, y = 23,
    // 47, …, 599; the top edge gets no line.
    const int d = h / n;
    if (d <= 0)
        return; // more lines than pixel rows: no ruling
    Linienstift s(blatt, linie);
    for (int i = 1; i <= h / d; ++i)
        s.Waagerecht(d * i - 1, 0, w);
}

void BlattKariert(QImage &blatt, int n, QRgb linie)
{
    if (n <= 0)
        return;
    // d is 0 when n exceeds the height; Raster then draws neither direction.
    const int d = blatt.height() / n;
    Raster(blatt, d, d, linie);
}

void BlattRautiert(QImage &blatt, int n, int verhaeltnisNenner, QRgb linie)
{
    if (n <= 0 || verhaeltnisNenner <= 0)
        return;
    const int d = blatt.height() / n;
    if (d <= 0)
        return;
    // The vertical spacing is d × 5 / nenner; with d = 40 and 5x7 that is about 28.6 before
    // Runden.
    Raster(blatt, d, Runden(d * 5.0 / verhaeltnisNenner), linie);
}

void BlattNotenlinien(QImage &blatt, int n, QRgb linie)
{
    const int w = blatt.width();
    if (n <= 0)
        return;
    // The height is split into 9n + 5 units: a 5-unit top margin, staves of 4 units with 5-unit
    // gaps, and 5 units below. With h = 600 and n = 5, u = 12 and the first staff has its lines at
    // 60, 72, 84, 96, 108.
    const double u = double(blatt.height()) / (9.0 * n + 5.0);
    // The spacing inside a staff is floored to whole pixels, while each staff's start comes from
    // the unfloored u, so the staves still spread over the full height.
    const int einheit = int(std::floor(u));
    if (einheit <= 0)
        return; // the staves would collapse into single lines
    Linienstift s(blatt, linie);
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < 5; ++i)
            s.Waagerecht(Runden(9.0 * r * u) + (i + 5) * einheit, 0, w);
}

void BlattLineatur(QImage &blatt, int klasse, int n, QRgb linie)
{
    if (n <= 0 || klasse < 1 || klasse > 4)
        return;
    const int w = blatt.width(), h = blatt.height();
    // The lines stay inside a box from 5 % to 95 % of width and height.
    const int x0 = Runden(w * 5 / 100.0), x1 = Runden((w - 1) * 0.95);
    const int y0 = Runden(h * 5 / 100.0), y1 = Runden((h - 1) * 0.95);
    const double gesamt = y1 - y0;
    // f is the share of a row's band that its group of lines takes; e is the gap above the group
    // as a share of the group height.
    const double f = klasse == 1 ? 0.6 : 0.7;
    const double e = klasse == 1 ? 0.2 : 0.15;
    // With gesamt = 900, n = 5 and klasse 2, g comes from 900 / 5 × 0.7 = 126.
    const int g = Runden(gesamt / n * f);
    if (g <= 0)
        return; // groups thinner than a pixel
    Linienstift s(blatt, linie);
    for (int r = 0; r < n; ++r) {
        const int ya = y0 + Runden(r * gesamt / n + g * e);
        // The three spaces between the four lines are 15/49, 19/49 and 15/49 of g, together g.
        const int yb = ya + Runden(g * 15.0 / 49.0);
        const int yc = yb + Runden(g * 19.0 / 49.0);
        const int yd = yc + Runden(g * 15.0 / 49.0);
        // Classes 1 and 2 draw all four lines with side bars, class 3 only the middle band with
        // its bars, class 4 only the line yc.
        if (klasse <= 2) {
            for (int y : {ya, yb, yc, yd})
                s.Waagerecht(y, x0, x1);
            s.Senkrecht(x0, ya, yd);
            s.Senkrecht(x1, ya, yd);
        } else if (klasse == 3) {
            s.Waagerecht(yb, x0, x1);
            s.Waagerecht(yc, x0, x1);
            s.Senkrecht(x0, yb, yc);
            s.Senkrecht(x1, yb, yc);
        } else {
            s.Waagerecht(yc, x0, x1);
        }
    }
}

void BlattTabelle(QImage &blatt, const BlattTabelleWerte &werte)
{
    // After clamping Zeilen and Spalten are at least 1, so the divisions below are defined.
    const BlattTabelleWerte t = BlattTabelleBegrenzen(werte);
    const int w = blatt.width(), h = blatt.height();
    // Left and top margins count from 0; right and bottom count back from w − 1 and h − 1.
    const int x0 = Runden(t.Raender[0] * w / 100.0), y0 = Runden(t.Raender[2] * h / 100.0);
    const int x1 = Runden((1 - t.Raender[1] / 100.0) * (w - 1));
    const int y1 = Runden((1 - t.Raender[3] / 100.0) * (h - 1));
    Linienstift s(blatt, t.Linienfarbe);
    // k = 0 … Zeilen gives Zeilen + 1 lines, both frame edges included.
    for (int k = 0; k <= t.Zeilen; ++k)
        s.Waagerecht(y0 + Runden(double(k) * (y1 - y0) / t.Zeilen), x0, x1);
    for (int k = 0; k <= t.Spalten; ++k)
        s.Senkrecht(x0 + Runden(double(k) * (x1 - x0) / t.Spalten), y0, y1);
}

void BlattZeichnen(QImage &blatt, int art, int n, QRgb linie)
{
    // An unknown kind draws nothing.
    switch (art) {
    case blattLinien: BlattLinien(blatt, n, linie); break;
    case blattKariert: BlattKariert(blatt, n, linie); break;
    case blattRautiert57: BlattRautiert(blatt, n, 7, linie); break;
    case blattRautiert59: BlattRautiert(blatt, n, 9, linie); break;
    case blattNotenlinien: BlattNotenlinien(blatt, n, linie); break;
    case blattLineatur1:
    case blattLineatur2:
    case blattLineatur3:
    case blattLineatur4: BlattLineatur(blatt, art - blattLineatur1 + 1, n, linie); break;
    default: break;
    }
}

const std::vector<BlattUntermenue> &BlattMenue()
{
    // The lambda runs on the first call only; later calls return the same vector.
    static const std::vector<BlattUntermenue> menue = [] {
        std::vector<BlattUntermenue> m;
        auto leer = [](const char *text, QRgb htgd, bool frei) {
            BlattMenuePunkt p;
            p.Text = QString::fromUtf8(text);
            p.Sorte = Blattsorte::Leer;
            p.Hintergrund = htgd;
            p.Frei = frei;
            return p;
        };
        m.push_back({QStringLiteral("Leeres Blatt"),
                     {leer("Leeres Blatt - weiß", kBlattWeiss, false),
                      leer("Leeres Blatt - tafelgrün", kBlattTafelgruen, false),
                      leer("Leeres Blatt - frei...", kBlattWeiss, true)}});
        // a ruled submenu: three fixed entries and "frei..."
        auto geregelt = [&m](const QString &titel, int art, const QString &stamm, std::array<int, 3> zahlen,
                             const QString &frei) {
            // Squared and rhombic sheets call their sizes "groß/mittel/klein", the others
            // "weit/mittel/eng".
            const char *worte[] = {" weit (%1)", " mittel (%1)", " eng (%1)"};
            if (art == blattKariert || art == blattRautiert57 || art == blattRautiert59) {
                worte[0] = " groß (%1)";
                worte[1] = " mittel (%1)";
                worte[2] = " klein (%1)";
            }
            BlattUntermenue u{titel, {}};
            for (int i = 0; i < 3; ++i) {
                BlattMenuePunkt p;
                // "Linien" with " weit (%1)" and 10 gives "Linien weit (10)".
                p.Text = stamm + QString::fromUtf8(worte[i]).arg(zahlen[size_t(i)]);
                p.Sorte = Blattsorte::Geregelt;
                p.Art = art;
                p.Anzahl = zahlen[size_t(i)];
                u.Punkte.push_back(p);
            }
            BlattMenuePunkt p;
            p.Text = frei;
            p.Sorte = Blattsorte::Geregelt;
            p.Art = art;
            // Anzahl stays 0 here; the dialog supplies n.
            p.Frei = true;
            u.Punkte.push_back(p);
            m.push_back(u);
        };
        geregelt(QStringLiteral("Linien"), blattLinien, QStringLiteral("Linien"), {10, 15, 20},
                 QStringLiteral("Linien frei..."));
        geregelt(QStringLiteral("Kariert"), blattKariert, QStringLiteral("Kariert"), {20, 30, 40},
                 QStringLiteral("Kariert frei..."));
        // the program's own texts: "Raurtiert" in the free entries
        geregelt(QStringLiteral("Rautiert 5x7"), blattRautiert57, QStringLiteral("Rautiert 5x7"), {20, 30, 40},
                 QStringLiteral("Raurtiert 5x7 frei..."));
        geregelt(QStringLiteral("Rautiert 5x9"), blattRautiert59, QStringLiteral("Rautiert 5x9"), {20, 30, 40},
                 QStringLiteral("Raurtiert 5x9 frei..."));
        geregelt(QStringLiteral("Notenlinien"), blattNotenlinien, QStringLiteral("Notenlinien"), {3, 5, 7},
                 QStringLiteral("Notenlinien frei..."));
        BlattUntermenue tabelle{QStringLiteral("Tabelle"), {}};
        // Six fixed tables, 6 or 12 rows by 2, 3 or 4 columns, followed by the free entry.
        for (int zeilen : {6, 12})
            for (int spalten : {2, 3, 4}) {
                BlattMenuePunkt p;
                p.Text = QStringLiteral("Tabelle %1x%2").arg(zeilen).arg(spalten);
                p.Sorte = Blattsorte::Tabelle;
                p.Zeilen = zeilen;
                p.Spalten = spalten;
                tabelle.Punkte.push_back(p);
            }
        BlattMenuePunkt freieTabelle;
        freieTabelle.Text = QStringLiteral("Tabelle frei...");
        freieTabelle.Sorte = Blattsorte::Tabelle;
        freieTabelle.Frei = true;
        tabelle.Punkte.push_back(freieTabelle);
        m.push_back(tabelle);
        // The three fixed numbers of each Lineatur class, classes 1 to 4.
        const std::array<std::array<int, 3>, 4> lineaturen{{{3, 5, 7}, {4, 6, 8}, {6, 9, 12}, {8, 12, 16}}};
        for (int k = 1; k <= 4; ++k) {
            const QString titel = QStringLiteral("Lineatur %1. Klasse").arg(k);
            // blattLineatur1 + k − 1 maps classes 1..4 to kinds 5..8.
            geregelt(titel, blattLineatur1 + k - 1, titel, lineaturen[size_t(k - 1)], titel + QStringLiteral(" frei..."));
        }
        return m;
    }();
    return menue;
}

bool BlattArtNachName(const QString &name, Blattsorte &sorte, int &art)
{
    // The names are in BlattArt order, so a match at index i is kind i.
    static const char *namen[kBlattArten] = {"linien", "kariert", "rautiert57", "rautiert59", "notenlinien",
                                             "lineatur1", "lineatur2", "lineatur3", "lineatur4"};
    // art stays −1 for "leer", "tabelle" and an unknown name; sorte is left unchanged when no name
    // matches.
    art = -1;
    if (name == QLatin1String("leer")) {
        sorte = Blattsorte::Leer;
        return true;
    }
    if (name == QLatin1String("tabelle")) {
        sorte = Blattsorte::Tabelle;
        return true;
    }
    for (int i = 0; i < kBlattArten; ++i)
        if (name == QLatin1String(namen[i])) {
            sorte = Blattsorte::Geregelt;
            art = i;
            return true;
        }
    return false;
}

} // namespace kalumo
