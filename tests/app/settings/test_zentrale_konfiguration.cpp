/*
 * Tests how a central config.ini is applied on top of the user's settings record. A section takes
 * effect only when its DefZentral switch reads as a number other than 0; a switch that is 0,
 * missing or unreadable leaves the record as it is. A few NetzKom limits and Themenordner apply
 * without a switch, and then only within their range. Each table case gives the INI text and a
 * change to Aktuell(), and the test compares the Inhalt dumps. The later tests cover a missing
 * file, the search order for config.ini and the central value reaching the user's store on save.
 */
#include "app/settings/Einstellungen.h"

#include "Einstellungstesthilfen.h"

#include <QDir>

#include <functional>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// The record config.ini is applied to: user values that differ from every
// fixed default, so that "kept" and "reset" can be told apart.
EinstellungenTyp Aktuell()
{
    // Every value changed here differs from the fixed defaults, so whether config.ini kept it or
    // reset it shows in the dump.
    EinstellungenTyp e = TestVorgaben();
    e.Verknuepfungen.Felder[0] = {"/usr/bin/alt", "Alt", "Alter Hinweis"};
    e.Verknuepfungen.TastaturDatei = "/usr/bin/alte-tastatur";
    e.Verknuepfungen.TastaturHinweis = "Alte Tastatur";
    e.Tauschboerse = {"KALUMO-LX-11111111111111111111", "Alt", "alt@example.org", "ALTCODE", "altes Kennwort"};
    e.Proxy.BasicAuthentication = true;
    // A quota just above 0.7 shows that missing grade keys leave the current value exactly as it
    // is.
    e.Notenskala.NoteMinQuote[2] = 0.7000000000000001;
    return e;
}

struct Fall
{
    const char *name;
    const char *ini;
    std::function<void(EinstellungenTyp &)> erwartet;   // applied to Aktuell()
};

// Expects Aktuell() unchanged; used by cases whose switch is off or whose input is rejected.
const auto kUnveraendert = [](EinstellungenTyp &) {};

class ZentraleKonfiguration : public XdgTest, public ::testing::WithParamInterface<Fall>
{};

} // namespace

TEST_P(ZentraleKonfiguration, WendetNurEingeschalteteSektionenAn)
{
    const Fall &f = GetParam();
    EinstellungenTyp e = Aktuell();
    // Loading is expected to succeed for every case, including those that change nothing.
    ASSERT_TRUE(ZentraleKonfigurationLaden(Schreiben("config.ini", f.ini), e));
    EinstellungenTyp erwartet = Aktuell();
    f.erwartet(erwartet);
    EXPECT_EQ(Inhalt(e), Inhalt(erwartet));
}

