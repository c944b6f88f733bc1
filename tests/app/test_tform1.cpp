/*
 * Drives the main window TForm1 as a user would, through its actions, menus, widgets and keys, and
 * checks the window, its session and the scripted helper objects afterwards. Each test builds a
 * Fenster, which hands the window scripted messages, file dialogs, a file opener and an in-memory
 * settings store before it is shown and first activated. Documents come from the build's examples
 * folder and are opened either as command-line arguments or through a queued file-dialog answer.
 * Answers to questions are queued before the action that asks them, and dialogs with their own
 * event loop are inspected from a zero-delay timer. Setting KALUMO_BILDSCHIRMFOTOS to a folder
 * makes several tests save screenshots there.
 */
#include "Probelauf.h"

#include "app/TForm1.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "learnview/TInfoForm.h"
#include "learnview/Werkzeuge.h"
#include "app/TLernbild.h"
#include "app/TAbdeckblatt.h"
#include "platform/Passwortabfrage.h"
#include "platform/QtDateidialoge.h"
#include "platform/TPasswortForm.h"
#include "exercise/TUebProtokollForm.h"
#include "peripheral/TAnsichtDruckForm.h"
#include "testhilfen/SkriptDrucker.h"
#include "testhilfen/Fixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    EinstellungsspeicherImSpeicher speicher;
    // Declared after the objects it is given, so it is destroyed first, while everything it points
    // to still exists.
    TForm1 form;

    // Arguments and the central configuration are set before show and ErsteAktivierungAusfuehren,
    // since a document named in the arguments is opened by then, as the command-line test shows
    // without any further call.
    explicit Fenster(const QStringList &argumente = {}, const QString &zentraleKonfiguration = {})
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen(zentraleKonfiguration);
        form.ArgumenteSetzen(argumente);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
};

QString beispiel(const char *name)
{
    // KALUMO_BEISPIELE_ORDNER comes from the build; the name is read as UTF-8 so the umlauts in
    // the example names survive.
    return QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name);
}

} // namespace

TEST(TForm1, StartseiteMitMenuesUndTitel)
{
    Fenster f;
    EXPECT_EQ(f.form.windowTitle(), "Kalumo");
    QStringList menues;
    for (QAction *a : f.form.menuBar()->actions())
        menues << a->text();
    // The top-level menus in their order, with the accelerator markers as they stand in the menu
    // texts.
    EXPECT_EQ(menues, (QStringList{"&Datei", "&Themenauswahl", "&Lernansicht", "&Übung", "Lehrer&steuerung",
                                   "&Autorenfunktion", "An&zeige", "&Optionen", "Tausch&börse", "&Hilfe"}));
    EXPECT_TRUE(f.form.StartInfoPan()->isVisible());
    EXPECT_TRUE(f.form.StartInfoPan()->text().startsWith("Um ein Kalumo-Dokument anzuzeigen,"));
    // what exists works, what does not yet is visibly disabled
    EXPECT_TRUE(f.form.Aktion("Oeffnen1")->isEnabled());
    EXPECT_EQ(f.form.Aktion("Oeffnen1")->shortcut(), QKeySequence("Ctrl+O"));
    // the menus name the keys in German
    EXPECT_EQ(f.form.Aktion("Oeffnen1")->shortcut().toString(QKeySequence::NativeText), "Strg+O");
    EXPECT_EQ(f.form.Aktion("NaechstesDokument1")->shortcut().toString(QKeySequence::NativeText), "Bild abwärts");
    EXPECT_TRUE(f.form.Aktion("IndividualUebung1")->isEnabled());
    EXPECT_TRUE(f.form.Aktion("BestenlisteIndividual1")->isEnabled());
    EXPECT_TRUE(f.form.Aktion("Notizbox1")->isEnabled());
    EXPECT_TRUE(f.form.Aktion("TauschboerseOeffnen1")->isEnabled());
    EXPECT_TRUE(f.form.Aktion("TafelanschriebSchriftart1")->isEnabled());
    EXPECT_TRUE(f.form.Aktion("Drucken1")->isEnabled());
    // The menu exists but its entry in the menu bar is hidden.
    EXPECT_FALSE(f.form.Menue("AusschnittScrollen1")->menuAction()->isVisible());
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());

    const QImage bild = f.form.grab().toImage();
    EXPECT_FALSE(bild.isNull());
    // KALUMO_BILDSCHIRMFOTOS=FOLDER keeps the picture for a look by eye
    const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty()) {
        bild.save(fotos + "/startseite.png");
        // Each menu pops up near the window's top-left corner, is painted by processEvents,
        // grabbed and hidden again before the next.
        for (const char *name : {"Datei1", "Themenauswahl1", "Uebungsserie1"}) {
            QMenu *m = f.form.Menue(name);
            m->popup(f.form.mapToGlobal(QPoint(10, 30)));
            QApplication::processEvents();
            m->grab().save(fotos + "/menue-" + name + ".png");
            m->hide();
        }
    }
}

TEST(TForm1, OeffnenZeigtDasDokumentUndSeinenNamen)
{
    // The examples folder given as argument becomes the folder the open dialog starts in, which
    // LetzterOrdner records.
    Fenster f({QStringLiteral(KALUMO_BEISPIELE_ORDNER)});
    f.dialoge.Antworten.push_back(beispiel("Blütenpflanze.kal"));
    f.form.Aktion("Oeffnen1")->trigger();
    EXPECT_EQ(f.dialoge.LetzterTitel, "Dokument öffnen");
    EXPECT_EQ(QDir(f.dialoge.LetzterOrdner), QDir(QStringLiteral(KALUMO_BEISPIELE_ORDNER)));
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
    EXPECT_EQ(f.form.windowTitle(), "Kalumo - Blütenpflanze.kal");
    // the first document of its folder's library
    EXPECT_EQ(f.form.TitelLabel()->text(), " (1) Aufbau einer Blütenpflanze");
    EXPECT_FALSE(f.form.StartInfoPan()->isVisible());
    EXPECT_EQ(f.form.AktuellesDokument().Objekte.size(), 7u);
    // the learning view shows the covered query fields
    const QImage ansicht = f.form.Ansicht().ViewBitmap.convertToFormat(QImage::Format_RGB32);
    int abgedeckt = 0;
    for (int y = 0; y < ansicht.height(); ++y)
        for (int x = 0; x < ansicht.width(); ++x)
            abgedeckt += ansicht.pixel(x, y) == qRgb(202, 228, 255);
    EXPECT_GT(abgedeckt, 500);
    // Uncovering all sets the first object to abgAufgedeckt.
    f.form.Aktion("AlleAufdecken1")->trigger();
    EXPECT_EQ(f.form.AktuellesDokument().Objekte[0].Abgedeckt, abgAufgedeckt);

    const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty())
        f.form.grab().toImage().save(fotos + "/dokument.png");

    // Closing returns to the start page and to the bare window title.
    f.form.Aktion("Schliessen1")->trigger();
    EXPECT_EQ(f.form.windowTitle(), "Kalumo");
    EXPECT_TRUE(f.form.StartInfoPan()->isVisible());
}

