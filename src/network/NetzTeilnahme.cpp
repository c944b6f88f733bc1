#include "network/NetzTeilnahme.h"

#include "network/NetzKlassenliste.h"
#include "platform/Datumswert.h"
#include "platform/Rechner.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace kalumo {

// The pauses before TN-FERTIG and before TN-BESTLIST, so that the teacher
// computer takes the end after the last answer.
inline constexpr int kNetzMeldepauseMs = 200;

UebEinstTyp NetzUebEinstFuerLauf(const NetzUebEinstTyp &netz, const UebEinstTyp &eigene)
{
    UebEinstTyp e = eigene;
    e.RiFaRueckmeldung = netz.RiFaRueckmeldung;
    e.ZuordnungRichtig = netz.ZuordnungRichtig;
    e.ZuordnungFalsch = netz.ZuordnungFalsch;
    e.Zuordnungstexte = netz.Zuordnungstexte;
    e.Zuordnungsziele = netz.Zuordnungsziele;
    e.AbfrageModus = netz.AbfrageModus;
    e.Zeitlimit = netz.Zeitlimit;
    e.ZLimit = netz.ZLimit;
    if (netz.AnzZeichenVorgeben)
        e.AnzZeichenVorgeben = *netz.AnzZeichenVorgeben;
    return e;
}

int NetzGemeldetesObjekt(const Dokument &dok, const ProtokollEintrag &eintrag)
{
    if (eintrag.Art != ProtokollArt::Antwort)
        return -1;
    const int n = int(dok.Objekte.size());
    auto gueltig = [n](int i) { return i >= 0 && i < n ? i : -1; };
    if (dok.Kopf.DokTyp == dokKreuzZuordnung) {
        const int erstes = gueltig(eintrag.Karte);
        if (erstes >= 0 && dok.Objekte[size_t(erstes)].FrageNummer > 0)
            return gueltig(eintrag.Ziel);
        return erstes;
    }
    return gueltig(eintrag.Ziel);
}

TnAktionWerte NetzAktionWerte(const Uebung &u, int objekt, const QString &startzeit, int note)
{
    const UebDataTyp &d = u.Daten();
    const Dokument &dok = u.Dok();
    TnAktionWerte w;
    w.TeilnehmerKennung = d.TeilnehmerKennung;
    if (objekt >= 0 && objekt < int(dok.Objekte.size())) {
        const ObjDataTyp &o = dok.Objekte[size_t(objekt)];
        w.Objekt = objekt;
        w.Abgedeckt = o.Abgedeckt;
        w.Fehlversuche = o.Fehlversuche;
    }
    w.EndeGrund = d.EndeGrund;
    w.StartZeit = startzeit;
    w.AnzAbfragen = d.AnzAbfragen;
    w.Richtig = d.Richtig;
    w.Falsch = d.Falsch;
    w.MultipleChoice = dok.Kopf.DokTyp == dokMultipleChoice;
    w.OffenePositionen = d.OffenePositionen;
    w.Uhr = u.Uhrtext();
    w.Erfolgsquote = d.Erfolgsquote;
    w.Gesamtleistung = d.Gesamtleistung;
    w.Note = note;
    return w;
}

NetzTeilnahme::NetzTeilnahme(Uebung &u, Dokument &dok, DokumentDienste &dienste, Meldungen &meldungen,
                             const Millisekundenquelle &uhr, Pause pause)
    : Benutzer(Rechnerbenutzer()), Rechner(Rechnername()), m_uebung(u), m_dok(dok), m_dienste(dienste),
      m_meldungen(meldungen), m_uhr(uhr), m_pause(std::move(pause)), m_zufall(QRandomGenerator::global()->generate())
{
    m_weiter = u.Dienste.Protokoll;
    m_vorherNetz = u.Dienste.Netz;
    u.Dienste.Protokoll = this;
    u.Dienste.Netz = this;
}

NetzTeilnahme::~NetzTeilnahme()
{
    if (m_uebung.Dienste.Protokoll == this)
        m_uebung.Dienste.Protokoll = m_weiter;
    if (m_uebung.Dienste.Netz == this)
        m_uebung.Dienste.Netz = m_vorherNetz;
}

bool NetzTeilnahme::senden(const QStringList &zeilen)
{
    ++m_gesendet;
    if (Senden)
        return Senden(zeilen);
    return m_versand && m_versand->Senden(zeilen);
}

