/*
 * Builds the teacher's control window for a running network exercise, drawn from NetzLehrer. A
 * stacked pair of pages shows either the participant table, built from NetzKontrollModell, or the
 * information log, and two mutually exclusive buttons switch between them. Einrichten connects the
 * teacher object's ZeileGeaendert to zeileZeigen, so each change of a participant row redraws only
 * that row, while a timer refreshes the status line every 500 ms. Copying, saving and printing act
 * on whichever page is showing. The best list, the browser access and the step after ending are
 * optional callbacks that the window only calls when they are set.
 */
#include "network/TMasterProtForm.h"

#include "document/DokumentDateien.h"
#include "exercise/TProtokollAnzeige.h"
#include "peripheral/Rtf.h"
#include "peripheral/Tabellendruck.h"
#include "platform/QtDrucker.h"
#include "platform/QtRaster.h"
#include "platform/Windows1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace kalumo {

namespace {
constexpr int kZellenRand = 5;   // pixels on each side of a cell's text
constexpr int kStatusTaktMs = 500;   // how often the status line is refreshed
} // namespace

TMasterProtForm::TMasterProtForm(NetzLehrer &lehrer, Meldungen &meldungen, Dateidialoge &dialoge, QWidget *parent)
    : QDialog(parent), m_lehrer(lehrer), m_meldungen(meldungen), m_dialoge(dialoge), m_ordner(QDir::homePath())
{
    setObjectName(QStringLiteral("MasterProtForm"));
    setModal(false);
    // Either factory may be empty; DruckenClick and KommentarClick check them before use.
    m_druckziel = TProtokollAnzeige::StandardDruckziel();
    m_kommentar = TProtokollAnzeige::StandardKommentardialog(KontrollKommentarTitel());

    m_teilnehmerKnopf = new QPushButton(KontrollTeilnehmerSeiteText(), this);
    m_teilnehmerKnopf->setToolTip(QStringLiteral("Echtzeit-Teilnehmerprotokoll anzeigen"));
    m_infoKnopf = new QPushButton(KontrollInformationSeiteText(), this);
    m_infoKnopf->setToolTip(QStringLiteral("Informationen zur Netzwerk-Übung anzeigen"));
    for (QPushButton *k : {m_teilnehmerKnopf, m_infoKnopf}) {
        k->setCheckable(true);
        // Checkable and auto-exclusive: the two buttons share a parent, so they behave like a
        // radio pair.
        k->setAutoExclusive(true);
    }
    // the page follows its button however the button was checked (click, keys)
    connect(m_teilnehmerKnopf, &QPushButton::toggled, this, [this](bool an) {
        // Only the button being checked switches pages; the toggled(false) of the other button
        // must not.
        if (an)
            SeiteZeigen(Seite::Teilnehmer);
    });
    connect(m_infoKnopf, &QPushButton::toggled, this, [this](bool an) {
        if (an)
            SeiteZeigen(Seite::Information);
    });

    m_tabelle = new QTableWidget(this);
    m_tabelle->setObjectName(QStringLiteral("TeilnehmerGrid"));
    m_tabelle->setAccessibleName(QStringLiteral("Teilnehmer"));
    // the columns keep their widths; the text is set small enough to fit them
    RasterEinrichten(m_tabelle);

    m_info = new TProtokollAnzeige(this);
    m_info->setObjectName(QStringLiteral("InfoMemo"));

    m_seiten = new QStackedWidget(this);
    m_seiten->addWidget(m_tabelle);
    m_seiten->addWidget(m_info);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusZeile"));
    // refreshed on a clock, not per message: a flood costs the window nothing
    auto *statusTakt = new QTimer(this);
    connect(statusTakt, &QTimer::timeout, this, &TMasterProtForm::StatusAktualisieren);
    // A single timer owned by the dialog runs for its whole lifetime.
    statusTakt->start(kStatusTaktMs);

    auto *hinweis = new QLabel(KontrollHinweisText(), this);
    hinweis->setWordWrap(true);
    m_anmeldung = new QCheckBox(KontrollAnmeldungText(), this);
    // Checked only until Einrichten sets the teacher's actual state.
    m_anmeldung->setChecked(true);
    connect(m_anmeldung, &QCheckBox::clicked, this, &TMasterProtForm::AnmeldungClick);

    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    auto *kopieren = new QPushButton(QStringLiteral("In Zw.abl. kopieren"), this);
    auto *speichern = new QPushButton(QStringLiteral("Speichern..."), this);
    auto *drucken = new QPushButton(QStringLiteral("Drucken..."), this);
    auto *kommentar = new QPushButton(QStringLiteral("Kommentar hinzufügen..."), this);
    kommentar->setObjectName(QStringLiteral("KommentarKnopf"));
    auto *bestenliste = new QPushButton(QStringLiteral("Bestenliste..."), this);
    m_beenden = new QPushButton(QStringLiteral("Netz-Übung beenden und schließen"), this);
    // Schließen only hides the window; the exercise goes on.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::hide);
    connect(kopieren, &QPushButton::clicked, this, &TMasterProtForm::ZwischenablageClick);
    connect(speichern, &QPushButton::clicked, this, &TMasterProtForm::SpeichernClick);
    connect(drucken, &QPushButton::clicked, this, &TMasterProtForm::DruckenClick);
    connect(kommentar, &QPushButton::clicked, this, &TMasterProtForm::KommentarClick);
    connect(bestenliste, &QPushButton::clicked, this, &TMasterProtForm::BestenlisteClick);
    connect(m_beenden, &QPushButton::clicked, this, &TMasterProtForm::BeendenClick);
    // with a class list each name is taken once; the teacher can free one
    m_freigeben = new QPushButton(QStringLiteral("Name &freigeben"), this);
    m_freigeben->setToolTip(QStringLiteral("Den Namen der gewählten Zeile wieder zur Wahl stellen"));
    connect(m_freigeben, &QPushButton::clicked, this, &TMasterProtForm::NameFreigebenClick);
    m_browser = new QPushButton(QStringLiteral("Teilnahme im &Browser..."), this);
    m_browser->setObjectName(QStringLiteral("BrowserKnopf"));
    m_browser->setToolTip(QStringLiteral("Adresse, QR-Code und Beitrittscode für Tablets, Chromebooks und Smartphones"));
    // Hidden until BrowserKnopfZeigen(true) is called.
    m_browser->hide();
    connect(m_browser, &QPushButton::clicked, this, [this] {
        // Without a callback the click does nothing.
        if (BrowserzugangZeigen)
            BrowserzugangZeigen();
    });
    // the comment belongs to the information page
    connect(m_seiten, &QStackedWidget::currentChanged, kommentar,
            [kommentar](int seite) { kommentar->setEnabled(seite == int(Seite::Information)); });
    // The first page was added before the connection existed, so the comment button's initial
    // state has to be set by hand to match the participant page.
    kommentar->setEnabled(false);

    auto *seitenKnoepfe = new QHBoxLayout;
    seitenKnoepfe->addWidget(m_teilnehmerKnopf);
    seitenKnoepfe->addWidget(m_infoKnopf);
    seitenKnoepfe->addStretch(1);
    seitenKnoepfe->addWidget(m_browser);
    seitenKnoepfe->addWidget(m_freigeben);
    seitenKnoepfe->addWidget(bestenliste);

    auto *unten = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addWidget(hinweis);
    links->addWidget(m_anmeldung);
    unten->addLayout(links, 1);
    auto *knoepfe = new QVBoxLayout;
    auto *reihe1 = new QHBoxLayout;
    reihe1->addWidget(kopieren);
    reihe1->addWidget(speichern);
    reihe1->addWidget(drucken);
    reihe1->addWidget(kommentar);
    auto *reihe2 = new QHBoxLayout;
    reihe2->addStretch(1);
    reihe2->addWidget(m_beenden);
    reihe2->addWidget(schliessen);
    knoepfe->addLayout(reihe1);
    knoepfe->addLayout(reihe2);
    unten->addLayout(knoepfe);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(seitenKnoepfe);
    spalte->addWidget(m_seiten, 1);
    spalte->addWidget(m_status);
    spalte->addLayout(unten);
    resize(900, 480);

    // Runs last because it touches every widget created above.
    Einrichten();
}

