/*
 * Runs a network exercise on the teacher computer. `NetzLehrerStartAufbauen` gathers what a run
 * needs. `Initiieren` deletes leftovers, writes the document, the settings and an optional class
 * list, sets the state through `Einrichten`, starts a folder or UDP receiver and last writes the
 * marker that opens joining. Received packets pass `PaketVerarbeiten` → `NachrichtEmpfangen` →
 * `nachrichtAnnehmen`, and browser pupils enter through `EigeneNachricht`. A TN-INIT appends a
 * `Lauf` and a control row together, so their indices match. Later messages are matched by
 * identifier, computer and secret. `m_namensLauf` maps each class-list name to the row holding it,
 * rejections are counted in `m_statistik`, and `Beenden` stops the receiver and deletes the
 * exercise files.
 */
#include "network/NetzLehrer.h"

#include "exercise/Abfrageliste.h"
#include "exercise/Protokolltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace kalumo {

QString NetzBeendenFrageText()
{
    return QStringLiteral("Netzwerk-Übung beenden?\r\nÜbungsteilnehmer können die laufende Übung noch zu Ende "
                          "bearbeiten, die Kontrollanzeige wird jedoch nicht mehr aktualisiert.");
}

QString NetzKeineUebungText()
{
    return QStringLiteral("Es ist keine Netzwerk-Übung aktiv.");
}

namespace {

QString empfangsfehlerText(const QString &grund)
{
    return QStringLiteral("Die Nachrichten der Übungsteilnehmer können nicht empfangen werden (")
           + grund
           + QStringLiteral("). Möglicherweise läuft auf diesem Rechner bereits eine Netzwerk-Übung mit "
                            "demselben Kommunikationskanal.");
}

} // namespace

NetzLehrerStart NetzLehrerStartAufbauen(const Dokument &dok, const NetzKomTyp &kom, const QString &rechner,
                                        const NetzUebEinstTyp &einstellungen, int anzAbfragen,
                                        const QStringList &einstellungsabschnitt, const Normierung &normieren)
{
    NetzLehrerStart s;
    s.Kom = kom;
    s.Rechner = rechner;
    s.Einstellungen = einstellungen;
    // The teacher computer's name becomes the exercise identifier, and RiFaRueckmeldung is set to
    // 0 whatever the settings held.
    s.Einstellungen.NetzKennung = rechner;
    s.Einstellungen.RiFaRueckmeldung = 0;
    const bool texteingabe = einstellungen.AbfrageModus == kAbfrageModusTexteingabe;
    // Text input changes how solution numbers and query columns are derived from the document.
    s.Loesungsnummern = NetzLoesungsnummern(dok, texteingabe);
    s.Abfragespalten = NetzAbfragespalten(dok, texteingabe, anzAbfragen);
    // A missing scale counts as 0.
    s.SkalaWort = SkalaWort(einstellungen.BewertSkala.value_or(0));
    s.Protokoll = NetzProtokollAufbauen(dok, s.Loesungsnummern, einstellungsabschnitt, normieren);
    s.HoechstTeilnehmer = kom.HoechstTeilnehmer;
    s.ZeilenJeRechner = kom.ZeilenJeRechner;
    return s;
}

