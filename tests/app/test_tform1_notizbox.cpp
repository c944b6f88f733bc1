// The notes box opened from the main window's menu "Optionen", with scripted
// messages, file dialogs and printer.

#include "app/TForm1.h"
#include "document/DokumentDateien.h"
#include "peripheral/TNotizboxForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "testhilfen/SkriptDrucker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Test fixture: a main window wired to scripted messages, file dialogs, file opener, settings
// store and printer. The services are declared before `form`, so they are destroyed after it and
// outlive every pointer the form holds to them.
struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    EinstellungsspeicherImSpeicher speicher;
    test::SkriptDrucker drucker;
    TForm1 form;
    QTemporaryDir ordner;

    // The services are handed over before `show()` and the first activation, so those steps
    // already run against the scripted objects.
    Fenster()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.DruckerSetzen(&drucker);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }

    // Each call triggers the menu action again, so it also reopens a hidden box. Repeated calls
    // return the same instance, which one test checks.
    TNotizboxForm &box()
    {
        form.Aktion(QStringLiteral("Notizbox1"))->trigger();
        return *form.Notizbox();
    }
    // Goes through `box()`, so fetching the text field also shows the box.
    QTextEdit &text() { return *box().Textfeld(); }
    // The file lies in the fixture's temporary folder, which `QTemporaryDir` removes when the
    // fixture is destroyed.
    QString pfad(const char *name) const { return ordner.filePath(QString::fromUtf8(name)); }
};

// On a failed open, `ASSERT_TRUE` leaves only this helper; the calling test goes on with the file
// unwritten.
void Schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(bytes);
}

void foto(QWidget &w, const char *name)
{
    // Without the environment variable nothing is saved, so normal runs write no pictures.
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(ordner + "/" + QString::fromLatin1(name));
}

