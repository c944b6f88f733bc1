// The library in the main window: the document entries of "&Themenauswahl"
// with their pages, access keys, column break and radio mark, the paging and
// stepping commands, the dialog "Themenliste"; and the document dialogs of
// the main window: properties behind the document password, the page ratio,
// the font and the margins. KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of
// the menu and the dialogs for a look by eye.

#include "app/TBibliotheksmenue.h"
#include "app/TForm1.h"
#include "app/TThemenspalten.h"
#include "document/TDokEigenschaftenForm.h"
#include "document/TRaenderForm.h"
#include "document/TSchriftartForm.h"
#include "document/TSeitenverhaeltnisForm.h"
#include "exercise/TThemenlisteForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Passwortabfrage.h"
#include "platform/TPasswortForm.h"
#include "testhilfen/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Saves a grab of the widget under name, only when KALUMO_BILDSCHIRMFOTOS names a folder; when the
// variable is unset, qEnvironmentVariable gives an empty string and nothing is written, so the
// tests run the same either way.
void foto(QWidget &w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(name));
}

// The main window started on a folder of documents named t000.kal, t001.kal, …
struct Fenster
{
    // Declared before d because members are initialised in declaration order and d is built from
    // ordner.path(); the folder and its documents are removed when the fixture is destroyed.
    QTemporaryDir ordner;
    QDir d{ordner.path()};
    // These members come before form, so they are built before it and destroyed after it; the
    // constructor hands their addresses to form, which therefore never outlives them.
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    SkriptPasswortabfrage passwort;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;

    // The documents are written first, so the folder already holds all of them when the form is
    // given it as its argument and runs its first activation; each one is 400 x 300 and titled
    // "Thema Nummer" with i + 1, so index 0 carries "Thema Nummer 1".
    explicit Fenster(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
            EXPECT_TRUE(test::DokumentAblegen(Datei(i), QStringLiteral("Thema Nummer %1").arg(i + 1), {}, QSize(400, 300)));
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.PasswortabfrageSetzen(&passwort);
        form.ArgumenteSetzen({ordner.path()});
        form.resize(1024, 740);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
    // The index is padded to three digits with zeros, e.g. 7 gives t007.kal and 129 gives
    // t129.kal; the tests expect the library entry with index i to open Datei(i).
    QString Datei(int i) const { return d.filePath(QStringLiteral("t%1.kal").arg(i, 3, 10, QLatin1Char('0'))); }
    const std::vector<QAction *> &Eintraege() const { return form.Bibliotheksmenue()->Eintraege(); }
    // Counts the entries that are visible, i.e. the documents shown on the library's current page.
    int Sichtbare() const
    {
        return int(std::count_if(Eintraege().begin(), Eintraege().end(), [](QAction *a) { return a->isVisible(); }));
    }
    QAction *Aktion(const char *name) const { return form.Aktion(QString::fromLatin1(name)); }
};

// Runs was as soon as the next modal dialog is open.
template<class F>
void imDialog(QObject *ziel, F was)
{
    // With a delay of zero the call waits for the next event loop, which is the loop of the modal
    // dialog the caller opens next; ziel is the context object, so Qt drops the call if ziel is
    // destroyed first.
    QTimer::singleShot(0, ziel, was);
}

} // namespace

