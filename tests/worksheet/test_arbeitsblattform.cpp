// The window "Arbeitsblatt", its print dialog and the dialog "Ansicht drucken",
// driven through their controls with scripted messages, dialogs and printers.

#include "learnview/Lernansichtshilfen.h"
#include "learnview/TextLayouts.h"
#include "peripheral/TAnsichtDruckForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "testhilfen/SkriptDrucker.h"
#include "worksheet/TArbeitsblattForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace kalumo;
using namespace kalumo::test;

namespace {

using BildDrucker = SkriptDrucker;

struct Aufbau
{
    // These three are declared before form, so they are built before the form that is given
    // references to them.
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    BildDrucker drucker;
    Dokument dok;
    // The form writes every option change back into this object, which is why the tests read
    // a.optionen after working a control.
    ArbeitsblattOptionen optionen;
    TArbeitsblattForm form{meldungen, dialoge, drucker};

    explicit Aufbau(int typ = dokLueckentext)
    {
        // A 870 by 609 page typed as a gap text with two marked gaps. Its layouts are built before
        // Oeffnen draws the first sheet.
        dok = Seite(870, 609);
        dok.Kopf.DokTyp = typ;
        dok.Kopf.titel = QStringLiteral("Der Rhein");
        dok.Kopf.lueckentext = QStringLiteral("Der <<Rhein>> fließt in die <<Nordsee>>.");
        TextLayoutsNeuAufbauen(dok);
        form.Oeffnen(dok, {}, optionen);
    }
};

// The first row and column with dark ink in a picture (-1 when none).
QPoint ErsteTinte(const QImage &b)
{
    int x0 = -1, y0 = -1;
    for (int y = 0; y < b.height() && y0 < 0; ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qGray(b.pixel(x, y)) < 128) {
                y0 = y;
                break;
            }
    for (int x = 0; x < b.width() && x0 < 0; ++x)
        for (int y = 0; y < b.height(); ++y)
            if (qGray(b.pixel(x, y)) < 128) {
                x0 = x;
                break;
            }
    return {x0, y0};
}

} // namespace

TEST(TArbeitsblattForm, OeffnenZeichnetUndZeigtDieFelderDesTyps)
{
    Aufbau a;
    a.form.resize(932, 662);
    a.form.show();
    EXPECT_EQ(a.form.windowTitle(), "Arbeitsblatt");
    EXPECT_GE(a.form.Zeichnungen(), 1);
    EXPECT_EQ(a.form.TitelEdit()->text(), "Der Rhein");
    EXPECT_EQ(a.form.AufgMemo()->toPlainText(), "Aufgabe: Fülle die freien Felder aus!");
    // A gap text shows the picture options and hides the fields used by the other document types.
    EXPECT_TRUE(a.form.Feld(Optionsfeld::Bildoptionen)->isVisible());
    EXPECT_FALSE(a.form.Feld(Optionsfeld::ErstBuchstabe)->isVisible());
    EXPECT_FALSE(a.form.Feld(Optionsfeld::AbFrage)->isVisible());
    EXPECT_EQ(a.form.Vorschaubild().size(), QSize(1001, 1625));
    EXPECT_TRUE(a.form.Blatt().Klartext().contains("Der Rhein"));

    // every option change draws again
    const int vorher = a.form.Zeichnungen();
    // Unchecking the first header box both draws again and clears ABName in the shared options.
    a.form.Kopffeld(0)->setChecked(false);
    EXPECT_EQ(a.form.Zeichnungen(), vorher + 1);
    EXPECT_FALSE(a.optionen.ABName);
    a.form.ModeRadio(abLoesungKomplett)->setChecked(true);
    EXPECT_EQ(a.optionen.Variante, abLoesungKomplett);
    EXPECT_EQ(a.form.Zeichnungen(), vorher + 2);

    // When KALUMO_BILDSCHIRMFOTOS names a folder, the window is also saved there as a screenshot.
    if (const QByteArray ordner = qgetenv("KALUMO_BILDSCHIRMFOTOS"); !ordner.isEmpty())
        a.form.grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/arbeitsblatt.png"));
}

