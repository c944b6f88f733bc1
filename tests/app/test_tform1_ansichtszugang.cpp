// The learning view for screen readers, in the main window: every example
// document shows its texts, pictures, info points, navigation and query
// fields as elements of "Lernansicht" with German names; a covered field
// says its number and "abgedeckt", never its content; uncovered ("Alle
// Abfragefelder aufdecken") it says its content and "aufgedeckt".

#include "Uebungsfenster.h"
#include "Zugangsbaum.h"

#include "app/TLernbild.h"
#include "learnview/Ansichtszugang.h"
#include "learnview/Objektarten.h"

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

struct Fall
{
    const char *Dokument;
    std::vector<const char *> Namen; // names the view must present
};

// Every element of the view is in the tree of "Lernansicht" with its name,
// role and state; returns the elements.
std::vector<ZugangsElement> ansichtPruefen(Fenster &f, const char *wann)
{
    SCOPED_TRACE(wann);
    TLernbild &bild = *f.form.Lernbild();
    QAccessibleInterface *wurzel = QAccessible::queryAccessibleInterface(&bild);
    EXPECT_EQ(wurzel->text(QAccessible::Name), "Lernansicht");
    const std::vector<Knoten> b = baum(bild, wann);
    const std::vector<ZugangsElement> elemente = AnsichtsElemente(f.s().Ansicht());
    EXPECT_EQ(b.size(), size_t(1 + wurzel->childCount()));
    for (const ZugangsElement &e : elemente) {
        EXPECT_FALSE(e.Name.trimmed().isEmpty());
        const Knoten *k = finde(b, e.Name);
        EXPECT_NE(k, nullptr) << e.Name.toStdString();
        if (k)
            EXPECT_EQ(k->Beschreibung, e.Zustand) << e.Name.toStdString();
        // on the picture, where the pupil sees it
        EXPECT_TRUE(bild.rect().intersects(e.Rechteck) || e.Rechteck.isEmpty()) << e.Name.toStdString();
    }
    return elemente;
}

} // namespace

TEST(TForm1Ansichtszugang, JedesDokumentZeigtSeineElemente)
{
    const Fall faelle[] = {
        {"Blütenpflanze.kal", {"Aufbau einer Blütenpflanze", "Feld 1", "Feld 5", "Infopunkt „Info“"}},
        {"Einzelfragen Hauptstädte.kal",
         {"Frage Nr. 1 von 4", "Antwort:", "Antwort", "Nächste Frage", "Letzte Frage", "Zufällige Frage"}},
        {"Multiple Choice Formen und Tiere.kal",
         {"Frage Nr. 1 von 3", "Welche dieser Tiere sind Säugetiere?", "Markierung zu „Hund“", "Hund", "Nächste Frage"}},
        {"Lückentext Rhein.kal", {"Lücke 1"}},
        {"C-Test Jahreszeiten.kal", {}},
        {"Tabelle Formen.kal", {}},
        {"Wörter finden Namenwörter.kal", {"Textstelle „Hund“"}},
        {"Kreuzworträtsel.kal", {}},
        {"Cluster Tiere.kal", {"Säugetiere", "Vögel", "Fische"}},
        {"Kreuzzuordnung Länder.kal", {"Frankreich", "Paris"}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Dokument);
        Fenster f(fall.Dokument);
        const Dokument &dok = f.s().Dok();
        const std::vector<ZugangsElement> vorher = ansichtPruefen(f, "abgedeckt");
        EXPECT_FALSE(vorher.empty());
        for (const char *name : fall.Namen) {
            bool da = false;
            for (const ZugangsElement &e : vorher)
                da = da || e.Name == QString::fromUtf8(name);
            EXPECT_TRUE(da) << name;
        }
        int felder = 0;
        for (const ZugangsElement &e : vorher)
            if (e.Rolle == ZugangsRolle::Feld) {
                ++felder;
                const ObjDataTyp &o = dok.Objekte[size_t(e.Objekt)];
                EXPECT_EQ(e.Zustand, "abgedeckt") << e.Name.toStdString();
                EXPECT_FALSE(e.Name.contains(u':')) << e.Name.toStdString();
                // (the words of a find-words text are there to be read)
                if (o.Typ != objMCMarke && !IstWortsucheElement(o.Typ) && !o.Cap.trimmed().isEmpty())
                    EXPECT_FALSE(e.Name.contains(ZugangsZitat(o.Cap))) << e.Name.toStdString();
            }
        QAction *aufdecken = f.form.Aktion(QStringLiteral("AlleAufdecken1"));
        ASSERT_TRUE(aufdecken);
        if (felder == 0 || !aufdecken->isEnabled())
            continue;
        aufdecken->trigger();
        QCoreApplication::processEvents();
        for (const ZugangsElement &e : ansichtPruefen(f, "aufgedeckt"))
            if (e.Rolle == ZugangsRolle::Feld) {
                const ObjDataTyp &o = dok.Objekte[size_t(e.Objekt)];
                EXPECT_EQ(e.Zustand, "aufgedeckt") << e.Name.toStdString();
                if (o.Typ == objMCMarke)
                    EXPECT_TRUE(e.Name.endsWith(o.Cap.startsWith(u'+') ? ": trifft zu" : ": trifft nicht zu"));
                else if (IstWortsucheElement(o.Typ))
                    EXPECT_TRUE(e.Name.endsWith(o.Typ == objWortsucheWort ? ": gesucht" : ": nicht gesucht"));
                else if (!o.Cap.trimmed().isEmpty())
                    EXPECT_TRUE(e.Name.endsWith(ZugangsZitat(o.Cap))) << e.Name.toStdString();
            }
    }
}
