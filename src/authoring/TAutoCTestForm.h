#pragma once
// "Lücken für C-Test automatisch setzen": the rule text, " Anwenden auf
// Textbereich ", "Maximale Lückenanzahl:" (1..50, then 60..400 in steps of
// 10) and " Satzzeichen ".

#include "authoring/Lueckengeneratoren.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalumo {

class TAutoCTestForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAutoCTestForm(QWidget *parent = nullptr);

    // " nur markierter Text " only with a selection.
    void Vorbereiten(bool auswahlVorhanden);
    CTestOptionen Optionen() const;
    bool NurMarkiert() const;

    QRadioButton *GesamtRadio() const { return m_gesamt; }
    QRadioButton *MarkiertRadio() const { return m_markiert; }
    QComboBox *MaximumCombo() const { return m_maximum; }
    QRadioButton *NichtBestandteilRadio() const { return m_nichtTeil; }
    QRadioButton *BestandteilRadio() const { return m_teil; }
    QLineEdit *SatzzeichenEdit() const { return m_satzzeichen; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    QRadioButton *m_gesamt, *m_markiert, *m_nichtTeil, *m_teil;
    QComboBox *m_maximum;
    QLineEdit *m_satzzeichen;
    QPushButton *m_ok;
};

} // namespace kalumo
