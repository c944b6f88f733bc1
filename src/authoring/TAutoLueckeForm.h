#pragma once
// "Lücken automatisch setzen": the options of the word-pattern generator.
// " Anwenden auf Textbereich ", " Wörter als Lücke definieren " ("Ab" …
// "Wort", every p-th "weitere Wort bzw. Wortteil als Lücke definieren"),
// " Wortteil als Lücke " and " Satzzeichen ". "Ab" starts at "1." each
// time the dialog opens; the other choices stay from the last time.

#include "authoring/Lueckengeneratoren.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalumo {

class TAutoLueckeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAutoLueckeForm(QWidget *parent = nullptr);

    // Prepares the dialog for a new showing: "Ab" back to "1.", " nur
    // markierter Text " only with a selection (else " gesamter Text ").
    void Vorbereiten(bool auswahlVorhanden);
    WortmusterOptionen Optionen() const;
    bool NurMarkiert() const;

    QRadioButton *GesamtRadio() const { return m_gesamt; }
    QRadioButton *MarkiertRadio() const { return m_markiert; }
    QComboBox *AbWortCombo() const { return m_ab; }
    QComboBox *PeriodeWortCombo() const { return m_periode; }
    QRadioButton *GanzRadio() const { return m_ganz; }
    QRadioButton *ErsteRadio() const { return m_erste; }
    QRadioButton *LetzteRadio() const { return m_letzte; }
    QComboBox *ErsteCombo() const { return m_ersteN; }
    QComboBox *LetzteCombo() const { return m_letzteN; }
    QRadioButton *NichtBestandteilRadio() const { return m_nichtTeil; }
    QRadioButton *BestandteilRadio() const { return m_teil; }
    QLineEdit *SatzzeichenEdit() const { return m_satzzeichen; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    QRadioButton *m_gesamt, *m_markiert, *m_ganz, *m_erste, *m_letzte, *m_nichtTeil, *m_teil;
    QComboBox *m_ab, *m_periode, *m_ersteN, *m_letzteN;
    QLineEdit *m_satzzeichen;
    QPushButton *m_ok;
};

// The group " Satzzeichen " both generator dialogs share: " nicht
// Bestandteil des Wortes bzw. der Lücke:" with the set, or " Bestandteil
// des Wortes bzw. der Lücke" (then no character is split off: the set is
// empty).
QGroupBox *SatzzeichenGruppe(QRadioButton *&nicht, QRadioButton *&teil, QLineEdit *&menge);
// " Anwenden auf Textbereich " of both dialogs.
QGroupBox *TextbereichGruppe(QRadioButton *&gesamt, QRadioButton *&markiert);
// OK and Abbrechen at the bottom right; returns OK.
QPushButton *OkAbbrechen(QDialog *d, QBoxLayout *layout);

} // namespace kalumo
