// The rulings of the blackboard sheets: where their lines lie, that every
// pixel is line or background, and that numbers too large for the sheet
// draw nothing instead of failing.

#include "blackboard/Blattlinien.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace kalumo;

namespace {

constexpr QRgb kLinie = 0xFF102030;
constexpr QRgb kGrund = 0xFFFFFFFF;

QImage Blatt(int w, int h)
{
    return LeeresBlatt(QSize(w, h), kGrund);
}

// Rows whose every pixel is the line colour (full-width horizontal lines).
std::vector<int> VolleZeilen(const QImage &b)
{
    std::vector<int> z;
    for (int y = 0; y < b.height(); ++y) {
        bool voll = true;
        for (int x = 0; x < b.width() && voll; ++x)
            voll = b.pixel(x, y) == kLinie;
        if (voll)
            z.push_back(y);
    }
    return z;
}

std::vector<int> VolleSpalten(const QImage &b)
{
    std::vector<int> s;
    for (int x = 0; x < b.width(); ++x) {
        bool voll = true;
        for (int y = 0; y < b.height() && voll; ++y)
            voll = b.pixel(x, y) == kLinie;
        if (voll)
            s.push_back(x);
    }
    return s;
}

// Rows holding any line pixel.
std::vector<int> Zeilen(const QImage &b)
{
    std::vector<int> z;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == kLinie) {
                z.push_back(y);
                break;
            }
    return z;
}

bool NurZweiFarben(const QImage &b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kLinie && b.pixel(x, y) != kGrund)
                return false;
    return true;
}

std::vector<int> Folge(int von, int schritt, int bis)
{
    std::vector<int> v;
    for (int i = von; i <= bis; i += schritt)
        v.push_back(i);
    return v;
}

} // namespace

TEST(Blattlinien, LinienWeitLiegenAmEndeJedesSchritts)
{
    // "Linien weit (10)" on 600 pixels: d = 60, lines at 59, 119, ..., 599
    QImage b = Blatt(400, 600);
    BlattLinien(b, 10, kLinie);
    EXPECT_EQ(VolleZeilen(b), Folge(59, 60, 599));
    EXPECT_EQ(Zeilen(b), Folge(59, 60, 599));
    EXPECT_TRUE(NurZweiFarben(b));
}

