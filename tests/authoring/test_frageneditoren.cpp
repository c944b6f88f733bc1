// The windows of the question editors driven like an author drives them:
// typing, the buttons of the lists, pictures from files and the clipboard,
// colours, tabs, and the discard question.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of both editors (every tab).

#include "authoring/TFragenEditForm.h"
#include "authoring/TMultipleChoiceEditForm.h"
#include "learnview/FragenLayouts.h"
#include "testhilfen/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

void foto(QWidget &w, const QString &name)
{
    // A picture of the window is saved only when the folder variable is set; other runs skip this
    // step.
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        return;
    // Pending events are handled first, so the picture shows the latest state of the window.
    QCoreApplication::processEvents();
    w.grab().save(QDir(ordner).filePath(name));
}

void klick(QPushButton *k)
{
    // A failed ASSERT here ends only this helper, not the calling test, but the failure is still
    // recorded.
    ASSERT_NE(k, nullptr);
    // A disabled button is reported here, because click() on it does nothing and the driver would
    // go on without noticing.
    ASSERT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    k->click();
}

void fokusVerlieren(QWidget *w)
{
    // The focus-out event goes straight to the widget, so the code that runs on leaving a field
    // runs without moving the real focus.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

QImage farbig(QColor c, int b = 60, int h = 40)
{
    return test::Farbbild(b, h, c);
}

// Whether the middle of a preview shows about this colour.
bool zeigt(QLabel *l, QColor c)
{
    // Only the centre pixel is read, and each channel may differ from the expected colour by less
    // than 12.
    const QImage b = l->pixmap().toImage();
    const QColor m = b.pixelColor(b.width() / 2, b.height() / 2);
    return std::abs(m.red() - c.red()) < 12 && std::abs(m.green() - c.green()) < 12
           && std::abs(m.blue() - c.blue()) < 12;
}

// Types the text as keys: every character, Return for a line break.
void tippen(QWidget *w, const QString &text)
{
    // Each character is sent as a key event that carries its text, so the widget handles it as
    // typing, umlauts included.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// These are the scripted services the editors are built with; answers are queued on them before
// the action that needs them.
struct Dienste
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptFarbwahl farbwahl;
};

} // namespace

