// The gallery window driven like a user: pages, folders, clicks on tiles,
// the colour button, "Verwalten...", and the e-mail options dialog.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of both windows for a look by eye.

#include "peripheral/TEMailVersandForm.h"
#include "peripheral/TGalerieForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// With KALUMO_BILDSCHIRMFOTOS unset or empty nothing is written, so ordinary runs leave no files
// behind.
void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// A picture with a coloured disc on transparency, so tiles can be told apart.
void bild(const QString &pfad, const QColor &farbe, QSize groesse = QSize(300, 200))
{
    // Creates the parent folders first, so nested names such as "tiere/katze.jpg" can be saved.
    QDir().mkpath(QFileInfo(pfad).path());
    QImage b(groesse, QImage::Format_ARGB32);
    // Everything outside the disc stays transparent, so corner pixels of a tile show the
    // background colour that the tests check.
    b.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(farbe);
        p.setPen(Qt::NoPen);
        // The disc is inset by 10 pixels on every side: in a 100 x 100 picture, pixel (2, 2) stays
        // transparent while (50, 50) is the disc colour.
        p.drawEllipse(QRect(QPoint(0, 0), groesse).adjusted(10, 10, -10, -10));
    }
    // JPEG keeps no alpha, so such pictures are converted to RGB32 first; a failing ASSERT here
    // only leaves this helper, and the calling test goes on.
    const bool jpeg = pfad.endsWith(QLatin1String(".jpg"));
    ASSERT_TRUE(jpeg ? b.convertToFormat(QImage::Format_RGB32).save(pfad, "JPEG", 90) : b.save(pfad));
}

// The scripted helpers are declared before form, so they are built before it and destroyed after
// the form that was given pointers to them.
struct Galerie
{
    QTemporaryDir dir;
    SkriptMeldungen meldungen;
    SkriptDateioeffner oeffner;
    SkriptFarbwahl farbwahl;
    TGalerieForm form;

    // Wires the scripted helpers in before any Zeigen, so questions, path openings and colour
    // choices go through them.
    Galerie()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateioeffnerSetzen(&oeffner);
        form.FarbwahlSetzen(&farbwahl);
    }
    // The root sits one level below the temporary folder, so dir.filePath("fehlt") names a sibling
    // that does not exist.
    QString wurzel() const { return dir.path() + QStringLiteral("/bildergalerie"); }
    QString pfad(const QString &rel) const { return wurzel() + u'/' + rel; }
    void zeigen() { form.Zeigen(wurzel()); }
    void warten()
    {
        // The macro keeps the event loop running while it polls, so the worker results can arrive;
        // it gives up after 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(form.GeladeneBilder(), form.ErwarteteBilder(), 10000);
        // One more pass of the event loop, so that events still queued after the counts match are
        // handled before the pixels are read.
        QApplication::processEvents();
    }
    // k is a tile index from 0 to kGalerieSeite - 1, and p is in pixmap coordinates, which are 160
    // x 160 per the geometry check.
    QColor pixel(int k, QPoint p) const { return form.Bild(k)->pixmap().toImage().pixelColor(p); }
    // Returns the first visible tile whose title matches, or -1; hidden titles are skipped, so
    // tiles past the end of a short page never count.
    int kachelMit(const QString &titel) const
    {
        for (int k = 0; k < kGalerieSeite; ++k)
            if (form.Titel(k)->isVisible() && form.Titel(k)->text() == titel)
                return k;
        return -1;
    }
};

// The strip colour the tests check is the Window colour of the title label's palette.
QColor streifen(QLabel *l)
{
    return l->palette().color(QPalette::Window);
}

} // namespace

