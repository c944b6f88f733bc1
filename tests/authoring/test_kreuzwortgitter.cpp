// The crossword editor's rules without its window: cell kinds and colours,
// moving the grid with the loss question, clearing, the clue numbers, the
// keys, and the values taken from and written into the document.

#include "authoring/Kreuzwortgitter.h"

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Builds a grid where every cell is an empty string except the listed ones. Each tuple is (x, y,
// text), stored at g[x][y], so the first index is the column. The text is read as UTF-8, so "Ä"
// stays a single character.
KreuzGitterTyp gitterMit(std::initializer_list<std::tuple<int, int, const char *>> zellen)
{
    KreuzGitterTyp g{};
    for (const auto &[x, y, t] : zellen)
        g[size_t(x)][size_t(y)] = QString::fromUtf8(t);
    return g;
}

} // namespace

// Each case maps a cell text to its kind. Empty text is kzLeer. Text that starts with '#' is a
// mark, with or without a clue number after it. Anything else counts as a letter, including a
// single blank and "W#", whose '#' is not at the front.
TEST(Kreuzwortgitter, ZellartUndFarbe)
{
    const struct { const char *text; KreuzZellart art; } faelle[] = {
        {"", kzLeer}, {"A", kzBuchstabe}, {"#", kzMarke}, {"#W1", kzMarke}, {"#S30", kzMarke},
        {"Ä", kzBuchstabe}, {" ", kzBuchstabe}, {"W#", kzBuchstabe},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(KreuzZellartVon(QString::fromUtf8(f.text)), f.art) << f.text;
    // Marks and letters each have a fixed colour. An empty cell gets an invalid QColor, which the
    // caller can test with isValid().
    EXPECT_EQ(KreuzZellfarbe(kzMarke), QColor(255, 192, 192));
    EXPECT_EQ(KreuzZellfarbe(kzBuchstabe), QColor(236, 244, 255));
    EXPECT_FALSE(KreuzZellfarbe(kzLeer).isValid());
}

// Runs each direction three times on fresh grids: a free edge with no question, a filled edge
// refused, and a filled edge accepted.
TEST(Kreuzwortgitter, VerschiebenFragtNurWennEtwasVerlorenGinge)
{
    // one letter in the middle and one on the edge that each direction would lose
    const struct {
        KreuzRichtung richtung;
        // 0 and 29 are the first and last indices used in either direction. So krLinks drops
        // column 0, krRechts column 29, krOben row 0 and krUnten row 29.
        int randX, randY;     // a cell on the edge that falls off
        int dx, dy;           // where the middle letter goes
    } faelle[] = {
        {krLinks, 0, 7, -1, 0}, {krRechts, 29, 7, 1, 0}, {krOben, 7, 0, 0, -1}, {krUnten, 7, 29, 0, 1},
    };
    for (const auto &f : faelle) {
        // Casts the direction to int so a failure message names the case it came from.
        SCOPED_TRACE(int(f.richtung));
        // an empty edge: moves without a question
        KreuzGitterTyp g = gitterMit({{10, 10, "A"}, {11, 10, "#S2"}});
        // Records every message shown and hands out answers queued in advance. With no answer
        // queued, the question below ends as a refusal: the call returns false and the grid is
        // unchanged.
        SkriptMeldungen m;
        EXPECT_FALSE(KreuzKanteBelegt(g, f.richtung));
        EXPECT_TRUE(KreuzGitterVerschiebenFragen(g, f.richtung, m));
        EXPECT_TRUE(m.Gezeigt().empty());
        // Marks move the same way as letters. With krRechts, "A" goes from (10,10) to (11,10) and
        // "#S2" from (11,10) to (12,10).
        EXPECT_EQ(g[size_t(10 + f.dx)][size_t(10 + f.dy)], "A");
        EXPECT_EQ(g[size_t(11 + f.dx)][size_t(10 + f.dy)], "#S2");

        // a letter on the edge: asks; No keeps the grid as it was
        KreuzGitterTyp voll = gitterMit({{10, 10, "A"}, {f.randX, f.randY, "B"}});
        // A copy taken before the refused move, so the whole grid can be compared afterwards.
        const KreuzGitterTyp vorher = voll;
        EXPECT_TRUE(KreuzKanteBelegt(voll, f.richtung));
        EXPECT_FALSE(KreuzGitterVerschiebenFragen(voll, f.richtung, m));
        // ASSERT here because exactly one message must have been shown: the loss question, built
        // from the UTF-16 constant. The later checks depend on that.
        ASSERT_EQ(m.Texte(), QStringList{QString::fromUtf16(kKreuzVerschiebenFrage)});
        EXPECT_EQ(voll, vorher);

        // Yes moves and loses the edge letter
        m.Leeren();
        m.AntwortVormerken(Antwort::Ja);
        EXPECT_TRUE(KreuzGitterVerschiebenFragen(voll, f.richtung, m));
        // Counts the non-empty cells. A count of exactly 1 means the edge letter fell off, "A"
        // survived, and no cell was duplicated by the shift.
        int buchstaben = 0;
        for (const auto &spalte : voll)
            for (const QString &z : spalte)
                buchstaben += z.isEmpty() ? 0 : 1;
        EXPECT_EQ(buchstaben, 1);
        EXPECT_EQ(voll[size_t(10 + f.dx)][size_t(10 + f.dy)], "A");
    }
}

// Fills every cell with "X", so any cell the shift empties stands out.
TEST(Kreuzwortgitter, DerFreigewordeneRandIstLeer)
{
    KreuzGitterTyp g{};
    for (auto &spalte : g)
        for (QString &z : spalte)
            z = QStringLiteral("X");
    // Moving right empties column 0, and column 1 now holds what column 0 held before.
    KreuzGitterVerschieben(g, krRechts);
    for (int y = 0; y < kKreuzGroesse; ++y) {
        EXPECT_TRUE(g[0][size_t(y)].isEmpty());
        EXPECT_EQ(g[1][size_t(y)], "X");
    }
    // After also moving down, row 0 must be empty. The loop starts at x = 1 because column 0 is
    // already empty from the move to the right.
    KreuzGitterVerschieben(g, krUnten);
    for (int x = 1; x < kKreuzGroesse; ++x)
        EXPECT_TRUE(g[size_t(x)][0].isEmpty());
}

// Two separate questions, one for the grid and one for the clue texts. Each changes nothing unless
// it is answered Yes.
TEST(Kreuzwortgitter, LoeschenNurNachJa)
{
    KreuzGitterTyp g = gitterMit({{3, 4, "#W1"}, {4, 4, "H"}});
    // w and s hold the across and down clue texts, one entry per clue number. Index 0 goes with
    // "#W1", and index 29 is the last entry.
    std::array<QString, kKreuzGroesse> w{}, s{};
    w[0] = QStringLiteral("Darin wohnt man");
    s[29] = QStringLiteral("Letzter");
    SkriptMeldungen m;
    // No answers are queued, so both calls refuse. Each still asks, so two messages are recorded,
    // in call order.
    EXPECT_FALSE(KreuzGitterLoeschenFragen(g, m));
    EXPECT_EQ(g[4][4], "H");
    EXPECT_FALSE(KreuzTexteLoeschenFragen(w, s, m));
    EXPECT_EQ(w[0], "Darin wohnt man");
    EXPECT_EQ(m.Texte(), (QStringList{QString::fromUtf16(kKreuzGitterLoeschenFrage),
                                      QString::fromUtf16(kKreuzTexteLoeschenFrage)}));
    // Two Yes answers are queued; they are used up one per question, in the order the questions
    // are asked.
    m.AntwortVormerken(Antwort::Ja);
    m.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(KreuzGitterLoeschenFragen(g, m));
    // A value-initialised grid, with every cell an empty string.
    EXPECT_EQ(g, KreuzGitterTyp{});
    EXPECT_TRUE(KreuzTexteLoeschenFragen(w, s, m));
    EXPECT_TRUE(w[0].isEmpty());
    EXPECT_TRUE(s[29].isEmpty());
}

TEST(Kreuzwortgitter, NummernUndTasten)
{
    // The bool selects the across ("W") or down ("S") prefix. The index counts from 0 and the
    // number from 1, so 0 gives 1 and 29 gives 30.
    EXPECT_EQ(KreuzNummer(true, 0), "#W1");
    EXPECT_EQ(KreuzNummer(false, 29), "#S30");

    // Each row gives the key, the column before, whether the key is consumed, the column after,
    // and whether the cell is cleared. Left at 0 and Right at 29 are still consumed but stay put.
    // Other keys are not consumed and leave the column unchanged.
    const struct { int taste, spalte; bool verbraucht; int neu; bool leeren; } faelle[] = {
        {Qt::Key_Left, 5, true, 4, false},  {Qt::Key_Left, 0, true, 0, false},
        {Qt::Key_Right, 5, true, 6, false}, {Qt::Key_Right, 29, true, 29, false},
        {Qt::Key_Delete, 7, true, 7, true}, {Qt::Key_A, 7, false, 7, false},
        {Qt::Key_Up, 7, false, 7, false},   {Qt::Key_Backspace, 7, false, 7, false},
    };
    for (const auto &f : faelle) {
        // Takes only the key and the current column and returns the effect as a value, so no
        // widget is needed.
        const KreuzTastenwirkung w = KreuzTaste(f.taste, f.spalte);
        EXPECT_EQ(w.Verbraucht, f.verbraucht) << f.taste;
        EXPECT_EQ(w.Spalte, f.neu) << f.taste;
        EXPECT_EQ(w.Leeren, f.leeren) << f.taste;
    }
}

// Copies data out of the header into the editor data and writes it back, checking that only the
// editor's fields change.
TEST(Kreuzwortgitter, DatenAusDemKopfUndZurueck)
{
    HeaderDataTyp kopf;
    kopf.DokTyp = dokKreuzwortraetsel;
    kopf.KreuzGitter[2][1] = QStringLiteral("#S2");
    kopf.KreuzTexteWaagerecht[0] = QStringLiteral("Darin wohnt man");
    kopf.KreuzFarben[kfRand] = 0x123456;
    kopf.EinrueckRand = {0.1, 0.2, 0.3, 0.4};
    kopf.titel = QStringLiteral("bleibt");
    KreuzEditorDaten d = KreuzEditorDaten::AusKopf(kopf);
    EXPECT_EQ(d.Gitter[2][1], "#S2");
    EXPECT_EQ(d.Farben[kfRand], 0x123456);
    d.Senkrecht[1] = QStringLiteral("Teil eines Baumes");
    d.Raender[0] = 0.05;
    // Writes into a copy of the original header, so a field the editor does not cover, like titel,
    // must come through unchanged.
    HeaderDataTyp neu = kopf;
    d.InKopf(neu);
    EXPECT_EQ(neu.KreuzTexteSenkrecht[1], "Teil eines Baumes");
    EXPECT_EQ(neu.EinrueckRand[0], 0.05);
    EXPECT_EQ(neu.titel, "bleibt");
    // Reading the written header back gives the edited data again. Comparing with the original
    // header proves the edits really changed something.
    EXPECT_EQ(KreuzEditorDaten::AusKopf(neu), d);
    EXPECT_FALSE(KreuzEditorDaten::AusKopf(kopf) == d);
}