namespace {

QString anzahl(int n)
{
    // German grouping, so 12345 is shown as "12.345".
    return QLocale(QLocale::German, QLocale::Germany).toString(n);
}

// The reasons, the most frequent first (equal counts by name).
std::vector<std::pair<QString, int>> gruendeNachHaeufigkeit(const NetzEmpfangsstatistik &s)
{
    std::vector<std::pair<QString, int>> g(s.Gruende.begin(), s.Gruende.end());
    // Sorted by count, highest first: {A:3, B:5} gives B, then A.
    std::stable_sort(g.begin(), g.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return g;
}

} // namespace

QString NetzStatuszeile(const NetzEmpfangsstatistik &s)
{
    QString t = QStringLiteral("Meldungen: %1 angenommen, %2 ignoriert").arg(anzahl(s.Empfangen), anzahl(s.Ignoriert));
    const auto g = gruendeNachHaeufigkeit(s);
    // The reason is appended only when something was ignored.
    if (!g.empty())
        t += QStringLiteral(" (häufigster Grund: ") + g.front().first + QLatin1Char(')');
    return t;
}

QString NetzStatusGruende(const NetzEmpfangsstatistik &s)
{
    QStringList zeilen;
    for (const auto &[grund, n] : gruendeNachHaeufigkeit(s))
        zeilen.append(grund + QStringLiteral(": ") + anzahl(n));
    // With nothing ignored the text is empty, so the caller can show nothing.
    if (zeilen.isEmpty())
        return {};
    return QStringLiteral("Ignorierte Meldungen:\n") + zeilen.join(QLatin1Char('\n'));
}

QStringList NetzEinstellungsabschnitt(const Dokument &dok, const NetzKomTyp &kom, const NetzUebEinstTyp &e,
                                      int anzAbfragen, const QDateTime &beginn, const QString &rechner,
                                      const QString &benutzer)
{
    UebDataTyp d;
    d.UebArt = uebNetzInitiiert;
    d.StartZeit = TageSeit1899(beginn);
    d.AnzAbfragen = d.GesamtAbfragen = anzAbfragen;
    d.ZuordnungRichtig = e.ZuordnungRichtig;
    d.ZuordnungFalsch = e.ZuordnungFalsch;
    d.Zuordnungstexte = e.Zuordnungstexte;
    d.Zuordnungsziele = e.Zuordnungsziele;
    d.AbfrageModus = e.AbfrageModus;
    d.Zeitlimit = e.Zeitlimit;
    d.ZLimit = e.ZLimit;
    // Values missing in e take those of a default NotenskalaTyp.
    const NotenskalaTyp vorgabe;
    d.NoteMinQuote = e.NoteMinQuote.value_or(vorgabe.NoteMinQuote);
    d.PunkteMinQuote = e.PunkteMinQuote.value_or(vorgabe.PunkteMinQuote);
    d.BewertSkala = e.BewertSkala.value_or(vorgabe.BewertSkala);
    ProtokollUmfeld u;
    u.Rechnername = rechner;
    u.Benutzer = benutzer;
    u.Titel = dok.Kopf.titel;
    u.Datei = dok.Kopf.Dateiname;
    u.DokTyp = dok.Kopf.DokTyp;
    u.DokUnterTyp = dok.Kopf.DokUnterTyp;
    // The mode recorded is the effective one for the document type, not only the chosen one.
    u.Modus = WirksamerAbfrageModus(dok.Kopf.DokTyp, e.AbfrageModus);
    u.KomOrdner = kom.Ordner;
    u.KomKanal = kom.Kanal;
    return Einstellungsabschnitt(d, u);
}

NetzLehrer::NetzLehrer(Meldungen &meldungen, Pause pause) : m_meldungen(meldungen), m_pause(std::move(pause)) {}

NetzLehrer::~NetzLehrer()
{
    // the program closes: receiving stops, the exercise files go (the best list stays)
    if (m_aktiv)
        Beenden();
}

void NetzLehrer::UebungsdateienLoeschen(const NetzPfade &p)
{
    // Without a folder there are no paths, and nothing is deleted.
    if (p.Ordner.isEmpty())
        return;
    // The best list is not among these; only Initiieren deletes it.
    QFile::remove(p.Dokument());
    QFile::remove(p.Einstellungen());
    QFile::remove(p.Marke());
    QFile::remove(p.Klassenliste());
    QDir ordner(p.Ordner);
    // QDir::System also lists special entries, so those that match the message pattern are removed
    // too.
    for (const QString &name : ordner.entryList({p.NachrichtenMuster()}, QDir::Files | QDir::System))
        QFile::remove(ordner.filePath(name));
}

void NetzLehrer::Einrichten(const NetzLehrerStart &start)
{
    m_kom = start.Kom;
    // The paths are derived once here and reused by Beenden and the marker calls.
    m_pfade = NetzPfadeVon(start.Kom.Ordner, start.Kom.Kanal);
    m_loesungen = start.Loesungsnummern;
    m_kontrolle.Einrichten(start.Abfragespalten, start.Einstellungen.Zeitlimit == 1, start.SkalaWort);
    m_protokoll = start.Protokoll;
    // Limits from config.ini outside 1 … kNetzHoechstzeilen fall back to the defaults.
    m_hoechstTeilnehmer = NetzZeilengrenzeGueltig(start.HoechstTeilnehmer, kNetzHoechstzeilen);
    m_zeilenJeRechner = NetzZeilengrenzeGueltig(start.ZeilenJeRechner, kNetzZeilenJeRechnerVorgabe);
    m_laeufe.clear();
    m_namen = start.Namensliste;
    // One entry per class-list name; -1 means no row holds the name, and the vector is empty
    // without a class list.
    m_namensLauf.assign(m_namen ? m_namen->Namen.size() : 0, -1);
    m_zeitlimit = start.Einstellungen.Zeitlimit == 1;
    m_zeileVon.clear();
    m_zeilenVon.clear();
    m_beendet = m_bestlisteintraege = m_abgeschlossen = 0;
    m_statistik = {};
    m_lesefehlerGezeigt = false;
    // Joining starts open.
    m_anmeldungOffen = true;
    m_aktiv = true;
}

bool NetzLehrer::Initiieren(const NetzLehrerStart &start, const Dokument &dok, DokumentDienste &dienste)
{
    // A running exercise is ended first, which deletes its files.
    if (m_aktiv)
        Beenden();
    // The channel is checked again because it becomes part of every file name.
    if (const QString f = KommKanalPruefen(start.Kom.Kanal); !f.isEmpty()) {
        m_meldungen.Fehler(f);
        return false;
    }
    const NetzPfade p = NetzPfadeVon(start.Kom.Ordner, start.Kom.Kanal);
    // Leftovers of an earlier exercise on the same channel, its best list included, go before
    // anything new is written.
    UebungsdateienLoeschen(p);
    QFile::remove(p.Bestenliste());

    // the document under its network name; the document's own name stays
    Dokument kopie = dok;
    // Any failure from here on removes every file written so far.
    if (!DokumentSchreiben(kopie, dienste, p.Dokument(), false)) {
        UebungsdateienLoeschen(p);
        return false;
    }
    NetzUebEinstTyp einst = start.Einstellungen;
    einst.NetzKennung = start.Rechner;
    if (!NetzEinstellungsdateiSchreiben(p.Einstellungen(), einst)) {
        m_meldungen.Fehler(NetzDateifehlerText(p.Einstellungen()));
        UebungsdateienLoeschen(p);
        return false;
    }
    if (start.Namensliste && !NetzNamenslisteSchreiben(p.Klassenliste(), *start.Namensliste)) {
        m_meldungen.Fehler(NetzDateifehlerText(p.Klassenliste()));
        UebungsdateienLoeschen(p);
        return false;
    }

    // The state is set only once all files exist.
    Einrichten(start);
    m_annahme = m_kom.Verfahren == netzVerfahrenOrdner
                    ? OrdnerAnnahme(m_pfade.Ordner, m_pfade.NachrichtenMuster())
                    : UdpAnnahme(NetzPort(m_kom.Kanal, m_kom.Basisport));
    // The handlers are set before Starten, so the receiver has them when it begins to deliver.
    m_annahme->BeiPaket([this](const NetzPaket &paket) { PaketVerarbeiten(paket); });
    m_annahme->BeiVerworfen([this](const NetzVerworfen &v) { Verworfen(v); });
    QString grund;
    // Einrichten has already set m_aktiv, so a failed start resets it and removes the files.
    if (!m_annahme->Starten(&grund)) {
        m_annahme.reset();
        m_aktiv = false;
        UebungsdateienLoeschen(p);
        m_meldungen.Fehler(empfangsfehlerText(grund));
        return false;
    }
    // Only from here on does Beenden delete the files.
    m_dateienAngelegt = true;
    // joining is allowed only now that everything is in place
    if (!NetzMarkeSchreiben(m_pfade))
        m_meldungen.Fehler(NetzDateifehlerText(m_pfade.Marke()));
    return true;
}

void NetzLehrer::Beenden()
{
    // The receiver stops before the files go.
    if (m_annahme) {
        m_annahme->Stoppen();
        m_annahme.reset();
    }
    // only the files this computer put there for its own exercise
    if (m_aktiv && m_dateienAngelegt)
        UebungsdateienLoeschen(m_pfade);
    m_aktiv = false;
    m_dateienAngelegt = false;
}

bool NetzLehrer::AnmeldungZulassen(bool zulassen)
{
    // Without a running exercise, opening shows a note and closing stays silent.
    if (!m_aktiv || !m_dateienAngelegt) {
        if (zulassen)
            m_meldungen.Information(NetzKeineUebungText());
        return false;
    }
    if (zulassen) {
        // A marker that cannot be written leaves joining closed.
        if (!NetzMarkeSchreiben(m_pfade)) {
            m_meldungen.Fehler(NetzDateifehlerText(m_pfade.Marke()));
            m_anmeldungOffen = false;
            return false;
        }
        m_anmeldungOffen = true;
        return true;
    }
    // closed for the teacher at once, even when the marker cannot be deleted
    m_anmeldungOffen = false;
    NetzMarkeLoeschen(m_pfade);
    // True means the marker still exists: closing could not remove it, although the teacher side
    // is already closed.
    return NetzMarkeVorhanden(m_pfade);
}

int NetzLehrer::Abholen()
{
    // 0 when no receiver runs.
    return m_annahme ? m_annahme->Abholen() : 0;
}

int NetzLehrer::Zeile(const QString &kennung) const
{
    // -1 for an unknown identifier.
    return m_zeileVon.value(kennung, -1);
}

QString NetzLehrer::Kennung(int zeile) const
{
    return zeile >= 0 && zeile < int(m_laeufe.size()) ? m_laeufe[size_t(zeile)].Kennung : QString();
}

void NetzLehrer::Verworfen(const NetzVerworfen &v)
{
    m_statistik.Ignorieren(v.Grund, v.Anzahl);
}

void NetzLehrer::PaketVerarbeiten(const NetzPaket &paket)
{
    if (!m_aktiv) {
        m_statistik.Ignorieren(QString::fromUtf8(netzgrund::NichtAktiv));
        return;
    }
    QString grund;
    // Message files and datagrams have their own readers; both fill grund on failure.
    const std::optional<NetzUmschlag> u =
        paket.AusDatei ? NachrichtendateiLesen(paket.Daten, &grund) : DatagrammLesen(paket.Daten, &grund);
    if (!u) {
        m_statistik.Ignorieren(grund);
        // an unreadable message file is reported once per exercise: a folder
        // full of broken files must not bury the teacher under boxes
        if (paket.AusDatei && !m_lesefehlerGezeigt) {
            m_lesefehlerGezeigt = true;
            m_meldungen.Fehler(NetzEinlesefehlerText(paket.Herkunft));
        }
        return;
    }
    // the sender's address (a datagram's, without its port) joins the
    // computer name in the count of rows per computer: a name in the
    // envelope is easily written, so a pupil who writes a classmate's name
    // must not use up that classmate's rows
    m_absenderAdresse = paket.AusDatei ? QString() : paket.Herkunft.section(QLatin1Char(' '), 0, 0);
    NachrichtEmpfangen(u->Rechner, u->Text, u->Benutzer);
    m_absenderAdresse.clear();
}

void NetzLehrer::NachrichtEmpfangen(const QString &rechner, const QString &text, const QString &benutzer)
{
    if (!m_aktiv) {
        m_statistik.Ignorieren(QString::fromUtf8(netzgrund::NichtAktiv));
        return;
    }
    QString grund;
    const std::optional<NetzNachricht> n = NachrichtLesen(text, &grund);
    if (!n) {
        m_statistik.Ignorieren(grund);
        return;
    }
    // Only accepted messages are counted here; rejections are counted inside nachrichtAnnehmen.
    if (nachrichtAnnehmen(*n, rechner))
        ++m_statistik.Empfangen;
}

NetzLehrer::Lauf *NetzLehrer::laufFuer(const QString &kennung, const QString &geheimnis, const QString &rechner,
                                       const char *&grund)
{
    const int zeile = Zeile(kennung);
    if (zeile < 0) {
        grund = netzgrund::UnbekannteKennung;
        return nullptr;
    }
    Lauf &lauf = m_laeufe[size_t(zeile)];
    // The computer is compared without regard to case, the secret exactly.
    if (rechner.compare(lauf.Rechner, Qt::CaseInsensitive) != 0) {
        grund = netzgrund::FremderRechner;
        return nullptr;
    }
    if (geheimnis != lauf.Geheimnis) {
        // A missing secret and a wrong one are counted as different reasons.
        grund = geheimnis.isEmpty() ? netzgrund::GeheimnisFehlt : netzgrund::GeheimnisFalsch;
        return nullptr;
    }
    return &lauf;
}

int NetzLehrer::nameFuer(const QString &name, const QString &rechner, const char *&grund) const
{
    // Called only when a class list exists; anmeldungPruefen checks m_namen first.
    const int i = m_namen->Index(name);
    if (i < 0) {
        grund = netzgrund::NameUnbekannt;
        return -1;
    }
    // a taken name is taken again only by its pupil's repetition: from the
    // same computer, once the run that holds it has ended
    const int halter = m_namensLauf[size_t(i)];
    if (halter >= 0) {
        const Lauf &l = m_laeufe[size_t(halter)];
        // Suppose Anna is held by row 3 from PC1. After row 3 has ended, PC1 may take her again.
        // PC2 may not, and neither may PC1 while row 3 still runs.
        if (rechner.compare(l.Rechner, Qt::CaseInsensitive) != 0 || !(l.Fertig || l.Beendet || l.Abgebrochen)) {
            grund = netzgrund::NameVergeben;
            return -1;
        }
    }
    return i;
}

void NetzLehrer::namenSchreiben()
{
    // Only once the files exist; before that Initiieren writes the list itself.
    if (m_namen && m_dateienAngelegt && !NetzNamenslisteSchreiben(m_pfade.Klassenliste(), *m_namen))
        m_meldungen.Fehler(NetzDateifehlerText(m_pfade.Klassenliste()));
}

bool NetzLehrer::NameFreigeben(int zeile)
{
    if (!m_namen || zeile < 0 || zeile >= int(m_laeufe.size()))
        return false;
    Lauf &lauf = m_laeufe[size_t(zeile)];
    // A run without a name, or whose name was already freed or taken over, gives false.
    if (lauf.Name < 0)
        return false;
    m_namen->Namen[size_t(lauf.Name)].Vergeben = false;
    m_namen->Namen[size_t(lauf.Name)].Lauf.clear();
    m_namensLauf[size_t(lauf.Name)] = -1;
    // The run loses its name, so the name cannot be freed twice through this row.
    lauf.Name = -1;
    namenSchreiben();
    return true;
}

void NetzLehrer::abschliessen(Lauf &lauf)
{
    // Each run is counted once.
    if (!lauf.Abgeschlossen) {
        lauf.Abgeschlossen = true;
        ++m_abgeschlossen;
    }
}

const char *NetzLehrer::anmeldungPruefen(const QString &absender, const QString &rechner, const QString &name,
                                         int &namensIndex) const
{
    namensIndex = -1;
    // The checks run in order: joining open, rows in total, rows per computer, then the name.
    if (!m_anmeldungOffen)
        return netzgrund::AnmeldungGeschlossen;
    if (int(m_laeufe.size()) >= m_hoechstTeilnehmer)
        return netzgrund::ZuVieleTeilnehmer;
    // The key is the address, '|' and the lowercase computer; an unseen key counts 0. With a limit
    // of 4, the fifth join is refused.
    if (m_zeilenVon.value(absender + QLatin1Char('|') + rechner.toLower()) >= m_zeilenJeRechner)
        return netzgrund::ZuVieleVomRechner;
    // with a class list every name belongs to one run
    const char *grund = nullptr;
    // The assignment inside the condition hands the name's index to the caller.
    if (m_namen && (namensIndex = nameFuer(name, rechner, grund)) < 0)
        return grund;
    return nullptr;
}

QString NetzBrowserHinweis(const QString &adresse)
{
    // an IPv4 device seen through a dual-stack socket ("::ffff:10.0.0.7") as the teacher knows it
    bool v4 = false;
    // toIPv4Address also accepts a mapped IPv4 address; a true IPv6 address is shown as given.
    const quint32 ip = QHostAddress(adresse).toIPv4Address(&v4);
    return QStringLiteral("Teilnahme im Browser, Gerät ") + (v4 ? QHostAddress(ip).toString() : adresse);
}

const char *NetzLehrer::EigeneAnmeldungPruefen(const QString &adresse, const QString &name) const
{
    if (!m_aktiv)
        return netzgrund::NichtAktiv;
    int namensIndex = -1;
    // Browser pupils share kNetzRechnerBrowser as their computer, so the per-computer limit is
    // kept by device address.
    return anmeldungPruefen(adresse, QString::fromLatin1(kNetzRechnerBrowser), name, namensIndex);
}

int NetzLehrer::Zeitfaktor(const QString &name) const
{
    const int i = m_namen ? m_namen->Index(name) : -1;
    // zfKeiner for an unknown name or without a class list.
    return i >= 0 ? m_namen->Namen[size_t(i)].Faktor : zfKeiner;
}

bool NetzLehrer::EigeneNachricht(const QString &adresse, const QStringList &zeilen)
{
    if (!m_aktiv) {
        m_statistik.Ignorieren(QString::fromUtf8(netzgrund::NichtAktiv));
        return false;
    }
    QString grund;
    // The lines are joined into a message text and parsed as received messages are.
    const std::optional<NetzNachricht> n = NachrichtLesen(NachrichtText(zeilen), &grund);
    if (!n) {
        m_statistik.Ignorieren(grund);
        return false;
    }
    // The device address is used only for this call and then restored.
    const QString vorher = std::exchange(m_absenderAdresse, adresse);
    const bool genommen = nachrichtAnnehmen(*n, QString::fromLatin1(kNetzRechnerBrowser));
    m_absenderAdresse = vorher;
    // The device note is set only on an accepted TN-INIT, whose new row it then describes.
    if (const auto *init = std::get_if<TnInitTyp>(&*n); init && genommen) {
        const int zeile = Zeile(init->TeilnehmerKennung);
        m_kontrolle.RechnerHinweisSetzen(zeile, NetzBrowserHinweis(adresse));
        if (ZeileGeaendert)
            ZeileGeaendert(zeile);
    }
    return genommen;
}

void NetzLehrer::VerbindungSetzen(int zeile, bool verbunden)
{
    // A row already in the requested state gives no change and no notification.
    if (zeile < 0 || zeile >= m_kontrolle.Zeilenzahl() || m_kontrolle.Getrennt(zeile) == !verbunden)
        return;
    m_kontrolle.GetrenntSetzen(zeile, !verbunden);
    if (ZeileGeaendert)
        ZeileGeaendert(zeile);
}

NetzEmpfangsstatistik NetzLehrer::Gesamtstatistik() const
{
    // Counts from m_zusatzstatistik, when set, are added to a copy; the stored statistics stay as
    // they are.
    NetzEmpfangsstatistik s = m_statistik;
    if (m_zusatzstatistik) {
        s.Empfangen += m_zusatzstatistik->Empfangen;
        s.Ignoriert += m_zusatzstatistik->Ignoriert;
        for (const auto &[grund, n] : m_zusatzstatistik->Gruende)
            s.Gruende[grund] += n;
    }
    return s;
}

bool NetzLehrer::nachrichtAnnehmen(const NetzNachricht &n, const QString &rechner)
{
    const char *grund = nullptr;
    auto ablehnen = [this](const char *g) {
        m_statistik.Ignorieren(QString::fromUtf8(g));
        return false;
    };
    auto geaendert = [this](int zeile) {
        if (ZeileGeaendert)
            ZeileGeaendert(zeile);
    };

    if (const auto *init = std::get_if<TnInitTyp>(&n)) {
        if (!m_anmeldungOffen)
            return ablehnen(netzgrund::AnmeldungGeschlossen);
        // An identifier that already has a row is refused, so no row is taken over.
        if (m_zeileVon.contains(init->TeilnehmerKennung))
            return ablehnen(netzgrund::DoppelteAnmeldung);
        int name = -1;
        if (const char *g = anmeldungPruefen(m_absenderAdresse, rechner, init->NetzTeilnehmerName, name))
            return ablehnen(g);
        // a computer that joins again gets a new row
        ++m_zeilenVon[m_absenderAdresse + QLatin1Char('|') + rechner.toLower()];
        Lauf lauf{init->TeilnehmerKennung, rechner, init->Geheimnis};
        QString angezeigt = init->NetzTeilnehmerName;
        if (name >= 0) {
            NetzNameTyp &n = m_namen->Namen[size_t(name)];
            // The previous holder (the ended run of a repetition) loses the name, so freeing its
            // row cannot free the new holder's name.
            if (const int vorher = m_namensLauf[size_t(name)]; vorher >= 0)
                m_laeufe[size_t(vorher)].Name = -1;
            n.Vergeben = true;
            n.Lauf = init->TeilnehmerKennung;
            lauf.Name = name;
            lauf.Faktor = n.Faktor;
            angezeigt = NetzNameMitFaktor(n.Name, n.Faktor);
        }
        m_laeufe.push_back(lauf);
        // The row index equals the new Lauf's index, since both were just appended.
        const int zeile = m_kontrolle.TeilnehmerHinzufuegen(rechner, angezeigt, init->StartZeit);
        if (name >= 0) {
            m_namensLauf[size_t(name)] = zeile;
            namenSchreiben();
        }
        m_zeileVon.insert(init->TeilnehmerKennung, zeile);
        geaendert(zeile);
        return true;
    }
    if (const auto *aktion = std::get_if<TnAktionTyp>(&n)) {
        Lauf *lauf = laufFuer(aktion->TeilnehmerKennung, aktion->Geheimnis, rechner, grund);
        if (!lauf)
            return ablehnen(grund);
        // Objekt has an upper bound here; a negative Objekt means no object and solution number 0.
        if (aktion->Objekt >= int(m_loesungen.size()))
            return ablehnen(netzgrund::ObjektAusserhalb);
        const int zeile = Zeile(aktion->TeilnehmerKennung);
        const int nummer = aktion->Objekt >= 0 ? m_loesungen[size_t(aktion->Objekt)] : 0;
        m_kontrolle.AktionEintragen(zeile, *aktion, nummer);
        // An end reported in an action already marks the run; name reuse and the best list depend
        // on these flags.
        if (aktion->EndeGrund == endeAbgebrochen)
            lauf->Abgebrochen = true;
        else if (aktion->EndeGrund == endeFertig || aktion->EndeGrund == endeZeitlimit)
            lauf->Beendet = true;
        geaendert(zeile);
        return true;
    }
    if (const auto *fertig = std::get_if<TnFertigTyp>(&n)) {
        Lauf *lauf = laufFuer(fertig->TeilnehmerKennung, fertig->Geheimnis, rechner, grund);
        if (!lauf)
            return ablehnen(grund);
        // one end per run
        if (lauf->Fertig)
            return ablehnen(netzgrund::FertigDoppelt);
        lauf->Fertig = true;
        const int zeile = Zeile(fertig->TeilnehmerKennung);
        m_kontrolle.FertigEintragen(zeile, fertig->EndeGrund, fertig->Uhr);
        if (fertig->EndeGrund == endeAbgebrochen) {
            lauf->Abgebrochen = true;
            // A cancelled run is settled at once; a completed one waits for its best-list entry.
            abschliessen(*lauf);
        } else if (fertig->EndeGrund == endeFertig || fertig->EndeGrund == endeZeitlimit) {
            lauf->Beendet = true;
        }
        // m_beendet counts each run once, whether the FERTIG message or the best-list entry comes
        // first: each path counts only when the other has not.
        if (!lauf->Bestenliste)
            ++m_beendet;
        geaendert(zeile);
        return true;
    }
    // Any message not handled above is read as a best-list entry.
    const auto &best = std::get<TnBestlistTyp>(n);
    Lauf *lauf = laufFuer(best.TeilnehmerKennung, best.Geheimnis, rechner, grund);
    if (!lauf)
        return ablehnen(grund);
    if (lauf->Bestenliste)
        return ablehnen(netzgrund::BestenlisteDoppelt);
    if (lauf->Abgebrochen)
        return ablehnen(netzgrund::BestenlisteAbgebrochen);
    // only a run that has ended completed or by its time limit is entered
    if (!lauf->Beendet)
        return ablehnen(netzgrund::BestenlisteVorEnde);
    lauf->Bestenliste = true;
    ++m_bestlisteintraege;
    if (!lauf->Fertig)
        ++m_beendet;
    abschliessen(*lauf);
    BestListDataTyp e;
    // a run with extra time is marked (the exercise's limit stretched by the pupil's factor)
    int zeitlimit = m_zeitlimit ? 1 : 0, zlimit = 0;
    // The factor marks the name only when ZeitfaktorAnwenden accepts it for the exercise's limit;
    // otherwise zfKeiner leaves the name unmarked.
    const int faktor = ZeitfaktorAnwenden(lauf->Faktor, zeitlimit, zlimit) ? lauf->Faktor : zfKeiner;
    e.Name = NameMitZeitverlaengerung(best.NetzTeilnehmerName, faktor);
    e.Rechner = best.Rechner;
    e.Beginn = best.StartZeit;
    e.Dauer = best.DauerMs;
    e.Leistung = best.Gesamtleistung;
    // The entry goes into the exercise's best-list file, which Beenden leaves in place.
    BestenlisteEintragen(m_pfade.Bestenliste(), e, BestenlisteArt::Netzwerk, m_meldungen, m_pause);
    return true;
}

} // namespace kalumo
