// The object editor's markup buttons and kind changes.

#include "authoring/Auszeichnung.h"
#include "authoring/Objektarten.h"

#include <gtest/gtest.h>

using namespace kalumo;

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
    for (const auto &f : faelle)
        EXPECT_EQ(Auszeichnen(QString::fromUtf8(f.auswahl), f.art), QString::fromUtf8(f.erwartet)) << f.auswahl;
    // the gap marks of the cloze editor follow the same rule
    EXPECT_EQ(Auszeichnen(QStringLiteral(" Rhein; "), QStringLiteral("<<"), QStringLiteral(">>")), " <<Rhein>>; ");
}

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
    ArtWechseln(o, artAbfrageBild, true);
    EXPECT_EQ(o.Typ, objAbfrageBild);
    EXPECT_EQ(o.Ebene, ebeneTexteUndBilder);
    ArtWechseln(o, artBildLink, true);
    EXPECT_EQ(o.Typ, objBildLink);
    EXPECT_EQ(o.Ebene, ebeneInfopunkte);
    EXPECT_TRUE(o.PktCap.isEmpty()); // an image link has no point title
    ArtWechseln(o, artFixeBeschriftung, false);
    EXPECT_EQ(o.Ebene, ebeneTexteUndBilder);
}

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
    PunktTitelVorgaben eigene;
    eigene.Info = QStringLiteral("Hinweis");
    ObjDataTyp o;
    ArtWechseln(o, artInfopunkt, true, eigene);
    EXPECT_EQ(o.PktCap, "Hinweis");
}
