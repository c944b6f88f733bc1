#include "network/Browserlauf.h"

#include "exercise/Abfrageliste.h"
#include "exercise/Notenskala.h"
#include "exercise/Uebungszugang.h"
#include "exercise/Uebungszeichnung.h"
#include "learnview/TextLayouts.h"
#include "network/NetzTeilnahme.h"

#include <QBuffer>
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

bool BrowserUnterstuetzt(const Dokument &dok, const NetzUebEinstTyp &)
{
    return dok.Kopf.DokTyp >= dokBildbeschriftung && dok.Kopf.DokTyp <= dokWoerterFinden;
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

QByteArray png(const QImage &bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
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
        // the picture as it is at the end (the encoding holds its pixels);
        // the learning view the engine goes back to is shown nowhere
        m_ende = true;
        ++m_bildversion;
        BildPng();
        m_ansicht->Stillgelegt = true;
    };
}

Browserlauf::~Browserlauf() = default;

bool Browserlauf::Starten(int zeitfaktor)
{
    // the teacher's class list decides the extra time, as for a participant computer
    m_uebung->ZeitfaktorVon = [zeitfaktor](const QString &) { return zeitfaktor; };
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
    // the drop targets: the fields of the query list, or a cluster's baskets
    auto vergeben = [this](int ziel) {
        if (m_feldname.contains(ziel))
            return;
        QString n;
        do
            n = neuerName(u'f');
        while (m_felder.contains(n));
        m_felder.insert(n, ziel);
        m_feldname.insert(ziel, n);
    };
    if (m_dok.Kopf.DokTyp == dokCluster) {
        for (int k = 1; k <= int(m_uebung->Koerbe().size()); ++k)
            vergeben(-k);
    } else if (art() == QLatin1String(browserart::Zuordnung)) {
        for (const AbfrageEintrag &e : m_uebung->AbfrageListe())
            if (e.Ziel >= 0)
                vergeben(e.Ziel);
    }
}

QString Browserlauf::elementname(const UebElement &e)
{
    // given when the element is first on show: answer cards and tick boxes
    // come with their question
    const std::pair<int, int> schluessel(int(e.Art), e.Objekt);
    if (const auto it = m_elementname.constFind(schluessel); it != m_elementname.cend())
        return *it;
    QString n;
    do
        n = neuerName(e.Art == ElementArt::Karte ? u'k' : u'e');
    while (m_elemente.contains(n));
    m_elemente.insert(n, {e.Art, e.Objekt});
    m_elementname.insert(schluessel, n);
    return n;
}

const UebElement *Browserlauf::element(const QString &name, ElementArt art) const
{
    const auto it = m_elemente.constFind(name);
    if (it == m_elemente.cend() || it->first != art)
        return nullptr;
    for (const UebElement &e : m_uebung->Elemente())
        if (e.Art == art && e.Objekt == it->second && e.Sichtbar)
            return &e;
    return nullptr;
}

QString Browserlauf::art() const
{
    const int typ = m_dok.Kopf.DokTyp;
    if (IstTexteingabe(typ, m_uebung->Modus()))
        return QString::fromLatin1(browserart::Eingabe);
    if (IstZuordnungstyp(typ))
        return QString::fromLatin1(browserart::Zuordnung);
    switch (typ) {
    case dokEinzelfragen: return QString::fromLatin1(browserart::Fragen);
    case dokMultipleChoice: return QString::fromLatin1(browserart::Ankreuzen);
    case dokKreuzZuordnung: return QString::fromLatin1(browserart::Kreuz);
    default: return QString::fromLatin1(browserart::Finden);
    }
}

