// The exchange server under load: N clients (default 50) at once, each with
// its own connection, register, then upload a document and list its
// category, R rounds each (default 4). The server runs as its own process
// (kalumo-tauschboerse with SQLite in a temporary folder). Prints the number
// of requests, the failed ones and the latency from sending a request to
// its complete reply: median, 95th percentile and maximum in milliseconds.
// Exit 1 when a request failed.
//
//   bench_tauschboerse [--clients N] [--runden R] [--server PATH]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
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
                std::function<void(const QByteArray &)> weiter)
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
        const QString aktion = felder.value(0).second;
        QObject::connect(r, &QNetworkReply::finished, r, [this, r, uhr, weiter, aktion] {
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
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("server program"), QStringLiteral("PATH"),
                                    QStringLiteral(KALUMO_TAUSCHSERVER));
    p.addOptions({klienten, runden, server});
    p.process(app);

    QFile f(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal"));
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray dokument = f.readAll();

    QTemporaryDir daten;
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess.start(p.value(server), {QStringLiteral("--daten"), daten.path(), QStringLiteral("--port"), QStringLiteral("0"),
                                    QStringLiteral("--zugangscode"), QLatin1String(kCode)});
    if (!prozess.waitForStarted() || !prozess.waitForReadyRead(20000)) {
        std::fprintf(stderr, "server did not start\n");
        return 2;
    }
    const QByteArray zeile = prozess.readLine().trimmed();
    const int port = zeile.mid(zeile.lastIndexOf(' ') + 1).toInt();
    const QUrl adresse(QStringLiteral("http://127.0.0.1:%1/").arg(port));

    const int n = p.value(klienten).toInt();
    Messung messung;
    int offen = n;
    QElapsedTimer gesamt;
    gesamt.start();
    std::vector<std::unique_ptr<Klient>> alle;
    for (int i = 0; i < n; ++i)
        alle.push_back(std::make_unique<Klient>(i + 1, adresse, dokument, p.value(runden).toInt(), messung, [&] {
            if (--offen == 0)
                app.quit();
        }));
    for (auto &k : alle)
        k->Start();
    app.exec();
    const double sekunden = gesamt.nsecsElapsed() / 1e9;
    prozess.terminate();
    prozess.waitForFinished(5000);

    std::printf("clients %d, requests %zu, failed %d, %.1f s, %.0f requests/s\n", n, messung.ms.size(), messung.fehler,
                sekunden, messung.ms.size() / sekunden);
    std::printf("latency ms: median %.1f, p95 %.1f, max %.1f\n", Quantil(messung.ms, 0.5), Quantil(messung.ms, 0.95),
                Quantil(messung.ms, 1.0));
    for (const auto &[aktion, ms] : messung.jeAktion)
        std::printf("  %-15s %4zu requests: median %.1f, p95 %.1f, max %.1f\n", qPrintable(aktion), ms.size(),
                    Quantil(ms, 0.5), Quantil(ms, 0.95), Quantil(ms, 1.0));
    return messung.fehler == 0 ? 0 : 1;
}
