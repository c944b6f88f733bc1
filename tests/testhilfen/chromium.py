"""Debian's chromium for the tests of the pupils' page and the exported web
exercise: the check that chromium, chromedriver and Selenium are there, the
browser with the options every test uses, npm packages from a test's lock
file, and the axe-core check."""

import os
import shutil
import subprocess

UEBERSPRUNGEN = 77
WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']


def fehlt():
    """Why the browser tests cannot run (German, for the skip line), or None."""
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        return "chromium oder chromedriver fehlt: übersprungen"
    try:
        import selenium.webdriver  # noqa: F401
    except ImportError:
        return "python3-selenium fehlt: übersprungen"
    return None


def starten(profil, groesse, protokoll=False):
    """A headless chromium with its profile in PROFIL and a window of GROESSE
    ("412,915"); protokoll: the console messages are kept."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    optionen = webdriver.ChromeOptions()
    optionen.binary_location = shutil.which("chromium")
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
              "--disable-component-update", "--no-first-run", "--disable-dev-shm-usage",
              "--user-data-dir=" + profil, "--window-size=" + groesse]:
        optionen.add_argument(a)
    if protokoll:
        optionen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=optionen)


def npm_pakete(lockordner, ziel, probe):
    """node_modules in ZIEL, installed with "npm ci" from the package.json and
    package-lock.json in LOCKORDNER unless the file PROBE (below
    node_modules) is there already."""
    module = os.path.join(ziel, "node_modules")
    if not os.path.exists(os.path.join(module, probe)):
        os.makedirs(ziel, exist_ok=True)
        for name in ("package.json", "package-lock.json"):
            shutil.copy(os.path.join(lockordner, name), ziel)
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--prefix", ziel], check=True,
                       stdout=subprocess.DEVNULL)
    return module


def axe_verstoesse(browser, axe):
    """The violations of the WCAG 2.1 A and AA rules axe-core finds on the
    page, one line each."""
    browser.execute_script(axe)
    return browser.execute_async_script(
        "const [regeln, fertig] = arguments;"
        "axe.run(document, {runOnly: {type: 'tag', values: regeln}})"
        ".then(r => fertig(r.violations.map(v => v.id + ' (' + v.nodes.length + '): ' + v.help + ' '"
        " + v.nodes.map(n => n.target.join(' ')).join(', '))))"
        ".catch(e => fertig(['axe: ' + e]));", WCAG)
