// The authoring layer: undo and redo of every editor change, the changed
// flag, and the object editor's rules.

#include "authoring/Objektaenderungen.h"
#include "document/DokumentDateien.h"
#include "testhilfen/Fixtures.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kalumo;

namespace {

// The example of an image page, with an image link added (kind 8 is the
// kind that is easily forgotten).
class Bearbeitung : public ::testing::Test
{
protected:
    // Every test starts from the example page read from disk with one image link appended, so the
    // cases can rely on at least four objects and on an image link at the end.
    void SetUp() override
    {
        // dienste reports into the fixture's meldungen, so messages raised while reading land
        // where a test can inspect them.
        EinfacheDokumentDienste dienste(meldungen);
        ASSERT_TRUE(DokumentLesen(dok, dienste, QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/Blütenpflanze.kal", true));
        ObjDataTyp link;
        link.Typ = objBildLink;
        link.Kx = link.Sx = 0.5;
        link.Ky = link.Sy = 0.5;
        link.Cap = QStringLiteral("https://example.org");
        link.Bild = test::Farbbild(8, 6, Qt::red);
        dok.Objekte.push_back(link);
        // This runs after the push so that the header's z-index bounds also cover the new link;
        // the undo test compares these bounds before and after each case, so they must be
        // consistent from the start.
        ZIndexGrenzenAnpassen(dok);
        // Reading and appending may leave the changed flag set, and clearing it gives every test
        // an unchanged document; the flag checks after undo rely on that.
        dok.Kopf.Geaendert = false;
        // The cases below index objects 0 to 2 and the appended link, so with fewer than four
        // objects some index would run off the list.
        ASSERT_GE(dok.Objekte.size(), 4u);
    }

    // the bytes of the document as saving writes them (the writer adjusts
    // what it writes, so a copy is written)
    QByteArray bytes() const
    {
        // The copy leaves dok exactly as edited, so comparing two calls of bytes() measures only
        // the edit in between.
        Dokument kopie = dok;
        return test::Geschrieben(kopie);
    }

    Dokument dok;
    SkriptMeldungen meldungen;
    // Members are built in declaration order, so stapel is built after dok. Edits made through
    // stapel show up in dok, so it works on that document and must stay declared after it.
    Bearbeitungsstapel stapel{dok};
};

} // namespace

// Each case changes the document in one way. The loop then checks that undoing every step gives
// back the original bytes exactly, and that redoing every step gives back the edited bytes.
TEST_F(Bearbeitung, RueckgaengigUndWiederherstellenGebenDieBytesZurueck)
{
    using Aenderung = std::function<void(Bearbeitungsstapel &, SkriptMeldungen &)>;
    // This is taken once from the fixture. Every case starts from the same document, so the index
    // of the last object stays valid for the case that sends it to the back.
    const int letztes = int(dok.Objekte.size()) - 1;
    const struct
    {
        const char *name;
        Aenderung aendern;
    } faelle[] = {
        {"Feld ändern",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             ObjDataTyp o = s.Dok().Objekte[1];
             o.Cap = QStringLiteral("Stängel");
             o.Stil = 3;
             ObjektAendern(s, 1, o);
         }},
        {"ziehen",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             // All three moves share one drag id, so they are expected to merge into a single
             // step, and undo must still restore the position from before the drag.
             const int zug = s.NeuerZug();
             for (int i = 1; i <= 3; ++i) {
                 ObjDataTyp o = s.Dok().Objekte[0];
                 o.Kx += 0.013;
                 o.Sy -= 0.007;
                 ObjektAendern(s, 0, o, zug);
             }
         }},
        {"anfügen",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             // A default-built object of the info point kind is appended at the end; it goes
             // through the same undo path as a copy of an existing object.
             ObjDataTyp o;
             o.Typ = objInfopunkt;
             o.PktCap = QStringLiteral("Info");
             o.Kx = o.Ky = 0.4;
             ObjektAnfuegen(s, o);
         }},
        {"einfügen vorne", [](Bearbeitungsstapel &s, SkriptMeldungen &) { ObjektAnfuegen(s, s.Dok().Objekte[2], 0); }},
        {"löschen", [](Bearbeitungsstapel &s, SkriptMeldungen &) { ObjektEntfernen(s, 1); }},
        {"in den Vordergrund", [](Bearbeitungsstapel &s, SkriptMeldungen &) { InVordergrund(s, 0); }},
        {"in den Hintergrund", [letztes](Bearbeitungsstapel &s, SkriptMeldungen &) { InHintergrund(s, letztes); }},
        {"Pfeiltaste", [](Bearbeitungsstapel &s, SkriptMeldungen &) { MitTasteVerschieben(s, 2, Richtung::Unten, kSchrittFein); }},
        {"ein Objekt am Raster",
         [](Bearbeitungsstapel &s, SkriptMeldungen &m) {
             // The object is first moved off the grid in a step of its own so that aligning has
             // something to change; the loop undoes both steps.
             ObjDataTyp o = s.Dok().Objekte[0];
             o.Kx = 0.12345;
             ObjektAendern(s, 0, o);
             AmRasterAusrichten(s, 0, m);
         }},
        {"alle am Raster",
         [](Bearbeitungsstapel &s, SkriptMeldungen &m) {
             // Aligning without a selection asks first. The queued Yes lets it go ahead; with no
             // answer queued the reply is No, nothing would change and the byte check would fail.
             m.AntwortVormerken(Antwort::Ja);
             ObjDataTyp o = s.Dok().Objekte[1];
             o.Ky = 0.98765;
             ObjektAendern(s, 1, o);
             AmRasterAusrichten(s, -1, m);
         }},
        {"transformieren", [](Bearbeitungsstapel &s, SkriptMeldungen &) { Transformieren(s, {1.2, 0.8, 100, -50}); }},
        {"Basisbild 50 %",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             // Starting from the document's current values means only the fields set below differ.
             BasisbildAenderung a = BasisbildWerte(s.Dok());
             a.Groesse = 50;
             a.AusrichtungX = 0;
             a.AusrichtungY = 100;
             a.Deckkraft = 60;
             BasisbildAendern(s, a);
         }},
        {"Basisbild ersetzen",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             BasisbildAenderung a = BasisbildWerte(s.Dok());
             a.Bild = test::Farbbild(30, 20, Qt::green);
             BasisbildAendern(s, a);
         }},
        {"Basisbild löschen",
         [](Bearbeitungsstapel &s, SkriptMeldungen &) {
             BasisbildAenderung a = BasisbildWerte(s.Dok());
             // A null image removes the base picture, and undo must bring the old picture back
             // byte for byte.
             a.Bild = QImage();
             BasisbildAendern(s, a);
         }},
    };
    // Both values are taken once, because each pass ends by undoing everything, so every case
    // starts from these bytes and bounds.
    const QByteArray vorher = bytes();
    const int zMin = dok.Kopf.ZIndexMin, zMax = dok.Kopf.ZIndexMax;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        f.aendern(stapel, meldungen);
        const QByteArray nachher = bytes();
        // Each case must really change the written bytes; otherwise the undo check below would
        // pass without proving anything.
        EXPECT_NE(nachher, vorher);
        EXPECT_TRUE(dok.Kopf.Geaendert);
        // Undo runs until the stack is empty, which covers several steps for cases such as
        // aligning after a move.
        while (stapel.KannRueckgaengig())
            stapel.Rueckgaengig();
        EXPECT_EQ(bytes(), vorher);
        EXPECT_FALSE(dok.Kopf.Geaendert);
        // Moving objects to the front or back widens the header's bounds, and undo must narrow
        // them again, not only restore the objects' values.
        EXPECT_EQ(dok.Kopf.ZIndexMin, zMin);
        EXPECT_EQ(dok.Kopf.ZIndexMax, zMax);
        while (stapel.KannWiederherstellen())
            stapel.Wiederherstellen();
        EXPECT_EQ(bytes(), nachher);
        EXPECT_TRUE(dok.Kopf.Geaendert);
        // The document goes back to its start before the next case. DokumentGelesen then empties
        // the stack, so nothing of this case remains to redo.
        while (stapel.KannRueckgaengig())
            stapel.Rueckgaengig();
        stapel.DokumentGelesen();
    }
}

