// Links through the session: files, addresses and programs a document names,
// the link's password, documents and folders.

#include "app/Sitzung.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Meldungen.h"
#include "platform/Passwortabfrage.h"
#include "testhilfen/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Creates parent folders, writes a shell line and sets the owner's execute bit on request. A
// failing ASSERT only leaves this helper; the test goes on.
void anlegen(const QString &pfad, bool ausfuehrbar = false)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (ausfuehrbar)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Keeps a program folder (p) apart from a document folder (d), so a test can tell which folder a
// relative target was found in.
struct Probe
{
    QTemporaryDir programm;
    QTemporaryDir ordner;
    QDir d{ordner.path()};
    QDir p{programm.path()};
    Sitzung s{programm.path()};
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    SkriptPasswortabfrage abfrage;
    OhneAnzeige anzeige;

    Probe()
    {
        s.MeldungenSetzen(&meldungen);
        s.DateidialogeSetzen(&dialoge);
        s.AnzeigeSetzen(&anzeige);
        s.DateioeffnerSetzen(&oeffner);
        s.PasswortabfrageSetzen(&abfrage);
        s.Ansicht().Ansichtsgroesse = QSize(870, 609);
        // dok/unter holds exactly two documents, a.kal and b.kal; the folder tests count on that.
        d.mkpath("dok/unter");
        EXPECT_TRUE(test::DokumentAblegen(d.filePath("dok/thema.kal"), "Thema"));
        EXPECT_TRUE(test::DokumentAblegen(d.filePath("dok/unter/a.kal"), "A"));
        EXPECT_TRUE(test::DokumentAblegen(d.filePath("dok/unter/b.kal"), "B"));
        Startargumente a;
        // The start folder "start" is never created.
        a.Startordner = d.filePath("start") + "/";
        s.KommandozeileAusfuehren(a);
        // The open document lies in dok, so relative targets are resolved from there. For example,
        // "..\bilder\x.png" becomes d/bilder/x.png.
        EXPECT_TRUE(s.DokumentOeffnen(d.filePath("dok/thema.kal")));
    }
    // A link of this kind on the current document; its index.
    int Link(int typ, const QString &ziel, const QString &passwort = {})
    {
        // Cap holds the target and BildKenn the password. Each call appends one object, so objects
        // pile up over a test, and the returned index names only the new one.
        ObjDataTyp o;
        o.Typ = typ;
        o.Cap = ziel;
        o.BildKenn = passwort;
        s.Dok().Objekte.push_back(o);
        return int(s.Dok().Objekte.size()) - 1;
    }
};

QString oeffnenFehler(const QString &ziel)
{
    return "Die Datei oder Internet-Adresse \"" + ziel + "\" kann nicht geöffnet werden.";
}

QString programmFrage(const QString &pfad)
{
    return "Die Verknüpfung öffnet das Programm \"" + pfad + "\". Möchten Sie es wirklich starten?";
}

} // namespace

