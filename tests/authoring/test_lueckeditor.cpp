// The cloze editor and the word-search editor driven from the test: the
// subtypes' visible parts, the gap key and buttons, the generators through
// their dialogs, the wrong words, the table with a picture cell, the
// discard question. KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of every
// subtype and dialog.

#include "authoring/TAutoCTestForm.h"
#include "authoring/TAutoLueckeForm.h"
#include "authoring/TBildeinstellungen.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/TLueckFalschwoerterForm.h"
#include "authoring/TWoerterFindenEditForm.h"
#include "authoring/TZellentabelle.h"
#include "document/PngBild.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Saves a picture of the widget only when KALUMO_BILDSCHIRMFOTOS names a folder; otherwise it
// returns at once. processEvents lets pending layout and painting finish before grab(), so the
// picture shows the state the test just set.
void foto(QWidget &w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        return;
    QCoreApplication::processEvents();
    w.grab().save(QDir(ordner).filePath(name));
}

// Starts from NeuesDokument, then sets the cloze type, the given subtype and the cloze type's
// standard margins.
Dokument Lueckendokument(int unterTyp)
{
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokLueckentext;
    dok.Kopf.DokUnterTyp = unterTyp;
    dok.Kopf.EinrueckRand = StandardEinrueckRand(dokLueckentext);
    return dok;
}

// Selects the first occurrence of teil. The anchor stays at its start and KeepAnchor moves the
// position to its end. A failed ASSERT_GE records the failure and returns from this helper only,
// not from the calling test.
void auswaehlen(QPlainTextEdit *feld, const QString &teil)
{
    const int von = int(feld->toPlainText().indexOf(teil));
    ASSERT_GE(von, 0) << teil.toStdString();
    QTextCursor c = feld->textCursor();
    c.setPosition(von);
    c.setPosition(von + int(teil.size()), QTextCursor::KeepAnchor);
    feld->setTextCursor(c);
}

