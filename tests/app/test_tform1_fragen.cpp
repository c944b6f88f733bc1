// A single-question and a multiple-choice document made through the real
// editors of the main window (scripted input), saved, read back, shown, run
// as an exercise through the session and printed as a worksheet; and the
// editors' "OK" as one undo step.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the views and the runs.

#include "Uebungsfenster.h"

#include "authoring/TFragenEditForm.h"
#include "authoring/TMultipleChoiceEditForm.h"
#include "exercise/Uebung.h"
#include "learnview/FragenLayouts.h"
#include "testhilfen/Fixtures.h"
#include "testhilfen/SkriptDrucker.h"
#include "worksheet/Arbeitsblatt.h"
#include "worksheet/TArbeitsblattForm.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A new document of this type as the document model makes it, on a white page.
void NeuesFragendokument(Sitzung &s, int dokTyp)
{
    // Objects are cleared after NeuesDokument so that every object count checked later comes only
    // from what the editors lay out on this page.
    Dokument &dok = s.Dok();
    NeuesDokument(dok);
    ObjekteLeeren(dok);
    dok.Basisbild = QImage(870, 620, QImage::Format_ARGB32);
    dok.Basisbild.fill(Qt::white);
    dok.Kopf.DokTyp = dokTyp;
    // The indent margin is taken from the document type, so single questions and multiple choice
    // each get their own standard margin.
    dok.Kopf.EinrueckRand = StandardEinrueckRand(dokTyp);
    // The title differs by type, matching the file names the two tests save under.
    dok.Kopf.titel = dokTyp == dokEinzelfragen ? QStringLiteral("Hauptstädte") : QStringLiteral("Tiere");
}

// Types the text as keys: every character, Return for a line break.
void tippen(QWidget *w, const QString &text)
{
    // Each character goes in as its own key event instead of setText, so the editor's own key
    // handling runs just as it would for typing; the line break is sent as Return.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Counts the document objects whose type passes the test; capture-less lambdas convert to this
// function pointer, and IstMCElement is passed as it is. Example: after the fourth question is
// added, four objects have type objFrageAntwort.
int Anzahl(const Dokument &dok, bool (*art)(int))
{
    return int(std::count_if(dok.Objekte.begin(), dok.Objekte.end(), [&](const ObjDataTyp &o) { return art(o.Typ); }));
}

// Draws the worksheet into a command list without printing and joins the texts of its text
// commands with spaces, so a test can look for single words with contains.
QString Blatttexte(const Dokument &dok, ArbeitsblattOptionen o)
{
    const Zeichenliste l = ArbeitsblattZeichnen(dok, o);
    QStringList t;
    for (const Zeichenbefehl *b : l.Texte())
        t << b->Text;
    return t.join(' ');
}

// Prints the worksheet of the current document through the worksheet window;
// the dark pixels on the paper.
int Drucken(Fenster &f)
{
    // The scripted printer, messages and file dialogs stand in for the real ones, so nothing waits
    // for a user.
    SkriptDrucker drucker;
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    TArbeitsblattForm blatt(meldungen, dialoge, drucker);
    ArbeitsblattOptionen o = f.form.ArbeitsblattEinstellungen();
    blatt.Oeffnen(f.s().Dok(), {}, o);
    // The print dialog hook presses its print button at once instead of waiting for a click.
    blatt.DruckdialogPruefen = [](TArbblattDruckForm &d) { d.DruckenKnopf()->click(); };
    blatt.DruckenClick();
    EXPECT_EQ(drucker.Auftraege.size(), 1u);
    EXPECT_TRUE(meldungen.Texte().isEmpty()) << meldungen.Texte().join(" | ").toStdString();
    int dunkel = 0;
    // Samples every third pixel in both directions and counts those with gray below 128. A fully
    // dark 300×300 area therefore adds 100 × 100 = 10000; the callers require more than 500.
    for (int y = 0; y < drucker.Papier.height(); y += 3)
        for (int x = 0; x < drucker.Papier.width(); x += 3)
            dunkel += qGray(drucker.Papier.pixel(x, y)) < 128;
    return dunkel;
}

// Either condition ends a run: the session has left exercise mode, or the exercise reports that it
// has finished. The loops check it before each click.
bool LaufVorbei(Fenster &f)
{
    return f.s().Modus() != modusUebung || f.u().Beendet();
}

} // namespace

TEST(TForm1Fragen, EinzelfragenDurchDenEditorBisZumArbeitsblatt)
{
    Fenster f(nullptr);
    NeuesFragendokument(f.s(), dokEinzelfragen);
    // The driver runs when the editor opens. The blank line between the first two questions must
    // not count, so the counter still reads 3.
    f.form.FragenEditForm()->FahrerSetzen([](TFragenEditForm &e) {
        tippen(e.Memo(), "Hauptstadt von Frankreich? // Paris\n\nHauptstadt von Italien? // Rom\n"
                                   "Hauptstadt von Spanien? // Madrid");
        EXPECT_EQ(e.Zaehler()->text(), "3 Fragen");
        e.OkKnopf()->click();
    });
    // Returns true only after the driver pressed OK.
    ASSERT_TRUE(f.form.FragenEditorOeffnen());
    Dokument &dok = f.s().Dok();
    // Return typed in the memo is stored as "\r\n" line ends, and the blank line is kept.
    EXPECT_EQ(dok.Kopf.fragentext, "Hauptstadt von Frankreich? // Paris\r\n\r\nHauptstadt von Italien? // Rom\r\n"
                                   "Hauptstadt von Spanien? // Madrid");
    EXPECT_EQ(dok.Kopf.AnzFrageNummern, 3) << "the layout made the pages";
    EXPECT_TRUE(dok.Kopf.Geaendert);
    // Pressing OK in the editor recorded an undo step.
    EXPECT_TRUE(f.s().Bearbeitung().KannRueckgaengig());

    // editing again replaces the pages; undo brings the first version back
    f.form.FragenEditForm()->FahrerSetzen([](TFragenEditForm &e) {
        EXPECT_EQ(e.Zaehler()->text(), "3 Fragen");
        // Without moving the cursor to the end, the new line would be typed wherever the cursor
        // stood, not after the Madrid line.
        e.Memo()->moveCursor(QTextCursor::End);
        tippen(e.Memo(), "\nHauptstadt von Polen? // Warschau");
        e.OkKnopf()->click();
    });
    ASSERT_TRUE(f.form.FragenEditorOeffnen());
    EXPECT_EQ(dok.Kopf.AnzFrageNummern, 4);
    EXPECT_EQ(Anzahl(dok, [](int t) { return t == objFrageAntwort; }), 4);
    // One undo takes the whole second edit back (4 questions to 3), so the editor's OK is a single
    // step; redo restores all four.
    f.s().Bearbeitung().Rueckgaengig();
    EXPECT_EQ(dok.Kopf.AnzFrageNummern, 3);
    EXPECT_EQ(Anzahl(dok, [](int t) { return t == objFrageAntwort; }), 3);
    f.s().Bearbeitung().Wiederherstellen();
    EXPECT_EQ(Anzahl(dok, [](int t) { return t == objFrageAntwort; }), 4);

    // saved, read back, shown
    const QString pfad = f.dateien.filePath("Hauptstädte.kal");
    // The scripted save dialog hands back queued answers in order; this path is the next one.
    f.dialoge.Antworten.push_back(pfad);
    ASSERT_TRUE(f.s().SpeichernUnter());
    EXPECT_FALSE(dok.Kopf.Geaendert);
    ASSERT_TRUE(f.s().DokumentOeffnen(pfad));
    EXPECT_EQ(f.s().Dok().Kopf.AnzFrageNummern, 4);
    // One "//" per question survives the round trip: four.
    EXPECT_EQ(f.s().Dok().Kopf.fragentext.count("//"), 4);
    foto(f.form, "einzelfragen-ansicht.png");
    EXPECT_FALSE(f.s().Ansicht().PageBitmap.isNull());

    // as an exercise: every question answered with its own card
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    foto(f.form, "einzelfragen-uebung.png");
    // At most 8 rounds, so a run that never ends fails instead of hanging.
    for (int runde = 0; runde < 8 && !LaufVorbei(f); ++runde) {
        // The current query's target object; the visible card whose Objekt equals it is the right
        // answer.
        const int ziel = f.u().AbfrageListe()[size_t(f.u().Daten().AktAbfrage)].Ziel;
        const UebElement *karte = nullptr;
        for (const UebElement &e : f.u().Elemente())
            if (e.Sichtbar && e.Art == ElementArt::Karte && e.Objekt == ziel)
                karte = &e;
        ASSERT_NE(karte, nullptr);
        QTest::mouseClick(f.pan(), Qt::LeftButton, {}, karte->Rechteck.center());
        // Waits out the pause after each answer before the next card is looked up.
        ASSERT_TRUE(f.pauseAbwarten());
    }
    EXPECT_EQ(f.u().Daten().Richtig, 4);
    EXPECT_EQ(f.u().Daten().Falsch, 0);
    // After the last question the session goes back to the learning view within 8 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 8000));

    // the worksheet
    const QString texte = Blatttexte(f.s().Dok(), f.form.ArbeitsblattEinstellungen());
    EXPECT_TRUE(texte.contains("Frankreich")) << texte.toStdString();
    // The question added in the second edit also reaches the sheet.
    EXPECT_TRUE(texte.contains("Polen")) << texte.toStdString();
    EXPECT_GT(Drucken(f), 500);
}

TEST(TForm1Fragen, MultipleChoiceDurchDenEditorBisZumArbeitsblatt)
{
    Fenster f(nullptr);
    NeuesFragendokument(f.s(), dokMultipleChoice);
    QTemporaryDir bilder;
    const QString rot = bilder.filePath("rot.png"), blau = bilder.filePath("blau.png");
    ASSERT_TRUE(Farbbild(80, 60, QColor(220, 30, 30)).save(rot));
    ASSERT_TRUE(Farbbild(80, 60, QColor(30, 30, 220)).save(blau));

    // Captured by reference because the driver queues answers in f.dialoge and uses the picture
    // paths.
    f.form.MultipleChoiceEditForm()->FahrerSetzen([&](TMultipleChoiceEditForm &e) {
        // The comma and quotes test that the comma text keeps such characters inside a field.
        tippen(e.FrageMemo(), "Welche Tiere sind Säugetiere, \"echte\"?");
        // Lines starting with "-" are wrong answers; unmarked lines are stored with "+".
        tippen(e.AntwortenMemo(), "Hund\n- Forelle\nDelfin\n- Amsel");
        e.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterInfopunkt);
        tippen(e.InfoMemo(), "Säugetiere säugen ihre Jungen.");
        e.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterLink);
        e.LinkDatei()->setText("https://example.org/tiere");
        e.Knopf("NeueFrageBtn")->click();
        tippen(e.FrageMemo(), "Welche Farbe ist rot?");
        // Each file button takes the next queued dialog answer: red for the first answer, blue for
        // the second, red again for the question picture.
        e.BildAntwortenRadio()->click();
        f.dialoge.Antworten.push_back(rot);
        e.Knopf("AntwortbildDateiBtn")->click();
        e.Knopf("NeueAntwortBtn")->click();
        f.dialoge.Antworten.push_back(blau);
        e.Knopf("AntwortbildDateiBtn")->click();
        // Marks the current (second) picture answer as not applicable, which gives "- Bild" below.
        e.NichtZutreffendRadio()->click();
        e.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterBild);
        f.dialoge.Antworten.push_back(rot);
        e.Knopf("FragebildDateiBtn")->click();
        e.Knopf("OkBtn")->click();
    });
    ASSERT_TRUE(f.form.MultipleChoiceEditorOeffnen());
    EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join(" | ").toStdString();
    const Dokument &dok = f.s().Dok();
    std::vector<const ObjDataTyp *> fragen;
    for (const ObjDataTyp &o : dok.Objekte)
        if (o.Typ == objMCFrage || o.Typ == objMCFrageBild)
            fragen.push_back(&o);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0]->Typ, objMCFrage);
    // Cap holds six comma fields: question, answers, info, link, then the two tab captions "Info"
    // and "Link".
    EXPECT_EQ(KommatextLesen(fragen[0]->Cap),
              (QStringList{"Welche Tiere sind Säugetiere, \"echte\"?", "+ Hund\r\n- Forelle\r\n+ Delfin\r\n- Amsel",
                           "Säugetiere säugen ihre Jungen.", "https://example.org/tiere", "Info", "Link"}));
    EXPECT_EQ(fragen[1]->Typ, objMCFrageBild);
    EXPECT_EQ(fragen[1]->AntwortAnz, 2);
    EXPECT_EQ(KommatextLesen(fragen[1]->Cap).value(mcFeldAntworten), "+ Bild\r\n- Bild");
    // More than four MC elements show that the page layout ran, not only that the questions were
    // stored.
    EXPECT_GT(Anzahl(dok, IstMCElement), 4) << "the page was laid out";
    foto(f.form, "mc-ansicht.png");

    // saved, read back, shown; the editor shows what was saved
    const QString pfad = f.dateien.filePath("Tiere.kal");
    f.dialoge.Antworten.push_back(pfad);
    ASSERT_TRUE(f.s().SpeichernUnter());
    ASSERT_TRUE(f.s().DokumentOeffnen(pfad));
    f.form.MultipleChoiceEditForm()->FahrerSetzen([](TMultipleChoiceEditForm &e) {
        EXPECT_EQ(e.FragenListe()->count(), 2);
        EXPECT_EQ(e.FrageMemo()->toPlainText(), "Welche Tiere sind Säugetiere, \"echte\"?");
        EXPECT_EQ(e.LinkDatei()->text(), "https://example.org/tiere");
        // Row 1 is the picture question. Its answers are listed as "+ Bild 1" and "- Bild 2".
        e.FragenListe()->setCurrentRow(1);
        EXPECT_TRUE(e.BildAntwortenRadio()->isChecked());
        EXPECT_EQ(e.BildListe()->count(), 2);
        EXPECT_EQ(e.BildListe()->item(1)->text(), "- Bild 2");
        // leaving without OK changes nothing
        e.Knopf("AbbrechenBtn")->click();
    });
    // A Ja is queued for whatever question the window asks when the editor is left without OK. The
    // editor returns false and the document stays unchanged.
    f.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_FALSE(f.form.MultipleChoiceEditorOeffnen());
    EXPECT_FALSE(f.s().Dok().Kopf.Geaendert);

    // as an exercise: the first question right, the picture question first
    // wrong (nothing ticked), then right when it is asked again
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    bool bildfrageVersucht = false;
    // Up to 6 rounds, enough for two questions plus the repeat of the picture question.
    for (int runde = 0; runde < 6 && !LaufVorbei(f); ++runde) {
        const int ziel = f.u().AbfrageListe()[size_t(f.u().Daten().AktAbfrage)].Ziel;
        const int nummer = f.s().Dok().Objekte[size_t(ziel)].FrageNummer;
        // Question 1 is always answered right. The first time question 2 comes up,
        // bildfrageVersucht is still false, so nothing is ticked and it counts as wrong; when it
        // is asked again, it is answered right.
        const bool richtig = nummer == 1 || bildfrageVersucht;
        bildfrageVersucht = bildfrageVersucht || nummer == 2;
        // Only the boxes of this question whose mark caption is "+" are ticked.
        for (const UebElement *k : sichtbare(f.u(), ElementArt::Ankreuzfeld)) {
            const ObjDataTyp &marke = f.s().Dok().Objekte[size_t(k->Objekt)];
            if (richtig && marke.FrageNummer == nummer && marke.Cap == QStringLiteral("+"))
                QTest::mouseClick(f.pan(), Qt::LeftButton, {}, k->Rechteck.center());
        }
        if (runde == 0)
            foto(f.form, "mc-uebung.png");
        const std::vector<const UebElement *> weiter = sichtbare(f.u(), ElementArt::Weiter);
        ASSERT_EQ(weiter.size(), 1u);
        // Right plus wrong before the click; the wait below ends once this sum grows, that is,
        // once the answer was scored.
        const double vorher = f.u().Daten().Richtig + f.u().Daten().Falsch;
        QTest::mouseClick(f.pan(), Qt::LeftButton, {}, weiter[0]->Rechteck.center());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return LaufVorbei(f) || f.u().Daten().Richtig + f.u().Daten().Falsch > vorher; }, 8000));
        ASSERT_TRUE(f.pauseAbwarten());
    }
    EXPECT_TRUE(bildfrageVersucht);
    EXPECT_GE(f.u().Daten().Richtig, 1);
    // Exactly one wrong answer: the unticked first try at the picture question.
    EXPECT_EQ(f.u().Daten().Falsch, 1);

    // the worksheet
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 8000));
    const QString texte = Blatttexte(f.s().Dok(), f.form.ArbeitsblattEinstellungen());
    EXPECT_TRUE(texte.contains("Säugetiere")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Forelle")) << texte.toStdString();
    EXPECT_GT(Drucken(f), 500);
}
