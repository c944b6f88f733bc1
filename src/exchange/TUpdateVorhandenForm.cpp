/*
 * Shows the update notice with an information button, the start-up check box and a default close
 * button. Ausfuehren sets the box from the caller's state, runs the dialog modally and returns the
 * box's state.
 */
#include "exchange/TUpdateVorhandenForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

TUpdateVorhandenForm::TUpdateVorhandenForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateVorhandenForm"));
    setWindowTitle(QStringLiteral("Kalumo-Update verfügbar"));
    auto *text = new QLabel(QStringLiteral("Von Kalumo ist eine aktuellere Programmversion verfügbar. "), this);
    text->setWordWrap(true);
    m_info = new QPushButton(QStringLiteral("Weitere &Informationen..."), this);
    m_info->setObjectName(QStringLiteral("InfoBtn"));
    // The dialog stays open after the information callback; with no callback set, the button does
    // nothing.
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (InformationenOeffnen)
            InformationenOeffnen();
    });
    m_pruefen = new QCheckBox(
        QStringLiteral("Bei Programmstart automatisch auf Updates prüfen (Internetverbindung erforderlich)"), this);
    m_pruefen->setObjectName(QStringLiteral("UpdateCheck"));
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    // As the default button, Enter closes the dialog.
    m_schliessen->setDefault(true);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto *infoZeile = new QHBoxLayout;
    infoZeile->addWidget(m_info);
    infoZeile->addStretch(1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(m_schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(infoZeile);
    layout->addSpacing(8);
    layout->addWidget(m_pruefen);
    layout->addLayout(unten);
}

void TUpdateVorhandenForm::Fuellen(bool pruefen)
{
    m_pruefen->setChecked(pruefen);
}

bool TUpdateVorhandenForm::Ausfuehren(bool pruefen)
{
    Fuellen(pruefen);
    // The exec result is ignored, so closing with Escape or the window button also returns the
    // edited check state.
    exec();
    return m_pruefen->isChecked();
}

} // namespace kalumo
