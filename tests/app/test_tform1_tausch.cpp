// The menu "Tausch&börse" and the update check of the main window: what
// happens without a configured server or access code, the terms entry, the
// check mark of the start check, and the check at start that shows the
// notice only for a newer version; a teacher's way through the exchange
// against a scripted server: download into the exchange folder, the
// question before a second copy, a new category while uploading, changing
// one's own document, a server that is none.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the exchange's dialogs.

#include "../exchange/Skriptserver.h"

#include "app/TForm1.h"
#include "exchange/TTauschboerseAuswahlForm.h"
#include "exchange/TTauschboerseHochladenForm.h"
#include "exchange/TTauschboerseNeueKategForm.h"
#include "exchange/TTauschboerseZugangForm.h"
#include "exchange/TUpdateVorhandenForm.h"
#include "exchange/Tauschboerse.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kalumo;
using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

namespace {

// Fixture for a main window with scripted message boxes, file dialogs and file opener, plus an
// in-memory settings store. The helpers are declared before form, so they are built before it and
// destroyed after it, and the form never points at a helper that is already gone. The temporary
// folder holds the central configuration and the test's own files.
struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;
    QTemporaryDir ordner;

    // With an empty ini no file is written and the form gets an empty configuration path.
    // OhneServerSagtDasMenueWasFehlt relies on this to have neither an exchange server nor an
    // update address.
    explicit Fenster(const QByteArray &ini = {}, bool updatePruefen = false)
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        // Written before the store is handed to the form, so the form's start check sees the
        // requested value.
        speicher.setzen(QStringLiteral("StartUpdatePruefen"), updatePruefen);
        form.EinstellungsspeicherSetzen(&speicher);
        QString pfad;
        if (!ini.isEmpty()) {
            pfad = ordner.filePath(QStringLiteral("config.ini"));
            QFile f(pfad);
            // The inner block ends before ZentraleKonfigurationSetzen, so QFile's destructor has
            // closed and flushed the file by the time the form reads it.
            f.open(QIODevice::WriteOnly);
            f.write(ini);
        }
        form.ZentraleKonfigurationSetzen(pfad);
        form.show();
        // The first activation runs inside the constructor. AgbUndUpdatepruefungBeimStart times
        // this whole constructor and expects it to finish under 5000 ms while the update request
        // is still pending.
        form.ErsteAktivierungAusfuehren();
    }
    // Looks the action up by the object name passed as Latin-1, e.g. "TauschboerseOeffnen1".
    QAction *aktion(const char *name) { return form.Aktion(QString::fromLatin1(name)); }
};

// Does nothing unless KALUMO_BILDSCHIRMFOTOS is set. Otherwise it renders the widget and saves it
// under name in that folder.
void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// An unreadable path gives an empty array rather than a failure, so a missing example file shows
// up only as a mismatching comparison.
QByteArray dateiinhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small exchange: two subjects, documents of its own (flags 1) and of
// others, a real document behind "getkal"; "createkateg" adds a category.
class Boerse
{
public:
    // The handler calls back into this object at request time, so later changes to Dokument or
    // HttpStatus change the answers. The download test relies on this when it lets the server's
    // copy grow between two downloads.
    Boerse() : server([this](const EmpfangeneAnfrage &a) { return antworten(a); }) {}

    Skriptserver server;
    // Its size is also reported by getkalinfo, so the size and the bytes sent by getkal always
    // agree.
    QByteArray Dokument = dateiinhalt(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + QStringLiteral("/Cluster Tiere.kal"));
    int HttpStatus = 200;   // anything else: every answer is a web server's error page

    // Example result: "[Tauschboerse]\nEndpunkt=<server address>\n". This gives an endpoint
    // without AGB or update address.
    QByteArray Ini() const { return "[Tauschboerse]\nEndpunkt=" + server.Adresse().toUtf8() + "\n"; }
    // The "aktion" value of each received request, in arrival order, so tests can check order with
    // value(i) and repeats with count().
    QList<QByteArray> Aktionen() const
    {
        QList<QByteArray> l;
        for (const EmpfangeneAnfrage &a : server.Anfragen())
            l << a.Wert("aktion");
        return l;
    }

private:
    SkriptAntwort antworten(const EmpfangeneAnfrage &a)
    {
        // Checked before the action, so every request gets the same HTML page with that status.
        // This includes the first one.
        if (HttpStatus != 200)
            return {"<html><body><h1>Not Found</h1></body></html>", HttpStatus, false, {}};
        const QByteArray aktion = a.Wert("aktion");
        // Categories 1 and 4 are top level (parent -1), and 2 lies under 1. The upload test
        // expects them offered as "(Hauptkategorie)", "Deutsch (0)", "Mathematik (*) (3)", "-
        // Bruchrechnen (*) (2)". Categories made with createkateg are appended after them.
        if (aktion == "getkateg")
            return SkriptAntwort::Text("ok\n1\tMathematik\t-1\t1\t1\n2\tBruchrechnen\t1\t2\t3\n4\tDeutsch\t-1\t0\t0\n"
                                       + m_neu);
        if (aktion == "createkateg") {
            // Every created category gets id 7, taking name and parent from the request. A second
            // creation in one test would add a second category with id 7.
            m_neu += "7\t" + a.Wert("kategname") + '\t' + a.Wert("oberkateg") + "\t0\t3\n";
            return SkriptAntwort::Text("ok");
        }
        // Document 11 carries flag 1 (one's own), document 12 carries flag 0.
        if (aktion == "getkalliste")
            return SkriptAntwort::Text("ok\n11\tTiere sortieren\t1\n12\tFremdes Dokument\t0\n");
        if (aktion == "getkalinfo")
            return SkriptAntwort::Text("ok\n" + a.Wert("kalid")
                                       + "\tTiere sortieren\tWelches Tier lebt wo?\tFrau Adler\tCluster Tiere.kal\t"
                                       + QByteArray::number(Dokument.size()) + "\t13.12.2026 14:05\t2\t5,6\t1\t1\n");
        if (aktion == "getkal")
            return SkriptAntwort::Text(Dokument);
        if (aktion == "getkalvorschaubild")
            return SkriptAntwort::Text({});
        // Remaining actions such as createbenutzer and kalinfoupdate only get "ok"; the tests
        // inspect the requests instead.
        return SkriptAntwort::Text("ok");
    }
    QByteArray m_neu;
};

// Runs schritt once for every showing of a modal dialog, while the main
// window's command runs in its own loops (a step may open the next dialog;
// a dialog that comes back on top after it is not shown anew).
class Dialogfahrer
{
public:
    explicit Dialogfahrer(std::function<void(QWidget *)> schritt) : m_schritt(std::move(schritt))
    {
        QObject::connect(&m_uhr, &QTimer::timeout, [this] {
            // Closed or deleted dialogs leave the list first. A dialog hidden and later shown
            // again therefore counts as a new showing, while one that is still open underneath
            // does not.
            std::erase_if(m_offen, [](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
            QWidget *oben = QApplication::activeModalWidget();
            // Only the topmost modal widget is considered, and only once per showing.
            if (!oben || std::find(m_offen.begin(), m_offen.end(), oben) != m_offen.end())
                return;
            // Recorded before the step is queued, so the next tick, 20 ms later, does not queue
            // the same step twice.
            m_offen.emplace_back(oben);
            // outside this timer's handler: Qt never runs a timer inside its own
            // handler, so a step that opens a dialog would wait forever
            QTimer::singleShot(0, oben, [this, oben] { m_schritt(oben); });
        });
        // The driver is a local of the test. When it is destroyed its timer stops, so it drives
        // only dialogs opened during its lifetime.
        m_uhr.start(20);
    }

private:
    std::function<void(QWidget *)> m_schritt;
    QTimer m_uhr;
    // QPointer turns to null when a dialog is deleted, which the pruning step treats like a closed
    // one.
    std::vector<QPointer<QWidget>> m_offen;
};

// Walks the whole tree in iterator order and returns the first item whose column-0 text starts
// with anfang, or nullptr if none does.
QTreeWidgetItem *eintrag(QTreeWidget *baum, const QString &anfang)
{
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->text(0).startsWith(anfang))
            return *it;
    return nullptr;
}

// In the selection dialog: "Mathematik" and the own document "Tiere sortieren".
void eigenesDokumentWaehlen(TTauschboerseAuswahlForm &a)
{
    a.KategorienBaum()->setCurrentItem(eintrag(a.KategorienBaum(), QStringLiteral("Mathematik")));
    // The exact text with " (*)" must match exactly once. The other document in the list has flag
    // 0.
    const QList<QListWidgetItem *> treffer =
        a.DokumentListe()->findItems(QStringLiteral("Tiere sortieren (*)"), Qt::MatchExactly);
    // A fatal assertion here returns only from this helper, not from the calling test.
    ASSERT_EQ(treffer.size(), 1);
    a.DokumentWaehlen(a.DokumentListe()->row(treffer[0]));
}

} // namespace

