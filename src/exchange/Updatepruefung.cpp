/*
 * Compares dotted version numbers and runs the update check as one non-blocking GET. Starten sends
 * the request and returns at once. Handlers on the reply collect at most kUpdateAntwortHoechstens
 * + 1 bytes into a buffer they share. On a finished status-200 reply, NeuereVersionGemeldet
 * decides whether neuer is called. The reply deletes itself after finishing, which clears Laufend
 * so a later Starten can run.
 */
#include "exchange/Updatepruefung.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#ifndef KALUMO_PROGRAMMVERSION
#define KALUMO_PROGRAMMVERSION "0.1"
#endif

namespace kalumo {

QString Programmversion()
{
    return QStringLiteral(KALUMO_PROGRAMMVERSION);
}

int VersionenVergleichen(const QString &a, const QString &b)
{
    // Parts compare as integers, so "1.10" is newer than "1.9" (10 > 9), and "0.2.1" against "0.2"
    // gives 1, the missing third part counting as 0.
    const QStringList x = a.trimmed().split(QLatin1Char('.'));
    const QStringList y = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const qulonglong p = i < x.size() ? x[i].toULongLong() : 0;
        const qulonglong q = i < y.size() ? y[i].toULongLong() : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

bool NeuereVersionGemeldet(const QByteArray &antwort, const QString &eigene)
{
    if (antwort.size() > kUpdateAntwortHoechstens)
        return false;
    QByteArray zeile = antwort;
    if (const qsizetype ende = zeile.indexOf('\n'); ende >= 0)
        zeile.truncate(ende);
    const QString text = QString::fromLatin1(zeile).trimmed();
    // One to six parts of one to nine digits each. For example, "0.2.1\r\n<html>" keeps the first
    // line, trimming drops the \r and "0.2.1" matches, while "v0.2" or "0.2 beta" do not.
    static const QRegularExpression muster(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,5}$"));
    if (!muster.match(text).hasMatch())
        return false;
    return VersionenVergleichen(text, eigene) > 0;
}

struct Updatepruefung::Intern
{
    QNetworkAccessManager Netz;
    QPointer<QNetworkReply> Laufend;
};

Updatepruefung::Updatepruefung() : m_intern(std::make_unique<Intern>()) {}

Updatepruefung::~Updatepruefung()
{
    if (m_intern->Laufend) {
        // Disconnecting before the abort keeps the finished handler from running, so neuer is not
        // called once the check is destroyed.
        m_intern->Laufend->disconnect();
        m_intern->Laufend->abort();
    }
}

bool Updatepruefung::Laeuft() const
{
    return m_intern->Laufend != nullptr;
}

void Updatepruefung::Starten(const QString &adresse, const TauschProxy &proxy, const QString &eigeneVersion,
                             std::function<void()> neuer, int zeitlimitMs)
{
    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    // A check still running or an unusable address makes the call return without a request or a
    // callback.
    if (Laeuft() || !url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    if (proxy.Vorgegeben && !proxy.Server.isEmpty()) {
        QNetworkProxy p(QNetworkProxy::HttpProxy, proxy.Server, quint16(proxy.Port > 0 && proxy.Port < 65536 ? proxy.Port : 8080));
        if (proxy.BasicAuthentication) {
            p.setUser(proxy.Benutzer);
            p.setPassword(proxy.Passwort);
        }
        m_intern->Netz.setProxy(p);
    } else {
        m_intern->Netz.setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setTransferTimeout(std::max(1, zeitlimitMs));
    QNetworkReply *reply = m_intern->Netz.get(anfrage);
    m_intern->Laufend = reply;
    auto text = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, text] {
        *text += reply->read(kUpdateAntwortHoechstens + 1 - text->size());
        if (text->size() > kUpdateAntwortHoechstens)
            reply->abort();
    });
    auto *uhr = new QTimer(reply);
    uhr->setSingleShot(true);
    // The timer is a child of the reply and ends with it. An abort leaves an error on the reply,
    // so the finished handler does nothing.
    QObject::connect(uhr, &QTimer::timeout, reply, &QNetworkReply::abort);
    uhr->start(std::max(1, zeitlimitMs));
    const QString eigene = eigeneVersion;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, text, eigene, neuer] {
        const bool gut = reply->error() == QNetworkReply::NoError
                         && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        if (gut)
            *text += reply->read(kUpdateAntwortHoechstens + 1 - text->size());
        reply->deleteLater();
        if (gut && NeuereVersionGemeldet(*text, eigene) && neuer)
            neuer();
    });
}

} // namespace kalumo