TEST(TFragenEditForm, TextZaehlerKnoepfeUndFarben)
{
    Dienste d;
    TFragenEditForm form(d.meldungen, d.dialoge, d.farbwahl);
    EinzelfragenWerte w;
    // A single line holds one question, so the counter reads 1 Frage.
    w.Text = "Hauptstadt von Frankreich? // Paris";
    form.Fuellen(w);
    EXPECT_EQ(form.windowTitle(), "Einzelfragen bearbeiten");
    EXPECT_EQ(form.Zaehler()->text(), "1 Frage");

    bool ok = false;
    // The driver runs while Bearbeiten has the editor open, and Bearbeiten returns whether the
    // editor was closed with OK.
    form.FahrerSetzen([&](TFragenEditForm &f) {
        EXPECT_FALSE(f.Knopf("SchriftartBtn")->isEnabled()) << "no font hook: disabled";
        QPlainTextEdit *memo = f.Memo();
        memo->moveCursor(QTextCursor::End);
        // Empty lines and lines of blanks are not counted, so the two question lines give 2
        // Fragen.
        tippen(memo, "\n\n   \nHauptstadt von Italien? // Rom");
        EXPECT_EQ(f.Zaehler()->text(), "2 Fragen");
        foto(f, "einzelfragen.png");
        // clipboard: copy, clear, paste back
        klick(f.Knopf("ZwablKopierenBtn"));
        klick(f.Knopf("AllesLoeschenBtn"));
        EXPECT_EQ(f.Zaehler()->text(), "0 Fragen");
        klick(f.Knopf("ZwablEinfuegenBtn"));
        EXPECT_EQ(f.Zaehler()->text(), "2 Fragen");
        // a file that is not there: the message names it, the text stays
        d.dialoge.Antworten.push_back("/gibt/es/nicht.txt");
        klick(f.Knopf("DateiEinfuegenBtn"));
        EXPECT_EQ(d.dialoge.LetzterTitel, "Textdatei öffnen");
        EXPECT_EQ(d.meldungen.Texte().value(0), "Die Datei \"nicht.txt\" konnte nicht gelesen werden.");
        EXPECT_EQ(f.Zaehler()->text(), "2 Fragen");
        // colours
        d.farbwahl.Antworten = {qRgb(0, 128, 0), qRgb(255, 255, 0)};
        klick(f.Knopf("HintergrundBtn"));
        klick(f.Knopf("TextfarbeBtn"));
        // Esc asks; No keeps the editor open, then OK
        d.meldungen.Leeren();
        // Esc asks the discard question. Nothing is queued, so the answer is No and the window
        // stays open.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(d.meldungen.Texte(),
                  QStringList{"Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?"});
        EXPECT_TRUE(f.isVisible());
        klick(f.OkKnopf());
        EXPECT_FALSE(f.isVisible());
    });
    ok = form.Bearbeiten();
    EXPECT_TRUE(ok);
    const EinzelfragenWerte aus = form.Werte();
    // The text keeps the blank lines exactly as they were typed.
    EXPECT_EQ(aus.Text, "Hauptstadt von Frankreich? // Paris\n\n   \nHauptstadt von Italien? // Rom");
    // Green (0, 128, 0) gives 0x008000 and yellow (255, 255, 0) gives 0x00FFFF, with red in the
    // lowest byte.
    EXPECT_EQ(aus.KnopfHintergrund, 0x008000);
    EXPECT_EQ(aus.Textfarbe, 0x00FFFF) << "yellow as 0x00BBGGRR";
    EXPECT_EQ(aus.KnopfSymbole, w.KnopfSymbole);

    // Abbrechen with Yes: left without OK
    form.FahrerSetzen([&](TFragenEditForm &f) {
        // Yes to the discard question closes the window, so Bearbeiten returns false.
        d.meldungen.AntwortVormerken(Antwort::Ja);
        klick(f.Knopf("AbbrechenBtn"));
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(form.Bearbeiten());
}

TEST(TFragenEditForm, SchriftartUndRaenderUeberDieHaken)
{
    Dienste d;
    TFragenEditForm form(d.meldungen, d.dialoge, d.farbwahl);
    int schrift = 0;
    // The font button is enabled only when this hook is set; the first test shows it disabled
    // without the hook.
    form.SchriftartWaehlen = [&] { ++schrift; };
    // The margin hook writes its array and returns true, which makes the editor accept the values.
    form.RaenderWaehlen = [](std::array<double, 4> &r) {
        r = {0.1, 0.05, 0.1, 0.05};
        return true;
    };
    form.Fuellen({});
    form.FahrerSetzen([&](TFragenEditForm &f) {
        klick(f.Knopf("SchriftartBtn"));
        klick(f.Knopf("RaenderBtn"));
        klick(f.OkKnopf());
    });
    ASSERT_TRUE(form.Bearbeiten());
    EXPECT_EQ(schrift, 1);
    EXPECT_EQ(form.Werte().Raender, (std::array<double, 4>{0.1, 0.05, 0.1, 0.05}));
}

// The multiple-choice editor is driven through three questions: answer normalising, pictures, the
// info and link tabs, the limit on the answer list, reordering and deletion.
TEST(TMultipleChoiceEditForm, FragenAntwortenUndReiter)
{
    Dienste d;
    QTemporaryDir ordner;
    const QString bilddatei = ordner.filePath("hund.png");
    // A red picture is saved as a file and later recognised by the colour of the preview.
    ASSERT_TRUE(farbig(QColor(200, 40, 40)).save(bilddatei));
    const QString kaputt = ordner.filePath("kaputt.jpg");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
    }

    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokMultipleChoice;
    TMultipleChoiceEditForm form(d.meldungen, d.dialoge, d.farbwahl);
    form.Fuellen(dok);
    EXPECT_EQ(form.windowTitle(), "Multiple-Choice-Fragen bearbeiten");
    EXPECT_EQ(form.FragenListe()->count(), 1) << "an empty document starts with one new question";
    EXPECT_EQ(form.InfoTitel()->text(), "Info");
    EXPECT_EQ(form.LinkTitel()->text(), "Link");
    EXPECT_EQ(form.InfoDeckkraft()->currentText(), "deckend");

    form.FahrerSetzen([&](TMultipleChoiceEditForm &f) {
        EXPECT_FALSE(f.Knopf("BildergalerieBtn")->isEnabled()) << "no gallery yet";
        // question 1: text answers, normalised when the field loses the focus
        tippen(f.FrageMemo(), "Welche Tiere sind Säugetiere?");
        tippen(f.AntwortenMemo(), "Hund\n- Forelle\nDelfin");
        // When the field loses the focus, a line that already starts with "- " keeps its sign and
        // the other lines get "+ ".
        fokusVerlieren(f.AntwortenMemo());
        EXPECT_EQ(f.AntwortenMemo()->toPlainText(), "+ Hund\n- Forelle\n+ Delfin");
        // its picture from a file
        d.dialoge.Antworten.push_back(bilddatei);
        klick(f.Knopf("FragebildDateiBtn"));
        EXPECT_TRUE(zeigt(f.Fragebild(), QColor(200, 40, 40)));
        // a file that does not decode is refused with its name
        d.dialoge.Antworten.push_back(kaputt);
        // The picture that does not decode is refused with one error naming the file, and the
        // earlier picture stays.
        klick(f.Knopf("FragebildDateiBtn"));
        ASSERT_EQ(d.meldungen.Gezeigt().size(), 1u);
        EXPECT_EQ(d.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
        EXPECT_TRUE(d.meldungen.Texte()[0].contains("kaputt.jpg\""));
        EXPECT_TRUE(zeigt(f.Fragebild(), QColor(200, 40, 40))) << "the picture stays";
        foto(f, "mc-textantworten-bild.png");

        // info point tab: text, title, colours, opacity
        f.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterInfopunkt);
        tippen(f.InfoMemo(), "Säugetiere säugen ihre Jungen.");
        f.InfoTitel()->setText("Tipp");
        d.farbwahl.Antworten = {qRgb(0, 0, 255)};
        klick(f.Knopf("InfoHintergrundBtn"));
        // Index 5 is the 50 % entry and is stored as 50.
        f.InfoDeckkraft()->setCurrentIndex(5);
        foto(f, "mc-infopunkt.png");
        // link tab
        f.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterLink);
        d.dialoge.Antworten.push_back("/home/lehrer/tiere.pdf");
        klick(f.Knopf("LinkDurchsuchenBtn"));
        EXPECT_EQ(f.LinkDatei()->text(), "/home/lehrer/tiere.pdf");
        f.LinkTitel()->setText("Arbeitsblatt");
        f.LinkDeckkraft()->setCurrentIndex(0);
        foto(f, "mc-link.png");

        // question 2: a duplicate, then picture answers
        klick(f.Knopf("DuplizierenBtn"));
        EXPECT_EQ(f.FragenListe()->count(), 2);
        EXPECT_EQ(f.FragenListe()->currentRow(), 1);
        EXPECT_EQ(f.FrageMemo()->toPlainText(), "KOPIE von Welche Tiere sind Säugetiere?");
        EXPECT_EQ(f.InfoTitel()->text(), "Tipp");
        f.FrageMemo()->setPlainText("Welches Bild zeigt etwas Rotes?");
        f.Reiterleiste()->setCurrentIndex(TMultipleChoiceEditForm::reiterBild);
        // The picture is removed from question 2, so its saved picture is null.
        klick(f.Knopf("FragebildLoeschenBtn"));
        // Switching to picture answers shows page 1, with one answer already in the list.
        f.BildAntwortenRadio()->click();
        EXPECT_EQ(f.Antwortseiten()->currentIndex(), 1);
        EXPECT_EQ(f.BildListe()->count(), 1);
        d.dialoge.Antworten.push_back(bilddatei);
        klick(f.Knopf("AntwortbildDateiBtn"));
        EXPECT_TRUE(zeigt(f.Antwortbild(), QColor(200, 40, 40)));
        klick(f.Knopf("NeueAntwortBtn"));
        QApplication::clipboard()->setImage(farbig(QColor(40, 40, 200)));
        klick(f.Knopf("AntwortbildZwablBtn"));
        // Each radio click sets the sign of the selected answer, which the list shows as "- Bild
        // 2".
        f.NichtZutreffendRadio()->click();
        EXPECT_EQ(f.BildListe()->item(1)->text(), "- Bild 2");
        klick(f.Knopf("NeueAntwortBtn"));
        QApplication::clipboard()->setImage(farbig(QColor(40, 200, 40)));
        klick(f.Knopf("AntwortbildZwablBtn"));
        f.NichtZutreffendRadio()->click();
        EXPECT_EQ(f.BildListe()->count(), 3);
        foto(f, "mc-bildantworten.png");
        // the thirteenth answer is refused with its message
        d.meldungen.Leeren();
        // Answers 4 to 13 are added: the list stops at 12, and the thirteenth click raises the
        // single message.
        for (int i = 4; i <= 13; ++i)
            klick(f.Knopf("NeueAntwortBtn"));
        EXPECT_EQ(f.BildListe()->count(), 12);
        EXPECT_EQ(d.meldungen.Texte(), QStringList{"Es sind maximal 12 Antwortbilder pro Frage möglich."});
        // Rows 11 down to 3 are deleted, nine answers in all; each deletion asks and has a Yes
        // queued, which leaves three.
        for (int i = 12; i > 3; --i) {
            f.BildListe()->setCurrentRow(i - 1);
            d.meldungen.AntwortVormerken(Antwort::Ja);
            klick(f.Knopf("AntwortLoeschenBtn"));
        }
        EXPECT_EQ(f.BildListe()->count(), 3);

        // question 3: new, then moved to the top and deleted again with No/Yes
        klick(f.Knopf("NeueFrageBtn"));
        EXPECT_EQ(f.FragenListe()->count(), 3);
        EXPECT_TRUE(f.TextAntwortenRadio()->isChecked());
        EXPECT_EQ(f.InfoTitel()->text(), "Info");
        tippen(f.FrageMemo(), "Ohne Antworten");
        // The question moves from row 2 to row 1. The delete question counts from 1, so it names
        // Nr. 2, and the queued No keeps the question.
        klick(f.Knopf("FrageHochBtn"));
        EXPECT_EQ(f.FragenListe()->currentRow(), 1);
        d.meldungen.Leeren();
        d.meldungen.AntwortVormerken(Antwort::Nein);
        klick(f.Knopf("FrageLoeschenBtn"));
        EXPECT_EQ(f.FragenListe()->count(), 3);
        EXPECT_EQ(d.meldungen.Texte(), QStringList{"Die aktuelle Frage Nr. 2 löschen?"});
        klick(f.Knopf("FrageRunterBtn"));
        EXPECT_EQ(f.FragenListe()->currentRow(), 2);
        EXPECT_EQ(f.FragenListe()->item(2)->text(), "Frage 3");

        // back to the first one: its fields come back
        f.FragenListe()->setCurrentRow(0);
        EXPECT_EQ(f.AntwortenMemo()->toPlainText(), "+ Hund\n- Forelle\n+ Delfin");
        EXPECT_EQ(f.InfoMemo()->toPlainText(), "Säugetiere säugen ihre Jungen.");
        EXPECT_EQ(f.LinkTitel()->text(), "Arbeitsblatt");
        EXPECT_EQ(f.LinkDeckkraft()->currentText(), "transparent");
        klick(f.Knopf("OkBtn"));
    });
    ASSERT_TRUE(form.Bearbeiten());

    const std::vector<MCFrage> &fragen = form.Fragen();
    ASSERT_EQ(fragen.size(), 3u);
    EXPECT_EQ(fragen[0].Fragetext, "Welche Tiere sind Säugetiere?");
    EXPECT_FALSE(fragen[0].Bild.isNull());
    EXPECT_EQ(fragen[0].Infotitel, "Tipp");
    EXPECT_EQ(fragen[0].InfoLink[mcInfoHintergrund], 0xFF0000) << "blue as 0x00BBGGRR";
    EXPECT_EQ(fragen[0].InfoLink[mcInfoDeckkraft], 50);
    EXPECT_EQ(fragen[0].InfoLink[mcLinkDeckkraft], 0);
    EXPECT_EQ(fragen[0].Linkdatei, "/home/lehrer/tiere.pdf");
    EXPECT_EQ(fragen[1].Fragetext, "Welches Bild zeigt etwas Rotes?");
    EXPECT_TRUE(fragen[1].Bild.isNull());
    EXPECT_EQ(fragen[1].Antwortart, mcBildantworten);
    // The saved answers are joined with CRLF, and each picture answer appears as "Bild" with its
    // sign.
    EXPECT_EQ(GespeicherteAntworten(fragen[1]), "+ Bild\r\n- Bild\r\n- Bild");
    EXPECT_EQ(fragen[2].Fragetext, "Ohne Antworten");
    // A question with no answers typed is saved with the single answer "+ Antwort".
    EXPECT_EQ(GespeicherteAntworten(fragen[2]), "+ Antwort");
}

// A 5000 × 2500 picture from the clipboard is offered scaled down, and once accepted it is stored
// at 4000 × 2000.
TEST(TMultipleChoiceEditForm, GrossesBildWirdAngebotenVerkleinert)
{
    Dienste d;
    TMultipleChoiceEditForm form(d.meldungen, d.dialoge, d.farbwahl);
    form.FahrerSetzen([&](TMultipleChoiceEditForm &f) {
        QImage gross(5000, 2500, QImage::Format_RGB32);
        gross.fill(QColor(10, 160, 10));
        QApplication::clipboard()->setImage(gross);
        d.meldungen.AntwortVormerken(Antwort::Ja);
        klick(f.Knopf("FragebildZwablBtn"));
        ASSERT_EQ(d.meldungen.Gezeigt().size(), 1u);
        EXPECT_EQ(d.meldungen.Gezeigt()[0].Art, MeldungArt::Frage);
        klick(f.Knopf("OkBtn"));
    });
    ASSERT_TRUE(form.Bearbeiten());
    EXPECT_EQ(form.Fragen()[0].Bild.size(), QSize(4000, 2000));
}
