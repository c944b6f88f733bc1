/*
 * A modal dialog that edits a QPrinter's target printer, paper size and orientation. Laden copies
 * the printer's values into the widgets, and Uebernehmen writes the widget values back.
 * DruckereinrichtungZeigen runs the dialog on the system's printers and applies the values only
 * when the user confirms with OK. When no printer names are given, the printer list is disabled
 * and the printer's output format and name are left untouched.
 */
#include "platform/TDruckereinrichtungForm.h"

#include "platform/Drucker.h"
#include "platform/QtDialogknoepfe.h"
#include "platform/QtMeldungen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

// The only paper sizes offered, in list order. A4 is first and is therefore selected until Laden
// finds a match.
const QPageSize::PageSizeId kPapiere[] = {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter,
                                          QPageSize::Legal};

} // namespace

TDruckereinrichtungForm::TDruckereinrichtungForm(const QStringList &druckernamen, QWidget *parent)
    : QDialog(parent), m_namen(druckernamen)
{
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    setObjectName(QStringLiteral("DruckereinrichtungForm"));
    auto *spalte = new QVBoxLayout(this);

    auto *druckerGruppe = new QGroupBox(QStringLiteral(" Drucker "), this);
    auto *druckerForm = new QFormLayout(druckerGruppe);
    m_drucker = new QComboBox(druckerGruppe);
    m_drucker->setObjectName(QStringLiteral("DruckerCombo"));
    // With no printer installed, the list shows one placeholder entry and cannot be changed.
    if (m_namen.isEmpty()) {
        m_drucker->addItem(QString::fromUtf8(kKeinDrucker));
        m_drucker->setEnabled(false);
    } else {
        m_drucker->addItems(m_namen);
    }
    druckerForm->addRow(QStringLiteral("&Name:"), m_drucker);
    spalte->addWidget(druckerGruppe);

    auto *papierGruppe = new QGroupBox(QStringLiteral(" Papier "), this);
    auto *papierForm = new QFormLayout(papierGruppe);
    m_papier = new QComboBox(papierGruppe);
    m_papier->setObjectName(QStringLiteral("PapierCombo"));
    for (const QPageSize::PageSizeId id : kPapiere)
        m_papier->addItem(QPageSize::name(id), int(id));
    papierForm->addRow(QStringLiteral("&Format:"), m_papier);
    spalte->addWidget(papierGruppe);

    auto *lageGruppe = new QGroupBox(QStringLiteral(" Ausrichtung "), this);
    auto *lageSpalte = new QVBoxLayout(lageGruppe);
    m_hoch = new QRadioButton(QStringLiteral("&Hochformat"), lageGruppe);
    m_quer = new QRadioButton(QStringLiteral("&Querformat"), lageGruppe);
    m_hoch->setObjectName(QStringLiteral("HochformatRadio"));
    m_quer->setObjectName(QStringLiteral("QuerformatRadio"));
    m_hoch->setChecked(true);
    lageSpalte->addWidget(m_hoch);
    lageSpalte->addWidget(m_quer);
    spalte->addWidget(lageGruppe);

    spalte->addLayout(OkAbbrechenZeile(this, m_ok, m_abbrechen));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TDruckereinrichtungForm::Laden(const QPrinter &drucker)
{
    if (!m_namen.isEmpty()) {
        // the current printer, else the system's default one
        QString name = drucker.outputFormat() == QPrinter::NativeFormat ? drucker.printerName() : QString();
        if (!m_namen.contains(name))
            name = QPrinterInfo::defaultPrinterName();
        // indexOf returns -1 when the default printer is also missing from the list, and max then
        // selects the first printer.
        m_drucker->setCurrentIndex(std::max(0, int(m_namen.indexOf(name))));
    }
    const int papier = m_papier->findData(int(drucker.pageLayout().pageSize().id()));
    // A paper size outside kPapiere leaves the current selection unchanged.
    if (papier >= 0)
        m_papier->setCurrentIndex(papier);
    (drucker.pageLayout().orientation() == QPageLayout::Landscape ? m_quer : m_hoch)->setChecked(true);
}

void TDruckereinrichtungForm::Uebernehmen(QPrinter &drucker) const
{
    // The printer is only switched to native output and renamed when there are installed printers
    // to choose from.
    if (!m_namen.isEmpty()) {
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(m_namen.value(m_drucker->currentIndex()));
    }
    drucker.setPageSize(QPageSize(QPageSize::PageSizeId(m_papier->currentData().toInt())));
    drucker.setPageOrientation(m_quer->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool DruckereinrichtungZeigen(QPrinter &drucker, QWidget *eltern)
{
    // The names are read from the system on each call, so printers added since the last call
    // appear.
    TDruckereinrichtungForm dialog(QPrinterInfo::availablePrinterNames(), DialogEltern(eltern));
    dialog.Laden(drucker);
    // On Cancel the QPrinter keeps all its previous settings.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Uebernehmen(drucker);
    return true;
}

} // namespace kalumo