// Keys reach the window's shortcuts and focus only while it is active.
void Aktivieren(QWidget &w)
{
    w.activateWindow();
    // Fails and leaves the helper if the window system does not report the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

TEST(Notizbox, MenueZeigtDasFensterMitSeinenVorgaben)
{
    Fenster f;
    // The action must be enabled right after the first activation, before any document work.
    ASSERT_TRUE(f.form.Aktion(QStringLiteral("Notizbox1"))->isEnabled());
    TNotizboxForm &box = f.box();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "Notizbox");
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // Masking with `WindowType_Mask` compares only the window type, ignoring hint flags such as
    // stay-on-top.
    EXPECT_EQ(box.windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    struct Liste { QComboBox *liste; int erster, letzter, anzahl, gewaehlt; };
    // Each row gives first value, last value, entry count and current entry. For widths, 250 and
    // 1200 are the ends of 20 entries, with 400 preselected.
    const Liste listen[] = {
        {box.SchriftgroesseListe(), 10, 20, 11, 12},
        {box.BreiteListe(), 250, 1200, 20, 400},
        {box.HoeheListe(), 350, 1000, 14, 350},
    };
    for (const Liste &l : listen) {
        ASSERT_EQ(l.liste->count(), l.anzahl);
        EXPECT_EQ(l.liste->itemText(0).toInt(), l.erster);
        EXPECT_EQ(l.liste->itemText(l.anzahl - 1).toInt(), l.letzter);
        EXPECT_EQ(l.liste->currentText().toInt(), l.gewaehlt);
    }
    // The box's size equals the preselected width and height, 400 by 350.
    EXPECT_EQ(box.size(), QSize(400, 350));
    EXPECT_EQ(f.text().font().family(), f.form.Programmzustand().Schriftart());
    EXPECT_EQ(f.text().font().pointSize(), 12);

    // the lists apply at once
    box.SchriftgroesseListe()->setCurrentIndex(box.SchriftgroesseListe()->findText("16"));
    box.BreiteListe()->setCurrentIndex(box.BreiteListe()->findText("600"));
    box.HoeheListe()->setCurrentIndex(box.HoeheListe()->findText("500"));
    // Choosing an entry takes effect without any OK: the font is 16 pt and the box 600 by 500
    // right after `setCurrentIndex`.
    EXPECT_EQ(f.text().font().pointSize(), 16);
    EXPECT_EQ(box.size(), QSize(600, 500));
}

TEST(Notizbox, TextBleibtNachSchliessenUndEscape)
{
    Fenster f;
    TNotizboxForm &box = f.box();
    QTextEdit &text = *box.Textfeld();
    text.setPlainText(QString::fromUtf8("Hausaufgaben prüfen"));
    box.SchliessenKnopf()->click();
    EXPECT_TRUE(box.isHidden());
    // Reopening returns the very same box object, which is why its text survives.
    EXPECT_EQ(&f.box(), &box);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(text.toPlainText(), QString::fromUtf8("Hausaufgaben prüfen"));

    // Escape hides the box like the close button and keeps the text for the next opening.
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_TRUE(box.isHidden());
    f.box();
    EXPECT_EQ(text.toPlainText(), QString::fromUtf8("Hausaufgaben prüfen"));
}

TEST(Notizbox, AusDateiFragtNurBeiText)
{
    struct Fall
    {
        const char *vorher;
        Antwort antwort;
        bool gefragt;
        const char *nachher;
    };
    // An empty note loads without a question. With text, "Nein" keeps the note and "Ja" replaces
    // it with the file's content.
    const Fall faelle[] = {
        {"", Antwort::Nein, false, "aus der Datei"},
        {"meine Notiz", Antwort::Nein, true, "meine Notiz"},
        {"meine Notiz", Antwort::Ja, true, "aus der Datei"},
    };
    for (const Fall &fall : faelle) {
        // A fresh window per case, so message counts and queued dialog answers start from zero.
        Fenster f;
        Schreiben(f.pfad("n.txt"), "aus der Datei");
        f.text().setPlainText(QString::fromUtf8(fall.vorher));
        f.meldungen.AntwortVormerken(fall.antwort);
        f.dialoge.Antworten = {f.pfad("n.txt")};
        f.box().AusDateiClick();
        // The `<< fall.vorher` labels a failure with the case's starting text.
        EXPECT_EQ(f.meldungen.Texte().size(), fall.gefragt ? 1 : 0) << fall.vorher;
        if (fall.gefragt)
            EXPECT_EQ(f.meldungen.Texte().front(),
                      QString::fromUtf8("Der aktuelle Text wird durch den Inhalt der zu öffnenden Datei ersetzt.\r\n"
                                        "Möchten Sie fortfahren?"));
        // No asks for no file
        EXPECT_EQ(f.dialoge.Antworten.empty(), fall.antwort == Antwort::Ja || !fall.gefragt);
        EXPECT_EQ(f.text().toPlainText(), QString::fromUtf8(fall.nachher));
    }
}

TEST(Notizbox, RtfMitUmlautenHinUndZurueck)
{
    Fenster f;
    f.text().setHtml(QString::fromUtf8("<p>Grüße an <b>Jörg</b> &amp; <i>Ärzte</i></p><p>ß {x} \\ €</p>"));
    f.dialoge.Antworten = {f.pfad("notiz.rtf")};
    // Saving to a `.rtf` path writes the formatted text, so the round trip below can check bold
    // and italic.
    f.box().SpeichernClick();
    EXPECT_EQ(f.dialoge.LetzterTitel, "Notiz in Datei speichern");
    ASSERT_TRUE(QFile::exists(f.pfad("notiz.rtf")));

    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.box().LoeschenClick();
    // Deleting asks exactly this one question; with "Ja" the document ends up empty.
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Notiz wirklich löschen?"});
    EXPECT_TRUE(f.text().document()->isEmpty());

    f.dialoge.Antworten = {f.pfad("notiz.rtf")};
    f.box().AusDateiClick();
    EXPECT_EQ(f.dialoge.LetzterTitel, QString::fromUtf8("Text- oder RTF-Datei öffnen"));
    // The two HTML paragraphs come back as two lines. Characters special to RTF (`{`, `}`,
    // backslash) and non-ASCII ones survive the round trip.
    EXPECT_EQ(f.text().toPlainText(), QString::fromUtf8("Grüße an Jörg & Ärzte\nß {x} \\ €"));
    QTextCursor c(f.text().document());
    c.setPosition(10);   // inside "Jörg"
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(19);   // inside "Ärzte"
    EXPECT_TRUE(c.charFormat().fontItalic());
    // Over the whole test only the delete question was shown: neither saving nor opening raised a
    // message.
    EXPECT_EQ(f.meldungen.Texte().size(), 1);
}

// Saved and read back, the note keeps what the box shows: fonts, sizes,
// colours and alignment. "aus Datei..." starts with "Alle Dateien".
TEST(Notizbox, SpeichernUndLesenBehaltenSchriftenGroessenFarbenUndAusrichtung)
{
    Fenster f;
    f.text().setHtml(QStringLiteral(
        "<p align=\"center\"><span style=\"font-family:'Liberation Serif'; font-size:18pt; color:#c00000;\">Rot"
        "</span> normal</p><p align=\"right\"><span style=\"background-color:#ffff00;\">gelb</span> <b>fett</b></p>"));
    f.dialoge.Antworten = {f.pfad("bunt.rtf")};
    f.box().SpeichernClick();
    f.text().clear();
    f.dialoge.Antworten = {f.pfad("bunt.rtf")};
    f.box().AusDateiClick();
    EXPECT_EQ(f.dialoge.LetzterFilter, "Rich Text Dokument (*.rtf);;Text (*.txt);;Alle Dateien (*)");
    EXPECT_EQ(f.dialoge.LetzteVorwahl, "Alle Dateien (*)");
    EXPECT_EQ(f.dialoge.LetzteEndung, "rtf");

    const QTextDocument &d = *f.text().document();
    ASSERT_EQ(d.toPlainText(), "Rot normal\ngelb fett");
    EXPECT_EQ(d.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(d.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // `QTextCursor::charFormat` reports the character before the cursor, so placing it at
    // `position + 1` reads the character at `position`.
    auto format = [&](int position) {
        QTextCursor c(f.text().document());
        c.setPosition(position + 1);
        return c.charFormat();
    };
    // Offsets into "Rot normal\ngelb fett": 0 is "R", 4 the "n" of "normal", 11 the "g" of the
    // second block, 16 the "f" of "fett".
    EXPECT_EQ(format(0).fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    EXPECT_EQ(format(0).fontPointSize(), 18);
    EXPECT_EQ(format(0).foreground().color(), QColor(0xc0, 0, 0));
    EXPECT_EQ(format(4).fontPointSize(), 12);   // the size the box was set to
    // Text outside the red span carries no foreground brush of its own, not even a black one.
    EXPECT_FALSE(format(4).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(format(11).background().color(), QColor(0xff, 0xff, 0));
    EXPECT_EQ(format(16).fontWeight(), QFont::Bold);
    foto(f.box(), "notizbox.png");
}

// The box opens below the main window's menu bar, never over it; moved
// while it is open it stays where the user put it.
TEST(Notizbox, OeffnetUnterDerMenueleiste)
{
    Fenster f;
    f.form.move(30, 20);
    TNotizboxForm &box = f.box();
    QMenuBar *leiste = f.form.menuBar();
    const QPoint unterMenue = leiste->mapToGlobal(QPoint(0, leiste->height()));
    const QRect bildschirm = box.screen()->availableGeometry();
    EXPECT_GE(box.frameGeometry().top(), unterMenue.y());
    EXPECT_FALSE(box.frameGeometry().intersects(QRect(leiste->mapToGlobal(QPoint()), leiste->size())));
    // The expected left edge is the menu bar's left clamped into the screen. For example, menu x
    // 40, screen 0 to 1919, box 400 wide: min(40, 1520) = 40, max(0, 40) = 40.
    EXPECT_EQ(box.frameGeometry().left(),
              std::max(bildschirm.left(), std::min(unterMenue.x(), bildschirm.right() + 1 - box.frameGeometry().width())));
    box.move(300, 200);
    // Reopening while the box is still open leaves it where it was moved.
    f.box();
    EXPECT_EQ(box.pos(), QPoint(300, 200));
    box.SchliessenKnopf()->click();
    // After closing, the next opening places the box below the menu bar again.
    f.box();
    EXPECT_GE(box.frameGeometry().top(), unterMenue.y());
}

TEST(Notizbox, ZwischenablageHinUndHer)
{
    Fenster f;
    QTextEdit &text = f.text();
    text.setPlainText(QStringLiteral("Anfang Ende"));
    QTextCursor c(text.document());
    // Position 7 follows "Anfang ", so the pasted "Mitte " lands between the two words.
    c.setPosition(7);
    text.setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("Mitte "));
    f.box().AusZwischenablageClick();
    EXPECT_EQ(text.toPlainText(), "Anfang Mitte Ende");

    // the whole text is copied, and nothing stays selected
    QApplication::clipboard()->clear();
    f.box().InZwischenablageClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "Anfang Mitte Ende");
    EXPECT_FALSE(text.textCursor().hasSelection());
}

TEST(Notizbox, LoeschenMitNeinBehaeltDenText)
{
    Fenster f;
    f.text().setPlainText(QStringLiteral("bleibt"));
    f.meldungen.AntwortVormerken(Antwort::Nein);
    f.box().LoeschenClick();
    EXPECT_EQ(f.text().toPlainText(), "bleibt");
}

TEST(Notizbox, UnlesbareUndUnschreibbareDateienMelden)
{
    Fenster f;
    f.text().setPlainText(QStringLiteral("wichtig"));

    // The note has text, so the replace question comes first; "Ja" answers it and the failed read
    // then shows an error.
    const QString fehlt = f.pfad("fehlt.rtf");
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.dialoge.Antworten = {fehlt};
    f.box().AusDateiClick();
    EXPECT_EQ(f.meldungen.Gezeigt().back().Art, MeldungArt::Fehler);
    EXPECT_EQ(f.meldungen.Gezeigt().back().Text, MeldungNichtLesbar(fehlt));
    EXPECT_EQ(f.text().toPlainText(), "wichtig");

    // a file that claims to be RTF and nests beyond reason is not read either
    Schreiben(f.pfad("kaputt.rtf"), QByteArray("{\\rtf1 ") + QByteArray(500, '{'));
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.dialoge.Antworten = {f.pfad("kaputt.rtf")};
    f.box().AusDateiClick();
    // The unreadable file leaves the note untouched, just like the missing file.
    EXPECT_EQ(f.meldungen.Gezeigt().back().Text, MeldungNichtLesbar(f.pfad("kaputt.rtf")));
    EXPECT_EQ(f.text().toPlainText(), "wichtig");

    // The subfolders do not exist, so the file cannot be created.
    const QString unschreibbar = f.pfad("kein/ordner/notiz.rtf");
    f.dialoge.Antworten = {unschreibbar};
    f.box().SpeichernClick();
    EXPECT_EQ(f.meldungen.Gezeigt().back().Text, MeldungNichtSchreibbar(unschreibbar));
    EXPECT_EQ(f.text().toPlainText(), "wichtig");
}

TEST(Notizbox, DruckenMitDemAuftragNotiz)
{
    Fenster f;
    f.text().setPlainText(QStringLiteral("Zum Drucken"));
    f.box().DruckenClick();
    ASSERT_EQ(f.drucker.Auftraege.size(), 1u);
    EXPECT_EQ(f.drucker.Letzter().Titel, "Notiz");
    // The scripted printer renders the job to PDF; the short text fills one page.
    EXPECT_EQ(f.drucker.PdfSeiten(), 1);

    // The scripted printer now fails. Its error text is the only message shown, since the first
    // print showed none, and the note keeps its text.
    f.drucker.Fehlschlag = true;
    f.box().DruckenClick();
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Papierstau"});
    EXPECT_EQ(f.text().toPlainText(), "Zum Drucken");
}

// While the note's text field has the focus, Ctrl+C copies its selection;
// back in the main window the menu's Ctrl+C copies the view again.
TEST(Notizbox, StrgCWechseltZurNotizUndZurueck)
{
    Fenster f;
    QAction *kopieren = f.form.Aktion(QStringLiteral("InZwischenablageKopieren1"));
    const QKeySequence strgC(QStringLiteral("Ctrl+C"));
    ASSERT_EQ(kopieren->shortcut(), strgC);

    TNotizboxForm &box = f.box();
    Aktivieren(box);
    QTextEdit &text = *box.Textfeld();
    text.setPlainText(QStringLiteral("nur dies kopieren"));
    text.setFocus();
    ASSERT_TRUE(text.hasFocus());
    // While the note's text field has the focus, the main window's copy action has no shortcut, so
    // Ctrl+C reaches the `QTextEdit`.
    EXPECT_TRUE(kopieren->shortcut().isEmpty());
    QTextCursor c(text.document());
    c.setPosition(4);
    // Selects positions 4 to 8, the word "dies" after "nur ".
    c.setPosition(8, QTextCursor::KeepAnchor);
    text.setTextCursor(c);
    QApplication::clipboard()->clear();
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "dies");

    // a click into the main window makes it the active window
    QApplication::setActiveWindow(&f.form);
    ASSERT_FALSE(text.hasFocus());
    EXPECT_EQ(kopieren->shortcut(), strgC);
    QTest::keyClick(&f.form, Qt::Key_C, Qt::ControlModifier);
    // The main window's copy puts a picture on the clipboard, not text.
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    // Escape in the text hides the note and gives Ctrl+C back as well
    QApplication::setActiveWindow(&box);
    text.setFocus();
    // Focusing the note's text field again takes Ctrl+C from the main window before Escape is
    // tested.
    ASSERT_TRUE(kopieren->shortcut().isEmpty());
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(kopieren->shortcut(), strgC);
}