// 130 documents make three cases at once: more than one page of 60, a page start that has to stop
// before the end, and a column break inside each page.
TEST(TForm1Bibliothek, HundertdreissigDokumenteBlaetternMitSpaltenumbruch)
{
    Fenster f(130);
    QMenu *menue = f.form.Menue("Themenauswahl1");
    // 13 fixed entries, then the two columns with one entry per document
    ASSERT_EQ(menue->actions().size(), 13 + 1);
    ASSERT_EQ(f.Eintraege().size(), 130u);
    EXPECT_EQ(f.Eintraege()[0]->objectName(), "MenueThemaItem0");
    // Only the first nine entries get an access key ("&1" to "&9"); from 10 on the number is plain
    // text.
    EXPECT_EQ(f.Eintraege()[0]->text(), "&1:  Thema Nummer 1");
    EXPECT_EQ(f.Eintraege()[8]->text(), "&9:  Thema Nummer 9");
    EXPECT_EQ(f.Eintraege()[9]->text(), "10:  Thema Nummer 10");
    EXPECT_EQ(f.Sichtbare(), 60);
    // The break falls on entry 25, so the first page shows 25 entries in column one and the other
    // 35 in column two, as checked below.
    EXPECT_EQ(f.form.Bibliotheksmenue()->Spaltenumbruch(), f.Eintraege()[25]);
    EXPECT_FALSE(f.Aktion("Vorherige60Dokumente1")->isEnabled());
    EXPECT_TRUE(f.Aktion("Naechste60Dokumente1")->isEnabled());
    EXPECT_EQ(f.Aktion("Naechste60Dokumente1")->text(), "Nächste 60 Dokumente anzeigen (von 130)");
    // The menu is opened before the positions are read, so the columns have been laid out.
    menue->popup(QPoint(0, 0));
    foto(*menue, "themenauswahl-130.png");
    // entry 26 stands at the top of the second column, beside entry 1
    const TThemenspalten &spalten = *f.form.Bibliotheksmenue()->Spalten();
    ASSERT_EQ(spalten.Spalte(0).size(), 25u);
    ASSERT_EQ(spalten.Spalte(1).size(), 35u);
    EXPECT_EQ(spalten.Spalte(0)[0], f.Eintraege()[0]);
    EXPECT_EQ(spalten.Spalte(1)[0], f.Eintraege()[25]);
    const QRect erstes = spalten.Ort(f.Eintraege()[0]), umbruch = spalten.Ort(f.Eintraege()[25]);
    EXPECT_EQ(umbruch.top(), erstes.top());
    // Column two begins at or right of the end of column one, and its first entry is level with
    // entry 1.
    EXPECT_GE(umbruch.left(), erstes.right());
    EXPECT_GT(spalten.Ort(f.Eintraege()[59]).top(), spalten.Ort(f.Eintraege()[24]).top());
    EXPECT_TRUE(spalten.isVisible());
    EXPECT_GE(menue->width(), umbruch.right());
    menue->hide();

    std::vector<int> anfaenge;
    for (int i = 0; i < 2; ++i) {
        f.Aktion("Naechste60Dokumente1")->trigger();
        anfaenge.push_back(f.form.Programmzustand().Themen().Seitenanfang());
    }
    // The first step goes from 0 to 60; the second stops at 70 rather than 120, since 130 - 60 =
    // 70 keeps a full last page of 60 entries (70 to 129).
    EXPECT_EQ(anfaenge, (std::vector<int>{60, 70}));
    EXPECT_TRUE(f.Eintraege()[70]->isVisible());
    EXPECT_FALSE(f.Eintraege()[69]->isVisible());
    // The break moves with the page: 70 + 25 = 95.
    EXPECT_EQ(f.form.Bibliotheksmenue()->Spaltenumbruch(), f.Eintraege()[95]);
    EXPECT_TRUE(f.Aktion("Vorherige60Dokumente1")->isEnabled());
    EXPECT_FALSE(f.Aktion("Naechste60Dokumente1")->isEnabled());

    // a click on an entry opens its document and marks it
    f.Eintraege()[100]->trigger();
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(100));
    EXPECT_TRUE(f.Eintraege()[100]->isChecked());
    EXPECT_EQ(std::count_if(f.Eintraege().begin(), f.Eintraege().end(), [](QAction *a) { return a->isChecked(); }), 1);
    // Page Down steps through the list; on the last entry nothing changes
    for (int i = 0; i < 40; ++i)
        f.Aktion("NaechstesDokument1")->trigger();
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(129));
    EXPECT_TRUE(f.Eintraege()[129]->isChecked());
    f.Aktion("VorherigesDokument1")->trigger();
    EXPECT_EQ(f.form.AktuellesDokument().Bibliotheksindex, 128);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
}

