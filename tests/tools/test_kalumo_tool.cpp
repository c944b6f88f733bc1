// kalumo-tool as scripts use it: exit codes, JSON on stdout, messages on stderr.

#include <QDir>
#include <QFile>
#include <QImage>

#include "DokumentJson.h"
#include "document/DokumentDatei.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Werkzeuglauf.h"

using namespace kalumo::test;

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Lists the example documents in name order; the generator test compares this list with the folder
// the generator writes.
QStringList beispiele()
{
    QStringList l;
    const QDir d(QStringLiteral(KALUMO_BEISPIELE));
    for (const QString &n : d.entryList({"*.kal"}, QDir::Files, QDir::Name))
        l << d.filePath(n);
    return l;
}

QJsonObject json(const QByteArray &text)
{
    // Value-initialised, so error reads NoError unless parsing actually fails.
    QJsonParseError fehler{};
    const QJsonDocument d = QJsonDocument::fromJson(text, &fehler);
    // A parse error is recorded but does not stop the test; the caller goes on with an empty
    // object, and its own key checks then fail.
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    return d.object();
}

// Every picture a document holds, by the name of its field; the pictures are
// taken out, so that the rest of the document can be compared as JSON.
std::vector<std::pair<QString, QImage>> BilderHerausnehmen(kalumo::DateiInhalt &d)
{
    // The names follow a fixed walk (logo, gap table row by row, each object's picture and answer
    // pictures, base picture). Two documents of the same shape therefore give lists whose entries
    // pair up by index.
    std::vector<std::pair<QString, QImage>> bilder;
    auto nehmen = [&](const QString &name, QImage &bild) {
        bilder.emplace_back(name, bild);
        // Clearing the field after copying keeps the picture out of the JSON comparison, so
        // pictures are judged only by the tolerance in BildUnterschied.
        bild = QImage();
    };
    nehmen("header.ABLogo", d.Kopf.ABLogo);
    for (size_t r = 0; r < d.Kopf.LueckenTabelle.size(); ++r)
        for (size_t c = 0; c < d.Kopf.LueckenTabelle[r].size(); ++c)
            nehmen(QString("header.LueckenTabelle[%1][%2].Bild").arg(r).arg(c), d.Kopf.LueckenTabelle[r][c].Bild);
    for (size_t i = 0; i < d.Objekte.size(); ++i) {
        nehmen(QString("objects[%1].Bild").arg(i), d.Objekte[i].Bild);
        for (size_t j = 0; j < d.Objekte[i].BildAntw.size(); ++j)
            nehmen(QString("objects[%1].BildAntw[%2]").arg(i).arg(j), d.Objekte[i].BildAntw[j]);
    }
    nehmen("Basisbild", d.Basisbild);
    return bilder;
}

// The differences between two JSON values, one line per field ("objects[2].Cap: ...").
void JsonVergleichen(const QJsonValue &a, const QJsonValue &b, const QString &pfad, QStringList &unterschiede)
{
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        // The union of both key sets, so a key present on only one side is still visited: value()
        // gives an undefined value there, and it is reported as differing.
        QStringList schluessel = x.keys() + y.keys();
        schluessel.removeDuplicates();
        for (const QString &k : schluessel)
            JsonVergleichen(x.value(k), y.value(k), pfad.isEmpty() ? k : pfad + "." + k, unterschiede);
        return;
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        // Lists of different lengths are reported once with both counts, not element by element.
        if (x.size() != y.size()) {
            unterschiede << QString("%1: %2 entries instead of %3").arg(pfad).arg(x.size()).arg(y.size());
            return;
        }
        for (qsizetype i = 0; i < x.size(); ++i)
            JsonVergleichen(x[i], y[i], QString("%1[%2]").arg(pfad).arg(i), unterschiede);
        return;
    }
    // positions computed with the mathematics library may differ in the
    // last bits between processors
    if (a.isDouble() && b.isDouble()
        && std::abs(a.toDouble() - b.toDouble()) <= 1e-9 * std::max({1.0, std::abs(a.toDouble()), std::abs(b.toDouble())}))
        return;
    if (a != b) {
        auto text = [](const QJsonValue &v) {
            if (v.isObject())
                return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
            if (v.isArray())
                return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
            // A scalar is serialised by wrapping it in a one-element array and then cutting off
            // the brackets, so a string keeps its quotes: "Blüte" rather than Blüte.
            return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        };
        // The line reads path, then the new value, then the old one, as in objects[0].Cap: "Blüte"
        // instead of "Blatt".
        unterschiede << QString("%1: %2 instead of %3").arg(pfad, text(a), text(b));
    }
}