TEST(Blattlinien, KariertUndRautiertHabenIhreAbstaende)
{
    struct Fall
    {
        const char *name;
        int art, n, w, h;
        std::vector<int> zeilen, spalten;
    };
    const std::vector<Fall> faelle = {
        // squares of 30: 21 horizontal lines (k = 0..20), the last at y = 600
        // outside the sheet; 30 vertical (k = 0..29), the last at x = 870 outside
        {"Kariert groß (20)", blattKariert, 20, 870, 600, Folge(0, 30, 570), Folge(0, 30, 840)},
        {"Rautiert 5x7 groß (20)", blattRautiert57, 20, 600, 600, Folge(0, 30, 570), Folge(0, 21, 588)},
        // 5x9: v = round(30 × 5 / 9) = round(16.67) = 17
        {"Rautiert 5x9 groß (20)", blattRautiert59, 20, 600, 600, Folge(0, 30, 570), Folge(0, 17, 595)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QImage b = Blatt(f.w, f.h);
        BlattZeichnen(b, f.art, f.n, kLinie);
        EXPECT_EQ(VolleZeilen(b), f.zeilen);
        EXPECT_EQ(VolleSpalten(b), f.spalten);
        EXPECT_TRUE(NurZweiFarben(b));
    }
}

TEST(Blattlinien, NotenlinienStehenInFuenferGruppen)
{
    // "Notenlinien weit (3)" on 640: u = 20, staves at 100..180, 280..360, 460..540
    QImage b = Blatt(300, 640);
    BlattNotenlinien(b, 3, kLinie);
    std::vector<int> erwartet;
    for (int start : {100, 280, 460})
        for (int i = 0; i < 5; ++i)
            erwartet.push_back(start + 20 * i);
    EXPECT_EQ(VolleZeilen(b), erwartet);
    EXPECT_TRUE(NurZweiFarben(b));
}

TEST(Blattlinien, LineaturenZeichnenIhreBaender)
{
    // 1000 x 700: x0 = 50, x1 = round(999 × 0.95) = 949, y0 = 35, y1 = round(699 × 0.95) = 664, D = 629
    const int w = 1000, h = 700, n = 4;
    std::vector<std::set<int>> zeilen(5);
    for (int klasse = 1; klasse <= 4; ++klasse) {
        QImage b = Blatt(w, h);
        BlattLineatur(b, klasse, n, kLinie);
        EXPECT_TRUE(NurZweiFarben(b));
        for (int y : Zeilen(b))
            if (b.pixel(500, y) == kLinie)
                zeilen[size_t(klasse)].insert(y);
        // lines run from x0 to x1, the end point not drawn
        const int y = *zeilen[size_t(klasse)].begin();
        EXPECT_EQ(b.pixel(50, y), kLinie);
        EXPECT_EQ(b.pixel(948, y), kLinie);
        EXPECT_EQ(b.pixel(49, y), kGrund);
        EXPECT_EQ(b.pixel(950, y), kGrund);
        if (klasse == 4) {
            EXPECT_EQ(b.pixel(949, y), kGrund);
        }
    }
    // class 2: g = round(629 / 4 × 0.7) = 110; group 0 at ya = 35 + round(16.5) = 51,
    // yb = ya + round(33.67) = 85, yc = yb + round(42.65) = 128, yd = yc + 34 = 162
    EXPECT_TRUE(zeilen[2].count(51) && zeilen[2].count(85) && zeilen[2].count(128) && zeilen[2].count(162));
    EXPECT_EQ(zeilen[1].size(), size_t(4 * n));
    EXPECT_EQ(zeilen[2].size(), size_t(4 * n));
    EXPECT_EQ(zeilen[3].size(), size_t(2 * n));
    // class 4: one line per group, where classes 2 and 3 have their third level (yc)
    EXPECT_EQ(zeilen[4].size(), size_t(n));
    for (int y : zeilen[4]) {
        EXPECT_TRUE(zeilen[3].count(y)) << y;
        EXPECT_TRUE(zeilen[2].count(y)) << y;
    }
    // class 1/2: vertical border lines at x0 and x1 from ya to yd; class 4 none
    QImage b2 = Blatt(w, h);
    BlattLineatur(b2, 2, n, kLinie);
    EXPECT_EQ(b2.pixel(50, 100), kLinie);
    EXPECT_EQ(b2.pixel(949, 100), kLinie);
    QImage b4 = Blatt(w, h);
    BlattLineatur(b4, 4, n, kLinie);
    EXPECT_EQ(b4.pixel(50, 100), kGrund);
}

TEST(Blattlinien, TabelleHaeltIhreRaender)
{
    // 1001 x 801, margins 10 %, 20 %, 5 %, 0 %, 4 rows, 2 columns:
    // x0 = round(100.1) = 100, x1 = round(0.8 × 1000) = 800,
    // y0 = round(40.05) = 40, y1 = round(1 × 800) = 800
    QImage b = Blatt(1001, 801);
    BlattTabelleWerte t;
    t.Zeilen = 4;
    t.Spalten = 2;
    t.Linienfarbe = kLinie;
    t.Hintergrund = kGrund;
    t.Raender = {10, 20, 5, 0};
    BlattTabelle(b, t);
    EXPECT_TRUE(NurZweiFarben(b));
    EXPECT_EQ(Zeilen(b).front(), 40);
    for (int y : {40, 230, 420, 610, 800}) {
        EXPECT_EQ(b.pixel(100, y), kLinie) << y;
        EXPECT_EQ(b.pixel(799, y), kLinie) << y;
        EXPECT_EQ(b.pixel(99, y), kGrund) << y;
        EXPECT_EQ(b.pixel(801, y), kGrund) << y;
    }
    for (int x : {100, 450, 800}) {
        EXPECT_EQ(b.pixel(x, 40), kLinie) << x;
        EXPECT_EQ(b.pixel(x, 799), kLinie) << x;
        EXPECT_EQ(b.pixel(x, 39), kGrund) << x;
    }
    EXPECT_EQ(b.pixel(500, 20), kGrund);
    // bad values are clamped: no rows becomes one, margins above 100 become 100
    BlattTabelleWerte schlecht;
    schlecht.Zeilen = 0;
    schlecht.Spalten = -3;
    schlecht.Raender = {150, -5, 0, 0};
    const BlattTabelleWerte g = BlattTabelleBegrenzen(schlecht);
    EXPECT_EQ(g.Zeilen, 1);
    EXPECT_EQ(g.Spalten, 1);
    EXPECT_EQ(g.Raender[0], 100);
    EXPECT_EQ(g.Raender[1], 0);
    QImage c = Blatt(50, 50);
    BlattTabelle(c, schlecht); // must not fail
}

TEST(Blattlinien, ZuVieleLinienFuerDasBlattZeichnenNichts)
{
    // a step d = H div n of 0 must neither divide by zero nor draw garbage
    for (int art = 0; art < kBlattArten; ++art) {
        SCOPED_TRACE(art);
        QImage b = Blatt(40, 10);
        BlattZeichnen(b, art, 200, kLinie);
        EXPECT_TRUE(NurZweiFarben(b));
        QImage winzig = Blatt(1, 1);
        BlattZeichnen(winzig, art, 1, kLinie);
        BlattZeichnen(winzig, art, 0, kLinie);
        BlattZeichnen(winzig, art, -5, kLinie);
    }
    QImage b = Blatt(40, 10);
    BlattLinien(b, 200, kLinie);
    EXPECT_TRUE(Zeilen(b).empty());
}

TEST(Blattlinien, VorgabenUndBereicheJeArt)
{
    BlattVorgaben v;
    const int vorgaben[kBlattArten] = {25, 50, 50, 50, 8, 8, 8, 8, 8};
    const int maxima[kBlattArten] = {200, 200, 200, 200, 20, 20, 20, 50, 100};
    for (int art = 0; art < kBlattArten; ++art) {
        EXPECT_EQ(v.Zahl(art), vorgaben[art]) << art;
        EXPECT_EQ(BlattZahlBegrenzen(art, 1000), maxima[art]) << art;
        EXPECT_EQ(BlattZahlBegrenzen(art, 0), 1) << art;
    }
    // remembered for its own kind only
    EXPECT_EQ(v.Merken(blattRautiert59, 25), 25);
    EXPECT_EQ(v.Zahl(blattRautiert59), 25);
    EXPECT_EQ(v.Zahl(blattRautiert57), 50);
    EXPECT_EQ(v.Merken(blattNotenlinien, 99), 20);
}

TEST(Blattlinien, DasBlattmenueHatDieTexteDesProgramms)
{
    const auto &m = BlattMenue();
    QStringList titel;
    for (const auto &u : m)
        titel << u.Text;
    EXPECT_EQ(titel, QStringList({"Leeres Blatt", "Linien", "Kariert", "Rautiert 5x7", "Rautiert 5x9", "Notenlinien",
                                  "Tabelle", "Lineatur 1. Klasse", "Lineatur 2. Klasse", "Lineatur 3. Klasse",
                                  "Lineatur 4. Klasse"}));
    QStringList alle;
    for (const auto &u : m)
        for (const auto &p : u.Punkte)
            alle << p.Text;
    for (const char *t : {"Leeres Blatt - weiß", "Leeres Blatt - tafelgrün", "Leeres Blatt - frei...",
                          "Linien weit (10)", "Linien eng (20)", "Kariert groß (20)", "Kariert klein (40)",
                          "Raurtiert 5x7 frei...", "Raurtiert 5x9 frei...", "Rautiert 5x9 mittel (30)",
                          "Notenlinien eng (7)", "Tabelle 12x4", "Tabelle frei...", "Lineatur 2. Klasse weit (4)",
                          "Lineatur 4. Klasse eng (16)", "Lineatur 3. Klasse frei..."})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(alle.size(), 3 + 5 * 4 + 7 + 4 * 4);
    const BlattMenuePunkt &gruen = m[0].Punkte[1];
    EXPECT_EQ(gruen.Hintergrund, kBlattTafelgruen);
    const BlattMenuePunkt &tabelle = m[6].Punkte[3];
    EXPECT_EQ(tabelle.Zeilen, 12);
    EXPECT_EQ(tabelle.Spalten, 2);
}
