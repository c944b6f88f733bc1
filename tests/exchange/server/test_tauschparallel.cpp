// Requests that race each other on the real server: two processes on one
// PostgreSQL database (under KALUMO_TB_POSTGRESQL=1), or one process on
// SQLite. Two teachers move two categories under each other at the same
// moment, two create the same name under the same parent: the tree never
// gets a loop or a name twice, and the refused request hears why.

#include "Serverprozess.h"
#include "Tauschhilfen.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

namespace kalumo::tausch::test {
namespace {

const QString kZyklus = QStringLiteral("Die Kategorie kann nicht in sich selbst oder in eine ihrer eigenen "
                                       "Unterkategorien verschoben werden.");
const QString kNameVergeben = QStringLiteral("Eine Kategorie dieses Namens gibt es dort schon.");

class Tauschparallel : public ::testing::Test
{
protected:
    // One process on SQLite, or two on one PostgreSQL database; zusatz: more options.
    void ServerStarten(const QStringList &zusatz = {})
    {
        QStringList argumente{QStringLiteral("--daten"), ordner.path()};
        int anzahl = 1;
        if (MitPostgres()) {
            QString fehler;
            const QString adresse = PostgresDatenbankNeu(&fehler);
            ASSERT_FALSE(adresse.isEmpty()) << qPrintable(fehler);
            argumente = {QStringLiteral("--datenbank"), adresse};
            anzahl = 2;
        }
        // both processes start at once and make the tables together
        for (int i = 0; i < anzahl; ++i)
            server.push_back(std::make_unique<Serverprozess>(argumente + zusatz, QString::fromLatin1(kCode)));
        for (const auto &s : server)
            ASSERT_NE(s->Port(), 0);
    }

    // the port of the process that serves side 0 or 1 of a pair
    quint16 Port(int seite) const { return server[size_t(seite) % server.size()]->Port(); }

    QByteArray Anfrage(const QString &aktion, QList<std::pair<QString, QString>> felder) const
    {
        felder.prepend({QStringLiteral("aktion"), aktion});
        felder += {{QStringLiteral("benutzer"), anna.Benutzer},
                   {QStringLiteral("zugangscode"), QString::fromLatin1(kCode) + QLatin1Char('#') + anna.Kennwort}};
        return Postanfrage(felder);
    }

    Rohantwort Einzeln(const QString &aktion, const QList<std::pair<QString, QString>> &felder, int seite = 0) const
    {
        return Gleichzeitig({{Port(seite), Anfrage(aktion, felder)}}).value(0);
    }

    void AnnaAnmelden()
    {
        ASSERT_EQ(Einzeln(QStringLiteral("createbenutzer"),
                          {{QStringLiteral("name"), QStringLiteral("Anna")}, {QStringLiteral("email"), QStringLiteral("a@b")}})
                      .Koerper,
                  QByteArray("ok"));
    }

    // id → (name, parent) of the whole tree
    QHash<qint64, std::pair<QString, qint64>> Baum() const
    {
        QHash<qint64, std::pair<QString, qint64>> baum;
        const Rohantwort a = Einzeln(QStringLiteral("getkateg"), {});
        for (const QByteArray &zeile : a.Koerper.split('\n').mid(1))
            if (const QList<QByteArray> f = zeile.split('\t'); f.size() >= 3)
                baum.insert(f[0].toLongLong(), {QString::fromUtf8(f[1]), f[2].toLongLong()});
        return baum;
    }

