#pragma once
// The program's state without a window: the current document with its
// learning view and interaction, the run that may take the picture area over
// (an exercise or the sliding puzzle, learnview/Ansichtslauf.h), the mode,
// the user settings, and the commands on them: opening, saving and closing
// documents, starting and leaving runs, the exercise guard and the closing
// questions, the start from the command line and the preview picture.
//
// TForm1 holds one session and presents it: the picture area forwards its
// input to Eingabe(), the window hears of changes through SitzungsAnzeige
// and computes its menus and panels from MenueEingabenErmitteln(). Tests
// drive the whole program state through a session without any window.
//
// Exercises: the session owns the one exercise (Uebung) over its document
// and view; "Individual-Übung" and "Übungseinstellungen..." start it, and
// when its start sequence enters exercise mode the session puts an
// Uebungslauf into the run slot. The window gives the exercise its panel
// (UebungsOberflaecheSetzen), the sound output, the name and settings
// dialogs; without them a run has no pauses, no sounds and no dialogs.
//
// Where the coming parts attach: an exercise run or the sliding puzzle
// through LaufStarten (see learnview/Ansichtslauf.h for who owns what, how
// the view redraws and how the mode changes); the network exercise marks the
// teacher computer with UebArtSetzen; worksheets read Dok() and Ansicht().

#include "app/Hauptfensterlogik.h"
#include "app/Menuezustand.h"
#include "app/Uebungsende.h"
#include "app/settings/Einstellungen.h"
#include "authoring/Bearbeitungsstapel.h"
#include "authoring/NeueDokumente.h"
#include "document/Bibliothek.h"
#include "document/DokumentDateien.h"
#include "document/Dokumenteigenschaften.h"
#include "document/Verknuepfungsziel.h"
#include "exercise/Klassenliste.h"
#include "exercise/Rueckmeldungston.h"
#include "exercise/Uebung.h"
#include "exercise/Uebungstoene.h"
#include "learnview/Ansichtslauf.h"
#include "learnview/Interaktion.h"
#include "learnview/Lernansicht.h"
#include "worksheet/ArbeitsblattOptionen.h"

#include <functional>
#include <memory>
#include <optional>

namespace kalumo {

class Dateidialoge;
class Dateioeffner;
class Einstellungsspeicher;
class Netzsteuerung;
class Passwortabfrage;
class Serienanbindung;
class Tafel;
class Uebungslauf;
struct TeiluebungStart;
enum class Webexportart;

// What the session tells the window that presents it. Every call has an
// empty default.
class SitzungsAnzeige
{
public:
    virtual ~SitzungsAnzeige() = default;
    virtual void Sanduhr(bool an) = 0;
    // The file name or title of the document changed.
    virtual void TitelAnzeigen() = 0;
    // A document was read (alsAktuell: it is now the current document).
    virtual void DokumentGelesen(bool alsAktuell) = 0;
    // "Schließen" emptied the document.
    virtual void DokumentGeschlossen() = 0;
    // A run started or ended: menus, panels, the engine of the picture area.
    virtual void ModusGewechselt() = 0;
    // The library list or its visible page changed: the menu "&Themenauswahl".
    virtual void BibliothekGeaendert() = 0;
    // A long read or write began or ended (Sitzung::DateivorgangLaeuft): the
    // menus refuse what would change the document meanwhile.
    virtual void DateivorgangGeaendert() = 0;
    // A read or write still runs after kFortschrittNachMs: the text to show
    // ("Dokument wird gespeichert …"); an empty text takes it away.
    virtual void FortschrittAnzeigen(const QString &text) = 0;
};

// A session without a window shows nothing; tests that watch one of the
// hooks derive from this and override that one.
class OhneAnzeige : public SitzungsAnzeige
{
public:
    void Sanduhr(bool) override {}
    void TitelAnzeigen() override {}
    void DokumentGelesen(bool) override {}
    void DokumentGeschlossen() override {}
    void ModusGewechselt() override {}
    void BibliothekGeaendert() override {}
    void DateivorgangGeaendert() override {}
    void FortschrittAnzeigen(const QString &) override {}
};

class Sitzung : private DokumentDienste
{
public:
    // programmOrdner: where the program's files are (the defaults of the
    // settings and folders are taken from it).
    explicit Sitzung(const QString &programmOrdner);
    ~Sitzung() override;
    Sitzung(const Sitzung &) = delete;
    Sitzung &operator=(const Sitzung &) = delete;