// Geaendert is compared against the stack position at the last Gespeichert: the same position
// clears it, a different one sets it.
TEST_F(Bearbeitung, GeaendertFolgtDemGespeichertenStand)
{
    ObjDataTyp o = dok.Objekte[0];
    o.Cap = QStringLiteral("a");
    ObjektAendern(stapel, 0, o);
    EXPECT_TRUE(dok.Kopf.Geaendert);
    // Marking the current stack position as saved clears the flag at once.
    stapel.Gespeichert();
    EXPECT_FALSE(dok.Kopf.Geaendert);
    stapel.Rueckgaengig(); // now it differs from the saved file
    EXPECT_TRUE(dok.Kopf.Geaendert);
    stapel.Wiederherstellen();
    EXPECT_FALSE(dok.Kopf.Geaendert);

    // a dialog beside the stack changed the document: undo does not hide it
    dok.Kopf.titel = QStringLiteral("neu");
    // The flag is set by hand, as a dialog outside the stack would set it. The undo that follows
    // must leave it set, because the title change is not on the stack.
    dok.Kopf.Geaendert = true;
    InVordergrund(stapel, 1);
    stapel.Rueckgaengig();
    EXPECT_TRUE(dok.Kopf.Geaendert);

    // another document is read (which clears the flag): nothing left to
    // undo, and the new document is not marked by the old one's changes
    stapel.Wiederherstellen();
    // Reading another document clears the flag before DokumentGelesen is called, and this line
    // stands for that step.
    dok.Kopf.Geaendert = false;
    stapel.DokumentGelesen();
    EXPECT_FALSE(stapel.KannRueckgaengig());
    EXPECT_FALSE(stapel.KannWiederherstellen());
    EXPECT_FALSE(dok.Kopf.Geaendert);
    // A new step and its undo on the fresh document must end with the flag clear, so the saved
    // position is reset to the empty stack as well.
    InVordergrund(stapel, 0);
    stapel.Rueckgaengig();
    EXPECT_FALSE(dok.Kopf.Geaendert);
}

