// "Per E-Mail versenden" without windows: attachments and body for each
// option with the scripted mail program, the setup folder, the messages.

#include "peripheral/DokumentVersand.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported but the
// calling test goes on.
void leereDatei(const QString &pfad)
{
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
}

// A temporary tree, removed with dir, holding an empty setup folder and an empty document. The
// document sits in a folder whose name has blanks, a comma and umlauts.
struct Umgebung
{
    QTemporaryDir dir;
    QString setup;
    QString dokument;
    Umgebung()
    {
        setup = dir.filePath("setup");
        QDir().mkpath(setup);
        // a path with blanks, a comma and umlauts reaches the mail program unchanged
        const QString ordner = dir.filePath(QString::fromUtf8("Übungen, Klasse 5"));
        QDir().mkpath(ordner);
        dokument = ordner + QString::fromUtf8("/Bäume im Wald.kal");
        leereDatei(dokument);
    }
    // Path of a file in the setup folder, joined with '/'.
    QString inSetup(const char *name) const { return setup + u'/' + QString::fromLatin1(name); }
};

// The separator the body must contain right after the document and setup lines.
QString informationsteil()
{
    return QStringLiteral("\r\n- Information -\r\n");
}

} // namespace

TEST(DokumentVersand, AnhaengeUndTextJeOption)
{
    Umgebung u;
    leereDatei(u.inSetup(kSetupProgramm));
    leereDatei(u.inSetup(kSetupZip));
    // For each option: the expected attachments in order, and the extra body line naming the setup
    // file (empty for the document alone).
    struct Fall { Versandoption option; QStringList anhaenge; QString zeile; };
    const Fall faelle[] = {
        {Versandoption::NurDokument, {u.dokument}, QString()},
        {Versandoption::MitSetupExe, {u.dokument, u.inSetup(kSetupProgramm)},
         QStringLiteral("Kalumo-Setup: ") + QString::fromLatin1(kSetupProgramm) + QStringLiteral("\r\n")},
        {Versandoption::MitSetupZip, {u.dokument, u.inSetup(kSetupZip)},
         QStringLiteral("Kalumo-Setup: ") + QString::fromLatin1(kSetupZip) + QStringLiteral("\r\n")},
    };
    for (const Fall &f : faelle) {
        SkriptEMailProgramm mail;
        SkriptMeldungen m;
        // The chooser stands for the option dialog, and SkriptEMailProgramm records each call
        // instead of starting a mail program.
        EXPECT_TRUE(DokumentPerEMailVersenden(u.dokument, u.setup, [&] { return f.option; }, mail, m));
        EXPECT_TRUE(VersandoptionMoeglich(f.option, u.setup));
        ASSERT_EQ(mail.Aufrufe.size(), 1u);
        const auto &a = mail.Aufrufe[0];
        EXPECT_EQ(a.Anhaenge, f.anhaenge);
        EXPECT_EQ(a.Betreff, "Kalumo-Dokument");
        // The body starts with the document's file name line, then the option's setup line, then
        // the information block.
        const QString kopf = QString::fromUtf8("Kalumo-Themendokument: Bäume im Wald.kal\r\n") + f.zeile;
        EXPECT_TRUE(a.Text.startsWith(kopf + informationsteil())) << a.Text.toStdString();
        EXPECT_TRUE(a.Text.endsWith(QStringLiteral("Weitere Informationen im Internet unter: \r\nwww.kalumo.de\r\n")));
        EXPECT_EQ(m.Texte(), QStringList{EMailErfolgText()});
    }
}

// Without a kSetupProgramm file, the versioned setup file is attached and named in the body, while
// "anderes.exe" is ignored.
TEST(DokumentVersand, SetupEinerAnderenVersion)
{
    Umgebung u;
    leereDatei(u.inSetup("setup-Kalumo-0.0.9.exe"));
    leereDatei(u.inSetup("anderes.exe"));
    const Versandvorbereitung v = DokumentVersandVorbereiten(u.dokument, Versandoption::MitSetupExe, u.setup);
    ASSERT_TRUE(v.Nachricht);
    EXPECT_EQ(AnhaengeAusListe(v.Nachricht->Anhaenge), (QStringList{u.dokument, u.inSetup("setup-Kalumo-0.0.9.exe")}));
    EXPECT_TRUE(v.Nachricht->Text.contains(QStringLiteral("\r\nSetup-Programmdatei: setup-Kalumo-0.0.9.exe\r\n")));
}

