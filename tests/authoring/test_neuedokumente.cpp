// New documents of every kind of "Neues Dokument anlegen" (saved, read back,
// laid out) and the base image commands: inserting, deleting, the dialog's
// values as the renderer reads them, each undone to the exact bytes.

#include "authoring/NeueDokumente.h"
#include "document/DokumentDateien.h"
#include "learnview/Lernansicht.h"
#include "learnview/Seitenlayouts.h"
#include "learnview/TextLayouts.h"
#include "testhilfen/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// True when red, green and blue each differ by at most toleranz (12 by default); alpha is not
// compared. For example (30, 90, 200) against (38, 85, 210) passes, so JPEG loss and smoothed
// edges do not fail a check.
bool farbeNahe(QColor a, QColor b, int toleranz = 12)
{
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz
           && std::abs(a.blue() - b.blue()) <= toleranz;
}

// Serialises a copy, so comparing bytes before and after an undo leaves the document under test as
// it is.
QByteArray bytes(const Dokument &dok)
{
    Dokument kopie = dok;
    return test::Geschrieben(kopie);
}

// An image page with every kind the object editor makes (the image link too).
Dokument bildseite()
{
    // An image-caption document of subtype subLueckentext. Ratio kind 0 is set before
    // SeiteAnwenden, so the page takes the shape of the 300×200 blue picture; the later tests
    // expect that size again after deleting.
    Dokument dok;
    NeuesDokumentAnlegen(dok, {dokBildbeschriftung, subLueckentext}, QStringLiteral("Arial"));
    dok.Basisbild = test::Farbbild(300, 200, QColor(30, 90, 200));
    dok.Kopf.SeitenverhaeltnisArt = 0;
    SeiteAnwenden(dok, false);
    // Goes over every type constant from objAbfrageBeschriftung to objBildLink, so the loop
    // depends on their order. objAbfrageLuecke is skipped; in the other tests gap objects come
    // from the text layout.
    for (int typ = objAbfrageBeschriftung; typ <= objBildLink; ++typ) {
        if (typ == objAbfrageLuecke)
            continue;
        // The position grows with the type so the objects do not coincide; type 2, for example,
        // sits at (0.3, 0.3).
        const int i = ObjektHinzufuegen(dok, typ, ebeneTexteUndBilder, QStringLiteral("Objekt %1").arg(typ), 0, 1,
                                        0.1 + 0.1 * typ, 0.2 + 0.05 * typ, -1);
        ObjDataTyp &o = dok.Objekte[size_t(i)];
        // Marked as not generated, unlike the layout objects the first test expects. Each object
        // gets a line that starts at (0.05, 0.9).
        o.Generiert = false;
        o.Sline = 1;
        o.Sx = 0.05;
        o.Sy = 0.9;
        // Only types from objAbfrageBild upward get an 8×6 red picture, which again depends on the
        // order of the constants.
        if (typ >= objAbfrageBild)
            o.Bild = test::Farbbild(8, 6, Qt::red);
    }
    // Cleared so the tests can see that a command sets the flag and that undo clears it again.
    dok.Kopf.Geaendert = false;
    return dok;
}

} // namespace

