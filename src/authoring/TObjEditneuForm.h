#pragma once
// The object editor ("Beschriftungs- und Bildobjekte bearbeiten"): a tool
// window that stays on top and edits the objects of an image page. It shows
// the selected object of the learning view (Lernansicht::AusgewaehltesObjekt)
// in its controls and writes every change back as a command on the
// document's undo stack; only the controls that apply to the object's kind
// are shown. The window decides nothing about the main window: it redraws
// the view, opens points, the font dialog and the gallery through the
// functions the main window gives it.

#include "authoring/Bearbeitungsstapel.h"
#include "authoring/Objektaenderungen.h"
#include "authoring/Objektarten.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace kalumo {

class Dateidialoge;
class Farbwahl;
class Lernansicht;
class Meldungen;

// The editor's window sizes (toggled by SizeBtn).
inline constexpr QSize kEditorKlein{737, 214};
inline constexpr QSize kEditorGross{900, 260};

// Which kinds (editor kind numbers 0..7) a control of the editor applies to;
// the control is named by its object name. Unknown names apply to all.
bool EditorFeldGilt(const QString &steuerelement, int art);

class TObjEditneuForm : public QWidget
{
    Q_OBJECT
public:
    TObjEditneuForm(Bearbeitungsstapel &stapel, Lernansicht &ansicht, QWidget *parent = nullptr);
    ~TObjEditneuForm() override;

