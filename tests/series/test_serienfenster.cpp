// The windows of the exercise series driven like a user: the creation
// dialog with mouse clicks, drags and edits in its table, the end dialog and
// the status panel.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the three windows for a
// look by eye.

#include "Serienhilfen.h"
#include "series/TUebserieFertigForm.h"
#include "series/TUebserieStatusPan.h"
#include "series/TUebungsserieForm.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// Writes a picture of the widget only when KALUMO_BILDSCHIRMFOTOS names a folder; with the
// variable unset or empty the tests run without writing any file.
void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// Returns the centre of the cell's visual rectangle, which is in viewport coordinates, so the
// mouse helpers below aim at the viewport and not at the table widget itself.
QPoint mitte(QTableWidget *t, int zeile, int spalte)
{
    return t->visualRect(t->model()->index(zeile, spalte)).center();
}

// Sends one left click without modifiers to the cell centre on the viewport, where the view maps
// the point back to the cell.
void klick(QTableWidget *t, int zeile, int spalte)
{
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, mitte(t, zeile, spalte));
}

// Reads one column from top to bottom; a row without an item gives an empty string, so the list
// has exactly rowCount entries and can be compared with an expected list row by row.
QStringList spalte(QTableWidget *t, int s)
{
    QStringList l;
    for (int z = 0; z < t->rowCount(); ++z)
        l << (t->item(z, s) ? t->item(z, s)->text() : QString());
    return l;
}

class Serienfenster : public ::testing::Test
{
protected:
    // Writes five documents of different types before each test. The table lists them by file
    // name, so Blüte, Fragen, Rätsel, Tiere and Wald become rows 0 to 4, and the tests address
    // them by these rows. Rätsel gets an empty title. d.bibliothek ends with the slash that the
    // folder field is expected to show.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ordner = tmp.filePath("Biologie");
        QDir().mkpath(ordner);
        DateiSchreiben(ordner + "/Blüte.kal", DokumentBytes("Die Blüte", dokBildbeschriftung));
        DateiSchreiben(ordner + "/Wald.kal", DokumentBytes("Der Wald", dokLueckentext));
        DateiSchreiben(ordner + "/Tiere.kal", DokumentBytes("Tiere sortieren", dokCluster));
        DateiSchreiben(ordner + "/Fragen.kal", DokumentBytes("Fragen", dokEinzelfragen, true));
        DateiSchreiben(ordner + "/Rätsel.kal", DokumentBytes("", dokKreuzwortraetsel));
        d.bibliothek = ordner + "/";
    }

    // Deleted with its files when the fixture ends, so each test starts from the same five
    // documents.
    QTemporaryDir tmp;
    QString ordner;
    UebungsserieDataTyp serie;
    SkriptSerienDateiDienste d;
};

} // namespace