// Two pictures drawn with antialiasing on different processors differ a
// little at the edges of shapes and letters: a pixel counts as different
// only when one channel (premultiplied) differs by more than kKanalToleranz,
// and at most kAnteilToleranz of the pixels may differ.
constexpr int kKanalToleranz = 8;
// One percent of all pixels: 200 of a 200 x 100 picture.
constexpr double kAnteilToleranz = 0.01;

QString BildUnterschied(const QImage &neu, const QImage &alt)
{
    // Exactly one side is null: one document has a picture where the other has none.
    if (neu.isNull() != alt.isNull())
        return neu.isNull() ? QString("no picture instead of one") : QString("a picture instead of none");
    // Both sides null means the same state: no picture on either side.
    if (neu.isNull())
        return {};
    if (neu.size() != alt.size())
        return QString("%1 x %2 pixels instead of %3 x %4")
            .arg(neu.width()).arg(neu.height()).arg(alt.width()).arg(alt.height());
    // Comparing premultiplied values makes fully transparent pixels equal whatever colour they
    // store, since alpha 0 zeroes every channel.
    const QImage a = neu.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = alt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 abweichend = 0;
    int groesste = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // A pixel's distance is its largest single-channel difference, so a change in one
            // channel alone still counts.
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            groesste = std::max(groesste, d);
            abweichend += d > kKanalToleranz;
        }
    }
    // The sizes are equal and neither image is null here, so the divisor is positive; the qint64
    // product cannot overflow for large pictures.
    const double anteil = double(abweichend) / (qint64(a.width()) * a.height());
    if (anteil <= kAnteilToleranz)
        return {};
    // groesste is the largest channel difference seen, reported to show how far apart the worst
    // pixel was.
    return QString("%1 % of the pixels differ by more than %2 (up to %3)")
        .arg(anteil * 100, 0, 'f', 2).arg(kKanalToleranz).arg(groesste);
}

// What differs between two document files, one line per field; empty when
// they hold the same document (pictures within the tolerance above).
QStringList DokumentUnterschiede(const QString &neu, const QString &alt)
{
    // Index 0 holds the new file and index 1 the old; the order decides which value appears before
    // "instead of" in each line.
    kalumo::DateiInhalt inhalt[2];
    const QString pfade[2] = {neu, alt};
    for (int i = 0; i < 2; ++i) {
        QFile f(pfade[i]);
        if (!f.open(QIODevice::ReadOnly))
            return {pfade[i] + ": cannot be opened"};
        const kalumo::LeseErgebnis e = kalumo::DokumentStromLesen(f, inhalt[i]);
        if (!e.ok())
            return {pfade[i] + ": " + e.Grund};
    }
    const auto bilderNeu = BilderHerausnehmen(inhalt[0]);
    const auto bilderAlt = BilderHerausnehmen(inhalt[1]);
    QStringList unterschiede;
    // The pictures were taken out above, so this compares only the remaining fields of both
    // documents.
    JsonVergleichen(json(kalumo::DateiInhaltJson(inhalt[0]).Text()), json(kalumo::DateiInhaltJson(inhalt[1]).Text()),
                    QString(), unterschiede);
    // Only as many pictures as both lists share are paired; a difference in how many objects exist
    // already appears in the JSON comparison.
    for (size_t i = 0; i < bilderNeu.size() && i < bilderAlt.size(); ++i) {
        const QString u = BildUnterschied(bilderNeu[i].second, bilderAlt[i].second);
        if (!u.isEmpty())
            unterschiede << bilderNeu[i].first + ": " + u;
    }
    return unterschiede;
}

} // namespace

