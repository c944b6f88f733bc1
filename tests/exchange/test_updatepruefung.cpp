// The update check: dotted versions, the reply of the version text, the
// background check that only ever speaks up for a newer version.

#include "Skriptserver.h"

#include "exchange/Updatepruefung.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;
using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

// Versions compare part by part as numbers: "0.10" is newer than "0.9" since 10 > 9, "2" is older
// than "10", and missing parts count as 0, so "0.1" equals "0.1.0".
TEST(Updatepruefung, VersionenAlsPunktzahlen)
{
    struct Fall
    {
        const char *a, *b;
        int erwartet;
    };
    const Fall faelle[] = {
        {"0.1", "0.1", 0},   {"0.10", "0.9", 1},  {"1.0", "0.99.99", 1}, {"0.1", "0.1.0", 0},
        {"0.1", "0.1.1", -1}, {"2", "10", -1},    {"1.2.3", "1.2.3", 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(VersionenVergleichen(QString::fromLatin1(f.a), QString::fromLatin1(f.b)), f.erwartet) << f.a << " " << f.b;

    // A trailing newline is accepted. Equal or older versions, empty text, markup, a "v" prefix,
    // empty parts, a trailing dot and an oversized part all report nothing.
    EXPECT_TRUE(NeuereVersionGemeldet("0.2.1\n", QStringLiteral("0.1")));
    EXPECT_TRUE(NeuereVersionGemeldet("0.10", QStringLiteral("0.9")));
    for (const char *keine : {"0.1\n", "0.0.9", "", "<html>0.9</html>", "v1.0", "1..2", "1.2.", "99999999999.1"})
        EXPECT_FALSE(NeuereVersionGemeldet(keine, QStringLiteral("0.1"))) << keine;
    // The text starts with a newer version but is too long in total, so it is rejected.
    EXPECT_FALSE(NeuereVersionGemeldet("9.9\n" + QByteArray(2000, ' '), QStringLiteral("0.1")));
}

// Cases: newer, equal, an error status with a newer text, text that is no version, and no answer
// at all; only the first may report.
TEST(Updatepruefung, ImHintergrundUndStillBeiFehlern)
{
    struct Fall
    {
        SkriptAntwort antwort;
        bool neuer;
    };
    const std::vector<Fall> faelle = {
        {SkriptAntwort::Text("9.0.0\n"), true},
        {SkriptAntwort::Text("0.1\n"), false},
        {SkriptAntwort{"9.0\n", 404, false, {}}, false},
        {SkriptAntwort::Text("Wartungsarbeiten"), false},
        {SkriptAntwort::Nie(), false},
    };
    for (const Fall &f : faelle) {
        Skriptserver server([&](const EmpfangeneAnfrage &) { return f.antwort; });
        Updatepruefung p;
        bool gemeldet = false;
        QElapsedTimer uhr;
        uhr.start();
        p.Starten(server.Adresse("/version.txt"), {}, QStringLiteral("0.1"), [&] { gemeldet = true; }, 300);
        // Starten returns at once; the answer arrives later through the event loop.
        EXPECT_LT(uhr.elapsed(), 200);   // never waits for the answer
        EXPECT_TRUE(p.Laeuft());
        QEventLoop schleife;
        QTimer::singleShot(1500, &schleife, &QEventLoop::quit);
        QTimer takt;
        // Polls every 10 ms and leaves the loop as soon as the check has finished; the 1500 ms
        // timer bounds the wait, also for the server that never answers.
        QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
            if (!p.Laeuft())
                schleife.quit();
        });
        takt.start(10);
        schleife.exec();
        EXPECT_FALSE(p.Laeuft());
        EXPECT_EQ(gemeldet, f.neuer) << f.antwort.Koerper.constData();
        // Each check sends exactly one GET, the same for every case.
        ASSERT_EQ(server.Anfragen().size(), 1u);
        EXPECT_EQ(server.Anfragen()[0].Methode, "GET");
    }
    // no address configured: nothing starts
    Updatepruefung p;
    // With an empty address no check starts and the callback is never set running.
    p.Starten(QString(), {}, QStringLiteral("0.1"), [] {});
    EXPECT_FALSE(p.Laeuft());
}