// Bundles the scripted message, file-dialog and colour doubles with the form. Members are built in
// declaration order, so meldungen exists before form, which receives it in its initializer.
struct Editor
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptFarbwahl farben;
    TLueckEditForm form{meldungen};

    // Attaches the file-dialog and colour doubles before Fuellen, then shows the form. It waits
    // until the window is active, because focus and the F4 shortcut need an active window.
    explicit Editor(int unterTyp, const QString &text = {})
    {
        form.DateidialogeSetzen(&dialoge);
        form.FarbwahlSetzen(&farben);
        Dokument dok = Lueckendokument(unterTyp);
        dok.Kopf.lueckentext = text;
        form.Fuellen(dok, QStringLiteral("Arial"));
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

// For each subtype, checks the window title, which of text field, table and gallery button is
// visible, and whether the wrong-words button appears. It then saves a picture of the subtype.
TEST(LueckEditor, JederUnterTypZeigtSeineTeile)
{
    const struct
    {
        int unterTyp;
        const char *titel;
        bool memo, falschwoerter;
        const char *text;
    } faelle[] = {
        {subLueckentext, "Lückentext bearbeiten", true, false, "Die Sonne geht im <<Osten>> auf."},
        {subTabelle, "Tabellarische Text-/Bild- / Bild-Text-Zuordnung", false, false, ""},
        {subCTest, "Lückentext bearbeiten", true, false, "Die Sonne geht im Osten auf. Sie ge<<ht>> im Wes<<ten>> unter."},
        {subLueckentextFalschwoerter, "Lückentext bearbeiten", true, true, "Der <<Hund>> bellt <<laut>>."},
        {subCTestFalschwoerter, "Lückentext bearbeiten", true, true, "Ein Satz. Ei<<ne>> Mau<<s>> läuft."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.unterTyp);
        Editor e(f.unterTyp, QString::fromUtf8(f.text));
        EXPECT_EQ(e.form.windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(e.form.UnterTyp(), f.unterTyp);
        EXPECT_EQ(e.form.Memo1()->isVisible(), f.memo);
        EXPECT_EQ(e.form.TabellenTeil()->isVisible(), !f.memo);
        EXPECT_EQ(e.form.GalerieKnopf()->isVisible(), !f.memo);
        // Knopf finds a button by its object name.
        EXPECT_EQ(e.form.Knopf("FalschwoerterBtn")->isVisible(), f.falschwoerter);
        // the gallery exists only when the main window gives one
        EXPECT_FALSE(e.form.GalerieKnopf()->isEnabled());
        if (f.unterTyp == subTabelle) {
            // The table subtype gets a picture cell at (0,1) and a text query cell at (1,0)
            // written straight into the model.
            Zellentabelle &t = e.form.TabellenModell();
            t.Zelle(0, 0).Text = QStringLiteral("Das ist ein <<Kreis>>.");
            t.Zelle(0, 1).Art = zelleAbfrageBild;
            QImage bild(60, 60, QImage::Format_RGBA8888);
            bild.fill(Qt::red);
            t.Zelle(0, 1).Bild = bild;
            t.Zelle(1, 0).Art = zelleAbfrageText;
            t.Zelle(1, 0).Text = QStringLiteral("Dreieck");
            // Editing the model does not update the widgets; AusModellLaden copies it into them
            // before the visibility checks.
            e.form.Tabelle()->AusModellLaden();
            e.form.ZeilenBox()->setValue(3);
            // With 3 rows and 3 columns, cell (2,2) is shown and row 3 is hidden. Only the picture
            // cell gets a picture button, and clicking it opens the picture panel.
            e.form.SpaltenBox()->setValue(3);
            EXPECT_TRUE(e.form.Tabelle()->Zellrahmen(2, 2)->isVisible());
            EXPECT_FALSE(e.form.Tabelle()->Zellrahmen(3, 0)->isVisible());
            EXPECT_TRUE(e.form.Tabelle()->BildKnopf(0, 1)->isVisible());
            EXPECT_FALSE(e.form.Tabelle()->BildKnopf(0, 0)->isVisible());
            e.form.Tabelle()->BildKnopf(0, 1)->click();
            EXPECT_TRUE(e.form.Bildpanel()->isVisible());
        }
        // %1 takes the subtype number, so each subtype gets its own file.
        foto(e.form, QStringLiteral("lueckeditor-untertyp%1.png").arg(f.unterTyp));
    }
}

TEST(LueckEditor, LueckeMitTasteUndKnoepfen)
{
    Editor e(subLueckentext, QStringLiteral("Die Sonne geht im Osten auf."));
    QPlainTextEdit *memo = e.form.Memo1();
    e.form.activateWindow();
    memo->setFocus();
    // F4 sets the gap; the full stop stays outside
    auswaehlen(memo, QStringLiteral(" Osten auf."));
    // The shortcut fires through the event loop, so qWaitFor polls until the text changes instead
    // of checking right after the key.
    QTest::keyClick(memo, Qt::Key_F4); // the button's shortcut: its click follows a moment later
    // The selection " Osten auf." keeps its leading blank and its full stop outside the gap, so
    // the result is "<<Osten auf>>.".
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo->toPlainText() == QStringLiteral("Die Sonne geht im <<Osten auf>>."); }))
        << memo->toPlainText().toStdString();
    // an empty selection inserts an empty gap with the caret inside
    QTextCursor c = memo->textCursor();
    // Position 3 is just after "Die"; nothing is selected.
    c.setPosition(3);
    memo->setTextCursor(c);
    e.form.Knopf("LueckeSetzenBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Die<<>> Sonne geht im <<Osten auf>>."));
    // Caret 5 is 3 plus the two characters of "<<", so it sits between the empty gap's marks.
    EXPECT_EQ(memo->textCursor().position(), 5);
    // removing gaps with alternatives leaves only the first spelling
    memo->setPlainText(QStringLiteral("Es sind <<vier|Vier|4>> Tage und <<zwei|2>> Nächte."));
    auswaehlen(memo, QStringLiteral("<<vier|Vier|4>>"));
    // Only the selected gap is removed, keeping its first spelling "vier". "AlleEntfernenBtn" then
    // removes the rest the same way.
    e.form.Knopf("MarkierteEntfernenBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Es sind vier Tage und <<zwei|2>> Nächte."));
    e.form.Knopf("AlleEntfernenBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Es sind vier Tage und zwei Nächte."));
    // clipboard round trip and "Alles löschen"
    e.form.Knopf("InZwischenablageBtn")->click();
    e.form.Knopf("AllesLoeschenBtn")->click();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    e.form.Knopf("AusZwischenablageBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Es sind vier Tage und zwei Nächte."));
    // a text file through "Textdatei öffnen" (Windows-1252 and CR LF)
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("text.txt");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Raw bytes with CR LF line ends and single-byte umlaut codes, written without any
        // conversion.
        f.write("Zeile eins\r\nGr\xfc\xdf" "e\r\n");
    }
    // Queues the path the next file dialog returns; LetzterTitel records the title that dialog was
    // opened with.
    e.dialoge.Antworten.push_back(datei);
    e.form.Knopf("AusDateiBtn")->click();
    EXPECT_EQ(e.dialoge.LetzterTitel, QStringLiteral("Textdatei öffnen"));
    // The field shows LF line ends, but Ergebnis hands back CR LF, so the file's line ends survive
    // into the document.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zeile eins\nGrüße\n"));
    EXPECT_EQ(e.form.Ergebnis().Kopf.lueckentext, QStringLiteral("Zeile eins\r\nGrüße\r\n"));
}

