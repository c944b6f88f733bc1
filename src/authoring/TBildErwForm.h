#pragma once
// The base image dialog "Basisbild - Größe, Ausrichtung, Deckkraft": size
// of the base image in percent of the page (1..150), its horizontal and
// vertical alignment (0..100), the page background, the image's opacity,
// whether the objects move with the image, and "&Seitenverhältnis...". It
// shows the values it is filled with and gives them back after "OK"; the
// main window applies them (Sitzung::BasisbildWerteSetzen).

#include "authoring/Objektaenderungen.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kalumo {

class Farbwahl;

class TBildErwForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBildErwForm(QWidget *parent = nullptr);

    // The colour dialog of "Hintergrund&farbe:" (tests answer with SkriptFarbwahl).
    void FarbwahlSetzen(Farbwahl *f) { m_farbwahl = f; }
    // "&Seitenverhältnis...": the main window shows the page ratio dialog
    // and applies it at once.
    std::function<void()> Seitenverhaeltnis;

    void Fuellen(const BasisbildAenderung &werte);
    // The values as the controls show them (size and alignments inside their ranges).
    BasisbildAenderung Werte() const;

    QSpinBox *GroesseEdit() const { return m_groesse; }
    QSlider *GroesseTrack() const { return m_groesseTrack; }
    QSpinBox *HorizontalEdit() const { return m_horizontal; }
    QSlider *HorizontalTrack() const { return m_horizontalTrack; }
    QSpinBox *VertikalEdit() const { return m_vertikal; }
    QSlider *VertikalTrack() const { return m_vertikalTrack; }
    QPushButton *FarbeKnopf() const { return m_farbe; }
    QComboBox *DeckkraftCombo() const { return m_deckkraft; }
    QCheckBox *TransformierenCheck() const { return m_transformieren; }
    QPushButton *SeitenverhaeltnisKnopf() const { return m_seitenverhaeltnis; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

    // "Hintergrund&farbe:" clicked: the colour dialog with the current colour.
    void FarbeClick();

private:
    void farbeZeigen();

    Farbwahl *m_farbwahl = nullptr;
    BasisbildAenderung m_werte;
    int m_deckkraftGefuellt = -1; // the list entry the stored opacity showed as
    QSpinBox *m_groesse = nullptr;
    QSlider *m_groesseTrack = nullptr;
    QSpinBox *m_horizontal = nullptr;
    QSlider *m_horizontalTrack = nullptr;
    QSpinBox *m_vertikal = nullptr;
    QSlider *m_vertikalTrack = nullptr;
    QPushButton *m_farbe = nullptr;
    QComboBox *m_deckkraft = nullptr;
    QCheckBox *m_transformieren = nullptr;
    QPushButton *m_seitenverhaeltnis = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo
