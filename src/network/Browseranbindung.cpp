/*
 * Binds pupils' browser runs to the teacher's NetzLehrer. The constructor sets the
 * Browserteilnahme's limits and wires its callbacks to NetzLehrer for join checks, time factors
 * and connection changes; a starting run reaches begonnen, which gives it an identifier, a start,
 * a secret and a Meldeweg. The Meldeweg becomes the run's network hook and protocol sink, so its
 * reports reach NetzLehrer as messages from the pupil's address. Ways are kept per pupil index,
 * which is how Zeile finds a pupil's control display row.
 */
#include "network/Browseranbindung.h"

#include "network/NetzTeilnahme.h"
#include "network/NetzTeilnehmer.h"

#include <cstring>

namespace kalumo {

BrowserAbsage BrowserAbsageFuer(const char *grund)
{
    // A null reason yields a default-constructed refusal.
    if (!grund)
        return {};
    // Reasons are compared by content with strcmp, not by pointer.
    auto ist = [grund](const char *g) { return std::strcmp(grund, g) == 0; };
    if (ist(netzgrund::ZuVieleTeilnehmer))
        return {grund, browsertext::Voll, "voll"};
    if (ist(netzgrund::ZuVieleVomRechner))
        return {grund, browsertext::GeraetVoll, "geraet"};
    if (ist(netzgrund::NameUnbekannt))
        return {grund, browsertext::NameNichtInListe, "name"};
    if (ist(netzgrund::NameVergeben))
        return {grund, browsertext::NameSchonVergeben, "name"};
    // registration closed, or no exercise any more
    return {grund, browsertext::AnmeldungGeschlossen, "anmeldung"};
}

// One pupil's way to the rows: the run's network hook and protocol sink,
// as a participant computer's NetzTeilnahme is.
class Browseranbindung::Meldeweg : public Netzhaken, public Protokollsenke
{
public:
    Meldeweg(NetzLehrer &lehrer, Millisekundenquelle &uhr, Uebung &u, QString adresse, QString geheimnis,
             QString startzeit)
        : m_lehrer(lehrer), m_uhr(uhr), m_uebung(u), m_adresse(std::move(adresse)), m_geheimnis(std::move(geheimnis)),
          m_startzeit(std::move(startzeit)), m_weiter(u.Dienste.Protokoll)
    {
        // From here the run reports through this way; the earlier protocol sink stays in m_weiter
        // and still gets every row.
        u.Dienste.Netz = this;
        u.Dienste.Protokoll = this;
    }

    bool Melden(const QStringList &zeilen) { return m_lehrer.EigeneNachricht(m_adresse, zeilen); }
    const QString &Geheimnis() const { return m_geheimnis; }
    const QString &Startzeit() const { return m_startzeit; }
    int Kontrollzeile = -1;   // the row of the control display

