/*
 * A dialog for managing class lists: choosing, creating and deleting classes, and editing each
 * pupil's name, time factor and note. Each edit changes m_liste and at once writes the whole list
 * through Klassenlistenspeicher. Table rows match m_liste.Schueler by index, and tabelleFuellen
 * rebuilds them after every structural change. m_fuellt is true while the dialog fills its
 * widgets, so the change handlers ignore those programmatic updates. m_gewaehlt is a reference to
 * the caller's string holding the class offered in exercises, and the checkbox sets or clears it.
 */
#include "exercise/TKlassenlistenForm.h"

#include "platform/QtDialoglauf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// These are the column indices of the pupil table; the time-factor column holds a combo box
// instead of editable text.
constexpr int kSpalteName = 0;
constexpr int kSpalteFaktor = 1;
constexpr int kSpalteNotiz = 2;

constexpr char kNameDoppelt[] = "Diesen Namen gibt es in der Klasse bereits.";
constexpr char kZuVieleSchueler[] = "Eine Klassenliste fasst höchstens 200 Namen.";
// %1 is the number of names added, and %2 is the number left out by the reader plus those not
// added.
constexpr char kImportErgebnis[] = "%1 Namen wurden übernommen, %2 ausgelassen (doppelt oder zu viele).";
constexpr char kHinweis[] =
    "Je Schüler nur Name, Zeitfaktor (Nachteilsausgleich) und eine kurze Notiz. Importieren: eine Textdatei "
    "mit einem Namen je Zeile oder eine CSV-Datei (Name;Zeitfaktor;Notiz).";

} // namespace

TKlassenlistenForm::TKlassenlistenForm(Klassenlistenspeicher &speicher, QString &gewaehlt, Meldungen &meldungen,
                                       Dateidialoge &dialoge, QWidget *parent)
    : QDialog(parent), m_speicher(speicher), m_gewaehlt(gewaehlt), m_meldungen(meldungen), m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("KlassenlistenForm"));
    setWindowTitle(QString::fromUtf8(klassentext::Titel));
    auto *spalte = new QVBoxLayout(this);

    auto *klassenGruppe = new QGroupBox(QStringLiteral(" Klasse "), this);
    auto *klassenSpalte = new QVBoxLayout(klassenGruppe);
    auto *klassenReihe = new QHBoxLayout;
    auto *klassenText = new QLabel(QStringLiteral("&Klasse:"), klassenGruppe);
    m_klassen = new QComboBox(klassenGruppe);
    m_klassen->setObjectName(QStringLiteral("KlassenWahl"));
    m_klassen->setMinimumWidth(160);
    klassenText->setBuddy(m_klassen);
    m_loeschen = new QPushButton(QStringLiteral("Klasse &löschen"), klassenGruppe);
    m_neueKlasse = new QLineEdit(klassenGruppe);
    m_neueKlasse->setObjectName(QStringLiteral("NeueKlasse"));
    m_neueKlasse->setMaxLength(kKlassennameHoechstlaenge);
    m_neueKlasse->setPlaceholderText(QStringLiteral("Neue Klasse, z. B. 7b"));
    m_neueKlasse->setAccessibleName(QStringLiteral("Name der neuen Klasse"));
    m_anlegen = new QPushButton(QStringLiteral("&Anlegen"), klassenGruppe);
    klassenReihe->addWidget(klassenText);
    klassenReihe->addWidget(m_klassen, 1);
    klassenReihe->addWidget(m_loeschen);
    klassenReihe->addSpacing(16);
    klassenReihe->addWidget(m_neueKlasse, 1);
    klassenReihe->addWidget(m_anlegen);
    klassenSpalte->addLayout(klassenReihe);
    m_verwenden = new QCheckBox(QStringLiteral("Namen dieser Klasse bei Übungen anbieten, Zeitfaktoren anwenden"),
                                klassenGruppe);
    klassenSpalte->addWidget(m_verwenden);
    spalte->addWidget(klassenGruppe);

    m_tabelle = new QTableWidget(0, 3, this);
    m_tabelle->setObjectName(QStringLiteral("SchuelerTabelle"));
    m_tabelle->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Zeitfaktor"), QStringLiteral("Notiz")});
    m_tabelle->setAccessibleName(QStringLiteral("Schülerinnen und Schüler der Klasse"));
    m_tabelle->horizontalHeader()->setSectionResizeMode(kSpalteName, QHeaderView::Interactive);
    m_tabelle->horizontalHeader()->setSectionResizeMode(kSpalteNotiz, QHeaderView::Stretch);
    m_tabelle->setColumnWidth(kSpalteName, 200);
    m_tabelle->setColumnWidth(kSpalteFaktor, 130);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setMinimumSize(560, 260);
    spalte->addWidget(m_tabelle, 1);

    auto *schuelerReihe = new QHBoxLayout;
    auto *nameText = new QLabel(QStringLiteral("&Name:"), this);
    m_neuerName = new QLineEdit(this);
    m_neuerName->setObjectName(QStringLiteral("NeuerName"));
    m_neuerName->setMaxLength(kSchuelerNameHoechstlaenge);
    nameText->setBuddy(m_neuerName);
    m_hinzufuegen = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    m_entfernen = new QPushButton(QStringLiteral("&Entfernen"), this);
    m_importieren = new QPushButton(QStringLiteral("&Importieren..."), this);
    schuelerReihe->addWidget(nameText);
    schuelerReihe->addWidget(m_neuerName, 1);
    schuelerReihe->addWidget(m_hinzufuegen);
    schuelerReihe->addWidget(m_entfernen);
    schuelerReihe->addSpacing(16);
    schuelerReihe->addWidget(m_importieren);
    spalte->addLayout(schuelerReihe);

    auto *hinweis = new QLabel(QString::fromUtf8(kHinweis), this);
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    knoepfe->addWidget(m_schliessen);
    spalte->addLayout(knoepfe);

    // While the dialog fills itself, a change of selection must not load another class.
    connect(m_klassen, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellt)
            KlasseZeigen(m_klassen->currentText());
    });
    connect(m_anlegen, &QPushButton::clicked, this, &TKlassenlistenForm::KlasseAnlegenClick);
    connect(m_neueKlasse, &QLineEdit::returnPressed, this, &TKlassenlistenForm::KlasseAnlegenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TKlassenlistenForm::KlasseLoeschenClick);
    // Unticking clears the choice only when it names this class (case ignored), so a choice of
    // another class survives.
    connect(m_verwenden, &QCheckBox::toggled, this, [this](bool an) {
        if (m_fuellt)
            return;
        if (an)
            m_gewaehlt = m_liste.Klasse;
        else if (m_gewaehlt.compare(m_liste.Klasse, Qt::CaseInsensitive) == 0)
            m_gewaehlt.clear();
    });
    connect(m_hinzufuegen, &QPushButton::clicked, this, &TKlassenlistenForm::SchuelerHinzufuegenClick);
    connect(m_neuerName, &QLineEdit::returnPressed, this, &TKlassenlistenForm::SchuelerHinzufuegenClick);
    connect(m_entfernen, &QPushButton::clicked, this, &TKlassenlistenForm::SchuelerEntfernenClick);
    connect(m_importieren, &QPushButton::clicked, this, &TKlassenlistenForm::ImportierenClick);
    connect(m_tabelle, &QTableWidget::cellChanged, this, &TKlassenlistenForm::zelleGeaendert);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);

    // Shows the chosen class, or the first class when it no longer exists.
    klassenFuellen(m_gewaehlt);
}