TEST(TForm1, DokumentAufDerKommandozeile)
{
    Fenster f({beispiel("Lückentext Rhein.kal")});
    EXPECT_EQ(f.form.windowTitle(), "Kalumo - Lückentext Rhein.kal");
    // A second window with a file that does not exist: the bare title stays, and the only message
    // ends in "existiert nicht.".
    Fenster kaputt({beispiel("gibt es nicht.kal")});
    EXPECT_EQ(kaputt.form.windowTitle(), "Kalumo");
    ASSERT_EQ(kaputt.meldungen.Texte().size(), 1);
    EXPECT_TRUE(kaputt.meldungen.Texte()[0].endsWith("existiert nicht."));
}

TEST(TForm1, SchliessenFragtBisZumEndeUndSchreibtEinmal)
{
    Fenster f;
    // Changes a setting, so the stored settings can show whether they were written.
    f.form.Aktion("Tonausgabe1")->trigger(); // sound off
    f.meldungen.AntwortVormerken(Antwort::Nein); // "Nein, weiter arbeiten"
    // Nein keeps the window open and writes no settings; Gesichert counts the writes.
    EXPECT_FALSE(f.form.close());
    EXPECT_EQ(f.speicher.Gesichert(), 0);
    EXPECT_EQ(f.meldungen.Texte().last(), "Programm beenden?");
    f.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(f.form.close());
    EXPECT_EQ(f.speicher.Gesichert(), 1);
    EXPECT_FALSE(f.speicher.Bool("opt-sound", true));
    EXPECT_TRUE(f.form.close()); // a second close writes nothing more
    EXPECT_EQ(f.speicher.Gesichert(), 1);
}

TEST(TForm1, GeaendertesDokumentVerhindertDasSchliessenBeiAbbrechen)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    f.form.AktuellesDokument().Kopf.Geaendert = true;
    // With the document marked changed, the first question concerns the document; Abbrechen ends
    // the close there and keeps the flag.
    f.meldungen.AntwortVormerken(Antwort::Abbrechen);
    EXPECT_FALSE(f.form.close());
    EXPECT_TRUE(f.form.AktuellesDokument().Kopf.Geaendert);
    EXPECT_EQ(f.meldungen.Texte().size(), 1); // the end dialog was not reached
}

TEST(TForm1, WerkzeugleisteKlappenUndSeiteWechseln)
{
    Fenster f;
    // 118 is the least width checked for the open toolbar, before and after collapsing.
    EXPECT_GE(f.form.Werkzeugleiste()->width(), 118);
    // Collapsing sets the maximum width to 0 and switches the entry to the expanding wording; a
    // second trigger restores the width.
    f.form.Aktion("WerkzeugleisteKlappen1")->trigger();
    EXPECT_EQ(f.form.Werkzeugleiste()->maximumWidth(), 0);
    EXPECT_EQ(f.form.Aktion("WerkzeugleisteKlappen1")->text(), "Werkzeugleiste auf&klappen");
    f.form.Aktion("WerkzeugleisteKlappen1")->trigger();
    EXPECT_GE(f.form.Werkzeugleiste()->maximumWidth(), 118);
    // Left and right act as a pair: choosing left unchecks right.
    f.form.Aktion("WerkzeugleisteLinks1")->trigger();
    EXPECT_TRUE(f.form.Aktion("WerkzeugleisteLinks1")->isChecked());
    EXPECT_FALSE(f.form.Aktion("WerkzeugleisteRechts1")->isChecked());
}

TEST(TForm1, VorschaubildSchreibenUndOhneRueckfrageEnden)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("vorschau.png");
    // The document comes first; "/vb" followed by a path and a height writes a preview image
    // during the first activation.
    Fenster f({beispiel("Blütenpflanze.kal"), "/vb", datei, "90"});
    const QImage v(datei);
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v.height(), 90);
    // the learning picture as shown, scaled to a height of 90 with its aspect
    const QImage &ansicht = f.form.Ansicht().ViewBitmap;
    // The width follows the view's aspect: a view 600 by 400 would give 90 * 600 / 400 = 135,
    // within one pixel.
    EXPECT_NEAR(v.width(), 90.0 * ansicht.width() / ansicht.height(), 1.0);
    // A window started this way closes without asking and shows no message.
    EXPECT_TRUE(f.form.close());
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
}