    void MeldungenSetzen(Meldungen *m) { m_meldungen = m; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    void FarbwahlSetzen(Farbwahl *f) { m_farbwahl = f; }
    // The image gallery of the main window; the button is disabled without it.
    void GalerieSetzen(std::function<void()> galerie);

    // What the main window does for the editor.
    std::function<void()> Neuzeichnen;          // the view's picture changed: repaint the widget
    std::function<void(int index)> Testen;      // open the point or link as the view would
    std::function<bool()> Schriftart;           // the document font dialog; true on OK
    std::function<void()> Geschlossen;          // the window was closed ("Schließen", Esc)
    std::function<bool()> Ziehen;               // a drag in the view is going on (its steps load the fields)
    PunktTitelVorgaben Titelvorgaben;

    // The selected object (-1: none); selecting loads its values.
    int Auswahl() const;
    void AuswahlSetzen(int index);
    // Loads the controls from the selected object again (after a drag, undo).
    void FelderLaden();
    // Writes pending typing into the object now (before saving).
    void Uebernehmen();
    // Redraws the view with the current values (F5 "&Vorschau").
    void Vorschau();
    // The editor kind shown (-1 without selection).
    int Art() const { return m_art; }
    bool Gross() const { return m_gross; }
    void GroesseUmschalten();

    // Key moves of the selected object (the main window's arrow keys too).
    bool Verschieben(Richtung r, int schritt = kSchrittNormal);
    // A new object of the editor kind art, appended and selected.
    int NeuesObjekt(int art);

    // The commands of the buttons and of the context menu.
    QAction *Befehl(const QString &name) const;
    const std::vector<QAction *> &Befehle() const { return m_befehle; }
    QMenu *Kontextmenue() const { return m_popup; }
    QMenu *Neumenue() const { return m_neuMenue; }
    // Redraws coalesced since the last frame (for tests: how often the view was drawn).
    int Vorschauzahl() const { return m_vorschauzahl; }
    bool VorschauAnsteht() const;
    // The change on the undo stack is the window's own: it redraws the view
    // itself (at once, coalesced while typing, or with "Auto-Vorschau" off
    // not before F5), the main window leaves the view alone.
    bool AendertSelbst() const { return m_eigen > 0; }

    // Controls (tests drive them).
    std::array<QToolButton *, kEditorArten> Artknoepfe{};
    QComboBox *TypCombo = nullptr;
    QComboBox *EbeneCombo = nullptr;
    QPlainTextEdit *BezMemo = nullptr;
    QPushButton *FettBtn = nullptr, *KursivBtn = nullptr, *UnterstrBtn = nullptr;
    QLabel *PositionLabel = nullptr;
    QSpinBox *KxEdit = nullptr, *KyEdit = nullptr, *SxEdit = nullptr, *SyEdit = nullptr;
    QCheckBox *SlineCheck = nullptr;
    QComboBox *KAusrCombo = nullptr, *TAusrCombo = nullptr, *FsizeCombo = nullptr;
    QLabel *FsizeLabel = nullptr;
    QCheckBox *FettCheck = nullptr, *KursivCheck = nullptr, *UnterstrichenCheck = nullptr;
    QPushButton *SchriftfarbeBtn = nullptr, *HtgdfarbeBtn = nullptr, *LinienfarbeBtn = nullptr;
    QComboBox *HtgdDeckCombo = nullptr, *LsizeCombo = nullptr;
    QLabel *HtgdDeckLabel = nullptr;
    QLineEdit *PunktTitelEdit = nullptr, *PunktTitel2Edit = nullptr, *PasswortEdit = nullptr;
    QLineEdit *DateiEdit = nullptr, *DateiEdit2 = nullptr, *BildkennungEdit = nullptr, *TondateiEdit = nullptr;
    QCheckBox *BildkarteAnpassenCheck = nullptr, *PunktInUebungCheck = nullptr, *AutoVorschauCheck = nullptr;
    QPushButton *SizeBtn = nullptr, *GalerieBtn = nullptr, *TondateiBtn = nullptr;
    QWidget *TextPanel = nullptr, *LinkPanel = nullptr, *BildPanel = nullptr, *BildLinkPanel = nullptr,
            *TonPanel = nullptr;
    QLabel *BildAnzeige = nullptr;

signals:
    void AuswahlGewechselt(int index);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void groesseSetzen();
    QSize noetigeGroesse() const;
    // After the panels changed: the window grows when its controls need more.
    void mindestensNoetig();
    void bauen();
    void befehleBauen();
    QAction *befehl(const QString &name, const QString &text, const QKeySequence &taste,
                    const std::function<void()> &tun);
    void sichtbarkeitAnpassen();
    void befehleFreigeben();
    // The undo stack changed (undo, redo, a drag, another window): the fields follow.
    void stapelGeaendert();
    // A control changed: its values go into the object (typing in one field merges into one undo step).
    void feldGeaendert(const QObject *feld);
    ObjDataTyp ausFeldern(const ObjDataTyp &alt) const;
    void vorschauAnfordern();
    void vorschauJetzt();
    void artKnopf(int art);
    void farbeWaehlen(int welche);
    void farbknopfZeigen(QPushButton *knopf, Farbwert farbe);
    void auszeichnen(int art);
    void textAusZwischenablage();
    void textAusDatei();
    void textKopieren();
    void bildAusZwischenablage();
    void bildAusDatei();
    void bildKopieren();
    void bildSetzen(const QImage &bild);
    void durchsuchen();
    void relativerPfad();
    void tonLoeschen();
    void duplizieren();
    void kopieren();
    void einfuegen();
    void loeschen();
    void testen();
    void amRaster();
    void zReihenfolge(bool vordergrund);
    void kausrSetzen(int wert);
    void schriftartDialog();

    Bearbeitungsstapel &m_stapel;
    Lernansicht &m_ansicht;
    Meldungen *m_meldungen = nullptr;
    Dateidialoge *m_dialoge = nullptr;
    Farbwahl *m_farbwahl = nullptr;
    std::function<void()> m_galerie;
    std::vector<QAction *> m_befehle;
    QMenu *m_popup = nullptr;
    QMenu *m_neuMenue = nullptr;
    QTimer *m_vorschauTimer = nullptr;
    int m_vorschauzahl = 0;
    int m_art = -1;
    bool m_laden = false;
    int m_eigen = 0;                 // the window pushes a command itself
    bool m_gross = false;
    const QObject *m_letztesFeld = nullptr;
    int m_tippZug = 0;
    ObjDataTyp m_ablage;             // "&Kopieren" / "&Einfügen"
    bool m_ablageVoll = false;
    Farbwert m_farben[3]{0, 0, 0};   // text, background, line as shown on the buttons
};

} // namespace kalumo
