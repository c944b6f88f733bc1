/*
 * Builds the widgets of the series dialog and keeps them in step with m_logik, which holds the
 * fields and the table rows. Before each action, felderUebernehmen copies the controls into
 * m_logik.Felder, and felderAnzeigen writes them back afterwards. tabelleAnzeigen rebuilds the
 * table from m_logik.Zelle. The widget counts table rows from 0 and m_logik counts them from 1, so
 * every handler adds or subtracts 1. m_fuellen is set while the view writes cells, so that
 * cellChanged is not taken as a user edit, and a viewport event filter lets the position column be
 * dragged to reorder rows.
 */
#include "series/TUebungsserieForm.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

// The notes wrap, so their height depends on the dialog's width; hoeheAnpassen has to follow that.
QLabel *hinweis(const QString &text, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setWordWrap(true);
    return l;
}

// Turns every line end into CRLF. Existing CRLF pairs are first folded to LF so they are not
// doubled: "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc". A lone CR is left as it is.
QString mitZeilenende(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

// m_logik works on the caller's serie and dienste, and the widgets only show its state. The two
// display calls at the end come after all connections are made; tabelleAnzeigen keeps cellChanged
// quiet through m_fuellen.
TUebungsserieForm::TUebungsserieForm(UebungsserieDataTyp &serie, SerienDateiDienste &dienste, QWidget *parent)
    : QDialog(parent), m_logik(serie, dienste), m_d(dienste)
{
    setWindowTitle(QStringLiteral("Übungs-Serie erstellen"));
    setObjectName(QStringLiteral("UebungsserieForm"));
    auto *spalte = new QVBoxLayout(this);

    auto *ordnerZeile = new QHBoxLayout;
    auto *ordnerLabel = new QLabel(QStringLiteral("&Ordner:"), this);
    m_ordner = new QLineEdit(this);
    m_ordner->setObjectName(QStringLiteral("OrdnerEdit"));
    // With the "&O" in the label text, Alt+O moves the focus to the folder field.
    ordnerLabel->setBuddy(m_ordner);
    m_durchsuchen = new QPushButton(QStringLiteral("Durchsuchen..."), this);
    ordnerZeile->addWidget(ordnerLabel);
    ordnerZeile->addWidget(m_ordner, 1);
    ordnerZeile->addWidget(m_durchsuchen);
    spalte->addLayout(ordnerZeile);

    spalte->addWidget(hinweis(QStringLiteral("Erstellen Sie idealerweise einen neuen Ordner und kopieren Sie dort alle "
                                             "Einzelübungen (Kalumo-Dokumente) hinein."),
                              this));
    spalte->addWidget(hinweis(QStringLiteral("Die Bewertungsgewichtung und maximale Zeit (in Minuten, 0 = unbegrenzt) "
                                             "der Einzelübungen sind veränderbar. Klicken Sie dazu einfach in das "
                                             "jeweilige Tabellenfeld und geben Sie Ihre Werte ein."),
                              this));
    spalte->addWidget(hinweis(QStringLiteral("Die Reihenfolge der Übungen können Sie durch Ziehen der "
                                             "Positionsnummern in der Tabelle anpassen. Mit einem Klick in die "
                                             "Spalte \"Aktiv\" nehmen Sie eine Übung in die Serie auf oder "
                                             "entfernen sie daraus."),
                              this));

    auto *standardZeile = new QHBoxLayout;
    m_stdGewichtung = new QSpinBox(this);
    m_stdGewichtung->setObjectName(QStringLiteral("StdGewichtungEdit"));
    m_stdGewichtung->setRange(kStdGewichtungMin, kStdGewichtungMax);
    m_stdZeit = new QSpinBox(this);
    m_stdZeit->setObjectName(QStringLiteral("StdZeitEdit"));
    m_stdZeit->setRange(kStdZeitMin, kStdZeitMax);
    m_stdGewichtung->setAccessibleName(QStringLiteral("Std.-Gewichtung"));
    m_stdZeit->setAccessibleName(QStringLiteral("Standard-Zeit in Minuten"));
    standardZeile->addWidget(new QLabel(QStringLiteral("Std.-Gewichtung:"), this));
    standardZeile->addWidget(m_stdGewichtung);
    standardZeile->addSpacing(20);
    standardZeile->addWidget(new QLabel(QStringLiteral("Standard-Zeit:"), this));
    standardZeile->addWidget(m_stdZeit);
    standardZeile->addWidget(new QLabel(QStringLiteral("Minuten"), this));
    standardZeile->addStretch(1);
    spalte->addLayout(standardZeile);

    m_tabelle = new QTableWidget(this);
    m_tabelle->setObjectName(QStringLiteral("SerieGrid"));
    m_tabelle->setAccessibleName(QStringLiteral("Übungen der Serie"));
    m_tabelle->setColumnCount(kSerienSpalten);
    m_tabelle->setHorizontalHeaderLabels(Serienerstellung::Kopfzeile());
    m_tabelle->verticalHeader()->hide();
    m_tabelle->verticalHeader()->setDefaultSectionSize(Serienerstellung::kZeilenhoehe);
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectItems);
    // These triggers only take effect on cells that zeileAnzeigen has marked as editable.
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                               | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // the widths of the table, widened where this system's font needs more
    // room for a header or a query-mode text
    int breite = 0;
    const auto breiten = Serienerstellung::Spaltenbreiten();
    const QFontMetrics kopfMetrik(m_tabelle->horizontalHeader()->font());
    const QFontMetrics zellMetrik(m_tabelle->font());
    for (int s = 0; s < kSerienSpalten; ++s) {
        // Each column takes the larger of its preset width and its header text plus 12 pixels of
        // padding. A preset of 60 with a header 70 pixels wide gives 82.
        int b = std::max(breiten[size_t(s)], kopfMetrik.horizontalAdvance(Serienerstellung::Kopfzeile()[s]) + 12);
        // The query-mode column must also fit the widest mode text, over every mode number from
        // abfrageAusKal to abfrageTexteingabe.
        if (s == spalteAbfragemodus) {
            for (int m = abfrageAusKal; m <= abfrageTexteingabe; ++m)
                b = std::max(b, zellMetrik.horizontalAdvance(AbfragemodusText(m)) + 12);
        }
        m_tabelle->setColumnWidth(s, b);
        breite += b;
    }
    // The minimum width is the sum of the columns, plus 4 for the frame, plus a vertical scroll
    // bar, so the columns still fit when rows overflow.
    m_tabelle->setMinimumSize(breite + 4 + m_tabelle->verticalScrollBar()->sizeHint().width(), 200);
    // Mouse presses and releases reach the viewport, not the table itself, so the filter sits
    // there.
    m_tabelle->viewport()->installEventFilter(this);
    spalte->addWidget(m_tabelle, 1);

    auto *modusGruppe = new QGroupBox(QStringLiteral(" Übungsmodus, wenn nicht im KAL-Dok. gespeichert  (*) "), this);
    auto *modusSpalte = new QVBoxLayout(modusGruppe);
    m_modusGruppe = new QButtonGroup(this);
    for (int m = 0; m < kUebungsmodusAnzahl; ++m) {
        m_modus[size_t(m)] = new QRadioButton(UebungsmodusText(m), modusGruppe);
        // Each button's id is its mode number, so checkedId in Uebungsmodus yields the mode
        // directly.
        m_modusGruppe->addButton(m_modus[size_t(m)], m);
        modusSpalte->addWidget(m_modus[size_t(m)]);
    }
    modusSpalte->addWidget(new QLabel(QStringLiteral("(**) nicht bei Über-Kreuz-Zuordnung und Cluster-Übung"), modusGruppe));
    spalte->addWidget(modusGruppe);

    auto *titelZeile = new QHBoxLayout;
    m_titel = new QLineEdit(this);
    m_titel->setObjectName(QStringLiteral("TitelEdit"));
    m_titel->setAccessibleName(QStringLiteral("Titel (für Protokoll)"));
    titelZeile->addWidget(new QLabel(QStringLiteral("Titel (für Protokoll):"), this));
    titelZeile->addWidget(m_titel, 1);
    spalte->addLayout(titelZeile);
    spalte->addWidget(
        new QLabel(QStringLiteral("Weitere Information (für Protokoll, Tabulator als '<tab>' eingeben):"), this));
    m_information = new QPlainTextEdit(this);
    m_information->setObjectName(QStringLiteral("InformationMemo"));
    m_information->setAccessibleName(QStringLiteral("Weitere Information (für Protokoll)"));
    m_information->setFixedHeight(70);
    spalte->addWidget(m_information);
    spalte->addWidget(hinweis(QStringLiteral("(*) Abfragemodus und Übungsmodus gelten nur für Übungen, bei denen "
                                             "Übungseinstellungen nicht im KAL-Dokument selbst gespeichert sind (vgl. "
                                             "Autorenfunktion / Dokumenteigenschaften)."),
                              this));

    auto *skalaZeile = new QHBoxLayout;
    m_notenskala = new QPushButton(QStringLiteral("Notenskala..."), this);
    // Stays disabled until NotenskalaDialogSetzen installs a hook.
    m_notenskala->setEnabled(false);
    skalaZeile->addWidget(m_notenskala);
    skalaZeile->addWidget(hinweis(QStringLiteral("Änderungen, die hier an der Notenskala vorgenommen werden, "
                                                 "verändern die Standard-Notenskala-Einstellungen."),
                                  this),
                          1);
    spalte->addLayout(skalaZeile);

    auto *knopfZeile = new QHBoxLayout;
    m_einlesen = new QPushButton(QStringLiteral("Ordner neu einlesen und Standardwerte setzen"), this);
    m_paket = new QPushButton(QStringLiteral("Übungs-Serien-Paket erstellen..."), this);
    m_starten = new QPushButton(QStringLiteral("Übungs-Serie direkt starten"), this);
    m_starten->setDefault(true);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // Only Start is auto-default, so Enter never triggers one of the other buttons just because it
    // has the focus.
    for (QPushButton *k : {m_einlesen, m_paket, m_starten, m_schliessen})
        k->setAutoDefault(k == m_starten);
    knopfZeile->addWidget(m_einlesen);
    knopfZeile->addStretch(1);
    knopfZeile->addWidget(m_paket);
    knopfZeile->addWidget(m_starten);
    knopfZeile->addWidget(m_schliessen);
    spalte->addLayout(knopfZeile);

    connect(m_durchsuchen, &QPushButton::clicked, this, &TUebungsserieForm::DurchsuchenClick);
    connect(m_einlesen, &QPushButton::clicked, this, &TUebungsserieForm::EinlesenClick);
    connect(m_paket, &QPushButton::clicked, this, &TUebungsserieForm::PaketClick);
    connect(m_starten, &QPushButton::clicked, this, &TUebungsserieForm::StartenClick);
    // Closing rejects the dialog; only a successful StartenClick accepts it.
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Calls the hook only when one is set.
    connect(m_notenskala, &QPushButton::clicked, this, [this] {
        if (m_notenskalaDialog)
            m_notenskalaDialog();
    });
    connect(m_tabelle, &QTableWidget::cellClicked, this, &TUebungsserieForm::zelleGeklickt);
    connect(m_tabelle, &QTableWidget::cellDoubleClicked, this, &TUebungsserieForm::zelleDoppelklick);
    // cellChanged also fires on the view's own setText calls; zelleGeaendert drops those through
    // m_fuellen.
    connect(m_tabelle, &QTableWidget::cellChanged, this, &TUebungsserieForm::zelleGeaendert);

    felderAnzeigen();
    tabelleAnzeigen();
}