TEST_F(Serienfenster, TabelleMitMausUndTastatur)
{
    TUebungsserieForm f(serie, d);
    f.resize(1000, 760);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "Übungs-Serie erstellen");
    EXPECT_EQ(f.OrdnerFeld()->text(), ordner + "/");
    EXPECT_EQ(f.focusWidget(), f.StartenKnopf());
    EXPECT_TRUE(f.StartenKnopf()->isDefault());
    EXPECT_FALSE(f.NotenskalaKnopf()->isEnabled()) << "no grading-scale dialog connected";
    EXPECT_EQ(f.TitelFeld()->text(), "Titel der Übungsserie");
    EXPECT_EQ(f.InformationFeld()->toPlainText(), "Fach / Thema: <tab>\nKlasse / Kurs: <tab>\nTestform / Beschreibung: <tab>");
    EXPECT_TRUE(f.UebungsmodusKnopf(0)->isChecked());
    EXPECT_EQ(f.StdGewichtungFeld()->value(), 1);
    EXPECT_EQ(f.StdZeitFeld()->minimum(), 0);
    EXPECT_EQ(f.StdZeitFeld()->maximum(), 999);

    QTableWidget *t = f.Tabelle();
    // The five files of SetUp, sorted by name: Fragen.kal is row 1, Tiere.kal (the cluster) is row
    // 3 and Wald.kal is row 4.
    ASSERT_EQ(t->rowCount(), 5);
    for (int s = 0; s < kSerienSpalten; ++s) {
        EXPECT_EQ(t->horizontalHeaderItem(s)->text(), Serienerstellung::Kopfzeile()[s]);
        // at least the given width; wider where a header needs it
        EXPECT_GE(t->columnWidth(s), Serienerstellung::Spaltenbreiten()[size_t(s)]);
        // Limits a widening driven by a header to at most 60 pixels above the given width.
        EXPECT_LE(t->columnWidth(s), Serienerstellung::Spaltenbreiten()[size_t(s)] + 60);
    }
    EXPECT_EQ(t->rowHeight(0), 19);
    EXPECT_EQ(spalte(t, spalteDatei), (QStringList{"Blüte.kal", "Fragen.kal", "Rätsel.kal", "Tiere.kal", "Wald.kal"}));
    // Rätsel.kal was written with an empty title, and its row shows "(ohne Titel)" instead.
    EXPECT_EQ(spalte(t, spalteTitel),
              (QStringList{"Die Blüte", "Fragen", "(ohne Titel)", "Tiere sortieren", "Der Wald"}));
    EXPECT_TRUE(t->item(0, spalteAktiv)->textAlignment() & Qt::AlignHCenter);
    EXPECT_FALSE(t->item(0, spalteTitel)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(t->item(0, spalteGewichtung)->flags() & Qt::ItemIsEditable);

    // "Aktiv" switches with a click; a double click repeats it
    klick(t, 1, spalteAktiv);
    // The click writes through to the series data at once: entry 1 in serie.Dokumente is inactive
    // without any commit step.
    EXPECT_EQ(t->item(1, spalteAktiv)->text(), "nein");
    EXPECT_FALSE(serie.Dokumente[1].Aktiv);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, mitte(t, 2, spalteAktiv));
    // The double click toggles twice, "ja" to "nein" and back to "ja".
    EXPECT_EQ(t->item(2, spalteAktiv)->text(), "ja") << "two switches";

    // the query mode of the cluster steps 0, 1, 0; stored settings stay
    klick(t, 3, spalteAbfragemodus);
    // Row 3 is the cluster Tiere.kal. Each click moves its mode one step, and after mode 1 it
    // returns to 0, so the second click shows "Freie Zuordnung" again.
    EXPECT_EQ(t->item(3, spalteAbfragemodus)->text(), "Texte/Bilder einzeln");
    klick(t, 3, spalteAbfragemodus);
    EXPECT_EQ(t->item(3, spalteAbfragemodus)->text(), "Freie Zuordnung");
    klick(t, 1, spalteAbfragemodus);
    // Row 1 is Fragen.kal, written in SetUp with the extra true argument; its cell still reads
    // "wird aus KAL geladen" after the click.
    EXPECT_EQ(t->item(1, spalteAbfragemodus)->text(), "wird aus KAL geladen");

    // typing into a weight cell
    t->setCurrentCell(4, spalteGewichtung);
    t->editItem(t->item(4, spalteGewichtung));
    // editItem opens a line editor as a child of the viewport. Finding it there lets the test type
    // and confirm as a user would.
    auto *editor = t->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(" 2 5 ");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view commits the edit queued
    // The blanks inside " 2 5 " are dropped when the text is parsed, so the entry stores 25. The
    // cell keeps the typed text until the table is filled again.
    EXPECT_EQ(serie.Dokumente[4].Gewichtung, 25);
    EXPECT_EQ(t->item(4, spalteGewichtung)->text(), " 2 5 ");

    // dragging the position number of the last row to the top
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, mitte(t, 4, spaltePos));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, mitte(t, 0, spaltePos));
    // Pressing on the position of row 4 and releasing on row 0 moves Wald.kal to the top and
    // shifts the other four down by one.
    EXPECT_EQ(spalte(t, spalteDatei), (QStringList{"Wald.kal", "Blüte.kal", "Fragen.kal", "Rätsel.kal", "Tiere.kal"}));
    // The positions are numbered anew from 1 after the move.
    EXPECT_EQ(spalte(t, spaltePos), (QStringList{"1", "2", "3", "4", "5"}));
    // The moved row is filled from the stored weight 25, so the typed blanks are gone now.
    EXPECT_EQ(t->item(0, spalteGewichtung)->text(), "25");
    foto(f, "uebungsserie_erstellen.png");
}

