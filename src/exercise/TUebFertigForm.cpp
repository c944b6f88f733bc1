/*
 * Builds the result dialog shown at the end of a run: label/value pairs, a grade scale image, the
 * choice between repeating everything or only the mistakes, and buttons for the protocol and the
 * ranking list. Zeigen derives the display values from the Uebung, fills the widgets through
 * Fuellen, runs the dialog and reads the outcome with Wahl. Value labels are found again by object
 * name, the given name plus "Wert", so wertLabel and Fuellen must use the same names. The
 * protocol, the ranking list, the ranking state and the entry go through optional function members
 * that may be left empty.
 */
#include "exercise/TUebFertigForm.h"

#include "exercise/Notenskalabild.h"
#include "exercise/Protokolltext.h"
#include "exercise/Uebung.h"

#include "platform/QtDialoglauf.h"
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {
// The label and the image rendered into it share this size, so the pixmap fills the label exactly.
constexpr QSize kSkalenbildGroesse{110, 210};
} // namespace

TUebFertigForm::TUebFertigForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UebFertigForm"));
    setWindowTitle(QString::fromUtf8(ergebnistext::Titel));

    auto *werte = new QGridLayout;
    werte->setHorizontalSpacing(16);
    int zeile = 0;
    // Puts a caption into column 0 and a named value label into column 1 of row zeile, then moves
    // zeile on; later placements keep counting from there.
    auto paar = [&](QLabel *beschriftung, const char *name) {
        werte->addWidget(beschriftung, zeile, 0);
        werte->addWidget(wertLabel(name), zeile, 1);
        ++zeile;
    };
    paar(new QLabel(QString::fromUtf8(ergebnistext::Richtig), this), "Richtig");
    paar(new QLabel(QString::fromUtf8(ergebnistext::Falsch), this), "Falsch");
    paar(new QLabel(QString::fromUtf8(ergebnistext::Quote), this), "Quote");
    paar(new QLabel(QString::fromUtf8(ergebnistext::Leistung), this), "Leistung");
    // The time caption is kept as a member because Fuellen replaces its text with
    // a.ZeitBeschriftung on each run.
    m_zeitBeschriftung = new QLabel(ErgebnisZeitBeschriftung(0), this);
    paar(m_zeitBeschriftung, "Zeit");
    paar(new QLabel(QString::fromUtf8(ergebnistext::Offen), this), "Offen");
    // An empty row at least 8 pixels high separates the counts from the grade.
    werte->setRowMinimumHeight(zeile++, 8);
    auto *bewertung = new QLabel(QString::fromUtf8(ergebnistext::Bewertung), this);
    QLabel *wort = wertLabel("NotenWort");
    QFont fett = wort->font();
    fett.setBold(true);
    // The grade word and the grade are bold and 1.3 times the base size, e.g. 9 pt becomes 11.7
    // pt.
    fett.setPointSizeF(fett.pointSizeF() * 1.3);
    wort->setFont(fett);
    werte->addWidget(bewertung, zeile, 0);
    werte->addWidget(wort, zeile++, 1);
    m_notenLabel = new QLabel(QStringLiteral("Note:"), this);
    QLabel *note = wertLabel("Note");
    note->setFont(fett);
    werte->addWidget(m_notenLabel, zeile, 0);
    werte->addWidget(note, zeile++, 1);
    werte->setColumnStretch(1, 1);
    // The stretch goes to the row after the last one, so all rows stay packed at the top.
    werte->setRowStretch(zeile, 1);

    m_skalenbild = new QLabel(this);
    m_skalenbild->setObjectName(QStringLiteral("Skalenbild"));
    m_skalenbild->setFixedSize(kSkalenbildGroesse);

    auto *oben = new QHBoxLayout;
    oben->addLayout(werte, 1);
    oben->addSpacing(12);
    oben->addWidget(m_skalenbild, 0, Qt::AlignTop);

    m_wiederholung = new QGroupBox(QString::fromUtf8(uebtext::Wiederholen), this);
    m_komplett = new QRadioButton(QString::fromUtf8(uebtext::WiederholenKomplett), m_wiederholung);
    m_fehler = new QRadioButton(QString::fromUtf8(uebtext::WiederholenFehler), m_wiederholung);
    m_komplett->setChecked(true);
    auto *wiederholungSpalte = new QVBoxLayout(m_wiederholung);
    wiederholungSpalte->addWidget(m_komplett);
    wiederholungSpalte->addWidget(m_fehler);

    m_eingetragen = new QLabel(BestenlisteEingetragenText(), this);
    m_eingetragen->setObjectName(QStringLiteral("EingetragenLabel"));
    m_eingetragen->setWordWrap(true);
    // Hidden until Fuellen decides from the ranking state, like the entry button below.
    m_eingetragen->setVisible(false);

    m_wiederholen = new QPushButton(QString::fromUtf8(uebtext::Wiederholen), this);
    m_wiederholen->setDefault(true);
    m_lernansicht = new QPushButton(QString::fromUtf8(ergebnistext::ZurLernansicht), this);
    m_protokoll = new QPushButton(QString::fromUtf8(ergebnistext::Protokoll), this);
    m_bestenliste = new QPushButton(QString::fromUtf8(ergebnistext::Bestenliste), this);
    m_eintragen = new QPushButton(InBestenlisteEintragenText(), this);
    m_eintragen->setVisible(false);
    // Enter presses the button with the focus ("Übung wiederholen" when none has it)
    connect(m_wiederholen, &QPushButton::clicked, this, &QDialog::accept);
    // "Zur Lernansicht" rejects, so Wahl reports no repetition.
    connect(m_lernansicht, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_protokoll, &QPushButton::clicked, this, [this] {
        if (ProtokollZeigen)
            ProtokollZeigen();
    });
    connect(m_bestenliste, &QPushButton::clicked, this, [this] {
        if (BestenlisteZeigen)
            BestenlisteZeigen();
    });
    connect(m_eintragen, &QPushButton::clicked, this, &TUebFertigForm::EintragenClick);

    auto *nebenKnoepfe = new QHBoxLayout;
    nebenKnoepfe->addWidget(m_protokoll);
    nebenKnoepfe->addWidget(m_bestenliste);
    nebenKnoepfe->addWidget(m_eintragen);
    nebenKnoepfe->addStretch(1);
    auto *hauptKnoepfe = new QHBoxLayout;
    hauptKnoepfe->addStretch(1);
    hauptKnoepfe->addWidget(m_wiederholen);
    hauptKnoepfe->addWidget(m_lernansicht);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(m_wiederholung);
    spalte->addWidget(m_eingetragen);
    spalte->addLayout(nebenKnoepfe);
    spalte->addLayout(hauptKnoepfe);
}

