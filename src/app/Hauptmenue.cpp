/*
 * Builds the main window's menu as one fixed tree of MenuePunkt values and lets callers find any
 * entry in it by name. Small helpers create an entry from name, caption and shortcut text, and
 * wrappers return changed copies that mark it enabled, checkable or hidden, so bauen reads as
 * nested calls. Hauptmenue builds the tree on its first call and returns the same vector from then
 * on. MenuePunktSuchen searches that tree depth first, so the pointers it returns point into the
 * static vector and stay valid for the rest of the program's run.
 */
#include "app/Hauptmenue.h"

#include <functional>

namespace kalumo {

namespace {

// Shorthands for building the table.
MenuePunkt p(const char *name, const char *text, const char *kurz = "", bool verfuegbar = false)
{
    // An entry made by p alone is disabled, because verfuegbar defaults to false. Wrapping it in
    // an() enables it. "VorschaubilderGenerieren1" and "BilderHerunterskalieren1" are the only
    // leaf entries in the table left without an(), so their Verfuegbar stays false. The menu state
    // code then never makes them active. An omitted shortcut is stored as an empty Kurzwahl.
    MenuePunkt m;
    m.Name = QString::fromUtf8(name);
    m.Text = QString::fromUtf8(text);
    m.Kurzwahl = QString::fromUtf8(kurz);
    m.Verfuegbar = verfuegbar;
    return m;
}

// Each wrapper takes its entry by value and returns the changed copy, so wrappers nest in any
// order. an(kreuz(p(...))) and kreuz(an(p(...))) both end with Verfuegbar and Ankreuzbar set.
MenuePunkt an(MenuePunkt m)
{
    m.Verfuegbar = true;
    return m;
}

MenuePunkt kreuz(MenuePunkt m)
{
    m.Ankreuzbar = true;
    return m;
}

// Only Sichtbar is cleared, and every other flag stays as set. This lets an entry be hidden yet
// still enabled, as "AGBAnzeigen1" and the entries of the hidden "&Werkzeug" submenu are.
MenuePunkt versteckt(MenuePunkt m)
{
    m.Sichtbar = false;
    return m;
}

// A separator is a default-constructed entry with no name, caption or children. Code that walks
// the tree recognises it through IstTrenner and skips it.
MenuePunkt trenner()
{
    return MenuePunkt{};
}

// A submenu is always marked available and never gets a shortcut. Its children vector is moved in.
// An empty child list, as for "AusschnittScrollen1", still gives a valid, named entry.
MenuePunkt menue(const char *name, const char *text, std::vector<MenuePunkt> unter)
{
    // p is called with its default arguments here, so the shortcut stays empty. The next line then
    // overrides the default unavailability.
    MenuePunkt m = p(name, text);
    m.Verfuegbar = true;
    m.Unterpunkte = std::move(unter);
    return m;
}

// The vector order is the display order, and the nesting of menue() calls is the submenu nesting.
// Entry names act as keys elsewhere: suchen returns the first match, and the menu state keeps one
// map slot per name. For that reason, a command that appears twice gets distinct numbered names,
// such as "Dokumenteigenschaften1" under Datei and "Dokumenteigenschaften2" under Autorenfunktion.
std::vector<MenuePunkt> bauen()
{
    // Ü on a German keyboard is the key Qt calls "Ü"
    return {
        menue("Datei1", "&Datei",
              {
                  an(p("Oeffnen1", "Ö&ffnen...", "Ctrl+O")),
                  an(p("Dokumenteigenschaften1", "Do&kumenteigenschaften...", "Alt+Return")),
                  an(p("Speichern1", "&Speichern", "Ctrl+S")),
                  an(p("SpeichernUnter1", "Speichern &unter...", "Ctrl+Shift+S")),
                  an(p("PasswortSpeichernUnter1", "Passwortgeschützt speichern unter...")),
                  an(p("TafelanschriebSpeichern1", "&Tafelanschrieb als KAL speichern...")),
                  trenner(),
                  an(p("EMailVersenden1", "Per E-&Mail versenden...", "Ctrl+M")),
                  an(p("Drucken1", "&Drucken...", "Ctrl+P")),
                  an(p("Druckereinrichtung1", "D&ruckereinrichtung...")),
                  an(p("Exportieren1", "&Exportieren...", "Ctrl+E")),
                  an(p("WebuebungExportieren1", "Als &Web-Übung exportieren...")),
                  an(p("ScormExportieren1", "Als SCORM-&Paket für Lernplattformen exportieren...")),
                  an(p("InZwischenablageKopieren1", "In &Zwischenablage kopieren", "Ctrl+C")),
                  trenner(),
                  an(p("ArbeitsblattErstellen1", "&Arbeitsblatt erstellen...", "F6")),
                  trenner(),
                  an(p("Schliessen1", "Sch&ließen", "Ctrl+F4")),
                  an(p("Beenden1", "&Beenden")),
              }),
        menue("Themenauswahl1", "&Themenauswahl",
              {
                  an(p("Startseite1", "&Startseite", "Alt+Home")),
                  an(p("ZuvorAngezeigt1", "&Zuvor angezeigtes Dokument", "Alt+Backspace")),
                  trenner(),
                  an(p("VorherigesDokument1", "&Vorheriges Dokument der Liste", "PgUp")),
                  an(p("NaechstesDokument1", "&Nächstes Dokument der Liste", "PgDown")),
                  trenner(),
                  an(p("OrdnerNeuEinlesen1", "&Aktuellen Ordner neu einlesen", "Ctrl+F5")),
                  an(p("OrdnerWaehlen1", "&Ordner wählen...", "Ctrl+W")),
                  an(p("ThemenlisteDrucken1", "Themenliste &drucken...")),
                  trenner(),
                  an(p("Vorherige60Dokumente1", "Vorherige 60 Dokumente anzeigen")),
                  an(p("Naechste60Dokumente1", "Nächste 60 Dokumente anzeigen")),
                  trenner(),
                  // the documents of the library follow (TBibliotheksmenue)
              }),
        menue("Lernansicht1", "&Lernansicht",
              {
                  an(p("WerkzeugleisteKlappen1", "Werkzeugleiste zu&klappen", "Alt+W")),
                  menue("Ebenen1", "&Ebenen",
                        {
                            an(kreuz(p("Ebene0Menue", "&Basisbild"))),
                            an(kreuz(p("Ebene3Menue", "&Layout"))),
                            an(kreuz(p("Ebene1Menue", "&Texte und Bilder"))),
                            an(kreuz(p("Ebene2Menue", "Info&punkte"))),
                        }),
                  menue("Darstellung1", "&Darstellung",
                        {
                            an(p("AlleAbdecken1", "Alle Abfragefelder &abdecken", "Ctrl+Down")),
                            an(p("AlleAufdecken1", "Alle Abfragefelder auf&decken", "Ctrl+Up")),
                            an(p("AbdeckblattEinblenden1", "Abdeckblatt &einblenden")),
                            an(p("AbdeckblattAusblenden1", "Abdeckblatt aus&blenden")),
                        }),
                  menue("Nummerierung1", "&Nummerierung Abfragefelder",
                        {
                            an(kreuz(p("NummerierungGeordnet1", "&Geordnet"))),
                            an(kreuz(p("NummerierungZufaellig1", "&Zufällig"))),
                            an(kreuz(p("NummerierungFragezeichen1", "&Fragezeichen"))),
                        }),
                  menue("Zoomstufe1", "&Zoomstufe",
                        {
                            an(kreuz(p("Zoom100", "&100 %"))),
                            an(kreuz(p("Zoom150", "1&50 %"))),
                            an(kreuz(p("Zoom200", "&200 % "))),
                        }),
                  an(p("ZeichnungenEntfernen1", "Alle &Zeichnungen entfernen", "Ctrl+Del")),
                  versteckt(menue("AusschnittScrollen1", "&Ausschnitt scrollen", {})),
                  // hidden: its shortcuts choose the tools of the tool bar (Ctrl + the tool's number)
                  versteckt(menue("Werkzeug1", "&Werkzeug",
                                  {
                                      an(kreuz(p("ZeigerWerkzeug1", "&Zeiger zum Auf-/Abdecken", "Ctrl+1"))),
                                      an(kreuz(p("HandWerkzeug1", "Hand zum &Verschieben", "Ctrl+2"))),
                                      an(kreuz(p("StiftWerkzeug1", "Roter &Stift, deckend", "Ctrl+3"))),
                                      an(kreuz(p("GelbMarker1", "Gelber &Marker, teiltransparent", "Ctrl+4"))),
                                      an(kreuz(p("GruenMarker1", "&Grüner Marker, teiltransparent", "Ctrl+5"))),
                                      an(kreuz(p("RadierWerkzeug1", "&Radierwerkzeug", "Ctrl+6"))),
                                      an(kreuz(p("Haekchen1", "Grünes &Häkchen", "Ctrl+7"))),
                                      an(kreuz(p("RotesKreuz1", "Rotes &Kreuz", "Ctrl+8"))),
                                      an(kreuz(p("Schlagwoerter1", "Schlag&wörter einsetzen", "Ctrl+9"))),
                                  })),
              }),
        menue("Uebung1", "&Übung",
              {
                  an(p("IndividualUebung1", "Individual-&Übung", "F7")),
                  an(p("Uebungseinstellungen1", "Übungs&einstellungen...", "Alt+F7")),
                  an(p("BestenlisteIndividual1", "&Bestenliste Individual-Übung...", "Ctrl+F7")),
                  an(p("ProtokollLetzteUebung1", "&Protokoll der letzten Übung...")),
                  trenner(),
                  an(p("NetzUebungTeilnehmen1", "An Netzwerk-Übung &teilnehmen...", "F8")),
                  an(p("BestenlisteNetz1", "Besten&liste Netzwerk-Übung...", "Ctrl+F8")),
                  trenner(),
                  an(p("UebungsserieAusfuehren1", "Übungs-/Testserie ausführen...", "Ctrl+Shift+Ü")),
                  an(p("Schiebepuzzle1", "&Schiebepuzzle", "F11")),
                  trenner(),
                  an(p("UebungAbbrechen1", "Übung &abbrechen")),
              }),
        menue("Lehrersteuerung1", "Lehrer&steuerung",
              {
                  an(p("NetzUebungInitiieren1", "&Netzwerk-Übung initiieren...", "F9")),
                  an(p("NetzUebungBeenden1", "Netzwerk-Übung &beenden")),
                  an(p("Kontrollanzeige1", "&Kontrollanzeige...", "Alt+F9")),
                  an(p("LehrerBestenlisteNetz1", "&Bestenliste Netzwerk-Übung...")),
              }),
        menue("Autorenfunktion1", "&Autorenfunktion",
              {
                  menue("NeuesDokument1", "&Neues Dokument anlegen",
                        {
                            an(p("NeuLueckentext1", "&Lückentext...")),
                            an(p("NeuEinzelfragen1", "&Einzelfragen...")),
                            an(p("NeuMultipleChoice1", "&Multiple-Choice-Fragen...")),
                            an(p("NeuTabelle1", "&Tabellarische Text-Bild-/Bild-Text-Zuordnung...")),
                            an(p("NeuBildbeschriftung1", "Freie Text-&Bild-/Bild-Text-Zuordnung...")),
                            an(p("NeuCTest1", "&C-Test-Generator...")),
                            an(p("NeuLueckentextFalschwoerter1", "Erweiterter Lückentext mit &Falschwörtern...")),
                            an(p("NeuCTestFalschwoerter1", "Erweiterter C-Test mit Falschwörtern...")),
                            an(p("NeuCluster1", "Clu&ster-Übung...")),
                            an(p("NeuKreuzZuordnung1", "Über-&Kreuz-Zuordnung...")),
                            an(p("NeuKreuzwortraetsel1", "Kreuz&worträtsel...")),
                            an(p("NeuWoerterFinden1", "Wö&rter/Wortbestandteile/Wortgruppen finden...")),
                        }),
                  menue("Uebungsserie1", "&Übungs-/Testserie",
                        {
                            an(p("UebungsserieErstellen1", "&Erstellen...", "Ctrl+Ü")),
                            an(p("UebungsserieAusfuehren2", "Ausführen...")),
                            an(p("UebungsserieOeffnen1", "Öffnen...")),
                            an(p("UebungsserieEntpacken1", "Ent&packen und in Themenauswahl bereitstellen....")),
                        }),
                  an(p("AssistentEinblenden1", "&Assistent einblenden", "Ctrl+Shift+A")),
                  trenner(),
                  an(p("DokumentBearbeiten1", "&Dokument bearbeiten...", "F2")),
                  an(p("LueckentextBearbeiten1", "&Lückentext bearbeiten...", "Ctrl+Shift+L")),
                  an(p("Dokumenteigenschaften2", "Dokument&eigenschaften...", "Alt+Return")),
                  an(p("Seitenverhaeltnis1", "&Seitenverhältnis...", "Ctrl+Shift+T")),
                  menue("Basisbild1", "&Basisbild",
                        {
                            an(p("BasisbildAusDatei1", "Einfügen aus &Datei...", "Ctrl+Shift+O")),
                            an(p("BasisbildAusZwischenablage1", "Einfügen aus &Zwischenablage", "Ctrl+Shift+V")),
                            an(p("BasisbildKopieren1", "&Kopieren in Zwischenablage", "Ctrl+Shift+C")),
                            an(p("BasisbildLoeschen1", "&Löschen", "Ctrl+Shift+Del")),
                            an(p("BasisbildGroesse1", "&Größe, Ausrichtung, Deckkraft...", "Ctrl+Shift+G")),
                        }),
                  menue("Objekteditor1", "Objekteditor: &Texte, Bilder, Infopunkte",
                        {
                            an(p("ObjekteBearbeiten1", "&Bearbeiten...", "F3")),
                            an(p("ObjekteTransformieren1", "&Transformieren...")),
                            an(p("ObjekteAlleLoeschen1", "Alle &löschen")),
                        }),
                  an(p("EditorSchriftart1", "Edi&tor-Schriftart...")),
                  trenner(),
                  p("VorschaubilderGenerieren1", "&Vorschaubilder generieren..."),
                  p("BilderHerunterskalieren1", "Bilder &herunterskalieren..."),
                  an(p("Bildergalerie1", "Bilder&galerie...", "Ctrl+Shift+B")),
              }),
        menue("Anzeige1", "An&zeige",
              {
                  an(p("Vollbild1", "&Vollbild", "Ctrl+L")),
                  an(p("Fenster1", "&Fenster", "Ctrl+F")),
                  an(p("Minimieren1", "&Minimieren", "Ctrl+N")),
                  an(kreuz(p("GrosseSchrift1", "&Große Schrift und hoher Kontrast"))),
              }),
        menue("Optionen1", "&Optionen",
              {
                  an(kreuz(p("Tonausgabe1", "&Tonausgabe"))),
                  an(kreuz(p("Namenseingabe1", "&Namenseingabe bei Übungen"))),
                  an(kreuz(p("Statusinfo1", "&Statusinformation bei Übungen anzeigen"))),
                  an(kreuz(p("UebErgebAnzeigen1", "Übungs&ergebnisfenster anzeigen"))),
                  an(kreuz(p("AutoProtSpeichern1", "Übungs&protokolle automatisch speichern"))),
                  an(kreuz(p("ErgebBestListEintragen1", "Ergebnisse Individual-Übung automatisch in &Bestenliste eintragen"))),
                  trenner(),
                  an(p("NetzKommunikation1", "Netzwerk-&Kommunikation...")),
                  an(p("DokumentSchriftart1", "Dokument-Schrift&art...")),
                  an(p("TafelanschriebSchriftart1", "Tafelansch&rieb-Schriftart...")),
                  an(p("Notenskala1", "Notens&kala...")),
                  an(p("Dateiordner1", "&Dateiordner...")),
                  an(p("Verknuepfungsfelder1", "&Verknüpfungsfelder...")),
                  menue("Werkzeugleiste1", "&Werkzeugleiste",
                        {
                            an(kreuz(p("WerkzeugleisteLinks1", "&Links"))),
                            an(kreuz(p("WerkzeugleisteRechts1", "&Rechts"))),
                        }),
                  an(p("Uebungsrueckmeldung1", "Übungsrückmeldung...")),
                  an(p("Klassenlisten1", "K&lassenlisten...")),
                  an(p("Notizbox1", "Noti&zbox...")),
              }),
        menue("Tauschboerse1", "Tausch&börse",
              {
                  an(p("TauschboerseOeffnen1", "Internet-&Tauschbörse öffnen...", "Ctrl+I")),
                  an(p("DokumentHochladen1", "Aktuelles Dokument &hochladen...", "Ctrl+H")),
                  an(p("ZugangEinrichten1", "&Zugang einrichten...")),
                  an(versteckt(p("AGBAnzeigen1", "&AGB anzeigen..."))),
              }),
        menue("Hilfe1", "&Hilfe",
              {
                  an(p("Inhalt1", "&Inhalt", "F1")),
                  an(p("Website1", "Kalumo-&Website")),
                  trenner(),
                  an(p("UpdateInformationen1", "&Update-Informationen")),
                  an(kreuz(p("UpdatePruefen1", "Bei Programmstart auf Update prüfen"))),
                  trenner(),
                  an(p("Info1", "Inf&o...")),
              }),
    };
}

// Searches depth first in pre-order: an entry is tested before its children, and all of its
// children before its next sibling. A parent therefore wins over a same-named descendant. For
// example, a search for "Zoom150" goes through all of "Datei1" and "Themenauswahl1", then through
// "Lernansicht1" down into "Zoomstufe1", where it stops.
const MenuePunkt *suchen(const std::vector<MenuePunkt> &liste, const QString &name)
{
    for (const MenuePunkt &m : liste) {
        if (m.Name == name)
            return &m;
        // The recursion returns a hit at once, so the search ends at the first match instead of
        // scanning the rest of the tree.
        if (const MenuePunkt *u = suchen(m.Unterpunkte, name))
            return u;
    }
    // This is reached only when neither this list nor any nested list holds the name.
    return nullptr;
}

} // namespace

// The function-local static is built exactly once, on the first call, and that initialisation is
// thread-safe under C++11. Each later call returns a reference to the same vector, so callers must
// not expect a fresh copy.
const std::vector<MenuePunkt> &Hauptmenue()
{
    static const std::vector<MenuePunkt> menue = bauen();
    return menue;
}

// The result is a pointer into the static table, or nullptr for a name that is not in it. Callers
// must check it before use.
const MenuePunkt *MenuePunktSuchen(const QString &name)
{
    return suchen(Hauptmenue(), name);
}

} // namespace kalumo
