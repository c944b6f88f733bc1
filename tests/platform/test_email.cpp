/*
 * Tests the e-mail handover to an external mail command by running a small shell script in its
 * place. `Skript` writes that script, `sendenUndWarten` drives `EMailSenden` through a local event
 * loop until the callback fires, and `Zeilen` reads back the arguments the script logged. The
 * tests cover parsing and round-tripping the quoted attachment list, the argument order given to
 * the command, and the message shown on success or failure. They also check that the caller is
 * never held up by a long-running mail program, that line breaks are normalised, and how the
 * command is chosen.
 */
#include "platform/EMail.h"

#include "testhilfen/QtAusgabe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// A stand-in for xdg-email that writes its arguments, one per line, and
// ends with the given status.
QString Skript(const QTemporaryDir &tmp, const QString &name, const QByteArray &rumpf)
{
    const QString pfad = tmp.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + rumpf);
    f.close();
    // The script path is run directly as the command, so without the owner's execute bit it would
    // fail to start.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return pfad;
}

// Hands the message over and waits in the event loop (at most 10 s) for the
// result; -100 when none came.
int sendenUndWarten(EMailProgramm &programm, Meldungen &meldungen, const QString &anhaenge, const QString &text,
                    const QString &betreff)
{
    // -100 marks that no result has come yet, so a test can tell a timeout from a real exit
    // status.
    int ergebnis = -100;
    QEventLoop schleife;
    EMailSenden(programm, meldungen, anhaenge, text, betreff, [&](int e) {
        ergebnis = e;
        schleife.quit();
    });
    // If the callback already ran inside `EMailSenden`, the loop is skipped; its earlier `quit`
    // would not end a later `exec`, which would then sit out the full timer.
    if (ergebnis == -100) {
        QTimer::singleShot(10000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return ergebnis;
}

QStringList Zeilen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromUtf8(f.readAll()).split('\n');
    // The script ends every argument with a line feed, so splitting "a\nb\n" gives "a", "b", ""
    // and the trailing empty entry is dropped.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

TEST(EMail, AnhangslisteMitAnfuehrungszeichen)
{
    EXPECT_EQ(AnhaengeAusListe("\"/home/a b/x,1.kal\",\"/tmp/y.rtf\""),
              (QStringList{"/home/a b/x,1.kal", "/tmp/y.rtf"}));
    EXPECT_EQ(AnhaengeAusListe("/tmp/ohne.kal , \"/tmp/mit.kal\""), (QStringList{"/tmp/ohne.kal", "/tmp/mit.kal"}));
    EXPECT_EQ(AnhaengeAusListe(""), QStringList{});
    // An unclosed quote still yields the path that follows it.
    EXPECT_EQ(AnhaengeAusListe("\"/offen"), QStringList{"/offen"});
    // Inside quotes a doubled quote stands for one quote character.
    EXPECT_EQ(AnhaengeAusListe("\"/tmp/sagt \"\"Hallo\"\".kal\""), QStringList{"/tmp/sagt \"Hallo\".kal"});
    // a quote in a path must not cut it into two (another file would go out)
    const QStringList pfade{"/a, b/c.kal", "/d e.rtf", "/Klasse \"5b\"/Blüte.kal", "/ende\"", "\"/anfang"};
    // Paths with commas, spaces and quotes at either end must come back unchanged after encoding
    // and parsing.
    EXPECT_EQ(AnhaengeAusListe(AnhaengeAlsListe(pfade)), pfade);
}

TEST(EMail, XdgEmailBekommtBetreffTextUndJedenAnhang)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString protokoll = tmp.filePath("args.txt");
    // Quoting "$@" keeps an argument with spaces or commas on one line; the log path is
    // single-quoted for the shell.
    const QString befehl = Skript(tmp, "mail.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                                      + protokoll.toUtf8() + "'\nexit 0\n");
    XdgEMailProgramm programm(befehl);
    SkriptMeldungen meldungen;
    const QString text = QString::fromUtf8("Anbei Kalumo-Übungsprotokoll zu Themendokument: Tiere.kal");
    EXPECT_EQ(sendenUndWarten(programm, meldungen, "\"/tmp/a b,c.rtf\",\"/tmp/d.kal\"", text,
                              QString::fromUtf8("Kalumo-Übungsprotokoll")),
              0);
    EXPECT_EQ(Zeilen(protokoll), (QStringList{"--utf8", "--subject", QString::fromUtf8("Kalumo-Übungsprotokoll"),
                                              "--body", text, "--attach", "/tmp/a b,c.rtf", "--attach", "/tmp/d.kal"}));
    ASSERT_EQ(meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(meldungen.Gezeigt()[0].Art, MeldungArt::Information);
    EXPECT_EQ(meldungen.Texte()[0], EMailErfolgText());
}

TEST(EMail, FehlschlagUndFehlendesProgrammWarnen)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    SkriptMeldungen meldungen;
    XdgEMailProgramm fehlschlag(Skript(tmp, "nein.sh", "exit 3\n"));
    // The script's exit status 3 is passed on unchanged as the result.
    EXPECT_EQ(sendenUndWarten(fehlschlag, meldungen, "", "x", "y"), 3);
    XdgEMailProgramm fehlt(tmp.filePath("gibt-es-nicht"));
    // A command that cannot start still reports a nonzero result through the callback rather than
    // leaving it unanswered.
    const int ohne = sendenUndWarten(fehlt, meldungen, "", "x", "y");
    EXPECT_NE(ohne, 0);
    EXPECT_NE(ohne, -100);
    ASSERT_EQ(meldungen.Gezeigt().size(), 2u);
    for (const GezeigteMeldung &m : meldungen.Gezeigt()) {
        EXPECT_EQ(m.Art, MeldungArt::Warnung);
        EXPECT_EQ(m.Text, "Der E-Mail-Versand wurde abgebrochen oder es ist ein Fehler aufgetreten.");
    }
}

TEST(EMail, OffenBleibendesMailprogrammGiltAlsUebergebenOhneDassJemandWartet)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    XdgEMailProgramm programm(Skript(tmp, "bleibt.sh", "sleep 3\nexit 4\n"));
    // After 200 ms the script is still sleeping, so the handover is reported as result 0 while the
    // script keeps running.
    programm.WartezeitMs = 200;
    QElapsedTimer uhr;
    uhr.start();
    std::vector<int> ergebnisse;
    programm.Senden({}, "x", "y", [&](int e) { ergebnisse.push_back(e); });
    EXPECT_LT(uhr.elapsed(), 150);   // the caller never waits for the mail program
    EXPECT_TRUE(ergebnisse.empty());
    QEventLoop schleife;
    // Waiting past the script's 3 s sleep would reveal a second callback carrying its exit status
    // 4.
    QTimer::singleShot(3600, &schleife, &QEventLoop::quit);   // past the command's own end
    schleife.exec();
    EXPECT_EQ(ergebnisse, std::vector<int>{0});   // once, at the waiting time; its later exit changes nothing
}

TEST(EMail, TextGehtMitZeilenvorschuebenAnsMailprogramm)
{
    // a mail program that makes CR LF of every line feed must not get CR CR LF
    const QStringList a = XdgEMailProgramm::Argumente({}, QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\nEnde\r"),
                                                      QStringLiteral("Betreff"));
    // Both CR LF and a lone CR become LF, so "Ende\r" ends up as "Ende\n".
    EXPECT_EQ(a.value(a.indexOf(QStringLiteral("--body")) + 1), QStringLiteral("Zeile 1\nZeile 2\n\nEnde\n"));
}

TEST(EMail, BefehlAusDerUmgebung)
{
    qputenv("KALUMO_EMAIL_BEFEHL", "/opt/mein-mailer");
    EXPECT_EQ(XdgEMailProgramm().Befehl(), "/opt/mein-mailer");
    // With the variable unset, the default command is used; a command passed to the constructor
    // takes precedence.
    qunsetenv("KALUMO_EMAIL_BEFEHL");
    EXPECT_EQ(XdgEMailProgramm().Befehl(), "xdg-email");
    EXPECT_EQ(XdgEMailProgramm("/bin/true").Befehl(), "/bin/true");
}
