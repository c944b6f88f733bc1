// The life of a run: refusals, the abort guard, the clock and the time
// limit, the repetition loop, pauses of the window, start and end state.

#include "Uebungstesthilfen.h"

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A window that holds every pause until told and records glides.
class Fenster : public OhneOberflaeche
{
public:
    // Records each requested pause length. Returning Halten as true keeps the run paused until
    // PauseBeendet is called, as the pause test does; false lets the pause pass at once.
    bool Pausieren(int ms) override
    {
        Pausen.push_back(ms);
        return Halten;
    }
    // Keeps every glide path so a test can check where a card travels back to. The first argument
    // is ignored.
    bool Gleiten(int, const std::vector<QPoint> &bahn) override
    {
        Bahnen.push_back(bahn);
        return Halten;
    }
    // Mirrors the run's timer switch: on at start, off again once the run has ended.
    void ZeitgeberSetzen(bool an) override { Zeitgeber = an; }
    // Betreten and Verlassen count entering exercise mode and activating the learning view, so a
    // test can check that each happens exactly once.
    void UebungsmodusBetreten() override { ++Betreten; }
    void LernansichtAktivieren() override { ++Verlassen; }
    bool Halten = true;
    bool Zeitgeber = false;
    int Betreten = 0, Verlassen = 0;
    std::vector<int> Pausen;
    std::vector<std::vector<QPoint>> Bahnen;
};

// Result hook that answers each end-of-run screen with the next queued choice.
class Wiederholer : public Ergebnishaken
{
public:
    // Logs whether a repetition of failed attempts was offered, then hands out queued choices
    // front first. Once the queue is empty, a default-constructed choice is returned, which in
    // these tests lets the run leave to the learning view.
    ErgebnisWahl Zeigen(const Uebung &, bool moeglich) override
    {
        Moeglich.push_back(moeglich);
        if (Wahlen.empty())
            return {};
        const ErgebnisWahl w = Wahlen.front();
        Wahlen.erase(Wahlen.begin());
        return w;
    }
    std::vector<ErgebnisWahl> Wahlen;
    std::vector<bool> Moeglich;
};


} // namespace

// Each refused start must leave the document, its objects and the run state as they were.
TEST(UebungLauf, AbweisungenLassenAllesWieEsWar)
{
    // no query objects
    Dokument leer = Etikettenseite({});
    // A fixed caption is not a query object, so this page has nothing to ask.
    ObjektHinzufuegen(leer, objFixeBeschriftung, 1, "fest", 0, 1, 0.5, 0.5, -1);
    Testlauf t(std::move(leer));
    EXPECT_FALSE(t.Starten(Einst()));
    EXPECT_EQ(t.meldungen.Texte(), QStringList{"Dieses Dokument enthält keine Abfrageobjekte."});
    EXPECT_FALSE(t.u->Laeuft());
    EXPECT_EQ(t.dok.Objekte.size(), 1u);

    // find words in text input: the check button it would add is taken back
    Testlauf editor(Etikettenseite({{"a", 0.5, 0.5}}));
    // With the label editor open, the start is refused with its own message.
    editor.dok.ObjekteditorOffen = true;
    EXPECT_FALSE(editor.Starten(Einst()));
    EXPECT_EQ(editor.meldungen.Texte(), QStringList{"Bitte zuerst den Beschriftungseditor schließen."});

    Testlauf netz(Etikettenseite({{"a", 0.5, 0.5}}));
    // Both network roles block an own run. The two messages are collected in order, one per
    // refused start.
    netz.u->Daten().UebArt = uebNetzTeilnahme;
    EXPECT_FALSE(netz.Starten(Einst()));
    netz.u->Daten().UebArt = uebNetzInitiiert;
    EXPECT_FALSE(netz.Starten(Einst()));
    EXPECT_EQ(netz.meldungen.Texte(),
              (QStringList{"Die aktuelle Netzwerk-Übung muss zunächst beendet werden, um eine eigene Übung starten "
                           "zu können.",
                           "Auf diesem Rechner wurde eine Netzwerk-Übung initiiert, die zuerst beendet werden muss. "
                           "Daher kann im Moment keine eigene Übung gestartet werden."}));
    // Position 0 stays covered, so the refused start revealed nothing.
    EXPECT_EQ(netz.Zustand(0), abgAbgedeckt);

    // a text-input start with nothing to type: no check button is left behind
    Dokument bilder = Etikettenseite({});
    // An image query has no text to type. A text-input start finds nothing to ask and must take
    // back the check button it added, so one object remains.
    const int b = ObjektHinzufuegen(bilder, objAbfrageBild, 1, "", 0, 1, 0.5, 0.5, -1);
    bilder.Objekte[size_t(b)].Bild = QImage(20, 20, QImage::Format_RGBA8888);
    Testlauf eingabe(std::move(bilder));
    EXPECT_FALSE(eingabe.Starten(Einst(abfTexteingabe)));
    EXPECT_EQ(eingabe.dok.Objekte.size(), 1u);
    EXPECT_EQ(eingabe.Zustand(0), abgAbgedeckt);
}

