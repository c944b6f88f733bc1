/*
 * Computes, from one MenueEingaben snapshot, the enabled, checked and visible state of every named
 * menu entry, along with panel visibility and button captions. MenueZustandBerechnen walks the
 * static menu tree through Eintragen. For each entry, Erlaubt applies the mode and lock rules,
 * Angekreuzt reads the check mark, and WartetAufDateivorgang blocks entries during file work.
 * Afterwards, library paging and toolbar captions overwrite single entries. The tool and option
 * tables at the end feed both Erlaubt and Angekreuzt.
 */
#include "app/Menuezustand.h"

#include "app/Editorwahl.h"
#include "app/Hauptmenue.h"
#include "document/Bibliothek.h"
#include "learnview/Lernansicht.h"
#include "learnview/Werkzeuge.h"

namespace kalumo {

namespace {

// Whether the mode and the locks allow the entry (its function existing aside).
bool Erlaubt(const QString &name, const MenueEingaben &e)
{
    const bool lernansicht = e.Ansichtsmodus == modusLernansicht;
    const AenderbarTyp &ae = e.Einstellungen.Aenderbar;
    auto ist = [&name](const char *n) { return name == QLatin1String(n); };
    // The rules run in order, and the first one matching the name decides, so a name listed here
    // never reaches the later rules. These document- and file-related entries are enabled only in
    // the learning view.
    if (ist("Oeffnen1") || ist("Schliessen1") || ist("Themenauswahl1") || ist("Lernansicht1")
        || ist("DokumentSchriftart1") || ist("Dokumenteigenschaften1") || ist("Dokumenteigenschaften2")
        || ist("PasswortSpeichernUnter1") || ist("Seitenverhaeltnis1") || ist("TafelanschriebSpeichern1")
        || ist("WebuebungExportieren1") || ist("ScormExportieren1"))
        return lernansicht;
    for (const Werkzeugeintrag &w : Werkzeugeintraege())
        if (ist(w.Name))
            return lernansicht; // the tools belong to the learning view
    // the object editor works on image pages in the learning view
    if (ist("ObjekteBearbeiten1") || ist("ObjekteAlleLoeschen1"))
        return lernansicht && e.DokTyp == dokBildbeschriftung;
    // AutorenfunktionErlaubt returns an empty optional for names it does not handle, and those
    // names fall through to the rules below. An engaged value decides, whether it is true or
    // false.
    if (const std::optional<bool> autor = AutorenfunktionErlaubt(name, e))
        return *autor; // "&Autorenfunktion": new documents, editors, base image (Editorwahl.cpp)
    // Any nonzero ArbeitsblattSperren locks the worksheet entry, not only the value 1.
    if (ist("ArbeitsblattErstellen1"))
        return lernansicht && e.ArbeitsblattSperren == 0;
    if (ist("Notenskala1"))
        return lernansicht && ae.Notenskala;
    // This rule does not depend on the view mode, so the entry follows the document lock in every
    // mode.
    if (ist("Uebungseinstellungen1"))
        return e.UebEinstSpeichern != kUebEinstGesperrt;
    // The teacher menu stays enabled outside the learning view only while this computer runs an
    // initiated network exercise.
    if (ist("Lehrersteuerung1"))
        return lernansicht || e.UebArt == uebNetzInitiiert;
    // there is something to abort only while an exercise or the puzzle runs
    if (ist("UebungAbbrechen1"))
        return e.Ansichtsmodus == modusUebung || e.Ansichtsmodus == modusSchiebepuzzle;
    // the central configuration locks these in every mode
    if (ist("Namenseingabe1"))
        return ae.Namenseingabe;
    if (ist("Statusinfo1"))
        return ae.Statusinfo;
    if (ist("AutoProtSpeichern1"))
        return ae.ProtokollAutospeichern;
    if (ist("ErgebBestListEintragen1"))
        return ae.BestenlisteAutoeintrag;
    if (ist("UebErgebAnzeigen1"))
        return ae.UebungsergebnisAnzeigen;
    if (ist("ProtokollLetzteUebung1"))
        return ae.ProtokollderletztenUebung && e.ProtokollVorhanden;
    // Any name that no rule above names is allowed. It can still be off through Verfuegbar or the
    // file-operation wait.
    return true;
}

// The check mark of a check item.
bool Angekreuzt(const QString &name, const MenueEingaben &e)
{
    // Option entries read their bool through the member pointer. For example, "Tonausgabe1"
    // returns e.Einstellungen.Sound.
    for (const Optionseintrag &o : Optionseintraege())
        if (name == QLatin1String(o.Name))
            return e.Einstellungen.*o.Feld;
    // The layer entries are matched by the number in their name, not by menu position. The menu
    // lists 0, 3, 1, 2, and "Ebene3Menue" reads Ebenen[3].
    for (int ebene = 0; ebene < 4; ++ebene)
        if (name == QStringLiteral("Ebene%1Menue").arg(ebene))
            return e.Ebenen[size_t(ebene)];
    static const std::pair<const char *, int> nummern[] = {
        {"NummerierungFragezeichen1", numFragezeichen}, {"NummerierungGeordnet1", numGeordnet},
        {"NummerierungZufaellig1", numZufaellig}};
    for (const auto &[n, modus] : nummern)
        if (name == QLatin1String(n))
            return e.Nummerierung == modus;
    // Only zoom steps 0, 2 and 4 have an entry. With ZoomStufe 1, none of the three is checked.
    static const std::pair<const char *, int> zoom[] = {{"Zoom100", 0}, {"Zoom150", 2}, {"Zoom200", 4}};
    for (const auto &[n, stufe] : zoom)
        if (name == QLatin1String(n))
            return e.ZoomStufe == stufe;
    // The pen entry is also checked while a shape tool is active (IstForm), because it stands for
    // the whole pen menu. Every other tool entry needs an exact match.
    for (const Werkzeugeintrag &w : Werkzeugeintraege())
        if (name == QLatin1String(w.Name))
            return w.Werkzeug == wzStift ? e.Werkzeug == wzStift || IstForm(e.Werkzeug) : e.Werkzeug == w.Werkzeug;
    if (name == QLatin1String("UpdatePruefen1"))
        return e.Einstellungen.StartUpdatePruefen;
    // Werkzeugposition 0 means right, so exactly one of the two position entries is checked.
    if (name == QLatin1String("WerkzeugleisteLinks1"))
        return e.Werkzeugposition != 0;
    if (name == QLatin1String("WerkzeugleisteRechts1"))
        return e.Werkzeugposition == 0;
    // A checkable name that no rule covers is shown unchecked.
    return false;
}

// While a document is read or written off the window's thread, what would
// change, replace or save it waits: these entries, and every entry of these
// menus. Viewing, printing and exporting go on.
bool WartetAufDateivorgang(const QString &name)
{
    // When a whole menu is listed, everything under it waits too, because Eintragen hands the wait
    // flag down to the children.
    static const char *const namen[] = {
        "Oeffnen1", "Dokumenteigenschaften1", "Speichern1", "SpeichernUnter1", "PasswortSpeichernUnter1",
        "TafelanschriebSpeichern1", "EMailVersenden1", "Schliessen1", "Beenden1",
        // whole menus
        "Themenauswahl1", "Uebung1", "Lehrersteuerung1", "Autorenfunktion1"};
    for (const char *n : namen)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Each entry is visited once. wartet carries the wait state of the enclosing menus.
void Eintragen(MenueZustand &z, const std::vector<MenuePunkt> &punkte, const MenueEingaben &e, bool wartet = false)
{
    for (const MenuePunkt &p : punkte) {
        // Separators get no map slot.
        if (p.IstTrenner())
            continue;
        // Suppose a document is being read: "Autorenfunktion1" waits, so "NeuLueckentext1" inside
        // it waits too, though it is not listed itself.
        const bool punktWartet = wartet || (e.Dateivorgang && WartetAufDateivorgang(p.Name));
        // operator[] creates the slot on first sight. A repeated name would overwrite the earlier
        // slot.
        EintragZustand &s = z.Eintraege[p.Name];
        // Only the wait flag passes down the tree. A submenu disabled by Erlaubt does not by
        // itself disable its children's Aktiv.
        s.Aktiv = p.Verfuegbar && Erlaubt(p.Name, e) && !punktWartet;
        s.Angekreuzt = p.Ankreuzbar && Angekreuzt(p.Name, e);
        // The terms entry is hidden in the table and is shown only when an address for it is
        // configured.
        s.Sichtbar = p.Sichtbar || (p.Name == QLatin1String("AGBAnzeigen1") && e.AGBAdresse);
        s.Text = p.Text;
        Eintragen(z, p.Unterpunkte, e, punktWartet);
    }
}

} // namespace

// Unknown names get a shared static default that is inactive, unchecked, visible and has an empty
// text. The map itself is never changed.
const EintragZustand &MenueZustand::Eintrag(const QString &name) const
{
    static const EintragZustand keiner;
    const auto it = Eintraege.find(name);
    return it == Eintraege.end() ? keiner : it->second;
}

MenueZustand MenueZustandBerechnen(const MenueEingaben &e)
{
    MenueZustand z;
    // The table pass must come first, because the lines below overwrite single entries and combine
    // their flags with the Aktiv it set.
    Eintragen(z, Hauptmenue(), e);

    const bool lernansicht = e.Ansichtsmodus == modusLernansicht;
    const bool uebung = e.Ansichtsmodus == modusUebung;
    const bool puzzle = e.Ansichtsmodus == modusSchiebepuzzle;
    const bool status = e.Einstellungen.UebStatusInfo;
    z.TitelPanSichtbar = lernansicht;
    // Every status panel also needs the option UebStatusInfo. The series panel additionally needs
    // a series run.
    z.UebStatusSichtbar = uebung && status;
    z.SerieStatusSichtbar = uebung && e.UebArt == uebSerie && status;
    z.PuzzleStatusSichtbar = puzzle && status;
    // Only the value 1 of LernansichtSperren shows the lock hint.
    z.LernansichtGesperrtSichtbar = e.LernansichtSperren == 1;
    z.LernansichtGedrueckt = lernansicht;
    // a run shows the exercise panel in place of the picture and the toolbar:
    // the exercise its picture with the cards, the puzzle its board
    z.LernbildSichtbar = lernansicht;
    z.WerkzeugleisteSichtbar = lernansicht;
    z.UebungPanSichtbar = uebung || puzzle;
    z.UebungsflaecheSichtbar = uebung;
    z.PuzzleSichtbar = puzzle;
    z.StartInfoSichtbar = lernansicht && !e.DokumentOffen && !e.StartHinweisVerborgen;
    // The individual button appears pressed while the start dialog is open, or during an
    // individual or series run in exercise or puzzle mode.
    z.IndividualGedrueckt =
        e.StartDialogOffen || ((uebung || puzzle) && (e.UebArt == uebIndividual || e.UebArt == uebSerie));
    z.NetzGedrueckt = uebung && e.UebArt == uebNetzTeilnahme;
    z.LernansichtKnopfText = (uebung || puzzle) ? QStringLiteral("Übung abbrechen") : QStringLiteral("Lernansicht");

    // Paging captions always come from the library state. Activity is ANDed with the table result,
    // so the file wait or the mode still keeps them off.
    const BibliotheksBlaettern blaettern = BibliothekBlaetterzustand(e.BibliothekAnzahl, e.BibliothekSeitenanfang);
    EintragZustand &vorherige = z.Eintraege[QStringLiteral("Vorherige60Dokumente1")];
    vorherige.Text = blaettern.VorherigeText;
    vorherige.Aktiv = vorherige.Aktiv && blaettern.VorherigeAktiv;
    EintragZustand &naechste = z.Eintraege[QStringLiteral("Naechste60Dokumente1")];
    naechste.Text = blaettern.NaechsteText;
    naechste.Aktiv = naechste.Aktiv && blaettern.NaechsteAktiv;

    const bool offen = e.WerkzeugleisteOffen;
    const bool rechts = e.Werkzeugposition == 0;
    // Only the caption changes here. The entry's Aktiv from the table pass stays as it was.
    z.Eintraege[QStringLiteral("WerkzeugleisteKlappen1")].Text =
        offen ? QStringLiteral("Werkzeugleiste zu&klappen") : QStringLiteral("Werkzeugleiste auf&klappen");
    // When the toolbar is on the right (0) and open, the arrow is ">". Closed on the right, it is
    // "<". Open on the left, it is "<". Closed on the left, it is ">".
    z.KlappKnopfText = offen == rechts ? QStringLiteral(">") : QStringLiteral("<");
    z.KlappKnopfHinweis = offen ? QStringLiteral("Werkzeugleiste zuklappen") : QStringLiteral("Werkzeugleiste aufklappen");
    return z;
}

// The order follows the Ctrl+1 to Ctrl+9 shortcuts of the hidden tool menu. Erlaubt and Angekreuzt
// both look names up in this table.
const std::array<Werkzeugeintrag, 9> &Werkzeugeintraege()
{
    static const std::array<Werkzeugeintrag, 9> eintraege{{
        {"ZeigerWerkzeug1", wzZeiger},
        {"HandWerkzeug1", wzHand},
        {"StiftWerkzeug1", wzStift},
        {"GelbMarker1", wzMarkerGelb},
        {"GruenMarker1", wzMarkerGruen},
        {"RadierWerkzeug1", wzRadierer},
        {"Haekchen1", wzStempel},
        {"RotesKreuz1", wzKreuz},
        {"Schlagwoerter1", wzText},
    }};
    return eintraege;
}

// Each pair maps a menu name to a bool of EinstellungenTyp. Besides the six check items of
// "&Optionen", it also covers "GrosseSchrift1" from the display menu.
const std::array<Optionseintrag, 7> &Optionseintraege()
{
    static const std::array<Optionseintrag, 7> eintraege{{
        {"Tonausgabe1", &EinstellungenTyp::Sound},
        {"Namenseingabe1", &EinstellungenTyp::UebNameEingabe},
        {"Statusinfo1", &EinstellungenTyp::UebStatusInfo},
        {"UebErgebAnzeigen1", &EinstellungenTyp::UebErgebAnzeigen},
        {"AutoProtSpeichern1", &EinstellungenTyp::AutoProtSpeichern},
        {"ErgebBestListEintragen1", &EinstellungenTyp::ErgebBestListEintragen},
        {"GrosseSchrift1", &EinstellungenTyp::GrosseSchrift},
    }};
    return eintraege;
}

} // namespace kalumo