// Each entry of Neudokumentarten gets a fresh document, a save, a read-back and a layout; the
// trace names the kind on failure.
TEST(NeueDokumente, JedeArtWirdGespeichertGelesenUndAngeordnet)
{
    QTemporaryDir ordner;
    SkriptMeldungen meldungen;
    EinfacheDokumentDienste dienste(meldungen);
    for (const Neudokumentart &art : Neudokumentarten()) {
        SCOPED_TRACE(DokTypName(art.DokTyp, art.DokUnterTyp).toStdString());
        Dokument dok;
        // A stale file name and three leftover objects show that creating a document resets both.
        dok.Kopf.Dateiname = QStringLiteral("/irgendwo/alt.kal");
        dok.Objekte.resize(3); // whatever the document had before goes
        NeuesDokumentAnlegen(dok, art, QStringLiteral("Arial"));
        // The old file name moves to ZuvorAngezeigtesDokument, and the new document has none of
        // its own.
        EXPECT_EQ(dok.ZuvorAngezeigtesDokument, QStringLiteral("/irgendwo/alt.kal"));
        EXPECT_TRUE(dok.Kopf.Dateiname.isEmpty());
        EXPECT_FALSE(dok.Kopf.Geaendert);
        EXPECT_EQ(dok.Kopf.DokTyp, art.DokTyp);
        EXPECT_EQ(dok.Kopf.DokUnterTyp, art.DokUnterTyp);
        EXPECT_EQ(dok.Kopf.EinrueckRand, StandardEinrueckRand(art.DokTyp));
        EXPECT_EQ(dok.Kopf.vers, QStringLiteral("1.00"));
        EXPECT_EQ(dok.Kopf.LueckenTabelleZeilen, 5);
        // the white page of the preset ratio 10:7 fills the page
        EXPECT_EQ(dok.Basisbild.size(), QSize(kNeueSeiteBreite, 700));
        for (double r : dok.Kopf.RandErw)
            EXPECT_NEAR(r, 0.0, 1e-9);
        for (const ObjDataTyp &o : dok.Objekte)
            EXPECT_TRUE(o.Generiert) << o.Typ; // only what the layout made

        // The file name is built from type and subtype, so each kind writes its own file in the
        // temporary folder.
        const QString pfad = ordner.filePath(QStringLiteral("neu%1-%2.kal").arg(art.DokTyp).arg(art.DokUnterTyp));
        ASSERT_TRUE(DokumentSchreiben(dok, dienste, pfad, true));
        Dokument gelesen;
        // When reading fails, the collected script messages are printed.
        ASSERT_TRUE(DokumentLesen(gelesen, dienste, pfad, true)) << meldungen.Texte().join('\n').toStdString();
        EXPECT_EQ(gelesen.Kopf.DokTyp, art.DokTyp);
        EXPECT_EQ(gelesen.Kopf.DokUnterTyp, art.DokUnterTyp);
        EXPECT_EQ(gelesen.Kopf.EinrueckRand, StandardEinrueckRand(art.DokTyp));
        EXPECT_EQ(gelesen.Basisbild.size(), dok.Basisbild.size());
        EXPECT_EQ(SeitenartVon(gelesen.Kopf), SeitenartVon(dok.Kopf));

        // the page lays out and draws: white where the page is empty
        Lernansicht lv(gelesen);
        // The text layouts must be hooked in before TextLayoutsNeuAufbauen, and RebuildView comes
        // last, so PageBitmap exists for the checks.
        lv.Haken = &StandardTextLayouts();
        lv.Ansichtsgroesse = QSize(700, 500);
        TextLayoutsNeuAufbauen(lv);
        lv.RebuildView();
        ASSERT_FALSE(lv.PageBitmap.isNull());
        EXPECT_GT(lv.PageBitmap.width(), 100);
        // Samples two pixels in and three up from the bottom-left corner of the background; a new
        // document has no picture there, only the white page.
        EXPECT_TRUE(farbeNahe(lv.BackgroundBitmap.pixelColor(2, lv.BackgroundBitmap.height() - 3), Qt::white));
    }
    // Checked once after all kinds: no kind may leave a message while it is written or read.
    EXPECT_TRUE(meldungen.Texte().isEmpty()) << meldungen.Texte().join('\n').toStdString();
}

TEST(NeueDokumente, SeitenverhaeltnisDerVorgabe)
{
    struct Fall
    {
        SeitenVorgaben Vorgabe;
        QSize Bild;
    };
    // Each case gives the three preset fields and the expected picture size. The width is 1000 in
    // every case, so 10:12 gives 1200 and kind 0 with 4:3 gives 750. A zero width falls back to
    // 10:7, and 1:9999 stops at 4000.
    const Fall faelle[] = {
        {{1, 10, 7}, {1000, 700}},
        {{1, 10, 12}, {1000, 1200}},
        {{0, 4, 3}, {1000, 750}},
        {{1, 0, 7}, {1000, 700}},     // no valid ratio: 10:7
        {{1, 1, 9999}, {1000, 4000}}, // an absurd ratio stays a page one can see
    };
    for (const Fall &f : faelle) {
        Dokument dok;
        dok.Vorgaben = f.Vorgabe;
        NeuesDokumentAnlegen(dok, {dokLueckentext, subCTest}, QStringLiteral("Arial"));
        EXPECT_EQ(dok.Basisbild.size(), f.Bild);
        // The kind is copied from the preset as it stands, even when its ratio is replaced.
        EXPECT_EQ(dok.Kopf.SeitenverhaeltnisArt, f.Vorgabe.SeitenverhaeltnisArt);
    }
}

TEST(Basisbildbefehle, EinfuegenUndLoeschenWerdenExaktRueckgaengig)
{
    Dokument dok = bildseite();
    Bearbeitungsstapel stapel(dok);
    const QByteArray vorher = bytes(dok);
    // Objects are copied so that Kx can be compared after a picture of another ratio is inserted.
    const std::vector<ObjDataTyp> objekte = dok.Objekte;

    // a picture of another ratio: the objects keep their place on the page
    ASSERT_TRUE(BasisbildEinsetzen(stapel, test::Farbbild(100, 400, Qt::green)));
    EXPECT_EQ(dok.Basisbild.size(), QSize(100, 400));
    EXPECT_TRUE(dok.Kopf.Geaendert);
    for (size_t i = 0; i < objekte.size(); ++i)
        EXPECT_EQ(dok.Objekte[i].Kx, objekte[i].Kx);
    stapel.Rueckgaengig();
    // Undo restores the exact serialised bytes and clears the changed flag together.
    EXPECT_EQ(bytes(dok), vorher);
    EXPECT_FALSE(dok.Kopf.Geaendert);
    // A null image is refused and pushes no step; the stack, already undone, stays empty.
    EXPECT_FALSE(BasisbildEinsetzen(stapel, QImage())); // nothing to insert
    EXPECT_FALSE(stapel.KannRueckgaengig());

    // deleting leaves a white picture of the same size, the page unchanged
    const auto rand = dok.Kopf.RandErw;
    ASSERT_TRUE(BasisbildEntfernen(stapel));
    EXPECT_EQ(dok.Basisbild.size(), QSize(300, 200));
    EXPECT_TRUE(farbeNahe(dok.Basisbild.pixelColor(150, 100), Qt::white));
    EXPECT_EQ(dok.Kopf.RandErw, rand);
    stapel.Rueckgaengig();
    EXPECT_EQ(bytes(dok), vorher);
    // Redo applies the deletion again and brings back the white picture.
    stapel.Wiederherstellen();
    EXPECT_TRUE(farbeNahe(dok.Basisbild.pixelColor(150, 100), Qt::white));
}

