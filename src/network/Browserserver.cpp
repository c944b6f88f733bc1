#include "network/Browserserver.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QNetworkInterface>
#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

#include <map>

namespace kalumo {

QStringList BrowserAdressen(quint16 port)
{
    QStringList l;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            l << QStringLiteral("http://%1:%2/").arg(a.toString()).arg(port);
    if (l.isEmpty())
        l << QStringLiteral("http://127.0.0.1:%1/").arg(port);
    return l;
}

namespace {

// The page's files: plain names of the resource folder, with their types.
QByteArray mimeFuer(const QString &datei)
{
    if (datei.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    if (datei.endsWith(QLatin1String(".js")))
        return "text/javascript; charset=utf-8";
    if (datei.endsWith(QLatin1String(".css")))
        return "text/css; charset=utf-8";
    if (datei.endsWith(QLatin1String(".svg")))
        return "image/svg+xml";
    return {};
}

QHttpServerResponse antwort(const QByteArray &mime, const QByteArray &daten, bool speichern)
{
    QHttpServerResponse r(mime, daten);
    r.addHeader("Content-Security-Policy",
                "default-src 'self'; img-src 'self' data:; connect-src 'self'; style-src 'self'; "
                "script-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'");
    r.addHeader("X-Content-Type-Options", "nosniff");
    r.addHeader("Referrer-Policy", "no-referrer");
    r.addHeader("Cache-Control", speichern ? "max-age=60" : "no-store");
    return r;
}

QHttpServerResponse datei(const QString &name)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[a-z][a-z0-9_-]{0,40}\\.(html|js|css|svg)$"));
    if (!erlaubt.match(name).hasMatch())
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QFile f(QStringLiteral(":/browser/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    return antwort(mimeFuer(name), f.readAll(), true);
}

} // namespace

struct Browserserver::Innen
{
    explicit Innen(Browserteilnahme &t) : Teilnahme(t) {}
    Browserteilnahme &Teilnahme;
    QObject Kontext;
    QHttpServer Http;
    QTimer Takt;
    std::map<int, QWebSocket *> Sockets;
    QHash<QString, int> JeAdresse;
    int Naechste = 1;

    void neueVerbindungen();
};

void Browserserver::Innen::neueVerbindungen()
{
    while (Http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> s = Http.nextPendingWebSocketConnection();
        if (!s)
            break;
        QWebSocket *ws = s.release();
        ws->setParent(&Kontext);
        const QString adresse = ws->peerAddress().toString();
        if (ws->requestUrl().path() != QLatin1String("/ws")) {
            Teilnahme.Verworfen(-1, browsergrund::FalscherPfad);
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
            ws->deleteLater();
            continue;
        }
        if (JeAdresse.value(adresse) >= kBrowserVerbindungenJeAdresse
            || int(Sockets.size()) >= kBrowserVerbindungenHoechstens) {
            Teilnahme.Verworfen(-1, browsergrund::ZuVieleVerbindungen);
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
            ws->deleteLater();
            continue;
        }
        ws->setMaxAllowedIncomingFrameSize(kBrowserSocketBytes);
        ws->setMaxAllowedIncomingMessageSize(kBrowserSocketBytes);
        const int id = Naechste++;
        Sockets[id] = ws;
        JeAdresse[adresse] += 1;
        Teilnahme.Verbunden(id, adresse);
        QObject::connect(ws, &QWebSocket::textMessageReceived, &Kontext,
                         [this, id](const QString &text) { Teilnahme.Empfangen(id, text.toUtf8()); });
        QObject::connect(ws, &QWebSocket::binaryMessageReceived, &Kontext,
                         [this, id](const QByteArray &) { Teilnahme.Verworfen(id, browsergrund::UnbekannterTyp); });
        QObject::connect(ws, &QWebSocket::disconnected, &Kontext, [this, id, ws, adresse] {
            if (ws->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
                Teilnahme.Verworfen(id, browsergrund::ZuGross);
            Teilnahme.Getrennt(id);
            if (Sockets.erase(id) && --JeAdresse[adresse] <= 0)
                JeAdresse.remove(adresse);
            ws->deleteLater();
        });
    }
}

Browserserver::Browserserver(Browserteilnahme &teilnahme) : m_innen(std::make_unique<Innen>(teilnahme))
{
    Innen &in = *m_innen;
    teilnahme.Senden = [&in](int id, const QByteArray &text) {
        if (const auto it = in.Sockets.find(id); it != in.Sockets.end())
            it->second->sendTextMessage(QString::fromUtf8(text));
    };
    teilnahme.Trennen = [&in](int id) {
        if (const auto it = in.Sockets.find(id); it != in.Sockets.end())
            it->second->close(QWebSocketProtocol::CloseCodePolicyViolated);
    };
    in.Http.route(QStringLiteral("/"), [] { return datei(QStringLiteral("index.html")); });
    in.Http.route(QStringLiteral("/bild/<arg>"), [&in](const QString &kennung) {
        const QByteArray png = in.Teilnahme.Bild(kennung);
        if (png.isEmpty())
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return antwort("image/png", png, false);
    });
    in.Http.route(QStringLiteral("/seite/<arg>"), [](const QString &name) { return datei(name); });
    // Qt HTTP Server hands a WebSocket upgrade on only for a request a route
    // has taken: "/ws" answers nothing itself then (any other request there
    // gets 426)
    in.Http.route(QStringLiteral("/ws"), [](const QHttpServerRequest &anfrage, QHttpServerResponder &&antworter) {
        if (anfrage.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
            antworter.write(QHttpServerResponder::StatusCode::UpgradeRequired);
    });
    QObject::connect(&in.Http, &QHttpServer::newWebSocketConnection, &in.Kontext, [&in] { in.neueVerbindungen(); });
    in.Takt.setInterval(100);
    QObject::connect(&in.Takt, &QTimer::timeout, &in.Kontext, [&in] { in.Teilnahme.Takt(); });
}

Browserserver::~Browserserver()
{
    m_innen->Teilnahme.Senden = nullptr;
    m_innen->Teilnahme.Trennen = nullptr;
    for (auto &[id, ws] : m_innen->Sockets) {
        QObject::disconnect(ws, nullptr, &m_innen->Kontext, nullptr);
        ws->abort();
    }
}

bool Browserserver::Starten(quint16 port, QString &fehler, const QHostAddress &adresse)
{
    m_port = m_innen->Http.listen(adresse, port);
    if (m_port == 0) {
        fehler = QStringLiteral("Die Teilnahme im Browser kann nicht angeboten werden: Port %1 ist belegt "
                                "oder nicht erlaubt.")
                     .arg(port);
        return false;
    }
    m_innen->Takt.start();
    return true;
}

} // namespace kalumo
