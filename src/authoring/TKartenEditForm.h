#pragma once
// The common window of the cluster editor ("Cluster-Übung bearbeiten") and
// the cross-matching editor ("Über-Kreuz-Zuordnung bearbeiten"): the cell
// table of the table editors (TZellentabelle with its picture settings
// panel TBildeinstellungen) with the four kinds "Stat. Text",
// "Abfrage-Text", "Stat. Bild", "Abfrage-Bild", the two counts, the line and
// text colours, "Alles löschen", the document font and margins,
// "Bildergalerie..." and the discard question. The cluster editor adds the
// separator lines and the column backgrounds, the cross-matching editor
// the row rule; the rules live in Kartentabelle.h.

#include "authoring/Kartentabelle.h"
#include "authoring/Zellentabelle.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace kalumo {

class Dateidialoge;
class TBildeinstellungen;
class TRaenderForm;
class TZellentabelle;

class TKartenEditForm : public QDialog
{
    Q_OBJECT
public:
    // dokTyp: dokCluster or dokKreuzZuordnung.
    TKartenEditForm(int dokTyp, Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent = nullptr);
    ~TKartenEditForm() override;

    int DokTyp() const { return m_dokTyp; }
    void MeldungenSetzen(Meldungen &m);
    void FarbwahlSetzen(Farbwahl &f) { m_farbwahl = &f; }
    void DateidialogeSetzen(Dateidialoge *d);
    void RaenderFormSetzen(TRaenderForm *form);
    // "Schriftart..." and "Bildergalerie...": disabled while empty.
    void SchriftartAendernSetzen(std::function<void()> f);
    void BildergalerieSetzen(std::function<void()> f);

    // The editor for this document header (its file names the folder of
    // the picture dialogs), and what it holds now.
    void Fuellen(const HeaderDataTyp &kopf);
    KartenEditorDaten Daten() const;

    // The actions of the controls.
    void AllesLoeschenClick();
    void LinienfarbeClick();
    void TextfarbeClick();
    void RaenderClick();
    // Opens the picture settings of a cell (stores the open one first).
    void BildeinstellungenOeffnen(int zeile, int spalte);
    // The background panel of a column (cluster editor only).
    void SpaltenhintergrundOeffnen(int spalte);
    void SpaltenhintergrundSchliessen();
    void HintergrundfarbeClick();

    // The controls, for tests.
    TZellentabelle *Tabelle() const { return m_tabelle; }
    TBildeinstellungen *Bildpanel() const { return m_bildpanel; }
    QSpinBox *ZeilenFeld() const { return m_zeilen; }
    QSpinBox *SpaltenFeld() const { return m_spalten; }
    QCheckBox *LinienCheck() const { return m_linie; }
    QPushButton *LinienfarbeKnopf() const { return m_linienfarbe; }
    QPushButton *TextfarbeKnopf() const { return m_textfarbe; }
    QPushButton *AllesLoeschenKnopf() const { return m_allesLoeschen; }
    QPushButton *SchriftartKnopf() const { return m_schriftart; }
    QPushButton *RaenderKnopf() const { return m_raender; }
    QPushButton *BildergalerieKnopf() const { return m_galerie; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }
    QPushButton *SpaltenhintergrundKnopf(int spalte) const { return m_htgdKnoepfe[size_t(spalte)]; }
    QGroupBox *Hintergrundpanel() const { return m_htgdPanel; }
    QPushButton *HintergrundfarbeKnopf() const { return m_htgdFarbe; }
    QComboBox *DeckkraftListe() const { return m_htgdDeckkraft; }
    int OffeneSpalte() const { return m_htgdSpalte; }

    void accept() override;
    // Closing in any other way than "OK" asks first.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void groesseGeaendert();
    void artGeaendert(int zeile, int spalte);
    void farbKnopfZeigen(QPushButton *knopf, Farbwert farbe);
    bool farbeWaehlen(Farbwert &farbe, const QString &titel);
    void htgdKnoepfeAnordnen();
    void panelNebenZelle(QWidget *panel, QWidget *zelle);

    const int m_dokTyp;
    Meldungen *m_meldungen;
    Farbwahl *m_farbwahl;
    TRaenderForm *m_raenderForm = nullptr;
    std::function<void()> m_schriftartAendern;
    std::function<void()> m_bildergalerie;
    KartenEditorDaten m_daten; // counts, colours, backgrounds and margins; the cells live in m_modell
    Zellentabelle m_modell;
    bool m_fuellen = false;
    int m_htgdSpalte = -1;
    SpaltenHintergrund m_htgdWert;

    TZellentabelle *m_tabelle = nullptr;
    TBildeinstellungen *m_bildpanel = nullptr;
    QWidget *m_htgdLeiste = nullptr;
    std::array<QPushButton *, kTabelleMaxSpalten> m_htgdKnoepfe{};
    QGroupBox *m_htgdPanel = nullptr;
    QPushButton *m_htgdFarbe = nullptr;
    QComboBox *m_htgdDeckkraft = nullptr;
    QSpinBox *m_zeilen = nullptr;
    QSpinBox *m_spalten = nullptr;
    QCheckBox *m_linie = nullptr;
    QPushButton *m_linienfarbe = nullptr;
    QPushButton *m_textfarbe = nullptr;
    QPushButton *m_allesLoeschen = nullptr;
    QPushButton *m_schriftart = nullptr;
    QPushButton *m_raender = nullptr;
    QPushButton *m_galerie = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

// "Cluster-Übung bearbeiten".
class TKorbEditForm : public TKartenEditForm
{
public:
    TKorbEditForm(Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent = nullptr)
        : TKartenEditForm(dokCluster, meldungen, farbwahl, parent)
    {
    }
};

// "Über-Kreuz-Zuordnung bearbeiten".
class TKreuzverbindungEditForm : public TKartenEditForm
{
public:
    TKreuzverbindungEditForm(Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent = nullptr)
        : TKartenEditForm(dokKreuzZuordnung, meldungen, farbwahl, parent)
    {
    }
};

} // namespace kalumo
