#pragma once
// "Kalumo-Update verfügbar": the notice that a newer version exists, the
// button "Weitere &Informationen..." and the check box that switches the
// check at start on and off (it takes the menu entry's state on opening and
// gives it back on closing).

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace kalumo {

class TUpdateVorhandenForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUpdateVorhandenForm(QWidget *parent = nullptr);

    std::function<void()> InformationenOeffnen;   // same as "&Update-Informationen"

    // Shows the dialog with the check state; returns the state on closing.
    bool Ausfuehren(bool pruefen);
    void Fuellen(bool pruefen);

    QCheckBox *PruefenCheck() const { return m_pruefen; }
    QPushButton *InformationenKnopf() const { return m_info; }
    QPushButton *SchliessenKnopf() const { return m_schliessen; }

private:
    QCheckBox *m_pruefen = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_schliessen = nullptr;
};

} // namespace kalumo