BrowserAktionsergebnis Browserlauf::urteil(const Aktionsergebnis &a)
{
    BrowserAktionsergebnis r;
    r.Bekannt = !a.Ignoriert || a.Urteil.Beurteilt;
    r.Beurteilt = a.Urteil.Beurteilt;
    r.Richtig = a.Urteil.Richtig.value_or(false);
    if (r.Beurteilt) {
        // the feedback as the participant computer shows it: none while it
        // waits for the end, none where the settings say "keine Rückmeldung"
        const UebDataTyp &d = m_uebung->Daten();
        m_rueckmeldung = QJsonObject();
        if (a.Urteil.Richtig) {
            const bool zeigen = d.RiFaRueckmeldung != 1 && (r.Richtig ? d.ZuordnungRichtig != 2 : d.ZuordnungFalsch != 2);
            if (zeigen)
                m_rueckmeldung = QJsonObject{{QStringLiteral("text"), r.Richtig ? m_uebung->Texte.Richtig
                                                                                 : m_uebung->Texte.Falsch},
                                             {QStringLiteral("richtig"), r.Richtig}};
        } else if (d.RiFaRueckmeldung != 1) {
            // several answers judged at once (text input, find words): the
            // fields and the figures say which
            m_rueckmeldung = QJsonObject{{QStringLiteral("text"), QString::fromUtf8(kBrowserGeprueft)},
                                         {QStringLiteral("richtig"), true}};
        }
    }
    nachEingabe();
    return r;
}

BrowserAktionsergebnis Browserlauf::Ablegen(const QString &karte, const QString &feld)
{
    const UebElement *k = element(karte, ElementArt::Karte);
    const auto f = m_felder.constFind(feld);
    if (m_ende || !m_uebung->Laeuft() || !k || f == m_felder.cend() || art() != QLatin1String(browserart::Zuordnung))
        return {};
    const int objekt = k->Objekt;
    m_uebung->EntscheidungLeeren();
    return urteil(*f < 0 ? KarteInKorb(*m_uebung, objekt, -*f) : KarteAufZiel(*m_uebung, objekt, *f));
}

BrowserAktionsergebnis Browserlauf::Eingeben(const QString &feld, const QString &text)
{
    const UebElement *e = element(feld, ElementArt::Eingabefeld);
    if (m_ende || !m_uebung->Laeuft() || !e || text.size() > kFeldMaxLaenge)
        return {};
    const int kennung = e->Kennung;
    m_uebung->EntscheidungLeeren();
    Aktionsergebnis a;
    a.Ignoriert = !m_uebung->FeldKlick(kennung) || !m_uebung->FeldText(kennung, text);
    return urteil(a);
}

BrowserAktionsergebnis Browserlauf::Ankreuzen(const QString &name)
{
    const UebElement *e = element(name, ElementArt::Ankreuzfeld);
    if (m_ende || !m_uebung->Laeuft() || !e)
        return {};
    const int objekt = e->Objekt;
    m_uebung->EntscheidungLeeren();
    return urteil(kalumo::Ankreuzen(*m_uebung, objekt));
}

BrowserAktionsergebnis Browserlauf::Antworten(const QString &karte)
{
    const UebElement *e = element(karte, ElementArt::Karte);
    if (m_ende || !m_uebung->Laeuft() || !e || m_dok.Kopf.DokTyp != dokEinzelfragen)
        return {};
    const int objekt = e->Objekt;
    m_uebung->EntscheidungLeeren();
    return urteil(AntwortKlicken(*m_uebung, objekt));
}

BrowserAktionsergebnis Browserlauf::Pruefen()
{
    if (m_ende || !m_uebung->Laeuft())
        return {};
    m_uebung->EntscheidungLeeren();
    return urteil(kalumo::Pruefen(*m_uebung));
}

BrowserAktionsergebnis Browserlauf::Verbinden(const QString &erstes, const QString &zweites)
{
    const UebElement *a = element(erstes, ElementArt::Kreuzflaeche);
    const UebElement *b = element(zweites, ElementArt::Kreuzflaeche);
    if (m_ende || !m_uebung->Laeuft() || !a || !b || a == b)
        return {};
    const int objektA = a->Objekt, objektB = b->Objekt;
    m_uebung->EntscheidungLeeren();
    return urteil(kalumo::Verbinden(*m_uebung, objektA, objektB));
}

