#pragma once
// The cell table of the table editors: Zeilen() × Spalten() cells of equal
// width in a scroll box, each with its kind list, its text field and, for
// kinds with a picture, the image area and "Bild..." ("B." when the button
// is narrower than 26 pixels). The rest of the 16 × 12 cells are hidden and
// keep their content. The controls work on a Zellentabelle model: every
// edit goes into it at once; after a change of the model from outside
// (generators, "Alles löschen") AusModellLaden() shows it again.

#include "authoring/Zellentabelle.h"

#include <QScrollArea>

#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kalumo {

class TZellentabelle : public QScrollArea
{
    Q_OBJECT
public:
    explicit TZellentabelle(Zellentabelle &modell, QWidget *parent = nullptr);

    Zellentabelle &Modell() { return m_modell; }

    // Rows and columns shown (clamped by the model); lays the cells out.
    void GroesseSetzen(int zeilen, int spalten);
    // All controls from the model (texts, kinds, pictures).
    void AusModellLaden();
    // One cell's picture area from the model.
    void BildZeigen(int zeile, int spalte);

    // The controls of a cell.
    QComboBox *Artwahl(int zeile, int spalte) const { return zelle(zeile, spalte).Art; }
    QPlainTextEdit *Textfeld(int zeile, int spalte) const { return zelle(zeile, spalte).Text; }
    QPushButton *BildKnopf(int zeile, int spalte) const { return zelle(zeile, spalte).Knopf; }
    QLabel *Bildflaeche(int zeile, int spalte) const { return zelle(zeile, spalte).Bild; }
    QWidget *Zellrahmen(int zeile, int spalte) const { return zelle(zeile, spalte).Rahmen; }

    // The text field that last had the focus (the first cell at the start)
    // and its cell.
    QPlainTextEdit *AktuellesFeld() const { return Textfeld(m_aktZeile, m_aktSpalte); }
    int AktuelleZeile() const { return m_aktZeile; }
    int AktuelleSpalte() const { return m_aktSpalte; }
    void AktuelleZelleSetzen(int zeile, int spalte);

    // Cell text in the control: LF; in the model: CR LF.
    static QString AlsFeldtext(const QString &gespeichert);
    static QString AlsGespeichert(const QString &feldtext);

signals:
    // "Bild..." of a cell was clicked.
    void BildKnopfGeklickt(int zeile, int spalte);
    // The kind of a cell changed (by its list).
    void ArtGeaendert(int zeile, int spalte);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    struct Zellsteuerung
    {
        QWidget *Rahmen = nullptr;
        QComboBox *Art = nullptr;
        QPlainTextEdit *Text = nullptr;
        QLabel *Bild = nullptr;
        QPushButton *Knopf = nullptr;
    };
    const Zellsteuerung &zelle(int z, int s) const { return m_zellen[size_t(z)][size_t(s)]; }
    void anordnen();
    void zelleAnordnen(int z, int s, int breite, int hoehe);

    Zellentabelle &m_modell;
    QWidget *m_flaeche = nullptr;
    std::array<std::array<Zellsteuerung, kTabelleMaxSpalten>, kTabelleMaxZeilen> m_zellen{};
    int m_aktZeile = 0, m_aktSpalte = 0;
    bool m_laden = false;
};

} // namespace kalumo
