// What keeps the exchange correct and hard to abuse: the rules of the
// category tree held by the database itself, secrets in Argon2id (older
// hashes replaced on use), checks that notice a change made by another
// process, the limit of failed checks per address, changing a password,
// and no reply that shows a user id.

#include "Tauschhilfen.h"

#include "exchange/server/Arbeiterpool.h"
#include "exchange/server/Tauschangaben.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <vector>

namespace kalumo::tausch::test {
namespace {

// the permission bits of owner, group and others (Qt's "User" bits only repeat the owner's)
constexpr QFile::Permissions kAlleRechte(0x7077);

// The refusal text expected whenever a name is already taken under the same parent; the tests
// compare it with Grund() of a reply.
const QString kNameVergeben = QStringLiteral("Eine Kategorie dieses Namens gibt es dort schon.");

// Runs sql on the fixture's own connection and returns the first column of the first row as text.
// When the query fails or yields no row it returns the marker "<keine Zeile>", so a later
// startsWith or equality check fails visibly instead of reading an invalid value.
QString Gespeichert(Tauschdatenbank &db, const QString &sql)
{
    QSqlQuery q(db.Db());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<keine Zeile>");
}

// Checks uniqueness twice: first against the table as the exchange creates it, then against an
// older layout that has no key column and holds duplicates, which the exchange must repair when it
// opens the tables.
TEST_F(Tauschtest, NamesStayUniquePerParentInTheDatabaseAlsoForAnEarlierVersionsData)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Physik")).Ok());
    const qint64 physik = KategId(anna, QStringLiteral("Physik"));
    // the database itself refuses the same name (any case) under one parent
    QSqlQuery q(db->Db());
    // A raw INSERT with the same key as "Physik" under the root (-1) must fail. This proves the
    // database's index guards the rule, not only the exchange's code.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO kategorien (name, ober, besitzer, namenschluessel) "
                                       "VALUES ('PHYSIK', -1, 'x', '%1')").arg(Namenschluessel(QStringLiteral("PHYSIK")))));
    // The key folds case beyond ASCII, so "Ähre" and "äHRE" share one key. That is why "ähre" is
    // refused below after "ÄHRE" was accepted.
    EXPECT_EQ(Namenschluessel(QStringLiteral("Ähre")), Namenschluessel(QStringLiteral("äHRE")));
    EXPECT_EQ(KategorieNeu(anna, QStringLiteral("ÄHRE")).Koerper, QByteArray("ok"));
    EXPECT_EQ(KategorieNeu(anna, QStringLiteral("ähre")).Grund(), kNameVergeben);

    // the tables of an earlier version: no key, one name twice under one parent
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX kategorien_name")));
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE kategorien DROP COLUMN namenschluessel")));
    // Three rows are added. "physik" under the root collides with "Physik" by key. "Physik (2)"
    // takes the first free suffix. "Physik" under physik's id is legal, because the parent
    // differs.
    for (const QString &werte : {QStringLiteral("'physik', -1"), QStringLiteral("'Physik (2)', -1"),
                                 QStringLiteral("'Physik', %1").arg(physik)})
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kategorien (name, ober, besitzer) VALUES (%1, '%2')")
                               .arg(werte, anna.Benutzer)));
    // The exchange was built on *db, so it is destroyed before that connection is replaced and
    // never refers to a closed one.
    logik.reset();
    db = NochEineVerbindung();
    // Opening the changed tables with a fresh connection and exchange is the step that must
    // restore the key and rename the duplicates.
    logik = std::make_unique<Tauschboerse>(*db, Tauschboerse::Einstellungen{}, wache);
    QStringList namen;
    // Fields 1 and 2 of each record are the name and the parent id; joining them as name@parent
    // makes the whole tree comparable in one list.
    for (const QStringList &s : Datensaetze(Senden(anna, QStringLiteral("getkateg"))))
        namen.append(s.value(1) + QLatin1Char('@') + s.value(2));
    // The second "physik" becomes "physik (3)", not "(2)", because "Physik (2)" already holds that
    // key. The child "Physik" keeps its name, since its parent is not the root.
    EXPECT_EQ(namen, QStringList({QStringLiteral("Physik@-1"), QStringLiteral("ÄHRE@-1"), QStringLiteral("physik (3)@-1"),
                                  QStringLiteral("Physik (2)@-1"), QStringLiteral("Physik@%1").arg(physik)}));
    // After the repair the renamed row owns its key, so "PHYSIK (3)" is refused like any other
    // duplicate.
    EXPECT_EQ(KategorieNeu(anna, QStringLiteral("PHYSIK (3)")).Grund(), kNameVergeben);
}

