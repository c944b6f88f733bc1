// The main window's menus (from the menu table) and its panels: the
// title bar of the hidden-frame mode, the status panels, the picture area,
// the tool bar, the exercise panel and the link buttons.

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
#include "webexport/Webexport.h"
#include "series/TUebserieStatusPan.h"
#include "worksheet/Arbeitsblatt.h"
#include "worksheet/TArbeitsblattForm.h"

#include <QAbstractButton>
#include <QRegularExpression>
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

namespace {

// Colours of the window parts, taken from the start picture.
QColor fensterFarbe(const QImage &bild, int x, int y)
{
    return bild.isNull() ? QColor(0xEE, 0xF2, 0xF8) : bild.pixelColor(x, y);
}

QToolButton *schwebeKnopf(QWidget *eltern, const QString &text, const QString &name)
{
    auto *k = new QToolButton(eltern);
    k->setText(text);
    k->setObjectName(name);
    k->setAutoRaise(true);
    k->setCheckable(true);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // a narrow window never cuts the caption ("Übung abbrechen" beside the
    // status panels of a network run)
    k->setSizePolicy(QSizePolicy::Fixed, k->sizePolicy().verticalPolicy());
    return k;
}

} // namespace

// Builds the menu bar from the Hauptmenue table, keeps each menu and action by its table name in
// m_menues and m_aktionen, and then wires the actions by those names. It also creates
// m_serienteil, which panelsBauen hands its status and exercise panels to, so this method has to
// run first. The lambdas that use m_werkzeugleiste or m_lernKartPicImg read those pointers only
// when an entry is triggered, after panelsBauen has set them.
void TForm1::menuesBauen()
{
    // Shortcut strings already given to an action, shared by every menu, so a clash between two
    // different menus is still found.
    QSet<QString> vergeben;
    // A std::function rather than a plain lambda, because the lambda calls itself for submenus and
    // an auto lambda cannot name itself.
    std::function<void(QMenu *, const std::vector<MenuePunkt> &)> fuellen = [&](QMenu *menue,
                                                                               const std::vector<MenuePunkt> &punkte) {
        for (const MenuePunkt &p : punkte) {
            if (p.IstTrenner()) {
                menue->addSeparator();
                continue;
            }
            // An entry becomes a submenu when it has sub-entries; AusschnittScrollen1 and
            // Werkzeug1 get a QMenu even when the table lists none under them.
            if (!p.Unterpunkte.empty() || p.Name == QLatin1String("AusschnittScrollen1")
                || p.Name == QLatin1String("Werkzeug1")) {
                QMenu *unter = menue->addMenu(p.Text);
                unter->setObjectName(p.Name);
                // Hiding goes through the menu's own action, so the menu stays built and reachable
                // through m_menues.
                unter->menuAction()->setVisible(p.Sichtbar);
                m_menues[p.Name] = unter;
                fuellen(unter, p.Unterpunkte);
                if (!p.Sichtbar)
                    addActions(unter->actions()); // a hidden menu's shortcuts still work
                continue;
            }
            QAction *a = menue->addAction(p.Text);
            a->setObjectName(p.Name);
            // For example, the first Alt+Enter entry gets the real shortcut, and the second gets
            // no shortcut but a caption ending in a tab and the native key text. The tab makes Qt
            // draw that text in the shortcut column.
            if (!p.Kurzwahl.isEmpty()) {
                // a key that two entries name (Alt+Enter for the document
                // properties in two menus) belongs to the first; the second
                // shows it beside its caption, so that the key stays unambiguous
                if (vergeben.contains(p.Kurzwahl))
                    m_kurzwahlTexte[p.Name] =
                        QLatin1Char('\t') + QKeySequence(p.Kurzwahl).toString(QKeySequence::NativeText);
                else
                    a->setShortcut(QKeySequence(p.Kurzwahl));
                // Inserting a key that is already in the set changes nothing, so a third entry
                // with the same key is also treated as a duplicate.
                vergeben.insert(p.Kurzwahl);
            }
            // value() gives an empty string for entries without a recorded key text, so most
            // captions stay as in the table.
            a->setText(p.Text + m_kurzwahlTexte.value(p.Name));
            a->setCheckable(p.Ankreuzbar);
            // Entries are keyed by name, so a name that appears twice in the table keeps only the
            // later action.
            m_aktionen[p.Name] = a;
        }
    };
    for (const MenuePunkt &m : Hauptmenue()) {
        QMenu *menue = menuBar()->addMenu(m.Text);
        menue->setObjectName(m.Name);
        m_menues[m.Name] = menue;
        fuellen(menue, m.Unterpunkte);
    }

    // Generic lambda, so one helper takes member pointers of any slot signature, including
    // QWidget::close. Each lookup goes through Aktion by table name.
    auto verbinden = [&](const char *name, auto methode) {
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, methode);
    };
    verbinden("Oeffnen1", &TForm1::Oeffnen1Click);
    verbinden("Speichern1", &TForm1::Speichern1Click);
    verbinden("SpeichernUnter1", &TForm1::SpeichernUnter1Click);
    verbinden("Schliessen1", &TForm1::Schliessen1Click);
    // close() goes through the window's close event rather than quitting directly.
    verbinden("Beenden1", &QWidget::close);
    verbinden("Vollbild1", &TForm1::Vollbild1Click);
    verbinden("Fenster1", &TForm1::Fenster1Click);
    verbinden("Minimieren1", &TForm1::Minimieren1Click);
    verbinden("WerkzeugleisteKlappen1", &TForm1::WerkzeugleisteKlappen1Click);
    verbinden("Info1", &TForm1::Info1Click);
    verbinden("Inhalt1", &TForm1::Inhalt1Click);
    verbinden("Website1", &TForm1::Website1Click);
    verbinden("Dateiordner1", &TForm1::Dateiordner1Click);
    verbinden("Verknuepfungsfelder1", &TForm1::Verknuepfungsfelder1Click);
    verbinden("ArbeitsblattErstellen1", &TForm1::ArbeitsblattErstellen1Click);
    verbinden("Drucken1", &TForm1::Drucken1Click);
    // Printer setup is a method of m_drucker, not of the window, so a lambda forwards to it.
    connect(Aktion(QStringLiteral("Druckereinrichtung1")), &QAction::triggered, this, [this] { m_drucker->Einrichten(); });
    verbinden("Schiebepuzzle1", &TForm1::Schiebepuzzle1Click);
    verbinden("IndividualUebung1", &TForm1::IndividualUebung1Click);
    verbinden("Uebungseinstellungen1", &TForm1::Uebungseinstellungen1Click);
    verbinden("UebungAbbrechen1", &TForm1::UebungAbbrechen1Click);
    verbinden("Notenskala1", &TForm1::Notenskala1Click);
    verbinden("TafelanschriebSpeichern1", &TForm1::TafelanschriebSpeichern1Click);
    verbinden("TafelanschriebSchriftart1", &TForm1::TafelanschriebSchriftart1Click);
    m_serienteil = new TSerienteil(m_sitzung, this);
    // After each series command, the series part runs this callback: first the end-of-exercise
    // check, then the refresh of menus and panels.
    m_serienteil->NachBefehlSetzen([this] {
        uebungsendePruefen();
        ZustandAnzeigen();
    });
    // Both entry names start the same series run.
    for (const char *name : {"UebungsserieAusfuehren1", "UebungsserieAusfuehren2"})
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, m_serienteil, &TSerienteil::Ausfuehren);
    connect(Aktion(QStringLiteral("UebungsserieErstellen1")), &QAction::triggered, m_serienteil, &TSerienteil::Erstellen);
    connect(Aktion(QStringLiteral("UebungsserieOeffnen1")), &QAction::triggered, m_serienteil, &TSerienteil::Oeffnen);
    connect(Aktion(QStringLiteral("UebungsserieEntpacken1")), &QAction::triggered, m_serienteil, &TSerienteil::Entpacken);
    // Each option entry pairs an action name with a pointer to a bool member of the settings. The
    // toggled handler writes the new checked state through that pointer. QAction emits toggled on
    // every change of its checked state, including changes made by code.
    for (const Optionseintrag &o : Optionseintraege())
        connect(Aktion(QString::fromLatin1(o.Name)), &QAction::toggled, this, [this, feld = o.Feld](bool an) {
            m_sitzung.Einstellungen().*feld = an;
            ZustandAnzeigen(); // the status panels follow at once
        });
    verbinden("AlleAbdecken1", &TForm1::AlleAbdecken1Click);
    connect(Aktion(QStringLiteral("ZeichnungenEntfernen1")), &QAction::triggered, this,
            [this] { m_werkzeugleiste->ZeichnungenEntfernen(); });
    connect(Aktion(QStringLiteral("Exportieren1")), &QAction::triggered, this, [this] { m_werkzeugleiste->Exportieren(); });
    connect(Aktion(QStringLiteral("WebuebungExportieren1")), &QAction::triggered, this,
            [this] { m_sitzung.WebuebungExportieren(Webexportart::Html); });
    connect(Aktion(QStringLiteral("ScormExportieren1")), &QAction::triggered, this,
            [this] { m_sitzung.WebuebungExportieren(Webexportart::Scorm); });
    connect(Aktion(QStringLiteral("InZwischenablageKopieren1")), &QAction::triggered, this,
            [this] { m_werkzeugleiste->InZwischenablage(); });
    connect(Aktion(QStringLiteral("AbdeckblattEinblenden1")), &QAction::triggered, this,
            [this] { m_lernKartPicImg->AbdeckblattEinblenden(); });
    connect(Aktion(QStringLiteral("AbdeckblattAusblenden1")), &QAction::triggered, this,
            [this] { m_lernKartPicImg->AbdeckblattAusblenden(); });
    verbinden("AlleAufdecken1", &TForm1::AlleAufdecken1Click);
    // The four layer entries are named Ebene0Menue to Ebene3Menue. Each passes its index and the
    // new checked state on.
    for (int ebene = 0; ebene < 4; ++ebene)
        connect(Aktion(QStringLiteral("Ebene%1Menue").arg(ebene)), &QAction::toggled, this,
                [this, ebene](bool an) { EbeneUmschalten(ebene, an); });
    const std::pair<const char *, int> nummerierungen[] = {
        {"NummerierungFragezeichen1", numFragezeichen}, {"NummerierungGeordnet1", numGeordnet},
        {"NummerierungZufaellig1", numZufaellig}};
    for (const auto &[name, modus] : nummerierungen)
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, [this, m = modus] { NummerierungSetzen(m); });
    // The three zoom entries pass stages 0, 2 and 4, so Zoom150 sets stage 2.
    const std::pair<const char *, int> zoomstufen[] = {{"Zoom100", 0}, {"Zoom150", 2}, {"Zoom200", 4}};
    for (const auto &[name, stufe] : zoomstufen)
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, [this, z = stufe] { ZoomstufeSetzen(z); });
    for (const Werkzeugeintrag &w : Werkzeugeintraege())
        connect(Aktion(QString::fromLatin1(w.Name)), &QAction::triggered, this, [this, werkzeug = w.Werkzeug] {
            // the pen entry takes the pen last chosen in the pen menu
            m_werkzeugleiste->WerkzeugWaehlen(werkzeug == wzStift ? m_sitzung.Lerninteraktion().StiftWahl() : werkzeug);
            ZustandAnzeigen(); // the check marks follow even when the choice was refused
        });
    // The left entry passes 1 and the right entry passes 0.
    connect(Aktion(QStringLiteral("WerkzeugleisteLinks1")), &QAction::triggered, this,
            [this] { WerkzeugpositionSetzen(1); });
    connect(Aktion(QStringLiteral("WerkzeugleisteRechts1")), &QAction::triggered, this,
            [this] { WerkzeugpositionSetzen(0); });
}