// Changes that share a drag id and an object merge into one undo step; a different object or a new
// drag id starts a new step.
TEST_F(Bearbeitung, ZiehschritteEinesZugesWerdenEinSchritt)
{
    const ObjDataTyp anfang = dok.Objekte[0];
    const int zug = stapel.NeuerZug();
    for (int i = 1; i <= 5; ++i) {
        ObjDataTyp o = dok.Objekte[0];
        // Kx goes through 0.1, 0.2 and so on up to 0.5; after merging, only the value before the
        // first move and the final 0.5 matter.
        o.Kx = 0.1 * i;
        ObjektAendern(stapel, 0, o, zug);
    }
    ObjDataTyp anderes = dok.Objekte[1];
    anderes.Kx = 0.9;
    ObjektAendern(stapel, 1, anderes, zug); // another object: a step of its own
    // The five moves of object 0 made one step, and the move of object 1 made another.
    EXPECT_EQ(stapel.Stapel().count(), 2);
    const int zweiter = stapel.NeuerZug();
    ObjDataTyp o = dok.Objekte[0];
    o.Ky = 0.75;
    ObjektAendern(stapel, 0, o, zweiter); // the next drag is a step of its own
    EXPECT_EQ(stapel.Stapel().count(), 3);
    // The first undo takes back the Ky change and the second the move of object 1, so object 0
    // still stands where the drag ended.
    stapel.Rueckgaengig();
    stapel.Rueckgaengig();
    EXPECT_DOUBLE_EQ(dok.Objekte[0].Kx, 0.5);
    // The third undo removes the whole merged drag in one go.
    stapel.Rueckgaengig();
    EXPECT_EQ(dok.Objekte[0].Kx, anfang.Kx);
    EXPECT_EQ(dok.Objekte[0].Ky, anfang.Ky);
}