TEST_F(Tauschtest, HashesOfEarlierVersionsAreAcceptedAndReplacedOnUse)
{
    // code and password as an earlier version stored them
    QSqlQuery q(db->Db());
    // Emptying the table leaves the PBKDF2 hash as the only access code, so the check must go
    // through the older format.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM zugangscodes")));
    q.prepare(QStringLiteral("INSERT INTO zugangscodes (hash) VALUES (?)"));
    q.addBindValue(PbkdfHashen(QString::fromLatin1(kCode)));
    ASSERT_TRUE(q.exec());
    q.prepare(QStringLiteral("INSERT INTO benutzer (kennung, name, email, kennwort, angelegt) VALUES (?, 'A', 'a@b', ?, '')"));
    q.addBindValue(anna.Benutzer);
    q.addBindValue(PbkdfHashen(anna.Kennwort));
    ASSERT_TRUE(q.exec());

    Lehrer falsch = anna;
    falsch.Kennwort = QStringLiteral("falsch");
    // A wrong password is refused. The next check shows that a failed check leaves the stored
    // PBKDF2 hash untouched.
    EXPECT_FALSE(KategorieNeu(falsch, QStringLiteral("Musik")).Ok());
    EXPECT_TRUE(Gespeichert(*db, QStringLiteral("SELECT kennwort FROM benutzer")).startsWith(QLatin1String("pbkdf2-sha256$")));
    // One successful request rehashes both secrets. Afterwards the code and the password are
    // stored as Argon2id.
    EXPECT_TRUE(KategorieNeu(anna, QStringLiteral("Musik")).Ok());
    EXPECT_TRUE(Gespeichert(*db, QStringLiteral("SELECT hash FROM zugangscodes")).startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(Gespeichert(*db, QStringLiteral("SELECT kennwort FROM benutzer")).startsWith(QLatin1String("$argon2id$")));
    // The new Argon2id hashes must still accept the same code and password.
    EXPECT_TRUE(KategorieNeu(anna, QStringLiteral("Kunst")).Ok());
}

TEST_F(Tauschtest, APasswordChangesOnlyWithTheOldOneAndEveryProcessNoticesIt)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    // another process on the same database, which has checked Anna's password already
    auto zweiteDb = NochEineVerbindung();
    // A second exchange on its own connection, with default settings, stands for another process.
    Tauschboerse zweite(*zweiteDb, {});
    // Creates a root category (parent -1) as teacher l through the given exchange. Passing nullptr
    // sends it the way the calls without this argument do.
    const auto anlegen = [&](const Lehrer &l, const QString &name, Tauschboerse *an) {
        return Senden(l, QStringLiteral("createkateg"), {{QStringLiteral("kategname"), name}, {QStringLiteral("oberkateg"), QStringLiteral("-1")}}, {}, an);
    };
    // zweite now holds a successful check of Anna's old password.
    ASSERT_TRUE(anlegen(anna, QStringLiteral("A"), &zweite).Ok());

    // The change travels in createbenutzer as neueskennwort, while l's own password serves as the
    // old one that must match.
    const auto aendern = [&](const Lehrer &l, const QString &neu) {
        return Senden(l, QStringLiteral("createbenutzer"),
                      {{QStringLiteral("name"), QStringLiteral("Anna")}, {QStringLiteral("email"), QStringLiteral("a@schule.example")},
                       {QStringLiteral("neueskennwort"), neu}});
    };
    Lehrer falsch = anna;
    falsch.Kennwort = QStringLiteral("geraten");
    // The stored hash is kept to prove that a refused change writes nothing.
    const QString vorher = Gespeichert(*db, QStringLiteral("SELECT kennwort FROM benutzer"));
    EXPECT_EQ(aendern(falsch, QStringLiteral("übernommen")).Grund(),
              QStringLiteral("Das bisherige Kennwort stimmt nicht; das Kennwort wurde nicht geändert."));
    EXPECT_EQ(Gespeichert(*db, QStringLiteral("SELECT kennwort FROM benutzer")), vorher);

    EXPECT_EQ(aendern(anna, QStringLiteral("Neu & sicher")).Koerper, QByteArray("ok"));
    Lehrer neu = anna;
    neu.Kennwort = QStringLiteral("Neu & sicher");
    // the other process refuses the old password although it had checked it before
    EXPECT_FALSE(anlegen(anna, QStringLiteral("B"), &zweite).Ok());
    EXPECT_TRUE(anlegen(neu, QStringLiteral("B"), &zweite).Ok());
    EXPECT_FALSE(anlegen(anna, QStringLiteral("C"), nullptr).Ok());
    EXPECT_TRUE(anlegen(neu, QStringLiteral("C"), nullptr).Ok());
}

