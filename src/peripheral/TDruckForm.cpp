/*
 * Builds and drives the modal print dialog that places a picture on paper in centimetres. Setzen
 * fills the four length fields, the ratio box and the copy count and stores the width-to-height
 * ratio r, and Lage, Verhaeltnis and Kopien read them back. While the ratio box is checked, an
 * edited width sets the height to width / r and an edited height sets the width to height * r.
 * Showing the dialog refreshes the printer line and applies the ratio once; "Drucken" hands the
 * values read at that moment to the job set with AuftragSetzen and closes the dialog only after a
 * successful print.
 */
#include "peripheral/TDruckForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kalumo {

TDruckForm::TDruckForm(const QString &titel, Drucker &drucker, Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_druckerDienst(drucker), m_meldungen(meldungen)
{
    setWindowTitle(titel);
    setModal(true);
    m_spalte = new QVBoxLayout(this);

    auto *lage = new QGroupBox(QStringLiteral(" Position und Größe "), this);
    auto *form = new QFormLayout(lage);
    // Each call adds one form row: a named line edit followed by a "cm" label, with the text label
    // as buddy so its & mnemonic moves the focus into the edit. The edit is returned so the caller
    // can keep it in a member.
    auto feld = [&](const QString &name, const QString &text) {
        auto *e = new QLineEdit(lage);
        e->setObjectName(name);
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(e);
        zeile->addWidget(new QLabel(QStringLiteral("cm"), lage));
        auto *l = new QLabel(text, lage);
        l->setBuddy(e);
        form->addRow(l, zeile);
        return e;
    };
    m_links = feld(QStringLiteral("LinksEdit"), QStringLiteral("&Linker Rand:"));
    m_oben = feld(QStringLiteral("ObenEdit"), QStringLiteral("&Oberer Rand:"));
    m_breite = feld(QStringLiteral("BreiteEdit"), QStringLiteral("&Breite:"));
    m_hoehe = feld(QStringLiteral("HoeheEdit"), QStringLiteral("&Höhe:"));
    m_verhaeltnis = new QCheckBox(QStringLiteral("Korrektes &Seitenverhältnis"), lage);
    form->addRow(m_verhaeltnis);
    m_kopien = new QSpinBox(lage);
    // Setzen clamps the incoming count to this same range, 1 to 999.
    m_kopien->setRange(1, 999);
    auto *kl = new QLabel(QStringLiteral("&Kopien:"), lage);
    kl->setBuddy(m_kopien);
    form->addRow(kl, m_kopien);
    m_spalte->addWidget(lage);

    auto *gruppe = new QGroupBox(QStringLiteral(" Drucker "), this);
    auto *zeile = new QHBoxLayout(gruppe);
    m_drucker = new QLabel(gruppe);
    m_drucker->setObjectName(QStringLiteral("DruckerLabel"));
    m_einrichten = new QPushButton(QStringLiteral("Einrichten..."), gruppe);
    zeile->addWidget(m_drucker, 1);
    zeile->addWidget(m_einrichten);
    m_spalte->addWidget(gruppe);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_druckenKnopf = new QPushButton(QStringLiteral("Drucken"), this);
    m_druckenKnopf->setDefault(true);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(m_druckenKnopf);
    knoepfe->addWidget(m_abbrechen);
    m_spalte->addStretch(1);
    m_spalte->addLayout(knoepfe);

    // textEdited fires only for the user's typing, not for setText, so the height written by
    // breiteGeaendert does not set off hoeheGeaendert in turn, and the reverse.
    connect(m_breite, &QLineEdit::textEdited, this, &TDruckForm::breiteGeaendert);
    connect(m_hoehe, &QLineEdit::textEdited, this, &TDruckForm::hoeheGeaendert);
    // Checking the box brings the height into line with the current width; unchecking it changes
    // no field.
    connect(m_verhaeltnis, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            breiteGeaendert();
    });
    // The printer line is rebuilt after setup because Einrichten may select another printer.
    connect(m_einrichten, &QPushButton::clicked, this, [this] {
        m_druckerDienst.Einrichten();
        m_drucker->setText(DruckerZeile(m_druckerDienst));
    });
    connect(m_druckenKnopf, &QPushButton::clicked, this, &TDruckForm::DruckenClick);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

QString TDruckForm::Zentimeter(double wert)
{
    // The German locale writes a decimal comma with one decimal, e.g. 2.2 gives "2,2" and 12 gives
    // "12,0".
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 1);
}

