/*
 * Prints through one high-resolution QPrinter that QtDrucker owns and keeps across jobs, so
 * choices made in its dialogs carry over to the next job. Every job runs vorbereiten, then the
 * drawing, then nachher. vorbereiten applies the job's orientation, copies, title and full page
 * range and shows the print dialog; nachher puts back an orientation the job overrode. Drucken
 * draws through a painter in tenths of a millimetre, while SeitenDrucken lets the caller's
 * function drive the printer. DruckzielWaehlen sets up a separate printer that the caller owns.
 */
#include "platform/QtDrucker.h"

#include "platform/TDruckereinrichtungForm.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace kalumo {

// True only when the user accepted; the dialog writes its choices into drucker.
bool DruckdialogZeigen(QPrinter &drucker, QWidget *eltern)
{
    QPrintDialog dialog(&drucker, eltern);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    return dialog.exec() == QDialog::Accepted;
}

QtDrucker::QtDrucker(QWidget *eltern)
    : m_eltern(eltern), m_drucker(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_dialog(DruckdialogZeigen),
      m_seitendialog(DruckereinrichtungZeigen)
{
}

QtDrucker::~QtDrucker() = default;

bool QtDrucker::Vorhanden() const
{
    // a PDF file can always be printed to
    return true;
}

QString QtDrucker::Geraetename() const
{
    if (m_drucker->outputFormat() == QPrinter::PdfFormat) {
        // Qt prints into a PDF file when no printer is installed: until a
        // job's print dialog chose a file there is no target to name
        const QString datei = QFileInfo(m_drucker->outputFileName()).fileName();
        return datei.isEmpty() ? QString() : QStringLiteral("PDF-Datei ") + datei;
    }
    return m_drucker->printerName();
}

QString QtDrucker::Anschluss() const
{
    if (m_drucker->outputFormat() == QPrinter::PdfFormat)
        return {};
    // CUPS knows queues, not ports: the queue's location stands in for it
    const QPrinterInfo info(*m_drucker);
    return info.isNull() ? QString() : info.location();
}

bool QtDrucker::Einrichten()
{
    // False when no page-setup function is set.
    return m_seitendialog && m_seitendialog(*m_drucker, m_eltern);
}

bool QtDrucker::Querformat() const
{
    return m_drucker->pageLayout().orientation() == QPageLayout::Landscape;
}

bool QtDrucker::vorbereiten(const Druckauftrag &auftrag)
{
    QPrinter &d = *m_drucker;
    d.setFullPage(false);
    if (auftrag.Querformat) {
        // The current orientation is saved only when the job forces one, so nachher restores only
        // what this job changed.
        m_eingerichtet = int(d.pageLayout().orientation());
        d.setPageOrientation(*auftrag.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    // Example: 0 copies becomes 1, and 5000 becomes 999.
    d.setCopyCount(std::clamp(auftrag.Kopien, 1, 999));
    d.setDocName(auftrag.Titel);
    // From 0 to 0 means all pages, so a range chosen in an earlier job's dialog is cleared.
    d.setFromTo(0, 0);
    return m_dialog && m_dialog(d, m_eltern);
}

void QtDrucker::nachher()
{
    // a job that forced its orientation leaves the page setup as it was
    if (m_eingerichtet)
        m_drucker->setPageOrientation(QPageLayout::Orientation(*m_eingerichtet));
    m_eingerichtet.reset();
}

Druckausgang QtDrucker::Drucken(const Druckauftrag &auftrag, const Zeichnen &zeichnen, QString &fehler)
{
    // nachher runs on cancel too, so a forced orientation never stays behind.
    if (!vorbereiten(auftrag)) {
        nachher();
        return Druckausgang::Abgebrochen;
    }
    QPrinter &d = *m_drucker;
    QPainter p;
    if (!p.begin(&d)) {
        nachher();
        fehler = QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.");
        return Druckausgang::Fehlgeschlagen;
    }
    // 0.1 mm per unit
    const double proZehntel = d.resolution() / 254.0;
    const QRectF papier = d.paperRect(QPrinter::Millimeter);
    const QRectF bereich = d.pageRect(QPrinter::Millimeter);
    // The offset of the printable area from the paper's corner, in tenths of a millimetre: a 4.2
    // mm margin gives 42.
    const QPointF versatz((bereich.left() - papier.left()) * 10.0, (bereich.top() - papier.top()) * 10.0);
    // a PDF file has no copy count of its own: one page per copy
    const int kopien = d.supportsMultipleCopies() ? 1 : std::max(1, d.copyCount());
    for (int i = 0; i < kopien; ++i) {
        if (i > 0)
            d.newPage();
        // Without save and restore, the scale would compound, and the second copy would be drawn
        // at the square of the factor.
        p.save();
        p.scale(proZehntel, proZehntel);
        zeichnen(p, versatz);
        p.restore();
    }
    // end can succeed while the printer state still reports an error or an abort, so both are
    // checked.
    const bool ok = p.end() && d.printerState() != QPrinter::Error && d.printerState() != QPrinter::Aborted;
    nachher();
    if (!ok) {
        fehler = QString::fromUtf8(kDruckFehlgeschlagen);
        return Druckausgang::Fehlgeschlagen;
    }
    return Druckausgang::Gedruckt;
}

Druckausgang QtDrucker::SeitenDrucken(const Druckauftrag &auftrag, const Seiten &seiten, QString &fehler)
{
    if (!vorbereiten(auftrag)) {
        nachher();
        return Druckausgang::Abgebrochen;
    }
    // The caller's function returns false to report that its own printing failed.
    const bool ok = seiten(*m_drucker) && m_drucker->printerState() != QPrinter::Error
                    && m_drucker->printerState() != QPrinter::Aborted;
    nachher();
    if (!ok) {
        fehler = QString::fromUtf8(kDruckFehlgeschlagen);
        return Druckausgang::Fehlgeschlagen;
    }
    return Druckausgang::Gedruckt;
}

// Returns null when the dialog is cancelled; the printer's settings do not touch QtDrucker's
// printer.
std::unique_ptr<QPagedPaintDevice> DruckzielWaehlen(QWidget *eltern, const QString &auftrag)
{
    auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    drucker->setDocName(auftrag);
    if (!DruckdialogZeigen(*drucker, eltern))
        return nullptr;
    return drucker;
}

} // namespace kalumo