void TMasterProtForm::titelSetzen()
{
    // The title depends on whether the exercise is still active.
    setWindowTitle(KontrollanzeigeTitel(m_lehrer.Aktiv()));
}

void TMasterProtForm::spaltenEinrichten()
{
    const NetzKontrollModell &k = m_lehrer.Kontrolle();
    const QStringList kopf = k.Kopfzeile();
    // clear() drops all items and headers, so every cell is created anew below.
    m_tabelle->clear();
    m_tabelle->setColumnCount(int(kopf.size()));
    m_tabelle->setHorizontalHeaderLabels(kopf);
    const std::vector<int> breiten = k.Spaltenbreiten();
    for (size_t s = 0; s < breiten.size(); ++s) {
        m_tabelle->setColumnWidth(int(s), breiten[s]);
        // The model's width is only the least width; the header text can widen the column.
        breiteAnpassen(int(s), kopf[qsizetype(s)]);
    }
    // one empty body row while nobody has joined
    m_tabelle->setRowCount(int(k.AnzeigeZeilen().size()));
    // Cells are filled only for real participants; with nobody joined, Zeilenzahl is 0 and the
    // single extra display row stays without items.
    for (int z = 0; z < k.Zeilenzahl(); ++z)
        zeileZeigen(z);
}

void TMasterProtForm::zeileZeigen(int zeile)
{
    const NetzKontrollModell &k = m_lehrer.Kontrolle();
    // Row numbers outside the model are ignored.
    if (zeile < 0 || zeile >= k.Zeilenzahl())
        return;
    // When the model's columns changed, the table is rebuilt completely, and that rebuild also
    // shows this row.
    if (m_tabelle->columnCount() != k.Spaltenzahl()) {
        spaltenEinrichten();
        return;
    }
    // A participant who joined after the last rebuild adds a row.
    if (zeile >= m_tabelle->rowCount())
        m_tabelle->setRowCount(zeile + 1);
    const std::vector<bool> rechts = k.Rechtsbuendig();
    const QStringList &z = k.Zeilen()[size_t(zeile)];
    for (qsizetype s = 0; s < z.size(); ++s) {
        QTableWidgetItem *zelle = m_tabelle->item(zeile, int(s));
        // Items are created once, with the alignment from Rechtsbuendig; later calls only change
        // their text.
        if (!zelle) {
            zelle = new QTableWidgetItem;
            zelle->setTextAlignment(Qt::AlignVCenter | (rechts[size_t(s)] ? Qt::AlignRight : Qt::AlignLeft));
            m_tabelle->setItem(zeile, int(s), zelle);
        }
        // Only cells whose text changed are touched and measured, so a frequently changed row does
        // not cost a full row update.
        if (zelle->text() != z[s]) {
            zelle->setText(z[s]);
            breiteAnpassen(int(s), z[s]);
        }
    }
    // a pupil in a browser: the device's address
    if (QTableWidgetItem *rechner = m_tabelle->item(zeile, spRechner))
        rechner->setToolTip(k.RechnerHinweis(zeile));
}