void TUebungsserieForm::PaketSetzen(const QString &paket, const QString &ordner)
{
    // The folder is taken only together with a package path, so an empty path leaves the folder
    // field as it was.
    m_logik.Felder.Paketpfad = paket;
    if (!paket.isEmpty())
        m_logik.Felder.Ordner = ordner;
    felderAnzeigen();
}

SerienErstellungFelder TUebungsserieForm::Felder()
{
    // Syncs the controls first, so the result holds what is currently on screen and not the last
    // stored values.
    felderUebernehmen();
    return m_logik.Felder;
}

void TUebungsserieForm::FelderSetzen(const SerienErstellungFelder &felder)
{
    m_logik.Felder = felder;
    felderAnzeigen();
}

int TUebungsserieForm::Uebungsmodus() const
{
    const int m = m_modusGruppe->checkedId();
    // checkedId is -1 when no radio button is checked; uebmodusWiederholen is then used.
    return m < 0 ? uebmodusWiederholen : m;
}

void TUebungsserieForm::NotenskalaDialogSetzen(std::function<void()> dialog)
{
    m_notenskalaDialog = std::move(dialog);
    // The button is enabled exactly when the hook is non-empty; passing an empty function disables
    // it again.
    m_notenskala->setEnabled(bool(m_notenskalaDialog));
}