    // ---- services ----
    // Message boxes and file dialogs; the window installs its own, tests
    // scripted ones. Without them messages go to standard error (questions
    // are answered "Nein") and dialogs are cancelled.
    void MeldungenSetzen(Meldungen *m) { m_meldungen = m; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    Dateidialoge *DateiDialoge() const { return m_dialoge; }
    void AnzeigeSetzen(SitzungsAnzeige *a) { m_anzeige = a; }
    // Opening link targets with the desktop's programs, and the password
    // question of a protected link. Without them nothing opens: the open
    // error is shown, a protected link counts as cancelled.
    void DateioeffnerSetzen(Dateioeffner *o) { m_oeffner = o; }
    void PasswortabfrageSetzen(Passwortabfrage *a) { m_passwortabfrage = a; }
    Meldungen &Meldung() override { return *m_meldungen; }
    // The session's own services for reading and writing documents (the
    // document font, the exercise and worksheet settings, the window's
    // hooks), for whoever reads or writes a document on its behalf.
    DokumentDienste &Dokumentdienste() { return *this; }
    // The folder of the program's own files.
    const QString &Programmordner() const { return m_programmordner; }

    // ---- state ----
    Dokument &Dok() { return m_dok; }
    const Dokument &Dok() const { return m_dok; }
    // The undo stack of the current document: the editors push their
    // changes here; it is cleared when a document is read or closed and
    // marked clean when the document is saved.
    Bearbeitungsstapel &Bearbeitung() { return m_bearbeitung; }
    Lernansicht &Ansicht() { return m_ansicht; }
    const Lernansicht &Ansicht() const { return m_ansicht; }
    Interaktion &Lerninteraktion() { return m_interaktion; }
    EinstellungenTyp &Einstellungen() { return m_einst; }
    // The worksheet settings (a document may bring its own).
    ArbeitsblattOptionen &Arbeitsblatt() { return m_arbeitsblatt; }
    // A document was read and not closed since (else the start picture shows).
    bool DokumentOffen() const { return m_dokumentOffen; }
    // A click on the start page hides its hint (until a document is closed).
    void StartHinweisVerbergen() { m_startHinweisVerborgen = true; }
    const EinstellungenTyp &Einstellungen() const { return m_einst; }
    // The picture shown while no document is open.
    QImage Startbild() const override { return m_startbild; }
    // The document font ("Opt-Schriftart"; a document that stores one replaces it).
    QString Schriftart() const override { return m_einst.Schriftart; }
    void SchriftartSetzen(const QString &name) override;

    // Ansichtsmodus: modusLernansicht, modusUebung or modusSchiebepuzzle.
    int Modus() const { return m_lauf ? m_lauf->Modus() : int(modusLernansicht); }
    // UebArt: the run's kind while one runs, else the teacher's mark (or 0).
    int UebArt() const { return m_lauf ? m_lauf->UebArt() : m_uebArt; }
    // The network exercise marks the computer that initiated it (uebNetzInitiiert).
    void UebArtSetzen(int art) { m_uebArt = art; }

    // The toolbar of the learning view is expanded.
    bool WerkzeugleisteOffen() const { return m_werkzeugleisteOffen; }
    void WerkzeugleisteOffenSetzen(bool offen) { m_werkzeugleisteOffen = offen; }
    // Folder and document of the command line ("Startseite" returns to them).
    const QString &Startordner() const { return m_startordner; }
    const QString &Startdokument() const { return m_startdokument; }

    // Everything the menus and panels depend on (Menuezustand.h).
    MenueEingaben MenueEingabenErmitteln() const;

    // ---- input ----
    // The engine the picture area forwards to: the run's while one runs,
    // else the learning view's interaction.
    Eingabemaschine &Eingabe();
    // The object editor's engine (dragging in the view): the input while the
    // editor is open and nothing runs. The editor's window hooks are called
    // when a document is read or saved while the editor is open.
    struct Objekteditorhaken
    {
        Eingabemaschine *Eingabe = nullptr;
        std::function<void()> AuswahlVerwerfen; // another document comes
        std::function<void()> Uebernehmen;      // the document is saved: pending fields go in
        std::function<void()> Schliessen;       // the document forbids editing
    };
    void ObjekteditorhakenSetzen(Objekteditorhaken h) { m_editorHaken = std::move(h); }

    // ---- runs (learnview/Ansichtslauf.h) ----
    // Takes the run over and switches to its mode; the view is rebuilt.
    void LaufStarten(std::unique_ptr<Ansichtslauf> lauf);
    Ansichtslauf *Lauf() const { return m_lauf.get(); }
    // Back to the learning view: the run (if any) is left and dropped, the
    // view rebuilt. Asks nothing: callers ask UebungAbbrechenErlaubt first.
    void LernansichtAktivieren();
    // The 100 ms clock: hands the reading to the run.
    Eingabereaktion Takt(qint64 ms);
    // The exercise guard: true when nothing runs, the run is finished, or
    // the user agrees to abort it.
    bool UebungAbbrechenErlaubt() override;

    // ---- exercises ----
    // The exercise: its record, list and elements stay readable after a run
    // (the result, the protocol and the best list take them from here); its
    // Dienste take the result window and the protocol sink.
    Uebung &Uebungsobjekt() { return m_uebung; }
    const Uebung &Uebungsobjekt() const { return m_uebung; }
    // The exercise run in the slot, or nullptr.
    Uebungslauf *AktuelleUebung() const;
    // The window's side of a run: the exercise panel (pauses, the card
    // glide, repaints, the "Individual- Übung" button, opening info points).
    // The clock is not the panel's: the window's 100 ms clock calls Takt.
    void UebungsOberflaecheSetzen(UebungsOberflaeche *o)
    {
        m_fensterOberflaeche = o;
        m_uebung.Dienste.Oberflaeche = &m_laufOberflaeche;
    }
    void TonausgabeSetzen(Tonausgabe *t);
    void NamensabfrageSetzen(Namensabfrage *n) { m_uebung.Dienste.Name = n; }
    // "Klassenlisten...": the class lists in the user's data folder (tests
    // set another folder) and the class chosen for runs (the setting
    // "Opt-Klassenliste"): its names are offered by the name dialogs, its
    // factors stretch the time limit of a pupil's run. Empty when no class
    // is chosen or its file cannot be read.
    Klassenlistenspeicher &Klassenlisten() { return m_klassenlisten; }
    KlassenlisteTyp GewaehlteKlasse() const;
    void EinstellungsdialogSetzen(Einstellungsdialog *d) { m_uebung.Dienste.Dialog = d; }
    // The result window at the end of a run ("Übung beendet").
    void ErgebnisfensterSetzen(Ergebnishaken *e) { m_uebung.Dienste.Ergebnis = e; }
    // The end of a run before its result window: the last protocol, its
    // automatic saving, the best list (app/Uebungsende.h).
    Uebungsende &Ende() { return m_uebungsende; }
    // "In Bestenliste eintragen" of the result window.
    bool InBestenlisteEintragen() { return m_uebungsende.Eintragen(m_uebung, *m_meldungen); }
    // The millisecond source of runs (exercise and puzzle); a steady system
    // clock unless one is set (tests move a hand-set one).
    void UhrSetzen(Millisekundenquelle *uhr) { m_uhrQuelle = uhr ? uhr : &m_systemuhr; }
    qint64 Millisekunden() const { return m_uhrQuelle->Millisekunden(); }
    // "Individual-&Übung" (F7): refused while a run or the puzzle is on;
    // otherwise the start sequence, with the settings dialog when the user
    // asked for it before every exercise. True when the run started.
    bool IndividualUebung();
    // "Übungs&einstellungen..." (Alt+F7): refused during a run; the dialog of
    // the document type, and "Übung starten" starts an individual run
    // without showing the dialog again.
    bool Uebungseinstellungen();
    // The success sound of a run (a solved sliding puzzle).
    void ErfolgsTon();
    // The options of the menu "Optionen", the grading scale and the
    // feedback texts and sounds as the settings say now.
    void UebungVorbereiten();
    // The messages and the clock of runs: they follow the session's.
    Meldungen &Laufmeldungen() { return m_uebMeldungen; }
    const Millisekundenquelle &Laufuhr() const { return m_uebUhr; }
    // The network exercise (teacher computer and participant).
    Netzsteuerung &Netz() { return *m_netz; }

    // ---- exercise series ----
    // The series runner and its menu commands (app/Serienanbindung.h).
    Serienanbindung &Serien() { return *m_serien; }
    // A partial exercise: its document read as a document that is not the
    // library's current one (from a package it has no file name); then the
    // run of kind uebSerie with the series' hook, without settings dialog.
    bool TeildokumentLesen(const TeiluebungStart &start);
    bool SerienteilStarten(Serienhaken &serie);
    void SanduhrZeigen(bool an) { Sanduhr(an); }

    // ---- documents ----
    bool Oeffnen();                          // "Öffnen..." (dialog)
    bool DokumentOeffnen(const QString &pfad); // read as the current document
    bool Speichern();
    bool SpeichernUnter();
    bool Schliessen();
    bool AenderungenSpeichernFragen();
    // "Als Web-Übung exportieren..." / "Als SCORM-Paket für Lernplattformen
    // exportieren..." (SitzungWebexport.cpp): the save dialog, then the
    // document with the current exercise settings and grading scale; false
    // when cancelled or refused (the message shown).
    bool WebuebungExportieren(Webexportart art);
    // A document is being read or written off the window's thread
    // (SitzungDateivorgang.cpp); the window goes on painting meanwhile.
    bool DateivorgangLaeuft() const { return m_dateivorgang; }
    // Runs in the worker thread before every read or write (tests: a slow disk).
    void DateivorgangBremseSetzen(std::function<void()> bremse) { m_dateivorgangBremse = std::move(bremse); }

    // ---- library (SitzungBibliothek.cpp) ----
    // The documents of the current folder as the menu "&Themenauswahl" lists
    // them; the index of the current document is Dok().Bibliotheksindex.
    const Bibliothek &Themen() const { return m_bibliothek; }
    // Rebuilds the list from the folder of the current document's file, or
    // from the current library folder when there is none.
    void BibliothekEinlesen();
    // A click on a document entry: the exercise guard and the save question,
    // then the entry's file as current document.
    bool BibliotheksdokumentOeffnen(int index);
    // "Nächstes/Vorheriges Dokument der Liste" (learning view only).
    void NaechstesDokument() { bibliothekSchritt(true); }
    void VorherigesDokument() { bibliothekSchritt(false); }
    // The paging entries: one page forward or back.
    void BibliothekBlaettern(bool vor);
    // "Aktuellen Ordner neu einlesen": rebuild and report the count.
    void OrdnerNeuEinlesen();
    // "Ordner wählen...": a folder chooser; the chosen folder becomes the
    // library folder and the document is closed. True after a choice.
    bool OrdnerWaehlen();
    // "Startseite": the start document again, or the start folder and the start page.
    bool Startseite();
    // "Zuvor angezeigtes Dokument".
    bool ZuvorAngezeigtesDokument();
    // "Für alle Dokumente des aktuellen Ordners übernehmen": saves the current
    // document, gives every document of the library folder the logo and
    // footer (fortschritt(n, anzahl) before each), reads the current
    // document again and reports the files left untouched by name.
    bool LogoFuerAlleUebernehmen(const LogoFusszeile &werte, const std::function<void(int, int)> &fortschritt = {});
    // The folder the library lists.
    QString BibliothekOrdner() const;

    // ---- links (SitzungVerknuepfung.cpp) ----
    // A click on a link object (kinds 4, 5, 8, 29, 33; in an exercise only
    // where the object allows it): external targets through ExternOeffnen,
    // documents and folders through DokumentLinkOeffnen, an image link by
    // its target (".kal" is a document). False for any other kind (info
    // points are the window's).
    bool VerknuepfungAktivieren(int index);
    // The link's password on every activation, then the resolved target
    // with the desktop's program; a program or script only after the
    // question, other addresses than http and https never.
    bool ExternOeffnen(int index);
    // The save question (and the exercise guard), then the linked document
    // as the current one; a folder target closes the document and lists
    // the folder.
    bool DokumentLinkOeffnen(int index);
    // Where relative link targets are looked for.
    Zielordner Verknuepfungsordner() const;

    // ---- authoring (SitzungAutorenfunktion.cpp) ----
    // "&Neues Dokument anlegen": the exercise guard and the save question,
    // then an empty document of this kind, laid out, as the current document
    // (no file, unchanged, nothing to undo). True when it is current.
    bool NeuesDokumentAnlegen(const Neudokumentart &art);
    // The editor of the new document was cancelled: the document shown
    // before comes back as it was (also its unsaved changes; its undo steps
    // are gone). Nothing happens when no new document waits.
    void NeuesDokumentZuruecknehmen();
    // The new document was confirmed in its editor: the one before is let go.
    void NeuesDokumentBehalten() { m_vorNeuemDokument.reset(); }
    // The document may be changed: asks its document password (once per run)
    // when it has one. False when the user cancelled or typed a wrong one.
    bool AendernErlaubt();
    // The commands of "&Basisbild" and "&Transformieren...": each asks the
    // document password first and pushes one step onto the undo stack; true
    // when the document changed (the window then redraws). Inserting on the
    // start page makes a new picture document first.
    bool BasisbildAusDatei();                      // the open dialog
    bool BasisbildAusDatei(const QString &pfad);
    bool BasisbildAusZwischenablage();             // the system clipboard
    bool BasisbildAusZwischenablage(const QImage &bild);
    // Copies the base image to the clipboard (the image password first).
    bool BasisbildKopieren();
    // Asks first; a white picture of the same size takes its place.
    bool BasisbildLoeschen();
    // "Größe, Ausrichtung, Deckkraft..." and its "&Seitenverhältnis..." on OK.
    bool BasisbildWerteSetzen(const BasisbildAenderung &a);
    bool SeitenverhaeltnisSetzen(const SeitenVorgaben &seite, bool transformieren);
    bool ObjekteTransformieren(const Transformation &t);

    // ---- view ----
    // A full rebuild of the learning view in the current document font.
    void Neuaufbau();

    // ---- blackboard (SitzungTafel.cpp) ----
    // The sheets, the chronicle, sheets from pictures, leaving the
    // blackboard and saving a sheet (blackboard/Tafel.h); the chronicle
    // folder follows the folder settings.
    Tafel &Tafelanschrieb();
    // The start panel (no document, no sheet, hint not hidden) is shown.
    bool StartseiteSichtbar() const;
    // A press on the view while the start panel shows: a white sheet.
    bool StartseitenDruck();
    // The blackboard font and its four sizes go to the text tool.
    void TafelschriftAnwenden();
    // The chronicle question at the end of the program: Yes deletes the
    // run's pictures, Cancel refuses closing. True without pictures.
    bool ChronikFragen();

    // ---- settings ----
    // The user settings store and the central configuration file; without
    // them the real ones are used.
    void EinstellungsspeicherSetzen(Einstellungsspeicher *s) { m_speicher = s; }
    void ZentraleKonfigurationSetzen(const QString &pfad);
    const QString &ZentraleKonfiguration() const { return m_zentraleKonfiguration; }
    // The first activation: working folders, the user's settings, then
    // config.ini, which wins; the settings take effect.
    void EinstellungenLaden();
    // At the end of a run the user confirmed: writes the settings, once.
    void EinstellungenSpeichern();
    bool EinstellungenGeschrieben() const { return m_einstellungenGeschrieben; }

    // ---- start and end ----
    // Start folder and document (or package) from the command line.
    void KommandozeileAusfuehren(const Startargumente &a);
    // The learning picture as shown, scaled to hoehe, saved as datei.
    bool VorschauSchreiben(const QString &datei, int hoehe);
    // The closing questions in their order: exercise guard, save question,
    // and (unless ohneEndfrage) the end dialog "Beenden".
    bool SchliessenErlaubt(bool ohneEndfrage);

private:
    // DokumentDienste
    bool DateiVorgang(const QString &text, const std::function<bool()> &arbeit) override;
    void Sanduhr(bool an) override;
    void LayoutsNeuAufbauen(Dokument &dok) override;
    void NachDemLesen(Dokument &dok, bool alsAktuell) override;
    void NachDemSchliessen(Dokument &dok) override;
    QString OeffnenDialog(const QString &startOrdner) override;
    QString SpeichernDialog(const QString &startOrdner, const QString &vorschlag) override;
    void TitelAnzeigen() override;
    void ArbeitsblattGelesen(const QString *einstellungen, const QString &aufgabe) override;
    QString ArbeitsblattZumSpeichern(const HeaderDataTyp &kopf) const override;
    void UebEinstGelesen(const UebEinstBlock &block, bool inDialoge) override;
    std::array<qint32, kUebEinstAnzahl - 1> UebEinstZumSpeichern(const HeaderDataTyp &kopf) const override;
    void WerkzeugZuruecksetzen() override;
    void ObjekteditorAuswahlVerwerfen() override;
    void ObjekteditorUebernehmen() override;
    void ObjekteditorSchliessen() override;

    void ModusMelden();
    void BibliothekNeuAufbauen() override { BibliothekEinlesen(); }
    void bibliothekMelden();
    void bibliothekSchritt(bool vor);
    // The run's result is due (Uebung's BeimErgebnis).
    void UebungsergebnisDa();
    bool uebungStarten(bool dialogZeigen);
    // a new document of this kind replaces the current one (no questions)
    void neuesDokumentSetzen(const Neudokumentart &art);
    bool basisbildEinsetzen(const QImage &bild);
    class Tafelanbindung;

    // Messages and the clock of the exercise go wherever the session's go at
    // the moment (the window installs its own after the session is made).
    class Weitermeldungen : public Meldungen
    {
    public:
        explicit Weitermeldungen(Sitzung &s) : m_s(s) {}
        void Information(const QString &t) override { m_s.Meldung().Information(t); }
        void Warnung(const QString &t) override { m_s.Meldung().Warnung(t); }
        void Fehler(const QString &t) override { m_s.Meldung().Fehler(t); }
        Antwort Frage(const QString &t, FrageKnoepfe k) override { return m_s.Meldung().Frage(t, k); }
        Antwort EigeneFrage(const QString &titel, const QString &t, const QString &ja, const QString &nein) override
        {
            return m_s.Meldung().EigeneFrage(titel, t, ja, nein);
        }

    private:
        Sitzung &m_s;
    };
    class Weiteruhr : public Millisekundenquelle
    {
    public:
        explicit Weiteruhr(const Sitzung &s) : m_s(s) {}
        qint64 Millisekunden() const override { return m_s.Millisekunden(); }

    private:
        const Sitzung &m_s;
    };
    // The exercise's surface: entering exercise mode puts the run into the
    // slot; everything else goes on to the window's panel.
    class Laufoberflaeche : public UebungsOberflaeche
    {
    public:
        explicit Laufoberflaeche(Sitzung &s) : m_s(s) {}
        void UebungsmodusBetreten() override;
        void LernansichtAktivieren() override;
        void IndividualKnopf(bool gedrueckt) override;
        void ZeitgeberSetzen(bool an) override;
        void Aktualisieren(unsigned aenderung) override;
        bool Pausieren(int ms) override;
        bool Gleiten(int element, const std::vector<QPoint> &bahn) override;
        void ObjektOeffnen(int objekt) override;
        void InfofensterSchliessen() override;

    private:
        Sitzung &m_s;
    };

    QString m_programmordner;
    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge = nullptr;
    Dateioeffner *m_oeffner = nullptr;
    Passwortabfrage *m_passwortabfrage = nullptr;
    SitzungsAnzeige *m_anzeige = nullptr;
    std::unique_ptr<Meldungen> m_ersatzMeldungen;

    EinstellungenTyp m_einst;
    // the exercise settings block the current document brought (its values
    // that no dialog holds are written back unchanged)
    UebEinstBlock m_dokUebEinst{};
    ArbeitsblattOptionen m_arbeitsblatt;
    QImage m_startbild;
    bool m_dokumentOffen = false;
    bool m_startHinweisVerborgen = false;
    Dokument m_dok;
    // the document shown before "&Neues Dokument anlegen", until its editor is closed
    struct VorNeuemDokument
    {
        Dokument Dok;
        bool Offen = false;
        bool StartHinweisVerborgen = false;
        UebEinstBlock UebEinst{};
    };
    std::optional<VorNeuemDokument> m_vorNeuemDokument;
    Bearbeitungsstapel m_bearbeitung{m_dok};
    Lernansicht m_ansicht;
    Interaktion m_interaktion;
    Objekteditorhaken m_editorHaken;
    Systemuhr m_systemuhr;
    Millisekundenquelle *m_uhrQuelle = &m_systemuhr;
    Weitermeldungen m_uebMeldungen{*this};
    Weiteruhr m_uebUhr{*this};
    Laufoberflaeche m_laufOberflaeche{*this};
    UebungsOberflaeche *m_fensterOberflaeche = nullptr;
    StummeTonausgabe m_stumm;
    Tonausgabe *m_tonausgabe = &m_stumm;
    TonEinstellungenTyp m_tonEinst;
    std::unique_ptr<Uebungstoene> m_toene;
    Uebung m_uebung;
    Uebungsende m_uebungsende;
    Klassenlistenspeicher m_klassenlisten;
    std::unique_ptr<Serienanbindung> m_serien;
    std::unique_ptr<Ansichtslauf> m_lauf;
    int m_uebArt = uebIndividual;
    Bibliothek m_bibliothek;
    bool m_werkzeugleisteOffen = true;
    bool m_dateivorgang = false;
    std::function<void()> m_dateivorgangBremse;
    QString m_startordner;
    QString m_startdokument;

    std::unique_ptr<Einstellungsspeicher> m_eigenerSpeicher;
    Einstellungsspeicher *m_speicher = nullptr;
    QString m_zentraleKonfiguration;
    bool m_zentraleKonfigurationGesetzt = false;
    bool m_einstellungenGeladen = false;
    bool m_einstellungenGeschrieben = false;
    std::unique_ptr<Tafelanbindung> m_tafelDienste;
    std::unique_ptr<Tafel> m_tafel;
    // last: it goes first, while the exercise it hooks into still exists
    std::unique_ptr<Netzsteuerung> m_netz;
};

} // namespace kalumo
