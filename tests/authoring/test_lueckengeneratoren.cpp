// The gap rule, the removal of marks and the two gap generators of the cloze
// editor, and the cell table model of the table editors.

#include "authoring/Lueckengeneratoren.h"
#include "authoring/Zellentabelle.h"
#include "authoring/Bildeinstellungen.h"

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Reads a UTF-8 literal, so umlauts and combining marks in the cases stay intact.
QString U(const char *s)
{
    return QString::fromUtf8(s);
}

// Builds pattern options; without teil and n a case takes whole words, with 3 letters unused.
WortmusterOptionen Muster(int ab, int periode, Wortteil teil = Wortteil::Ganz, int n = 3)
{
    WortmusterOptionen o;
    o.Ab = ab;
    o.Periode = periode;
    o.Teil = teil;
    o.Buchstaben = n;
    return o;
}

} // namespace

// Each row is a name, the input text, the options and the expected result; the name is printed
// when a row fails.
TEST(Lueckengenerator, Wortmuster)
{
    // The rows cover word counting, word parts by character, punctuation and line ends, and how
    // old gaps and alternatives fare on a second run.
    const struct
    {
        const char *name;
        const char *text;
        WortmusterOptionen o;
        const char *erwartet;
    } faelle[] = {
        {"ab 1 jedes: jedes Wort", "Der Hund bellt.", Muster(1, 1), "<<Der>> <<Hund>> <<bellt>>."},
        {"ab 2 jedes 3.: Wörter 2, 5, 8", "a b c d e f g h i", Muster(2, 3), "a <<b>> c d <<e>> f g <<h>> i"},
        {"Vorgabe ab 1 jedes 3.", "eins zwei drei vier fünf", Muster(1, 3), "<<eins>> zwei drei <<vier>> fünf"},
        {"letzte 3 auf zwei Buchstaben vor Komma", "im, Haus", Muster(1, 1, Wortteil::Letzte, 3),
         "<<im>>, H<<aus>>"},
        {"letzte 3", "Fenster", Muster(1, 1, Wortteil::Letzte, 3), "Fens<<ter>>"},
        {"erste 2", "Fenster.", Muster(1, 1, Wortteil::Erste, 2), "<<Fe>>nster."},
        {"erste N gleich der Länge", "Tor", Muster(1, 1, Wortteil::Erste, 3), "<<Tor>>"},
        {"Umlaute sind ein Zeichen", "Bäume", Muster(1, 1, Wortteil::Letzte, 3), "Bä<<ume>>"},
        {"zerlegter Umlaut ist ein Zeichen", "Ba\xcc\x88ume", Muster(1, 1, Wortteil::Erste, 2),
         "<<Ba\xcc\x88>>ume"},
        {"-- zählt, ?! nicht", "a -- ?! b", Muster(2, 1), "a <<-->> ?! <<b>>"},
        {"Satzzeichen vorne und hinten", "?Haus!,", Muster(1, 1), "?<<Haus>>!,"},
        {"Zeichen außerhalb der Menge gehören zum Wort", "\xc2\xbbHaus\xc2\xab.", Muster(1, 1),
         "<<\xc2\xbbHaus\xc2\xab>>."},
        {"Zeilenumbrüche und Doppelblanks", "eins  zwei\r\ndrei\n\nvier", Muster(1, 2),
         "<<eins>>  zwei\r\n<<drei>>\n\nvier"},
        {"leerer Text", "", Muster(1, 1), ""},
        {"nur Trenner", " \r\n ", Muster(1, 1), " \r\n "},
        {"zweiter Lauf löst den ersten auf", "<<eins>> zwei <<drei>> vier", Muster(2, 2),
         "eins <<zwei>> drei <<vier>>"},
        {"Alternativen gehen mit der Lücke", "Es sind <<vier|Vier|4>> Tage.", Muster(1, 10), "<<Es>> sind vier Tage."},
        {"Alternativen bleiben, wo die Lücke wieder entsteht", "Es sind <<vier|Vier|4>> Tage.", Muster(1, 1),
         "<<Es>> <<sind>> <<vier|Vier|4>> <<Tage>>."},
        {"Alternativen bleiben bei jedem 3. Wort", "<<eins|1>> zwei drei <<vier|Vier|4>> fünf <<sechs|6>>",
         Muster(1, 3), "<<eins|1>> zwei drei <<vier|Vier|4>> fünf sechs"},
        {"Wortteil an anderer Stelle: aufgelöst", "<<Fenster|FENSTER>>", Muster(1, 1, Wortteil::Erste, 2),
         "<<Fe>>nster"},
        {"Lücke über zwei Wörter wird aufgelöst", "im <<hohen Norden>> da", Muster(4, 1), "im hohen Norden <<da>>"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(WortmusterLuecken(U(f.text), f.o), U(f.erwartet)) << f.name;
}

// A custom punctuation set replaces the default one. "." then belongs to the word "cd.", and "--"
// is all punctuation, so it gets no gap.
TEST(Lueckengenerator, EigeneSatzzeichen)
{
    WortmusterOptionen o = Muster(1, 1);
    o.Satzzeichen = QStringLiteral("-");
    EXPECT_EQ(WortmusterLuecken(QStringLiteral("-ab- cd. --"), o), QStringLiteral("-<<ab>>- <<cd.>> --"));
}

TEST(Lueckengenerator, CTest)
{
    // Builds C-test options with only the maximum changed.
    auto ct = [](int maximum) {
        CTestOptionen o;
        o.Maximum = maximum;
        return o;
    };
    // Each row is a name, the input, the options and the expected text. The first sentence never
    // gets gaps, and a gap takes the back half of a word. One-letter words and punctuation are
    // skipped.
    const struct
    {
        const char *name;
        const char *text;
        CTestOptionen o;
        const char *erwartet;
    } faelle[] = {
        {"Beispielsatz", "Die Sonne geht im Osten auf. Sie geht im Westen unter.", ct(20),
         "Die Sonne geht im Osten auf. Sie ge<<ht>> im Wes<<ten>> unter."},
        {"ohne Punkt zählt nur das erste Zeichen", "Alle Kinder spielen gern", ct(20),
         "Alle Kin<<der>> spielen ge<<rn>>"},
        {"Maximum 1", "Satz. eins zwei drei vier fünf sechs", ct(1), "Satz. eins zw<<ei>> drei vier fünf sechs"},
        {"Ein-Buchstaben-Wörter zählen nicht", "X. a bb c dd ee", ct(20), "X. a bb c d<<d>> ee"},
        {"ungerade Länge: hintere Hälfte größer", "A. Haus Tisch", ct(20), "A. Haus Ti<<sch>>"},
        {"Satzzeichen bleiben draußen", "A. eins, zwei! drei", ct(20), "A. eins, zw<<ei>>! drei"},
        {"Zeilenumbrüche und Doppelblanks", "A.\r\neins  zwei\r\n\r\ndrei vier", ct(20),
         "A.\r\neins  zw<<ei>>\r\n\r\ndrei vi<<er>>"},
        {"erster Satz ohne Lücken, alte Lücken aufgelöst", "Der <<Hund>> bellt. ei<<ns|NS>> zw<<ei>>", ct(20),
         "Der Hund bellt. eins zw<<ei>>"},
        {"zweiter Lauf gibt dasselbe", "A. eins zw<<ei>> drei vi<<er>>", ct(20), "A. eins zw<<ei>> drei vi<<er>>"},
        {"zweiter Lauf behält Alternativen", "A. eins zw<<ei|EI>> drei vi<<er|ER>>", ct(20),
         "A. eins zw<<ei|EI>> drei vi<<er|ER>>"},
        {"leerer Text", "", ct(20), ""},
        {"Punkt am Ende", "Nur ein Satz.", ct(20), "Nur ein Satz."},
        {"Umlaute", "A. aa Ärger", ct(20), "A. aa Är<<ger>>"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(CTestLuecken(U(f.text), f.o), U(f.erwartet)) << f.name;
}

// The list holds 1 to 50 (50 entries) and then 60 to 400 in steps of 10 (35 entries). So 55, 61
// and 410 are refused, like 0 and -1.
TEST(Lueckengenerator, MaximaDerListe)
{
    const auto &l = CTestMaxima();
    EXPECT_EQ(l.size(), size_t(50 + 35));
    EXPECT_EQ(l.front(), 1);
    EXPECT_EQ(l.back(), 400);
    for (int m : {1, 20, 50, 60, 70, 400})
        EXPECT_TRUE(CTestMaximumErlaubt(m)) << m;
    for (int m : {0, 51, 55, 61, 410, -1})
        EXPECT_FALSE(CTestMaximumErlaubt(m)) << m;
}

TEST(Lueckenregel, SetzenUndEntfernen)
{
    // An empty selection gives an empty gap. Blanks and a trailing full stop are moved outside the
    // marks, so " Osten. " becomes " <<Osten>>. ".
    EXPECT_EQ(LueckeSetzen(QString()), QStringLiteral("<<>>"));
    EXPECT_EQ(LueckeSetzen(QStringLiteral(" Osten. ")), QStringLiteral(" <<Osten>>. "));
    EXPECT_EQ(LueckeSetzen(QStringLiteral("Osten")), QStringLiteral("<<Osten>>"));
    EXPECT_EQ(MarkierungSetzen(QStringLiteral("rot."), QStringLiteral("[["), QStringLiteral("]]")),
              QStringLiteral("[[rot]]."));
    const struct
    {
        const char *text, *erwartet;
    } faelle[] = {
        {"Es sind <<vier|Vier|4>> Tage.", "Es sind vier Tage."},
        {"<<a>> und <<b|B>>", "a und b"},
        {"ein | Strich bleibt", "ein | Strich bleibt"},
        {"<<ohne Ende|x", "ohne Ende|x"},   // no closing mark: nothing to drop
        {"Ende>> allein|x", "Ende allein|x"},
        {"<<>>", ""},
    };
    // Removing gaps keeps the first spelling before "|". A "|" outside a gap and an unmatched "<<"
    // stay; a lone ">>" is dropped.
    for (const auto &f : faelle)
        EXPECT_EQ(LueckenAufloesen(U(f.text)), U(f.erwartet)) << f.text;
    // tokens of the word search keep a "|" (it has no alternatives)
    EXPECT_EQ(MarkenEntfernen(QStringLiteral("[[a|b]] <<c>>"), QStringLiteral("[["), QStringLiteral("]]"), false),
              QStringLiteral("a|b <<c>>"));
}

TEST(Wortsuche, UebrigeWoerterWerdenFalscheStellen)
{
    // Every word outside "<<...>>" and "[[...]]" gets "[[...]]". Punctuation and line ends stay
    // outside the new marks.
    EXPECT_EQ(UebrigeWoerterMarkieren(QStringLiteral("Der <<Hund>> läuft [[schnell]] weg.")),
              QStringLiteral("[[Der]] <<Hund>> [[läuft]] [[schnell]] [[weg]]."));
    EXPECT_EQ(UebrigeWoerterMarkieren(QStringLiteral("(<<Hund>>) und\r\nKatze")),
              QStringLiteral("(<<Hund>>) [[und]]\r\n[[Katze]]"));
    EXPECT_EQ(UebrigeWoerterMarkieren(QString()), QString());
    // the label markup is never a word: tags stay outside the marks
    const struct
    {
        const char *text, *erwartet;
    } auszeichnung[] = {
        {"<b>Tiere im Wald</b>", "<b>[[Tiere]] [[im]] [[Wald]]</b>"},
        {"<@LINIE>\r\nDer <<Fuchs>>.", "<@LINIE>\r\n[[Der]] <<Fuchs>>."},
        {"<@COL=FF0000>rot</@COL> <i>und</i>, <u>blau!</u>",
         "<@COL=FF0000>[[rot]]</@COL> <i>[[und]]</i>, <u>[[blau]]!</u>"},
        {"<@POSX=50%>Ende", "<@POSX=50%>[[Ende]]"},
        {"a<b", "[[a<b]]"},
    };
    for (const auto &f : auszeichnung)
        EXPECT_EQ(UebrigeWoerterMarkieren(U(f.text)), U(f.erwartet)) << f.text;
}

TEST(Zellentabelle, GroesseArtenUndLoeschen)
{
    // A new table has 5 rows and 2 columns. GroesseSetzen(99, 1) limits the rows to 16 and gives
    // back 2 columns for 1.
    Zellentabelle t(LueckentabellenArten());
    EXPECT_EQ(t.Zeilen(), 5);
    EXPECT_EQ(t.Spalten(), 2);
    t.GroesseSetzen(99, 1);
    EXPECT_EQ(t.Zeilen(), 16);
    EXPECT_EQ(t.Spalten(), 2);
    EXPECT_TRUE(t.TraegtBild(zelleAbfrageBild));
    EXPECT_TRUE(t.TraegtLink(zelleBildLink));
    EXPECT_FALSE(t.TraegtBild(zelleAbfrageText));
    // Kind 17 is not in the list of kinds, so the cell stays zelleText.
    t.ArtSetzen(0, 0, 17);
    EXPECT_EQ(t.Zelle(0, 0).Art, zelleText);
    t.Zelle(15, 11).Text = QStringLiteral("<<versteckt|v>> Zelle");
    t.Zelle(15, 11).Art = zelleAbfrageBild;
    t.Zelle(15, 11).Bild = QImage(4, 4, QImage::Format_RGBA8888);
    // TexteUmformen applies the function to every cell's text, including cells outside the visible
    // size.
    t.TexteUmformen(LueckenAufloesen);
    EXPECT_EQ(t.Zelle(15, 11).Text, QStringLiteral("versteckt Zelle"));
    // AllesLoeschen resets text, kind and picture even in the hidden cell (15,11).
    t.AllesLoeschen();
    EXPECT_TRUE(t.Zelle(15, 11).Text.isEmpty());
    EXPECT_EQ(t.Zelle(15, 11).Art, zelleText);
    EXPECT_TRUE(t.Zelle(15, 11).Bild.isNull());
    EXPECT_EQ(Zellentabelle::Nummer(2, 3), 27);
}

TEST(Bildeinstellungen, GroessenlisteUndZelle)
{
    // The size list has 41 entries. 23 selects the entry holding 25, and 999 the last, 200.
    EXPECT_EQ(Bildgroessen().size(), size_t(41));
    EXPECT_EQ(Bildgroessen()[BildgroesseEintrag(23)], 25);
    EXPECT_EQ(Bildgroessen()[BildgroesseEintrag(999)], 200);
    lueckentabellearrtyp z;
    z.Link = QStringLiteral("alt.pdf");
    Bildeinstellungen b;
    b.BildKenn = QStringLiteral("k");
    b.Groesse = 40;
    b.BildkarteAnpassen = true;
    b.Link = QStringLiteral("neu.pdf");
    // With false the cell's link is kept; with true it is overwritten. BildkarteAnpassen = true is
    // stored as 1.
    b.InZelle(z, false);
    EXPECT_EQ(z.Link, QStringLiteral("alt.pdf"));
    EXPECT_EQ(z.Groesse, 40);
    EXPECT_EQ(z.BildkarteAnpassen, 1);
    b.InZelle(z, true);
    EXPECT_EQ(z.Link, QStringLiteral("neu.pdf"));
    // A file that does not exist gives a null image.
    EXPECT_TRUE(BilddateiLaden(QStringLiteral("/gibt/es/nicht.png")).isNull());
}
