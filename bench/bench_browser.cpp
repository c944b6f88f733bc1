// The pupils' page under load: simulated browser pupils ("kalumo-tool
// netz-browser", a process of its own, real WebSockets) answer at once
// against the teacher's side in this process (Browserteilnahme and
// Browserserver as the program runs them) on the photo label picture of
// examples/ (the largest example, a photo with its labels). Three phases,
// each a new exercise:
//   schlicht    every pupil joins and answers until its run has ended, all
//               at once and nobody else
//   flut        the same beside --hostile disturbers (broken and foreign
//               frames, frames of 10 MB); none when --hostile 0
//   wiederkehr  every pupil drops its connection after 3 answers and comes
//               back within 5 s with its token
// Measured: answers lost (sent by a pupil, never reaching its run), views
// later than 5 s (the simulator then answers anew), the lag
// from an answer leaving a pupil to its row's figures changing on the
// teacher's side (the same steady clock in both processes), runs that went
// on with their figures after coming back, the teacher's peak memory in
// the phase (VmHWM) and the longest pause of its event loop. Goals: 0 lost, p95 lag
// < 50 ms with the pupils alone, every run continued, peak memory < 1 GB in
// every phase.
//
//   bench_browser [--pupils 200] [--pause MS] [--hostile N]
//
// Prints one JSON object; exits 1 when an answer was lost or a run did
// not go on.

#include "document/DokumentDateien.h"
#include "learnview/TextLayouts.h"
#include "network/Browserklasse.h"
#include "network/Browserserver.h"
#include "platform/Meldungen.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace kalumo;

namespace {

struct Optionen
{
    int Schueler = 200;
    int PauseMs = 1000;
    int Stoerer = 20;
};

qint64 spitzenspeicherKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct Phase
{
    QJsonObject Simulator;      // what netz-browser printed
    std::vector<double> LagMs;  // answer sent → row changed
    int Gesendet = 0;           // answers the pupils sent
    int Angekommen = 0;         // … that reached their run
    qint64 LaengstePauseMs = 0;
    qint64 SpeicherKb = 0;
    int Beendet = 0;
};

// The peak memory counts from here (Linux: "5" to clear_refs).
void spitzenspeicherZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

Phase messen(const Dokument &dok, const Optionen &o, const QStringList &zusatz, int stoerer)
{
    spitzenspeicherZuruecksetzen();
    Phase ph;
    Systemuhr uhr;
    Browserteilnahme teilnahme(BrowserAufgabe{dok, {}}, uhr, QStringLiteral("K7M2XP"));
    teilnahme.LaeufeJeGeraet = o.Schueler;   // every pupil comes from this computer
    Browserserver server(teilnahme);
    server.Grenzen.VerbindungenJeAdresse = 2 * (o.Schueler + stoerer);
    server.Grenzen.HttpJeAdresse = 2 * (o.Schueler + stoerer);
    QString fehler;
    if (!server.Starten(0, fehler, QHostAddress::LocalHost)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        std::exit(1);
    }

    // the teacher's side: when a row's figures change, per pupil and answer
    std::map<std::pair<int, int>, qint64> geaendert;
    std::vector<int> schuelerVonZeile, antwortenVonZeile;
    teilnahme.BeiStandAenderung = [&](int zeile) {
        const qint64 jetzt = std::chrono::steady_clock::now().time_since_epoch().count();
        if (zeile >= int(schuelerVonZeile.size())) {
            const std::vector<BrowserZeile> zeilen = teilnahme.Zeilen();
            schuelerVonZeile.resize(zeilen.size());
            antwortenVonZeile.resize(zeilen.size());
            for (size_t z = 0; z < zeilen.size(); ++z)
                schuelerVonZeile[z] = Browserklasse::SchuelerAusName(zeilen[z].Name);
        }
        geaendert[{schuelerVonZeile[size_t(zeile)], ++antwortenVonZeile[size_t(zeile)]}] = jetzt;
    };

    // the longest pause of the event loop
    QElapsedTimer schleife;
    schleife.start();
    qint64 letzter = 0;
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = schleife.elapsed();
        ph.LaengstePauseMs = std::max(ph.LaengstePauseMs, jetzt - letzter);
        letzter = jetzt;
    });
    takt.start();

    QTemporaryDir ordner;
    const QString zeitendatei = ordner.filePath(QStringLiteral("zeiten.txt"));
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop schleifeBisEnde;
    QObject::connect(&simulator, &QProcess::finished, &schleifeBisEnde, &QEventLoop::quit);
    simulator.start(QStringLiteral(KALUMO_TOOL),
                    QStringList{QStringLiteral("netz-browser"), QStringLiteral("--address"),
                                QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.Port()), QStringLiteral("--code"),
                                teilnahme.Code(), QStringLiteral("--pupils"), QString::number(o.Schueler),
                                QStringLiteral("--pause"), QString::number(o.PauseMs), QStringLiteral("--hostile"),
                                QString::number(stoerer), QStringLiteral("--seconds"), QStringLiteral("600"),
                                QStringLiteral("--times"), zeitendatei}
                        + zusatz);
    schleife.restart();
    schleifeBisEnde.exec();
    takt.stop();
    ph.SpeicherKb = spitzenspeicherKb();
    ph.Simulator = QJsonDocument::fromJson(simulator.readAllStandardOutput()).object();
    ph.Beendet = teilnahme.BeendeteLaeufe();

    QFile zeiten(zeitendatei);
    if (zeiten.open(QIODevice::ReadOnly))
        for (const QByteArray &zeile : zeiten.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.split(' ');
            if (teile.size() != 3)
                continue;
            ph.Gesendet += 1;
            const auto it = geaendert.find({teile[0].toInt(), teile[1].toInt()});
            if (it == geaendert.end())
                continue;
            ph.Angekommen += 1;
            ph.LagMs.push_back(double(it->second - teile[2].toLongLong()) / 1e6);
        }
    return ph;
}