// The object name is the given name plus "Wert", e.g. "Richtig" gives "RichtigWert", which Wert
// later looks up.
QLabel *TUebFertigForm::wertLabel(const char *name)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name) + QStringLiteral("Wert"));
    return l;
}

QLabel *TUebFertigForm::Wert(const char *name) const
{
    // findChild returns null when no child has this name, so callers must pass a name created in
    // the constructor.
    return findChild<QLabel *>(QString::fromLatin1(name) + QStringLiteral("Wert"));
}

void TUebFertigForm::Fuellen(const ErgebnisAnzeige &a, bool wiederholungMoeglich,
                             const BestenlisteAmEnde &bestenliste)
{
    Wert("Richtig")->setText(a.Richtig);
    Wert("Falsch")->setText(a.Falsch);
    Wert("Quote")->setText(a.Quote);
    Wert("Leistung")->setText(a.Leistung);
    m_zeitBeschriftung->setText(a.ZeitBeschriftung);
    Wert("Zeit")->setText(a.Zeit);
    Wert("Offen")->setText(a.Offen);
    Wert("NotenWort")->setText(a.NotenWort);
    m_notenLabel->setText(a.NotenLabel);
    Wert("Note")->setText(a.Note);
    // The image is drawn anew on each call, on the window's background colour, from the scale and
    // the total performance.
    m_skalenbild->setPixmap(QPixmap::fromImage(
        NotenskalaBild(a.Skala, a.Gesamtleistung, kSkalenbildGroesse, palette().color(QPalette::Window))));
    // The whole repetition is selected again each time, whatever was chosen in the previous run.
    m_komplett->setChecked(true);
    m_fehler->setEnabled(wiederholungMoeglich);
    // When repetition is not possible both the group and the "Fehler" button are disabled; Wahl
    // checks isEnabled, so it never reports wiedFehler then.
    m_wiederholung->setEnabled(wiederholungMoeglich);
    m_eingetragen->setVisible(bestenliste.Eingetragen);
    // E.g. Anbieten true and Eingetragen false shows the button and hides the note; once entered,
    // only the note shows.
    m_eintragen->setVisible(bestenliste.Anbieten && !bestenliste.Eingetragen);
    // The focus starts on "Übung wiederholen", so Enter repeats unless the user moves the focus.
    m_wiederholen->setFocus();
    adjustSize();
}

ErgebnisWahl TUebFertigForm::Wahl() const
{
    ErgebnisWahl w;
    // Only the repeat button accepts; closing the window or "Zur Lernansicht" leaves the result
    // rejected and Wiederholen false.
    w.Wiederholen = result() == QDialog::Accepted;
    w.Wiederholung = m_fehler->isEnabled() && m_fehler->isChecked() ? wiedFehler : wiedKomplett;
    return w;
}

ErgebnisWahl TUebFertigForm::Zeigen(const Uebung &uebung, bool wiederholungMoeglich)
{
    Fuellen(ErgebnisAnzeigeErmitteln(uebung), wiederholungMoeglich,
            BestenlisteStand ? BestenlisteStand() : BestenlisteAmEnde{});
    DialogAusfuehren(*this, m_fahrer);
    return Wahl();
}

void TUebFertigForm::EintragenClick()
{
    // Nothing changes when no entry function is set or it reports failure; on success the button
    // hides and the note shows, so the entry cannot be repeated from this dialog.
    if (!InBestenlisteEintragen || !InBestenlisteEintragen())
        return;
    m_eintragen->setVisible(false);
    m_eingetragen->setVisible(true);
}

} // namespace kalumo