// Checks DokumentUnterschiede on documents written in-process: tiny colour steps and a few edge
// pixels pass, a real spot or a changed caption gives exactly one line naming the field.
TEST(KalumoTool, VergleichDerBeispieleNenntDasFeldUndDuldetKantenglaettung)
{
    // the comparison the next test relies on: it names the field that
    // differs and lets antialiased edges differ a little
    QTemporaryDir ordner;
    kalumo::Dokument dok;
    kalumo::NeuesDokument(dok);
    dok.Basisbild = QImage(200, 100, QImage::Format_RGBA8888);
    dok.Basisbild.fill(Qt::white);
    kalumo::ObjektHinzufuegen(dok, kalumo::objAbfrageBeschriftung, 1, "Blatt", 0, 0, 0.5, 0.5, -1);
    auto schreiben = [&](const QString &name, kalumo::Dokument d) {
        QFile f(ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        kalumo::DokumentStromSchreiben(f, d);
        return ordner.filePath(name);
    };
    const QString original = schreiben("a.kal", dok);

    // another processor: every pixel a step apart, a few edge pixels more
    kalumo::Dokument kanten = dok;
    // (253, 255, 254) against white differs by at most 2 per channel, below the tolerance of 8, so
    // these pixels do not count.
    kanten.Basisbild.fill(QColor(253, 255, 254));
    // 40 gray pixels differ by 65 per channel, but 40 of 20000 is 0.2 %, below the 1 % allowed.
    for (int x = 0; x < 40; ++x)
        kanten.Basisbild.setPixelColor(x * 5, 50, QColor(190, 190, 190));
    kalumo::Dokument fleck = dok; // a real change of the picture
    // A 40 x 20 red spot is 800 of 20000 pixels, 4.00 %, the share the message below must show.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 60; ++x)
            fleck.Basisbild.setPixelColor(x, y, Qt::red);
    kalumo::Dokument text = dok;
    text.Objekte[0].Cap = "Blüte";

    EXPECT_EQ(DokumentUnterschiede(schreiben("kanten.kal", kanten), original), QStringList());
    const QStringList f = DokumentUnterschiede(schreiben("fleck.kal", fleck), original);
    ASSERT_EQ(f.size(), 1) << f.join('\n').toStdString();
    EXPECT_TRUE(f[0].startsWith("Basisbild: 4.00 % of the pixels differ")) << f[0].toStdString();
    const QStringList t = DokumentUnterschiede(schreiben("text.kal", text), original);
    ASSERT_EQ(t.size(), 1) << t.join('\n').toStdString();
    EXPECT_EQ(t[0], QString::fromUtf8("objects[0].Cap: \"Blüte\" instead of \"Blatt\""));
}

// Every example must dump cleanly, with nothing on standard error, and its dump must hold the
// fixed-length lists the file format defines.
TEST(KalumoTool, DumpJedesBeispiels)
{
    const QStringList dateien = beispiele();
    ASSERT_GE(dateien.size(), 3);
    for (const QString &datei : dateien) {
        const Lauf l = werkzeug({"dump", datei});
        ASSERT_EQ(l.code, 0) << datei.toStdString() << l.fehler.toStdString();
        EXPECT_TRUE(l.fehler.isEmpty());
        const QJsonObject o = json(l.aus);
        EXPECT_EQ(o["format"]["magic"].toString(), "KAL-2.24");
        EXPECT_TRUE(o["format"]["keys"].toString().contains("|HD-EinrückRand|"));
        EXPECT_FALSE(o["header"]["titel"].toString().isEmpty());
        EXPECT_EQ(o["header"]["KreuzGitter"].toArray().size(), 30);
        EXPECT_EQ(o["header"]["LueckentabelleSpaltenHtgd"].toArray().size(), 12);
        EXPECT_EQ(o["UebEinst"].toArray().size(), 10);
        EXPECT_EQ(o["Schriftart"].toString(), "Arial");
        // A SHA-256 hash written as hex is 64 characters long.
        EXPECT_EQ(o["Basisbild"]["rgba_sha256"].toString().size(), 64);
        for (const QJsonValue &obj : o["objects"].toArray())
            EXPECT_EQ(obj.toObject()["BildAntw"].toArray().size(), 12);
    }
}

// Checks the raw text, not the parsed object: QJsonObject sorts keys alphabetically, where Sx and
// Tondatei come before Typ, so finding Typ first proves the dump keeps the file's own field order.
TEST(KalumoTool, DumpFolgtDerReihenfolgeDerDatei)
{
    const Lauf l = werkzeug({"dump", QStringLiteral(KALUMO_BEISPIELE) + "/Blütenpflanze.kal"});
    ASSERT_EQ(l.code, 0);
    const qsizetype typ = l.aus.indexOf("\"Typ\"");
    const qsizetype sx = l.aus.indexOf("\"Sx\"");
    const qsizetype tondatei = l.aus.indexOf("\"Tondatei\"");
    EXPECT_TRUE(typ > 0 && typ < sx && sx < tondatei);
    const QJsonObject o = json(l.aus);
    const QJsonArray objekte = o["objects"].toArray();
    ASSERT_FALSE(objekte.isEmpty());
    EXPECT_EQ(objekte[0].toObject()["Cap"].toString(), "Kronblatt");
    EXPECT_EQ(o["header"]["RandErw"].toArray()[2].toDouble(), 0.4);
}

// info prints only the header fields, so a key of the document body such as ABAufgabe or
// LueckenTabelle must not appear.
TEST(KalumoTool, InfoZeigtNurDenKopf)
{
    const QString datei = QStringLiteral(KALUMO_BEISPIELE) + "/Lückentext Rhein.kal";
    const Lauf l = werkzeug({"info", datei});
    ASSERT_EQ(l.code, 0);
    const QJsonObject o = json(l.aus);
    EXPECT_EQ(o["titel"].toString(), "Der Rhein");
    EXPECT_EQ(o["DokTyp"].toInt(), 1);
    EXPECT_FALSE(o.contains("ABAufgabe"));
    EXPECT_FALSE(o.contains("LueckenTabelle"));
}

// library prints the entries' captions, numbered as the expected strings show; a missing folder
// gives exit code 1, a call without a folder gives 2.
TEST(KalumoTool, LibraryListetDieBeispieleWieDasThemenmenue)
{
    const Lauf l = werkzeug({"library", QStringLiteral(KALUMO_BEISPIELE)});
    ASSERT_EQ(l.code, 0);
    const QJsonObject o = json(l.aus);
    const QJsonArray eintraege = o["entries"].toArray();
    EXPECT_EQ(o["count"].toInt(), eintraege.size());
    EXPECT_EQ(o["column_break"].toInt(), -1);
    ASSERT_GE(eintraege.size(), 10);
    EXPECT_EQ(eintraege[0].toObject()["caption"].toString(), "&1:  Aufbau einer Blütenpflanze");
    EXPECT_TRUE(eintraege[9].toObject()["caption"].toString().startsWith("10:  "));
    const Lauf fehlt = werkzeug({"library", QStringLiteral(KALUMO_BEISPIELE) + "/gibt-es-nicht"});
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.fehler.contains("existiert nicht."));
    EXPECT_EQ(werkzeug({"library"}).code, 2);
}