TEST_F(Tauschtest, WhatAConnectionKeptNeverHidesAChangeMadeThroughAnother)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(Anmelden(bernd, QStringLiteral("Herr Bernd")).Ok());
    // another process on the same database
    auto zweiteDb = NochEineVerbindung();
    Tauschboerse zweite(*zweiteDb, {});
    // Both ids stay 0 until their steps run. The bio != 0 test skips kalcheckeigenkateg while no
    // category exists yet.
    qint64 bio = 0;
    qint64 dok = 0;
    const auto neueKategorie = [&] {
        ASSERT_TRUE(Senden(anna, QStringLiteral("createkateg"),
                           {{QStringLiteral("kategname"), QStringLiteral("Biologie")}, {QStringLiteral("oberkateg"), QStringLiteral("-1")}},
                           {}, &zweite).Ok());
        bio = KategId(anna, QStringLiteral("Biologie"));
    };
    const auto berndLaedtHoch = [&] {
        ASSERT_TRUE(Senden(bernd, QStringLiteral("kalhochladen"),
                           {{QStringLiteral("titel"), QStringLiteral("Bernds Blatt")}, {QStringLiteral("klasse"), QStringLiteral("5")},
                            {QStringLiteral("schulart"), QStringLiteral("1")}, {QStringLiteral("kateg"), QString::number(bio)}},
                           {{QStringLiteral("kaldatei"), QStringLiteral("b.kal"), true, Beispiel("Blütenpflanze.kal")}}, &zweite)
                        .Ok());
        dok = Liste(anna, QString::number(bio)).value(0).value(0).toLongLong();
    };
    const auto berndLoescht = [&] {
        ASSERT_TRUE(Senden(bernd, QStringLiteral("kalloeschen"), {{QStringLiteral("kalid"), QString::number(dok)}}, {}, &zweite).Ok());
    };
    // The second code is added only through zweite; this connection learns of it solely from the
    // database.
    const auto neuerCode = [&] { ASSERT_TRUE(zweite.ZugangscodeHinzufuegen(QStringLiteral("ZWEITER-CODE"))); };
    // each change made through the other connection, after this one has answered (and kept what it read)
    const std::pair<const char *, std::function<void()>> schritte[] = {
        {"neue Kategorie", neueKategorie}, {"fremdes Dokument", berndLaedtHoch},
        {"Dokument gelöscht", berndLoescht}, {"neuer Zugangscode", neuerCode}};
    Lehrer mitZweitemCode = anna;
    mitZweitemCode.Code = QStringLiteral("ZWEITER-CODE");
    // Before any step this connection refuses the second code. The check at the end shows this
    // refusal is not kept once the code exists.
    EXPECT_FALSE(Senden(mitZweitemCode, QStringLiteral("getkateg")).Ok());
    // Each round first lets both users read through this connection, so it has something to keep.
    // Then one change goes through zweite, and both connections must answer byte for byte alike.
    for (const auto &[was, aendern] : schritte) {
        for (const Lehrer &l : {anna, bernd})
            Senden(l, QStringLiteral("getkateg"));
        if (bio != 0)
            Senden(anna, QStringLiteral("kalcheckeigenkateg"), {{QStringLiteral("kategid"), QString::number(bio)}});
        // ASSERT_NO_FATAL_FAILURE stops the test when an ASSERT inside the step failed, instead of
        // comparing against a state that was never made.
        ASSERT_NO_FATAL_FAILURE(aendern());
        for (const Lehrer &l : {anna, bernd}) {
            const Antwort hier = Senden(l, QStringLiteral("getkateg"));
            EXPECT_EQ(hier.Koerper, Senden(l, QStringLiteral("getkateg"), {}, {}, &zweite).Koerper) << was;
        }
        const QList<std::pair<QString, QString>> pruefen{{QStringLiteral("kategid"), QString::number(bio)}};
        EXPECT_EQ(Senden(anna, QStringLiteral("kalcheckeigenkateg"), pruefen).Koerper,
                  Senden(anna, QStringLiteral("kalcheckeigenkateg"), pruefen, {}, &zweite).Koerper) << was;
    }
    // the end state as both see it: Anna's category free again, the second code valid
    EXPECT_EQ(Datensaetze(Senden(anna, QStringLiteral("getkateg"))),
              QList<QStringList>({{QString::number(bio), QStringLiteral("Biologie"), QStringLiteral("-1"), QStringLiteral("0"),
                                   QString::number(kKategEigenFrei)}}));
    EXPECT_TRUE(Senden(mitZweitemCode, QStringLiteral("getkateg")).Ok());
}

