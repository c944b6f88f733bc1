// The blackboard in the main window: a whole lesson (a ruled sheet, a
// drawing, the chronicle, a second sheet, the first recalled, saved as a
// document and read back, the chronicle question at the end), the "frei..."
// dialogs, the font dialog and the sheet from a press on the start page.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of every ruling, the menus and
// the dialogs for a look by eye.

#include "app/TForm1.h"
#include "app/TLernbild.h"
#include "blackboard/TBlattAnzahlForm.h"
#include "blackboard/TBlattTabelleForm.h"
#include "blackboard/TSchriftartTafelanschriebForm.h"
#include "blackboard/TTafelgruppe.h"
#include "blackboard/Tafel.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Farbwahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

constexpr QRgb kGrau = kBlattLinienfarbe;

QString fotoOrdner()
{
    return qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
}

void foto(QWidget &w, const QString &name)
{
    if (!fotoOrdner().isEmpty())
        w.grab().save(QDir(fotoOrdner()).filePath(name));
}

struct Fenster
{
    QTemporaryDir ordner;
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    SkriptFarbwahl farbwahl;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;
    QString chronik = ordner.path() + "/chronik/";

    Fenster()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.FarbwahlSetzen(&farbwahl);
        form.ArgumenteSetzen({ordner.path()});
        form.resize(1024, 740);
        form.show();
        form.ErsteAktivierungAusfuehren();
        form.Einstellungen().Ordner.Chronik = chronik;
    }
    TTafelgruppe &gruppe() { return *form.Tafelgruppe(); }
    Tafel &tafel() { return form.Programmzustand().Tafelanschrieb(); }
    const QImage &ansicht() { return form.Ansicht().ViewBitmap; }
    // the entry of the sheet menu by its captions, clicked
    bool blatt(const QString &untermenue, const QString &eintrag)
    {
        for (QAction *u : gruppe().BlattMenu()->actions())
            if (u->text() == untermenue && u->menu())
                for (QAction *a : u->menu()->actions())
                    if (a->text() == eintrag) {
                        a->trigger();
                        return true;
                    }
        ADD_FAILURE() << "no entry " << untermenue.toStdString() << " / " << eintrag.toStdString();
        return false;
    }
    // a red cross stamped at p (view pixels)
    void kreuz(QPoint p)
    {
        form.Programmzustand().Lerninteraktion().WerkzeugSetzen(wzKreuz);
        TLernbild *bild = form.Lernbild();
        QTest::mouseClick(bild, Qt::LeftButton, {}, bild->Bildversatz() + p);
    }
    static int rot(const QImage &b, QPoint mitte)
    {
        int n = 0;
        for (int y = mitte.y() - 25; y < mitte.y() + 25; ++y)
            for (int x = mitte.x() - 25; x < mitte.x() + 25; ++x) {
                const QColor c = QColor::fromRgb(b.pixel(x, y));
                n += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    }
};

template<class F>
void imDialog(QObject *ziel, F was)
{
    QTimer::singleShot(0, ziel, was);
}

} // namespace

