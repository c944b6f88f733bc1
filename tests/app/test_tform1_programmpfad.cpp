// The steps the program takes around its engines, through the real main
// window: a document's stored exercise settings in the dialogs, in its runs
// (also a locked one, a series entry and a network exercise on it) and in
// every saving; the save question before joining a network exercise; the
// abort report when the program is closed during a participation; the
// document font of the participant's copy; a series' protocols saved
// automatically, its total as the last protocol, its question panel and the
// creation dialog's fields; an object's own sound file beside its document;
// and a page drawn at once however it was opened.

#include "exercise/Puzzlehilfen.h"

#include "app/Netzsteuerung.h"
#include "app/TBibliotheksmenue.h"
#include "app/TForm1.h"
#include "app/TLernbild.h"
#include "app/TSerienteil.h"
#include "exercise/TNameEingabeForm.h"
#include "exercise/TProtokollAnzeige.h"
#include "exercise/TSPuzzleOptForm.h"
#include "exercise/TSchiebepuzzle.h"
#include "exercise/TUebEinstDialoge.h"
#include "exercise/TUebOptForm.h"
#include "exercise/TUebProtokollForm.h"
#include "exercise/TUebungPan.h"
#include "exercise/Uebungsaktionen.h"
#include "exercise/Uhr.h"
#include "network/NetzTeilnahme.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Tonausgabe.h"
#include "series/Seriepaket.h"
#include "series/TUebserieFertigForm.h"
#include "series/TUebungsserieForm.h"
#include "testhilfen/Fixtures.h"
#include "worksheet/Arbeitsblatt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

using Neun = std::array<qint32, kUebEinstAnzahl - 1>;
using Block = std::array<qint32, kUebEinstAnzahl>;

// Text input with the character hint, question marks as numbers.
constexpr Neun kTexteingabe{0, 0, 0, 1, 2, abfTexteingabe, zlOhneMitUhr, 180, 1};

QString beispiel(const char *name)
{
    return QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name);
}

// An example written to ziel with stored exercise settings (speichern: 1
// changeable, 2 locked), and optionally a document font and a sound file
// for every object.
bool ablegen(const QString &ziel, const char *vorlage, int speichern, const Neun &einst, const QString &schrift = {},
             const QString &ton = {})
{
    SkriptMeldungen m;
    EinfacheDokumentDienste d(m);
    Dokument dok;
    if (!DokumentLesen(dok, d, beispiel(vorlage), false))
        return false;
    dok.Kopf.UebEinstSpeichern = speichern;
    d.UebEinst = einst;
    if (!schrift.isEmpty())
        d.SchriftartSetzen(schrift);
    if (!ton.isEmpty())
        for (ObjDataTyp &o : dok.Objekte)
            o.Tondatei = ton;
    return DokumentSchreiben(dok, d, ziel, false);
}

// The settings block as the file stores it.
Block gespeichert(const QString &pfad)
{
    SkriptMeldungen m;
    EinfacheDokumentDienste d(m);
    Dokument dok;
    Block b{};
    if (!DokumentLesen(dok, d, pfad, false))
        return b;
    b[0] = dok.Kopf.UebEinstSpeichern;
    std::copy(d.UebEinst.begin(), d.UebEinst.end(), b.begin() + 1);
    return b;
}

Block mitSpeichern(int speichern, const Neun &n)
{
    Block b{speichern};
    std::copy(n.begin(), n.end(), b.begin() + 1);
    return b;
}