TEST(SitzungVerknuepfung, ExterneZieleNachArtUndSicherheit)
{
    Probe t;
    anlegen(t.d.filePath("bilder/x.png"));
    anlegen(t.p.filePath("hilfe/nur-hier.pdf"));
    anlegen(t.d.filePath("dok/werkzeug.sh"), true);
    anlegen(t.d.filePath("dok/start.desktop"));
    const QString sh = t.d.filePath("dok/werkzeug.sh");
    const QString desktop = t.d.filePath("dok/start.desktop");
    // Each case lists the scripted answers, the expected opener calls, prefixed by their kind
    // (adresse, oeffnen or starten), and the expected message texts.
    const struct
    {
        int typ;
        QString ziel;
        std::vector<Antwort> antworten;
        QStringList aufrufe, meldungen;
    } faelle[] = {
        {objLinkExtern, "HTTP://example.org/seite", {}, {"adresse:HTTP://example.org/seite"}, {}},
        {objMCLink, "https://example.org/", {}, {"adresse:https://example.org/"}, {}},
        {objLinkExtern, "..\\bilder\\x.png", {}, {"oeffnen:" + t.d.filePath("bilder/x.png")}, {}},
        {objBildLink, "hilfe\\nur-hier.pdf", {}, {"oeffnen:" + t.p.filePath("hilfe/nur-hier.pdf")}, {}},
        {objTabelleBildLink, "..\\bilder\\x.png", {}, {"oeffnen:" + t.d.filePath("bilder/x.png")}, {}},
        {objLinkExtern, "fehlt.png", {}, {}, {oeffnenFehler("fehlt.png")}},
        {objLinkExtern, "javascript:alert(1)", {}, {}, {oeffnenFehler("javascript:alert(1)")}},
        {objLinkExtern, "file:///etc/passwd", {}, {}, {oeffnenFehler("file:///etc/passwd")}},
        // a program asks first; No (also the default) opens nothing
        {objLinkExtern, "werkzeug.sh", {Antwort::Nein}, {}, {programmFrage(sh)}},
        {objLinkExtern, "werkzeug.sh", {}, {}, {programmFrage(sh)}},
        {objLinkExtern, "werkzeug.sh", {Antwort::Ja}, {"starten:" + sh}, {programmFrage(sh)}},
        {objBildLink, "start.desktop", {Antwort::Ja}, {"oeffnen:" + desktop}, {programmFrage(desktop)}},
    };
    // Calls and messages are cleared per case, so each expectation covers just that activation.
    for (const auto &f : faelle) {
        t.oeffner.Aufrufe.clear();
        t.meldungen.Leeren();
        for (Antwort a : f.antworten)
            t.meldungen.AntwortVormerken(a);
        // A case with a refused target still counts as activated and returns true. The refusal
        // shows only in the messages.
        EXPECT_TRUE(t.s.VerknuepfungAktivieren(t.Link(f.typ, f.ziel)));
        EXPECT_EQ(t.oeffner.Aufrufe, f.aufrufe) << f.ziel.toStdString();
        EXPECT_EQ(t.meldungen.Texte(), f.meldungen) << f.ziel.toStdString();
        // No external target ever replaces the open document.
        EXPECT_EQ(t.s.Dok().Kopf.Dateiname, t.d.filePath("dok/thema.kal"));
    }
    // the desktop's failure is reported with the target as the document names it
    t.meldungen.Leeren();
    // With Erfolg false the scripted opener reports failure. The message then shows the target
    // with its backslashes, exactly as stored.
    t.oeffner.Erfolg = false;
    EXPECT_FALSE(t.s.ExternOeffnen(t.Link(objLinkExtern, "..\\bilder\\x.png")));
    EXPECT_EQ(t.meldungen.Texte(), QStringList{oeffnenFehler("..\\bilder\\x.png")});
    // an info point is not a link
    EXPECT_FALSE(t.s.VerknuepfungAktivieren(t.Link(objInfopunkt, "Text")));
}

TEST(SitzungVerknuepfung, PasswortBeiJedemAktivieren)
{
    Probe t;
    const int link = t.Link(objLinkExtern, "https://example.org/", "Geheim");
    // Right, right, wrong case, then cancel (nullopt). This gives two openings, one error message,
    // and nothing for the cancel.
    t.abfrage.Antworten = {QString("Geheim"), QString("Geheim"), QString("geheim"), std::nullopt};
    for (int i = 0; i < 4; ++i)
        t.s.VerknuepfungAktivieren(link);
    EXPECT_EQ(t.abfrage.Anzahl, 4); // a correct entry is not remembered
    EXPECT_EQ(t.abfrage.LetzterText,
              "Diese Verknüpfung ist passwort-geschützt. Um den Inhalt anzusehen, wird das Passwort benötigt.");
    EXPECT_EQ(t.oeffner.Aufrufe, (QStringList{"adresse:https://example.org/", "adresse:https://example.org/"}));
    // the wrong case is wrong; "Abbrechen" stops without a message
    EXPECT_EQ(t.meldungen.Texte(), QStringList{"Das Passwort ist falsch."});
}

TEST(SitzungVerknuepfung, OrdnerlinkSchliesstDasDokumentUndListetDenOrdner)
{
    Probe t;
    // The folder is taken relative to dok, so the library moves to dok/unter/ with its two
    // documents.
    t.s.VerknuepfungAktivieren(t.Link(objLinkIntern, "unter\\"));
    EXPECT_FALSE(t.s.DokumentOffen());
    EXPECT_TRUE(t.s.Dok().Kopf.Dateiname.isEmpty());
    EXPECT_EQ(t.s.BibliothekOrdner(), t.d.filePath("dok/unter") + "/");
    ASSERT_EQ(t.s.Themen().Anzahl(), 2);
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());

    // a folder that exists nowhere leaves the library folder and still closes the document
    EXPECT_TRUE(t.s.DokumentOeffnen(t.d.filePath("dok/thema.kal")));
    t.s.VerknuepfungAktivieren(t.Link(objLinkIntern, "gibtsnicht\\"));
    EXPECT_FALSE(t.s.DokumentOffen());
    EXPECT_EQ(t.s.BibliothekOrdner(), t.d.filePath("dok") + "/");
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
}

