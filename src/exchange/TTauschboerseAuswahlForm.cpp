/*
 * Browses the exchange: a category tree and two filters select which documents the client lists,
 * and a click on one loads its details and preview. m_baum, m_liste and m_aktDok with m_hatDetails
 * are the shared state. Each reload clears the details, so the buttons that act on a document stay
 * disabled until details load. The management row, toggled by Verwalten, opens the edit, upload
 * and category dialogs, and these reload the tree or the list afterwards. Ausfuehren shows the
 * window only after the categories loaded, and Herunterladen accepts it with the selection left in
 * place.
 */
#include "exchange/TTauschboerseAuswahlForm.h"

#include "exchange/TTauschboerseEditKategForm.h"
#include "exchange/TTauschboerseHochladenForm.h"
#include "exchange/TTauschboerseNeueKategForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// Each entry's Nummer becomes the item data, which DokumenteNeuLaden reads back with
// currentData().toInt().
QComboBox *filter(QWidget *eltern, const char *name, const std::vector<TauschAuswahlEintrag> &liste)
{
    auto *c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    for (const TauschAuswahlEintrag &e : FilterListe(liste))
        c->addItem(e.Name, e.Nummer);
    return c;
}

// The buddy makes the & mnemonic focus that widget. For a list or tree the accessible name is the
// label without & and colon, e.g. "Verfügbare &Dokumente:" gives "Verfügbare Dokumente".
QLabel *beschriftung(const char *text, QWidget *buddy, QWidget *eltern)
{
    auto *l = new QLabel(QString::fromUtf8(text), eltern);
    l->setBuddy(buddy);
    // (lists and trees take no name from their label: they get it here)
    if (qobject_cast<QAbstractItemView *>(buddy))
        buddy->setAccessibleName(l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return l;
}

QPushButton *knopf(const char *text, const char *name, QWidget *eltern)
{
    auto *k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

} // namespace

TTauschboerseAuswahlForm::TTauschboerseAuswahlForm(TauschClient &client, Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_client(client), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("TauschboerseAuswahlForm"));
    setWindowTitle(QStringLiteral("Internet-Tauschbörse für Kalumo-Dokumente"));
    m_kategorien = new QTreeWidget(this);
    m_kategorien->setObjectName(QStringLiteral("KategTree"));
    m_kategorien->setHeaderHidden(true);
    m_klasse = filter(this, "KlasseCombo", Klassenstufen());
    m_schulart = filter(this, "SchulartCombo", Schularten());
    m_dokumente = new QListWidget(this);
    m_dokumente->setObjectName(QStringLiteral("DokList"));
    // Kept as a member because DokumenteNeuLaden rewrites its text with the count.
    m_dokumenteLabel = beschriftung("Verfügbare &Dokumente:", m_dokumente, this);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("DetailsMemo"));
    m_details->setAccessibleName(QStringLiteral("Angaben zum Dokument"));
    m_details->setReadOnly(true);
    // one tab stop behind the longest label: the values stand in one column
    m_details->setTabStopDistance(QFontMetricsF(m_details->font()).horizontalAdvance(QStringLiteral("Hochgeladen am: ")) + 6);
    m_groesse = new QLabel(this);
    m_groesse->setObjectName(QStringLiteral("GroesseLabel"));
    m_vorschau = new QLabel(this);
    m_vorschau->setObjectName(QStringLiteral("VorschauImg"));
    // Fixed size, so previews are scaled into a known box.
    m_vorschau->setFixedSize(320, 240);
    m_vorschau->setAlignment(Qt::AlignCenter);
    m_vorschau->setFrameShape(QFrame::StyledPanel);

    m_verwalten = knopf("Dokumente und Kategorien verwalten...", "VerwaltenBtn", this);
    m_herunterladen = knopf("Dokument herunterladen", "HerunterladenBtn", this);
    m_herunterladen->setDefault(true);
    auto *schliessen = knopf("Abbrechen", "AbbrechenBtn", this);
    // The four management buttons share one row widget, so a single setVisible shows or hides them
    // all.
    m_verwaltungsZeile = new QWidget(this);
    m_aendern = knopf("Angaben zum Dokument ändern...", "AendernBtn", m_verwaltungsZeile);
    m_loeschen = knopf("Dokument löschen", "LoeschenBtn", m_verwaltungsZeile);
    m_kategBearbeiten = knopf("Kategorie bearbeiten...", "KategBearbeitenBtn", m_verwaltungsZeile);
    m_neueKateg = knopf("Neue Kategorie erstellen...", "NeueKategBtn", m_verwaltungsZeile);
    auto *verwaltung = new QHBoxLayout(m_verwaltungsZeile);
    verwaltung->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *k : {m_aendern, m_loeschen, m_kategBearbeiten, m_neueKateg})
        verwaltung->addWidget(k);
    verwaltung->addStretch(1);

    auto *raster = new QGridLayout;
    raster->addWidget(beschriftung("&Fach / Kategorie:", m_kategorien, this), 0, 0);
    // The tree fills rows 1–5 of column 0; column 1 holds the list and column 2 the preview, size
    // and details.
    raster->addWidget(m_kategorien, 1, 0, 5, 1);
    auto *filterZeile = new QHBoxLayout;
    filterZeile->addWidget(beschriftung("&Klassenstufe:", m_klasse, this));
    filterZeile->addWidget(m_klasse, 1);
    filterZeile->addWidget(beschriftung("&Schulart:", m_schulart, this));
    filterZeile->addWidget(m_schulart, 1);
    raster->addLayout(filterZeile, 0, 1, 1, 2);
    raster->addWidget(m_dokumenteLabel, 1, 1);
    raster->addWidget(m_dokumente, 2, 1, 4, 1);
    raster->addWidget(new QLabel(QStringLiteral("Vorschau des ausgewählten Dokuments:"), this), 1, 2);
    raster->addWidget(m_vorschau, 2, 2);
    raster->addWidget(m_groesse, 3, 2);
    raster->addWidget(m_details, 4, 2, 2, 1);
    raster->setColumnStretch(0, 3);
    raster->setColumnStretch(1, 3);
    raster->setRowStretch(5, 1);

    auto *eigen = new QLabel(QStringLiteral("(*) Eigene Dokumente und Kategorien"), this);
    auto *verantwortung = new QLabel(
        QStringLiteral("Die Dokumente sind vom jeweiligen Autor bzw. der hochladenden Person selbst zu verantworten. Der "
                       "Betreiber der Tauschbörse ist nicht für die Inhalte verantwortlich."),
        this);
    verantwortung->setWordWrap(true);
    auto *unten = new QHBoxLayout;
    unten->addWidget(m_verwalten);
    unten->addStretch(1);
    unten->addWidget(m_herunterladen);
    unten->addWidget(schliessen);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(raster, 1);
    layout->addWidget(eigen);
    layout->addWidget(verantwortung);
    layout->addLayout(unten);
    layout->addWidget(m_verwaltungsZeile);

    // Sub-dialogs are created once as children and reused for each action.
    m_hochladenForm = new TTauschboerseHochladenForm(meldungen, this);
    m_neueKategForm = new TTauschboerseNeueKategForm(client, this);
    m_editKategForm = new TTauschboerseEditKategForm(client, meldungen, this);
    // the upload dialog offers its own tree (the selection's is not loaded
    // when the upload starts from the main window) and selects the new category
    m_hochladenForm->NeueKategorie = [this] {
        if (!m_neueKategForm->Ausfuehren(m_hochladenForm->Baum()))
            return;
        TauschKategorienBaum neu;
        if (isVisible()) {
            KategorienNeuLaden();
            neu = m_baum;
        } else if (m_client.KategorienLaden(neu) != TauschStatus::Ok) {
            return;
        }
        m_hochladenForm->BaumSetzen(
            neu, neu.IdVon(m_neueKategForm->AngelegterName(), m_neueKategForm->AngelegteOber()));
    };

    // Any change of category or filter reloads the list, which also clears the details.
    connect(m_kategorien, &QTreeWidget::itemSelectionChanged, this, &TTauschboerseAuswahlForm::DokumenteNeuLaden);
    connect(m_klasse, &QComboBox::currentIndexChanged, this, &TTauschboerseAuswahlForm::DokumenteNeuLaden);
    connect(m_schulart, &QComboBox::currentIndexChanged, this, &TTauschboerseAuswahlForm::DokumenteNeuLaden);
    // Details load on a click on an item.
    connect(m_dokumente, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *e) { DokumentWaehlen(m_dokumente->row(e)); });
    connect(m_verwalten, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::Verwalten);
    connect(m_aendern, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::AngabenAendern);
    connect(m_loeschen, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::DokumentLoeschenKlick);
    connect(m_kategBearbeiten, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::KategorieBearbeiten);
    connect(m_neueKateg, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::NeueKategorie);
    connect(m_herunterladen, &QPushButton::clicked, this, &TTauschboerseAuswahlForm::Herunterladen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 640);
    // Starts with the row hidden and the height at 640.
    verwaltungZeigen(false);
}

