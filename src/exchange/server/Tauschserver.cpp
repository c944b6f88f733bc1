#include "exchange/server/Tauschserver.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace kalumo::tausch {

namespace {

// bytes received on a connection since its last complete request
constexpr char kEmpfangen[] = "kalumoEmpfangen";
// room for the text fields and the multipart framing
constexpr qint64 kFelderZugabe = 1024 * 1024;

using Status = QHttpServerResponder::StatusCode;

QByteArray FehlerKoerper(const QString &grund)
{
    return "fehler\n" + grund.toUtf8() + '\n';
}

// A listening socket whose connections stop once a request grows beyond the
// limit: the count is taken before the HTTP server reads the bytes.
class BegrenzterTcpServer : public QTcpServer
{
public:
    BegrenzterTcpServer(qint64 grenze, qint64 dateigrenze, QObject *eltern)
        : QTcpServer(eltern), m_grenze(grenze), m_dateigrenze(dateigrenze)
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
        socket->setProperty(kEmpfangen, qint64(0));
        // replies go out in several writes (status, headers, body): no waiting for acknowledgements
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const qint64 grenze = m_grenze;
        const qint64 mb = m_dateigrenze / (1024 * 1024);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, grenze, mb] {
            const qint64 bisher = socket->property(kEmpfangen).toLongLong() + socket->bytesAvailable();
            socket->setProperty(kEmpfangen, bisher);
            if (bisher <= grenze)
                return;
            const QByteArray koerper = FehlerKoerper(
                QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(mb));
            socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
                          "Connection: close\r\nContent-Length: " + QByteArray::number(koerper.size()) +
                          "\r\n\r\n" + koerper);
            socket->close();
        });
        addPendingConnection(socket);
    }

private:
    qint64 m_grenze;
    qint64 m_dateigrenze;
};

QByteArray Kopfwert(const QHttpServerRequest &anfrage, const QByteArray &name)
{
    for (const auto &[schluessel, wert] : anfrage.headers())
        if (schluessel.compare(name, Qt::CaseInsensitive) == 0)
            return wert;
    return {};
}

Status HttpStatus(const Antwort &a)
{
    return a.ZuGross ? Status::PayloadTooLarge : Status::Ok;
}

} // namespace

Tauschserver::Tauschserver(Tauschboerse &logik, QObject *eltern) : QAbstractHttpServer(eltern), m_logik(logik) {}

qint64 Tauschserver::Anfragegrenze() const
{
    return m_logik.Werte().HoechstDateigroesse + m_logik.Werte().HoechstVorschau + kFelderZugabe;
}

quint16 Tauschserver::Lauschen(const QHostAddress &adresse, quint16 port)
{
    auto *tcp = new BegrenzterTcpServer(Anfragegrenze(), m_logik.Werte().HoechstDateigroesse, this);
    if (!tcp->listen(adresse, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

bool Tauschserver::handleRequest(const QHttpServerRequest &anfrage, QTcpSocket *socket)
{
    socket->setProperty(kEmpfangen, qint64(0));
    QHttpServerResponder antworter = makeResponder(anfrage, socket);
    const QByteArray text = "text/plain; charset=utf-8";

    if (anfrage.method() == QHttpServerRequest::Method::Get &&
        anfrage.url().path().endsWith(QLatin1String("version.txt"))) {
        antworter.write(m_logik.Versionstext(), text);
        return true;
    }
    if (anfrage.method() != QHttpServerRequest::Method::Post) {
        antworter.write(FehlerKoerper(QStringLiteral("Nur POST-Anfragen.")), text, Status::MethodNotAllowed);
        return true;
    }
    if (anfrage.body().size() > Anfragegrenze()) {
        antworter.write(FehlerKoerper(QStringLiteral("Die Anfrage ist zu groß.")), text, Status::PayloadTooLarge);
        return true;
    }
    Formular formular;
    QString fehler;
    if (!FormularLesen(Kopfwert(anfrage, "Content-Type"), anfrage.body(), formular, &fehler)) {
        antworter.write(FehlerKoerper(fehler), text, Status::BadRequest);
        return true;
    }
    const Antwort a = m_logik.Bearbeiten(formular);
    if (a.Form == Antwort::Art::Datei) {
        QByteArray name = a.Dateiname.toUtf8();
        name.replace('"', "");
        antworter.write(a.Koerper,
                        {{"Content-Type", a.Inhaltstyp()},
                         {"Content-Disposition", "attachment; filename=\"" + name + "\""}},
                        HttpStatus(a));
    } else {
        antworter.write(a.Koerper, a.Inhaltstyp(), HttpStatus(a));
    }
    return true;
}

void Tauschserver::missingHandler(const QHttpServerRequest &anfrage, QTcpSocket *socket)
{
    makeResponder(anfrage, socket).write(FehlerKoerper(QStringLiteral("Unbekannte Anfrage.")),
                                          "text/plain; charset=utf-8", Status::NotFound);
}

} // namespace kalumo::tausch
