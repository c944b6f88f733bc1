// The pupils' page against hostile devices, over real sockets against a
// real Browserserver: broken and foreign frames, frames of 10 MB, 10,000
// joins from one address, HTTP requests too large or too slow, a device
// that falls silent. Nothing may change but the counts of the refusals,
// and the server must stay responsive: a normal pupil joins and answers
// afterwards.

#include "../exercise/Uebungstesthilfen.h"
#include "Browsertesthilfen.h"
#include "network/Browserklasse.h"
#include "network/Browserserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>

using namespace kalumo;
using namespace kalumo::test;

namespace {


QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The teacher's side on a free port of the loopback; the time-outs as
// given (short ones only where a test waits for them: a test process that
// sends 10 MB answers no ping for a while).
struct Lehrer
{
    explicit Lehrer(int anfrageFristMs = 10'000, int stilleMs = 15'000)
        : teilnahme(BrowserAufgabe{Etikettenseite(NeunEtiketten()), {}}, uhr, QStringLiteral("K7M2XP")), server(teilnahme)
    {
        server.Grenzen.AnfrageFristMs = anfrageFristMs;
        server.Grenzen.PingMs = stilleMs / 5;
        server.Grenzen.StilleMs = stilleMs;
        QString fehler;
        gestartet = server.Starten(0, fehler, QHostAddress::LocalHost);
    }
    int grund(const char *g) const
    {
        const auto it = teilnahme.Statistik().Gruende.find(QString::fromUtf8(g));
        return it == teilnahme.Statistik().Gruende.end() ? 0 : it->second;
    }
    int abgelehnt() const
    {
        int n = 0;
        for (const auto &[g, k] : teilnahme.Statistik().Gruende)
            n += k;
        return n;
    }
    QUrl ws() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.Port())); }

    Systemuhr uhr;
    Browserteilnahme teilnahme;
    Browserserver server;
    bool gestartet = false;
};

// A device with the page's WebSocket; keeps what it received.
struct Geraet
{
    explicit Geraet(const QUrl &adresse)
    {
        QObject::connect(&ws, &QWebSocket::textMessageReceived,
                         [this](const QString &t) { empfangen.push_back(QJsonDocument::fromJson(t.toUtf8()).object()); });
        ws.open(adresse);
        verbunden = warten([this] { return ws.state() == QAbstractSocket::ConnectedState; });
    }
    QJsonObject letzte(const QString &typ) const
    {
        for (auto it = empfangen.rbegin(); it != empfangen.rend(); ++it)
            if (it->value("typ").toString() == typ)
                return *it;
        return {};
    }
    bool beitreten(const QString &name)
    {
        ws.sendTextMessage(QString::fromUtf8(json({{"typ", "beitreten"}, {"name", name}, {"code", "K7M2XP"}})));
        return warten([this] { return !letzte("ansicht").isEmpty() || !letzte("abgelehnt").isEmpty(); })
               && !letzte("ansicht").isEmpty();
    }
    // Drops the first card on the first open field; true when a view came back.
    bool antworten()
    {
        const QJsonObject a = letzte("ansicht");
        QString feld;
        for (const QJsonValue f : a.value("felder").toArray())
            if (f.toObject().value("zustand") == "offen" && feld.isEmpty())
                feld = f.toObject().value("id").toString();
        const size_t vorher = empfangen.size();
        ws.sendTextMessage(QString::fromUtf8(
            json({{"typ", "ablegen"},
                  {"karte", a.value("elemente").toArray().at(0).toObject().value("id").toString()},
                  {"feld", feld}})));
        return warten([&] { return empfangen.size() > vorher && empfangen.back().value("typ") == "ansicht"; });
    }
    QWebSocket ws;
    std::vector<QJsonObject> empfangen;
    bool verbunden = false;
};

// After the hostile part: a new pupil joins and answers, the server is there.
void bleibtErreichbar(Lehrer &l, const QString &name)
{
    Geraet g(l.ws());
    ASSERT_TRUE(g.verbunden);
    ASSERT_TRUE(g.beitreten(name));
    const int empfangen = l.teilnahme.Statistik().Empfangen;
    EXPECT_TRUE(g.antworten());
    EXPECT_EQ(l.teilnahme.Statistik().Empfangen, empfangen + 1);
}