// Exit code 1 means a file was refused; exit code 2 means a wrong call (no command, no file, or an
// unknown command).
TEST(KalumoTool, AbgelehnteDateienUndFalscherAufruf)
{
    QTemporaryDir ordner;
    const QString kaputt = ordner.filePath("kaputt.kal");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nichts als Text");
    }
    const Lauf dump = werkzeug({"dump", kaputt});
    EXPECT_EQ(dump.code, 1);
    EXPECT_TRUE(dump.aus.isEmpty());
    // A refused dump writes two lines to standard error: the reason first, then which file could
    // not be read.
    const QList<QByteArray> zeilen = dump.fehler.trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(QString::fromUtf8(zeilen[0]), "Ungültiges Dateiformat.");
    EXPECT_TRUE(QString::fromUtf8(zeilen[1]).startsWith("Die Datei \"" + kaputt + "\" kann nicht gelesen werden."));

    const Lauf fehlt = werkzeug({"dump", ordner.filePath("fehlt.kal")});
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.fehler.contains("existiert nicht."));

    const Lauf info = werkzeug({"info", kaputt});
    EXPECT_EQ(info.code, 1);
    // info on a broken file fails with exit code 1 but writes nothing to standard error.
    EXPECT_TRUE(info.fehler.isEmpty());

    EXPECT_EQ(werkzeug({}).code, 2);
    EXPECT_EQ(werkzeug({"dump"}).code, 2);
    EXPECT_EQ(werkzeug({"zeichnen", "a", "b", "c"}).code, 2);
}

