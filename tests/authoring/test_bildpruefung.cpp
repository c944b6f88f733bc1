// The check of a picture inserted into an editor: unreadable files are
// refused naming the file, pictures above 4000 pixels are offered scaled
// down and kept as they are when the author declines.

#include "authoring/Bildpruefung.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

// Each case queues the answers the check will need, then counts the questions and errors shown.
// Questions must name the 4000 × 4000 limit, and errors must name the full path in quotes.
TEST(Bildpruefung, DateienWerdenGeprueft)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString klein = tmp.filePath("klein.png");
    QImage k(10, 8, QImage::Format_RGB32);
    k.fill(Qt::red);
    ASSERT_TRUE(k.save(klein));
    const QString breit = tmp.filePath("Handyfoto.jpg");
    // The picture is only too wide: scaled to a width of 4000, its height is 300 * 4000 / 4100 =
    // 292.7, cut to 292.
    QImage b(4100, 300, QImage::Format_RGB32);
    b.fill(Qt::blue);
    ASSERT_TRUE(b.save(breit));
    const QString hoch = tmp.filePath("hoch.png");
    // The height is one pixel over: the width becomes 200 * 4000 / 4001 = 199.95, cut to 199.
    QImage h(200, 4001, QImage::Format_RGB32);
    h.fill(Qt::green);
    ASSERT_TRUE(h.save(hoch));
    const QString kaputt = tmp.filePath("kaputt.png");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is named like a picture, but its content does not decode as one.
        f.write("\x89PNG\r\n\x1a\n nicht wirklich ein Bild");
    }
    const QString text = tmp.filePath("brief.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Liebe Eltern,");
    }

    const struct {
        QString pfad;
        std::vector<Antwort> antworten;
        bool gelesen;
        QSize groesse;
        int fragen, fehler;
    } faelle[] = {
        {klein, {}, true, QSize(10, 8), 0, 0},
        {breit, {Antwort::Ja}, true, QSize(4000, 292), 1, 0},
        {breit, {Antwort::Nein}, true, QSize(4100, 300), 1, 0},
        {hoch, {Antwort::Ja}, true, QSize(199, 4000), 1, 0},
        {kaputt, {}, false, {}, 0, 1},
        {text, {}, false, {}, 0, 1},
        {tmp.filePath("fehlt.png"), {}, false, {}, 0, 1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        SkriptMeldungen m;
        for (Antwort a : f.antworten)
            m.AntwortVormerken(a);
        const std::optional<QImage> bild = BildPruefen(f.pfad, m);
        // If the result does not match, the size checks below would be meaningless, so the ASSERT
        // stops the test here.
        ASSERT_EQ(bild.has_value(), f.gelesen);
        if (bild) {
            EXPECT_EQ(bild->size(), f.groesse);
            // Every accepted picture comes back as RGBA8888, whether it was scaled or not.
            EXPECT_EQ(bild->format(), QImage::Format_RGBA8888);
        }
        int fragen = 0, fehler = 0;
        for (const GezeigteMeldung &g : m.Gezeigt()) {
            if (g.Art == MeldungArt::Frage) {
                ++fragen;
                EXPECT_TRUE(g.Text.contains("4000 × 4000")) << g.Text.toStdString();
            }
            if (g.Art == MeldungArt::Fehler) {
                ++fehler;
                EXPECT_TRUE(g.Text.contains("\"" + f.pfad + "\"")) << g.Text.toStdString();
            }
        }
        EXPECT_EQ(fragen, f.fragen);
        EXPECT_EQ(fehler, f.fehler);
    }
}

// A picture passed in directly takes the same path, and the name passed with it stands for the
// source in messages; a null image is refused with exactly one error.
TEST(Bildpruefung, BilderAusDerZwischenablage)
{
    SkriptMeldungen m;
    EXPECT_FALSE(BildPruefen(QImage(), QStringLiteral("Zwischenablage"), m));
    ASSERT_EQ(m.Gezeigt().size(), 1u);
    EXPECT_EQ(m.Gezeigt()[0].Art, MeldungArt::Fehler);

    QImage gross(4500, 4500, QImage::Format_ARGB32);
    gross.fill(Qt::white);
    m.AntwortVormerken(Antwort::Ja);
    const std::optional<QImage> bild = BildPruefen(gross, QStringLiteral("Zwischenablage"), m);
    ASSERT_TRUE(bild);
    // The square 4500 picture is scaled to 4000 × 4000, and the question names the original size.
    EXPECT_EQ(bild->size(), QSize(4000, 4000));
    EXPECT_TRUE(m.Gezeigt().back().Text.contains("4500 × 4500"));
}

// A picture larger than a document can hold (12000 x 9000, 108 million
// pixels) is offered scaled down like any large picture; declined, it is
// refused with one message that says why.
TEST(Bildpruefung, RiesigeBilderWerdenAngeboten)
{
    QTemporaryDir tmp;
    const QString riesig = tmp.filePath("Panorama.png");
    QImage r(12000, 9000, QImage::Format_Mono);   // small in memory and on disk
    r.fill(1);
    ASSERT_TRUE(r.save(riesig));
    {
        SkriptMeldungen m;
        m.AntwortVormerken(Antwort::Ja);
        const std::optional<QImage> bild = BildPruefen(riesig, m);
        ASSERT_TRUE(bild);
        // Scaling by a third turns 12000 × 9000 into 4000 × 3000.
        EXPECT_EQ(bild->size(), QSize(4000, 3000));
        ASSERT_EQ(m.Gezeigt().size(), 1u);
        EXPECT_TRUE(m.Gezeigt()[0].Text.contains("12000 × 9000")) << m.Gezeigt()[0].Text.toStdString();
    }
    {
        SkriptMeldungen m;
        m.AntwortVormerken(Antwort::Nein);
        EXPECT_FALSE(BildPruefen(riesig, m));
        // When the offer is declined, the question is message one and the error refusing the
        // picture is message two.
        ASSERT_EQ(m.Gezeigt().size(), 2u);
        EXPECT_EQ(m.Gezeigt()[1].Art, MeldungArt::Fehler);
        EXPECT_TRUE(m.Gezeigt()[1].Text.contains("zu groß für ein Dokument")) << m.Gezeigt()[1].Text.toStdString();
    }
}
