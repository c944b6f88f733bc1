#include "app/TForm1.h"

#include "app/Hauptmenue.h"
#include "app/Menuezustand.h"
#include "app/TLernbild.h"
#include "authoring/Objektzieher.h" // the editor's drag engine the window owns
#include "app/TSerienteil.h"
#include "app/TWerkzeugleiste.h"
#include "authoring/TAutorAssistForm.h"
#include "app/settings/Einstellungsdialoge.h"
#include "app/settings/TDateiordnerForm.h"
#include "app/settings/TVerknuepfungsfelderForm.h"
#include "exercise/TSPuzzleOptForm.h"
#include "exercise/Puzzlelauf.h"
#include "exercise/TSchiebepuzzle.h"
#include "exercise/TNameEingabeForm.h"
#include "exercise/TNotenskalaForm.h"
#include "exercise/TUebEinstDialoge.h"
#include "exercise/TUebStatusPan.h"
#include "exercise/TUebungPan.h"
#include "exercise/Uebungslauf.h"
#include "learnview/Infofenster.h"
#include "learnview/TInfoForm.h"
#include "learnview/TextFlow.h"
#include "learnview/Zeichnungserhalt.h"
#include "peripheral/TAnsichtDruckForm.h"
#include "platform/Produkt.h"
#include "platform/QtBildschirm.h"
#include "platform/QtFokusrueckgabe.h"
#include "platform/TPasswortForm.h"
#include "series/TUebserieStatusPan.h"
#include "worksheet/Arbeitsblatt.h"
#include "worksheet/TArbeitsblattForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalumo {

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , m_sitzung(QCoreApplication::applicationDirPath())
    , m_qtMeldungen(this)
    , m_qtDialoge(this)
{
    setObjectName(QStringLiteral("Form1"));
    // a projector's small screen: every window shown keeps its buttons on it
    FensterAufDemBildschirmHalten(this);
    // step 2 of the start: the session holds the defaults of the settings and
    // folders, the start picture and the empty document; then menus and panels
    m_sitzung.MeldungenSetzen(m_meldungen);
    m_sitzung.DateidialogeSetzen(m_dialoge);
    m_sitzung.AnzeigeSetzen(this);
    menuesBauen();
    panelsBauen();
    netzVerbinden();
    notizboxVerbinden();
    objekteditorVerbinden();
    galerieVerbinden();
    emailVerbinden();
    stempelVerbinden();
    tauschVerbinden();
    TitelAnzeigen();
    ZustandAnzeigen();
    resize(1024, 740);
    m_uhr = new QTimer(this);
    m_uhr->setInterval(TUebungPan::kTaktMs);
    connect(m_uhr, &QTimer::timeout, this, &TForm1::uhrTick);
    // the dialogs live from start-up to the end, hidden until needed
    m_infoForm = new TInfoForm(*m_meldungen, *m_dialoge, this);
    m_passwortForm = new TPasswortForm(this);
    m_sitzung.PasswortabfrageSetzen(m_passwortForm);
    m_sitzung.DateioeffnerSetzen(m_oeffner);
    m_puzzleOptForm = new TSPuzzleOptForm(this);
    // the exercise's settings dialogs work on the settings' dialog values
    m_uebEinstDialoge = std::make_unique<TUebEinstDialoge>(m_sitzung.Einstellungen(), this);
    m_nameForm = new TNameEingabeForm(this);
    m_sitzung.EinstellungsdialogSetzen(m_uebEinstDialoge.get());
    m_sitzung.NamensabfrageSetzen(m_nameForm);
    m_sitzung.TonausgabeSetzen(&m_qtTon);
    BibliotheksmenueBauen();
    uebungsendeEinrichten();
    klassenlistenVerbinden();
    autorenfunktionBauen();
    qApp->installEventFilter(this);
    // a closed dialog hands the keyboard back, so shortcuts work at once
    new QtFokusrueckgabe(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // the panel goes before the session whose exercise it shows
    m_sitzung.UebungsOberflaecheSetzen(nullptr);
    m_sitzung.EinstellungsdialogSetzen(nullptr);
    m_sitzung.NamensabfrageSetzen(nullptr);
    m_sitzung.ErgebnisfensterSetzen(nullptr);
    delete m_uebungsFlaeche;
    m_uebungsFlaeche = nullptr;
}

QAction *TForm1::Aktion(const QString &name) const
{
    const auto it = m_aktionen.find(name);
    return it == m_aktionen.end() ? nullptr : it->second;
}

QMenu *TForm1::Menue(const QString &name) const
{
    const auto it = m_menues.find(name);
    return it == m_menues.end() ? nullptr : it->second;
}

void TForm1::verknuepfungsKnoepfeAktualisieren()
{
    for (int i = 0; i < kVerknuepfungsAnzahl; ++i) {
        const VerknuepfungTyp &v = m_sitzung.Einstellungen().Verknuepfungen.Felder[size_t(i)];
        m_verknuepfungsKnoepfe[size_t(i)]->setText(v.Name);
        m_verknuepfungsKnoepfe[size_t(i)]->setToolTip(v.Hinweis);
    }
    QToolButton *tastatur = m_verknuepfungsKnoepfe[kVerknuepfungsAnzahl];
    tastatur->setText(QString(QChar(0x2328))); // keyboard symbol
    tastatur->setToolTip(m_sitzung.Einstellungen().Verknuepfungen.TastaturHinweis);
}

void TForm1::verknuepfungGeklickt(int index, Qt::MouseButton knopf)
{
    const VerknuepfungsfelderTyp &v = m_sitzung.Einstellungen().Verknuepfungen;
    const QString programm = index < kVerknuepfungsAnzahl ? v.Felder[size_t(index)].Datei : v.TastaturDatei;
    if (VerknuepfungKlickAuswerten(programm, knopf) == VerknuepfungsKlick::Oeffnen)
        VerknuepfungOeffnen(programm, *m_oeffner, *m_meldungen);
    else
        Verknuepfungsfelder1Click();
}

void TForm1::Inhalt1Click()
{
    const QString seite = m_sitzung.Einstellungen().Ordner.Hilfe + QStringLiteral("index.html");
    if (QFileInfo::exists(seite) && !m_oeffner->BrowserVorhanden())
        m_meldungen->Fehler(QStringLiteral("Die Hilfe kann nicht angezeigt werden: Auf diesem Rechner ist kein "
                                           "Internetbrowser eingerichtet. Die Hilfeseite liegt unter \"%1\".")
                                .arg(seite));
    else if (!QFileInfo::exists(seite) || !m_oeffner->Oeffnen(seite))
        m_meldungen->Fehler(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(seite));
}

void TForm1::Website1Click()
{
    const QString adresse = QString::fromLatin1(kProduktWebseite);
    if (!m_oeffner->AdresseOeffnen(adresse))
        m_meldungen->Fehler(QStringLiteral("Die Internetseite \"%1\" kann nicht geöffnet werden.").arg(adresse));
}

void TForm1::Dateiordner1Click()
{
    TDateiordnerForm::Ausfuehren(this, m_sitzung.Einstellungen().Ordner, *m_meldungen);
}

void TForm1::Verknuepfungsfelder1Click()
{
    if (TVerknuepfungsfelderForm::Ausfuehren(this, m_sitzung.Einstellungen().Verknuepfungen, *m_meldungen))
        verknuepfungsKnoepfeAktualisieren();
}

void TForm1::Schiebepuzzle1Click()
{
    if (!SchiebepuzzleStartErlaubt(m_sitzung.Modus() != modusLernansicht, m_sitzung.Dok().ObjekteditorOffen,
                                   *m_meldungen))
        return;
    m_startDialogOffen = true;
    ZustandAnzeigen();
    const bool starten = m_puzzleOptForm->exec() == QDialog::Accepted;
    m_startDialogOffen = false;
    ZustandAnzeigen();
    if (!starten)
        return;
    // the tiles are cut from the page as the learning view shows it; the
    // session runs the puzzle, ModusGewechselt shows it
    if (std::unique_ptr<Puzzlelauf> lauf = m_puzzle->LaufBauen(m_sitzung.Ansicht().PageBitmap,
                                                               m_puzzleOptForm->Teile(), m_puzzleOptForm->NurNachbarn()))
        m_sitzung.LaufStarten(std::move(lauf));
}

void TForm1::werkzeugleisteAnordnen()
{
    const bool offen = m_sitzung.WerkzeugleisteOffen();
    // the toolbar itself is 118 pixels wide; the box adds room for its scroll bar
    const int rand = m_werkzeugBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_werkzeugBox->frameWidth();
    m_werkzeugBox->setFixedWidth(offen ? 118 + rand : 0);
    m_werkzeugBox->setMinimumHeight(0);
    auto *zeile = static_cast<QHBoxLayout *>(m_werkzeugBox->parentWidget()->layout());
    zeile->removeWidget(m_werkzeugBox);
    zeile->removeWidget(m_lernKartPan);
    // the collapse button stands above the toolbar, at the window's edge
    auto *info = static_cast<QHBoxLayout *>(m_infoPan->layout());
    info->removeWidget(m_klappKnopf);
    if (m_sitzung.Einstellungen().WerkzeugPos == 0) {
        zeile->addWidget(m_lernKartPan, 1);
        zeile->addWidget(m_werkzeugBox);
        info->addWidget(m_klappKnopf);
    } else {
        zeile->addWidget(m_werkzeugBox);
        zeile->addWidget(m_lernKartPan, 1);
        info->insertWidget(0, m_klappKnopf);
    }
    ZustandAnzeigen();
}

void TForm1::ZustandAnzeigen()
{
    MenueEingaben eingaben = m_sitzung.MenueEingabenErmitteln();
    eingaben.StartDialogOffen = m_startDialogOffen;
    eingaben.AGBAdresse = TauschAgbVorhanden();
    const MenueZustand z = MenueZustandBerechnen(eingaben);
    for (const auto &[name, e] : z.Eintraege) {
        if (QAction *a = Aktion(name)) {
            // the state is shown, not a command: no toggled signal goes out
            const QSignalBlocker sperre(a);
            a->setEnabled(e.Aktiv);
            a->setVisible(e.Sichtbar);
            if (a->isCheckable())
                a->setChecked(e.Angekreuzt);
            const QString text = e.Text + m_kurzwahlTexte.value(name);
            if (a->text() != text)
                a->setText(text);
        } else if (QMenu *m = Menue(name)) {
            m->setEnabled(e.Aktiv);
            m->menuAction()->setVisible(e.Sichtbar);
        }
    }
    // the assistant's buttons follow their entries
    if (m_autorAssistForm)
        m_autorAssistForm->ZustandAnzeigen();
    const std::pair<QWidget *, bool> flaechen[] = {
        {m_titelPan, z.TitelPanSichtbar},
        {m_uebStatusPan, z.UebStatusSichtbar},
        {m_serieStatusPan, z.SerieStatusSichtbar},
        {m_puzzleStatusPan, z.PuzzleStatusSichtbar},
        {m_gesperrtPan, z.LernansichtGesperrtSichtbar},
        {m_lernKartPicImg, z.LernbildSichtbar},
        {m_werkzeugBox, z.WerkzeugleisteSichtbar},
        {m_uebungPan, z.UebungPanSichtbar},
        {m_uebungsFlaeche, z.UebungsflaecheSichtbar},
        {m_puzzle, z.PuzzleSichtbar},
        {m_startInfoPan, z.StartInfoSichtbar},
    };
    // what goes is hidden before what comes is shown: the window never needs
    // room for both (the title panel and the exercise status side by side
    // would widen it for good)
    for (const auto &[w, sichtbar] : flaechen)
        if (!sichtbar)
            w->hide();
    for (const auto &[w, sichtbar] : flaechen)
        if (sichtbar)
            w->show();
    m_lernansichtKnopf->setChecked(z.LernansichtGedrueckt);
    m_individualKnopf->setChecked(z.IndividualGedrueckt);
    m_netzKnopf->setChecked(z.NetzGedrueckt);
    m_lernansichtKnopf->setText(z.LernansichtKnopfText);
    m_klappKnopf->setText(z.KlappKnopfText);
    m_klappKnopf->setToolTip(z.KlappKnopfHinweis);
    objekteditorZustandAnzeigen();
}

void TForm1::LernansichtAktivieren()
{
    // the session leaves a run, switches to mode 2 and rebuilds the view;
    // ModusGewechselt arranges the window
    m_sitzung.LernansichtAktivieren();
}

void TForm1::ModusGewechselt()
{
    Ansichtslauf *lauf = m_sitzung.Lauf();
    auto *puzzle = dynamic_cast<Puzzlelauf *>(lauf);
    Uebungslauf *uebung = m_sitzung.AktuelleUebung();
    if (!puzzle)
        m_puzzle->Beenden(); // the board lets go of a run that is gone
    if (lauf)
        m_infoForm->hide();
    werkzeugleisteAnordnen(); // and the panels with it (ZustandAnzeigen)
    m_lernKartPicImg->EingabeGewechselt();
    m_werkzeugleiste->ZustandAnzeigen();
    if (puzzle || uebung) {
        // the board and the exercise are sized to the panel as laid out now
        m_lernPan->layout()->activate();
        m_lernKartPan->parentWidget()->layout()->activate();
        m_lernKartPan->layout()->activate();
        m_uebungPan->layout()->activate();
    }
    if (puzzle)
        m_puzzle->Zeigen(*puzzle);
    if (uebung)
        m_uebungsFlaeche->setFocus();
    if (!lauf && !m_ersteAktivierung && !m_beendet) {
        // an exercise had the view at the size of its panel's picture: the
        // picture area takes it back at its own size
        m_lernPan->layout()->activate();
        m_lernKartPan->parentWidget()->layout()->activate();
        m_lernKartPan->layout()->activate();
        lernbildZeigen();
    }
    if (lauf)
        m_uhr->start();
    else
        m_uhr->stop();
}

void TForm1::uebungsendePruefen()
{
    if (Uebungslauf *u = m_sitzung.AktuelleUebung(); u && !u->Lauf().Laeuft())
        LernansichtAktivieren();
}

void TForm1::Fensteroberflaeche::LernansichtAktivieren()
{
    // the exercise went back from within one of its own calls (the end of a
    // feedback pause, its end message): the run is left once that call has
    // returned
    QTimer::singleShot(0, &m_f, [f = &m_f] { f->uebungsendePruefen(); });
}

void TForm1::Fensteroberflaeche::IndividualKnopf(bool gedrueckt)
{
    m_f.m_startDialogOffen = gedrueckt;
    m_f.ZustandAnzeigen();
}

void TForm1::Fensteroberflaeche::ObjektOeffnen(int objekt)
{
    // the click is still inside the exercise's own call: a document link
    // may end the run, so the object opens once that call has returned
    QTimer::singleShot(0, &m_f, [f = &m_f, objekt] { f->ObjektAktivieren(objekt); });
}

void TForm1::Fensteroberflaeche::InfofensterSchliessen()
{
    m_f.m_infoForm->hide();
}

void TForm1::IndividualUebung1Click()
{
    m_sitzung.IndividualUebung();
    m_startDialogOffen = false;
    ZustandAnzeigen();
}

void TForm1::Uebungseinstellungen1Click()
{
    m_sitzung.Uebungseinstellungen();
    m_startDialogOffen = false;
    ZustandAnzeigen();
}

void TForm1::Notenskala1Click()
{
    NotenskalaZustand zustand;
    zustand.Laeuft = m_sitzung.Modus() != modusLernansicht;
    zustand.Gesperrt = !m_sitzung.Einstellungen().Aenderbar.Notenskala;
    TNotenskalaForm::Ausfuehren(this, m_sitzung.Einstellungen().Notenskala, zustand, *m_meldungen);
}

void TForm1::UebungAbbrechen1Click()
{
    if (m_sitzung.Modus() != modusLernansicht && UebungAbbrechenErlaubt())
        LernansichtAktivieren();
    ZustandAnzeigen();
}

void TForm1::uhrTick()
{
    const Eingabereaktion r = m_sitzung.Takt(m_sitzung.Millisekunden());
    if (r.Neuzeichnen) {
        m_lernKartPicImg->Aktualisieren();
        m_puzzle->StatusAktualisieren();
    }
    if (r.LaufEnde)
        LernansichtAktivieren();
}

void TForm1::TitelAnzeigen()
{
    const Dokument &dok = m_sitzung.Dok();
    setWindowTitle(FensterTitel(dok.Kopf.Dateiname));
    m_titelLabel->setText(TitelLabelText(dok.Bibliotheksindex, dok.Kopf.titel, m_titelVerborgen));
    m_titelLabel->setToolTip(m_titelVerborgen ? QStringLiteral("Titel anzeigen") : QStringLiteral("Titel verbergen"));
}

void TForm1::ErsteAktivierungAusfuehren()
{
    if (!m_ersteAktivierung)
        return;
    m_ersteAktivierung = false;

    // user settings, then the central configuration, which wins
    m_sitzung.EinstellungenLaden();
    m_werkzeugleiste->StempelSetzen(m_sitzung.Einstellungen().Symbolstempel);
    verknuepfungsKnoepfeAktualisieren();

    ZoomstufeSetzen(0);
    NummerierungSetzen(numGeordnet);
    LernansichtAktivieren();

    const Startargumente a = KommandozeileAuswerten(m_argumente);
    m_sitzung.KommandozeileAusfuehren(a);
    m_startInfoPan->setText(StartseitenText());
    TitelAnzeigen();
    lernbildZeigen();
    if (!a.Vorschau)
        UpdatePruefungStarten();
    if (a.Vorschau) {
        // a preview run is unattended: it ends without the end dialog
        m_vorschauLauf = true;
        lernbildZeigen();
        m_sitzung.VorschauSchreiben(a.VorschauDatei, a.VorschauHoehe);
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TForm1::lernbildZeigen()
{
    // an exercise keeps the view at the size of its panel's picture
    if (m_sitzung.Modus() == modusUebung)
        return;
    // the base image is always there: the start picture while no document is open
    m_sitzung.Ansicht().Ansichtsgroesse = m_lernKartPicImg->size().expandedTo(QSize(16, 16));
    m_sitzung.Neuaufbau();
    m_lernKartPicImg->Aktualisieren();
    m_werkzeugleiste->ZustandAnzeigen();
}

void TForm1::lernbildAnpassen()
{
    if (m_sitzung.Modus() == modusUebung)
        return;
    // a new size keeps what the tools drew, stretched with the page
    AnsichtsgroesseWechseln(m_sitzung.Lerninteraktion(), m_lernKartPicImg->size());
    m_lernKartPicImg->Aktualisieren();
    m_werkzeugleiste->ZustandAnzeigen();
}

void TForm1::EbeneUmschalten(int ebene, bool sichtbar)
{
    m_werkzeugleiste->EbeneSchalten(ebene, sichtbar);
}

void TForm1::NummerierungSetzen(int modus)
{
    m_werkzeugleiste->NummerierungWaehlen(modus);
}

void TForm1::ZoomstufeSetzen(int stufe)
{
    m_werkzeugleiste->ZoomWaehlen(std::clamp(stufe, 0, 4));
}

void TForm1::ObjektAktivieren(int index)
{
    const auto &objekte = m_sitzung.Dok().Objekte;
    if (index < 0 || index >= int(objekte.size()))
        return;
    const int typ = objekte[size_t(index)].Typ;
    // the info point of a page and that of a multiple-choice question open the same window
    if (typ == objInfopunkt || typ == objMCInfopunkt) {
        ShowInfoText(index);
        return;
    }
    // files, addresses, documents and folders
    m_sitzung.VerknuepfungAktivieren(index);
    ZustandAnzeigen();
}

void TForm1::PasswortabfrageSetzen(Passwortabfrage *a)
{
    m_passwortabfrage = a;
    m_sitzung.PasswortabfrageSetzen(a ? a : m_passwortForm);
}

void TForm1::MeldungenSetzen(Meldungen *m)
{
    m_meldungen = m;
    m_sitzung.MeldungenSetzen(m);
    m_infoForm->MeldungenSetzen(m);
    m_werkzeugleiste->MeldungenSetzen(m);
    m_puzzle->MeldungenSetzen(m);
    BibliotheksmenueMeldungen(m);
}

void TForm1::DateidialogeSetzen(Dateidialoge *d)
{
    m_dialoge = d;
    m_sitzung.DateidialogeSetzen(d);
    m_infoForm->DateidialogeSetzen(d);
    m_werkzeugleiste->DateidialogeSetzen(d);
    BibliotheksmenueDateidialoge(d);
}

void TForm1::ShowInfoText(int index)
{
    const auto &objekte = m_sitzung.Dok().Objekte;
    if (index < 0 || index >= int(objekte.size()))
        return;
    const ObjDataTyp &o = objekte[size_t(index)];
    Passwortabfrage &abfrage = m_passwortabfrage ? *m_passwortabfrage : *m_passwortForm;
    if (!PunktPasswortPruefen(o.BildKenn, abfrage, *m_meldungen))
        return;
    // the window sets the text again whenever its width changes: in the document font of that moment
    m_infoForm->Anzeigen(o.Cap, StripStyleTags(o.Cap), [this](QImage &ziel, const QString &text) {
        return InfotextSetzen(ziel, text, m_sitzung.Schriftart());
    }, frameGeometry());
}

void TForm1::AlleAbdecken1Click()
{
    m_werkzeugleiste->AlleAbdecken();
}

void TForm1::AlleAufdecken1Click()
{
    m_werkzeugleiste->AlleAufdecken();
}

void TForm1::Oeffnen1Click()
{
    // a document read or closed is drawn when the session reports it
    m_sitzung.Oeffnen();
    ZustandAnzeigen();
}

void TForm1::Speichern1Click()
{
    m_sitzung.Speichern();
}

void TForm1::SpeichernUnter1Click()
{
    m_sitzung.SpeichernUnter();
}

void TForm1::Schliessen1Click()
{
    m_sitzung.Schliessen();
    ZustandAnzeigen();
}

void TForm1::Vollbild1Click()
{
    rahmenSetzen(false);
}

void TForm1::Fenster1Click()
{
    rahmenSetzen(true);
}

void TForm1::rahmenSetzen(bool mitRahmen)
{
    // switching the border re-creates the native window; layout waits until it is done
    m_layoutAktiv = false;
    setWindowFlag(Qt::FramelessWindowHint, !mitRahmen);
    showMaximized();
    raise();
    activateWindow();
    m_layoutAktiv = true;
    lernbildAnpassen();
}

void TForm1::Minimieren1Click()
{
    showMinimized();
}

void TForm1::WerkzeugleisteKlappen1Click()
{
    m_sitzung.WerkzeugleisteOffenSetzen(!m_sitzung.WerkzeugleisteOffen());
    werkzeugleisteAnordnen();
    lernbildAnpassen();
}

void TForm1::WerkzeugpositionSetzen(int position)
{
    m_sitzung.Einstellungen().WerkzeugPos = position;
    werkzeugleisteAnordnen();
    lernbildAnpassen();
}

void TForm1::Info1Click()
{
    m_meldungen->Information(QStringLiteral("Kalumo\r\n\r\nInteraktives Lernmaterial für den Unterricht.\r\n"
                                            "Version ")
                             + QCoreApplication::applicationVersion());
}

void TForm1::Sanduhr(bool an)
{
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::DokumentGelesen(bool alsAktuell)
{
    // zoom 100 % (the session reset the view): toolbar, picture and menus
    // follow, and the new page is drawn at once, whoever opened it (a menu,
    // a key, the buttons beside the title, a link, a network exercise)
    Q_UNUSED(alsAktuell)
    ZoomstufeSetzen(0);
    ZustandAnzeigen();
    TitelAnzeigen();
    lernbildZeigen();
}

void TForm1::DokumentGeschlossen()
{
    ZustandAnzeigen();
    TitelAnzeigen();
    lernbildZeigen();
}

void TForm1::tasteAusfuehren(TastenAktion aktion)
{
    switch (aktion) {
    case TastenAktion::FensterZuruecksetzen:
        showNormal();
        move(0, 0);
        resize(1076, 780);
        break;
    case TastenAktion::ErsteFrage:
    case TastenAktion::LetzteFrage:
    case TastenAktion::VorherigeFrage:
    case TastenAktion::NaechsteFrage:
        if (m_sitzung.Lerninteraktion().FrageWechseln(FrageKnopf(aktion)))
            m_lernKartPicImg->Aktualisieren();
        break;
    case TastenAktion::ZoomHinein: m_werkzeugleiste->ZoomSchritt(+1); break;
    case TastenAktion::ZoomHeraus: m_werkzeugleiste->ZoomSchritt(-1); break;
    case TastenAktion::Keine: break;
    }
}

bool TForm1::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i <= kVerknuepfungsAnzahl; ++i)
            if (objekt == m_verknuepfungsKnoepfe[size_t(i)]) {
                verknuepfungGeklickt(i, static_cast<QMouseEvent *>(e)->button());
                return true;
            }
    }
    if (objekt == m_startInfoPan && e->type() == QEvent::MouseButtonPress) {
        // a press on the start page makes a white sheet to write on
        startseiteGedrueckt();
        return true;
    }
    if (objekt == m_titelLabel && e->type() == QEvent::MouseButtonPress) {
        m_titelVerborgen = !m_titelVerborgen;
        TitelAnzeigen();
        return true;
    }
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *w = qobject_cast<QWidget *>(objekt);
        if (w && w->window() == this) {
            auto *taste = static_cast<QKeyEvent *>(e);
            const Dokument &dok = m_sitzung.Dok();
            const TastenAktion a = TasteAuswerten(taste->key(), int(taste->modifiers()),
                                                  {dok.Kopf.DokTyp, dok.Kopf.AnzFrageNummern, dok.ObjekteditorOffen,
                                                   m_sitzung.Modus()});
            if (a != TastenAktion::Keine) {
                tasteAusfuehren(a);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objekt, e);
}

void TForm1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // the start-up work belongs to the first activation; a window that is
    // never activated (no window manager) still gets it once the loop runs
    QTimer::singleShot(0, this, &TForm1::ErsteAktivierungAusfuehren);
}

void TForm1::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ErsteAktivierungAusfuehren();
}

