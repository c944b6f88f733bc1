// The crossword, cluster and cross-matching editors from the main window: a
// document of each type is made through the real editor with scripted
// input, its "OK" is one undo step, then it is saved, read back, shown, run
// as an exercise and printed as a worksheet.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the editors and the pages.

#include "Uebungsfenster.h"

#include "authoring/TBildeinstellungen.h"
#include "authoring/TKartenEditForm.h"
#include "authoring/TKreuzEditForm.h"
#include "authoring/TZellentabelle.h"
#include "exercise/Uebungslauf.h"
#include "testhilfen/SkriptDrucker.h"
#include "worksheet/TArbeitsblattForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A new document of this type with the document model's defaults: the
// header reset, a white page of 870 × 620.
void neuesDokument(Fenster &f, int dokTyp, const QString &titel)
{
    // Called last, after every field is set, so the edit history starts from the finished blank
    // document; the tests below then expect exactly one undo step once the editor's "OK" has run.
    Dokument &dok = f.s().Dok();
    NeuesDokument(dok);
    ObjekteLeeren(dok);
    dok.Kopf.DokTyp = dokTyp;
    dok.Kopf.EinrueckRand = StandardEinrueckRand(dokTyp);
    dok.Kopf.titel = titel;
    dok.Basisbild = QImage(870, 620, QImage::Format_RGBA8888);
    dok.Basisbild.fill(Qt::white);
    // The page geometry is derived from the same 870 × 620 as the base image, so the page and the
    // image agree in size.
    SeitengeometrieAbleiten(dok.Kopf, 870, 620);
    f.s().Bearbeitung().DokumentGelesen();
}

// Runs was as soon as the next modal dialog is open.
template <class F>
void imDialog(QObject *ziel, F was)
{
    // A zero timeout fires only when an event loop runs again. The caller opens the modal dialog
    // right after this, so `was` runs inside that dialog's own loop. If `ziel` is destroyed first,
    // Qt drops the call.
    QTimer::singleShot(0, ziel, was);
}

// Edits a cell through the table's own editor, as a user would, so the editor's delegate writes
// the value back. If the cell has no line edit, the test fails and the function returns early.
void tippen(QTableWidget *t, int zeile, int spalte, const QString &text)
{
    t->setCurrentCell(zeile, spalte);
    t->editItem(t->item(zeile, spalte));
    auto *feld = qobject_cast<QLineEdit *>(t->indexWidget(t->model()->index(zeile, spalte)));
    ASSERT_NE(feld, nullptr);
    // The whole old content is selected, so the typed text replaces it instead of being added to
    // it.
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits in a queued call
    // The editor that Return closed is only scheduled for deletion; it is destroyed here, before
    // the next cell is edited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Dark or coloured pixels in an image (anything that is not near white).
int tinte(const QImage &bild)
{
    // Only every second pixel in each direction is sampled, so the count covers about a quarter of
    // the image. A pixel counts when R+G+B < 600: white (765) does not, light grey 200,200,200
    // (600) does not, and 199,199,199 (597) does.
    int n = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() + c.green() + c.blue() < 600 ? 1 : 0;
        }
    return n;
}

// Saves under a new name, reads the file back as the current document and
// checks the page is drawn; then a run and the printed worksheet.
struct Weg
{
    Fenster &f;
    // The answer given to the save dialog, and the file that is read back afterwards.
    QString pfad;

    void speichernUndLesen()
    {
        // Queued before the call, because "Speichern unter" asks for the file name in a dialog and
        // takes this answer.
        f.dialoge.Antworten = {pfad};
        f.form.SpeichernUnter1Click();
        ASSERT_TRUE(QFile::exists(pfad));
        EXPECT_FALSE(f.s().Dok().Kopf.Geaendert);
        // The current document is cleared first, so what is checked afterwards can only have come
        // from the file.
        NeuesDokument(f.s().Dok());
        ASSERT_TRUE(f.s().DokumentOeffnen(pfad));
        QCoreApplication::processEvents();
        // More than 100 sampled dark pixels mean the page shows more than a blank background.
        EXPECT_GT(tinte(f.s().Ansicht().PageBitmap), 100);
    }

