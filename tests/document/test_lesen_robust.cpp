// Damaged and hostile files: the readers must refuse them without crashing,
// hanging or allocating without bound. A fixed seed keeps every run the same;
// the libFuzzer target under fuzz/ explores further.

#include "document/DokumentDatei.h"
#include "testhilfen/Fixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

using namespace kalumo;
using test::Roh;

namespace {

// Results go into the caller's DateiInhalt when one is given, otherwise into a local that is
// dropped, so callers wanting only the status can leave it out; bilderNurPruefen switches pictures
// from decoding to a structure check.
LeseErgebnis lesen(const QByteArray &daten, bool bilderNurPruefen = false, DateiInhalt *inhalt = nullptr)
{
    QBuffer b;
    b.setData(daten);
    b.open(QIODevice::ReadOnly);
    DateiInhalt d;
    LeseOptionen optionen;
    optionen.BilderNurPruefen = bilderNurPruefen;
    return DokumentStromLesen(b, inhalt ? *inhalt : d, optionen);
}

// Parses only the header into a discarded HeaderDataTyp, to show whether header reading alone
// refuses the bytes.
LeseErgebnis kopfLesen(const QByteArray &daten)
{
    QBuffer b;
    b.setData(daten);
    b.open(QIODevice::ReadOnly);
    HeaderDataTyp k;
    return KopfStromLesen(b, k);
}

// A document that uses every block: table, column colours, objects with images.
QByteArray reichesDokument(int dokTyp)
{
    Dokument dok;
    NeuesDokument(dok);
    dok.Basisbild = test::Farbbild(16, 12, QColor(10, 200, 30));
    dok.Kopf.DokTyp = dokTyp;
    dok.Kopf.DokUnterTyp = subTabelle;
    dok.Kopf.titel = "Robust";
    dok.Kopf.LueckenTabelle[0][1] = {"Bild", test::Farbbild(3, 3, Qt::red), 2, "id", "link", 20, 0, 0};
    dok.Kopf.KreuzGitter[2][3] = "#W1";
    dok.Kopf.ABLogo = test::Farbbild(4, 2, Qt::blue);
    // Each of the five object types gets its own image, the picture-answer subtype and two answer
    // images, so every per-object picture block is written.
    for (int typ : {0, 2, 6, 20, 21}) {
        const int i = ObjektHinzufuegen(dok, typ, 1, "Zeile 1\r\nZeile 2", 0, 0, 0.5, 0.5, -1);
        ObjDataTyp &o = dok.Objekte[size_t(i)];
        o.Bild = test::Farbbild(5, 5, Qt::yellow);
        o.Untertyp = kMCBildantworten;
        o.AntwortAnz = 2;
        o.BildAntw[0] = o.BildAntw[1] = test::Farbbild(2, 2, Qt::cyan);
    }
    return test::Geschrieben(dok);
}

} // namespace

TEST(LesenRobust, JedeAbgeschnitteneDateiWirdAbgelehnt)
{
    for (int typ : {dokCluster, dokKreuzwortraetsel}) {
        const QByteArray gut = reichesDokument(typ);
        // The whole file must pass in both modes first; otherwise the refusals below would prove
        // nothing.
        ASSERT_TRUE(lesen(gut).ok());
        ASSERT_TRUE(lesen(gut, true).ok());
        // Every prefix up to 600 bytes is tried, then every seventh length; since n stays below
        // gut.size(), the complete file is never among them, and each prefix must fail in both
        // modes.
        for (qsizetype n = 0; n < gut.size(); n += (n < 600 ? 1 : 7)) {
            ASSERT_FALSE(lesen(gut.left(n)).ok()) << "length " << n;
            ASSERT_FALSE(lesen(gut.left(n), true).ok()) << "length " << n << ", pictures checked only";
        }
    }
}