TEST(UebungLauf, AbbruchfrageUndAbbruch)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    ASSERT_TRUE(t.Starten(Einst()));
    EXPECT_TRUE(t.u->IndividualUebung() == false);
    // Earlier messages are cleared so that only the abort question is compared below.
    t.meldungen.Leeren();
    // The queued "Nein" keeps the run going. The question text separates its two parts with CRLF.
    t.meldungen.AntwortVormerken(Antwort::Nein);
    EXPECT_FALSE(t.u->UebungAbbrechen());
    EXPECT_TRUE(t.u->Laeuft());
    EXPECT_EQ(t.meldungen.Texte(), QStringList{"Die aktuelle Übung ist noch nicht beendet.\r\nÜbung wirklich abbrechen?"});
    // Settings stay locked while a run is open.
    EXPECT_FALSE(t.u->EinstellungenErlaubt());
    t.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(t.u->UebungAbbrechen());
    EXPECT_FALSE(t.u->Laeuft());
    EXPECT_FALSE(t.ansicht->UebungLaeuft);
    // A confirmed abort uncovers all five positions and drops every run element.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.Zustand(i), abgAufgedeckt);
    EXPECT_TRUE(t.u->Elemente().empty());
    // a finished or left run asks nothing
    EXPECT_TRUE(t.u->UebungAbbrechenErlaubt());
}

