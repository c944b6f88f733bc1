#pragma once
// The cloze editor "Lückentext bearbeiten" for all five subtypes: the text
// field Memo1 (plain cloze, C-test and the two wrong-word subtypes) or the
// 16 × 12 cell table with its options and the image settings panel
// (subtype 1, caption "Tabellarische Text-/Bild- / Bild-Text-Zuordnung");
// the gap buttons, clipboard and file buttons, the two generators, the
// wrong words, "Mindestlückengröße:", the colours, "Schriftart..." and
// "Ränder...". It works on a copy of the document: Fuellen loads it,
// Ergebnis gives the document with the edited header fields. Closing other
// than by "OK" asks before discarding; No keeps the editor open.

#include "authoring/Lueckengeneratoren.h"
#include "authoring/Zellentabelle.h"
#include "document/DokumentModell.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace kalumo {

class Dateidialoge;
class Farbwahl;
class Meldungen;
class TAutoCTestForm;
class TAutoLueckeForm;
class TBildeinstellungen;
class TLueckFalschwoerterForm;
class TRaenderForm;
class TSchriftartForm;
class TZellentabelle;

inline constexpr int kMinLueckeMin = 3, kMinLueckeMax = 30;

class TLueckEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLueckEditForm(Meldungen &meldungen, QWidget *parent = nullptr);
    ~TLueckEditForm() override;

    void MeldungenSetzen(Meldungen &m);
    void DateidialogeSetzen(Dateidialoge *d);
    void FarbwahlSetzen(Farbwahl *f) { m_farbwahl = f; }
    // The document font and margins dialogs of the main window.
    // (their buttons stay disabled while none is given)
    void SchriftartFormSetzen(TSchriftartForm *f);
    void RaenderFormSetzen(TRaenderForm *f);
    // "Bildergalerie..." calls this; the button stays disabled while none is given.
    void GalerieSetzen(std::function<void()> galerie);

    // Loads the cloze fields of the document (its subtype decides what is
    // shown) and the document font.
    void Fuellen(const Dokument &dok, const QString &schriftart);
    // Switches the subtype (LueckTextArt): caption and visible parts.
    void UnterTypSetzen(int unterTyp);
    int UnterTyp() const;
    // The document with the edited fields (closes the image panel first).
    Dokument Ergebnis();
    QString Schriftart() const { return m_schriftart; }

    // The buttons.
    void LueckeSetzenClick();
    void MarkierteEntfernenClick();
    void AlleEntfernenClick();
    void AllesLoeschenClick();
    void AusZwischenablageClick();
    void InZwischenablageClick();
    void AusDateiClick();
    void AutoLueckeClick();
    void AutoCTestClick();
    void FalschwoerterClick();
    void SchriftartClick();
    void RaenderClick();

    // The generators over the text field or every cell (nurMarkiert: the
    // selection; in the table the word pattern the current cell's, the
    // C-test every cell's own).
    void WortmusterAnwenden(const WortmusterOptionen &o, bool nurMarkiert);
    void CTestAnwenden(const CTestOptionen &o, bool nurMarkiert);

    // The current text field: Memo1, or the cell field that last had the focus.
    QPlainTextEdit *AktuellesFeld() const;

    QComboBox *LueckTextArt() const { return m_art; }
    QLabel *Anleitung() const { return m_anleitung; }
    QPlainTextEdit *Memo1() const { return m_memo; }
    QComboBox *MinLueckeCombo() const { return m_minLuecke; }
    QPushButton *TextColKnopf() const { return m_textCol; }
    QPushButton *LueckentextColKnopf() const { return m_lueckCol; }
    QSpinBox *ZeilenBox() const { return m_zeilen; }
    QSpinBox *SpaltenBox() const { return m_spalten; }
    QCheckBox *LinieCheck() const { return m_linie; }
    QPushButton *LinienfarbeKnopf() const { return m_linienfarbe; }
    QPushButton *GalerieKnopf() const { return m_galerie; }
    QWidget *TabellenTeil() const { return m_tabellenTeil; }
    TZellentabelle *Tabelle() const { return m_tabelle; }
    Zellentabelle &TabellenModell() { return m_modell; }
    TBildeinstellungen *Bildpanel() const { return m_bildpanel; }
    QPushButton *Knopf(const QString &objektname) const;
    TAutoLueckeForm *AutoLueckeForm() const { return m_autoLuecke; }
    TAutoCTestForm *AutoCTestForm() const { return m_autoCTest; }
    TLueckFalschwoerterForm *FalschwoerterForm() const { return m_falschwoerter; }
    const std::array<double, 4> &Raender() const { return m_dok.Kopf.EinrueckRand; }

public slots:
    void reject() override;

private:
    void farbeWaehlen(Farbwert &farbe, QPushButton *knopf, const QString &titel);
    void tabelleGroesse();

    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge = nullptr;
    Farbwahl *m_farbwahl = nullptr;
    std::unique_ptr<Farbwahl> m_eigeneFarbwahl;
    TSchriftartForm *m_schriftForm = nullptr;
    TRaenderForm *m_raenderForm = nullptr;
    std::function<void()> m_galerieAufruf;
    Dokument m_dok;
    QString m_schriftart;
    QString m_falschwoerterText;
    Zellentabelle m_modell;

    QComboBox *m_art = nullptr;
    QLabel *m_anleitung = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QWidget *m_tabellenTeil = nullptr;
    TZellentabelle *m_tabelle = nullptr;
    TBildeinstellungen *m_bildpanel = nullptr;
    QSpinBox *m_zeilen = nullptr;
    QSpinBox *m_spalten = nullptr;
    QCheckBox *m_linie = nullptr;
    QPushButton *m_linienfarbe = nullptr;
    QPushButton *m_galerie = nullptr;
    QComboBox *m_minLuecke = nullptr;
    QPushButton *m_textCol = nullptr;
    QPushButton *m_lueckCol = nullptr;
    QPushButton *m_autoCTestKnopf = nullptr;
    QPushButton *m_schriftKnopf = nullptr;
    QPushButton *m_raenderKnopf = nullptr;
    QPushButton *m_falschKnopf = nullptr;
    TAutoLueckeForm *m_autoLuecke = nullptr;
    TAutoCTestForm *m_autoCTest = nullptr;
    TLueckFalschwoerterForm *m_falschwoerter = nullptr;
};

} // namespace kalumo