void TForm1::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_ersteAktivierung || m_beendet || !m_layoutAktiv)
        return;
    lernbildAnpassen();
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (m_beendet) {
        e->accept();
        return;
    }
    if (!m_sitzung.SchliessenErlaubt(m_vorschauLauf)) {
        e->ignore();
        return;
    }
    abbauen();
    e->accept();
}

void TForm1::abbauen()
{
    m_beendet = true;
    m_uhr->stop();
    // the settings are written once, at the end of a run the user confirmed
    m_sitzung.EinstellungenSpeichern();
}

void TForm1::ArbeitsblattErstellen1Click()
{
    if (m_sitzung.Modus() != modusLernansicht)
        return;
    Lernansicht &ansicht = m_sitzung.Ansicht();
    ArbeitsblattQuelle quelle;
    quelle.Schriftart = m_sitzung.Schriftart();
    quelle.Lernbild = AktuellesLernbild(ansicht);
    quelle.Ebenen = {ansicht.Ebene0Check, ansicht.Ebene1Check, ansicht.Ebene2Check, ansicht.Ebene3Check};
    quelle.Saat = QRandomGenerator::global()->generate();
    TArbeitsblattForm::Zeigen(m_arbeitsblattForm, this, m_sitzung.Dok(), quelle, m_sitzung.Arbeitsblatt(), *m_meldungen, *m_dialoge,
                              *m_drucker);
    ansicht.RebuildView();
    TitelAnzeigen();
}

void TForm1::Drucken1Click()
{
    Interaktion &logik = m_lernKartPicImg->Logik();
    const bool bereich = logik.Werkzeug() == wzBereich && logik.BereichGueltig();
    const QImage bild = logik.CaptureView();
    TAnsichtDruckForm form(*m_drucker, *m_meldungen, this);
    const QString &titel = m_sitzung.Dok().Kopf.titel;
    form.Vorbereiten(bild, titel.isEmpty() ? QStringLiteral("Kalumo") : titel, m_ansichtDruck);
    // the ratio of the selection, else of the page as last rendered
    form.Setzen(m_ansichtDruck.Lage, m_ansichtDruck.Seitenverhaeltnis, m_ansichtDruck.Kopien,
                AnsichtVerhaeltnis(bereich ? bild.size() : m_sitzung.Ansicht().PageBitmap.size()));
    form.exec();
    m_ansichtDruck = form.Zustand();
}

} // namespace kalumo
