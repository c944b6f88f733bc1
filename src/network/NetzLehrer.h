#pragma once
// The teacher computer of a network exercise without its windows: it puts
// the exercise files into the communication folder, receives the
// participants' messages, keeps the control display's rows and the shared
// best list, and removes the exercise files at the end.
//
// Every message is checked before it touches anything (NetzNachrichten.h):
// unknown identifiers, object indices outside the document, numbers out of
// range and broken envelopes are ignored and counted with their reason.
//
// A row is bound to its run: TN-INIT is taken only while registration is
// open, and only so many rows per computer and per exercise; the row keeps
// the sender's computer name and the run secret TN-INIT carried. A later
// report for the row must come from the same computer and carry the same
// secret (a row registered without one, by a participant of an earlier
// version, takes reports without one). A row takes one TN-FERTIG, and one
// best-list report after its run has ended completed or by its time limit,
// never from an aborted run. So nobody who only knows an identifier can
// change a pupil's row or enter a result in the best list, and no sender
// can make the teacher's memory grow without bound.
//
// Receiving runs on the thread of the event loop: the transport's notifier
// (datagrams) or its 150 ms timer (message files) calls in. A headless loop
// can also call Abholen() itself.

#include "document/DokumentDateien.h"
#include "exercise/Bestenliste.h"
#include "exercise/Protokolldatei.h"
#include "network/NetzDateien.h"
#include "network/NetzKlassenliste.h"
#include "network/NetzKommunikation.h"
#include "network/NetzKontrollanzeige.h"
#include "network/NetzLoesungen.h"
#include "network/NetzNachrichten.h"
#include "platform/Meldungen.h"
#include "platform/Netzweg.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kalumo {

// What the teacher computer received, for the control display, the tools
// and diagnosis.
struct NetzEmpfangsstatistik
{
    int Empfangen = 0;                  // messages handled
    int Ignoriert = 0;                  // messages and packets refused
    std::map<QString, int> Gruende;     // reason → count (the reasons are fixed texts)

    void Ignorieren(const QString &grund, int anzahl = 1)
    {
        Ignoriert += anzahl;
        Gruende[grund] += anzahl;
    }
};

// The line under the participant grid: how many messages were taken and
// how many ignored, with the most frequent reason, for example
// "Meldungen: 240 angenommen, 1.023 ignoriert (häufigster Grund: kein Umschlag)".
QString NetzStatuszeile(const NetzEmpfangsstatistik &s);
// Its tooltip: every reason with its count, the most frequent first; empty
// while nothing was ignored.
QString NetzStatusGruende(const NetzEmpfangsstatistik &s);

// What an initiation needs besides the document.
struct NetzLehrerStart
{
    NetzKomTyp Kom;
    QString Rechner;                    // this computer's name (NetzKennung)
    NetzUebEinstTyp Einstellungen;      // NetzKennung is set to Rechner
    std::vector<int> Loesungsnummern;   // NetzLoesungsnummern
    int Abfragespalten = 0;             // NetzAbfragespalten
    QString SkalaWort = QStringLiteral("Note");
    QString Protokoll;                  // NetzProtokollAufbauen
    int HoechstTeilnehmer = kNetzHoechstzeilen;          // rows per exercise
    int ZeilenJeRechner = kNetzZeilenJeRechnerVorgabe;   // rows per participant computer
    // The chosen class's names: each can be taken by one run (NetzKlassenliste.h).
    std::optional<NetzNamenslisteTyp> Namensliste;
};

// Everything an initiation derives from the document and the settings
// (steps 7 to 10 of the initiation): the solution numbers, the query
// columns, the scale word and NetzProtokoll. The document's query fields
// must be numbered as the learning view shows them; anzAbfragen is the
// number of queries of the run; einstellungsabschnitt the settings section
// of the protocol for the teacher computer.
NetzLehrerStart NetzLehrerStartAufbauen(const Dokument &dok, const NetzKomTyp &kom, const QString &rechner,
                                        const NetzUebEinstTyp &einstellungen, int anzAbfragen,
                                        const QStringList &einstellungsabschnitt, const Normierung &normieren);

// The computer cell of a pupil who takes part in a browser, and the note
// on it: the device's address.
inline constexpr char kNetzRechnerBrowser[] = "Browser";
QString NetzBrowserHinweis(const QString &adresse);

