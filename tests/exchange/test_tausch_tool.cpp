// kalumo-tool tausch against a scripted server: the JSON of each command,
// the exit codes (0 ok, 1 refused, 2 usage, 3 transfer), and the local
// refusals that send nothing.

#include "Skriptserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

namespace {

// Result of one tool run; the default code -1 stands for a run that was killed after the wait or
// ended by a crash, so any exit-code assertion on it fails.
struct Lauf
{
    int code = -1;
    QByteArray aus, fehler;
    // QJsonDocument::fromJson yields a null document for output that is not JSON, and object()
    // then gives an empty object, so lookups return null values and the assertions fail without
    // crashing.
    QJsonObject json() const { return QJsonDocument::fromJson(aus).object(); }
};

// The tool runs while this process's event loop keeps the scripted server answering.
Lauf werkzeug(const QStringList &argumente)
{
    QProcess p;
    QEventLoop schleife;
    // Quitting the loop on both finished and errorOccurred means a tool binary that cannot start
    // ends the wait at once instead of after the full minute.
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &schleife, &QEventLoop::quit);
    // The single-shot timer caps the wait at 60 seconds.
    QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
    p.start(QStringLiteral(KALUMO_TOOL), argumente);
    schleife.exec();
    // Still running here means the timer fired: the process is killed and reaped, and an empty
    // Lauf with code -1 is returned.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // For a crash the exit code has no meaning, so -1 is reported instead.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Records read as id, name, parent, own documents, flags. Mathe's total is 2 + 3 + 1 + 0 = 6 and
// Zahlen's is 3 + 1 = 4. Waise names parent 99, which is never sent, so it should end up under
// "dropped".
const QByteArray kBaum = "ok\n"
                         "3\tBrueche\t2\t1\t3\n"   // before its parent
                         "1\tMathe\t-1\t2\t1\n"
                         "2\tZahlen\t1\t3\t3\n"
                         "4\tLeer\t1\t0\t3\n"
                         "8\tWaise\t99\t0\t0\n";

// Answers by the request's "aktion" field; every other action gets the bare "ok" that commands
// need. The info reply carries a file name with "../.." and 1572864 bytes, which is 1.5 MiB.
SkriptAntwort boerse(const EmpfangeneAnfrage &a)
{
    const QByteArray aktion = a.Wert("aktion");
    if (aktion == "getkateg")
        return SkriptAntwort::Text(kBaum);
    if (aktion == "getkalliste")
        return SkriptAntwort::Text("ok\n5\tZebra\t0\n6\t\t1\n7\tAffe\t1\n");
    if (aktion == "getkalinfo")
        return SkriptAntwort::Text("ok\n7\tAffe\tEin Text\tFrau A\t../../affe.kal\t1572864\t13.12.2026 14:05\t2\t5\t4\t1\n");
    if (aktion == "getkal")
        return SkriptAntwort::Text("KAL-2.24 Inhalt");
    // A command's reply must be exactly "ok", so this reply makes the rename a server refusal with
    // exit code 1.
    if (aktion == "kategumbenennen")
        return SkriptAntwort::Text("ok\n");   // one byte too many
    return SkriptAntwort::Text("ok");
}

// Connection options come first; each test appends the command word and its arguments with <<.
QStringList basis(const Skriptserver &s)
{
    return {"tausch", "--endpoint", s.Adresse(), "--benutzer", "KALUMO-LX-1", "--zugangscode", "SCHULE"};
}

} // namespace

// The expected order is depth-first with siblings by name: root Mathe, then Leer before Zahlen at
// depth 1, then Brueche under Zahlen. A flags value of 1 or 3 both add "(*)".
TEST(TauschTool, KategorienDokumenteUndDetailsAlsJson)
{
    Skriptserver s(boerse);
    const Lauf k = werkzeug(basis(s) << "kategorien");
    ASSERT_EQ(k.code, 0) << k.fehler.constData();
    const QJsonArray kat = k.json()["categories"].toArray();
    ASSERT_EQ(kat.size(), 4);
    QStringList texte;
    for (const auto &v : kat)
        texte << v.toObject()["text"].toString();
    EXPECT_EQ(texte, (QStringList{"Mathe (*) (6)", "Leer (*) (0)", "Zahlen (*) (4)", "Brueche (*) (1)"}));
    // Index 2 is Zahlen because of the display order checked above.
    const QJsonObject zahlen = kat[2].toObject();
    EXPECT_EQ(zahlen["id"].toInt(), 2);
    EXPECT_EQ(zahlen["name"].toString(), QStringLiteral("Zahlen"));
    EXPECT_EQ(zahlen["parent"].toInt(), 1);
    EXPECT_EQ(zahlen["count"].toInt(), 3);
    EXPECT_EQ(zahlen["total"].toInt(), 4);
    EXPECT_EQ(zahlen["flags"].toInt(), 3);
    EXPECT_EQ(zahlen["depth"].toInt(), 1);
    EXPECT_EQ(k.json()["dropped"].toArray(), QJsonArray{8});

    // The subtree of category 1 is listed in display order. The documents are sorted by title, an
    // empty title reads "k.A.", and flags 1 adds "(*)".
    const Lauf d = werkzeug(basis(s) << "dokumente" << "1" << "--klasse" << "5");
    ASSERT_EQ(d.code, 0) << d.fehler.constData();
    EXPECT_EQ(d.json()["kategliste"].toString(), QStringLiteral("1,4,2,3"));
    EXPECT_EQ(d.json()["label"].toString(), QStringLiteral("Verfügbare Dokumente (3):"));
    const QJsonArray doks = d.json()["documents"].toArray();
    ASSERT_EQ(doks.size(), 3);
    EXPECT_EQ(doks[0].toObject()["text"].toString(), QStringLiteral("Affe (*)"));
    EXPECT_EQ(doks[1].toObject()["text"].toString(), QStringLiteral("k.A. (*)"));
    EXPECT_EQ(doks[2].toObject()["title"].toString(), QStringLiteral("Zebra"));
    // The class given on the command line is forwarded as is; the school type was not given and
    // goes out as "0".
    EXPECT_EQ(s.Anfragen().back().Wert("klasse"), "5");
    EXPECT_EQ(s.Anfragen().back().Wert("schulart"), "0");

    const Lauf i = werkzeug(basis(s) << "info" << "7");
    ASSERT_EQ(i.code, 0) << i.fehler.constData();
    // 1572864 / 1048576 = 1.5, printed with a German decimal comma.
    EXPECT_EQ(i.json()["size_label"].toString(), QStringLiteral("1,5 MB"));
    EXPECT_EQ(i.json()["flags"].toInt(), 1);
    EXPECT_TRUE(i.json()["details"].toString().startsWith(QStringLiteral("Titel:\nAffe (*)\n\nBeschreibung:\nEin Text\n")));
    EXPECT_TRUE(i.json()["details"].toString().contains(QStringLiteral("Dateigröße:     \t1.572.864 Bytes\n")));
}

// The target folder does not exist yet. The server's name "../../affe.kal" must be cut to its last
// part. A second download keeps the first file and gets " (2)" instead of asking.
TEST(TauschTool, LadenZweimalInDenOrdner)
{
    Skriptserver s(boerse);
    QTemporaryDir wurzel;
    const QString ordner = wurzel.filePath(QStringLiteral("leer"));
    const Lauf eins = werkzeug(basis(s) << "laden" << "7" << ordner);
    ASSERT_EQ(eins.code, 0) << eins.fehler.constData();
    EXPECT_EQ(eins.json()["file"].toString(), QDir(ordner).filePath(QStringLiteral("affe.kal")));
    const Lauf zwei = werkzeug(basis(s) << "laden" << "7" << ordner);
    EXPECT_EQ(zwei.json()["file"].toString(), QDir(ordner).filePath(QStringLiteral("affe (2).kal")));
    // Nothing may land in the parent folder.
    EXPECT_FALSE(QFileInfo::exists(wurzel.filePath(QStringLiteral("affe.kal"))));
}

