// The HTTP and WebSocket layer of the pupils' page, in one process: the
// page's files and nothing else, the picture of a run, a join over a real
// WebSocket, frames the socket refuses.

#include "../exercise/Uebungstesthilfen.h"
#include "Browsertesthilfen.h"
#include "network/Browserserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {


// The parts of an HTTP reply the tests check: status code, body, content type and the
// Content-Security-Policy header; Status stays 0 if the reply carries no status attribute.
struct HttpAntwort
{
    int Status = 0;
    QByteArray Daten;
    QByteArray Typ;
    QByteArray Csp;
};

HttpAntwort holen(QNetworkAccessManager &netz, const QString &adresse)
{
    QNetworkReply *r = netz.get(QNetworkRequest(QUrl(adresse)));
    // The reply is read only after it has finished, so the status, headers and body are complete
    // when copied into the result; the reply object is released afterwards through deleteLater.
    warten([r] { return r->isFinished(); });
    HttpAntwort a{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll(),
              r->header(QNetworkRequest::ContentTypeHeader).toByteArray(), r->rawHeader("Content-Security-Policy")};
    r->deleteLater();
    return a;
}

struct Server
{
    // Members are built in declaration order, so uhr exists before teilnahme takes it and
    // teilnahme before server takes it; reordering the fields would hand over unbuilt objects.
    Server() : teilnahme(BrowserAufgabe{Etikettenseite(NeunEtiketten()), {}}, uhr, QStringLiteral("K7M2XP")), server(teilnahme)
    {
        QString fehler;
        // Port 0 lets the system pick a free port, and basis is built afterwards from the port
        // actually bound; listening on local host only keeps the test off the network.
        gestartet = server.Starten(0, fehler, QHostAddress::LocalHost);
        basis = QStringLiteral("http://127.0.0.1:%1/").arg(server.Port());
    }
    Systemuhr uhr;
    Browserteilnahme teilnahme;
    Browserserver server;
    bool gestartet = false;
    QString basis;
};

} // namespace

TEST(Browserserver, DieSeiteUndSonstNichts)
{
    Server s;
    ASSERT_TRUE(s.gestartet);
    QNetworkAccessManager netz;
    const struct
    {
        const char *pfad;
        int status;
        const char *typ;
    } faelle[] = {
        {"", 200, "text/html"},
        {"seite/seite.js", 200, "text/javascript"},
        {"seite/zuordnung.js", 200, "text/javascript"},
        {"seite/kalumo.css", 200, "text/css"},
        {"seite/fehlt.js", 404, ""},
        {"seite/..%2F..%2Fetc%2Fpasswd", 404, ""},
        {"seite/%2Fetc%2Fpasswd", 404, ""},
        {"index.html", 404, ""},
        {"bild/erfunden", 404, ""},
    };
    // A 404 only needs the right status; every 200 must also carry the expected content type and a
    // policy that limits sources to the page's own origin.
    for (const auto &f : faelle) {
        const HttpAntwort a = holen(netz, s.basis + QString::fromLatin1(f.pfad));
        EXPECT_EQ(a.Status, f.status) << f.pfad;
        if (f.status == 200) {
            EXPECT_TRUE(a.Typ.startsWith(f.typ)) << f.pfad << " " << a.Typ.toStdString();
            EXPECT_TRUE(a.Csp.contains("default-src 'self'")) << f.pfad;
        }
    }
    const HttpAntwort seite = holen(netz, s.basis);
    EXPECT_TRUE(seite.Daten.contains("<html lang=\"de\">"));
    // nothing from outside: no address of another host in any file
    for (const char *datei : {"", "seite/seite.js", "seite/zuordnung.js", "seite/verbindung.js", "seite/kalumo.css"})
        EXPECT_FALSE(holen(netz, s.basis + QString::fromLatin1(datei)).Daten.contains("//cdn")) << datei;
}

