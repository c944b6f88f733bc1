// Documents made through the real cloze and word-search editors of the main
// window (scripted input): each subtype of the cloze and a word search is
// edited, saved, read back and run as an exercise with its gaps and cards.

#include "Uebungsfenster.h"

#include "authoring/TAutoCTestForm.h"
#include "authoring/TBildeinstellungen.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/TLueckFalschwoerterForm.h"
#include "authoring/TWoerterFindenEditForm.h"
#include "authoring/TZellentabelle.h"
#include "document/DokumentDateien.h"
#include "learnview/TextLayouts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A new document of the type with the model's defaults on a white page, as a file.
QString NeueDatei(const QTemporaryDir &tmp, const QString &name, int dokTyp, int unterTyp)
{
    // The path is returned even when writing fails; the EXPECT only records the failure together
    // with the messages collected while writing.
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokTyp;
    dok.Kopf.DokUnterTyp = unterTyp;
    dok.Kopf.EinrueckRand = StandardEinrueckRand(dokTyp);
    // The base picture is the page the editors lay their text on: 870 by 620 pixels, filled white.
    dok.Basisbild = QImage(870, 620, QImage::Format_RGBA8888);
    dok.Basisbild.fill(Qt::white);
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    const QString pfad = tmp.filePath(name);
    EXPECT_TRUE(DokumentSchreiben(dok, dienste, pfad, false)) << m.Texte().join('\n').toStdString();
    return pfad;
}

void Oeffnen(Fenster &f, const QString &pfad)
{
    // The path is queued before the click, so the scripted file dialog has its answer ready when
    // Oeffnen1Click asks for a file. The assert proves that the document now open is that file.
    f.dialoge.Antworten.push_back(pfad);
    f.form.Oeffnen1Click();
    ASSERT_EQ(f.s().Dok().Kopf.Dateiname, pfad);
}

// Captions are trimmed and sorted, so comparisons depend neither on the order of the objects nor
// on spaces around a word. For example, gaps made for "Westen" and then "Osten" come back as
// {"Osten", "Westen"}.
QStringList Captions(const Dokument &dok, int typ)
{
    QStringList l;
    for (const ObjDataTyp &o : dok.Objekte)
        if (o.Typ == typ)
            l << o.Cap.trimmed();
    l.sort();
    return l;
}

// Edits the current document in the cloze editor: skript fills it, OK.
bool LueckentextBearbeiten(Fenster &f, const std::function<void(TLueckEditForm &)> &skript, const char *foto_ = nullptr)
{
    TLueckEditForm *e = f.form.LueckEditForm();
    // The script is queued before the editor opens and runs once the event loop turns while the
    // editor is up. It ends with OK, and LueckentextEditorOeffnen returns its result only after
    // that. The captures by reference stay valid because this function does not return before
    // then.
    QTimer::singleShot(0, e, [&, e] {
        skript(*e);
        if (foto_)
            foto(*e, foto_);
        e->Knopf(QStringLiteral("OkBtn"))->click();
    });
    return f.form.LueckentextEditorOeffnen();
}

// Saves, reads the file back and checks what the file holds; then starts the exercise.
void SpeichernLesenUeben(Fenster &f, const QString &pfad, int gapTyp, const QStringList &luecken,
                         const QStringList &falschwoerter)
{
    // The document is saved, closed and opened again, so the captions compared below come from the
    // file rather than from the document still in memory.
    f.s().Speichern();
    EXPECT_FALSE(f.s().Dok().Kopf.Geaendert);
    f.form.Schliessen1Click();
    Oeffnen(f, pfad);
    EXPECT_EQ(Captions(f.s().Dok(), gapTyp), luecken);
    EXPECT_EQ(Captions(f.s().Dok(), objFalschwort), falschwoerter);
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
}

} // namespace