// RasterSchritt moves to the next multiple of the step in the chosen direction: 250 forward by 100
// gives 300 and backward gives 200. A value already on the grid moves a full step, so 300 gives
// 400 or 200. Results are held between 0 and 10000.
TEST(Objektregeln, PfeiltastenRastenEin)
{
    const struct
    {
        int wert, schritt;
        bool vorwaerts;
        int erwartet;
    } faelle[] = {
        {250, 100, true, 300},   {250, 100, false, 200},  {300, 100, true, 400},  {300, 100, false, 200},
        {250, 10, true, 260},    {255, 10, true, 260},    {255, 10, false, 250},  {0, 100, false, 0},
        {50, 100, false, 0},     {9950, 100, true, 10000}, {10000, 100, true, 10000}, {9995, 10, true, 10000},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(RasterSchritt(f.wert, f.schritt, f.vorwaerts), f.erwartet)
            << f.wert << (f.vorwaerts ? " + " : " - ") << f.schritt;

    ObjDataTyp o;
    o.Kx = 0.025;
    o.Ky = 0.025;
    // The normal step is 100 of 10000 units. 0.025 is 250 units, which snaps forward to 300, that
    // is 0.03. Oben lowers Ky, here to 200 units or 0.02.
    EXPECT_DOUBLE_EQ(Verschoben(o, Richtung::Rechts, kSchrittNormal).Kx, 0.03);
    EXPECT_DOUBLE_EQ(Verschoben(o, Richtung::Oben, kSchrittNormal).Ky, 0.02);
    // The fine step is 10 units: 250 forward by 10 gives 260, that is 0.026, and Unten raises Ky.
    EXPECT_DOUBLE_EQ(Verschoben(o, Richtung::Unten, kSchrittFein).Ky, 0.026);
    EXPECT_EQ(Verschoben(o, Richtung::Links, kSchrittNormal).Ky, 0.025); // only the moved axis
}

TEST_F(Bearbeitung, PositionenBleibenAufDerSeite)
{
    ObjDataTyp o = dok.Objekte[0];
    o.Kx = 1.7;
    o.Ky = -0.2;
    o.Sx = std::nan("");
    o.Sy = 0.5;
    // ObjektAendern holds the coordinates inside 0 to 1: 1.7 becomes 1.0, -0.2 becomes 0.0, the
    // NaN becomes 0.0, and 0.5 passes unchanged.
    ObjektAendern(stapel, 0, o);
    EXPECT_EQ(dok.Objekte[0].Kx, 1.0);
    EXPECT_EQ(dok.Objekte[0].Ky, 0.0);
    EXPECT_EQ(dok.Objekte[0].Sx, 0.0);
    EXPECT_EQ(dok.Objekte[0].Sy, 0.5);
    // at the edge a key move changes nothing and leaves no undo step
    const int schritte = stapel.Stapel().count();
    // Kx is already 1.0 and Ky is 0.0, so right and up have nowhere to go; the call returns false
    // and pushes no step.
    EXPECT_FALSE(MitTasteVerschieben(stapel, 0, Richtung::Rechts));
    EXPECT_FALSE(MitTasteVerschieben(stapel, 0, Richtung::Oben));
    EXPECT_EQ(stapel.Stapel().count(), schritte);
    EXPECT_FALSE(MitTasteVerschieben(stapel, -1, Richtung::Links)); // nothing selected
    // Units are the position times 10000, held to 0..10000 in both directions: 1.5 gives 10000, -1
    // gives 0, and 12000 units give 1.0.
    EXPECT_EQ(AlsEinheiten(1.5), 10000);
    EXPECT_EQ(AlsEinheiten(-1), 0);
    EXPECT_EQ(AusEinheiten(12000), 1.0);
    // a transformation that would push objects off the page is refused
    // whole: held at the edge they would not come back
    const QByteArray vorher = bytes();
    // A y offset of -20000 units would put every object above the page, and BleibtAufDerSeite
    // reports this before anything is applied.
    EXPECT_FALSE(BleibtAufDerSeite(dok.Objekte, {3.0, 1.0, 0, -20000}));
    EXPECT_FALSE(Transformieren(stapel, {3.0, 1.0, 0, -20000}));
    // Doubling x is refused as well. The byte and step checks below show that a refused
    // transformation leaves neither a change nor a step.
    EXPECT_FALSE(Transformieren(stapel, {2.0, 1.0, 0, 0}));
    EXPECT_EQ(bytes(), vorher);
    EXPECT_EQ(stapel.Stapel().count(), schritte);
}

// Scaled by 2 and back by 0.5 the objects stand where they stood.
TEST_F(Bearbeitung, TransformationUndIhreUmkehrung)
{
    // Halving x and squeezing y into the range 0.1 to about 0.433 keeps every object on the page
    // under both transformations below, so neither is refused.
    for (ObjDataTyp &o : dok.Objekte) {
        o.Kx /= 2;
        o.Sx /= 2;
        o.Ky = 0.1 + o.Ky / 3;
        o.Sy = 0.1 + o.Sy / 3;
    }
    const std::vector<ObjDataTyp> vorher = dok.Objekte;
    // y maps to 2y - 1000 units: the lowest value, 1000, stays at 1000, and the highest, about
    // 4333, goes to about 7667, still on the page.
    ASSERT_TRUE(Transformieren(stapel, {2.0, 2.0, 0, -1000}));
    EXPECT_NE(dok.Objekte[0].Kx, vorher[0].Kx);
    // Since 0.5 * (2y - 1000) + 500 = y and 0.5 * 2x = x, the second transformation undoes the
    // first up to rounding.
    ASSERT_TRUE(Transformieren(stapel, {0.5, 0.5, 0, 500}));
    for (size_t i = 0; i < vorher.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dok.Objekte[i].Kx, vorher[i].Kx, 1e-9);
        EXPECT_NEAR(dok.Objekte[i].Sx, vorher[i].Sx, 1e-9);
        EXPECT_NEAR(dok.Objekte[i].Ky, vorher[i].Ky, 1e-9);
        EXPECT_NEAR(dok.Objekte[i].Sy, vorher[i].Sy, 1e-9);
    }
}