// The columns keep the menu's keyboard: Down from the fixed entries into
// column one, Right and Left between the columns, Up back to the fixed
// entries, Enter and the access keys open a document.
TEST(TForm1Bibliothek, SpaltenMitTastaturUndZugriffstasten)
{
    // Exactly 60 documents fill one page, so both paging commands stay disabled.
    Fenster f(60);
    QMenu *menue = f.form.Menue("Themenauswahl1");
    TThemenspalten *spalten = f.form.Bibliotheksmenue()->Spalten();
    menue->popup(QPoint(0, 0));
    // Lets the menu appear and lay out its columns before any key is sent.
    QApplication::processEvents();
    // the paging entries are disabled with 60 documents: the last enabled fixed entry
    menue->setActiveAction(f.Aktion("ThemenlisteDrucken1"));
    auto taste = [&](Qt::Key k, const QString &text = {}) {
        // the keyboard goes to the columns while they highlight an entry, else to the menu
        QWidget *ziel = spalten->Markiert() ? static_cast<QWidget *>(spalten) : menue;
        QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(ziel, &druck);
        QApplication::processEvents();
    };
    // Down from the last enabled fixed entry enters column one at entry 0, and a second Down goes
    // to entry 1.
    taste(Qt::Key_Down);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[0]);
    taste(Qt::Key_Down);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[1]);
    // Right keeps the row: row 1 of column two is 1 + 25 = entry 26; Up gives 25, whose Left
    // neighbour in row 0 is entry 0.
    taste(Qt::Key_Right);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[26]);
    taste(Qt::Key_Up);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[25]);
    taste(Qt::Key_Left);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[0]);
    // Up from the first entry: the menu's fixed entries again
    taste(Qt::Key_Up);
    EXPECT_EQ(spalten->Markiert(), nullptr);
    EXPECT_NE(menue->activeAction(), nullptr);
    EXPECT_NE(menue->activeAction()->objectName(), "ThemenSpaltenAktion");
    // the access key "3" opens the third document, from the fixed entries too
    taste(Qt::Key_3, "3");
    EXPECT_FALSE(menue->isVisible());
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(2));
    EXPECT_TRUE(f.Eintraege()[2]->isChecked());
    // Enter on an entry of column two
    menue->popup(QPoint(0, 0));
    QApplication::processEvents();
    menue->setActiveAction(f.Aktion("ThemenlisteDrucken1"));
    // Down enters at entry 0, Right moves to row 0 of column two (entry 25), Down moves to 26.
    taste(Qt::Key_Down);
    taste(Qt::Key_Right);
    taste(Qt::Key_Down);
    EXPECT_EQ(spalten->Markiert(), f.Eintraege()[26]);
    taste(Qt::Key_Return);
    EXPECT_FALSE(menue->isVisible());
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(26));
    // a click on an entry
    menue->popup(QPoint(0, 0));
    QApplication::processEvents();
    // The point is the centre of the rectangle the columns report for entry 40; the pointer moves
    // there before the click, so the columns see it over that entry first.
    const QPoint mitte = spalten->Ort(f.Eintraege()[40]).center();
    QTest::mouseMove(spalten, mitte);
    QTest::mouseClick(spalten, Qt::LeftButton, Qt::NoModifier, mitte);
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(40));
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
}

// Twenty documents fit one column and one page, so there is neither a column break nor paging.
TEST(TForm1Bibliothek, ZwanzigDokumenteOhneUmbruchUndOhneBlaettern)
{
    Fenster f(20);
    EXPECT_EQ(f.Sichtbare(), 20);
    EXPECT_EQ(f.form.Bibliotheksmenue()->Spaltenumbruch(), nullptr);
    EXPECT_FALSE(f.Aktion("Vorherige60Dokumente1")->isEnabled());
    EXPECT_FALSE(f.Aktion("Naechste60Dokumente1")->isEnabled());
    // the button beside the title opens the first document
    QToolButton *naechstes = nullptr;
    // The button is found by its tooltip; if several match, the last one found is used.
    for (QToolButton *k : f.form.findChildren<QToolButton *>())
        if (k->toolTip() == "nächstes Dokument öffnen")
            naechstes = k;
    ASSERT_NE(naechstes, nullptr);
    // With no document open, "next" opens the first one; the title shows its 1-based position in
    // brackets.
    naechstes->click();
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Dateiname, f.Datei(0));
    EXPECT_EQ(f.form.TitelLabel()->text(), " (1) Thema Nummer 1");
    // "Aktuellen Ordner neu einlesen" reports the count
    ASSERT_TRUE(test::DokumentAblegen(f.d.filePath("neu.kal"), "neu"));
    f.Aktion("OrdnerNeuEinlesen1")->trigger();
    EXPECT_EQ(f.Eintraege().size(), 21u);
    ASSERT_FALSE(f.meldungen.Texte().isEmpty());
    EXPECT_TRUE(f.meldungen.Texte().last().startsWith("21 Themendokument(e) eingelesen."));
}