TEST(TForm1, EinstellungenUndZentraleKonfigurationBeimStart)
{
    QTemporaryDir ordner;
    const QString ini = ordner.filePath("config.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The central file locks the options through OptionenAenderbar, with Namenseingabe=0, and
        // names the examples folder under Start/Themenordner.
        f.write("[OptionenAenderbar]\nOptionenAenderbarDefZentral=1\nNamenseingabe=0\nNotenskala=0\n"
                "[Start]\nThemenordner=" + QFile::encodeName(QStringLiteral(KALUMO_BEISPIELE_ORDNER)) + "\n");
    }
    SkriptMeldungen meldungen;
    EinstellungsspeicherImSpeicher speicher;
    // Stored values read at the first activation: name entry off, toolbar position 1 and the
    // caption of the first link button.
    speicher.setzen("Opt-UebNameEingabe", false);
    speicher.setzen("Opt-WerkzeugPos", 1);
    speicher.setzen("Opt-VerknuepfungName1", QStringLiteral("Rechner"));
    TForm1 form;
    form.MeldungenSetzen(&meldungen);
    form.EinstellungsspeicherSetzen(&speicher);
    form.ZentraleKonfigurationSetzen(ini);
    form.show();
    form.ErsteAktivierungAusfuehren();
    EXPECT_FALSE(form.Aktion("Namenseingabe1")->isChecked());
    EXPECT_FALSE(form.Aktion("Namenseingabe1")->isEnabled()); // locked centrally
    // An option the central file does not name stays changeable.
    EXPECT_TRUE(form.Aktion("Tonausgabe1")->isEnabled());
    // Stored position 1 shows as the left toolbar.
    EXPECT_TRUE(form.Aktion("WerkzeugleisteLinks1")->isChecked());
    EXPECT_EQ(form.VerknuepfungsKnopf(0)->text(), "Rechner");
    // Themenordner from the central file becomes the library folder.
    EXPECT_EQ(QDir(form.AktuellesDokument().Bibliotheksordner), QDir(QStringLiteral(KALUMO_BEISPIELE_ORDNER)));
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

TEST(TForm1, VerknuepfungsknopfOeffnetSeinProgramm)
{
    QTemporaryDir ordner;
    const QString programm = ordner.filePath("rechner.sh");
    {
        // An empty file at the path is enough for this test.
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Fenster f;
    // Field 1 belongs to the second link button; set after start, it is read when the button is
    // clicked.
    f.form.Einstellungen().Verknuepfungen.Felder[1].Datei = programm;
    QTest::mouseClick(f.form.VerknuepfungsKnopf(1), Qt::LeftButton);
    ASSERT_EQ(f.oeffner.Aufrufe.size(), 1);
    // Aufrufe records each hand-over; the single entry ends with the program's path.
    EXPECT_TRUE(f.oeffner.Aufrufe[0].endsWith(programm));
    // With the opener set to fail, the next click must produce the message naming the file.
    f.oeffner.Erfolg = false;
    QTest::mouseClick(f.form.VerknuepfungsKnopf(1), Qt::MiddleButton);
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Die Datei \"" + programm + "\" kann nicht geöffnet werden."});
}

TEST(TForm1, OhneBestaetigtesEndeWerdenKeineEinstellungenGeschrieben)
{
    EinstellungsspeicherImSpeicher speicher;
    {
        SkriptMeldungen meldungen;
        // The window is destroyed at the end of this block without close(), so the closing
        // sequence never runs.
        TForm1 form;
        form.MeldungenSetzen(&meldungen);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.show();
        form.ErsteAktivierungAusfuehren();
        // the window goes away without the closing sequence, as when the program is killed
    }
    EXPECT_EQ(speicher.Gesichert(), 0);
}

TEST(TForm1, TitelLabelZeigtAufKlickEinFragezeichen)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    // A click replaces the title with "?", keeping the document number, and the tooltip offers to
    // show it; a second click brings the title back.
    QTest::mouseClick(f.form.TitelLabel(), Qt::LeftButton);
    EXPECT_EQ(f.form.TitelLabel()->text(), " (1) ?");
    EXPECT_EQ(f.form.TitelLabel()->toolTip(), "Titel anzeigen");
    QTest::mouseClick(f.form.TitelLabel(), Qt::LeftButton);
    EXPECT_EQ(f.form.TitelLabel()->text(), " (1) Aufbau einer Blütenpflanze");
}

// A click on a link in the picture area: a program asks first, and the
// answer's default opens nothing; a folder link closes the document and
// lists the folder.
TEST(TForm1, KlickAufVerknuepfungFragtVorDemProgrammUndOeffnetOrdner)
{
    QTemporaryDir t;
    const QDir d(t.path());
    QFile skript(d.filePath("werkzeug.sh"));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.close();
    // Marked executable so it counts as a program.
    skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner);
    d.mkpath("ordner");
    ASSERT_TRUE(test::DokumentAblegen(d.filePath("ordner/a.kal"), "A"));
    Fenster f({beispiel("Blütenpflanze.kal")});
    auto &objekte = f.form.AktuellesDokument().Objekte;
    // The first info point of the example is reused as the link.
    const auto it = std::find_if(objekte.begin(), objekte.end(), [](const ObjDataTyp &o) { return o.Typ == objInfopunkt; });
    ASSERT_NE(it, objekte.end());
    // the info point becomes a link in its place
    it->Typ = objLinkExtern;
    it->Cap = d.filePath("werkzeug.sh");
    // Cleared so no password guards the point.
    it->BildKenn.clear();
    TLernbild *bild = f.form.Lernbild();
    // KartenPixel gives the object's rectangle in picture coordinates; shifting it by Bildversatz
    // minus AnsichtsVersatz yields widget coordinates, and its centre is clicked.
    const QPoint punkt = f.form.Ansicht().KartenPixel(*it)
                             .translated(bild->Bildversatz() - f.form.Ansicht().AnsichtsVersatz())
                             .center();
    // No answer is queued, so the question gets the scripted default answer, which must start
    // nothing.
    QTest::mouseClick(bild, Qt::LeftButton, {}, punkt);
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Die Verknüpfung öffnet das Programm \"" + d.filePath("werkzeug.sh")
                                               + "\". Möchten Sie es wirklich starten?"});
    EXPECT_TRUE(f.oeffner.Aufrufe.isEmpty());
    EXPECT_FALSE(f.form.InfoForm()->isVisible());

    it->Typ = objLinkIntern;
    // The folder is written with a trailing backslash; afterwards the library folder ends in "/",
    // the document is closed, and the folder's single document a.kal is listed.
    it->Cap = d.filePath("ordner") + "\\";
    QTest::mouseClick(bild, Qt::LeftButton, {}, punkt);
    EXPECT_FALSE(f.form.Programmzustand().DokumentOffen());
    EXPECT_EQ(f.form.Programmzustand().BibliothekOrdner(), d.filePath("ordner") + "/");
    EXPECT_EQ(f.form.Programmzustand().Themen().Anzahl(), 1);
    EXPECT_EQ(f.form.windowTitle(), "Kalumo");
}

