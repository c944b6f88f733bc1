#pragma once
// The image settings panel of a table cell, "Bild einfügen...":
// "Bildkennung (nur bei gleichen Abfrage-Bildern):", "Größe:", "Bildkärtchen
// anpassen" "(Übung)", for picture links "Verknüpfte Datei:" with
// "Durchsuchen...", "In relativen Pfad umwandeln" and "Auch in der Übung
// verfügbar"; the buttons "aus Zwisch.abl.", "aus Datei...", "In Zw.abl.
// kopieren", "Bild löschen" and "Schließen". The panel works on one cell of
// a Zellentabelle model: Oeffnen shows that cell's values, Schliessen (also
// when another cell is opened) stores them back into the cell.

#include "authoring/Bildeinstellungen.h"
#include "authoring/Zellentabelle.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalumo {

class Dateidialoge;
class Meldungen;

class TBildeinstellungen : public QGroupBox
{
    Q_OBJECT
public:
    TBildeinstellungen(Zellentabelle &modell, Meldungen &meldungen, QWidget *parent = nullptr);

    void MeldungenSetzen(Meldungen &m) { m_meldungen = &m; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    // The document's file (for the relative path and the folder of the dialogs).
    void DokumentdateiSetzen(const QString &pfad) { m_dokumentdatei = pfad; }

    // Stores the open cell (if any), then shows this cell's values.
    void Oeffnen(int zeile, int spalte);
    // Stores the values into the open cell and hides the panel; nothing
    // when no cell is open.
    void Schliessen();
    // Hides the panel without storing ("Alles löschen" cleared the cells).
    void Verwerfen();
    bool Offen() const { return m_zeile >= 0; }
    int Zeile() const { return m_zeile; }
    int Spalte() const { return m_spalte; }

    // The values the controls hold now.
    Bildeinstellungen Werte() const;

    // The buttons' actions (also for tests).
    void AusZwischenablage();
    bool AusDatei();
    void InZwischenablage();
    void BildLoeschen();
    void Durchsuchen();
    void RelativerPfadClick();

    QLineEdit *KennungFeld() const { return m_kennung; }
    QComboBox *GroesseListe() const { return m_groesse; }
    QCheckBox *AnpassenCheck() const { return m_anpassen; }
    QLineEdit *LinkFeld() const { return m_link; }
    QCheckBox *InUebungCheck() const { return m_inUebung; }
    QPushButton *DurchsuchenKnopf() const { return m_durchsuchen; }
    QPushButton *RelativKnopf() const { return m_relativ; }
    QPushButton *SchliessenKnopf() const { return m_schliessen; }
    QLabel *Vorschau() const { return m_vorschau; }

signals:
    // The values were stored into this cell (Schliessen).
    void Gespeichert(int zeile, int spalte);

private:
    void vorschauZeigen();

    Zellentabelle &m_modell;
    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge = nullptr;
    QString m_dokumentdatei;
    int m_zeile = -1, m_spalte = -1;
    QImage m_bild;
    QLineEdit *m_kennung = nullptr;
    QComboBox *m_groesse = nullptr;
    QCheckBox *m_anpassen = nullptr;
    QWidget *m_linkTeil = nullptr;
    QLineEdit *m_link = nullptr;
    QCheckBox *m_inUebung = nullptr;
    QPushButton *m_durchsuchen = nullptr;
    QPushButton *m_relativ = nullptr;
    QPushButton *m_schliessen = nullptr;
    QLabel *m_vorschau = nullptr;
};

} // namespace kalumo
