/*
 * Builds the text-tool font dialog. SchriftwahlBauen supplies a font list with a preview, and this
 * dialog adds four size fields and a hint. Ausfuehren calls Fuellen to select the given font and
 * sizes and to refresh the preview. It then runs the dialog modally and writes back only on OK.
 * The preview follows every change of the list's index.
 */
#include "blackboard/TSchriftartTafelanschriebForm.h"

#include "platform/QtDialogknoepfe.h"
#include "platform/QtSchriftwahl.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalumo {

namespace {

constexpr int kVorschauPunkt = 18;
constexpr int kGroesseMax = 999;

} // namespace

TSchriftartTafelanschriebForm::TSchriftartTafelanschriebForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tafelanschrieb-Schriftart"));
    setObjectName(QStringLiteral("SchriftartTafelanschriebForm"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Schriftart für Tafelanschrieb "), this);
    const Schriftwahl wahl = SchriftwahlBauen(gruppe, 3);
    m_liste = wahl.Liste;
    m_vorschau = wahl.Vorschau;
    QGridLayout *raster = wahl.Raster;
    // The size fields fill rows 2 and 3 of the shared grid, two per row: sizes 1 and 2 in row 2,
    // sizes 3 and 4 in row 3. The &N in each label makes the digit its mnemonic.
    for (int i = 0; i < kTafelGroessen; ++i) {
        auto *feld = new QSpinBox(gruppe);
        feld->setObjectName(QStringLiteral("Groesse%1Edit").arg(i + 1));
        // Values outside 1..999 passed to Fuellen are clamped by the spin box.
        feld->setRange(1, kGroesseMax);
        auto *l = new QLabel(QStringLiteral("Größe &%1:").arg(i + 1), gruppe);
        l->setBuddy(feld);
        raster->addWidget(l, 2 + i / 2, (i % 2) * 2);
        raster->addWidget(feld, 2 + i / 2, (i % 2) * 2 + 1);
        m_groessen[size_t(i)] = feld;
    }
    auto *hinweis = new QLabel(QStringLiteral("Die vier hier definierten Schriftgrößen sind in der Werkzeugleiste im "
                                              "Bereich Werkzeugeinstellung / Größe abrufbar."),
                               gruppe);
    hinweis->setWordWrap(true);
    // The hint takes row 4 across all four columns.
    raster->addWidget(hinweis, 4, 0, 1, 4);
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this] { vorschauZeigen(); });

    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
}

void TSchriftartTafelanschriebForm::Fuellen(const QString &schriftart, const std::array<int, kTafelGroessen> &groessen)
{
    SchriftWaehlen(m_liste, schriftart);
    for (int i = 0; i < kTafelGroessen; ++i)
        m_groessen[size_t(i)]->setValue(groessen[size_t(i)]);
    // Called directly because currentIndexChanged is not emitted when the chosen font was already
    // the current item.
    vorschauZeigen();
    m_ok->setFocus();
}

QString TSchriftartTafelanschriebForm::Auswahl() const
{
    return m_liste->currentText();
}

void TSchriftartTafelanschriebForm::vorschauZeigen()
{
    const QString name = Auswahl();
    // An empty selection falls back to the dialog's own font family. The preview shows the font's
    // name at 18 points.
    QFont schrift(name.isEmpty() ? font().family() : name, kVorschauPunkt);
    m_vorschau->setFont(schrift);
    m_vorschau->setText(name);
}

bool TSchriftartTafelanschriebForm::Ausfuehren(QString &schriftart, std::array<int, kTafelGroessen> &groessen)
{
    Fuellen(schriftart, groessen);
    if (exec() != QDialog::Accepted)
        return false;
    // With nothing selected, the previous font name is kept.
    if (!Auswahl().isEmpty())
        schriftart = Auswahl();
    for (int i = 0; i < kTafelGroessen; ++i)
        groessen[size_t(i)] = m_groessen[size_t(i)]->value();
    return true;
}

} // namespace kalumo
