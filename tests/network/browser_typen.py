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
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_zuordnung import axe_quelle, fehler  # noqa: E402

UEBERSPRUNGEN = 77
CODE = "K7M2XP"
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
    chromium = shutil.which("chromium")
    treiber = shutil.which("chromedriver")
    if not chromium or not treiber:
        print("chromium oder chromedriver fehlt: übersprungen")
        return UEBERSPRUNGEN
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("python3-selenium fehlt: übersprungen")
        return UEBERSPRUNGEN

    bilder = os.environ.get("KALUMO_BROWSER_BILDER")
    if bilder:
        os.makedirs(bilder, exist_ok=True)
    axe = axe_quelle(axe_ordner)
    with tempfile.TemporaryDirectory() as tmp:
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = chromium
        for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--no-first-run", "--disable-dev-shm-usage",
                  "--user-data-dir=" + os.path.join(tmp, "profil"), "--window-size=%d,%d" % TABLETT]:
            optionen.add_argument(a)
        browser = webdriver.Chrome(service=Service(treiber), options=optionen)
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
            if bilder:
                browser.save_screenshot(os.path.join(bilder, "fehler.png"))
            raise
        finally:
            browser.quit()
    return 0


def ein_fall(seite, tool, dokument, einstellungen, name, kom, anmeldung_pruefen):
    os.mkdir(kom)
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    lehrer = subprocess.Popen(
        [tool, "netz-lehrer", dokument, "--folder", kom, "--channel", "BROWSER", "--settings", einstellungen,
         "--participants", "2", "--seconds", "240", "--browser", "0", "--code", CODE],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=umgebung)
    port = None
    ende = time.time() + 60
    while time.time() < ende and port is None:
        zeile = lehrer.stderr.readline()
        if not zeile:
            break
        m = re.search(r"Port (\d+) Beitrittscode (\w+)", zeile)
        if m:
            port = int(m.group(1))
    if port is None:
        lehrer.kill()
        return "netz-lehrer nennt keinen Port"
    try:
        ergebnisse = {}
        for schueler, tastatur in (("Maus", False), ("Tasten", True)):
            seite.groesse(TELEFON if tastatur else TABLETT)
            seite.anmelden(port, schueler, anmeldung_pruefen and tastatur)
            ergebnisse[schueler] = seite.loesen(name, tastatur)
    except Exception:
        lehrer.kill()
        print("netz-lehrer (%s): %s" % (lehrer.wait(), lehrer.stderr.read()[-3000:]), file=sys.stderr)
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
    return None


class Seite:
    def __init__(self, browser, axe, bilder):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support import expected_conditions as EC
        from selenium.webdriver.support.ui import WebDriverWait
        self.b = browser
        self.axe = axe
        self.bilder = bilder
        self.By, self.Keys, self.EC, self.AC = By, Keys, EC, ActionChains
        self.warte = WebDriverWait(browser, 20, poll_frequency=0.02)

    def groesse(self, g):
        self.b.set_window_size(*g)

    def bild(self, name):
        if self.bilder:
            self.b.save_screenshot(os.path.join(self.bilder, name + ".png"))

    def pruefen(self, wo):
        self.b.execute_script(self.axe)
        verstoesse = self.b.execute_async_script(
            "const fertig = arguments[0];"
            "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
            ".then(r => fertig(r.violations.map(v => v.id + ' (' + v.nodes.length + '): ' + v.help + ' '"
            " + v.nodes.map(n => n.target.join(' ')).join(', '))))"
            ".catch(e => fertig(['axe: ' + e]));")
        if verstoesse:
            raise AssertionError("axe-core auf %s:\n%s" % (wo, "\n".join(verstoesse)))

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
        """Does one thing the page answers with a new view, and waits for it."""
        alt = self.alle("#karten > *, #flaeche > *, #felder > *")
        handlung()
        if alt:
            veraltet = self.EC.staleness_of(alt[0])
            self.warte.until(lambda d: veraltet(d) or self.fertig())

    def klicken(self, element, tastatur):
        if tastatur:
            element.send_keys(self.Keys.ENTER)
        else:
            self.b.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
            self.AC(self.b).move_to_element(element).click().perform()

    def loesen(self, name, tastatur):
        runde = 0
        bild_gemacht = False
        while not self.fertig():
            runde += 1
            if runde > 400:
                raise AssertionError("%s: kein Ende nach 400 Schritten" % name)
            if runde == 3 and not bild_gemacht:
                bild_gemacht = True
                self.bild(("telefon-" if tastatur else "tablett-") + name)
                if tastatur:
                    self.pruefen("der Übung " + name)
            self.schritt(tastatur)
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
            # every combination of ticks in turn, until the question is taken
            self.versuch = getattr(self, "versuch", 0) % (2 ** len(kaestchen) - 1) + 1
            for i in range(len(kaestchen)):
                soll = bool(self.versuch & (1 << i))
                box = self.alle("#flaeche .ankreuz")[i]
                if (box.get_attribute("aria-checked") == "true") != soll:
                    self.tun(lambda: self.klicken(box, tastatur))
            weiter = self.alle("#karten .weiter")[0]
            self.tun(lambda: self.klicken(weiter, tastatur))
            if self.fertig() or self.text("stand-richtig") != richtig:
                self.versuch = 0
            return None
        kreuze = self.alle("#flaeche .kreuz")
        if kreuze:
            return self.paar_probieren(kreuze, tastatur)
        zeiger = self.alle("#flaeche .zeigerflaeche")
        if zeiger:
            return self.woerter_markieren(zeiger[0], tastatur)
        raise AssertionError("nichts zu tun: " + self.b.find_element(self.By.ID, "uebung").text)

    def karte_probieren(self, karte, tastatur):
        kennung = karte.get_attribute("data-id")
        felder = len(self.alle("#felder .feld"))
        for nummer in range(felder):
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
                return
        raise AssertionError("kein Feld nahm die Karte " + kennung)

    def paar_probieren(self, kreuze, tastatur):
        erstes = kreuze[0].get_attribute("data-id")
        andere = [k.get_attribute("data-id") for k in kreuze[1:]]
        for kennung in andere:
            richtig = self.text("stand-richtig")
            a = self.b.find_element(self.By.CSS_SELECTOR, '#flaeche [data-id="%s"]' % erstes)
            if a.get_attribute("aria-pressed") != "true":
                self.klicken(a, tastatur)             # chosen on the page only: no frame
            b = self.b.find_element(self.By.CSS_SELECTOR, '#flaeche [data-id="%s"]' % kennung)
            self.tun(lambda: self.klicken(b, tastatur))
            if self.fertig() or self.text("stand-richtig") != richtig:
                return
        raise AssertionError("kein Partner für " + erstes)

    def woerter_markieren(self, flaeche, tastatur):
        if tastatur:
            flaeche.send_keys(self.Keys.ENTER)
            self.tun(lambda: None)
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