QJsonObject bericht(const Phase &ph)
{
    return QJsonObject{{"answers_sent", ph.Gesendet},
                       {"answers_lost", ph.Gesendet - ph.Angekommen},
                       // taken by its run, but its view came back later than 5 s
                       {"views_late", ph.Simulator.value("lost").toInt()},
                       {"lag_p50_ms", BrowserPerzentil(ph.LagMs, 0.5)},
                       {"lag_p95_ms", BrowserPerzentil(ph.LagMs, 0.95)},
                       {"lag_max_ms", BrowserPerzentil(ph.LagMs, 1.0)},
                       {"runs_finished", ph.Beendet},
                       {"longest_pause_ms", ph.LaengstePauseMs},
                       {"peak_rss_mb", double(ph.SpeicherKb) / 1024.0},
                       {"simulator", ph.Simulator}};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Optionen o;
    const QStringList a = app.arguments().mid(1);
    for (qsizetype i = 0; i + 1 < a.size(); i += 2) {
        const int n = a[i + 1].toInt();
        if (a[i] == QLatin1String("--pupils"))
            o.Schueler = std::max(1, n);
        else if (a[i] == QLatin1String("--pause"))
            o.PauseMs = std::max(0, n);
        else if (a[i] == QLatin1String("--hostile"))
            o.Stoerer = std::max(0, n);
    }

    SkriptMeldungen meldungen;
    EinfacheDokumentDienste dienste(meldungen);
    Dokument dok;
    if (!DokumentLesen(dok, dienste, QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal"), true)) {
        std::fprintf(stderr, "Das Beispiel fehlt.\n");
        return 1;
    }
    if (TextLayoutsFehlen(dok))
        TextLayoutsNeuAufbauen(dok);

    const Phase schlicht = messen(dok, o, {}, 0);
    std::vector<Phase> phasen{schlicht};
    if (o.Stoerer > 0)
        phasen.push_back(messen(dok, o, {}, o.Stoerer));
    const Phase wiederkehr = messen(dok, o, {QStringLiteral("--drop-after"), QStringLiteral("3"),
                                             QStringLiteral("--return-within"), QStringLiteral("5000")}, 0);
    phasen.push_back(wiederkehr);
    const int fortgesetzt = wiederkehr.Simulator.value("continued").toInt();
    QJsonObject gesamt{{"pupils", o.Schueler},
                       {"pause_ms", o.PauseMs},
                       {"hostile", o.Stoerer},
                       {"plain", bericht(schlicht)},
                       {"reconnect", bericht(wiederkehr)},
                       {"continued", fortgesetzt}};
    if (o.Stoerer > 0)
        gesamt.insert("flood", bericht(phasen[1]));
    std::printf("%s", QJsonDocument(gesamt).toJson().constData());
    bool verloren = false;
    qint64 spitze = 0;
    for (const Phase &ph : phasen) {
        verloren = verloren || bericht(ph).value("answers_lost").toInt() > 0;
        spitze = std::max(spitze, ph.SpeicherKb);
    }
    if (BrowserPerzentil(schlicht.LagMs, 0.95) >= 50 || spitze >= 1024 * 1024)
        std::fprintf(stderr, "Ziel verfehlt: p95 %.1f ms (Ziel < 50), Spitzenspeicher %.0f MB (Ziel < 1024)\n",
                     BrowserPerzentil(schlicht.LagMs, 0.95), double(spitze) / 1024.0);
    return verloren || fortgesetzt < o.Schueler ? 1 : 0;
}
