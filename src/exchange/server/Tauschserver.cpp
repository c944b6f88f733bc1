#include "exchange/server/Tauschserver.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#if defined(Q_OS_LINUX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace kalumo::tausch {

namespace {

// bytes received on a connection since its last complete request
constexpr char kEmpfangen[] = "kalumoEmpfangen";
// requests of a connection in the pool's hands (its idle time waits for them)
constexpr char kInArbeit[] = "kalumoInArbeit";
// room for the text fields and the multipart framing
constexpr qint64 kFelderZugabe = 1024 * 1024;
// a request larger than this is heavy work for the pool
constexpr qint64 kSchwerAb = 1024 * 1024;

// Acknowledges what arrived at once instead of up to 40 ms later: a client
// that sends a request in several writes (a form with a document) holds
// each small write back until the one before is acknowledged (Nagle), and
// so waited for the delayed acknowledgement in the middle of every upload.
// Linux turns quick acknowledgement off again by itself, so it is set anew
// whenever bytes arrive.
void SofortBestaetigen(QTcpSocket *socket)
{
#if defined(Q_OS_LINUX) && defined(TCP_QUICKACK)
    const int ein = 1;
    setsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &ein, sizeof ein);
#else
    Q_UNUSED(socket);
#endif
}

QByteArray FehlerKoerper(const QString &grund)
{
    return "fehler\n" + grund.toUtf8() + '\n';
}

QByteArray Statuszeile(int status)
{
    switch (status) {
    case 200: return "200 OK";
    case 400: return "400 Bad Request";
    case 404: return "404 Not Found";
    case 405: return "405 Method Not Allowed";
    case 413: return "413 Payload Too Large";
    case 503: return "503 Service Unavailable";
    default: return QByteArray::number(status);
    }
}

// A whole HTTP reply in bytes; the connection stays open unless schliessen.
QByteArray Antwortbytes(int status, const QByteArray &inhaltstyp, const QByteArray &koerper,
                        const QByteArray &zusatzkopf = {}, bool schliessen = false)
{
    QByteArray b = "HTTP/1.1 " + Statuszeile(status) + "\r\nContent-Type: " + inhaltstyp +
                   "\r\nContent-Length: " + QByteArray::number(koerper.size()) + "\r\n" + zusatzkopf;
    if (schliessen)
        b += "Connection: close\r\n";
    return b + "\r\n" + koerper;
}

const QByteArray kText = "text/plain; charset=utf-8";

// A listening socket that counts its connections (beyond the most: 503
// and closed at once), closes idle ones, and stops a connection once a
// request grows beyond the limit: the count is taken before the HTTP
// server reads the bytes.
class BegrenzterTcpServer : public QTcpServer
{
public:
    BegrenzterTcpServer(const Tauschserver::Einstellungen &e, qint64 grenze, QObject *eltern)
        : QTcpServer(eltern), m_grenze(grenze), m_dateigrenze(e.Logik.HoechstDateigroesse),
          m_leerlaufMs(e.LeerlaufMs), m_hoechstens(e.HoechstVerbindungen)
    {
    }

protected:
    void incomingConnection(qintptr deskriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(deskriptor)) {
            delete socket;
            return;
        }
        if (m_offen >= m_hoechstens) {
            socket->write(Antwortbytes(503, kText, FehlerKoerper(QStringLiteral(
                                           "Der Server ist ausgelastet. Bitte gleich noch einmal versuchen.")),
                                       {}, true));
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            return;
        }
        ++m_offen;
        connect(socket, &QObject::destroyed, this, [this] { --m_offen; });
        socket->setProperty(kEmpfangen, qint64(0));
        socket->setProperty(kInArbeit, 0);
        // replies go out in several writes (status, headers, body): no waiting for acknowledgements
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

        // idle: nothing complete for m_leerlaufMs, and no request being answered
        auto *leerlauf = new QTimer(socket);
        leerlauf->setObjectName(QStringLiteral("kalumoLeerlauf"));
        leerlauf->setSingleShot(true);
        leerlauf->setInterval(m_leerlaufMs);
        connect(leerlauf, &QTimer::timeout, socket, [socket, leerlauf] {
            if (socket->property(kInArbeit).toInt() > 0)
                leerlauf->start();
            else
                socket->disconnectFromHost();
        });
        leerlauf->start();

