#pragma once
// "Dokument zur Internet-Tauschbörse hochladen" (and, in change mode,
// "Angaben zum Dokument ändern"): title, author, category, class levels and
// school types (several with Ctrl), description, the preview picture and
// the three confirmations that must all be checked before the button is
// enabled. OK reports what is missing, one line each, and stays open.

#include "exchange/Tauschboerse.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kalumo {

class TTauschboerseHochladenForm : public QDialog
{
    Q_OBJECT
public:
    TTauschboerseHochladenForm(Meldungen &meldungen, QWidget *parent = nullptr);

    // "Neue Kategorie erstellen..." (the selection dialog's, with the tree reloaded after it).
    std::function<void()> NeueKategorie;
    std::function<void()> AgbOeffnen;

    // Upload mode (aendern false) or change mode with the document's values.
    void Fuellen(const TauschKategorienBaum &baum, const QImage &vorschau, bool aendern, const TauschDokAngaben &werte,
                 bool agbLink);
    // Fills the tree anew and selects auswahl, or keeps the chosen category
    // when auswahl is not in the tree.
    void BaumSetzen(const TauschKategorienBaum &baum, int auswahl = kHauptkategorie);
    // The tree the dialog shows (for "Neue Kategorie erstellen...").
    const TauschKategorienBaum &Baum() const { return m_kategorien; }
    bool Aendern() const { return m_aendern; }
    bool Ausfuehren(const TauschKategorienBaum &baum, const QImage &vorschau, bool aendern,
                    const TauschDokAngaben &werte, bool agbLink);
    // The dialog's values: numbers comma-joined, category -1 when none.
    TauschDokAngaben Angaben() const;

    QLineEdit *TitelFeld() const { return m_titel; }
    QLineEdit *AutorFeld() const { return m_autor; }
    QTreeWidget *KategorienBaum() const { return m_baum; }
    QListWidget *KlassenListe() const { return m_klassen; }
    QListWidget *SchulartenListe() const { return m_schularten; }
    QPlainTextEdit *BeschreibungFeld() const { return m_beschreibung; }
    QLabel *VorschauBild() const { return m_vorschau; }
    QCheckBox *RechteCheck() const { return m_rechte; }
    QCheckBox *FreistellungCheck() const { return m_frei; }
    QCheckBox *AgbCheck() const { return m_agb; }
    QWidget *BestaetigungenGruppe() const { return m_hinweis; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *NeueKategorieKnopf() const { return m_neu; }

private:
    void freigeben();
    void okKlick();

    Meldungen &m_meldungen;
    int m_id = 0;
    bool m_aendern = false;
    TauschKategorienBaum m_kategorien;
    QWidget *m_hinweis = nullptr;
    QLineEdit *m_titel = nullptr, *m_autor = nullptr;
    QTreeWidget *m_baum = nullptr;
    QListWidget *m_klassen = nullptr, *m_schularten = nullptr;
    QPlainTextEdit *m_beschreibung = nullptr;
    QLabel *m_vorschau = nullptr, *m_agbLink = nullptr;
    QCheckBox *m_rechte = nullptr, *m_frei = nullptr, *m_agb = nullptr;
    QPushButton *m_ok = nullptr, *m_neu = nullptr;
};

// Fills a tree widget with the category tree (each item's data is the id)
// and selects auswahl when it is in the tree.
void KategorienbaumFuellen(QTreeWidget *baum, const TauschKategorienBaum &kategorien, int auswahl);
// The id of the selected category, or -1.
int GewaehlteKategorie(const QTreeWidget *baum);

} // namespace kalumo
