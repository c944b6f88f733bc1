// netz-browser: a class of simulated browser pupils against the pupils'
// page of "netz-lehrer --browser" (or the program), for tests and the load
// trial.

#ifdef KALUMO_BROWSER

#include "Befehle.h"
#include "Json.h"
#include "network/Browserklasse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSaveFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <optional>

using namespace kalumo;

namespace {

// The class options, a time limit in seconds (120 by default) and an optional file for the answer
// times.
struct SimulatorOptionen
{
    BrowserklassenOptionen Klasse;
    int Sekunden = 120;
    QString Zeitendatei;   // --times: "pupil answer nanoseconds" per answer sent
};

// Every option except --no-pictures takes a value, so an option given as the last argument without
// a value is refused.
std::optional<SimulatorOptionen> simulatorOptionen(const QStringList &a)
{
    SimulatorOptionen o;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &w = a[i];
        if (w == QLatin1String("--no-pictures")) {
            o.Klasse.Bilder = false;
            continue;
        }
        if (i + 1 >= a.size())
            return std::nullopt;
        const QString &wert = a[++i];
        int saat = 0;
        bool ok = true;
        if (w == QLatin1String("--address"))
            o.Klasse.Adresse = QUrl(wert);
        else if (w == QLatin1String("--code"))
            o.Klasse.Code = wert;
        else if (w == QLatin1String("--pupils"))
            ok = ZahlSetzen(o.Klasse.Schueler, wert, 1, 100000);
        else if (w == QLatin1String("--seed") && (ok = ZahlSetzen(saat, wert, 0, 2147483647)))
            o.Klasse.Saat = quint32(saat);
        else if (w == QLatin1String("--pause"))
            ok = ZahlSetzen(o.Klasse.PauseMs, wert, 0, 60000);
        else if (w == QLatin1String("--drop-after"))
            ok = ZahlSetzen(o.Klasse.TrennenNach, wert, 0, 100000);
        else if (w == QLatin1String("--return-within"))
            ok = ZahlSetzen(o.Klasse.WiederkehrMs, wert, 0, 600000);
        else if (w == QLatin1String("--seconds"))
            ok = ZahlSetzen(o.Sekunden, wert, 1, 24 * 3600);
        else if (w == QLatin1String("--hostile"))
            ok = ZahlSetzen(o.Klasse.Stoerer, wert, 0, 1000);
        else if (w == QLatin1String("--times"))
            o.Zeitendatei = wert;
        else if (w != QLatin1String("--seed"))
            return std::nullopt;
        if (!ok)
            return std::nullopt;
    }
    if (!o.Klasse.Adresse.isValid() || o.Klasse.Adresse.scheme() != QLatin1String("ws") || o.Klasse.Code.isEmpty())
        return std::nullopt;
    return o;
}

int netzBrowser(const QStringList &a)
{
    const std::optional<SimulatorOptionen> o = simulatorOptionen(a);
    if (!o)
        return Gebrauch();
    Browserklasse klasse(o->Klasse);
    QByteArray zeiten;
    // Times are collected only with --times: one line "pupil answer ticks" per answer, using
    // steady_clock ticks so that processes on this machine can be compared.
    if (!o->Zeitendatei.isEmpty())
        klasse.BeimAntworten = [&zeiten](int schueler, int nummer) {
            // the steady clock of this machine, comparable between processes
            zeiten += QByteArray::number(schueler) + ' ' + QByteArray::number(nummer) + ' '
                      + QByteArray::number(qint64(std::chrono::steady_clock::now().time_since_epoch().count())) + '\n';
        };
    QElapsedTimer uhr;
    uhr.start();
    klasse.Starten();
    QEventLoop schleife;
    QTimer blick;
    // The timer checks every 20 ms whether the class is done or the limit has passed; with
    // --seconds 120 the loop ends at the latest at the first check after 120000 ms.
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
        if (klasse.Fertig() || uhr.elapsed() >= qint64(o->Sekunden) * 1000)
            schleife.quit();
    });
    blick.start(20);
    schleife.exec();
    // The duration includes up to one polling interval after the end.
    const qint64 dauer = uhr.elapsed();
    if (!o->Zeitendatei.isEmpty()) {
        // QSaveFile replaces the target only on commit, after the whole buffer has been written.
        QSaveFile f(o->Zeitendatei);
        if (!f.open(QIODevice::WriteOnly) || f.write(zeiten) != zeiten.size() || !f.commit()) {
            std::fprintf(stderr, "Die Datei %s kann nicht geschrieben werden.\n", qPrintable(o->Zeitendatei));
            return 1;
        }
    }
    const BrowserklassenStand &s = klasse.Stand();
    Json abgelehnt = Json::Objekt();
    // One key per refusal reason, holding the number of refusals for that reason.
    for (const auto &[grund, n] : s.Abgelehnt)
        abgelehnt.Feld(grund, n);
    Ausgeben(Json::Objekt()
                 .Feld(QStringLiteral("pupils"), o->Klasse.Schueler)
                 .Feld(QStringLiteral("joined"), s.Beigetreten)
                 .Feld(QStringLiteral("refused"), std::move(abgelehnt))
                 .Feld(QStringLiteral("answers"), s.Antworten)
                 .Feld(QStringLiteral("answered"), s.Beantwortet)
                 .Feld(QStringLiteral("lost"), s.Verloren)
                 .Feld(QStringLiteral("finished"), s.Beendet)
                 .Feld(QStringLiteral("dropped"), s.Getrennt)
                 .Feld(QStringLiteral("returned"), s.Wiedergekehrt)
                 .Feld(QStringLiteral("continued"), s.Fortgesetzt)
                 .Feld(QStringLiteral("pictures"), s.Bilder)
                 .Feld(QStringLiteral("picture_errors"), s.Bildfehler)
                 .Feld(QStringLiteral("roundtrip_p50_ms"), BrowserPerzentil(s.RundlaufMs, 0.5))
                 .Feld(QStringLiteral("roundtrip_p95_ms"), BrowserPerzentil(s.RundlaufMs, 0.95))
                 .Feld(QStringLiteral("roundtrip_max_ms"), BrowserPerzentil(s.RundlaufMs, 1.0))
                 .Feld(QStringLiteral("hostile_frames"), s.Stoerungen)
                 .Feld(QStringLiteral("all_done"), klasse.Fertig())
                 .Feld(QStringLiteral("milliseconds"), dauer)
                 .Text());
    // Exit code 0 only when the class reports itself done; reaching the time limit gives 1 even
    // though the report is still printed.
    return klasse.Fertig() ? 0 : 1;
}

const KalumoBefehl befehlNetzBrowser("netz-browser",
                                     "netz-browser --address ws://RECHNER:PORT/ws --code CODE --pupils N [--seed S]"
                                     " [--pause MS] [--drop-after K [--return-within MS]] [--no-pictures]"
                                     " [--hostile N] [--seconds T] [--times DATEI]",
                                     netzBrowser);

} // namespace

#endif
