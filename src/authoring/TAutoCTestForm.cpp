/*
 * Dialog that collects the options for setting C-test gaps automatically: the text range (all or
 * only the selection), a maximum gap count and the punctuation setting. Vorbereiten adapts it to
 * whether a selection exists, and after it closes, Optionen and NurMarkiert read the choices back.
 */
#include "authoring/TAutoCTestForm.h"

#include "authoring/TAutoLueckeForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

TAutoCTestForm::TAutoCTestForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoCTestForm"));
    setWindowTitle(QStringLiteral("Lücken für C-Test automatisch setzen"));
    auto *l = new QVBoxLayout(this);
    auto *regel = new QLabel(QStringLiteral(
        "Ab dem zweiten Satz wird bei jedem zweiten Wort (ab zwei Buchstaben) die hintere Worthälfte als Lücke "
        "definiert (bei ungerader Buchstabenanzahl ein Buchstabe mehr). "));
    regel->setObjectName(QStringLiteral("RegelLabel"));
    regel->setWordWrap(true);
    l->addWidget(regel);
    l->addWidget(TextbereichGruppe(m_gesamt, m_markiert));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Maximale Lückenanzahl:")));
    m_maximum = new QComboBox;
    m_maximum->setObjectName(QStringLiteral("MaximumCombo"));
    // Each entry stores its number as item data, which Optionen reads back, independent of the
    // shown text.
    for (int m : CTestMaxima())
        m_maximum->addItem(QString::number(m), m);
    // Selects the entry whose data equals the default maximum, not the entry at that position.
    m_maximum->setCurrentIndex(m_maximum->findData(kCTestMaximumVorgabe));
    zeile->addWidget(m_maximum);
    zeile->addStretch();
    l->addLayout(zeile);
    l->addWidget(SatzzeichenGruppe(m_nichtTeil, m_teil, m_satzzeichen));
    m_ok = OkAbbrechen(this, l);
    setMinimumWidth(520);
}

void TAutoCTestForm::Vorbereiten(bool auswahlVorhanden)
{
    m_markiert->setEnabled(auswahlVorhanden);
    // Without a selection the disabled "selected text" choice must not stay checked, so the whole
    // text is forced.
    if (!auswahlVorhanden)
        m_gesamt->setChecked(true);
}

CTestOptionen TAutoCTestForm::Optionen() const
{
    CTestOptionen o;
    o.Maximum = m_maximum->currentData().toInt();
    // The punctuation text is passed only while m_nichtTeil is checked; otherwise an empty string
    // is passed.
    o.Satzzeichen = m_nichtTeil->isChecked() ? m_satzzeichen->text() : QString();
    return o;
}

bool TAutoCTestForm::NurMarkiert() const
{
    // Requires both checked and enabled, so a disabled choice that is still checked never limits
    // the range.
    return m_markiert->isChecked() && m_markiert->isEnabled();
}

} // namespace kalumo
