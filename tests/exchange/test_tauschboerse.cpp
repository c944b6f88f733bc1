// The exchange client against a scripted HTTP server on 127.0.0.1: the
// fields of every request, the reply forms, malformed and oversized
// replies, the time-out, the local refusals that send nothing, downloads
// and uploads.

#include "Skriptserver.h"

#include "exchange/Tauschboerse.h"

#include <QDir>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;
using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

namespace {

// Mathe, Zahlen and Brueche form a chain with no own documents and flags 3. Voll holds 2
// documents, Fremd has flags 0, and Gemischt has flags 1.
const QByteArray kBaum = "ok\n"
                         "1\tMathe\t-1\t0\t3\n"
                         "2\tZahlen\t1\t0\t3\n"
                         "3\tBrueche\t2\t0\t3\n"
                         "4\tVoll\t-1\t2\t3\n"
                         "5\tFremd\t-1\t0\t0\n"
                         "6\tGemischt\t-1\t0\t1\n";

// Members are built in declaration order, so the server exists and has its address before the
// transport, and the transport and message sink exist before the client that is given them.
struct Aufbau
{
    explicit Aufbau(Skriptserver::Skript skript, int zeitlimitMs = 5000, qint64 grenze = kTauschAntwortgrenze)
        : server(std::move(skript)),
          transport(TauschVerbindungsOptionen{server.Adresse(), {}, zeitlimitMs, grenze}),
          client(transport, meldungen, TauschZugang{QStringLiteral("KALUMO-LX-123"), QStringLiteral("SCHULE"), QString()})
    {
    }
    Skriptserver server;
    QtTauschTransport transport;
    SkriptMeldungen meldungen;
    TauschClient client;
};

// Serves the tree for "getkateg" and the bare "ok" that every command needs for any other action.
SkriptAntwort baumOderOk(const EmpfangeneAnfrage &a)
{
    if (a.Wert("aktion") == "getkateg")
        return SkriptAntwort::Text(kBaum);
    return SkriptAntwort::Text("ok");
}

} // namespace

// The action's own fields come first and user, version and access code last. The name is sent
// trimmed, and with an empty password the code goes without "#".
TEST(Tauschboerse, FelderInIhrerReihenfolgeUndZugangscodeOhneRaute)
{
    Aufbau t(baumOderOk);
    EXPECT_EQ(t.client.KategorieAnlegen(QStringLiteral("  Neue Kategorie "), 4), TauschStatus::Ok);
    ASSERT_EQ(t.server.Anfragen().size(), 1u);
    const EmpfangeneAnfrage &a = t.server.Anfragen()[0];
    EXPECT_EQ(a.Methode, "POST");
    EXPECT_TRUE(a.Kopf.toLower().contains("content-type: multipart/form-data; boundary="));
    EXPECT_EQ(a.Namen(), (QList<QByteArray>{"aktion", "kategname", "oberkateg", "benutzer", "kalversion", "zugangscode"}));
    EXPECT_EQ(a.Wert("kategname"), "Neue Kategorie");
    EXPECT_EQ(a.Wert("oberkateg"), "4");
    EXPECT_EQ(a.Wert("benutzer"), "KALUMO-LX-123");
    EXPECT_EQ(a.Wert("kalversion"), "5.5");
    EXPECT_EQ(a.Wert("zugangscode"), "SCHULE");   // no "#" with an empty password

    // A password that itself contains "#" is appended unchanged after the first "#".
    t.client.ZugangSetzen({QStringLiteral("KALUMO-LX-123"), QStringLiteral("SCHULE"), QStringLiteral("geh#eim")});
    TauschKategorienBaum baum;
    EXPECT_EQ(t.client.KategorienLaden(baum), TauschStatus::Ok);
    EXPECT_EQ(t.server.Anfragen().back().Wert("zugangscode"), "SCHULE#geh#eim");
    EXPECT_EQ(t.server.Anfragen().back().Namen(), (QList<QByteArray>{"aktion", "benutzer", "kalversion", "zugangscode"}));
    EXPECT_EQ(baum.Anzahl(), 6);
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
}

// Only the exact body "ok" succeeds. A trailing line feed or an empty body is refused with the
// generic message alone, and a "fehler" reply adds the server's line under it.
TEST(Tauschboerse, KommandoantwortMussGenauOkSein)
{
    struct Fall
    {
        QByteArray koerper;
        int status;
        TauschStatus erwartet;
        const char *zusatz;   // the server's line in the message
    };
    const Fall faelle[] = {
        {"ok", 200, TauschStatus::Ok, nullptr},
        {"ok\n", 200, TauschStatus::Abgelehnt, ""},
        {"fehler\nEine Kategorie dieses Namens gibt es dort schon.\n", 200, TauschStatus::Abgelehnt,
         "Eine Kategorie dieses Namens gibt es dort schon."},
        {"", 200, TauschStatus::Abgelehnt, ""},
    };
    for (const Fall &f : faelle) {
        // A fresh setup per case keeps messages and requests from mixing; the lambda captures f by
        // reference, which lives for the whole iteration.
        Aufbau t([&](const EmpfangeneAnfrage &) { return SkriptAntwort{f.koerper, f.status, false, {}}; });
        EXPECT_EQ(t.client.KategorieUmbenennen(3, QStringLiteral("Neu")), f.erwartet) << f.koerper.constData();
        if (!f.zusatz) {
            EXPECT_TRUE(t.meldungen.Gezeigt().empty());
            continue;
        }
        ASSERT_EQ(t.meldungen.Gezeigt().size(), 1u) << f.koerper.constData();
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
        QString erwartet = QStringLiteral("Die Kategorie konnte auf dem Server nicht umbenannt werden.");
        // An empty zusatz means the message has no second line.
        if (*f.zusatz)
            erwartet += QLatin1Char('\n') + QString::fromUtf8(f.zusatz);
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Text, erwartet);
    }
}

TEST(Tauschboerse, LokaleAblehnungenSendenNichts)
{
    Aufbau t(baumOderOk);
    TauschKategorienBaum baum;
    // The tree is loaded first because the local checks read it; its request is counted in vorher.
    ASSERT_EQ(t.client.KategorienLaden(baum), TauschStatus::Ok);
    const size_t vorher = t.server.Anfragen().size();

    struct Fall
    {
        std::function<TauschStatus()> schritt;
        QString meldung;
    };
    // Fields as used in the upload test: id, title, author, description, category, classes, school
    // types. A title of spaces counts as missing, and category -1 as none.
    TauschDokAngaben ohneTitel{7, QStringLiteral("  "), {}, {}, 3, QStringLiteral("1"), QStringLiteral("2")};
    TauschDokAngaben leer{7, {}, {}, {}, -1, {}, {}};
    const std::vector<Fall> faelle = {
        {[&] { return t.client.KategorieVerschieben(baum, 1, 3); }, QString::fromUtf8(tauschtext::InSichSelbst)},   // own grandchild
        {[&] { return t.client.KategorieVerschieben(baum, 1, 1); }, QString::fromUtf8(tauschtext::InSichSelbst)},
        {[&] { return t.client.KategorieLoeschen(baum, 1); }, QString::fromUtf8(tauschtext::NichtLeer)},   // has a subcategory
        {[&] { return t.client.KategorieLoeschen(baum, 4); }, QString::fromUtf8(tauschtext::NichtLeer)},   // holds documents
        {[&] { return t.client.KategorieAnlegen(QStringLiteral("   "), -1); }, QString::fromUtf8(tauschtext::NeuNameFehlt)},
        {[&] { return t.client.KategorieUmbenennen(3, QString()); }, QString::fromUtf8(tauschtext::NeuerNameFehlt)},
        {[&] { return t.client.AngabenAendern(ohneTitel); }, QString::fromUtf8(tauschtext::TitelFehlt)},
        {[&] { return t.client.Hochladen(leer, QStringLiteral("a.kal"), "KAL-", {}); },
         QStringList{tauschtext::TitelFehlt, tauschtext::KategorieFehlt, tauschtext::KlasseFehlt, tauschtext::SchulartFehlt}
             .join(QLatin1Char('\n'))},
        {[&] { return t.client.KategorieBearbeitbar(baum, 5); }, QString::fromUtf8(tauschtext::NichtBearbeitbar)},   // someone else's
        {[&] { return t.client.KategorieBearbeitbar(baum, 77); }, QString::fromUtf8(tauschtext::KeineKategorie)},
    };
    // Each refusal returns LokalAbgelehnt and shows exactly one information box, not an error box,
    // with the exact text. An upload with four missing fields joins all four texts in one box.
    for (size_t i = 0; i < faelle.size(); ++i) {
        t.meldungen.Leeren();
        EXPECT_EQ(faelle[i].schritt(), TauschStatus::LokalAbgelehnt) << i;
        ASSERT_EQ(t.meldungen.Gezeigt().size(), 1u) << i;
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Art, MeldungArt::Information) << i;
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Text, faelle[i].meldung) << i;
    }
    // None of the ten refusals reached the server.
    EXPECT_EQ(t.server.Anfragen().size(), vorher);

    // what is allowed goes out: a move elsewhere, deleting an empty leaf,
    // editing an own category at once (flags 3) or after asking (flags 1)
    t.meldungen.Leeren();
    // Moving 3 under 4 is allowed, moving 2 to the top level sends parent -1, and 3 is an empty
    // leaf that may be deleted.
    EXPECT_EQ(t.client.KategorieVerschieben(baum, 3, 4), TauschStatus::Ok);
    EXPECT_EQ(t.server.Anfragen().back().Wert("aktion"), "kategverschieben");
    EXPECT_EQ(t.client.KategorieVerschieben(baum, 2, -1), TauschStatus::Ok);
    EXPECT_EQ(t.server.Anfragen().back().Wert("oberkateg"), "-1");
    EXPECT_EQ(t.client.KategorieLoeschen(baum, 3), TauschStatus::Ok);
    EXPECT_EQ(t.server.Anfragen().back().Wert("aktion"), "kategloeschen");
    const size_t nachher = t.server.Anfragen().size();
    EXPECT_EQ(t.client.KategorieBearbeitbar(baum, 1), TauschStatus::Ok);
    // The unchanged count proves category 1 was cleared without any request.
    EXPECT_EQ(t.server.Anfragen().size(), nachher);
    EXPECT_EQ(t.client.KategorieBearbeitbar(baum, 6), TauschStatus::Ok);
    EXPECT_EQ(t.server.Anfragen().back().Wert("aktion"), "kalcheckeigenkateg");
    EXPECT_EQ(t.server.Anfragen().back().Wert("kategliste"), "6");
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
}

// A "fehler" reply shows its line under the generic text, and an HTML body shows the generic text
// alone. With the limit lowered to 1000, the 3003-byte reply becomes a transfer error. The tree
// stays empty in every case.
TEST(Tauschboerse, FehlerhafteAntwortenMelden)
{
    struct Fall
    {
        SkriptAntwort antwort;
        QString meldung;   // the start of the one error box
    };
    const QString transfer = QString::fromUtf8(tauschtext::Uebertragungsfehler) + QLatin1Char('\n');
    const std::vector<Fall> faelle = {
        {SkriptAntwort::Text("fehler\nDer Zugangscode ist ungültig.\n"),
         QStringLiteral("Fehler beim Einlesen der Kategorien.\nDer Zugangscode ist ungültig.")},
        {SkriptAntwort::Text("<html>Not found</html>"), QStringLiteral("Fehler beim Einlesen der Kategorien.")},
        {SkriptAntwort::Text("ok\n" + QByteArray(3000, 'x')), transfer + TransferFehlerZuGross(1000)},
    };
    for (const Fall &f : faelle) {
        Aufbau t([&](const EmpfangeneAnfrage &) { return f.antwort; }, 5000, 1000);
        TauschKategorienBaum baum;
        EXPECT_NE(t.client.KategorienLaden(baum), TauschStatus::Ok);
        EXPECT_EQ(baum.Anzahl(), 0);
        ASSERT_EQ(t.meldungen.Gezeigt().size(), 1u);
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
        EXPECT_EQ(t.meldungen.Gezeigt()[0].Text, f.meldung);
    }
}