TEST(TForm1Bibliothek, ThemenlisteKopierenSpeichernDruckenKommentierenVersenden)
{
    Fenster f(3);
    f.Aktion("ThemenlisteDrucken1")->trigger();
    TThemenlisteForm *liste = f.form.Bibliotheksmenue()->Themenliste();
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->windowTitle(), "Themenliste");
    // The list opens with the heading line "Themenliste", followed by one "number: title" line per
    // document, as with "3: Thema Nummer 3".
    EXPECT_TRUE(liste->Anzeige()->toPlainText().startsWith("Themenliste\n"));
    EXPECT_TRUE(liste->Anzeige()->toPlainText().contains("3: Thema Nummer 3"));
    liste->ZwischenablageClick();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("1: Thema Nummer 1"));

    // The comment dialog is replaced by a function that returns text with spaces on both sides;
    // the stored list ends with the trimmed text after a CRLF and a "<tit>Kommentar" line.
    liste->KommentardialogSetzen([](QWidget *) { return std::optional<QString>("  Klasse 5b  "); });
    liste->KommentarClick();
    EXPECT_TRUE(liste->Text().endsWith("\r\n<tit>Kommentar\r\nKlasse 5b"));

    QTemporaryDir aus;
    // The answer is queued before the click, so the save dialog returns this path; the file must
    // begin with the RTF header.
    f.dialoge.Antworten.push_back(aus.filePath("liste.rtf"));
    liste->SpeichernClick();
    EXPECT_EQ(f.dialoge.LetzterTitel, "Themenliste in Datei speichern");
    QFile rtf(aus.filePath("liste.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf"));

    QString auftrag;
    // The print target is a function that receives the job name and returns the device; here it
    // returns a PDF writer, so the printout lands in a file whose size proves something was drawn.
    liste->DruckzielSetzen([&](QWidget *, const QString &a) -> std::unique_ptr<QPagedPaintDevice> {
        auftrag = a;
        return std::make_unique<QPdfWriter>(aus.filePath("druck.pdf"));
    });
    liste->DruckenClick();
    EXPECT_EQ(auftrag, "Themenliste");
    EXPECT_GT(QFileInfo(aus.filePath("druck.pdf")).size(), 0);

    SkriptEMailProgramm mail;
    liste->EMailSetzen(&mail);
    liste->ProtokollordnerSetzen(aus.path());
    // Exactly one mail goes out, with one attachment that must exist in the folder given by
    // ProtokollordnerSetzen and whose name starts with "email-kalprotokoll-".
    liste->EMailClick();
    ASSERT_EQ(mail.Aufrufe.size(), 1u);
    EXPECT_EQ(mail.Aufrufe[0].Betreff, "Kalumo-Übungsprotokoll");
    EXPECT_TRUE(mail.Aufrufe[0].Text.startsWith("Anbei Kalumo-Übungsprotokoll zu Themendokument: "));
    ASSERT_EQ(mail.Aufrufe[0].Anhaenge.size(), 1);
    EXPECT_TRUE(QFileInfo(mail.Aufrufe[0].Anhaenge[0]).fileName().startsWith("email-kalprotokoll-"));
    EXPECT_TRUE(QFileInfo::exists(mail.Aufrufe[0].Anhaenge[0]));
    foto(*liste, "themenliste.png");
    liste->close();
}

