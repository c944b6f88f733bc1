// The exchange server under load: N clients (default 50) at once, each with
// its own connection, register, then upload a document and list its
// category, R rounds each (default 4), then fetch the category tree L times
// each (--listen, default 10). The server runs as one or more processes of
// its own (kalumo-tauschboerse with SQLite in a temporary folder, or all on
// the PostgreSQL database --datenbank; the clients take the processes in
// turn, as a reverse proxy would hand them out). Before the work the same
// clients fetch the static version.txt L times each: the rate of that is the
// floor of what this machine can serve, and the rate of the category lists
// is printed as a share of it. With --flut K, K connections from 127.0.0.2
// send wrong access codes without pause while the teachers work.
// Prints the number of requests, the failed ones and the latency from
// sending a request to its complete reply: median, 95th percentile and
// maximum in milliseconds. Exit 1 when a request failed.
//
//   bench_tauschboerse [--clients N] [--runden R] [--listen L] [--server PATH]
//                      [--datenbank postgresql://…] [--server-prozesse P] [--flut K]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr char kCode[] = "MESSUNG";

struct Messung
{
    std::vector<double> ms;
    std::map<QString, std::vector<double>> jeAktion;
    int fehler = 0;
};

class Klient
{
public:
    Klient(int nummer, QUrl adresse, QByteArray dokument, int runden, Messung &messung, std::function<void()> fertig)
        : m_nummer(nummer), m_adresse(std::move(adresse)), m_dokument(std::move(dokument)), m_runden(runden),
          m_messung(messung), m_fertig(std::move(fertig))
    {
        m_benutzer = QStringLiteral("MESS-%1").arg(nummer, 20, 10, QLatin1Char('0'));
    }

    // GET version.txt `anzahl` times, one after the other, then fertig.
    void Version(int anzahl, std::function<void()> fertig)
    {
        if (anzahl == 0) {
            fertig();
            return;
        }
        auto uhr = std::make_shared<QElapsedTimer>();
        uhr->start();
        QUrl url = m_adresse;
        url.setPath(QStringLiteral("/version.txt"));
        QNetworkReply *r = m_netz.get(QNetworkRequest(url));
        QObject::connect(r, &QNetworkReply::finished, r, [this, r, uhr, anzahl, fertig] {
            m_messung.jeAktion[QStringLiteral("version.txt")].push_back(uhr->nsecsElapsed() / 1e6);
            if (r->error() != QNetworkReply::NoError)
                ++m_messung.fehler;
            r->deleteLater();
            Version(anzahl - 1, fertig);
        });
    }

    // getkateg `anzahl` times, one after the other, then fertig.
    void Listen(int anzahl, std::function<void()> fertig)
    {
        if (anzahl == 0) {
            fertig();
            return;
        }
        Senden({{"aktion", "getkateg"}}, {}, [this, anzahl, fertig](const QByteArray &) { Listen(anzahl - 1, fertig); },
               QStringLiteral("getkateg (Liste)"));
    }

    void Start()
    {
        Senden({{"aktion", "createbenutzer"}, {"name", QStringLiteral("Lehrer %1").arg(m_nummer)},
                {"email", "l@schule.example"}},
               {}, [this](const QByteArray &) {
                   Senden({{"aktion", "createkateg"}, {"kategname", QStringLiteral("Fach %1").arg(m_nummer)},
                           {"oberkateg", "-1"}},
                          {}, [this](const QByteArray &) { KategorieSuchen(); });
               });
    }

private:
    void KategorieSuchen()
    {
        Senden({{"aktion", "getkateg"}}, {}, [this](const QByteArray &antwort) {
            const QString name = QStringLiteral("\tFach %1\t").arg(m_nummer);
            for (const QByteArray &zeile : antwort.split('\n'))
                if (QString::fromUtf8(zeile).contains(name))
                    m_kateg = QString::fromUtf8(zeile.left(zeile.indexOf('\t')));
            Runde();
        });
    }

    void Runde()
    {
        if (m_runde++ >= m_runden) {
            m_fertig();
            return;
        }
        Senden({{"aktion", "kalhochladen"}, {"titel", QStringLiteral("Blatt %1").arg(m_runde)}, {"autor", "x"},
                {"klasse", "5,6"}, {"schulart", "1"}, {"beschreibung", "Messung"}, {"kateg", m_kateg}},
               m_dokument, [this](const QByteArray &) {
                   Senden({{"aktion", "getkalliste"}, {"kategliste", m_kateg}, {"klasse", "5"}, {"schulart", "0"}},
                          {}, [this](const QByteArray &antwort) {
                              // the list must hold every document uploaded so far
                              if (antwort.count('\n') != m_runde + 1)
                                  ++m_messung.fehler;
                              Runde();
                          });
               });
    }