TEST_F(Serienfenster, KnoepfeSchreibenStartenUndDurchsuchen)
{
    TUebungsserieForm f(serie, d);
    f.show();
    QTableWidget *t = f.Tabelle();
    klick(t, 0, spalteAktiv);
    // Rows 0 and 2 (Blüte and Rätsel) turn inactive, which leaves three of the five entries for
    // the package.
    klick(t, 2, spalteAktiv);
    f.TitelFeld()->setText("Test 7b");
    f.InformationFeld()->setPlainText("Fach / Thema: <tab>Bio\nKlasse / Kurs: <tab>7b");
    f.UebungsmodusKnopf(2)->setChecked(true);

    const QString paket = tmp.filePath("biologie.kausp");
    // The scripted file dialog answers with this path. The proposed name is built from the title
    // text plus ".kausp".
    d.dialoge.Antworten = {paket};
    f.PaketKnopf()->click();
    EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
    EXPECT_EQ(d.dialoge.LetzterVorschlag, "Test 7b.kausp");
    SeriePaketInhalt p;
    ASSERT_TRUE(SeriePaketDateiLesen(paket, p).ok());
    // Only the three active entries are written to the package.
    EXPECT_EQ(p.Eintraege.size(), 3u);
    EXPECT_EQ(p.Uebungsmodus, 2);
    // Line breaks of the information field are stored as "\r\n" in the package.
    EXPECT_EQ(p.Information, "Fach / Thema: <tab>Bio\r\nKlasse / Kurs: <tab>7b");

    // "Durchsuchen..." scans the chosen folder at once; an invalid one is reported at the field
    d.dialoge.Antworten = {tmp.filePath("fehlt")};
    f.DurchsuchenKnopf()->click();
    EXPECT_EQ(d.dialoge.LetzterTitel, "Ordner für Übungsserie auswählen");
    EXPECT_EQ(d.meldungen.Texte(), QStringList{"Der angegebene Ordner für die Übungsserie ist ungültig."});
    EXPECT_EQ(f.focusWidget(), f.OrdnerFeld());
    // After the failed scan the table holds a single row.
    EXPECT_EQ(t->rowCount(), 1);

    f.OrdnerFeld()->setText(ordner);
    f.EinlesenKnopf()->click();
    // The new scan lists all five files as active again, because the earlier switches are not
    // kept. Switching off row 0 below therefore leaves four entries.
    EXPECT_EQ(t->rowCount(), 5);
    klick(t, 0, spalteAktiv);
    f.StartenKnopf()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // 5 scanned entries minus row 0 give 4 entries in the series.
    EXPECT_EQ(serie.Dokumente.size(), 4u);
    EXPECT_EQ(f.Uebungsmodus(), 2);
    EXPECT_EQ(serie.Protokolltitel, "Test 7b");

    // without any active entry the dialog stays open
    TUebungsserieForm leer(serie, d);
    leer.show();
    for (int z = 0; z < leer.Tabelle()->rowCount(); ++z)
        klick(leer.Tabelle(), z, spalteAktiv);
    // Clears the messages of the first dialog, so only the refusal below is compared.
    d.meldungen.Leeren();
    leer.StartenKnopf()->click();
    EXPECT_TRUE(leer.isVisible());
    EXPECT_EQ(d.meldungen.Texte(), QStringList{"Es wurden noch keine Kalumo-Dokumente für die Übungs-Serie ausgewählt."});
    // Escape closes the dialog as rejected, without taking over the data.
    QTest::keyClick(&leer, Qt::Key_Escape);
    EXPECT_EQ(leer.result(), QDialog::Rejected);
}

TEST_F(Serienfenster, GeoeffnetesPaketWirdBeimAnzeigenGeladen)
{
    const QString paket = tmp.filePath("p.kausp");
    // A version 01.02 package with one entry: stored weight 3 and mode 1, with the bytes of
    // Blüte.kal as its document.
    DateiSchreiben(paket, PaketRoh("01.02", {{"C:\\S\\Blüte.kal", "Die Blüte", "blüte.kal", 3, 2, 1,
                                               Dateibytes(ordner + "/Blüte.kal")}},
                                   1, "Serie", "Zeile 1\r\nZeile 2"));
    TUebungsserieForm f(serie, d);
    int skalaDialoge = 0;
    // Connecting a callback makes the grading-scale button usable; the first test found it
    // disabled without one.
    f.NotenskalaDialogSetzen([&] { ++skalaDialoge; });
    // Set before show, so the first showing loads the package instead of scanning the folder, and
    // the table holds only the one packed entry.
    f.PaketSetzen(paket, ordner);
    f.show();
    EXPECT_EQ(f.Tabelle()->rowCount(), 1);
    EXPECT_EQ(f.Tabelle()->item(0, spalteGewichtung)->text(), "3");
    EXPECT_EQ(f.Tabelle()->item(0, spalteAbfragemodus)->text(), "Texte/Bilder einzeln");
    EXPECT_EQ(f.StdGewichtungFeld()->value(), 2);
    EXPECT_EQ(f.StdZeitFeld()->value(), 7);
    EXPECT_TRUE(f.UebungsmodusKnopf(1)->isChecked());
    // The stored "\r\n" appears as a plain line break in the field.
    EXPECT_EQ(f.InformationFeld()->toPlainText(), "Zeile 1\nZeile 2");
    // The grading scale of the 01.02 package is handed to the services once while loading.
    EXPECT_EQ(d.skalaGesetzt, 1);
    f.NotenskalaKnopf()->click();
    EXPECT_EQ(skalaDialoge, 1);

    // the next time the dialog scans its folder again
    f.hide();
    // Only the first showing loads the package; the second one scans ordner and lists its five
    // files.
    f.show();
    EXPECT_EQ(f.Tabelle()->rowCount(), 5);
}