BrowserAktionsergebnis Browserlauf::Klicken(int x, int y)
{
    // only words of the picture: no element, no card of the panel
    const QSize bild = bildgroesse();
    if (m_ende || !m_uebung->Laeuft() || art() != QLatin1String(browserart::Finden) || x < 0 || y < 0
        || x >= bild.width() || y >= bild.height())
        return {};
    m_uebung->EntscheidungLeeren();
    BrowserAktionsergebnis r = urteil(PunktKlicken(*m_uebung, QPoint(x, y)));
    r.Bekannt = true;   // a click beside every word marks nothing, as on the panel
    return r;
}

QByteArray Browserlauf::KartenbildPng(const QString &karte) const
{
    const UebElement *e = element(karte, ElementArt::Karte);
    if (!e || !e->MitBild || e->Rechteck.isEmpty())
        return {};
    return png(ElementBild(*e, m_dok));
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
    beiEnde();
}

void Browserlauf::beiEnde()
{
    if (!m_ende || !m_endansicht.isEmpty())
        return;
    m_endansicht = ansicht();
    m_ansicht->PufferFreigeben();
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
    beiEnde();
    QJsonObject v = m_ende ? m_endansicht : ansicht();
    if (!m_rueckmeldung.isEmpty()) {
        v.insert(QStringLiteral("rueckmeldung"), m_rueckmeldung);
        m_rueckmeldung = QJsonObject();
    }
    return v;
}

