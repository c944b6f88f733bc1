// Class lists and extra time through the main window: the dialog
// "Klassenlisten..." from the menu, then a pupil with the factor 1,5 in an
// individual run, in a series entry and in a network run (a desktop
// participant choosing the name in the join dialog); the protocol and the
// best lists say "Zeitverlängerung ×1,5"; a name of the class list is taken
// once in a network exercise until the teacher frees it. And the readable
// look of the exercise panel.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the dialogs.

#include "Beispielpaket.h"
#include "Uebungsfenster.h"

#include "app/Netzsteuerung.h"
#include "app/TSerienteil.h"
#include "exercise/Klassenliste.h"
#include "exercise/TKlassenlistenForm.h"
#include "exercise/TNameEingabeForm.h"
#include "exercise/TUebOptBasisForm.h"
#include "exercise/TUebStatusPan.h"
#include "network/NetzKlassenliste.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"
#include "series/TUebserieFertigForm.h"
#include "testhilfen/Fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A class "7b" with Anna (× 1,5) and Ben, chosen for runs, in the folder dir.
void KlasseAnlegen(Fenster &f, const QString &ordner)
{
    f.s().Klassenlisten().OrdnerSetzen(ordner);
    KlassenlisteTyp k;
    k.Klasse = QStringLiteral("7b");
    k.Schueler = {{QStringLiteral("Anna"), zf150, QStringLiteral("LRS")}, {QStringLiteral("Ben"), zfKeiner, {}}};
    ASSERT_TRUE(f.s().Klassenlisten().Speichern(k));
    f.form.Einstellungen().Klassenliste = k.Klasse;
}

// One minute for image labelling and cloze documents.
void EineMinute(Fenster &f)
{
    UebOptTyp &o = f.form.Einstellungen().UebOpt;
    o.Zeitlimit = zlMitLimit;
    o.ZLimitMin = QStringLiteral("1");
    o.ZLimitSek = QStringLiteral("0");
}

// The name dialog's list holds the class; the pupil picks a name from it.
void NameWaehlen(Fenster &f, const QString &name, QStringList *angeboten)
{
    QTimer::singleShot(0, &f.form, [&f, name, angeboten] {
        TNameEingabeForm *d = f.form.NameEingabeForm();
        ASSERT_TRUE(d->isVisible());
        for (int i = 0; i < d->NamenListe()->count(); ++i)
            *angeboten << d->NamenListe()->itemText(i);
        d->NamenListe()->setCurrentIndex(d->NamenListe()->findText(name));
        foto(*d, "name-mit-klassenliste.png");
        d->OkKnopf()->click();
    });
}

void ZeitVergehen(Fenster &f, int ms)
{
    f.uhr.Setzen(f.uhr.Millisekunden() + ms);
    QTest::qWait(2 * TUebungPan::kTaktMs);
}

} // namespace

TEST(TForm1Klassenlisten, DialogAusDemMenue)
{
    Fenster f("Blütenpflanze.kal");
    QTemporaryDir ordner;
    f.s().Klassenlisten().OrdnerSetzen(ordner.filePath("Klassenlisten"));
    QFile import(ordner.filePath("liste.csv"));
    ASSERT_TRUE(import.open(QIODevice::WriteOnly));
    import.write("Name;Zeitfaktor;Notiz\r\nBen;;\r\nCem;2;Hörgerät\r\nanna;;doppelt\r\n");
    import.close();
    f.dialoge.Antworten.push_back(import.fileName());

    f.form.KlassenlistenFahrer = [&](TKlassenlistenForm &d) {
        EXPECT_EQ(d.windowTitle(), "Klassenlisten");
        EXPECT_FALSE(d.HinzufuegenKnopf()->isEnabled());   // no class yet
        d.NeueKlasseFeld()->setText("7b");
        d.AnlegenKnopf()->click();
        d.NeuerNameFeld()->setText("Anna");
        d.HinzufuegenKnopf()->click();
        d.ImportierenKnopf()->click();
        ASSERT_EQ(d.Tabelle()->rowCount(), 3);
        d.FaktorWahl(0)->setCurrentIndex(zf150);
        d.VerwendenCheck()->setChecked(true);
        d.resize(680, 420);
        foto(d, "klassenlisten.png");
        d.SchliessenKnopf()->click();
    };
    f.form.Aktion("Klassenlisten1")->trigger();
    EXPECT_EQ(f.meldungen.Texte(), QStringList{"2 Namen wurden übernommen, 1 ausgelassen (doppelt oder zu viele)."});
    EXPECT_EQ(f.form.Einstellungen().Klassenliste, "7b");
    const KlassenlisteTyp k = f.s().GewaehlteKlasse();
    EXPECT_EQ(k.Schueler, (std::vector<SchuelerTyp>{{"Anna", zf150, {}}, {"Ben", zfKeiner, {}},
                                                     {"Cem", zf200, QStringLiteral("Hörgerät")}}));
    // the choice is a setting
    f.s().EinstellungenSpeichern();
    EXPECT_EQ(f.speicher.Text("Opt-Klassenliste", {}), "7b");
}

