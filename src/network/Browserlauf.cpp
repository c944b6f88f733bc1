#include "network/Browserlauf.h"

#include "exercise/Notenskala.h"
#include "exercise/Uebungsaktionen.h"
#include "learnview/TextLayouts.h"
#include "network/NetzTeilnahme.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace kalumo {

// The run shows no message box: what the engine says goes nowhere, and the
// abort question is answered "Ja" (the page asked for the abort).
class Browserlauf::Stumm : public Meldungen
{
public:
    void Information(const QString &) override {}
    void Warnung(const QString &) override {}
    void Fehler(const QString &) override {}
    Antwort Frage(const QString &, FrageKnoepfe) override { return Antwort::Ja; }
};

bool BrowserUnterstuetzt(const Dokument &dok, const NetzUebEinstTyp &e)
{
    return dok.Kopf.DokTyp == dokBildbeschriftung && (e.AbfrageModus == abfFrei || e.AbfrageModus == abfEinzelTexte);
}

namespace {

// The state of a field as the page shows it.
QString feldzustand(int abgedeckt)
{
    switch (abgedeckt) {
    case abgAufgedeckt:
    case abgGeloest:
        return QStringLiteral("geloest");
    case abgFehlversuch:
    case abgFalschGeschlossen:
        return QStringLiteral("falsch");
    case abgOhneRueckmeldung:
        return QStringLiteral("geschlossen");
    default:
        return QStringLiteral("offen");
    }
}

QString endegrund(int grund)
{
    switch (grund) {
    case endeFertig: return QStringLiteral("fertig");
    case endeZeitlimit: return QStringLiteral("zeitlimit");
    case endeAbgebrochen: return QStringLiteral("abgebrochen");
    default: return QStringLiteral("laeuft");
    }
}

QJsonObject rechteck(const QRect &r)
{
    return QJsonObject{{QStringLiteral("x"), r.x()},
                       {QStringLiteral("y"), r.y()},
                       {QStringLiteral("b"), r.width()},
                       {QStringLiteral("h"), r.height()}};
}

} // namespace

Browserlauf::Browserlauf(const BrowserAufgabe &aufgabe, const QString &name, Millisekundenquelle &uhr, quint32 saat)
    : m_dok(aufgabe.Dok), m_bilder(aufgabe.Bilder), m_name(name), m_einst(aufgabe.Einstellungen), m_meldungen(std::make_unique<Stumm>())
{
    m_ansicht = std::make_unique<Lernansicht>(m_dok, aufgabe.Schriftart);
    m_ansicht->Haken = &StandardTextLayouts();
    m_ansicht->NummerierungsModus = numGeordnet;
    m_uebung = std::make_unique<Uebung>(m_dok, *m_ansicht, *m_meldungen, uhr, m_dialoge);
    m_uebung->ZufallSetzen(saat);
    m_uebung->Optionen.Namenseingabe = false;
    m_uebung->Optionen.ErgebnisfensterAnzeigen = false;
    m_uebung->Dienste.BeimErgebnis = [this](const Uebung &) {
        // the picture as it is at the end, before the run leaves
        m_ende = true;
        ++m_bildversion;
        BildPng();
    };
}

Browserlauf::~Browserlauf() = default;

bool Browserlauf::Starten()
{
    m_uebung->EinstellungenVorgeben(NetzUebEinstFuerLauf(m_einst, UebEinstTyp{}));
    m_uebung->Skala = NetzNotenskala(m_einst, NotenskalaTyp{});
    m_uebung->Daten().NetzTeilnehmerName = m_name;
    if (!m_uebung->StarteUebung(false, wiedKomplett, uebNetzTeilnahme))
        return false;
    m_uebung->AenderungenAbholen();
    namenVergeben();
    m_uhrtext = m_uebung->Uhrtext();
    // the view's buffers as they are at the start are the same in every run:
    // the runs share them until one draws into its own
    if (m_bilder)
        for (QImage *b : {&m_ansicht->PageBitmap, &m_ansicht->BackgroundBitmap, &m_ansicht->BackdropBitmap,
                          &m_ansicht->ViewBitmap})
            m_bilder->Teilen(*b);
    ohneZeichenpuffer();
    return true;
}

QString Browserlauf::neuerName(QChar vorsilbe)
{
    // eight letters and digits from the system's source: nothing in them
    // follows from the object or from the run's shuffle
    static const char zeichen[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString n(vorsilbe);
    for (int i = 0; i < 8; ++i)
        n += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(sizeof zeichen - 1))]);
    return n;
}

