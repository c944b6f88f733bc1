// Pupils in a browser, on the teacher's side without sockets: the join
// code, the join, the judging in the teacher's engine, what the page may
// see, reconnecting, and hostile frames.

#include "../exercise/Uebungstesthilfen.h"
#include "exercise/Normtext.h"
#include "network/Browserteilnahme.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace kalumo;
using namespace kalumo::test;

namespace {

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray beitritt(const QString &name, const QString &code)
{
    return json({{"typ", "beitreten"}, {"name", name}, {"code", code}});
}

QByteArray ablage(const QString &karte, const QString &feld)
{
    return json({{"typ", "ablegen"}, {"karte", karte}, {"feld", feld}});
}

// The teacher's side with a hand-set clock; every frame sent is kept per
// connection.
struct Klasse
{
    explicit Klasse(Dokument dok = Etikettenseite(NeunEtiketten()), NetzUebEinstTyp einst = {})
        : teilnahme(BrowserAufgabe{std::move(dok), std::move(einst)}, uhr, QStringLiteral("K7M2XP"))
    {
        teilnahme.Senden = [this](int v, const QByteArray &t) { gesendet[v].push_back(t); };
        teilnahme.Trennen = [this](int v) { getrennt.insert(v); };
    }

    // A new connection from an address; its number.
    int verbinden(const QString &adresse = QStringLiteral("10.0.0.7"))
    {
        const int v = naechste++;
        teilnahme.Verbunden(v, adresse);
        return v;
    }
    int anmelden(const QString &name, const QString &adresse = QStringLiteral("10.0.0.7"))
    {
        const int v = verbinden(adresse);
        teilnahme.Empfangen(v, beitritt(name, QStringLiteral("K7M2XP")));
        return v;
    }
    // The last frame of a type a connection received.
    QJsonObject letzte(int v, const QString &typ = QStringLiteral("ansicht")) const
    {
        const auto it = gesendet.find(v);
        if (it == gesendet.end())
            return {};
        for (auto f = it->second.rbegin(); f != it->second.rend(); ++f) {
            const QJsonObject o = QJsonDocument::fromJson(*f).object();
            if (o.value("typ").toString() == typ)
                return o;
        }
        return {};
    }
    // Drops every card on every open field until it is taken: the page
    // knows no solution. Returns the wrong attempts it made.
    int durchprobieren(int v)
    {
        int falsch = 0;
        for (int runde = 0; runde < 200; ++runde) {
            const QJsonObject a = letzte(v);
            if (a.contains("ende") || a.value("elemente").toArray().isEmpty())
                break;
            const QString karte = a.value("elemente").toArray()[0].toObject().value("id").toString();
            for (const QJsonValue f : a.value("felder").toArray()) {
                if (f.toObject().value("zustand") != "offen")
                    continue;
                teilnahme.Empfangen(v, ablage(karte, f.toObject().value("id").toString()));
                uhr.Vorstellen(200);   // within the allowance of frames
                const QJsonObject r = letzte(v).value("rueckmeldung").toObject();
                if (r.value("richtig").toBool())
                    break;
                ++falsch;
            }
        }
        return falsch;
    }
    int grund(const char *g) const
    {
        const auto it = teilnahme.Statistik().Gruende.find(QString::fromUtf8(g));
        return it == teilnahme.Statistik().Gruende.end() ? 0 : it->second;
    }

    Handuhr uhr{1000};
    Browserteilnahme teilnahme;
    std::map<int, std::vector<QByteArray>> gesendet;
    QSet<int> getrennt;
    int naechste = 1;
};

} // namespace