TEST(UebungLauf, UhrMitUndOhneZeitlimit)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    UebEinstTyp e = Einst();
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 180;
    ASSERT_TRUE(t.Starten(e));
    // With a 180 s limit the clock shows 02:59 after 1000 ms. After 61500 ms in total, 118.5 s
    // remain; this is shown as 01:58 and stored as 118, so partial seconds are dropped.
    EXPECT_EQ(t.u->Status().UhrBeschriftung, "Verbleibende Zeit:");
    t.Warten(1000);
    EXPECT_EQ(t.u->Uhrtext(), "02:59");
    t.Warten(60500);
    EXPECT_EQ(t.u->Uhrtext(), "01:58");
    EXPECT_EQ(t.u->Daten().RestZeit, 118);

    Testlauf ohne(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    ASSERT_TRUE(ohne.Starten(Einst()));
    // Without a limit the clock counts up: 3 h 7 s is 10807 s, that is 180 minutes and 7 seconds.
    ohne.Warten(3 * 3600 * 1000 + 7000);
    EXPECT_EQ(ohne.u->Uhrtext(), "180:07");   // minutes may pass 99
    EXPECT_EQ(ohne.u->Status().UhrBeschriftung, "Benötigte Zeit:");
    EXPECT_TRUE(ohne.u->Status().UhrSichtbar);

    Testlauf versteckt(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    UebEinstTyp v = Einst();
    // zlOhneOhneUhr hides the clock entirely.
    v.Zeitlimit = zlOhneOhneUhr;
    ASSERT_TRUE(versteckt.Starten(v));
    EXPECT_FALSE(versteckt.u->Status().UhrSichtbar);
}

TEST(UebungLauf, MillisekundenLaufenNichtUeber)
{
    // a counter past 2^32 (49.7 days of uptime) still measures the run
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    // The counter starts 50 ms below 2^32, so the 2000 ms wait crosses that border. The remaining
    // time must still fall from 10 s to 8 s, and the run must keep going.
    t.uhr.Setzen(qint64(1) << 32);
    t.uhr.Vorstellen(-50);
    UebEinstTyp e = Einst();
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 10;
    ASSERT_TRUE(t.Starten(e));
    t.Warten(2000);
    EXPECT_EQ(t.u->Daten().RestZeit, 8);
    EXPECT_EQ(t.u->Daten().EndeGrund, endeLaeuft);
}

TEST(UebungLauf, ZeitlimitNullEndetBeimErstenTakt)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    UebEinstTyp e = Einst();
    e.Zeitlimit = zlMitLimit;
    // A zero limit does not refuse the start; it ends the run at the first timer tick.
    e.ZLimit = 0;
    ASSERT_TRUE(t.Starten(e));
    EXPECT_TRUE(t.u->Laeuft());
    // 99 ms reach no tick; one more millisecond reaches the tick at 100 ms.
    t.Warten(99);
    EXPECT_FALSE(t.ende.Erreicht);
    t.Warten(1);
    ASSERT_TRUE(t.ende.Erreicht);
    EXPECT_EQ(t.ende.Daten.EndeGrund, endeZeitlimit);
    // Nothing was answered, so all five positions are open. The limit message comes before the end
    // message, and the limit is the last protocol entry.
    EXPECT_EQ(t.ende.Daten.OffenePositionen, 5);
    EXPECT_EQ(t.meldungen.Texte(),
              (QStringList{"Das Zeitlimit ist erreicht, die Übung wird beendet.", "Die Übung ist beendet."}));
    EXPECT_EQ(t.protokoll.back().Art, ProtokollArt::Zeitlimit);
}

TEST(UebungLauf, ZeitlimitBewertetQuoteUndLeistung)
{
    // 3 right, 1 failed attempt, 6 open when the time is up
    Testlauf t(Etikettenseite(NeunEtiketten()));
    UebEinstTyp e = Einst();
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 5;
    ASSERT_TRUE(t.Starten(e));
    // Card 1 first goes to target 2, which is the failed attempt, and then to its own target.
    // Cards 0 and 2 go right at once.
    KarteAufZiel(*t.u, 0, 0);
    KarteAufZiel(*t.u, 1, 2);
    KarteAufZiel(*t.u, 1, 1);
    KarteAufZiel(*t.u, 2, 2);
    t.Warten(5000);
    ASSERT_TRUE(t.ende.Erreicht);
    // 3 right out of 4 attempts gives 75.0 %. The performance of 30.0 % matches 3 out of 3 + 1 + 6
    // counted items.
    EXPECT_EQ(t.ende.Daten.QuoteText, "75.0 %");
    EXPECT_EQ(t.ende.Daten.LeistungText, "30.0 %");
    EXPECT_EQ(t.ende.Daten.Note, 5);   // the scale the run started with: 1 to 6
    EXPECT_EQ(t.ende.Daten.OffenePositionen, 6);
    // The time is used up, so RestZeit is 0.
    EXPECT_EQ(t.ende.Daten.RestZeit, 0);
}