TEST(TForm1, InfopunktOeffnetDasInformationsfensterNachDemPasswort)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    // Answers password questions from its queue and counts them in Anzahl.
    SkriptPasswortabfrage abfrage;
    f.form.PasswortabfrageSetzen(&abfrage);
    auto &objekte = f.form.AktuellesDokument().Objekte;
    const auto it = std::find_if(objekte.begin(), objekte.end(), [](const ObjDataTyp &o) { return o.Typ == objInfopunkt; });
    ASSERT_NE(it, objekte.end());
    const int index = int(it - objekte.begin());
    // Placed at the screen's top-left, so the check below shows the info window stays inside the
    // available area.
    f.form.move(0, 0);
    f.form.ShowInfoText(index);
    ASSERT_TRUE(f.form.InfoForm()->isVisible());
    EXPECT_EQ(f.form.InfoForm()->Kopie(), it->Cap);
    // The info window stays at most 566 high while its text area is at least 400 wide.
    EXPECT_LE(f.form.InfoForm()->height(), 566);
    EXPECT_GE(f.form.InfoForm()->TextBreite(), 400);
    EXPECT_GE(f.form.InfoForm()->frameGeometry().top(), f.form.screen()->availableGeometry().top());
    // Without BildKenn no password is asked.
    EXPECT_EQ(abfrage.Anzahl, 0);
    const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty()) {
        // Waits so the window is fully painted before the screenshots.
        QTest::qWait(300);
        f.form.InfoForm()->grab().toImage().save(fotos + "/infofenster.png");
        f.form.screen()->grabWindow(0).save(fotos + "/infofenster-bildschirm.png");
    }
    f.form.InfoForm()->hide();

    // A BildKenn guards the info point; the queued wrong answer keeps the window closed and shows
    // the message.
    it->BildKenn = "Geheim";
    abfrage.Antworten.push_back(QString("falsch"));
    f.form.ShowInfoText(index);
    EXPECT_FALSE(f.form.InfoForm()->isVisible());
    EXPECT_EQ(f.meldungen.Texte().last(), "Das Passwort ist falsch.");

    // the program's own dialog: wide enough for its whole caption beside the title bar's buttons
    f.form.PasswortabfrageSetzen(nullptr);
    int breite = 0;
    QString titel;
    // The dialog runs its own event loop, so a zero-delay timer inspects it from inside that loop,
    // then rejects it so ShowInfoText returns.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TPasswortForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        titel = d->windowTitle();
        breite = d->width();
        d->reject();
    });
    f.form.ShowInfoText(index);
    EXPECT_EQ(titel, "Bitte Passwort eingeben");
    QFont fett = QApplication::font();
    fett.setBold(true);
    // 120 pixels beyond the bold caption's width are required for the title bar's buttons: a
    // caption 200 wide needs a dialog at least 320 wide.
    EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(titel) + 120);
    EXPECT_FALSE(f.form.InfoForm()->isVisible());
}

TEST(TForm1, AbdeckblattUndZeichnungenUeberDemDokument)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    // A fixed size, so the picture and the cover sheet have room; processEvents lets the layout
    // settle first.
    f.form.resize(1024, 740);
    QApplication::processEvents();
    TLernbild *bild = f.form.Lernbild();
    // a pen stroke across the picture
    bild->WerkzeugSetzen(wzStift);
    // Offsets are added to Bildversatz so the stroke hits the picture rather than its margin.
    const QPoint a = bild->Bildversatz() + QPoint(100, 200);
    QTest::mousePress(bild, Qt::LeftButton, {}, a);
    // Ten moves of (20, 5) each end at (200, 50), where the release happens.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(bild, a + QPoint(20 * i, 5 * i));
    QTest::mouseRelease(bild, Qt::LeftButton, {}, a + QPoint(200, 50));
    // A stroke marks the view as drawn on.
    EXPECT_TRUE(f.form.Ansicht().AnsichtGezeichnet);

    f.form.Aktion("AbdeckblattEinblenden1")->trigger();
    TAbdeckblatt *blatt = bild->Abdeckblatt();
    ASSERT_TRUE(blatt->isVisible());
    // pulled up from the bottom grip to cover the lower half
    blatt->setGeometry(0, bild->height() / 2, bild->width(), bild->height() / 2);
    const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty())
        f.form.grab().toImage().save(fotos + "/abdeckblatt.png");
    f.form.Aktion("AbdeckblattAusblenden1")->trigger();
    EXPECT_FALSE(blatt->isVisible());
}

