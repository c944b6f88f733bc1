/*
 * Drives simulated browser pupils and disturbers over WebSockets on the event loop of the thread
 * that made the class. Each pupil is a Schueler record: verbinden opens a socket and joins with
 * the code or comes back with its token, empfangen handles welcome, refusal and views, and
 * antworten sends one random drop at a time after PauseMs. Disturbers use the same record, with
 * stoeren sending a frame every StoerPauseMs and reconnecting whenever they are closed. All
 * figures go into m_stand. Timers and replies are tied to each record's Kontext, and neuerSocket
 * cuts the old socket from Kontext before replacing it, so stale handlers never fire.
 */
#include "network/Browserklasse.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

namespace kalumo {

// The picks of cards, fields and return delays all draw from this one generator seeded with Saat,
// so they repeat only when events arrive in the same order.
struct Browserklasse::Zufall
{
    explicit Zufall(quint32 saat) : Gen(saat) {}
    QRandomGenerator Gen;
};

struct Browserklasse::Schueler
{
    std::unique_ptr<QWebSocket> Ws;
    std::unique_ptr<QNetworkAccessManager> Netz;
    QObject Kontext;               // of timers and replies; gone with the pupil
    QString Token;
    QString Bildkennung;
    int Bildversion = 0;
    QJsonObject Ansicht;           // the last view
    QJsonObject StandVorher;       // the figures before the drop
    int Nummer = 0;                // answers sent
    bool Wartet = false;           // for the view to the last answer
    QElapsedTimer Gesendet;
    bool Getrennt = false;         // has dropped its connection once
    bool Kehrtzurueck = false;     // the next view must show StandVorher
    bool Fertig = false;
};

// Works on its own copy: k = min(n-1, floor(anteil*n)), then nth_element puts the k-th smallest in
// place. For 10 values, anteil 0.5 gives k=5 (the sixth smallest) and anteil 0.95 gives k=9 (the
// largest).
double BrowserPerzentil(std::vector<double> werte, double anteil)
{
    if (werte.empty())
        return 0;
    const size_t k = std::min(werte.size() - 1, size_t(anteil * double(werte.size())));
    std::nth_element(werte.begin(), werte.begin() + qsizetype(k), werte.end());
    return werte[k];
}

QString Browserklasse::Schuelername(int i)
{
    // Pads to three digits: pupil 0 is "Schüler 001". Wider numbers such as 1000 are not cut.
    return QStringLiteral("Schüler %1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

// Inverts Schuelername: "Schüler 001" gives 0. "Schüler 0" or a non-number after the prefix gives
// -1.
int Browserklasse::SchuelerAusName(const QString &name)
{
    static const QString vorn = QStringLiteral("Schüler ");
    if (!name.startsWith(vorn))
        return -1;
    bool ok = false;
    const int n = name.mid(vorn.size()).toInt(&ok);
    return ok && n > 0 ? n - 1 : -1;
}

Browserklasse::Browserklasse(BrowserklassenOptionen optionen)
    : m_o(std::move(optionen)), m_zufall(std::make_unique<Zufall>(m_o.Saat))
{
    for (int i = 0; i < m_o.Schueler; ++i)
        m_schueler.push_back(std::make_unique<Schueler>());
    for (int k = 0; k < m_o.Stoerer; ++k)
        m_stoerer.push_back(std::make_unique<Schueler>());
}

// The handlers are cut before abort, so the disconnected signal it raises cannot schedule a
// reconnect into a record that is being destroyed.
Browserklasse::~Browserklasse()
{
    for (auto *liste : {&m_schueler, &m_stoerer})
        for (auto &s : *liste)
            if (s->Ws) {
                QObject::disconnect(s->Ws.get(), nullptr, &s->Kontext, nullptr);
                s->Ws->abort();
            }
}

void Browserklasse::Starten()
{
    for (int i = 0; i < int(m_schueler.size()); ++i)
        verbinden(i);
    for (int k = 0; k < int(m_stoerer.size()); ++k)
        stoeren(k);
}

namespace {

// What a disturber sends, in turn.
QByteArray stoerframe(int n, const QString &code)
{
    // Cycles through nine frames by n. stoeren sends other frames when n%10 is 9, so those turns
    // never reach this switch.
    switch (n % 9) {
    case 0: return "{\"typ\":\"ablegen\",\"karte\":";
    case 1: return "{\"typ\":\"ergebnis\",\"richtig\":9,\"note\":1}";
    case 2: return "{\"typ\":\"stand\",\"quote\":\"100 %\"}";
    case 3: return "{\"typ\":\"loeschen\",\"alle\":true}";
    case 4: return "{\"typ\":\"ablegen\",\"karte\":\"kabcdefgh\",\"feld\":\"fabcdefgh\"}";
    case 5: return "{\"typ\":\"beitreten\",\"name\":\"<img src=x onerror=alert(1)>\",\"code\":\""
                   + code.toUtf8() + "\"}";
    case 6: return "{\"typ\":\"beitreten\",\"name\":\"Eve\",\"code\":\"AAAAAA\"}";
    case 7: return "{\"typ\":\"wiederkehren\",\"token\":\"erfunden\"}";
    default: return "[1,2,3]";
    }
}

} // namespace

// The device's old socket goes (without a word to its handlers), a new one comes.
QWebSocket *Browserklasse::neuerSocket(Schueler &s)
{
    // deleteLater leaves the deletion to the event loop, so a call still running on the old socket
    // is not cut short by freeing it.
    if (s.Ws) {
        QObject::disconnect(s.Ws.get(), nullptr, &s.Kontext, nullptr);
        s.Ws->abort();
        s.Ws.release()->deleteLater();
    }
    s.Ws = std::make_unique<QWebSocket>();
    return s.Ws.get();
}

void Browserklasse::stoeren(int k)
{
    Schueler &s = *m_stoerer[size_t(k)];
    QWebSocket *ws = neuerSocket(s);
    // The timer belongs to the socket, so it goes with it. It starts only once the connection
    // stands, which also keeps the raw ws in the lambda valid.
    auto *takt = new QTimer(ws);
    takt->setInterval(m_o.StoerPauseMs);
    QObject::connect(ws, &QWebSocket::connected, takt, qOverload<>(&QTimer::start));
    QObject::connect(takt, &QTimer::timeout, &s.Kontext, [this, k, ws] {
        Schueler &s = *m_stoerer[size_t(k)];
        if (Fertig()) {
            ws->close();
            return;
        }
        // For n=49 the 10 MB branch wins over the binary one. n=9, 19, … send 100 zero bytes.
        const int n = s.Nummer++;
        m_stand.Stoerungen += 1;
        if (n % 50 == 49)
            ws->sendTextMessage(QString(10 * 1024 * 1024, u'x'));
        else if (n % 10 == 9)
            ws->sendBinaryMessage(QByteArray(100, '\0'));
        else
            ws->sendTextMessage(QString::fromUtf8(stoerframe(n, m_o.Code)));
    });
    // Comes back 100 ms after any close until the pupils are done. The new call replaces the
    // socket.
    QObject::connect(ws, &QWebSocket::disconnected, &s.Kontext, [this, k] {
        if (!Fertig())
            QTimer::singleShot(100, &m_stoerer[size_t(k)]->Kontext, [this, k] { stoeren(k); });
    });
    ws->open(m_o.Adresse);
}

bool Browserklasse::Fertig() const
{
    // Counts pupils only, not disturbers. With no pupils it is true at once, so disturbers close
    // on their first tick.
    return std::all_of(m_schueler.begin(), m_schueler.end(), [](const auto &s) { return s->Fertig; });
}

void Browserklasse::verbinden(int i)
{
    Schueler &s = *m_schueler[size_t(i)];
    QWebSocket *ws = neuerSocket(s);
    // A pupil without a token joins with the code. With a token it asks to come back.
    QObject::connect(ws, &QWebSocket::connected, &s.Kontext, [this, i, ws] {
        Schueler &s = *m_schueler[size_t(i)];
        const QJsonObject o = s.Token.isEmpty()
                                  ? QJsonObject{{QStringLiteral("typ"), QStringLiteral("beitreten")},
                                                {QStringLiteral("name"), Schuelername(i)},
                                                {QStringLiteral("code"), m_o.Code}}
                                  : QJsonObject{{QStringLiteral("typ"), QStringLiteral("wiederkehren")},
                                                {QStringLiteral("token"), s.Token}};
        ws->sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(ws, &QWebSocket::textMessageReceived, &s.Kontext,
                     [this, i](const QString &text) { empfangen(i, text.toUtf8()); });
    // A pupil that was never welcomed has no token and is marked done when its connection closes,
    // instead of retrying.
    QObject::connect(ws, &QWebSocket::disconnected, &s.Kontext, [this, i] {
        // as the page: try again with the token
        Schueler &s = *m_schueler[size_t(i)];
        if (!s.Fertig && !s.Token.isEmpty())
            QTimer::singleShot(500, &s.Kontext, [this, i] { verbinden(i); });
        else
            s.Fertig = true;
    });
    ws->open(m_o.Adresse);
}

void Browserklasse::senden(Schueler &s, const QByteArray &text)
{
    if (s.Ws)
        s.Ws->sendTextMessage(QString::fromUtf8(text));
}

void Browserklasse::empfangen(int i, const QByteArray &text)
{
    Schueler &s = *m_schueler[size_t(i)];
    const QJsonObject o = QJsonDocument::fromJson(text).object();
    const QString typ = o.value(QStringLiteral("typ")).toString();
    if (typ == QLatin1String("willkommen")) {
        // The old token tells a first join from a return, so the counters are updated before the
        // token is overwritten.
        if (s.Token.isEmpty())
            m_stand.Beigetreten += 1;
        else
            m_stand.Wiedergekehrt += 1;
        s.Token = o.value(QStringLiteral("token")).toString();
        s.Bildkennung = o.value(QStringLiteral("bild")).toString();
        return;
    }
    if (typ == QLatin1String("abgelehnt")) {
        m_stand.Abgelehnt[o.value(QStringLiteral("grund")).toString()] += 1;
        // Only a pupil that never joined, or whose token was refused, gives up. Fertig is set
        // before close so the disconnected handler does not reconnect.
        if (s.Token.isEmpty() || o.value(QStringLiteral("grund")).toString() == QLatin1String("token")) {
            s.Fertig = true;
            s.Ws->close();
        }
        return;
    }
    if (typ != QLatin1String("ansicht"))
        return;
    // Only the first view after an answer counts as its reply and gives a round-trip time.
    if (s.Wartet) {
        s.Wartet = false;
        m_stand.Beantwortet += 1;
        m_stand.RundlaufMs.push_back(double(s.Gesendet.nsecsElapsed()) / 1e6);
    }
    s.Ansicht = o;
    // The first view after coming back decides whether the figures survived the drop.
    if (s.Kehrtzurueck) {
        s.Kehrtzurueck = false;
        if (o.value(QStringLiteral("stand")).toObject() == s.StandVorher)
            m_stand.Fortgesetzt += 1;
    }
    const int version = o.value(QStringLiteral("bild")).toObject().value(QStringLiteral("version")).toInt();
    // Fetched over HTTP from the socket's host and port, once per new version, and counted as a
    // picture only when the body starts with the PNG signature.
    if (m_o.Bilder && version != s.Bildversion && !s.Bildkennung.isEmpty()) {
        s.Bildversion = version;
        if (!s.Netz)
            s.Netz = std::make_unique<QNetworkAccessManager>();
        QUrl url = m_o.Adresse;
        url.setScheme(QStringLiteral("http"));
        url.setPath(QStringLiteral("/bild/") + s.Bildkennung);
        url.setQuery(QStringLiteral("v=%1").arg(version));
        QNetworkReply *r = s.Netz->get(QNetworkRequest(url));
        QObject::connect(r, &QNetworkReply::finished, &s.Kontext, [this, r] {
            const bool png = r->error() == QNetworkReply::NoError && r->readAll().startsWith("\x89PNG");
            (png ? m_stand.Bilder : m_stand.Bildfehler) += 1;
            r->deleteLater();
        });
    }
    // A view with "ende" ends the pupil; no further answer is scheduled.
    if (o.contains(QStringLiteral("ende"))) {
        m_stand.Beendet += 1;
        s.Fertig = true;
        s.Ws->close();
        return;
    }
    QTimer::singleShot(m_o.PauseMs, &s.Kontext, [this, i] { antworten(i); });
}

void Browserklasse::antworten(int i)
{
    Schueler &s = *m_schueler[size_t(i)];
    // Keeps at most one answer in flight and answers only on an open connection.
    if (s.Fertig || s.Wartet || !s.Ws || s.Ws->state() != QAbstractSocket::ConnectedState)
        return;
    // Each pupil drops once, after TrennenNach answers. Its handlers are cut first, so the 500 ms
    // retry in verbinden does not run. Instead it comes back after a random delay in [0,
    // WiederkehrMs); a value of 0 or less gives bounded(1), which is 0.
    if (m_o.TrennenNach >= 0 && s.Nummer >= m_o.TrennenNach && !s.Getrennt) {
        // the connection drops; the pupil comes back with its token
        s.Getrennt = true;
        s.Kehrtzurueck = true;
        s.StandVorher = s.Ansicht.value(QStringLiteral("stand")).toObject();
        m_stand.Getrennt += 1;
        QObject::disconnect(s.Ws.get(), nullptr, &s.Kontext, nullptr);
        s.Ws->abort();
        QTimer::singleShot(int(m_zufall->Gen.bounded(std::max(1, m_o.WiederkehrMs))), &s.Kontext,
                           [this, i] { verbinden(i); });
        return;
    }
    // the cards of the view (its other elements are for other kinds of exercise)
    QJsonArray karten;
    for (const QJsonValue e : s.Ansicht.value(QStringLiteral("elemente")).toArray())
        if (e.toObject().value(QStringLiteral("art")).toString() == QLatin1String("karte"))
            karten.append(e);
    QJsonArray offen;
    for (const QJsonValue f : s.Ansicht.value(QStringLiteral("felder")).toArray())
        if (f.toObject().value(QStringLiteral("zustand")).toString() == QLatin1String("offen"))
            offen.append(f);
    // With no card or no open field the page could do nothing either.
    if (karten.isEmpty() || offen.isEmpty()) {
        s.Fertig = true;   // nothing the page could do
        return;
    }
    const QString karte = karten[int(m_zufall->Gen.bounded(int(karten.size())))].toObject().value(QStringLiteral("id")).toString();
    const QString feld = offen[int(m_zufall->Gen.bounded(int(offen.size())))].toObject().value(QStringLiteral("id")).toString();
    // Counted before the hook, so BeimAntworten sees 1 for the first answer.
    s.Nummer += 1;
    m_stand.Antworten += 1;
    s.Wartet = true;
    if (BeimAntworten)
        BeimAntworten(i, s.Nummer);
    s.Gesendet.start();
    senden(s, QJsonDocument(QJsonObject{{QStringLiteral("typ"), QStringLiteral("ablegen")},
                                        {QStringLiteral("karte"), karte},
                                        {QStringLiteral("feld"), feld}})
                  .toJson(QJsonDocument::Compact));
    // The captured number ties the timer to this answer. For example, answer 3 is sent and its
    // view clears Wartet; the timer then finds Wartet false, or Nummer already 4, and does
    // nothing. If no view came, the answer is lost and the pupil answers again.
    const int nummer = s.Nummer;
    QTimer::singleShot(m_o.AntwortFristMs, &s.Kontext, [this, i, nummer] {
        Schueler &s = *m_schueler[size_t(i)];
        if (s.Wartet && s.Nummer == nummer) {
            s.Wartet = false;
            m_stand.Verloren += 1;
            antworten(i);
        }
    });
}

} // namespace kalumo
