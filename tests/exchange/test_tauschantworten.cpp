// The exchange's replies as the dialogs read them: list and command
// replies, the category tree, document lists, details, sizes, file names.

#include "exchange/Tauschantworten.h"
#include "exchange/Tauschdatei.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// The Ok check flags a broken fixture at once, but the tree is still built from whatever records
// were read.
TauschKategorienBaum baumAus(const QByteArray &koerper)
{
    const ListenAntwort l = ListenAntwortLesen(koerper);
    EXPECT_TRUE(l.Ok);
    return TauschKategorienBaum::AusDatensaetzen(l.Datensaetze);
}

// Prefixes "- " once per depth level, so order and nesting can be compared as one string list.
QStringList texteInReihenfolge(const TauschKategorienBaum &b)
{
    QStringList t;
    for (int i : b.Reihenfolge())
        t << QStringLiteral("- ").repeated(b.Knoten(i).Tiefe) + b.Knoten(i).Text;
    return t;
}

} // namespace

TEST(Tauschantworten, ListenUndKommandoantworten)
{
    struct Fall
    {
        QByteArray koerper;
        bool ok;
        int saetze;
    };
    // The first line must be exactly "ok": case and a trailing space both count, and CRLF endings
    // are accepted. The last case passes its length of 9 because the embedded NUL would otherwise
    // end the literal.
    const Fall faelle[] = {
        {"ok\n1\tA\t-1\t0\t0\n", true, 1},
        {"ok\n1\tA\n2\tB", true, 2},               // a last line without a line feed is a record
        {"ok", true, 0},
        {"ok\r\n1\tA\r\n", true, 1},
        {"ok\n\n\n1\tA\n\n", true, 1},             // empty lines are no records
        {"fehler\nDer Zugangscode ist ungültig.\n", false, 0},
        {"", false, 0},
        {"OK\n1\tA\n", false, 0},
        {"ok \n1\n", false, 0},
        {QByteArray("ok\n\0\t\xff\xfe\t\n", 9), true, 1},   // bytes that are no UTF-8 still make a record
    };
    for (const Fall &f : faelle) {
        const ListenAntwort l = ListenAntwortLesen(f.koerper);
        EXPECT_EQ(l.Ok, f.ok) << f.koerper.constData();
        EXPECT_EQ(int(l.Datensaetze.size()), f.saetze) << f.koerper.constData();
    }
    // missing fields read as "" and 0
    const QStringList satz = ListenAntwortLesen("ok\n7\n").Datensaetze.at(0);
    EXPECT_EQ(FeldZahl(satz, 0), 7);
    EXPECT_EQ(FeldText(satz, 4), QString());
    EXPECT_EQ(FeldZahl(satz, 4), 0);
    EXPECT_EQ(FeldZahl({QStringLiteral("x12")}, 0), 0);

    // the body of a command must be exactly "ok"
    EXPECT_TRUE(KommandoOk("ok"));
    // Unlike list replies, even a trailing line feed or CRLF makes a command reply fail.
    for (const char *k : {"ok\n", "ok\r\n", " ok", "OK", "", "okay", "fehler\nNein.\n"})
        EXPECT_FALSE(KommandoOk(k)) << k;

    // The message is the second line of a "fehler" reply, nothing for "ok", and capped at 1000
    // characters, so 5000 x's give 1000.
    EXPECT_EQ(ServerFehlertext("fehler\nDie Kategorie ist nicht leer.\n"), QStringLiteral("Die Kategorie ist nicht leer."));
    EXPECT_EQ(ServerFehlertext("ok"), QString());
    EXPECT_EQ(ServerFehlertext("fehler\n" + QByteArray(5000, 'x')).size(), 1000);

    // the server's escapes in text fields
    EXPECT_EQ(FeldTextEntschluesselt({QStringLiteral("a\\\\b\\nc\\td\\x\\")}, 0), QStringLiteral("a\\b\r\nc\td\\x\\"));
}

// Totals add the subtree: Mathe 2 + 3 + 0 + 1 = 6 and Zahlen 3 + 1 = 4. Roots and siblings sort by
// name, and flags 0 gives no "(*)" (Mathe), while 1 and 3 do.
TEST(Tauschantworten, KategorienbaumPlatziertSummiertUndSortiert)
{
    // 5 "Mathe" (2 own documents) has 7 "Zahlen" (3) and 6 "Geometrie" (0);
    // the children arrive before their parent; 9 "Bruchrechnen" is the user's own
    const TauschKategorienBaum b = baumAus("ok\n"
                                           "7\tZahlen\t5\t3\t0\n"
                                           "6\tGeometrie\t5\t0\t0\n"
                                           "9\tBruchrechnen\t7\t1\t3\n"
                                           "5\tMathe\t-1\t2\t0\n"
                                           "2\tDeutsch\t-1\t0\t1\n");
    EXPECT_EQ(texteInReihenfolge(b), (QStringList{"Deutsch (*) (0)", "Mathe (6)", "- Geometrie (0)", "- Zahlen (4)",
                                                  "- - Bruchrechnen (*) (1)"}));
    EXPECT_TRUE(b.Verworfen().empty());
    // Ids come comma-separated in display order, starting with the category itself.
    EXPECT_EQ(b.Unterbaumliste(5), QStringLiteral("5,6,7,9"));
    EXPECT_EQ(b.Unterbaumliste(9), QStringLiteral("9"));
    EXPECT_TRUE(b.ImUnterbaum(5, 9));
    EXPECT_TRUE(b.ImUnterbaum(5, 5));
    EXPECT_FALSE(b.ImUnterbaum(7, 5));
    EXPECT_FALSE(b.ImUnterbaum(5, 55));   // "55" is not "5"

    // " (5)" for 2 own documents and subcategories of 3 and 0
    const TauschKategorienBaum c = baumAus("ok\n1\tFach\t-1\t2\t0\n2\tA\t1\t3\t0\n3\tB\t1\t0\t0\n");
    EXPECT_EQ(c.Knoten(c.IndexVon(1)).Text, QStringLiteral("Fach (5)"));
    EXPECT_EQ(c.Knoten(c.IndexVon(1)).Gesamt, 5);
    // The same counts with flags 3 add the star before the total.
    const TauschKategorienBaum d = baumAus("ok\n1\tName\t-1\t2\t3\n2\tA\t1\t3\t0\n3\tB\t1\t0\t0\n");
    EXPECT_EQ(d.Knoten(d.IndexVon(1)).Text, QStringLiteral("Name (*) (5)"));

    // With true, a "(Hauptkategorie)" entry with id -1 comes first, so 5 categories give 6 entries
    // and 5 without it; the entries keep the depth prefixes.
    const auto liste = Oberkategorieliste(b, true);
    ASSERT_EQ(liste.size(), 6u);
    EXPECT_EQ(liste[0].Id, -1);
    EXPECT_EQ(liste[0].Text, QStringLiteral("(Hauptkategorie)"));
    EXPECT_EQ(liste[5].Text, QStringLiteral("- - Bruchrechnen (*) (1)"));
    EXPECT_EQ(Oberkategorieliste(b, false).size(), 5u);
}

