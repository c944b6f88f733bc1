/*
 * Answers the series runner's requests through the session, and the engine's per-entry requests
 * for the runner. The command methods call the runner with this object as its services and pass
 * the result through Nachher. Each partial start follows a fixed order: TeiluebungStarten stores
 * the entry in m_start, and the session then starts the engine, which calls EintragLaden and
 * Vorgaben. Both of those read m_start. TeiluebungBeendet hands the score and protocol back to the
 * runner. Anything shown only in a window goes through m_fenster and is dropped when no window is
 * set.
 */
#include "app/Serienanbindung.h"

#include "app/Sitzung.h"
#include "exercise/Notenskala.h"

namespace kalumo {

namespace {

// Without the window's file dialogs every dialog counts as cancelled.
class KeineDateidialoge : public Dateidialoge
{
public:
    QString Oeffnen(const QString &, const QString &, const QString &) override { return {}; }
    QString Speichern(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString Ordner(const QString &, const QString &) override { return {}; }
    QString OeffnenMitVorwahl(const QString &, const QString &, const QString &, const QString &,
                              const QString &) override
    {
        return {};
    }
};

} // namespace

Serienanbindung::Serienanbindung(Sitzung &sitzung)
    : m_s(sitzung)
    , m_keineDialoge(std::make_unique<KeineDateidialoge>())
{
}

Serienanbindung::~Serienanbindung() = default;

// ---- commands ----

namespace {

// A start that failed after it had entered exercise mode leaves it again.
bool Nachher(Sitzung &s, bool gestartet)
{
    if (!gestartet && s.AktuelleUebung() && !s.Uebungsobjekt().Laeuft())
        s.LernansichtAktivieren();
    // The runner's result is returned unchanged; the learning view is restored only when a failed
    // start left a run in the slot that is not running.
    return gestartet;
}

} // namespace

bool Serienanbindung::Ausfuehren()
{
    // The current document's library folder is the one handed to the runner for this command.
    return Nachher(m_s, BefehlSerieAusfuehren(m_serie, *this, m_s.Dok().Bibliotheksordner));
}

bool Serienanbindung::PaketOeffnen(const QString &pfad)
{
    return Nachher(m_s, SeriePaketOeffnen(m_serie, *this, pfad));
}

bool Serienanbindung::AusListeStarten(int uebungsmodus)
{
    return Nachher(m_s, SerieAusListeStarten(m_serie, *this, uebungsmodus, false));
}

void Serienanbindung::LaufVerlassen()
{
    // Sitzung::LernansichtAktivieren calls this on every leave, so the check keeps a finished or
    // absent series untouched.
    if (Laeuft()) {
        SerieAbbrechen(m_serie);
        if (m_fenster)
            m_fenster->StatusPanelsVerbergen();
    }
}

// ---- SerienDateiDienste ----

Meldungen &Serienanbindung::Meldung()
{
    return m_s.Meldung();
}

Dateidialoge &Serienanbindung::Dialoge()
{
    // When the session has no dialogs, the fallback is used, so the runner always gets a
    // reference; every call then yields an empty path.
    return m_s.DateiDialoge() ? *m_s.DateiDialoge() : *m_keineDialoge;
}

SerienSkalaTyp Serienanbindung::Skala() const
{
    // a package stores the thresholds a user can change: grades 1…5, points 1…15
    const NotenskalaTyp &n = m_s.Einstellungen().Notenskala;
    SerienSkalaTyp s;
    // The series arrays leave out entry 0 of the session's scale, so series index i maps to
    // session index i + 1; for example, NoteMinQuote[0] takes the session's NoteMinQuote[1].
    for (size_t i = 0; i < s.NoteMinQuote.size(); ++i)
        s.NoteMinQuote[i] = n.NoteMinQuote[i + 1];
    for (size_t i = 0; i < s.PunkteMinQuote.size(); ++i)
        s.PunkteMinQuote[i] = n.PunkteMinQuote[i + 1];
    s.BewertSkala = n.BewertSkala;
    return s;
}

void Serienanbindung::SkalaSetzen(const SerienSkalaTyp &skala)
{
    NotenskalaTyp &n = m_s.Einstellungen().Notenskala;
    for (size_t i = 0; i < skala.NoteMinQuote.size(); ++i)
        n.NoteMinQuote[i + 1] = skala.NoteMinQuote[i];
    for (size_t i = 0; i < skala.PunkteMinQuote.size(); ++i)
        n.PunkteMinQuote[i + 1] = skala.PunkteMinQuote[i];
    // Thresholds are copied as they come, while the scale kind passes through SkalaGueltig before
    // it is stored.
    n.BewertSkala = SkalaGueltig(skala.BewertSkala);
}

void Serienanbindung::Sanduhr(bool an)
{
    m_s.SanduhrZeigen(an);
}

QString Serienanbindung::Bibliotheksordner() const
{
    return m_s.Dok().Bibliotheksordner;
}

void Serienanbindung::BibliotheksordnerSetzen(const QString &ordner)
{
    m_s.Dok().Bibliotheksordner = ordner;
}

void Serienanbindung::BibliothekNeuAufbauen()
{
    m_s.BibliothekEinlesen();
}

// ---- SerienUebungsDienste ----

bool Serienanbindung::UebungAbbrechenErlaubt()
{
    return m_s.UebungAbbrechenErlaubt();
}

bool Serienanbindung::AenderungenSpeichernFragen()
{
    return m_s.AenderungenSpeichernFragen();
}

bool Serienanbindung::NamenseingabeAn() const
{
    return m_s.Einstellungen().UebNameEingabe;
}

QString Serienanbindung::NameAbfragen()
{
    Namensabfrage *n = m_s.Uebungsobjekt().Dienste.Name;
    // Without a name service the name is empty; otherwise it is cut to uebtext::NameMaxLaenge
    // characters.
    return n ? n->NameErfragen().left(uebtext::NameMaxLaenge) : QString();
}

void Serienanbindung::TeilnehmerNameSetzen(const QString &name)
{
    m_s.Uebungsobjekt().Daten().TeilnehmerName = name;
}

QString Serienanbindung::TeilnehmerName() const
{
    return m_s.Uebungsobjekt().Daten().TeilnehmerName;
}

bool Serienanbindung::TeiluebungStarten(const TeiluebungStart &start)
{
    // m_start must be set before the engine starts, because EintragLaden and Vorgaben are reached
    // from within SerienteilStarten and read it.
    m_start = start;
    return m_s.SerienteilStarten(*this);
}

void Serienanbindung::SerieStatusZeigen(int position, int anzahl)
{
    if (m_fenster)
        m_fenster->SerieStatusZeigen(position, anzahl);
}

void Serienanbindung::TeiluebungAufraeumen()
{
    if (m_fenster)
        m_fenster->TeiluebungAufraeumen(m_s.Dok().Kopf.DokTyp);
}

SerienBewertung Serienanbindung::Bewerten(double gesamtleistung)
{
    const NotenskalaTyp &skala = m_s.Einstellungen().Notenskala;
    SerienBewertung b;
    b.Note = NoteBerechnen(gesamtleistung, skala);
    b.NotenWort = NotenWort(b.Note, skala.BewertSkala);
    b.SkalaWort = SkalaWort(skala.BewertSkala);
    return b;
}

void Serienanbindung::StatusPanelsVerbergen()
{
    if (m_fenster)
        m_fenster->StatusPanelsVerbergen();
}

void Serienanbindung::ProtokollSetzen(const QString &gesamtprotokoll)
{
    // the total is the last protocol now, and is saved like every other
    m_s.Ende().SerienprotokollAbschliessen(gesamtprotokoll, m_s.Einstellungen(), m_s.Meldung());
    if (m_fenster)
        m_fenster->ProtokollSetzen(gesamtprotokoll);
}

void Serienanbindung::SerieBeendetZeigen(const UebungsserieDataTyp &serie, const SerienBewertung &bewertung)
{
    if (m_fenster)
        m_fenster->SerieBeendetZeigen(serie, bewertung);
}

void Serienanbindung::UebungVerlassen()
{
    // the run (if any) goes back to the learning view; whoever called into
    // it leaves the run slot when the call returns
    Uebung &u = m_s.Uebungsobjekt();
    if (u.Laeuft())
        u.Verlassen();
    // The kind goes back to individual even when no run was on, so the next start is not treated
    // as a series part.
    u.Daten().UebArt = uebIndividual;
}

void Serienanbindung::DokumentSchliessen()
{
    m_s.Schliessen();
}

// ---- Serienhaken ----

bool Serienanbindung::EintragLaden()
{
    if (!m_s.TeildokumentLesen(m_start))
        return false;
    // Records whether the entry's document brought its own exercise settings; Vorgaben reports
    // this to the engine.
    m_dokumentEinstellungen = m_s.Dok().Kopf.UebEinstGeladen != 0;
    return true;
}

SerienVorgaben Serienanbindung::Vorgaben()
{
    SerienVorgaben v;
    v.Vorhanden = true;
    v.DokumentHatEinstellungen = m_dokumentEinstellungen;
    // A negative query mode becomes 0, and the number is 1-based: Position 2 gives Nummer 3.
    v.AbfrageModus = std::max(0, m_start.Abfragemodus);
    v.ZuordnungRichtig = m_start.RueckmeldungRichtig;
    v.ZuordnungFalsch = m_start.Uebungsmodus;
    v.ZeitlimitMinuten = m_start.Zeit;
    v.Nummer = m_start.Position + 1;
    v.Gewichtung = QString::number(m_start.Gewichtung);
    return v;
}

void Serienanbindung::TeiluebungBeendet(const Uebung &uebung)
{
    // The free runner function is named with kalumo:: because this member has the same name; the
    // next partial exercise may start before this returns.
    kalumo::TeiluebungBeendet(m_serie, *this, uebung.Daten().Gesamtleistung, uebung.ProtokollText());
}

} // namespace kalumo