void TMasterProtForm::BrowserKnopfZeigen(bool zeigen)
{
    m_browser->setVisible(zeigen);
}

void TMasterProtForm::breiteAnpassen(int spalte, const QString &text)
{
    // the given widths are the least; a column grows until its cells fit
    const int noetig = m_tabelle->fontMetrics().horizontalAdvance(text) + 2 * kZellenRand;
    // Columns only ever grow: text 93 pixels wide needs 93 + 2 × 5 = 103, so a column of 80
    // becomes 103 and one of 120 stays as it is.
    if (noetig > m_tabelle->columnWidth(spalte))
        m_tabelle->setColumnWidth(spalte, noetig);
}

void TMasterProtForm::StatusAktualisieren()
{
    // the datagrams' and message files' counts with the browser pupils' frames
    const NetzEmpfangsstatistik s = m_lehrer.Gesamtstatistik();
    const QString text = NetzStatuszeile(s);
    // Same text as last tick: the tooltip and colour are left as they were.
    if (text == m_status->text())
        return;
    m_status->setText(text);
    m_status->setToolTip(NetzStatusGruende(s));
    // ignored messages are worth the teacher's attention
    m_status->setStyleSheet(s.Ignoriert > 0 ? QStringLiteral("color: rgb(160, 0, 0);") : QString());
}

void TMasterProtForm::informationZeigen()
{
    // The whole log is handed over again each time, which also shows newly added comments.
    m_info->ProtokollSetzen(m_lehrer.Protokoll());
}

QTextEdit *TMasterProtForm::Information() const
{
    return m_info;
}

void TMasterProtForm::Einrichten()
{
    // The teacher object keeps this callback, which holds this window.
    m_lehrer.ZeileGeaendert = [this](int zeile) { zeileZeigen(zeile); };
    spaltenEinrichten();
    informationZeigen();
    m_anmeldung->setChecked(m_lehrer.Aktiv());
    m_beenden->setEnabled(m_lehrer.Aktiv());
    // The free-name button only shows when the teacher chose a class list.
    m_freigeben->setVisible(m_lehrer.Namensliste().has_value());
    SeiteZeigen(Seite::Teilnehmer);
    titelSetzen();
    StatusAktualisieren();
}

void TMasterProtForm::Zeigen()
{
    // reopened: the buttons say which page shows
    SeiteZeigen(AktuelleSeite());
    titelSetzen();
    show();
    // Reopening brings the window to the front even when it was only hidden behind others.
    raise();
    activateWindow();
}

TMasterProtForm::Seite TMasterProtForm::AktuelleSeite() const
{
    // Any index other than the information page counts as the participant page.
    return m_seiten->currentIndex() == int(Seite::Information) ? Seite::Information : Seite::Teilnehmer;
}

void TMasterProtForm::SeiteZeigen(Seite s)
{
    // The page is set first; checking its button then unchecks the other one, and the
    // toggled(true) this emits calls back here with the same page, which changes nothing further.
    m_seiten->setCurrentIndex(int(s));
    m_teilnehmerKnopf->setChecked(s == Seite::Teilnehmer);
    m_infoKnopf->setChecked(s == Seite::Information);
}