TEST(TForm1Lueckentext, FliesstextUndCTestMitFalschwoertern)
{
    QTemporaryDir tmp;
    {
        Fenster f(nullptr);
        const QString pfad = NeueDatei(tmp, "lueckentext.kal", dokLueckentext, subLueckentext);
        Oeffnen(f, pfad);
        ASSERT_TRUE(LueckentextBearbeiten(
            f,
            [](TLueckEditForm &e) {
                QPlainTextEdit *m = e.Memo1();
                m->setPlainText(QStringLiteral("Die Sonne geht im Osten auf.\nSie geht im Westen unter."));
                QTextCursor c = m->textCursor();
                // The selection runs from the start of "Osten" over its 5 letters.
                // LueckeSetzenClick turns it into a gap, which the expected text below shows as
                // <<Osten>>. "Westen" then needs 6 letters.
                const int von = int(m->toPlainText().indexOf("Osten"));
                c.setPosition(von);
                c.setPosition(von + 5, QTextCursor::KeepAnchor);
                m->setTextCursor(c);
                e.LueckeSetzenClick();
                const int w = int(m->toPlainText().indexOf("Westen"));
                c.setPosition(w);
                c.setPosition(w + 6, QTextCursor::KeepAnchor);
                m->setTextCursor(c);
                e.LueckeSetzenClick();
            },
            "tform1-lueckentext-editor.png"));
        // The editor's "\n" is stored as "\r\n" in the document header.
        EXPECT_EQ(f.s().Dok().Kopf.lueckentext,
                  QStringLiteral("Die Sonne geht im <<Osten>> auf.\r\nSie geht im <<Westen>> unter."));
        EXPECT_TRUE(f.s().Dok().Kopf.Geaendert);
        // the gaps exist at once, and one undo step takes text and gaps back
        EXPECT_EQ(Captions(f.s().Dok(), objAbfrageLuecke), QStringList({"Osten", "Westen"}));
        // A single undo step removes both the text and the two gap objects, and redo brings both
        // back.
        f.s().Bearbeitung().Rueckgaengig();
        EXPECT_TRUE(f.s().Dok().Kopf.lueckentext.isEmpty());
        EXPECT_TRUE(Captions(f.s().Dok(), objAbfrageLuecke).isEmpty());
        f.s().Bearbeitung().Wiederherstellen();
        EXPECT_EQ(Captions(f.s().Dok(), objAbfrageLuecke), QStringList({"Osten", "Westen"}));
        SpeichernLesenUeben(f, pfad, objAbfrageLuecke, {"Osten", "Westen"}, {});
        foto(f.form, "tform1-lueckentext-uebung.png");
    }
    {
        Fenster f(nullptr);
        const QString pfad = NeueDatei(tmp, "ctest.kal", dokLueckentext, subCTestFalschwoerter);
        Oeffnen(f, pfad);
        ASSERT_TRUE(LueckentextBearbeiten(
            f,
            [](TLueckEditForm &e) {
                e.Memo1()->setPlainText(QStringLiteral("Die Sonne geht im Osten auf. Sie geht im Westen unter."));
                // Each dialog's OK click is queued just before the click that opens that dialog,
                // so it runs inside the dialog's own loop. AutoCTestClick makes the gaps;
                // FalschwoerterClick takes the wrong words.
                QTimer::singleShot(0, &e, [&e] { e.AutoCTestForm()->OkKnopf()->click(); });
                e.AutoCTestClick();
                QTimer::singleShot(0, &e, [&e] {
                    e.FalschwoerterForm()->Memo()->setPlainText(QStringLiteral("ten\nso"));
                    e.FalschwoerterForm()->OkKnopf()->click();
                });
                e.FalschwoerterClick();
            },
            "tform1-ctest-editor.png"));
        // In this text the automatic C-test leaves "Osten" whole and gaps the second halves of
        // "geht" and "Westen".
        EXPECT_EQ(f.s().Dok().Kopf.lueckentext,
                  QStringLiteral("Die Sonne geht im Osten auf. Sie ge<<ht>> im Wes<<ten>> unter."));
        // The wrong words "ten\nso" are stored with "\r\n". Below, their captions sort to {"so",
        // "ten"}.
        EXPECT_EQ(f.s().Dok().Kopf.fragentext, QStringLiteral("ten\r\nso"));
        SpeichernLesenUeben(f, pfad, objAbfrageLuecke, {"ht", "ten"}, {"so", "ten"});
        foto(f.form, "tform1-ctest-uebung.png");
    }
}

