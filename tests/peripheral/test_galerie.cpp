// The image gallery without its window: listing, search with the umlaut
// pass, the whole-name check, pages of twelve, the 500 question, and the
// pictures of a page decoded on worker threads.

#include "peripheral/Galerie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

void leereDatei(const QString &pfad)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
}

struct Baum
{
    QTemporaryDir dir;
    QString wurzel() const { return dir.path() + QStringLiteral("/galerie"); }
    QString pfad(const QString &rel) const { return wurzel() + u'/' + rel; }
    void datei(const QString &rel) { leereDatei(pfad(rel)); }
    void ordner(const QString &rel) { QDir().mkpath(pfad(rel)); }
};

QStringList titel(const GalerieListe &l)
{
    QStringList t;
    for (const GalerieDataTyp &e : l.Eintraege())
        t << GalerieTitel(e);
    return t;
}

} // namespace

TEST(GalerieListe, DoppelpunktNurUnterhalbDerWurzelUndZurueck)
{
    Baum b;
    b.ordner("tiere/hunde");
    b.ordner("pflanzen");
    b.datei("Sonne.png");
    b.datei("notiz.txt");          // no picture
    b.datei("tiere/katze.JPG");    // the extension in any case
    b.datei("tiere/maus.bmp");
    b.datei("tiere/maus.gif");     // not a gallery format
    SkriptMeldungen m;
    GalerieListe l(m);
    l.WurzelSetzen(b.wurzel());
    l.Auflisten();
    EXPECT_EQ(titel(l), (QStringList{"pflanzen", "tiere", "Sonne.png"}));
    EXPECT_EQ(l.Eintraege()[1].Art, galOrdner);
    EXPECT_EQ(l.Eintraege()[2].Art, galBild);

    l.OrdnerSetzen(l.Eintraege()[1].Pfad);
    l.Auflisten();
    EXPECT_EQ(titel(l), (QStringList{"..", "hunde", "katze.JPG", "maus.bmp"}));
    EXPECT_EQ(l.Eintraege()[0].Art, galOrdner);

    // ".." leads back to the root, where it is not listed again
    l.OrdnerSetzen(l.Eintraege()[0].Pfad);
    l.Auflisten();
    EXPECT_EQ(l.Ordner(), QDir(b.wurzel()).absolutePath() + u'/');
    EXPECT_EQ(titel(l), (QStringList{"pflanzen", "tiere", "Sonne.png"}));
    EXPECT_TRUE(m.Gezeigt().empty());
}

TEST(GalerieListe, FehlendeWurzelZeigtNichts)
{
    SkriptMeldungen m;
    GalerieListe l(m);
    l.WurzelSetzen(QStringLiteral("/gibt/es/nicht/galerie"));
    l.Auflisten();
    EXPECT_EQ(l.Anzahl(), 0);
    EXPECT_EQ(l.Seitentext(), "Objekte 1 bis 0 von 0");
    EXPECT_FALSE(l.ZurueckMoeglich());
    EXPECT_FALSE(l.VorwaertsMoeglich());
    l.Auflisten(QStringLiteral("haus"));
    EXPECT_EQ(l.Anzahl(), 0);
}

TEST(GalerieListe, DreizehnBilderSindZweiSeiten)
{
    Baum b;
    for (int i = 1; i <= 13; ++i)
        b.datei(QStringLiteral("bild%1.png").arg(i, 2, 10, QLatin1Char('0')));
    SkriptMeldungen m;
    GalerieListe l(m);
    l.WurzelSetzen(b.wurzel());
    l.Auflisten();
    ASSERT_EQ(l.Anzahl(), 13);
    EXPECT_EQ(l.Seitentext(), "Objekte 1 bis 12 von 13");
    EXPECT_FALSE(l.ZurueckMoeglich());
    EXPECT_TRUE(l.VorwaertsMoeglich());
    EXPECT_NE(l.Kachel(11), nullptr);
    l.Vorwaerts();
    EXPECT_EQ(l.Seitentext(), "Objekte 13 bis 13 von 13");
    EXPECT_TRUE(l.ZurueckMoeglich());
    EXPECT_FALSE(l.VorwaertsMoeglich());
    EXPECT_EQ(GalerieTitel(*l.Kachel(0)), "bild13.png");
    EXPECT_EQ(l.Kachel(1), nullptr);
    l.Vorwaerts();   // nothing follows: the page stays
    EXPECT_EQ(l.Erster(), 12);
    l.Zurueck();
    l.Zurueck();
    EXPECT_EQ(l.Erster(), 0);
}

TEST(GalerieListe, SucheDurchDenGanzenBaum)
{
    Baum b;
    b.datei("Haus.png");
    b.datei("Hausboot.jpg");
    b.datei("Baumhaus.bmp");
    b.datei("Haus.txt");
    b.datei("gebaeude/haus.jpg");
    b.datei("gebaeude/alt/HAUS.bmp");
    b.datei("gebaeude/alt/Scheune.png");
    b.ordner("leer");
    SkriptMeldungen m;
    GalerieListe l(m);
    l.WurzelSetzen(b.wurzel());

    struct Fall { const char *text; bool ganz; QStringList treffer; };
    const Fall faelle[] = {
        // "*haus*": every picture containing the word, in any case, no folders
        {"haus", false, {"Baumhaus.bmp", "Haus.png", "Hausboot.jpg", "haus.jpg", "HAUS.bmp"}},
        // "haus.*": exactly the name with any extension, not longer names
        {"haus", true, {"Haus.png", "haus.jpg", "HAUS.bmp"}},
        {"h?us", true, {"Haus.png", "haus.jpg", "HAUS.bmp"}},
        {"scheune", false, {"Scheune.png"}},
        {"nichts", false, {}},
    };
    for (const Fall &f : faelle) {
        l.Auflisten(QString::fromUtf8(f.text), f.ganz);
        EXPECT_EQ(titel(l), f.treffer) << f.text << " ganz=" << f.ganz;
        for (const GalerieDataTyp &e : l.Eintraege())
            EXPECT_EQ(e.Art, galBild);
    }
    // the search starts from the root even when a folder below was shown
    l.OrdnerSetzen(b.pfad("gebaeude"));
    l.OrdnerSetzen(l.Wurzel());
    l.Auflisten(QStringLiteral("scheune"));
    EXPECT_EQ(titel(l), (QStringList{"Scheune.png"}));
}

TEST(GalerieListe, UmlautsucheFindetBeideSchreibweisen)
{
    Baum b;
    b.datei(QString::fromUtf8("Bär.png"));
    b.datei(QStringLiteral("Baer_braun.jpg"));
    b.datei(QStringLiteral("tiere/eisbaer.bmp"));
    b.datei(QStringLiteral("tiere/Bar.png"));   // neither spelling
    b.datei(QString::fromUtf8("Fuß.png"));
    b.datei(QStringLiteral("Fussball.png"));
    SkriptMeldungen m;
    GalerieListe l(m);
    l.WurzelSetzen(b.wurzel());
    l.Auflisten(QString::fromUtf8("bär"));
    // first pass as written, then the pass with "ae"
    EXPECT_EQ(titel(l), (QStringList{QString::fromUtf8("Bär.png"), "Baer_braun.jpg", "eisbaer.bmp"}));
    l.Auflisten(QString::fromUtf8("fuß"), true);
    EXPECT_EQ(titel(l), (QStringList{QString::fromUtf8("Fuß.png")}));
    l.Auflisten(QString::fromUtf8("fuß"));
    EXPECT_EQ(titel(l), (QStringList{QString::fromUtf8("Fuß.png"), "Fussball.png"}));

    EXPECT_EQ(UmlauteUmschreiben(QString::fromUtf8("ÄÖÜäöüß")), "AEOEUEaeoeuess");
    EXPECT_FALSE(HatUmlaute(QStringLiteral("Baer")));
}

TEST(GalerieListe, FrageNach500TrefferJaBrichtAlles)
{
    Baum b;
    // 510 hits in the first pass, more in the umlaut pass
    for (int i = 0; i < 510; ++i)
        b.datei(QString::fromUtf8("ordner%1/bär%2.png").arg(i / 100).arg(i));
    for (int i = 0; i < 20; ++i)
        b.datei(QStringLiteral("baer%1.png").arg(i));

    {
        SkriptMeldungen m;
        m.AntwortVormerken(Antwort::Ja);
        GalerieListe l(m);
        l.WurzelSetzen(b.wurzel());
        l.Auflisten(QString::fromUtf8("bär"));
        EXPECT_EQ(l.Anzahl(), kGalerieTrefferFrage);
        ASSERT_EQ(m.Gezeigt().size(), 1u);
        EXPECT_EQ(m.Gezeigt()[0].Art, MeldungArt::Frage);
        EXPECT_EQ(m.Gezeigt()[0].Text, GalerieTrefferFrageText());
    }
    {
        SkriptMeldungen m;
        m.AntwortVormerken(Antwort::Nein);
        GalerieListe l(m);
        l.WurzelSetzen(b.wurzel());
        l.Auflisten(QString::fromUtf8("bär"));
        // to the end, the second pass included, asked only once
        EXPECT_EQ(l.Anzahl(), 530);
        EXPECT_EQ(m.Gezeigt().size(), 1u);
    }
    {
        // listing a folder never asks
        SkriptMeldungen m;
        GalerieListe l(m);
        l.WurzelSetzen(b.pfad("ordner0"));
        l.Auflisten();
        EXPECT_EQ(l.Anzahl(), 100);
        EXPECT_TRUE(m.Gezeigt().empty());
    }
}