void TKlassenlistenForm::Ausfuehren(QWidget *parent, Klassenlistenspeicher &speicher, QString &gewaehlt,
                                    Meldungen &meldungen, Dateidialoge &dialoge,
                                    const std::function<void(TKlassenlistenForm &)> &fahrer)
{
    TKlassenlistenForm dialog(speicher, gewaehlt, meldungen, dialoge, parent);
    DialogAusfuehren(dialog, fahrer);
}

// Signals are blocked while the box is cleared and refilled, so the intermediate selections do not
// load classes. If the requested class is missing, the first class is shown instead. With no
// classes at all, value(0) gives an empty name, which leaves an empty list and disables the
// buttons.
void TKlassenlistenForm::klassenFuellen(const QString &zeigen)
{
    const QStringList klassen = m_speicher.Klassen();
    {
        const QSignalBlocker sperre(m_klassen);
        m_klassen->clear();
        m_klassen->addItems(klassen);
    }
    QString klasse = zeigen;
    if (!klassen.contains(klasse, Qt::CaseInsensitive))
        klasse = klassen.value(0);
    KlasseZeigen(klasse);
}

void TKlassenlistenForm::KlasseZeigen(const QString &klasse)
{
    // The list is reset first, so a failed load leaves no class shown instead of the previous one.
    m_liste = {};
    if (!klasse.isEmpty()) {
        QString fehler;
        if (std::optional<KlassenlisteTyp> k = m_speicher.Laden(klasse, &fehler))
            m_liste = std::move(*k);
        else
            m_meldungen.Fehler(fehler);
    }
    // m_fuellt keeps the selection handler from reloading the class and the checkbox handler from
    // changing m_gewaehlt. MatchFixedString compares without regard to case.
    m_fuellt = true;
    const int i = m_klassen->findText(m_liste.Klasse, Qt::MatchFixedString);
    if (i >= 0)
        m_klassen->setCurrentIndex(i);
    m_verwenden->setChecked(!m_liste.Klasse.isEmpty()
                            && m_gewaehlt.compare(m_liste.Klasse, Qt::CaseInsensitive) == 0);
    m_fuellt = false;
    tabelleFuellen();
}

