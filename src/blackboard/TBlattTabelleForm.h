#pragma once
// The dialog "Blatt mit Tabelle" of "Tabelle frei...": rows and columns with
// "+" and "-", the line and background colours, and, behind the check box
// "&Freiraum um die Tabelle einstellen", the four margins in percent. The
// dialog keeps its values for the next use; the margins apply also while the
// box is off.

#include "blackboard/Blattlinien.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace kalumo {

class Farbwahl;

class TBlattTabelleForm : public QDialog
{
    Q_OBJECT
public:
    TBlattTabelleForm(Farbwahl &farbwahl, QWidget *parent = nullptr);

    // On OK the values, clamped (rows and columns 1..200, margins 0..100).
    bool Ausfuehren(BlattTabelleWerte &werte);
    BlattTabelleWerte Werte() const;

    QSpinBox *ZeilenFeld() const { return m_zeilen; }
    QSpinBox *SpaltenFeld() const { return m_spalten; }
    QPushButton *Knopf(const QString &name) const;
    QCheckBox *FreiraumCheck() const { return m_freiraum; }
    QGroupBox *RaenderGruppe() const { return m_raenderGruppe; }
    QSpinBox *RandFeld(int i) const { return m_raender[size_t(i)]; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    void farbeWaehlen(QRgb &farbe, QPushButton *knopf, const QString &titel);

    Farbwahl &m_farbwahl;
    QSpinBox *m_zeilen = nullptr;
    QSpinBox *m_spalten = nullptr;
    QPushButton *m_linieKnopf = nullptr;
    QPushButton *m_grundKnopf = nullptr;
    QCheckBox *m_freiraum = nullptr;
    QGroupBox *m_raenderGruppe = nullptr;
    std::array<QSpinBox *, 4> m_raender{};
    QPushButton *m_ok = nullptr;
    QRgb m_linie = kBlattLinienfarbe;
    QRgb m_grund = kBlattWeiss;
};

} // namespace kalumo