// With eleven documents the dialog opens as the program shows it: no control
// lies over another (the group of the exercise mode stays below the table),
// every row of the table can be reached, and the dialog fits a screen of
// 1024 x 768.
TEST_F(Serienfenster, ElfDokumenteOhneUeberdeckung)
{
    // Adds "Übung 06" to "Übung 11", padded to two digits, which gives eleven rows together with
    // the five of SetUp.
    for (int i = 6; i <= 11; ++i)
        DateiSchreiben(ordner + QStringLiteral("/Übung %1.kal").arg(i, 2, 10, QLatin1Char('0')),
                       DokumentBytes(QStringLiteral("Übung %1").arg(i), dokLueckentext));
    TUebungsserieForm f(serie, d);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTableWidget *t = f.Tabelle();
    ASSERT_EQ(t->rowCount(), 11);
    foto(f, "serie-elf.png");
    EXPECT_LE(f.frameGeometry().height(), 768);
    EXPECT_LE(f.frameGeometry().width(), 1024);
    const QWidget *gruppe = f.UebungsmodusKnopf(0)->parentWidget();
    // The top edge of the mode group must lie at or below the bottom edge of the table.
    EXPECT_GE(gruppe->geometry().top(), t->geometry().bottom());
    // no two controls of the dialog overlap
    std::vector<QWidget *> kinder;
    // Only the direct, visible children are compared, so controls inside a group are covered
    // through the geometry of their group.
    for (QWidget *w : f.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            kinder.push_back(w);
    for (size_t i = 0; i < kinder.size(); ++i)
        for (size_t j = i + 1; j < kinder.size(); ++j)
            EXPECT_FALSE(kinder[i]->geometry().intersects(kinder[j]->geometry()))
                << kinder[i]->metaObject()->className() << " " << kinder[i]->objectName().toStdString() << " / "
                << kinder[j]->metaObject()->className() << " " << kinder[j]->objectName().toStdString();
    // every control gets at least its minimum height
    for (QWidget *w : kinder)
        EXPECT_GE(w->height(), w->minimumSizeHint().height() - 1) << w->metaObject()->className();
    // the last row can be scrolled into view and lies inside the viewport then
    t->scrollToBottom();
    // Index 10 is the last of the eleven rows.
    const QRect letzte = t->visualRect(t->model()->index(10, 0));
    EXPECT_TRUE(t->viewport()->rect().contains(letzte)) << letzte.y() << " " << t->viewport()->height();
}

TEST(Serienende, ZusammenfassungSkalaUndProtokoll)
{
    UebungsserieDataTyp serie;
    // 0.5 is expected to appear as "50.0 %", with one decimal.
    serie.Gesamtleistung = 0.5;
    serie.Gesamtprotokoll = "<tit>Gesamtprotokoll der Übungsserie";
    TUebserieFertigForm f;
    EXPECT_EQ(f.windowTitle(), "Übungsserie beendet");
    // The button starts disabled. The click further down reaches the callback only if the button
    // is enabled by then, because click() on a disabled button emits nothing.
    EXPECT_FALSE(f.ProtokollKnopf()->isEnabled());
    EXPECT_TRUE(f.ProtokollKnopf()->isDefault());

    // The value -1 marks the painter as not yet called. Afterwards it holds the performance the
    // form passed in.
    double gezeichnet = -1;
    f.SkalabildSetzen([&](double leistung, QSize groesse) {
        gezeichnet = leistung;
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(Qt::white);
        QPainter p(&b);
        p.fillRect(QRect(10, 10, 40, groesse.height() - 20), QColor(255, 255, 0));
        return b;
    });
    QString gezeigt;
    f.ProtokollfensterSetzen([&](const QString &t) { gezeigt = t; });
    // Grade 12, the text "gut" and the label "Punkte", which the form shows with a trailing colon.
    f.Anzeigen(serie, {12, "gut", "Punkte"});
    f.show();
    EXPECT_EQ(f.LeistungWert()->text(), "50.0 %");
    EXPECT_EQ(f.BewertungWert()->text(), "gut");
    EXPECT_EQ(f.NoteLabel()->text(), "Punkte:");
    EXPECT_EQ(f.NoteWert()->text(), "12");
    EXPECT_DOUBLE_EQ(gezeichnet, 0.5);
    // The form asks the painter for its fixed picture size, and the pixmap keeps that size.
    EXPECT_EQ(f.SkalaBild()->pixmap().size(), TUebserieFertigForm::kSkalabildGroesse);
    foto(f, "uebungsserie_beendet.png");

    f.ProtokollKnopf()->click();
    EXPECT_EQ(gezeigt, serie.Gesamtprotokoll);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    // Escape hides the form; the protocol window callback does not close it.
    EXPECT_FALSE(f.isVisible());
}

TEST(Serienstatus, NummerUndAnzahl)
{
    TUebserieStatusPan p;
    // The position counts from 0 and is shown counting from 1, so 0 of 3 reads "1" and "von  3",
    // with two blanks.
    p.Anzeigen(0, 3);
    EXPECT_EQ(p.NummerLabel()->text(), "1");
    EXPECT_EQ(p.VonLabel()->text(), "von  3");
    p.Anzeigen(2, 3);
    EXPECT_EQ(p.NummerLabel()->text(), "3");
    p.show();
    foto(p, "uebungsserie_status.png");
}