        const qint64 grenze = m_grenze;
        const qint64 mb = m_dateigrenze / (1024 * 1024);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, grenze, mb] {
            SofortBestaetigen(socket);
            const qint64 bisher = socket->property(kEmpfangen).toLongLong() + socket->bytesAvailable();
            socket->setProperty(kEmpfangen, bisher);
            if (bisher <= grenze)
                return;
            socket->write(Antwortbytes(413, kText,
                                       FehlerKoerper(QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(mb)),
                                       {}, true));
            socket->close();
        });
        addPendingConnection(socket);
    }

private:
    qint64 m_grenze;
    qint64 m_dateigrenze;
    int m_leerlaufMs;
    int m_hoechstens;
    int m_offen = 0;
};

QByteArray Kopfwert(const QHttpServerRequest &anfrage, const QByteArray &name)
{
    for (const auto &[schluessel, wert] : anfrage.headers())
        if (schluessel.compare(name, Qt::CaseInsensitive) == 0)
            return wert;
    return {};
}

QTimer *Leerlauf(QTcpSocket *socket)
{
    return socket->findChild<QTimer *>(QStringLiteral("kalumoLeerlauf"), Qt::FindDirectChildrenOnly);
}

// The reply to one POST body, made on a thread of the pool.
QByteArray Beantworten(Tauschboerse &logik, const QByteArray &inhaltstyp, const QByteArray &koerper,
                       const QString &adresse)
{
    Formular formular;
    QString fehler;
    if (!FormularLesen(inhaltstyp, koerper, formular, &fehler))
        return Antwortbytes(400, kText, FehlerKoerper(fehler));
    const Antwort a = logik.Bearbeiten(formular, adresse);
    const int status = a.ZuGross ? 413 : 200;
    if (a.Form != Antwort::Art::Datei)
        return Antwortbytes(status, a.Inhaltstyp(), a.Koerper);
    QByteArray name = a.Dateiname.toUtf8();
    name.replace('"', "");
    name.replace('\r', "");
    name.replace('\n', "");
    return Antwortbytes(status, a.Inhaltstyp(), a.Koerper,
                        "Content-Disposition: attachment; filename=\"" + name + "\"\r\n");
}

} // namespace

Tauschserver::Tauschserver(Einstellungen einstellungen, std::shared_ptr<Wachposten> wache, QObject *eltern)
    : QAbstractHttpServer(eltern), m_einstellungen(std::move(einstellungen)), m_wache(std::move(wache))
{
}

Tauschserver::~Tauschserver()
{
    // no work may post its reply to a server being taken apart
    m_pool.reset();
    // the connections go while their bookkeeping is still there
    const QList<QTcpServer *> lauscher = servers();
    qDeleteAll(lauscher);
}

bool Tauschserver::Starten(const Arbeiterpool::Oeffner &oeffnen, QString *fehler)
{
    return m_pool->Starten(std::max(1, m_einstellungen.Arbeiter), oeffnen, m_einstellungen.Logik, m_wache, fehler);
}

qint64 Tauschserver::Anfragegrenze() const
{
    return m_einstellungen.Logik.HoechstDateigroesse + m_einstellungen.Logik.HoechstVorschau + kFelderZugabe;
}