bool NetzTeilnahme::Beitreten(const NetzKomTyp &kom, const QString &eingegeben)
{
    QString name = eingegeben;
    // 1 to 3: the files of the channel, the document, the settings
    const NetzPfade p = NetzPfadeVon(kom.Ordner, kom.Kanal);
    // with the teacher's class list: a free name of it (the own name again
    // for a repetition), and its time factor for the run
    int faktor = zfKeiner;
    if (QFileInfo::exists(p.Klassenliste())) {
        const std::optional<NetzNamenslisteTyp> namen = NetzNamenslisteLesen(p.Klassenliste());
        if (!namen) {
            m_meldungen.Fehler(NetzEinlesefehlerText(p.Klassenliste()));
            return false;
        }
        const int i = namen->Index(name);
        if (i < 0) {
            m_meldungen.Information(NetzNameWaehlenText());
            return false;
        }
        const bool wiederholung = m_beitritte > 0 && name.compare(m_name, Qt::CaseInsensitive) == 0;
        if (namen->Namen[size_t(i)].Vergeben && !wiederholung) {
            m_meldungen.Information(NetzNameVergebenText(namen->Namen[size_t(i)].Name));
            return false;
        }
        faktor = namen->Namen[size_t(i)].Faktor;
        name = namen->Namen[size_t(i)].Name;   // as the list spells it
    }
    NetzUebEinstTyp netz;
    if (DokumentLaden) {
        if (!NetzUebungsdateienVorhanden(p) || !DokumentLaden(p.Dokument()))
            return false;
        if (!NetzEinstellungsdateiLesen(p.Einstellungen(), netz)) {
            m_meldungen.Fehler(NetzEinlesefehlerText(p.Einstellungen()));
            return false;
        }
    } else if (!NetzBeitrittDateienLesen(p, m_dok, m_dienste, netz, m_meldungen)) {
        return false;
    }
    m_kom = kom;
    m_name = name;
    m_netz = netz;
    if (!m_eigeneGesichert) {
        // what the participant had before its first join comes back at the end
        m_eigeneSkala = m_uebung.Skala;
        m_eigenerZeitfaktor = m_uebung.ZeitfaktorVon;
        m_eigeneGesichert = true;
    }
    // the teacher's class list decides the extra time, not the pupil's own lists
    m_uebung.ZeitfaktorVon = [faktor](const QString &) { return faktor; };
    m_uebung.EinstellungenVorgeben(NetzUebEinstFuerLauf(netz, m_uebung.UebEinst()));
    m_uebung.Skala = NetzNotenskala(netz, m_eigeneSkala);

    // 4: a new identifier, the name, the start time
    UebDataTyp &d = m_uebung.Daten();
    const QDateTime start = m_uebung.Jetzt();
    d.NetzKennung = netz.NetzKennung;
    d.TeilnehmerKennung = NetzTeilnehmerKennungErzeugen(m_zufall);
    d.NetzTeilnehmerName = name;
    d.StartZeit = TageSeit1899(start);
    m_startzeit = NetzZeitText(start.time());
    // binds this run's reports to its row at the teacher computer
    m_geheimnis = NetzGeheimnisErzeugen(*QRandomGenerator::system());
    m_objekt = -1;
    m_endeGemeldet.clear();
    m_nameVerlorenGemeldet = false;

    // 5, 6: the way to the teacher computer and the join message
    if (!Senden)
        m_versand = std::make_unique<NetzTeilnehmerVersand>(kom, netz.NetzKennung, Benutzer, Rechner, m_meldungen);
    senden(TnInitZeilen({d.TeilnehmerKennung, name, m_startzeit, m_geheimnis}));
    ++m_beitritte;

    // 7: the run
    m_nimmtTeil = true;
    if (!m_uebung.StarteUebung(false, wiedKomplett, uebNetzTeilnahme)) {
        m_nimmtTeil = false;
        eigeneEinstellungenZurueck();
        return false;
    }
    return true;
}

int NetzNote(const Uebung &u)
{
    const UebDataTyp &d = u.Daten();
    if (u.Dienste.Note)
        return u.Dienste.Note->Note(d.Gesamtleistung, d);
    NotenskalaTyp skala;
    skala.NoteMinQuote = d.NoteMinQuote;
    skala.PunkteMinQuote = d.PunkteMinQuote;
    skala.BewertSkala = d.BewertSkala;
    return NoteBerechnen(d.Gesamtleistung, skala);
}

