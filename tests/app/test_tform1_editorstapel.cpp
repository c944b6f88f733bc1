// Every one of the twelve kinds of "&Neues Dokument anlegen" made in its
// editor in the main window (scripted input), changed and confirmed: Ctrl+Z
// gives back the exact bytes of before (header, cards, gaps, letters and
// question pages), Ctrl+Y the exact bytes of after, and a title set in
// "Dokumenteigenschaften" afterwards stays through both. The document each
// editor made runs to its end with every answer right. And the editors'
// "Schriftart..." waits for "OK"; "OK" without a change changes nothing.

#include "Uebungsfenster.h"
#include "../exercise/Uebungstesthilfen.h"

#include "authoring/NeueDokumente.h"
#include "authoring/Objektaenderungen.h"
#include "authoring/TFragenEditForm.h"
#include "authoring/TKartenEditForm.h"
#include "authoring/TKreuzEditForm.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/TLueckFalschwoerterForm.h"
#include "authoring/TMultipleChoiceEditForm.h"
#include "authoring/TObjEditneuForm.h"
#include "authoring/TObjtransForm.h"
#include "authoring/TWoerterFindenEditForm.h"
#include "authoring/TZellentabelle.h"
#include "document/TDokEigenschaftenForm.h"
#include "document/TSchriftartForm.h"
#include "learnview/TextFlow.h"
#include "testhilfen/Fixtures.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A copy is passed to Geschrieben, so the live document is never handed to the writer; the bytes
// are the file form used for exact comparisons.
QByteArray bytes(const Dokument &dok)
{
    Dokument kopie = dok;
    return Geschrieben(kopie);
}

// Runs was as soon as the next modal dialog is open.
template <class F>
void imDialog(QObject *ziel, F was)
{
    // The single shot runs in the next modal dialog's loop, which the caller opens right after
    // this; with `ziel` as context, the call is dropped if `ziel` is gone.
    QTimer::singleShot(0, ziel, was);
}