TEST(UebungLauf, ZeitlimitInDerTexteingabeBewertetAlleFelder)
{
    Testlauf t(Beispiel(QStringLiteral("Lückentext Rhein.kal")));
    UebEinstTyp e = Einst(abfTexteingabe);
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 60;
    ASSERT_TRUE(t.Starten(e));
    // Only fields 0 and 2 receive words. The limit then judges every field, including the
    // untouched ones.
    const auto luecken = t.ObjekteVon(objAbfrageLuecke);
    Tippen(*t.u, luecken[0], "Flüsse");
    Tippen(*t.u, luecken[2], "Bodensee");
    t.Warten(60000);
    ASSERT_TRUE(t.ende.Erreicht);
    EXPECT_EQ(t.ende.Daten.EndeGrund, endeZeitlimit);
    EXPECT_EQ(t.ende.Daten.RichtigText, "2");
    EXPECT_EQ(t.ende.Daten.FalschText, "4");   // empty fields are failed attempts
    // Every field was judged at the limit, so none is left open.
    EXPECT_EQ(t.ende.Daten.OffenePositionen, 0);
}

// While the message "Das Zeitlimit ist erreicht" is open the clock runs on;
// what follows it (the judged fields of text input) is stamped at the limit.
TEST(UebungLauf, ZeitlimitStempeltAmLimit)
{
    Testlauf t(Beispiel(QStringLiteral("Lückentext Rhein.kal")));
    // Protocol sink that advances the hand clock by 12 s when the time-limit line arrives, like a
    // message left open.
    struct LangeMeldung : Protokollsenke
    {
        Handuhr *Uhr = nullptr;
        void Zeile(const ProtokollEintrag &e) override
        {
            if (e.Art == ProtokollArt::Zeitlimit)
                Uhr->Vorstellen(12000); // the pupil reads the message for 12 seconds
        }
    } senke;
    senke.Uhr = &t.uhr;
    // Installed before the start so the limit line reaches this sink.
    t.u->Dienste.Protokoll = &senke;
    UebEinstTyp e = Einst(abfTexteingabe);
    e.Zeitlimit = zlMitLimit;
    e.ZLimit = 60;
    ASSERT_TRUE(t.Starten(e));
    Tippen(*t.u, t.ObjekteVon(objAbfrageLuecke)[0], "Flüsse");
    t.Warten(60000);
    ASSERT_TRUE(t.ende.Erreicht);
    // Only lines with an "mm:ss - " prefix count. Comparing the first five characters as strings
    // works because both sides use two-digit minutes. None may lie past 01:00, despite the 12 s
    // advance.
    const QStringList zeilen = t.ende.Daten.ProtokollAblauf.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int gestempelt = 0;
    for (const QString &z : zeilen) {
        if (z.size() < 8 || z.mid(5, 3) != QStringLiteral(" - "))
            continue;
        ++gestempelt;
        EXPECT_LE(z.left(5), QStringLiteral("01:00")) << z.toStdString();
    }
    EXPECT_GE(gestempelt, 8);   // start, the limit, six judged fields
    EXPECT_EQ(t.ende.Daten.RestZeit, 0);
}

