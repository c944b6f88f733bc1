// What a screen reader is told about a run, without windows: names that
// never give a solution away before the judging, and states that follow it.

#include "Uebungstesthilfen.h"

#include "exercise/Uebungszugang.h"
#include "learnview/Objektarten.h"

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

const ZugangsElement *mitObjekt(const std::vector<ZugangsElement> &l, ZugangsRolle r, int objekt)
{
    for (const ZugangsElement &e : l)
        if (e.Rolle == r && e.Objekt == objekt)
            return &e;
    return nullptr;
}

} // namespace

// A target is named by its number while covered and by its caption once
// solved; a card by its caption; the announcement says "Richtig!" while the
// feedback shows.
TEST(Uebungszugang, ZieleErstNachDerLoesungMitText)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    ASSERT_TRUE(t.Starten(Einst(abfFrei, 1)));
    const int ziel = t.u->AbfrageListe()[0].Ziel;
    const QString cap = t.dok.Objekte[size_t(ziel)].Cap;
    std::vector<ZugangsElement> l = ZugangsElemente(*t.u);
    const ZugangsElement *z = mitObjekt(l, ZugangsRolle::Ziel, ziel);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Zustand, "abgedeckt");
    EXPECT_TRUE(z->Name.startsWith("Ziel ")) << z->Name.toStdString();
    EXPECT_FALSE(z->Name.contains(cap));
    EXPECT_FALSE(z->Rechteck.isEmpty());
    const ZugangsElement *karte = mitObjekt(l, ZugangsRolle::Karte, ziel);
    ASSERT_TRUE(karte);
    EXPECT_EQ(karte->Name, QStringLiteral("Karte „") + cap + QStringLiteral("“"));
    EXPECT_EQ(l.back().Rolle, ZugangsRolle::Ansage);
    EXPECT_EQ(l.back().Name, t.u->Anweisung());

    EXPECT_EQ(KarteAufZiel(*t.u, ziel, ziel).Urteil.Richtig, std::optional<bool>(true));
    l = ZugangsElemente(*t.u);
    z = mitObjekt(l, ZugangsRolle::Ziel, ziel);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Zustand, "richtig");
    EXPECT_TRUE(z->Name.endsWith(QStringLiteral(": „") + cap + QStringLiteral("“"))) << z->Name.toStdString();
    EXPECT_EQ(ZugangsAnsage(*t.u), t.u->Rueckmeldung().Text);
}

// A tick box is named by its place and its answer's text, never by its
// caption ("+" or "-" says whether it is right); ticking it sets its state.
TEST(Uebungszugang, AnkreuzfelderVerratenNichts)
{
    Testlauf t(Beispiel(QStringLiteral("Multiple Choice Formen und Tiere.kal")));
    ASSERT_TRUE(t.Starten(Einst(abfFrei, 1, 0, 1, 1)));
    std::vector<ZugangsElement> l = ZugangsElemente(*t.u);
    int kaestchen = 0, angekreuzt = -1;
    for (const ZugangsElement &e : l)
        if (e.Rolle == ZugangsRolle::Ankreuzfeld) {
            ++kaestchen;
            const QString antwort = t.dok.Objekte[size_t(e.Objekt + 1)].Cap;
            EXPECT_TRUE(e.Name.startsWith("Antwort " + QString::number(kaestchen) + ": ")) << e.Name.toStdString();
            if (t.dok.Objekte[size_t(e.Objekt + 1)].Typ == objMCAntwort)
                EXPECT_TRUE(e.Name.endsWith(ZugangsZitat(antwort))) << e.Name.toStdString();
            EXPECT_FALSE(e.Name.contains(ZugangsZitat(t.dok.Objekte[size_t(e.Objekt)].Cap)));
            EXPECT_EQ(e.Zustand, "nicht angekreuzt");
            if (angekreuzt < 0)
                angekreuzt = e.Objekt;
        }
    ASSERT_GE(kaestchen, 2);
    kalumo::Ankreuzen(*t.u, angekreuzt);
    const std::vector<ZugangsElement> nachher = ZugangsElemente(*t.u);
    const ZugangsElement *e = mitObjekt(nachher, ZugangsRolle::Ankreuzfeld, angekreuzt);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->Angekreuzt);
    EXPECT_EQ(e->Zustand, "angekreuzt");
}