TEST(Browserteilnahme, BeitrittscodeOhneVerwechselbareZeichen)
{
    QRandomGenerator zufall(3);
    for (int i = 0; i < 2000; ++i) {
        const QString c = BrowserCodeErzeugen(zufall);
        ASSERT_EQ(c.size(), 6);
        for (const QChar z : c)
            ASSERT_FALSE(QStringLiteral("O0I1L").contains(z)) << c.toStdString();
        ASSERT_EQ(BrowserCodeNormal(c), c);
    }
    const struct
    {
        const char *eingabe, *code;
    } faelle[] = {
        {" k7m-2xp ", "K7M2XP"}, {"K7M 2XP", "K7M2XP"}, {"K7M2X", ""}, {"K7M2XPQ", ""},
        {"K7M2XO", ""},          {"K7M2X0", ""},         {"K7M2X1", ""}, {"K7M2XL", ""},
        {"K7M2XÄ", ""},          {"", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BrowserCodeNormal(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.code)) << f.eingabe;
}

TEST(Browserteilnahme, NamenAlsEinfacherText)
{
    const struct
    {
        const char *eingabe, *name;
    } faelle[] = {
        {"  Anna   Lena ", "Anna Lena"},
        {"Max\tMüller", "Max Müller"},
        {"Eva\u202E\u200Bx", "Evax"},          // direction override and zero-width space dropped
        {"Zeile\r\nzwei", "Zeile zwei"},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", ""},          // 21 characters
        {" \t ", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BrowserNameNormal(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.name)) << f.eingabe;
}

// Joining gives the view of a run of its own; the page solves it only by
// trying, the teacher's engine judges and grades, and the figures are the
// engine's.
TEST(Browserteilnahme, LaufWirdAufDemLehrerrechnerBeurteilt)
{
    Klasse k;
    const int v = k.anmelden(QStringLiteral("Anna"));
    const QJsonObject w = k.letzte(v, "willkommen");
    EXPECT_EQ(w.value("name").toString(), "Anna");
    EXPECT_GE(w.value("token").toString().size(), 32);
    const QJsonObject a = k.letzte(v);
    EXPECT_EQ(a.value("art").toString(), "zuordnung");
    EXPECT_EQ(a.value("felder").toArray().size(), 9);
    EXPECT_EQ(a.value("elemente").toArray().size(), 9);
    EXPECT_EQ(a.value("stand").toObject().value("von").toInt(), 9);
    // the picture is as large as the view says, and every field lies on it
    const QImage bild = QImage::fromData(k.teilnahme.Bild(w.value("bild").toString()), "PNG");
    const QJsonObject groesse = a.value("bild").toObject();
    EXPECT_EQ(bild.size(), QSize(groesse.value("breite").toInt(), groesse.value("hoehe").toInt()));
    for (const QJsonValue f : a.value("felder").toArray()) {
        const QJsonObject o = f.toObject();
        EXPECT_TRUE(QRect(QPoint(0, 0), bild.size())
                        .contains(QRect(o.value("x").toInt(), o.value("y").toInt(), o.value("b").toInt(), o.value("h").toInt())));
    }
    EXPECT_TRUE(k.teilnahme.Bild(QStringLiteral("erfunden")).isEmpty());

    const int falsch = k.durchprobieren(v);
    const QJsonObject ende = k.letzte(v).value("ende").toObject();
    ASSERT_FALSE(ende.isEmpty());
    EXPECT_EQ(ende.value("grund").toString(), "fertig");
    EXPECT_EQ(ende.value("richtig").toString(), "9");
    EXPECT_EQ(ende.value("falsch").toString(), QString::number(falsch));
    EXPECT_FALSE(ende.value("notenwort").toString().isEmpty());
    const Browserlauf *lauf = k.teilnahme.Zeilen().at(0).Lauf;
    ASSERT_NE(lauf, nullptr);
    EXPECT_EQ(lauf->Lauf().Daten().Richtig, 9);
    EXPECT_EQ(lauf->Lauf().Daten().Falsch, falsch);
    EXPECT_EQ(ende.value("note").toInt(), lauf->Lauf().Daten().Note);
    EXPECT_EQ(k.teilnahme.BeendeteLaeufe(), 1);
    // after the end nothing changes any more
    QJsonObject endansicht = k.letzte(v);
    endansicht.remove("rueckmeldung");   // of the last answer, shown once
    k.teilnahme.Empfangen(v, ablage(QStringLiteral("kabc"), QStringLiteral("fabc")));
    EXPECT_EQ(lauf->Lauf().Daten().Richtig, 9);
    // the finished run still shows its last view and picture (it keeps
    // them, not its learning view's buffers)
    EXPECT_EQ(k.letzte(v), endansicht);
    const QImage endbild = QImage::fromData(k.teilnahme.Bild(w.value("bild").toString()), "PNG");
    EXPECT_EQ(endbild.size(), bild.size());
    EXPECT_NE(endbild, bild);
}

// Before a field is judged, nothing the page receives ties a card to its
// field: fields carry no text, names are random and new in every run, and a
// caption turns up only as a card's text.
TEST(Browserteilnahme, KeineLoesungVorDemUrteil)
{
    Klasse k;
    const int v1 = k.anmelden(QStringLiteral("Anna"));
    const int v2 = k.anmelden(QStringLiteral("Ben"), QStringLiteral("10.0.0.8"));
    const QJsonObject a1 = k.letzte(v1), a2 = k.letzte(v2);

    QSet<QString> namen;
    for (const QJsonValue f : a1.value("felder").toArray()) {
        const QJsonObject o = f.toObject();
        const QStringList schluessel = o.keys();
        EXPECT_EQ(QSet<QString>(schluessel.begin(), schluessel.end()),
                  (QSet<QString>{"id", "x", "y", "b", "h", "zustand"}));
        namen.insert(o.value("id").toString());
    }
    QStringList texte1, texte2;
    for (const QJsonValue c : a1.value("elemente").toArray()) {
        namen.insert(c.toObject().value("id").toString());
        texte1 << c.toObject().value("text").toString();
    }
    for (const QJsonValue c : a2.value("elemente").toArray()) {
        EXPECT_FALSE(namen.contains(c.toObject().value("id").toString()));
        texte2 << c.toObject().value("text").toString();
    }
    EXPECT_EQ(namen.size(), 18);
    for (const QString &n : namen)
        EXPECT_EQ(n.size(), 9) << n.toStdString();
    // each pupil has their own order (9! orders)
    EXPECT_NE(texte1, texte2);
    QStringList sortiert1 = texte1, sortiert2 = texte2;
    sortiert1.sort();
    sortiert2.sort();
    EXPECT_EQ(sortiert1, sortiert2);

    // the captions occur in the frames only as often as the cards show them
    for (int v : {v1, v2}) {
        QByteArray alles;
        for (const QByteArray &f : k.gesendet[v])
            alles += f;
        for (const QString &t : texte1)
            EXPECT_EQ(alles.count(t.toUtf8()), 1) << t.toStdString();
    }
}

// Every hostile frame changes nothing but the count of its reason.
TEST(Browserteilnahme, FeindlicheFrames)
{
    Klasse k;
    const int anna = k.anmelden(QStringLiteral("Anna"));
    const int ben = k.anmelden(QStringLiteral("Ben"), QStringLiteral("10.0.0.9"));
    const QString bensKarte = k.letzte(ben).value("elemente").toArray()[0].toObject().value("id").toString();
    const QString bensFeld = k.letzte(ben).value("felder").toArray()[0].toObject().value("id").toString();
    const int fremd = k.verbinden(QStringLiteral("10.0.0.10"));

    const struct
    {
        int Verbindung;
        QByteArray Frame;
        const char *Grund;
    } faelle[] = {
        {fremd, QByteArray(kBrowserFrameBytes + 1, ' '), browsergrund::ZuGross},
        {fremd, "kein json", browsergrund::KeinJson},
        {fremd, "[1,2]", browsergrund::KeinJson},
        {fremd, "{\"typ\":5}", browsergrund::UnbekannterTyp},
        {fremd, "{\"typ\":\"loeschen\"}", browsergrund::UnbekannterTyp},
        {anna, "{\"typ\":\"ergebnis\",\"richtig\":9,\"note\":1}", browsergrund::Ergebnisversuch},
        {fremd, ablage(bensKarte, bensFeld), browsergrund::NichtAngemeldet},
        {anna, ablage(bensKarte, bensFeld), browsergrund::FremdeKarte},
        {anna, "{\"typ\":\"ablegen\",\"karte\":3,\"feld\":4}", browsergrund::Feldfehler},
        {anna, json({{"typ", "ablegen"}, {"karte", QString(40, 'k')}, {"feld", "f"}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "eingeben"}, {"feld", bensFeld}, {"text", QString(kFeldMaxLaenge + 1, 'x')}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "klicken"}, {"x", -1}, {"y", 5}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "klicken"}, {"x", "5"}, {"y", 5}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "klicken"}, {"x", 5.5}, {"y", 5}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "verbinden"}, {"erstes", bensKarte}}), browsergrund::Feldfehler},
        {anna, json({{"typ", "ankreuzen"}, {"element", bensKarte}}), browsergrund::FremdeKarte},
        {anna, json({{"typ", "antworten"}, {"element", bensKarte}}), browsergrund::FremdeKarte},
        {anna, json({{"typ", "eingeben"}, {"feld", bensFeld}, {"text", "Blüte"}}), browsergrund::FremdeKarte},
        // a click on a point is for find words only; a label picture takes none
        {anna, json({{"typ", "klicken"}, {"x", 5}, {"y", 5}}), browsergrund::FremdeKarte},
        {fremd, json({{"typ", "pruefen"}}), browsergrund::NichtAngemeldet},
        {fremd, beitritt("Carl", "AAAAAA"), browsergrund::CodeFalsch},
        {fremd, beitritt("", "K7M2XP"), browsergrund::NameUngueltig},
        {fremd, beitritt(QString(21, 'x'), "K7M2XP"), browsergrund::NameUngueltig},
        {fremd, "{\"typ\":\"beitreten\",\"name\":[\"x\"],\"code\":\"K7M2XP\"}", browsergrund::Feldfehler},
        {anna, beitritt("Anna2", "K7M2XP"), browsergrund::SchonAngemeldet},
        {fremd, json({{"typ", "wiederkehren"}, {"token", "erraten"}}), browsergrund::TokenUnbekannt},
    };
    for (const auto &f : faelle) {
        const int vorher = k.grund(f.Grund);
        const int ignoriert = k.teilnahme.Statistik().Ignoriert;
        k.teilnahme.Empfangen(f.Verbindung, f.Frame);
        k.uhr.Vorstellen(200);
        EXPECT_EQ(k.grund(f.Grund), vorher + 1) << f.Grund << " " << f.Frame.left(60).toStdString();
        EXPECT_EQ(k.teilnahme.Statistik().Ignoriert, ignoriert + 1) << f.Grund;
    }
    EXPECT_EQ(k.teilnahme.Zeilen().size(), 2u);
    for (const BrowserZeile &z : k.teilnahme.Zeilen()) {
        EXPECT_EQ(z.Lauf->Lauf().Daten().Richtig, 0);
        EXPECT_EQ(z.Lauf->Lauf().Daten().Falsch, 0);
    }

    // registration closed: no join, counted as for datagrams
    k.teilnahme.AnmeldungZulassen(false);
    k.teilnahme.Empfangen(fremd, beitritt("Carl", "K7M2XP"));
    EXPECT_EQ(k.grund(netzgrund::AnmeldungGeschlossen), 1);
    EXPECT_EQ(k.letzte(fremd, "abgelehnt").value("grund").toString(), "anmeldung");
    k.teilnahme.AnmeldungZulassen(true);
    k.uhr.Vorstellen(200);
    k.teilnahme.Empfangen(fremd, beitritt("Carl", "k7m-2xp"));
    EXPECT_EQ(k.teilnahme.Zeilen().size(), 3u);
}