TEST(TForm1Tausch, OhneServerSagtDasMenueWasFehlt)
{
    Fenster f;
    for (const char *name : {"TauschboerseOeffnen1", "DokumentHochladen1", "ZugangEinrichten1"}) {
        ASSERT_TRUE(f.aktion(name)->isEnabled()) << name;
        // Cleared before each trigger, so each action must produce exactly the KeinEndpunkt
        // message on its own.
        f.meldungen.Leeren();
        f.aktion(name)->trigger();
        EXPECT_EQ(f.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::KeinEndpunkt)}) << name;
    }
    // Without an AGB address in the configuration the terms entry is hidden.
    EXPECT_FALSE(f.aktion("AGBAnzeigen1")->isVisible());
    // the check mark is the setting
    EXPECT_FALSE(f.aktion("UpdatePruefen1")->isChecked());
    f.meldungen.Leeren();
    f.aktion("UpdatePruefen1")->trigger();
    EXPECT_TRUE(f.form.Programmzustand().Einstellungen().StartUpdatePruefen);
    EXPECT_TRUE(f.aktion("UpdatePruefen1")->isChecked());
    // without an update address the tick does nothing at start: said where it is set
    EXPECT_EQ(f.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::KeineUpdateAdresse)});
    // Switching off again gives no further message; the count stays at the one from switching on.
    f.aktion("UpdatePruefen1")->trigger();
    EXPECT_FALSE(f.form.Programmzustand().Einstellungen().StartUpdatePruefen);
    EXPECT_EQ(f.meldungen.Texte().size(), 1);
    // Switched on once more; the messages are not checked after this.
    f.aktion("UpdatePruefen1")->trigger();
    // the update page: the product's page unless one is configured
    f.aktion("UpdateInformationen1")->trigger();
    EXPECT_EQ(f.oeffner.Aufrufe, QStringList{QStringLiteral("adresse:https://www.kalumo.de/")});
}

TEST(TForm1Tausch, AgbUndUpdatepruefungBeimStart)
{
    // Every path gets "99.0\n", so the same server answers both the version file and any exchange
    // request.
    Skriptserver server([](const EmpfangeneAnfrage &) { return SkriptAntwort::Text("99.0\n"); });
    const QByteArray ini = "[Tauschboerse]\nEndpunkt=" + server.Adresse().toUtf8()
                           + "\nAGB=https://tausch.schule.example/agb.html\n[UpdateCheck]\nUpdateAdresse="
                           + server.Adresse("/version.txt").toUtf8() + "\n";
    QElapsedTimer uhr;
    uhr.start();
    Fenster f(ini, true);
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(f.aktion("AGBAnzeigen1")->isVisible());
    f.aktion("AGBAnzeigen1")->trigger();
    EXPECT_EQ(f.oeffner.Aufrufe.last(), QStringLiteral("adresse:https://tausch.schule.example/agb.html"));

    // the answer arrives later; the notice then switches the check off on closing
    bool gezeigt = false;
    QTimer zu;
    // Polls every 20 ms until the notice is visible. It then unticks the start check and closes
    // the notice, which must turn the setting off.
    QObject::connect(&zu, &QTimer::timeout, [&] {
        TUpdateVorhandenForm *u = f.form.UpdateVorhandenForm();
        if (!u->isVisible())
            return;
        gezeigt = true;
        EXPECT_TRUE(u->PruefenCheck()->isChecked());
        u->PruefenCheck()->setChecked(false);
        u->SchliessenKnopf()->click();
    });
    zu.start(20);
    // Waits at most 150 × 20 ms = 3 s for the notice.
    for (int i = 0; i < 150 && !gezeigt; ++i)
        QTest::qWait(20);
    // Extra wait so the close and the setting change have taken effect before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(gezeigt);
    // Only the version file was fetched at start; opening the form did not contact the exchange.
    ASSERT_EQ(server.Anfragen().size(), 1u);
    EXPECT_EQ(server.Anfragen()[0].Pfad, "/version.txt");
    EXPECT_FALSE(f.form.Programmzustand().Einstellungen().StartUpdatePruefen);
    EXPECT_FALSE(f.aktion("UpdatePruefen1")->isChecked());
}