INSTANTIATE_TEST_SUITE_P(
    Sektionen, ZentraleKonfiguration,
    ::testing::Values(
        Fall{"OrdnerAusgeschaltet",
             "[Ordner]\nOrdnerDefZentral=0\nOrdnerChronik=/srv/chronik/\nOrdnerProtokoll=/srv/prot/\n", kUnveraendert},
        Fall{"OrdnerOhneSchalter", "[Ordner]\nOrdnerChronik=/srv/chronik/\n", kUnveraendert},
        Fall{"SchalterNichtLesbar", "[Ordner]\nOrdnerDefZentral=ja\nOrdnerChronik=/srv/chronik/\n", kUnveraendert},
        Fall{"OrdnerEingeschaltet",
             "[ordner]\nordnerdefzentral=1\nOrdnerChronik=/srv/chronik\nOrdnerProtokoll=/srv/prot/\n"
             "OrdnerBestenliste=/srv/best/\nOrdnerTauschboerse=/srv/tausch/\nOrdnerBilderGalerie=\n"
             "Opt-KAUSPOrdner=/srv/kausp/\n",
             [](EinstellungenTyp &e) {
                 // With the switch on, "OrdnerChronik=/srv/chronik" gains its trailing separator
                 // and the empty OrdnerBilderGalerie leaves that folder as it was.
                 e.Ordner.Chronik = "/srv/chronik/";   // given a trailing separator
                 e.Ordner.Protokolle = "/srv/prot/";
                 e.Ordner.Bestenlisten = "/srv/best/";
                 e.Ordner.Tauschboerse = "/srv/tausch/";
                 e.Ordner.Kausp = "/srv/kausp/";   // an empty folder keeps the current one
             }},
        Fall{"NotenskalaAenderbarGesperrt",
             "[OptionenAenderbar]\nOptionenAenderbarDefZentral=1\nNotenskala=0\nStatusinfo=1\n",
             [](EinstellungenTyp &e) { e.Aenderbar.Notenskala = false; }},
        Fall{"AenderbarAlleGesperrt",
             "[OptionenAenderbar]\nOptionenAenderbarDefZentral=-1\nNamenseingabe=0\nStatusinfo=0\n"
             "ProtokollAutospeichern=0\nBestenlisteAutoeintrag=0\nUebungsergebnisAnzeigen=0\nNotenskala=0\n"
             "ProtokollderletztenUebung=0\n",
             [](EinstellungenTyp &e) { e.Aenderbar = {false, false, false, false, false, false, false}; }},
        Fall{"TauschboerseOhneAgb",
             "[Tauschboerse]\nTauschboerseDefZentral=1\nName=Schule\nZugangscode=NEU\n",
             [](EinstellungenTyp &e) {
                 e.Tauschboerse.Name = "Schule";
                 // Without AGB_akzeptiert=1 the access code is cleared instead of set to NEU,
                 // while Name is taken.
                 e.Tauschboerse.Zugangscode.clear();
             }},
        Fall{"TauschboerseMitAgb",
             "[Tauschboerse]\nTauschboerseDefZentral=1\nZugangscode=NEU\nKennwort=\nAGB_akzeptiert=1\n",
             [](EinstellungenTyp &e) {
                 e.Tauschboerse.Zugangscode = "NEU";
                 // With the terms accepted the code is taken, and the empty Kennwort clears the
                 // password.
                 e.Tauschboerse.Kennwort.clear();
             }},
        Fall{"TauschboerseAusgeschaltet", "[Tauschboerse]\nTauschboerseDefZentral=0\nAGB_akzeptiert=0\n",
             kUnveraendert},
        Fall{"Notenskala",
             "[Notenskala]\nNotenskalaDefZentral=1\nNote1=90\nNote3=57,5\nPunkte15=99\nBewertSkala=1\n",
             [](EinstellungenTyp &e) {
                 // Grades are given in percent and divided by 100: 90 becomes 0.9, and the comma
                 // decimal "57,5" becomes 0.575.
                 e.Notenskala.NoteMinQuote[1] = 0.9;
                 e.Notenskala.NoteMinQuote[3] = 0.575;   // Note2 is missing: its odd current quota stays exactly
                 e.Notenskala.PunkteMinQuote[15] = 0.99;
                 e.Notenskala.BewertSkala = 1;
             }},
        Fall{"VerknuepfungsfelderMitFestenVorgaben",
             "[Verknuepfungsfelder]\nVerknuepfungDefZentral=1\nVerknuepfung2Datei=/usr/bin/rechner\n"
             "Verknuepfung2Beschriftung=Rechner\nVerknuepfungBildschirmtastatur=/usr/bin/onboard\n",
             [](EinstellungenTyp &e) {
                 // With the switch on, field 1 keeps its path but its name and hint fall back to
                 // the fixed defaults; field 2 gets the given path and label and the default hint.
                 e.Verknuepfungen.Felder[0].Name = "V1";
                 e.Verknuepfungen.Felder[0].Hinweis = "Programmverknüpfung 1";
                 e.Verknuepfungen.Felder[1] = {"/usr/bin/rechner", "Rechner", "Programmverknüpfung 2"};
                 e.Verknuepfungen.TastaturDatei = "/usr/bin/onboard";
                 e.Verknuepfungen.TastaturHinweis = "Bildschirmtastatur";
             }},
        Fall{"Proxy", "[Proxy]\nProxyDefZentral=1\nProxyServer=proxy.schule\nProxyPort=3128\nProxyBasicAuthentication=0\n",
             [](EinstellungenTyp &e) { e.Proxy = {true, "proxy.schule", 3128, "", "", false}; }},
        Fall{"ProxyOhneAnmeldeart", "[Proxy]\nProxyDefZentral=1\nProxyBenutzer=schueler\n",
             [](EinstellungenTyp &e) { e.Proxy = {true, "", 0, "schueler", "", true}; }},
        Fall{"OptionenUndUpdate",
             "[Optionen]\nOptionenDefZentral=1\nTonausgabe=0\nNamenseingabe=0\nStatusinfo=0\n"
             "ProtokollAutospeichern=1\nBestenlisteAutoeintrag=1\nUebungsergebnisAnzeigen=0\nSchriftart=DejaVu Sans\n"
             "WerkzeugPos=1\nTafelanschriebSchriftart=Liberation Serif\nTafelanschriebSchriftgroesse3=50\n"
             "[UpdateCheck]\nUpdateCheckDefZentral=1\nUpdateCheck=1\n",
             [](EinstellungenTyp &e) {
                 e.Sound = e.UebNameEingabe = e.UebStatusInfo = e.UebErgebAnzeigen = false;
                 e.AutoProtSpeichern = e.ErgebBestListEintragen = true;
                 e.Schriftart = "DejaVu Sans";
                 e.WerkzeugPos = 1;
                 e.TafelanschriebSchriftart = "Liberation Serif";
                 // The key number counts from 1, so TafelanschriebSchriftgroesse3 sets index 2.
                 e.TafelanschriebSchriftgroesse[2] = 50;
                 e.StartUpdatePruefen = true;
             }},
        Fall{"NetzKomUndRueckmeldung",
             "[NetzKom]\nNetzKomDefZentral=1\nNetzKomOrdner=/srv/kom\nNetzKomKanal=RAUM-12\nNetzKomVerfahren=2\n"
             "[Uebungsrueckmeldung]\nUebungsrueckmeldungDefZentral=1\nRichtigText=Super!\nMCFehlendText=Es fehlt:\n",
             [](EinstellungenTyp &e) {
                 // The NetzKom folder also gains its trailing separator.
                 e.Ordner.NetzKom = "/srv/kom/";
                 e.NetzKomKanal = "RAUM-12";
                 e.NetzKomVerfahren = 2;
                 e.Rueckmeldung.RichtigText = "Super!";
                 e.Rueckmeldung.MCFehlendText = "Es fehlt:";
             }},
        // the base port of the datagram channels counts without the switch; outside
        // 1024 … 64536 it is the default
        Fall{"NetzKomBasisport", "[NetzKom]\nNetzKomBasisport=50000\n",
             [](EinstellungenTyp &e) { e.NetzKomBasisport = 50000; }},
        Fall{"NetzKomBasisportUngueltig", "[NetzKom]\nNetzKomBasisport=65000\n", kUnveraendert},
        Fall{"NetzKomBasisportKeineZahl", "[NetzKom]\nNetzKomBasisport=hoch\n", kUnveraendert},
        // so do the limits of the control display's rows; outside 1 … 2000 they stay
        Fall{"NetzKomZeilengrenzen", "[NetzKom]\nNetzKomHoechstTeilnehmer=120\nNetzKomZeilenJeRechner=2\n",
             [](EinstellungenTyp &e) {
                 e.NetzKomHoechstTeilnehmer = 120;
                 e.NetzKomZeilenJeRechner = 2;
             }},
        Fall{"NetzKomZeilengrenzenUngueltig", "[NetzKom]\nNetzKomHoechstTeilnehmer=5000\nNetzKomZeilenJeRechner=0\n",
             kUnveraendert},
        // the port of the pupils' page in a browser; outside 1024 … 65535 it stays
        Fall{"NetzKomBrowserport", "[NetzKom]\nNetzKomBrowserport=9000\n",
             [](EinstellungenTyp &e) { e.NetzKomBrowserport = 9000; }},
        Fall{"NetzKomBrowserportUngueltig", "[NetzKom]\nNetzKomBrowserport=80\n", kUnveraendert},
        Fall{"Themenordner", "[Start]\nThemenordner=/srv/themen\n",
             [](EinstellungenTyp &e) { e.Themenordner = "/srv/themen/"; }},
        Fall{"KaputteDatei", "\x01\xFF[[[\n=\n[Ordner\nOrdnerDefZentral=1\n", kUnveraendert}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(XdgTest, OhneConfigIniBleibtAllesWieEsIst)
{
    EinstellungenTyp e = TestVorgaben();
    e.Themenordner = "/srv/themen/";
    const QStringList vorher = Inhalt(e);
    // A missing file and an empty path both return false and leave the record exactly as it was.
    EXPECT_FALSE(ZentraleKonfigurationLaden(Pfad("fehlt/config.ini"), e));
    EXPECT_FALSE(ZentraleKonfigurationLaden(QString(), e));
    EXPECT_EQ(Inhalt(e), vorher);
}

TEST_F(XdgTest, ConfigIniNebenDemProgrammVorDerDesSystems)
{
    QDir().mkpath(Pfad("programm"));
    QDir().mkpath(Pfad("etc1/Kalumo"));
    QDir().mkpath(Pfad("etc2/Kalumo"));
    // One system folder is given with a trailing separator and one without; both must resolve the
    // same way.
    const QStringList system = {Pfad("etc1/Kalumo"), Pfad("etc2/Kalumo/")};
    EXPECT_EQ(ZentraleKonfigurationFinden(Pfad("programm"), system), "");
    Schreiben("etc2/Kalumo/config.ini", "");
    // The search order is the program folder first, then the system folders in list order.
    EXPECT_EQ(ZentraleKonfigurationFinden(Pfad("programm"), system), Pfad("etc2/Kalumo/config.ini"));
    Schreiben("etc1/Kalumo/config.ini", "");
    EXPECT_EQ(ZentraleKonfigurationFinden(Pfad("programm"), system), Pfad("etc1/Kalumo/config.ini"));
    Schreiben("programm/config.ini", "");
    EXPECT_EQ(ZentraleKonfigurationFinden(Pfad("programm") + "/", system), Pfad("programm/config.ini"));

    // The variable is saved and restored afterwards; if it was unset before, it stays unset.
    const QByteArray alt = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", "/etc/schule:relativ:/etc/xdg/");
    // The relative entry is dropped, "Kalumo/" is appended to each absolute one, and a trailing
    // slash is not doubled.
    EXPECT_EQ(SystemKonfigurationsOrdner(), (QStringList{"/etc/schule/Kalumo/", "/etc/xdg/Kalumo/"}));
    qunsetenv("XDG_CONFIG_DIRS");
    // Without the variable the list is the single /etc/xdg folder.
    EXPECT_EQ(SystemKonfigurationsOrdner(), QStringList{"/etc/xdg/Kalumo/"});
    if (!alt.isNull())
        qputenv("XDG_CONFIG_DIRS", alt);
}

TEST_F(XdgTest, DieZentraleVorgabeGewinntUndLandetBeimBeendenImSpeicherDesBenutzers)
{
    EinstellungsspeicherImSpeicher benutzer;
    benutzer.setzen("Opt-ChronikOrdner", "/home/lehrer/chronik/");
    benutzer.setzen("Opt-ProtOrdner", "/home/lehrer/protokolle/");
    const QString ini = Schreiben("config.ini", "[Ordner]\nOrdnerDefZentral=1\nOrdnerChronik=/srv/chronik/\n");

    EinstellungenTyp e = TestVorgaben();
    // User values are loaded first and the central file is applied afterwards, so the central
    // folder wins.
    EinstellungenLaden(benutzer, e);
    ZentraleKonfigurationLaden(ini, e);
    ASSERT_TRUE(EinstellungenSpeichern(benutzer, e));
    EXPECT_EQ(benutzer.Text("Opt-ChronikOrdner", {}), "/srv/chronik/");
    // The protocol folder is not in config.ini, so the user's value survives the save.
    EXPECT_EQ(benutzer.Text("Opt-ProtOrdner", {}), "/home/lehrer/protokolle/");
    // One call to EinstellungenSpeichern is expected to leave the in-memory store's Gesichert
    // count at 1.
    EXPECT_EQ(benutzer.Gesichert(), 1);
}
