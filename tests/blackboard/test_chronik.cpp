// The chronicle of a program run: names, entries newest first, thumbnails,
// never replacing a file, the messages when the folder or the file cannot be
// made, deleting the run's files; and reading picture files as sheets.

#include "blackboard/Chronik.h"
#include "platform/Meldungen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kalumo;

namespace {

// A fixed timestamp keeps the expected file names and labels predictable; later tests add seconds
// to it to get other names.
const QDateTime kZeit(QDate(2026, 12, 13), QTime(11, 45, 7));

// ARGB32 filled with one colour, so a pixel read back from the stored file can be compared
// exactly; the default 200 × 100 is the size checked after reading.
QImage Bild(QColor farbe, QSize groesse = QSize(200, 100))
{
    QImage b(groesse, QImage::Format_ARGB32);
    b.fill(farbe);
    return b;
}

// A file that cannot be opened gives an empty array, so a comparison fails instead of the test
// stopping.
QByteArray Inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Chronik, NamenUndBeschriftungen)
{
    // The counter is padded to three digits, and the label shows it the same way with hours and
    // minutes only.
    EXPECT_EQ(ChronikDateiname(kZeit, 1), QStringLiteral("20261213-114507-001.png"));
    EXPECT_EQ(ChronikDateiname(kZeit, 123), QStringLiteral("20261213-114507-123.png"));
    EXPECT_EQ(ChronikBeschriftung(kZeit, 7), QStringLiteral("Nr. 007 - 11:45 Uhr"));
    // The height is fixed at 120 and the width follows the aspect ratio: 1920 × 120 / 1080 ≈ 213.3
    // gives 213, and 1024 × 768 gives exactly 160.
    EXPECT_EQ(ChronikVorschaugroesse(QSize(1920, 1080)), QSize(213, 120));
    EXPECT_EQ(ChronikVorschaugroesse(QSize(1024, 768)), QSize(160, 120));
    EXPECT_EQ(ChronikLoeschenFrage(1, "/c/"),
              QString::fromUtf8("1 Chronik-Screenshot wurde im Ordner /c/ als PNG-Bilddatei abgelegt.\r\n"
                                "Soll diese jetzt gelöscht werden?"));
    // The question switches to plural wording from two files on; both forms use CRLF between the
    // sentences.
    EXPECT_EQ(ChronikLoeschenFrage(2, "/c/"),
              QString::fromUtf8("2 Chronik-Screenshots wurden im Ordner /c/ als PNG-Bilddateien abgelegt.\r\n"
                                "Sollen diese jetzt gelöscht werden?"));
}

TEST(Chronik, ZweimalAblegenGibtZweiEintraegeNeuesteZuerst)
{
    QTemporaryDir tmp;
    // The temporary folder exists, so only the last level is missing and Ablegen has to create it.
    const QString ordner = tmp.path() + "/chronik/"; // one level is made
    Chronik c;
    c.OrdnerSetzen(ordner);
    c.VorschaugroesseSetzen(QSize(160, 120));
    SkriptMeldungen m;
    ASSERT_TRUE(c.Ablegen(Bild(Qt::red), kZeit, m));
    // Sixty seconds later gives a different time part, and the counter moves to 002.
    ASSERT_TRUE(c.Ablegen(Bild(Qt::red), kZeit.addSecs(60), m));
    EXPECT_TRUE(m.Gezeigt().empty());
    EXPECT_EQ(c.Anzahl(), 2);
    ASSERT_EQ(c.Dateien().size(), 2);
    // Dateien keeps the order of saving, oldest first, while Eintraege lists the newest first.
    EXPECT_EQ(c.Dateien()[0], ordner + "20261213-114507-001.png");
    EXPECT_EQ(c.Dateien()[1], ordner + "20261213-114607-002.png");
    ASSERT_EQ(c.Eintraege().size(), size_t(2));
    EXPECT_EQ(c.Eintraege()[0].Text, QStringLiteral("Nr. 002 - 11:46 Uhr"));
    // The newest entry carries Tag 1, the position of its file in Dateien.
    EXPECT_EQ(c.Eintraege()[0].Tag, 1);
    EXPECT_EQ(c.Eintraege()[1].Tag, 0);
    // The thumbnail takes the size set by VorschaugroesseSetzen, not one derived from the 200 ×
    // 100 picture.
    EXPECT_EQ(c.Eintraege()[0].Vorschau.size(), QSize(160, 120));
    // the file holds the picture
    const QImage gelesen = RasterLaden(c.Dateien()[0]);
    ASSERT_EQ(gelesen.size(), QSize(200, 100));
    EXPECT_EQ(QColor(gelesen.pixel(10, 10)), QColor(Qt::red));
    // no temporary files left behind
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 2);

    // Deleting removes the files and also resets the count and the entries.
    c.DateienLoeschen();
    EXPECT_EQ(c.Anzahl(), 0);
    EXPECT_TRUE(c.Eintraege().empty());
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
    // a new count starts at 001 again
    ASSERT_TRUE(c.Ablegen(Bild(Qt::blue), kZeit, m));
    EXPECT_TRUE(c.Dateien()[0].endsWith("-001.png"));
}