TEST(TForm1Tausch, HerunterladenLandetImTauschordnerUndFragtVorDerZweitenKopie)
{
    Boerse b;
    Fenster f(b.Ini());
    // Trailing slash: QDir(tauschordner) below builds the download target from it.
    const QString tauschordner = f.ordner.filePath(QStringLiteral("Tauschbörse/"));
    f.form.Einstellungen().Ordner.Tauschboerse = tauschordner;
    f.form.Einstellungen().Tauschboerse.Zugangscode = QStringLiteral("SCHULE");
    // the current document lies elsewhere: the download must not land beside it
    const QString eigenes = f.ordner.filePath(QStringLiteral("Unterricht/Cluster Tiere.kal"));
    QDir().mkpath(QFileInfo(eigenes).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + QStringLiteral("/Cluster Tiere.kal"), eigenes));
    ASSERT_TRUE(f.form.Programmzustand().DokumentOeffnen(eigenes));

    // The same step serves all three triggers below: each time it selects the own document and
    // presses download.
    Dialogfahrer fahrer([&](QWidget *w) {
        if (auto *a = qobject_cast<TTauschboerseAuswahlForm *>(w)) {
            eigenesDokumentWaehlen(*a);
            foto(*a, "tausch_auswahl_hauptfenster.png");
            a->HerunterladenKnopf()->click();
        }
    });
    f.aktion("TauschboerseOeffnen1")->trigger();
    const QString ziel = QDir(tauschordner).filePath(QStringLiteral("Cluster Tiere.kal"));
    EXPECT_EQ(f.form.Programmzustand().Dok().Kopf.Dateiname, ziel);
    EXPECT_EQ(dateiinhalt(ziel), b.Dokument);
    // The folder of the open document still holds only its own copy.
    EXPECT_EQ(QDir(QFileInfo(eigenes).path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(f.meldungen.Gezeigt().empty()) << f.meldungen.Texte().join('|').toStdString();

    // the same document again: a question, and Yes replaces it instead of a " (2)" copy
    b.Dokument += QByteArray(16, '\0');   // the server's copy changed meanwhile
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.aktion("TauschboerseOeffnen1")->trigger();
    ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Frage);
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Text, DownloadVorhandenFrage(QStringLiteral("Cluster Tiere.kal"),
                                                                     QStringLiteral("Cluster Tiere (2).kal")));
    // Answering Yes leaves a single file; no "Cluster Tiere (2).kal" appears.
    EXPECT_EQ(QDir(tauschordner).entryList(QDir::Files), QStringList{QStringLiteral("Cluster Tiere.kal")});
    EXPECT_EQ(dateiinhalt(ziel), b.Dokument);
    EXPECT_EQ(f.form.Programmzustand().Dok().Kopf.Dateiname, ziel);

    // Cancel: nothing fetched, nothing written
    f.meldungen.Leeren();
    f.meldungen.AntwortVormerken(Antwort::Abbrechen);
    f.aktion("TauschboerseOeffnen1")->trigger();
    // The third trigger was cancelled at the question, so getkal was still requested only twice.
    EXPECT_EQ(b.Aktionen().count("getkal"), 2);
    EXPECT_EQ(QDir(tauschordner).entryList(QDir::Files).size(), 1);
}

