#pragma once
// The dialog of the "frei..." entries of the sheet menu: the number of lines
// (or staves, squares, groups) and the line and background colours. Its
// caption names the sheet kind; the number starts as the kind's remembered
// one, the colours as last chosen for any kind.

#include "blackboard/Blattlinien.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace kalumo {

class Farbwahl;

class TBlattAnzahlForm : public QDialog
{
    Q_OBJECT
public:
    TBlattAnzahlForm(Farbwahl &farbwahl, QWidget *parent = nullptr);

    // Shows the dialog for the kind; on OK the number, clamped to the kind's
    // range, is remembered in vorgaben and given back with the colours.
    bool Ausfuehren(int art, BlattVorgaben &vorgaben, int &anzahl, QRgb &linie, QRgb &hintergrund);

    // Fills the controls for the kind (what Ausfuehren shows).
    void Fuellen(int art, const BlattVorgaben &vorgaben);
    QSpinBox *AnzahlFeld() const { return m_anzahl; }
    QPushButton *LinienfarbeKnopf() const { return m_linieKnopf; }
    QPushButton *HintergrundKnopf() const { return m_grundKnopf; }
    QPushButton *OkKnopf() const { return m_ok; }
    QRgb Linienfarbe() const { return m_linie; }
    QRgb Hintergrundfarbe() const { return m_grund; }

private:
    void farbeWaehlen(QRgb &farbe, QPushButton *knopf);
    void knopfFaerben(QPushButton *knopf, QRgb farbe);

    Farbwahl &m_farbwahl;
    QSpinBox *m_anzahl = nullptr;
    QPushButton *m_linieKnopf = nullptr;
    QPushButton *m_grundKnopf = nullptr;
    QPushButton *m_ok = nullptr;
    QRgb m_linie = kBlattLinienfarbe;
    QRgb m_grund = kBlattWeiss;
};

// The colour shown on a colour button: a swatch as its icon.
void FarbknopfZeigen(QPushButton *knopf, QRgb farbe);

} // namespace kalumo