// Each case runs the tool once and compares its exit code, the start of standard error, and the
// actions the server saw during that run only.
TEST(TauschTool, AusgangscodesUndLokaleAblehnungen)
{
    Skriptserver s(boerse);
    struct Fall
    {
        QStringList befehl;
        int code;
        const char *fehler;               // the start of standard error
        QList<QByteArray> aktionen;       // what reached the server
    };
    // Category 3 is a grandchild of 1, and category 2 holds documents, so both are refused after
    // only the tree is loaded. Leer is an empty leaf and may be deleted. The missing title is
    // reported although the file does not exist either, so the fields are checked before the file
    // is read. Usage errors exit with 2.
    const std::vector<Fall> faelle = {
        {{"kategorie-verschieben", "1", "3"}, 1,
         "Die Kategorie kann nicht in sich selbst oder in eine ihrer eigenen Unterkategorien verschoben werden.",
         {"getkateg"}},
        {{"kategorie-loeschen", "2"}, 1, "Die Kategorie ist nicht leer", {"getkateg"}},
        {{"kategorie-loeschen", "4"}, 0, "", {"getkateg", "kategloeschen"}},
        {{"hochladen", "/gibt/es/nicht.kal", "--kateg", "2", "--klasse", "1", "--schulart", "2"}, 1,
         "Geben Sie einen Titel für das Dokument ein.", {}},
        {{"aendern", "7", "--titel", "T", "--klasse", "1", "--schulart", "2"}, 1, "Wählen Sie ein Fach/Kategorie aus.", {}},
        {{"kategorie-umbenennen", "2", "Neu"}, 1, "Die Kategorie konnte auf dem Server nicht umbenannt werden.",
         {"kategumbenennen"}},
        {{"kategorie-neu", "Physik", "--ober", "1"}, 0, "", {"createkateg"}},
        {{"loeschen", "7"}, 0, "", {"kalloeschen"}},
        {{"zugang", "--name", "Frau A", "--email", "a@schule.de"}, 0, "", {"createbenutzer"}},
        {{"zugang", "--name", " "}, 1, "Name fehlt. E-Mail-Adresse fehlt.", {}},
        {{"info", "sieben"}, 2, "Aufruf:", {}},
        {{"unbekannt"}, 2, "Aufruf:", {}},
        {{"kategorien", "zuviel"}, 2, "Aufruf:", {}},
    };
    for (const Fall &f : faelle) {
        // Requests from earlier cases stay in the server's list, so only those after this index
        // belong to the current case.
        const size_t vorher = s.Anfragen().size();
        const Lauf l = werkzeug(basis(s) << f.befehl);
        EXPECT_EQ(l.code, f.code) << f.befehl.join(' ').toStdString() << l.fehler.constData();
        // An empty expected text means standard error must be completely empty, not just start
        // with nothing.
        if (*f.fehler == 0) {
            EXPECT_TRUE(l.fehler.isEmpty()) << f.befehl.join(' ').toStdString() << ": " << l.fehler.constData();
        } else {
            EXPECT_TRUE(QString::fromUtf8(l.fehler).startsWith(QString::fromUtf8(f.fehler)))
                << f.befehl.join(' ').toStdString() << ": " << l.fehler.constData();
        }
        QList<QByteArray> aktionen;
        for (size_t i = vorher; i < s.Anfragen().size(); ++i)
            aktionen << s.Anfragen()[i].Wert("aktion");
        EXPECT_EQ(aktionen, f.aktionen) << f.befehl.join(' ').toStdString();
        // Every successful command prints an object with "ok": true.
        if (f.code == 0) {
            EXPECT_EQ(l.json()["ok"].toBool(), true);
        }
    }
    // no password: the code alone
    EXPECT_EQ(s.Anfragen().back().Wert("zugangscode"), "SCHULE");
    // connection options come before the command word
    EXPECT_EQ(werkzeug(basis(s) << "loeschen" << "7" << "--kennwort" << "x").code, 2);
    // With the password given before the command word, the access code goes out as code#password,
    // and without --benutzer the user name still starts with "KALUMO-LX-".
    const Lauf richtig = werkzeug(QStringList{"tausch", "--endpoint", s.Adresse(), "--zugangscode", "SCHULE", "--kennwort",
                                              "geheim", "loeschen", "7"});
    EXPECT_EQ(richtig.code, 0);
    EXPECT_EQ(s.Anfragen().back().Wert("zugangscode"), "SCHULE#geheim");
    EXPECT_TRUE(s.Anfragen().back().Wert("benutzer").startsWith("KALUMO-LX-"));
    EXPECT_EQ(werkzeug({"tausch", "kategorien"}).code, 2);   // no endpoint
}

// A server that never answers, with a time-out of 1, must give exit code 3, the time-out text and
// no standard output. A port where nothing listens gives the transfer error as well.
TEST(TauschTool, ZeitlimitUndKeinServerSindTransferfehler)
{
    Skriptserver stumm([](const EmpfangeneAnfrage &) { return SkriptAntwort::Nie(); });
    const Lauf l = werkzeug({"tausch", "--endpoint", stumm.Adresse(), "--timeout", "1", "kategorien"});
    EXPECT_EQ(l.code, 3);
    EXPECT_TRUE(QString::fromUtf8(l.fehler).contains(QStringLiteral("Zeitüberschreitung"))) << l.fehler.constData();
    EXPECT_TRUE(l.aus.isEmpty());
    const Lauf niemand = werkzeug({"tausch", "--endpoint", "http://127.0.0.1:1/", "info", "3"});
    EXPECT_EQ(niemand.code, 3);
    EXPECT_TRUE(QString::fromUtf8(niemand.fehler).startsWith(QStringLiteral("Beim Datentransfer über das Internet")));
}
