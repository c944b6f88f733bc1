#!/usr/bin/python3
"""Size and start time of an exported web exercise in Debian's chromium.

Exports DOCUMENT with "kalumo-tool export-html" and opens the page RUNS
times, each in a fresh tab: the time from the start of the navigation to the
page's load event (parsing, the inlined script and the data), and the time
from "Übung starten" to the first view of the exercise (the pictures decoded,
the first picture drawn). Goals: under 2 MB, both together under 1 s.

Usage: webuebung_start.py KALUMO-TOOL DOCUMENT.kal [RUNS]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

STARTEN_JS = """
const fertig = arguments[0];
document.getElementById('name').value = 'Anna';
const t0 = performance.now();
document.getElementById('beitreten').click();
const warten = () => (globalThis.kalumoStand && !document.getElementById('uebung').hidden
  ? fertig(performance.now() - t0) : setTimeout(warten, 1));
warten();
"""


def main():
    tool, dokument = sys.argv[1], sys.argv[2]
    laeufe = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    with tempfile.TemporaryDirectory() as tmp:
        seite = os.path.join(tmp, "uebung.html")
        subprocess.run([tool, "export-html", dokument, seite], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        groesse = os.path.getsize(seite)
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = shutil.which("chromium")
        for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                  "--user-data-dir=" + os.path.join(tmp, "profil"), "--window-size=1280,1000"]:
            optionen.add_argument(a)
        browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=optionen)
        laden, starten = [], []
        try:
            for _ in range(laeufe):
                browser.get("about:blank")
                browser.get("file://" + seite)
                laden.append(browser.execute_script(
                    "const n = performance.getEntriesByType('navigation')[0]; return n.loadEventEnd - n.startTime"))
                starten.append(browser.execute_async_script(STARTEN_JS))
        finally:
            browser.quit()
    print("%s: %.0f KB; Laden %.0f ms (Median, max %.0f), Übung starten %.0f ms (Median, max %.0f), "
          "zusammen %.0f ms" % (os.path.basename(dokument), groesse / 1024, statistics.median(laden), max(laden),
                                statistics.median(starten), max(starten),
                                statistics.median(laden) + statistics.median(starten)))
    return 0 if groesse < 2 * 1024 * 1024 and statistics.median(laden) + statistics.median(starten) < 1000 else 1


if __name__ == "__main__":
    sys.exit(main())
