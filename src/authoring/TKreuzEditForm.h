#pragma once
// "Kreuzworträtsel bearbeiten": the 30 × 30 grid of a crossword with its
// marker colouring and keys, the two clue tables in tool windows of their
// own or as tabs beside the grid (" Beschreibungseingabe "), moving the
// grid, clearing grid and clues, the six colours, the document font and the
// margins. The rules live in Kreuzwortgitter.h; this window shows them.
//
// While one of its questions or the colour dialog is open, the clue tool
// windows leave the always-on-top layer, so that nothing hides the dialog.

#include "authoring/Kreuzwortgitter.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace kalumo {

class TRaenderForm;

class TKreuzEditForm : public QDialog
{
    Q_OBJECT
public:
    enum Eingabeart { eingabeFenster = 0, eingabeReiter = 1 }; // " Fenster ", " Reiter "

    TKreuzEditForm(Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent = nullptr);
    ~TKreuzEditForm() override;

    void MeldungenSetzen(Meldungen &m) { m_meldungen = &m; }
    void FarbwahlSetzen(Farbwahl &f) { m_farbwahl = &f; }
    // The margins dialog of the main window ("Ränder..." is disabled without one).
    void RaenderFormSetzen(TRaenderForm *form);
    // "Schriftart...": the document font dialog of the main window; the
    // button is disabled while this is empty.
    void SchriftartAendernSetzen(std::function<void()> f);

    // The editor for this document header, and what it holds now.
    void Fuellen(const HeaderDataTyp &kopf);
    KreuzEditorDaten Daten() const;

    // " Beschreibungseingabe ": tool windows or tabs, at once.
    void EingabeartSetzen(Eingabeart art);
    Eingabeart Eingabe() const { return m_eingabe; }

    // The buttons' actions.
    void Verschieben(KreuzRichtung richtung);
    void GitterLoeschenClick();
    void TexteLoeschenClick();
    void FarbeClick(KreuzFarbe farbe);
    void RaenderClick();
    void SchriftartClick();

    // The controls, for tests.
    QTabWidget *Reiter() const { return m_reiter; }
    QTableWidget *Gitter() const { return m_gitter; }
    QTableWidget *Tabelle(bool waagerecht) const { return waagerecht ? m_waagerecht : m_senkrecht; }
    QWidget *Werkzeugfenster(bool waagerecht) const { return waagerecht ? m_fensterW : m_fensterS; }
    QRadioButton *FensterKnopf() const { return m_fensterKnopf; }
    QRadioButton *ReiterKnopf() const { return m_reiterKnopf; }
    QPushButton *VerschiebenKnopf(KreuzRichtung r) const { return m_verschieben[size_t(r)]; }
    QPushButton *GitterLoeschenKnopf() const { return m_gitterLoeschen; }
    QPushButton *TexteLoeschenKnopf() const { return m_texteLoeschen; }
    QPushButton *FarbKnopf(KreuzFarbe f) const { return m_farbKnoepfe[size_t(f)]; }
    QPushButton *SchriftartKnopf() const { return m_schriftart; }
    QPushButton *RaenderKnopf() const { return m_raender; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }
    // Whether the clue tool windows are in the always-on-top layer now.
    bool WerkzeugfensterOben() const { return m_oben; }

    // Closing in any other way than "OK" asks first.
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    class Zuruecknahme;
    class Schutzmeldungen;
    class Schutzfarbwahl;

    QTableWidget *beschreibungstabelle(bool waagerecht);
    QWidget *werkzeugfenster(bool waagerecht, QTableWidget *tabelle);
    void gitterZeigen(const KreuzGitterTyp &gitter);
    void zelleFaerben(int zeile, int spalte);
    void alleFaerben();
    void farbKnopfZeigen(KreuzFarbe f);
    void werkzeugfensterZeigen(bool sichtbar);
    // beside the editor, or over its grid when the screen is too narrow
    void werkzeugfensterPlatzieren();
    void obenHalten(bool oben);
    void seiteGewechselt();

    Meldungen *m_meldungen;
    Farbwahl *m_farbwahl;
    TRaenderForm *m_raenderForm = nullptr;
    std::function<void()> m_schriftartAendern;
    KreuzEditorDaten m_daten; // colours and margins; grid and clues live in the tables
    Eingabeart m_eingabe = eingabeFenster;
    bool m_oben = true;
    int m_zuruecknahmen = 0;
    bool m_fuellen = false;

    QTabWidget *m_reiter = nullptr;
    QWidget *m_gitterSeite = nullptr;
    QTableWidget *m_gitter = nullptr;
    QTableWidget *m_waagerecht = nullptr;
    QTableWidget *m_senkrecht = nullptr;
    QWidget *m_fensterW = nullptr;
    QWidget *m_fensterS = nullptr;
    QRadioButton *m_fensterKnopf = nullptr;
    QRadioButton *m_reiterKnopf = nullptr;
    std::array<QPushButton *, 4> m_verschieben{};
    QPushButton *m_gitterLoeschen = nullptr;
    QPushButton *m_texteLoeschen = nullptr;
    std::array<QPushButton *, 6> m_farbKnoepfe{};
    QPushButton *m_schriftart = nullptr;
    QPushButton *m_raender = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo
