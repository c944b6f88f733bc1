// Pupils in a browser as rows of the teacher's control display, without
// sockets: the row of a join ("Browser", the device address in the note),
// its figures as the pupil answers, the end in the network best list,
// "getrennt" while the device is away, and joins only as the teacher's
// registration allows.

#include "../exercise/Uebungstesthilfen.h"
#include "exercise/Normtext.h"
#include "learnview/Lernansicht.h"
#include "network/Browseranbindung.h"
#include "network/NetzKlassenliste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace kalumo;
using namespace kalumo::test;

namespace {

QByteArray frame(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A teacher with an exercise of nine labels (in a temporary folder) and its pupils' page.
struct Lehrerseite
{
    explicit Lehrerseite(const std::function<void(NetzLehrerStart &)> &anpassen = {})
    {
        Lernansicht(dok, QStringLiteral("Arial")).AssignNumbers(numGeordnet, false);
        NetzKomTyp kom;
        kom.Ordner = ordner.path() + QLatin1Char('/');
        kom.Kanal = QStringLiteral("BROWSER");
        kom.Verfahren = netzVerfahrenOrdner;
        NetzLehrerStart start = NetzLehrerStartAufbauen(dok, kom, QStringLiteral("LEHRER"), {}, 9, {},
                                                        [](const QString &t) { return normText(t); });
        if (anpassen)
            anpassen(start);
        EinfacheDokumentDienste dienste(meldungen);
        initiiert = lehrer.Initiieren(start, dok, dienste);
        browser = std::make_unique<Browseranbindung>(lehrer, BrowserAufgabe{dok, start.Einstellungen}, uhr, start.Kom,
                                                     QStringLiteral("K7M2XP"));
        browser->Teilnahme().Senden = [this](int v, const QByteArray &t) {
            const QJsonObject o = QJsonDocument::fromJson(t).object();
            if (o.value("typ") == "willkommen")
                token[v] = o.value("token").toString();
            gesendet[v] = o;
        };
    }

    int anmelden(const QString &name, const QString &adresse = QStringLiteral("10.0.0.7"))
    {
        const int v = naechste++;
        browser->Teilnahme().Verbunden(v, adresse);
        senden(v, {{"typ", "beitreten"}, {"name", name}, {"code", "K7M2XP"}});
        return v;
    }
    void senden(int v, const QJsonObject &o)
    {
        browser->Teilnahme().Empfangen(v, frame(o));
        uhr.Vorstellen(200);   // within the allowance of frames
    }
    // Drops the first card on the open fields in turn until the run ends
    // (the page knows no solution); returns the wrong drops.
    int loesen(int v)
    {
        int falsch = 0, versuch = 0;
        for (int i = 0; i < 200 && !gesendet[v].contains("ende"); ++i) {
            const QJsonObject a = gesendet[v];
            QStringList offen;
            for (const QJsonValue f : a.value("felder").toArray())
                if (f.toObject().value("zustand") == "offen")
                    offen << f.toObject().value("id").toString();
            const QString karte = a.value("elemente").toArray()[0].toObject().value("id").toString();
            senden(v, {{"typ", "ablegen"}, {"karte", karte}, {"feld", offen[versuch % offen.size()]}});
            if (gesendet[v].value("rueckmeldung").toObject().value("richtig").toBool()) {
                versuch = 0;
            } else {
                ++versuch;
                ++falsch;
            }
        }
        return falsch;
    }
    QString zelle(int zeile, int spalte) const { return lehrer.Kontrolle().Zelle(zeile, spalte); }

    QTemporaryDir ordner;
    Dokument dok = Etikettenseite(NeunEtiketten());
    SkriptMeldungen meldungen;
    NetzLehrer lehrer{meldungen, [](int) {}};
    Handuhr uhr{1000};
    bool initiiert = false;
    std::unique_ptr<Browseranbindung> browser;
    std::map<int, QJsonObject> gesendet;   // the last frame per connection
    std::map<int, QString> token;          // the reconnect token a connection was given
    int naechste = 1;
};

} // namespace

TEST(Browseranbindung, SchuelerImBrowserAlsZeileMitFigurenUndBestenliste)
{
    Lehrerseite s;
    ASSERT_TRUE(s.initiiert) << s.meldungen.Texte().join('\n').toStdString();
    std::vector<int> geaendert;
    s.lehrer.ZeileGeaendert = [&](int z) { geaendert.push_back(z); };
    // a tablet seen through the dual-stack socket
    const int anna = s.anmelden(QStringLiteral("Anna"), QStringLiteral("::ffff:192.168.1.23"));
    ASSERT_EQ(s.lehrer.Teilnehmerzahl(), 1);
    EXPECT_EQ(s.zelle(0, spRechner), "Browser");
    EXPECT_EQ(s.zelle(0, spTeilnehmer), "Anna");
    EXPECT_EQ(s.zelle(0, spStatus), "aktiv");
    EXPECT_EQ(s.lehrer.Kontrolle().RechnerHinweis(0), "Teilnahme im Browser, Gerät 192.168.1.23");
    EXPECT_FALSE(geaendert.empty());

    const int falsch = s.loesen(anna);
    ASSERT_TRUE(s.gesendet[anna].contains("ende"));
    const QJsonObject ende = s.gesendet[anna].value("ende").toObject();
    // the row shows exactly what the pupil's page shows
    EXPECT_EQ(s.zelle(0, spStatus), "fertig");
    EXPECT_EQ(s.zelle(0, spRichtig), ende.value("richtig").toString());
    EXPECT_EQ(s.zelle(0, spFalsch), ende.value("falsch").toString());
    EXPECT_EQ(s.zelle(0, spFalsch), QString::number(falsch));
    EXPECT_EQ(s.zelle(0, spNote), QString::number(ende.value("note").toInt()));
    int geloest = 0;
    for (int q = 0; q < s.lehrer.Kontrolle().Abfragespalten(); ++q)
        geloest += s.zelle(0, kNetzFesteSpalten + q).endsWith("ok");
    EXPECT_EQ(geloest, 9);

    // one entry in the network best list, from "Browser"
    EXPECT_EQ(s.lehrer.Bestenlisteneintraege(), 1);
    BestenlisteInhalt liste;
    ASSERT_TRUE(BestenlisteDateiLesen(s.lehrer.Pfade().Bestenliste(), liste));
    ASSERT_EQ(liste.Eintraege.size(), 1u);
    EXPECT_EQ(liste.Eintraege[0].Name, "Anna");
    EXPECT_EQ(liste.Eintraege[0].Rechner, "Browser");
    EXPECT_GT(liste.Eintraege[0].Beginn, 45000.0);   // the run's start (days since 1899), not 0

    // the page's frames are counted in the control display's status line
    EXPECT_GE(s.lehrer.Gesamtstatistik().Empfangen, 10);
    s.senden(anna, {{"typ", "ergebnis"}, {"note", 1}});
    EXPECT_EQ(s.lehrer.Gesamtstatistik().Gruende.at(browsergrund::Ergebnisversuch), 1);
    EXPECT_TRUE(NetzStatusGruende(s.lehrer.Gesamtstatistik()).contains(browsergrund::Ergebnisversuch));
}

TEST(Browseranbindung, GetrenntBisDasGeraetZurueckkommt)
{
    Lehrerseite s;
    const int v = s.anmelden(QStringLiteral("Ben"));
    ASSERT_EQ(s.browser->Zeile(0), 0);
    const QJsonObject vorher = s.gesendet[v];
    s.browser->Teilnahme().Getrennt(v);
    EXPECT_EQ(s.zelle(0, spStatus), "getrennt");
    EXPECT_TRUE(s.lehrer.Kontrolle().Getrennt(0));
    EXPECT_TRUE(s.lehrer.Kontrolle().Text().contains("\tgetrennt\t"));

    // the device comes back with its token on a new connection
    const int zurueck = s.naechste++;
    s.browser->Teilnahme().Verbunden(zurueck, QStringLiteral("10.0.0.7"));
    s.senden(zurueck, {{"typ", "wiederkehren"}, {"token", s.token[v]}});
    EXPECT_EQ(s.zelle(0, spStatus), "aktiv");
    EXPECT_FALSE(s.lehrer.Kontrolle().Getrennt(0));
    EXPECT_EQ(s.lehrer.Teilnehmerzahl(), 1);
    EXPECT_FALSE(vorher.isEmpty());

    // to the end; the page closes its connection after the result: the row
    // keeps saying how the run ended
    s.loesen(zurueck);
    EXPECT_EQ(s.zelle(0, spStatus), "fertig");
    s.browser->Teilnahme().Getrennt(zurueck);
    EXPECT_TRUE(s.lehrer.Kontrolle().Getrennt(0));
    EXPECT_EQ(s.zelle(0, spStatus), "fertig");

    // a device that stays away longer than its run is kept: the run ends as
    // aborted, its row says so (and it enters no best list)
    const int lea = s.anmelden(QStringLiteral("Lea"));
    s.browser->Teilnahme().Getrennt(lea);
    EXPECT_EQ(s.zelle(1, spStatus), "getrennt");
    s.uhr.Vorstellen(kBrowserAufbewahrungMs + 1000);
    s.browser->Teilnahme().Takt();
    s.lehrer.Abholen();
    EXPECT_EQ(s.zelle(1, spStatus), EndeGrundStatus(endeAbgebrochen));
    EXPECT_EQ(s.lehrer.Bestenlisteneintraege(), 1);
}

// Joins only while the teacher would take a participant computer's: the
// registration check box, the rows per exercise (desktop rows count too)
// and per device, the class list's names.
// A pupil of the class list with extra time gets it in the browser as at a
// participant computer: the run's limit stretched, the row says so.
TEST(Browseranbindung, ZeitverlaengerungAusDerKlassenliste)
{
    Lehrerseite s([](NetzLehrerStart &st) {
        KlassenlisteTyp k;
        k.Schueler = {{QStringLiteral("Ben"), zf150, {}}, {QStringLiteral("Lea"), zfKeiner, {}}};
        st.Namensliste = NetzNamenslisteAus(k);
        st.Einstellungen.Zeitlimit = 1;
        st.Einstellungen.ZLimit = 120;
    });
    ASSERT_TRUE(s.initiiert);
    s.anmelden(QStringLiteral("ben"));
    s.anmelden(QStringLiteral("Lea"), QStringLiteral("10.0.0.8"));
    const std::vector<BrowserZeile> zeilen = s.browser->Teilnahme().Zeilen();
    ASSERT_EQ(zeilen.size(), 2u);
    for (const auto &[i, faktor, limit] : {std::tuple{0, int(zf150), 180}, std::tuple{1, int(zfKeiner), 120}}) {
        ASSERT_TRUE(zeilen[size_t(i)].Lauf) << i;
        const Uebung &u = zeilen[size_t(i)].Lauf->Lauf();
        EXPECT_EQ(u.Daten().Zeitfaktor, faktor) << i;
        EXPECT_EQ(u.Daten().ZLimit, limit) << i;
    }
    EXPECT_EQ(s.zelle(0, spTeilnehmer), NetzNameMitFaktor(QStringLiteral("Ben"), zf150));
    EXPECT_EQ(s.zelle(1, spTeilnehmer), "Lea");
}

TEST(Browseranbindung, BeitrittWieAmRechner)
{
    const struct
    {
        const char *fall;
        std::function<void(NetzLehrerStart &)> start;
        std::function<void(Lehrerseite &)> vorher;
        const char *name;
        const char *grund;   // nullptr: taken
        const char *kurz;
    } faelle[] = {
        {"offen", {}, {}, "Anna", nullptr, ""},
        {"Anmeldung geschlossen", {}, [](Lehrerseite &s) { s.lehrer.AnmeldungZulassen(false); }, "Anna",
         netzgrund::AnmeldungGeschlossen, "anmeldung"},
        {"voll mit einem Rechner", [](NetzLehrerStart &st) { st.HoechstTeilnehmer = 1; },
         [](Lehrerseite &s) {
             s.lehrer.NachrichtEmpfangen("PC-01", NachrichtText(TnInitZeilen({QStringLiteral("A1B2C3D4E5F6A7B8"),
                                                                              QStringLiteral("Carla"), "10:00:00", {}})),
                                         "schueler");
         },
         "Anna", netzgrund::ZuVieleTeilnehmer, "voll"},
        {"Gerät voll", [](NetzLehrerStart &st) { st.ZeilenJeRechner = 1; },
         [](Lehrerseite &s) { s.anmelden(QStringLiteral("Dora"), QStringLiteral("10.0.0.9")); }, "Anna", netzgrund::ZuVieleVomRechner, "geraet"},
        {"nicht in der Klassenliste",
         [](NetzLehrerStart &st) {
             KlassenlisteTyp k;
             k.Schueler = {{QStringLiteral("Ben"), zfKeiner, {}}};
             st.Namensliste = NetzNamenslisteAus(k);
         },
         {}, "Anna", netzgrund::NameUnbekannt, "name"},
    };
    for (const auto &f : faelle) {
        Lehrerseite s(f.start);
        ASSERT_TRUE(s.initiiert) << f.fall;
        if (f.vorher)
            f.vorher(s);
        const int zeilenVorher = s.lehrer.Teilnehmerzahl();
        const int v = s.anmelden(QString::fromUtf8(f.name), QStringLiteral("10.0.0.9"));
        if (!f.grund) {
            EXPECT_EQ(s.lehrer.Teilnehmerzahl(), zeilenVorher + 1) << f.fall;
            continue;
        }
        EXPECT_EQ(s.lehrer.Teilnehmerzahl(), zeilenVorher) << f.fall;
        EXPECT_EQ(s.gesendet[v].value("typ"), "abgelehnt") << f.fall;
        EXPECT_EQ(s.gesendet[v].value("grund"), f.kurz) << f.fall;
        EXPECT_EQ(s.lehrer.Gesamtstatistik().Gruende[QString::fromUtf8(f.grund)], 1) << f.fall;
    }
}