TEST(TForm1Tafel, EineGanzeStunde)
{
    Fenster f;
    ASSERT_TRUE(f.form.StartInfoPan()->isVisible());
    // the group and its buttons
    for (const char *name : {"BlattBtn", "MarkEntfBtn", "RueckgaengigBtn", "ZuChronikBtn", "VonChronikBtn",
                             "BildOeffnenBtn", "AusClipboardBtn", "BlattVerlassenPan"}) {
        QToolButton *k = f.gruppe().Knopf(name);
        ASSERT_TRUE(k) << name;
        EXPECT_TRUE(k->isVisible()) << name;
        EXPECT_EQ(k->parentWidget(), &f.gruppe()) << name;
    }
    EXPECT_EQ(f.gruppe().title(), QStringLiteral("Tafelanschrieb"));
    EXPECT_EQ(f.gruppe().Knopf("BlattVerlassenPan")->toolTip(), QStringLiteral("Zeichenblatt verlassen"));

    // a ruled sheet of the view's size
    ASSERT_TRUE(f.blatt("Linien", "Linien weit (10)"));
    EXPECT_FALSE(f.form.StartInfoPan()->isVisible());
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));
    EXPECT_TRUE(f.form.TitelLabel()->text().contains("Neuer Tafelanschrieb"));
    const QSize groesse = f.ansicht().size();
    EXPECT_EQ(f.form.AktuellesDokument().Basisbild.size(), groesse);
    const int d = groesse.height() / 10;
    EXPECT_EQ(f.ansicht().pixel(300, d - 1) | 0xFF000000u, kGrau);
    EXPECT_EQ(f.ansicht().pixel(300, d) | 0xFF000000u, 0xFFFFFFFFu);
    foto(f.form, "tafel_linien_fenster.png");

    // a drawing, stored in the chronicle
    const QPoint kreuz(200, 200);
    f.kreuz(kreuz);
    EXPECT_GT(Fenster::rot(f.ansicht(), kreuz), 20);
    // the group's undo button takes the drawing back, a second one comes
    QTest::mouseClick(f.gruppe().Knopf("RueckgaengigBtn"), Qt::LeftButton);
    EXPECT_EQ(Fenster::rot(f.ansicht(), kreuz), 0);
    f.kreuz(kreuz);
    EXPECT_GT(Fenster::rot(f.ansicht(), kreuz), 20);
    QTest::mouseClick(f.gruppe().Knopf("ZuChronikBtn"), Qt::LeftButton);
    ASSERT_EQ(f.tafel().Chroniken().Anzahl(), 1);
    EXPECT_TRUE(f.form.AktuellesDokument().Kopf.titel.startsWith("Tafelanschrieb Nr. 001 - "));
    EXPECT_TRUE(f.form.TitelLabel()->text().contains("Tafelanschrieb Nr. 001"));

    // a second sheet, then the first recalled from the chronicle menu
    ASSERT_TRUE(f.blatt("Kariert", "Kariert groß (20)"));
    EXPECT_EQ(Fenster::rot(f.ansicht(), kreuz), 0);
    QTest::mouseClick(f.gruppe().Knopf("VonChronikBtn"), Qt::LeftButton);
    QMenu *chronik = f.gruppe().ChronikMenu();
    ASSERT_TRUE(chronik->isVisible());
    ASSERT_EQ(chronik->actions().size(), 2);
    EXPECT_FALSE(chronik->actions()[0]->isVisible()); // "Aktueller Bildschirm"
    auto *eintrag = chronik->findChild<QToolButton *>("ChronikEintrag0");
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(eintrag->iconSize().height(), 120);
    foto(*chronik, "tafel_chronikmenue.png");
    QTest::mouseClick(eintrag, Qt::LeftButton);
    EXPECT_FALSE(chronik->isVisible());
    EXPECT_GT(Fenster::rot(f.ansicht(), kreuz), 20);
    EXPECT_GT(Fenster::rot(f.form.AktuellesDokument().Basisbild, kreuz), 20);

    // saved as a document and read back with the drawing in its base image
    const QString pfad = f.ordner.path() + "/Stunde.kal";
    f.dialoge.Antworten.push_back(pfad);
    ASSERT_TRUE(f.form.Aktion("TafelanschriebSpeichern1")->isEnabled());
    f.form.Aktion("TafelanschriebSpeichern1")->trigger();
    ASSERT_TRUE(QFileInfo::exists(pfad));
    f.form.Aktion("Schliessen1")->trigger();
    EXPECT_TRUE(f.form.StartInfoPan()->isVisible());
    f.dialoge.Antworten.push_back(pfad);
    f.form.Aktion("Oeffnen1")->trigger();
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.titel, QStringLiteral("Stunde"));
    EXPECT_GT(Fenster::rot(f.form.AktuellesDokument().Basisbild, kreuz), 20);
    EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join(" | ").toStdString();

    // the chronicle question at the end: "Ja" deletes the run's picture
    ASSERT_EQ(QDir(f.chronik).entryList(QDir::Files).size(), 1);
    f.meldungen.AntwortVormerken(Antwort::Ja); // delete
    f.meldungen.AntwortVormerken(Antwort::Ja); // "Ja, beenden"
    EXPECT_TRUE(f.form.close());
    ASSERT_GE(f.meldungen.Texte().size(), 1);
    EXPECT_EQ(f.meldungen.Texte()[0], ChronikLoeschenFrage(1, f.chronik));
    EXPECT_TRUE(QDir(f.chronik).entryList(QDir::Files).isEmpty());
}