// The reasons under which refused messages are counted.
namespace netzgrund {
inline constexpr char UnbekannteKennung[] = "unbekannte Teilnehmerkennung";
inline constexpr char DoppelteAnmeldung[] = "Teilnehmerkennung bereits angemeldet";
inline constexpr char ZuVieleTeilnehmer[] = "zu viele Teilnehmer";
inline constexpr char ZuVieleVomRechner[] = "zu viele Anmeldungen eines Rechners";
inline constexpr char AnmeldungGeschlossen[] = "Anmeldung nicht zugelassen";
inline constexpr char FremderRechner[] = "Meldung von einem anderen Rechner";
inline constexpr char GeheimnisFehlt[] = "Laufgeheimnis fehlt";
inline constexpr char GeheimnisFalsch[] = "Laufgeheimnis falsch";
inline constexpr char ObjektAusserhalb[] = "Objektindex außerhalb des Dokuments";
inline constexpr char FertigDoppelt[] = "Ende-Meldung doppelt";
inline constexpr char BestenlisteDoppelt[] = "Bestenlisten-Meldung doppelt";
inline constexpr char BestenlisteAbgebrochen[] = "Bestenlisten-Meldung einer abgebrochenen Übung";
inline constexpr char BestenlisteVorEnde[] = "Bestenlisten-Meldung vor dem Ende der Übung";
inline constexpr char NichtAktiv[] = "keine Netzwerk-Übung aktiv";
inline constexpr char NameUnbekannt[] = "Name nicht in der Klassenliste";
inline constexpr char NameVergeben[] = "Name bereits vergeben";
} // namespace netzgrund

// The settings section of NetzProtokoll: the run record of the teacher
// computer (an initiated network exercise with its communication folder and
// channel) over the document and the settings given to the participants.
QStringList NetzEinstellungsabschnitt(const Dokument &dok, const NetzKomTyp &kom, const NetzUebEinstTyp &einstellungen,
                                      int anzAbfragen, const QDateTime &beginn, const QString &rechner,
                                      const QString &benutzer);

class NetzLehrer
{
public:
    explicit NetzLehrer(Meldungen &meldungen, Pause pause = WartePause());
    ~NetzLehrer();

    // The teacher state without files and receiving: empties the
    // participant lists, takes the solution numbers and sets up the rows.
    // Messages handed to PaketVerarbeiten are taken from now on (tests
    // and tools feed them directly); Beenden deletes no files then.
    void Einrichten(const NetzLehrerStart &start);

    // Initiation, file steps and receiving, in this order: the old exercise
    // files and the network best list are deleted, the document and the
    // settings file written; only when both were written completely does
    // receiving start and the marker file appear (written last). A file
    // that cannot be written shows the file error and ends the initiation
    // (false; no marker, the half-made files are removed). A receiving that
    // cannot start (the port is taken) shows an error and ends it too.
    bool Initiieren(const NetzLehrerStart &start, const Dokument &dok, DokumentDienste &dienste);

    bool Aktiv() const { return m_aktiv; }
    const NetzPfade &Pfade() const { return m_pfade; }

    // The end: receiving stops and the exercise files are deleted; the best
    // list stays. The question before it is the caller's (NetzBeendenFrage).
    void Beenden();

    // "Anmeldung weiterer Teilnehmer zulassen": creates or deletes the
    // marker while the exercise is active; otherwise checking shows "Es ist
    // keine Netzwerk-Übung aktiv." Returns whether registration is open.
    // While it is closed, TN-INIT is ignored.
    bool AnmeldungZulassen(bool zulassen);
    bool AnmeldungOffen() const { return m_aktiv && m_anmeldungOffen; }

    // One packet from the transport.
    void PaketVerarbeiten(const NetzPaket &paket);
    // One message of the envelope (NachrichtEmpfangen).
    void NachrichtEmpfangen(const QString &rechner, const QString &text, const QString &benutzer);
    // A packet the transport dropped.
    void Verworfen(const NetzVerworfen &v);

    // Fetches what the transport holds now (for headless loops and tests).
    int Abholen();

    const NetzKontrollModell &Kontrolle() const { return m_kontrolle; }
    const NetzEmpfangsstatistik &Statistik() const { return m_statistik; }
    const QString &Protokoll() const { return m_protokoll; }
    // "Kommentar hinzufügen..." on the information page.
    void KommentarHinzufuegen(const QString &kommentar) { KommentarAnhaengen(m_protokoll, kommentar); }
    int Teilnehmerzahl() const { return int(m_laeufe.size()); }
    // The class list of the exercise (none when the teacher chose no class).
    const std::optional<NetzNamenslisteTyp> &Namensliste() const { return m_namen; }
    // "Name freigeben": the name the run of a row took is free again (the
    // row stays); false when the row holds no name.
    bool NameFreigeben(int zeile);
    // The row of an identifier, -1 when unknown; the identifier of a row.
    int Zeile(const QString &kennung) const;
    QString Kennung(int zeile) const;
    // The participant runs that have ended (TN-FERTIG received, or a best-list report).
    int BeendeteLaeufe() const { return m_beendet; }
    int Bestenlisteneintraege() const { return m_bestlisteintraege; }
    // The participant runs after which nothing more is expected: those
    // with a best-list report, and those whose end reports an abort.
    int AbgeschlosseneLaeufe() const { return m_abgeschlossen; }

