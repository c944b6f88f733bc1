// Class lists: the time factor on a run's limit, reading pupils from plain
// text and CSV (bounded, whatever the bytes), and the class-list folder.

#include "exercise/Klassenliste.h"

#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

// Each row gives a factor, the limit switch and seconds before the call, the expected return, and
// both values after it; a factor only stretches a run whose switch is 1.
TEST(Klassenliste, ZeitfaktorStrecktNurEinZeitlimit)
{
    struct Fall
    {
        int Faktor, Zeitlimit, ZLimit;
        bool Geaendert;
        int ZeitlimitDanach, ZLimitDanach;
    };
    const Fall faelle[] = {
        {zf150, 1, 60, true, 1, 90},    {zf125, 1, 61, true, 1, 77},   // 76,25 s rounded up
        {zf200, 1, 180, true, 1, 360},  {zfOhneLimit, 1, 60, true, 0, 60},
        {zf150, 0, 60, false, 0, 60},   {zf150, 2, 60, false, 2, 60},  // no limit: nothing to stretch
        {zfKeiner, 1, 60, false, 1, 60}, {17, 1, 60, false, 1, 60},
    };
    for (const Fall &f : faelle) {
        // Copies are needed because ZeitfaktorAnwenden changes both values in place through its
        // reference parameters.
        int zeitlimit = f.Zeitlimit, zlimit = f.ZLimit;
        EXPECT_EQ(ZeitfaktorAnwenden(f.Faktor, zeitlimit, zlimit), f.Geaendert) << f.Faktor << " " << f.ZLimit;
        EXPECT_EQ(zeitlimit, f.ZeitlimitDanach);
        EXPECT_EQ(zlimit, f.ZLimitDanach);
    }
    EXPECT_EQ(NameMitZeitverlaengerung("Anna", zf150), "Anna (Zeitverlängerung ×1,5)");
    EXPECT_EQ(NameMitZeitverlaengerung("Ben", zfOhneLimit), "Ben (Zeitverlängerung: ohne Zeitlimit)");
    EXPECT_EQ(NameMitZeitverlaengerung("Cem", zfKeiner), "Cem");
    // Every factor must survive a round trip through its own text, so the two functions stay in
    // step when a factor is added.
    for (int f = 0; f < kZeitfaktorAnzahl; ++f)
        EXPECT_EQ(ZeitfaktorAusText(ZeitfaktorText(f)), f);
    // Parsing also accepts a written-out "x" and a decimal point, but rejects a bare number that
    // names no factor.
    EXPECT_EQ(ZeitfaktorAusText("x1.5"), zf150);
    EXPECT_EQ(ZeitfaktorAusText("3"), std::nullopt);
}

TEST(Klassenliste, TextUndCsvImportieren)
{
    struct Fall
    {
        const char *Name;
        QByteArray Bytes;
        std::vector<SchuelerTyp> Erwartet;
        int Ausgelassen;
    };
    // The input is raw bytes: a UTF-8 BOM, CR LF line ends, blank lines, separators of semicolon,
    // tab or comma, and Windows-1252 text must all be read.
    const Fall faelle[] = {
        {"Text mit BOM, CR LF und Leerzeilen", "\xEF\xBB\xBF" "Anna\r\n\r\nBen \r\n  \r\nCem",
         {{"Anna", zfKeiner, {}}, {"Ben", zfKeiner, {}}, {"Cem", zfKeiner, {}}}, 0},
        {"CSV mit Kopf, Faktor und Notiz in Anführung", "Name;Zeitfaktor;Notiz\nAnna;1,5;\"LRS; Nachteilsausgleich\"\nBen;;\n",
         {{"Anna", zf150, "LRS; Nachteilsausgleich"}, {"Ben", zfKeiner, {}}}, 0},
        {"Tabulator, unbekannter Faktor zählt als keiner", "Anna\t2\nBen\tviel\n",
         {{"Anna", zf200, {}}, {"Ben", zfKeiner, {}}}, 0},
        {"Komma und ohne Zeitlimit", "Anna,ohne Zeitlimit,Notiz\n", {{"Anna", zfOhneLimit, "Notiz"}}, 0},
        {"ein Name doppelt", "Anna\nanna\nBen\n", {{"Anna", zfKeiner, {}}, {"Ben", zfKeiner, {}}}, 1},
        {"Windows-1252", NachWindows1252(QStringLiteral("Jörg\nÄnne\n")),
         {{QStringLiteral("Jörg"), zfKeiner, {}}, {QStringLiteral("Änne"), zfKeiner, {}}}, 0},
        {"zu langer Name gekürzt", QByteArray(40, 'x'), {{QString(30, 'x'), zfKeiner, {}}}, 0},
    };
    for (const Fall &f : faelle) {
        const KlassenImportTyp k = KlassenlisteAusText(f.Bytes);
        EXPECT_EQ(k.Schueler, f.Erwartet) << f.Name;
        EXPECT_EQ(k.Ausgelassen, f.Ausgelassen) << f.Name;
    }
}