// The first opening (drawn before the window is shown, as "&Arbeitsblatt
// erstellen..." does) shows the sheet filling the width of its panel, not as
// a stamp, in portrait and landscape.
TEST(TArbeitsblattForm, ErsteVorschauFuelltIhrFeld)
{
    for (const bool quer : {false, true}) {
        SCOPED_TRACE(quer);
        Aufbau a;
        // The landscape radio button is chosen before the window is shown, so the first preview is
        // already drawn in landscape.
        if (quer)
            a.form.OrientRadio(1)->setChecked(true);
        a.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a.form));
        QApplication::processEvents();
        const QScrollArea *box = a.form.Vorschaubox();
        const QLabel *bild = a.form.Vorschau();
        EXPECT_GT(bild->width(), 300);
        // The picture may be up to 4 pixels narrower than the viewport, but never wider, and no
        // horizontal scroll bar may appear.
        EXPECT_GE(bild->width(), box->viewport()->width() - 4);
        EXPECT_LE(bild->width(), box->viewport()->width());
        EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
        // the sheet keeps its shape with the border of 20 pixels
        const double blatt = double(bild->height() - 40) / (bild->width() - 40);
        EXPECT_NEAR(blatt, quer ? 1600.0 / 2600.0 : 2600.0 / 1600.0, 0.02);
        // and follows the window
        a.form.resize(a.form.width() + 200, a.form.height());
        QApplication::processEvents();
        EXPECT_GE(bild->width(), box->viewport()->width() - 4);
    }
}

TEST(TArbeitsblattForm, BildoptionenWerdenBegrenztUndSchritteZeichnen)
{
    Aufbau a;
    // The value is only taken on editingFinished. 35 is clamped to the limit of 20 and shown again
    // with a decimal comma as "20,0". -50 is clamped to -20, and 500 for the size is clamped to
    // 300.
    a.form.BasisbildX()->setText("35");
    emit a.form.BasisbildX()->editingFinished();
    EXPECT_DOUBLE_EQ(a.optionen.BasisbildX, 20);
    EXPECT_EQ(a.form.BasisbildX()->text(), "20,0");
    a.form.BasisbildY()->setText("-50");
    emit a.form.BasisbildY()->editingFinished();
    EXPECT_DOUBLE_EQ(a.optionen.BasisbildY, -20);
    a.form.BasisbildGroesse()->setText("500");
    emit a.form.BasisbildGroesse()->editingFinished();
    EXPECT_DOUBLE_EQ(a.optionen.BasisbildGroesse, 300);
    const int vorher = a.form.Zeichnungen();
    // The size steps by 1 (300 becomes 299) and the offset by 0.1 (-20 becomes -19.9). Each click
    // draws once.
    a.form.Knopf("BasisbildGroesseMinus")->click();
    EXPECT_DOUBLE_EQ(a.optionen.BasisbildGroesse, 299);
    a.form.Knopf("BasisbildYPlus")->click();
    EXPECT_DOUBLE_EQ(a.optionen.BasisbildY, -19.9);
    EXPECT_EQ(a.form.Zeichnungen(), vorher + 2);
    // the two base-image boxes stay equal
    a.form.BasisbildCheck()->setChecked(false);
    EXPECT_FALSE(a.form.BasisbildCheck0()->isChecked());
}