// A run attached to the window's session takes over the picture area: the
// menus follow the mode, the picture area's clicks and keys reach the run's
// engine and its drawing shows over the picture, the clock ticks, and the
// "Lernansicht" button leaves the run after the exercise guard.
TEST(TForm1, LaufUebernimmtBildflaecheUndUhr)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    f.form.resize(1024, 740);
    QApplication::processEvents();
    // The raw pointer is kept before ownership moves to the session, so the test can read the
    // run's counters while it runs.
    auto lauf = std::make_unique<test::Probelauf>();
    test::Probelauf *roh = lauf.get();
    int verlassen = 0;
    // Points into the test, so the count can still be read after the run has been left.
    roh->verlassen = &verlassen;
    f.form.Programmzustand().LaufStarten(std::move(lauf));
    // Starting the run switches to exercise mode, disables opening and the learning-view menu, and
    // turns the button into the abort button.
    EXPECT_EQ(f.form.Ansichtsmodus(), modusUebung);
    EXPECT_FALSE(f.form.Aktion("Oeffnen1")->isEnabled());
    EXPECT_FALSE(f.form.Menue("Lernansicht1")->isEnabled());
    auto *knopf = f.form.findChild<QToolButton *>("LernansichtBtn");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), "Übung abbrechen");

    TLernbild *bild = f.form.Lernbild();
    const QPoint mitte = bild->Bildversatz() + QPoint(200, 200);
    const int vorher = f.form.AktuellesDokument().Objekte[0].Abgedeckt;
    QTest::mouseClick(bild, Qt::LeftButton, {}, mitte);
    EXPECT_EQ(roh->druecke, 1);
    // The click goes to the run, not to the learning view, so the first object's cover state is
    // unchanged.
    EXPECT_EQ(f.form.AktuellesDokument().Objekte[0].Abgedeckt, vorher);
    EXPECT_EQ(bild->cursor().shape(), Qt::PointingHandCursor);
    // Focus is needed for the key to reach the picture area.
    bild->setFocus();
    QTest::keyClick(bild, Qt::Key_Space);
    EXPECT_EQ(roh->tasten, 1);
    const QImage gezeigt = bild->grab().toImage();
    // Green is expected at this point, where the run's drawing lies over the picture.
    EXPECT_EQ(gezeigt.pixelColor(bild->Bildversatz() + QPoint(5, 5)), QColor(Qt::green));
    // Polls with event processing for up to 2 s, so the clock's ticks reach the run.
    QTRY_VERIFY_WITH_TIMEOUT(roh->takte >= 2, 2000);

    // the guard asks; "Nein" keeps the run, "Ja" leaves it
    f.meldungen.AntwortVormerken(Antwort::Nein);
    knopf->click();
    EXPECT_EQ(f.form.Ansichtsmodus(), modusUebung);
    EXPECT_EQ(f.meldungen.Texte().last(),
              "Die aktuelle Übung ist noch nicht beendet.\r\nÜbung wirklich abbrechen?");
    f.meldungen.AntwortVormerken(Antwort::Ja);
    knopf->click();
    EXPECT_EQ(f.form.Ansichtsmodus(), modusLernansicht);
    EXPECT_EQ(verlassen, 1);
    EXPECT_TRUE(f.form.Aktion("Oeffnen1")->isEnabled());
    EXPECT_EQ(knopf->text(), "Lernansicht");
    // the learning view answers the picture area again
    QTest::mouseClick(bild, Qt::LeftButton, {}, f.form.Ansicht().KartenPixel(f.form.AktuellesDokument().Objekte[0])
                                                    .translated(bild->Bildversatz() - f.form.Ansicht().AnsichtsVersatz())
                                                    .center());
    // After leaving, a click on the same object changes its cover state in the learning view.
    EXPECT_NE(f.form.AktuellesDokument().Objekte[0].Abgedeckt, vorher);

    // a run that ends by itself returns to the learning view without a question
    auto kurz = std::make_unique<test::Probelauf>();
    // This run ends from a clock tick by itself; QTRY waits for the mode to return, and the
    // message count shows that nothing was asked.
    kurz->endetImTakt = true;
    f.form.Programmzustand().LaufStarten(std::move(kurz));
    EXPECT_EQ(f.form.Ansichtsmodus(), modusUebung);
    const int fragen = f.meldungen.Texte().size();
    QTRY_COMPARE_WITH_TIMEOUT(f.form.Ansichtsmodus(), int(modusLernansicht), 2000);
    EXPECT_EQ(f.meldungen.Texte().size(), fragen);
}