// A raw TCP connection to the server, for what no browser would send.
struct Roh
{
    explicit Roh(quint16 port)
    {
        s.connectToHost(QHostAddress::LocalHost, port);
        verbunden = s.waitForConnected(3000);
        QObject::connect(&s, &QTcpSocket::readyRead, [this] { gelesen += s.readAll(); });
    }
    bool geschlossen(int ms = 5000)
    {
        return warten([this] { return s.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    QTcpSocket s;
    QByteArray gelesen;
    bool verbunden = false;
};

// A WebSocket frame as a page sends it: text, masked.
QByteArray maskiert(const QByteArray &nutz)
{
    QByteArray f;
    f += char(0x81);
    f += char(0x80 | nutz.size());   // the frames here are short
    const char maske[4] = {0x12, 0x34, 0x56, 0x78};
    f.append(maske, 4);
    for (qsizetype i = 0; i < nutz.size(); ++i)
        f += char(nutz[i] ^ maske[i % 4]);
    return f;
}

} // namespace

TEST(Browserfeind, KaputteUndFremdeFrameAendernNurIhreZaehler)
{
    Lehrer l;
    ASSERT_TRUE(l.gestartet);
    Geraet anna(l.ws());
    ASSERT_TRUE(anna.beitreten(QStringLiteral("Anna")));
    const QJsonObject annasAnsicht = anna.letzte("ansicht");
    const QString annasKarte = annasAnsicht.value("elemente").toArray().at(0).toObject().value("id").toString();
    const QString annasFeld = annasAnsicht.value("felder").toArray().at(0).toObject().value("id").toString();

    Geraet eve(l.ws());
    ASSERT_TRUE(eve.beitreten(QStringLiteral("Eve")));
    const int empfangen = l.teilnahme.Statistik().Empfangen;
    const struct
    {
        const char *fall;
        QByteArray frame;
        bool binaer;
        const char *grund;
    } faelle[] = {
        {"kaputtes JSON", "{\"typ\":\"ablegen\",", false, browsergrund::KeinJson},
        {"kein Objekt", "[1,2,3]", false, browsergrund::KeinJson},
        {"leer", "", false, browsergrund::KeinJson},
        {"unbekannter typ", json({{"typ", "loeschen"}, {"alle", true}}), false, browsergrund::UnbekannterTyp},
        {"ohne typ", json({{"karte", "k"}}), false, browsergrund::UnbekannterTyp},
        {"Ergebnis von der Seite", json({{"typ", "ergebnis"}, {"richtig", 9}, {"note", 1}}), false, browsergrund::Ergebnisversuch},
        {"Stand von der Seite", json({{"typ", "stand"}, {"quote", "100 %"}}), false, browsergrund::Ergebnisversuch},
        {"Annas Karte und Feld", json({{"typ", "ablegen"}, {"karte", annasKarte}, {"feld", annasFeld}}), false,
         browsergrund::FremdeKarte},
        {"Werte falscher Art", json({{"typ", "ablegen"}, {"karte", 5}, {"feld", QJsonArray{}}}), false, browsergrund::Feldfehler},
        {"Karte zu lang", json({{"typ", "ablegen"}, {"karte", QString(17, u'k')}, {"feld", "f"}}), false, browsergrund::Feldfehler},
        {"zweiter Beitritt", json({{"typ", "beitreten"}, {"name", "Eve2"}, {"code", "K7M2XP"}}), false,
         browsergrund::SchonAngemeldet},
        {"erfundenes Token", json({{"typ", "wiederkehren"}, {"token", "erfunden"}}), false, browsergrund::TokenUnbekannt},
        {"binär", QByteArray("\0\1\2", 3), true, browsergrund::UnbekannterTyp},
    };
    for (const auto &f : faelle) {
        const int vorher = l.grund(f.grund);
        if (f.binaer)
            eve.ws.sendBinaryMessage(f.frame);
        else
            eve.ws.sendTextMessage(QString::fromUtf8(f.frame));
        EXPECT_TRUE(warten([&] { return l.grund(f.grund) == vorher + 1; }, 3000)) << f.fall;
    }

    // joins a fresh device tries: each refused under its reason
    const struct
    {
        const char *fall;
        QString name, code;
        bool zu;
        const char *grund;
    } beitritte[] = {
        {"falscher Code", QStringLiteral("Mallory"), QStringLiteral("AAAAAA"), false, browsergrund::CodeFalsch},
        {"Anmeldung geschlossen", QStringLiteral("Mallory"), QStringLiteral("K7M2XP"), true, netzgrund::AnmeldungGeschlossen},
        {"langer Name mit Auszeichnung", QStringLiteral("<script>alert(1)</script>") + QString(200, u'x'),
         QStringLiteral("K7M2XP"), false, browsergrund::NameUngueltig},
        {"21 Zeichen mit Auszeichnung", QStringLiteral("<b>Anna</b><i>xxxxxx</i>"), QStringLiteral("K7M2XP"), false,
         browsergrund::NameUngueltig},
    };
    Geraet mallory(l.ws());
    for (const auto &b : beitritte) {
        l.teilnahme.AnmeldungZulassen(!b.zu);
        const int vorher = l.grund(b.grund);
        mallory.ws.sendTextMessage(QString::fromUtf8(json({{"typ", "beitreten"}, {"name", b.name}, {"code", b.code}})));
        EXPECT_TRUE(warten([&] { return l.grund(b.grund) == vorher + 1; }, 3000)) << b.fall;
    }
    l.teilnahme.AnmeldungZulassen(true);

    // frames of 10 MB, text and binary: the socket refuses them and closes
    for (const bool binaer : {false, true}) {
        Geraet gross(l.ws());
        const int vorher = l.grund(browsergrund::ZuGross);
        if (binaer)
            gross.ws.sendBinaryMessage(QByteArray(10 * 1024 * 1024, 'x'));
        else
            gross.ws.sendTextMessage(QString(10 * 1024 * 1024, u'x'));
        EXPECT_TRUE(warten([&] { return gross.ws.state() == QAbstractSocket::UnconnectedState; }, 10000)) << binaer;
        EXPECT_TRUE(warten([&] { return l.grund(browsergrund::ZuGross) == vorher + 1; })) << binaer;
    }

    // nothing but the counts changed: two runs, Anna's untouched, no frame taken
    EXPECT_EQ(l.teilnahme.Statistik().Empfangen, empfangen);
    ASSERT_EQ(l.teilnahme.Zeilen().size(), 2u);
    const Browserlauf &annasLauf = *l.teilnahme.Zeilen()[0].Lauf;
    EXPECT_EQ(annasLauf.Bildversion(), annasAnsicht.value("bild").toObject().value("version").toInt());
    EXPECT_EQ(annasLauf.Lauf().Status().Richtig, annasAnsicht.value("stand").toObject().value("richtig").toString());
    EXPECT_EQ(annasLauf.Lauf().Status().Falsch, annasAnsicht.value("stand").toObject().value("falsch").toString());
    EXPECT_TRUE(anna.antworten());

    // a short name with markup is taken, and shown as the text it is
    Geraet bo(l.ws());
    ASSERT_TRUE(bo.beitreten(QStringLiteral("<b>Bo</b>")));
    EXPECT_EQ(bo.letzte("willkommen").value("name").toString(), QStringLiteral("<b>Bo</b>"));
    bleibtErreichbar(l, QStringLiteral("Carla"));
}

TEST(Browserfeind, ZehntausendBeitritteVonEinerAdresse)
{
    Lehrer l;
    ASSERT_TRUE(l.gestartet);
    // 400 connections with 25 joins each, 16 at a time (the limit of a
    // device): four runs, every other join counted and refused
    constexpr int kVerbindungen = 400, kJe = 25;
    const QByteArray beitritt = json({{"typ", "beitreten"}, {"name", "Eve"}, {"code", "K7M2XP"}});
    for (int runde = 0; runde < kVerbindungen / kBrowserVerbindungenJeAdresse; ++runde) {
        std::vector<std::unique_ptr<QWebSocket>> ws;
        for (int k = 0; k < kBrowserVerbindungenJeAdresse; ++k) {
            ws.push_back(std::make_unique<QWebSocket>());
            ws.back()->open(l.ws());
        }
        ASSERT_TRUE(warten([&] {
            return std::all_of(ws.begin(), ws.end(), [](const auto &w) { return w->state() == QAbstractSocket::ConnectedState; });
        })) << runde;
        ASSERT_TRUE(warten([&] { return l.teilnahme.Verbindungen() == kBrowserVerbindungenJeAdresse; })) << runde;
        for (auto &w : ws)
            for (int j = 0; j < kJe; ++j)
                w->sendTextMessage(QString::fromUtf8(beitritt));
        const int bis = (runde + 1) * kBrowserVerbindungenJeAdresse * kJe;
        ASSERT_TRUE(warten([&] { return l.teilnahme.Statistik().Empfangen + l.abgelehnt() == bis; })) << runde;
        for (auto &w : ws)
            w->close();
        ASSERT_TRUE(warten([&] { return l.teilnahme.Verbindungen() == 0; })) << runde;
    }
    EXPECT_EQ(int(l.teilnahme.Zeilen().size()), kNetzZeilenJeRechnerVorgabe);
    EXPECT_EQ(l.teilnahme.Statistik().Empfangen, kNetzZeilenJeRechnerVorgabe);
    EXPECT_EQ(l.grund(netzgrund::ZuVieleVomRechner) + l.grund(browsergrund::SchonAngemeldet),
              kVerbindungen * kJe - kNetzZeilenJeRechnerVorgabe);
    EXPECT_EQ(l.abgelehnt(), kVerbindungen * kJe - kNetzZeilenJeRechnerVorgabe);
    // a seventeenth connection of the device is refused
    std::vector<std::unique_ptr<Geraet>> offen;
    for (int k = 0; k < kBrowserVerbindungenJeAdresse; ++k)
        offen.push_back(std::make_unique<Geraet>(l.ws()));
    Geraet zuviel(l.ws());
    EXPECT_TRUE(warten([&] { return zuviel.ws.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(l.grund(browsergrund::ZuVieleVerbindungen), 1);
    offen.clear();
    ASSERT_TRUE(warten([&] { return l.teilnahme.Verbindungen() == 0; }));
    l.teilnahme.LaeufeJeGeraet += 1;   // the same computer, one more pupil
    bleibtErreichbar(l, QStringLiteral("Carla"));
}

TEST(Browserfeind, HttpAnfragenMitGrenzen)
{
    Lehrer l(300);
    ASSERT_TRUE(l.gestartet);
    const struct
    {
        const char *fall;
        QByteArray anfrage;
        const char *status;   // the answer before the close; nullptr: closed without one
        const char *grund;    // counted; nullptr: nothing
    } faelle[] = {
        {"Kopf zu groß", "GET / HTTP/1.1\r\nHost: x\r\nX-Viel: " + QByteArray(3 * kBrowserKopfBytes, 'a') + "\r\n\r\n",
         "431", browsergrund::HttpZuGross},
        {"Körper von 10 MB angekündigt", "POST /seite/seite.js HTTP/1.1\r\nHost: x\r\nContent-Length: 10485760\r\n\r\n"
                                         + QByteArray(64 * 1024, 'a'),
         "413", browsergrund::HttpZuGross},
        {"Körper ohne Länge", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n", "413",
         browsergrund::HttpZuGross},
        {"Länge kein Wert", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", "413", browsergrund::HttpZuGross},
        {"Anfrage nie fertig", "GET / HTTP/1.1\r\nHost: x\r\n", nullptr, browsergrund::HttpZuLangsam},
        {"nichts gesendet", "", nullptr, nullptr},
    };
    for (const auto &f : faelle) {
        const int vorher = f.grund ? l.grund(f.grund) : 0;
        const int alle = l.abgelehnt();
        Roh r(l.server.Port());
        ASSERT_TRUE(r.verbunden) << f.fall;
        r.s.write(f.anfrage);
        EXPECT_TRUE(r.geschlossen()) << f.fall;
        if (f.status)
            EXPECT_TRUE(r.gelesen.startsWith(QByteArray("HTTP/1.1 ") + f.status)) << f.fall << " " << r.gelesen.left(40).toStdString();
        if (f.grund)
            EXPECT_EQ(l.grund(f.grund), vorher + 1) << f.fall;
        else
            EXPECT_EQ(l.abgelehnt(), alle) << f.fall;
        EXPECT_TRUE(warten([&] { return l.server.HttpVerbindungen() == 0; })) << f.fall;
    }
    // a body the server never needs, but within bounds, and two requests on one connection
    {
        Roh r(l.server.Port());
        r.s.write("POST /seite/kalumo.css HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhallo"
                  "GET /seite/kalumo.css HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_TRUE(warten([&] { return r.gelesen.count("HTTP/1.1 ") == 2; })) << r.gelesen.left(200).toStdString();
        EXPECT_EQ(l.grund(browsergrund::HttpZuGross), 4);
    }
    ASSERT_TRUE(warten([&] { return l.server.HttpVerbindungen() == 0; }));

    // so many connections from one device and no more
    std::vector<std::unique_ptr<Roh>> viele;
    for (int k = 0; k < l.server.Grenzen.HttpJeAdresse; ++k)
        viele.push_back(std::make_unique<Roh>(l.server.Port()));
    const int vorher = l.grund(browsergrund::ZuVieleVerbindungen);
    Roh zuviel(l.server.Port());
    EXPECT_TRUE(zuviel.geschlossen());
    EXPECT_EQ(l.grund(browsergrund::ZuVieleVerbindungen), vorher + 1);
    viele.clear();
    ASSERT_TRUE(warten([&] { return l.server.HttpVerbindungen() == 0; }));
    bleibtErreichbar(l, QStringLiteral("Carla"));
}

TEST(Browserfeind, StummesGeraetGiltAlsGetrennt)
{
    Lehrer l(10'000, 500);
    ASSERT_TRUE(l.gestartet);
    // a browser answers the pings by itself and stays, though it sends nothing
    Geraet anna(l.ws());
    ASSERT_TRUE(anna.beitreten(QStringLiteral("Anna")));

    // a device that joins and then falls silent (it reads nothing, answers
    // no ping) while its TCP connection stays open
    Roh stumm(l.server.Port());
    stumm.s.write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    ASSERT_TRUE(warten([&] { return stumm.gelesen.contains("\r\n\r\n"); }));
    ASSERT_TRUE(stumm.gelesen.startsWith("HTTP/1.1 101")) << stumm.gelesen.toStdString();
    stumm.s.write(maskiert(json({{"typ", "beitreten"}, {"name", "Ben"}, {"code", "K7M2XP"}})));
    ASSERT_TRUE(warten([&] { return l.teilnahme.Zeilen().size() == 2; }));
    EXPECT_TRUE(l.teilnahme.Zeilen()[1].Verbunden);
    QObject::disconnect(&stumm.s, nullptr, nullptr, nullptr);
    stumm.s.setReadBufferSize(1);

    QElapsedTimer seit;
    seit.start();
    ASSERT_TRUE(warten([&] { return !l.teilnahme.Zeilen()[1].Verbunden; }, 5000));
    EXPECT_GE(seit.elapsed(), l.server.Grenzen.StilleMs - 100);
    EXPECT_EQ(l.grund(browsergrund::GeraetStumm), 1);
    // the run stays for its device's return; Anna is still there
    EXPECT_NE(l.teilnahme.Zeilen()[1].Lauf, nullptr);
    EXPECT_TRUE(l.teilnahme.Zeilen()[0].Verbunden);
    EXPECT_TRUE(anna.antworten());
}

TEST(Browserfeind, KlasseMitStoererUndWiederkehr)
{
    // simulated pupils answer until their runs end, drop their connection
    // once and come back, beside disturbers: no answer lost, every run goes
    // on with its figures, every disturbing frame refused
    Lehrer l;
    ASSERT_TRUE(l.gestartet);
    l.teilnahme.LaeufeJeGeraet = 5;
    BrowserklassenOptionen o;
    o.Adresse = l.ws();
    o.Code = l.teilnahme.Code();
    o.Schueler = 5;
    o.PauseMs = 120;   // within the allowance of frames
    o.TrennenNach = 2;
    o.WiederkehrMs = 300;
    o.Stoerer = 2;
    o.StoerPauseMs = 50;
    Browserklasse klasse(o);
    klasse.Starten();
    ASSERT_TRUE(warten([&] { return klasse.Fertig(); }, 60000));
    const BrowserklassenStand &s = klasse.Stand();
    EXPECT_EQ(s.Beigetreten, 5);
    EXPECT_EQ(s.Beendet, 5);
    EXPECT_EQ(s.Verloren, 0);
    EXPECT_EQ(s.Beantwortet, s.Antworten);
    EXPECT_EQ(s.Wiedergekehrt, 5);
    EXPECT_EQ(s.Fortgesetzt, 5);
    EXPECT_EQ(s.Bildfehler, 0);
    EXPECT_GT(s.Bilder, 5);
    EXPECT_GT(s.Stoerungen, 0);
    EXPECT_EQ(l.teilnahme.BeendeteLaeufe(), 5);
    EXPECT_EQ(int(l.teilnahme.Zeilen().size()), 5);
    // every answer and return taken, nothing of the disturbers
    EXPECT_EQ(l.teilnahme.Statistik().Empfangen, 5 + s.Antworten + s.Wiedergekehrt);
}