QJsonObject Browserlauf::ansicht()
{
    const Uebung &u = *m_uebung;
    const StatusAnzeige s = u.Status();
    QJsonObject v{{QStringLiteral("typ"), QStringLiteral("ansicht")},
                  {QStringLiteral("art"), art()},
                  {QStringLiteral("titel"), m_dok.Kopf.titel.trimmed()},
                  {QStringLiteral("name"), m_name}};
    if (!m_ende)
        v.insert(QStringLiteral("anweisung"), u.Anweisung());
    const QSize bild = bildgroesse();
    v.insert(QStringLiteral("bild"), QJsonObject{{QStringLiteral("version"), m_bildversion},
                                                 {QStringLiteral("breite"), bild.width()},
                                                 {QStringLiteral("hoehe"), bild.height()}});

    // the drop targets in the order of their places (top to bottom, left to right)
    const QRect bildflaeche(QPoint(0, 0), bild);
    struct Feld
    {
        QString Name;
        QRect Rechteck;
        int Ziel;
    };
    std::vector<Feld> felder;
    const std::vector<QRectF> koerbe = u.Koerbe();
    for (auto it = m_felder.cbegin(); it != m_felder.cend(); ++it) {
        QRect r;
        if (it.value() < 0 && size_t(-it.value()) <= koerbe.size()) {
            const QRectF &k = koerbe[size_t(-it.value() - 1)];
            r = QRectF(m_ansicht->SeiteZuAnsicht(k.topLeft()), m_ansicht->SeiteZuAnsicht(k.bottomRight())).toRect();
        } else if (it.value() >= 0) {
            r = u.ObjektRechteck(it.value());
        }
        r &= bildflaeche;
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
        o.insert(QStringLiteral("zustand"), f.Ziel < 0 ? QStringLiteral("offen")
                                                       : feldzustand(m_dok.Objekte[size_t(f.Ziel)].Abgedeckt));
        if (f.Ziel < 0)
            o.insert(QStringLiteral("korb"), true);
        fl.append(o);
    }
    v.insert(QStringLiteral("felder"), fl);

    // the elements on show: cards in the order the engine lays them out,
    // the others with their places on the picture. Texts only where the
    // panel shows them: a tick box's own text tells whether it is right,
    // an input field's is what the pupil typed.
    struct Element
    {
        int Rang, Folge;
        QJsonObject Json;
    };
    std::vector<Element> elemente;
    // the names a screen reader hears on the teacher's screen too (the
    // words of cross matching; never a solution)
    QHash<int, QString> zugangsnamen;
    if (!m_ende)
        for (const ZugangsElement &z : ZugangsElemente(u))
            if (z.Kennung >= 0)
                zugangsnamen.insert(z.Kennung, z.Name);
    if (!m_ende)
        for (const UebElement &e : u.Elemente()) {
            if (!e.Sichtbar || e.Objekt < 0)
                continue;
            QJsonObject o;
            switch (e.Art) {
            case ElementArt::Karte:
                o.insert(QStringLiteral("art"), m_dok.Kopf.DokTyp == dokEinzelfragen ? QStringLiteral("antwort")
                                                                                     : QStringLiteral("karte"));
                o.insert(QStringLiteral("text"), e.MitBild ? QString() : e.Text);
                o.insert(QStringLiteral("bildkarte"), e.MitBild);
                break;
            case ElementArt::Eingabefeld:
                o = rechteck(e.Rechteck & bildflaeche);
                o.insert(QStringLiteral("art"), QStringLiteral("eingabe"));
                o.insert(QStringLiteral("text"), e.Hinweis ? QString() : e.Text);
                o.insert(QStringLiteral("hinweis"), e.Hinweis ? e.Text : QString());
                o.insert(QStringLiteral("zustand"), feldzustand(m_dok.Objekte[size_t(e.Objekt)].Abgedeckt));
                break;
            case ElementArt::Ankreuzfeld:
                o = rechteck(e.Rechteck & bildflaeche);
                o.insert(QStringLiteral("art"), QStringLiteral("ankreuzen"));
                o.insert(QStringLiteral("angekreuzt"), e.Angekreuzt());
                o.insert(QStringLiteral("name"), zugangsnamen.value(e.Kennung));
                break;
            case ElementArt::Weiter:
                o.insert(QStringLiteral("art"), QStringLiteral("weiter"));
                o.insert(QStringLiteral("text"), e.Text);
                break;
            case ElementArt::Kreuzflaeche:
                o = rechteck(e.Rechteck & bildflaeche);
                o.insert(QStringLiteral("art"), QStringLiteral("kreuz"));
                o.insert(QStringLiteral("gewaehlt"), e.Flaeche == elementfarbe::KreuzMarkiert);
                o.insert(QStringLiteral("name"), zugangsnamen.value(e.Kennung));
                break;
            }
            o.insert(QStringLiteral("id"), elementname(e));
            // answer cards by their slot, elements on the picture by their
            // place: the order tells nothing the places do not
            const int rang = e.Art == ElementArt::Karte ? (m_dok.Kopf.DokTyp == dokEinzelfragen ? e.Platz : 0)
                                                         : e.Rechteck.top() * 10000 + e.Rechteck.left();
            elemente.push_back({rang, int(elemente.size()), o});
        }
    std::stable_sort(elemente.begin(), elemente.end(),
                     [](const Element &a, const Element &b) { return a.Rang < b.Rang; });
    QJsonArray el;
    for (const Element &e : elemente)
        el.append(e.Json);
    v.insert(QStringLiteral("elemente"), el);

    QJsonObject uhr = Uhr();
    uhr.remove(QStringLiteral("typ"));
    v.insert(QStringLiteral("uhr"), uhr);
    v.insert(QStringLiteral("stand"), QJsonObject{{QStringLiteral("richtig"), s.Richtig},
                                                  {QStringLiteral("von"), u.Daten().AnzAbfragen},
                                                  {QStringLiteral("falsch"), s.Falsch},
                                                  {QStringLiteral("quote"), s.Quote},
                                                  {QStringLiteral("leistung"), s.Leistung}});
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

QFuture<QByteArray> Browserlauf::BildPng()
{
    if (m_pngVersion == m_bildversion)
        return m_png;
    const QRect bereich(QPoint(0, 0), bildgroesse());
    m_png = m_bilder ? m_bilder->Png(m_ansicht->ViewBitmap, bereich)
                     : QtFuture::makeReadyFuture(BrowserPngKodieren(m_ansicht->ViewBitmap, bereich));
    m_pngVersion = m_bildversion;
    return m_png;
}

} // namespace kalumo