    void Senden(const QList<std::pair<QString, QString>> &felder, const QByteArray &datei,
                std::function<void(const QByteArray &)> weiter, const QString &name = {})
    {
        auto *m = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const auto feld = [m](const QString &name, const QString &wert) {
            QHttpPart t;
            t.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            t.setBody(wert.toUtf8());
            m->append(t);
        };
        for (const auto &[n, w] : felder)
            feld(n, w);
        if (!datei.isEmpty()) {
            QHttpPart d;
            d.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"kaldatei\"; filename=\"Blatt.kal\""));
            d.setBody(datei);
            m->append(d);
        }
        feld(QStringLiteral("benutzer"), m_benutzer);
        feld(QStringLiteral("kalversion"), QStringLiteral("5.5"));
        feld(QStringLiteral("zugangscode"), QLatin1String(kCode));
        QNetworkRequest anfrage(m_adresse);
        anfrage.setTransferTimeout(30000);
        auto uhr = std::make_shared<QElapsedTimer>();
        uhr->start();
        QNetworkReply *r = m_netz.post(anfrage, m);
        m->setParent(r);
        const QString aktion = name.isEmpty() ? felder.value(0).second : name;
        QObject::connect(r, &QNetworkReply::finished, r, [this, r, uhr, weiter, aktion] {
            if (!aktion.endsWith(QLatin1String("(Liste)")))
                m_messung.ms.push_back(uhr->nsecsElapsed() / 1e6);
            m_messung.jeAktion[aktion].push_back(uhr->nsecsElapsed() / 1e6);
            const QByteArray k = r->readAll();
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (r->error() != QNetworkReply::NoError || status != 200 || !k.startsWith("ok")) {
                ++m_messung.fehler;
                std::fprintf(stderr, "Klient %d: %s %s\n", m_nummer, qPrintable(r->errorString()), k.left(80).constData());
            }
            r->deleteLater();
            weiter(k);
        });
    }

    int m_nummer;
    QUrl m_adresse;
    QByteArray m_dokument;
    int m_runden;
    int m_runde = 0;
    Messung &m_messung;
    std::function<void()> m_fertig;
    QString m_benutzer;
    QString m_kateg = QStringLiteral("0");
    QNetworkAccessManager m_netz; // one connection of its own per client
};

// One connection from 127.0.0.2 that sends wrong access codes one after the
// other without pause (keep-alive), until stopped; counts the replies.
class Flut
{
public:
    Flut(quint16 port, int nummer) : m_nummer(nummer)
    {
        m_socket.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this] { Schicken(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { Lesen(); });
        m_socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
    }
    void Anhalten() { m_aus = true; m_socket.abort(); }
    int Antworten() const { return m_antworten; }

private:
    void Schicken()
    {
        if (m_aus)
            return;
        const QByteArray koerper = "--G\r\nContent-Disposition: form-data; name=\"aktion\"\r\n\r\ngetkateg\r\n"
                                   "--G\r\nContent-Disposition: form-data; name=\"zugangscode\"\r\n\r\nRATEN-" +
                                   QByteArray::number(m_nummer) + "-" + QByteArray::number(m_antworten) + "\r\n--G--\r\n";
        m_socket.write("POST / HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=G\r\n"
                       "Content-Length: " + QByteArray::number(koerper.size()) + "\r\n\r\n" + koerper);
    }
    void Lesen()
    {
        m_puffer += m_socket.readAll();
        for (;;) {
            const qsizetype ende = m_puffer.indexOf("\r\n\r\n");
            if (ende < 0)
                return;
            const qsizetype l = m_puffer.toLower().indexOf("content-length:");
            const qint64 laenge = l >= 0 ? m_puffer.mid(l + 15, m_puffer.indexOf('\r', l) - l - 15).trimmed().toLongLong() : 0;
            if (m_puffer.size() < ende + 4 + laenge)
                return;
            m_puffer.remove(0, ende + 4 + laenge);
            ++m_antworten;
            Schicken();
        }
    }

    QTcpSocket m_socket;
    int m_nummer;
    QByteArray m_puffer;
    int m_antworten = 0;
    bool m_aus = false;
};

