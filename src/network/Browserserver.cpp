#include "network/Browserserver.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHttpServer>
#include <QLoggingCategory>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QNetworkInterface>
#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>
#include <deque>
#include <map>

namespace kalumo {

// Why a pupil's connection ended, for whoever reads the program's log (the
// tests print the teacher's log when a pupil's page lost its connection).
Q_LOGGING_CATEGORY(lcBrowserVerbindung, "kalumo.browser.verbindung")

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

// The check in front of Qt HTTP Server for one TCP connection, until it
// becomes a WebSocket: what it has sent of the request it is on.
struct Pforte
{
    QPointer<QTcpSocket> Socket;
    QString Adresse;
    quint16 Port = 0;
    QByteArray Kopf;          // of the request being read, up to its empty line
    qint64 Koerper = 0;       // body bytes still to come
    qint64 Beginn = 0;        // when the request (or the wait for the next) began
    bool Upgrade = false;     // asked for a WebSocket: its bytes are no HTTP any more
    bool Abgewiesen = false;
};

// One pupil's WebSocket.
struct Sitzung
{
    QWebSocket *Ws = nullptr;
    QString Adresse;
    qint64 Gehoert = 0;       // the last frame or pong
    qint64 Gepingt = 0;
};

struct Browserserver::Innen
{
    Innen(Browserteilnahme &t, const BrowserserverGrenzen &g) : Teilnahme(t), Grenzen(g) { Uhr.start(); }
    Browserteilnahme &Teilnahme;
    const BrowserserverGrenzen &Grenzen;
    QObject Kontext;
    QHttpServer Http;
    QTcpServer *Eingang = nullptr;
    QTimer Takt;
    QTimer Wache;
    QElapsedTimer Uhr;
    std::map<int, Sitzung> Sockets;
    QHash<QString, int> JeAdresse;
    int Naechste = 1;
    // frames in order of arrival, handed on in portions of kBrowserPortionMs
    // so that the event loop (the clock, the other sockets) gets its turn
    // when many devices send at once
    std::deque<std::pair<int, QByteArray>> Warteschlange;   // of pupils at work
    std::deque<std::pair<int, QByteArray>> Neue;            // of connections without a run
    std::map<int, int> NeueJeVerbindung;                    // frames in Neue
    qint64 WartendeBytes = 0;
    QTimer Abarbeiten;
    std::map<quint64, Pforte> Pforten;
    QHash<QString, int> HttpJeAdresse;
    quint64 NaechstePforte = 1;

