/*
 * Runs network exercises for both roles. As teacher, Initiieren checks the mode and the files,
 * gathers the dialog settings and builds the start data for the teacher run, and can then also
 * open browser access. As participant, Beitreten checks the preconditions and creates the
 * participation object on first use. Messages, the document, the view and the mode all go through
 * the Sitzung reference. The browser link and server are owned through unique pointers; they are
 * released before each new initiation and on destruction.
 */
#include "app/Netzsteuerung.h"

#include "app/Sitzung.h"
#include "exercise/Abfrageliste.h"
#include "exercise/Normtext.h"
#include "network/Browseranbindung.h"
#include "network/Browserzugang.h"
#include "platform/Rechner.h"

#ifdef KALUMO_BROWSER
#include "network/Browserserver.h"
#endif

#include <QFileInfo>
#include <QTimer>

namespace kalumo {

NetzUebEinstTyp NetzUebEinstAusUebEinst(const UebEinstTyp &e, const NotenskalaTyp &skala)
{
    NetzUebEinstTyp n;
    // This value is fixed whatever e holds.
    n.RiFaRueckmeldung = 0;   // a network exercise gives feedback at once
    n.ZuordnungRichtig = e.ZuordnungRichtig;
    n.ZuordnungFalsch = e.ZuordnungFalsch;
    n.Zuordnungstexte = e.Zuordnungstexte;
    n.Zuordnungsziele = e.Zuordnungsziele;
    n.AbfrageModus = e.AbfrageModus;
    n.Zeitlimit = e.Zeitlimit;
    n.ZLimit = e.ZLimit;
    // The grade scale and the character hint are applied by NetzUebEinstMitSkala, outside this
    // copy of fields.
    return NetzUebEinstMitSkala(n, skala, e.AnzZeichenVorgeben);
}

QString NetzBrowserNichtMoeglichText(const QString &grund)
{
    return grund + QStringLiteral("\n\nDie Netzwerk-Übung läuft für die Teilnehmer an Rechnern mit Kalumo weiter.");
}

Netzsteuerung::Netzsteuerung(Sitzung &s) : m_s(s), m_lehrer(s.Laufmeldungen()) {}

Netzsteuerung::~Netzsteuerung()
{
    browserBeenden();
}

void Netzsteuerung::browserBeenden()
{
    // the sockets first: they hand frames to the runs
    m_browserserver.reset();
    // The server was built from browser->Teilnahme(), so the link is released only after the
    // server.
    m_browser.reset();
}

void Netzsteuerung::browserStarten(const Dokument &dok, const NetzUebEinstTyp &einst, const NetzKomTyp &kom)
{
    Meldungen &m = m_s.Meldung();
    // An unsupported document is reported as information, not as an error. The teacher's exercise
    // still goes on.
    if (!BrowserUnterstuetzt(dok, einst)) {
        m.Information(NetzBrowserNichtMoeglichText(QString::fromUtf8(kBrowserTypFehlt)));
        return;
    }
#ifdef KALUMO_BROWSER
    auto browser = std::make_unique<Browseranbindung>(
        m_lehrer, BrowserAufgabe{dok, einst, m_s.Dokumentdienste().Schriftart()}, m_browseruhr, kom);
    auto server = std::make_unique<Browserserver>(browser->Teilnahme());
    QString fehler;
    // If the server fails to start, neither member is set. BrowserzugangDaten then returns
    // nullopt.
    if (!server->Starten(quint16(m_s.Einstellungen().NetzKomBrowserport), fehler)) {
        m.Fehler(NetzBrowserNichtMoeglichText(fehler));
        return;
    }
    // Ownership passes to the members only after a successful start.
    m_browser = std::move(browser);
    m_browserserver = std::move(server);
#else
    m.Fehler(NetzBrowserNichtMoeglichText(
        QStringLiteral("Dieses Programm wurde ohne Qt HTTP Server und Qt WebSockets gebaut.")));
#endif
}

std::optional<Netzsteuerung::Browserzugang> Netzsteuerung::BrowserzugangDaten() const
{
#ifdef KALUMO_BROWSER
    // Access data exists only while both the link and the server are held.
    if (!m_browser || !m_browserserver)
        return std::nullopt;
    Browserzugang z;
    // The address is chosen again from the current network interfaces on every call.
    z.Adresse = BrowserAdresseWaehlen(NetzSchnittstellenLesen());
    z.Port = m_browserserver->Port();
    z.Code = m_browser->Teilnahme().Code();
    z.Link = BrowserLink(z.Adresse, z.Port, z.Code);
    return z;
#else
    return std::nullopt;
#endif
}

NetzKomTyp Netzsteuerung::Kom() const
{
    const EinstellungenTyp &e = m_s.Einstellungen();
    NetzKomTyp k;
    k.Ordner = e.Ordner.NetzKom;
    // This adds a trailing slash, so "X:/netz" becomes "X:/netz/". An empty folder setting stays
    // empty.
    if (!k.Ordner.isEmpty() && !k.Ordner.endsWith(QLatin1Char('/')))
        k.Ordner += QLatin1Char('/');
    k.Kanal = e.NetzKomKanal;
    k.Verfahren = NetzVerfahrenGueltig(e.NetzKomVerfahren);
    k.Basisport = e.NetzKomBasisport;
    // Both limits are passed through NetzZeilengrenzeGueltig, with their own fallback constants.
    k.HoechstTeilnehmer = NetzZeilengrenzeGueltig(e.NetzKomHoechstTeilnehmer, kNetzHoechstzeilen);
    k.ZeilenJeRechner = NetzZeilengrenzeGueltig(e.NetzKomZeilenJeRechner, kNetzZeilenJeRechnerVorgabe);
    return k;
}

Netzsteuerung::Initiierung Netzsteuerung::Initiieren(const std::function<bool(int dokTyp)> &einstellungsdialog)
{
    Meldungen &m = m_s.Meldung();
    // A second initiation while one runs returns at once, without any message.
    if (m_lehrer.Aktiv())
        return Initiierung::LaeuftSchon;
    // 1. the abort guard, the object editor
    if (!m_s.UebungAbbrechenErlaubt())
        return Initiierung::Abgelehnt;
    if (m_s.Dok().ObjekteditorOffen) {
        m.Information(QString::fromUtf8(uebtext::EditorOffen));
        return Initiierung::Abgelehnt;
    }
    // The view switches to the learning view before the channel and folder checks. A later
    // rejection leaves it there.
    if (m_s.Modus() != modusLernansicht)
        m_s.LernansichtAktivieren();
    const NetzKomTyp kom = Kom();
    if (const QString f = KommKanalPruefen(kom.Kanal); !f.isEmpty()) {
        m.Fehler(f);
        return Initiierung::Abgelehnt;
    }
    if (!QFileInfo(kom.Ordner).isDir()) {
        m.Warnung(NetzKomOrdnerFehltText());
        return Initiierung::Abgelehnt;
    }
    // 2. the "Netzwerk-" settings dialog of the document type; a document
    // with locked settings goes out with them, as its own runs do
    Dokument &dok = m_s.Dok();
    const bool gesperrt = dok.Kopf.UebEinstSpeichern == kUebEinstGesperrt;
    // The dialog is skipped when the document locks its settings or no callback is given. Only a
    // false answer from the dialog yields Abgebrochen.
    if (!gesperrt && einstellungsdialog && !einstellungsdialog(dok.Kopf.DokTyp))
        return Initiierung::Abgebrochen;
    // 4. the settings of the dialogs, with the user's grade scale
    const EinstellungenTyp &e = m_s.Einstellungen();
    const UebEinstTyp ueb = EinstellungenAusDialogen(e, dok.Kopf.DokTyp);
    const NetzUebEinstTyp einst = NetzUebEinstAusUebEinst(ueb, e.Notenskala);
    // 8. question marks on the view: the query fields numbered in order first
    Lernansicht &ansicht = m_s.Ansicht();
    // Question-mark numbering is replaced by ordered numbering on the view itself, and it stays
    // that way after the exercise.
    if (ansicht.NummerierungsModus == numFragezeichen) {
        ansicht.NummerierungsModus = numGeordnet;
        ansicht.AssignNumbers(numGeordnet, true);
    }
    const bool texteingabe = einst.AbfrageModus == kAbfrageModusTexteingabe;
    // The number of queries is the highest solution number found in the document, counted for text
    // entry or for assignment.
    const int anzAbfragen = NetzHoechsteLoesungsnummer(NetzLoesungsnummern(dok, texteingabe));
    const QStringList abschnitt = NetzEinstellungsabschnitt(dok, kom, einst, anzAbfragen, m_s.Uebungsobjekt().Jetzt(),
                                                            Rechnername(), Rechnerbenutzer());
    NetzLehrerStart start = NetzLehrerStartAufbauen(dok, kom, Rechnername(), einst, anzAbfragen, abschnitt,
                                                    [](const QString &t) { return normText(t); });
    // the chosen class list: the pupils pick their names from it, each name once
    if (const KlassenlisteTyp klasse = m_s.GewaehlteKlasse(); !klasse.Schueler.empty())
        start.Namensliste = NetzNamenslisteAus(klasse);
    // the page of an earlier exercise goes (and frees its port)
    browserBeenden();
    // 3 to 13: the files (the marker last) and receiving
    if (!m_lehrer.Initiieren(start, dok, m_s.Dokumentdienste()))
        return Initiierung::Abgelehnt;
    // The exercise type is set only after the teacher run has started.
    m_s.UebArtSetzen(uebNetzInitiiert);
    // A failed browser start only shows a message. The result is still Gestartet.
    if (e.NetzBrowser)
        browserStarten(dok, einst, kom);
    return Initiierung::Gestartet;
}

bool Netzsteuerung::Beenden(bool fragen)
{
    // Even with no active run, m_lehrer.Beenden is called before the user is told there is nothing
    // to end.
    if (!m_lehrer.Aktiv()) {
        m_lehrer.Beenden();
        m_s.Meldung().Information(NetzKeineUebungText());
        return false;
    }
    // Only an explicit Ja ends the run when asking. Any other answer leaves it running.
    if (fragen && m_s.Meldung().Frage(NetzBeendenFrageText(), FrageKnoepfe::JaNein) != Antwort::Ja)
        return false;
    m_lehrer.Beenden();
    m_s.UebArtSetzen(uebIndividual);
    return true;
}

bool Netzsteuerung::BeitrittMoeglich()
{
    Meldungen &m = m_s.Meldung();
    // The checks run in order, and only the first failing one shows its message.
    if (m_s.Modus() != modusLernansicht) {
        m.Information(NetzBeitrittImUebungsmodusText());
        return false;
    }
    if (m_lehrer.Aktiv()) {
        m.Information(NetzBeitrittAmLehrerPCText());
        return false;
    }
    if (m_s.Dok().ObjekteditorOffen) {
        m.Information(QString::fromUtf8(uebtext::EditorOffen));
        return false;
    }
    return true;
}

bool Netzsteuerung::Beitreten(const QString &name)
{
    if (!BeitrittMoeglich())
        return false;
    // the exercise document replaces the current one
    if (!m_s.AenderungenSpeichernFragen())
        return false;
    // The participation object is created once and reused for every later join.
    if (!m_teilnahme) {
        m_teilnahme = std::make_unique<NetzTeilnahme>(m_s.Uebungsobjekt(), m_s.Dok(), m_s.Dokumentdienste(),
                                                      m_s.Laufmeldungen(), m_s.Laufuhr());
        // the exercise document becomes the current one, as when it is opened
        m_teilnahme->DokumentLaden = [this](const QString &pfad) { return m_s.DokumentOeffnen(pfad); };
        // the document closes once the run has left the slot
        m_teilnahme->BeimSchliessen = [this, lebt = std::weak_ptr<bool>(m_lebt)] {
            // The flag is set now, and closing is deferred to the event loop. The weak_ptr skips
            // NachDemLauf if this object was destroyed before the timer fires.
            m_schliessen = true;
            QTimer::singleShot(0, [this, lebt] {
                if (!lebt.expired())
                    NachDemLauf();
            });
        };
    }
    // The exercise is prepared before joining, with the settings of the current Kom().
    m_s.UebungVorbereiten();
    return m_teilnahme->Beitreten(Kom(), name);
}

void Netzsteuerung::TeilnahmeAbbrechen()
{
    // leaving the run reports it as aborted (Uebung::Verlassen) and closes
    // the participant's document
    if (NimmtTeil() && m_s.AktuelleUebung() && m_s.Uebungsobjekt().Laeuft())
        m_s.LernansichtAktivieren();
}

void Netzsteuerung::NachDemLauf()
{
    // Closing happens only when flagged, back in the learning view and no longer participating.
    // Otherwise the flag stays set for a later call.
    if (!m_schliessen || m_s.Modus() != modusLernansicht || NimmtTeil())
        return;
    m_schliessen = false;
    m_s.Schliessen();
}

bool Netzsteuerung::KommunikationAenderbar()
{
    // While the teacher run is active, it counts as an initiated network exercise, whatever
    // exercise type the session holds.
    const int art = m_lehrer.Aktiv() ? int(uebNetzInitiiert) : m_s.UebArt();
    return KommEinstellungenAenderbar(m_s.Modus() == modusUebung, art, m_s.Meldung());
}

} // namespace kalumo
