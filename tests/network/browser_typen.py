#!/usr/bin/python3
"""Every document type of the examples, in one chromium session: for each a
teacher's program (kalumo-tool netz-lehrer --browser) and two pupils, one
with mouse and typing in a tablet-sized window, one with the keyboard only in
a phone-sized window. Each runs the exercise to its end. The page knows no
solution, so the pupils try (fields, baskets, answers, pairs, tick boxes)
until the teacher's program takes an answer; at the end the teacher's
figures must be the ones the result page shows.

axe-core (WCAG 2.1 A and AA) checks the join page, every type during the run
and on its result page: no violation.

Usage: browser_typen.py KALUMO-TOOL EXAMPLES-FOLDER AXE-FOLDER
Exit 77 (skipped) only when chromium, chromedriver or Selenium is missing.
With KALUMO_BROWSER_BILDER=<folder> it leaves screenshots per type there
(tablett-<typ>.png, telefon-<typ>.png, telefon-<typ>-ergebnis.png)."""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_zuordnung import (CODE, axe_pruefen, axe_quelle, chromium_starten, fehler,  # noqa: E402
                               lehrer_starten, selenium_fehlt)

UEBERSPRUNGEN = 77
TABLETT = (1024, 768)
TELEFON = (390, 844)

# name, document, settings (free assignment unless the mode says otherwise;
# feedback shown, any number of attempts)
FAELLE = [
    ("bildbeschriftung", "Blütenpflanze.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("texteingabe", "Blütenpflanze.kal", "1,0,0,0,1,1,3,0,600,0"),
    ("lueckentext", "Lückentext Rhein.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("kreuzwortraetsel", "Kreuzworträtsel.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("cluster", "Cluster Tiere.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("einzelfragen", "Einzelfragen Hauptstädte.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("multiplechoice", "Multiple Choice Formen und Tiere.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("kreuzzuordnung", "Kreuzzuordnung Länder.kal", "1,0,0,0,1,1,0,0,600,0"),
    ("woerterfinden", "Wörter finden Namenwörter.kal", "1,0,0,0,1,1,0,0,600,0"),
]


def main():
    tool, beispiele, axe_ordner = sys.argv[1], sys.argv[2], sys.argv[3]
    grund = selenium_fehlt()
    if grund:
        print(grund)
        return UEBERSPRUNGEN

    bilder = os.environ.get("KALUMO_BROWSER_BILDER")
    if bilder:
        os.makedirs(bilder, exist_ok=True)
    axe = axe_quelle(axe_ordner)
    with tempfile.TemporaryDirectory() as tmp:
        browser = chromium_starten(tmp, *TABLETT)
        # the page's WebSockets opening and closing, for the report of a failure
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.kalumoSockets = [];
            const Echt = window.WebSocket;
            window.WebSocket = function (adresse) {
              const s = new Echt(adresse);
              const merken = (t) => window.kalumoSockets.push(t + ' ' + Math.round(performance.now()));
              s.addEventListener('open', () => merken('offen'));
              s.addEventListener('close', (e) => merken('zu ' + e.code + ' ' + e.wasClean));
              return s;
            };
            window.WebSocket.OPEN = Echt.OPEN;"""})
        seite = Seite(browser, axe, bilder)
        try:
            auswahl = os.environ.get("KALUMO_BROWSER_FAELLE", "").split(",")
            for nummer, (name, dokument, einstellungen) in enumerate(FAELLE):
                if auswahl != [""] and name not in auswahl:
                    continue
                beginn = time.time()
                fehlertext = ein_fall(seite, tool, os.path.join(beispiele, dokument), einstellungen, name,
                                      os.path.join(tmp, "kom%d" % nummer), nummer == 0)
                if fehlertext:
                    return fehler(name + ": " + fehlertext)
                print("%s: zu Ende in %.1f s" % (name, time.time() - beginn))
        except Exception:
            print(browser.find_element("tag name", "body").text, file=sys.stderr)
            print(browser.get_log("browser"), file=sys.stderr)
            print(browser.execute_script("return window.kalumoSockets"), file=sys.stderr)
            if bilder:
                browser.save_screenshot(os.path.join(bilder, "fehler.png"))
            raise
        finally:
            browser.quit()
    return 0


def ein_fall(seite, tool, dokument, einstellungen, name, kom, anmeldung_pruefen):
    lehrer, port = lehrer_starten(tool, dokument, kom, einstellungen, 2)
    if port is None:
        return "netz-lehrer nennt keinen Port"
    try:
        ergebnisse = {}
        for schueler, tastatur in (("Maus", False), ("Tasten", True)):
            seite.groesse(TELEFON if tastatur else TABLETT)
            seite.anmelden(port, schueler, anmeldung_pruefen and tastatur)
            ergebnisse[schueler] = seite.loesen(name, tastatur)
    except Exception:
        # what the teacher's program was doing
        try:
            import urllib.request
            antwort = urllib.request.urlopen("http://127.0.0.1:%d/" % port, timeout=3).status
        except Exception as e:  # noqa: BLE001
            antwort = repr(e)
        try:
            with open("/proc/%d/status" % lehrer.pid) as f:
                zustand = [z for z in f.read().splitlines() if z.startswith("State")]
            with open("/proc/%d/wchan" % lehrer.pid) as f:
                zustand.append(f.read())
        except OSError as e:
            zustand = [repr(e)]
        lehrer.kill()
        print("netz-lehrer (%s, HTTP %s, %s): %s" % (lehrer.wait(), antwort, zustand, lehrer.stderr.read()[-3000:]),
              file=sys.stderr)
        raise
    try:
        ausgabe, rest = lehrer.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        lehrer.kill()
        return "netz-lehrer endet nicht"
    if lehrer.returncode != 0:
        return "netz-lehrer: " + rest
    bericht = json.loads(ausgabe)["browser"]
    if bericht["ignored"]["count"] != 0:
        return "abgewiesene Nachrichten: %r" % bericht["ignored"]
    for p in bericht["pupils"]:
        seite_zahlen = ergebnisse.get(p["name"])
        if not seite_zahlen or not p["finished"] or p["run"]["EndeGrund"] != 1:
            return "Lauf von %s nicht zu Ende: %r" % (p["name"], p)
        lehrer_zahlen = (p["run"]["RichtigText"], p["run"]["FalschText"], str(p["grade"]))
        if lehrer_zahlen != seite_zahlen:
            return "%s: Lehrer %r, Seite %r" % (p["name"], lehrer_zahlen, seite_zahlen)
    if len(bericht["pupils"]) != 2:
        return "erwartet zwei Schüler: %r" % bericht["pupils"]
    # the control display's rows and the best list say the same
    bestenliste = (json.loads(ausgabe).get("bestlist") or {}).get("entries", [])
    for name, (richtig, falsch, note) in ergebnisse.items():
        zeilen = [z for z in json.loads(ausgabe)["rows"] if z.get("Teilnehmer") == name]
        if len(zeilen) != 1:
            return "keine Zeile für %s in der Kontrollanzeige: %r" % (name, json.loads(ausgabe)["rows"])
        z = zeilen[0]
        if (z.get("Rechner"), z.get("Status"), z.get("Richtig"), z.get("Falsch"), z.get("Note")) != \
                ("Browser", "fertig", richtig, falsch, note):
            return "Kontrollanzeige für %s: %r, Seite %r" % (name, z, (richtig, falsch, note))
        eintraege = [e for e in bestenliste if e["Name"] == name]
        leistung = float(z["Leistung"].replace("%", "").replace(",", ".").strip())
        if len(eintraege) != 1 or abs(100 * float(eintraege[0]["Leistung"]) - leistung) > 0.051:
            return "Bestenliste für %s: %r, Kontrollanzeige %r" % (name, eintraege, z["Leistung"])
    return None


class Seite:
    def __init__(self, browser, axe, bilder):
        from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support import expected_conditions as EC
        from selenium.webdriver.support.ui import WebDriverWait
        self.b = browser
        self.axe = axe
        self.bilder = bilder
        self.By, self.Keys, self.EC, self.AC = By, Keys, EC, ActionChains
        self.Veraltet = StaleElementReferenceException
        self.Zeitende = TimeoutException
        self.warte = WebDriverWait(browser, 60, poll_frequency=0.02)
        self.kurz = WebDriverWait(browser, 15, poll_frequency=0.02)

    def groesse(self, g):
        self.b.set_window_size(*g)

    def bild(self, name):
        if self.bilder:
            self.b.save_screenshot(os.path.join(self.bilder, name + ".png"))

    def pruefen(self, wo):
        axe_pruefen(self.b, self.axe, wo)

    def alle(self, css):
        return self.b.find_elements(self.By.CSS_SELECTOR, css)

    def text(self, element_id):
        return self.b.find_element(self.By.ID, element_id).text

    def fertig(self):
        return self.b.find_element(self.By.ID, "ergebnis").is_displayed()

    def anmelden(self, port, name, pruefen):
        # a fresh page: no token of an earlier pupil
        self.b.get("http://127.0.0.1:%d/#%s" % (port, CODE))
        self.b.execute_script("localStorage.clear()")
        self.b.refresh()
        feld = self.warte.until(self.EC.visibility_of_element_located((self.By.ID, "name")))
        if pruefen:
            self.pruefen("der Anmeldeseite")
        feld.send_keys(name)
        feld.send_keys(self.Keys.ENTER)
        self.warte.until(self.EC.visibility_of_element_located((self.By.ID, "uebung")))

    def tun(self, handlung):
        """Does one thing the page answers with a new view, and waits for it.
        Once more when nothing came: the pointer of a window just resized
        sometimes lands beside its target (the page sent nothing then)."""
        alt = self.alle("#karten > *, #flaeche > *, #felder > *")
        handlung()
        if not alt:
            return
        veraltet = self.EC.staleness_of(alt[0])
        try:
            self.kurz.until(lambda d: veraltet(d) or self.fertig())
        except self.Zeitende:
            handlung()
            self.warte.until(lambda d: veraltet(d) or self.fertig())

    def klicken(self, element, tastatur):
        if tastatur:
            element.send_keys(self.Keys.ENTER)
        else:
            self.b.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
            self.AC(self.b).move_to_element(element).click().perform()

    def loesen(self, name, tastatur):
        if not tastatur:
            self.gelernt = {}
        runde = 0
        veraltet = 0
        bild_gemacht = False
        while not self.fertig():
            runde += 1
            if runde > 400:
                raise AssertionError("%s: kein Ende nach 400 Schritten" % name)
            if not bild_gemacht:
                bild_gemacht = True
                self.warte.until(lambda d: d.execute_script(
                    "const b = document.getElementById('bild'); return b.complete && b.naturalWidth > 0"))
                self.bild(("telefon-" if tastatur else "tablett-") + name)
                if tastatur:
                    self.pruefen("der Übung " + name)
            try:
                self.schritt(tastatur)
            except self.Veraltet:
                # a view came in between (the page came back after a dropped
                # connection): look again
                veraltet += 1
                if veraltet > 20:
                    raise
        if tastatur:
            self.pruefen("der Ergebnisseite " + name)
            self.bild("telefon-%s-ergebnis" % name)
        return (self.text("erg-richtig"), self.text("erg-falsch"), self.text("erg-note").split(" ")[0])

    def schritt(self, tastatur):
        """One try of whatever the view offers."""
        richtig = self.text("stand-richtig")
        karten = self.alle("#karten .karte:not(.antwort)")
        if karten:
            return self.karte_probieren(karten[0], tastatur)
        eingaben = self.alle("#flaeche .eingabe:not([disabled])")
        if eingaben:
            for i, f in enumerate(eingaben):
                if not tastatur:
                    self.AC(self.b).move_to_element(f).click().perform()
                f.send_keys("Blüte" if i == 0 else "Wurzel")
                if tastatur:
                    f.send_keys(self.Keys.ENTER)      # on to the next field, after the last to "Weiter"
            weiter = self.b.switch_to.active_element if tastatur else self.alle("#karten .weiter")[0]
            return self.tun(lambda: self.klicken(weiter, tastatur))
        antworten = self.alle("#karten .antwort")
        if antworten:
            self.versuch = getattr(self, "versuch", 0) % len(antworten)
            self.tun(lambda: self.klicken(antworten[self.versuch], tastatur))
            self.versuch = 0 if self.fertig() or self.text("stand-richtig") != richtig else self.versuch + 1
            return None
        kaestchen = self.alle("#flaeche .ankreuz")
        if kaestchen:
            # every combination of ticks in turn (single ticks first), counted
            # per question (its boxes' names), until the question is taken; a
            # wrong one comes again
            frage = kaestchen[0].get_attribute("data-id")
            self.masken = getattr(self, "masken", {})
            folge = sorted(range(1, 2 ** len(kaestchen)), key=lambda m: (bin(m).count("1"), m))
            versuch = self.masken[frage] = self.masken.get(frage, -1) + 1
            maske = folge[versuch % len(folge)]
            for i in range(len(kaestchen)):
                box = self.alle("#flaeche .ankreuz")[i]
                if (box.get_attribute("aria-checked") == "true") != bool(maske & (1 << i)):
                    self.tun(lambda: self.klicken(box, tastatur))
            weiter = self.alle("#karten .weiter")[0]
            return self.tun(lambda: self.klicken(weiter, tastatur))
        kreuze = self.alle("#flaeche .kreuz")
        if kreuze:
            return self.paar_probieren(kreuze, tastatur)
        zeiger = self.alle("#flaeche .zeigerflaeche")
        if zeiger:
            return self.woerter_markieren(zeiger[0], tastatur)
        raise AssertionError("nichts zu tun: " + self.b.find_element(self.By.ID, "uebung").text)

    def karte_probieren(self, karte, tastatur):
        """Tries the card on field after field (a field the first pupil saw
        take a card of that text first: fields are named by place)."""
        kennung = karte.get_attribute("data-id")
        text = karte.text
        namen = [f.get_attribute("aria-label").split(",")[0] for f in self.alle("#felder .feld")]
        bekannt = self.gelernt.get(text)
        folge = sorted(range(len(namen)), key=lambda i: namen[i] != bekannt)
        for nummer in folge:
            feld = self.alle("#felder .feld")[nummer]
            if not feld.is_enabled():
                continue
            karte = self.b.find_element(self.By.CSS_SELECTOR, '#karten [data-id="%s"]' % kennung)
            richtig = self.text("stand-richtig")
            if tastatur:
                self.tun(lambda: (karte.send_keys(self.Keys.ENTER), feld.send_keys(self.Keys.ENTER)))
            else:
                def ziehen():
                    self.b.execute_script("arguments[0].scrollIntoView({block: 'center'})", feld)
                    self.AC(self.b).click_and_hold(karte).move_by_offset(3, 3).move_to_element(feld).release().perform()
                self.tun(ziehen)
            if self.fertig() or self.text("stand-richtig") != richtig:
                if text:
                    self.gelernt[text] = namen[nummer]
                return
        raise AssertionError("kein Feld nahm die Karte " + kennung)

    def paar_probieren(self, kreuze, tastatur):
        """Pairs the first element with one after the other (the partner the
        first pupil found first: elements are named by place)."""
        erstes = kreuze[0].get_attribute("data-id")
        name = kreuze[0].get_attribute("aria-label")
        namen = {k.get_attribute("data-id"): k.get_attribute("aria-label") for k in kreuze[1:]}
        andere = sorted(namen, key=lambda k: namen[k] != self.gelernt.get(name))
        for kennung in andere:
            richtig = self.text("stand-richtig")
            if not self.erstes_waehlen(erstes, tastatur, richtig):
                return
            b = self.b.find_element(self.By.CSS_SELECTOR, '#flaeche [data-id="%s"]' % kennung)
            self.tun(lambda: self.klicken(b, tastatur))
            if self.fertig() or self.text("stand-richtig") != richtig:
                self.gelernt[name] = namen[kennung]
                return
        raise AssertionError("kein Partner für " + erstes)

    def erstes_waehlen(self, erstes, tastatur, richtig):
        """Chooses the first element of a pair; False when that click was a
        try of its own that was taken (the view changed the figures)."""
        for _ in range(3):
            a = self.b.find_element(self.By.CSS_SELECTOR, '#flaeche [data-id="%s"]' % erstes)
            if a.get_attribute("aria-pressed") == "true":
                return True
            if not self.alle('#flaeche .kreuz[aria-pressed="true"]'):
                self.klicken(a, tastatur)         # chosen on the page only: no frame
                return True
            # after a wrong pair its second element stays chosen: a click on
            # another one is a try of its own, the teacher answers with a view
            self.tun(lambda: self.klicken(a, tastatur))
            if self.fertig() or self.text("stand-richtig") != richtig:
                return False
        raise AssertionError("Element %s lässt sich nicht wählen" % erstes)

    def woerter_markieren(self, flaeche, tastatur):
        if tastatur:
            self.tun(lambda: flaeche.send_keys(self.Keys.ENTER))
            flaeche = self.alle("#flaeche .zeigerflaeche")[0]
            for taste in (self.Keys.ARROW_UP, self.Keys.ARROW_UP, self.Keys.ARROW_LEFT):
                flaeche.send_keys(self.Keys.SHIFT, taste)
            self.tun(lambda: flaeche.send_keys(self.Keys.ENTER))
            weiter = self.alle("#karten .weiter")[0]
            weiter.send_keys(self.Keys.ENTER)
        else:
            for dx, dy in ((-120, -60), (60, 20)):
                f = self.alle("#flaeche .zeigerflaeche")[0]
                self.tun(lambda: self.AC(self.b).move_to_element_with_offset(f, dx, dy).click().perform())
            self.tun(lambda: self.klicken(self.alle("#karten .weiter")[0], False))
        self.warte.until(lambda d: self.fertig())


if __name__ == "__main__":
    sys.exit(main())