    QTcpSocket *eingang(qintptr deskriptor);
    void pruefen(quint64 id);
    void kopfAuswerten(Pforte &p, const QByteArray &kopf);
    void abweisen(Pforte &p, const char *status);
    void pforteWeg(std::map<quint64, Pforte>::iterator it);
    void neueVerbindungen();
    void schliessen(int id, const char *grund);
    void einreihen(int id, const QString &text);
    void abarbeiten(int nur = -1);
    void wachen();
    void bildSenden(const QFuture<QByteArray> &png, QHttpServerResponder &&antworter);
};

// Takes every TCP connection before Qt HTTP Server does: the check reads
// each readyRead first, as it connects first.
class Eingangsserver : public QTcpServer
{
public:
    explicit Eingangsserver(Browserserver::Innen &innen) : m_innen(innen) {}

protected:
    void incomingConnection(qintptr deskriptor) override
    {
        if (QTcpSocket *s = m_innen.eingang(deskriptor))
            addPendingConnection(s);
    }

private:
    Browserserver::Innen &m_innen;
};

QTcpSocket *Browserserver::Innen::eingang(qintptr deskriptor)
{
    auto *s = new QTcpSocket(Eingang);
    if (!s->setSocketDescriptor(deskriptor)) {
        delete s;
        return nullptr;
    }
    const QString adresse = s->peerAddress().toString();
    if (HttpJeAdresse.value(adresse) >= Grenzen.HttpJeAdresse
        || int(Pforten.size() + Sockets.size()) >= Grenzen.VerbindungenHoechstens) {
        Teilnahme.Verworfen(-1, browsergrund::ZuVieleVerbindungen);
        s->abort();
        s->deleteLater();
        return nullptr;
    }
    // Qt reads no more than this from the system before the check and the
    // server have taken it
    s->setReadBufferSize(2 * kBrowserKopfBytes);
    const quint64 id = NaechstePforte++;
    Pforten[id] = Pforte{s, adresse, s->peerPort(), {}, 0, Uhr.elapsed(), false, false};
    HttpJeAdresse[adresse] += 1;
    QObject::connect(s, &QTcpSocket::readyRead, &Kontext, [this, id] { pruefen(id); });
    QObject::connect(s, &QTcpSocket::disconnected, &Kontext, [this, id] {
        if (const auto it = Pforten.find(id); it != Pforten.end())
            pforteWeg(it);
    });
    return s;
}

void Browserserver::Innen::pforteWeg(std::map<quint64, Pforte>::iterator it)
{
    if (--HttpJeAdresse[it->second.Adresse] <= 0)
        HttpJeAdresse.remove(it->second.Adresse);
    Pforten.erase(it);
}

void Browserserver::Innen::pruefen(quint64 id)
{
    const auto it = Pforten.find(id);
    if (it == Pforten.end())
        return;
    Pforte &p = it->second;
    QTcpSocket *s = p.Socket;
    if (!s || !s->isOpen() || p.Upgrade)
        return;
    if (p.Abgewiesen) {
        s->skip(s->bytesAvailable());   // nothing more reaches the server
        return;
    }
    // the server has read what came before (in its transaction): these are
    // the new bytes
    const QByteArray neu = s->peek(s->bytesAvailable());
    qsizetype i = 0;
    while (i < neu.size() && !p.Upgrade && !p.Abgewiesen) {
        if (p.Koerper > 0) {
            const qint64 n = std::min<qint64>(p.Koerper, neu.size() - i);
            p.Koerper -= n;
            i += n;
            if (p.Koerper == 0)
                p.Beginn = Uhr.elapsed();
            continue;
        }
        const qsizetype alt = p.Kopf.size();
        const qsizetype n = std::min<qsizetype>(neu.size() - i, kBrowserKopfBytes + 2 - alt);
        p.Kopf.append(neu.constData() + i, n);
        // the header ends with an empty line (a bare line feed is taken too)
        const qsizetype von = std::max<qsizetype>(0, alt - 2);
        qsizetype ende = p.Kopf.indexOf("\n\r\n", von);
        qsizetype laenge = 3;
        if (const qsizetype lf = p.Kopf.indexOf("\n\n", von); lf >= 0 && (ende < 0 || lf < ende)) {
            ende = lf;
            laenge = 2;
        }
        if (ende < 0) {
            if (p.Kopf.size() > kBrowserKopfBytes)
                abweisen(p, "431 Request Header Fields Too Large");
            i += n;
            continue;
        }
        i += ende + laenge - alt;
        const QByteArray kopf = p.Kopf.left(ende);
        p.Kopf.clear();
        if (kopf.trimmed().isEmpty())
            continue;   // line breaks between requests
        kopfAuswerten(p, kopf);
    }
}

void Browserserver::Innen::kopfAuswerten(Pforte &p, const QByteArray &kopf)
{
    const QList<QByteArray> zeilen = kopf.split('\n');
    for (qsizetype k = 1; k < zeilen.size(); ++k) {
        const qsizetype doppelpunkt = zeilen[k].indexOf(':');
        if (doppelpunkt < 0)
            continue;
        const QByteArray name = zeilen[k].left(doppelpunkt).trimmed().toLower();
        const QByteArray wert = zeilen[k].mid(doppelpunkt + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 n = wert.toLongLong(&ok);
            if (!ok || n < 0 || n > kBrowserKoerperBytes || p.Koerper > 0) {
                abweisen(p, "413 Payload Too Large");
                return;
            }
            p.Koerper = n;
        } else if (name == "transfer-encoding") {
            // a body of unknown length: the page sends none
            abweisen(p, "413 Payload Too Large");
            return;
        } else if (name == "upgrade" && wert.toLower().contains("websocket")) {
            p.Upgrade = true;
        }
    }
    if (p.Koerper == 0)
        p.Beginn = Uhr.elapsed();
}

void Browserserver::Innen::abweisen(Pforte &p, const char *status)
{
    p.Abgewiesen = true;
    Teilnahme.Verworfen(-1, browsergrund::HttpZuGross);
    // the server reads after the check: it gets none of it
    if (p.Socket)
        p.Socket->skip(p.Socket->bytesAvailable());
    // after the server's own reading of this readyRead
    QTimer::singleShot(0, &Kontext, [s = p.Socket, antwort = QByteArray("HTTP/1.1 ") + status
                                                   + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"] {
        if (!s)
            return;
        s->write(antwort);
        s->flush();
        s->abort();
    });
}

void Browserserver::Innen::neueVerbindungen()
{
    while (Http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> s = Http.nextPendingWebSocketConnection();
        if (!s)
            break;
        QWebSocket *ws = s.release();
        ws->setParent(&Kontext);
        const QString adresse = ws->peerAddress().toString();
        // its TCP connection leaves the HTTP check
        for (auto it = Pforten.begin(); it != Pforten.end(); ++it)
            if (it->second.Port == ws->peerPort() && it->second.Adresse == adresse) {
                if (it->second.Socket)
                    it->second.Socket->setReadBufferSize(0);
                pforteWeg(it);
                break;
            }
        if (ws->requestUrl().path() != QLatin1String("/ws")) {
            Teilnahme.Verworfen(-1, browsergrund::FalscherPfad);
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
            ws->deleteLater();
            continue;
        }
        if (JeAdresse.value(adresse) >= Grenzen.VerbindungenJeAdresse
            || int(Sockets.size()) >= Grenzen.VerbindungenHoechstens) {
            Teilnahme.Verworfen(-1, browsergrund::ZuVieleVerbindungen);
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
            ws->deleteLater();
            continue;
        }
        ws->setMaxAllowedIncomingFrameSize(kBrowserSocketBytes);
        ws->setMaxAllowedIncomingMessageSize(kBrowserSocketBytes);
        const int id = Naechste++;
        const qint64 jetzt = Uhr.elapsed();
        Sockets[id] = Sitzung{ws, adresse, jetzt, jetzt};
        JeAdresse[adresse] += 1;
        Teilnahme.Verbunden(id, adresse);
        auto gehoert = [this, id] {
            if (const auto it = Sockets.find(id); it != Sockets.end())
                it->second.Gehoert = Uhr.elapsed();
        };
        QObject::connect(ws, &QWebSocket::textMessageReceived, &Kontext, [this, id, gehoert](const QString &text) {
            gehoert();
            einreihen(id, text);
        });
        QObject::connect(ws, &QWebSocket::binaryMessageReceived, &Kontext, [this, id, gehoert](const QByteArray &) {
            gehoert();
            Teilnahme.Verworfen(id, browsergrund::UnbekannterTyp);
        });
        QObject::connect(ws, &QWebSocket::pong, &Kontext, gehoert);
        QObject::connect(ws, &QWebSocket::disconnected, &Kontext, [this, id, ws] {
            qCInfo(lcBrowserVerbindung, "WebSocket %d von %s beendet vom Gerät: Code %d, %s", id,
                   qPrintable(Sockets.count(id) ? Sockets[id].Adresse : QString()), int(ws->closeCode()),
                   qPrintable(ws->closeReason().isEmpty() ? ws->errorString() : ws->closeReason()));
            schliessen(id, ws->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData ? browsergrund::ZuGross : nullptr);
        });
    }
}

// A WebSocket leaves: its pupil is "getrennt" at once, the socket goes.
void Browserserver::Innen::schliessen(int id, const char *grund)
{
    const auto it = Sockets.find(id);
    if (it == Sockets.end())
        return;
    QWebSocket *ws = it->second.Ws;
    const QString adresse = it->second.Adresse;
    Sockets.erase(it);
    if (--JeAdresse[adresse] <= 0)
        JeAdresse.remove(adresse);
    abarbeiten(id);   // what it sent before it went
    if (grund) {
        qCInfo(lcBrowserVerbindung, "WebSocket %d von %s geschlossen: %s", id, qPrintable(adresse), grund);
        Teilnahme.Verworfen(id, grund);
    }
    Teilnahme.Getrennt(id);
    QObject::disconnect(ws, nullptr, &Kontext, nullptr);
    ws->abort();
    ws->deleteLater();
}

void Browserserver::Innen::einreihen(int id, const QString &text)
{
    QByteArray frame = text.toUtf8();
    if (WartendeBytes + frame.size() > kBrowserWarteBytes) {
        Teilnahme.Verworfen(id, browsergrund::ZuSchnell);
        return;
    }
    WartendeBytes += frame.size();
    // behind its own earlier frames, if they wait among the new ones
    if (Teilnahme.BeiDerArbeit(id) && !NeueJeVerbindung.count(id)) {
        Warteschlange.emplace_back(id, std::move(frame));
    } else {
        NeueJeVerbindung[id] += 1;
        Neue.emplace_back(id, std::move(frame));
    }
    if (!Abarbeiten.isActive())
        Abarbeiten.start();
}

// Hands the waiting frames on, for kBrowserPortionMs; nur >= 0: at once
// and only those of that connection. (Handing on may close a connection,
// which comes here again: no iterator is held over it.)
void Browserserver::Innen::abarbeiten(int nur)
{
    if (nur >= 0) {
        // those among the new ones came first
        std::vector<QByteArray> seine;
        for (auto *schlange : {&Neue, &Warteschlange})
            for (auto it = schlange->begin(); it != schlange->end();)
                if (it->first == nur) {
                    WartendeBytes -= it->second.size();
                    seine.push_back(std::move(it->second));
                    it = schlange->erase(it);
                } else {
                    ++it;
                }
        NeueJeVerbindung.erase(nur);
        for (const QByteArray &frame : seine)
            Teilnahme.Empfangen(nur, frame);
        return;
    }
    QElapsedTimer portion;
    portion.start();
    while ((!Warteschlange.empty() || !Neue.empty()) && portion.elapsed() < kBrowserPortionMs) {
        const bool neu = Warteschlange.empty();
        auto &schlange = neu ? Neue : Warteschlange;
        auto [id, frame] = std::move(schlange.front());
        schlange.pop_front();
        WartendeBytes -= frame.size();
        if (neu) {
            if (const auto it = NeueJeVerbindung.find(id); it != NeueJeVerbindung.end() && --it->second <= 0)
                NeueJeVerbindung.erase(it);
        }
        Teilnahme.Empfangen(id, frame);
    }
    if (Warteschlange.empty() && Neue.empty())
        Abarbeiten.stop();
}

namespace {

void bildAntworten(const QByteArray &png, QHttpServerResponder &&antworter)
{
    (png.isEmpty() ? QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound)
                   : antwort("image/png", png, false))
        .write(std::move(antworter));
}

} // namespace

void Browserserver::Innen::bildSenden(const QFuture<QByteArray> &png, QHttpServerResponder &&antworter)
{
    if (png.isFinished()) {
        bildAntworten(png.result(), std::move(antworter));
        return;
    }
    // the device may have gone by then; the watcher goes with the server
    auto *waechter = new QFutureWatcher<QByteArray>(&Kontext);
    const QPointer<QTcpSocket> socket = antworter.socket();
    auto halter = std::make_shared<QHttpServerResponder>(std::move(antworter));
    QObject::connect(waechter, &QFutureWatcherBase::finished, &Kontext, [waechter, socket, halter] {
        waechter->deleteLater();
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            bildAntworten(waechter->result(), std::move(*halter));
    });
    waechter->setFuture(png);
}

// The watch: HTTP requests that take too long, idle HTTP connections, and
// the WebSockets' keep-alive.
void Browserserver::Innen::wachen()
{
    const qint64 jetzt = Uhr.elapsed();
    for (auto it = Pforten.begin(); it != Pforten.end();) {
        Pforte &p = it->second;
        if (!p.Socket || p.Socket->state() != QAbstractSocket::ConnectedState) {
            pforteWeg(it++);
            continue;
        }
        if (jetzt - p.Beginn <= Grenzen.AnfrageFristMs) {
            ++it;
            continue;
        }
        // a request begun and not finished in time; an idle connection
        // between requests goes without a count
        if (!p.Kopf.isEmpty() || p.Koerper > 0 || p.Upgrade) {
            qCInfo(lcBrowserVerbindung, "HTTP-Verbindung von %s geschlossen: %s%s", qPrintable(p.Adresse),
                   browsergrund::HttpZuLangsam, p.Upgrade ? " (WebSocket nicht angenommen)" : "");
            Teilnahme.Verworfen(-1, browsergrund::HttpZuLangsam);
        }
        QPointer<QTcpSocket> s = p.Socket;
        const bool upgrade = p.Upgrade;   // then the WebSocket handshake has it
        pforteWeg(it++);
        s->abort();
        if (s && !upgrade)
            s->deleteLater();
    }
    std::vector<int> stumm;
    for (auto &[id, sitzung] : Sockets) {
        if (jetzt - sitzung.Gehoert > Grenzen.StilleMs || sitzung.Ws->bytesToWrite() > kBrowserSchreibstauBytes) {
            stumm.push_back(id);
        } else if (jetzt - sitzung.Gepingt >= Grenzen.PingMs) {
            sitzung.Gepingt = jetzt;
            sitzung.Ws->ping();
        }
    }
    for (const int id : stumm)
        schliessen(id, browsergrund::GeraetStumm);
}

