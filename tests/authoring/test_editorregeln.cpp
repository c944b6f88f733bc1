// The object editor's markup buttons and kind changes.

#include "authoring/Auszeichnung.h"
#include "authoring/Editorfelder.h"
#include "authoring/Objektarten.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalumo;

// Auszeichnen wraps the selection in tags. Leading and trailing whitespace each turn into one
// space outside the tags, and one closing punctuation mark moves outside as well.
TEST(Auszeichnung, AuswahlWirdVonLeerzeichenUndSatzzeichenBefreit)
{
    const struct
    {
        const char *auswahl;
        Auszeichnung art;
        const char *erwartet;
    } faelle[] = {
        {" Wort. ", Auszeichnung::Fett, " <b>Wort</b>. "},
        {"Wort,", Auszeichnung::Kursiv, "<i>Wort</i>,"},
        {"Wort", Auszeichnung::Unterstrichen, "<u>Wort</u>"},
        {"   zwei Wörter?  ", Auszeichnung::Fett, " <b>zwei Wörter</b>? "},
        {"\tWort\n", Auszeichnung::Fett, " <b>Wort</b> "},
        {"Satz!", Auszeichnung::Fett, "<b>Satz</b>!"},
        {"a.b", Auszeichnung::Fett, "<b>a.b</b>"},         // punctuation inside stays
        {"Wort?!", Auszeichnung::Fett, "<b>Wort?</b>!"},   // only the last mark moves
        {"Wort)", Auszeichnung::Fett, "<b>Wort)</b>"},     // a bracket is no closing punctuation
        {"", Auszeichnung::Fett, "<b></b>"},
    };
    // "\tWort\n" shows that any whitespace counts; "   zwei Wörter?  " shows that a run of it
    // becomes a single space.
    for (const auto &f : faelle)
        EXPECT_EQ(Auszeichnen(QString::fromUtf8(f.auswahl), f.art), QString::fromUtf8(f.erwartet)) << f.auswahl;
    // the gap marks of the cloze editor follow the same rule
    EXPECT_EQ(Auszeichnen(QStringLiteral(" Rhein; "), QStringLiteral("<<"), QStringLiteral(">>")), " <<Rhein>>; ");
}

// The eight editor kinds map to types through a fixed table, and back again; a number past the
// kinds, or a type without an editor kind, gives -1.
TEST(Objektarten, TypUndEbeneFolgenDerArt)
{
    const int typen[kEditorArten] = {0, 6, 1, 7, 2, 4, 5, 8};
    for (int art = 0; art < kEditorArten; ++art) {
        EXPECT_EQ(TypDerEditorArt(art), typen[art]);
        EXPECT_EQ(EditorArtDesTyps(typen[art]), art);
    }
    EXPECT_EQ(TypDerEditorArt(kEditorArten), -1);
    EXPECT_EQ(EditorArtDesTyps(objAbfrageLuecke), -1);

    ObjDataTyp o;
    // ArtWechseln sets both the type and the default layer of the chosen kind.
    ArtWechseln(o, artAbfrageBild, true);
    EXPECT_EQ(o.Typ, objAbfrageBild);
    EXPECT_EQ(o.Ebene, ebeneTexteUndBilder);
    ArtWechseln(o, artBildLink, true);
    EXPECT_EQ(o.Typ, objBildLink);
    EXPECT_EQ(o.Ebene, ebeneInfopunkte);
    // Changing to an image link clears PktCap.
    EXPECT_TRUE(o.PktCap.isEmpty()); // an image link has no point title
    ArtWechseln(o, artFixeBeschriftung, false);
    EXPECT_EQ(o.Ebene, ebeneTexteUndBilder);
}

// With the button flag true, a kind that has a default title sets it only when PktCap was empty,
// and clears PktCap2 at the same time. An own title keeps both fields, and with the flag false
// nothing is set.
TEST(Objektarten, PunkttitelNurWennErLeerWar)
{
    const struct
    {
        int art;
        bool perKnopf;
        const char *titel, *zweite;
        const char *erwartet, *erwartetZweite;
    } faelle[] = {
        {artInfopunkt, true, "", "alt", "Info", ""},
        {artLinkExtern, true, "", "", "Link", ""},
        {artLinkIntern, true, "", "", "Dok.", ""},
        {artInfopunkt, true, "Blüte", "zwei", "Blüte", "zwei"}, // an own title stays
        {artInfopunkt, false, "", "zwei", "", "zwei"},           // chosen in the list: no default
        {artAbfrageBeschriftung, true, "", "zwei", "", "zwei"},
    };
    for (const auto &f : faelle) {
        ObjDataTyp o;
        o.PktCap = QString::fromUtf8(f.titel);
        o.PktCap2 = QString::fromUtf8(f.zweite);
        ArtWechseln(o, f.art, f.perKnopf);
        EXPECT_EQ(o.PktCap, QString::fromUtf8(f.erwartet)) << f.art << f.titel;
        EXPECT_EQ(o.PktCap2, QString::fromUtf8(f.erwartetZweite)) << f.art << f.titel;
        EXPECT_EQ(o.Ebene, StandardEbene(f.art));
    }
    // PunktTitelVorgaben replaces the built-in default titles, here the one for info points.
    PunktTitelVorgaben eigene;
    eigene.Info = QStringLiteral("Hinweis");
    ObjDataTyp o;
    ArtWechseln(o, artInfopunkt, true, eigene);
    EXPECT_EQ(o.PktCap, "Hinweis");
}