// Leaving full screen or a projector's new resolution changes the window's
// size: the writing stays on the sheet, stretched with it, and the tools
// (undo of a later stroke, "Alle Zeichnungen entfernen") still work on it.
TEST(TForm1Tafel, DieSchriftBleibtWennDasFensterSeineGroesseAendert)
{
    Fenster f;
    ASSERT_TRUE(f.blatt("Linien", "Linien weit (10)"));
    const QSize gross = f.ansicht().size();
    const QPoint a(200, 200), b(600, 400);
    f.kreuz(a);
    f.kreuz(b);
    ASSERT_GT(Fenster::rot(f.ansicht(), a), 20);
    ASSERT_GT(Fenster::rot(f.ansicht(), b), 20);
    // where a point of the sheet lies in the view of the moment
    auto aufDemBlatt = [&](QPoint p) {
        const QSize jetzt = f.ansicht().size();
        return QPoint(p.x() * jetzt.width() / gross.width(), p.y() * jetzt.height() / gross.height());
    };

    f.form.resize(800, 600);
    QApplication::processEvents();
    const QSize klein = f.ansicht().size();
    ASSERT_LT(klein.width(), gross.width() - 100);
    EXPECT_GT(Fenster::rot(f.ansicht(), aufDemBlatt(a)), 10);
    EXPECT_GT(Fenster::rot(f.ansicht(), aufDemBlatt(b)), 10);
    foto(f.form, "tafel_nach_verkleinern.png");

    // a stroke at the new size; undo takes it back, the kept writing stays
    const QPoint c(100, 300);
    f.kreuz(c);
    ASSERT_GT(Fenster::rot(f.ansicht(), c), 20);
    QTest::mouseClick(f.gruppe().Knopf("RueckgaengigBtn"), Qt::LeftButton);
    EXPECT_EQ(Fenster::rot(f.ansicht(), c), 0);
    EXPECT_GT(Fenster::rot(f.ansicht(), aufDemBlatt(b)), 10);

    // back to the large window: the writing grows with the sheet
    f.form.resize(1024, 740);
    QApplication::processEvents();
    ASSERT_EQ(f.ansicht().size(), gross);
    EXPECT_GT(Fenster::rot(f.ansicht(), a), 10);
    foto(f.form, "tafel_nach_vergroessern.png");
    // the chronicle stores the writing
    QTest::mouseClick(f.gruppe().Knopf("ZuChronikBtn"), Qt::LeftButton);
    ASSERT_EQ(f.tafel().Chroniken().Anzahl(), 1);
    EXPECT_GT(Fenster::rot(QImage(QDir(f.chronik).filePath(QDir(f.chronik).entryList(QDir::Files).value(0))), a), 10);
    // and "Alle Zeichnungen entfernen" removes it: it is writing, not part of the sheet
    QTest::mouseClick(f.gruppe().Knopf("MarkEntfBtn"), Qt::LeftButton);
    EXPECT_EQ(Fenster::rot(f.ansicht(), a), 0);
}

TEST(TForm1Tafel, DerDruckAufDieStartseiteMachtEinWeissesBlatt)
{
    Fenster f;
    ASSERT_TRUE(f.form.StartInfoPan()->isVisible());
    QTest::mouseClick(f.form.StartInfoPan(), Qt::LeftButton);
    EXPECT_FALSE(f.form.StartInfoPan()->isVisible());
    EXPECT_EQ(f.form.AktuellesDokument().Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));
    EXPECT_EQ(f.ansicht().pixel(20, 20) | 0xFF000000u, 0xFFFFFFFFu);
    // leaving the sheet: nothing drawn since, "Nein" to the chronicle question
    f.meldungen.AntwortVormerken(Antwort::Nein);
    QTest::mouseClick(f.gruppe().Knopf("BlattVerlassenPan"), Qt::LeftButton);
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"Soll das Bild in die Chronik abgelegt werden?"});
    EXPECT_TRUE(f.form.StartInfoPan()->isVisible());
}

TEST(TForm1Tafel, FreieAnzahlMitFarbenWirdJeArtGemerkt)
{
    Fenster f;
    TBlattAnzahlForm *dialog = f.gruppe().AnzahlForm();
    f.farbwahl.Antworten = {0xFF0000, 0x00FFFF};
    bool gesehen = false;
    imDialog(dialog, [&] {
        gesehen = dialog->isVisible();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rautiertes (5x9) Blatt"));
        EXPECT_EQ(dialog->AnzahlFeld()->value(), 50);
        dialog->LinienfarbeKnopf()->click();
        dialog->HintergrundKnopf()->click();
        dialog->AnzahlFeld()->setValue(25);
        foto(*dialog, "tafel_dialog_anzahl.png");
        dialog->OkKnopf()->click();
    });
    ASSERT_TRUE(f.blatt("Rautiert 5x9", "Raurtiert 5x9 frei..."));
    EXPECT_TRUE(gesehen);
    // the colour dialog started from the buttons' colours
    ASSERT_EQ(f.farbwahl.Vorgaben.size(), 2u);
    EXPECT_EQ(f.farbwahl.Vorgaben[0], kGrau);
    EXPECT_EQ(f.farbwahl.Vorgaben[1], 0xFFFFFFFFu);
    EXPECT_EQ(f.tafel().Vorgaben().Zahl(blattRautiert59), 25);
    EXPECT_EQ(f.tafel().Vorgaben().Zahl(blattRautiert57), 50);
    // d = H div 25: the first horizontal line after y = 0 lies at d, in red on cyan
    const QImage &b = f.form.AktuellesDokument().Basisbild;
    const int dd = b.height() / 25;
    const int v = int(std::nearbyint(dd * 5.0 / 9.0));
    EXPECT_EQ(b.pixel(v + 1, dd) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(b.pixel(v + 1, dd + 1) | 0xFF000000u, 0xFF00FFFFu);

    // the 5x7 dialog starts with its own number; the colours are kept; Cancel changes nothing
    imDialog(dialog, [&] {
        EXPECT_EQ(dialog->AnzahlFeld()->value(), 50);
        EXPECT_EQ(dialog->Linienfarbe(), 0xFFFF0000u);
        dialog->reject();
    });
    EXPECT_EQ(f.tafel().Vorgaben().Zahl(blattRautiert57), 50);
    f.blatt("Rautiert 5x7", "Raurtiert 5x7 frei...");
    EXPECT_EQ(b.pixel(v + 1, dd) | 0xFF000000u, 0xFFFF0000u);

    // "Leeres Blatt - frei...": the colour dialog; Cancel makes nothing
    f.farbwahl.Antworten = {0x123456};
    ASSERT_TRUE(f.blatt("Leeres Blatt", "Leeres Blatt - frei..."));
    EXPECT_EQ(f.ansicht().pixel(5, 5) | 0xFF000000u, 0xFF123456u);
    f.blatt("Leeres Blatt", "Leeres Blatt - frei...");
    EXPECT_EQ(f.ansicht().pixel(5, 5) | 0xFF000000u, 0xFF123456u);
}

TEST(TForm1Tafel, TabelleFreiMitFreiraum)
{
    Fenster f;
    TBlattTabelleForm *dialog = f.gruppe().TabelleForm();
    imDialog(dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Blatt mit Tabelle"));
        EXPECT_EQ(dialog->ZeilenFeld()->value(), 6);
        EXPECT_EQ(dialog->SpaltenFeld()->value(), 3);
        EXPECT_FALSE(dialog->RaenderGruppe()->isVisible());
        foto(*dialog, "tafel_dialog_tabelle.png");
        const int hoehe = dialog->height();
        dialog->FreiraumCheck()->setChecked(true);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->RaenderGruppe()->isVisible());
        EXPECT_GT(dialog->sizeHint().height(), hoehe);
        dialog->adjustSize();
        foto(*dialog, "tafel_dialog_tabelle_freiraum.png");
        dialog->Knopf("ZeilenMinusBtn")->click();
        dialog->Knopf("ZeilenMinusBtn")->click();
        dialog->Knopf("SpaltenPlusBtn")->click();
        dialog->RandFeld(0)->setValue(0);
        dialog->RandFeld(2)->setValue(0);
        dialog->OkKnopf()->click();
    });
    ASSERT_TRUE(f.blatt("Tabelle", "Tabelle frei..."));
    // 4 rows, 4 columns from the top-left corner
    const QImage &b = f.form.AktuellesDokument().Basisbild;
    EXPECT_EQ(b.pixel(0, 0) | 0xFF000000u, kGrau);
    EXPECT_EQ(b.pixel(10, 0) | 0xFF000000u, kGrau);
    // the dialog keeps its values for the next use
    imDialog(dialog, [&] {
        EXPECT_EQ(dialog->ZeilenFeld()->value(), 4);
        EXPECT_EQ(dialog->SpaltenFeld()->value(), 4);
        EXPECT_EQ(dialog->RandFeld(0)->value(), 0);
        dialog->reject();
    });
    f.blatt("Tabelle", "Tabelle frei...");
}