// "Kommentar hinzufügen..." is the protocol window's comment dialog, and an
// attachment the protocol folder cannot take is reported as for a protocol,
// with the hint to the folder settings.
TEST(TForm1Bibliothek, ThemenlisteKommentarUndEMailWieBeimProtokoll)
{
    Fenster f(2);
    SkriptEMailProgramm mail;
    // Only the form gets the mail program here, not the list; the protocol folder is set to a path
    // that does not exist, so the attachment cannot be written.
    f.form.EMailProgrammSetzen(&mail);
    f.form.Einstellungen().Ordner.Protokolle = f.d.filePath("gibtsnicht") + "/";
    f.Aktion("ThemenlisteDrucken1")->trigger();
    TThemenlisteForm *liste = f.form.Bibliotheksmenue()->Themenliste();
    ASSERT_TRUE(liste->isVisible());

    bool gezeigt = false;
    // Here the comment dialog is the real modal one, so it is filled in from the timer; gezeigt
    // proves the lambda ran before the click returned.
    imDialog(liste, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        gezeigt = true;
        EXPECT_EQ(dialog->windowTitle(), "Kommentar zum Übungsprotokoll hinzufügen");
        auto *memo = dialog->findChild<QPlainTextEdit *>("KommentarMemo");
        ASSERT_NE(memo, nullptr);
        memo->setPlainText("  Stunde 3\nmit Karten  ");
        dialog->accept();
    });
    liste->findChild<QPushButton *>("KommentarKnopf")->click();
    EXPECT_TRUE(gezeigt);
    // Only the outer spaces are trimmed, and the inner line break stays; the display shows the
    // "<tit>" line as a heading "Kommentar" followed by an empty line.
    EXPECT_TRUE(liste->Text().endsWith("\r\n<tit>Kommentar\r\nStunde 3\nmit Karten"));
    EXPECT_TRUE(liste->Anzeige()->toPlainText().endsWith("Kommentar\n\nStunde 3\nmit Karten"))
        << liste->Anzeige()->toPlainText().toStdString();

    liste->findChild<QPushButton *>("EMailKnopf")->click();
    // Because the attachment cannot be stored, no mail is sent and exactly one error message is
    // shown; its text ends with the hint to the folder settings.
    EXPECT_TRUE(mail.Aufrufe.empty());
    ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    EXPECT_TRUE(f.meldungen.Gezeigt()[0].Text.endsWith(
        "Das Übungsprotokoll konnte nicht für den E-Mail-Versand zwischengespeichert werden. Überprüfen Sie die "
        "Einstellungen unter \"Optionen | Ordner für Protokolle und Bestenlisten\"."))
        << f.meldungen.Gezeigt()[0].Text.toStdString();
    liste->close();
}