TEST(TForm1Tausch, OhneZugangscodeFuehrtDerWegZuZugangEinrichten)
{
    Boerse b;
    Fenster f(b.Ini());
    f.form.Einstellungen().Tauschboerse.Zugangscode.clear();
    // No: neither a request nor an empty window with the server's refusal
    f.aktion("TauschboerseOeffnen1")->trigger();
    EXPECT_EQ(f.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::ZugangNichtEingerichtet)});
    EXPECT_TRUE(b.server.Anfragen().empty());
    f.aktion("DokumentHochladen1")->trigger();
    // Uploading gives the same refusal, now the second message.
    EXPECT_EQ(f.meldungen.Texte().size(), 2);
    EXPECT_TRUE(b.server.Anfragen().empty());

    // Yes: "Zugang einrichten", and after it the exchange opens
    f.meldungen.Leeren();
    f.meldungen.AntwortVormerken(Antwort::Ja);
    bool auswahlGezeigt = false;
    Dialogfahrer fahrer([&](QWidget *w) {
        if (auto *z = qobject_cast<TTauschboerseZugangForm *>(w)) {
            z->NameFeld()->setText(QStringLiteral("Frau Adler"));
            z->EmailFeld()->setText(QStringLiteral("adler@schule.example"));
            z->ZugangscodeFeld()->setText(QStringLiteral("SCHULE"));
            z->AgbCheck()->setChecked(true);
            z->OkKnopf()->click();
        } else if (auto *a = qobject_cast<TTauschboerseAuswahlForm *>(w)) {
            auswahlGezeigt = true;
            a->reject();
        }
    });
    f.aktion("TauschboerseOeffnen1")->trigger();
    // The account is created first, then the categories are fetched for the selection dialog.
    EXPECT_EQ(b.Aktionen().value(0), "createbenutzer");
    EXPECT_EQ(b.Aktionen().value(1), "getkateg");
    EXPECT_EQ(b.server.Anfragen().back().Wert("zugangscode"), "SCHULE");
    EXPECT_TRUE(auswahlGezeigt);
    EXPECT_EQ(f.form.Einstellungen().Tauschboerse.Zugangscode, QStringLiteral("SCHULE"));
}

TEST(TForm1Tausch, HttpFehlerstatusIstDerTransferfehlerOhneLeeresFenster)
{
    Boerse b;
    // Every answer becomes this error page, the first request included.
    b.HttpStatus = 404;   // a wrong address: the web server's page
    Fenster f(b.Ini());
    f.form.Einstellungen().Tauschboerse.Zugangscode = QStringLiteral("SCHULE");
    bool auswahlGezeigt = false;
    Dialogfahrer fahrer([&](QWidget *w) {
        if (auto *a = qobject_cast<TTauschboerseAuswahlForm *>(w)) {
            auswahlGezeigt = true;
            a->reject();
        }
    });
    f.aktion("TauschboerseOeffnen1")->trigger();
    ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    // The expected text joins the transfer error, the HTTP status and the server address.
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Text, QString::fromUtf8(tauschtext::Uebertragungsfehler) + QLatin1Char('\n')
                                                 + QStringLiteral("Der Server hat mit dem HTTP-Status 404 (Status) "
                                                                  "geantwortet (Adresse \"")
                                                 + b.server.Adresse() + QStringLiteral("\")."));
    EXPECT_FALSE(auswahlGezeigt);
}