// A connection that sends faster than its allowance is refused, and closed
// after many refusals; a device gets so many runs, the exercise so many.
TEST(Browserteilnahme, GrenzenJeVerbindungGeraetUndUebung)
{
    Klasse k;
    const int v = k.verbinden();
    for (int i = 0; i < 100; ++i)
        k.teilnahme.Empfangen(v, "{}");
    EXPECT_EQ(k.grund(browsergrund::ZuSchnell), 100 - kBrowserFramesStoss);
    EXPECT_EQ(k.grund(browsergrund::UnbekannterTyp), kBrowserFramesStoss);
    k.uhr.Vorstellen(1000);
    for (int i = 0; i < 20; ++i)
        k.teilnahme.Empfangen(v, "{}");
    EXPECT_EQ(k.grund(browsergrund::UnbekannterTyp), kBrowserFramesStoss + kBrowserFramesJeSekunde);
    EXPECT_FALSE(k.getrennt.contains(v));
    for (int i = 0; i < kBrowserVerstoesseBisTrennung; ++i)
        k.teilnahme.Empfangen(v, "{}");
    EXPECT_TRUE(k.getrennt.contains(v));

    Klasse g;
    g.teilnahme.LaeufeJeGeraet = 2;
    g.teilnahme.HoechstTeilnehmer = 3;
    for (const char *name : {"A", "B", "C"})
        g.anmelden(QString::fromLatin1(name), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(g.grund(netzgrund::ZuVieleVomRechner), 1);
    g.anmelden(QStringLiteral("D"), QStringLiteral("10.0.0.2"));
    const int voll = g.anmelden(QStringLiteral("E"), QStringLiteral("10.0.0.3"));
    EXPECT_EQ(g.grund(netzgrund::ZuVieleTeilnehmer), 1);
    EXPECT_EQ(g.letzte(voll, "abgelehnt").value("text").toString(), QString::fromUtf8(browsertext::Voll));
    EXPECT_EQ(g.teilnahme.Zeilen().size(), 3u);
}

// 10,000 joins from one device, each on a connection of its own: the device
// gets its runs, everything else is counted, and nothing stays behind.
TEST(Browserteilnahme, ZehntausendBeitritteEinesGeraets)
{
    Klasse k;
    for (int i = 0; i < 10000; ++i) {
        const int v = k.verbinden(QStringLiteral("10.0.0.5"));
        k.teilnahme.Empfangen(v, beitritt(QStringLiteral("S%1").arg(i), QStringLiteral("K7M2XP")));
        k.teilnahme.Getrennt(v);
        k.gesendet.erase(v);
    }
    EXPECT_EQ(k.teilnahme.Zeilen().size(), size_t(kNetzZeilenJeRechnerVorgabe));
    EXPECT_EQ(k.grund(netzgrund::ZuVieleVomRechner), 10000 - kNetzZeilenJeRechnerVorgabe);
    EXPECT_EQ(k.teilnahme.Verbindungen(), 0);
    // another device still joins
    k.anmelden(QStringLiteral("Eva"), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(k.teilnahme.Zeilen().size(), size_t(kNetzZeilenJeRechnerVorgabe + 1));
}

// A pupil whose connection drops comes back to the same run with the token;
// a second device with the token takes over and the first is told; a run
// whose device stays away longer than ten minutes is gone.
TEST(Browserteilnahme, WiederkehrMitToken)
{
    Klasse k;
    const int erste = k.anmelden(QStringLiteral("Anna"));
    const QString token = k.letzte(erste, "willkommen").value("token").toString();
    // one card on the right field, by trying
    const QJsonObject a = k.letzte(erste);
    const QString karte = a.value("elemente").toArray()[0].toObject().value("id").toString();
    for (const QJsonValue f : a.value("felder").toArray()) {
        k.teilnahme.Empfangen(erste, ablage(karte, f.toObject().value("id").toString()));
        k.uhr.Vorstellen(150);
        if (k.letzte(erste).value("rueckmeldung").toObject().value("richtig").toBool())
            break;
    }
    const QJsonObject vorher = k.letzte(erste);
    EXPECT_EQ(vorher.value("elemente").toArray().size(), 8);

    k.teilnahme.Getrennt(erste);
    EXPECT_FALSE(k.teilnahme.Zeilen()[0].Verbunden);
    k.uhr.Vorstellen(5 * 60 * 1000);
    k.teilnahme.Takt();
    const int zweite = k.verbinden(QStringLiteral("10.0.0.99"));
    k.teilnahme.Empfangen(zweite, json({{"typ", "wiederkehren"}, {"token", token}}));
    const QJsonObject wieder = k.letzte(zweite);
    EXPECT_EQ(wieder.value("elemente").toArray(), vorher.value("elemente").toArray());
    EXPECT_EQ(wieder.value("stand").toObject().value("richtig"), vorher.value("stand").toObject().value("richtig"));
    EXPECT_TRUE(k.teilnahme.Zeilen()[0].Verbunden);
    EXPECT_EQ(k.teilnahme.Zeilen().size(), 1u);

    // a third device takes over while the second is connected
    const int dritte = k.verbinden(QStringLiteral("10.0.0.98"));
    k.teilnahme.Empfangen(dritte, json({{"typ", "wiederkehren"}, {"token", token}}));
    EXPECT_EQ(k.letzte(zweite, "uebernommen").value("text").toString(), QString::fromUtf8(browsertext::Uebernommen));
    EXPECT_TRUE(k.getrennt.contains(zweite));
    EXPECT_FALSE(k.letzte(dritte).isEmpty());
    // the old connection's actions reach no run any more
    k.teilnahme.Empfangen(zweite, ablage(karte, QStringLiteral("fabc")));
    EXPECT_EQ(k.grund(browsergrund::NichtAngemeldet), 1);

    k.teilnahme.Getrennt(dritte);
    k.uhr.Vorstellen(kBrowserAufbewahrungMs + 1000);
    k.teilnahme.Takt();
    EXPECT_EQ(k.teilnahme.Zeilen()[0].Lauf, nullptr);
    const int vierte = k.verbinden();
    k.teilnahme.Empfangen(vierte, json({{"typ", "wiederkehren"}, {"token", token}}));
    EXPECT_EQ(k.letzte(vierte, "abgelehnt").value("grund").toString(), "token");
}

// The clock runs on the teacher's side; a time limit ends the run with its
// result on the page.
TEST(Browserteilnahme, UhrUndZeitlimit)
{
    NetzUebEinstTyp e;
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 3;
    Klasse k(Etikettenseite(NeunEtiketten()), e);
    const int v = k.anmelden(QStringLiteral("Anna"));
    EXPECT_EQ(k.letzte(v).value("uhr").toObject().value("beschriftung").toString(), "Verbleibende Zeit:");
    for (int i = 0; i < 12; ++i) {
        k.uhr.Vorstellen(100);
        k.teilnahme.Takt();
    }
    EXPECT_EQ(k.letzte(v, "uhr").value("text").toString(), "00:01");
    for (int i = 0; i < 30; ++i) {
        k.uhr.Vorstellen(100);
        k.teilnahme.Takt();
    }
    const QJsonObject ende = k.letzte(v).value("ende").toObject();
    EXPECT_EQ(ende.value("grund").toString(), "zeitlimit");
    EXPECT_EQ(ende.value("richtig").toString(), "0");
}

namespace {

// What a view may carry: fields and elements with these keys only, so no
// gap text, no right option, no partner and no spot can be in it ("name" is
// what a screen reader hears of the element on the teacher's screen).
void NurErlaubteSchluessel(const QJsonObject &ansicht, const std::string &wo)
{
    static const std::map<QString, QSet<QString>> erlaubt = {
        {"karte", {"id", "art", "text", "bildkarte"}},
        {"antwort", {"id", "art", "text", "bildkarte"}},
        {"eingabe", {"id", "art", "x", "y", "b", "h", "text", "hinweis", "zustand"}},
        {"ankreuzen", {"id", "art", "x", "y", "b", "h", "angekreuzt", "name"}},
        {"weiter", {"id", "art", "text"}},
        {"kreuz", {"id", "art", "x", "y", "b", "h", "gewaehlt", "name"}},
    };
    for (const QJsonValue f : ansicht.value("felder").toArray())
        for (const QString &k : f.toObject().keys())
            EXPECT_TRUE((QSet<QString>{"id", "x", "y", "b", "h", "zustand", "korb"}).contains(k)) << wo << " Feld " << k.toStdString();
    for (const QJsonValue e : ansicht.value("elemente").toArray()) {
        const QJsonObject o = e.toObject();
        const auto art = erlaubt.find(o.value("art").toString());
        ASSERT_NE(art, erlaubt.end()) << wo << " " << o.value("art").toString().toStdString();
        for (const QString &k : o.keys())
            EXPECT_TRUE(art->second.contains(k)) << wo << " " << art->first.toStdString() << " " << k.toStdString();
        EXPECT_EQ(o.value("id").toString().size(), 9) << wo;
        // a cross-matching element is heard by its word
        if (art->first == "kreuz")
            EXPECT_TRUE(o.value("name").toString().startsWith(QStringLiteral("Zuordnung „"))) << wo << " "
                << o.value("name").toString().toStdString();
    }
}

// The next right action for the run, as a pupil who knows the document
// would send it; an empty object when there is none.
QJsonObject RichtigeAktion(const Browserlauf &lauf, const QJsonObject &ansicht)
{
    const Uebung &u = lauf.Lauf();
    const Dokument &dok = u.Dok();
    const auto &objekte = dok.Objekte;
    const QString art = ansicht.value("art").toString();
    QSet<QString> sichtbar;
    for (const QJsonValue e : ansicht.value("elemente").toArray())
        sichtbar.insert(e.toObject().value("id").toString());
    auto offen = [&](int ziel) { return objekte[size_t(ziel)].Abgedeckt == abgAusstehend; };
    auto karte = [&](int objekt) {
        const QString n = lauf.Elementname(ElementArt::Karte, objekt);
        return sichtbar.contains(n) ? n : QString();
    };
    if (art == "zuordnung") {
        if (dok.Kopf.DokTyp == dokCluster) {
            for (const AbfrageEintrag &e : u.AbfrageListe())
                if (!karte(e.Karte).isEmpty())
                    return {{"typ", "ablegen"}, {"karte", karte(e.Karte)},
                            {"feld", lauf.Feldname(-(objekte[size_t(e.Karte)].KorbSpalte + 1))}};
            return {};
        }
        // a card on a target of the same text (the engine judges by text),
        // the target of the current query first (single query of positions)
        std::vector<int> ziele;
        const int akt = u.Daten().AktAbfrage;
        if (akt >= 0 && akt < int(u.AbfrageListe().size()))
            ziele.push_back(u.AbfrageListe()[size_t(akt)].Ziel);
        for (const AbfrageEintrag &e : u.AbfrageListe())
            ziele.push_back(e.Ziel);
        for (const int ziel : ziele) {
            if (ziel < 0 || !offen(ziel))
                continue;
            for (const UebElement &x : u.Elemente()) {
                const QString k = x.Art == ElementArt::Karte ? karte(x.Objekt) : QString();
                const QString text = normText(objekte[size_t(x.Objekt)].Cap);
                if (!k.isEmpty() && (x.Objekt == ziel || (!text.isEmpty() && text == normText(objekte[size_t(ziel)].Cap))))
                    return {{"typ", "ablegen"}, {"karte", k}, {"feld", lauf.Feldname(ziel)}};
            }
            if (u.Modus() == abfEinzelPositionen)
                break;
        }
        return {};
    }
    if (art == "eingabe") {
        for (const UebElement &x : u.Elemente())
            if (x.Art == ElementArt::Eingabefeld && x.Sichtbar && offen(x.Objekt)) {
                const QString soll = normText(objekte[size_t(x.Objekt)].Cap).split(u'|').first();
                if (x.Text != soll)
                    return {{"typ", "eingeben"}, {"feld", lauf.Elementname(x.Art, x.Objekt)}, {"text", soll}};
            }
        return {{"typ", "pruefen"}};
    }
    if (art == "fragen")
        return {{"typ", "antworten"}, {"element", karte(u.AbfrageListe()[size_t(u.Daten().AktAbfrage)].Ziel)}};
    if (art == "ankreuzen") {
        for (const UebElement &x : u.Elemente())
            if (x.Art == ElementArt::Ankreuzfeld && x.Sichtbar && !x.Angekreuzt() && objekte[size_t(x.Objekt)].Cap == "+")
                return {{"typ", "ankreuzen"}, {"element", lauf.Elementname(x.Art, x.Objekt)}};
        return {{"typ", "pruefen"}};
    }
    if (art == "kreuz") {
        for (int i = 0; i < int(objekte.size()); ++i) {
            const int p = objekte[size_t(i)].PartnerIndex;
            const QString a = lauf.Elementname(ElementArt::Kreuzflaeche, i);
            const QString b = lauf.Elementname(ElementArt::Kreuzflaeche, p);
            if (p == i + 1 && objekte[size_t(i)].Abgedeckt == abgVerbindbar && sichtbar.contains(a) && sichtbar.contains(b))
                return {{"typ", "verbinden"}, {"erstes", a}, {"zweites", b}};
        }
        return {};
    }
    // find words: a click on the middle of every word to find, then the check
    for (int i = 0; i < int(objekte.size()); ++i)
        if (objekte[size_t(i)].Typ == 70 && objekte[size_t(i)].Abgedeckt != abgMarkiert)
            if (const auto m = u.Zielmitte(i))
                return {{"typ", "klicken"}, {"x", m->x()}, {"y", m->y()}};
    return {{"typ", "pruefen"}};
}

} // namespace

// Every document type of the examples, in every input kind, runs to its end
// through the page's protocol with right answers only; nothing the page
// receives before an answer is judged carries its solution.
TEST(Browserteilnahme, JederTypBisZumEnde)
{
    const struct
    {
        const char *Datei;
        int Modus;
        const char *Art;
    } faelle[] = {
        {"Blütenpflanze.kal", abfFrei, "zuordnung"},
        {"Blütenpflanze.kal", abfEinzelTexte, "zuordnung"},
        {"Blütenpflanze.kal", abfTexteingabe, "eingabe"},
        {"Lückentext Rhein.kal", abfFrei, "zuordnung"},
        {"Lückentext Rhein.kal", abfTexteingabe, "eingabe"},
        {"Lückentext Wald mit Falschwörtern.kal", abfFrei, "zuordnung"},
        {"Lückentext Wald mit Falschwörtern.kal", abfEinzelPositionen, "zuordnung"},
        {"C-Test Jahreszeiten.kal", abfFrei, "zuordnung"},
        {"Tabelle Formen.kal", abfFrei, "zuordnung"},
        {"Kreuzworträtsel.kal", abfFrei, "zuordnung"},
        {"Kreuzworträtsel.kal", abfTexteingabe, "eingabe"},
        {"Einzelfragen Hauptstädte.kal", abfFrei, "fragen"},
        {"Multiple Choice Formen und Tiere.kal", abfFrei, "ankreuzen"},
        {"Cluster Tiere.kal", abfFrei, "zuordnung"},
        {"Kreuzzuordnung Länder.kal", abfFrei, "kreuz"},
        {"Wörter finden Namenwörter.kal", abfFrei, "finden"},
    };
    for (const auto &f : faelle) {
        const std::string wo = std::string(f.Datei) + " Modus " + std::to_string(f.Modus);
        SCOPED_TRACE(wo);
        NetzUebEinstTyp e;
        e.AbfrageModus = f.Modus;
        Klasse k(Beispiel(QString::fromUtf8(f.Datei)), e);
        const int v = k.anmelden(QStringLiteral("Anna"));
        ASSERT_EQ(k.teilnahme.Zeilen().size(), 1u) << k.letzte(v, "abgelehnt").value("text").toString().toStdString();
        const Browserlauf &lauf = *k.teilnahme.Zeilen()[0].Lauf;
        const QString bild = k.letzte(v, "willkommen").value("bild").toString();
        EXPECT_EQ(k.letzte(v).value("art").toString(), QString::fromLatin1(f.Art));

        // the texts a typed answer must never meet before its check
        QStringList loesungen;
        if (QLatin1String(f.Art) == QLatin1String("eingabe"))
            for (const AbfrageEintrag &a : lauf.Lauf().AbfrageListe())
                loesungen << normText(lauf.Lauf().Dok().Objekte[size_t(a.Ziel)].Cap).split(u'|').first();
        bool geprueft = false;
        size_t gelesen = 0;
        int schritte = 0, bildkarten = 0;
        for (; schritte < 400 && !lauf.Beendet(); ++schritte) {
            for (; gelesen < k.gesendet[v].size(); ++gelesen) {
                const QJsonObject o = QJsonDocument::fromJson(k.gesendet[v][gelesen]).object();
                NurErlaubteSchluessel(o, wo);
                for (const QJsonValue x : o.value("elemente").toArray())
                    if (x.toObject().value("bildkarte").toBool() && bildkarten++ == 0) {
                        const QImage karte = QImage::fromData(k.teilnahme.Bild(bild + "." + x.toObject().value("id").toString()), "PNG");
                        EXPECT_FALSE(karte.isNull());
                        EXPECT_EQ(karte.height(), kKartenHoehe);
                    }
                if (geprueft)
                    continue;
                const QByteArray frame = k.gesendet[v][gelesen];
                for (const QString &l : loesungen)
                    EXPECT_FALSE(frame.contains("\"" + l.toUtf8() + "\"")) << l.toStdString();
            }
            const QJsonObject aktion = RichtigeAktion(lauf, k.letzte(v));
            ASSERT_FALSE(aktion.isEmpty()) << QJsonDocument(k.letzte(v)).toJson().toStdString();
            geprueft = geprueft || aktion.value("typ") == "pruefen";
            k.teilnahme.Empfangen(v, json(aktion));
            k.uhr.Vorstellen(200);
        }
        const QJsonObject ende = k.letzte(v).value("ende").toObject();
        EXPECT_EQ(ende.value("grund").toString(), "fertig");
        EXPECT_EQ(lauf.Lauf().Daten().Falsch, 0);
        EXPECT_EQ(ende.value("quote").toString(), "100.0 %");
        EXPECT_EQ(k.teilnahme.Statistik().Ignoriert, 0) << k.teilnahme.Statistik().Gruende.begin()->first.toStdString();
        // image cards are served as pictures of their own
        EXPECT_EQ(bildkarten > 0, QLatin1String(f.Datei) == QLatin1String("Cluster Tiere.kal")
                                      || QLatin1String(f.Datei) == QLatin1String("Tabelle Formen.kal"));
    }
}
