#!/usr/bin/python3
"""A pupil joins the teacher's exercise in Debian's chromium and solves a label
picture to its end with real input: typing to join, cards placed by keyboard
(pick up, choose a field, drop) and by mouse drag, a reload in the middle. The
page knows no solution, so it tries fields until the teacher's program takes
the card; the teacher's figures must be exactly what the page counted.

The page must pass axe-core (the version pinned in barrierefreiheit/
package-lock.json, installed with "npm ci" into AXE-FOLDER when it is not
there yet) with no violation of the WCAG 2.1 A and AA rules: on the join
page, during the run and on the result page.

Usage: browser_zuordnung.py KALUMO-TOOL DOCUMENT.kal AXE-FOLDER
Exit 77 (skipped) only when chromium, chromedriver or Selenium is missing.
With KALUMO_BROWSER_BILDER=<folder> it leaves screenshots of a phone-sized and
a tablet-sized window there."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

UEBERSPRUNGEN = 77
CODE = "K7M2XP"


def fehler(text):
    print("FEHLER: " + text, file=sys.stderr)
    return 1


def npm_pakete(ordner, sperre, probe):
    """The file probe (below ordner/node_modules), after "npm ci" from the
    package.json and package-lock.json in the folder sperre when it is not
    there yet."""
    datei = os.path.join(ordner, "node_modules", probe)
    if not os.path.exists(datei):
        os.makedirs(ordner, exist_ok=True)
        for name in ("package.json", "package-lock.json"):
            shutil.copy(os.path.join(sperre, name), ordner)
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--prefix", ordner], check=True,
                       stdout=subprocess.DEVNULL)
    return datei


def axe_quelle(ordner):
    """The text of axe.min.js, installed from the lock file when needed."""
    hier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "barrierefreiheit")
    with open(npm_pakete(ordner, hier, os.path.join("axe-core", "axe.min.js")), encoding="utf-8") as f:
        return f.read()


def selenium_fehlt():
    """Why the browser tests cannot run here (they are skipped), or None."""
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        return "chromium oder chromedriver fehlt: übersprungen"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium fehlt: übersprungen"
    return None


def chromium_starten(tmp, breite, hoehe, protokoll=False):
    """Debian's chromium, headless, under its chromedriver; protokoll: the
    console messages are kept (get_log("browser"))."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    optionen = webdriver.ChromeOptions()
    optionen.binary_location = shutil.which("chromium")
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
              "--disable-component-update", "--no-first-run", "--disable-dev-shm-usage",
              "--user-data-dir=" + os.path.join(tmp, "profil"), "--window-size=%d,%d" % (breite, hoehe)]:
        optionen.add_argument(a)
    if protokoll:
        optionen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=optionen)


def lehrer_starten(tool, dokument, kom, einstellungen, teilnehmer):
    """kalumo-tool netz-lehrer serving the page; the process and its port
    (None when it names none)."""
    os.makedirs(kom, exist_ok=True)
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    lehrer = subprocess.Popen(
        [tool, "netz-lehrer", dokument, "--folder", kom, "--channel", "BROWSER", "--settings", einstellungen,
         "--participants", str(teilnehmer), "--seconds", "240", "--browser", "0", "--code", CODE],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=umgebung)
    ende = time.time() + 60
    while time.time() < ende:
        zeile = lehrer.stderr.readline()
        if not zeile:
            break
        m = re.search(r"Port (\d+) Beitrittscode (\w+)", zeile)
        if m:
            return lehrer, int(m.group(1))
    lehrer.kill()
    return lehrer, None


def axe_pruefen(browser, axe, wo):
    """axe-core on the page as it is: no violation of WCAG 2.1 A and AA."""
    browser.execute_script(axe)
    verstoesse = browser.execute_async_script(
        "const fertig = arguments[0];"
        "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
        ".then(r => fertig(r.violations.map(v => v.id + ' (' + v.nodes.length + '): ' + v.help + ' '"
        " + v.nodes.map(n => n.target.join(' ')).join(', '))))"
        ".catch(e => fertig(['axe: ' + e]));")
    if verstoesse:
        raise AssertionError("axe-core auf %s:\n%s" % (wo, "\n".join(verstoesse)))


def main():
    tool, dokument, axe_ordner = sys.argv[1], sys.argv[2], sys.argv[3]
    grund = selenium_fehlt()
    if grund:
        print(grund)
        return UEBERSPRUNGEN
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support import expected_conditions as EC
    from selenium.webdriver.support.ui import WebDriverWait

    bilder = os.environ.get("KALUMO_BROWSER_BILDER")
    axe = axe_quelle(axe_ordner)
    with tempfile.TemporaryDirectory() as tmp:
        # free assignment, any number of attempts, labels shown when right
        lehrer, port = lehrer_starten(tool, dokument, os.path.join(tmp, "kom"), "1,0,0,0,1,1,0,0,180,0", 1)
        if port is None:
            return fehler("netz-lehrer nennt keinen Port")
        browser = chromium_starten(tmp, 412, 915)
        warte = WebDriverWait(browser, 20)
        try:
            ergebnis = loesen(browser, warte, port, bilder, axe, By, Keys, ActionChains, EC)
        except Exception:
            # what the page showed when it went wrong
            print(browser.find_element(By.TAG_NAME, "body").text, file=sys.stderr)
            if bilder:
                browser.save_screenshot(os.path.join(bilder, "fehler.png"))
            raise
        finally:
            browser.quit()

        try:
            ausgabe, rest = lehrer.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            lehrer.kill()
            return fehler("netz-lehrer endet nicht")
        if lehrer.returncode != 0:
            return fehler("netz-lehrer: " + rest)
        bericht = json.loads(ausgabe)["browser"]
        schueler = bericht["pupils"]
        if len(schueler) != 1:
            return fehler("erwartet ein Schüler, da sind %d" % len(schueler))
        lauf = schueler[0]["run"]
        if not schueler[0]["finished"] or lauf["EndeGrund"] != 1:
            return fehler("der Lauf ist nicht zu Ende: %r" % schueler[0])
        if lauf["Richtig"] != ergebnis["karten"] or lauf["Falsch"] != ergebnis["falsch"]:
            return fehler("Lehrer zählt %s richtig / %s falsch, die Seite %d / %d"
                          % (lauf["Richtig"], lauf["Falsch"], ergebnis["karten"], ergebnis["falsch"]))
        if str(schueler[0]["grade"]) != ergebnis["note"].split(" ")[0]:
            return fehler("Note beim Lehrer %s, auf der Seite %s" % (schueler[0]["grade"], ergebnis["note"]))
        if ergebnis["richtig"] != lauf["RichtigText"] or ergebnis["fehl"] != lauf["FalschText"]:
            return fehler("Ergebnisseite %r, Lehrer %r" % (ergebnis, lauf))
        if bericht["ignored"]["count"] != 0:
            return fehler("abgewiesene Nachrichten: %r" % bericht["ignored"])
        print("gelöst: %d Karten, %d Fehlversuche, Note %s"
              % (ergebnis["karten"], ergebnis["falsch"], ergebnis["note"]))
        return 0


def loesen(browser, warte, port, bilder, axe, By, Keys, ActionChains, EC):
    def pruefen(wo):
        axe_pruefen(browser, axe, wo)

    def bild(name):
        if bilder:
            os.makedirs(bilder, exist_ok=True)
            browser.save_screenshot(os.path.join(bilder, name + ".png"))

    def sichtbar(css):
        return warte.until(EC.visibility_of_element_located((By.CSS_SELECTOR, css)))

    browser.get("http://127.0.0.1:%d/" % port)
    bild("telefon-anmeldung")
    pruefen("der Anmeldeseite")
    sichtbar("#name").send_keys("Anna")
    browser.find_element(By.ID, "code").send_keys(CODE.lower())
    browser.find_element(By.ID, "code").send_keys(Keys.ENTER)
    sichtbar(".karte")
    bild("telefon-uebung")
    pruefen("der Übung")

    stand = {"karten": 0, "falsch": 0}

    def ablegen(karte, feld, mit_tastatur):
        alt = browser.find_element(By.CSS_SELECTOR, ".karte")
        if mit_tastatur:
            karte.send_keys(Keys.ENTER)          # pick up
            feld.send_keys(Keys.ENTER)           # drop on the field with the focus
        else:
            browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", feld)
            ActionChains(browser).click_and_hold(karte).move_by_offset(3, 3) \
                .move_to_element(feld).release().perform()
        # every answer comes back as a new view: the old cards are replaced,
        # or the result is shown
        veraltet = EC.staleness_of(alt)
        warte.until(lambda d: veraltet(d) or d.find_element(By.ID, "ergebnis").is_displayed())
        return browser.find_element(By.ID, "meldung").get_attribute("class")

    def eine_karte(mit_tastatur):
        karte = browser.find_element(By.CSS_SELECTOR, ".karte")
        text = karte.text
        for nummer in range(len(browser.find_elements(By.CSS_SELECTOR, ".feld"))):
            felder = browser.find_elements(By.CSS_SELECTOR, ".feld")
            feld = felder[nummer]
            if not feld.is_enabled():
                continue
            karte = next(k for k in browser.find_elements(By.CSS_SELECTOR, ".karte") if k.text == text)
            # the feedback text is set a moment after the view
            klasse = ablegen(karte, feld, mit_tastatur)
            time.sleep(0.08)
            klasse = browser.find_element(By.ID, "meldung").get_attribute("class")
            # the last right card ends the run: the result comes instead of feedback
            if "richtig" in klasse.split() or browser.find_element(By.ID, "ergebnis").is_displayed():
                stand["karten"] += 1
                return
            stand["falsch"] += 1
        raise AssertionError("kein Feld nahm die Karte " + text)

    # three cards by keyboard in the phone-sized window
    for _ in range(3):
        eine_karte(True)
    von = browser.find_element(By.ID, "stand-von").text

    # a reload in the middle: the same run with its figures
    browser.refresh()
    sichtbar(".karte")
    if browser.find_element(By.ID, "stand-richtig").text != "3":
        raise AssertionError("nach dem Neuladen: richtig " + browser.find_element(By.ID, "stand-richtig").text)
    browser.set_window_size(1280, 800)
    time.sleep(0.3)
    bild("tablett-uebung")

    # the rest by mouse in a window as large as a board
    browser.set_window_size(1600, 1300)
    while browser.find_elements(By.CSS_SELECTOR, "#uebung:not([hidden]) .karte"):
        eine_karte(False)
    sichtbar("#ergebnis")
    bild("tafel-ergebnis")
    pruefen("der Ergebnisseite")
    browser.set_window_size(412, 915)
    time.sleep(0.3)
    bild("telefon-ergebnis")
    if str(stand["karten"]) != von:
        raise AssertionError("gelöst %d, Abfragen %s" % (stand["karten"], von))
    stand["note"] = browser.find_element(By.ID, "erg-note").text
    stand["richtig"] = browser.find_element(By.ID, "erg-richtig").text
    stand["fehl"] = browser.find_element(By.ID, "erg-falsch").text
    return stand


if __name__ == "__main__":
    sys.exit(main())
