/*
 * Builds the join dialog: a bold status line over a hint, then a name field or a combo box of free
 * class-list names, then the Teilnehmen and Abbrechen buttons. Oeffnen stores the paths, resets
 * the status and starts a timer whose every tick runs Pruefen, which passes
 * NetzBeitrittsstatusPruefen's result to statusZeigen. statusZeigen is the one place that sets
 * m_status, the line's colour, whether Teilnehmen is enabled and which name control is visible.
 * Name reads whichever control m_status selects, and TeilnehmenClick refuses an empty name. done
 * stops the timer on every way out, so Ausfuehren returns a name only after accept.
 */
#include "network/TNetzUebungTnStartForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

TNetzUebungTnStartForm::TNetzUebungTnStartForm(Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("NetzUebungTnStartForm"));
    setWindowTitle(NetzBeitrittTitel());
    // The timer is only configured here and runs from Oeffnen until done, so a dialog that is
    // built but never opened polls nothing.
    m_poll.setInterval(kNetzBeitrittPollMs);
    connect(&m_poll, &QTimer::timeout, this, &TNetzUebungTnStartForm::Pruefen);

    auto *statusGruppe = new QGroupBox(QStringLiteral(" Status der Netzwerk-Übung "), this);
    m_statusZeile = new QLabel(statusGruppe);
    m_statusZeile->setObjectName(QStringLiteral("StatusLabel"));
    QFont fett = m_statusZeile->font();
    fett.setBold(true);
    m_statusZeile->setFont(fett);
    auto *statusHinweis = new QLabel(
        QStringLiteral("Die Netzwerk-Übung muss am Lehrer-PC mit \"Lehrersteuerung\" / \"Netzwerk-Übung "
                       "initiieren\" gestartet werden."),
        statusGruppe);
    statusHinweis->setWordWrap(true);
    auto *statusSpalte = new QVBoxLayout(statusGruppe);
    statusSpalte->addWidget(m_statusZeile);
    statusSpalte->addWidget(statusHinweis);

    auto *tnGruppe = new QGroupBox(QStringLiteral(" Übungsteilnehmer "), this);
    auto *nameText = new QLabel(QStringLiteral("&Name oder Rechnernummer:"), tnGruppe);
    m_name = new QLineEdit(tnGruppe);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(kNetzNameHoechstlaengeDialog);
    nameText->setBuddy(m_name);
    m_namenWahl = new QComboBox(tnGruppe);
    m_namenWahl->setObjectName(QStringLiteral("NamenWahl"));
    m_namenWahl->setAccessibleName(QStringLiteral("Name aus der Klassenliste"));
    // Hidden until a status with a class list arrives; statusZeigen then swaps it with the text
    // field.
    m_namenWahl->setVisible(false);
    auto *laenge = new QLabel(QStringLiteral("(max. 20 Zeichen)"), tnGruppe);
    auto *tnHinweis = new QLabel(QStringLiteral("Tragen Sie Ihren Namen oder die Nummer Ihres Rechners ein und "
                                                "wählen Sie \"Teilnehmen\", sobald oben eine Netzwerk-Übung "
                                                "angezeigt wird."),
                                 tnGruppe);
    tnHinweis->setWordWrap(true);
    auto *nameReihe = new QHBoxLayout;
    nameReihe->addWidget(nameText);
    nameReihe->addWidget(m_name, 1);
    nameReihe->addWidget(m_namenWahl, 1);
    nameReihe->addWidget(laenge);
    auto *tnSpalte = new QVBoxLayout(tnGruppe);
    tnSpalte->addLayout(nameReihe);
    tnSpalte->addWidget(tnHinweis);

    m_teilnehmen = new QPushButton(QStringLiteral("Teilnehmen"), this);
    // As the default button it makes Enter go through TeilnehmenClick and its empty-name check
    // instead of straight to accept.
    m_teilnehmen->setDefault(true);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(m_teilnehmen, &QPushButton::clicked, this, &TNetzUebungTnStartForm::TeilnehmenClick);
    // Abbrechen rejects directly; done still stops the poll.
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_teilnehmen);
    knoepfe->addWidget(m_abbrechen);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(statusGruppe);
    spalte->addWidget(tnGruppe);
    spalte->addLayout(knoepfe);
    setMinimumWidth(460);
    // The initial status is shown before any poll, so m_status and the Teilnehmen button start in
    // a defined state.
    statusZeigen(NetzBeitrittsstatusAnfang());
}