    QTemporaryDir ordner;
    std::vector<std::unique_ptr<Serverprozess>> server;
    Lehrer anna{QStringLiteral("KAL-33333333333333333333"), QStringLiteral("Paralleles Kennwort")};
};

TEST_F(Tauschparallel, CrosswiseMovesAndTheSameNameAtOnceLeaveNoLoopAndNoTwin)
{
    constexpr int kPaare = 40;
    ASSERT_NO_FATAL_FAILURE(ServerStarten());
    ASSERT_NO_FATAL_FAILURE(AnnaAnmelden());
    for (int i = 0; i < kPaare; ++i)
        for (const char *seite : {"A", "B"})
            ASSERT_EQ(Einzeln(QStringLiteral("createkateg"), {{QStringLiteral("kategname"), QStringLiteral("%1 %2").arg(QLatin1String(seite)).arg(i)},
                                                              {QStringLiteral("oberkateg"), QStringLiteral("-1")}})
                          .Koerper,
                      QByteArray("ok"));
    QHash<QString, qint64> id;
    const auto baum = Baum();
    for (auto it = baum.cbegin(); it != baum.cend(); ++it)
        id.insert(it.value().first, it.key());
    ASSERT_EQ(id.size(), 2 * kPaare);

    const auto verschieben = [&](int seite, qint64 was, qint64 wohin) {
        return std::pair{Port(seite), Anfrage(QStringLiteral("kategverschieben"), {{QStringLiteral("kategid"), QString::number(was)},
                                                                                   {QStringLiteral("oberkateg"), QString::number(wohin)}})};
    };
    const auto anlegen = [&](int seite, const QString &name) {
        return std::pair{Port(seite), Anfrage(QStringLiteral("createkateg"), {{QStringLiteral("kategname"), name},
                                                                              {QStringLiteral("oberkateg"), QStringLiteral("-1")}})};
    };
    for (int i = 0; i < kPaare; ++i) {
        const qint64 a = id.value(QStringLiteral("A %1").arg(i));
        const qint64 b = id.value(QStringLiteral("B %1").arg(i));
        const QList<Rohantwort> zug = Gleichzeitig({verschieben(0, a, b), verschieben(1, b, a)});
        const QList<Rohantwort> neu = Gleichzeitig({anlegen(0, QStringLiteral("Neu %1").arg(i)),
                                                    anlegen(1, QStringLiteral("NEU %1").arg(i))});
        const std::pair<QList<Rohantwort>, QString> paare[] = {{zug, kZyklus}, {neu, kNameVergeben}};
        for (const auto &[paar, grund] : paare) {
            ASSERT_EQ(paar.size(), 2);
            EXPECT_EQ(paar[0].Status, 200);
            EXPECT_EQ(paar[1].Status, 200);
            const int angenommen = int(paar[0].Koerper == "ok") + int(paar[1].Koerper == "ok");
            EXPECT_EQ(angenommen, 1) << i << ": " << paar[0].Koerper.constData() << " / " << paar[1].Koerper.constData();
            for (const Rohantwort &r : paar) {
                if (r.Koerper != "ok") {
                    EXPECT_EQ(r.Grund(), grund) << i;
                }
            }
        }
    }

    // the tree as every client sees it: each category reaches the top, no name twice under one parent
    const auto ende = Baum();
    EXPECT_EQ(ende.size(), 3 * kPaare);
    QSet<std::pair<qint64, QString>> namen;
    for (auto it = ende.cbegin(); it != ende.cend(); ++it) {
        qint64 k = it.key();
        int schritte = 0;
        while (k != -1 && ende.contains(k) && schritte++ <= ende.size())
            k = ende.value(k).second;
        EXPECT_EQ(k, -1) << "keine Verbindung zur obersten Ebene: " << qPrintable(it.value().first);
        const std::pair<qint64, QString> schluessel{it.value().second, it.value().first.toCaseFolded()};
        EXPECT_FALSE(namen.contains(schluessel)) << "doppelt: " << qPrintable(it.value().first);
        namen.insert(schluessel);
    }
    // a transaction given up (a name taken meanwhile) leaves no statement behind that fails to be freed
    for (const auto &s : server)
        EXPECT_FALSE(s->Fehlerausgabe().contains("Unable to free statement")) << s->Fehlerausgabe().left(2000).constData();
}

TEST_F(Tauschparallel, TwoHundredClientsGoneInTheMiddleOfTheirRequestsLeaveTheServerAnswering)
{
    ASSERT_NO_FATAL_FAILURE(ServerStarten());
    ASSERT_NO_FATAL_FAILURE(AnnaAnmelden());
    const QByteArray anlegen = Anfrage(QStringLiteral("createkateg"), {{QStringLiteral("kategname"), QStringLiteral("Weg")},
                                                                       {QStringLiteral("oberkateg"), QStringLiteral("-1")}});
    const QByteArray liste = Anfrage(QStringLiteral("getkateg"), {});
    // whole requests, half a body, only the headers; then gone, hard (reset) or politely
    std::vector<std::unique_ptr<QTcpSocket>> klienten;
    for (int i = 0; i < 200; ++i) {
        klienten.push_back(std::make_unique<QTcpSocket>());
        klienten.back()->connectToHost(QStringLiteral("127.0.0.1"), Port(i % 2));
    }
    for (auto &k : klienten)
        ASSERT_TRUE(k->waitForConnected(10000));
    for (size_t i = 0; i < klienten.size(); ++i) {
        const QByteArray &ganz = i % 4 == 0 ? anlegen : liste;
        const qsizetype teil[] = {ganz.size(), ganz.size() / 2, ganz.indexOf("\r\n\r\n") + 4};
        klienten[i]->write(ganz.left(teil[i % 3]));
        klienten[i]->flush();
    }
    for (size_t i = 0; i < klienten.size(); ++i) {
        if (i % 2)
            klienten[i]->abort();
        else
            klienten[i]->disconnectFromHost();
    }
    klienten.clear();
    for (int seite = 0; seite < 2; ++seite) {
        const Rohantwort a = Einzeln(QStringLiteral("getkateg"), {}, seite);
        EXPECT_EQ(a.Status, 200);
        EXPECT_TRUE(a.Koerper.startsWith("ok\n")) << a.Koerper.constData();
    }
    for (const auto &s : server)
        EXPECT_TRUE(s->Laeuft());
}

TEST_F(Tauschparallel, IdleConnectionsAreClosedAndBeyondTheCapANewOneHears503)
{
    // (an idle time well above what opening 21 connections takes on a busy
    // machine: else the first ones are gone before the last one comes)
    ASSERT_NO_FATAL_FAILURE(ServerStarten({QStringLiteral("--leerlauf"), QStringLiteral("4"),
                                           QStringLiteral("--max-verbindungen"), QStringLiteral("20")}));
    ASSERT_NO_FATAL_FAILURE(AnnaAnmelden());
    const QByteArray liste = Anfrage(QStringLiteral("getkateg"), {});
    // 19 that send half a request, one that has had its answer and stays
    std::vector<std::unique_ptr<QTcpSocket>> offen;
    for (int i = 0; i < 20; ++i) {
        offen.push_back(std::make_unique<QTcpSocket>());
        offen.back()->connectToHost(QStringLiteral("127.0.0.1"), Port(0));
        ASSERT_TRUE(offen.back()->waitForConnected(10000));
        offen.back()->write(i == 0 ? liste : liste.left(liste.size() / 2));
        offen.back()->flush();
    }
    QTcpSocket zuViel;
    zuViel.connectToHost(QStringLiteral("127.0.0.1"), Port(0));
    ASSERT_TRUE(zuViel.waitForConnected(10000));
    const Rohantwort abgewiesen = AntwortLesen(zuViel, 5000);
    EXPECT_EQ(abgewiesen.Status, 503);
    EXPECT_EQ(abgewiesen.Grund(), QStringLiteral("Der Server ist ausgelastet. Bitte gleich noch einmal versuchen."));
    EXPECT_EQ(AntwortLesen(*offen[0]).Status, 200);

    // after the idle time the server has closed every one of them
    for (auto &k : offen) {
        if (k->state() != QAbstractSocket::UnconnectedState) {
            EXPECT_TRUE(k->waitForDisconnected(10000));
        }
    }
    EXPECT_EQ(Einzeln(QStringLiteral("getkateg"), {}).Status, 200);
}

TEST(Tauschprogramm, HilfeNamesTheLimitsOfConnections)
{
    QProcess p;
    p.start(QStringLiteral(KALUMO_TAUSCHSERVER), {QStringLiteral("--hilfe")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *option : {"--leerlauf <SEKUNDEN>", "--max-verbindungen <ANZAHL>", "--arbeiter <ANZAHL>", "--proxy <ADRESSE>"})
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option << "\n" << qPrintable(text);
}

} // namespace
} // namespace kalumo::tausch::test
