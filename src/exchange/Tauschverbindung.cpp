/*
 * Sends one multipart POST to the exchange endpoint and turns the outcome into a TauschAntwort,
 * and builds the German error texts of a failed transfer. Senden checks the address, assembles the
 * parts and posts them. It then waits in a local event loop until the reply finishes, the timer
 * fires, the size limit is passed or Abbrechen aborts it. Intern holds the running reply and the
 * cancel flag that Senden, Abbrechen and Laeuft share, so only one transfer runs at a time.
 */
#include "exchange/Tauschverbindung.h"

#include "exchange/Tauschantworten.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace kalumo {

TauschFeld TauschFeld::Text(const char *name, const QString &wert)
{
    return {QByteArray(name), wert.toUtf8(), QString(), QByteArray()};
}

TauschFeld TauschFeld::Datei(const char *name, const QString &dateiname, const QByteArray &inhalt,
                             const QByteArray &typ)
{
    return {QByteArray(name), inhalt, dateiname, typ};
}

QString TransferFehlerZeitlimit()
{
    return QStringLiteral("Der Server hat nicht rechtzeitig geantwortet (Zeitüberschreitung).");
}

QString TransferFehlerZuGross(qint64 grenze)
{
    return QStringLiteral("Die Antwort des Servers ist größer als erlaubt (%1 Bytes).").arg(grenze);
}

QString TransferFehlerAdresse(const QString &adresse)
{
    if (adresse.isEmpty())
        return QStringLiteral("Es ist keine Adresse der Tauschbörse eingerichtet.");
    return QStringLiteral("Die Adresse der Tauschbörse \"") + adresse + QStringLiteral("\" ist ungültig.");
}

QString TransferFehlerHttpStatus(int status, const QString &grund, const QString &adresse, const QByteArray &koerper)
{
    QString text = QStringLiteral("Der Server hat mit dem HTTP-Status %1").arg(status);
    // The reason phrase is trimmed and cut to 80 characters, and an empty one adds no parentheses;
    // for example, status 404 with "Not Found" gives "… HTTP-Status 404 (Not Found) geantwortet
    // …".
    const QString g = grund.trimmed().left(80);
    if (!g.isEmpty())
        text += QStringLiteral(" (") + g + QLatin1Char(')');
    text += QStringLiteral(" geantwortet (Adresse \"") + adresse + QStringLiteral("\").");
    // the exchange's own line, when it is the exchange that refused the transfer
    const QString server = ServerFehlertext(koerper);
    if (!server.isEmpty())
        text += QLatin1Char('\n') + server;
    return text;
}

namespace {

// A quoted value of a Content-Disposition header: quotes, backslashes and
// line breaks would end the header, so they are left out.
QByteArray kopfwert(const QByteArray &text)
{
    QByteArray aus;
    aus.reserve(text.size());
    for (char c : text)
        if (c != '"' && c != '\\' && c != '\r' && c != '\n')
            aus += c;
    return aus;
}

} // namespace

// Laufend is a QPointer, so it reads as null once the reply is deleted. Abgebrochen tells Senden
// that the abort came from Abbrechen and not from its own timer or size check.
struct QtTauschTransport::Intern
{
    QNetworkAccessManager Netz;
    QPointer<QNetworkReply> Laufend;
    QEventLoop *Schleife = nullptr;
    bool Abgebrochen = false;
};

QtTauschTransport::QtTauschTransport(TauschVerbindungsOptionen optionen)
    : m_optionen(std::move(optionen)), m_intern(std::make_unique<Intern>())
{
    const TauschProxy &p = m_optionen.Proxy;
    if (p.Vorgegeben && !p.Server.isEmpty()) {
        // A port outside 1–65535 falls back to 8080 (Port 0 gives 8080); user and password are set
        // only with BasicAuthentication.
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, p.Server, quint16(p.Port > 0 && p.Port < 65536 ? p.Port : 8080));
        if (p.BasicAuthentication) {
            proxy.setUser(p.Benutzer);
            proxy.setPassword(p.Passwort);
        }
        m_intern->Netz.setProxy(proxy);
    } else {
        m_intern->Netz.setProxy(QNetworkProxy::NoProxy);
    }
    m_intern->Netz.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtTauschTransport::~QtTauschTransport()
{
    Abbrechen();
}

bool QtTauschTransport::Laeuft() const
{
    return m_intern->Laufend != nullptr;
}

void QtTauschTransport::Abbrechen()
{
    if (m_intern->Laufend) {
        // The flag is set before abort, so that when Senden classifies the finished reply it
        // reports a cancel and not a network error.
        m_intern->Abgebrochen = true;
        m_intern->Laufend->abort();
    }
}