TEST(TForm1Tafel, TafelschriftDialog)
{
    Fenster f;
    TSchriftartTafelanschriebForm *dialog = f.form.TafelSchriftForm();
    imDialog(dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tafelanschrieb-Schriftart"));
        EXPECT_EQ(dialog->GroesseFeld(0)->value(), 18);
        EXPECT_EQ(dialog->GroesseFeld(3)->value(), 72);
        const int i = dialog->Liste()->findText("DejaVu Serif");
        ASSERT_GE(i, 0);
        dialog->Liste()->setCurrentIndex(i);
        EXPECT_EQ(dialog->Vorschau()->text(), QStringLiteral("DejaVu Serif"));
        dialog->GroesseFeld(1)->setValue(40);
        foto(*dialog, "tafel_dialog_schrift.png");
        dialog->OkKnopf()->click();
    });
    ASSERT_TRUE(f.form.Aktion("TafelanschriebSchriftart1")->isEnabled());
    // a text field open on the view takes the new font at once
    Interaktion &logik = f.form.Programmzustand().Lerninteraktion();
    logik.GroesseSetzen(2);
    ASSERT_TRUE(f.blatt("Leeres Blatt", "Leeres Blatt - weiß"));
    f.form.Lernbild()->WerkzeugSetzen(wzText);
    QTest::mouseClick(f.form.Lernbild(), Qt::LeftButton, {}, f.form.Lernbild()->Bildversatz() + QPoint(100, 100));
    auto *feld = f.form.Lernbild()->findChild<QLineEdit *>();
    ASSERT_TRUE(feld && feld->isVisible());
    f.form.Aktion("TafelanschriebSchriftart1")->trigger();
    EXPECT_EQ(feld->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(feld->font().pixelSize(), PunkteZuPixel(40));
    EXPECT_EQ(f.form.Einstellungen().TafelanschriebSchriftart, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.form.Einstellungen().TafelanschriebSchriftgroesse[1], 40);
    EXPECT_EQ(logik.TextfeldSchrift().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(logik.TextfeldSchrift().pixelSize(), PunkteZuPixel(40));
}

// A blackboard font this computer lacks (the settings came from another
// one): the dialog shows its name, and "OK" keeps it.
TEST(TForm1Tafel, TafelschriftDialogZeigtEineFehlendeSchrift)
{
    Fenster f;
    const QString fehlt = QStringLiteral("Comic Sans MS");
    ASSERT_FALSE(QFontDatabase::families().contains(fehlt));
    f.form.Einstellungen().TafelanschriebSchriftart = fehlt;
    TSchriftartTafelanschriebForm *dialog = f.form.TafelSchriftForm();
    bool gesehen = false;
    imDialog(dialog, [&] {
        gesehen = true;
        EXPECT_EQ(dialog->Liste()->currentText(), fehlt);
        EXPECT_EQ(dialog->Vorschau()->text(), fehlt);
        foto(*dialog, "tafel_dialog_schrift_fehlt.png");
        dialog->GroesseFeld(0)->setValue(20);
        dialog->OkKnopf()->click();
    });
    f.form.Aktion("TafelanschriebSchriftart1")->trigger();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(f.form.Einstellungen().TafelanschriebSchriftart, fehlt);
    EXPECT_EQ(f.form.Einstellungen().TafelanschriebSchriftgroesse[0], 20);
}

// Pictures of every ruling, the sheet menu and the group for a look by eye.
TEST(TForm1Tafel, BildschirmfotosJederLineatur)
{
    if (fotoOrdner().isEmpty())
        GTEST_SKIP() << "KALUMO_BILDSCHIRMFOTOS not set";
    Fenster f;
    const auto &menue = BlattMenue();
    for (int u = 0; u < int(menue.size()); ++u)
        for (int i = 0; i < int(menue[size_t(u)].Punkte.size()); ++i) {
            const auto &p = menue[size_t(u)].Punkte[size_t(i)];
            if (p.Frei)
                continue;
            ASSERT_TRUE(f.gruppe().BlattMenuePunkt(u, i));
            QString name = p.Text;
            name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
            f.form.Ansicht().ViewBitmap.save(QDir(fotoOrdner()).filePath("blatt_" + name + ".png"));
        }
    foto(f.form, "tafel_fenster.png");
    foto(f.gruppe(), "tafel_gruppe.png");
    QMenu *m = f.gruppe().BlattMenu();
    m->popup(QPoint(100, 100));
    QApplication::processEvents();
    foto(*m, "tafel_blattmenue.png");
    QMenu *unter = m->actions()[1]->menu();
    unter->popup(QPoint(300, 100));
    QApplication::processEvents();
    foto(*unter, "tafel_blattmenue_linien.png");
    unter->close();
    m->close();
}
