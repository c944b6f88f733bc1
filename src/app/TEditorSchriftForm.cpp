/*
 * Dialog for choosing the font of the editors' text fields: a font list and a preview come from
 * SchriftwahlBauen, and a size spin box and a bold check box go into row 2 of the same grid.
 * Ausfuehren loads the given EditorSchriftTyp into the controls, runs the dialog and writes Wahl()
 * back only when OK is chosen. Every change to the list, the size or the bold box redraws the
 * preview from Wahl().
 */
#include "app/TEditorSchriftForm.h"

#include "app/settings/Einstellungen.h"
#include "platform/QtDialogknoepfe.h"
#include "platform/QtDialoglauf.h"
#include "platform/QtSchriftwahl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

TEditorSchriftForm::TEditorSchriftForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor-Schriftart"));
    setObjectName(QStringLiteral("EditorSchriftForm"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Schrift der Textfelder in den Editoren "), this);
    const Schriftwahl wahl = SchriftwahlBauen(gruppe, 2);
    m_liste = wahl.Liste;
    m_vorschau = wahl.Vorschau;
    m_vorschau->setText(QStringLiteral("Die Blüte – ÄÖÜ äöüß 123"));
    m_vorschau->setWordWrap(true); // large sizes take a second line
    m_vorschau->setMinimumHeight(110);
    m_groesse = new QSpinBox(gruppe);
    m_groesse->setObjectName(QStringLiteral("GroesseEdit"));
    // The same bounds clamp the loaded size in Laden.
    m_groesse->setRange(kEditorSchriftMin, kEditorSchriftMax);
    m_groesse->setSuffix(QStringLiteral(" pt"));
    auto *groesse = new QLabel(QStringLiteral("&Größe:"), gruppe);
    groesse->setBuddy(m_groesse);
    m_fett = new QCheckBox(QStringLiteral("&Fett"), gruppe);
    m_fett->setObjectName(QStringLiteral("FettCheck"));
    wahl.Raster->addWidget(groesse, 2, 0);
    wahl.Raster->addWidget(m_groesse, 2, 1);
    wahl.Raster->addWidget(m_fett, 2, 2);
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this] { vorschauZeigen(); });
    connect(m_groesse, &QSpinBox::valueChanged, this, [this] { vorschauZeigen(); });
    connect(m_fett, &QCheckBox::toggled, this, [this] { vorschauZeigen(); });

    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, m_abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
}

void TEditorSchriftForm::Laden(const EditorSchriftTyp &schrift)
{
    SchriftWaehlen(m_liste, schrift.FontName);
    // A stored size above kEditorSchriftMax shows as kEditorSchriftMax, so accepting the dialog
    // writes the clamped size back.
    m_groesse->setValue(std::clamp(schrift.FontSize, kEditorSchriftMin, kEditorSchriftMax));
    m_fett->setChecked(schrift.FontFett);
    vorschauZeigen();
    // Focus goes to OK, so Enter accepts the loaded values unchanged.
    m_ok->setFocus();
}

EditorSchriftTyp TEditorSchriftForm::Wahl() const
{
    EditorSchriftTyp s;
    s.FontName = m_liste->currentText();
    s.FontSize = m_groesse->value();
    s.FontFett = m_fett->isChecked();
    return s;
}

void TEditorSchriftForm::vorschauZeigen()
{
    const EditorSchriftTyp s = Wahl();
    // An empty font name previews in the dialog's own font family, while Wahl keeps the name
    // empty.
    QFont f(s.FontName.isEmpty() ? font().family() : s.FontName, s.FontSize);
    f.setBold(s.FontFett);
    m_vorschau->setFont(f);
}

bool TEditorSchriftForm::Ausfuehren(EditorSchriftTyp &schrift)
{
    Laden(schrift);
    // When the dialog is cancelled, false is returned and schrift is left as it was.
    if (!DialogAusfuehren(*this, m_fahrer))
        return false;
    schrift = Wahl();
    return true;
}

} // namespace kalumo