TEST(GalerieFenster, ZeigtWurzelOrdnerUndBilderSeitenweise)
{
    Galerie g;
    // Colours repeat every six pictures; motiv00 is red, and because the folder takes tile 0,
    // motiv00 lands on tile 1.
    const QColor farben[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan, Qt::darkYellow};
    for (int i = 0; i < 11; ++i)
        bild(g.pfad(QStringLiteral("motiv%1.png").arg(i, 2, 10, QLatin1Char('0'))), farben[i % 6]);
    bild(g.pfad("tiere/katze.jpg"), Qt::darkGreen);
    {
        QFile d(g.pfad("zz_kaputt.png"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The "zz_" name sorts after every picture, which makes it the 13th entry and the only
        // tile on page 2.
        d.write("\x89PNG\r\n\x1a\n kaputt");
    }
    g.zeigen();
    EXPECT_TRUE(g.form.isVisible());
    EXPECT_EQ(g.form.windowTitle(), "Bildergalerie");
    // Only the window type bits are compared; the hint flags are masked out and checked on their
    // own on the next line.
    EXPECT_EQ(g.form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(g.form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(g.form.SuchenKnopf()->isDefault());

    // 1 folder + 11 pictures + 1 broken file = 13 entries
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 12 von 13");
    EXPECT_FALSE(g.form.ZurueckKnopf()->isEnabled());
    EXPECT_TRUE(g.form.VorwaertsKnopf()->isEnabled());
    EXPECT_EQ(g.form.Titel(0)->text(), "tiere");
    // Four tiles per row, 168 pixels apart horizontally and 188 vertically from an origin of 16.
    // Tile 5 is row 1, column 1: x = 16 + 168, the image top is 16 + 188 = 204, and the 19-high
    // title starts at 365, right under the 160-high image.
    EXPECT_EQ(g.form.Bild(0)->geometry(), QRect(16, 16, 160, 160));
    EXPECT_EQ(g.form.Titel(5)->geometry(), QRect(16 + 168, 188 * 2 - 11, 160, 19));
    g.warten();
    // 11 expected previews: the 12 entries of page 1 minus the folder tile; the broken file is on
    // page 2.
    EXPECT_EQ(g.form.ErwarteteBilder(), 11);
    // tile 1 shows a red disc centred on white (300 x 200 scaled to 160 x 107)
    EXPECT_EQ(g.pixel(1, QPoint(80, 80)).rgb(), QColor(Qt::red).rgb());
    // 300 x 200 scaled to 160 x 107 leaves about 26 rows above the picture, so row 5 is
    // background.
    EXPECT_EQ(g.pixel(1, QPoint(80, 5)).rgb(), QColor(Qt::white).rgb());
    foto(g.form, "galerie.png");

    g.form.VorwaertsKnopf()->click();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 13 bis 13 von 13");
    EXPECT_TRUE(g.form.ZurueckKnopf()->isEnabled());
    EXPECT_FALSE(g.form.VorwaertsKnopf()->isEnabled());
    EXPECT_EQ(g.form.Titel(0)->text(), "zz_kaputt.png");
    EXPECT_TRUE(g.form.Titel(0)->isVisible());
    EXPECT_FALSE(g.form.Titel(1)->isVisible());
    g.warten();
    // the broken picture leaves its tile empty
    EXPECT_EQ(g.pixel(0, QPoint(80, 80)).rgb(), QColor(Qt::white).rgb());
    EXPECT_TRUE(g.meldungen.Gezeigt().empty());
    g.form.ZurueckKnopf()->click();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 12 von 13");

    // into the folder, where ".." leads back
    QTest::mouseClick(g.form.Bild(0), Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 2 von 2");
    EXPECT_EQ(g.form.Titel(0)->text(), "..");
    EXPECT_EQ(g.form.Titel(1)->text(), "katze.jpg");
    // A click on the title navigates just like a click on the image.
    QTest::mouseClick(g.form.Titel(0), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 12 von 13");
    EXPECT_EQ(g.form.Titel(0)->text(), "tiere");

    // a missing root
    g.form.Zeigen(g.dir.filePath("fehlt"));
    // A missing root still gives a page text, with no entries and hidden tiles.
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 0 von 0");
    EXPECT_FALSE(g.form.Titel(0)->isVisible());
}

TEST(GalerieFenster, KlicksLegenBildOderPfadInDieZwischenablage)
{
    Galerie g;
    bild(g.pfad("ball.png"), Qt::red, QSize(100, 100));
    // The queued answer is what the scripted colour chooser returns on the next click.
    g.farbwahl.Antworten.push_back(qRgb(0, 0, 255));
    g.zeigen();
    g.form.FarbKnopf()->click();
    EXPECT_EQ(g.form.Hintergrund(), QColor(0, 0, 255));
    EXPECT_EQ(g.farbwahl.LetzterTitel, "Hintergrundfarbe");
    g.warten();
    // The 100 x 100 picture is drawn unscaled and centred, (160 - 100) / 2 = 30, so (30, 30) is
    // its corner pixel: transparent, hence blue.
    EXPECT_EQ(g.pixel(0, QPoint(30, 30)).rgb(), QColor(0, 0, 255).rgb());   // the corner of the tile

    // right button: the path, and the strip turns green until released
    QApplication::clipboard()->clear();
    QTest::mousePress(g.form.Bild(0), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(QApplication::clipboard()->text(), g.pfad("ball.png"));
    // The right button puts only the path on the clipboard, with no image data.
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_EQ(streifen(g.form.Titel(0)), QColor(85, 204, 85));
    QTest::mouseRelease(g.form.Bild(0), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(streifen(g.form.Titel(0)), QColor(Qt::white));

    // left button: the picture with its transparency on the background colour
    QTest::mousePress(g.form.Titel(0), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(streifen(g.form.Titel(0)), QColor(255, 199, 60));
    QTest::mouseRelease(g.form.Titel(0), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(streifen(g.form.Titel(0)), QColor(Qt::white));
    // The clipboard is read after the release and keeps the picture's own 100 x 100 size.
    const QImage ablage = QApplication::clipboard()->image();
    ASSERT_EQ(ablage.size(), QSize(100, 100));
    // (2, 2) lies outside the inset disc, so the background colour fills the transparency.
    EXPECT_EQ(ablage.pixelColor(2, 2).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(ablage.pixelColor(50, 50).rgb(), QColor(Qt::red).rgb());
}

TEST(GalerieFenster, SuchenAlleAnzeigenUndVerwalten)
{
    Galerie g;
    bild(g.pfad("Haus.png"), Qt::red);
    bild(g.pfad("Hausboot.png"), Qt::blue);
    bild(g.pfad("orte/haus.jpg"), Qt::green);
    g.zeigen();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 3 von 3");

    // "haus" is found inside Haus.png, Hausboot.png and orte/haus.jpg, so there are 3 hits and the
    // folder orte is not among them.
    QTest::keyClicks(g.form.Suchfeld(), "haus");
    g.form.SuchenKnopf()->click();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 3 von 3");
    EXPECT_EQ(g.kachelMit("orte"), -1);
    // The whole-name search drops Hausboot.png and leaves 2 hits.
    g.form.GanzerNameCheck()->setChecked(true);
    g.form.SuchenKnopf()->click();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 2 von 2");
    EXPECT_EQ(g.kachelMit("Hausboot.png"), -1);
    // "Alle" lists the root again: two pictures and the folder orte.
    g.form.AlleKnopf()->click();
    EXPECT_EQ(g.form.Seitentext()->text(), "Objekte 1 bis 3 von 3");

    // every showing starts again: the field empty, the root listed
    g.zeigen();
    EXPECT_TRUE(g.form.Suchfeld()->text().isEmpty());

    QTest::mouseClick(g.form.Bild(g.kachelMit("orte")), Qt::LeftButton, {}, QPoint(80, 80));
    // Verwalten is expected to hand the current folder, with its trailing slash, to the opener.
    g.form.VerwaltenKnopf()->click();
    EXPECT_EQ(g.oeffner.Aufrufe, QStringList{"oeffnen:" + g.pfad("orte/")});
    // The opener now reports failure, which the form must answer with one error message naming the
    // path without the slash.
    g.oeffner.Erfolg = false;
    g.form.VerwaltenKnopf()->click();
    ASSERT_EQ(g.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(g.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    EXPECT_EQ(g.meldungen.Gezeigt()[0].Text, "Der Pfad \"" + g.pfad("orte") + "\" kann nicht geöffnet werden.");

    g.form.SchliessenKnopf()->click();
    EXPECT_FALSE(g.form.isVisible());
}

TEST(EMailVersandFenster, OptionenUndAbbrechen)
{
    TEMailVersandForm f;
    EXPECT_EQ(f.windowTitle(), "Dokument per E-Mail versenden");
    // a setup folder with the zip only: the exe option is offered disabled
    QTemporaryDir setup;
    {
        // Only the zip file lies in the setup folder, so the exe option must be offered disabled.
        QFile zip(setup.filePath(QString::fromLatin1(kSetupZip)));
        ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    }
    // The driver stands in for the user: the test expects Ausfuehren to hand it the dialog and to
    // return the option confirmed there.
    f.FahrerSetzen([](TEMailVersandForm &d) {
        EXPECT_TRUE(d.Option(Versandoption::NurDokument)->isChecked());
        EXPECT_FALSE(d.Option(Versandoption::MitSetupExe)->isEnabled());
        EXPECT_TRUE(d.Option(Versandoption::MitSetupZip)->isEnabled());
        foto(d, "email-optionen.png");
        d.Option(Versandoption::MitSetupZip)->click();
        d.OkKnopf()->click();
    });
    EXPECT_EQ(f.Ausfuehren(setup.path()), Versandoption::MitSetupZip);
    // the last choice is kept while it can go, else the document alone
    f.FahrerSetzen([](TEMailVersandForm &d) { d.OkKnopf()->click(); });
    EXPECT_EQ(f.Ausfuehren(setup.path()), Versandoption::MitSetupZip);
    // With the setup folder missing, the zip choice cannot go, so the dialog falls back to the
    // document alone.
    EXPECT_EQ(f.Ausfuehren(setup.filePath("fehlt")), Versandoption::NurDokument);
    f.FahrerSetzen([](TEMailVersandForm &d) { d.AbbrechenKnopf()->click(); });
    // Cancel and Escape both end the dialog with no choice.
    EXPECT_EQ(f.Ausfuehren(setup.path()), std::nullopt);
    f.FahrerSetzen([](TEMailVersandForm &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(f.Ausfuehren(setup.path()), std::nullopt);
}