TEST(Arbeiterpool, HeavyWorkLeavesThreadsForTheLightWorkBesideIt)
{
    // heavy work (uploads, hashing) that does not end until released, then light work (lists)
    std::mutex sperre;
    std::condition_variable signal;
    bool los = false;
    int schwerJetzt = 0;
    int schwerHoechstens = 0;
    std::atomic<int> leichtFertig{0};
    QTemporaryDir ordner;
    Arbeiterpool pool;
    QString fehler;
    // Starts 4 worker threads. Each opens its own database in the temporary folder through the
    // given function, which reports its error through f.
    ASSERT_TRUE(pool.Starten(4, [&](Tauschdatenbank &db, QString *f) { return db.SqliteOeffnen(ordner.path(), f); },
                             {}, std::make_shared<Wachposten>(), &fehler))
        << qPrintable(fehler);
    for (int i = 0; i < 6; ++i)
        pool.Auftrag(
            [&](Tauschboerse &) {
                // A heavy job counts itself, records the highest number running at once, and then
                // blocks until los is set.
                std::unique_lock warten(sperre);
                schwerHoechstens = std::max(schwerHoechstens, ++schwerJetzt);
                signal.wait(warten, [&] { return los; });
                --schwerJetzt;
            },
            true);
    for (int i = 0; i < 20; ++i)
        pool.Auftrag([&](Tauschboerse &) { ++leichtFertig; });
    QElapsedTimer uhr;
    uhr.start();
    // Polls for up to 10 s. All 20 light jobs must finish while the heavy ones still block, which
    // is only possible if threads were kept free for them.
    while (leichtFertig < 20 && uhr.elapsed() < 10'000)
        QThread::msleep(5);
    EXPECT_EQ(leichtFertig, 20);
    {
        // Reading the peak and setting los happen under the mutex the heavy jobs wait on.
        // notify_all after the block then wakes them so the pool can finish its work.
        std::lock_guard halten(sperre);
        EXPECT_EQ(schwerHoechstens, 4 - Arbeiterpool::kFreiFuerLeichtes);
        los = true;
    }
    signal.notify_all();
}

TEST(Standteiler, EveryThreadGetsAReadingOfTheStampBegunAfterItAsked)
{
    // each reading returns its number; a thread that asked after n readings
    // had begun must get one of a later number (a reading already on its way
    // may have missed a commit made just before the thread's request came)
    Standteiler teiler;
    std::atomic<int> begonnen{0};
    std::atomic<int> zuAlt{0};
    const auto lesen = [&] {
        // Each reading numbers itself in the order the readings began.
        const int nummer = ++begonnen;
        // Yielding widens the time a reading runs, so requests from the 8 threads overlap.
        std::this_thread::yield();
        return QString::number(nummer);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                // vorher counts the readings begun before this request. The answer must carry a
                // larger number, which means it comes from a reading that began after the request.
                const int vorher = begonnen;
                if (teiler.Stand(lesen).toInt() <= vorher)
                    ++zuAlt;
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(zuAlt, 0);
    // Each request starts at most one reading, and requests may share one, so at most 8 × 300 =
    // 2400 readings begin.
    EXPECT_LE(begonnen, 8 * 300);
}

TEST_F(Tauschtest, TenFailedChecksFromOneAddressBarItForAMinuteWithoutHashing)
{
    // The guard's clock is replaced by a fixed value, so the bar's time is moved by hand instead
    // of waited for.
    qint64 jetzt = 1'000'000;
    wache->Uhr = [&] { return jetzt; };
    ASSERT_TRUE(Anmelden(anna).Ok());
    // A successful check before the failures makes Anna's right pair a remembered one.
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Vorher")).Ok());  // she works before the attack
    const QString angreifer = QStringLiteral("203.0.113.9");
    const QString zuViele = QString::fromUtf8(kZuVieleFehlversuche);
    Lehrer falscherCode{anna.Benutzer, anna.Kennwort, QStringLiteral("RATEN")};
    Lehrer falschesKennwort{anna.Benutzer, QStringLiteral("raten")};
    // Even i sends a wrong password, odd i a wrong code that changes each round. All ten must
    // still get the ordinary refusal; only afterwards is the address barred.
    for (int i = 0; i < 10; ++i) {
        falscherCode.Code = QStringLiteral("RATEN-%1").arg(i);
        const Lehrer &l = i % 2 ? falscherCode : falschesKennwort;
        EXPECT_NE(Senden(l, QStringLiteral("createkateg"), {{QStringLiteral("kategname"), QStringLiteral("X")}, {QStringLiteral("oberkateg"), QStringLiteral("-1")}}, {}, nullptr, angreifer).Grund(), zuViele) << i;
    }
    // now barred: unknown codes and passwords are not even hashed; what is
    // remembered as right still passes; other addresses are not touched
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < 20; ++i) {
        falscherCode.Code = QStringLiteral("NOCHMAL-%1").arg(i);
        EXPECT_EQ(Senden(falscherCode, QStringLiteral("getkateg"), {}, {}, nullptr, angreifer).Grund(), zuViele);
    }
    // Under 500 ms for 20 requests shows that none of them was hashed.
    EXPECT_LT(uhr.elapsed(), 500);  // 20 hashings would take a second
    // The barred address still passes with Anna's remembered right pair.
    EXPECT_TRUE(Senden(anna, QStringLiteral("getkateg"), {}, {}, nullptr, angreifer).Ok());
    EXPECT_EQ(Senden(falscherCode, QStringLiteral("getkateg"), {}, {}, nullptr, angreifer).Grund(), zuViele);
    // The same wrong code from the default address is not barred and gets the ordinary refusal.
    EXPECT_EQ(Senden(falscherCode, QStringLiteral("getkateg")).Grund(), QStringLiteral("Der Zugangscode ist ungültig."));
    // a minute later the address is heard again
    jetzt += kFehlversuchSperreMs + 1;
    EXPECT_EQ(Senden(falscherCode, QStringLiteral("getkateg"), {}, {}, nullptr, angreifer).Grund(),
              QStringLiteral("Der Zugangscode ist ungültig."));
}

TEST_F(Tauschtest, NoReplyOfAnyOperationShowsAUserId)
{
    // with a password and without one (there the id is the only key)
    for (Lehrer *l : {&anna, &bernd})
        ASSERT_TRUE(Anmelden(*l).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Sport")).Ok());
    const qint64 sport = KategId(anna, QStringLiteral("Sport"));
    ASSERT_TRUE(KategorieNeu(bernd, QStringLiteral("Spiele"), sport).Ok());
    // Spiele lies under Sport and belongs to Bernd, yet it is looked up through Anna's view of the
    // tree.
    const qint64 spiele = KategId(anna, QStringLiteral("Spiele"));
    ASSERT_TRUE(Hochladen(anna, sport, QStringLiteral("Annas Blatt"), Beispiel("Blütenpflanze.kal")).Ok());
    ASSERT_TRUE(Hochladen(bernd, spiele, QStringLiteral("Bernds Blatt"), Beispiel("Cluster Tiere.kal")).Ok());
    const QString dok = Liste(anna, QString::number(sport)).value(0).value(0);
    const QString k = QString::number(sport);
    // Readers come first and changes later, ending with deletions, registrations and an unknown
    // action, so every kind of reply is produced.
    const QList<std::pair<QString, QList<std::pair<QString, QString>>>> anfragen = {
        {QStringLiteral("getkateg"), {}},
        {QStringLiteral("getkalliste"), {{QStringLiteral("kategliste"), QStringLiteral("%1,%2").arg(sport).arg(spiele)}}},
        {QStringLiteral("getkalinfo"), {{QStringLiteral("kalid"), dok}}},
        {QStringLiteral("getkalvorschaubild"), {{QStringLiteral("kalid"), dok}}},
        {QStringLiteral("getkal"), {{QStringLiteral("kalid"), dok}}},
        {QStringLiteral("kalinfoupdate"), {{QStringLiteral("kalid"), dok}, {QStringLiteral("titel"), QStringLiteral("T")}, {QStringLiteral("autor"), QStringLiteral("A")}, {QStringLiteral("klasse"), QStringLiteral("5")}, {QStringLiteral("schulart"), QStringLiteral("1")}, {QStringLiteral("beschreibung"), QString()}, {QStringLiteral("kateg"), k}}},
        {QStringLiteral("kalcheckeigenkateg"), {{QStringLiteral("kategid"), k}}},
        {QStringLiteral("kategumbenennen"), {{QStringLiteral("kategid"), k}, {QStringLiteral("kategname"), QStringLiteral("Sport 2")}}},
        {QStringLiteral("kategverschieben"), {{QStringLiteral("kategid"), k}, {QStringLiteral("oberkateg"), QString::number(spiele)}}},
        {QStringLiteral("createkateg"), {{QStringLiteral("kategname"), QStringLiteral("Spiele")}, {QStringLiteral("oberkateg"), k}}},
        {QStringLiteral("kategloeschen"), {{QStringLiteral("kategid"), k}}},
        {QStringLiteral("kalloeschen"), {{QStringLiteral("kalid"), dok}}},
        {QStringLiteral("createbenutzer"), {{QStringLiteral("name"), QStringLiteral("N")}, {QStringLiteral("email"), QStringLiteral("e@x")}}},
        {QStringLiteral("createbenutzer"), {{QStringLiteral("name"), QStringLiteral("N")}, {QStringLiteral("email"), QString()}}},
        {QStringLiteral("unbekannt"), {}},
    };
    Lehrer falsch = anna;
    falsch.Kennwort = QStringLiteral("x");
    Lehrer ohneCode = bernd;
    ohneCode.Code = QStringLiteral("FALSCH");
    int geprueft = 0;
    // Four callers each send every request: Bernd, Anna with a wrong password, Bernd with a wrong
    // code, and Anna last, so her changes run only after the refused attempts. Each reply body is
    // searched for both ids as UTF-8.
    for (const Lehrer *l : {&bernd, &falsch, &ohneCode, &anna})
        for (const auto &[aktion, felder] : anfragen) {
            const Antwort a = Senden(*l, aktion, felder);
            for (const Lehrer *id : {&anna, &bernd})
                EXPECT_FALSE(a.Koerper.contains(id->Benutzer.toUtf8()))
                    << qPrintable(aktion) << ": " << a.Koerper.left(200).constData();
            ++geprueft;
        }
    // The count proves the loops ran to the end: 4 callers × 15 requests.
    EXPECT_EQ(geprueft, 4 * anfragen.size());
}

TEST(Geheimnisse, ManyThreadsCheckingOnePairAtOnceAllGetItsAnswer)
{
    // the pool's threads share one memory of checks; one of them hashes, the others wait for it
    const QString hash = GeheimnisHashen(QStringLiteral("Schulcode"));
    Pruefspeicher speicher;
    std::vector<std::thread> threads;
    std::atomic<int> richtig{0};
    for (int i = 0; i < 12; ++i)
        threads.emplace_back([&, i] {
            // Threads 0, 3, 6 and 9 (4 of 12) check the wrong "Schulcod", the other 8 the right
            // code.
            const bool soll = i % 3 != 0;
            if (speicher.Pruefen(soll ? QStringLiteral("Schulcode") : QStringLiteral("Schulcod"), hash) == soll)
                ++richtig;
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(richtig.load(), 12);
    // Nachsehen reports only what was remembered. It gives the results of both pairs that were
    // checked, and nullopt for a secret never checked.
    EXPECT_EQ(speicher.Nachsehen(QStringLiteral("Schulcode"), hash), std::optional<bool>(true));
    EXPECT_EQ(speicher.Nachsehen(QStringLiteral("Schulcod"), hash), std::optional<bool>(false));
    EXPECT_EQ(speicher.Nachsehen(QStringLiteral("anders"), hash), std::nullopt);
}

TEST_F(Tauschtest, ANewDataFolderAndDatabaseFileAreTheServersAlone)
{
    // File permissions apply only to the SQLite file and folder.
    if (MitPostgres())
        GTEST_SKIP() << "SQLite only";
    // Neither level of the folder exists yet, so opening must create both.
    const QString neu = ordner.filePath(QStringLiteral("daten/schule"));
    Tauschdatenbank d;
    QString fehler;
    ASSERT_TRUE(d.SqliteOeffnen(neu, &fehler)) << qPrintable(fehler);
    // Masking with kAlleRechte removes Qt's User bits. What remains must be read, write and
    // execute for the owner alone.
    EXPECT_EQ(QFileInfo(neu).permissions() & kAlleRechte, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The database file must be readable and writable by its owner only.
    EXPECT_EQ(QFileInfo(neu + QLatin1Char('/') + QLatin1String(kSqliteDatei)).permissions() & kAlleRechte,
              QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
} // namespace kalumo::tausch::test