TEST(UebungLauf, TeilwiederholungNummeriertNurDieFehlversuche)
{
    // Four labels; card i belongs to target i.
    Testlauf t(Etikettenseite({{"eins", 0.2, 0.2}, {"zwei", 0.4, 0.3}, {"drei", 0.6, 0.4}, {"vier", 0.8, 0.5}}));
    Wiederholer w;
    // One queued choice: repeat only the failed attempts.
    w.Wahlen = {{true, wiedFehler}};
    t.u->Dienste.Ergebnis = &w;
    ASSERT_TRUE(t.Starten(Einst(abfFrei, 0, 0, 1, 0)));
    // The failure involves card 1 and target 3, so both return in the repetition. They are
    // numbered 1 and 2 in object order, while positions 0 and 2 stay uncovered.
    KarteAufZiel(*t.u, 1, 3);   // fails at position "vier" with card "zwei"
    for (int i = 0; i < 4; ++i)
        KarteAufZiel(*t.u, i, i);
    ASSERT_TRUE(t.ende.Erreicht);
    ASSERT_EQ(w.Moeglich, std::vector<bool>{true});
    // the repetition runs: cards and targets with failed attempts only
    ASSERT_TRUE(t.u->Laeuft());
    // AnzAbfragen counts the repetition's two queries, while GesamtAbfragen keeps the full four.
    EXPECT_EQ(t.u->Daten().AnzAbfragen, 2);
    EXPECT_EQ(t.u->Daten().GesamtAbfragen, 4);
    EXPECT_EQ(t.Zustand(0), abgAufgedeckt);
    EXPECT_EQ(t.Zustand(1), abgAusstehend);
    EXPECT_EQ(t.Zustand(3), abgAusstehend);
    EXPECT_EQ(t.dok.Objekte[1].AnzeigeNummer, 1);
    EXPECT_EQ(t.dok.Objekte[3].AnzeigeNummer, 2);
    EXPECT_EQ(t.Sichtbare(ElementArt::Karte), 2);
    // no failed attempt this time: the choice is disabled, a complete run follows
    w.Wahlen = {{true, wiedFehler}};
    // Reset so the next end can be detected.
    t.ende = {};
    KarteAufZiel(*t.u, 1, 1);
    KarteAufZiel(*t.u, 3, 3);
    ASSERT_TRUE(t.ende.Erreicht);
    EXPECT_EQ(t.ende.Daten.AnzAbfragen, 2);
    // The second round has no failed attempt, so no repetition was offered. The queued choice then
    // yields a complete run of four queries.
    EXPECT_EQ(w.Moeglich, (std::vector<bool>{true, false}));
    ASSERT_TRUE(t.u->Laeuft());
    EXPECT_EQ(t.u->Daten().AnzAbfragen, 4);
    // "Zur Lernansicht"
    for (int i = 0; i < 4; ++i)
        KarteAufZiel(*t.u, i, i);
    // At this third end the queue is empty, and the default choice stops the run instead of
    // repeating it.
    EXPECT_FALSE(t.u->Laeuft());
}

TEST(UebungLauf, GleicheTexteUndGleicheBildkennungenSindAustauschbar)
{
    // The second label differs only by surrounding blanks and CRLF, and it still counts as the
    // same text as "Baum".
    Dokument dok = Etikettenseite({{"Baum", 0.2, 0.2}, {" Baum\r\n", 0.5, 0.5}, {"Haus", 0.8, 0.8}});
    for (const double x : {0.3, 0.6, 0.9}) {
        const int i = ObjektHinzufuegen(dok, objAbfrageBild, 1, "", 0, 1, x, 0.1, -1);
        dok.Objekte[size_t(i)].Bild = QImage(40, 30, QImage::Format_RGBA8888);
        dok.Objekte[size_t(i)].Bild.fill(Qt::red);
        // The images become objects 3, 4 and 5. The first two share BildKenn "Apfel" and the last
        // has none. All three have identical red pixels, so only BildKenn decides.
        dok.Objekte[size_t(i)].BildKenn = x < 0.5 ? "Apfel" : x < 0.8 ? "Apfel" : "";
    }
    Testlauf t(std::move(dok));
    ASSERT_TRUE(t.Starten(Einst()));
    // a card of either "Baum" fits both targets
    EXPECT_EQ(KarteAufZiel(*t.u, 0, 1).Urteil.Richtig, std::optional<bool>(true));
    EXPECT_EQ(KarteAufZiel(*t.u, 1, 0).Urteil.Richtig, std::optional<bool>(true));
    // equal BildKenn: interchangeable; without: unique
    EXPECT_EQ(KarteAufZiel(*t.u, 3, 4).Urteil.Richtig, std::optional<bool>(true));
    // Card 5 has no BildKenn, so target 3 rejects it although the pixels match.
    EXPECT_EQ(KarteAufZiel(*t.u, 5, 3).Urteil.Richtig, std::optional<bool>(false));
    EXPECT_EQ(KarteAufZiel(*t.u, 4, 3).Urteil.Richtig, std::optional<bool>(true));
}