    void Fortschritt(const Uebung &u) override
    {
        // Reports the object of the latest answer seen by Zeile, then resets it, so a progress
        // report without a new answer carries -1.
        Melden(NetzFortschrittZeilen(u, m_objekt, m_startzeit, m_geheimnis));
        m_objekt = -1;
    }
    void Ende(const Uebung &u) override
    {
        // Elapsed time is the clock's milliseconds since the run's start tick; each of the end
        // messages is sent separately.
        for (const QStringList &z : NetzEndeZeilen(u, QString::fromLatin1(kNetzRechnerBrowser), m_geheimnis,
                                                   m_uhr.Millisekunden() - u.Daten().StartTick, QLatin1Char('.')))
            Melden(z);
    }
    // a repetition is a new join from the page
    bool WiederholungErbitten() override { return false; }
    void DokumentSchliessen() override {}
    void Zeile(const ProtokollEintrag &eintrag) override
    {
        if (eintrag.Art == ProtokollArt::Antwort)
            m_objekt = NetzGemeldetesObjekt(m_uebung.Dok(), eintrag);
        if (m_weiter)
            m_weiter->Zeile(eintrag);
    }

private:
    NetzLehrer &m_lehrer;
    Millisekundenquelle &m_uhr;
    const Uebung &m_uebung;
    QString m_adresse;
    QString m_geheimnis;
    QString m_startzeit;
    Protokollsenke *m_weiter;
    int m_objekt = -1;
};

Browseranbindung::Browseranbindung(NetzLehrer &lehrer, BrowserAufgabe aufgabe, Millisekundenquelle &uhr,
                                   const NetzKomTyp &kom, QString code)
    : m_lehrer(lehrer), m_uhr(uhr), m_zufall(QRandomGenerator::system()->generate()),
      m_teilnahme(std::move(aufgabe), uhr, std::move(code))
{
    m_teilnahme.HoechstTeilnehmer = NetzZeilengrenzeGueltig(kom.HoechstTeilnehmer, kNetzHoechstzeilen);
    m_teilnahme.LaeufeJeGeraet = NetzZeilengrenzeGueltig(kom.ZeilenJeRechner, kNetzZeilenJeRechnerVorgabe);
    // Joins are judged by NetzLehrer's own registration check, whose reason becomes the page's
    // refusal.
    m_teilnahme.BeitrittPruefen = [this](const QString &name, const QString &adresse) {
        return BrowserAbsageFuer(m_lehrer.EigeneAnmeldungPruefen(adresse, name));
    };
    m_teilnahme.ZeitfaktorVon = [this](const QString &name) { return m_lehrer.Zeitfaktor(name); };
    m_teilnahme.LaufBegonnen = [this](int schueler, Browserlauf &lauf) { begonnen(schueler, lauf); };
    m_teilnahme.VerbindungGeaendert = [this](int schueler, bool verbunden) {
        m_lehrer.VerbindungSetzen(Zeile(schueler), verbunden);
    };
    // The participation's statistics show in the control display until the destructor removes
    // them.
    m_lehrer.ZusatzstatistikSetzen(&m_teilnahme.Statistik());
}

Browseranbindung::~Browseranbindung()
{
    m_lehrer.ZusatzstatistikSetzen(nullptr);
}

int Browseranbindung::Zeile(int schueler) const
{
    // Pupils outside the vector or without a way yet have no row.
    return schueler >= 0 && schueler < int(m_wege.size()) && m_wege[size_t(schueler)] ? m_wege[size_t(schueler)]->Kontrollzeile
                                                                                        : -1;
}

void Browseranbindung::begonnen(int schueler, Browserlauf &lauf)
{
    Uebung &u = lauf.Lauf();
    UebDataTyp &d = u.Daten();
    // an identifier, a start and a secret of its own, as a participant computer's run has
    d.TeilnehmerKennung = NetzTeilnehmerKennungErzeugen(m_zufall);
    d.StartZeit = TageSeit1899(u.Jetzt());
    const QString adresse = m_teilnahme.Zeilen()[size_t(schueler)].Adresse;
    auto weg = std::make_unique<Meldeweg>(m_lehrer, m_uhr, u, adresse, NetzGeheimnisErzeugen(*QRandomGenerator::system()),
                                          NetzZeitText(u.Jetzt().time()));
    // The row is looked up only when NetzLehrer took the init message; otherwise Kontrollzeile
    // stays -1.
    if (weg->Melden(TnInitZeilen({d.TeilnehmerKennung, lauf.Name(), weg->Startzeit(), weg->Geheimnis()})))
        weg->Kontrollzeile = m_lehrer.Zeile(d.TeilnehmerKennung);
    // The vector grows to the pupil's index; a later run of the same pupil replaces and destroys
    // the earlier way.
    if (int(m_wege.size()) <= schueler)
        m_wege.resize(size_t(schueler) + 1);
    m_wege[size_t(schueler)] = std::move(weg);
}

} // namespace kalumo
