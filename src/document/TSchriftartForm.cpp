/*
 * Lets the user pick the document's font from a list, with a preview drawn in that font.
 * SchriftartWaehlen first calls Fuellen with the current name, then runs the dialog modally. Only
 * an accepted dialog with a chosen entry writes the name back. Every change of the list's index
 * redraws the preview through vorschauZeigen.
 */
#include "document/TSchriftartForm.h"

#include "platform/QtDialogknoepfe.h"
#include "platform/QtSchriftwahl.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// Point size of the preview text.
constexpr int kVorschauPunkt = 18;

} // namespace

TSchriftartForm::TSchriftartForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dokument-Schriftart"));
    setObjectName(QStringLiteral("SchriftartForm"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Schriftart für Dokumentendarstellung "), this);
    const Schriftwahl wahl = SchriftwahlBauen(gruppe, 1);
    m_liste = wahl.Liste;
    m_vorschau = wahl.Vorschau;
    auto *hinweis = new QLabel(QStringLiteral("Die gewählte Schriftart wird im Dokument gespeichert und beim Öffnen des "
                                              "Dokuments wieder eingestellt."),
                               gruppe);
    hinweis->setWordWrap(true);
    wahl.Raster->addWidget(hinweis, 2, 0, 1, 2);
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this] { vorschauZeigen(); });

    QPushButton *abbrechen = nullptr;
    // m_ok is obtained through this call; only OK is wired to accept here.
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
}

void TSchriftartForm::Fuellen(const QString &schriftart)
{
    SchriftWaehlen(m_liste, schriftart);
    vorschauZeigen();
    m_ok->setFocus();
}

QString TSchriftartForm::Auswahl() const
{
    // Index -1 means no entry is chosen, which yields an empty string that callers treat as no
    // choice.
    return m_liste->currentIndex() < 0 ? QString() : m_liste->currentText();
}

void TSchriftartForm::vorschauZeigen()
{
    const QString name = Auswahl();
    // With no choice the preview uses the dialog's own font family and shows empty text.
    QFont schrift(name.isEmpty() ? font().family() : name, kVorschauPunkt);
    m_vorschau->setFont(schrift);
    m_vorschau->setText(name);
}

bool TSchriftartForm::SchriftartWaehlen(QString &schriftart)
{
    // Filling before exec puts the current font in the list and the focus on OK.
    Fuellen(schriftart);
    // On cancel or with nothing chosen, schriftart keeps its value.
    if (exec() != QDialog::Accepted || Auswahl().isEmpty())
        return false;
    schriftart = Auswahl();
    return true;
}

} // namespace kalumo
