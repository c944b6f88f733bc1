#pragma once
// The transformation dialog "Beschriftungen/Infopunkte transformieren":
// x' := FakX × x + OffsetX, y' := FakY × y + OffsetY in the editor's units
// 0..10000 of the page, for the card point and the line start of every
// object. Factors are shown with three decimals ("1,000"), offsets as whole
// units. The main window applies the result (Sitzung::ObjekteTransformieren).

#include "authoring/Objektaenderungen.h"

#include <QDialog>

class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace kalumo {

class TObjtransForm : public QDialog
{
    Q_OBJECT
public:
    explicit TObjtransForm(QWidget *parent = nullptr);

    // Every showing starts from the identity (1,000 and 0).
    void Zuruecksetzen();
    Transformation Werte() const;

    QDoubleSpinBox *FakXEdit() const { return m_fakX; }
    QDoubleSpinBox *FakYEdit() const { return m_fakY; }
    QSpinBox *OffsetXEdit() const { return m_offsetX; }
    QSpinBox *OffsetYEdit() const { return m_offsetY; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    QDoubleSpinBox *m_fakX = nullptr;
    QDoubleSpinBox *m_fakY = nullptr;
    QSpinBox *m_offsetX = nullptr;
    QSpinBox *m_offsetY = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo
