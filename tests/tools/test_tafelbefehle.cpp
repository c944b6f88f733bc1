// kalumo-tool sheet: the sheets of the sheet menu as PNG files, with the
// defaults, the clamping note and the refusals of its contract.

#include "Werkzeuglauf.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <set>

using namespace kalumo::test;

namespace {

// Collects each distinct colour of the image. OR-ing 0xFF000000 makes alpha opaque, so only the
// RGB part is compared.
std::set<QRgb> Farben(const QImage &b)
{
    std::set<QRgb> f;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            f.insert(b.pixel(x, y) | 0xFF000000u);
    return f;
}

} // namespace

// Each kind with no options must give a 1024 x 700 image. leer must be plain white, and every
// other kind exactly white plus the grey 0xB8B8B8, so no third colour, such as a blended edge, may
// appear.
TEST(TafelWerkzeug, JedeBlattartMitIhrenVorgaben)
{
    QTemporaryDir tmp;
    for (const char *art : {"leer", "linien", "kariert", "rautiert57", "rautiert59", "notenlinien", "lineatur1",
                            "lineatur2", "lineatur3", "lineatur4", "tabelle"}) {
        SCOPED_TRACE(art);
        const QString aus = tmp.path() + "/" + art + ".png";
        const Lauf l = werkzeug({"sheet", art, aus});
        ASSERT_EQ(l.code, 0) << l.fehler.constData();
        const QImage b(aus);
        ASSERT_EQ(b.size(), QSize(1024, 700));
        const std::set<QRgb> f = Farben(b);
        if (QLatin1String(art) == QLatin1String("leer"))
            EXPECT_EQ(f, std::set<QRgb>({0xFFFFFFFF}));
        else
            EXPECT_EQ(f, std::set<QRgb>({0xFFFFFFFF, 0xFFB8B8B8}));
    }
    // "linien" with the default 25 on 700: d = 28, the first line at y = 27
    const QImage b(tmp.path() + "/linien.png");
    EXPECT_EQ(b.pixel(0, 27), 0xFFB8B8B8);
    // The second line lies at y = 55 = 2 × 28 − 1 and reaches the last column, x = 1023; the white
    // row 28 shows the first line is one pixel thick.
    EXPECT_EQ(b.pixel(1023, 55), 0xFFB8B8B8);
    EXPECT_EQ(b.pixel(0, 28), 0xFFFFFFFF);
    // the table with its 5 % margins: x0 = round(51.2) = 51, y0 = 35
    const QImage t(tmp.path() + "/tabelle.png");
    EXPECT_EQ(t.pixel(51, 35), 0xFFB8B8B8);
    // One pixel left of x0 is still background, so the table begins exactly at the rounded margin.
    EXPECT_EQ(t.pixel(50, 35), 0xFFFFFFFF);
}

TEST(TafelWerkzeug, OptionenUndBegrenzung)
{
    QTemporaryDir tmp;
    const QString aus = tmp.path() + "/k.png";
    // Line and background colours are given as six hex digits; with valid options nothing is
    // written to standard error.
    Lauf l = werkzeug({"sheet", "kariert", aus, "--n", "20", "--width", "870", "--height", "600", "--line",
                       "ff0000", "--background", "004000"});
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    QImage b(aus);
    ASSERT_EQ(b.size(), QSize(870, 600));
    EXPECT_EQ(b.pixel(30, 5), 0xFFFF0000);
    EXPECT_EQ(b.pixel(31, 5), 0xFF004000);
    EXPECT_TRUE(l.fehler.isEmpty());

    // N beyond the kind's range is clamped as the "frei..." dialog clamps it, with a note
    l = werkzeug({"sheet", "notenlinien", aus, "--n", "500"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(l.fehler.contains("20")) << l.fehler.constData();

    // This is two rows, one column and no margins on 101 x 51. Lines must lie at the top-left
    // corner and along y = 25 between the rows, while y = 24 stays white.
    l = werkzeug({"sheet", "tabelle", aus, "--rows", "2", "--columns", "1", "--margins", "0,0,0,0", "--width",
                  "101", "--height", "51"});
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    b = QImage(aus);
    EXPECT_EQ(b.pixel(0, 0), 0xFFB8B8B8);
    EXPECT_EQ(b.pixel(50, 25), 0xFFB8B8B8);
    EXPECT_EQ(b.pixel(50, 24), 0xFFFFFFFF);
}

// Each wrong call must exit 2 with a message and leave no x.png. The file is checked after every
// case, so any case that wrote it would show there.
TEST(TafelWerkzeug, FalscheAngabenSchreibenNichts)
{
    QTemporaryDir tmp;
    const QString aus = tmp.path() + "/x.png";
    const QList<QStringList> faelle = {
        {"sheet", "gepunktet", aus},
        {"sheet", "linien", aus, "--width", "0"},
        {"sheet", "linien", aus, "--height", "10001"},
        {"sheet", "linien", aus, "--width", "abc"},
        {"sheet", "linien", aus, "--line", "12345"},
        {"sheet", "linien", aus, "--background", "GGGGGG"},
        {"sheet", "linien", aus, "--unbekannt", "1"},
        {"sheet", "linien"},
    };
    for (const QStringList &f : faelle) {
        SCOPED_TRACE(f.join(' ').toStdString());
        const Lauf l = werkzeug(f);
        EXPECT_EQ(l.code, 2);
        EXPECT_FALSE(l.fehler.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(aus));
    }
    // a folder that does not exist: the write error, exit 1
    const Lauf l = werkzeug({"sheet", "leer", tmp.path() + "/fehlt/x.png"});
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(QString::fromUtf8(l.fehler).contains("Datei konnte nicht erstellt werden")) << l.fehler.constData();
}