// resave must give back the same document as its dump shows; for a missing input it must not
// create the output file.
TEST(KalumoTool, ResaveErgibtDasselbeDokument)
{
    QTemporaryDir ordner;
    for (const QString &datei : beispiele()) {
        const QString neu = ordner.filePath("neu.kal");
        ASSERT_EQ(werkzeug({"resave", datei, neu}).code, 0) << datei.toStdString();
        const QJsonObject vorher = json(werkzeug({"dump", datei}).aus);
        const QJsonObject nachher = json(werkzeug({"dump", neu}).aus);
        EXPECT_EQ(vorher, nachher) << datei.toStdString();
    }
    const Lauf l = werkzeug({"resave", ordner.filePath("fehlt.kal"), ordner.filePath("x.kal")});
    EXPECT_EQ(l.code, 1);
    EXPECT_FALSE(QFile::exists(ordner.filePath("x.kal")));
}

TEST(KalumoTool, CheckMeldetJedeDateiInEinerZeile)
{
    QTemporaryDir ordner;
    const QStringList gute = beispiele();
    ASSERT_FALSE(gute.isEmpty());
    const Lauf alleGut = werkzeug(QStringList{"check"} + gute);
    EXPECT_EQ(alleGut.code, 0) << alleGut.fehler.toStdString();
    // check writes one line to standard output for every file named.
    EXPECT_EQ(alleGut.aus.count('\n'), gute.size());

    // a document cut off inside its base image, a file that is no document, a missing one
    QFile quelle(gute.first());
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    const QByteArray bytes = quelle.readAll();
    const QString abgeschnitten = ordner.filePath("abgeschnitten.kal");
    const QString fremd = ordner.filePath("fremd.kal");
    const QString fehlt = ordner.filePath("fehlt.kal");
    // Keeping all but the last 40 bytes cuts the first example off inside its data; the second
    // file holds text that is not a document at all.
    for (const auto &[pfad, inhalt] : {std::pair{abgeschnitten, bytes.left(bytes.size() - 40)},
                                       std::pair{fremd, QByteArray("kein Dokument")}}) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    const Lauf l = werkzeug({"check", gute.first(), abgeschnitten, fremd, fehlt});
    // A single bad file is enough to make check exit with 1; every file still gets its own line.
    EXPECT_EQ(l.code, 1);
    const QList<QByteArray> zeilen = l.aus.trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 4) << l.aus.toStdString();
    struct Erwartet { QString datei; bool ok; QString meldungBeginn; };
    const Erwartet erwartet[] = {
        {gute.first(), true, ""},
        {abgeschnitten, false, "Die Datei \"" + QDir::toNativeSeparators(abgeschnitten) + "\" kann nicht gelesen werden."},
        {fremd, false, "Ungültiges Dateiformat.\nDie Datei"},
        {fehlt, false, "Die Datei \"" + QDir::toNativeSeparators(fehlt) + "\" existiert nicht."},
    };
    for (int i = 0; i < 4; ++i) {
        const QJsonObject o = json(zeilen[i]);
        // keys() returns the keys sorted, so this checks that each line has exactly these three
        // keys and no others.
        EXPECT_EQ(o.keys(), (QStringList{"file", "message", "ok"}));
        EXPECT_EQ(o.value("file").toString(), erwartet[i].datei);
        EXPECT_EQ(o.value("ok").toBool(), erwartet[i].ok) << zeilen[i].toStdString();
        const QString meldung = o.value("message").toString();
        if (erwartet[i].ok)
            EXPECT_TRUE(meldung.isEmpty());
        else
            EXPECT_TRUE(meldung.startsWith(erwartet[i].meldungBeginn)) << meldung.toStdString();
    }
    EXPECT_EQ(werkzeug({"check"}).code, 2);
}

// Runs the examples generator into a temporary folder and requires the same file names and, field
// by field, the same documents as the committed examples.
TEST(KalumoTool, BeispieleSindAufDemStandDesGenerators)
{
    // the committed examples are what the generator writes today
    QTemporaryDir ordner;
    ASSERT_EQ(Starten(QStringLiteral(KALUMO_BEISPIELE_PROGRAMM), {ordner.path()}).code, 0);
    const QStringList neu = QDir(ordner.path()).entryList({"*.kal"}, QDir::Files, QDir::Name);
    QStringList alt;
    for (const QString &p : beispiele())
        alt << QFileInfo(p).fileName();
    EXPECT_EQ(neu, alt);
    for (const QString &name : neu) {
        // pictures drawn with antialiasing are compared within a tolerance
        const QStringList unterschiede
            = DokumentUnterschiede(ordner.filePath(name), QStringLiteral(KALUMO_BEISPIELE) + "/" + name);
        EXPECT_TRUE(unterschiede.isEmpty()) << name.toStdString() << " differs (run scripts/make-examples):\n  "
                                            << unterschiede.mid(0, 20).join("\n  ").toStdString();
    }
}