// An individual run: the name dialog offers the class, Anna's minute becomes
// 90 seconds; the clock shows it, the limit ends the run after 90 s, not
// after 60; the protocol and the best list say so.
TEST(TForm1Klassenlisten, IndividualUebungMitZeitverlaengerung)
{
    Fenster f("Blütenpflanze.kal");
    QTemporaryDir ordner;
    KlasseAnlegen(f, ordner.path());
    EineMinute(f);
    f.form.Einstellungen().UebNameEingabe = true;
    f.form.Einstellungen().ErgebBestListEintragen = true;
    QStringList angeboten;
    NameWaehlen(f, "Anna", &angeboten);
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(angeboten, (QStringList{"Anna", "Ben"}));
    EXPECT_EQ(f.u().Daten().ZLimit, 90);
    EXPECT_EQ(f.form.UebStatusPan()->UhrLabel()->text(), "01:30");
    foto(f.form, "klassenliste-individual.png");

    ZeitVergehen(f, 61'000);
    EXPECT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(f.form.UebStatusPan()->UhrLabel()->text(), "00:29");
    ZeitVergehen(f, 30'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 5000));
    EXPECT_TRUE(f.meldungen.Texte().contains("Das Zeitlimit ist erreicht, die Übung wird beendet."));
    const QString protokoll = f.u().ProtokollText();
    EXPECT_TRUE(protokoll.contains("Nachteilsausgleich:\tZeitverlängerung ×1,5")) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains("Zeitlimit:\tja, 01:30"));

    std::vector<BestListDataTyp> liste;
    const QString pfad =
        BestenlistePfadIndividual(f.form.Einstellungen().Ordner.Bestenlisten, f.s().Dok().Kopf.Dateiname);
    ASSERT_TRUE(BestenlisteLesen(pfad, BestenlisteArt::Individual, liste, f.meldungen));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Name, "Anna (Zeitverlängerung ×1,5)");

    // Ben has no factor: his minute stays a minute, nothing is marked
    NameWaehlen(f, "Ben", &angeboten);
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(f.u().Daten().ZLimit, 60);
    EXPECT_EQ(f.u().Daten().Zeitfaktor, zfKeiner);
}

// A series entry of one minute: Anna gets 90 seconds, the total protocol says so.
TEST(TForm1Klassenlisten, SerienteilMitZeitverlaengerung)
{
    Fenster f("Blütenpflanze.kal");
    QTemporaryDir ordner;
    KlasseAnlegen(f, ordner.path());
    const QString paket = ordner.filePath("test.kausp");
    ASSERT_TRUE(BeispielpaketSchreiben(paket, QStringLiteral("Test 7b"), {{"Blütenpflanze.kal", 1, 1}}));
    f.dialoge.Antworten.push_back(paket);
    f.meldungen.AntwortVormerken(Antwort::Ja);   // "Die Übungs-Serie wird jetzt gestartet. Fortfahren?"
    QStringList angeboten;
    NameWaehlen(f, "Anna", &angeboten);
    f.form.Aktion("UebungsserieAusfuehren1")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.s().Modus(), modusUebung) << f.meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(angeboten, (QStringList{"Anna", "Ben"}));
    EXPECT_EQ(f.u().Daten().ZLimit, 90);
    EXPECT_EQ(f.form.UebStatusPan()->UhrLabel()->text(), "01:30");

    ZeitVergehen(f, 61'000);
    EXPECT_EQ(f.s().Modus(), modusUebung);
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (TUebserieFertigForm *d = f.form.Serienteil()->FertigForm(); d && d->isVisible())
            d->SchliessenKnopf()->click();
    });
    schliesser.start(20);
    ZeitVergehen(f, 30'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 10000));
    const QString protokoll = f.form.Serienteil()->Gesamtprotokoll();
    EXPECT_TRUE(protokoll.contains("Nachteilsausgleich:\tZeitverlängerung ×1,5")) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains("Zeitlimit:\tja, 01:30"));
}