    void uebenUndAbbrechen(int abfragenMindestens)
    {
        f.starten();
        ASSERT_EQ(f.s().Modus(), modusUebung);
        EXPECT_GE(f.u().Daten().AnzAbfragen, abfragenMindestens);
        EXPECT_GE(int(f.u().AbfrageListe().size()), abfragenMindestens);
        // The "Ja" is queued ahead of time for the confirmation that cancelling asks.
        f.meldungen.AntwortVormerken(Antwort::Ja);
        f.form.UebungAbbrechen1Click();
        // The return to the learning view is waited for (up to 5 s) instead of checked at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 5000));
    }

    void arbeitsblattDrucken(const char *foto)
    {
        SkriptDrucker drucker;
        // The scripted printer is local to this function, so it is unset again at the end before
        // it goes out of scope.
        f.form.DruckerSetzen(&drucker);
        bool gezeigt = false;
        imDialog(&f.form, [&] {
            TArbeitsblattForm *blatt = f.form.ArbeitsblattForm();
            ASSERT_NE(blatt, nullptr);
            gezeigt = true;
            kalumo::test::foto(*blatt, foto);
            // When the print dialog opens, this hook presses its "Drucken" button, so printing
            // runs without a user.
            blatt->DruckdialogPruefen = [](TArbblattDruckForm &d) { d.DruckenKnopf()->click(); };
            blatt->DruckenClick();
            // Rejecting the worksheet dialog ends its loop, so ArbeitsblattErstellen1Click
            // returns.
            blatt->reject();
        });
        f.form.ArbeitsblattErstellen1Click();
        EXPECT_TRUE(gezeigt);
        ASSERT_EQ(drucker.Auftraege.size(), 1u);
        // The paper image is halved before counting: 200 sampled dark pixels on that half-size
        // image.
        EXPECT_GT(tinte(drucker.Papier.scaled(drucker.Papier.size() / 2)), 200);
        f.form.DruckerSetzen(nullptr);
    }
};

} // namespace

TEST(TForm1Editoren, KreuzwortraetselDurchDenEditor)
{
    Fenster f(nullptr);
    neuesDokument(f, dokKreuzwortraetsel, QStringLiteral("Im Haus"));
    TKreuzEditForm *e = f.form.KreuzEditForm();
    bool gezeigt = false;
    imDialog(e, [&] {
        gezeigt = true;
        QTableWidget *g = e->Gitter();
        // across 1: HAUS from (1,1); down 2: AST from (2,0)
        tippen(g, 1, 0, "#W1");
        int x = 1;
        for (const char *b : {"H", "A", "U", "S"})
            tippen(g, 1, x++, b);
        tippen(g, 0, 2, "#S2");
        tippen(g, 2, 2, "S");
        tippen(g, 3, 2, "T");
        e->ReiterKnopf()->click();
        e->Reiter()->setCurrentIndex(1);
        // Tab 1 holds the across clues and tab 2 the down clues. A clue's row is its number minus
        // one: across 1 goes in row 0, down 2 in row 1.
        tippen(e->Tabelle(true), 0, 1, "Darin wohnt man");
        e->Reiter()->setCurrentIndex(2);
        tippen(e->Tabelle(false), 1, 1, "Teil eines Baumes");
        e->Reiter()->setCurrentIndex(0);
        foto(*e, "editor-kreuzwort.png");
        e->FensterKnopf()->click();
        e->OkKnopf()->click();
    });
    // The opener returns true for "OK", as the cancel case below shows by expecting false.
    ASSERT_TRUE(f.form.KreuzwortEditorOeffnen());
    ASSERT_TRUE(gezeigt);
    Dokument &dok = f.s().Dok();
    // The document's grid is indexed [column][row], the reverse of tippen: "#W1" typed at row 1,
    // column 0 is read here at [0][1].
    EXPECT_EQ(dok.Kopf.KreuzGitter[0][1], "#W1");
    EXPECT_EQ(dok.Kopf.KreuzGitter[4][1], "S");
    EXPECT_EQ(dok.Kopf.KreuzGitter[2][3], "T");
    EXPECT_EQ(dok.Kopf.KreuzTexteSenkrecht[1], "Teil eines Baumes");
    EXPECT_TRUE(dok.Kopf.Geaendert);
    // "OK" is one undo step; the layout made the grid's objects
    ASSERT_TRUE(f.s().Bearbeitung().KannRueckgaengig());
    EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), 1);
    // The layout created objects marked Generiert, so the page now shows the grid.
    EXPECT_TRUE(std::any_of(dok.Objekte.begin(), dok.Objekte.end(), [](const ObjDataTyp &o) { return o.Generiert; }));
    f.s().Bearbeitung().Rueckgaengig();
    EXPECT_TRUE(dok.Kopf.KreuzGitter[0][1].isEmpty());
    f.s().Bearbeitung().Wiederherstellen();
    EXPECT_EQ(dok.Kopf.KreuzGitter[0][1], "#W1");

    // "Abbrechen" with its question changes nothing
    imDialog(e, [&] {
        // This edit is the change that makes "Abbrechen" ask its question; the queued "Ja"
        // confirms discarding it.
        tippen(e->Gitter(), 10, 10, "X");
        f.meldungen.AntwortVormerken(Antwort::Ja);
        e->AbbrechenKnopf()->click();
    });
    EXPECT_FALSE(f.form.KreuzwortEditorOeffnen());
    EXPECT_TRUE(dok.Kopf.KreuzGitter[10][10].isEmpty());
    EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), 1);
    // "OK" without a change adds no step
    imDialog(e, [&] { e->OkKnopf()->click(); });
    EXPECT_TRUE(f.form.KreuzwortEditorOeffnen());
    EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), 1);

    Weg weg{f, f.dateien.filePath("Im Haus.kal")};
    weg.speichernUndLesen();
    EXPECT_EQ(f.s().Dok().Kopf.KreuzGitter[1][1], "H");
    EXPECT_EQ(f.s().Dok().Kopf.KreuzTexteWaagerecht[0], "Darin wohnt man");
    foto(f.form, "editor-kreuzwort-seite.png");
    // The puzzle has two words, across 1 and down 2, so the run needs at least two queries.
    weg.uebenUndAbbrechen(2);
    weg.arbeitsblattDrucken("editor-kreuzwort-arbeitsblatt.png");
}