namespace {

// Keys reach the window's shortcuts and key handling only while it is active.
void Aktivieren(QWidget &w)
{
    w.activateWindow();
    // Waits until the window system reports the window active, which the key events in the callers
    // need.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

// The hidden menu "&Werkzeug" chooses every tool of the learning view, by
// its entry and by its shortcut; its check marks and the toolbar's buttons
// show the same tool whichever side chose it.
TEST(TForm1, VerstecktesWerkzeugmenueUndWerkzeugleisteZeigenDasselbe)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    Interaktion &logik = f.form.Programmzustand().Lerninteraktion();
    EXPECT_FALSE(f.form.Menue("Werkzeug1")->menuAction()->isVisible());
    auto knopf = [&](const char *name) { return f.form.findChild<QToolButton *>(name); };
    // Each case pairs a menu entry with its tool and the toolbar button that shows it, or nullptr
    // where no button stands for the tool.
    struct Fall { const char *eintrag; int werkzeug; const char *knopf; };
    const Fall faelle[] = {
        {"HandWerkzeug1", wzHand, "HandBtn"},         {"StiftWerkzeug1", wzStift, "StiftBtn"},
        {"GelbMarker1", wzMarkerGelb, nullptr},       {"GruenMarker1", wzMarkerGruen, nullptr},
        {"RadierWerkzeug1", wzRadierer, "RadierBtn"}, {"Haekchen1", wzStempel, "SymbolBtn"},
        {"RotesKreuz1", wzKreuz, nullptr},            {"Schlagwoerter1", wzText, "TexteingabeBtn"},
        {"ZeigerWerkzeug1", wzZeiger, "ZeigerBtn"},
    };
    // All buttons of the toolbar's tool group, checked after each case.
    const char *knoepfe[] = {"ZeigerBtn", "HandBtn", "StiftBtn", "RadierBtn", "SymbolBtn", "TexteingabeBtn"};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eintrag);
        QAction *a = f.form.Aktion(fall.eintrag);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        // Every entry has a shortcut, although the menu is hidden.
        EXPECT_FALSE(a->shortcut().isEmpty());
        a->trigger();
        EXPECT_EQ(logik.Werkzeug(), fall.werkzeug);
        // Exactly the entries whose tool was just chosen are checked.
        for (const Fall &anderer : faelle)
            EXPECT_EQ(f.form.Aktion(anderer.eintrag)->isChecked(), anderer.werkzeug == fall.werkzeug) << anderer.eintrag;
        // A button is checked only if the case names it; for the two markers and the red cross
        // none is.
        for (const char *k : knoepfe)
            EXPECT_EQ(knopf(k)->isChecked(), fall.knopf && QByteArray(k) == fall.knopf) << k;
    }

    // the toolbar's choice shows in the menu; a shape of the pen menu counts as the pen
    knopf("HandBtn")->click();
    EXPECT_TRUE(f.form.Aktion("HandWerkzeug1")->isChecked());
    EXPECT_FALSE(f.form.Aktion("ZeigerWerkzeug1")->isChecked());
    // Set on the logic directly; ZustandAnzeigen brings the menu up to date, where an ellipse
    // counts as the pen.
    logik.WerkzeugSetzen(wzEllipse);
    f.form.ZustandAnzeigen();
    EXPECT_TRUE(f.form.Aktion("StiftWerkzeug1")->isChecked());
    // the pen entry takes the pen last chosen in the pen menu
    f.form.Aktion("ZeigerWerkzeug1")->trigger();
    // Switching to the pointer and back to the pen restores the ellipse.
    f.form.Aktion("StiftWerkzeug1")->trigger();
    EXPECT_EQ(logik.Werkzeug(), wzEllipse);

    // the shortcuts work although the menu is hidden
    Aktivieren(f.form);
    // Ctrl+6, Ctrl+8 and Ctrl+1 choose the eraser, the cross and the pointer.
    QTest::keyClick(&f.form, Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(logik.Werkzeug(), wzRadierer);
    QTest::keyClick(&f.form, Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(logik.Werkzeug(), wzKreuz);
    QTest::keyClick(&f.form, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(logik.Werkzeug(), wzZeiger);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
}

// Ctrl + numeric-pad plus / minus step through the levels the buttons show.
TEST(TForm1, ZoomtastenGehenDieStufenDerKnoepfe)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    Aktivieren(f.form);
    // Numeric-pad keys carry KeypadModifier, so plus and minus here are the pad's keys.
    const Qt::KeyboardModifiers ziffernblock = Qt::ControlModifier | Qt::KeypadModifier;
    // Levels run 0, 2, 4: plus at 4 and minus at 0 leave the level where it is.
    const std::pair<Qt::Key, int> schritte[] = {
        {Qt::Key_Plus, 2}, {Qt::Key_Plus, 4}, {Qt::Key_Plus, 4}, {Qt::Key_Minus, 2}, {Qt::Key_Minus, 0}, {Qt::Key_Minus, 0}};
    for (const auto &[taste, stufe] : schritte) {
        QTest::keyClick(f.form.Lernbild(), taste, ziffernblock);
        EXPECT_EQ(f.form.Ansicht().ZoomStufe, stufe);
        // Zoom150 is checked at level 2 only and ZoomPan4 at level 4 only; at level 0 neither is.
        EXPECT_EQ(f.form.Aktion("Zoom150")->isChecked(), stufe == 2);
        EXPECT_EQ(f.form.findChild<QToolButton *>("ZoomPan4")->isChecked(), stufe == 4);
    }
}

// The stamps and the text font the user configured are the ones drawn.
TEST(TForm1, GespeicherteStempelUndTafelschriftWerdenBenutzt)
{
    SkriptMeldungen meldungen;
    EinstellungsspeicherImSpeicher speicher;
    // Ten characters, one for each stamp.
    speicher.setzen("Symbolstempel-Zeichen", QStringLiteral("ABCDEFGHIJ"));
    speicher.setzen("Symbolstempel-Fontname1", QStringLiteral("DejaVu Sans"));
    speicher.setzen("Opt-TafelanschriebSchriftart", QStringLiteral("DejaVu Serif"));
    TForm1 form;
    form.MeldungenSetzen(&meldungen);
    form.EinstellungsspeicherSetzen(&speicher);
    form.ZentraleKonfigurationSetzen({});
    form.ArgumenteSetzen({beispiel("Blütenpflanze.kal")});
    form.show();
    form.ErsteAktivierungAusfuehren();
    Interaktion &logik = form.Programmzustand().Lerninteraktion();
    EXPECT_EQ(logik.Stempel.Zeichen, "ABCDEFGHIJ");
    EXPECT_EQ(logik.Stempel.Fontname[0], "DejaVu Sans");
    EXPECT_EQ(logik.TextfeldSchrift().family(), "DejaVu Serif");

    // stamp 1 draws an "A" where it is clicked: ink in the stamp's middle
    logik.WerkzeugSetzen(wzStempel);
    TLernbild *bild = form.Lernbild();
    const QPoint punkt(60, 60);
    // A copy, because nachher refers to the same ViewBitmap after the click.
    const QImage vorher = form.Ansicht().ViewBitmap.copy();
    QTest::mouseClick(bild, Qt::LeftButton, {}, bild->Bildversatz() + punkt);
    const QImage &nachher = form.Ansicht().ViewBitmap;
    int geaendert = 0;
    // Compares a 40 by 40 square around the click point; more than 20 changed pixels count as a
    // drawn character.
    for (int y = punkt.y() - 20; y < punkt.y() + 20; ++y)
        for (int x = punkt.x() - 20; x < punkt.x() + 20; ++x)
            geaendert += vorher.pixel(x, y) != nachher.pixel(x, y);
    EXPECT_GT(geaendert, 20);
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

// A click on the start page hides its hint; closing a document brings it back.
TEST(TForm1, KlickAufDieStartseiteBlendetDenHinweisAus)
{
    Fenster f;
    ASSERT_TRUE(f.form.StartInfoPan()->isVisible());
    // The click hides the hint and shows the picture area; opening and closing a document brings
    // the hint back.
    QTest::mouseClick(f.form.StartInfoPan(), Qt::LeftButton);
    EXPECT_FALSE(f.form.StartInfoPan()->isVisible());
    EXPECT_TRUE(f.form.Lernbild()->isVisible());
    f.dialoge.Antworten.push_back(beispiel("Blütenpflanze.kal"));
    f.form.Aktion("Oeffnen1")->trigger();
    f.form.Aktion("Schliessen1")->trigger();
    EXPECT_TRUE(f.form.StartInfoPan()->isVisible());
}

// The info point of a multiple-choice question opens the info window.
TEST(TForm1, InfopunktEinerMultipleChoiceFrageOeffnetDasInformationsfenster)
{
    Fenster f({beispiel("Multiple Choice Formen und Tiere.kal")});
    auto &objekte = f.form.AktuellesDokument().Objekte;
    const auto it = std::find_if(objekte.begin(), objekte.end(), [](const ObjDataTyp &o) { return o.Typ == objMCInfopunkt; });
    ASSERT_NE(it, objekte.end()) << "the example has an info point at a question";
    // ObjektAktivieren takes the object's index in Objekte.
    f.form.ObjektAktivieren(int(it - objekte.begin()));
    ASSERT_TRUE(f.form.InfoForm()->isVisible());
    EXPECT_EQ(f.form.InfoForm()->Kopie(), it->Cap);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
    f.form.InfoForm()->hide();
}

// F1 hands the help page to the desktop; the website entry hands over the
// product's address; a failure is said.
TEST(TForm1, HilfeUndWebsiteGehenAnDenDesktop)
{
    Fenster f;
    QTemporaryDir hilfe;
    {
        QFile seite(hilfe.filePath("index.html"));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    }
    // The help folder is given with a trailing separator; F1 then hands over the folder's
    // index.html.
    f.form.Einstellungen().Ordner.Hilfe = hilfe.path() + "/";
    ASSERT_TRUE(f.form.Aktion("Inhalt1")->isEnabled());
    EXPECT_EQ(f.form.Aktion("Inhalt1")->shortcut(), QKeySequence("F1"));
    Aktivieren(f.form);
    QTest::keyClick(&f.form, Qt::Key_F1);
    // Each hand-over is recorded with a prefix for its kind: "oeffnen:" for a file, "adresse:" for
    // a web address.
    EXPECT_EQ(f.oeffner.Aufrufe, QStringList{"oeffnen:" + hilfe.filePath("index.html")});
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
    // without the page nothing is handed over and the user is told
    QFile::remove(hilfe.filePath("index.html"));
    f.form.Aktion("Inhalt1")->trigger();
    // Still one call: nothing was handed over for the missing page.
    EXPECT_EQ(f.oeffner.Aufrufe.size(), 1);
    EXPECT_EQ(f.meldungen.Texte().last(),
              "Die Datei \"" + hilfe.filePath("index.html") + "\" kann nicht geöffnet werden.");
    f.form.Aktion("Website1")->trigger();
    EXPECT_EQ(f.oeffner.Aufrufe.last(), "adresse:https://www.kalumo.de/");
    // With the opener failing, the message names the address.
    f.oeffner.Erfolg = false;
    f.form.Aktion("Website1")->trigger();
    EXPECT_EQ(f.meldungen.Texte().last(), "Die Internetseite \"https://www.kalumo.de/\" kann nicht geöffnet werden.");
    // without a browser F1 says so instead of handing the page to nobody
    {
        QFile seite(hilfe.filePath("index.html"));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    }
    // The page exists again, but without a browser F1 adds no call and names the page's path
    // instead.
    f.oeffner.Browser = false;
    const int aufrufe = int(f.oeffner.Aufrufe.size());
    QTest::keyClick(&f.form, Qt::Key_F1);
    EXPECT_EQ(f.oeffner.Aufrufe.size(), aufrufe);
    EXPECT_EQ(f.meldungen.Texte().last(), "Die Hilfe kann nicht angezeigt werden: Auf diesem Rechner ist kein "
                                          "Internetbrowser eingerichtet. Die Hilfeseite liegt unter \""
                                              + hilfe.filePath("index.html") + "\".");
}

// An error while the picture area's engine draws is reported, and the view keeps working.
TEST(TForm1, FehlerBeimZeichnenWirdGemeldet)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    auto lauf = std::make_unique<test::Probelauf>();
    test::Probelauf *roh = lauf.get();
    // The run throws on the next press; the error surfaces as the single message.
    roh->wirftBeimDruck = true;
    f.form.Programmzustand().LaufStarten(std::move(lauf));
    TLernbild *bild = f.form.Lernbild();
    QTest::mouseClick(bild, Qt::LeftButton, {}, bild->Bildversatz() + QPoint(50, 50));
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Fehler aufgetreten (Speicher voll)"});
    roh->wirftBeimDruck = false;
    QTest::mouseClick(bild, Qt::LeftButton, {}, bild->Bildversatz() + QPoint(50, 50));
    EXPECT_EQ(roh->druecke, 1);
    // Still only the first click's message: the second click reports nothing.
    EXPECT_EQ(f.meldungen.Texte().size(), 1);
}

// A question document opened after another starts at its first question.
TEST(TForm1, NeuesFragedokumentBeginntBeiFrageEins)
{
    Fenster f({beispiel("Einzelfragen Hauptstädte.kal")});
    Interaktion &logik = f.form.Programmzustand().Lerninteraktion();
    // More than one question, so jumping to the last changes the number.
    ASSERT_GT(f.form.AktuellesDokument().Kopf.AnzFrageNummern, 1);
    EXPECT_EQ(f.form.Ansicht().AktFrageNummer, 1);
    logik.FrageWechseln(objNavLetzte);
    EXPECT_GT(f.form.Ansicht().AktFrageNummer, 1);
    // Opening the same file again starts at question 1.
    f.dialoge.Antworten.push_back(beispiel("Einzelfragen Hauptstädte.kal"));
    f.form.Aktion("Oeffnen1")->trigger();
    EXPECT_EQ(f.form.Ansicht().AktFrageNummer, 1);
}

// The second "Alt+Enter" entry shows the key beside its caption and leaves
// the key to the first, so that it is never ambiguous.
TEST(TForm1, DokumenteigenschaftenZweimalMitAltEingabe)
{
    Fenster f;
    // Only the first entry owns the key; two enabled actions with the same key in one context make
    // it ambiguous in Qt, and neither fires.
    EXPECT_EQ(f.form.Aktion("Dokumenteigenschaften1")->shortcut(), QKeySequence("Alt+Return"));
    EXPECT_TRUE(f.form.Aktion("Dokumenteigenschaften2")->shortcut().isEmpty());
    // The text after the tab shows in the menu's shortcut column.
    EXPECT_TRUE(f.form.Aktion("Dokumenteigenschaften2")->text().startsWith("Dokument&eigenschaften...\t"));
    EXPECT_TRUE(f.form.Aktion("Dokumenteigenschaften2")->text().endsWith(
        QKeySequence("Alt+Return").toString(QKeySequence::NativeText)));
    // The shown key name is the German one.
    EXPECT_TRUE(f.form.Aktion("Dokumenteigenschaften2")->text().endsWith("\tAlt+Eingabe"));
}

// Every shortcut the menus show reads German, including the keys Qt's own
// catalogue leaves in English.
TEST(TForm1, KeinEnglischerTastennameInDenMenues)
{
    Fenster f;
    // Word boundaries, so German names such as "Ende" or "Entf" do not match "End".
    static const QRegularExpression englisch(
        QStringLiteral("\\b(Ctrl|Shift|Return|Enter|Home|End|Backspace|Del|Delete|Ins|PgUp|PgDown|Up|Down|Left|"
                       "Right|Esc|Space|Tab|Meta)\\b"));
    int kurzwahlen = 0;
    // Every action of the window, hidden menus included; both a shortcut's native text and any
    // text after a tab are checked.
    for (QAction *a : f.form.findChildren<QAction *>()) {
        QStringList texte;
        if (!a->shortcut().isEmpty())
            texte << a->shortcut().toString(QKeySequence::NativeText);
        if (const qsizetype tab = a->text().indexOf(u'\t'); tab >= 0)
            texte << a->text().mid(tab + 1);
        for (const QString &t : texte) {
            ++kurzwahlen;
            EXPECT_FALSE(englisch.match(t).hasMatch()) << a->objectName().toStdString() << ": " << t.toStdString();
        }
    }
    // More than 40 texts must be checked, so an empty search cannot pass.
    EXPECT_GT(kurzwahlen, 40);
    EXPECT_EQ(f.form.Aktion("UebungsserieErstellen1")->shortcut().toString(QKeySequence::NativeText), "Strg+Ü");
}

// The link buttons stand in the group "Externe Programme"; with the toolbar
// on the left its collapse button moves to the left edge.
TEST(TForm1, ExterneProgrammeUndKlappknopfAufDerSeiteDerLeiste)
{
    Fenster f;
    f.form.resize(1024, 740);
    QApplication::processEvents();
    auto *gruppe = f.form.findChild<QGroupBox *>("ExterneProgrammeBox");
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->title(), "Externe Programme");
    EXPECT_TRUE(gruppe->isAncestorOf(f.form.VerknuepfungsKnopf(0)));
    auto *klapp = f.form.findChild<QToolButton *>("WerkzeugKlappBtn");
    // The window's halves tell on which side the collapse button stands.
    const int mitte = f.form.width() / 2;
    EXPECT_GT(klapp->mapTo(&f.form, QPoint()).x(), mitte);
    f.form.Aktion("WerkzeugleisteLinks1")->trigger();
    QApplication::processEvents();
    EXPECT_LT(klapp->mapTo(&f.form, QPoint()).x(), mitte);
    // "<" points to the left edge.
    EXPECT_EQ(klapp->text(), "<");
    const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty())
        f.form.grab().save(fotos + "/hauptfenster-leiste-links.png");
}