TEST(TForm1Lueckentext, JederUnterTypUndTabelleMitBild)
{
    QTemporaryDir tmp;
    // C-test and cloze with wrong words, each through its editor
    for (int unterTyp : {subCTest, subLueckentextFalschwoerter}) {
        SCOPED_TRACE(unterTyp);
        Fenster f(nullptr);
        const QString pfad = NeueDatei(tmp, QStringLiteral("u%1.kal").arg(unterTyp), dokLueckentext, unterTyp);
        Oeffnen(f, pfad);
        ASSERT_TRUE(LueckentextBearbeiten(f, [unterTyp](TLueckEditForm &e) {
            EXPECT_EQ(e.UnterTyp(), unterTyp);
            e.Memo1()->setPlainText(QStringLiteral("Ein Satz. Der Hund bellt laut."));
            // Period 2 gaps every second word from the first. In "Ein Satz. Der Hund bellt laut."
            // those are words 1, 3 and 5: Ein, Der and bellt. Sorted, "bellt" comes last because
            // capitals sort before small letters.
            WortmusterOptionen o;
            o.Periode = 2;
            e.WortmusterAnwenden(o, false);
            if (unterTyp == subLueckentextFalschwoerter) {
                QTimer::singleShot(0, &e, [&e] {
                    e.FalschwoerterForm()->Memo()->setPlainText(QStringLiteral("Katze"));
                    e.FalschwoerterForm()->OkKnopf()->click();
                });
                e.FalschwoerterClick();
            }
        }));
        // Only the subtype with wrong words should have a wrong-word object after the file is read
        // back.
        const QStringList falsch = unterTyp == subLueckentextFalschwoerter ? QStringList{"Katze"} : QStringList{};
        SpeichernLesenUeben(f, pfad, objAbfrageLuecke, {"Der", "Ein", "bellt"}, falsch);
    }
    // the table with a picture cell, a text cell with a gap and a query text
    Fenster f(nullptr);
    const QString pfad = NeueDatei(tmp, "tabelle.kal", dokLueckentext, subTabelle);
    Oeffnen(f, pfad);
    const QString png = tmp.filePath("kreis.png");
    QImage bild(64, 64, QImage::Format_RGBA8888);
    bild.fill(Qt::white);
    // The test draws a red disc on white, with a squared radius under 600 around the centre (32,
    // 32). Its path is queued for the file dialog that AusDatei opens.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 600)
                bild.setPixelColor(x, y, QColor(200, 0, 0));
    ASSERT_TRUE(bild.save(png));
    f.dialoge.Antworten.push_back(png);
    ASSERT_TRUE(LueckentextBearbeiten(
        f,
        [](TLueckEditForm &e) {
            EXPECT_TRUE(e.TabellenTeil()->isVisible());
            // Cell (0, 0) becomes a picture query before its picture button is clicked. The
            // picture and its identifier "kreis" are then set through the picture panel.
            e.Tabelle()->Artwahl(0, 0)->setCurrentIndex(zelleAbfrageBild);
            e.Tabelle()->BildKnopf(0, 0)->click();
            e.Bildpanel()->AusDatei();
            e.Bildpanel()->KennungFeld()->setText(QStringLiteral("kreis"));
            QPlainTextEdit *zelle = e.Tabelle()->Textfeld(0, 1);
            zelle->setPlainText(QStringLiteral("Das ist ein Kreis."));
            // The cell is made current first, so LueckeSetzenClick acts on cell (0, 1) rather than
            // on the main memo.
            e.Tabelle()->AktuelleZelleSetzen(0, 1);
            QTextCursor c = zelle->textCursor();
            // Offsets 12 to 18 in "Das ist ein Kreis." cover "Kreis" and the full stop. The
            // expected cell text still has the stop outside the gap: "Das ist ein <<Kreis>>.".
            c.setPosition(12);
            c.setPosition(18, QTextCursor::KeepAnchor);
            zelle->setTextCursor(c);
            e.LueckeSetzenClick();
            e.ZeilenBox()->setValue(2);
        },
        "tform1-tabelle-editor.png"));
    const HeaderDataTyp &k = f.s().Dok().Kopf;
    EXPECT_EQ(k.LueckenTabelle[0][1].Text, QStringLiteral("Das ist ein <<Kreis>>."));
    EXPECT_EQ(k.LueckenTabelle[0][0].Art, zelleAbfrageBild);
    EXPECT_EQ(k.LueckenTabelleZeilen, 2);
    SpeichernLesenUeben(f, pfad, objAbfrageLuecke, {"Kreis"}, {});
    const Dokument &dok = f.s().Dok();
    const auto bildzelle = std::find_if(dok.Objekte.begin(), dok.Objekte.end(),
                                        [](const ObjDataTyp &o) { return o.Typ == 30 + zelleAbfrageBild; });
    ASSERT_NE(bildzelle, dok.Objekte.end());
    EXPECT_FALSE(bildzelle->Bild.isNull());
    EXPECT_EQ(bildzelle->BildKenn, QStringLiteral("kreis"));
    EXPECT_EQ(dok.Kopf.LueckenTabelle[0][0].Bild.size(), QSize(64, 64));
    foto(f.form, "tform1-tabelle-uebung.png");
}