// InVordergrund puts the object one above the current maximum and InHintergrund one below the
// minimum; both widen the header's bounds.
TEST_F(Bearbeitung, VordergrundUndHintergrund)
{
    dok.Objekte[0].ZIndex = 3;
    dok.Objekte[1].ZIndex = -2;
    ZIndexGrenzenAnpassen(dok);
    ASSERT_EQ(dok.Kopf.ZIndexMax, 3);
    // The maximum is 3, so object 2 gets 4 and the maximum becomes 4; object 0 then goes to 5.
    InVordergrund(stapel, 2);
    EXPECT_EQ(dok.Objekte[2].ZIndex, 4);
    EXPECT_EQ(dok.Kopf.ZIndexMax, 4);
    InVordergrund(stapel, 0);
    EXPECT_EQ(dok.Objekte[0].ZIndex, 5);
    // The minimum is -2, so object 2 goes to -3.
    InHintergrund(stapel, 2);
    EXPECT_EQ(dok.Objekte[2].ZIndex, -3);
    EXPECT_EQ(dok.Kopf.ZIndexMin, -3);
    EXPECT_EQ(dok.Kopf.ZIndexMax, 5);
    // Two undos take back the move to the back and object 0's move to the front. The bounds return
    // to -2 and 4, their values after the first move to the front.
    stapel.Rueckgaengig();
    stapel.Rueckgaengig();
    EXPECT_EQ(dok.Objekte[0].ZIndex, 3);
    EXPECT_EQ(dok.Objekte[2].ZIndex, 4);
    EXPECT_EQ(dok.Kopf.ZIndexMin, -2);
    EXPECT_EQ(dok.Kopf.ZIndexMax, 4);
    // An index one past the end is refused with false.
    EXPECT_FALSE(InVordergrund(stapel, int(dok.Objekte.size())));
}