TEST(LueckEditor, GeneratorenUeberIhreDialoge)
{
    Editor e(subLueckentext, QStringLiteral("eins zwei drei vier fünf sechs sieben"));
    // the word pattern: start 2, every 3rd word, last 2 letters
    QTimer::singleShot(0, &e.form, [&] {
        TAutoLueckeForm *d = e.form.AutoLueckeForm();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->MarkiertRadio()->isEnabled()); // nothing selected
        EXPECT_EQ(d->PeriodeWortCombo()->currentText(), QStringLiteral("jedes 3."));
        // Index 1 is "2." for Ab and 2 letters for Letzte. With the default "jedes 3.", words 2
        // and 5 ("zwei", "fünf") get their last two letters as gaps; word 8 does not exist.
        d->AbWortCombo()->setCurrentIndex(1);
        d->LetzteCombo()->setCurrentIndex(1); // choosing a number selects its option
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to trigger the radio-button switch.
        emit d->LetzteCombo()->activated(1);
        EXPECT_TRUE(d->LetzteRadio()->isChecked());
        foto(*d, QStringLiteral("generator-wortmuster.png"));
        d->OkKnopf()->click();
    });
    e.form.Knopf("AutoLueckeBtn")->click();
    EXPECT_EQ(e.form.Memo1()->toPlainText(), QStringLiteral("eins zw<<ei>> drei vier fü<<nf>> sechs sieben"));
    // "Ab" starts at "1." again on the next showing
    QTimer::singleShot(0, &e.form, [&] {
        EXPECT_EQ(e.form.AutoLueckeForm()->AbWortCombo()->currentText(), QStringLiteral("1."));
        e.form.AutoLueckeForm()->reject();
    });
    e.form.Knopf("AutoLueckeBtn")->click();

    // the C-test over the selection only, maximum 1
    e.form.Memo1()->setPlainText(QStringLiteral("Die Sonne geht im Osten auf. Sie geht im Westen unter."));
    QTimer::singleShot(0, &e.form, [&] {
        TAutoCTestForm *d = e.form.AutoCTestForm();
        EXPECT_EQ(d->MaximumCombo()->currentText(), QStringLiteral("20"));
        d->MaximumCombo()->setCurrentIndex(d->MaximumCombo()->findText(QStringLiteral("400")));
        foto(*d, QStringLiteral("generator-ctest.png"));
        d->OkKnopf()->click();
    });
    e.form.Knopf("AutoCTestBtn")->click();
    EXPECT_EQ(e.form.Memo1()->toPlainText(),
              QStringLiteral("Die Sonne geht im Osten auf. Sie ge<<ht>> im Wes<<ten>> unter."));
    // Selects the second sentence, which already holds two gaps. Now the "markiert" option is
    // enabled and can be chosen.
    auswaehlen(e.form.Memo1(), QStringLiteral("Sie ge<<ht>> im Wes<<ten>> unter"));
    QTimer::singleShot(0, &e.form, [&] {
        TAutoCTestForm *d = e.form.AutoCTestForm();
        EXPECT_TRUE(d->MarkiertRadio()->isEnabled());
        d->MarkiertRadio()->setChecked(true);
        // Entry 0 of the maximum list is 1, so only one gap may be set in the selection.
        d->MaximumCombo()->setCurrentIndex(0);
        d->OkKnopf()->click();
    });
    e.form.Knopf("AutoCTestBtn")->click();
    // the selection's own first sentence is its first character; the old gaps dissolved
    EXPECT_EQ(e.form.Memo1()->toPlainText(),
              QStringLiteral("Die Sonne geht im Osten auf. Sie ge<<ht>> im Westen unter."));
}