// "&Drucken..." (Ctrl+P): the dialog "Ansicht drucken" prints the view on the
// program's printer, on the page as set up with "Druckereinrichtung".
TEST(TForm1, AnsichtDruckenAufDerEingerichtetenSeite)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    test::SkriptDrucker drucker;
    // The page set up in Druckereinrichtung is landscape, which the print job must then use.
    drucker.EingerichtetQuer = true;
    f.form.DruckerSetzen(&drucker);
    f.form.Aktion("Druckereinrichtung1")->trigger();
    EXPECT_EQ(drucker.Einrichtungen, 1);
    bool gezeigt = false;
    // With the form as context, the timer runs inside the print dialog's modal loop; it sets 2
    // copies and prints.
    QTimer::singleShot(0, &f.form, [&] {
        auto *d = qobject_cast<TAnsichtDruckForm *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gezeigt = true;
        EXPECT_EQ(d->DruckerLabel()->text(), "Laser an USB1");
        d->KopienFeld()->setValue(2);
        d->DruckenKnopf()->click();
    });
    f.form.Aktion("Drucken1")->trigger();
    ASSERT_TRUE(gezeigt);
    ASSERT_EQ(drucker.Auftraege.size(), 1u);
    EXPECT_EQ(drucker.Letzter().Kopien, 2);
    EXPECT_EQ(drucker.Letzter().Titel, "Aufbau einer Blütenpflanze");
    EXPECT_TRUE(drucker.LetzteQuer);
    EXPECT_EQ(drucker.Papier.size(), QSize(2970, 2100));
    // the picture of the view lands at 2 cm from the paper's edges
    bool tinte = false;
    // Scans row 300 from x 200 to 600 in steps of 4 and stops at the first pixel that is not
    // white.
    for (int x = 200; x < 600 && !tinte; x += 4)
        tinte = drucker.Papier.pixel(x, 300) != qRgb(255, 255, 255);
    EXPECT_TRUE(tinte);

    // the protocol window prints on the same printer
    UebungsprotokollTyp protokoll;
    // The title comes from the line tagged with "<tit>".
    protokoll.Text = QStringLiteral("<tit>Übungsprotokoll\r\nName: Anna");
    TUebProtokollForm *protokollFenster = f.form.UebProtokollForm();
    protokollFenster->Fuellen(protokoll);
    protokollFenster->DruckenKnopf()->click();
    ASSERT_EQ(drucker.Auftraege.size(), 2u);
    EXPECT_EQ(drucker.Letzter().Titel, "Übungsprotokoll");
    // The protocol also yields at least one PDF page.
    EXPECT_GE(drucker.PdfSeiten(), 1);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
    // drucker is declared after f and destroyed first, so the window must not keep its pointer.
    f.form.DruckerSetzen(nullptr);
}

// The file dialogs open wide enough for their columns, and after any dialog
// the main window has the keyboard again: its shortcuts work at once,
// without a click on it first.
TEST(TForm1, DateidialogMitGanzenSpaltenUndDanachWirkenDieTastenkuerzel)
{
    Fenster f({beispiel("Blütenpflanze.kal")});
    f.form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &f.form);
    // The real Qt dialogs, parented to the window, replace the scripted ones.
    QtDateidialoge echte(&f.form);
    f.form.DateidialogeSetzen(&echte);
    bool gesehen = false;
    // Runs inside the dialog's modal loop; qWait there lets the folder's entries arrive before the
    // columns are measured.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gesehen = true;
        QTest::qWait(500); // the folder's entries arrive
        auto *liste = d->findChild<QTreeView *>("treeView");
        ASSERT_TRUE(liste);
        QHeaderView *kopf = liste->header();
        // size, type and date in full, no column beyond the list's right edge
        const QAbstractItemView *ansicht = liste;
        // Column 0, the names, is skipped; each other column is at least as wide as its content
        // needs.
        for (int i = 1; i < kopf->count(); ++i)
            EXPECT_GE(kopf->sectionSize(i), ansicht->sizeHintForColumn(i)) << i;
        // The header's total length fits the viewport, so no column lies beyond the edge.
        EXPECT_LE(kopf->length(), liste->viewport()->width());
        EXPECT_LE(d->width(), d->screen()->availableGeometry().width());
        const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
        if (!fotos.isEmpty())
            d->grab().save(fotos + "/dateidialog.png");
        d->reject();
    });
    f.form.Aktion("Oeffnen1")->trigger();
    ASSERT_TRUE(gesehen);
    QApplication::processEvents();
    // After reject the main window is active again at once, and Ctrl+2 chooses the hand tool
    // without a click first.
    EXPECT_EQ(QApplication::activeWindow(), &f.form);
    QTest::keyClick(&f.form, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(f.form.Programmzustand().Lerninteraktion().Werkzeug(), wzHand);
}