void Browserlauf::namenVergeben()
{
    auto vergeben = [this](int objekt, QHash<QString, int> &namen, QHash<int, QString> &von, QChar vorsilbe) {
        if (objekt < 0 || von.contains(objekt))
            return;
        QString n;
        do
            n = neuerName(vorsilbe);
        while (namen.contains(n));
        namen.insert(n, objekt);
        von.insert(objekt, n);
    };
    for (const AbfrageEintrag &e : m_uebung->AbfrageListe()) {
        vergeben(e.Karte, m_karten, m_kartenname, u'k');
        vergeben(e.Ziel, m_felder, m_feldname, u'f');
    }
}

BrowserAktionsergebnis Browserlauf::Ablegen(const QString &karte, const QString &feld)
{
    BrowserAktionsergebnis r;
    const auto k = m_karten.constFind(karte);
    const auto f = m_felder.constFind(feld);
    if (m_ende || !m_uebung->Laeuft() || k == m_karten.cend() || f == m_felder.cend())
        return r;
    m_uebung->EntscheidungLeeren();
    const Aktionsergebnis a = KarteAufZiel(*m_uebung, *k, *f);
    r.Bekannt = !a.Ignoriert || a.Urteil.Beurteilt;
    r.Beurteilt = a.Urteil.Beurteilt;
    r.Richtig = a.Urteil.Richtig.value_or(false);
    if (r.Beurteilt) {
        // the feedback as the participant computer shows it: none while it
        // waits for the end, none where the settings say "keine Rückmeldung"
        const UebDataTyp &d = m_uebung->Daten();
        const bool zeigen = d.RiFaRueckmeldung != 1 && (r.Richtig ? d.ZuordnungRichtig != 2 : d.ZuordnungFalsch != 2);
        m_rueckmeldung = QJsonObject();
        if (zeigen)
            m_rueckmeldung = QJsonObject{{QStringLiteral("text"), r.Richtig ? m_uebung->Texte.Richtig
                                                                             : m_uebung->Texte.Falsch},
                                         {QStringLiteral("richtig"), r.Richtig}};
    }
    nachEingabe();
    return r;
}

void Browserlauf::ohneZeichenpuffer()
{
    // the buffers of the drawing tools (pen, marker, eraser and the drawings
    // kept over a redraw): a browser run never draws, and the view updates
    // them only when they have the page's size
    Lernansicht &a = *m_ansicht;
    a.CleanBitmap = QImage();
    a.CleanViewBitmap = QImage();
    a.OverlayBitmap = QImage();
    // the view shows the whole page from its corner: one buffer for both
    // while they are alike (the next drawing parts them again)
    if (a.ViewBitmap.size() == a.PageBitmap.size() && a.ViewBitmap.format() == a.PageBitmap.format()
        && a.ViewBitmap.constBits() != a.PageBitmap.constBits()
        && std::memcmp(a.ViewBitmap.constBits(), a.PageBitmap.constBits(), size_t(a.PageBitmap.sizeInBytes())) == 0)
        a.ViewBitmap = a.PageBitmap;
}

void Browserlauf::nachEingabe()
{
    const unsigned a = m_uebung->AenderungenAbholen();
    ohneZeichenpuffer();
    if ((a & aendAnsicht) && !m_ende)
        ++m_bildversion;
    m_uhrtext = m_uebung->Uhrtext();
}

bool Browserlauf::Takt()
{
    if (m_ende || !m_uebung->Laeuft())
        return false;
    m_uebung->Tick();
    const QString vorher = m_uhrtext;
    nachEingabe();
    return m_ende || m_uhrtext != vorher;
}

QJsonObject Browserlauf::Uhr() const
{
    const StatusAnzeige s = m_uebung->Status();
    return QJsonObject{{QStringLiteral("typ"), QStringLiteral("uhr")},
                       {QStringLiteral("beschriftung"), s.UhrBeschriftung},
                       {QStringLiteral("text"), s.Uhr},
                       {QStringLiteral("sichtbar"), s.UhrSichtbar}};
}

QJsonObject Browserlauf::ergebnis() const
{
    const UebDataTyp &d = m_uebung->Daten();
    return QJsonObject{{QStringLiteral("grund"), endegrund(d.EndeGrund)},
                       {QStringLiteral("abfragen"), d.AnzAbfragen},
                       {QStringLiteral("richtig"), d.RichtigText},
                       {QStringLiteral("falsch"), d.FalschText},
                       {QStringLiteral("quote"), d.QuoteText},
                       {QStringLiteral("leistung"), d.LeistungText},
                       {QStringLiteral("zeit"), m_uebung->Uhrtext()},
                       {QStringLiteral("note"), d.Note},
                       {QStringLiteral("notenwort"), NotenWort(d.Note, d.BewertSkala)},
                       {QStringLiteral("skalawort"), SkalaWort(d.BewertSkala)}};
}

