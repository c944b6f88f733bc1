// The exported page: the exercise data the local judge needs (taken from a
// run of the engine, so that the query list, the card texts, the keys the
// answers are compared by, the fields and the pictures of their states are
// the engine's own), and the page itself: index.html of the pupils' page
// with its style sheet and its script modules inlined.

#include "webexport/Webexport.h"

#include "exercise/Abfrageliste.h"
#include "exercise/Normtext.h"
#include "exercise/Uebung.h"
#include "exercise/Uhr.h"
#include "exercise/Uebungszeichnung.h"
#include "learnview/Lernansicht.h"
#include "learnview/Objektarten.h"
#include "learnview/TextLayouts.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace kalumo {

namespace {

// The export's run never waits: its clock stands still.
class Stillstand : public Millisekundenquelle
{
public:
    qint64 Millisekunden() const override { return 0; }
};

QString datenUrl(const QImage &bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QJsonObject rechteckJson(const QRect &r)
{
    return QJsonObject{{QStringLiteral("x"), r.x()},
                       {QStringLiteral("y"), r.y()},
                       {QStringLiteral("b"), r.width()},
                       {QStringLiteral("h"), r.height()}};
}

QString kennungAus(const Dokument &dok)
{
    QString quelle = dok.Kopf.titel.trimmed();
    if (quelle.isEmpty())
        quelle = dok.Kopf.Dateiname.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    QString s;
    for (const QChar c : quelle.normalized(QString::NormalizationForm_KD)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            s += c.toLower();
        else if ((c.isSpace() || c == u'-' || c == u'_') && !s.endsWith(u'-'))
            s += u'-';
    }
    while (s.endsWith(u'-'))
        s.chop(1);
    return QStringLiteral("kalumo-") + (s.isEmpty() ? QStringLiteral("uebung") : s.left(60));
}

// What a state draws for each field: the pixels that differ from the start
// picture, each given to the field nearest to it (within kReichweite), so
// that a label wider than its field is whole and a neighbour's is not in it.
// Pixels of other fields are transparent.
constexpr int kReichweite = 300;

std::vector<std::pair<QRect, QImage>> stuecke(const QImage &start, const QImage &bild, const std::vector<QRect> &felder)
{
    const QImage a = start.convertToFormat(QImage::Format_ARGB32);
    QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    std::vector<int> besitzer(size_t(w) * size_t(h), -1);
    std::vector<QRect> rahmen(felder.size());
    auto abstand = [](const QRect &r, int x, int y) {
        const int dx = x < r.left() ? r.left() - x : x > r.right() ? x - r.right() : 0;
        const int dy = y < r.top() ? r.top() - y : y > r.bottom() ? y - r.bottom() : 0;
        return dx * dx + dy * dy;
    };
    for (int y = 0; y < h; ++y) {
        const QRgb *za = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *zb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (za[x] == zb[x])
                continue;
            int best = -1, bestAbstand = kReichweite * kReichweite + 1;
            for (size_t i = 0; i < felder.size(); ++i) {
                const int d = felder[i].isEmpty() ? bestAbstand : abstand(felder[i], x, y);
                if (d < bestAbstand) {
                    best = int(i);
                    bestAbstand = d;
                }
            }
            if (best < 0)
                continue;
            besitzer[size_t(y) * size_t(w) + size_t(x)] = best;
            rahmen[size_t(best)] |= QRect(x, y, 1, 1);
        }
    }
    std::vector<std::pair<QRect, QImage>> ergebnis;
    for (size_t i = 0; i < felder.size(); ++i) {
        const QRect r = rahmen[i];
        if (r.isEmpty()) {
            ergebnis.emplace_back();
            continue;
        }
        QImage teil = b.copy(r);
        for (int y = 0; y < r.height(); ++y) {
            QRgb *z = reinterpret_cast<QRgb *>(teil.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                if (besitzer[size_t(r.y() + y) * size_t(w) + size_t(r.x() + x)] != int(i))
                    z[x] = 0;
        }
        ergebnis.emplace_back(r, teil);
    }
    return ergebnis;
}

// The states a field takes in a run, drawn by the learning view.
constexpr int kZustaende[] = {abgAufgedeckt, abgGeloest, abgFehlversuch, abgOhneRueckmeldung};

struct Daten
{
    QJsonObject Json;
    QString Fehler;
};

Daten uebungsdaten(const Dokument &vorlage, const WebexportVorgaben &v)
{
    Daten d;
    const UebEinstTyp einst = UebEinstBereinigt(v.Einstellungen);
    const int typ = vorlage.Kopf.DokTyp;
    const int modus = WirksamerAbfrageModus(typ, einst.AbfrageModus);
    // the types and modes the local judge runs as the engine does
    const bool eingabe = IstTexteingabe(typ, modus);
    const bool zuordnung = ((typ == dokBildbeschriftung || typ == dokLueckentext || typ == dokKreuzwortraetsel)
                            && (modus == abfFrei || modus == abfEinzelTexte || modus == abfEinzelPositionen))
                           || (typ == dokCluster && (modus == abfFrei || modus == abfEinzelTexte));
    const bool positionen = zuordnung && modus == abfEinzelPositionen;
    // single questions and multiple choice: one question at a time
    const bool fragen = typ == dokEinzelfragen || typ == dokMultipleChoice;
    const bool woerter = typ == dokWoerterFinden;
    if (!eingabe && !zuordnung && !fragen && !woerter) {
        d.Fehler = QString::fromUtf8(kWebexportTypFehlt);
        return d;
    }

    // a run of the engine on a copy: the query list, the covered page
    Dokument dok = vorlage;
    Lernansicht ansicht(dok, v.Schriftart);
    ansicht.Haken = &StandardTextLayouts();
    ansicht.NummerierungsModus = numGeordnet;
    SkriptMeldungen meldungen;
    Stillstand uhr;
    UebDialogeTyp dialoge;
    Uebung u(dok, ansicht, meldungen, uhr, dialoge);
    u.Optionen.Namenseingabe = false;
    u.Optionen.ErgebnisfensterAnzeigen = false;
    u.EinstellungenVorgeben(einst);
    u.Skala = v.Skala;
    u.Texte = v.Texte;
    if (!u.StarteUebung(false, wiedKomplett, uebIndividual) || !u.Laeuft()) {
        d.Fehler = meldungen.Texte().join(QLatin1Char(' '));
        if (d.Fehler.isEmpty())
            d.Fehler = QString::fromUtf8(uebtext::KeineAbfragen);
        return d;
    }

    // the picture: the page at the view's corner, without the empty rest
    const int breite = std::max(1, std::min({ansicht.ViewBitmap.width(), u.Daten().BildBreite,
                                             ansicht.PageBitmap.isNull() ? 1 << 20 : ansicht.PageBitmap.width()}));
    const int hoehe = std::max(1, std::min(ansicht.ViewBitmap.height(),
                                           ansicht.PageBitmap.isNull() ? 1 << 20 : ansicht.PageBitmap.height()));
    const QRect seite(0, 0, breite, hoehe);
    // the single query of positions: the start picture with no position
    // asked (each is grey); the one asked gets its piece below
    const int aktPosition = ansicht.AktAbfrageObjekt;
    if (positionen) {
        ansicht.AktAbfrageObjekt = -1;
        ansicht.RedrawObjects();
    }
    const QImage start = ansicht.ViewBitmap.copy(seite);

    // the objects the run asks, with their cards and fields
    std::vector<int> ziele;
    for (const AbfrageEintrag &e : u.AbfrageListe())
        if (e.Ziel >= 0 && std::find(ziele.begin(), ziele.end(), e.Ziel) == ziele.end())
            ziele.push_back(e.Ziel);
    // find words: the spots are the fields (their state: marked or not)
    if (woerter)
        for (int i = 0; i < int(dok.Objekte.size()); ++i)
            if (dok.Objekte[size_t(i)].Typ == 70 || dok.Objekte[size_t(i)].Typ == 71)
                ziele.push_back(i);
    QHash<int, QJsonObject> objekte;
    QHash<int, QString> kartentext;
    QHash<int, QString> bildkarten;   // object → its card as the panel draws it
    for (const UebElement &e : u.Elemente())
        if (e.Art == ElementArt::Karte) {
            kartentext.insert(e.Objekt, e.Text);
            if (e.MitBild)
                bildkarten.insert(e.Objekt, datenUrl(ElementBild(e, dok)));
        }
    // the alphabetical order of the cards (equal captions share a rank)
    std::vector<int> karten;
    for (const AbfrageEintrag &e : u.AbfrageListe())
        if (e.Karte >= 0)
            karten.push_back(e.Karte);
    std::vector<int> sortiert = karten;
    std::stable_sort(sortiert.begin(), sortiert.end(), [&](int a, int b) {
        return KartenVergleich(normText(dok.Objekte[size_t(a)].Cap), normText(dok.Objekte[size_t(b)].Cap)) < 0;
    });
    QHash<int, int> rang;
    for (size_t i = 0; i < sortiert.size(); ++i) {
        const bool gleich = i > 0
                            && KartenVergleich(normText(dok.Objekte[size_t(sortiert[i - 1])].Cap),
                                               normText(dok.Objekte[size_t(sortiert[i])].Cap))
                                   == 0;
        rang.insert(sortiert[i], gleich ? rang.value(sortiert[i - 1]) : int(i));
    }
    auto objekt = [&](int i) -> QJsonObject & {
        auto it = objekte.find(i);
        if (it == objekte.end()) {
            const ObjDataTyp &o = dok.Objekte[size_t(i)];
            it = objekte.insert(i, QJsonObject{{QStringLiteral("nr"), i},
                                               {QStringLiteral("schluessel"), normText(o.Cap)},
                                               {QStringLiteral("abgedeckt"), o.Abgedeckt}});
        }
        return *it;
    };
    for (int k : karten) {
        QJsonObject &o = objekt(k);
        o.insert(QStringLiteral("text"), bildkarten.contains(k) ? QString() : kartentext.value(k));
        o.insert(QStringLiteral("bildkarte"), bildkarten.contains(k));
        if (bildkarten.contains(k))
            o.insert(QStringLiteral("kartenbild"), bildkarten.value(k));
        o.insert(QStringLiteral("rang"), rang.value(k));
    }
    // text input: the input fields of the run, their hints, the
    // alternatives a gap takes
    QJsonArray eingabefelder;
    if (eingabe)
        for (const UebElement &e : u.Elemente()) {
            if (e.Art != ElementArt::Eingabefeld || e.Objekt < 0)
                continue;
            const ObjDataTyp &o = dok.Objekte[size_t(e.Objekt)];
            QJsonArray alternativen;
            if (o.Typ == objAbfrageLuecke)
                for (const QString &a : o.BildKenn.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                    alternativen.append(normText(a));
            QJsonObject f = rechteckJson(e.Rechteck.intersected(seite));
            f.insert(QStringLiteral("nr"), e.Objekt);
            f.insert(QStringLiteral("schluessel"), normText(o.Cap));
            f.insert(QStringLiteral("alternativen"), alternativen);
            f.insert(QStringLiteral("hinweis"), e.Hinweis ? e.Text : QString());
            f.insert(QStringLiteral("sichtbar"), e.Sichtbar);
            eingabefelder.append(f);
        }
    // multiple choice: the tick boxes of every question where the export's
    // run put them (the answers stand in its order), which are right
    QJsonArray kaesten;
    for (const UebElement &e : u.Elemente()) {
        if (e.Art != ElementArt::Ankreuzfeld || e.Objekt < 0)
            continue;
        const ObjDataTyp &o = dok.Objekte[size_t(e.Objekt)];
        QJsonObject k = rechteckJson(e.Rechteck.intersected(seite));
        k.insert(QStringLiteral("nr"), e.Objekt);
        k.insert(QStringLiteral("frage"), o.FrageNummer);
        k.insert(QStringLiteral("richtig"), o.Cap.startsWith(QLatin1Char('+')));
        kaesten.append(k);
    }
    // cluster: the baskets where the view has them, and of each the cells
    // of its column (in the order of the rows) a card can fill
    QJsonArray koerbe;
    if (typ == dokCluster) {
        const std::vector<QRectF> k = u.Koerbe();
        const int zeilen = std::clamp(dok.Kopf.LueckenTabelleZeilen, 1, kTabelleMaxZeilen);
        for (int spalte = 0; spalte < int(k.size()); ++spalte) {
            const QRect r = QRectF(ansicht.SeiteZuAnsicht(k[size_t(spalte)].topLeft()),
                                   ansicht.SeiteZuAnsicht(k[size_t(spalte)].bottomRight()))
                                .toRect()
                                .intersected(seite);
            QJsonArray zellen;
            for (int z = 0; z < zeilen; ++z) {
                const lueckentabellearrtyp &zelle = dok.Kopf.LueckenTabelle[size_t(z)][size_t(spalte)];
                if ((zelle.Art == 1 || zelle.Art == 3) && !zelle.Text.trimmed().isEmpty() && zelle.KartenIndex >= 0
                    && zelle.KartenIndex < int(dok.Objekte.size()))
                    zellen.append(QJsonObject{{QStringLiteral("karte"), zelle.KartenIndex},
                                              {QStringLiteral("schluessel"), normText(zelle.Text)},
                                              {QStringLiteral("belegt"), zelle.Belegt}});
            }
            QJsonObject korb = rechteckJson(r);
            korb.insert(QStringLiteral("zellen"), zellen);
            koerbe.append(korb);
        }
    }
    // find words: where a click marks a spot, in picture pixels, exactly
    // as the engine finds it (the page fraction of the pixel inside the
    // spot's card; the topmost object first). Objects a click opens stand
    // in the way without marking anything.
    QJsonArray stellen;
    if (woerter) {
        auto bereich = [&](double von, double bis, int anzahl, bool waagerecht) {
            int a = -1, b = -2;
            for (int p = 0; p < anzahl; ++p) {
                const QPointF f = ansicht.AnsichtZuSeite(waagerecht ? QPointF(p, 0) : QPointF(0, p));
                const double w = waagerecht ? f.x() : f.y();
                if (von <= w && w < bis) {
                    if (a < 0)
                        a = p;
                    b = p;
                }
            }
            return std::pair(a, b);
        };
        for (int i = int(dok.Objekte.size()) - 1; i >= 0; --i) {
            const ObjDataTyp &o = dok.Objekte[size_t(i)];
            const bool stelle = o.Typ == 70 || o.Typ == 71;
            if (!stelle && !InUebungOeffenbar(o))
                continue;
            const auto &r = o.KartRect;
            const auto [x0, x1] = bereich(r[0], r[2], breite, true);
            const auto [y0, y1] = bereich(r[1], r[3], hoehe, false);
            if (x0 < 0 || y0 < 0)
                continue;
            stellen.append(QJsonObject{{QStringLiteral("nr"), i},
                                       {QStringLiteral("typ"), stelle ? o.Typ : 0},
                                       {QStringLiteral("x0"), x0},
                                       {QStringLiteral("x1"), x1},
                                       {QStringLiteral("y0"), y0},
                                       {QStringLiteral("y1"), y1}});
        }
    }
    std::vector<QRect> felder;
    for (int z : eingabe ? std::vector<int>() : ziele) {
        const QRect r = u.ObjektRechteck(z).intersected(seite);
        felder.push_back(r);
        QJsonObject &o = objekt(z);
        if (!r.isEmpty())
            o.insert(QStringLiteral("feld"), rechteckJson(r));
        o.insert(QStringLiteral("anzeigenummer"), dok.Objekte[size_t(z)].AnzeigeNummer);
    }
    // every state a field takes, drawn on all fields at once; each field
    // keeps its own piece of it (a little larger than the field). Single
    // questions show one question at a time: a start picture of each, and
    // the pieces of its answer field against it.
    // (text input ends with its one check: its fields keep the start picture)
    if (eingabe)
        ziele.clear();
    std::map<int, std::vector<size_t>> ansichten;   // question (0: all at once) → indices into ziele
    for (size_t i = 0; i < ziele.size(); ++i)
        ansichten[fragen ? dok.Objekte[size_t(ziele[i])].FrageNummer : 0].push_back(i);
    QJsonObject fragebilder;
    std::vector<QJsonObject> zustandsbilder(ziele.size());
    const int aktFrage = ansicht.AktFrageNummer;
    for (const auto &[frage, indizes] : ansichten) {
        QImage grund = start;
        if (fragen) {
            ansicht.AktFrageNummer = frage;
            ansicht.RedrawObjects();
            grund = ansicht.ViewBitmap.copy(seite);
            fragebilder.insert(QString::number(frage), datenUrl(grund));
        }
        std::vector<QRect> teilfelder;
        std::vector<int> vorher;
        for (size_t i : indizes) {
            teilfelder.push_back(felder[i]);
            vorher.push_back(dok.Objekte[size_t(ziele[i])].Abgedeckt);
        }
        for (const int zustand : woerter ? std::vector<int>{abgMarkiert}
                                         : std::vector<int>(std::begin(kZustaende), std::end(kZustaende))) {
            for (size_t i : indizes)
                dok.Objekte[size_t(ziele[i])].Abgedeckt = zustand;
            ansicht.RedrawObjects();
            const auto teile = stuecke(grund, ansicht.ViewBitmap.copy(seite), teilfelder);
            for (size_t k = 0; k < indizes.size(); ++k) {
                const auto &[r, teil] = teile[k];
                if (r.isEmpty())
                    continue;
                QJsonObject s = rechteckJson(r);
                s.insert(QStringLiteral("bild"), datenUrl(teil));
                zustandsbilder[indizes[k]].insert(QString::number(zustand), s);
            }
        }
        for (size_t k = 0; k < indizes.size(); ++k)
            dok.Objekte[size_t(ziele[indizes[k]])].Abgedeckt = vorher[k];
    }
    ansicht.AktFrageNummer = aktFrage;
    // the single query of positions: each position as the asked one (its
    // number on it), one at a time
    if (positionen) {
        for (size_t i = 0; i < ziele.size(); ++i) {
            ansicht.AktAbfrageObjekt = ziele[i];
            ansicht.RedrawObjects();
            const auto teil = stuecke(start, ansicht.ViewBitmap.copy(seite), {felder[i]});
            if (teil[0].first.isEmpty())
                continue;
            QJsonObject s = rechteckJson(teil[0].first);
            s.insert(QStringLiteral("bild"), datenUrl(teil[0].second));
            zustandsbilder[i].insert(QString::number(abgAusstehend), s);
        }
        ansicht.AktAbfrageObjekt = aktPosition;
        ansicht.RedrawObjects();
    }
    for (size_t i = 0; i < ziele.size(); ++i) {
        QJsonObject &o = objekt(ziele[i]);
        o.insert(QStringLiteral("stuecke"), zustandsbilder[i]);
        if (fragen)
            o.insert(QStringLiteral("frage"), dok.Objekte[size_t(ziele[i])].FrageNummer);
    }

    QJsonArray liste;
    for (const AbfrageEintrag &e : u.AbfrageListe())
        liste.append(QJsonArray{e.Karte, e.Ziel});
    QJsonArray objektliste;
    std::vector<int> nummern(objekte.keyBegin(), objekte.keyEnd());
    std::sort(nummern.begin(), nummern.end());
    for (int i : nummern)
        objektliste.append(objekte.value(i));

    QJsonObject notenworte;
    const int hoechste = IstPunkteskala(v.Skala.BewertSkala) ? HoechstePunkte(v.Skala.BewertSkala) : 6;
    for (int n = 0; n <= hoechste; ++n)
        notenworte.insert(QString::number(n), NotenWort(n, v.Skala.BewertSkala));
    QJsonArray noteMin, punkteMin;
    for (double q : v.Skala.NoteMinQuote)
        noteMin.append(q);
    for (double q : v.Skala.PunkteMinQuote)
        punkteMin.append(q);

    const double bestehen = v.Bestehen.value_or(100.0 * Bestehensgrenze(v.Skala));
    d.Json = QJsonObject{
        {QStringLiteral("format"), 1},
        {QStringLiteral("art"), eingabe  ? QStringLiteral("eingabe")
                                : typ == dokMultipleChoice ? QStringLiteral("ankreuzen")
                                : woerter ? QStringLiteral("finden")
                                : fragen ? QStringLiteral("fragen")
                                         : QStringLiteral("zuordnung")},
        {QStringLiteral("titel"), dok.Kopf.titel.trimmed()},
        {QStringLiteral("anweisung"), u.Anweisung()},
        {QStringLiteral("einstellungen"),
         QJsonObject{{QStringLiteral("RiFaRueckmeldung"), einst.RiFaRueckmeldung},
                     {QStringLiteral("ZuordnungRichtig"), einst.ZuordnungRichtig},
                     {QStringLiteral("ZuordnungFalsch"), einst.ZuordnungFalsch},
                     {QStringLiteral("Zuordnungstexte"), einst.Zuordnungstexte},
                     {QStringLiteral("Zuordnungsziele"), einst.Zuordnungsziele},
                     {QStringLiteral("AbfrageModus"), modus},
                     {QStringLiteral("Zeitlimit"), einst.Zeitlimit},
                     {QStringLiteral("ZLimit"), einst.ZLimit}}},
        {QStringLiteral("skala"),
         QJsonObject{{QStringLiteral("BewertSkala"), SkalaGueltig(v.Skala.BewertSkala)},
                     {QStringLiteral("NoteMinQuote"), noteMin},
                     {QStringLiteral("PunkteMinQuote"), punkteMin},
                     {QStringLiteral("skalawort"), SkalaWort(v.Skala.BewertSkala)},
                     {QStringLiteral("notenworte"), notenworte}}},
        {QStringLiteral("bestehen"), bestehen},
        {QStringLiteral("texte"),
         QJsonObject{{QStringLiteral("richtig"), u.Texte.Richtig}, {QStringLiteral("falsch"), u.Texte.Falsch}}},
        {QStringLiteral("bild"),
         QJsonObject{{QStringLiteral("breite"), breite}, {QStringLiteral("hoehe"), hoehe},
                     {QStringLiteral("start"), datenUrl(start)},
                     {QStringLiteral("fragen"), fragebilder}}},
        {QStringLiteral("objekte"), objektliste},
        {QStringLiteral("liste"), liste},
        {QStringLiteral("eingabefelder"), eingabefelder},
        {QStringLiteral("kaesten"), kaesten},
        {QStringLiteral("stellen"), stellen},
        {QStringLiteral("koerbe"), koerbe},
    };
    return d;
}

QString ressource(const QString &name)
{
    QFile f(QStringLiteral(":/webexport/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The page's modules in one script: each module runs in a function of its
// own and hands its exports over; an import takes them from there. The
// classroom's connection (verbindung.js) is replaced by the local judge.
QString modulBuendel(QString &fehler)
{
    static const QRegularExpression importZeile(
        QStringLiteral(R"(^import\s*\{([^}]*)\}\s*from\s*'\./([a-z0-9_-]+)\.js';?[ \t]*$)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression exportDekl(
        QStringLiteral(R"(^export\s+((?:async\s+)?function\*?|class|const|let)\s+([A-Za-z_$][\w$]*))"),
        QRegularExpression::MultilineOption);
    auto datei = [](const QString &modul) {
        return modul == QLatin1String("verbindung") ? QStringLiteral("lokalerichter.js") : modul + QStringLiteral(".js");
    };
    QStringList fertig, reihe;
    QString text;
    std::function<bool(const QString &, int)> einbinden = [&](const QString &modul, int tiefe) {
        if (fertig.contains(modul))
            return true;
        if (tiefe > 16 || reihe.contains(modul))
            return false;
        reihe << modul;
        QString quelle = ressource(datei(modul));
        if (quelle.isEmpty())
            return false;
        QString koerper;
        qsizetype pos = 0;
        for (auto it = importZeile.globalMatch(quelle); it.hasNext();) {
            const auto m = it.next();
            if (!einbinden(m.captured(2), tiefe + 1))
                return false;
            QString namen = m.captured(1);
            namen.replace(QRegularExpression(QStringLiteral(R"(\s+as\s+)")), QStringLiteral(": "));
            koerper += quelle.mid(pos, m.capturedStart() - pos);
            koerper += QStringLiteral("const {%1} = module_%2;").arg(namen, QString(m.captured(2)).replace(u'-', u'_'));
            pos = m.capturedEnd();
        }
        koerper += quelle.mid(pos);
        QStringList ausgaben;
        for (auto it = exportDekl.globalMatch(koerper); it.hasNext();)
            ausgaben << it.next().captured(2);
        koerper.replace(QRegularExpression(QStringLiteral(R"(^export\s+)"), QRegularExpression::MultilineOption),
                        QString());
        text += QStringLiteral("const module_%1 = (() => {\n%2\nreturn { %3 };\n})();\n")
                    .arg(QString(modul).replace(u'-', u'_'), koerper, ausgaben.join(QStringLiteral(", ")));
        reihe.removeAll(modul);
        fertig << modul;
        return true;
    };
    // the export's own entry first: it prepares the page before seite.js
    // takes over
    if (!einbinden(QStringLiteral("webuebung"), 0) || !einbinden(QStringLiteral("seite"), 0)) {
        fehler = QString::fromUtf8(kWebexportSeiteFehlt);
        return {};
    }
    return text;
}

// Inside <script> and <style> nothing may close the element.
QString eingebettet(QString text)
{
    return text.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
}

} // namespace

Webuebung WebuebungErstellen(const Dokument &dok, const WebexportVorgaben &v)
{
    Webuebung w;
    const Daten d = uebungsdaten(dok, v);
    if (!d.Fehler.isEmpty()) {
        w.Fehler = d.Fehler;
        return w;
    }
    QString html = ressource(QStringLiteral("index.html"));
    const QString css = ressource(QStringLiteral("kalumo.css"));
    const QString stilLink = QStringLiteral(R"(<link rel="stylesheet" href="seite/kalumo.css">)");
    const QString skript = QStringLiteral(R"(<script type="module" src="seite/seite.js"></script>)");
    QString fehler;
    const QString buendel = modulBuendel(fehler);
    if (html.isEmpty() || css.isEmpty() || !html.contains(stilLink) || !html.contains(skript) || buendel.isEmpty()) {
        w.Fehler = QString::fromUtf8(kWebexportSeiteFehlt);
        return w;
    }
    // nothing may come from anywhere else: pictures are data, scripts and
    // styles are in the page, no request leaves it
    const QString schutz = QStringLiteral(
        R"(<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data: blob:; )"
        R"(style-src 'unsafe-inline'; script-src 'unsafe-inline'; form-action 'none'">)");
    const QString daten = QString::fromUtf8(QJsonDocument(d.Json).toJson(QJsonDocument::Compact));
    html.replace(stilLink, schutz + QStringLiteral("\n<style>\n") + eingebettet(css) + QStringLiteral("</style>"));
    html.replace(skript, QStringLiteral("<script type=\"application/json\" id=\"kalumo-uebung\">")
                             + eingebettet(daten) + QStringLiteral("</script>\n<script type=\"module\">\n")
                             + eingebettet(buendel) + QStringLiteral("</script>"));
    w.Html = html.toUtf8();
    w.Titel = dok.Kopf.titel.trimmed().isEmpty() ? QStringLiteral("Kalumo-Übung") : dok.Kopf.titel.trimmed();
    w.Kennung = kennungAus(dok);
    w.Bestehen = d.Json.value(QStringLiteral("bestehen")).toDouble();
    return w;
}

} // namespace kalumo