TEST(DokumentVersand, FehlendesSetupZeigtDenDialogErneut)
{
    Umgebung u;
    SkriptEMailProgramm mail;
    SkriptMeldungen m;
    // exe missing, then zip missing, then the document alone
    std::vector<std::optional<Versandoption>> wahl = {Versandoption::MitSetupExe, Versandoption::MitSetupZip,
                                                      Versandoption::NurDokument};
    size_t i = 0;
    // No setup file exists, so each missing choice shows an error and the chooser is asked again
    // until the document alone is sent.
    EXPECT_TRUE(DokumentPerEMailVersenden(u.dokument, u.setup, [&] { return wahl[i++]; }, mail, m));
    // the dialog offers these two disabled: only a race gets here
    EXPECT_FALSE(VersandoptionMoeglich(Versandoption::MitSetupExe, u.setup));
    EXPECT_FALSE(VersandoptionMoeglich(Versandoption::MitSetupZip, u.setup));
    EXPECT_TRUE(VersandoptionMoeglich(Versandoption::NurDokument, u.setup));
    EXPECT_EQ(i, 3u);
    // The two missing-file messages, then one for the send.
    ASSERT_EQ(m.Gezeigt().size(), 3u);
    EXPECT_EQ(m.Gezeigt()[0].Art, MeldungArt::Fehler);
    // The paths in the messages use the platform's native separators.
    const QString exe = QDir::toNativeSeparators(u.inSetup(kSetupProgramm));
    const QString zip = QDir::toNativeSeparators(u.inSetup(kSetupZip));
    EXPECT_EQ(m.Gezeigt()[0].Text, "Datei \"" + exe + "\" (Kalumo-Setup) nicht gefunden.");
    EXPECT_EQ(m.Gezeigt()[1].Text,
              "Datei \"" + zip + "\" (Kalumo-Setup) nicht gefunden.\r\nHinweis: Mit einem Zip-Programm können Sie die "
              "fehlende Zip-Datei aus der Datei \"" + QString::fromLatin1(kSetupProgramm)
                  + "\" selbst erzeugen und danach diese Funktion erneut ausführen.");
    ASSERT_EQ(mail.Aufrufe.size(), 1u);
    EXPECT_EQ(mail.Aufrufe[0].Anhaenge, QStringList{u.dokument});
}

TEST(DokumentVersand, AbbrechenUngespeichertUndFehlerDesMailprogramms)
{
    Umgebung u;
    SkriptEMailProgramm mail;
    SkriptMeldungen m;
    // A cancelled dialog returns false without calling the mail program or showing anything.
    EXPECT_FALSE(DokumentPerEMailVersenden(u.dokument, u.setup, [] { return std::nullopt; }, mail, m));
    EXPECT_TRUE(mail.Aufrufe.empty());
    EXPECT_TRUE(m.Gezeigt().empty());

    bool gefragt = false;
    // An empty path means an unsaved document: it is refused before the chooser runs.
    EXPECT_FALSE(DokumentPerEMailVersenden(QString(), u.setup,
                                        [&] {
                                            gefragt = true;
                                            return std::optional(Versandoption::NurDokument);
                                        },
                                        mail, m));
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(m.Texte(), QStringList{VersandUngespeichertText()});

    m.Leeren();
    mail.Ergebnis = 2;   // cancelled in the mail program
    // A failed or cancelled mail program still returns true, but shows a warning instead of the
    // success text.
    EXPECT_TRUE(DokumentPerEMailVersenden(u.dokument, u.setup, [] { return Versandoption::NurDokument; }, mail, m));
    ASSERT_EQ(m.Gezeigt().size(), 1u);
    EXPECT_EQ(m.Gezeigt()[0].Art, MeldungArt::Warnung);
    EXPECT_EQ(m.Gezeigt()[0].Text, EMailFehlerText());
}

TEST(DokumentVersand, PfadErreichtDasMailprogrammUnveraendert)
{
    // the real hand-over through a command of its own that writes its arguments down
    Umgebung u;
    const QString protokoll = u.dir.filePath("argumente.txt");
    const QString skript = u.dir.filePath("mailprogramm.sh");
    {
        QFile d(skript);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to the file named by KALUMO_ARGUMENTE,
        // so the exact argument split can be checked.
        d.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$KALUMO_ARGUMENTE\"\n");
    }
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("KALUMO_ARGUMENTE", protokoll.toLocal8Bit());
    XdgEMailProgramm mail(skript);
    SkriptMeldungen m;
    EXPECT_TRUE(DokumentPerEMailVersenden(u.dokument, u.setup, [] { return Versandoption::NurDokument; }, mail, m));
    // the mail program answers later, in the event loop
    for (int i = 0; i < 500 && m.Gezeigt().empty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20), QThread::msleep(10);
    EXPECT_EQ(m.Texte(), QStringList{EMailErfolgText()});
    QFile d(protokoll);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(d.readAll()).split(u'\n');
    // The document path must follow "--attach" as one unchanged argument, and only one attachment
    // is passed.
    const qsizetype i = zeilen.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(zeilen.value(i + 1), u.dokument);
    EXPECT_EQ(zeilen.count(QStringLiteral("--attach")), 1);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Kalumo-Dokument")));
    // Removes the variable so it cannot affect later tests in the same process.
    qunsetenv("KALUMO_ARGUMENTE");
}