template <class F>
bool warten(F bedingung, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct Fenster
{
    BeobachteteMeldungen meldungen;
    SkriptDateidialoge dialoge;
    EinstellungsspeicherImSpeicher speicher;
    SkriptTonausgabe ton;
    Handuhr uhr{5000};
    QTemporaryDir dateien;   // protocols and best lists
    TForm1 form;

    explicit Fenster(const QStringList &argumente = {})
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.TonausgabeSetzen(&ton);
        form.UhrSetzen(&uhr);
        form.ArgumenteSetzen(argumente);
        form.resize(1024, 740);
        form.show();
        form.ErsteAktivierungAusfuehren();
        EinstellungenTyp &e = form.Einstellungen();
        e.UebOptZeigen = false;
        e.UebNameEingabe = false;
        e.UebErgebAnzeigen = false;
        e.Ordner.Protokolle = dateien.filePath("protokolle") + "/";
        e.Ordner.Bestenlisten = dateien.filePath("bestenlisten") + "/";
        QDir().mkpath(e.Ordner.Protokolle);
        QDir().mkpath(e.Ordner.Bestenlisten);
    }
    Sitzung &s() { return form.Programmzustand(); }
    Uebung &u() { return s().Uebungsobjekt(); }
    QAction *aktion(const char *name) const { return form.Aktion(QString::fromLatin1(name)); }
    TUebOptForm *uebOpt()
    {
        return qobject_cast<TUebOptForm *>(form.UebEinstDialoge()->Dialog(form.Programmzustand().Dok().Kopf.DokTyp));
    }
    void abbrechen()
    {
        meldungen.AntwortVormerken(Antwort::Ja);
        form.UebungAbbrechen1Click();
    }
};

// Records whether a settings dialog was shown.
struct Dialogwache
{
    QTimer timer;
    int gezeigt = 0;
    Dialogwache()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<TUebOptBasisForm *>(QApplication::activeModalWidget())) {
                ++gezeigt;
                d->SchliessenKnopf()->click();
            }
        });
        timer.start(10);
    }
};

// A package of the given documents (paths), each with its minutes.
bool paketSchreiben(const QString &paket, const std::vector<std::pair<QString, int>> &teile)
{
    SeriePaketInhalt inhalt;
    inhalt.Protokolltitel = QStringLiteral("Probe");
    inhalt.Skala = SerienSkalaTyp{};
    std::vector<QByteArray> dokumente;
    for (const auto &[pfad, minuten] : teile) {
        QFile d(pfad);
        if (!d.open(QIODevice::ReadOnly))
            return false;
        dokumente.push_back(d.readAll());
        SeriePaketEintrag e;
        e.Datei = pfad;
        e.Titel = QFileInfo(pfad).fileName();
        e.Gewichtung = 1;
        e.Zeit = minuten;
        e.Abfragemodus = abfFrei;
        inhalt.Eintraege.push_back(e);
    }
    return SeriePaketDateiSchreiben(paket, inhalt, dokumente);
}

// "Ausführen..." on a package: the start question answered, the name given.
void serieStarten(Fenster &f, const QString &paket)
{
    f.dialoge.Antworten.push_back(paket);
    f.meldungen.AntwortVormerken(Antwort::Ja);   // "Die Übungs-Serie wird jetzt gestartet. Fortfahren?"
    QTimer::singleShot(0, &f.form, [&f] {
        TNameEingabeForm *name = f.form.NameEingabeForm();
        name->NameEdit()->setText("Lea");
        name->OkKnopf()->click();
    });
    f.aktion("UebungsserieAusfuehren1")->trigger();
    QCoreApplication::processEvents();
}

} // namespace

