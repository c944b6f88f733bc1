/*
 * Builds the "Lücken automatisch setzen" dialog, plus three builders the generator dialogs share:
 * the " Satzzeichen " group, the " Anwenden auf Textbereich " group and the OK/Abbrechen row. Each
 * builder creates its widgets and hands the ones the caller must keep back through
 * reference-to-pointer parameters, so the caller's members are set once the call returns. The
 * constructor stacks the groups vertically. The caller runs Vorbereiten before each showing, then
 * reads Optionen and NurMarkiert after "OK". Every combo entry carries its number as item data,
 * and Optionen reads that data rather than the visible text.
 */
#include "authoring/TAutoLueckeForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

// Sets all three out-parameters before returning. The group box is not parented; it gets its
// parent when the caller adds it to a layout.
QGroupBox *SatzzeichenGruppe(QRadioButton *&nicht, QRadioButton *&teil, QLineEdit *&menge)
{
    auto *g = new QGroupBox(QStringLiteral(" Satzzeichen "));
    auto *l = new QVBoxLayout(g);
    auto *zeile = new QHBoxLayout;
    nicht = new QRadioButton(QStringLiteral(" nicht Bestandteil des Wortes bzw. der Lücke:"));
    nicht->setObjectName(QStringLiteral("NichtBestandteilRadio"));
    // Checked before the toggled connection below is made, so the edit simply keeps its default
    // enabled state. From then on it follows the radio.
    nicht->setChecked(true);
    // The edit starts with the default set from StandardSatzzeichen().
    menge = new QLineEdit(StandardSatzzeichen());
    menge->setObjectName(QStringLiteral("SatzzeichenEdit"));
    menge->setMaximumWidth(120);
    zeile->addWidget(nicht);
    zeile->addWidget(menge);
    zeile->addStretch();
    l->addLayout(zeile);
    teil = new QRadioButton(QStringLiteral(" Bestandteil des Wortes bzw. der Lücke"));
    teil->setObjectName(QStringLiteral("BestandteilRadio"));
    l->addWidget(teil);
    // The set can be edited only while " nicht Bestandteil..." is checked. Checking "
    // Bestandteil..." turns this radio off and so greys the edit out.
    QObject::connect(nicht, &QRadioButton::toggled, menge, &QLineEdit::setEnabled);
    return g;
}

// Both radios end up in the same group box, so Qt makes them mutually exclusive.
QGroupBox *TextbereichGruppe(QRadioButton *&gesamt, QRadioButton *&markiert)
{
    auto *g = new QGroupBox(QStringLiteral(" Anwenden auf Textbereich "));
    auto *l = new QHBoxLayout(g);
    gesamt = new QRadioButton(QStringLiteral(" gesamter Text "));
    gesamt->setObjectName(QStringLiteral("GesamtRadio"));
    // Starts on the whole text, so one range is always checked even when the other is later
    // disabled.
    gesamt->setChecked(true);
    markiert = new QRadioButton(QStringLiteral(" nur markierter Text "));
    markiert->setObjectName(QStringLiteral("MarkiertRadio"));
    l->addWidget(gesamt);
    l->addWidget(markiert);
    l->addStretch();
    return g;
}

// Adds the button row to the given layout rather than returning it, so it lands below whatever the
// caller added before.
QPushButton *OkAbbrechen(QDialog *d, QBoxLayout *layout)
{
    auto *zeile = new QHBoxLayout;
    zeile->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OkBtn"));
    // As the default button, OK is what Enter triggers.
    ok->setDefault(true);
    auto *ab = new QPushButton(QStringLiteral("Abbrechen"));
    ab->setObjectName(QStringLiteral("AbbrechenBtn"));
    zeile->addWidget(ok);
    zeile->addWidget(ab);
    layout->addLayout(zeile);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(ab, &QPushButton::clicked, d, &QDialog::reject);
    return ok;
}

TAutoLueckeForm::TAutoLueckeForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoLueckeForm"));
    setWindowTitle(QStringLiteral("Lücken automatisch setzen"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(TextbereichGruppe(m_gesamt, m_markiert));

    auto *woerter = new QGroupBox(QStringLiteral(" Wörter als Lücke definieren "));
    auto *wl = new QHBoxLayout(woerter);
    m_ab = new QComboBox;
    m_ab->setObjectName(QStringLiteral("AbWortCombo"));
    // The entry at index i holds kAbWortMin + i. Vorbereiten's index 0 is therefore kAbWortMin.
    for (int i = kAbWortMin; i <= kAbWortMax; ++i)
        m_ab->addItem(QString::number(i) + QLatin1Char('.'), i);
    m_periode = new QComboBox;
    m_periode->setObjectName(QStringLiteral("PeriodeWortCombo"));
    // The value 1 reads "jedes" and not "jedes 1.". The values from 1 to kPeriodeMax follow on
    // consecutively.
    m_periode->addItem(QStringLiteral("jedes"), 1);
    for (int i = 2; i <= kPeriodeMax; ++i)
        m_periode->addItem(QStringLiteral("jedes %1.").arg(i), i);
    // Value v sits at index v - 1; for example, value 3 is at index 2 and shows "jedes 3.".
    m_periode->setCurrentIndex(kPeriodeVorgabe - 1);
    wl->addWidget(new QLabel(QStringLiteral("Ab")));
    wl->addWidget(m_ab);
    wl->addWidget(new QLabel(QStringLiteral("Wort")));
    wl->addWidget(m_periode);
    wl->addWidget(new QLabel(QStringLiteral("weitere Wort bzw. Wortteil als Lücke definieren")));
    wl->addStretch();
    l->addWidget(woerter);

    auto *teil = new QGroupBox(QStringLiteral(" Wortteil als Lücke "));
    auto *tl = new QVBoxLayout(teil);
    m_ganz = new QRadioButton(QStringLiteral(" gesamtes Wort "));
    m_ganz->setObjectName(QStringLiteral("GanzRadio"));
    m_ganz->setChecked(true);
    tl->addWidget(m_ganz);
    // Builds one letter-count combo, used for both "nur erste" and "nur letzte", with
    // kTeilMin..kTeilMax and index kTeilVorgabe - 1 preselected.
    auto zahlen = [](const char *name) {
        auto *c = new QComboBox;
        c->setObjectName(QString::fromLatin1(name));
        for (int i = kTeilMin; i <= kTeilMax; ++i)
            c->addItem(QString::number(i), i);
        c->setCurrentIndex(kTeilVorgabe - 1);
        return c;
    };
    // r and c are references to the members, so each call fills m_erste/m_ersteN or
    // m_letzte/m_letzteN.
    auto zeile = [&](QRadioButton *&r, const char *rname, const QString &text, QComboBox *&c, const char *cname) {
        auto *h = new QHBoxLayout;
        r = new QRadioButton(text);
        r->setObjectName(QString::fromLatin1(rname));
        c = zahlen(cname);
        h->addWidget(r);
        h->addWidget(c);
        h->addWidget(new QLabel(QStringLiteral("Buchstaben")));
        h->addStretch();
        tl->addLayout(h);
        // choosing a number selects its option
        QRadioButton *radio = r;
        // The lambda keeps its own copy of the radio pointer. activated fires only on a user
        // choice, so setCurrentIndex in code never checks the radio.
        connect(c, &QComboBox::activated, radio, [radio] { radio->setChecked(true); });
    };
    zeile(m_erste, "ErsteRadio", QStringLiteral(" nur erste"), m_ersteN, "ErsteCombo");
    zeile(m_letzte, "LetzteRadio", QStringLiteral(" nur letzte"), m_letzteN, "LetzteCombo");
    l->addWidget(teil);

    l->addWidget(SatzzeichenGruppe(m_nichtTeil, m_teil, m_satzzeichen));
    // The dialog keeps the OK button so that OkKnopf can hand it out.
    m_ok = OkAbbrechen(this, l);
}

void TAutoLueckeForm::Vorbereiten(bool auswahlVorhanden)
{
    // Only "Ab" is reset; the other controls keep the last choices.
    m_ab->setCurrentIndex(0);
    m_markiert->setEnabled(auswahlVorhanden);
    // Without a selection, a checked but now disabled " nur markierter Text " would remain
    // checked, so the dialog switches to the whole text.
    if (!auswahlVorhanden)
        m_gesamt->setChecked(true);
}

// Fills WortmusterOptionen from the controls' item data. With " gesamtes Wort " checked, Teil and
// Buchstaben keep the struct's defaults.
WortmusterOptionen TAutoLueckeForm::Optionen() const
{
    WortmusterOptionen o;
    o.Ab = m_ab->currentData().toInt();
    o.Periode = m_periode->currentData().toInt();
    if (m_erste->isChecked()) {
        o.Teil = Wortteil::Erste;
        o.Buchstaben = m_ersteN->currentData().toInt();
    } else if (m_letzte->isChecked()) {
        o.Teil = Wortteil::Letzte;
        o.Buchstaben = m_letzteN->currentData().toInt();
    }
    // Choosing " Bestandteil..." yields an empty set, whatever the edit still contains.
    o.Satzzeichen = m_nichtTeil->isChecked() ? m_satzzeichen->text() : QString();
    return o;
}

bool TAutoLueckeForm::NurMarkiert() const
{
    // Also requires the radio to be enabled, so a checked but disabled radio still counts as the
    // whole text.
    return m_markiert->isChecked() && m_markiert->isEnabled();
}

} // namespace kalumo