namespace {

void texte(TZellentabelle *t, std::initializer_list<std::initializer_list<const char16_t *>> zeilen)
{
    // Rows are filled top to bottom and each row from column 0, so a shorter inner list leaves the
    // rest of its row untouched.
    int z = 0;
    for (const auto &zeile : zeilen) {
        int s = 0;
        for (const char16_t *text : zeile)
            t->Textfeld(z, s++)->insertPlainText(QString::fromUtf16(text));
        ++z;
    }
}

} // namespace

TEST(TForm1Editoren, ClusterUebungDurchDenEditor)
{
    Fenster f(nullptr);
    neuesDokument(f, dokCluster, QStringLiteral("Tiere ordnen"));
    // A plain 80 × 50 picture written to a file; its size is checked later on the card it fills.
    const QString vogel = f.dateien.filePath("vogel.png");
    QImage bild(80, 50, QImage::Format_RGBA8888);
    bild.fill(QColor(0x70, 0xA0, 0xF0));
    ASSERT_TRUE(bild.save(vogel));
    TKorbEditForm *e = f.form.KorbEditForm();
    bool gezeigt = false;
    imDialog(e, [&] {
        gezeigt = true;
        TZellentabelle *t = e->Tabelle();
        e->ZeilenFeld()->setValue(4);
        e->SpaltenFeld()->setValue(3);
        e->LinienCheck()->setChecked(true);
        // Only row 0 is switched to static text. Rows 1 and 2 keep their default kind, which the
        // check below expects to be karteAbfrageText.
        for (int s = 0; s < 3; ++s)
            t->Artwahl(0, s)->setCurrentIndex(karteText); // the headings
        texte(t, {{u"Säugetiere", u"Vögel", u"Fische"}, {u"Hund", u"Amsel", u"Forelle"}, {u"Pferd", u"Meise", u"Hai"}});
        // a picture card to sort among the birds
        t->Artwahl(3, 1)->setCurrentIndex(karteAbfrageBild);
        t->BildKnopf(3, 1)->click();
        // Queued before AusDatei, which asks for the picture's file name through the dialog
        // fixture.
        f.dialoge.Antworten = {vogel};
        e->Bildpanel()->AusDatei();
        e->Bildpanel()->KennungFeld()->setText("Vogel");
        foto(*e, "editor-cluster.png");
        e->OkKnopf()->click();
    });
    ASSERT_TRUE(f.form.KorbEditorOeffnen());
    ASSERT_TRUE(gezeigt);
    const HeaderDataTyp &k = f.s().Dok().Kopf;
    EXPECT_EQ(k.LueckenTabelleZeilen, 4);
    EXPECT_EQ(k.LueckenTabelleSpalten, 3);
    EXPECT_EQ(k.LueckenTabelleLinie, 1);
    EXPECT_EQ(k.LueckenTabelle[0][2].Text, "Fische");
    EXPECT_EQ(k.LueckenTabelle[0][2].Art, karteText);
    EXPECT_EQ(k.LueckenTabelle[2][0].Art, karteAbfrageText);
    EXPECT_EQ(k.LueckenTabelle[3][1].Bild.size(), QSize(80, 50));
    EXPECT_EQ(k.LueckenTabelle[3][1].BildKenn, "Vogel");
    EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), 1);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join('|').toStdString();

    Weg weg{f, f.dateien.filePath("Tiere ordnen.kal")};
    weg.speichernUndLesen();
    EXPECT_EQ(f.s().Dok().Kopf.LueckenTabelle[1][1].Text, "Amsel");
    EXPECT_EQ(f.s().Dok().Kopf.LueckenTabelle[3][1].Bild.size(), QSize(80, 50));
    foto(f.form, "editor-cluster-seite.png");
    // Rows 1 and 2 hold 6 text cards to sort, plus the picture card in row 3, which makes 7
    // queries.
    weg.uebenUndAbbrechen(7);
    weg.arbeitsblattDrucken("editor-cluster-arbeitsblatt.png");
}

TEST(TForm1Editoren, KreuzzuordnungDurchDenEditor)
{
    Fenster f(nullptr);
    neuesDokument(f, dokKreuzZuordnung, QStringLiteral("Länder und Hauptstädte"));
    TKreuzverbindungEditForm *e = f.form.KreuzverbindungEditForm();
    bool gezeigt = false;
    imDialog(e, [&] {
        gezeigt = true;
        TZellentabelle *t = e->Tabelle();
        e->ZeilenFeld()->setValue(4);
        // The editor starts with two columns for this document type.
        EXPECT_EQ(e->SpaltenFeld()->value(), 2);
        // the first row is the worked example: one cell made static, the row follows
        t->Artwahl(0, 0)->setCurrentIndex(karteText);
        // Making one cell of row 0 static also switched its neighbour in the same row.
        EXPECT_EQ(t->Artwahl(0, 1)->currentIndex(), karteText);
        texte(t, {{u"Frankreich", u"Paris"}, {u"Italien", u"Rom"}, {u"Spanien", u"Madrid"}, {u"Polen", u"Warschau"}});
        foto(*e, "editor-kreuzzuordnung.png");
        e->OkKnopf()->click();
    });
    ASSERT_TRUE(f.form.KreuzverbindungEditorOeffnen());
    ASSERT_TRUE(gezeigt);
    const HeaderDataTyp &k = f.s().Dok().Kopf;
    EXPECT_EQ(k.LueckenTabelleZeilen, 4);
    EXPECT_EQ(k.LueckenTabelle[0][1].Art, karteText);
    EXPECT_EQ(k.LueckenTabelle[3][1].Text, "Warschau");
    EXPECT_EQ(k.LueckenTabelle[3][1].Art, karteAbfrageText);
    EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), 1);
    // the other editor refuses a document that is not its type
    EXPECT_FALSE(f.form.KorbEditorOeffnen());

    Weg weg{f, f.dateien.filePath("Länder.kal")};
    weg.speichernUndLesen();
    EXPECT_EQ(f.s().Dok().Kopf.LueckenTabelle[2][0].Text, "Spanien");
    foto(f.form, "editor-kreuzzuordnung-seite.png");
    // Row 0 is the static example, so rows 1 to 3 give three pairs to connect.
    weg.uebenUndAbbrechen(3);
    weg.arbeitsblattDrucken("editor-kreuzzuordnung-arbeitsblatt.png");
}