    // ---- runs this computer judges itself (pupils in a browser) ----
    // Whether a join from that device address with that name would be
    // taken now (registration open, the rows per exercise and per device,
    // the class list's names): nullptr, else the reason it would be refused.
    const char *EigeneAnmeldungPruefen(const QString &adresse, const QString &name) const;
    // The time factor of that name in the class list; zfKeiner without one.
    int Zeitfaktor(const QString &name) const;
    // A message of such a run, taken as a participant computer's with
    // kNetzRechnerBrowser as the computer and the device address as the
    // sender (the rows per device count by it); the row it opens notes the
    // address for the computer cell. Not counted as received (the frames
    // that caused it are counted where they came in); a refusal is counted
    // under its reason. True when taken.
    bool EigeneNachricht(const QString &adresse, const QStringList &zeilen);
    // The connection of such a row's device was lost or is back.
    void VerbindungSetzen(int zeile, bool verbunden);
    // The counts of another way in (the browser pupils' frames): added to
    // this computer's in Gesamtstatistik, for the control display's status
    // line. nullptr takes it away.
    void ZusatzstatistikSetzen(const NetzEmpfangsstatistik *s) { m_zusatzstatistik = s; }
    NetzEmpfangsstatistik Gesamtstatistik() const;

    // Called after every change of a row (the window redraws it).
    std::function<void(int zeile)> ZeileGeaendert;

    // Only the teacher computer deletes exercise files: the document, the
    // settings file, the marker and every message file of the channel. The
    // network best list stays.
    static void UebungsdateienLoeschen(const NetzPfade &p);

private:
    // What the teacher keeps of one participant run (one row).
    struct Lauf
    {
        QString Kennung;
        QString Rechner;
        QString Geheimnis;           // empty: registered without one
        bool Fertig = false;         // TN-FERTIG taken
        bool Beendet = false;        // completed or timed out (by TN-FERTIG or the last TN-AKTION)
        bool Abgebrochen = false;
        bool Bestenliste = false;    // its best-list report taken
        bool Abgeschlossen = false;
        int Name = -1;               // the class-list name the run holds, -1 none
        int Faktor = zfKeiner;       // its time factor
    };

    bool nachrichtAnnehmen(const NetzNachricht &n, const QString &rechner);
    // The checks of a join but the doubled identifier, for a sender (its
    // address, empty for files) and computer: nullptr when it may be taken
    // (namensIndex: the class-list name it takes, -1 none).
    const char *anmeldungPruefen(const QString &absender, const QString &rechner, const QString &name,
                                 int &namensIndex) const;
    // The run a report belongs to, or nullptr with the reason.
    Lauf *laufFuer(const QString &kennung, const QString &geheimnis, const QString &rechner, const char *&grund);
    void abschliessen(Lauf &lauf);
    // TN-INIT with a class list: the index of the name the run may take, or
    // -1 with the reason (not in the list, taken by another run).
    int nameFuer(const QString &name, const QString &rechner, const char *&grund) const;
    void namenSchreiben();

    Meldungen &m_meldungen;
    Pause m_pause;
    bool m_aktiv = false;
    bool m_dateienAngelegt = false;   // by Initiieren: only then does Beenden delete files
    bool m_lesefehlerGezeigt = false;
    bool m_anmeldungOffen = true;
    int m_hoechstTeilnehmer = kNetzHoechstzeilen;
    int m_zeilenJeRechner = kNetzZeilenJeRechnerVorgabe;
    NetzPfade m_pfade;
    NetzKomTyp m_kom;
    std::vector<int> m_loesungen;
    NetzKontrollModell m_kontrolle;
    QString m_protokoll;
    std::vector<Lauf> m_laeufe;          // row i belongs to run i
    std::optional<NetzNamenslisteTyp> m_namen;
    std::vector<int> m_namensLauf;       // per name the row holding it, -1 none
    bool m_zeitlimit = false;            // the exercise has a time limit
    QHash<QString, int> m_zeileVon;      // identifier → row
    QHash<QString, int> m_zeilenVon;     // sender address | computer name (lower case) → its rows
    QString m_absenderAdresse;           // of the datagram being handled; empty for files
    int m_beendet = 0;
    int m_bestlisteintraege = 0;
    int m_abgeschlossen = 0;
    NetzEmpfangsstatistik m_statistik;
    const NetzEmpfangsstatistik *m_zusatzstatistik = nullptr;
    std::unique_ptr<NetzAnnahme> m_annahme;
};

// The question of "Netzwerk-Übung beenden" and the information without an
// active exercise.
QString NetzBeendenFrageText();
QString NetzKeineUebungText();   // "Es ist keine Netzwerk-Übung aktiv."

} // namespace kalumo