TEST(TForm1Tausch, HochladenMitNeuerKategorieUndEigeneAngabenOhneBestaetigungenAendern)
{
    Boerse b;
    Fenster f(b.Ini());
    f.form.Einstellungen().Tauschboerse.Zugangscode = QStringLiteral("SCHULE");
    const QString dok = f.ordner.filePath(QStringLiteral("Cluster Tiere.kal"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + QStringLiteral("/Cluster Tiere.kal"), dok));
    ASSERT_TRUE(f.form.Programmzustand().DokumentOeffnen(dok));

    // upload straight from the main window: "Neue Kategorie erstellen..." offers the whole tree
    QStringList oberkategorien;
    // -2 is neither a combo index nor a category id, so an untouched value shows that a step never
    // ran.
    int oberVorgabe = -2, gewaehlt = -2;
    Dialogfahrer fahrer([&](QWidget *w) {
        if (auto *n = qobject_cast<TTauschboerseNeueKategForm *>(w)) {
            for (int i = 0; i < n->OberkategorieListe()->count(); ++i)
                oberkategorien << n->OberkategorieListe()->itemText(i);
            oberVorgabe = n->OberkategorieListe()->currentIndex();
            foto(*n, "tausch_neue_kategorie_hochladen.png");
            n->NameFeld()->setText(QStringLiteral("Gedichte"));
            // Chooses "Deutsch" by its id 4 rather than its position in the list.
            n->OberkategorieListe()->setCurrentIndex(n->OberkategorieListe()->findData(4));
            n->OkKnopf()->click();
        } else if (auto *h = qobject_cast<TTauschboerseHochladenForm *>(w)) {
            if (!h->Aendern()) {
                // The click returns only after the new-category dialog has been filled and closed
                // by this same driver. Only then can the chosen category be read.
                h->NeueKategorieKnopf()->click();
                gewaehlt = h->Angaben().Kategorie;
                h->reject();
            } else {
                // one's own document: the details change without the upload's confirmations
                EXPECT_FALSE(h->BestaetigungenGruppe()->isVisible());
                EXPECT_TRUE(h->OkKnopf()->isEnabled());
                foto(*h, "tausch_angaben_aendern_hauptfenster.png");
                h->AutorFeld()->setText(QStringLiteral("Frau Berg"));
                h->OkKnopf()->click();
            }
        } else if (auto *a = qobject_cast<TTauschboerseAuswahlForm *>(w)) {
            eigenesDokumentWaehlen(*a);
            // Switches to managing the selection, so the change button opens the upload form with
            // Aendern() set.
            a->Verwalten();
            a->AendernKnopf()->click();
            a->reject();
        }
    });
    f.aktion("DokumentHochladen1")->trigger();
    EXPECT_EQ(oberkategorien, (QStringList{QStringLiteral("(Hauptkategorie)"), QStringLiteral("Deutsch (0)"),
                                           QStringLiteral("Mathematik (*) (3)"), QStringLiteral("- Bruchrechnen (*) (2)")}));
    EXPECT_EQ(oberVorgabe, 0);
    // After the category was created the categories were fetched once more.
    EXPECT_EQ(b.server.Anfragen().back().Wert("aktion"), "getkateg");
    EXPECT_EQ(gewaehlt, 7);   // the new category, chosen in the upload dialog
    const auto anlegen = std::find_if(b.server.Anfragen().begin(), b.server.Anfragen().end(),
                                      [](const EmpfangeneAnfrage &a) { return a.Wert("aktion") == "createkateg"; });
    ASSERT_NE(anlegen, b.server.Anfragen().end());
    EXPECT_EQ(anlegen->Wert("oberkateg"), "4");

    f.aktion("TauschboerseOeffnen1")->trigger();
    ASSERT_TRUE(b.Aktionen().contains("kalinfoupdate"));
    const auto aendern = std::find_if(b.server.Anfragen().begin(), b.server.Anfragen().end(),
                                      [](const EmpfangeneAnfrage &a) { return a.Wert("aktion") == "kalinfoupdate"; });
    EXPECT_EQ(aendern->Wert("autor"), "Frau Berg");
    // The change was sent for document 11, the own one.
    EXPECT_EQ(aendern->Wert("kalid"), "11");
}

TEST(TForm1Tausch, ZugangEinrichtenAnzeigenUeberdecktKeinFeld)
{
    Boerse b;
    Fenster f(b.Ini());
    TTauschboerseZugangForm *z = f.form.TauschZugangForm();
    z->Fuellen({QStringLiteral("Frau Adler"), QStringLiteral("adler@schule.example"), QStringLiteral("SCHULE"),
                QStringLiteral("geheim")},
               true);
    z->show();
    // Gives the dialog time to lay out before its geometry is read.
    QTest::qWait(20);
    foto(*z, "tausch_zugang_hauptfenster.png");
    // Maps a child's rectangle into the dialog's coordinates so the frames can be compared.
    auto rahmen = [z](QWidget *w) { return QRect(w->mapTo(z, QPoint(0, 0)), w->size()); };
    const QRect anzeigen = rahmen(z->AnzeigenCheck());
    const QRect fenster = z->rect();
    for (QWidget *feld : {static_cast<QWidget *>(z->NameFeld()), static_cast<QWidget *>(z->EmailFeld()),
                          static_cast<QWidget *>(z->ZugangscodeFeld()), static_cast<QWidget *>(z->KennwortFeld())}) {
        EXPECT_FALSE(rahmen(feld).intersects(anzeigen)) << feld->objectName().toStdString();
        EXPECT_TRUE(fenster.contains(rahmen(feld))) << feld->objectName().toStdString();
        // No field is squeezed below its minimum size hint.
        EXPECT_GE(feld->width(), feld->minimumSizeHint().width()) << feld->objectName().toStdString();
    }
    EXPECT_TRUE(fenster.contains(anzeigen));
    EXPECT_GE(z->AnzeigenCheck()->width(), z->AnzeigenCheck()->sizeHint().width());
    z->reject();
}
