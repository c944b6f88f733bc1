// The table of the cluster and cross-matching editors without their window:
// the row rule, "Alles löschen", the limits and the values of the document.

#include "authoring/Kartentabelle.h"

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Reads the kinds of the first spalten cells of one row, so that a comparison leaves out the
// columns beyond those in use.
std::vector<int> zeilenarten(const Kartenzellen &z, int zeile, int spalten)
{
    std::vector<int> a;
    for (int k = 0; k < spalten; ++k)
        a.push_back(z[size_t(zeile)][size_t(k)].Art);
    return a;
}

} // namespace

TEST(Kartentabelle, ZeilenregelDerKreuzzuordnung)
{
    // Each case gives a row's kinds, the column that changes and its new kind, and the whole row
    // expected after the rule. A change to a query kind turns the other columns into the query
    // kind of their own family. A change to a static kind turns them static. A change within the
    // same family leaves the neighbours alone.
    const struct {
        const char *fall;
        std::vector<int> vorher;
        int spalte, neu;
        std::vector<int> nachher;
    } faelle[] = {
        {"zwei Spalten: die erste wird Abfrage, die zweite ist es schon",
         {karteText, karteAbfrageBild}, 0, karteAbfrageText, {karteAbfrageText, karteAbfrageBild}},
        {"zwei Spalten: die zweite wird statisch, die erste folgt",
         {karteAbfrageText, karteAbfrageBild}, 1, karteBild, {karteText, karteBild}},
        {"drei Spalten: die mittlere wird statisch, beide Nachbarn folgen",
         {karteAbfrageText, karteAbfrageText, karteAbfrageBild}, 1, karteText, {karteText, karteText, karteBild}},
        {"drei Spalten: ein Bild wird Abfrage, Texte und Bilder bleiben, was sie sind",
         {karteText, karteBild, karteText}, 2, karteAbfrageText, {karteAbfrageText, karteAbfrageBild, karteAbfrageText}},
        {"eine Art in derselben Familie ändert die Nachbarn nicht",
         {karteText, karteText, karteBild}, 0, karteBild, {karteBild, karteText, karteBild}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        Kartenzellen z{};
        const int spalten = int(f.vorher.size());
        for (int k = 0; k < spalten; ++k) {
            z[2][size_t(k)].Art = f.vorher[size_t(k)];
            // Distinct texts T0, T1, … let the later check prove that the rule rewrites only
            // kinds, never texts.
            z[2][size_t(k)].Text = QStringLiteral("T%1").arg(k);
        }
        // These two cells lie outside the row's columns in use and outside the row, so they must
        // come through unchanged.
        z[2][3].Art = karteAbfrageText; // beyond the columns in use
        z[1][0].Art = karteAbfrageText; // another row
        // The new kind is written first, as the editor does, and the rule then adjusts the
        // neighbours from it.
        z[2][size_t(f.spalte)].Art = f.neu;
        ZeilenregelAnwenden(z, 2, f.spalte, spalten);
        EXPECT_EQ(zeilenarten(z, 2, spalten), f.nachher);
        for (int k = 0; k < spalten; ++k)
            EXPECT_EQ(z[2][size_t(k)].Text, QStringLiteral("T%1").arg(k));
        EXPECT_EQ(z[2][3].Art, karteAbfrageText);
        EXPECT_EQ(z[1][0].Art, karteAbfrageText);
    }
    // the third column follows only when three columns are in use
    Kartenzellen z{};
    z[0][0].Art = karteAbfrageText;
    z[0][1].Art = karteAbfrageText;
    z[0][2].Art = karteAbfrageText;
    z[0][0].Art = karteText;
    // With two columns in use, column 1 follows to static, but column 2 keeps its query kind.
    ZeilenregelAnwenden(z, 0, 0, 2);
    EXPECT_EQ(zeilenarten(z, 0, 3), (std::vector<int>{karteText, karteText, karteAbfrageText}));
}

TEST(Kartentabelle, AllesLoeschenLeertJedeZelle)
{
    Kartenzellen z{};
    // The corner cell at row 15, column 11 checks that the reset reaches the far end of the table,
    // not only the top-left part.
    z[15][11].Text = QStringLiteral("Ecke");
    z[15][11].Art = karteBild;
    z[15][11].Bild = QImage(4, 4, QImage::Format_RGBA8888);
    z[0][0].Art = karteText;
    KartenAllesLoeschen(z);
    for (const auto &zeile : z)
        for (const lueckentabellearrtyp &c : zeile) {
            EXPECT_TRUE(c.Text.isEmpty());
            EXPECT_EQ(c.Art, karteAbfrageText);
            EXPECT_TRUE(c.Bild.isNull());
        }
}

TEST(Kartentabelle, GrenzenUndDokumentwerte)
{
    const KartentabelleGrenzen cluster = KartentabelleGrenzenFuer(dokCluster);
    // Cluster limits: 1 to 16 rows with 5 by default, 2 to 5 columns with 2 by default.
    EXPECT_EQ((std::array{cluster.ZeilenMin, cluster.ZeilenMax, cluster.ZeilenVorgabe, cluster.SpaltenMin,
                          cluster.SpaltenMax, cluster.SpaltenVorgabe}),
              (std::array{1, 16, 5, 2, 5, 2}));
    const KartentabelleGrenzen kreuz = KartentabelleGrenzenFuer(dokKreuzZuordnung);
    EXPECT_EQ(kreuz.SpaltenMax, 3);

    HeaderDataTyp kopf;
    kopf.DokTyp = dokKreuzZuordnung;
    // Each value is out of range: 7 columns must clamp to the cross-matching maximum of 3, 0 rows
    // must rise to 1, and kind 9 must become query text.
    kopf.LueckenTabelleSpalten = 7;  // more than cross matching offers
    kopf.LueckenTabelleZeilen = 0;
    kopf.LueckenTabelle[0][0].Art = 9;
    kopf.LueckenTabelle[3][4].Text = QStringLiteral("außerhalb");
    KartenEditorDaten d = KartenEditorDaten::AusKopf(kopf);
    EXPECT_EQ(d.Spalten, 3);
    EXPECT_EQ(d.Zeilen, 1);
    EXPECT_EQ(d.Zellen[0][0].Art, karteAbfrageText);
    // a table with content keeps every stored kind, an empty "Stat. Text"
    // (a heading row left blank) too; only a table that holds nothing yet
    // offers "Abfrage-Text" everywhere
    EXPECT_EQ(d.Zellen[5][1].Art, karteText);
    // The text in [3][4] lies beyond the three columns, yet it still makes the table count as
    // having content, so the stored kinds stay.
    EXPECT_EQ(d.Zellen[3][4].Art, karteText);
    HeaderDataTyp neuesDok;
    neuesDok.DokTyp = dokKreuzZuordnung;
    // A document with nothing stored gets query text in every cell.
    EXPECT_EQ(KartenEditorDaten::AusKopf(neuesDok).Zellen[2][1].Art, karteAbfrageText);
    d.Zellen[1][1].Text = QStringLiteral("Paris");
    d.SpaltenHtgd[0].Farbe = 0x00FF00; // not the cross-matching editor's
    HeaderDataTyp neu = kopf;
    d.InKopf(neu);
    EXPECT_EQ(neu.LueckenTabelle[1][1].Text, "Paris");
    // Cells outside the editor's columns survive the round trip through AusKopf and InKopf.
    EXPECT_EQ(neu.LueckenTabelle[3][4].Text, "außerhalb");
    EXPECT_EQ(neu.LueckenTabelleSpalten, 3);
    // The column-background change made at 114 is not written back for cross matching.
    EXPECT_EQ(neu.LueckentabelleSpaltenHtgd, kopf.LueckentabelleSpaltenHtgd);

    // Eleven names, from transparent through 50% at index 5 to deckend.
    EXPECT_EQ(DeckkraftNamen().size(), 11);
    EXPECT_EQ(DeckkraftNamen().front(), "transparent");
    EXPECT_EQ(DeckkraftNamen()[5], "50%");
    EXPECT_EQ(DeckkraftNamen().back(), "deckend");
    // A percentage maps to an index in tens: 50 gives 5. Values above 100, such as 250, stay at
    // the last index, 10.
    EXPECT_EQ(DeckkraftEintrag(0), 0);
    EXPECT_EQ(DeckkraftEintrag(50), 5);
    EXPECT_EQ(DeckkraftEintrag(100), 10);
    EXPECT_EQ(DeckkraftEintrag(250), 10);
}
