// kalumo-tool create: the way back from dump, and what it refuses.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "DokumentAusJson.h"
#include "DokumentJson.h"
#include "Werkzeuglauf.h"
#include "document/DokumentDatei.h"

using namespace kalumo::test;

namespace {

// Lists the example documents in name order, so that every loop over them runs in the same order
// on each run.
QStringList beispiele()
{
    QStringList l;
    // KALUMO_BEISPIELE comes from the build as a string literal naming the examples' folder.
    const QDir d(QStringLiteral(KALUMO_BEISPIELE));
    for (const QString &n : d.entryList({"*.kal"}, QDir::Files, QDir::Name))
        l << d.filePath(n);
    return l;
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    // A file that cannot be opened reads as an empty array, so a comparison with the expected
    // contents fails instead of aborting the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject dumpMitBildern(const QString &datei)
{
    // With --images the dump carries each picture's data, which the create tests need in order to
    // rebuild the pictures.
    const Lauf l = werkzeug({"dump", datei, "--images"});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    // A failed run still returns an object: output that is not JSON parses to an empty object, and
    // the key checks that follow then fail.
    return QJsonDocument::fromJson(l.aus).object();
}

} // namespace

// The round trip dump, create, dump must give back the same JSON and the same bytes for every
// example.
TEST(KalumoToolCreate, DumpCreateDumpGibtJedesBeispielUnveraendertZurueck)
{
    QTemporaryDir ordner;
    const QStringList dateien = beispiele();
    // Requires at least ten examples, so an empty or misplaced examples folder cannot pass the
    // test unnoticed.
    ASSERT_GE(dateien.size(), 10);
    bool mitBild = false;
    for (const QString &datei : dateien) {
        SCOPED_TRACE(datei.toStdString());
        const Lauf vorher = werkzeug({"dump", datei, "--images"});
        ASSERT_EQ(vorher.code, 0) << vorher.fehler.toStdString();
        // Records whether any example carried picture data, so the test proves that pictures
        // survive the round trip and not only text fields.
        mitBild = mitBild || vorher.aus.contains("\"png\": \"");
        const QString json = ordner.filePath("dok.json");
        const QString neu = ordner.filePath("neu.kal");
        // Both paths are reused for every example, so each pass overwrites the previous pass's
        // JSON and output file.
        schreiben(json, vorher.aus);
        const Lauf create = werkzeug({"create", neu, json});
        ASSERT_EQ(create.code, 0) << create.fehler.toStdString();
        // On success create writes nothing to standard output.
        EXPECT_TRUE(create.aus.isEmpty());
        EXPECT_EQ(werkzeug({"dump", neu, "--images"}).aus, vorher.aus);
        // the plain dump (pictures by their hash) is the same too, and the file
        // is the one the program writes
        EXPECT_EQ(werkzeug({"dump", neu}).aus, werkzeug({"dump", datei}).aus);
        // Byte for byte equal: create must write the file exactly as the program itself does, not
        // merely an equivalent document.
        EXPECT_EQ(lesen(neu), lesen(datei));
    }
    EXPECT_TRUE(mitBild) << "no example with a picture";
}

// Keys left out of the JSON fall back to the values create fills in itself, as the dump of the
// result shows.
TEST(KalumoToolCreate, DokumentAusWenigenSchluesselnUndEinerBilddatei)
{
    // a script writes only what it needs; a picture comes from a file beside the JSON
    QTemporaryDir ordner;
    QImage bild(40, 30, QImage::Format_RGBA8888);
    bild.fill(QColor(10, 200, 30));
    ASSERT_TRUE(bild.save(ordner.filePath("grund.png")));
    // The file name in "Basisbild" is resolved against the JSON file's folder, which is why the
    // PNG is saved into the same temporary folder.
    schreiben(ordner.filePath("dok.json"), QString::fromUtf8(R"({
        "header": {"titel": "Blätter", "DokTyp": 0},
        "objects": [{"Typ": 1, "Cap": "Stiel", "Sx": 100, "Sy": 200, "Kx": 300.5, "Ky": 400}],
        "Basisbild": {"file": "grund.png", "width": 40, "height": 30}
    })").toUtf8());
    const Lauf l = werkzeug({"create", ordner.filePath("neu.kal"), ordner.filePath("dok.json")});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonObject o = dumpMitBildern(ordner.filePath("neu.kal"));
    EXPECT_EQ(o["header"]["titel"].toString(), QString::fromUtf8("Blätter"));
    ASSERT_EQ(o["objects"].toArray().size(), 1);
    EXPECT_EQ(o["objects"][0]["Cap"].toString(), "Stiel");
    // A fractional coordinate such as 300.5 must come back unrounded.
    EXPECT_EQ(o["objects"][0]["Kx"].toDouble(), 300.5);
    EXPECT_EQ(o["Basisbild"]["width"].toInt(), 40);
    EXPECT_EQ(o["Basisbild"]["height"].toInt(), 30);

    // from standard input, as a script pipes it
    const Lauf rohr = werkzeug({"create", ordner.filePath("rohr.kal"), "-"},
                               QByteArray(R"({"header": {"titel": "Rohr"}, "objects": []})"));
    // The path "-" makes create read its JSON from the bytes given to the process as standard
    // input.
    ASSERT_EQ(rohr.code, 0) << rohr.fehler.toStdString();
    const QJsonObject r = dumpMitBildern(ordner.filePath("rohr.kal"));
    EXPECT_EQ(r["header"]["titel"].toString(), "Rohr");
}

// Every refused input exits with code 1, leaves standard output empty, starts its message with the
// key at fault, and leaves an existing output file untouched.
TEST(KalumoToolCreate, FehlerNennenDenSchluesselUndLassenDieAusgabeUnberuehrt)
{
    const QString beispiel = QStringLiteral(KALUMO_BEISPIELE) + QString::fromUtf8("/Blütenpflanze.kal");
    const QJsonObject gut = dumpMitBildern(beispiel);
    ASSERT_TRUE(gut["Basisbild"].isObject());
    ASSERT_FALSE(gut["objects"].toArray().isEmpty());

    using Aendern = std::function<void(QJsonObject &)>;
    // Builds an edit that sets one header key; QJsonObject has no in-place nested access, so the
    // header is copied out, changed and written back.
    auto imKopf = [](const QString &s, const QJsonValue &v) {
        return [=](QJsonObject &o) {
            QJsonObject k = o["header"].toObject();
            k[s] = v;
            o["header"] = k;
        };
    };
    // Same copy-out, change, write-back pattern for the first object; the test above checks that
    // objects[0] exists.
    auto imObjekt = [](const QString &s, const QJsonValue &v) {
        return [=](QJsonObject &o) {
            QJsonArray a = o["objects"].toArray();
            QJsonObject e = a[0].toObject();
            e[s] = v;
            a[0] = e;
            o["objects"] = a;
        };
    };
    auto basisbild = [](const QJsonValue &v) { return [=](QJsonObject &o) { o["Basisbild"] = v; }; };
    // A picture with its PNG data removed keeps only its hash, from which create cannot rebuild
    // the picture.
    QJsonObject nurHash = gut["Basisbild"].toObject();
    nurHash.remove("png");
    QJsonObject falscheGroesse = gut["Basisbild"].toObject();
    // The stated width is one more than the PNG's real width, so the data and its description
    // disagree.
    falscheGroesse["width"] = falscheGroesse["width"].toInt() + 1;

    // Each case names itself for SCOPED_TRACE, edits a copy of the good dump, and gives the
    // beginning of the expected message.
    const struct
    {
        const char *name;
        Aendern aendern;
        const char *meldung;
    } faelle[] = {
        {"unbekannter Schlüssel", imKopf("titell", "x"), R"(Unbekannter Schlüssel "header.titell".)"},
        {"oben unbekannt", [](QJsonObject &o) { o["Objekte"] = QJsonArray(); }, R"(Unbekannter Schlüssel "Objekte".)"},
        {"Text statt Zahl", imKopf("DokTyp", "0"), R"("header.DokTyp" muss eine ganze Zahl sein.)"},
        {"Bruch statt ganzer Zahl", imObjekt("Typ", 1.5), R"("objects[0].Typ" muss eine ganze Zahl sein.)"},
        {"Zahl statt Text", imObjekt("Cap", 5), R"("objects[0].Cap" muss ein Text sein.)"},
        {"Liste zu kurz", imKopf("RandErw", QJsonArray{0, 0, 0}),
         R"("header.RandErw" muss eine Liste mit 4 Einträgen sein.)"},
        {"Objekte keine Liste", [](QJsonObject &o) { o["objects"] = QJsonObject(); },
         R"("objects" muss eine Liste sein.)"},
        {"kein Base64", basisbild(QJsonObject{{"png", "@@@@"}}),
         R"(Das Bild "Basisbild" lässt sich nicht lesen: kein gültiges Base64.)"},
        {"kein PNG", basisbild(QJsonObject{{"png", "aGFsbG8gV2VsdA=="}}), R"(Das Bild "Basisbild" lässt sich nicht lesen)"},
        {"Bilddatei fehlt", basisbild(QJsonObject{{"file", "fehlt.png"}}), R"(Das Bild "Basisbild" lässt sich nicht lesen)"},
        {"nur der Hash", basisbild(nurHash), R"(Das Bild "Basisbild" enthält keine Bilddaten)"},
        {"Angaben passen nicht", basisbild(falscheGroesse), R"(Das Bild "Basisbild" passt nicht zu seinen Angaben)"},
        {"UebEinst widerspricht dem Kopf", imKopf("UebEinstSpeichern", gut["UebEinst"][0].toInt() + 1),
         R"("UebEinst[0]" muss gleich "header.UebEinstSpeichern" sein.)"},
    };
    QTemporaryDir ordner;
    const QString aus = ordner.filePath("aus.kal");
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case starts from the unchanged good dump, so exactly one fault is present at a
        // time.
        QJsonObject o = gut;
        f.aendern(o);
        schreiben(ordner.filePath("dok.json"), QJsonDocument(o).toJson());
        // Writing a marker into OUT first shows that a refused create leaves an existing file as
        // it was.
        schreiben(aus, "vorher");
        const Lauf l = werkzeug({"create", aus, ordner.filePath("dok.json")});
        EXPECT_EQ(l.code, 1);
        EXPECT_TRUE(l.aus.isEmpty());
        // Compared as a prefix, because some messages go on with a reason after the part that is
        // checked.
        EXPECT_TRUE(QString::fromUtf8(l.fehler).startsWith(QString::fromUtf8(f.meldung))) << l.fehler.toStdString();
        EXPECT_EQ(lesen(aus), "vorher");
    }
    // not JSON at all, and no OUT left behind where there was none
    schreiben(ordner.filePath("kaputt.json"), "{\"header\": ");
    // Input that ends after "{"header": " is not JSON at all, so the message comes from the parse
    // step.
    const Lauf kaputt = werkzeug({"create", ordner.filePath("neu.kal"), ordner.filePath("kaputt.json")});
    EXPECT_EQ(kaputt.code, 1);
    EXPECT_TRUE(kaputt.fehler.startsWith(QByteArray("Kein gültiges JSON")));
    // When OUT did not exist before a refused create, it must not exist afterwards either.
    EXPECT_FALSE(QFile::exists(ordner.filePath("neu.kal")));
    // Without an input argument the call itself is wrong, which gives exit code 2 rather than 1.
    EXPECT_EQ(werkzeug({"create", ordner.filePath("neu.kal")}).code, 2);
}