// Aligning rounds Kx and Ky to hundredths for every kind except the gap kind. Without a selection
// it asks first; with a selection it does not ask.
TEST_F(Bearbeitung, AmRasterAusrichtenMitUndOhneAuswahl)
{
    std::vector<ObjDataTyp> objekte;
    // The list holds one object of each kind from the first up to the image link, all at the same
    // off-grid position.
    for (int typ = objAbfrageBeschriftung; typ <= objBildLink; ++typ) {
        ObjDataTyp o;
        o.Typ = typ;
        o.Kx = 0.12345;
        o.Ky = 0.6789;
        o.Sx = 0.3333;
        objekte.push_back(o);
    }
    dok.Objekte = objekte;
    const QByteArray vorher = bytes();

    // no selection, answered No: nothing changes
    EXPECT_FALSE(AmRasterAusrichten(stapel, -1, meldungen));
    ASSERT_EQ(meldungen.Texte(), QStringList{QString::fromUtf8(kFrageAlleAmRaster)});
    EXPECT_EQ(bytes(), vorher);
    EXPECT_FALSE(stapel.KannRueckgaengig());

    meldungen.AntwortVormerken(Antwort::Ja);
    // 0.12345 rounds to 0.12 and 0.6789 rounds to 0.68.
    EXPECT_TRUE(AmRasterAusrichten(stapel, -1, meldungen));
    for (const ObjDataTyp &o : dok.Objekte) {
        SCOPED_TRACE(o.Typ);
        if (o.Typ == objAbfrageLuecke) {
            EXPECT_EQ(o.Kx, 0.12345);
        } else {
            EXPECT_DOUBLE_EQ(o.Kx, 0.12);
            EXPECT_DOUBLE_EQ(o.Ky, 0.68);
        }
        EXPECT_EQ(o.Sx, 0.3333); // the line start stays
    }

    // with a selection only that object, without a question
    stapel.Rueckgaengig();
    meldungen.Leeren();
    EXPECT_TRUE(AmRasterAusrichten(stapel, 3, meldungen));
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    EXPECT_DOUBLE_EQ(dok.Objekte[3].Kx, 0.12);
    // Object 4 is not selected, so it keeps its value.
    EXPECT_EQ(dok.Objekte[4].Kx, 0.12345);
}

// Transformieren applies to every kind, the image link included; it scales Kx and Sx alike and
// adds the offset in units.
TEST_F(Bearbeitung, TransformationTrifftJedesObjektAuchBildLinks)
{
    std::vector<ObjDataTyp> objekte;
    for (int typ = objAbfrageBeschriftung; typ <= objBildLink; ++typ) {
        ObjDataTyp o;
        o.Typ = typ;
        o.Kx = 0.2;
        o.Sx = 0.1;
        o.Ky = 0.4;
        o.Sy = 0.3;
        objekte.push_back(o);
    }
    dok.Objekte = objekte;
    // The factors are 1.5 for x and 1.0 for y, and the offsets are 100 and 0 units.
    Transformieren(stapel, {1.5, 1.0, 100, 0});
    for (const ObjDataTyp &o : dok.Objekte) {
        SCOPED_TRACE(o.Typ);
        EXPECT_DOUBLE_EQ(o.Kx, 0.31); // 1.5 * 2000 + 100 = 3100
        EXPECT_DOUBLE_EQ(o.Sx, 0.16); // 1.5 * 1000 + 100 = 1600
        EXPECT_DOUBLE_EQ(o.Ky, 0.4);
        EXPECT_DOUBLE_EQ(o.Sy, 0.3);
    }
}

TEST_F(Bearbeitung, BasisbildHalbGrossLinksUnten)
{
    dok.Basisbild = test::Farbbild(200, 100, Qt::blue);
    dok.Kopf.SeitenverhaeltnisArt = 0; // the page has the image's ratio
    dok.Kopf.RandErw = {0, 0, 0, 0};
    ObjDataTyp link = dok.Objekte.back();
    ASSERT_EQ(link.Typ, objBildLink);
    // Only the link is kept, so the position check concerns a single object.
    dok.Objekte = {link};

    BasisbildAenderung a = BasisbildWerte(dok);
    a.Groesse = 50;
    a.AusrichtungX = 0;
    a.AusrichtungY = 100;
    BasisbildAendern(stapel, a);
    // half the page on each axis is margin: all of it right of and above the image
    const std::array<double, 4> erwartet{0, 1, 1, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(dok.Kopf.RandErw[i], erwartet[i], 1e-12) << i;
    // the image link keeps its place on the image
    EXPECT_NEAR(dok.Objekte[0].Kx, 0.25, 1e-12);
    EXPECT_NEAR(dok.Objekte[0].Ky, 0.75, 1e-12);

    // out-of-range values are clamped
    a = BasisbildWerte(dok);
    // A size of 400 is held at 150 and an alignment of -5 at 0; with ObjekteTransformieren false
    // the objects stay where they are this time.
    a.Groesse = 400;
    a.AusrichtungX = -5;
    a.ObjekteTransformieren = false;
    BasisbildAendern(stapel, a);
    EXPECT_EQ(dok.Kopf.BildGroesse, 150);
    EXPECT_EQ(dok.Kopf.BildPosX, 0);
}