TEST(UebungLauf, PausenVerschluckenEingabenUndVerzoegernDasZeitlimit)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    Fenster f;
    t.u->Dienste.Oberflaeche = &f;
    UebEinstTyp e = Einst(abfFrei, 1);
    e.Zeitlimit = zlMitLimit;
    // A 1 s limit, so the time runs out while the pause is held.
    e.ZLimit = 1;
    ASSERT_TRUE(t.Starten(e));
    // Starting switches the timer on and enters exercise mode once.
    EXPECT_TRUE(f.Zeitgeber);
    EXPECT_EQ(f.Betreten, 1);
    KarteAufZiel(*t.u, 0, 0);
    // the right answer waits for its pause: the target is still open
    EXPECT_EQ(f.Pausen, std::vector<int>{750});
    EXPECT_TRUE(t.u->Pausiert());
    EXPECT_EQ(t.Zustand(0), abgAusstehend);
    // The feedback text and the card's right colour already show during the pause.
    EXPECT_EQ(t.u->Rueckmeldung().Text, "Richtig!");
    EXPECT_EQ(t.Sichtbar(ElementArt::Karte, 0)->Flaeche, elementfarbe::Richtig);
    // input during the pause is dropped, not kept for later
    const Aktionsergebnis verschluckt = KarteAufZiel(*t.u, 1, 1);
    EXPECT_TRUE(verschluckt.Ignoriert);
    // A key press during the pause is refused as well.
    EXPECT_FALSE(t.u->Taste(0x01000001));
    // the time runs out during the pause: the clock moves, the run goes on
    t.Warten(1500);
    // 1500 ms exceed the 1 s limit. The clock stops at 00:00, but no end is triggered while
    // paused.
    EXPECT_EQ(t.u->Uhrtext(), "00:00");
    EXPECT_TRUE(t.u->Laeuft());
    EXPECT_EQ(t.u->Daten().EndeGrund, endeLaeuft);
    // Ending the pause applies the held answer: position 0 becomes solved and the feedback text is
    // cleared.
    t.u->PauseBeendet();
    EXPECT_FALSE(t.u->Pausiert());
    EXPECT_EQ(t.Zustand(0), abgGeloest);
    EXPECT_EQ(t.u->Rueckmeldung().Text, "");
    EXPECT_EQ(t.Zustand(1), abgAusstehend);   // the dropped input did nothing
    // the first tick after the pause checks the limit, once
    t.Warten(100);
    ASSERT_TRUE(t.ende.Erreicht);
    EXPECT_EQ(t.ende.Daten.EndeGrund, endeZeitlimit);
    // The limit message appears once. Then the timer goes off and the learning view is activated
    // once.
    EXPECT_EQ(t.meldungen.Texte().count("Das Zeitlimit ist erreicht, die Übung wird beendet."), 1);
    EXPECT_FALSE(f.Zeitgeber);
    EXPECT_EQ(f.Verlassen, 1);
}

TEST(UebungLauf, KarteGleitetZurueckOderSpringtBeiKurzemWeg)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    Fenster f;
    // With Halten false, every pause and glide returns at once, so the run continues without
    // PauseBeendet.
    f.Halten = false;
    t.u->Dienste.Oberflaeche = &f;
    ASSERT_TRUE(t.Starten(Einst()));
    const QRect vorher = t.Sichtbar(ElementArt::Karte, 0)->Rechteck;
    // Card 0 on target 1 is wrong, so the card glides back.
    KarteAufZiel(*t.u, 0, 1);
    ASSERT_EQ(f.Bahnen.size(), 1u);
    const auto &bahn = f.Bahnen[0];
    // The path ends at the card's old top-left corner. Its length is the distance in pixels halved
    // plus one point, within one point of rounding.
    EXPECT_EQ(bahn.back(), vorher.topLeft());
    const QPoint weg = bahn.front() - vorher.topLeft();
    EXPECT_NEAR(double(bahn.size()), std::round(std::hypot(weg.x(), weg.y()) / 2) + 1, 1.0);
    EXPECT_EQ(t.Sichtbar(ElementArt::Karte, 0)->Rechteck, vorher);
    // A 100 ms pause follows the glide.
    EXPECT_EQ(f.Pausen, (std::vector<int>{100}));

    // a card that goes back one pixel does not glide, it is put back
    Dokument nah = Etikettenseite({{"a", 0.3, 0.5}, {"b", 0.6, 0.5}});
    Testlauf n(std::move(nah));
    n.u->Dienste.Oberflaeche = &f;
    f.Bahnen.clear();
    f.Pausen.clear();
    ASSERT_TRUE(n.Starten(Einst()));
    // released with the right button over target "a": nothing is judged, the card stays
    const Aktionsergebnis rechts = KarteAufZiel(*n.u, 1, 0, Maustaste::Rechts);
    EXPECT_FALSE(rechts.Urteil.Beurteilt);
    EXPECT_EQ(n.Zustand(0), abgAusstehend);
    const UebElement *karte = n.Sichtbar(ElementArt::Karte, 1);
    ASSERT_TRUE(karte);
    const QRect dort = karte->Rechteck;
    const QPoint griff = dort.center();
    // A press on card 1 and a move of one pixel already select target 0.
    n.u->MausDruck(griff, Maustaste::Links);
    n.u->MausBewegung(griff + QPoint(1, 0), true);
    EXPECT_EQ(n.u->AusgewaehltesZiel(), 0);
    n.u->MausLos(griff + QPoint(1, 0), Maustaste::Links);
    // Releasing there judges card "b" on target "a" as wrong. The way back is too short to glide,
    // so the card is put straight back into its rectangle.
    EXPECT_EQ(n.u->LetzteEntscheidung().Richtig, std::optional<bool>(false));
    EXPECT_TRUE(f.Bahnen.empty());
    EXPECT_EQ(n.Sichtbar(ElementArt::Karte, 1)->Rechteck, dort);
}

TEST(UebungLauf, StartzeitUndAufzeichnung)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    // A fixed clock for the start stamp.
    t.u->Jetzt = [] { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); };
    ASSERT_TRUE(t.Starten(Einst()));
    // StartZeit is a day count whose fraction is the time of day: noon gives .5, just as 6:00
    // gives 0.25 in the TageSeit1899 check below.
    EXPECT_DOUBLE_EQ(t.u->Daten().StartZeit, 45292.5);
    // The picture width 1209 - 185 = 1024 equals the width of the view size set at start.
    EXPECT_EQ(t.u->Daten().BildBreite, 1209 - 185);
    EXPECT_EQ(t.ansicht->Ansichtsgroesse, QSize(1024, 700));
    ASSERT_FALSE(t.protokoll.empty());
    EXPECT_EQ(t.protokoll.front().Art, ProtokollArt::Start);
    EXPECT_EQ(t.u->Anweisung(), "Ziehe die Kärtchen an die jeweils richtige Position!");
    EXPECT_EQ(TageSeit1899(QDateTime(QDate(1899, 12, 30), QTime(6, 0))), 0.25);
}

namespace {

class Serie : public Serienhaken
{
public:
    // Series hook that always loads an entry and prescribes asking by single positions.
    bool EintragLaden() override { return true; }
    SerienVorgaben Vorgaben() override
    {
        SerienVorgaben v;
        v.Vorhanden = true;
        v.AbfrageModus = abfEinzelPositionen;
        return v;
    }
    // Counts finished sub-exercises.
    void TeiluebungBeendet(const Uebung &) override { ++Beendet; }
    int Beendet = 0;
};

} // namespace