TEST(Klassenliste, LesenBleibtBegrenzt)
{
    // a thousand names: a class holds 200, the rest is counted as left out
    QByteArray viele;
    for (int i = 0; i < 1000; ++i)
        viele += "Name " + QByteArray::number(i) + "\n";
    const KlassenImportTyp k = KlassenlisteAusText(viele);
    EXPECT_EQ(int(k.Schueler.size()), kKlassenlisteHoechstSchueler);
    EXPECT_EQ(k.Ausgelassen, 4 * kKlassenlisteHoechstSchueler - kKlassenlisteHoechstSchueler);
    // bytes of any kind, one endless line, quotes that never close: no crash, bounded fields
    QByteArray muell;
    // Since 7919 is odd, i * 7919 mod 256 runs through all 256 byte values, so every byte value
    // appears.
    for (int i = 0; i < 70000; ++i)
        muell += char((i * 7919) % 256);
    // The three inputs are arbitrary bytes, a single 300000-byte line, and a quote that is never
    // closed.
    for (const QByteArray &b : {muell, QByteArray(300000, 'a'), QByteArray("\"Anna;1,5\n\"Ben")}) {
        const KlassenImportTyp m = KlassenlisteAusText(b);
        EXPECT_LE(int(m.Schueler.size()), kKlassenlisteHoechstSchueler);
        for (const SchuelerTyp &s : m.Schueler) {
            EXPECT_LE(s.Name.size(), kSchuelerNameHoechstlaenge);
            EXPECT_LE(s.Notiz.size(), kSchuelerNotizHoechstlaenge);
        }
    }
    // a file larger than a class list is refused with a message, not read
    QTemporaryDir dir;
    const QString gross = dir.filePath("gross.txt");
    QFile f(gross);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is one byte over the limit, so the size check alone must refuse it.
    f.write(QByteArray(kKlassenlisteHoechstBytes + 1, 'a'));
    f.close();
    QString fehler;
    // Importieren is called with only a path, and the size error comes back through the
    // out-parameter.
    EXPECT_FALSE(Klassenlistenspeicher::Importieren(gross, &fehler));
    EXPECT_EQ(fehler, QString::fromUtf8(klassentext::ZuGross));
}

TEST(Klassenliste, SpeicherSchreibtUndLiestJedeKlasse)
{
    QTemporaryDir dir;
    Klassenlistenspeicher speicher(dir.filePath("Klassenlisten"));
    KlassenlisteTyp k;
    k.Klasse = QStringLiteral("7b");
    // Anna's note holds a separator and quotes, and the third pupil is named like the CSV header;
    // both must survive a save and load unchanged.
    k.Schueler = {{QStringLiteral("Anna"), zf150, QStringLiteral("Notiz mit ; und \"Anführung\"")},
                  {QStringLiteral("Ben"), zfOhneLimit, {}},
                  {QStringLiteral("Name"), zf125, {}}};   // a pupil named like the header
    ASSERT_TRUE(speicher.Speichern(k));
    KlassenlisteTyp zweite;
    zweite.Klasse = QStringLiteral("5a");
    ASSERT_TRUE(speicher.Speichern(zweite));
    // The classes come back sorted, so "5a" is listed first even though it was saved second.
    EXPECT_EQ(speicher.Klassen(), (QStringList{"5a", "7b"}));
    EXPECT_EQ(speicher.Laden("7b"), k);
    // Lookup ignores letter case in the class name, and ignores both case and surrounding blanks
    // in the pupil name.
    EXPECT_EQ(speicher.Laden("7B")->FaktorVon(" anna "), zf150);
    // the safe save leaves nothing beside the files
    EXPECT_EQ(QDir(speicher.Ordner()).entryList(QDir::Files), (QStringList{"5a.csv", "7b.csv"}));
    // Each rejected name is empty, climbs out of the folder, holds a separator or colon, or starts
    // with a dot, and each must also produce a message.
    for (const char *ungueltig : {"", "../etwas", "a/b", "a:b", ".versteckt"}) {
        KlassenlisteTyp u;
        u.Klasse = QString::fromUtf8(ungueltig);
        QString fehler;
        EXPECT_FALSE(speicher.Speichern(u, &fehler)) << ungueltig;
        EXPECT_FALSE(fehler.isEmpty());
    }
    EXPECT_TRUE(speicher.Loeschen("5a"));
    EXPECT_EQ(speicher.Klassen(), QStringList{"7b"});
    QString fehler;
    // Once a class is deleted, loading it fails with a message instead of returning an empty list.
    EXPECT_FALSE(speicher.Laden("5a", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}