Browserserver::Browserserver(Browserteilnahme &teilnahme) : m_innen(std::make_unique<Innen>(teilnahme, Grenzen))
{
    Innen &in = *m_innen;
    teilnahme.Senden = [&in](int id, const QByteArray &text) {
        if (const auto it = in.Sockets.find(id); it != in.Sockets.end())
            it->second.Ws->sendTextMessage(QString::fromUtf8(text));
    };
    teilnahme.Trennen = [&in](int id) {
        if (const auto it = in.Sockets.find(id); it != in.Sockets.end())
            it->second.Ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
    };
    in.Http.route(QStringLiteral("/"), [] { return datei(QStringLiteral("index.html")); });
    // a picture is answered when its PNG is done (encoded on a worker
    // thread): the event loop goes on meanwhile
    in.Http.route(QStringLiteral("/bild/<arg>"), [&in](const QString &kennung, QHttpServerResponder &&antworter) {
        in.bildSenden(in.Teilnahme.BildAnfordern(kennung), std::move(antworter));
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
    QObject::connect(&in.Wache, &QTimer::timeout, &in.Kontext, [&in] { in.wachen(); });
    in.Abarbeiten.setInterval(0);
    QObject::connect(&in.Abarbeiten, &QTimer::timeout, &in.Kontext, [&in] { in.abarbeiten(); });
}

Browserserver::~Browserserver()
{
    m_innen->Teilnahme.Senden = nullptr;
    m_innen->Teilnahme.Trennen = nullptr;
    for (auto &[id, sitzung] : m_innen->Sockets) {
        QObject::disconnect(sitzung.Ws, nullptr, &m_innen->Kontext, nullptr);
        sitzung.Ws->abort();
    }
    for (auto &[id, pforte] : m_innen->Pforten)
        if (pforte.Socket)
            QObject::disconnect(pforte.Socket, nullptr, &m_innen->Kontext, nullptr);
}

bool Browserserver::Starten(quint16 port, QString &fehler, const QHostAddress &adresse)
{
    Innen &in = *m_innen;
    auto *eingang = new Eingangsserver(in);
    if (!eingang->listen(adresse, port)) {
        delete eingang;
        fehler = QStringLiteral("Die Teilnahme im Browser kann nicht angeboten werden: Port %1 ist belegt "
                                "oder nicht erlaubt.")
                     .arg(port);
        return false;
    }
    in.Eingang = eingang;
    in.Http.bind(eingang);
    m_port = eingang->serverPort();
    in.Takt.start();
    // the watch looks often enough for the shortest of its times
    in.Wache.start(std::clamp(std::min(Grenzen.PingMs, std::min(Grenzen.AnfrageFristMs, Grenzen.StilleMs)) / 4, 10, 1000));
    return true;
}

int Browserserver::HttpVerbindungen() const
{
    return int(m_innen->Pforten.size());
}

} // namespace kalumo