quint16 Tauschserver::Lauschen(const QHostAddress &adresse, quint16 port)
{
    auto *tcp = new BegrenzterTcpServer(m_einstellungen, Anfragegrenze(), this);
    // a whole school connecting at once waits in the queue, not for a retry of its SYN a second later
    tcp->setListenBacklogSize(1024);
    if (!tcp->listen(adresse, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

Tauschserver::Verbindung &Tauschserver::Anmelden(QTcpSocket *socket)
{
    auto it = m_verbindungen.find(socket);
    if (it == m_verbindungen.end()) {
        // the pointer is only a key here: it is never used after the socket is gone
        connect(socket, &QObject::destroyed, this, [this, socket] { m_verbindungen.remove(socket); });
        it = m_verbindungen.insert(socket, {});
    }
    return *it;
}

QString Tauschserver::Absenderadresse(const QHttpServerRequest &anfrage) const
{
    const QHostAddress direkt = anfrage.remoteAddress();
    if (!m_einstellungen.Proxy.isNull() &&
        direkt.isEqual(m_einstellungen.Proxy, QHostAddress::ConvertV4MappedToIPv4)) {
        // the proxy appends the address it saw last
        const QByteArray weiter = Kopfwert(anfrage, "X-Forwarded-For");
        const QHostAddress letzte(QString::fromLatin1(weiter.split(',').last().trimmed()));
        if (!letzte.isNull())
            return letzte.toString();
    }
    return direkt.toString();
}

bool Tauschserver::handleRequest(const QHttpServerRequest &anfrage, QTcpSocket *socket)
{
    socket->setProperty(kEmpfangen, qint64(0));
    Verbindung &v = Anmelden(socket);
    const int nummer = v.NaechsteAnfrage++;

    if (anfrage.method() == QHttpServerRequest::Method::Get &&
        anfrage.url().path().endsWith(QLatin1String("version.txt"))) {
        Antworten(socket, nummer, Antwortbytes(200, kText, Tauschboerse::Versionstext(m_einstellungen.Logik)));
        return true;
    }
    if (anfrage.method() != QHttpServerRequest::Method::Post) {
        Antworten(socket, nummer, Antwortbytes(405, kText, FehlerKoerper(QStringLiteral("Nur POST-Anfragen."))));
        return true;
    }
    if (anfrage.body().size() > Anfragegrenze()) {
        Antworten(socket, nummer, Antwortbytes(413, kText, FehlerKoerper(QStringLiteral("Die Anfrage ist zu groß."))));
        return true;
    }
    // the request object is the connection's and is used again for its next
    // request: the pool gets copies of what it needs
    socket->setProperty(kInArbeit, socket->property(kInArbeit).toInt() + 1);
    if (QTimer *t = Leerlauf(socket))
        t->stop();
    QPointer<QTcpSocket> ziel(socket);
    // heavy: a large document to check and store, or a password to hash
    // (an upload of common size costs no more than a list: its pictures'
    // structure is checked, not decoded)
    const QByteArray &koerper = anfrage.body();
    const bool schwer = koerper.size() > kSchwerAb || koerper.contains("createbenutzer");
    m_pool->Auftrag([this, ziel, nummer, inhaltstyp = Kopfwert(anfrage, "Content-Type"), koerper = anfrage.body(),
                    adresse = Absenderadresse(anfrage)](Tauschboerse &logik) {
        const QByteArray antwort = Beantworten(logik, inhaltstyp, koerper, adresse);
        QMetaObject::invokeMethod(
            this,
            [this, ziel, nummer, antwort] {
                if (!ziel)
                    return;  // the client has gone
                ziel->setProperty(kInArbeit, ziel->property(kInArbeit).toInt() - 1);
                Antworten(ziel, nummer, antwort);
            },
            Qt::QueuedConnection);
        }, schwer);
    return true;
}

void Tauschserver::Antworten(QTcpSocket *socket, int nummer, const QByteArray &antwort)
{
    Verbindung &v = Anmelden(socket);
    v.Fertig.insert(nummer, antwort);
    while (!v.Fertig.isEmpty() && v.Fertig.firstKey() == v.NaechsteAntwort) {
        socket->write(v.Fertig.take(v.NaechsteAntwort));
        ++v.NaechsteAntwort;
    }
    if (socket->property(kInArbeit).toInt() == 0)
        if (QTimer *t = Leerlauf(socket))
            t->start();
}

void Tauschserver::missingHandler(const QHttpServerRequest &anfrage, QTcpSocket *socket)
{
    makeResponder(anfrage, socket).write(FehlerKoerper(QStringLiteral("Unbekannte Anfrage.")),
                                          "text/plain; charset=utf-8", QHttpServerResponder::StatusCode::NotFound);
}

} // namespace kalumo::tausch