void TUebungsserieForm::felderUebernehmen()
{
    SerienErstellungFelder &f = m_logik.Felder;
    f.Ordner = m_ordner->text();
    f.StdGewichtung = m_stdGewichtung->value();
    f.StdZeit = m_stdZeit->value();
    f.Uebungsmodus = Uebungsmodus();
    f.Titel = m_titel->text();
    // Information is stored with CRLF line ends, while the editor holds LF; felderAnzeigen
    // reverses this.
    f.Information = mitZeilenende(m_information->toPlainText());
}

void TUebungsserieForm::felderAnzeigen()
{
    const SerienErstellungFelder &f = m_logik.Felder;
    m_ordner->setText(f.Ordner);
    m_stdGewichtung->setValue(f.StdGewichtung);
    m_stdZeit->setValue(f.StdZeit);
    // The stored mode goes through UebungsmodusGueltig before it indexes m_modus.
    m_modus[size_t(UebungsmodusGueltig(f.Uebungsmodus))]->setChecked(true);
    m_titel->setText(f.Titel);
    QString info = f.Information;
    m_information->setPlainText(info.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TUebungsserieForm::tabelleAnzeigen()
{
    // The flag stays raised for the whole rebuild. The widget has Zeilen() - 1 rows because
    // m_logik's rows start at 1.
    m_fuellen = true;
    m_tabelle->setRowCount(m_logik.Zeilen() - 1);
    for (int z = 1; z < m_logik.Zeilen(); ++z)
        zeileAnzeigen(z);
    m_fuellen = false;
}

void TUebungsserieForm::zeileAnzeigen(int zeile)
{
    // Saves and restores the flag instead of clearing it, because tabelleAnzeigen calls this
    // method while its own flag is raised.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    // Rows beyond the document list are shown but never editable. For zeile 0, the size_t cast
    // wraps to a huge value, so that row counts as having no entry.
    const bool mitEintrag = size_t(zeile - 1) < m_logik.Serie().Dokumente.size();
    for (int s = 0; s < kSerienSpalten; ++s) {
        QTableWidgetItem *item = m_tabelle->item(zeile - 1, s);
        // Items are created on first display and reused afterwards.
        if (!item) {
            item = new QTableWidgetItem;
            m_tabelle->setItem(zeile - 1, s, item);
        }
        item->setText(m_logik.Zelle(zeile, s));
        item->setTextAlignment(Serienerstellung::Zentriert(s) ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A cell is editable only when its row has a document and its column is marked
        // Bearbeitbar.
        if (mitEintrag && Serienerstellung::Bearbeitbar(s))
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
    }
    m_fuellen = vorher;
}

void TUebungsserieForm::zelleGeklickt(int zeile, int spalte)
{
    // The logic reacts to the click, for example in the "Aktiv" column, and then only this row is
    // redrawn.
    m_logik.ZelleGeklickt(zeile + 1, spalte);
    zeileAnzeigen(zeile + 1);
}

void TUebungsserieForm::zelleDoppelklick(int, int)
{
    // The cell is ignored: the logic keeps its own last row, and that row is redrawn only when it
    // is 1 or more.
    m_logik.Doppelklick();
    if (m_logik.LetzteZeile() >= 1)
        zeileAnzeigen(m_logik.LetzteZeile());
}

void TUebungsserieForm::zelleGeaendert(int zeile, int spalte)
{
    if (m_fuellen)
        return;
    const QTableWidgetItem *item = m_tabelle->item(zeile, spalte);
    // A missing item is reported as an empty text.
    m_logik.ZelleBearbeitet(zeile + 1, spalte, item ? item->text() : QString());
}

bool TUebungsserieForm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_tabelle->viewport()) {
        if (ereignis->type() == QEvent::MouseButtonPress) {
            const auto *maus = static_cast<QMouseEvent *>(ereignis);
            const QModelIndex i = m_tabelle->indexAt(maus->position().toPoint());
            // A drag starts only with the left button, on the position column, in a row that has a
            // document.
            if (maus->button() == Qt::LeftButton && i.isValid() && i.column() == spaltePos
                && size_t(i.row()) < m_logik.Serie().Dokumente.size()) {
                m_ziehVon = i.row();
                m_tabelle->viewport()->setCursor(Qt::ClosedHandCursor);
            }
        } else if (ereignis->type() == QEvent::MouseButtonRelease && m_ziehVon >= 0) {
            const auto *maus = static_cast<QMouseEvent *>(ereignis);
            const QPoint p = maus->position().toPoint();
            int nach = m_tabelle->rowAt(p.y());
            // rowAt gives -1 outside the rows. Below the rows, the target becomes the last row:
            // with 5 rows, nach is 4. Above the table, y is negative, nach stays -1 and the drag
            // is dropped.
            if (nach < 0 && p.y() >= 0)
                nach = m_tabelle->rowCount() - 1;   // below the last row: to the end
            const int von = m_ziehVon;
            m_ziehVon = -1;
            m_tabelle->viewport()->unsetCursor();
            // The move happens only on a real change that the logic accepts (1-based rows). The
            // table is then rebuilt and the moved row selected, and the release is consumed.
            if (nach >= 0 && nach != von && m_logik.ZeileVerschieben(von + 1, nach + 1)) {
                tabelleAnzeigen();
                m_tabelle->setCurrentCell(nach, spaltePos);
                return true;
            }
        }
    }
    // The press is not consumed, so the click still selects the cell and cellClicked still fires.
    return QDialog::eventFilter(objekt, ereignis);
}

void TUebungsserieForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The current controls go into Felder before Anzeigen, so the logic sees them. The package
    // path is cleared afterwards, so the next showing scans the folder instead.
    felderUebernehmen();
    m_logik.Anzeigen();
    m_logik.Felder.Paketpfad.clear();   // loaded once
    felderAnzeigen();
    tabelleAnzeigen();
    m_starten->setFocus();
    // Run after the show, when the layout knows the real width.
    hoeheAnpassen();
}

void TUebungsserieForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    hoeheAnpassen();
}

void TUebungsserieForm::hoeheAnpassen()
{
    // the wrapped notes need more lines the narrower the dialog is; a window's
    // minimum size does not know that, so the dialog keeps the height its
    // controls need at its width (else the table's own minimum would push it
    // under the group of the exercise mode)
    QLayout *l = layout();
    if (!l)
        return;
    // A value of 0 or less means the layout reports no height for the width, and nothing is
    // changed.
    const int noetig = l->minimumHeightForWidth(width());
    if (noetig <= 0)
        return;
    // Set only on a change, to avoid needless layout updates on each resize.
    if (minimumHeight() != noetig)
        setMinimumHeight(noetig);
    // The dialog only grows here, never shrinks.
    if (height() < noetig)
        resize(width(), noetig);
}

void TUebungsserieForm::DurchsuchenClick()
{
    // The folder dialog goes through the services. An empty result means it was cancelled, and the
    // field is left as it was.
    const QString gewaehlt = m_d.Dialoge().Ordner(QStringLiteral("Ordner für Übungsserie auswählen"), m_ordner->text());
    if (gewaehlt.isEmpty())
        return;
    m_ordner->setText(gewaehlt);
    // A chosen folder is read in at once.
    EinlesenClick();
}

void TUebungsserieForm::EinlesenClick()
{
    felderUebernehmen();
    const bool ok = m_logik.SerieOrdnerEinlesen();
    // The logic may change the folder while reading, so its value is shown back. On failure the
    // text is selected so it can be corrected.
    m_ordner->setText(m_logik.Felder.Ordner);
    tabelleAnzeigen();
    if (!ok) {
        m_ordner->setFocus();
        m_ordner->selectAll();
    }
}

void TUebungsserieForm::PaketClick()
{
    felderUebernehmen();
    // The dialog stays open; the table is redrawn because writing may change the rows.
    m_logik.SeriePaketSchreiben();
    tabelleAnzeigen();
}

void TUebungsserieForm::StartenClick()
{
    felderUebernehmen();
    // On failure the dialog stays open with the redrawn table; on success it closes with accept.
    if (!m_logik.SerieDirektStarten()) {
        tabelleAnzeigen();
        return;
    }
    tabelleAnzeigen();
    accept();
}

} // namespace kalumo