TauschAntwort QtTauschTransport::Senden(const std::vector<TauschFeld> &felder)
{
    TauschAntwort antwort;
    const QUrl url(m_optionen.Endpunkt, QUrl::StrictMode);
    if (m_optionen.Endpunkt.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty()) {
        antwort.Fehlertext = TransferFehlerAdresse(m_optionen.Endpunkt);
        return antwort;
    }
    if (Laeuft()) {   // one transfer at a time
        antwort.Fehlertext = QStringLiteral("Es läuft bereits eine Übertragung.");
        return antwort;
    }

    auto *teile = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const TauschFeld &f : felder) {
        QHttpPart teil;
        // Name and file name go through kopfwert, so a quote or line break cannot end the header.
        // A part with a file name also gets a content type, application/octet-stream when Typ is
        // empty.
        QByteArray kopf = "form-data; name=\"" + kopfwert(f.Name) + '"';
        if (!f.Dateiname.isEmpty()) {
            kopf += "; filename=\"" + kopfwert(f.Dateiname.toUtf8()) + '"';
            teil.setHeader(QNetworkRequest::ContentTypeHeader,
                           f.Typ.isEmpty() ? QByteArray("application/octet-stream") : f.Typ);
        }
        teil.setRawHeader("Content-Disposition", kopf);
        teil.setBody(f.Wert);
        teile->append(teil);
    }

    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setMaximumRedirectsAllowed(5);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Kalumo"));

    Intern &in = *m_intern;
    in.Abgebrochen = false;
    bool zeitUm = false, zuGross = false;
    QNetworkReply *reply = in.Netz.post(anfrage, teile);
    teile->setParent(reply);
    // Laufend is set before Beschaeftigt(true), so a cancel button shown by that callback already
    // finds a transfer to abort.
    in.Laufend = reply;
    if (Beschaeftigt)
        Beschaeftigt(true);

    QEventLoop schleife;
    QTimer uhr;
    uhr.setSingleShot(true);
    QObject::connect(&uhr, &QTimer::timeout, reply, [&] {
        zeitUm = true;
        reply->abort();
    });
    QByteArray koerper;
    // The limit is checked before reading. With the 64 MiB default, 63 MiB held and 2 MiB
    // available, the reply is aborted and nothing more is appended.
    auto lesen = [&] {
        if (zuGross)
            return;
        const qint64 da = reply->bytesAvailable();
        if (koerper.size() + da > m_optionen.Antwortgrenze) {
            zuGross = true;
            reply->abort();
            return;
        }
        koerper += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, lesen);
    // a redirect's body is thrown away by Qt; what counts is the last reply
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &) { koerper.clear(); });
    QObject::connect(reply, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    // One timer covers the whole request, redirects included; a limit of 0 or less becomes 1 ms.
    uhr.start(std::max(1, m_optionen.ZeitlimitMs));
    // The loop is entered only while the reply is unfinished, because a finished reply emits no
    // further finished signal to quit it.
    if (!reply->isFinished())
        schleife.exec();
    uhr.stop();
    // Bytes that arrived after the last readyRead are still buffered in the reply; one more read
    // takes them, except after an abort.
    if (!zuGross && !zeitUm && !in.Abgebrochen)
        lesen();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    antwort.HttpStatus = status.isValid() ? status.toInt() : 0;
    // The order picks the text when causes meet: a cancel wins over the timer, and both win over
    // the size limit. Each of these aborts the reply, so Qt also reports an error.
    if (in.Abgebrochen) {
        antwort.Status = TransferStatus::Abgebrochen;
        antwort.Fehlertext = QStringLiteral("Die Übertragung wurde abgebrochen.");
    } else if (zeitUm) {
        antwort.Fehlertext = TransferFehlerZeitlimit();
    } else if (zuGross) {
        antwort.Fehlertext = TransferFehlerZuGross(m_optionen.Antwortgrenze);
    } else if (antwort.HttpStatus != 0 && antwort.HttpStatus != 200
               && !reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
        // a wrong address, a proxy's error page, a server in trouble: no answer of the exchange
        antwort.Fehlertext = TransferFehlerHttpStatus(
            antwort.HttpStatus, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), url.toString(),
            koerper);
    } else if (antwort.HttpStatus == 200) {
        antwort.Status = TransferStatus::Ok;
        antwort.Koerper = std::move(koerper);
        if (reply->error() != QNetworkReply::NoError) {
            // status 200, then the connection broke off: the body is incomplete
            antwort.Status = TransferStatus::Fehler;
            antwort.Koerper.clear();
            antwort.Fehlertext = reply->errorString();
        }
    } else if (reply->error() != QNetworkReply::NoError) {
        // Reached when the status is 0, or when a 3xx reply still carries a redirect target that
        // Qt did not follow; Qt's own error text is used then.
        antwort.Fehlertext = reply->errorString();
    } else {
        antwort.Fehlertext = QStringLiteral("Der Server hat keine HTTP-Antwort gegeben.");
    }
    // Laufend is cleared before Beschaeftigt(false), so the callback sees Laeuft() false.
    // Disconnecting reply and timer keeps the lambdas, which hold references to this call's
    // locals, from running after it returns.
    in.Laufend = nullptr;
    reply->disconnect();
    uhr.disconnect();
    reply->deleteLater();
    if (Beschaeftigt)
        Beschaeftigt(false);
    return antwort;
}

} // namespace kalumo