void TNetzUebungTnStartForm::statusZeigen(const NetzBeitrittsstatus &s)
{
    // Stored first because Name reads m_status to decide which control to read.
    m_status = s;
    m_statusZeile->setText(s.Text);
    QPalette p = m_statusZeile->palette();
    p.setColor(QPalette::WindowText, QColor(s.Farbe));
    m_statusZeile->setPalette(p);
    m_teilnehmen->setEnabled(s.Verfuegbar);
    // the class list's free names; the one chosen stays while it is free
    const bool liste = s.Verfuegbar && s.MitKlassenliste;
    m_name->setVisible(!liste);
    m_namenWahl->setVisible(liste);
    if (liste) {
        const QString gewaehlt = m_namenWahl->currentText();
        QStringList vorher;
        for (int i = 0; i < m_namenWahl->count(); ++i)
            vorher << m_namenWahl->itemText(i);
        // The item texts are compared with the new list, so an unchanged list (the usual case on a
        // tick) leaves the combo box and the pupil's current pick untouched.
        if (vorher != s.FreieNamen) {
            m_namenWahl->clear();
            m_namenWahl->addItems(s.FreieNamen);
            // A chosen name that is still free keeps its selection; indexOf gives -1 when it has
            // gone, and max turns that into 0, the first free name. Example: with "Ben" chosen
            // from [Anna, Ben, Cem], the list [Anna, Cem] selects Anna, while the list [Ben, Cem]
            // keeps Ben at index 0.
            m_namenWahl->setCurrentIndex(std::max(0, int(s.FreieNamen.indexOf(gewaehlt))));
        }
    }
}

void TNetzUebungTnStartForm::Oeffnen(const NetzPfade &p)
{
    m_pfade = p;
    statusZeigen(NetzBeitrittsstatusAnfang());
    m_name->setFocus();
    // The folder is checked once per opening; the warning does not prevent the poll from starting.
    if (!QFileInfo(p.Ordner).isDir())
        m_meldungen.Warnung(NetzKomOrdnerFehltText());
    m_poll.start();
}

void TNetzUebungTnStartForm::Pruefen()
{
    statusZeigen(NetzBeitrittsstatusPruefen(m_pfade));
}

QString TNetzUebungTnStartForm::Name() const
{
    // Uses the same condition statusZeigen uses to show the combo box, so Name reads the control
    // the pupil sees.
    if (m_status.Verfuegbar && m_status.MitKlassenliste)
        return m_namenWahl->currentText().trimmed();
    return m_name->text().trimmed();
}

void TNetzUebungTnStartForm::TeilnehmenClick()
{
    // The text is trimmed, so a name made only of spaces counts as empty.
    if (Name().isEmpty()) {
        m_meldungen.Information(NetzNameFehltText());
        m_name->setFocus();
        return;
    }
    accept();
}

void TNetzUebungTnStartForm::done(int r)
{
    // the poll ends with the dialog
    m_poll.stop();
    QDialog::done(r);
}

QString TNetzUebungTnStartForm::Ausfuehren(const NetzPfade &p)
{
    Oeffnen(p);
    // Name is read after exec returns, from the control chosen by the last poll's status; done has
    // already stopped the timer.
    return exec() == QDialog::Accepted ? Name() : QString();
}

} // namespace kalumo