TEST(LesenRobust, UnsinnigeLaengenUndAnzahlen)
{
    struct Fall { const char *name; QByteArray daten; };
    // Each case starts from the same six texts, with only the second one varying, and appends its
    // damaged field right after them.
    auto kopf = [](const char *schluessel) {
        Roh r;
        r.Text("KAL-2.24").Text(schluessel).Text("1.00").Text("").Text("").Text("");
        return r;
    };
    Roh riesigerText;
    // A length near 2^31 with no bytes behind it; reading it must fail instead of allocating that
    // much.
    riesigerText.Text("KAL-2.24").Text("|").Int(0x7FFFFFF0);
    Roh negativerText;
    negativerText.Text("KAL-2.24").Text("|").Int(-5);
    Roh vieleObjekte = kopf("|");
    // 0x7FFFFFFF objects are claimed but no object data follows.
    vieleObjekte.Int(0x7FFFFFFF);
    Roh negativeObjekte = kopf("|");
    negativeObjekte.Int(-1);
    Roh nanPosition = kopf("|");
    nanPosition.Int(1).Double(std::nan("")).Double(0).Double(0).Double(0).Text("x");
    // With this key, four doubles, an int and a PNG follow the texts; the first double is set to
    // 1e9 here and to -3 in the next case.
    Roh riesigeSeite = kopf("|HD-RandErw|");
    riesigeSeite.Double(1e9).Double(0).Double(0).Double(0).Int(0).Png(test::Farbbild(2, 2, Qt::white));
    Roh negativeSeite = kopf("|HD-RandErw|");
    negativeSeite.Double(-3).Double(0).Double(0).Double(0).Int(0).Png(test::Farbbild(2, 2, Qt::white));
    // Zero objects and then nothing, or 64 bytes that are not a PNG, where the base picture is
    // expected.
    Roh ohneBasisbild = kopf("|");
    ohneBasisbild.Int(0);
    Roh keinPng = kopf("|");
    keinPng.Int(0).Bytes(QByteArray(64, 'P'));

    const Fall faelle[] = {
        {"Text länger als die Datei", riesigerText.Daten()},
        {"negative Textlänge", negativerText.Daten()},
        {"2^31 Objekte", vieleObjekte.Daten()},
        {"negative Objektanzahl", negativeObjekte.Daten()},
        {"NaN als Position", nanPosition.Daten()},
        {"Seite eine Milliarde mal breiter", riesigeSeite.Daten()},
        {"Seite negativ breit", negativeSeite.Daten()},
        {"ohne Basisbild", ohneBasisbild.Daten()},
        {"Basisbild kein PNG", keinPng.Daten()},
    };
    for (const Fall &f : faelle) {
        // Each case must end in exactly Beschaedigt, not merely in some failure, in both modes.
        EXPECT_EQ(lesen(f.daten).Status, LeseStatus::Beschaedigt) << f.name;
        EXPECT_EQ(lesen(f.daten, true).Status, LeseStatus::Beschaedigt) << f.name << ", pictures checked only";
    }
    // Only this case goes to the header reader, as its damage lies in the header's own texts.
    EXPECT_FALSE(kopfLesen(riesigerText.Daten()).ok());
}

TEST(LesenRobust, ZufaelligVeraenderteDateienStuerzenNichtAb)
{
    // 4000 mutated files; a file the reader accepts must also write and read back
    std::mt19937 zufall(20261210);
    const QByteArray vorlagen[] = {reichesDokument(dokCluster), reichesDokument(dokKreuzwortraetsel),
                                   reichesDokument(dokLueckentext), test::MinimaleDatei("RUV-1.01", 3)};
    int angenommen = 0;
    for (int runde = 0; runde < 4000; ++runde) {
        // The rounds cycle through the four templates, each mutated 1 to 4 times.
        QByteArray d = vorlagen[runde % 4];
        const int aenderungen = 1 + int(zufall() % 4);
        for (int a = 0; a < aenderungen; ++a) {
            // A truncation at position 0 can empty d; the break below then ends the loop before
            // the modulo by its size could divide by zero.
            const qsizetype pos = qsizetype(zufall() % quint32(d.size()));
            switch (zufall() % 5) {
            // The cases flip one bit, set a random byte, set up to four bytes to extremes, cut the
            // file, or insert 0 to 8 copies of one random byte.
            case 0: d[pos] = char(d[pos] ^ (1 << (zufall() % 8))); break;
            case 1: d[pos] = char(zufall()); break;
            case 2: // an int-sized field set to an extreme value
                for (int i = 0; i < 4 && pos + i < d.size(); ++i)
                    d[pos + i] = char((zufall() % 2) ? 0xFF : 0x7F);
                break;
            case 3: d.truncate(pos); break;
            case 4: d.insert(pos, QByteArray(int(zufall() % 9), char(zufall()))); break;
            }
            if (d.isEmpty())
                break;
        }
        const LeseErgebnis e = lesen(d);
        // Its result is ignored; the header reader only has to return.
        kopfLesen(d);
        // the check of the pictures' structure passes whatever the decoding
        // reader reads, with the same page
        DateiInhalt geprueft;
        // Runs on every mutated file, but the assertion only goes one way: a file the decoding
        // reader accepts must also pass the structure check.
        const bool strukturOk = lesen(d, true, &geprueft).ok();
        if (!e.ok())
            continue;
        ASSERT_TRUE(strukturOk) << "round " << runde;
        ++angenommen;
        QBuffer b;
        b.setData(d);
        b.open(QIODevice::ReadOnly);
        DateiInhalt inhalt;
        // lesen() drops what it read, so the file is read again here to keep the content for
        // comparing and rewriting.
        ASSERT_TRUE(DokumentStromLesen(b, inhalt).ok());
        EXPECT_EQ(geprueft.Objekte.size(), inhalt.Objekte.size());
        EXPECT_EQ(geprueft.Kopf.SeitRatioBreite, inhalt.Kopf.SeitRatioBreite);
        EXPECT_EQ(geprueft.Kopf.SeitRatioHoehe, inhalt.Kopf.SeitRatioHoehe);
        // A document rebuilt from the content read is written out, and that file must read back in
        // turn.
        Dokument dok;
        dok.Kopf = inhalt.Kopf;
        dok.Objekte = inhalt.Objekte;
        dok.Basisbild = inhalt.Basisbild;
        ASSERT_TRUE(lesen(test::Geschrieben(dok)).ok()) << "round " << runde;
    }
    // mutations in texts and numbers leave many files readable; the count shows the test reaches the end
    EXPECT_GT(angenommen, 0);
}