void TTauschboerseAuswahlForm::verwaltungZeigen(bool an)
{
    m_verwaltung = an;
    m_verwaltungsZeile->setVisible(an);
    // the taller window has room for the management buttons
    resize(width(), an ? 690 : 640);
}

TauschStatus TTauschboerseAuswahlForm::Oeffnen()
{
    // Every opening starts with the management row hidden.
    verwaltungZeigen(false);
    return KategorienNeuLaden();
}

bool TTauschboerseAuswahlForm::Ausfuehren()
{
    // no empty window after a refusal or a failed transfer: its message has been shown
    if (Oeffnen() != TauschStatus::Ok)
        return false;
    return exec() == QDialog::Accepted;
}

TauschStatus TTauschboerseAuswahlForm::KategorienNeuLaden()
{
    // The earlier selection's id is taken before clearing, and the blockers stop
    // itemSelectionChanged from reloading documents mid-fill. One explicit DokumenteNeuLaden
    // follows at the end.
    const int vorher = GewaehlteKategorie(m_kategorien);
    {
        const QSignalBlocker still(m_kategorien);
        m_kategorien->clear();
        // Placeholder item shown, disabled, while KategorienLaden waits.
        new QTreeWidgetItem(m_kategorien, {QStringLiteral("Kategorien werden geladen ...")});
        m_kategorien->setEnabled(false);
    }
    const TauschStatus s = m_client.KategorienLaden(m_baum);   // a failure leaves the tree empty
    {
        const QSignalBlocker still(m_kategorien);
        // The fill gets the id chosen before the reload.
        KategorienbaumFuellen(m_kategorien, m_baum, vorher);
        m_kategorien->setEnabled(true);
    }
    // Only the category load's status is returned; a failed document load is not reported here.
    DokumenteNeuLaden();
    return s;
}