TEST(Editorfelder, GroessenUndDeckkraftlisten)
{
    // The 409 entries cover -8 to +400, with entry = size + 8: entry 8 is 0 and entry 408 is +400.
    EXPECT_EQ(kFsizeEintraege, 409);
    const struct
    {
        int eintrag, fsize;
        const char *text;
    } groessen[] = {{0, -8, "-8"}, {7, -1, "-1"}, {8, 0, "0 (standard)"}, {9, 1, "+1"}, {408, 400, "+400"}};
    for (const auto &g : groessen) {
        EXPECT_EQ(FsizeDesEintrags(g.eintrag), g.fsize);
        EXPECT_EQ(FsizeEintragText(g.eintrag), g.text);
        EXPECT_EQ(EintragDerFsize(g.fsize), g.eintrag);
    }
    // A size beyond either end maps to the entry at the nearer end.
    EXPECT_EQ(EintragDerFsize(999), 408);
    EXPECT_EQ(EintragDerFsize(-50), 0);

    const char *deck[] = {"transparent", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "deckend"};
    // There are eleven entries in steps of 10 percent, from 0 to 100.
    for (int i = 0; i < kDeckkraftEintraege; ++i) {
        EXPECT_EQ(DeckkraftEintragText(i), deck[i]);
        EXPECT_EQ(DeckkraftDesEintrags(i), i * 10);
        EXPECT_EQ(EintragDerDeckkraft(i * 10), i);
    }
    // 44 falls on the 40 entry, and 250 is held at the last entry.
    EXPECT_EQ(EintragDerDeckkraft(44), 4);
    EXPECT_EQ(EintragDerDeckkraft(250), 10);
}

// RelativerPfad gives the path relative to the document's folder, with forward slashes and one
// ".." for each folder left.
TEST(Editorfelder, RelativerPfadZumDokument)
{
    const QString dok = QStringLiteral("/home/lehrer/Dokumente/Biologie/Pflanzen.kal");
    const struct
    {
        const char *pfad, *erwartet;
    } faelle[] = {
        {"/home/lehrer/Dokumente/Biologie/Bilder/blatt.png", "Bilder/blatt.png"},
        {"/home/lehrer/Dokumente/Physik/Licht.kal", "../Physik/Licht.kal"},
        {"/home/lehrer/Musik/ton.wav", "../../Musik/ton.wav"},
        {"/home/lehrer/Dokumente/Biologie/Tiere.kal", "Tiere.kal"},
        {"\\home\\lehrer\\Dokumente\\Physik\\Licht.kal", "../Physik/Licht.kal"}, // a stored backslash path
        {"Bilder\\blatt.png", "Bilder/blatt.png"},                                // already relative
        {"https://example.org/a", "https://example.org/a"},
        {"", ""},
    };
    // Backslashes become slashes before the paths are compared. A path that is already relative
    // only has its separators changed, and a link or an empty text passes unchanged.
    for (const auto &f : faelle)
        EXPECT_EQ(RelativerPfad(QString::fromUtf8(f.pfad), dok), QString::fromUtf8(f.erwartet)) << f.pfad;
    // a document that was never saved has no folder to be relative to
    EXPECT_EQ(RelativerPfad(QStringLiteral("/tmp/a.png"), QString()), "/tmp/a.png");
}

TEST(Editorfelder, ZiehenRundetOhneStrg)
{
    // With the flag false the dropped position rounds to hundredths: 0.123456 gives 0.12 and
    // 0.125001 gives 0.13. With it true the value passes unchanged.
    EXPECT_DOUBLE_EQ(ZiehpositionAbschliessen(0.123456, false), 0.12);
    EXPECT_DOUBLE_EQ(ZiehpositionAbschliessen(0.125001, false), 0.13);
    EXPECT_EQ(ZiehpositionAbschliessen(0.123456, true), 0.123456);
    for (int i = 0; i <= 100; ++i) {
        // A value 0.0031 past each hundredth must still land on a whole hundredth.
        const double r = ZiehpositionAbschliessen(i / 100.0 + 0.0031, false);
        EXPECT_DOUBLE_EQ(r * 100, std::round(r * 100)) << i;
    }
}