TEST(LueckEditor, FalschwoerterUndVerwerfen)
{
    // Questions, colours and settings of the C-test subtype with wrong words, then the discard
    // question through three ways of leaving.
    Editor e(subCTestFalschwoerter, QStringLiteral("Satz. Ei<<ne>> Maus."));
    QTimer::singleShot(0, &e.form, [&] {
        TLueckFalschwoerterForm *d = e.form.FalschwoerterForm();
        // Blanks around the words are kept; only the line ends become CR LF in fragentext.
        d->Memo()->setPlainText(QStringLiteral("Katze\n Hund \n"));
        foto(*d, QStringLiteral("falschwoerter.png"));
        d->OkKnopf()->click();
    });
    e.form.Knopf("FalschwoerterBtn")->click();
    // colours and the least gap size
    e.farben.Antworten.push_back(qRgb(0x11, 0x22, 0x33));
    e.form.LueckentextColKnopf()->click();
    e.form.MinLueckeCombo()->setCurrentIndex(e.form.MinLueckeCombo()->findText(QStringLiteral("7")));
    const Dokument d = e.form.Ergebnis();
    EXPECT_EQ(d.Kopf.fragentext, QStringLiteral("Katze\r\n Hund \r\n"));
    EXPECT_EQ(d.Kopf.LueckentextCol, 0x332211);
    EXPECT_EQ(d.Kopf.MinLuecke, 7);
    EXPECT_EQ(d.Kopf.DokUnterTyp, subCTestFalschwoerter);

    // Abbrechen, Esc: No keeps the editor open, Yes closes it
    e.meldungen.AntwortVormerken(Antwort::Nein);
    e.form.Knopf("AbbrechenBtn")->click();
    EXPECT_TRUE(e.form.isVisible());
    ASSERT_EQ(e.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(e.meldungen.Gezeigt()[0].Text,
              QStringLiteral("Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?"));
    e.meldungen.AntwortVormerken(Antwort::Nein);
    QTest::keyClick(&e.form, Qt::Key_Escape);
    EXPECT_TRUE(e.form.isVisible());
    e.meldungen.AntwortVormerken(Antwort::Ja);
    // Yes lets the close go through, and the dialog ends as Rejected.
    e.form.close();
    EXPECT_FALSE(e.form.isVisible());
    EXPECT_EQ(e.form.result(), QDialog::Rejected);
    EXPECT_EQ(e.meldungen.Gezeigt().size(), 3u);
}

TEST(LueckEditor, TabelleMitBildzelleUndVerstecktenZellen)
{
    Editor e(subTabelle);
    Zellentabelle &t = e.form.TabellenModell();
    // a hidden cell keeps its content, and "Alle << ... >> entfernen" reaches it
    t.Zelle(15, 11).Text = QStringLiteral("<<verborgen|v>> bleibt");
    e.form.Tabelle()->AusModellLaden();
    EXPECT_FALSE(e.form.Tabelle()->Zellrahmen(15, 11)->isVisible());
    e.form.Knopf("AlleEntfernenBtn")->click();
    EXPECT_EQ(t.Zelle(15, 11).Text, QStringLiteral("verborgen bleibt"));

    // typing into a cell and the gap button work on the cell that had the focus
    QPlainTextEdit *zelle = e.form.Tabelle()->Textfeld(1, 1);
    zelle->setFocus();
    QTest::keyClicks(zelle, QStringLiteral("ein Kreis"));
    // AktuellesFeld follows the cell that had the focus; the gap button acts on that field even
    // after the button is clicked.
    EXPECT_EQ(e.form.AktuellesFeld(), zelle);
    auswaehlen(zelle, QStringLiteral("Kreis"));
    e.form.Knopf("LueckeSetzenBtn")->click();
    EXPECT_EQ(t.Zelle(1, 1).Text, QStringLiteral("ein <<Kreis>>"));

    // the word pattern runs over every cell by itself
    t.Zelle(0, 0).Text = QStringLiteral("a b c");
    t.Zelle(0, 1).Text = QStringLiteral("d e");
    e.form.Tabelle()->AusModellLaden();
    WortmusterOptionen o;
    o.Periode = 2;
    e.form.WortmusterAnwenden(o, false);
    EXPECT_EQ(t.Zelle(0, 0).Text, QStringLiteral("<<a>> b <<c>>"));
    EXPECT_EQ(t.Zelle(0, 1).Text, QStringLiteral("<<d>> e"));

    // a picture cell: kind from its list, picture from a file, size, identifier
    QTemporaryDir tmp;
    const QString png = tmp.filePath("bild.png");
    QImage bild(40, 30, QImage::Format_RGBA8888);
    bild.fill(QColor(0, 0, 255));
    ASSERT_TRUE(bild.save(png));
    // The kind list's index is the kind value, and choosing it updates the model at once.
    e.form.Tabelle()->Artwahl(2, 0)->setCurrentIndex(zelleBildLink);
    EXPECT_EQ(t.Zelle(2, 0).Art, zelleBildLink);
    e.form.Tabelle()->BildKnopf(2, 0)->click();
    TBildeinstellungen *p = e.form.Bildpanel();
    ASSERT_TRUE(p->isVisible());
    EXPECT_TRUE(p->LinkFeld()->isVisible());
    e.dialoge.Antworten.push_back(png);
    // The panel's own file button uses the same queued dialog answer, loading the 40 × 30 picture.
    p->findChild<QPushButton *>("AusDateiBtn")->click();
    p->KennungFeld()->setText(QStringLiteral("blau"));
    p->GroesseListe()->setCurrentIndex(p->GroesseListe()->findText(QStringLiteral("40")));
    p->LinkFeld()->setText(QStringLiteral("info.pdf"));
    p->InUebungCheck()->setChecked(true);
    foto(e.form, QStringLiteral("lueckeditor-bildpanel.png"));
    // opening another cell's panel stores the first
    e.form.Tabelle()->Artwahl(2, 1)->setCurrentIndex(zelleFixbild);
    e.form.Tabelle()->BildKnopf(2, 1)->click();
    EXPECT_FALSE(p->LinkFeld()->isVisible());
    EXPECT_EQ(t.Zelle(2, 0).Bild.size(), QSize(40, 30));
    EXPECT_EQ(t.Zelle(2, 0).BildKenn, QStringLiteral("blau"));
    EXPECT_EQ(t.Zelle(2, 0).Groesse, 40);
    EXPECT_EQ(t.Zelle(2, 0).Link, QStringLiteral("info.pdf"));
    // The checked "in Übung" box is stored as 1.
    EXPECT_EQ(t.Zelle(2, 0).PunktInUebung, 1);
    // an unreadable file is refused with a message
    const QString kaputt = tmp.filePath("kaputt.png");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\nkaputt");
    }
    e.dialoge.Antworten.push_back(kaputt);
    // AusDatei returns false for a file that cannot be read as a picture and shows a message.
    EXPECT_FALSE(p->AusDatei());
    EXPECT_FALSE(e.meldungen.Gezeigt().empty());

    // rows, columns and grid lines go into the result; "Alles löschen" clears every cell
    e.form.ZeilenBox()->setValue(4);
    e.form.SpaltenBox()->setValue(3);
    e.form.LinieCheck()->setChecked(true);
    const Dokument d = e.form.Ergebnis();
    EXPECT_EQ(d.Kopf.LueckenTabelleZeilen, 4);
    EXPECT_EQ(d.Kopf.LueckenTabelleSpalten, 3);
    EXPECT_EQ(d.Kopf.LueckenTabelleLinie, 1);
    EXPECT_EQ(d.Kopf.LueckenTabelle[2][0].Art, zelleBildLink);
    EXPECT_FALSE(d.Kopf.LueckenTabelle[2][0].Bild.isNull());
    // "Alles löschen" empties every cell, hidden ones too. It also sets the kind back to
    // zelleText, drops the picture and hides the picture button.
    e.form.Knopf("AllesLoeschenBtn")->click();
    EXPECT_TRUE(t.Zelle(15, 11).Text.isEmpty());
    EXPECT_TRUE(t.Zelle(2, 0).Bild.isNull());
    EXPECT_EQ(t.Zelle(2, 0).Art, zelleText);
    EXPECT_FALSE(e.form.Tabelle()->BildKnopf(2, 0)->isVisible());
}