void TTauschboerseAuswahlForm::detailsLeeren()
{
    // With m_hatDetails false, the edit, delete and download actions refuse until DokumentWaehlen
    // succeeds.
    m_hatDetails = false;
    m_aktDok = {};
    m_aktVorschau = {};
    m_details->clear();
    m_groesse->clear();
    m_vorschau->setPixmap({});
    m_vorschau->setText(QString::fromUtf8(tauschtext::KeinDokument));
    m_aendern->setEnabled(false);
    m_loeschen->setEnabled(false);
}

void TTauschboerseAuswahlForm::DokumenteNeuLaden()
{
    // The list and the rows are cleared together, so a row number always indexes m_liste.
    m_liste.clear();
    m_dokumente->clear();
    detailsLeeren();
    const int id = GewaehlteKategorie(m_kategorien);
    const TTauschboerseKategObj *k = m_baum.Suchen(id);
    // Editing is enabled only for a found category whose Flags are above zero.
    m_kategBearbeiten->setEnabled(k && k->Flags > 0);
    // Without a selected category, the list stays empty and the label loses its count.
    if (!k) {
        m_dokumenteLabel->setText(QStringLiteral("Verfügbare &Dokumente:"));
        return;
    }
    // A failed load clears m_liste, so no partial result is shown.
    if (m_client.DokumenteLaden(m_baum.Unterbaumliste(id), m_klasse->currentData().toInt(),
                                m_schulart->currentData().toInt(), m_liste)
        != TauschStatus::Ok)
        m_liste.clear();
    for (const TTauschboerseDokListeObj &d : m_liste)
        m_dokumente->addItem(d.Text);
    // Puts & before each "Dokumente" in the count text, so the mnemonic still works.
    m_dokumenteLabel->setText(DokumentlisteBeschriftung(int(m_liste.size())).replace(QStringLiteral("Dokumente"),
                                                                                     QStringLiteral("&Dokumente")));
}

const TTauschboerseDokListeObj *TTauschboerseAuswahlForm::gewaehltesDokument() const
{
    const int zeile = m_dokumente->currentRow();
    // A current row alone is not enough: its item must also be selected, and the row must lie
    // within m_liste.
    if (zeile < 0 || size_t(zeile) >= m_liste.size() || !m_dokumente->currentItem()->isSelected())
        return nullptr;
    return &m_liste[size_t(zeile)];
}