// m_fuellt keeps zelleGeaendert from saving while the items are created.
void TKlassenlistenForm::tabelleFuellen()
{
    m_fuellt = true;
    m_tabelle->setRowCount(int(m_liste.Schueler.size()));
    for (int z = 0; z < int(m_liste.Schueler.size()); ++z) {
        const SchuelerTyp &s = m_liste.Schueler[size_t(z)];
        m_tabelle->setItem(z, kSpalteName, new QTableWidgetItem(s.Name));
        auto *faktorZelle = new QTableWidgetItem;
        // The factor cell is only enabled, not editable; the combo box placed over it does the
        // editing.
        faktorZelle->setFlags(Qt::ItemIsEnabled);
        m_tabelle->setItem(z, kSpalteFaktor, faktorZelle);
        auto *wahl = new QComboBox;
        for (int f = 0; f < kZeitfaktorAnzahl; ++f)
            wahl->addItem(ZeitfaktorText(f));
        // The combo item index equals the Zeitfaktor value. The index is set before the connect,
        // so filling triggers no FaktorSetzen.
        wahl->setCurrentIndex(s.Faktor);
        wahl->setAccessibleName(QStringLiteral("Zeitfaktor von ") + s.Name);
        // The row is looked up when the signal arrives instead of capturing z, so the handler
        // finds the row where the box sits at that moment.
        connect(wahl, &QComboBox::currentIndexChanged, this, [this, wahl](int f) {
            for (int zeile = 0; zeile < m_tabelle->rowCount(); ++zeile)
                if (m_tabelle->cellWidget(zeile, kSpalteFaktor) == wahl)
                    FaktorSetzen(zeile, f);
        });
        m_tabelle->setCellWidget(z, kSpalteFaktor, wahl);
        m_tabelle->setItem(z, kSpalteNotiz, new QTableWidgetItem(s.Notiz));
    }
    m_fuellt = false;
    knoepfeAnpassen();
}

// Without a class, only creating a class stays possible; removing a pupil also needs at least one
// pupil.
void TKlassenlistenForm::knoepfeAnpassen()
{
    const bool klasse = !m_liste.Klasse.isEmpty();
    m_loeschen->setEnabled(klasse);
    m_verwenden->setEnabled(klasse);
    m_neuerName->setEnabled(klasse);
    m_hinzufuegen->setEnabled(klasse);
    m_importieren->setEnabled(klasse);
    m_entfernen->setEnabled(klasse && !m_liste.Schueler.empty());
}

// Returns nullptr when the cell holds no combo box.
QComboBox *TKlassenlistenForm::FaktorWahl(int zeile) const
{
    return qobject_cast<QComboBox *>(m_tabelle->cellWidget(zeile, kSpalteFaktor));
}

// m_liste keeps the change even when writing fails; only the message is shown.
void TKlassenlistenForm::speichern()
{
    QString fehler;
    if (!m_speicher.Speichern(m_liste, &fehler))
        m_meldungen.Fehler(fehler);
}

// An empty list is written at once, so the new class has a file, shows up in Klassen() and is
// selected by klassenFuellen. Existing names are compared without regard to case.
void TKlassenlistenForm::KlasseAnlegenClick()
{
    const QString klasse = m_neueKlasse->text().trimmed();
    if (const QString f = KlassennamePruefen(klasse); !f.isEmpty()) {
        m_meldungen.Information(f);
        return;
    }
    if (m_speicher.Klassen().contains(klasse, Qt::CaseInsensitive)) {
        m_meldungen.Information(QString::fromUtf8(klassentext::KlasseVorhanden));
        return;
    }
    KlassenlisteTyp neu;
    neu.Klasse = klasse;
    QString fehler;
    if (!m_speicher.Speichern(neu, &fehler)) {
        m_meldungen.Fehler(fehler);
        return;
    }
    m_neueKlasse->clear();
    klassenFuellen(klasse);
    m_neuerName->setFocus();
}

// The question defaults to No. The result of Loeschen is not checked. Refilling with no name shows
// the first remaining class.
void TKlassenlistenForm::KlasseLoeschenClick()
{
    if (m_liste.Klasse.isEmpty()
        || m_meldungen.Frage(QString::fromUtf8(klassentext::LoeschenFrage), FrageKnoepfe::JaNeinVorgabeNein) != Antwort::Ja)
        return;
    m_speicher.Loeschen(m_liste.Klasse);
    if (m_gewaehlt.compare(m_liste.Klasse, Qt::CaseInsensitive) == 0)
        m_gewaehlt.clear();
    klassenFuellen({});
}

