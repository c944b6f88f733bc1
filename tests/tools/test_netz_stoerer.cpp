// The teacher computer beside a disturbing pupil: kalumo-tool netz-stoerer
// floods the channel, forges reports for a known identifier, joins after
// registration and leaves broken message files, as a process of its own,
// while real participants (netz_testteilnehmer) work. And the tools take
// the base port of the channels from config.ini, as the program does.

#include "Netzprozesse.h"
#include "document/DokumentDateien.h"
#include "document/DokumentModell.h"
#include "exercise/Bestenliste.h"
#include "network/NetzLehrer.h"
#include "network/NetzTeilnehmer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kalumo;

namespace {

Pause KeinePause()
{
    return [](int) {};
}

// Runs the event loop until bedingung holds or ms have passed, and notes the
// longest pause between two ticks of a 10 ms clock: how long the window
// would have stood still.
struct Schleife
{
    qint64 LaengstePause = 0;

    template <class F>
    bool Bis(F bedingung, int ms)
    {
        QEventLoop schleife;
        QElapsedTimer uhr;
        uhr.start();
        qint64 letzter = -1;   // from the first tick on: the loop is running
        QTimer takt;
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            const qint64 jetzt = uhr.elapsed();
            if (letzter >= 0)
                LaengstePause = std::max(LaengstePause, jetzt - letzter);
            letzter = jetzt;
            if (bedingung() || jetzt > ms)
                schleife.quit();
        });
        takt.start(10);
        schleife.exec();
        return bedingung();
    }
};

constexpr int kAntworten = 10;

// A document with one query field per answer, numbered 1 … kAntworten.
Dokument Felder()
{
    Dokument d;
    d.Kopf.titel = QStringLiteral("Störversuch");
    d.Basisbild = QImage(16, 12, QImage::Format_RGBA8888);
    d.Basisbild.fill(Qt::white);
    for (int i = 0; i < kAntworten; ++i)
        ObjektHinzufuegen(d, objAbfrageBeschriftung, ebeneTexteUndBilder, QStringLiteral("Feld %1").arg(i + 1), 0, 0,
                          0.05 * i, 0.5, -1);
    return d;
}

NetzLehrerStart Start(const QString &ordner, int verfahren, const QString &kanal)
{
    NetzLehrerStart s;
    s.Kom.Ordner = ordner + QLatin1Char('/');
    s.Kom.Kanal = kanal;
    s.Kom.Verfahren = verfahren;
    s.Rechner = QStringLiteral("localhost");
    for (int i = 0; i < kAntworten; ++i)
        s.Loesungsnummern.push_back(i + 1);
    s.Abfragespalten = kAntworten;
    return s;
}

std::unique_ptr<QProcess> Stoerer(const NetzKomTyp &kom, const QString &rechner, const QStringList &weitere)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(test::RechnerUmgebung(rechner));
    p->start(QStringLiteral(KALUMO_TOOL), QStringList{"netz-stoerer", "--folder", kom.Ordner, "--channel", kom.Kanal,
                                                      "--verfahren", QString::number(kom.Verfahren)}
                                              + weitere);
    return p;
}

std::unique_ptr<QProcess> Teilnehmer(const NetzKomTyp &kom, const QString &rechner, const QString &name, int pauseMs)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(test::RechnerUmgebung(rechner));
    p->start(QStringLiteral(KALUMO_TESTTEILNEHMER),
             {kom.Ordner, kom.Kanal, QString::number(kom.Verfahren), name, QString::number(kAntworten),
              QString::number(endeFertig), QString::number(kom.Basisport), QString::number(pauseMs)});
    return p;
}

// The outputs of a process the event loop has seen end (or that is still running).
test::Prozesslauf Ergebnis(QProcess &p)
{
    if (p.state() != QProcess::NotRunning)
        return test::ProzessBeenden(p);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

std::string Text(const NetzEmpfangsstatistik &s)
{
    return NetzStatusGruende(s).toStdString();
}

bool AlleBeendet(const std::vector<std::unique_ptr<QProcess>> &prozesse)
{
    for (const auto &p : prozesse)
        if (p->state() != QProcess::NotRunning)
            return false;
    return true;
}

// The reasons the disturber expects the teacher to count.
std::map<QString, int> Erwartet(const QJsonObject &o)
{
    std::map<QString, int> m;
    const QJsonObject e = o["expected"].toObject();
    for (auto it = e.begin(); it != e.end(); ++it)
        m[it.key()] = it.value().toInt();
    return m;
}

void ZeilenVollstaendig(const NetzLehrer &l, int zeilen)
{
    const NetzKontrollModell &k = l.Kontrolle();
    for (int z = 0; z < zeilen; ++z) {
        EXPECT_EQ(k.Zelle(z, spStatus), "fertig") << z;
        EXPECT_EQ(k.Zelle(z, spRichtig), QString::number(kAntworten)) << z;
        for (int s = 0; s < kAntworten; ++s)
            EXPECT_EQ(k.Zelle(z, kNetzFesteSpalten + s), "ok") << z << " " << s;
    }
}

} // namespace