TEST(UebungLauf, SerieOhneAbfragenEndetSofort)
{
    // a cloze of wrong words only, asked by position: nothing to ask
    Dokument dok = Beispiel(QStringLiteral("Lückentext Wald mit Falschwörtern.kal"));
    // Removing every gap leaves only the wrong words, which have no position to ask.
    dok.Objekte.erase(std::remove_if(dok.Objekte.begin(), dok.Objekte.end(),
                                     [](const ObjDataTyp &o) { return o.Typ == objAbfrageLuecke; }),
                      dok.Objekte.end());
    Testlauf t(std::move(dok));
    Serie s;
    t.u->Dienste.Serie = &s;
    // A series start shows no dialog. With zero queries the sub-exercise ends at once as finished,
    // reports to the series once and shows no message. The mode still comes from the series
    // defaults.
    ASSERT_TRUE(t.u->StarteUebung(false, wiedKomplett, uebSerie));
    EXPECT_EQ(s.Beendet, 1);
    ASSERT_TRUE(t.ende.Erreicht);
    EXPECT_EQ(t.ende.Daten.EndeGrund, endeFertig);
    EXPECT_EQ(t.ende.Daten.AnzAbfragen, 0);
    EXPECT_EQ(t.u->Modus(), abfEinzelPositionen);
    EXPECT_TRUE(t.meldungen.Texte().isEmpty());
}

namespace {

class Dialog : public Einstellungsdialog
{
public:
    // Records the document type each time the dialog appears. Antwort set to false acts like
    // closing the dialog.
    bool Zeigen(int dokTyp) override
    {
        Gezeigt.push_back(dokTyp);
        return Antwort;
    }
    bool Antwort = true;
    std::vector<int> Gezeigt;
};

class Name : public Namensabfrage
{
public:
    // Counts each question. The returned name is 37 characters long, beyond the 30 the run keeps.
    QString NameErfragen() override
    {
        ++Gefragt;
        return QStringLiteral("Maximiliane Musterfrau-Beispielhausen");
    }
    int Gefragt = 0;
};

class Knopf : public OhneOberflaeche
{
public:
    // Records each press and release of the individual-exercise button.
    void IndividualKnopf(bool gedrueckt) override { Zustaende.push_back(gedrueckt); }
    std::vector<bool> Zustaende;
};

} // namespace

TEST(UebungLauf, DialogNameUndFragezeichen)
{
    Testlauf t(Beispiel(QStringLiteral("Blütenpflanze.kal")));
    Dialog d;
    Name n;
    Knopf k;
    t.u->Dienste.Dialog = &d;
    t.u->Dienste.Name = &n;
    t.u->Dienste.Oberflaeche = &k;
    // the dialog's values: question marks instead of numbers
    t.dialoge.UebOpt.Zuordnungsziele = 2;
    // "Schließen" in the dialog: no run, the button is released again
    d.Antwort = false;
    // Closing the dialog refuses the start. The button is pressed and then released, and no name
    // is asked.
    EXPECT_FALSE(t.u->StarteUebung(true, wiedKomplett, uebIndividual));
    EXPECT_EQ(k.Zustaende, (std::vector<bool>{true, false}));
    EXPECT_EQ(n.Gefragt, 0);
    d.Antwort = true;
    ASSERT_TRUE(t.u->StarteUebung(true, wiedKomplett, uebIndividual));
    // The successful start showed the dialog again, so it has appeared twice.
    EXPECT_EQ(d.Gezeigt, (std::vector<int>{dokBildbeschriftung, dokBildbeschriftung}));
    EXPECT_EQ(n.Gefragt, 1);
    EXPECT_EQ(t.u->Daten().TeilnehmerName, "Maximiliane Musterfrau-Beispie");   // at most 30 characters
    EXPECT_EQ(t.u->Status().Name, "Maximiliane Musterfrau-Beispie");
    // Zuordnungsziele 2 sets each display number to 0 and shows "?" at every one of the five
    // positions.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.dok.Objekte[size_t(i)].AnzeigeNummer, 0);
        EXPECT_EQ(t.ansicht->NumberText(i), "?");
    }
    t.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_TRUE(t.u->UebungAbbrechen());
    // a document whose settings are locked shows no dialog; with the name question off nobody asks
    t.dok.Kopf.UebEinstSpeichern = 2;
    t.u->Optionen.Namenseingabe = false;
    ASSERT_TRUE(t.u->StarteUebung(true, wiedKomplett, uebIndividual));
    EXPECT_EQ(d.Gezeigt.size(), 2u);
    EXPECT_EQ(n.Gefragt, 1);
    EXPECT_EQ(t.u->Status().Name, "-");
}
