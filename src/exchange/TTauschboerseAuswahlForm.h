#pragma once
// "Internet-Tauschbörse für Kalumo-Dokumente": the category tree, the class
// level and school type filters, the documents of the chosen category and
// its subcategories, the details and preview of the chosen document, and,
// behind "Dokumente und Kategorien verwalten...", the buttons that change
// documents and categories. "Dokument herunterladen" ends the dialog with
// OK and the chosen document (AktDok). The category dialogs and the upload
// dialog belong to it; the main window uses its upload dialog too.

#include "exchange/Tauschboerse.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kalumo {

class TTauschboerseEditKategForm;
class TTauschboerseHochladenForm;
class TTauschboerseNeueKategForm;

class TTauschboerseAuswahlForm : public QDialog
{
    Q_OBJECT
public:
    TTauschboerseAuswahlForm(TauschClient &client, Meldungen &meldungen, QWidget *parent = nullptr);

    // The main window's save question before a download replaces the document.
    std::function<bool()> DokumentVerlassenErlaubt;
    std::function<void()> AgbOeffnen;
    bool AgbLink = false;

    // Short window, tree loaded, the selected category's documents shown;
    // how loading the tree ended.
    TauschStatus Oeffnen();
    // Oeffnen, then the dialog (none when the tree could not be loaded);
    // true when a document is to be downloaded.
    bool Ausfuehren();

    // The window's steps, as the controls call them.
    TauschStatus KategorienNeuLaden();
    void DokumenteNeuLaden();
    void DokumentWaehlen(int zeile);
    void Verwalten();
    void AngabenAendern();
    void DokumentLoeschenKlick();
    void KategorieBearbeiten();
    void NeueKategorie();
    void Herunterladen();

    const AktDokTyp &AktDok() const { return m_aktDok; }
    const TauschKategorienBaum &Baum() const { return m_baum; }
    bool Verwaltung() const { return m_verwaltung; }

    QTreeWidget *KategorienBaum() const { return m_kategorien; }
    QComboBox *KlassenFilter() const { return m_klasse; }
    QComboBox *SchulartFilter() const { return m_schulart; }
    QListWidget *DokumentListe() const { return m_dokumente; }
    QLabel *DokumenteLabel() const { return m_dokumenteLabel; }
    QPlainTextEdit *DetailsFeld() const { return m_details; }
    QLabel *GroesseLabel() const { return m_groesse; }
    QLabel *VorschauBild() const { return m_vorschau; }
    QPushButton *VerwaltenKnopf() const { return m_verwalten; }
    QPushButton *AendernKnopf() const { return m_aendern; }
    QPushButton *LoeschenKnopf() const { return m_loeschen; }
    QPushButton *KategBearbeitenKnopf() const { return m_kategBearbeiten; }
    QPushButton *NeueKategKnopf() const { return m_neueKateg; }
    QPushButton *HerunterladenKnopf() const { return m_herunterladen; }
    TTauschboerseHochladenForm *HochladenForm() const { return m_hochladenForm; }
    TTauschboerseNeueKategForm *NeueKategForm() const { return m_neueKategForm; }
    TTauschboerseEditKategForm *EditKategForm() const { return m_editKategForm; }

private:
    void detailsLeeren();
    void verwaltungZeigen(bool an);
    const TTauschboerseDokListeObj *gewaehltesDokument() const;

    TauschClient &m_client;
    Meldungen &m_meldungen;
    TauschKategorienBaum m_baum;
    std::vector<TTauschboerseDokListeObj> m_liste;
    AktDokTyp m_aktDok;
    bool m_hatDetails = false;
    QImage m_aktVorschau;
    bool m_verwaltung = false;

    QTreeWidget *m_kategorien = nullptr;
    QComboBox *m_klasse = nullptr, *m_schulart = nullptr;
    QListWidget *m_dokumente = nullptr;
    QLabel *m_dokumenteLabel = nullptr, *m_groesse = nullptr, *m_vorschau = nullptr;
    QPlainTextEdit *m_details = nullptr;
    QWidget *m_verwaltungsZeile = nullptr;
    QPushButton *m_verwalten = nullptr, *m_aendern = nullptr, *m_loeschen = nullptr, *m_kategBearbeiten = nullptr,
                *m_neueKateg = nullptr, *m_herunterladen = nullptr;
    TTauschboerseHochladenForm *m_hochladenForm = nullptr;
    TTauschboerseNeueKategForm *m_neueKategForm = nullptr;
    TTauschboerseEditKategForm *m_editKategForm = nullptr;
};

} // namespace kalumo