TEST(TArbeitsblattForm, TitelEntfernenZuruecksetzenUndAufgabeZurueckschreiben)
{
    Aufbau a;
    // The answer is queued before the box is unchecked, because the question is asked at once.
    // Answering yes clears the title and removes it from the sheet.
    a.meldungen.AntwortVormerken(Antwort::Ja);
    a.form.TitelCheck()->setChecked(false);
    EXPECT_EQ(a.meldungen.Texte(), QStringList{"Titelzeile ganz entfernen?"});
    EXPECT_TRUE(a.form.TitelEdit()->text().isEmpty());
    EXPECT_FALSE(a.form.Blatt().Klartext().contains("Der Rhein"));

    // Resetting reads the options stored in the document's header string, so the 150 % grid size
    // reaches both the options and the combo box.
    a.dok.Kopf.Arbeitsblatt = QStringLiteral("150 %|1|2|1|1|0.0|0.0|100.0|0|0|");
    a.form.ZuruecksetzenClick();
    EXPECT_EQ(a.optionen.Kaestchengroesse, 150);
    EXPECT_EQ(a.optionen.MaxFontSize, 2);
    EXPECT_EQ(a.form.KaestchengroesseCombo()->currentText(), "150 %");

    // unchanged task: the document stays unchanged; a new one is written back
    a.form.Schliessen();
    EXPECT_FALSE(a.dok.Kopf.Geaendert);
    a.form.Oeffnen(a.dok, {}, a.optionen);
    a.form.AufgMemo()->setPlainText(QStringLiteral("Ordne zu!"));
    a.form.Schliessen();
    EXPECT_EQ(a.dok.Kopf.ABAufgabe, "Ordne zu!");
    EXPECT_TRUE(a.dok.Kopf.Geaendert);
    // closed: nothing is drawn
    const int n = a.form.Zeichnungen();
    // Once the form is closed, DrawSheet draws nothing, and the count stays where it was.
    a.form.DrawSheet();
    EXPECT_EQ(a.form.Zeichnungen(), n);
}

TEST(TArbeitsblattForm, ExportierenPrueftDieEndung)
{
    Aufbau a;
    QTemporaryDir dir;
    // The scripted dialog returns the queued path together with the chosen filter. A PNG name
    // under the EMF filter is refused with a message, and no file is written.
    a.dialoge.Filterwahl = QStringLiteral("Enhanced Metafile (*.emf)");
    a.dialoge.Antworten.push_back(dir.filePath("blatt.png"));
    a.form.ExportierenClick();
    EXPECT_EQ(a.meldungen.Texte(), QStringList{"Speichern fehlgeschlagen wegen ungültiger Dateinamenserweiterung."});
    EXPECT_FALSE(QFile::exists(dir.filePath("blatt.png")));
    EXPECT_EQ(a.dialoge.LetzterTitel, "Arbeitsblatt exportieren");

    a.meldungen.Leeren();
    // A name with no extension gets ".emf" from the filter. Under "Alle Dateien" the ".wmf"
    // extension alone decides the format.
    a.dialoge.Antworten.push_back(dir.filePath("blatt"));
    a.form.ExportierenClick();
    EXPECT_TRUE(a.meldungen.Texte().isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("blatt.emf")));
    a.dialoge.Filterwahl = QStringLiteral("Alle Dateien (*.*)");
    a.dialoge.Antworten.push_back(dir.filePath("blatt.wmf"));
    a.form.ExportierenClick();
    EXPECT_TRUE(QFile::exists(dir.filePath("blatt.wmf")));
}

TEST(TArbeitsblattForm, DruckdialogImQuerformatUndOhneDrucker)
{
    Aufbau a;
    a.form.OrientRadio(1)->setChecked(true);
    EXPECT_TRUE(a.optionen.Querformat);
    EXPECT_EQ(a.form.Blatt().Seite, QSizeF(1625, 1000));
    bool geprueft = false;
    // The hook runs while the print dialog is open. It checks the landscape defaults and then
    // prints three copies.
    a.form.DruckdialogPruefen = [&](TArbblattDruckForm &d) {
        geprueft = true;
        EXPECT_EQ(d.windowTitle(), "Arbeitsblatt drucken");
        EXPECT_EQ(d.LinksFeld()->text(), "1,4");
        EXPECT_EQ(d.ObenFeld()->text(), "2,2");
        EXPECT_EQ(d.BreiteFeld()->text(), "26,8");
        EXPECT_EQ(d.HoeheFeld()->text(), "16,5");
        EXPECT_EQ(d.OrientierungLabel()->text(), "Ausdruck erfolgt im Querformat");
        EXPECT_EQ(d.DruckerLabel()->text(), "Laser an USB1");
        EXPECT_EQ(d.KopienFeld()->maximum(), 999);
        // the ratio lock keeps the sheet's shape
        d.BreiteFeld()->setText("16,25");
        emit d.BreiteFeld()->textEdited("16,25");
        EXPECT_EQ(d.HoeheFeld()->text(), "10,0");
        d.KopienFeld()->setValue(3);
        d.DruckenKnopf()->click();
    };
    a.form.DruckenClick();
    ASSERT_TRUE(geprueft);
    EXPECT_EQ(a.drucker.Auftraege.size(), 1u);
    EXPECT_EQ(a.drucker.Letzter().Kopien, 3);
    EXPECT_EQ(a.drucker.Letzter().Querformat, true);
    EXPECT_TRUE(a.drucker.LetzteQuer);
    EXPECT_EQ(a.drucker.Letzter().Titel, "Der Rhein");
    // the sheet starts at the margins from the paper edge
    const QPoint tinte = ErsteTinte(a.drucker.Papier);
    EXPECT_NEAR(tinte.x(), 140, 3);
    EXPECT_NEAR(tinte.y(), 220, 3);

    // no printer: the line says so and printing reports an error
    a.drucker.Da = false;
    a.form.DruckdialogPruefen = [&](TArbblattDruckForm &d) {
        EXPECT_EQ(d.DruckerLabel()->text(), "- Kein Drucker -");
        d.DruckenKnopf()->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
    };
    a.form.DruckenClick();
    EXPECT_EQ(a.drucker.Auftraege.size(), 1u);
    ASSERT_EQ(a.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(a.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    // a failing printer too
    a.meldungen.Leeren();
    a.drucker.Da = true;
    // A failing printer's message, "Papierstau", is shown as it stands.
    a.drucker.Fehlschlag = true;
    a.form.DruckdialogPruefen = [&](TArbblattDruckForm &d) { d.DruckenKnopf()->click(); };
    a.form.DruckenClick();
    EXPECT_EQ(a.meldungen.Texte(), QStringList{"Papierstau"});
}

TEST(TArbeitsblattForm, GesperrtesDokumentOeffnetNichts)
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    BildDrucker drucker;
    Dokument dok = Seite(400, 300);
    dok.Kopf.ArbeitsblattSperren = 1;
    ArbeitsblattOptionen o;
    TArbeitsblattForm *form = nullptr;
    // A locked document only shows the lock message. The form pointer stays null, so no window is
    // made.
    TArbeitsblattForm::Zeigen(form, nullptr, dok, {}, o, meldungen, dialoge, drucker);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(meldungen.Texte(), QStringList{"Die Arbeitsblatt-Funktion ist bei diesem Dokument vom Autor gesperrt."});
}

TEST(TAnsichtDruckForm, SeitenverhaeltnisKopienUndRand)
{
    SkriptMeldungen meldungen;
    BildDrucker drucker;
    QImage bild(400, 200, QImage::Format_RGB32);
    bild.fill(Qt::black);
    TAnsichtDruckForm d(drucker, meldungen);
    AnsichtDruckZustand z;
    // The 400 by 200 picture has a 2:1 ratio, so the default width of 17 gives a height of 8,5,
    // and a width of 16 gives 8,0.
    d.Vorbereiten(bild, "Ansicht", z);
    d.Aktivieren();
    EXPECT_EQ(d.windowTitle(), "Ansicht drucken");
    EXPECT_EQ(d.HoeheFeld()->text(), "8,5"); // the rule applied once: 17 / 2
    d.BreiteFeld()->setText("16");
    emit d.BreiteFeld()->textEdited("16");
    EXPECT_EQ(d.HoeheFeld()->text(), "8,0");
    // without the rule width and height are independent
    d.VerhaeltnisCheck()->setChecked(false);
    d.HoeheFeld()->setText("4");
    emit d.HoeheFeld()->textEdited("4");
    EXPECT_EQ(d.BreiteFeld()->text(), "16");
    // a left margin inside the unprintable border prints at the border
    d.LinksFeld()->setText("0,2");
    d.KopienFeld()->setValue(2);
    d.DruckenKnopf()->click();
    EXPECT_EQ(drucker.Letzter().Kopien, 2);
    const QPoint tinte = ErsteTinte(drucker.Papier);
    EXPECT_NEAR(tinte.x(), 40, 2);
    EXPECT_NEAR(tinte.y(), 200, 2);
    EXPECT_EQ(d.Zustand().Lage.Hoehe, 4.0);
}