TEST(Tauschboerse, HttpFehlerstatusIstEinUebertragungsfehler)
{
    // a wrong address, a proxy's error page, the exchange refusing the transfer
    // itself: none of them is the operation's refusal
    struct Fall
    {
        SkriptAntwort antwort;
        const char *zeile;   // the exchange's own line at the end, if any
    };
    // The status decides, not the body: even "ok" with 500 is a transfer error, and with 413 the
    // exchange's own error line is appended.
    const Fall faelle[] = {
        {{"<html><body>Not Found</body></html>", 404, false, {}}, nullptr},
        {{"ok", 500, false, {}}, nullptr},
        {{"<html>Proxy Authentication Required</html>", 407, false, {}}, nullptr},
        {{"fehler\nDie Anfrage ist zu groß.\n", 413, false, {}}, "Die Anfrage ist zu groß."},
    };
    for (const Fall &f : faelle) {
        Aufbau t([&](const EmpfangeneAnfrage &) { return f.antwort; });
        const QString erwartet =
            QString::fromUtf8(tauschtext::Uebertragungsfehler) + QLatin1Char('\n')
            + QStringLiteral("Der Server hat mit dem HTTP-Status %1 (Status) geantwortet (Adresse \"%2\").")
                  .arg(f.antwort.Status)
                  .arg(t.server.Adresse())
            + (f.zeile ? QLatin1Char('\n') + QString::fromUtf8(f.zeile) : QString());
        TauschKategorienBaum baum;
        EXPECT_EQ(t.client.KategorienLaden(baum), TauschStatus::Uebertragungsfehler) << f.antwort.Status;
        EXPECT_EQ(t.client.KategorieUmbenennen(3, QStringLiteral("Neu")), TauschStatus::Uebertragungsfehler);
        // Both calls fail the same way and show two identical boxes.
        ASSERT_EQ(t.meldungen.Gezeigt().size(), 2u);
        for (const GezeigteMeldung &m : t.meldungen.Gezeigt()) {
            EXPECT_EQ(m.Art, MeldungArt::Fehler);
            EXPECT_EQ(m.Text, erwartet);
        }
        // The last transfer error is the message without its first, generic line.
        EXPECT_EQ(t.client.LetzterTransferfehler(), erwartet.section(QLatin1Char('\n'), 1));
    }
}

TEST(Tauschboerse, ServerDerNieAntwortetEndetImZeitlimit)
{
    // A 300 ms time-out must end the wait well under 5 seconds and leave no transfer running.
    Aufbau t([](const EmpfangeneAnfrage &) { return SkriptAntwort::Nie(); }, 300);
    QElapsedTimer uhr;
    uhr.start();
    std::vector<TTauschboerseDokListeObj> liste;
    EXPECT_EQ(t.client.DokumenteLaden(QStringLiteral("1,2"), 0, 0, liste), TauschStatus::Uebertragungsfehler);
    EXPECT_LT(uhr.elapsed(), 5000);
    ASSERT_EQ(t.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(t.meldungen.Gezeigt()[0].Text, QString::fromUtf8(tauschtext::Uebertragungsfehler) + QLatin1Char('\n')
                                                 + TransferFehlerZeitlimit());
    EXPECT_FALSE(t.transport.Laeuft());

    // nobody listening, an address that is none: the transfer error too
    for (const QString &adresse : {QStringLiteral("http://127.0.0.1:1/x"), QString(), QStringLiteral("ftp://x/y")}) {
        QtTauschTransport tr(TauschVerbindungsOptionen{adresse, {}, 2000, kTauschAntwortgrenze});
        SkriptMeldungen m;
        TauschClient c(tr, m, {});
        EXPECT_EQ(c.DokumentLoeschen(4), TauschStatus::Uebertragungsfehler);
        ASSERT_EQ(m.Gezeigt().size(), 1u);
        EXPECT_TRUE(m.Gezeigt()[0].Text.startsWith(QString::fromUtf8(tauschtext::Uebertragungsfehler))) << adresse.toStdString();
    }
}

// The 307 points to another path; 307 keeps method and body, so the second request still carries
// "getkateg" and the tree loads.
TEST(Tauschboerse, UmleitungWirdGefolgt)
{
    Aufbau t([](const EmpfangeneAnfrage &a) {
        if (a.Pfad == "/tausch.php")
            return SkriptAntwort{{}, 307, false, "Location: /neu/tausch.php\r\n"};
        return baumOderOk(a);
    });
    TauschKategorienBaum baum;
    EXPECT_EQ(t.client.KategorienLaden(baum), TauschStatus::Ok);
    EXPECT_EQ(baum.Anzahl(), 6);
    ASSERT_EQ(t.server.Anfragen().size(), 2u);
    EXPECT_EQ(t.server.Anfragen()[1].Pfad, "/neu/tausch.php");
    EXPECT_EQ(t.server.Anfragen()[1].Wert("aktion"), "getkateg");
}

TEST(Tauschboerse, HerunterladenLandetSicherImOrdner)
{
    int fassung = 0;
    // fassung counts document fetches, so each file's content shows which download wrote it.
    Aufbau t([&](const EmpfangeneAnfrage &a) {
        if (a.Wert("aktion") == "getkalinfo")
            return SkriptAntwort::Text("ok\n9\tT\tB\tA\t../../x.kal\t8\t13.12.2026 14:05\t1\t1\t1\t0\n");
        if (a.Wert("aktion") == "getkal")
            return SkriptAntwort::Text("KAL-2.24 " + QByteArray::number(++fassung));
        return SkriptAntwort::Text("fehler\nUnbekannte Aktion.\n");
    });
    QTemporaryDir wurzel;
    const QString ordner = wurzel.filePath(QStringLiteral("a/b"));
    auto inhalt = [](const QString &pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QString pfad;
    // The nested folder does not exist yet, and the server's "../../x.kal" is cut to "x.kal"
    // inside it.
    ASSERT_EQ(t.client.Herunterladen(9, ordner, pfad), TauschStatus::Ok);
    EXPECT_EQ(pfad, QDir(ordner).filePath(QStringLiteral("x.kal")));
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
    // Request 0 fetched the details and request 1 the document itself.
    EXPECT_EQ(t.server.Anfragen()[1].Wert("kalid"), "9");
    EXPECT_FALSE(QFileInfo::exists(wurzel.filePath(QStringLiteral("x.kal"))));
    EXPECT_EQ(inhalt(pfad), QByteArray("KAL-2.24 1"));

    // the same document again: asked first; No keeps both, Yes replaces, Cancel fetches nothing
    const QString frage = QStringLiteral("Das Dokument \"x.kal\" liegt bereits im Ordner für die Tauschbörse.\nMöchten "
                                         "Sie es durch das heruntergeladene Dokument ersetzen?\n\nJa: ersetzen\nNein: "
                                         "zusätzlich als \"x (2).kal\" speichern\nAbbrechen: nicht herunterladen");
    // The queued answer is used for the next question. No keeps both files and saves the second
    // fetch as "x (2).kal". Yes overwrites x.kal with the third fetch. Cancel returns
    // LokalAbgelehnt with an empty path after only the details request.
    t.meldungen.AntwortVormerken(Antwort::Nein);
    ASSERT_EQ(t.client.Herunterladen(9, ordner, pfad), TauschStatus::Ok);
    EXPECT_EQ(t.meldungen.Texte(), QStringList{frage});
    EXPECT_EQ(pfad, QDir(ordner).filePath(QStringLiteral("x (2).kal")));
    EXPECT_EQ(inhalt(pfad), QByteArray("KAL-2.24 2"));
    t.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_EQ(t.client.Herunterladen(9, ordner, pfad), TauschStatus::Ok);
    EXPECT_EQ(pfad, QDir(ordner).filePath(QStringLiteral("x.kal")));
    EXPECT_EQ(inhalt(pfad), QByteArray("KAL-2.24 3"));
    EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("x (3).kal"))));
    const size_t vorher = t.server.Anfragen().size();
    t.meldungen.AntwortVormerken(Antwort::Abbrechen);
    EXPECT_EQ(t.client.Herunterladen(9, ordner, pfad), TauschStatus::LokalAbgelehnt);
    EXPECT_TRUE(pfad.isEmpty());
    EXPECT_EQ(t.server.Anfragen().size(), vorher + 1);   // the details only
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 2);

    // an error reply instead of the document writes nothing
    Aufbau fehlt([](const EmpfangeneAnfrage &a) {
        if (a.Wert("aktion") == "getkalinfo")
            return SkriptAntwort::Text("ok\n9\tT\tB\tA\ty.kal\t8\t\t1\t1\t1\t0\n");
        return SkriptAntwort::Text("fehler\nDas Dokument gibt es nicht.\n");
    });
    EXPECT_EQ(fehlt.client.Herunterladen(9, ordner, pfad), TauschStatus::Abgelehnt);
    EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("y.kal"))));
    EXPECT_EQ(fehlt.meldungen.Texte().join(QLatin1Char('|')),
              QStringLiteral("Das Dokument konnte nicht heruntergeladen werden.\nDas Dokument gibt es nicht."));
}