// Properties: no question without a document password; after one correct
// entry none until another document is read.
TEST(TForm1Dokumentdialoge, EigenschaftenHinterDemDokumentpasswort)
{
    Fenster f(2);
    // Document 1 is overwritten with a password-protected document, and the folder is reread so
    // the library knows the new file.
    ASSERT_TRUE(test::DokumentAblegen(f.Datei(1), "Geschützt", "Geheim"));
    f.Aktion("OrdnerNeuEinlesen1")->trigger();
    f.form.Programmzustand().BibliotheksdokumentOeffnen(0);
    TDokEigenschaftenForm *form = f.form.EigenschaftenForm();
    // Document 0 has no password, so the dialog opens without a question (Anzahl stays 0);
    // choosing "unsichtbar" sets the target point size to 0 and marks the document as changed.
    imDialog(form, [&] {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->TitelEdit()->text(), "Thema Nummer 1");
        EXPECT_EQ(form->PasswortLabel()->text(), "Passwort nicht gesetzt");
        EXPECT_TRUE(form->PasswortLabel()->toolTip().contains("keine Verschlüsselung"));
        EXPECT_TRUE(form->GroesseLabel()->text().endsWith(" Bytes"));
        form->TitelEdit()->setText("Neuer Titel");
        form->ZielpunktCombo()->setCurrentIndex(form->ZielpunktCombo()->findText("unsichtbar"));
        foto(*form, "dokumenteigenschaften.png");
        form->Seiten()->setCurrentIndex(TDokEigenschaftenForm::seiteArbeitsblatt);
        foto(*form, "dokumenteigenschaften-arbeitsblatt.png");
        form->accept();
    });
    f.Aktion("Dokumenteigenschaften1")->trigger();
    EXPECT_EQ(f.passwort.Anzahl, 0);
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.titel, "Neuer Titel");
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.Zielpunktgroesse, 0);
    EXPECT_TRUE(f.form.AktuellesDokument().Kopf.Geaendert);
    f.form.AktuellesDokument().Kopf.Geaendert = false;

    f.form.Programmzustand().BibliotheksdokumentOeffnen(1);
    // Two queued answers: the wrong one brings one "Das Passwort ist falsch." message and a second
    // question, and the right one opens the dialog, which is then rejected.
    f.passwort.Antworten = {QString("falsch"), QString("Geheim")};
    imDialog(form, [&] { form->reject(); });
    f.Aktion("Dokumenteigenschaften1")->trigger();
    EXPECT_EQ(f.passwort.Anzahl, 2);
    EXPECT_EQ(f.meldungen.Texte().count("Das Passwort ist falsch."), 1);
    imDialog(form, [&] { form->reject(); });
    // A second action for the same command asks nothing, because the document stays unlocked.
    f.Aktion("Dokumenteigenschaften2")->trigger();
    EXPECT_EQ(f.passwort.Anzahl, 2); // unlocked until another document is read
    // Opening document 0 and then 1 reads the protected document again, so it is locked again; the
    // answer std::nullopt cancels the question, and the dialog never opens.
    f.form.Programmzustand().BibliotheksdokumentOeffnen(0);
    f.form.Programmzustand().BibliotheksdokumentOeffnen(1);
    f.passwort.Antworten = {std::nullopt};
    f.Aktion("Dokumenteigenschaften1")->trigger(); // cancelled: no dialog
    EXPECT_EQ(f.passwort.Anzahl, 3);
    EXPECT_FALSE(form->isVisible());

    TPasswortForm echt;
    echt.setWindowTitle(kPasswortTitel);
    echt.resize(420, 140);
    // The password dialog is opened directly here only to fill its field and take a picture; the
    // timer rejects it, so Fragen returns.
    QTimer::singleShot(0, &echt, [&] {
        echt.Feld()->setText("abc");
        foto(echt, "passwort.png");
        echt.reject();
    });
    echt.Fragen(QString::fromUtf8(kPasswortTitel), QString::fromUtf8(kDokPasswortErklaerung));
}

TEST(TForm1Dokumentdialoge, RaenderPruefenUndSpeichernErstWennBeidePaareStimmen)
{
    Fenster f(1);
    f.form.Programmzustand().BibliotheksdokumentOeffnen(0);
    TRaenderForm *r = f.form.RaenderForm();
    // typed in the user's decimal notation
    auto setzen = [r](double links, double oben, double rechts, double unten) {
        const QLocale l;
        r->Feld(TRaenderForm::feldLinks)->setText(l.toString(links));
        r->Feld(TRaenderForm::feldOben)->setText(l.toString(oben));
        r->Feld(TRaenderForm::feldRechts)->setText(l.toString(rechts));
        r->Feld(TRaenderForm::feldUnten)->setText(l.toString(unten));
    };
    const std::array<double, 4> vorher = f.form.AktuellesDokument().Kopf.EinrueckRand;
    imDialog(r, [&] {
        foto(*r, "raender.png");
        // Top 30.1 with bottom 30 is refused, while 30 with 30 passes below; a negative left
        // margin is refused with the left/right message, and after a refusal the dialog stays
        // open.
        setzen(10, 30.1, 10, 30);
        EXPECT_FALSE(r->OkClick());
        EXPECT_EQ(f.meldungen.Texte().last(), RaenderObenUntenFehler());
        setzen(-1, 10, 10, 10);
        EXPECT_FALSE(r->OkClick());
        EXPECT_EQ(f.meldungen.Texte().last(), RaenderLinksRechtsFehler());
        EXPECT_TRUE(r->isVisible());
        r->reject();
    });
    // Rejecting makes RaenderEinstellen return false and leaves the stored margins exactly as
    // before.
    EXPECT_FALSE(f.form.RaenderEinstellen());
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.EinrueckRand, vorher);

    imDialog(r, [&] {
        setzen(5, 30, 7.5, 30);
        EXPECT_TRUE(r->OkClick());
    });
    EXPECT_TRUE(f.form.RaenderEinstellen());
    const std::array<double, 4> &neu = f.form.AktuellesDokument().Kopf.EinrueckRand;
    // Percent values are stored as fractions in the order left, top, right, bottom: 5 becomes 0.05
    // and 7.5 becomes 0.075.
    EXPECT_DOUBLE_EQ(neu[0], 0.05);
    EXPECT_DOUBLE_EQ(neu[1], 0.30);
    EXPECT_DOUBLE_EQ(neu[2], 0.075);
    EXPECT_DOUBLE_EQ(neu[3], 0.30);
}