// The network: the teacher's chosen class goes to the join dialogs; Anna's
// run gets 90 seconds and her row shows the factor; a second pupil cannot
// take her name until the teacher frees it; the network best list marks her run.
TEST(TForm1Klassenlisten, NetzwerkUebungVergibtNamenEinmal)
{
    QTemporaryDir kom;
    QTemporaryDir klassen;
    Fenster lehrer("Blütenpflanze.kal");
    Fenster anna(nullptr);
    Fenster zweiter(nullptr);
    for (Fenster *f : {&lehrer, &anna, &zweiter}) {
        EinstellungenTyp &e = f->form.Einstellungen();
        e.Ordner.NetzKom = kom.path() + QLatin1Char('/');
        e.NetzKomKanal = QStringLiteral("KLASSE");
        e.NetzKomVerfahren = netzVerfahrenOrdner;
    }
    KlasseAnlegen(lehrer, klassen.path());
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TUebOptBasisForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->ZeitlimitKnopf(zlMitLimit)->click();
        d->MinutenFeld()->setText("1");
        d->SekundenFeld()->setText("0");
        d->StartenKnopf()->click();
    });
    lehrer.form.Aktion(QStringLiteral("NetzUebungInitiieren1"))->trigger();
    ASSERT_EQ(lehrer.s().UebArt(), uebNetzInitiiert);
    TMasterProtForm *anzeige = lehrer.form.Kontrollanzeige();
    EXPECT_TRUE(anzeige->NameFreigebenKnopf()->isVisibleTo(anzeige));

    // F8: the free names of the class instead of the name field
    auto beitreten = [](Fenster &f, const QString &name, QStringList *frei, const char *bild) {
        QTimer::singleShot(0, [&f, name, frei, bild] {
            auto *d = qobject_cast<TNetzUebungTnStartForm *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->TeilnehmenKnopf()->isEnabled(); }, 10000));
            EXPECT_TRUE(d->NamenWahl()->isVisible());
            EXPECT_FALSE(d->NameFeld()->isVisible());
            for (int i = 0; i < d->NamenWahl()->count(); ++i)
                *frei << d->NamenWahl()->itemText(i);
            foto(*d, bild);
            const int i = d->NamenWahl()->findText(name);
            if (i < 0) {
                d->AbbrechenKnopf()->click();
                return;
            }
            d->NamenWahl()->setCurrentIndex(i);
            d->TeilnehmenKnopf()->click();
        });
        f.form.Aktion(QStringLiteral("NetzUebungTeilnehmen1"))->trigger();
    };
    QStringList frei;
    beitreten(anna, "Anna", &frei, "klassenliste-beitritt.png");
    EXPECT_EQ(frei, (QStringList{"Anna", "Ben"}));
    ASSERT_EQ(anna.s().Modus(), modusUebung) << anna.meldungen.Texte().join('\n').toStdString();
    EXPECT_EQ(anna.u().Daten().ZLimit, 90);
    EXPECT_EQ(anna.u().Daten().Zeitfaktor, zf150);
    EXPECT_EQ(anna.form.UebStatusPan()->UhrLabel()->text(), "01:30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lehrer.s().Netz().Lehrer().Teilnehmerzahl() == 1; }, 10000));
    EXPECT_EQ(anzeige->Tabelle()->item(0, 2)->text(), "Anna (×1,5)");

    // the second pupil sees only Ben; taking Anna anyway is refused
    frei.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return NetzNamenslisteLesen(lehrer.s().Netz().Lehrer().Pfade().Klassenliste())->FreieNamen()
                   == QStringList{"Ben"};
        },
        10000));
    beitreten(zweiter, "Anna", &frei, "klassenliste-beitritt-vergeben.png");
    EXPECT_EQ(frei, QStringList{"Ben"});
    EXPECT_FALSE(zweiter.s().Netz().Beitreten(QStringLiteral("Anna")));
    EXPECT_EQ(zweiter.meldungen.Texte().value(0), NetzNameVergebenText("Anna"));
    EXPECT_EQ(zweiter.s().Modus(), modusLernansicht);

    // freed by the teacher in the control display: now the second pupil may take it
    anzeige->Tabelle()->setCurrentCell(0, 2);
    anzeige->NameFreigebenKnopf()->click();
    frei.clear();
    beitreten(zweiter, "Anna", &frei, "klassenliste-beitritt-frei.png");
    EXPECT_TRUE(frei.contains("Anna"));
    ASSERT_EQ(zweiter.s().Modus(), modusUebung);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lehrer.s().Netz().Lehrer().Teilnehmerzahl() == 2; }, 10000));

    // Anna's run ends by its stretched limit: the network best list marks it
    ZeitVergehen(anna, 91'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lehrer.s().Netz().Lehrer().Bestenlisteneintraege() == 1; }, 15000));
    EXPECT_TRUE(anna.u().ProtokollText().contains("Nachteilsausgleich:\tZeitverlängerung ×1,5"));
    std::vector<BestListDataTyp> liste;
    ASSERT_TRUE(BestenlisteLesen(lehrer.s().Netz().Lehrer().Pfade().Bestenliste(), BestenlisteArt::Netzwerk, liste,
                                 lehrer.meldungen));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Name, "Anna (Zeitverlängerung ×1,5)");
    foto(*anzeige, "klassenliste-kontrollanzeige.png");

    zweiter.meldungen.AntwortVormerken(Antwort::Ja);
    zweiter.form.UebungAbbrechen1Click();
    lehrer.meldungen.AntwortVormerken(Antwort::Ja);
    lehrer.form.Aktion(QStringLiteral("NetzUebungBeenden1"))->trigger();
}