TEST(SitzungVerknuepfung, DokumentlinkLiestDasDokumentOderMeldetEs)
{
    Probe t;
    // No file matches in any case, so the document stays open.
    t.s.VerknuepfungAktivieren(t.Link(objBildLink, "unter\\C.KAL"));
    // no such file in any case: reported with the target as stored
    EXPECT_EQ(t.meldungen.Texte(), QStringList{"Die Datei \"unter\\C.KAL\" existiert nicht."});
    EXPECT_EQ(t.s.Dok().Kopf.Dateiname, t.d.filePath("dok/thema.kal"));
    t.meldungen.Leeren();
    t.s.VerknuepfungAktivieren(t.Link(objLinkIntern, "unter\\a.kal"));
    EXPECT_EQ(t.s.Dok().Kopf.Dateiname, t.d.filePath("dok/unter/a.kal"));
    EXPECT_EQ(t.s.Dok().Kopf.titel, "A");
    // a.kal is the first of the two documents in dok/unter.
    EXPECT_EQ(t.s.Dok().Bibliotheksindex, 0);
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
    // a changed document asks first; "Abbrechen" keeps it
    t.s.Dok().Kopf.Geaendert = true;
    t.meldungen.AntwortVormerken(Antwort::Abbrechen);
    // "b.kal" is resolved from a.kal's folder, dok/unter. Cancel in the save question keeps a.kal
    // open, with exactly one question shown.
    t.s.VerknuepfungAktivieren(t.Link(objLinkIntern, "b.kal"));
    EXPECT_EQ(t.s.Dok().Kopf.Dateiname, t.d.filePath("dok/unter/a.kal"));
    EXPECT_EQ(t.meldungen.Texte().size(), 1);
}

// A document made on a system that ignores upper and lower case names its
// folders and files in another case than the disk holds them; folders beside
// the document open like files.
TEST(SitzungVerknuepfung, OrdnerUndAndereSchreibungWerdenGefunden)
{
    Probe t;
    // Disk names use mixed case such as Material, Karte.png and Baum.PNG, while the links spell
    // them differently.
    QDir().mkpath(t.d.filePath("dok/Material"));
    anlegen(t.d.filePath("dok/Material/Karte.png"));
    anlegen(t.d.filePath("bilder/Baum.PNG"));
    const QString material = t.d.filePath("dok/Material");
    const struct
    {
        int typ;
        QString ziel;
        QString aufruf;
    } faelle[] = {
        {objLinkExtern, "Material", "oeffnen:" + material},
        {objLinkExtern, "Material\\", "oeffnen:" + material},
        {objBildLink, "material\\", "oeffnen:" + material},
        {objLinkExtern, "MATERIAL\\karte.png", "oeffnen:" + t.d.filePath("dok/Material/Karte.png")},
        {objTabelleBildLink, "..\\BILDER\\baum.png", "oeffnen:" + t.d.filePath("bilder/Baum.PNG")},
    };
    // Each target, whether folder or file, must lead to exactly one call that opens the name as it
    // is stored on disk.
    for (const auto &f : faelle) {
        t.oeffner.Aufrufe.clear();
        EXPECT_TRUE(t.s.VerknuepfungAktivieren(t.Link(f.typ, f.ziel)));
        EXPECT_EQ(t.oeffner.Aufrufe, QStringList{f.aufruf}) << f.ziel.toStdString();
    }
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());

    // a document link in another case opens the document, a folder link in
    // another case lists that folder
    t.s.VerknuepfungAktivieren(t.Link(objBildLink, "UNTER\\A.KAL"));
    EXPECT_EQ(t.s.Dok().Kopf.Dateiname, t.d.filePath("dok/unter/a.kal"));
    // Seen from a.kal in dok/unter, the ".." goes up to d, and DOK\Unter then leads back to
    // dok/unter.
    t.s.VerknuepfungAktivieren(t.Link(objLinkIntern, "..\\DOK\\Unter\\"));
    EXPECT_FALSE(t.s.DokumentOffen());
    EXPECT_EQ(t.s.BibliothekOrdner(), t.d.filePath("dok/unter") + "/");
    EXPECT_TRUE(t.meldungen.Gezeigt().empty());
}