void TMasterProtForm::ZwischenablageClick()
{
    if (AktuelleSeite() == Seite::Teilnehmer) {
        // Copies the model's text of the whole table, not the widget's cells.
        QApplication::clipboard()->setText(m_lehrer.Kontrolle().Text());
        return;
    }
    m_info->Kopieren();
}

void TMasterProtForm::SpeichernClick()
{
    if (AktuelleSeite() == Seite::Information) {
        m_info->Speichern(m_dialoge, m_meldungen, QStringLiteral("Übungsinformation in Datei speichern"), m_ordner,
                          QStringLiteral("uebungsinformation.rtf"));
        return;
    }
    const QString pfad = m_dialoge.Speichern(QStringLiteral("Teilnehmerprotokoll in Datei speichern"), m_ordner,
                                             QStringLiteral("Textdatei (*.txt);;Alle Dateien (*)"),
                                             QStringLiteral("teilnehmerprotokoll.txt"), QStringLiteral("txt"));
    if (pfad.isEmpty())
        return;
    // Written as Windows-1252; QSaveFile replaces the target only on commit, so a failed write
    // leaves an existing file untouched.
    const QByteArray bytes = NachWindows1252(m_lehrer.Kontrolle().Text());
    QSaveFile datei(pfad);
    // A short write counts as a failure as well.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        m_meldungen.Fehler(MeldungNichtSchreibbar(pfad));
        return;
    }
    // The folder is remembered only after the file was written successfully.
    m_ordner = QFileInfo(pfad).absolutePath();
}

void TMasterProtForm::DruckenClick()
{
    const bool teilnehmer = AktuelleSeite() == Seite::Teilnehmer;
    std::unique_ptr<QPagedPaintDevice> ziel =
        m_druckziel ? m_druckziel(this, teilnehmer ? QStringLiteral("Teilnehmerprotokoll")
                                                   : QStringLiteral("Netzwerk-Übung"))
                    : nullptr;
    // Nothing happens without a print target factory or when it returns no target.
    if (!ziel)
        return;
    if (teilnehmer) {
        const NetzKontrollModell &k = m_lehrer.Kontrolle();
        DruckTabelle tabelle;
        tabelle.Titel = KontrollanzeigeTitel(m_lehrer.Aktiv());
        // The header goes first as an ordinary row; the widths are the model's least widths, not
        // the widths the screen columns grew to.
        tabelle.Zeilen.push_back(k.Kopfzeile());
        for (const QStringList &z : k.Zeilen())
            tabelle.Zeilen.push_back(z);
        tabelle.Breiten = k.Spaltenbreiten();
        tabelle.Rechts = k.Rechtsbuendig();
        // A result of 0 is reported as a failure.
        if (TabelleDrucken(*ziel, tabelle) == 0)
            m_meldungen.Fehler(QStringLiteral("Das Teilnehmerprotokoll konnte nicht gedruckt werden."));
        return;
    }
    m_info->Drucken(*ziel);
}

void TMasterProtForm::KommentarClick()
{
    if (!m_kommentar)
        return;
    const std::optional<QString> k = m_kommentar(this);
    // No value means the comment dialog was cancelled.
    if (!k)
        return;
    m_lehrer.KommentarHinzufuegen(*k);
    informationZeigen();
}

void TMasterProtForm::BestenlisteClick()
{
    if (BestenlisteZeigen)
        BestenlisteZeigen();
}

void TMasterProtForm::AnmeldungClick(bool zulassen)
{
    const bool offen = m_lehrer.AnmeldungZulassen(zulassen);
    // The checkbox shows the state the teacher object reports back, so a refused change puts the
    // box back.
    m_anmeldung->setChecked(offen);
}

void TMasterProtForm::NameFreigebenClick()
{
    // currentRow() is -1 with no row selected; whenever the teacher object refuses, the
    // pupil-facing hint explains which row to choose.
    if (!m_lehrer.NameFreigeben(m_tabelle->currentRow()))
        m_meldungen.Information(QStringLiteral("Bitte eine Zeile wählen, deren Teilnehmer einen Namen der Klassenliste trägt."));
}

void TMasterProtForm::BeendenClick()
{
    // Asks only while the exercise is active; an exercise that has already ended just closes the
    // window.
    if (m_lehrer.Aktiv() && m_meldungen.Frage(NetzBeendenFrageText()) != Antwort::Ja)
        return;
    m_lehrer.Beenden();
    m_anmeldung->setChecked(false);
    m_beenden->setEnabled(false);
    titelSetzen();
    // The caller's follow-up runs after this window's controls already show the ended state.
    if (NachDemBeenden)
        NachDemBeenden();
    hide();
}

} // namespace kalumo