TEST(Basisbildbefehle, HalbeGroesseLinksUntenWieDerRendererSieZeichnet)
{
    Dokument dok = bildseite();
    dok.Objekte.clear();
    dok.Kopf.HtgdCol = 0x00FFFF; // yellow as 0x00BBGGRR
    Bearbeitungsstapel stapel(dok);
    const QByteArray vorher = bytes(dok);
    // Starts from the current dialog values (BasisbildWerte). Size 50 with alignment x 0 and y 100
    // asks for a half-size picture at the bottom left.
    BasisbildAenderung a = BasisbildWerte(dok);
    a.Groesse = 50;
    a.AusrichtungX = 0;
    a.AusrichtungY = 100;
    Seitenneuaufbau neuaufbau(QStringLiteral("Arial"));
    ASSERT_TRUE(BasisbildWerteAnwenden(stapel, a, &neuaufbau));
    // Two entries at 1 widen the page by one picture size in two directions, doubling width and
    // height; the other two entries stay 0.
    const std::array<double, 4> erwartet{0, 1, 1, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(dok.Kopf.RandErw[i], erwartet[i], 1e-12) << i;

    // the page is twice as wide and high; the picture fills its bottom-left quarter
    Lernansicht lv(dok);
    QImage seite;
    // The page is composed at 600×400 and scale 1.0, which is twice the 300×200 picture.
    lv.ComposePage(seite, QSize(600, 400), 1.0);
    ASSERT_EQ(seite.size(), QSize(600, 400));
    const QColor bild(30, 90, 200), hintergrund(255, 255, 0);
    // Points with x < 300 and y > 200 lie in the bottom-left quarter and must show the picture.
    // (150, 100) is in the top-left quarter and (450, 300) in the bottom-right; both must show the
    // HtgdCol background.
    EXPECT_TRUE(farbeNahe(seite.pixelColor(150, 300), bild));
    EXPECT_TRUE(farbeNahe(seite.pixelColor(10, 390), bild));
    EXPECT_TRUE(farbeNahe(seite.pixelColor(150, 100), hintergrund));
    EXPECT_TRUE(farbeNahe(seite.pixelColor(450, 300), hintergrund));

    stapel.Rueckgaengig();
    EXPECT_EQ(bytes(dok), vorher);
}

TEST(Basisbildbefehle, TextseiteWirdMitDemBildNeuAngeordnet)
{
    Dokument dok;
    NeuesDokumentAnlegen(dok, {dokLueckentext, subLueckentext}, QStringLiteral("Arial"));
    // The two <<…>> markers become the two gap objects counted below.
    dok.Kopf.lueckentext = QStringLiteral("Der <<Rhein>> fließt in die <<Nordsee>>.");
    TextLayoutsNeuAufbauen(dok);
    dok.Kopf.Geaendert = false;
    // Copies the gap objects in document order; the lambda is called again after each command, so
    // it always reads the current state.
    auto luecken = [&dok] {
        std::vector<ObjDataTyp> l;
        for (const ObjDataTyp &o : dok.Objekte)
            if (o.Typ == objAbfrageLuecke)
                l.push_back(o);
        return l;
    };
    const std::vector<ObjDataTyp> vorher = luecken();
    ASSERT_EQ(vorher.size(), 2u);
    Bearbeitungsstapel stapel(dok);
    // a tall picture on a page of its own ratio: the text wraps anew
    dok.Kopf.SeitenverhaeltnisArt = 0;
    Seitenneuaufbau neuaufbau(QStringLiteral("Arial"));
    // With a Seitenneuaufbau passed in, inserting the picture also lays the text out again.
    ASSERT_TRUE(BasisbildEinsetzen(stapel, test::Farbbild(300, 900, Qt::white), &neuaufbau));
    const std::vector<ObjDataTyp> nachher = luecken();
    ASSERT_EQ(nachher.size(), 2u);
    // Either coordinate of the second gap may move for the check to pass.
    EXPECT_TRUE(nachher[1].Kx != vorher[1].Kx || nachher[1].Ky != vorher[1].Ky);
    stapel.Rueckgaengig();
    EXPECT_EQ(luecken()[1].Kx, vorher[1].Kx);
    EXPECT_EQ(luecken()[1].Ky, vorher[1].Ky);
}

TEST(Bilddateien, LesbarUndKaputt)
{
    QTemporaryDir ordner;
    const QImage bild = test::Farbbild(40, 30, QColor(10, 200, 30));
    struct Fall
    {
        const char *Name;
        const char *Format;
    };
    // The last case writes PNG data under a .bmp name, so BilddateiLesen must recognise the format
    // from the contents.
    for (const Fall &f : {Fall{"bild.png", "PNG"}, Fall{"bild.jpg", "JPEG"}, Fall{"bild.bmp", "BMP"},
                          Fall{"falsche-endung.bmp", "PNG"}}) {
        SCOPED_TRACE(f.Name);
        const QString pfad = ordner.filePath(QString::fromLatin1(f.Name));
        ASSERT_TRUE(bild.save(pfad, f.Format));
        const QImage gelesen = BilddateiLesen(pfad);
        ASSERT_EQ(gelesen.size(), QSize(40, 30));
        // The centre pixel is compared within tolerance, because the JPEG case is lossy.
        EXPECT_TRUE(farbeNahe(gelesen.pixelColor(20, 15), QColor(10, 200, 30)));
    }
    // Four contents that are not a readable picture; the last one is empty.
    const QByteArray kaputt[] = {QByteArray("kein Bild"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                 QByteArray("BM\x10\0\0\0", 6), QByteArray()};
    int n = 0;
    for (const QByteArray &inhalt : kaputt) {
        // n is raised while building the name, so the << n on a failure shows a case number
        // counted from 1.
        const QString pfad = ordner.filePath(QStringLiteral("kaputt%1.png").arg(n++));
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
        d.close();
        QString fehler;
        // Each broken file must give a null image and a non-empty error text.
        EXPECT_TRUE(BilddateiLesen(pfad, &fehler).isNull()) << n;
        EXPECT_FALSE(fehler.isEmpty()) << n;
    }
    QString fehler;
    // A file that does not exist fails in the same way.
    EXPECT_TRUE(BilddateiLesen(ordner.filePath(QStringLiteral("fehlt.png")), &fehler).isNull());
    EXPECT_FALSE(fehler.isEmpty());
}