TEST(TForm1Lueckentext, WoerterFindenDurchDenEditor)
{
    QTemporaryDir tmp;
    Fenster f(nullptr);
    const QString pfad = NeueDatei(tmp, "woerter.kal", dokWoerterFinden, 0);
    Oeffnen(f, pfad);
    // a cloze editor for a word search is refused
    EXPECT_FALSE(f.form.LueckentextEditorOeffnen());
    TWoerterFindenEditForm *e = f.form.WoerterFindenEditForm();
    QTimer::singleShot(0, e, [e] {
        // Words in <<...>> are the words to find. With "AlleUebrigenRadio" checked, every other
        // word becomes a trap, including the one in [[...]]. So the traps are Der, die, läuft,
        // schnell and über.
        e->Memo1()->setPlainText(QStringLiteral("Der <<Hund>> läuft [[schnell]] über die <<Wiese>>."));
        EXPECT_TRUE(e->AlleUebrigenRadio()->isChecked());
        foto(*e, "tform1-woerterfinden-editor.png");
        e->Knopf(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(f.form.WoerterFindenEditorOeffnen());
    f.s().Speichern();
    f.form.Schliessen1Click();
    Oeffnen(f, pfad);
    EXPECT_EQ(Captions(f.s().Dok(), objWortsucheWort), QStringList({"Hund", "Wiese"}));
    EXPECT_EQ(Captions(f.s().Dok(), objWortsucheFalle), QStringList({"Der", "die", "läuft", "schnell", "über"}));
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    foto(f.form, "tform1-woerterfinden-uebung.png");
}

// A text the page can only hold in small type is set anyway, and the author
// is told at OK that it is hard to read, in the cloze and the word-search
// editor; a text that fits says nothing.
TEST(TForm1Lueckentext, ZuLangerTextWirdGemeldet)
{
    QTemporaryDir tmp;
    Fenster f(nullptr);
    auto warnungen = [&] {
        int n = 0;
        // Only the part of kTextZuKlein before its "%1" is compared, so a warning counts whatever
        // number was filled in.
        const QString anfang = QString::fromUtf8(kTextZuKlein).section(QStringLiteral("%1"), 0, 0);
        for (const GezeigteMeldung &m : f.meldungen.Gezeigt())
            n += m.Art == MeldungArt::Warnung && m.Text.startsWith(anfang) ? 1 : 0;
        return n;
    };
    QString lang;
    // There are 150 copies of the sentence, each with one <<Tal>> gap, which makes the 150 gaps
    // and cards checked below.
    for (int i = 0; i < 150; ++i)
        lang += QStringLiteral("Der Fluss fließt ruhig durch das <<Tal>> und weiter bis zum Meer. ");

    Oeffnen(f, NeueDatei(tmp, "woerter.kal", dokWoerterFinden, 0));
    TWoerterFindenEditForm *w = f.form.WoerterFindenEditForm();
    QTimer::singleShot(0, w, [&] {
        w->Memo1()->setPlainText(lang);
        w->Knopf(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(f.form.WoerterFindenEditorOeffnen());
    // The word search warns once at OK and shows the text below the readable size.
    EXPECT_EQ(warnungen(), 1);
    EXPECT_LT(TextgroesseProzent(f.s().Ansicht()), kLesbarAbProzent);
    f.form.Schliessen1Click();

    Oeffnen(f, NeueDatei(tmp, "lang.kal", dokLueckentext, subLueckentext));
    ASSERT_TRUE(LueckentextBearbeiten(
        f, [](TLueckEditForm &e) { e.Memo1()->setPlainText(QStringLiteral("Ein <<kurzer>> Satz.")); }));
    // The short text fits, so the count stays at 1 and the size is 100 percent. The long text in
    // the cloze editor raises the count to 2.
    EXPECT_EQ(warnungen(), 1);
    EXPECT_EQ(TextgroesseProzent(f.s().Ansicht()), 100);
    ASSERT_TRUE(LueckentextBearbeiten(f, [&](TLueckEditForm &e) { e.Memo1()->setPlainText(lang); }));
    EXPECT_EQ(warnungen(), 2);
    EXPECT_EQ(Captions(f.s().Dok(), objAbfrageLuecke).size(), 150);

    // the 150 cards of the run stand in piles inside the panel at every size of the window
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    // At each of the four window sizes, every one of the 150 visible cards must lie wholly inside
    // the panel's rectangle.
    for (const QSize groesse : {QSize(1024, 740), QSize(800, 560), QSize(640, 420), QSize(1280, 960)}) {
        SCOPED_TRACE(groesse.width());
        f.form.resize(groesse);
        QCoreApplication::processEvents();
        const std::vector<const UebElement *> karten = sichtbare(f.u(), ElementArt::Karte);
        ASSERT_EQ(karten.size(), 150u);
        foto(f.form, ("tform1-stapel-" + std::to_string(groesse.width()) + ".png").c_str());
        for (const UebElement *k : karten)
            EXPECT_TRUE(f.pan()->rect().contains(k->Rechteck))
                << k->Rechteck.x() << "," << k->Rechteck.y() << " in " << f.pan()->width() << "x" << f.pan()->height();
    }
}