TEST(KalumoTool, RenderZeigtDieLernansicht)
{
    QTemporaryDir ordner;
    for (const QString &datei : beispiele()) {
        const QString png = ordner.filePath("ansicht.png");
        // The view must fit inside 800 x 600 and fill one of the two directions, which the checks
        // below test.
        const Lauf l = werkzeug({"render", datei, png, "--width", "800", "--height", "600"});
        ASSERT_EQ(l.code, 0) << datei.toStdString() << l.fehler.toStdString();
        const QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        EXPECT_LE(bild.width(), 800);
        EXPECT_LE(bild.height(), 600);
        EXPECT_TRUE(bild.width() == 800 || bild.height() == 600) << "the page fills the view in one direction";
    }
    const QString blume = QStringLiteral(KALUMO_BEISPIELE) + "/Blütenpflanze.kal";
    // covered query fields show the blue cover; uncovered ones do not
    auto blauePixel = [&](const QStringList &extra) {
        const QString png = ordner.filePath("blume.png");
        EXPECT_EQ(werkzeug(QStringList{"render", blume, png} + extra).code, 0);
        const QImage b = QImage(png).convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += b.pixel(x, y) == qRgb(202, 228, 255);
        return n;
    };
    EXPECT_GT(blauePixel({}), 1000);
    EXPECT_EQ(blauePixel({"--uncover"}), 0);
    // A zoom of 130 and a call without an output path are refused as wrong calls with exit code 2;
    // a missing input file gives 1.
    EXPECT_EQ(werkzeug({"render", blume, ordner.filePath("z.png"), "--zoom", "130"}).code, 2);
    EXPECT_EQ(werkzeug({"render", blume}).code, 2);
    EXPECT_EQ(werkzeug({"render", ordner.filePath("fehlt.kal"), ordner.filePath("z.png")}).code, 1);
}

// Builds documents with extreme values in-process; the tool must either render them or refuse them
// with a message, and never hang or crash.
TEST(KalumoTool, FeindseligeDateiWirdGezeichnetOderAbgelehnt)
{
    // extreme values a hand-made file may hold; the view must neither hang nor crash
    QTemporaryDir ordner;
    auto schreiben = [&](const QString &name, QSize basis) {
        kalumo::Dokument dok;
        kalumo::NeuesDokument(dok);
        dok.Basisbild = QImage(basis, QImage::Format_RGBA8888);
        dok.Basisbild.fill(Qt::white);
        for (int i = 0; i < 4; ++i) {
            const int n = kalumo::ObjektHinzufuegen(dok, i % 2 ? kalumo::objAbfrageBeschriftung : kalumo::objInfopunkt,
                                                    1, "Text", 400, 0, 0.5, 0.5, -1);
            kalumo::ObjDataTyp &o = dok.Objekte[size_t(n)];
            o.LinieDicke = 2147483647;
            o.Sline = 1;
            o.Sx = 0.1;
            // -2147483647 - 1 spells INT_MIN: 2147483648 does not fit in an int, so the minimum
            // cannot be written as a single negative literal.
            o.ZIndex = i % 2 ? 2147483647 : -2147483647 - 1;
        }
        QFile f(ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        kalumo::DokumentStromSchreiben(f, dok);
        return ordner.filePath(name);
    };
    const QString schmal = schreiben("schmal.kal", QSize(1, 60000));
    const QString normal = schreiben("normal.kal", QSize(400, 300));
    const Lauf abgelehnt = werkzeug({"render", schmal, ordner.filePath("a.png")});
    // The 1 x 60000 picture is refused when the file is read, so render fails with code 1 and the
    // usual "cannot be read" message.
    EXPECT_EQ(abgelehnt.code, 1); // a picture 60000 pixels high is more than a document may hold
    EXPECT_TRUE(abgelehnt.fehler.contains("kann nicht gelesen werden"));
    // The same extreme objects on a normal-sized picture must render, and the output must be a
    // readable PNG.
    EXPECT_EQ(werkzeug({"render", normal, ordner.filePath("b.png")}).code, 0);
    EXPECT_FALSE(QImage(ordner.filePath("b.png")).isNull());
}