TEST(GalerieBilder, VorschauPasstEinUndLiegtAufDemHintergrund)
{
    QTemporaryDir dir;
    // a wide, half transparent PNG and a small JPEG
    QImage breit(640, 320, QImage::Format_ARGB32);
    breit.fill(QColor(255, 0, 0, 0));
    for (int y = 0; y < 320; ++y)
        for (int x = 320; x < 640; ++x)
            breit.setPixelColor(x, y, Qt::blue);
    const QString png = dir.filePath("breit.png");
    ASSERT_TRUE(breit.save(png));
    QImage klein(40, 20, QImage::Format_RGB32);
    klein.fill(Qt::green);
    const QString jpg = dir.filePath("klein.jpg");
    ASSERT_TRUE(klein.save(jpg, "JPEG", 95));
    const QString kaputt = dir.filePath("kaputt.jpg");
    {
        QFile d(kaputt);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("\xFF\xD8\xFF\xE0 kein Bild");
    }
    // a PNG with the extension of a JPEG still shows
    const QString falsch = dir.filePath("falsch.jpg");
    ASSERT_TRUE(breit.save(falsch, "PNG"));

    const QColor gelb(255, 255, 0);
    const QImage v = GalerieVorschauLaden(png, gelb);
    ASSERT_EQ(v.size(), QSize(160, 160));
    // scaled to 160 x 80, centred: rows 40 … 119
    EXPECT_EQ(v.pixelColor(40, 80).rgb(), gelb.rgb());     // the transparent half shows the background
    EXPECT_EQ(v.pixelColor(120, 80).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(v.pixelColor(120, 20).rgb(), gelb.rgb());    // above the picture
    const QImage k = GalerieVorschauLaden(jpg, gelb);
    ASSERT_FALSE(k.isNull());
    EXPECT_EQ(k.pixelColor(80, 80).green() > 200 && k.pixelColor(80, 80).red() < 60, true);
    EXPECT_EQ(k.pixelColor(50, 80).rgb(), gelb.rgb());    // centred unscaled: 40 wide from x = 60
    EXPECT_TRUE(GalerieVorschauLaden(kaputt, gelb).isNull());
    EXPECT_FALSE(GalerieVorschauLaden(falsch, gelb).isNull());

    const QImage ganz = GalerieBildMitHintergrund(png, gelb);
    ASSERT_EQ(ganz.size(), QSize(640, 320));
    EXPECT_EQ(ganz.pixelColor(10, 10).rgb(), gelb.rgb());
    EXPECT_EQ(ganz.pixelColor(600, 10).rgb(), QColor(Qt::blue).rgb());
}

TEST(GalerieBilder, NeueSeiteVerwirftSpaeteErgebnisse)
{
    QTemporaryDir dir;
    std::vector<QString> pfade(kGalerieSeite);
    for (int k = 0; k < kGalerieSeite; ++k) {
        QImage b(1200, 900, QImage::Format_RGB32);
        b.fill(QColor(k * 20, 100, 100));
        pfade[size_t(k)] = dir.filePath(QStringLiteral("b%1.jpg").arg(k));
        ASSERT_TRUE(b.save(pfade[size_t(k)], "JPEG", 80));
    }
    pfade[3] = dir.filePath("fehlt.jpg");
    pfade[5].clear();   // a folder tile
    GalerieVorschauen v;
    std::vector<std::pair<quint64, int>> angekommen;
    std::map<int, QImage> bilder;
    v.Fertig = [&](int k, const QImage &bild) {
        angekommen.emplace_back(v.Generation(), k);
        bilder[k] = bild;
    };
    v.Laden(pfade, Qt::white);
    const quint64 zweite = v.Generation() + 1;
    v.Laden(pfade, Qt::white);   // the page again before anything arrived
    v.Abwarten();
    QCoreApplication::processEvents();
    // each tile once, from the second page only; the missing file arrives empty
    EXPECT_EQ(angekommen.size(), size_t(kGalerieSeite - 1));
    for (const auto &[gen, k] : angekommen)
        EXPECT_EQ(gen, zweite);
    EXPECT_TRUE(bilder[3].isNull());
    EXPECT_EQ(bilder.count(5), 0u);
    ASSERT_FALSE(bilder[0].isNull());
    EXPECT_EQ(bilder[0].size(), QSize(160, 160));
}
