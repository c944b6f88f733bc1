#pragma once
// The main window. It holds the session (the program's state without a
// window) and presents it: it builds its menus from the menu table, applies
// the menu and panel state in one place (ZustandAnzeigen), hands every
// command to the operation that owns it and forwards the picture area's
// input to the session's current engine.

#include "app/Editorwahl.h"
#include "app/Hauptfensterlogik.h"
#include "app/Sitzung.h"
#include "peripheral/Ansichtdruck.h"
#include "platform/QtDrucker.h"
#include "platform/QtFarbwahl.h"
#include "platform/Dateioeffner.h"
#include "platform/EMail.h"
#include "platform/QtDateidialoge.h"
#include "platform/QtMeldungen.h"
#include "platform/QtTonausgabe.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <map>
#include <utility>
#include <memory>

class QLabel;
class QTimer;
class QMenu;
class QScrollArea;
class QToolButton;
class QWidget;

namespace kalumo {

class TArbeitsblattForm;
class TAutorAssistForm;
class TBildErwForm;
class TObjtransForm;
class TBestListForm;
class TKlassenlistenForm;
class TBrowserzugangForm;
class TMasterProtForm;
class TNetzUebungTnStartForm;
class TNotizboxForm;
class TGalerieForm;
class TEMailVersandForm;
class TStempelKonfigForm;
class TEditorSchriftForm;
class Tauschanbindung;
class TTauschboerseAuswahlForm;
class TTauschboerseZugangForm;
class TUpdateVorhandenForm;
class TBibliotheksmenue;
class TDokEigenschaftenForm;
class TKreuzEditForm;
class TKartenEditForm;
class TKorbEditForm;
class TKreuzverbindungEditForm;
class TRaenderForm;
class TSchriftartForm;
class TSeitenverhaeltnisForm;
class TInfoForm;
class TLernbild;
class TLueckEditForm;
class TWoerterFindenEditForm;
class TWerkzeugleiste;
class TPasswortForm;
class Passwortabfrage;
class TSchiebepuzzle;
class TSPuzzleOptForm;
class TNameEingabeForm;
class TUebEinstDialoge;
class TUebFertigForm;
class TUebProtokollForm;
class TSerienteil;
class TSchriftartTafelanschriebForm;
class TTafelgruppe;
class TUebStatusPan;
class TUebungPan;
class TUebserieStatusPan;
class TObjEditneuForm;
class Objektzieher;
class TFragenEditForm;
class TMultipleChoiceEditForm;

class TForm1 : public QMainWindow, private SitzungsAnzeige
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Message boxes go here; tests install a scripted implementation.
    void MeldungenSetzen(Meldungen *m);
    void DateidialogeSetzen(Dateidialoge *d);
    void DateioeffnerSetzen(Dateioeffner *o)
    {
        m_oeffner = o;
        m_sitzung.DateioeffnerSetzen(o);
    }
    // The user settings store and the central configuration file; without
    // them the first activation uses the real ones.
    void EinstellungsspeicherSetzen(Einstellungsspeicher *s) { m_sitzung.EinstellungsspeicherSetzen(s); }
    void ZentraleKonfigurationSetzen(const QString &pfad) { m_sitzung.ZentraleKonfigurationSetzen(pfad); }
    EinstellungenTyp &Einstellungen() { return m_sitzung.Einstellungen(); }
    // The sound output of exercises and the puzzle; tests install a scripted one.
    void TonausgabeSetzen(Tonausgabe *t) { m_sitzung.TonausgabeSetzen(t ? t : &m_qtTon); }
    // The millisecond clock of runs; tests install a hand-set one.
    void UhrSetzen(Millisekundenquelle *uhr) { m_sitzung.UhrSetzen(uhr); }

    // The command-line arguments after the program name.
    void ArgumenteSetzen(const QStringList &argumente) { m_argumente = argumente; }
    // The start-up work of the first activation; runs once.
    void ErsteAktivierungAusfuehren();

    // The program's state this window presents.
    Sitzung &Programmzustand() { return m_sitzung; }
    Dokument &AktuellesDokument() { return m_sitzung.Dok(); }
    Lernansicht &Ansicht() { return m_sitzung.Ansicht(); }
    int Ansichtsmodus() const { return m_sitzung.Modus(); }
    QAction *Aktion(const QString &name) const;
    QMenu *Menue(const QString &name) const;
    QLabel *StartInfoPan() const { return m_startInfoPan; }
    QLabel *TitelLabel() const { return m_titelLabel; }
    QScrollArea *Werkzeugleiste() const { return m_werkzeugBox; }
    bool EinstellungenGeschrieben() const { return m_sitzung.EinstellungenGeschrieben(); }
    QToolButton *VerknuepfungsKnopf(int index) const { return m_verknuepfungsKnoepfe[size_t(index)]; }