// A document that stores "Texteingabe" with the character hint shows them in
// Alt+F7; Ctrl+S and "Speichern unter" keep every stored value; what the
// user chose in the dialog and started with is what the next saving stores.
TEST(TForm1Programmpfad, GespeicherteUebungseinstellungenInDialogUndDatei)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("texteingabe.kal");
    ASSERT_TRUE(ablegen(datei, "Blütenpflanze.kal", 1, kTexteingabe));
    Fenster f({datei});
    ASSERT_TRUE(f.s().DokumentOffen()) << f.meldungen.Texte().join('|').toStdString();
    TUebOptForm *dialog = f.uebOpt();
    ASSERT_NE(dialog, nullptr);

    bool gezeigt = false;
    QTimer::singleShot(0, &f.form, [&] {
        gezeigt = dialog->isVisible();
        EXPECT_TRUE(dialog->AbfrageModusKnopf(abfTexteingabe)->isChecked());
        EXPECT_TRUE(dialog->AnzZeichenVorgabeCheck()->isChecked());
        EXPECT_TRUE(dialog->ZuordnungszieleKnopf(2)->isChecked());
        dialog->SchliessenKnopf()->click();
    });
    f.aktion("Uebungseinstellungen1")->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(f.s().Modus(), modusLernansicht);

    f.s().Dok().Kopf.Geaendert = true;
    f.aktion("Speichern1")->trigger();
    EXPECT_EQ(gespeichert(datei), mitSpeichern(1, kTexteingabe));
    const QString kopie = ordner.filePath("kopie.kal");
    f.dialoge.Antworten.push_back(kopie);
    f.aktion("SpeichernUnter1")->trigger();
    ASSERT_EQ(f.s().Dok().Kopf.Dateiname, kopie);
    EXPECT_EQ(gespeichert(kopie), mitSpeichern(1, kTexteingabe));

    // single query of positions, ordered numbers: the run and the next saving take them
    QTimer::singleShot(0, &f.form, [&] {
        dialog->AbfrageModusKnopf(abfEinzelPositionen)->setChecked(true);
        if (!dialog->Erweitert())
            dialog->ErweitertClick();
        dialog->ZuordnungszieleKnopf(0)->setChecked(true);
        dialog->StartenKnopf()->click();
    });
    f.aktion("Uebungseinstellungen1")->trigger();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(f.u().Modus(), abfEinzelPositionen);
    f.abbrechen();
    ASSERT_EQ(f.s().Modus(), modusLernansicht);
    f.aktion("Speichern1")->trigger();
    Neun geaendert = kTexteingabe;
    geaendert[4] = 0;                     // Zuordnungsziele
    geaendert[5] = abfEinzelPositionen;   // AbfrageModus
    EXPECT_EQ(gespeichert(kopie), mitSpeichern(1, geaendert));
}

// A locked document runs with its own settings without a dialog, on its
// own and as an entry of a series (whose query mode it ignores).
TEST(TForm1Programmpfad, GesperrteEinstellungenImLaufUndInDerSerie)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("gesperrt.kal");
    ASSERT_TRUE(ablegen(datei, "Blütenpflanze.kal", kUebEinstGesperrt, kTexteingabe));
    Fenster f({datei});
    f.form.Einstellungen().UebOptZeigen = true;   // "Dialog vor jeder Übung anzeigen"
    EXPECT_FALSE(f.aktion("Uebungseinstellungen1")->isEnabled());
    Dialogwache wache;
    f.aktion("IndividualUebung1")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(wache.gezeigt, 0);
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(f.u().Modus(), abfTexteingabe);
    EXPECT_EQ(f.u().UebEinst().AnzZeichenVorgeben, 1);
    f.abbrechen();

    // a series of the locked document, started while another one is open
    ASSERT_TRUE(f.s().DokumentOeffnen(beispiel("Tabelle Formen.kal")));
    const QString paket = ordner.filePath("gesperrt.kausp");
    ASSERT_TRUE(paketSchreiben(paket, {{datei, 0}}));
    serieStarten(f, paket);
    ASSERT_EQ(f.s().Modus(), modusUebung) << f.meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(f.s().UebArt(), uebSerie);
    EXPECT_EQ(f.u().Modus(), abfTexteingabe);
    EXPECT_EQ(wache.gezeigt, 0);
    f.abbrechen();
}

namespace {

void netzEinrichten(Fenster &f, const QString &kom)
{
    EinstellungenTyp &e = f.form.Einstellungen();
    e.Ordner.NetzKom = kom + QLatin1Char('/');
    e.NetzKomKanal = QStringLiteral("PFAD");
    e.NetzKomVerfahren = netzVerfahrenOrdner;
}

// F8 with the name typed in the join dialog once the exercise shows.
void beitreten(Fenster &f)
{
    QTimer::singleShot(0, &f.form, [&f] {
        auto *d = qobject_cast<TNetzUebungTnStartForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->NameFeld()->setText(QStringLiteral("Anna"));
        EXPECT_TRUE(warten([d] { return d->TeilnehmenKnopf()->isEnabled(); }));
        d->TeilnehmenKnopf()->click();
    });
    f.aktion("NetzUebungTeilnehmen1")->trigger();
}

} // namespace