double Quantil(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption klienten(QStringLiteral("clients"), QStringLiteral("clients"), QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption runden(QStringLiteral("runden"), QStringLiteral("rounds"), QStringLiteral("R"), QStringLiteral("4"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("category lists (and version.txt) per client"),
                                    QStringLiteral("L"), QStringLiteral("10"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("server program"), QStringLiteral("PATH"),
                                    QStringLiteral(KALUMO_TAUSCHSERVER));
    const QCommandLineOption datenbank(QStringLiteral("datenbank"), QStringLiteral("PostgreSQL instead of SQLite"),
                                       QStringLiteral("postgresql://USER:PASSWORD@HOST:PORT/DATABASE"));
    const QCommandLineOption prozesse(QStringLiteral("server-prozesse"), QStringLiteral("server processes"),
                                      QStringLiteral("P"), QStringLiteral("1"));
    const QCommandLineOption flut(QStringLiteral("flut"), QStringLiteral("connections sending wrong codes from 127.0.0.2"),
                                  QStringLiteral("K"), QStringLiteral("0"));
    p.addOptions({klienten, runden, listen, server, datenbank, prozesse, flut});
    p.process(app);

    QFile f(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal"));
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray dokument = f.readAll();

    QTemporaryDir daten;
    const QStringList ablage = p.isSet(datenbank) ? QStringList{QStringLiteral("--datenbank"), p.value(datenbank)}
                                                  : QStringList{QStringLiteral("--daten"), daten.path()};
    std::vector<std::unique_ptr<QProcess>> prozessliste;
    std::vector<QUrl> adressen;
    std::vector<quint16> ports;
    for (int i = 0; i < std::max(1, p.value(prozesse).toInt()); ++i) {
        auto prozess = std::make_unique<QProcess>();
        prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess->start(p.value(server), ablage + QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                            QStringLiteral("--zugangscode"), QLatin1String(kCode)});
        if (!prozess->waitForStarted() || !prozess->waitForReadyRead(20000)) {
            std::fprintf(stderr, "server did not start\n");
            return 2;
        }
        const QByteArray zeile = prozess->readLine().trimmed();
        ports.push_back(quint16(zeile.mid(zeile.lastIndexOf(' ') + 1).toInt()));
        adressen.emplace_back(QStringLiteral("http://127.0.0.1:%1/").arg(ports.back()));
        prozessliste.push_back(std::move(prozess));
    }

    const int n = p.value(klienten).toInt();
    const int l = p.value(listen).toInt();
    Messung messung;
    std::vector<std::unique_ptr<Klient>> alle;
    int offen = 0;
    const auto fertig = [&] {
        if (--offen == 0)
            app.quit();
    };
    for (int i = 0; i < n; ++i)
        alle.push_back(std::make_unique<Klient>(i + 1, adressen[size_t(i) % adressen.size()], dokument,
                                                p.value(runden).toInt(), messung, fertig));

    // one phase: every client starts, the phase ends when the last is done; its seconds
    const auto phase = [&](const std::function<void(Klient &)> &starten) {
        offen = n;
        QElapsedTimer uhr;
        uhr.start();
        for (auto &k : alle)
            starten(*k);
        app.exec();
        return uhr.nsecsElapsed() / 1e9;
    };
    // the floor: the same clients fetch the static file
    const double versionRate = n * l / phase([&](Klient &k) { k.Version(l, fertig); });

    std::vector<std::unique_ptr<Flut>> fluten;
    for (int i = 0; i < p.value(flut).toInt(); ++i)
        fluten.push_back(std::make_unique<Flut>(ports[size_t(i) % ports.size()], i));

    const double sekunden = phase([](Klient &k) { k.Start(); });
    const double listenRate = n * l / phase([&](Klient &k) { k.Listen(l, fertig); });
    int flutAntworten = 0;
    for (auto &fl : fluten) {
        flutAntworten += fl->Antworten();
        fl->Anhalten();
    }
    for (auto &prozess : prozessliste) {
        prozess->terminate();
        prozess->waitForFinished(5000);
    }

    std::printf("processes %zu (%s), clients %d, requests %zu, failed %d, %.1f s, %.0f requests/s\n", prozessliste.size(),
                p.isSet(datenbank) ? "PostgreSQL" : "SQLite", n, messung.ms.size(), messung.fehler, sekunden,
                messung.ms.size() / sekunden);
    std::printf("latency ms: median %.1f, p95 %.1f, max %.1f\n", Quantil(messung.ms, 0.5), Quantil(messung.ms, 0.95),
                Quantil(messung.ms, 1.0));
    for (const auto &[aktion, ms] : messung.jeAktion)
        std::printf("  %-17s %5zu requests: median %.1f, p95 %.1f, max %.1f\n", qPrintable(aktion), ms.size(),
                    Quantil(ms, 0.5), Quantil(ms, 0.95), Quantil(ms, 1.0));
    std::printf("version.txt %.0f/s, category lists %.0f/s: %.2f of the floor\n", versionRate, listenRate,
                listenRate / versionRate);
    if (!fluten.empty())
        std::printf("flood: %zu connections from 127.0.0.2, %d replies\n", fluten.size(), flutAntworten);
    return messung.fehler == 0 ? 0 : 1;
}