// Calls DokumentAusJson directly in this process, so a crash would end the test run itself and
// cannot hide in a child's exit code.
TEST(KalumoToolCreate, AbgeschnitteneUndVerschachtelteEingabenWerdenAbgelehnt)
{
    // the reader in the process itself: every cut of a good JSON is refused
    // with a message, none crashes
    QFile datei(QStringLiteral(KALUMO_BEISPIELE) + QString::fromUtf8("/Blütenpflanze.kal"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    kalumo::DateiInhalt inhalt;
    ASSERT_TRUE(kalumo::DokumentStromLesen(datei, inhalt).ok());
    // DateiInhaltJson with true is the JSON as it is then read back, the same shape as the dump
    // with pictures.
    const QByteArray gut = kalumo::DateiInhaltJson(inhalt, true).Text();
    kalumo::JsonDokument dok;
    QString fehler;
    // The empty second argument is passed unchanged to DokumentAusJson; this JSON names no picture
    // files.
    ASSERT_TRUE(kalumo::DokumentAusJson(gut, QString(), dok, fehler)) << fehler.toStdString();
    EXPECT_EQ(dok.Dok.Objekte.size(), inhalt.Objekte.size());
    // The step 1 + n / 8 tests every cut up to 8, then steps of about an eighth: 8 → 10 → 12 → 13
    // and on. Every tested cut drops at least three bytes from the end.
    for (qsizetype n = 0; n < gut.size() - 2; n += 1 + n / 8) {
        fehler.clear();
        EXPECT_FALSE(kalumo::DokumentAusJson(gut.left(n), QString(), dok, fehler)) << n;
        EXPECT_FALSE(fehler.isEmpty()) << n;
    }
    // The cases are 100000 nested brackets, a top-level array instead of an object, an object
    // entry that is a list, and a number far beyond any int. Each must be refused with a non-empty
    // message.
    for (const QByteArray &text : {QByteArray(100000, '[') + QByteArray(100000, ']'), QByteArray("[]"),
                                   QByteArray("{\"objects\": [[]]}"), QByteArray("{\"header\": {\"DokTyp\": 1e300}}")}) {
        fehler.clear();
        EXPECT_FALSE(kalumo::DokumentAusJson(text, QString(), dok, fehler)) << text.left(40).toStdString();
        EXPECT_FALSE(fehler.isEmpty());
    }
}