// The word-search editor with "<<...>>" for right words and "[[...]]" for wrong ones.
TEST(WoerterFindenEditor, MarkierungenUndWahl)
{
    SkriptMeldungen meldungen;
    TWoerterFindenEditForm form(meldungen);
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokWoerterFinden;
    form.Fuellen(dok, QStringLiteral("Arial"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // a new document starts with "alle übrigen Wörter"
    EXPECT_TRUE(form.AlleUebrigenRadio()->isChecked());
    QPlainTextEdit *memo = form.Memo1();
    memo->setPlainText(QStringLiteral("Der Hund läuft schnell über die Wiese."));
    auswaehlen(memo, QStringLiteral("Hund "));
    // The trailing blank and the full stop stay outside the marks, as with the gap button; F4 sets
    // a right mark too.
    form.Knopf("MarkierungRichtigBtn")->click();
    auswaehlen(memo, QStringLiteral("Wiese."));
    QTest::keyClick(memo, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->toPlainText().contains(QStringLiteral("<<Wiese>>.")); }));
    auswaehlen(memo, QStringLiteral("schnell"));
    form.Knopf("MarkierungFalschBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Der <<Hund>> läuft [[schnell]] über die <<Wiese>>."));
    foto(form, QStringLiteral("woerterfinden-editor.png"));
    // With "alle übrigen Wörter", Ergebnis marks every unmarked word as wrong in fragentext, while
    // the field keeps only the marks set by hand.
    Dokument d = form.Ergebnis();
    EXPECT_EQ(d.Kopf.fragentext, QStringLiteral("[[Der]] <<Hund>> [[läuft]] [[schnell]] [[über]] [[die]] <<Wiese>>."));
    // With "nur markierte" the question text is empty. Reading that document back in restores the
    // choice, because the mode comes from whether the field is empty.
    form.NurMarkierteRadio()->setChecked(true);
    d = form.Ergebnis();
    EXPECT_TRUE(d.Kopf.fragentext.isEmpty());
    // reopened: the choice comes back from the field
    form.Fuellen(d, QStringLiteral("Arial"));
    EXPECT_TRUE(form.NurMarkierteRadio()->isChecked());
    // removing one kind of marking leaves the other
    auswaehlen(memo, QStringLiteral("<<Hund>> läuft [[schnell]]"));
    form.Knopf("MarkierteFalschEntfernenBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Der <<Hund>> läuft schnell über die <<Wiese>>."));
    form.Knopf("AlleRichtigEntfernenBtn")->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Der Hund läuft schnell über die Wiese."));
    // reject asks the discard question too; with No the editor stays open.
    meldungen.AntwortVormerken(Antwort::Nein);
    form.reject();
    EXPECT_TRUE(form.isVisible());
}