// A network exercise on a locked document in "DejaVu Serif": the teacher
// gets no settings dialog, the participant's copy keeps the font and runs in
// text input. Joining asks the save question first (Cancel keeps the edited
// document); closing the program during the run reports the abort once.
TEST(TForm1Programmpfad, NetzUebungMitGesperrtenEinstellungenSchriftUndSchliessen)
{
    QTemporaryDir kom, ordner;
    const QString datei = ordner.filePath("netz.kal");
    ASSERT_TRUE(ablegen(datei, "Blütenpflanze.kal", kUebEinstGesperrt, kTexteingabe, QStringLiteral("DejaVu Serif")));
    Fenster lehrer, schueler;
    netzEinrichten(lehrer, kom.path());
    netzEinrichten(schueler, kom.path());
    ASSERT_TRUE(lehrer.s().DokumentOeffnen(datei));
    ASSERT_EQ(lehrer.s().Schriftart(), "DejaVu Serif");

    Dialogwache wache;
    lehrer.aktion("NetzUebungInitiieren1")->trigger();
    EXPECT_EQ(wache.gezeigt, 0);
    ASSERT_EQ(lehrer.s().UebArt(), uebNetzInitiiert) << lehrer.meldungen.Texte().join('|').toStdString();
    TMasterProtForm *anzeige = lehrer.form.Kontrollanzeige();

    // the pupil has changed a document: Cancel keeps it and joins nothing
    const QString eigenes = beispiel("Tabelle Formen.kal");
    ASSERT_TRUE(schueler.s().DokumentOeffnen(eigenes));
    schueler.s().Dok().Kopf.Geaendert = true;
    schueler.meldungen.AntwortVormerken(Antwort::Abbrechen);
    beitreten(schueler);
    EXPECT_EQ(schueler.meldungen.Texte(),
              QStringList{"Änderungen im aktuellen Dokument unter \"" + eigenes + "\" speichern?"});
    EXPECT_EQ(schueler.s().Modus(), modusLernansicht);
    EXPECT_EQ(schueler.s().Dok().Kopf.Dateiname, eigenes);
    EXPECT_TRUE(schueler.s().Dok().Kopf.Geaendert);
    EXPECT_EQ(schueler.s().Netz().Teilnahme(), nullptr);   // nothing sent

    // "Nein": the exercise document replaces it
    schueler.meldungen.Leeren();
    schueler.meldungen.AntwortVormerken(Antwort::Nein);
    beitreten(schueler);
    ASSERT_EQ(schueler.s().Modus(), modusUebung) << schueler.meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(schueler.s().UebArt(), uebNetzTeilnahme);
    EXPECT_EQ(schueler.s().Schriftart(), "DejaVu Serif");
    EXPECT_EQ(schueler.u().Modus(), abfTexteingabe);
    ASSERT_TRUE(warten([&] { return lehrer.s().Netz().Lehrer().Teilnehmerzahl() == 1; }));
    EXPECT_EQ(anzeige->Tabelle()->item(0, 3)->text(), "aktiv");

    // closing the program: the guard, then "Ja, beenden"
    schueler.meldungen.AntwortVormerken(Antwort::Ja);
    schueler.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(schueler.form.close());
    EXPECT_EQ(schueler.s().Netz().Teilnahme()->GesendeteNachrichten(), 2);   // TN-INIT, TN-FERTIG
    ASSERT_TRUE(warten([&] { return anzeige->Tabelle()->item(0, 3)->text() == "abgebr."; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(schueler.s().Netz().Teilnahme()->GesendeteNachrichten(), 2);
}

// A series with automatic saving leaves each partial protocol and the total
// in the protocol folder; "&Protokoll der letzten Übung..." shows the total;
// the question panel goes while a partial exercise's end is reported.
TEST(TForm1Programmpfad, SerieSpeichertProtokolleUndRaeumtAuf)
{
    QTemporaryDir ordner;
    const QString paket = ordner.filePath("zwei.kausp");
    ASSERT_TRUE(paketSchreiben(paket, {{beispiel("Einzelfragen Hauptstädte.kal"), 1}, {beispiel("Blütenpflanze.kal"), 1}}));
    Fenster f;
    f.form.Einstellungen().AutoProtSpeichern = true;
    QWidget *panel = f.form.findChild<QWidget *>("UebungPanRand");
    ASSERT_NE(panel, nullptr);
    std::vector<bool> panelBeimEnde;
    f.meldungen.BeiInformation = [&](const QString &text) {
        if (text.startsWith("Teilübung Nr."))
            panelBeimEnde.push_back(panel->isVisible());
    };
    serieStarten(f, paket);
    ASSERT_EQ(f.s().Modus(), modusUebung) << f.meldungen.Texte().join('|').toStdString();
    EXPECT_TRUE(panel->isVisible());

    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (TUebserieFertigForm *d = f.form.Serienteil()->FertigForm())
            d->SchliessenKnopf()->click();
    });
    schliesser.start(20);
    // both partial exercises run out of time
    f.uhr.Setzen(f.uhr.Millisekunden() + 61'000);
    ASSERT_TRUE(warten([&] { return f.s().Serien().Serie().Position == 1; }, 10000));
    EXPECT_TRUE(panel->isVisible());   // the next one shows it again
    f.uhr.Setzen(f.uhr.Millisekunden() + 61'000);
    ASSERT_TRUE(warten([&] { return f.s().Modus() == modusLernansicht; }, 10000));
    EXPECT_EQ(panelBeimEnde, (std::vector<bool>{false, true}));   // questions, then image labelling

    const QStringList dateien =
        QDir(f.form.Einstellungen().Ordner.Protokolle).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 3) << dateien.join('|').toStdString();
    int gesamt = 0;
    for (const QString &d : dateien) {
        QFile datei(QDir(f.form.Einstellungen().Ordner.Protokolle).filePath(d));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        gesamt += datei.readAll().contains("Gesamtprotokoll der ") ? 1 : 0;
    }
    EXPECT_EQ(gesamt, 1);

    f.aktion("ProtokollLetzteUebung1")->trigger();
    TUebProtokollForm *p = f.form.UebProtokollForm();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->Anzeige()->Protokoll(), f.form.Serienteil()->Gesamtprotokoll());
    EXPECT_TRUE(f.s().Ende().LetztesProtokoll().Text.startsWith("<tit>Gesamtprotokoll der Übungsserie"));
    p->SchliessenKnopf()->click();
}

// "Übungs-Serie erstellen" keeps folder, defaults, mode, title and
// information from one opening to the next.
TEST(TForm1Programmpfad, SerienerstellungBehaeltIhreFelder)
{
    QTemporaryDir ordner;
    Fenster f;
    QTimer::singleShot(0, &f.form, [&] {
        TUebungsserieForm *d = f.form.Serienteil()->ErstellenForm();
        ASSERT_TRUE(d);
        d->OrdnerFeld()->setText(ordner.path());
        d->StdGewichtungFeld()->setValue(3);
        d->StdZeitFeld()->setValue(5);
        d->UebungsmodusKnopf(uebmodusEinVersuch)->setChecked(true);
        d->TitelFeld()->setText("Mathe 5b");
        d->InformationFeld()->setPlainText("Klasse 5b");
        d->SchliessenKnopf()->click();
    });
    f.aktion("UebungsserieErstellen1")->trigger();
    SerienErstellungFelder wieder;
    QTimer::singleShot(0, &f.form, [&] {
        TUebungsserieForm *d = f.form.Serienteil()->ErstellenForm();
        ASSERT_TRUE(d);
        wieder = d->Logik().Felder;
        d->SchliessenKnopf()->click();
    });
    f.aktion("UebungsserieErstellen1")->trigger();
    EXPECT_EQ(QDir(wieder.Ordner).absolutePath(), QDir(ordner.path()).absolutePath());
    EXPECT_EQ(wieder.StdGewichtung, 3);
    EXPECT_EQ(wieder.StdZeit, 5);
    EXPECT_EQ(wieder.Uebungsmodus, uebmodusEinVersuch);
    EXPECT_EQ(wieder.Titel, "Mathe 5b");
    EXPECT_TRUE(wieder.Information.startsWith("Klasse 5b"));
}

// A card's own sound file beside the document (stored without a folder)
// plays without a message.
TEST(TForm1Programmpfad, EigenerTonNebenDemDokument)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("ton.kal");
    ASSERT_TRUE(ablegen(datei, "Blütenpflanze.kal", 1, {0, 0, 0, 1, 1, abfFrei, zlOhneMitUhr, 180, 0}, {},
                        QStringLiteral("klang.wav")));
    {
        QFile klang(ordner.filePath("klang.wav"));
        ASSERT_TRUE(klang.open(QIODevice::WriteOnly));
    }
    Fenster f({datei});
    f.aktion("IndividualUebung1")->trigger();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    // the first card onto its own target through the session's engine
    const AbfrageEintrag e = f.u().AbfrageListe().front();
    const UebElement *karte = nullptr;
    for (const UebElement &el : f.u().Elemente())
        if (el.Sichtbar && el.Art == ElementArt::Karte && el.Objekt == e.Karte)
            karte = &el;
    ASSERT_NE(karte, nullptr);
    const QPoint griff = Griffpunkt(f.u(), *karte);
    const QPoint mitte = *f.u().Zielmitte(e.Karte);
    const QPoint los = QPoint(mitte.x(), mitte.y() - karte->Rechteck.height() / 2) + (griff - karte->Rechteck.topLeft());
    f.s().Eingabe().MausDruck(griff, Maustaste::Links);
    f.s().Eingabe().MausBewegung(los, true, false);
    f.s().Eingabe().MausLos(los, Maustaste::Links);
    EXPECT_EQ(f.ton.Aufrufe, QStringList{"spielen:" + QFileInfo(ordner.filePath("klang.wav")).absoluteFilePath()});
    EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join('|').toStdString();
    f.abbrechen();
}

namespace {

QColor mitte(const QImage &bild)
{
    return bild.isNull() ? QColor() : bild.pixelColor(bild.width() / 2, bild.height() / 2);
}

} // namespace

// A document opened from the topic menu, by Page Down and by the arrow
// beside the title is drawn at once; the worksheet and the sliding puzzle
// right after take that page.
TEST(TForm1Programmpfad, GeoeffneteSeiteWirdSofortGezeichnet)
{
    QTemporaryDir ordner;
    const std::array<QColor, 3> farben{QColor(220, 40, 40), QColor(40, 180, 40), QColor(40, 40, 220)};
    for (size_t i = 0; i < farben.size(); ++i) {
        Dokument dok;
        NeuesDokument(dok);
        dok.Kopf.titel = QStringLiteral("Farbe %1").arg(i + 1);
        dok.Basisbild = Farbbild(800, 600, farben[i]);
        QFile d(ordner.filePath(QStringLiteral("f%1.kal").arg(i)));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        ASSERT_GT(d.write(Geschrieben(dok)), 0);
    }
    Fenster f({ordner.path()});
    ASSERT_FALSE(f.s().DokumentOffen());
    auto gezeigt = [&](QColor farbe, const char *wie) {
        QCoreApplication::processEvents();
        const QImage bild = f.form.Lernbild()->grab().toImage();
        EXPECT_TRUE(FarbeNahe(mitte(bild), farbe)) << wie << ": " << mitte(bild).name().toStdString();
        EXPECT_TRUE(FarbeNahe(mitte(f.form.Ansicht().ViewBitmap), farbe)) << wie;
        // what "&Arbeitsblatt erstellen..." (F6) takes
        EXPECT_TRUE(FarbeNahe(mitte(AktuellesLernbild(f.form.Ansicht())), farbe)) << wie;
    };

    f.form.Bibliotheksmenue()->Eintraege()[0]->trigger();
    gezeigt(farben[0], "Themenauswahl");
    f.aktion("NaechstesDokument1")->trigger();
    gezeigt(farben[1], "Bild ab");
    QToolButton *pfeil = nullptr;
    for (QToolButton *k : f.form.findChildren<QToolButton *>())
        if (k->toolTip() == "nächstes Dokument öffnen")
            pfeil = k;
    ASSERT_NE(pfeil, nullptr);
    pfeil->click();
    gezeigt(farben[2], "Pfeil");

    // F11 right after: the puzzle cuts that page
    QTimer::singleShot(0, &f.form, [&] { f.form.SPuzzleOptForm()->StartenKnopf()->click(); });
    f.aktion("Schiebepuzzle1")->trigger();
    ASSERT_EQ(f.s().Modus(), modusSchiebepuzzle);
    EXPECT_TRUE(FarbeNahe(mitte(f.form.Schiebepuzzle()->Brett().QuellBild), farben[2]));
}