// "Anzeige / Große Schrift und hoher Kontrast": during a run the cards turn
// black on white with a strong frame and the instruction grows; the
// document stays as it was; the choice is a setting.
TEST(TForm1Klassenlisten, GrosseSchriftUndHoherKontrast)
{
    Fenster f("Blütenpflanze.kal");
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    const std::vector<const UebElement *> karten = sichtbare(f.u(), ElementArt::Karte);
    ASSERT_FALSE(karten.empty());
    const UebElement &karte = *karten.front();
    const QByteArray dokumentVorher = Geschrieben(f.s().Dok());
    auto flaeche = [&] { return f.pan()->grab().toImage().pixelColor(karte.Rechteck.topLeft() + QPoint(4, 4)); };
    auto rahmen = [&] { return f.pan()->grab().toImage().pixelColor(karte.Rechteck.topLeft() + QPoint(1, 1)); };
    const QColor farbeVorher = flaeche();
    ASSERT_NE(farbeVorher, QColor(Qt::white)) << "the example's cards have a coloured face";

    QAction *gross = f.form.Aktion("GrosseSchrift1");
    ASSERT_TRUE(gross->isEnabled());
    gross->trigger();
    EXPECT_TRUE(gross->isChecked());
    EXPECT_TRUE(f.u().Optionen.GrosseSchrift);
    EXPECT_EQ(flaeche(), QColor(Qt::white));
    EXPECT_EQ(rahmen(), QColor(Qt::black));
    foto(f.form, "grosse-schrift.png");
    EXPECT_EQ(Geschrieben(f.s().Dok()), dokumentVorher);
    f.s().EinstellungenSpeichern();
    EXPECT_TRUE(f.speicher.Bool("Opt-GrosseSchrift", false));

    gross->trigger();
    EXPECT_EQ(flaeche(), farbeVorher);
}