void NetzTeilnahme::Zeile(const ProtokollEintrag &eintrag)
{
    if (eintrag.Art == ProtokollArt::Antwort)
        m_objekt = NetzGemeldetesObjekt(m_dok, eintrag);
    if (m_weiter)
        m_weiter->Zeile(eintrag);
}

QStringList NetzFortschrittZeilen(const Uebung &u, int objekt, const QString &startzeit, const QString &geheimnis)
{
    TnAktionWerte w = NetzAktionWerte(u, objekt, startzeit, NetzNote(u));
    w.Geheimnis = geheimnis;
    return TnAktionZeilen(w);
}

std::vector<QStringList> NetzEndeZeilen(const Uebung &u, const QString &rechner, const QString &geheimnis,
                                        qint64 dauerMs, QChar dezimaltrenner)
{
    const UebDataTyp &d = u.Daten();
    std::vector<QStringList> z{TnFertigZeilen({d.TeilnehmerKennung, d.EndeGrund, u.Uhrtext(), geheimnis})};
    if (d.EndeGrund == endeFertig || d.EndeGrund == endeZeitlimit) {
        const qint32 dauer = qint32(std::clamp<qint64>(dauerMs, 0, std::numeric_limits<qint32>::max()));
        z.push_back(TnBestlistZeilen({d.TeilnehmerKennung, d.NetzTeilnehmerName, rechner, d.StartZeit, dauer,
                                      d.Gesamtleistung, geheimnis},
                                     dezimaltrenner));
    }
    return z;
}

bool NetzTeilnahme::NameAnderweitigVergeben() const
{
    const NetzPfade p = NetzPfadeVon(m_kom.Ordner, m_kom.Kanal);
    if (!m_nimmtTeil || !QFileInfo::exists(p.Klassenliste()))
        return false;
    const std::optional<NetzNamenslisteTyp> namen = NetzNamenslisteLesen(p.Klassenliste());
    return namen && namen->AndererLaufHaelt(m_name, m_uebung.Daten().TeilnehmerKennung);
}

void NetzTeilnahme::Fortschritt(const Uebung &u)
{
    // the teacher computer refuses a name that another run took in the same
    // poll; the pupil learns it at the first judging after that (the run's
    // reports count nowhere) and can join again with the own name
    if (!m_nameVerlorenGemeldet && NameAnderweitigVergeben()) {
        m_nameVerlorenGemeldet = true;
        m_meldungen.Information(NetzNameVergebenText(m_name));
    }
    senden(NetzFortschrittZeilen(u, m_objekt, m_startzeit, m_geheimnis));
    m_objekt = -1;
}

// TeilnehmerFertigMelden: once per run, however often the run reports its
// end (a time limit ends it and then ends it again).
void NetzTeilnahme::Ende(const Uebung &u)
{
    const UebDataTyp &d = u.Daten();
    if (d.TeilnehmerKennung.isEmpty() || m_endeGemeldet == d.TeilnehmerKennung)
        return;
    m_endeGemeldet = d.TeilnehmerKennung;
    for (const QStringList &zeilen :
         NetzEndeZeilen(u, Rechner, m_geheimnis, m_uhr.Millisekunden() - d.StartTick, SystemDezimaltrenner())) {
        if (m_pause)
            m_pause(kNetzMeldepauseMs);
        senden(zeilen);
    }
}

bool NetzTeilnahme::WiederholungErbitten()
{
    // a new join: new identifier, new row at the teacher computer; refused
    // (no message here, the run shows it) once registration is closed
    return Beitreten(m_kom, m_name);
}

void NetzTeilnahme::DokumentSchliessen()
{
    m_nimmtTeil = false;
    eigeneEinstellungenZurueck();
    if (BeimSchliessen)
        BeimSchliessen();
}

void NetzTeilnahme::eigeneEinstellungenZurueck()
{
    m_uebung.EinstellungenVorgeben({});
    if (m_eigeneGesichert) {
        m_uebung.Skala = m_eigeneSkala;
        m_uebung.ZeitfaktorVon = m_eigenerZeitfaktor;
        m_eigeneGesichert = false;
    }
}

} // namespace kalumo