QJsonObject Browserlauf::Ansicht()
{
    const Uebung &u = *m_uebung;
    const StatusAnzeige s = u.Status();
    QJsonObject v{{QStringLiteral("typ"), QStringLiteral("ansicht")},
                  {QStringLiteral("art"), QString::fromLatin1(browserart::Zuordnung)},
                  {QStringLiteral("titel"), m_dok.Kopf.titel.trimmed()},
                  {QStringLiteral("name"), m_name}};
    if (!m_ende)
        v.insert(QStringLiteral("anweisung"), u.Anweisung());
    const QSize bild = bildgroesse();
    v.insert(QStringLiteral("bild"), QJsonObject{{QStringLiteral("version"), m_bildversion},
                                                 {QStringLiteral("breite"), bild.width()},
                                                 {QStringLiteral("hoehe"), bild.height()}});

    // the fields in the order of their places (top to bottom, left to right)
    struct Feld
    {
        QString Name;
        QRect Rechteck;
        int Objekt;
    };
    std::vector<Feld> felder;
    for (auto it = m_felder.cbegin(); it != m_felder.cend(); ++it) {
        const QRect r = u.ObjektRechteck(it.value());
        if (!r.isEmpty())
            felder.push_back({it.key(), r, it.value()});
    }
    std::sort(felder.begin(), felder.end(), [](const Feld &a, const Feld &b) {
        return std::pair(a.Rechteck.top(), a.Rechteck.left()) < std::pair(b.Rechteck.top(), b.Rechteck.left());
    });
    QJsonArray fl;
    for (const Feld &f : felder) {
        QJsonObject o = rechteck(f.Rechteck);
        o.insert(QStringLiteral("id"), f.Name);
        o.insert(QStringLiteral("zustand"), feldzustand(m_dok.Objekte[size_t(f.Objekt)].Abgedeckt));
        fl.append(o);
    }
    v.insert(QStringLiteral("felder"), fl);

    // the cards on show, in the order the engine lays them out
    QJsonArray kl;
    if (!m_ende)
        for (const UebElement &e : u.Elemente()) {
            if (e.Art != ElementArt::Karte || !e.Sichtbar || !m_kartenname.contains(e.Objekt))
                continue;
            kl.append(QJsonObject{{QStringLiteral("id"), m_kartenname.value(e.Objekt)},
                                  {QStringLiteral("text"), e.MitBild ? QString() : e.Text},
                                  {QStringLiteral("bildkarte"), e.MitBild}});
        }
    v.insert(QStringLiteral("karten"), kl);

    QJsonObject uhr = Uhr();
    uhr.remove(QStringLiteral("typ"));
    v.insert(QStringLiteral("uhr"), uhr);
    v.insert(QStringLiteral("stand"), QJsonObject{{QStringLiteral("richtig"), s.Richtig},
                                                  {QStringLiteral("von"), u.Daten().AnzAbfragen},
                                                  {QStringLiteral("falsch"), s.Falsch},
                                                  {QStringLiteral("quote"), s.Quote},
                                                  {QStringLiteral("leistung"), s.Leistung}});
    if (!m_rueckmeldung.isEmpty()) {
        v.insert(QStringLiteral("rueckmeldung"), m_rueckmeldung);
        m_rueckmeldung = QJsonObject();
    }
    if (m_ende)
        v.insert(QStringLiteral("ende"), ergebnis());
    return v;
}

QSize Browserlauf::bildgroesse() const
{
    // the page at the view's top-left corner, without the empty rest of the
    // exercise panel's picture area
    const QImage &ansicht = m_ansicht->ViewBitmap;
    const QImage &seite = m_ansicht->PageBitmap;
    int breite = std::min(ansicht.width(), std::max(1, m_uebung->Daten().BildBreite));
    int hoehe = ansicht.height();
    if (!seite.isNull()) {
        breite = std::min(breite, seite.width());
        hoehe = std::min(hoehe, seite.height());
    }
    return {std::max(1, breite), std::max(1, hoehe)};
}

QByteArray Browserlauf::BildPng()
{
    if (m_pngVersion == m_bildversion)
        return m_png;
    const QSize groesse = bildgroesse();
    const QImage bild = m_ansicht->ViewBitmap.copy(0, 0, groesse.width(), groesse.height());
    m_png = m_bilder ? m_bilder->Png(bild) : BrowserPngKodieren(bild);
    m_pngVersion = m_bildversion;
    return m_png;
}

} // namespace kalumo