double TDruckForm::ZentimeterLesen(const QString &text, double ersatz)
{
    QString t = text.trimmed();
    // Both "2,5" and "2.5" therefore read as 2.5. Text that does not parse, a non-finite value, or
    // a value below 0 or above 1000 yields ersatz.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) && v >= 0 && v <= 1000 ? v : ersatz;
}

void TDruckForm::Setzen(const Drucklage &lage, bool verhaeltnis, int kopien, double r)
{
    // A non-finite or non-positive ratio falls back to 1, so breiteGeaendert never divides by zero
    // or by NaN.
    m_r = std::isfinite(r) && r > 0 ? r : 1.0;
    m_links->setText(Zentimeter(lage.Links));
    m_oben->setText(Zentimeter(lage.Oben));
    m_breite->setText(Zentimeter(lage.Breite));
    m_hoehe->setText(Zentimeter(lage.Hoehe));
    // The blocker stops the toggled handler while the box is set, so Setzen keeps the height it
    // was given instead of recomputing it from the width.
    const QSignalBlocker sperre(m_verhaeltnis);
    m_verhaeltnis->setChecked(verhaeltnis);
    m_kopien->setValue(std::clamp(kopien, 1, 999));
}

Drucklage TDruckForm::Lage() const
{
    Drucklage l;
    // A field that does not read as a length counts as 0 cm.
    l.Links = ZentimeterLesen(m_links->text(), 0);
    l.Oben = ZentimeterLesen(m_oben->text(), 0);
    l.Breite = ZentimeterLesen(m_breite->text(), 0);
    l.Hoehe = ZentimeterLesen(m_hoehe->text(), 0);
    return l;
}

bool TDruckForm::Verhaeltnis() const
{
    return m_verhaeltnis->isChecked();
}

int TDruckForm::Kopien() const
{
    return m_kopien->value();
}

void TDruckForm::breiteGeaendert()
{
    if (!m_verhaeltnis->isChecked())
        return;
    // -1 marks unreadable text, since any readable length is at least 0; the height is then left
    // as typed. Example: width "10,0" with r = 2 sets the height to "5,0".
    const double b = ZentimeterLesen(m_breite->text(), -1);
    if (b >= 0)
        m_hoehe->setText(Zentimeter(b / m_r));
}

void TDruckForm::hoeheGeaendert()
{
    if (!m_verhaeltnis->isChecked())
        return;
    const double h = ZentimeterLesen(m_hoehe->text(), -1);
    // Example: height "5,0" with r = 1.5 sets the width to "7,5".
    if (h >= 0)
        m_breite->setText(Zentimeter(h * m_r));
}

void TDruckForm::Aktivieren()
{
    m_drucker->setText(DruckerZeile(m_druckerDienst));
    // The width leads: with the box checked, the height is recomputed from it on every activation.
    breiteGeaendert();
    m_druckenKnopf->setFocus();
}

void TDruckForm::showEvent(QShowEvent *e)
{
    // Aktivieren runs after the base class has handled the show event, each time the dialog is
    // shown.
    QDialog::showEvent(e);
    Aktivieren();
}

void TDruckForm::DruckenClick()
{
    QString fehler;
    // Without a printer only the message appears, and the job is not run.
    if (!m_druckerDienst.Vorhanden()) {
        m_meldungen.Fehler(QString::fromUtf8(kKeinDruckerMeldung));
        return;
    }
    // Without a job set, the click counts as aborted and the dialog stays open.
    const Druckausgang ausgang = m_auftrag ? m_auftrag(Lage(), Kopien(), fehler) : Druckausgang::Abgebrochen;
    // the print dialog may have chosen another printer
    m_drucker->setText(DruckerZeile(m_druckerDienst));
    switch (ausgang) {
    case Druckausgang::Gedruckt: accept(); return;
    case Druckausgang::Abgebrochen: return;   // the values stay for another try
    case Druckausgang::Fehlgeschlagen:
        // The job's own message is preferred, and the standard message is used only when the job
        // left fehler empty.
        m_meldungen.Fehler(fehler.isEmpty() ? QString::fromUtf8(kDruckFehlgeschlagen) : fehler);
        return;
    }
}

} // namespace kalumo
