#pragma once
// "Multiple-Choice-Fragen bearbeiten": the list of questions with new,
// duplicate, delete, up, down and clear; per question its text, text or
// picture answers, and the tabs of the optional picture, info point and
// link; the navigation-button colours, the text colour, "Schriftart...",
// "Ränder..." and "Bildergalerie...". The fields go into the selected
// question as they change (the answers are normalised when their field
// loses the focus); pictures are checked (Bildpruefung.h). Closing without
// "OK" asks before discarding. A test installs a Fahrer instead of the
// modal loop.

#include "authoring/Fragenmodell.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace kalumo {

class TMultipleChoiceEditForm : public QDialog
{
    Q_OBJECT
public:
    TMultipleChoiceEditForm(Meldungen &meldungen, Dateidialoge &dialoge, Farbwahl &farbwahl,
                            QWidget *parent = nullptr);

    void DiensteSetzen(Meldungen &m, Dateidialoge &d, Farbwahl &f)
    {
        m_meldungen = &m;
        m_dialoge = &d;
        m_farbwahl = &f;
    }

    // The questions of the document and its colours and margins; the
    // document's file for "In relativen Pfad umwandeln".
    void Fuellen(const Dokument &dok);
    const std::vector<MCFrage> &Fragen() const { return m_liste.Fragen(); }
    const EinzelfragenWerte &Kopfwerte() const { return m_kopf; }
    MCFragenliste &Liste() { return m_liste; }

    // Shows the editor; true when it was left with "OK".
    bool Bearbeiten();
    using Fahrer = std::function<void(TMultipleChoiceEditForm &)>;
    void FahrerSetzen(Fahrer f) { m_fahrer = std::move(f); }

    // "Schriftart...", "Ränder..." and "Bildergalerie..." (each disabled
    // while its hook is empty).
    std::function<void()> SchriftartWaehlen;
    std::function<bool(std::array<double, 4> &)> RaenderWaehlen;
    std::function<void()> GalerieZeigen;

    // The folder the open dialogs start in.
    QString Startordner;

    // The tabs of the optional parts.
    enum Reiter : int { reiterBild = 0, reiterInfopunkt = 1, reiterLink = 2 };

    QListWidget *FragenListe() const { return m_fragenListe; }
    QPlainTextEdit *FrageMemo() const { return m_frageMemo; }
    QPlainTextEdit *AntwortenMemo() const { return m_antwortenMemo; }
    QRadioButton *TextAntwortenRadio() const { return m_textRadio; }
    QRadioButton *BildAntwortenRadio() const { return m_bildRadio; }
    QStackedWidget *Antwortseiten() const { return m_antwortSeiten; }
    QListWidget *BildListe() const { return m_bildListe; }
    QRadioButton *ZutreffendRadio() const { return m_zutreffend; }
    QRadioButton *NichtZutreffendRadio() const { return m_nichtZutreffend; }
    QLabel *Antwortbild() const { return m_antwortBild; }
    QLabel *Fragebild() const { return m_frageBild; }
    QTabWidget *Reiterleiste() const { return m_reiter; }
    QPlainTextEdit *InfoMemo() const { return m_infoMemo; }
    QLineEdit *InfoTitel() const { return m_infoTitel; }
    QComboBox *InfoDeckkraft() const { return m_infoDeck; }
    QLineEdit *LinkDatei() const { return m_linkDatei; }
    QLineEdit *LinkTitel() const { return m_linkTitel; }
    QComboBox *LinkDeckkraft() const { return m_linkDeck; }
    // Every button by its object name (e.g. "NeueFrageBtn").
    QPushButton *Knopf(const QString &name) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    enum class Bildziel { Frage, Antwort };

    void bauen();
    QWidget *antwortTextSeite();
    QWidget *antwortBildSeite();
    QWidget *bildReiter();
    QWidget *infoReiter();
    QWidget *linkReiter();
    QPushButton *knopf(QWidget *eltern, const QString &text, const char *name);

    void listeZeigen();
    void frageZeigen();
    void bildlisteZeigen();
    void felderUebernehmen();
    void antwortenNormalisieren();
    void bildEinfuegen(Bildziel ziel, bool ausDatei);
    void bildKopieren(Bildziel ziel);
    void farbeWaehlen(int feld, QPushButton *knopf, const QString &titel);
    void farbknoepfeZeigen();

    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge;
    Farbwahl *m_farbwahl;
    Fahrer m_fahrer;
    MCFragenliste m_liste;
    EinzelfragenWerte m_kopf;
    QString m_dokumentDatei;
    bool m_laden = false;      // fields are being filled from the model
    bool m_ohneFrage = false;  // closing after "OK" or from a test's Fahrer

    QListWidget *m_fragenListe = nullptr;
    QPlainTextEdit *m_frageMemo = nullptr;
    QRadioButton *m_textRadio = nullptr;
    QRadioButton *m_bildRadio = nullptr;
    QStackedWidget *m_antwortSeiten = nullptr;
    QPlainTextEdit *m_antwortenMemo = nullptr;
    QListWidget *m_bildListe = nullptr;
    QRadioButton *m_zutreffend = nullptr;
    QRadioButton *m_nichtZutreffend = nullptr;
    QLabel *m_antwortBild = nullptr;
    QTabWidget *m_reiter = nullptr;
    QLabel *m_frageBild = nullptr;
    QPlainTextEdit *m_infoMemo = nullptr;
    QLineEdit *m_infoTitel = nullptr;
    QPushButton *m_infoTitelFarbe = nullptr;
    QPushButton *m_infoHintergrund = nullptr;
    QComboBox *m_infoDeck = nullptr;
    QLineEdit *m_linkDatei = nullptr;
    QLineEdit *m_linkTitel = nullptr;
    QPushButton *m_linkTitelFarbe = nullptr;
    QPushButton *m_linkHintergrund = nullptr;
    QComboBox *m_linkDeck = nullptr;
    QPushButton *m_knopfHintergrund = nullptr;
    QPushButton *m_knopfSymbole = nullptr;
    QPushButton *m_textfarbe = nullptr;
    QPushButton *m_schriftart = nullptr;
    QPushButton *m_raender = nullptr;
    QPushButton *m_galerie = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kalumo