// Types the text as keys: every character, Return for a line break.
void tasten(QWidget *w, const QString &text)
{
    // Each character is sent as the key event's text with Key_unknown, so letters such as ü or ä
    // arrive as typed text. "\n" becomes Return, which gives a line break in a multi-line memo.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void zelleTippen(QTableWidget *t, int zeile, int spalte, const QString &text)
{
    t->setCurrentCell(zeile, spalte);
    t->editItem(t->item(zeile, spalte));
    auto *feld = qobject_cast<QLineEdit *>(t->indexWidget(t->model()->index(zeile, spalte)));
    ASSERT_NE(feld, nullptr);
    feld->selectAll();
    // Same steps as typing into a cell elsewhere in this document, but the text goes through
    // tasten, one key event per character.
    tasten(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits in a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- the editors, each run once with a script and "OK" ----

bool lueckentext(Fenster &f, const QString &text, const QString &falschwoerter = {})
{
    TLueckEditForm *e = f.form.LueckEditForm();
    imDialog(e, [&f, e, text, falschwoerter] {
        // For a table, the text is split on "|", two cells per row: rows = (n+1)/2, and cell i
        // goes to row i/2, column i%2. "Hund|<<bellt>>|Katze|<<miaut>>" gives 4 cells in 2 rows,
        // with Katze at (1,0).
        if (e->UnterTyp() == subTabelle) {
            const QStringList zellen = text.split(QLatin1Char('|'));
            e->ZeilenBox()->setValue(int(zellen.size() + 1) / 2);
            for (int i = 0; i < zellen.size(); ++i)
                e->Tabelle()->Textfeld(i / 2, i % 2)->setPlainText(zellen[i]);
        } else {
            e->Memo1()->setPlainText(text);
        }
        if (!falschwoerter.isEmpty()) {
            // Queued before FalschwoerterClick opens the nested dialog, so it runs in that
            // dialog's loop; it fills the list and presses OK there, and only then does
            // FalschwoerterClick return.
            QTimer::singleShot(0, e, [e, falschwoerter] {
                e->FalschwoerterForm()->Memo()->setPlainText(falschwoerter);
                e->FalschwoerterForm()->OkKnopf()->click();
            });
            e->FalschwoerterClick();
        }
        // Pressed last, after any nested dialog has closed, so the editor's single "OK" takes in
        // all the changes.
        e->Knopf(QStringLiteral("OkBtn"))->click();
    });
    return f.form.LueckentextEditorOeffnen();
}

bool woerterFinden(Fenster &f, const QString &text)
{
    TWoerterFindenEditForm *e = f.form.WoerterFindenEditForm();
    imDialog(e, [e, text] {
        e->Memo1()->setPlainText(text);
        e->Knopf(QStringLiteral("OkBtn"))->click();
    });
    return f.form.WoerterFindenEditorOeffnen();
}

bool einzelfragen(Fenster &f, const QString &text)
{
    // The question editors take a driver function. It receives the editor, and the "OK" pressed in
    // it ends the editor, so FragenEditorOeffnen returns.
    f.form.FragenEditForm()->FahrerSetzen([text](TFragenEditForm &e) {
        e.Memo()->setPlainText(text);
        e.OkKnopf()->click();
    });
    return f.form.FragenEditorOeffnen();
}

// A new question at the end with its answers.
bool multipleChoice(Fenster &f, bool neueFrage, const QString &frage, const QString &antworten)
{
    f.form.MultipleChoiceEditForm()->FahrerSetzen([=](TMultipleChoiceEditForm &e) {
        // Without neueFrage, the text is typed into the question already shown; with it, a new
        // question is added first.
        if (neueFrage)
            e.Knopf("NeueFrageBtn")->click();
        tasten(e.FrageMemo(), frage);
        tasten(e.AntwortenMemo(), antworten);
        e.Knopf("OkBtn")->click();
    });
    return f.form.MultipleChoiceEditorOeffnen();
}

// Across from (x, y): the word; its clue.
bool kreuzwort(Fenster &f, int nummer, int x, int y, const QString &wort, const QString &hinweis)
{
    TKreuzEditForm *e = f.form.KreuzEditForm();
    imDialog(e, [=] {
        QTableWidget *g = e->Gitter();
        // The number cell goes just left of the word. kreuzwort(1, 2, 1, "HAUS") puts "#W1" at row
        // 1, column 1 and H…S in columns 2 to 5; the clue goes in row nummer−1 of the across
        // table.
        zelleTippen(g, y, x - 1, QStringLiteral("#W%1").arg(nummer));
        for (int i = 0; i < wort.size(); ++i)
            zelleTippen(g, y, x + i, wort.mid(i, 1));
        e->ReiterKnopf()->click();
        e->Reiter()->setCurrentIndex(1);
        zelleTippen(e->Tabelle(true), nummer - 1, 1, hinweis);
        e->Reiter()->setCurrentIndex(0);
        e->FensterKnopf()->click();
        e->OkKnopf()->click();
    });
    return f.form.KreuzwortEditorOeffnen();
}

// The cells row by row; a row of texts beginning with "!" is static.
bool kartentabelle(Fenster &f, TKartenEditForm &e, const std::vector<QStringList> &zeilen)
{
    imDialog(&e, [&e, zeilen] {
        TZellentabelle *t = e.Tabelle();
        // The row count is set first, so the cells of every row exist before they are filled.
        e.ZeilenFeld()->setValue(int(zeilen.size()));
        for (int z = 0; z < int(zeilen.size()); ++z)
            for (int s = 0; s < zeilen[size_t(z)].size(); ++s) {
                QString text = zeilen[size_t(z)][s];
                // A "!" prefix makes the cell static and is stripped: "!Säugetiere" becomes a
                // static "Säugetiere", and "!" alone becomes an empty static cell.
                const bool statisch = text.startsWith(QLatin1Char('!'));
                t->Artwahl(z, s)->setCurrentIndex(statisch ? karteText : karteAbfrageText);
                text.remove(0, statisch ? 1 : 0);
                t->Textfeld(z, s)->setPlainText(text);
            }
        e.OkKnopf()->click();
    });
    // Both card editors share this script; the document type picks which one the main window
    // opens.
    return e.DokTyp() == dokCluster ? f.form.KorbEditorOeffnen() : f.form.KreuzverbindungEditorOeffnen();
}

// The object editor: a query label, then (as the change) the label moved
// to the right by "Verschieben" → "nach rechts".
bool objekteditor(Fenster &f, bool verschieben)
{
    // The object editor is opened through the menu action and handled directly, without a queued
    // script.
    f.form.Aktion("ObjekteBearbeiten1")->trigger();
    TObjEditneuForm *e = f.form.Objekteditor();
    if (!e)
        return false;
    if (verschieben) {
        // Object 0 is the query label that the first run created; "nach rechts" moves it as the
        // change.
        e->AuswahlSetzen(0);
        e->Befehl("NachRechts1")->trigger();
    } else {
        e->NeuesObjekt(artAbfrageBeschriftung);
        e->BezMemo->setPlainText(QStringLiteral("Kronblatt"));
        // Uebernehmen applies the new label to the document before the editor is closed.
        e->Uebernehmen();
    }
    e->Befehl("Schliessen1")->trigger();
    return true;
}

// ---- answering every query right ----

void allesRichtig(Testlauf &t)
{
    Uebung &u = *t.u;
    const Dokument &dok = t.dok;
    auto objekteVon = [&](int typ) { return t.ObjekteVon(typ); };
    // At most 100 rounds; the loop stops as soon as the run reports its end. Each round answers
    // whatever is open, then waits.
    for (int runde = 0; runde < 100 && !t.ende.Erreicht; ++runde) {
        switch (dok.Kopf.DokTyp) {
        case dokEinzelfragen:
            // Einzelfragen: the answer of the current query's target is clicked.
            AntwortKlicken(u, u.AbfrageListe()[size_t(u.Daten().AktAbfrage)].Ziel);
            break;
        case dokMultipleChoice: {
            const int ziel = u.AbfrageListe()[size_t(u.Daten().AktAbfrage)].Ziel;
            // Multiple Choice: every mark with Cap "+" that belongs to the current question is
            // ticked, then the answer is checked.
            const int nummer = dok.Objekte[size_t(ziel)].FrageNummer;
            for (int k : objekteVon(objMCMarke))
                if (dok.Objekte[size_t(k)].FrageNummer == nummer && dok.Objekte[size_t(k)].Cap == "+")
                    Ankreuzen(u, k);
            Pruefen(u);
            break;
        }
        case dokCluster:
            // Cluster: each still pending card of these two object types goes into basket
            // KorbSpalte + 1.
            for (int typ : {41, 43})
                for (int k : objekteVon(typ))
                    if (t.Zustand(k) == abgAusstehend)
                        KarteInKorb(u, k, dok.Objekte[size_t(k)].KorbSpalte + 1);
            break;
        case dokKreuzZuordnung:
            // Cross matching: each connectable object that has a partner (PartnerIndex ≥ 0) is
            // connected to that partner.
            for (int k : objekteVon(51))
                if (t.Zustand(k) == abgVerbindbar && dok.Objekte[size_t(k)].PartnerIndex >= 0)
                    Verbinden(u, k, dok.Objekte[size_t(k)].PartnerIndex);
            break;
        case dokWoerterFinden:
            // Wörter finden: every word object is marked, then checked once.
            for (int k : objekteVon(objWortsucheWort))
                Markieren(u, k);
            Pruefen(u);
            break;
        default:
            // each target's own card onto it, or the answer typed into its field
            for (const AbfrageEintrag &e : std::vector<AbfrageEintrag>(u.AbfrageListe())) {
                if (t.ende.Erreicht || t.Zustand(e.Ziel) != abgAusstehend)
                    continue;
                if (t.Sichtbar(ElementArt::Karte, e.Ziel))
                    KarteAufZiel(u, e.Ziel, e.Ziel);
                else if (t.Sichtbar(ElementArt::Eingabefeld, e.Ziel))
                    Tippen(u, e.Ziel, FirstAlternative(dok.Objekte[size_t(e.Ziel)].Cap));
            }
            break;
        }
        t.Warten(3000);
    }
}

// ---- the table of the twelve kinds ----

struct Art
{
    // The name for SCOPED_TRACE, the kind passed to NeuesDokumentAnlegen, the first editor run
    // (erstellen) and a second run (aendern) that makes one change.
    const char *name;
    Neudokumentart art;
    std::function<bool(Fenster &)> erstellen;
    std::function<bool(Fenster &)> aendern;
};

std::vector<Art> zwoelfArten()
{
    // wald has three gaps, the first with two accepted spellings; waldMehr adds a fourth. ctest
    // has two C-test gaps.
    const QString wald = QStringLiteral("Im Wald leben <<Füchse|Fuechse>> und <<Rehe>>. Der <<Specht>> klopft.");
    const QString waldMehr = wald + QStringLiteral(" Die <<Eule>> ruft.");
    const QString ctest = QStringLiteral("Im Wald leben Füchse. Der Specht klo<<pft>> laut an Bäu<<me>>.");
    // The first test checks that this table has one entry for each kind Neudokumentarten() lists.
    return {
        {"Lückentext", {dokLueckentext, subLueckentext}, [=](Fenster &f) { return lueckentext(f, wald); },
         [=](Fenster &f) { return lueckentext(f, waldMehr); }},
        {"Einzelfragen", {dokEinzelfragen, subLueckentext},
         [](Fenster &f) { return einzelfragen(f, QStringLiteral("Hauptstadt von Frankreich? // Paris")); },
         [](Fenster &f) {
             return einzelfragen(f, QStringLiteral("Hauptstadt von Frankreich? // Paris\nHauptstadt von Italien? // Rom"));
         }},
        {"Multiple Choice", {dokMultipleChoice, subLueckentext},
         [](Fenster &f) { return multipleChoice(f, false, QStringLiteral("Welche sind Säugetiere?"), "Hund\n- Forelle"); },
         [](Fenster &f) { return multipleChoice(f, true, QStringLiteral("Was ist rot?"), "Tomate\n- Gurke"); }},
        {"Tabelle", {dokLueckentext, subTabelle},
         [](Fenster &f) { return lueckentext(f, QStringLiteral("Hund|<<bellt>>")); },
         [](Fenster &f) { return lueckentext(f, QStringLiteral("Hund|<<bellt>>|Katze|<<miaut>>")); }},
        {"Bildbeschriftung", {dokBildbeschriftung, subLueckentext}, [](Fenster &f) { return objekteditor(f, false); },
         [](Fenster &f) { return objekteditor(f, true); }},
        {"C-Test", {dokLueckentext, subCTest}, [=](Fenster &f) { return lueckentext(f, ctest); },
         [=](Fenster &f) { return lueckentext(f, ctest + QStringLiteral(" Die Eu<<le>> ruft.")); }},
        {"Lückentext mit Falschwörtern", {dokLueckentext, subLueckentextFalschwoerter},
         [=](Fenster &f) { return lueckentext(f, wald, QStringLiteral("Katzen")); },
         [=](Fenster &f) { return lueckentext(f, waldMehr, QStringLiteral("Katzen\nHunde")); }},
        {"C-Test mit Falschwörtern", {dokLueckentext, subCTestFalschwoerter},
         [=](Fenster &f) { return lueckentext(f, ctest, QStringLiteral("pfte")); },
         [=](Fenster &f) { return lueckentext(f, ctest + QStringLiteral(" Die Eu<<le>> ruft."), QStringLiteral("pfte")); }},
        {"Cluster", {dokCluster, subLueckentext},
         [](Fenster &f) {
             return kartentabelle(f, *f.form.KorbEditForm(), {{"!Säugetiere", "!Vögel"}, {"Hund", "Amsel"}});
         },
         [](Fenster &f) {
             return kartentabelle(f, *f.form.KorbEditForm(),
                                  {{"!Säugetiere", "!Vögel"}, {"Hund", "Amsel"}, {"Pferd", "Meise"}});
         }},
        {"Über-Kreuz-Zuordnung", {dokKreuzZuordnung, subLueckentext},
         [](Fenster &f) {
             return kartentabelle(f, *f.form.KreuzverbindungEditForm(),
                                  {{"!", "!Hauptstadt"}, {"Frankreich", "Paris"}, {"Italien", "Rom"}});
         },
         [](Fenster &f) {
             return kartentabelle(f, *f.form.KreuzverbindungEditForm(),
                                  {{"!", "!Hauptstadt"}, {"Frankreich", "Paris"}, {"Italien", "Rom"}, {"Polen", "Warschau"}});
         }},
        {"Kreuzworträtsel", {dokKreuzwortraetsel, subLueckentext},
         [](Fenster &f) { return kreuzwort(f, 1, 2, 1, QStringLiteral("HAUS"), QStringLiteral("Darin wohnt man")); },
         [](Fenster &f) { return kreuzwort(f, 2, 2, 4, QStringLiteral("BAUM"), QStringLiteral("Wächst im Wald")); }},
        {"Wörter finden", {dokWoerterFinden, subLueckentext},
         [](Fenster &f) { return woerterFinden(f, QStringLiteral("<b>Tiere im Wald</b>\nDer <<Fuchs>> schläft.")); },
         [](Fenster &f) {
             return woerterFinden(f, QStringLiteral("<b>Tiere im Wald</b>\nDer <<Fuchs>> schläft. Das <<Reh>> frisst."));
         }},
    };
}

// Opens the editor of the current document and leaves it with "OK" at once.
bool nurOk(Fenster &f)
{
    // The Lückentext subtypes all share one editor. Bildbeschriftung has no such editor and falls
    // to the default false; the test that uses this function skips that kind.
    switch (f.s().Dok().Kopf.DokTyp) {
    case dokLueckentext: {
        TLueckEditForm *e = f.form.LueckEditForm();
        imDialog(e, [e] { e->Knopf(QStringLiteral("OkBtn"))->click(); });
        return f.form.LueckentextEditorOeffnen();
    }
    case dokWoerterFinden: {
        TWoerterFindenEditForm *e = f.form.WoerterFindenEditForm();
        imDialog(e, [e] { e->Knopf(QStringLiteral("OkBtn"))->click(); });
        return f.form.WoerterFindenEditorOeffnen();
    }
    case dokEinzelfragen:
        f.form.FragenEditForm()->FahrerSetzen([](TFragenEditForm &e) { e.OkKnopf()->click(); });
        return f.form.FragenEditorOeffnen();
    case dokMultipleChoice:
        f.form.MultipleChoiceEditForm()->FahrerSetzen([](TMultipleChoiceEditForm &e) { e.Knopf("OkBtn")->click(); });
        return f.form.MultipleChoiceEditorOeffnen();
    case dokKreuzwortraetsel: {
        TKreuzEditForm *e = f.form.KreuzEditForm();
        imDialog(e, [e] { e->OkKnopf()->click(); });
        return f.form.KreuzwortEditorOeffnen();
    }
    case dokCluster: {
        TKartenEditForm *e = f.form.KorbEditForm();
        imDialog(e, [e] { e->OkKnopf()->click(); });
        return f.form.KorbEditorOeffnen();
    }
    case dokKreuzZuordnung: {
        TKartenEditForm *e = f.form.KreuzverbindungEditForm();
        imDialog(e, [e] { e->OkKnopf()->click(); });
        return f.form.KreuzverbindungEditorOeffnen();
    }
    default:
        return false;
    }
}

void titelSetzen(Fenster &f, const QString &titel)
{
    TDokEigenschaftenForm *form = f.form.EigenschaftenForm();
    // Queued before the action is triggered, because the action runs the properties dialog
    // modally.
    imDialog(form, [form, titel] {
        form->TitelEdit()->setText(titel);
        form->accept();
    });
    f.form.Aktion("Dokumenteigenschaften1")->trigger();
}

void rueckgaengig(Fenster &f)
{
    // Undo goes through the menu action, as Ctrl+Z does.
    f.form.Aktion("DokumentRueckgaengig1")->trigger();
}

void wiederherstellen(Fenster &f)
{
    f.form.Aktion("DokumentWiederherstellen1")->trigger();
}

} // namespace

TEST(TForm1Editorstapel, JedeArtRueckgaengigGenauUndEigenschaftenBleiben)
{
    ASSERT_EQ(zwoelfArten().size(), Neudokumentarten().size());
    for (const Art &a : zwoelfArten()) {
        SCOPED_TRACE(a.name);
        Fenster f(nullptr);
        ASSERT_TRUE(f.s().NeuesDokumentAnlegen(a.art));
        ASSERT_TRUE(a.erstellen(f));
        // vorher and schritte are taken after the first editor run, so the second run must add
        // exactly one step on top of them.
        const QByteArray vorher = bytes(f.s().Dok());
        const int schritte = f.s().Bearbeitung().Stapel().index();
        ASSERT_TRUE(a.aendern(f));
        const QByteArray nachher = bytes(f.s().Dok());
        // The change must alter the file bytes; otherwise the undo checks below would pass without
        // proving anything.
        ASSERT_NE(nachher, vorher);
        EXPECT_EQ(f.s().Bearbeitung().Stapel().index(), schritte + 1) << "one step";
        EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join(" | ").toStdString();

        // Undo must restore the exact bytes of before, and redo the exact bytes of after.
        rueckgaengig(f);
        EXPECT_EQ(bytes(f.s().Dok()), vorher);
        wiederherstellen(f);
        EXPECT_EQ(bytes(f.s().Dok()), nachher);

        // a title set afterwards stays through undo and redo of the editor's step
        titelSetzen(f, QStringLiteral("Neuer Titel"));
        ASSERT_EQ(f.s().Dok().Kopf.titel, "Neuer Titel");
        rueckgaengig(f);
        EXPECT_EQ(f.s().Dok().Kopf.titel, "Neuer Titel");
        // vorher was taken before any title was set. With the title cleared, the rest must match
        // it byte for byte, which shows that undo reverted only the editor's step.
        Dokument ohneTitel = f.s().Dok();
        ohneTitel.Kopf.titel.clear();
        EXPECT_EQ(bytes(ohneTitel), vorher);
        wiederherstellen(f);
        EXPECT_EQ(f.s().Dok().Kopf.titel, "Neuer Titel");
        const QString pfad = f.dateien.filePath(QStringLiteral("dok.kal"));
        f.dialoge.Antworten = {pfad};
        // Saving and reading the file back with separate document services shows that the title
        // also reaches the file.
        ASSERT_TRUE(f.s().SpeichernUnter());
        Dokument gelesen;
        SkriptMeldungen m;
        EinfacheDokumentDienste dienste(m);
        ASSERT_TRUE(DokumentLesen(gelesen, dienste, pfad, false));
        EXPECT_EQ(gelesen.Kopf.titel, "Neuer Titel");
    }
}

TEST(TForm1Editorstapel, JedeArtLaeuftMitAllenAntwortenRichtigBisZumEnde)
{
    // The folder outlives each window, so a saved file is still there for the run.
    QTemporaryDir ordner;
    for (const Art &a : zwoelfArten()) {
        SCOPED_TRACE(a.name);
        QString pfad;
        {
            Fenster f(nullptr);
            ASSERT_TRUE(f.s().NeuesDokumentAnlegen(a.art));
            ASSERT_TRUE(a.erstellen(f));
            ASSERT_TRUE(a.aendern(f));
            pfad = ordner.filePath(QString::fromUtf8(a.name) + ".kal");
            f.dialoge.Antworten = {pfad};
            ASSERT_TRUE(f.s().SpeichernUnter());
        }
        Testlauf t(Beispiel(pfad));
        ASSERT_TRUE(t.Starten(Einst()));
        // At the start, some positions must be open, so that reaching the end proves the answers
        // did something.
        EXPECT_GT(t.u->Daten().OffenePositionen, 0);
        allesRichtig(t);
        ASSERT_TRUE(t.ende.Erreicht) << t.Ablaufzeilen().join('\n').toStdString() << " offen "
                                     << t.u->Daten().OffenePositionen << " Abfragen " << t.u->AbfrageListe().size();
        // The end must come with nothing open, nothing wrong and mark 1.
        EXPECT_EQ(t.ende.Daten.OffenePositionen, 0);
        EXPECT_EQ(t.ende.Daten.FalschText.toDouble(), 0.0) << t.Ablaufzeilen().join('\n').toStdString();
        EXPECT_EQ(t.ende.Daten.Note, 1);
    }
}

// "Schriftart..." in the crossword, question, cluster and cross-matching
// editors: "Abbrechen" with "Ja" leaves the document font, "OK" sets it.
TEST(TForm1Editorstapel, SchriftartErstMitOk)
{
    const struct
    {
        const char *name;
        Neudokumentart art;
        std::function<QDialog *(Fenster &)> editor;
        std::function<QPushButton *(QDialog *)> knopf, ok, abbrechen;
        std::function<bool(Fenster &)> oeffnen;
    } faelle[] = {
        {"Kreuzworträtsel", {dokKreuzwortraetsel, 0}, [](Fenster &f) -> QDialog * { return f.form.KreuzEditForm(); },
         [](QDialog *d) { return static_cast<TKreuzEditForm *>(d)->SchriftartKnopf(); },
         [](QDialog *d) { return static_cast<TKreuzEditForm *>(d)->OkKnopf(); },
         [](QDialog *d) { return static_cast<TKreuzEditForm *>(d)->AbbrechenKnopf(); },
         [](Fenster &f) { return f.form.KreuzwortEditorOeffnen(); }},
        {"Cluster", {dokCluster, 0}, [](Fenster &f) -> QDialog * { return f.form.KorbEditForm(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->SchriftartKnopf(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->OkKnopf(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->AbbrechenKnopf(); },
         [](Fenster &f) { return f.form.KorbEditorOeffnen(); }},
        {"Über-Kreuz-Zuordnung", {dokKreuzZuordnung, 0},
         [](Fenster &f) -> QDialog * { return f.form.KreuzverbindungEditForm(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->SchriftartKnopf(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->OkKnopf(); },
         [](QDialog *d) { return static_cast<TKartenEditForm *>(d)->AbbrechenKnopf(); },
         [](Fenster &f) { return f.form.KreuzverbindungEditorOeffnen(); }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Fenster f(nullptr);
        ASSERT_TRUE(f.s().NeuesDokumentAnlegen(fall.art));
        const QString vorher = f.s().Schriftart();
        TSchriftartForm *schrift = f.form.SchriftartForm();
        QString gewaehlt;
        // The same window is used for both: first cancel (nothing may change), then "OK" (the font
        // is set).
        for (bool ok : {false, true}) {
            QDialog *e = fall.editor(f);
            // The outer script runs in the editor's loop. It queues the inner one before clicking
            // the font button, so the inner one runs in the font dialog's loop.
            imDialog(e, [&, e, ok] {
                imDialog(schrift, [&] {
                    // The font picked always differs from the current one: if the current font is
                    // at index 0, index 1 is picked; otherwise index 0. With the current font at
                    // index 2, index 0 is picked.
                    const int i = schrift->Liste()->findText(vorher) == 0 ? 1 : 0;
                    schrift->Liste()->setCurrentIndex(i);
                    gewaehlt = schrift->Liste()->itemText(i);
                    schrift->accept();
                });
                fall.knopf(e)->click();
                if (ok) {
                    fall.ok(e)->click();
                } else {
                    f.meldungen.AntwortVormerken(Antwort::Ja);
                    fall.abbrechen(e)->click();
                }
            });
            EXPECT_EQ(fall.oeffnen(f), ok);
            EXPECT_EQ(f.s().Schriftart(), ok ? gewaehlt : vorher);
            // The document counts as changed only after "OK"; cancelling with "Ja" leaves it
            // unchanged.
            EXPECT_EQ(f.s().Dok().Kopf.Geaendert, ok);
        }
    }
    // the two question editors run with a driver
    for (int typ : {dokEinzelfragen, dokMultipleChoice}) {
        SCOPED_TRACE(typ);
        Fenster f(nullptr);
        ASSERT_TRUE(f.s().NeuesDokumentAnlegen({typ, 0}));
        const QString vorher = f.s().Schriftart();
        TSchriftartForm *schrift = f.form.SchriftartForm();
        for (bool ok : {false, true}) {
            // One script serves both question editors, since each passes in its own font, OK and
            // cancel buttons.
            auto fahrer = [&, ok](QDialog &e, QPushButton *knopf, QPushButton *okKnopf, QPushButton *abbrechen) {
                imDialog(schrift, [&] {
                    schrift->Liste()->setCurrentIndex(schrift->Liste()->findText(vorher) == 0 ? 1 : 0);
                    schrift->accept();
                });
                knopf->click();
                if (ok) {
                    okKnopf->click();
                } else {
                    f.meldungen.AntwortVormerken(Antwort::Ja);
                    abbrechen->click();
                }
                (void)e;
            };
            bool geoeffnet;
            if (typ == dokEinzelfragen) {
                f.form.FragenEditForm()->FahrerSetzen([&](TFragenEditForm &e) {
                    fahrer(e, e.Knopf("SchriftartBtn"), e.OkKnopf(), e.Knopf("AbbrechenBtn"));
                });
                geoeffnet = f.form.FragenEditorOeffnen();
            } else {
                f.form.MultipleChoiceEditForm()->FahrerSetzen([&](TMultipleChoiceEditForm &e) {
                    fahrer(e, e.Knopf("SchriftartBtn"), e.Knopf("OkBtn"), e.Knopf("AbbrechenBtn"));
                });
                geoeffnet = f.form.MultipleChoiceEditorOeffnen();
            }
            EXPECT_EQ(geoeffnet, ok);
            // Only the text of the driver here does not record the chosen font, so the check is
            // just whether the font changed.
            EXPECT_EQ(f.s().Schriftart() != vorher, ok);
        }
    }
}

// "OK" without a change: no undo step, the document stays unchanged.
TEST(TForm1Editorstapel, OkOhneAenderungAendertNichts)
{
    for (const Art &a : zwoelfArten()) {
        if (a.art.DokTyp == dokBildbeschriftung)
            continue; // no "OK": every change is a step of its own
        SCOPED_TRACE(a.name);
        Fenster f(nullptr);
        ASSERT_TRUE(f.s().NeuesDokumentAnlegen(a.art));
        ASSERT_TRUE(a.erstellen(f));
        ASSERT_TRUE(a.aendern(f));
        // Saving first clears Geaendert, so the state after nurOk can be compared with a clean
        // saved state.
        f.dialoge.Antworten = {f.dateien.filePath(QStringLiteral("dok.kal"))};
        ASSERT_TRUE(f.s().SpeichernUnter());
        ASSERT_FALSE(f.s().Dok().Kopf.Geaendert);
        const int schritte = f.s().Bearbeitung().Stapel().count();
        const QByteArray vorher = bytes(f.s().Dok());
        const Dokument alt = f.s().Dok();
        ASSERT_TRUE(nurOk(f));
        // The comparison lists what differs between the old and the new document. On failure, the
        // message names the changed header fields and the object counts.
        const Seitenaenderung a2(alt, f.s().Dok());
        EXPECT_TRUE(a2.Leer()) << a2.Kopffelder().join(' ').toStdString() << " objects "
                               << alt.Objekte.size() << " -> " << f.s().Dok().Objekte.size();
        EXPECT_FALSE(f.s().Dok().Kopf.Geaendert);
        EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), schritte);
        EXPECT_EQ(bytes(f.s().Dok()), vorher);
    }
}

// Scaled by 2 the labels would leave the page: refused with a word, and
// the page stays as it was; by 0.5 and back by 2 they stand where they stood.
TEST(TForm1Editorstapel, TransformierenHinUndZurueck)
{
    Fenster f(nullptr);
    ASSERT_TRUE(f.s().NeuesDokumentAnlegen({dokBildbeschriftung, 0}));
    ASSERT_TRUE(objekteditor(f, false));
    Dokument &dok = f.s().Dok();
    // Object 0 is the label from objekteditor. Its K and S coordinates are set to 0.7 and 0.4
    // through ObjektAendern, so the document changes through the normal editing path.
    ObjDataTyp o = dok.Objekte[0];
    o.Kx = o.Sx = 0.7;
    o.Ky = o.Sy = 0.4;
    ObjektAendern(f.s().Bearbeitung(), 0, o);
    const QByteArray vorher = bytes(dok);
    TObjtransForm *t = f.form.ObjtransForm();
    ASSERT_NE(t, nullptr);
    // Both factors get the same value; the dialog is scripted before the action opens it.
    auto transformieren = [&](double faktor) {
        imDialog(t, [t, faktor] {
            t->findChild<QDoubleSpinBox *>(QStringLiteral("FakXEdit"))->setValue(faktor);
            t->findChild<QDoubleSpinBox *>(QStringLiteral("FakYEdit"))->setValue(faktor);
            t->accept();
        });
        f.form.Aktion("ObjekteTransformieren1")->trigger();
    };
    // Factor 2 would give 0.7 → 1.4 and 0.4 → 0.8; the whole transformation is refused, so the
    // bytes stay equal to vorher.
    transformieren(2.0);
    EXPECT_EQ(bytes(dok), vorher);
    ASSERT_FALSE(f.meldungen.Texte().isEmpty());
    EXPECT_EQ(f.meldungen.Texte().last(), QString::fromUtf8(kTransformationAusserhalb));
    transformieren(0.5);
    // Factor 0.5 gives 0.7 → 0.35 and 0.4 → 0.2, which are compared to within a few units of the
    // last place.
    EXPECT_DOUBLE_EQ(dok.Objekte[0].Kx, 0.35);
    EXPECT_DOUBLE_EQ(dok.Objekte[0].Ky, 0.2);
    transformieren(2.0);
    // Scaling back by 2 restores 0.7 and 0.4. A tolerance of 1e-12 allows for rounding through the
    // two scalings.
    EXPECT_NEAR(dok.Objekte[0].Kx, 0.7, 1e-12);
    EXPECT_NEAR(dok.Objekte[0].Sx, 0.7, 1e-12);
    EXPECT_NEAR(dok.Objekte[0].Ky, 0.4, 1e-12);
    EXPECT_NEAR(dok.Objekte[0].Sy, 0.4, 1e-12);
}