TEST(Chronik, EineDateiEinesAnderenLaufsBleibtUnberuehrt)
{
    // another program run wrote the same name in the same second
    QTemporaryDir tmp;
    // The name written here is the one Ablegen would choose first for kZeit with counter 001.
    const QString ordner = tmp.path() + "/";
    {
        QFile f(ordner + "20261213-114507-001.png");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anderer Lauf");
    }
    Chronik c;
    c.OrdnerSetzen(ordner);
    SkriptMeldungen m;
    // Ablegen succeeds despite the clash: it moves the time part on by one second and keeps
    // counter 001, leaving the foreign file intact.
    ASSERT_TRUE(c.Ablegen(Bild(Qt::green), kZeit, m));
    EXPECT_EQ(Inhalt(ordner + "20261213-114507-001.png"), QByteArray("anderer Lauf"));
    EXPECT_EQ(c.Dateien()[0], ordner + "20261213-114508-001.png");
    EXPECT_FALSE(RasterLaden(c.Dateien()[0]).isNull());
}

TEST(Chronik, FehlerLegenNichtsAb)
{
    QTemporaryDir tmp;
    SkriptMeldungen m;
    // two levels missing: the folder cannot be made
    Chronik c;
    // Two levels are missing, but only one level is ever created, so saving has to fail.
    const QString ordner = tmp.path() + "/fehlt/chronik/";
    c.OrdnerSetzen(ordner);
    EXPECT_FALSE(c.Ablegen(Bild(Qt::red), kZeit, m));
    ASSERT_EQ(m.Texte().size(), 1);
    EXPECT_EQ(m.Texte()[0],
              QString::fromUtf8("Verzeichnis für Chronik-Screenshots konnte nicht erstellt werden:\r\n") + ordner);
    EXPECT_EQ(c.Anzahl(), 0);
    EXPECT_TRUE(c.Eintraege().empty());
    // On failure nothing is left behind, not even the outer folder.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/fehlt"));

    // a folder that refuses files: the write error, the count stays
    const QString gesperrt = tmp.path() + "/gesperrt/";
    ASSERT_TRUE(QDir().mkdir(gesperrt));
    // Read and execute only: the folder can be listed but no file created in it.
    QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Chronik d;
    d.OrdnerSetzen(gesperrt);
    m.Leeren();
    const bool ok = d.Ablegen(Bild(Qt::red), kZeit, m);
    // Write permission is restored so QTemporaryDir can remove the folder afterwards.
    QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A user such as root is not stopped by the permissions; /proc then serves as a folder where
    // creating a file fails for everyone.
    if (ok) {
        // permissions do not bind this user: a folder nobody can write into
        d.DateienLoeschen();
        d.OrdnerSetzen(QStringLiteral("/proc/"));
        m.Leeren();
        ASSERT_FALSE(d.Ablegen(Bild(Qt::red), kZeit, m));
    }
    // In both paths exactly one message is shown, and the failed save leaves the count at zero.
    ASSERT_EQ(m.Texte().size(), 1);
    EXPECT_TRUE(m.Texte()[0].startsWith("Datei konnte nicht erstellt werden:\r\n"));
    EXPECT_EQ(d.Anzahl(), 0);
    EXPECT_TRUE(d.Eintraege().empty());
}

TEST(Chronik, BilddateienNachIhrerEndung)
{
    QTemporaryDir tmp;
    QImage halb(20, 10, QImage::Format_ARGB32);
    halb.fill(QColor(0, 0, 255, 128));
    // The upper-case extension checks that the extension is matched without regard to case.
    const QString png = tmp.path() + "/a.PNG";
    ASSERT_TRUE(halb.save(png, "PNG"));
    const QImage p = RasterLaden(png);
    ASSERT_EQ(p.size(), QSize(20, 10));
    // Half-transparent blue has to come back with its alpha, within one step.
    EXPECT_NEAR(qAlpha(p.pixel(3, 3)), 128, 1); // alpha kept
    const QString bmp = tmp.path() + "/b.bmp";
    ASSERT_TRUE(Bild(Qt::yellow, QSize(7, 5)).save(bmp, "BMP"));
    EXPECT_EQ(RasterLaden(bmp).size(), QSize(7, 5));
    const QString jpg = tmp.path() + "/c.jpg";
    // JPEG is lossy, so only the size is checked.
    ASSERT_TRUE(Bild(Qt::white, QSize(16, 16)).save(jpg, "JPEG"));
    EXPECT_EQ(RasterLaden(jpg).size(), QSize(16, 16));
    // a damaged file gives nothing
    const QString kaputt = tmp.path() + "/d.png";
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes start with the PNG signature but hold no valid chunk, so the reader must
        // reject them.
        f.write("\x89PNG\r\n\x1a\nkaputt");
    }
    QString fehler;
    // Passing an error string still gives a null picture; a file that does not exist gives one
    // too.
    EXPECT_TRUE(RasterLaden(kaputt, &fehler).isNull());
    EXPECT_TRUE(RasterLaden(tmp.path() + "/fehlt.bmp").isNull());

    // Only bmp, png and jpg are accepted, in any case; jpeg, gif, no extension, or png followed by
    // another extension are refused.
    for (const char *ja : {"x.bmp", "x.PNG", "/a/b.Jpg"})
        EXPECT_TRUE(BilddateiEndungErlaubt(ja)) << ja;
    for (const char *nein : {"x.jpeg", "x.gif", "x", "x.png.txt"})
        EXPECT_FALSE(BilddateiEndungErlaubt(nein)) << nein;
}