TEST(TForm1Dokumentdialoge, SeitenverhaeltnisUndSchriftart)
{
    Fenster f(1);
    f.form.Programmzustand().BibliotheksdokumentOeffnen(0);
    TSeitenverhaeltnisForm *s = f.form.SeitenverhaeltnisForm();
    imDialog(s, [&] {
        EXPECT_EQ(s->Seiten()->currentIndex(), TSeitenverhaeltnisForm::seiteAktuell);
        // Choosing the worksheet ratio for the current page selects its fixed-ratio button;
        // changing the height on the default page does the same there.
        s->Arbeitsblatt(TSeitenverhaeltnisForm::seiteAktuell);
        EXPECT_TRUE(s->Festgelegt(TSeitenverhaeltnisForm::seiteAktuell)->isChecked());
        s->Hoehe(TSeitenverhaeltnisForm::seiteVorgabe)->setValue(9); // editing chooses the fixed ratio
        EXPECT_TRUE(s->Festgelegt(TSeitenverhaeltnisForm::seiteVorgabe)->isChecked());
        foto(*s, "seitenverhaeltnis.png");
        s->accept();
    });
    // vorher is a copy, while k below is a reference, so k shows the header as it is after each
    // undo and redo.
    const HeaderDataTyp vorher = f.form.AktuellesDokument().Kopf;
    f.Aktion("Seitenverhaeltnis1")->trigger();
    const HeaderDataTyp &k = f.form.AktuellesDokument().Kopf;
    EXPECT_EQ(k.SeitRatioHoehe, 12);
    // a 400 x 300 picture on a 10:12 page: 360 pixels are added below and above
    EXPECT_NEAR(k.RandErw[1] + k.RandErw[3], 480.0 / 300 - 1, 1e-3);
    // The height 9 set on the default page goes into the program settings, not into the document.
    EXPECT_EQ(f.form.Einstellungen().Seite.SeitRatioHoehe, 9);
    EXPECT_TRUE(k.Geaendert);
    // one step on the undo stack: Ctrl+Z brings back the page the picture had
    f.Aktion("DokumentRueckgaengig1")->trigger();
    EXPECT_EQ(k.SeitenverhaeltnisArt, vorher.SeitenverhaeltnisArt);
    EXPECT_EQ(k.SeitRatioHoehe, vorher.SeitRatioHoehe);
    EXPECT_EQ(k.RandErw, vorher.RandErw);
    EXPECT_FALSE(k.Geaendert);
    f.Aktion("DokumentWiederherstellen1")->trigger();
    EXPECT_EQ(k.SeitRatioHoehe, 12);

    TSchriftartForm *schrift = f.form.SchriftartForm();
    ASSERT_GT(schrift->Liste()->count(), 0);
    // The last font in the list is chosen; its preview shows the font's name set in that font.
    const QString gewaehlt = schrift->Liste()->itemText(schrift->Liste()->count() - 1);
    imDialog(schrift, [&] {
        schrift->Liste()->setCurrentIndex(schrift->Liste()->count() - 1);
        EXPECT_EQ(schrift->Vorschau()->text(), gewaehlt);
        EXPECT_EQ(schrift->Vorschau()->font().family(), gewaehlt);
        foto(*schrift, "schriftart.png");
        schrift->accept();
    });
    f.Aktion("DokumentSchriftart1")->trigger();
    EXPECT_EQ(f.form.Programmzustand().Schriftart(), gewaehlt);
}