// 20 real participants answer while a second process sends 100,000 junk
// datagrams: every real answer reaches its row, the teacher's clock keeps
// running, and every junk datagram is counted under its reason. Then the
// disturber forges reports for a pupil it knows and joins after
// registration has closed: nothing changes but the counts.
TEST(NetzStoerer, FlutNebenZwanzigTeilnehmern)
{
#ifdef KALUMO_SANITIZE_BUILD
    GTEST_SKIP() << "measures how the teacher keeps up with a flood; the sanitizer build is several times slower";
#endif
    QTemporaryDir dir;
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    NetzLehrer l(m, KeinePause());
    const NetzLehrerStart s =
        Start(dir.path(), netzVerfahrenDatagramm, QStringLiteral("F%1").arg(QCoreApplication::applicationPid() % 100000));
    ASSERT_TRUE(l.Initiieren(s, Felder(), dienste)) << m.Texte().join('\n').toStdString();

    constexpr int kFlut = 100000;
    constexpr int kTeilnehmer = 20;
    auto flut = Stoerer(s.Kom, "PC-STOERER", {"--flood", QString::number(kFlut), "--rate", "12500"});
    std::vector<std::unique_ptr<QProcess>> teilnehmer;
    for (int i = 0; i < kTeilnehmer; ++i)
        teilnehmer.push_back(Teilnehmer(s.Kom, QStringLiteral("PC-%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("Kind %1").arg(i + 1), 200));
    // the teacher's clock is watched once the 21 processes have started
    // (while they load, the machine, not the teacher, is busy)
    Schleife anlauf;
    ASSERT_TRUE(anlauf.Bis([&] { return l.Teilnehmerzahl() == kTeilnehmer; }, 30000)) << l.Teilnehmerzahl();
    Schleife schleife;
    ASSERT_TRUE(schleife.Bis(
        [&] {
            return flut->state() == QProcess::NotRunning && AlleBeendet(teilnehmer)
                   && l.Bestenlisteneintraege() == kTeilnehmer;
        },
        90000))
        << l.Kontrolle().Text().toStdString() << " taken " << l.Statistik().Empfangen << " ignored "
        << l.Statistik().Ignoriert << " flood running " << (flut->state() != QProcess::NotRunning);
    const test::Prozesslauf f = Ergebnis(*flut);
    ASSERT_EQ(f.code, 0) << f.fehler.constData();
    const QJsonObject o = test::JsonObjekt(f.aus);
    EXPECT_EQ(o["sent"].toInt(), kFlut);
    // what is still on its way
    schleife.Bis([&] { return l.Statistik().Ignoriert >= o["sent"].toInt(); }, 5000);
    // how long the teacher's window stood still is recorded, not judged: on a
    // loaded machine it says more about the machine; bench_netz measures it
    ::testing::Test::RecordProperty("laengste_pause_ms", int(schleife.LaengstePause));

    // every real message arrived: joins, answers, ends, best-list reports
    EXPECT_EQ(l.Teilnehmerzahl(), kTeilnehmer);
    EXPECT_EQ(l.Statistik().Empfangen, kTeilnehmer * (kAntworten + 3));
    ZeilenVollstaendig(l, kTeilnehmer);
    // and every junk datagram was ignored under the reason it was made for
    EXPECT_EQ(l.Statistik().Gruende, Erwartet(o));
    EXPECT_EQ(l.Statistik().Ignoriert, kFlut);

    // forged reports for PC-01's run, with its computer name and without
    const int zeile = 0;
    const QString kennung = l.Kennung(zeile);
    const QString rechner = l.Kontrolle().Zelle(zeile, spRechner);
    const QStringList vorher = l.Kontrolle().Zeilen()[size_t(zeile)];
    auto faelscher = Stoerer(s.Kom, "PC-STOERER", {"--forge", kennung, "--as", rechner, "--inits", "5"});
    const test::Prozesslauf fa = test::ProzessBeenden(*faelscher);
    ASSERT_EQ(fa.code, 0) << fa.fehler.constData();
    const std::map<QString, int> gefaelscht = Erwartet(test::JsonObjekt(fa.aus));
    EXPECT_EQ(gefaelscht.size(), 3u);
    // a pupil may restart: PC-STOERER gets its four rows, no more
    ASSERT_TRUE(schleife.Bis([&] { return l.Teilnehmerzahl() == kTeilnehmer + 4; }, 10000));
    // after registration: nobody joins
    EXPECT_FALSE(l.AnmeldungZulassen(false));
    auto spaet = Stoerer(s.Kom, "PC-SPAET", {"--inits", "3"});
    ASSERT_EQ(test::ProzessBeenden(*spaet).code, 0);

    std::map<QString, int> erwartet = Erwartet(o);
    for (const auto &[grund, n] : gefaelscht)
        erwartet[grund] += n;
    erwartet[QString::fromUtf8(netzgrund::ZuVieleVomRechner)] += 1;      // the fifth join of PC-STOERER
    erwartet[QString::fromUtf8(netzgrund::AnmeldungGeschlossen)] += 3;   // PC-SPAET's
    ASSERT_TRUE(schleife.Bis([&] { return l.Statistik().Gruende == erwartet; }, 10000))
        << l.Statistik().Ignoriert;
    EXPECT_EQ(l.Kontrolle().Zeilen()[size_t(zeile)], vorher);
    EXPECT_EQ(l.Teilnehmerzahl(), kTeilnehmer + 4);

    std::vector<BestListDataTyp> liste;
    ASSERT_TRUE(BestenlisteLesen(l.Pfade().Bestenliste(), BestenlisteArt::Netzwerk, liste, m, KeinePause()));
    EXPECT_EQ(int(liste.size()), kTeilnehmer);
    for (const BestListDataTyp &e : liste)
        EXPECT_NE(e.Name, "Mallory");
    l.Beenden();
}

// Through the folder: junk files, files cut short and forged reports are
// counted and removed; the real runs stay as they were.
TEST(NetzStoerer, FaelschungenUndHalbeDateienImOrdner)
{
    QTemporaryDir dir;
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    NetzLehrer l(m, KeinePause());
    const NetzLehrerStart s =
        Start(dir.path(), netzVerfahrenOrdner, QStringLiteral("O%1").arg(QCoreApplication::applicationPid() % 100000));
    ASSERT_TRUE(l.Initiieren(s, Felder(), dienste)) << m.Texte().join('\n').toStdString();
    std::vector<std::unique_ptr<QProcess>> teilnehmer;
    teilnehmer.push_back(Teilnehmer(s.Kom, "PC-01", "Anna", 0));
    teilnehmer.push_back(Teilnehmer(s.Kom, "PC-02", "Ben", 0));
    Schleife schleife;
    ASSERT_TRUE(schleife.Bis([&] { return AlleBeendet(teilnehmer) && l.Bestenlisteneintraege() == 2; }, 30000));
    const QStringList vorher = l.Kontrolle().Zeilen()[0];

    auto stoerer = Stoerer(s.Kom, "PC-STOERER",
                           {"--flood", "200", "--forge", l.Kennung(0), "--as", l.Kontrolle().Zelle(0, spRechner),
                            "--half-files", "3"});
    const test::Prozesslauf f = test::ProzessBeenden(*stoerer);
    ASSERT_EQ(f.code, 0) << f.fehler.constData();
    const QJsonObject o = test::JsonObjekt(f.aus);
    EXPECT_EQ(o["half_files"].toInt(), 3);
    const std::map<QString, int> erwartet = Erwartet(o);
    ASSERT_TRUE(schleife.Bis([&] { return l.Statistik().Gruende == erwartet; }, 20000)) << Text(l.Statistik());
    EXPECT_EQ(l.Statistik().Ignoriert, 200 + 5 + 3);
    EXPECT_EQ(l.Kontrolle().Zeilen()[0], vorher);
    ZeilenVollstaendig(l, 2);
    // an unreadable message file is shown once, not once per file
    EXPECT_EQ(m.Texte().size(), 1);
    // everything was read and removed
    ASSERT_TRUE(schleife.Bis([&] { return QDir(dir.path()).entryList({"*-TN-*"}, QDir::Files).isEmpty(); }, 5000));
    l.Beenden();
}

// kalumo-tool netz-lehrer and netz-teilnehmer take the base port from the
// administrator's config.ini, as the program does.
TEST(NetzStoerer, WerkzeugeLesenDenBasisportAusConfigIni)
{
    QTemporaryDir dir;
    const QString kanal = QStringLiteral("B%1").arg(QCoreApplication::applicationPid() % 100000);
    // a base whose port for this channel is free now
    int basis = 0;
    for (int b = 30000 + int(QCoreApplication::applicationPid() % 50) * 100; b < 60000 && basis == 0; b += 1009) {
        QUdpSocket probe;
        if (NetzPort(kanal, b) != NetzPort(kanal) && probe.bind(QHostAddress::Any, NetzPort(kanal, b)))
            basis = b;
    }
    ASSERT_NE(basis, 0);
    const QString xdg = dir.filePath("xdg");
    ASSERT_TRUE(QDir().mkpath(xdg + "/Kalumo"));
    QFile ini(xdg + "/Kalumo/config.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[NetzKom]\nNetzKomBasisport=%1\n").arg(basis).toUtf8());
    ini.close();
    const QString ordner = dir.filePath("kom");
    ASSERT_TRUE(QDir().mkpath(ordner));
    auto umgebung = [&](const char *rechner) {
        QProcessEnvironment env = test::RechnerUmgebung(QString::fromUtf8(rechner));
        env.insert("XDG_CONFIG_DIRS", xdg);
        return env;
    };

    // the teacher tool listens on the port of that base: a participant sending there arrives
    QProcess lehrer;
    lehrer.setProcessEnvironment(umgebung("localhost"));
    lehrer.start(QStringLiteral(KALUMO_TOOL),
                 {"netz-lehrer", QStringLiteral(KALUMO_BEISPIELE) + "/Blütenpflanze.kal", "--folder", ordner,
                  "--channel", kanal, "--participants", "1", "--seconds", "30"});
    const NetzPfade p = NetzPfadeVon(ordner + "/", kanal);
    Schleife schleife;
    ASSERT_TRUE(schleife.Bis([&] { return NetzMarkeVorhanden(p); }, 20000)) << lehrer.readAllStandardError().constData();
    QProcess tn;
    tn.setProcessEnvironment(test::RechnerUmgebung("PC-A"));
    tn.start(QStringLiteral(KALUMO_TESTTEILNEHMER),
             {p.Ordner, kanal, "1", "Anna", "2", QString::number(endeFertig), QString::number(basis)});
    ASSERT_EQ(test::ProzessBeenden(tn).code, 0);
    const test::Prozesslauf l = test::ProzessBeenden(lehrer);
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    const QJsonArray zeilen = test::JsonObjekt(l.aus)["rows"].toArray();
    ASSERT_EQ(zeilen.size(), 1) << l.aus.constData();
    EXPECT_EQ(zeilen[0].toObject()["Status"].toString(), "fertig");

    // the participant tool sends to it too
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    NetzLehrer netzLehrer(m, KeinePause());
    NetzLehrerStart s = Start(ordner, netzVerfahrenDatagramm, kanal);
    s.Kom.Basisport = basis;
    Dokument beispiel;
    ASSERT_TRUE(DokumentLesen(beispiel, dienste, QStringLiteral(KALUMO_BEISPIELE) + "/Blütenpflanze.kal", true));
    ASSERT_TRUE(netzLehrer.Initiieren(s, beispiel, dienste)) << m.Texte().join('\n').toStdString();
    QProcess teilnehmer;
    teilnehmer.setProcessEnvironment(umgebung("PC-B"));
    teilnehmer.start(QStringLiteral(KALUMO_TOOL),
                     {"netz-teilnehmer", "--folder", ordner, "--channel", kanal, "--name", "Ben"});
    ASSERT_TRUE(schleife.Bis([&] { return teilnehmer.state() == QProcess::NotRunning && netzLehrer.BeendeteLaeufe() == 1; },
                             30000))
        << teilnehmer.readAllStandardError().constData();
    EXPECT_EQ(netzLehrer.Kontrolle().Zelle(0, spRechner), "PC-B");
    EXPECT_EQ(netzLehrer.Kontrolle().Zelle(0, spStatus), "abgebr.");
    netzLehrer.Beenden();
}
