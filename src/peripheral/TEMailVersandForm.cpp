/*
 * Builds the dialog that chooses how a document is sent by e-mail, and runs it. Ausfuehren first
 * enables each setup option only when VersandoptionMoeglich accepts it for the given folder, and
 * switches back to the document alone if a disabled option was checked. It then runs the dialog
 * through DialogAusfuehren with the installed Fahrer and maps the checked radio button to a
 * Versandoption. The three radio buttons share one group box, so Qt keeps exactly one of them
 * checked.
 */
#include "peripheral/TEMailVersandForm.h"

#include "platform/QtDialogknoepfe.h"
#include "platform/QtDialoglauf.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

TEMailVersandForm::TEMailVersandForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EMailVersandForm"));
    setWindowTitle(QStringLiteral("Dokument per E-Mail versenden"));
    auto *spalte = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral(" Versandoptionen "), this);
    auto *optionen = new QVBoxLayout(gruppe);
    m_nurDokument = new QRadioButton(QStringLiteral(" nur &Dokument versenden "), gruppe);
    m_exe = new QRadioButton(QStringLiteral(" Dokument und Kalumo-&Setup für Windows als exe-Datei versenden "), gruppe);
    m_zip = new QRadioButton(QStringLiteral(" Dokument und Kalumo-Setup für Windows als &zip-Datei versenden "), gruppe);
    m_nurDokument->setObjectName(QStringLiteral("NurDokumentRadio"));
    m_exe->setObjectName(QStringLiteral("SetupExeRadio"));
    m_zip->setObjectName(QStringLiteral("SetupZipRadio"));
    // Starting with the document alone, one option is checked from the first run on.
    m_nurDokument->setChecked(true);
    for (QRadioButton *r : {m_nurDokument, m_exe, m_zip})
        optionen->addWidget(r);
    auto *hinweis = new QLabel(QStringLiteral("(Um das Dokument öffnen zu können, benötigt der Empfänger das "
                                              "Programm Kalumo.)"),
                               gruppe);
    hinweis->setWordWrap(true);
    optionen->addSpacing(6);
    optionen->addWidget(hinweis);
    spalte->addWidget(gruppe);
    // OkAbbrechenZeile sets m_ok and m_abbrechen, which the next line and Ausfuehren use.
    spalte->addLayout(OkAbbrechenZeile(this, m_ok, m_abbrechen));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(420);
}

QRadioButton *TEMailVersandForm::Option(Versandoption o) const
{
    switch (o) {
    case Versandoption::NurDokument: return m_nurDokument;
    case Versandoption::MitSetupExe: return m_exe;
    case Versandoption::MitSetupZip: return m_zip;
    }
    // Reached only for a value outside the enum, so callers never get a null button.
    return m_nurDokument;
}

std::optional<Versandoption> TEMailVersandForm::Ausfuehren(const QString &setupOrdner)
{
    // only what can go out is offered: the setup files exist only where an administrator put them
    for (Versandoption o : {Versandoption::MitSetupExe, Versandoption::MitSetupZip}) {
        const bool moeglich = VersandoptionMoeglich(o, setupOrdner);
        Option(o)->setEnabled(moeglich);
        Option(o)->setToolTip(moeglich ? QString()
                                       : QStringLiteral("Das Kalumo-Setup für Windows liegt nicht im Setup-Ordner \"")
                                             + QDir::toNativeSeparators(setupOrdner) + QStringLiteral("\"."));
        // A choice kept from an earlier run survives only while it is still possible. Example: zip
        // was chosen last time, but the zip file is now gone, so the document alone is checked
        // instead.
        if (!moeglich && Option(o)->isChecked())
            m_nurDokument->setChecked(true);
    }
    m_ok->setFocus();
    // If the dialog ends without acceptance, the caller gets nothing and not the checked option.
    if (!DialogAusfuehren(*this, m_fahrer))
        return std::nullopt;
    // Only the check state at the end matters: exe, then zip, otherwise the document alone.
    if (m_exe->isChecked())
        return Versandoption::MitSetupExe;
    if (m_zip->isChecked())
        return Versandoption::MitSetupZip;
    return Versandoption::NurDokument;
}

} // namespace kalumo