// The name is trimmed, and duplicates are found without regard to case. The name is cut to the
// highest length even though the line edit already limits input. The new pupil is appended and
// selected as the last row.
void TKlassenlistenForm::SchuelerHinzufuegenClick()
{
    const QString name = m_neuerName->text().trimmed();
    if (m_liste.Klasse.isEmpty() || name.isEmpty())
        return;
    if (m_liste.Index(name) >= 0) {
        m_meldungen.Information(QString::fromUtf8(kNameDoppelt));
        return;
    }
    if (int(m_liste.Schueler.size()) >= kKlassenlisteHoechstSchueler) {
        m_meldungen.Information(QString::fromUtf8(kZuVieleSchueler));
        return;
    }
    m_liste.Schueler.push_back({name.left(kSchuelerNameHoechstlaenge), zfKeiner, {}});
    speichern();
    m_neuerName->clear();
    tabelleFuellen();
    m_tabelle->selectRow(int(m_liste.Schueler.size()) - 1);
}

void TKlassenlistenForm::SchuelerEntfernenClick()
{
    const int z = m_tabelle->currentRow();
    if (z < 0 || z >= int(m_liste.Schueler.size()))
        return;
    m_liste.Schueler.erase(m_liste.Schueler.begin() + z);
    speichern();
    tabelleFuellen();
}

// Example: a file with 10 names, one of them twice, gives 9 pupils with 1 left out. If 3 of those
// are already in the class, 6 are added and 1 + 9 − 6 = 4 are reported as left out.
void TKlassenlistenForm::ImportierenClick()
{
    if (m_liste.Klasse.isEmpty())
        return;
    const QString pfad = m_dialoge.Oeffnen(QString::fromUtf8(klassentext::ImportTitel), QString(),
                                           QString::fromUtf8(klassentext::ImportFilter));
    if (pfad.isEmpty())
        return;
    QString fehler;
    const std::optional<KlassenImportTyp> gelesen = Klassenlistenspeicher::Importieren(pfad, &fehler);
    if (!gelesen) {
        m_meldungen.Fehler(fehler);
        return;
    }
    const int dazu = KlassenlisteErgaenzen(m_liste, gelesen->Schueler);
    speichern();
    tabelleFuellen();
    const int ausgelassen = gelesen->Ausgelassen + int(gelesen->Schueler.size()) - dazu;
    m_meldungen.Information(QString::fromUtf8(kImportErgebnis).arg(dazu).arg(ausgelassen));
}

// Out-of-range rows or factors are ignored. The combo is synced under a signal blocker so that
// setting it does not call FaktorSetzen again.
void TKlassenlistenForm::FaktorSetzen(int zeile, int faktor)
{
    if (zeile < 0 || zeile >= int(m_liste.Schueler.size()) || faktor < 0 || faktor >= kZeitfaktorAnzahl)
        return;
    m_liste.Schueler[size_t(zeile)].Faktor = faktor;
    if (QComboBox *wahl = FaktorWahl(zeile); wahl && wahl->currentIndex() != faktor) {
        const QSignalBlocker sperre(wahl);
        wahl->setCurrentIndex(faktor);
    }
    speichern();
}

// Edits made while filling and rows beyond the list are ignored; the factor column has no editable
// item.
void TKlassenlistenForm::zelleGeaendert(int zeile, int spalte)
{
    if (m_fuellt || zeile < 0 || zeile >= int(m_liste.Schueler.size()))
        return;
    SchuelerTyp &s = m_liste.Schueler[size_t(zeile)];
    QTableWidgetItem *zelle = m_tabelle->item(zeile, spalte);
    if (!zelle)
        return;
    if (spalte == kSpalteName) {
        const QString name = zelle->text().trimmed().left(kSchuelerNameHoechstlaenge);
        const int anderer = m_liste.Index(name);
        // An empty name, or a name held by another row, restores the old text under a signal
        // blocker so that the restore does not re-enter. Only a duplicate gets a message, and the
        // same row may change the case of its own name.
        if (name.isEmpty() || (anderer >= 0 && anderer != zeile)) {
            if (!name.isEmpty())
                m_meldungen.Information(QString::fromUtf8(kNameDoppelt));
            const QSignalBlocker sperre(m_tabelle);
            zelle->setText(s.Name);
            return;
        }
        s.Name = name;
    } else if (spalte == kSpalteNotiz) {
        // The note is cut to its highest length but not trimmed.
        s.Notiz = zelle->text().left(kSchuelerNotizHoechstlaenge);
    }
    speichern();
}

} // namespace kalumo