// "Lücken automatisch setzen" over the whole text: a gap set again on the
// spot of one with alternative spellings keeps them; a gap that goes keeps
// its first spelling.
TEST(LueckEditor, GeneratorBehaeltAlternativschreibweisen)
{
    Editor e(subLueckentext, QStringLiteral("Es sind <<vier|Vier|4>> Beine und <<zwei|2>> Ohren."));
    // "Ab" and "jedes" as list entries: "1." is entry 0, "jedes" entry 0, "jedes 3." entry 2
    auto generator = [&e](int ab, int periode) {
        QTimer::singleShot(0, &e.form, [&e, ab, periode] {
            TAutoLueckeForm *d = e.form.AutoLueckeForm();
            d->AbWortCombo()->setCurrentIndex(ab);
            d->PeriodeWortCombo()->setCurrentIndex(periode);
            d->OkKnopf()->click();
        });
        e.form.Knopf("AutoLueckeBtn")->click();
        return e.form.Memo1()->toPlainText();
    };
    // Ab entry 2 is "3." and period entry 0 is every word: words 3 to 7 get gaps. "vier" keeps its
    // alternatives because its gap comes back.
    EXPECT_EQ(generator(2, 0), QStringLiteral("Es sind <<vier|Vier|4>> <<Beine>> <<und>> <<zwei|2>> <<Ohren>>."));
    // From word 1 every 3rd word: Es (1), Beine (4) and Ohren (7). "vier" and "zwei" lose their
    // gaps and keep their first spelling.
    EXPECT_EQ(generator(0, 2), QStringLiteral("<<Es>> sind vier <<Beine>> und zwei <<Ohren>>."));
}

// "alle übrigen Wörter" never takes the label markup for words.
TEST(WoerterFindenEditor, AuszeichnungIstKeinWort)
{
    SkriptMeldungen meldungen;
    TWoerterFindenEditForm form(meldungen);
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokWoerterFinden;
    form.Fuellen(dok, QStringLiteral("Arial"));
    form.show();
    ASSERT_TRUE(form.AlleUebrigenRadio()->isChecked());
    // The bold tag and the "<@LINIE>" line must stay outside every "[[...]]" mark.
    form.Memo1()->setPlainText(QStringLiteral("<b>Tiere im Wald</b>\n<@LINIE>\nDer <<Fuchs>> schläft."));
    const Dokument d = form.Ergebnis();
    EXPECT_EQ(d.Kopf.fragentext,
              QStringLiteral("<b>[[Tiere]] [[im]] [[Wald]]</b>\r\n<@LINIE>\r\n[[Der]] <<Fuchs>> [[schläft]]."));
}