TEST(Tauschboerse, HochladenMitDateiUndVorschaubild)
{
    Aufbau t(baumOderOk);
    // A 320 × 200 PNG is encoded into memory so the test can check later that the server received
    // a decodable picture.
    QImage bild(320, 200, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        bild.save(&b, "PNG");
    }
    const TauschDokAngaben a{0, QStringLiteral("Brüche"), QStringLiteral("Frau A"), QStringLiteral("Zeile 1\nZeile 2"), 3,
                             QStringLiteral("5,6"), QStringLiteral("4")};
    ASSERT_EQ(t.client.Hochladen(a, QStringLiteral("brüche.kal"), "KAL-2.24 Inhalt", png), TauschStatus::Ok);
    const EmpfangeneAnfrage &r = t.server.Anfragen().back();
    // The file and the preview go between the document's own fields and the common ones, so they
    // sit at positions 7 and 8 and carry file names.
    EXPECT_EQ(r.Namen(), (QList<QByteArray>{"aktion", "titel", "autor", "klasse", "schulart", "beschreibung", "kateg",
                                            "kaldatei", "vorschaubild", "benutzer", "kalversion", "zugangscode"}));
    EXPECT_EQ(r.Wert("aktion"), "kalhochladen");
    EXPECT_EQ(QString::fromUtf8(r.Wert("titel")), QStringLiteral("Brüche"));
    EXPECT_EQ(r.Wert("klasse"), "5,6");
    EXPECT_EQ(r.Wert("kateg"), "3");
    EXPECT_EQ(r.Wert("kaldatei"), "KAL-2.24 Inhalt");
    EXPECT_EQ(QString::fromUtf8(r.Felder[7].Dateiname), QStringLiteral("brüche.kal"));
    EXPECT_EQ(r.Felder[8].Dateiname, "vorschau.png");
    EXPECT_EQ(QImage::fromData(r.Wert("vorschaubild"), "PNG").width(), 320);
}

// With no standard endpoint configured, no second report is needed, and the access is sent once
// with a single success message.
TEST(Tauschboerse, ZugangWirdNurEinmalGesendet)
{
    Aufbau t(baumOderOk);
    // the configured standard endpoint is empty unless an administrator names one
    TauschKonfiguration k;
    k.Endpunkt = t.server.Adresse();
    EXPECT_FALSE(ZweitmeldungNoetig(k));
    EXPECT_EQ(ZugangEinrichten(t.client, t.meldungen, QStringLiteral("Frau A"), QStringLiteral("a@schule.de"), nullptr),
              TauschStatus::Ok);
    ASSERT_EQ(t.server.Anfragen().size(), 1u);
    EXPECT_EQ(t.server.Anfragen()[0].Wert("aktion"), "createbenutzer");
    EXPECT_EQ(t.server.Anfragen()[0].Namen(),
              (QList<QByteArray>{"aktion", "name", "email", "benutzer", "kalversion", "zugangscode"}));
    EXPECT_EQ(t.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::ZugangEingerichtet)});

    // a configured one (another address) gets it once more, silently, even when it fails
    Skriptserver standard([](const EmpfangeneAnfrage &) { return SkriptAntwort::Text("fehler\nNein.\n"); });
    k.StandardEndpunkt = standard.Adresse();
    EXPECT_TRUE(ZweitmeldungNoetig(k));
    QtTauschTransport zweiter(TauschVerbindungsOptionen{k.StandardEndpunkt, {}, 5000, kTauschAntwortgrenze});
    t.meldungen.Leeren();
    EXPECT_EQ(ZugangEinrichten(t.client, t.meldungen, QStringLiteral("Frau A"), QStringLiteral("a@schule.de"), &zweiter),
              TauschStatus::Ok);
    EXPECT_EQ(standard.Anfragen().size(), 1u);
    EXPECT_EQ(t.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::ZugangEingerichtet)});
    k.StandardEndpunkt = k.Endpunkt;
    EXPECT_FALSE(ZweitmeldungNoetig(k));
}