    // The menus, panels and buttons as the program state says (Menuezustand.h).
    void ZustandAnzeigen();
    void LernansichtAktivieren();
    void TitelAnzeigen() override;
    bool UebungAbbrechenErlaubt() { return m_sitzung.UebungAbbrechenErlaubt(); }

    // Menu commands of this window.
    void Oeffnen1Click();
    void Speichern1Click();
    void SpeichernUnter1Click();
    void Schliessen1Click();
    void Vollbild1Click();
    void Fenster1Click();
    void Minimieren1Click();
    void WerkzeugleisteKlappen1Click();
    void WerkzeugpositionSetzen(int position);
    void Info1Click();
    void Inhalt1Click();   // the help page in the desktop's browser
    void Website1Click();  // the product's home page
    void EbeneUmschalten(int ebene, bool sichtbar);
    void NummerierungSetzen(int modus);
    void ZoomstufeSetzen(int stufe);
    void AlleAbdecken1Click();
    void AlleAufdecken1Click();
    // Opens the window of the info point with this index (password first).
    void ShowInfoText(int index);
    void PasswortabfrageSetzen(Passwortabfrage *a);
    TInfoForm *InfoForm() const { return m_infoForm; }
    TLernbild *Lernbild() const { return m_lernKartPicImg; }
    TWerkzeugleiste *Werkzeugknoepfe() const { return m_werkzeugleiste; }
    // An info point, link or image link was clicked.
    void ObjektAktivieren(int index);
    void Dateiordner1Click();
    void Verknuepfungsfelder1Click();
    // Worksheets and printing the view.
    void DruckerSetzen(Drucker *d) { m_drucker = d ? d : &m_qtDrucker; }
    void ArbeitsblattErstellen1Click();
    void Drucken1Click();
    ArbeitsblattOptionen &ArbeitsblattEinstellungen() { return m_sitzung.Arbeitsblatt(); }
    TArbeitsblattForm *ArbeitsblattForm() const { return m_arbeitsblattForm; }
    // "&Schiebepuzzle" (F11): options dialog, then the puzzle on the rendered page.
    void Schiebepuzzle1Click();
    TSchiebepuzzle *Schiebepuzzle() const { return m_puzzle; }
    TSPuzzleOptForm *SPuzzleOptForm() const { return m_puzzleOptForm; }
    // "Individual-&Übung" (F7) and the button "Individual- Übung".
    void IndividualUebung1Click();
    // "Übungs&einstellungen..." (Alt+F7).
    void Uebungseinstellungen1Click();
    // "Übung &abbrechen" and the button that reads so during a run: asks the guard.
    void UebungAbbrechen1Click();
    TUebungPan *UebungsFlaeche() const { return m_uebungsFlaeche; }
    TUebStatusPan *UebStatusPan() const { return m_uebStatusPan; }
    TUebEinstDialoge *UebEinstDialoge() const { return m_uebEinstDialoge.get(); }
    TNameEingabeForm *NameEingabeForm() const { return m_nameForm; }
    // The end of a run (TForm1Uebungsende.cpp): the result window, the
    // protocol window ("&Protokoll der letzten Übung..."), the feedback dialog.
    TUebFertigForm *UebFertigForm() const { return m_uebFertigForm; }
    TUebProtokollForm *UebProtokollForm();
    void ProtokollLetzteUebung1Click();
    void Uebungsrueckmeldung1Click();
    // "&Klassenlisten..." (TForm1Klassenlisten.cpp); a test's driver drives the dialog.
    void Klassenlisten1Click();
    std::function<void(TKlassenlistenForm &)> KlassenlistenFahrer;
    // "&Bestenliste Individual-Übung..." (Ctrl+F7): the current document's list.
    void BestenlisteIndividual1Click();
    // The mail program of "Per E-Mail versenden"; tests install a scripted one.
    void EMailProgrammSetzen(EMailProgramm *e);
    // The network exercise (TForm1Netz.cpp): the teacher menu, joining, the
    // network best list and the communication settings.
    void NetzUebungInitiieren1Click();
    void NetzUebungBeenden1Click();
    void Kontrollanzeige1Click();
    void NetzUebungTeilnehmen1Click();
    void BestenlisteNetz1Click();
    void NetzKommunikation1Click();
    TMasterProtForm *Kontrollanzeige();
    // "Teilnahme im Browser": the address, its QR code and the join code of
    // the exercise's pupils' page (nullptr while it offers none).
    TBrowserzugangForm *BrowserzugangZeigen();
    TNetzUebungTnStartForm *BeitrittForm();
    TBestListForm *NetzBestListForm() const { return m_netzBestListForm; }
    // The document entries of "&Themenauswahl" and the dialog "Themenliste".
    TBibliotheksmenue *Bibliotheksmenue() const { return m_bibliotheksmenue; }
    // Document properties, passwords, page ratio, font and margins (TForm1Dokument.cpp).
    void Dokumenteigenschaften1Click();
    void PasswortSpeichernUnter1Click();
    void Seitenverhaeltnis1Click();
    // The page-ratio dialog of the menu and of the base image dialog (which
    // opens it on the page of the current document).
    void SeitenverhaeltnisAendern(bool seiteAktuell);
    // "Edi&tor-Schriftart...": the font of the editors' text fields, a setting
    // that every editor takes when it is made and again when it changes.
    void EditorSchriftart1Click();
    TEditorSchriftForm *EditorSchriftForm();
    void DokumentSchriftart1Click();
    // "Ränder" for the content editors: true when confirmed (the margins are then set).
    bool RaenderEinstellen();
    TDokEigenschaftenForm *EigenschaftenForm() const { return m_eigenschaftenForm; }
    TSeitenverhaeltnisForm *SeitenverhaeltnisForm() const { return m_seitenForm; }
    TSchriftartForm *SchriftartForm() const { return m_schriftForm; }
    TRaenderForm *RaenderForm() const { return m_raenderForm; }
    // The exercise series: its menu commands, status panel and end dialog.
    TSerienteil *Serienteil() const { return m_serienteil; }
    TUebserieStatusPan *SerieStatusPan() const { return m_serieStatusPan; }
    // "Notens&kala...": refused during a run and when config.ini locks it.
    void Notenskala1Click();
    // The blackboard (TForm1Tafel.cpp): the tool bar group "Tafelanschrieb"
    // with its menus, "&Tafelanschrieb als KAL speichern..." and
    // "Tafelansch&rieb-Schriftart...".
    TTafelgruppe *Tafelgruppe() const { return m_tafelgruppe; }
    TSchriftartTafelanschriebForm *TafelSchriftForm() const { return m_tafelSchriftForm; }
    void FarbwahlSetzen(Farbwahl *f);
    void TafelanschriebSpeichern1Click();
    void TafelanschriebSchriftart1Click();
    // The notes box ("Noti&zbox...", TForm1Notizbox.cpp): made when first
    // shown, kept with its text for the whole run.
    void NotizboxZeigen();
    TNotizboxForm *Notizbox() const { return m_notizbox; }
    // The crossword, cluster and cross-matching editors (TForm1Kreuzwort.cpp):
    // each edits the current document of its type; "OK" is one undo step,
    // then the page is laid out and drawn again. True when confirmed.
    bool KreuzwortEditorOeffnen();
    bool KorbEditorOeffnen();
    bool KreuzverbindungEditorOeffnen();
    TKreuzEditForm *KreuzEditForm();
    TKorbEditForm *KorbEditForm();
    TKreuzverbindungEditForm *KreuzverbindungEditForm();
    // The cloze editor (all five subtypes) and the word-search editor
    // (TForm1Lueckentext.cpp) on the current document: "OK" goes through
    // the undo stack, then the layouts run again and the view is redrawn.
    // False when the editor was not confirmed or the document is of another type.
    bool LueckentextEditorOeffnen();
    bool WoerterFindenEditorOeffnen();
    // The editors, made when first used.
    TLueckEditForm *LueckEditForm();
    TWoerterFindenEditForm *WoerterFindenEditForm();
    // What "Bildergalerie..." of the table editor calls (its button is disabled without one).
    void BildergalerieSetzen(std::function<void()> galerie);