void TTauschboerseAuswahlForm::DokumentWaehlen(int zeile)
{
    // Clearing first means a failed details load leaves the empty state with the buttons disabled.
    detailsLeeren();
    if (zeile < 0 || size_t(zeile) >= m_liste.size())
        return;
    m_dokumente->setCurrentRow(zeile);
    AktDokTyp dok;
    // On failure it stops with m_hatDetails still false.
    if (m_client.DetailsLaden(m_liste[size_t(zeile)].Id, dok) != TauschStatus::Ok)
        return;
    m_aktDok = dok;
    m_hatDetails = true;
    m_details->setPlainText(DetailsText(dok));
    m_groesse->setText(GroesseInMB(dok.Groesse));
    m_aendern->setEnabled(dok.Aenderbar());
    m_loeschen->setEnabled(dok.Aenderbar());
    QByteArray png;
    // The preview is optional: a failed or empty load leaves m_aktVorschau null, and the
    // placeholder text shows.
    if (m_client.VorschauLaden(dok.Id, png) == TauschStatus::Ok && !png.isEmpty())
        m_aktVorschau = QImage::fromData(png, "PNG");
    if (m_aktVorschau.isNull()) {
        m_vorschau->setText(QString::fromUtf8(tauschtext::KeinDokument));
    } else {
        // Fit into the box minus 4 pixels with the aspect kept, e.g. 640×480 becomes 314×236.
        m_vorschau->setPixmap(QPixmap::fromImage(
            m_aktVorschau.scaled(m_vorschau->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TTauschboerseAuswahlForm::Verwalten()
{
    verwaltungZeigen(!m_verwaltung);
}

void TTauschboerseAuswahlForm::AngabenAendern()
{
    // Both a selected row and loaded details are required.
    if (!gewaehltesDokument() || !m_hatDetails) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeinDokument));
        return;
    }
    if (!m_aktDok.Aenderbar()) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeinRechtAendern));
        return;
    }
    const AktDokTyp &d = m_aktDok;
    // Fields stored as kKA reach the form empty.
    auto ohneKA = [](const QString &t) { return t == QLatin1String(kKA) ? QString() : t; };
    const TauschDokAngaben werte{d.Id, ohneKA(d.Titel), ohneKA(d.Autor), ohneKA(d.Beschreibung), d.Kategorie,
                                 d.Klassen.mid(1).chopped(1), d.Schularten.mid(1).chopped(1)};
    m_hochladenForm->Fuellen(m_baum, m_aktVorschau, true, werte, AgbLink);
    // Cancel ends the loop. A failed save reopens the form with the entered values. A successful
    // save reloads the whole tree when the category changed, else only the list.
    while (m_hochladenForm->exec() == QDialog::Accepted) {
        const TauschDokAngaben neu = m_hochladenForm->Angaben();
        if (m_client.AngabenAendern(neu) != TauschStatus::Ok)
            continue;   // the message is shown; the dialog opens again with its values
        if (neu.Kategorie != d.Kategorie)
            KategorienNeuLaden();
        else
            DokumenteNeuLaden();
        return;
    }
}

void TTauschboerseAuswahlForm::DokumentLoeschenKlick()
{
    const TTauschboerseDokListeObj *e = gewaehltesDokument();
    if (!e || !m_hatDetails) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeinDokument));
        return;
    }
    if (!m_aktDok.Aenderbar()) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeinRechtLoeschen));
        return;
    }
    // Only the answer Ja deletes.
    if (m_meldungen.Frage(DokumentLoeschenFrage(m_aktDok.Titel)) != Antwort::Ja)
        return;
    // The tree reloads after a delete, which also refreshes the list.
    if (m_client.DokumentLoeschen(m_aktDok.Id) == TauschStatus::Ok)
        KategorienNeuLaden();
}

void TTauschboerseAuswahlForm::KategorieBearbeiten()
{
    const int id = GewaehlteKategorie(m_kategorien);
    // Suchen finds nothing when no category is selected.
    if (!m_baum.Suchen(id)) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeineKategorie));
        return;
    }
    // The client's check runs first, and a refusal stops here.
    if (m_client.KategorieBearbeitbar(m_baum, id) != TauschStatus::Ok)
        return;
    if (m_editKategForm->Ausfuehren(m_baum, id))
        KategorienNeuLaden();
}

void TTauschboerseAuswahlForm::NeueKategorie()
{
    // Sets up the new category within m_baum and reloads only when the dialog reports success.
    if (m_neueKategForm->Ausfuehren(m_baum))
        KategorienNeuLaden();
}

void TTauschboerseAuswahlForm::Herunterladen()
{
    if (!gewaehltesDokument() || !m_hatDetails) {
        m_meldungen.Information(QString::fromUtf8(tauschtext::KeinDokument));
        return;
    }
    // The callback is optional; when it is set and returns false, the dialog stays open.
    if (DokumentVerlassenErlaubt && !DokumentVerlassenErlaubt())
        return;
    // Accepting ends exec with Accepted, so Ausfuehren returns true while the selection is still
    // in place.
    accept();
}

} // namespace kalumo