TEST(Browserserver, BeitrittUeberWebSocketUndZuGrosseFrames)
{
    Server s;
    ASSERT_TRUE(s.gestartet);
    QWebSocket ws;
    std::vector<QJsonObject> empfangen;
    QObject::connect(&ws, &QWebSocket::textMessageReceived,
                     [&](const QString &t) { empfangen.push_back(QJsonDocument::fromJson(t.toUtf8()).object()); });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(s.server.Port())));
    ASSERT_TRUE(warten([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
    ws.sendTextMessage(QStringLiteral("{\"typ\":\"beitreten\",\"name\":\"Anna\",\"code\":\"K7M2XP\"}"));
    // A join answers with two frames in this order: "willkommen" with the token and picture key,
    // then the first view.
    ASSERT_TRUE(warten([&] { return empfangen.size() >= 2; }));
    EXPECT_EQ(empfangen[0].value("typ").toString(), "willkommen");
    EXPECT_EQ(empfangen[1].value("typ").toString(), "ansicht");

    // the picture of the run, by its key
    QNetworkAccessManager netz;
    // The picture is fetched at bild/ plus the key from the welcome frame; the added query must
    // not stop the lookup.
    const HttpAntwort bild = holen(netz, s.basis + QStringLiteral("bild/") + empfangen[0].value("bild").toString() + "?v=1");
    EXPECT_EQ(bild.Status, 200);
    EXPECT_EQ(bild.Typ, "image/png");
    EXPECT_TRUE(bild.Daten.startsWith("\x89PNG"));

    // the clock runs from the server's timer
    ASSERT_TRUE(warten([&] {
        return std::any_of(empfangen.begin(), empfangen.end(), [](const QJsonObject &o) { return o.value("typ") == "uhr"; });
    }, 3000));

    // a frame of 10 MB: the socket refuses it and closes; the run stays
    ws.sendTextMessage(QString(10 * 1024 * 1024, u'x'));
    // Sending 10 MB takes a while, hence the longer wait of 10000 ms for the close.
    ASSERT_TRUE(warten([&] { return ws.state() == QAbstractSocket::UnconnectedState; }, 10000));
    // After the refusal the row keeps its run and only loses its connection, and the reason is
    // counted exactly once.
    ASSERT_TRUE(warten([&] { return !s.teilnahme.Zeilen().at(0).Verbunden; }));
    EXPECT_EQ(s.teilnahme.Statistik().Gruende.at(QString::fromUtf8(browsergrund::ZuGross)), 1);
    EXPECT_EQ(s.teilnahme.Zeilen().size(), 1u);
    EXPECT_NE(s.teilnahme.Zeilen()[0].Lauf, nullptr);

    // a WebSocket elsewhere than "/ws" never gets a connection
    QWebSocket anders;
    anders.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/anders").arg(s.server.Port())));
    EXPECT_TRUE(warten([&] { return anders.state() == QAbstractSocket::UnconnectedState; }));
    // A socket on any path but "/ws" must not reach the participation, so its connection count
    // stays 0.
    EXPECT_EQ(s.teilnahme.Verbindungen(), 0);

    // "/ws" without the upgrade: 426
    EXPECT_EQ(holen(netz, s.basis + QStringLiteral("ws")).Status, 426);
}

TEST(Browserserver, BelegterPort)
{
    Server s;
    ASSERT_TRUE(s.gestartet);
    Systemuhr uhr;
    Browserteilnahme zweite(BrowserAufgabe{Etikettenseite(NeunEtiketten()), {}}, uhr);
    Browserserver server(zweite);
    QString fehler;
    // Binding a second server to a port already in use fails, and the error text names that port.
    EXPECT_FALSE(server.Starten(s.server.Port(), fehler, QHostAddress::LocalHost));
    EXPECT_TRUE(fehler.contains(QString::number(s.server.Port()))) << fehler.toStdString();
}