    // The object editor (TForm1Objekteditor.cpp): "&Bearbeiten..." (F3) and
    // the button "Beschriftung bearbeiten" open it (false when refused), its
    // closing leaves the editing mode; "Alle &löschen" asks first.
    bool ObjekteditorOeffnen();
    void ObjekteditorSchliessen();
    void ObjekteAlleLoeschen1Click();
    TObjEditneuForm *Objekteditor() const { return m_objEditor; }
    Objektzieher *Objektziehen() const { return m_objektzieher.get(); }
    // The question editors (TForm1Fragen.cpp): "Einzelfragen bearbeiten" and
    // "Multiple-Choice-Fragen bearbeiten" on the current document; "OK"
    // replaces the page through the undo stack, lays it out and redraws the
    // view. False when the editor was left without "OK" (or the document
    // password was refused). The windows are made when first opened.
    bool FragenEditorOeffnen();
    bool MultipleChoiceEditorOeffnen();
    TFragenEditForm *FragenEditForm();
    TMultipleChoiceEditForm *MultipleChoiceEditForm();

    // "&Autorenfunktion" (TForm1Autorenfunktion.cpp): the new documents,
    // "&Dokument bearbeiten..." (F2), the base image commands and dialog,
    // "&Transformieren...", the assistant, and Ctrl+Z / Ctrl+Y on the
    // document's undo stack.
    // Opens the editor of this kind; false when it does not exist (yet).
    bool EditorOeffnen(Editorart art);
    // A new document of this kind (guard and save question first), then its editor.
    void NeuesDokument1Click(const Neudokumentart &art);
    void DokumentBearbeiten1Click();
    void BasisbildAusDatei1Click();
    void BasisbildAusZwischenablage1Click();
    void BasisbildKopieren1Click();
    void BasisbildLoeschen1Click();
    void BasisbildGroesse1Click();
    void ObjekteTransformieren1Click();
    void AssistentEinblenden1Click();
    TBildErwForm *BildErwForm() const { return m_bildErwForm; }
    TObjtransForm *ObjtransForm() const { return m_objtransForm; }
    TAutorAssistForm *AutorAssistForm() const { return m_autorAssistForm; }
    // The image gallery ("Bilder&galerie...", Ctrl+Shift+B, and the editors'
    // "Bildergalerie..." buttons; TForm1Galerie.cpp): made when first shown.
    void GalerieZeigen();
    TGalerieForm *Galerie() const { return m_galerie; }
    // "Per E-&Mail versenden..." (Ctrl+M, tool bar button; TForm1EMail.cpp).
    void EMailVersenden1Click();
    TEMailVersandForm *EMailVersandForm();
    // "Konfig." of the stamp menu and the stamp icons (TForm1Stempel.cpp).
    void StempelKonfigurieren();
    void StempelSymboleZeichnen();
    TStempelKonfigForm *StempelKonfigForm();
    // The exchange and the update check (TForm1Tauschboerse.cpp): the
    // dialogs are made on first use with the messages of that moment.
    void TauschboerseOeffnen1Click();
    void DokumentHochladen1Click();
    void ZugangEinrichten1Click();
    void AGBAnzeigen1Click();
    void UpdateInformationen1Click();
    TTauschboerseAuswahlForm *TauschAuswahlForm();
    TTauschboerseZugangForm *TauschZugangForm();
    TUpdateVorhandenForm *UpdateVorhandenForm();
    // The notice of a newer version; the check box gives the setting back.
    void UpdateHinweisZeigen();
    // At start, with the setting on and an address configured: in the background.
    void UpdatePruefungStarten();
    bool TauschAgbVorhanden();
    Tauschanbindung &Tausch();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // SitzungsAnzeige
    void Sanduhr(bool an) override;
    void DokumentGelesen(bool alsAktuell) override;
    void DokumentGeschlossen() override;
    void ModusGewechselt() override;
    void BibliothekGeaendert() override;
    // a long read or write (TForm1Dokument.cpp)
    void DateivorgangGeaendert() override;
    void FortschrittAnzeigen(const QString &text) override;

    void menuesBauen();
    // the library menu and its dialog (TForm1Bibliothek.cpp)
    void BibliotheksmenueBauen();
    void BibliotheksmenueMeldungen(Meldungen *m);
    void BibliotheksmenueDateidialoge(Dateidialoge *d);
    void DokumentdialogeBauen();
    Passwortabfrage &dokPasswortabfrage();
    Passwortabfrage &bilderPasswortabfrage();
    void panelsBauen();
    void werkzeugleisteAnordnen();
    void lernbildZeigen();
    void lernbildAnpassen();
    void tasteAusfuehren(TastenAktion aktion);
    void abbauen();
    void rahmenSetzen(bool mitRahmen);
    void verknuepfungsKnoepfeAktualisieren();
    void verknuepfungGeklickt(int index, Qt::MouseButton knopf);
    void uhrTick();
    // The exercise went back to the learning view: the window leaves its run.
    void uebungsendePruefen();
    // The result window and the menu entries of the end of a run.
    void uebungsendeEinrichten();
    void klassenlistenVerbinden();
    void uebungsprotokollZeigen(bool modal);
    void ergebnisBestenlisteZeigen();
    void netzVerbinden();
    void notizboxVerbinden();
    void galerieVerbinden();
    void emailVerbinden();
    void stempelVerbinden();
    void tauschVerbinden();
    bool tauschEingerichtet();
    // The access code is set, or the teacher set it up when asked.
    bool tauschZugangVorhanden();
    bool zugangDialog();   // "Zugang einrichten": true when the server took the registration
    // the note's text field has the focus: Ctrl+C is the note's, not the menu's
    void notizKopiertaste(bool anNotiz);
    // the object editor's menu entries, button, keys and context menu
    void objekteditorVerbinden();
    void objekteditorKopiertaste(bool anEditor);
    void objekteditorBefehleAnhaengen(bool an);
    // the button follows its menu entry; an editor whose mode ended elsewhere goes
    void objekteditorZustandAnzeigen();
    // the blackboard's group below the tool bar, its menu entries and dialogs
    QWidget *tafelBauen(QWidget *eltern);
    void tafelVerbinden();
    void tafelGeaendert();
    // a press on the start page: a white sheet
    void startseiteGedrueckt();
    // An editor's "OK": its page laid out and pushed as one undo step, the
    // document font it chose set beside the stack (both mark the document
    // changed only when they change something), then layouts, view, title
    // and menus anew.
    void editorSeiteUebernehmen(Dokument neu, const QString &schriftart, const QString &text);
    // "Schriftart..." in an editor that does not keep the font itself: the
    // choice waits for the editor's "OK" in m_editorSchriftart.
    void editorSchriftartWaehlen();
    bool kartenEditorAusfuehren(TKartenEditForm &form);
    // the authoring menu's entries, dialogs and the undo keys
    void autorenfunktionBauen();
    void nachDokumentaenderung();
    // the editor font on one editor (none yet: nothing) and on every editor made
    void editorschriftAnwenden(QWidget *editor);
    void editorschriftUeberall();

    // What the exercise panel hands on to the main window; the panel does
    // the rest itself.
    class Fensteroberflaeche : public OhneOberflaeche
    {
    public:
        explicit Fensteroberflaeche(TForm1 &f) : m_f(f) {}
        void LernansichtAktivieren() override;
        void IndividualKnopf(bool gedrueckt) override;
        void ObjektOeffnen(int objekt) override;
        void InfofensterSchliessen() override;

    private:
        TForm1 &m_f;
    };

    Sitzung m_sitzung;
    QtMeldungen m_qtMeldungen;
    Meldungen *m_meldungen = &m_qtMeldungen;
    QtDateidialoge m_qtDialoge;
    Dateidialoge *m_dialoge = &m_qtDialoge;
    // captions' shortcut texts of entries whose key belongs to another entry
    QHash<QString, QString> m_kurzwahlTexte;
    QtDateioeffner m_qtOeffner;
    Dateioeffner *m_oeffner = &m_qtOeffner;
    QtDrucker m_qtDrucker{this};
    Drucker *m_drucker = &m_qtDrucker;
    TArbeitsblattForm *m_arbeitsblattForm = nullptr;
    AnsichtDruckZustand m_ansichtDruck;
    TInfoForm *m_infoForm = nullptr;
    TPasswortForm *m_passwortForm = nullptr;
    Passwortabfrage *m_passwortabfrage = nullptr;
    QStringList m_argumente;
    // the exercise clock: every 100 ms while a run lasts; the readings are
    // the session's milliseconds
    QTimer *m_uhr = nullptr;
    QtTonausgabe m_qtTon;
    Fensteroberflaeche m_fensterOberflaeche{*this};
    std::unique_ptr<TUebEinstDialoge> m_uebEinstDialoge;
    TNameEingabeForm *m_nameForm = nullptr;
    TUebFertigForm *m_uebFertigForm = nullptr;
    TUebProtokollForm *m_uebProtokollForm = nullptr;   // made when first shown
    XdgEMailProgramm m_xdgEMail;
    EMailProgramm *m_email = &m_xdgEMail;
    TMasterProtForm *m_kontrollanzeige = nullptr;
    TBrowserzugangForm *m_browserzugang = nullptr;
    TNetzUebungTnStartForm *m_beitrittForm = nullptr;
    TBestListForm *m_netzBestListForm = nullptr;
    TBibliotheksmenue *m_bibliotheksmenue = nullptr;
    TDokEigenschaftenForm *m_eigenschaftenForm = nullptr;
    TSeitenverhaeltnisForm *m_seitenForm = nullptr;
    TSchriftartForm *m_schriftForm = nullptr;
    QString m_editorSchriftart; // the document font chosen in the open editor
    TRaenderForm *m_raenderForm = nullptr;
    TPasswortForm *m_bilderPasswortForm = nullptr; // the second instance: the image password
    QtFarbwahl m_qtFarbwahl{this};
    Farbwahl *m_farbwahl = &m_qtFarbwahl;
    TTafelgruppe *m_tafelgruppe = nullptr;
    TNotizboxForm *m_notizbox = nullptr;
    TLueckEditForm *m_lueckEditForm = nullptr;
    TWoerterFindenEditForm *m_woerterEditForm = nullptr;
    std::function<void()> m_bildergalerie;
    TGalerieForm *m_galerie = nullptr;
    TEMailVersandForm *m_emailVersandForm = nullptr;
    TStempelKonfigForm *m_stempelKonfigForm = nullptr;
    TEditorSchriftForm *m_editorSchriftForm = nullptr; // made when first shown
    Tauschanbindung *m_tausch = nullptr;   // a child of the window
    TSchriftartTafelanschriebForm *m_tafelSchriftForm = nullptr;
    TObjEditneuForm *m_objEditor = nullptr;
    std::unique_ptr<Objektzieher> m_objektzieher;
    QObject *m_editorFilter = nullptr;
    // the main window's keys the open object editor holds, to give back on closing
    std::vector<std::pair<QAction *, QKeySequence>> m_abgegebeneTasten;
    TFragenEditForm *m_fragenEditForm = nullptr;
    TMultipleChoiceEditForm *m_mcEditForm = nullptr;
    TKreuzEditForm *m_kreuzEditForm = nullptr;                     // made when first opened
    TKorbEditForm *m_korbEditForm = nullptr;                       // made when first opened
    TKreuzverbindungEditForm *m_kreuzverbindungEditForm = nullptr; // made when first opened
    TBildErwForm *m_bildErwForm = nullptr;
    TObjtransForm *m_objtransForm = nullptr;
    TAutorAssistForm *m_autorAssistForm = nullptr; // made when first shown
    // a start dialog of a run is open (its button shows pressed)
    bool m_startDialogOffen = false;

    // state of the window
    bool m_ersteAktivierung = true;
    bool m_beendet = false;
    bool m_layoutAktiv = true;
    bool m_titelVerborgen = false;
    bool m_vorschauLauf = false;

    std::map<QString, QAction *> m_aktionen;
    std::map<QString, QMenu *> m_menues;

    QWidget *m_lernPan = nullptr;
    QWidget *m_infoPan = nullptr;
    QWidget *m_titelPan = nullptr;
    QLabel *m_titelLabel = nullptr;
    QToolButton *m_individualKnopf = nullptr;
    QToolButton *m_lernansichtKnopf = nullptr;
    QToolButton *m_netzKnopf = nullptr;
    QToolButton *m_vorherigesKnopf = nullptr;
    QToolButton *m_naechstesKnopf = nullptr;
    TUebStatusPan *m_uebStatusPan = nullptr;
    TUebserieStatusPan *m_serieStatusPan = nullptr;
    TSerienteil *m_serienteil = nullptr;
    QLabel *m_puzzleStatusPan = nullptr;
    QWidget *m_lernKartPan = nullptr;
    TLernbild *m_lernKartPicImg = nullptr;
    TWerkzeugleiste *m_werkzeugleiste = nullptr;
    QLabel *m_startInfoPan = nullptr;
    QWidget *m_uebungPan = nullptr;
    TSchiebepuzzle *m_puzzle = nullptr;
    TUebungPan *m_uebungsFlaeche = nullptr;
    TSPuzzleOptForm *m_puzzleOptForm = nullptr;
    QLabel *m_gesperrtPan = nullptr;
    QScrollArea *m_werkzeugBox = nullptr;
    QToolButton *m_klappKnopf = nullptr;
    std::array<QToolButton *, kVerknuepfungsAnzahl + 1> m_verknuepfungsKnoepfe{}; // V1..V3, keyboard
};

} // namespace kalumo