// Builds the central widget as a column: the info bar on top, then a row with the picture stack
// and the scrollable tool column. It uses m_serienteil from menuesBauen and needs m_meldungen and
// m_dialoge to exist already.
void TForm1::panelsBauen()
{
    // Two fixed points of the start picture give the colours: x 500, y 690 for the bar and x 500,
    // y 10 for the picture area. Without a start picture both parts get the same light default.
    const QImage startbild = m_sitzung.Startbild();
    const QColor leiste = fensterFarbe(startbild, 500, 690);
    const QColor flaeche = fensterFarbe(startbild, 500, 10);

    m_lernPan = new QWidget(this);
    m_lernPan->setObjectName(QStringLiteral("LernPan"));
    auto *spalten = new QVBoxLayout(m_lernPan);
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(0);

    m_infoPan = new QWidget(m_lernPan);
    m_infoPan->setObjectName(QStringLiteral("InfoPan"));
    // Without autoFillBackground the palette's Window colour would not be painted behind the bar.
    m_infoPan->setAutoFillBackground(true);
    QPalette infoFarben = m_infoPan->palette();
    infoFarben.setColor(QPalette::Window, leiste);
    m_infoPan->setPalette(infoFarben);
    auto *info = new QHBoxLayout(m_infoPan);
    info->setContentsMargins(6, 3, 6, 3);
    m_individualKnopf = schwebeKnopf(m_infoPan, QStringLiteral("Individual- Übung"), QStringLiteral("IndividualBtn"));
    connect(m_individualKnopf, &QToolButton::clicked, this, &TForm1::IndividualUebung1Click);
    m_lernansichtKnopf = schwebeKnopf(m_infoPan, QStringLiteral("Lernansicht"), QStringLiteral("LernansichtBtn"));
    // The learn-view button runs the same slot as the menu's cancel-exercise entry.
    connect(m_lernansichtKnopf, &QToolButton::clicked, this, &TForm1::UebungAbbrechen1Click);
    m_netzKnopf = schwebeKnopf(m_infoPan, QStringLiteral("Netz-Übung teilnehmen"), QStringLiteral("NetzBtn"));
    m_netzKnopf->setEnabled(false);
    info->addWidget(m_individualKnopf);
    info->addWidget(m_lernansichtKnopf);
    info->addWidget(m_netzKnopf);

    m_titelPan = new QWidget(m_infoPan);
    m_titelPan->setObjectName(QStringLiteral("TitelPan"));
    auto *titel = new QHBoxLayout(m_titelPan);
    titel->setContentsMargins(12, 0, 12, 0);
    m_vorherigesKnopf = new QToolButton(m_titelPan);
    m_vorherigesKnopf->setArrowType(Qt::LeftArrow);
    m_vorherigesKnopf->setAutoRaise(true);
    m_vorherigesKnopf->setToolTip(QStringLiteral("vorheriges Dokument öffnen"));
    m_naechstesKnopf = new QToolButton(m_titelPan);
    m_naechstesKnopf->setArrowType(Qt::RightArrow);
    m_naechstesKnopf->setAutoRaise(true);
    m_naechstesKnopf->setToolTip(QStringLiteral("nächstes Dokument öffnen"));
    m_titelLabel = new QLabel(m_titelPan);
    m_titelLabel->setObjectName(QStringLiteral("TitelLabel"));
    m_titelLabel->setToolTip(QStringLiteral("Titel verbergen"));
    // Mouse events on the title label go to this window's eventFilter.
    m_titelLabel->installEventFilter(this);
    QFont titelSchrift = m_titelLabel->font();
    titelSchrift.setBold(true);
    titelSchrift.setPointSizeF(titelSchrift.pointSizeF() * 1.2);
    m_titelLabel->setFont(titelSchrift);
    // a long title gives way to the run's status panels instead of widening the window
    m_titelLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titel->addWidget(m_vorherigesKnopf);
    titel->addWidget(m_titelLabel, 1);
    titel->addWidget(m_naechstesKnopf);
    info->addWidget(m_titelPan, 1);

    // The three run panels start hidden and sit between the title and the fold button, in the same
    // row.
    m_uebStatusPan = new TUebStatusPan(m_infoPan);
    m_uebStatusPan->hide();
    info->addWidget(m_uebStatusPan);
    m_serieStatusPan = new TUebserieStatusPan(m_infoPan);
    m_serieStatusPan->setObjectName(QStringLiteral("UebserieStatusPan"));
    m_serienteil->StatusPanSetzen(m_serieStatusPan);
    m_puzzleStatusPan = new QLabel(m_infoPan);
    m_puzzleStatusPan->setObjectName(QStringLiteral("SPuzzleStatusPan"));
    // Hides and appends the series and puzzle panels in the same way, after the exercise status
    // panel.
    for (QWidget *l : std::initializer_list<QWidget *>{m_serieStatusPan, m_puzzleStatusPan}) {
        l->hide();
        info->addWidget(l);
    }
    m_klappKnopf = new QToolButton(m_infoPan);
    m_klappKnopf->setObjectName(QStringLiteral("WerkzeugKlappBtn"));
    m_klappKnopf->setAutoRaise(true);
    connect(m_klappKnopf, &QToolButton::clicked, this, &TForm1::WerkzeugleisteKlappen1Click);
    info->addWidget(m_klappKnopf);
    spalten->addWidget(m_infoPan);

    auto *mitte = new QWidget(m_lernPan);
    auto *zeile = new QHBoxLayout(mitte);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);

    m_lernKartPan = new QWidget(mitte);
    m_lernKartPan->setObjectName(QStringLiteral("LernKartPan"));
    m_lernKartPan->setAutoFillBackground(true);
    QPalette bildFarben = m_lernKartPan->palette();
    bildFarben.setColor(QPalette::Window, flaeche);
    m_lernKartPan->setPalette(bildFarben);
    // All four children go into cell 0,0 of one grid, so they overlap in the same space. Which of
    // them is visible decides what the picture area shows.
    auto *stapel = new QGridLayout(m_lernKartPan);
    stapel->setContentsMargins(0, 0, 0, 0);
    m_lernKartPicImg = new TLernbild(m_sitzung, m_lernKartPan);
    // Outside an exercise, a size change refits the picture once the window is fully running, that
    // is, not before its first activation, not after it has ended, and only while layout is
    // active. Otherwise only the size is stored, clamped to at least 16 by 16, so a 10x300 report
    // is stored as 16x300.
    connect(m_lernKartPicImg, &TLernbild::GroesseGeaendert, this, [this](QSize groesse) {
        // during an exercise the view has the size of its panel's picture
        if (m_sitzung.Modus() == modusUebung)
            return;
        if (!m_ersteAktivierung && !m_beendet && m_layoutAktiv)
            lernbildAnpassen();
        else
            m_sitzung.Ansicht().Ansichtsgroesse = groesse.expandedTo(QSize(16, 16));
    });
    // Object activation and the end of a run in the picture are passed to the window. The end of a
    // run returns to the learn view.
    connect(m_lernKartPicImg, &TLernbild::ObjektAktivieren, this, &TForm1::ObjektAktivieren);
    connect(m_lernKartPicImg, &TLernbild::LaufBeendet, this, &TForm1::LernansichtAktivieren);
    m_startInfoPan = new QLabel(m_lernKartPan);
    m_startInfoPan->setObjectName(QStringLiteral("StartInfoPan"));
    m_startInfoPan->setAlignment(Qt::AlignCenter);
    QPalette startFarben = m_startInfoPan->palette();
    startFarben.setColor(QPalette::WindowText, QColor(0x6F, 0x6F, 0x6A)); // 0x6A6F6F as BGR
    m_startInfoPan->setPalette(startFarben);
    QFont startSchrift = m_startInfoPan->font();
    startSchrift.setPointSizeF(startSchrift.pointSizeF() * 1.5);
    m_startInfoPan->setFont(startSchrift);
    // Events on the start info label also go to this window's eventFilter.
    m_startInfoPan->installEventFilter(this);
    m_uebungPan = new QWidget(m_lernKartPan);
    m_uebungPan->setObjectName(QStringLiteral("UebungPanRand"));
    m_uebungPan->hide();
    // The series part receives the exercise panel, so it can show that panel for a series.
    m_serienteil->UebungsPanelSetzen(m_uebungPan);
    // the exercise and the sliding puzzle fill the exercise panel, 9 pixels
    // from the left and 8 from the top (17 and 16 less than the picture area)
    auto *uebungsRand = new QVBoxLayout(m_uebungPan);
    uebungsRand->setContentsMargins(9, 8, 8, 8);
    // The puzzle reports through the shared message object and writes into the puzzle status label
    // created above. It times itself with the session's millisecond clock and plays the session's
    // success sound when solved.
    m_puzzle = new TSchiebepuzzle(*m_meldungen, m_uebungPan);
    m_puzzle->StatusPanelSetzen(m_puzzleStatusPan);
    m_puzzle->UhrSetzen([this] { return m_sitzung.Millisekunden(); });
    m_puzzle->ErfolgsTon = [this] { m_sitzung.ErfolgsTon(); };
    m_puzzle->hide();
    uebungsRand->addWidget(m_puzzle);
    // the exercise: the panel shows the session's exercise and forwards its
    // mouse and keys to the session's current engine (the run in its slot)
    m_uebungsFlaeche = new TUebungPan(m_sitzung.Uebungsobjekt(), m_sitzung.Ansicht(), m_uebungPan);
    m_uebungsFlaeche->hide();
    m_uebungsFlaeche->HauptSetzen(&m_fensterOberflaeche);
    m_uebungsFlaeche->StatusSetzen(m_uebStatusPan);
    // The first lambda is called on each forwarded event and returns the session's engine at that
    // moment, so the surface always reaches whichever run is current. The second lambda gets the
    // engine's reaction and switches back to the learn view only when the reaction reports the end
    // of the run.
    m_uebungsFlaeche->WeiterleitungSetzen([this]() -> Eingabemaschine & { return m_sitzung.Eingabe(); },
                                          [this](const Eingabereaktion &r) {
                                              // info points were opened through the surface already
                                              if (r.LaufEnde)
                                                  LernansichtAktivieren();
                                          });
    // The session keeps the surface, so its exercise runs can draw on it.
    m_sitzung.UebungsOberflaecheSetzen(m_uebungsFlaeche);
    uebungsRand->addWidget(m_uebungsFlaeche);
    // Solving the puzzle ends its run the same way, back in the learn view.
    connect(m_puzzle, &TSchiebepuzzle::PuzzleGeloest, this, &TForm1::LernansichtAktivieren);
    m_gesperrtPan = new QLabel(QStringLiteral("Lernansicht gesperrt"), m_lernKartPan);
    m_gesperrtPan->setObjectName(QStringLiteral("LernansichtGesperrtPan"));
    m_gesperrtPan->setAlignment(Qt::AlignCenter);
    m_gesperrtPan->setAutoFillBackground(true);
    m_gesperrtPan->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_lernKartPicImg, m_startInfoPan, m_uebungPan, m_gesperrtPan})
        stapel->addWidget(w, 0, 0);

    // No horizontal scroll bar, and a resizable content widget, so the tool column keeps the box's
    // width and scrolls only vertically.
    m_werkzeugBox = new QScrollArea(mitte);
    m_werkzeugBox->setObjectName(QStringLiteral("WerkzeugBox"));
    m_werkzeugBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_werkzeugBox->setWidgetResizable(true);
    auto *werkzeuge = new QWidget(m_werkzeugBox);
    auto *werkzeugSpalte = new QVBoxLayout(werkzeuge);
    werkzeugSpalte->setContentsMargins(0, 0, 0, 0);
    // The toolbar works on the picture view and the shared message and dialog objects, and it is
    // given the settings' Symbolstempel field.
    m_werkzeugleiste = new TWerkzeugleiste(*m_lernKartPicImg, *m_meldungen, *m_dialoge,
                                           m_sitzung.Einstellungen().Symbolstempel, werkzeuge);
    werkzeugSpalte->addWidget(m_werkzeugleiste);
    // The board part built by tafelBauen sits directly under the toolbar.
    werkzeugSpalte->addWidget(tafelBauen(werkzeuge));
    // Zoom, numbering, layer and tool changes all refresh the shown state, so menu check marks
    // follow the toolbar.
    for (auto signal : {&TWerkzeugleiste::ZoomGeaendert, &TWerkzeugleiste::NummerierungGeaendert})
        connect(m_werkzeugleiste, signal, this, &TForm1::ZustandAnzeigen);
    connect(m_werkzeugleiste, &TWerkzeugleiste::EbenenGeaendert, this, &TForm1::ZustandAnzeigen);
    connect(m_werkzeugleiste, &TWerkzeugleiste::WerkzeugGeaendert, this, &TForm1::ZustandAnzeigen);
    connect(m_werkzeugleiste, &TWerkzeugleiste::DruckenAngefordert, this, &TForm1::Drucken1Click);
    connect(m_werkzeugleiste, &TWerkzeugleiste::ArbeitsblattAngefordert, this, &TForm1::ArbeitsblattErstellen1Click);
    // The stretch lies between the board and the link group, so extra height pushes the link group
    // to the bottom of the column.
    werkzeugSpalte->addStretch(1);
    // link buttons for external programs and the on-screen keyboard
    auto *verknuepfungen = new QGridLayout();
    // The loop runs to kVerknuepfungsAnzahl inclusive, giving one button per link plus a last one
    // for the on-screen keyboard, all kept in m_verknuepfungsKnoepfe. They fill two columns: i = 5
    // goes to row 2, column 1.
    for (int i = 0; i <= kVerknuepfungsAnzahl; ++i) {
        auto *k = new QToolButton(werkzeuge);
        // Link buttons are numbered from 1 in their object names.
        k->setObjectName(i < kVerknuepfungsAnzahl ? QStringLiteral("VerknuepfungBtn%1").arg(i + 1)
                                                  : QStringLiteral("BildschirmtastaturBtn"));
        k->setMinimumSize(32, 28);
        // Mouse events on each link button also go to this window's eventFilter.
        k->installEventFilter(this);
        m_verknuepfungsKnoepfe[size_t(i)] = k;
        verknuepfungen->addWidget(k, i / 2, i % 2);
    }
    // the link buttons form a group of their own, headed like the toolbar's groups
    auto *externe = new QGroupBox(QStringLiteral("Externe Programme"), werkzeuge);
    externe->setObjectName(QStringLiteral("ExterneProgrammeBox"));
    // Takes the font of the first group box found inside the toolbar. If there is none, the group
    // keeps its default font.
    if (const auto *vorbild = m_werkzeugleiste->findChild<QGroupBox *>())
        externe->setFont(vorbild->font());
    verknuepfungen->setContentsMargins(2, 2, 2, 2);
    externe->setLayout(verknuepfungen);
    auto *externeRand = new QVBoxLayout();
    externeRand->setContentsMargins(2, 0, 2, 2); // as the toolbar's own groups
    externeRand->addWidget(externe);
    werkzeugSpalte->addLayout(externeRand);
    // The content widget is handed to the scroll area only after it is filled.
    m_werkzeugBox->setWidget(werkzeuge);

    // The picture area takes all spare width, and the tool box keeps its own width.
    zeile->addWidget(m_lernKartPan, 1);
    zeile->addWidget(m_werkzeugBox);
    spalten->addWidget(mitte, 1);
    setCentralWidget(m_lernPan);

    // These calls need the finished widget tree, so they come after setCentralWidget.
    werkzeugleisteAnordnen();
    verknuepfungsKnoepfeAktualisieren();
    // a button that shows only a symbol ("■", "AB", an icon) tells a screen
    // reader what its tool tip says
    static const QRegularExpression wort(QStringLiteral("\\p{L}{3}"));
    // Runs over every button that exists by now, the toolbar's included, and skips buttons that
    // already have an accessible name or no tool tip. A button whose text has no run of three
    // letters gets the tool tip up to " (", so a tool tip "Stift (F5)" on a symbol button gives
    // the name "Stift".
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        if (b->accessibleName().isEmpty() && !b->toolTip().isEmpty() && !b->text().contains(wort))
            b->setAccessibleName(b->toolTip().section(QStringLiteral(" ("), 0, 0));
}

} // namespace kalumo