// Records arrive as 11, 10, … 1, and a pass only places records whose parent is already placed.
// Pass one places 1, pass two places 2, and so on. Ten passes finish a chain of 10, so 11 is left
// and dropped.
TEST(Tauschantworten, KategorienNachZehnDurchgaengenVerworfen)
{
    // a chain in reverse order: each pass places one more level
    auto kette = [](int laenge) {
        QByteArray k = "ok\n";
        for (int i = laenge; i >= 1; --i)
            k += QByteArray::number(i) + "\tK" + QByteArray::number(i) + "\t" + QByteArray::number(i == 1 ? -1 : i - 1)
                 + "\t1\t0\n";
        return k;
    };
    const TauschKategorienBaum zehn = baumAus(kette(10));
    EXPECT_EQ(zehn.Anzahl(), 10);
    EXPECT_TRUE(zehn.Verworfen().empty());
    // Each link owns 1 document, so the root's total is the chain length of 10.
    EXPECT_EQ(zehn.Knoten(zehn.IndexVon(1)).Gesamt, 10);
    const TauschKategorienBaum elf = baumAus(kette(11));
    EXPECT_EQ(elf.Anzahl(), 10);
    EXPECT_EQ(elf.Verworfen(), std::vector<int>{11});

    // the same chain in order is placed in one pass, however deep (no recursion)
    QByteArray lang = "ok\n";
    for (int i = 1; i <= 20000; ++i)
        lang += QByteArray::number(i) + "\tK\t" + QByteArray::number(i == 1 ? -1 : i - 1) + "\t1\t0\n";
    const TauschKategorienBaum tief = baumAus(lang);
    EXPECT_EQ(tief.Anzahl(), 20000);
    EXPECT_EQ(tief.Knoten(tief.IndexVon(1)).Gesamt, 20000);

    // a parent that never comes, a cycle, a node that is its own parent, an id twice
    const TauschKategorienBaum b = baumAus("ok\n1\tA\t-1\t0\t0\n2\tB\t99\t0\t0\n3\tC\t4\t0\t0\n4\tD\t3\t0\t0\n"
                                           "5\tE\t5\t0\t0\n1\tA2\t-1\t0\t0\n");
    EXPECT_EQ(b.Anzahl(), 1);
    std::vector<int> verworfen = b.Verworfen();
    std::sort(verworfen.begin(), verworfen.end());
    EXPECT_EQ(verworfen, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The fixed seed 31 makes the 300 rounds repeatable. Each body is up to 399 bytes drawn from the
// first 20 bytes of the literal. The test passes if parsing, tree building, subtree lists,
// document lists and details never crash or hang.
TEST(Tauschantworten, ZufaelligeAntwortenBringenNichtsZuFall)
{
    QRandomGenerator zufall(31);
    const QByteArray zeichen("ok\n\t-0123456789\\nxA\r\xc3\xa4", 20);
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray k = "ok\n";
        const int n = int(zufall.bounded(400));
        for (int i = 0; i < n; ++i)
            k += zeichen[int(zufall.bounded(zeichen.size()))];
        const ListenAntwort l = ListenAntwortLesen(k);
        const TauschKategorienBaum b = TauschKategorienBaum::AusDatensaetzen(l.Datensaetze);
        for (int i : b.Reihenfolge())
            (void)b.Unterbaumliste(b.Knoten(i).Id);
        (void)DokumentlisteAusDatensaetzen(l.Datensaetze);
        if (!l.Datensaetze.empty())
            (void)DetailsText(DetailsAusDatensatz(l.Datensaetze.front()));
    }
    SUCCEED();
}

// Titles are trimmed ("  Zebra " becomes "Zebra"), an empty title reads "k.A.", the order ignores
// case (Affe, apfel, k.A., Zebra), and flags 1 or 3 add "(*)".
TEST(Tauschantworten, DokumentlisteUndDetails)
{
    const ListenAntwort l = ListenAntwortLesen("ok\n4\t  Zebra \t0\n3\t\t1\n8\tAffe\t3\n9\tapfel\t0\n");
    const auto liste = DokumentlisteAusDatensaetzen(l.Datensaetze);
    QStringList texte;
    for (const auto &d : liste)
        texte << d.Text;
    EXPECT_EQ(texte, (QStringList{"Affe (*)", "apfel", "k.A. (*)", "Zebra"}));
    EXPECT_EQ(DokumentlisteBeschriftung(4), QStringLiteral("Verfügbare Dokumente (4):"));

    const ListenAntwort info = ListenAntwortLesen(
        "ok\n12\tDer Igel\tZeile 1\\nZeile 2\t \tigel.kal\t1572864\t13.12.2026 14:05\t5\t1,2,99\t4\t1\n");
    const AktDokTyp d = DetailsAusDatensatz(info.Datensaetze.at(0));
    // The class list is wrapped in commas so that a lookup of 9 finds no match inside 99.
    EXPECT_EQ(d.Klassen, QStringLiteral(",1,2,99,"));
    EXPECT_TRUE(NummerInListe(d.Klassen, 2));
    EXPECT_FALSE(NummerInListe(d.Klassen, 9));
    // A blank author reads "k.A." and the escaped description becomes two lines; of the classes
    // only 1 and 2 appear in the text.
    EXPECT_EQ(DetailsText(d), QStringLiteral("Titel:\nDer Igel (*)\n\nBeschreibung:\nZeile 1\nZeile 2\n\n"
                                             "Autor:          \tk.A.\n"
                                             "Dateiname:      \tigel.kal\n"
                                             "Dateigröße:     \t1.572.864 Bytes\n"
                                             "Hochgeladen am: \t13.12.2026 14:05\n"
                                             "Klassenstufen:  \tKlasse 1, Klasse 2\n"
                                             "Schularten:     \tGymnasium"));
}

// Megabytes use 1048576 bytes and one decimal with a comma; 104858 bytes is just over 0.1 and
// shows "0,1 MB", anything below shows "< 0,1 MB". Bytes get dot separators, and a negative size
// is shown as 0.
TEST(Tauschantworten, Groessen)
{
    struct Fall
    {
        qint64 bytes;
        const char *mb;
        const char *text;
    };
    const Fall faelle[] = {
        {50000, "< 0,1 MB", "50.000 Bytes"},
        {0, "< 0,1 MB", "0 Bytes"},
        {1572864, "1,5 MB", "1.572.864 Bytes"},
        {104858, "0,1 MB", "104.858 Bytes"},
        {999, "< 0,1 MB", "999 Bytes"},
        {52428800, "50,0 MB", "52.428.800 Bytes"},
        {-5, "< 0,1 MB", "0 Bytes"},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(GroesseInMB(f.bytes), QString::fromUtf8(f.mb)) << f.bytes;
        EXPECT_EQ(GroesseInBytes(f.bytes), QString::fromUtf8(f.text)) << f.bytes;
    }
}

TEST(Tauschdatei, SichereDateinamen)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"igel.kal", "igel.kal"},
        {"../../x.kal", "x.kal"},
        {"..\\..\\windows\\x.kal", "x.kal"},
        {"/etc/passwd", "passwd.kal"},
        {".versteckt.kal", "versteckt.kal"},
        {"...", "Dokument.kal"},
        {"", "Dokument.kal"},
        {".kal", "kal.kal"},   // as the server stores it
        {"a:b*c?.KAL", "abc.KAL"},
        {"alt.vkd", "alt.vkd"},
        {"zeile\nzwei\t.kal", "zeilezwei.kal"},
        {"Brüche üben.kal", "Brüche üben.kal"},
        {"x.kal/", "Dokument.kal"},
    };
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(SichererDateiname(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
    // A long stem is cut to kDateinameHoechstens characters and the 4-character ".kal" is kept.
    EXPECT_EQ(SichererDateiname(QString(500, QLatin1Char('a')) + ".kal").size(), kDateinameHoechstens + 4);
}

// The folder is created; names already present get " (2)", " (3)" instead of being replaced, and
// the first file keeps its content.
TEST(Tauschdatei, DownloadLandetImOrdnerUndErsetztNichts)
{
    QTemporaryDir wurzel;
    const QString ordner = wurzel.filePath(QStringLiteral("tausch"));
    QString fehler;
    const QString erster = DownloadSchreiben(ordner, QStringLiteral("../../x.kal"), "KAL-eins", fehler);
    EXPECT_EQ(erster, QDir(ordner).filePath(QStringLiteral("x.kal")));
    const QString zweiter = DownloadSchreiben(ordner, QStringLiteral("x.kal"), "KAL-zwei", fehler);
    EXPECT_EQ(zweiter, QDir(ordner).filePath(QStringLiteral("x (2).kal")));
    const QString dritter = DownloadSchreiben(ordner, QStringLiteral("x.kal"), "KAL-drei", fehler);
    EXPECT_EQ(dritter, QDir(ordner).filePath(QStringLiteral("x (3).kal")));
    QFile f(erster);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("KAL-eins"));
    // nothing outside the folder, no temporary file left
    EXPECT_FALSE(QFileInfo::exists(wurzel.filePath(QStringLiteral("x.kal"))));
    // Counting hidden files too proves no temporary file is left beside the three downloads.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
