#!/usr/bin/python3
"""The exported web exercise in Debian's chromium, in one browser session:

1. The same runs through "kalumo-tool exercise" and through the exported page
   agree on right, wrong, open positions, quota, performance and grade (a
   table of cases for every document type the page takes: settings,
   grading scales, wrong answers, alternatives, case and umlauts, time-outs).
   A case is a way of answering, not a fixed script: "take the card on show
   with the lowest object number; answer it wrong first, then right". The
   tool gets it one action at a time ("exercise --interactive"), each chosen
   from its own state, the page plays it on what it shows, so the shuffles
   of the two may differ.
2. The SCORM package inside a stand-in learning platform: a page whose window
   offers the SCORM 1.2 API of scorm-again (the run-time platforms embed; it
   refuses names and values SCORM 1.2 does not know) and records every call.
   A passed run (the package in a frame of the platform) and a failed one (in
   a window the platform opened) make the calls in order with the right
   values and no error; the package's page without the platform works too.
3. Nothing is loaded from anywhere (no request leaves the page, no violation
   of its content security policy), and axe-core finds no violation of the
   WCAG 2.1 A and AA rules on the start, exercise and result pages.

Usage: webuebung_browser.py KALUMO-TOOL DOCUMENT.kal NPM-FOLDER
scorm-again and axe-core come from lernplattform/package-lock.json ("npm ci"
into NPM-FOLDER when they are not there yet). Exit 77 (skipped) only when
chromium, chromedriver or Selenium is missing."""

import base64
import concurrent.futures
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import struct
import threading
import zipfile
import zlib

# chromium and axe-core as the tests of the pupils' page start them
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "network"))
import browser_zuordnung as seitentest  # noqa: E402

UEBERSPRUNGEN = seitentest.UEBERSPRUNGEN
AUSSTEHEND = -5

# name, settings S1..S10, extra tool options, steps, [document]: None the
# label picture given, a name of DOKUMENTE an example beside it, "doppelt"
# the label picture with the captions of DOPPELT. Steps: ("richtig",
# "falsch", "falsch_zuerst", n or None) drop cards, ("tippen", how) types
# into every field (eingabetext), ("pruefen", None) clicks the check
# button, ("warten", ms) lets time pass.
FAELLE = [
    ("frei, alles richtig", "1,0,0,0,1,1,0,0,180,0", [], [("richtig", None)]),
    ("frei, Fehlversuche", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)]),
    ("frei, rotes Kreuz schließt", "1,0,0,1,1,1,0,0,180,0", [], [("falsch_zuerst", None)]),
    ("frei, Haken, Rückmeldung erst am Ende, alphabetisch", "1,1,1,0,0,1,0,0,180,0", [],
     [("falsch_zuerst", None)]),
    ("einzeln, Fehlversuche", "1,0,0,0,1,1,1,0,180,0", [], [("falsch_zuerst", None)]),
    ("einzeln, keine Rückmeldung", "1,0,2,2,1,1,1,0,180,0", [], [("falsch_zuerst", None)]),
    ("Punkteskala 0 bis 15", "1,0,0,0,1,1,0,0,180,0", ["--scale", "2"], [("falsch_zuerst", None)]),
    ("eigene Notengrenzen", "1,0,0,0,1,1,1,0,180,0", ["--note", "0.9,0.8,0.6,0.5,0.3"],
     [("falsch_zuerst", None)]),
    ("Zeitlimit läuft ab", "1,0,0,0,1,1,0,1,30,0", [],
     [("richtig", 2), ("falsch", 1), ("warten", 31000)]),
    # the same picture with the captions of DOPPELT: one word twice, once in
    # lower case, one broken by a hyphen at the end of a line
    ("doppelte Begriffe, frei", "1,0,0,1,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "doppelt"),
    ("doppelte Begriffe, einzeln", "1,0,0,0,1,1,1,0,180,0", [], [("falsch_zuerst", None)], "doppelt"),
    # two labels as pictures: their image cards come along in the page
    ("Bildkarten, frei", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "bilder"),
    ("Bildkarten, einzeln", "1,0,0,1,1,1,1,0,180,0", [], [("falsch_zuerst", None)], "bilder"),
    # the single query of positions: one wrong card per position, then the
    # right one (the positions in the run's order)
    ("einzelne Positionen, Fehlversuche", "1,0,0,0,1,1,2,0,180,0", [], [("falsch_zuerst", None)]),
    ("einzelne Positionen, Lückentext mit Falschwörtern, rotes Kreuz", "1,0,1,1,1,1,2,0,180,0", [],
     [("falsch_zuerst", None)], "wald"),
    ("einzelne Positionen, Kreuzworträtsel, Rückmeldung erst am Ende", "1,1,0,0,1,1,2,0,180,0", [],
     [("falsch_zuerst", None)], "kreuzwort"),
    # cloze texts and crosswords: the same cards onto fields; wrong words
    # among the cards, letters that stand in the grid more than once
    ("Lückentext mit Falschwörtern, frei", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "wald"),
    ("Lückentext, einzeln, Haken", "1,0,1,1,1,1,1,0,180,0", [], [("falsch_zuerst", None)], "rhein"),
    ("C-Test, frei, Rückmeldung erst am Ende", "1,1,0,0,0,1,0,0,180,0", [], [("falsch_zuerst", None)], "ctest"),
    ("Kreuzworträtsel, frei, rotes Kreuz schließt", "1,0,0,1,1,1,0,0,180,0", [], [("falsch_zuerst", None)],
     "kreuzwort"),
    # text input: right, blanks around, an alternative or lower case, empty,
    # a letter too many, upper case without umlauts (eingabetext)
    ("Texteingabe Lückentext, Alternativen", "1,0,0,0,1,1,3,0,180,0", [], [("tippen", "gemischt"), ("pruefen", None)],
     "wald"),
    ("Texteingabe C-Test, Zeichenzahl vorgegeben", "1,1,0,0,1,1,3,0,180,1", [],
     [("tippen", "gemischt"), ("pruefen", None)], "ctest"),
    ("Texteingabe Kreuzworträtsel", "1,0,0,0,1,1,3,0,180,0", ["--scale", "2"],
     [("tippen", "gemischt"), ("pruefen", None)], "kreuzwort"),
    ("Texteingabe Beschriftung, Zeitlimit läuft ab", "1,0,0,0,1,1,3,1,30,0", [],
     [("tippen", "gemischt"), ("warten", 31000)]),
    # single questions: one wrong answer per question, then the right one;
    # closed by a wrong answer; in order; a time-out
    ("Einzelfragen, Fehlversuche", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "fragen"),
    ("Einzelfragen, Haken, rotes Kreuz schließt", "1,0,1,1,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "fragen"),
    ("Einzelfragen, Rückmeldung erst am Ende, geordnet", "1,1,0,0,0,0,0,0,180,0", ["--scale", "3"],
     [("richtig", 2), ("falsch", None)], "fragen"),
    ("Einzelfragen, Zeitlimit läuft ab", "1,0,0,0,1,1,0,1,30,0", [], [("richtig", 1), ("warten", 31000)], "fragen"),
    # multiple choice: every box ticked once per question, then the right
    # ones; only the first right box (a share when the answer closes the
    # question); feedback at the end; a time-out
    ("Multiple Choice, Fehlversuche", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "mc"),
    ("Multiple Choice, rotes Kreuz schließt, Teilpunkte", "1,0,0,1,1,1,0,0,180,0", [], [("teilweise", None)], "mc"),
    ("Multiple Choice, Rückmeldung erst am Ende", "1,1,0,0,1,1,0,0,180,0", ["--scale", "4"],
     [("falsch_zuerst", None)], "mc"),
    ("Multiple Choice, Zeitlimit läuft ab", "1,0,0,0,1,1,0,1,30,0", [], [("richtig", 1), ("warten", 31000)], "mc"),
    # cluster: each card into a wrong basket first, then into its own
    ("Cluster, Fehlversuche", "1,0,0,0,1,1,0,0,180,0", [], [("falsch_zuerst", None)], "cluster"),
    ("Cluster, einzeln, rotes Kreuz", "1,0,0,1,1,1,1,0,180,0", [], [("falsch_zuerst", None)], "cluster"),
    ("Cluster, Rückmeldung erst am Ende, keine Rückmeldung", "1,1,2,2,0,1,0,0,180,0", [],
     [("falsch_zuerst", None)], "cluster"),
    # find words: right and wrong words marked, one marked and unmarked
    # again, then the check; a time-out before it judges nothing
    ("Wörter finden, gemischt", "1,0,0,0,1,1,0,0,180,0", [], [("markieren", "gemischt"), ("pruefen", None)],
     "finden"),
    ("Wörter finden, alle richtigen", "1,0,0,0,1,1,0,0,180,0", ["--scale", "2"],
     [("markieren", "richtig"), ("pruefen", None)], "finden"),
    ("Wörter finden, Zeitlimit läuft ab", "1,0,0,0,1,1,0,1,30,0", [], [("markieren", "gemischt"), ("warten", 31000)],
     "finden"),
    ("Texteingabe Beschriftung, alles richtig", "1,0,0,0,1,1,3,0,180,0", [], [("tippen", "richtig"), ("pruefen", None)],
     "doppelt"),
]
DOPPELT = ["Blatt", "Blatt", "blatt", "Stän-\r\ngel", "Wurzel"]
# examples beside the label picture
DOKUMENTE = {"wald": "Lückentext Wald mit Falschwörtern.kal", "rhein": "Lückentext Rhein.kal",
             "ctest": "C-Test Jahreszeiten.kal", "kreuzwort": "Kreuzworträtsel.kal",
             "fragen": "Einzelfragen Hauptstädte.kal", "mc": "Multiple Choice Formen und Tiere.kal",
             "finden": "Wörter finden Namenwörter.kal", "cluster": "Cluster Tiere.kal"}


def eingabetext(art, i, feld):
    """What a case types into the i-th field (by object number)."""
    schluessel, alternativen = feld["schluessel"], feld["alternativen"]
    if art == "richtig":
        return schluessel
    ohne_umlaute = schluessel.replace("ä", "ae").replace("ö", "oe").replace("ü", "ue").replace("ß", "ss").upper()
    return [schluessel, "  %s \r\n" % schluessel, alternativen[-1] if alternativen else schluessel.lower(), "",
            schluessel + "x", ohne_umlaute][i % 6]


def png(breite, hoehe, farbe):
    """A PNG of one colour, base64."""
    zeile = b"\x00" + bytes(farbe) * breite
    def stueck(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten))
    roh = b"\x89PNG\r\n\x1a\n" + stueck(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 2, 0, 0, 0)) \
        + stueck(b"IDAT", zlib.compress(zeile * hoehe)) + stueck(b"IEND", b"")
    return base64.b64encode(roh).decode()


def doppelt_schreiben(tool, dokument, ziel, umgebung, bilder=False):
    """DOCUMENT with the captions of DOPPELT, through dump and create; with
    bilder, two of its labels become pictures (image cards with a key)."""
    aus = subprocess.run([tool, "dump", dokument, "--images"], capture_output=True, text=True, check=True,
                         env=umgebung)
    d = json.loads(aus.stdout)
    beschriftungen = [o for o in d["objects"] if o["Typ"] == 0]
    if bilder:
        for o, farbe in zip(beschriftungen[1::2], ((200, 40, 40), (40, 120, 200))):
            o.update(Typ=6, BildKenn=o["Cap"], Bild={"png": png(60, 40, farbe)})
    else:
        for o, text in zip(beschriftungen, DOPPELT):
            o["Cap"] = text
    quelle = ziel + ".json"
    with open(quelle, "w", encoding="utf-8") as f:
        json.dump(d, f)
    subprocess.run([tool, "create", ziel, quelle], check=True, env=umgebung, stdout=subprocess.DEVNULL)


def fehler(text):
    print("FEHLER: " + text, file=sys.stderr)
    return 1


def npm_ordner(ordner):
    """node_modules with scorm-again and axe-core, from lernplattform/'s lock
    file ("npm ci" when scorm-again is not there yet)."""
    sperre = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lernplattform")
    seitentest.npm_pakete(ordner, sperre, os.path.join("scorm-again", "dist", "scorm12.min.js"))
    return os.path.join(ordner, "node_modules")


def aktion_waehlen(art, gedaechtnis, karten, offen, schluessel):
    """The next drop (card, field) of a way of answering, from what is on
    show: the card with the lowest number that the way has something to do
    with (a card without a field, a wrong word, is tried once); None when it
    has nothing to do."""
    def passend(k):
        return [z for z in sorted(offen) if schluessel[z] == schluessel[k]]
    if art == "richtig":
        karten = [k for k in karten if passend(k)]
    elif art == "falsch_zuerst":
        karten = [k for k in karten if passend(k) or k not in gedaechtnis]
    if not karten or not offen:
        return None
    karte = min(karten)
    richtige = passend(karte)
    falsche = [z for z in sorted(offen) if schluessel[z] != schluessel[karte]]
    if art == "richtig":
        ziel = richtige[0] if richtige else None
    elif art == "falsch":
        ziel = falsche[0] if falsche else None
    else:  # falsch_zuerst: one wrong answer per card, then the right one
        if karte not in gedaechtnis and falsche:
            gedaechtnis.add(karte)
            ziel = falsche[0]
        else:
            ziel = richtige[0] if richtige else (falsche[0] if falsche else None)
    return None if ziel is None else (karte, ziel)


def antwort_waehlen(art, gedaechtnis, karten, offen, schluessel):
    """One field asked at a time (single questions, the single query of
    positions): the card (card, field) of a way of answering, offen being
    the field asked; one wrong answer per field, then the right one."""
    if not karten or not offen:
        return None
    ziel = offen[0]
    richtige = [k for k in karten if schluessel[k] == schluessel[ziel]]
    falsche = [k for k in karten if schluessel[k] != schluessel[ziel]]
    if art == "richtig":
        wahl = richtige
    elif art == "falsch":
        wahl = falsche
    elif ziel not in gedaechtnis and falsche:
        gedaechtnis.add(ziel)
        wahl = falsche
    else:
        wahl = richtige or falsche
    return (min(wahl), ziel) if wahl else None


def haken_waehlen(art, gedaechtnis, ziel, kaesten):
    """Multiple choice: the boxes (object numbers) a way of answering ticks
    on the question of field ziel; "falsch_zuerst" ticks every box once."""
    richtige = [k["nr"] for k in kaesten if k["richtig"]]
    if art == "teilweise":
        return richtige[:1]
    if art == "falsch_zuerst" and ziel not in gedaechtnis:
        gedaechtnis.add(ziel)
        return [k["nr"] for k in kaesten]
    return richtige


def schritte_abspielen(fall_schritte, zustand, ablegen, warten, tippen=None, pruefen=None, ankreuzen=None,
                       markieren=None):
    """Plays the steps: zustand() gives (ended, cards, open fields),
    ablegen(card, field), warten(ms), tippen(field, text), ankreuzen(box),
    markieren(spot) and pruefen() act; zustand.felder are the input fields
    of the page's data, zustand.kaesten its tick boxes, zustand.stellen its
    spots of find words, zustand.frage_von the question of each field.
    ("markieren", "gemischt") marks every wrong word and of the right ones
    the first of three, the second twice (marked, unmarked), the third not."""
    gedaechtnis = set()

    def korb_zug(art, karten, offen):
        # cluster: the card with the lowest number into the first basket
        # that holds its text (wrong: the first that does not)
        if not karten:
            return False
        karte = min(karten)
        text = zustand.schluessel[karte]
        richtige = [i + 1 for i, k in enumerate(zustand.koerbe) if any(c["schluessel"] == text for c in k["zellen"])]
        falsche = [i + 1 for i in range(len(zustand.koerbe)) if i + 1 not in richtige]
        if falsche and (art == "falsch" or (art == "falsch_zuerst" and karte not in gedaechtnis)):
            gedaechtnis.add(karte)
            ablegen(karte, -falsche[0])
        else:
            ablegen(karte, -(richtige or falsche)[0])
        return True

    def haken_zug(art, karten, offen):
        if not offen:
            return False
        frage = zustand.frage_von[offen[0]]
        kaesten = sorted((k for k in zustand.kaesten if k["frage"] == frage), key=lambda k: k["nr"])
        for nr in haken_waehlen(art, gedaechtnis, offen[0], kaesten):
            ankreuzen(nr)
        pruefen()
        return True

    def karten_zug(art, karten, offen):
        waehlen = antwort_waehlen if zustand.einzelziel else aktion_waehlen
        wahl = waehlen(art, gedaechtnis, karten, offen, zustand.schluessel)
        if wahl is not None:
            ablegen(*wahl)
        return wahl is not None

    for art, anzahl in fall_schritte:
        if art == "warten":
            warten(anzahl)
            continue
        if art == "tippen":
            for i, feld in enumerate(sorted(zustand.felder, key=lambda f: f["nr"])):
                text = eingabetext(anzahl, i, feld)
                if text:
                    tippen(feld["nr"], text)
            continue
        if art == "pruefen":
            pruefen()
            continue
        if art == "markieren":
            for i, stelle in enumerate(sorted((x for x in zustand.stellen if x["typ"] != 0), key=lambda x: x["nr"])):
                richtig = stelle["typ"] == 70
                mal = (1 if anzahl == "richtig" else [1, 2, 0][i % 3]) if richtig else (0 if anzahl == "richtig" else 1)
                for _ in range(mal):
                    markieren(stelle)
            continue
        # one action after the other from what is on show, anzahl times or
        # until there is nothing to do
        zug = korb_zug if zustand.koerbe else haken_zug if zustand.kaesten else karten_zug
        n = 0
        while anzahl is None or n < anzahl:
            ende, karten, offen = zustand()
            if ende:
                return
            if not zug(art, karten, offen):
                break
            n += 1


def zustand_setzen(zustand, daten):
    """What the ways of answering take from the page's data; True for a
    kind that asks one question at a time."""
    zustand.schluessel = {o["nr"]: o["schluessel"] for o in daten["objekte"]}
    zustand.felder = daten["eingabefelder"]
    zustand.kaesten = daten["kaesten"]
    zustand.stellen = daten["stellen"]
    zustand.koerbe = daten["koerbe"]
    zustand.frage_von = {o["nr"]: o.get("frage") for o in daten["objekte"]}
    zustand.fragen = daten["art"] in ("fragen", "ankreuzen")
    # one field asked at a time: questions, the single query of positions
    zustand.einzelziel = zustand.fragen or daten["einstellungen"]["AbfrageModus"] == 2
    return zustand.fragen


def werkzeuglauf(tool, dokument, einstellungen, optionen, schritte, daten):
    """The case through "kalumo-tool exercise --interactive": one action
    at a time, each chosen from the state the tool reports after the last."""
    prozess = subprocess.Popen([tool, "exercise", dokument, "--settings", einstellungen, "--seed", "7",
                                "--interactive"] + optionen, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    letzte = [json.loads(prozess.stdout.readline())]
    aktionen = []

    def tun(aktion):
        aktionen.append(aktion)
        prozess.stdin.write(json.dumps(aktion) + "\n")
        prozess.stdin.flush()
        letzte[0] = json.loads(prozess.stdout.readline())

    def zustand():
        j = letzte[0]
        ende = j["run"]["EndeGrund"] != 0
        karten = [e["object"] for e in j["end"]["elements"] if e["kind"] == "card" and e["visible"]]
        offen = [o["index"] for o in j["end"]["objects"] if o["Abgedeckt"] == AUSSTEHEND]
        if zustand.einzelziel:   # the field of the question on show, the position asked
            offen = [j["end"]["queries"][j["run"]["AktAbfrage"]][1]]
        return ende, karten, offen
    fragen = zustand_setzen(zustand, daten)

    try:
        schritte_abspielen(schritte, zustand,
                           lambda k, z: tun({"answer": k} if fragen else {"drop": [k, z]} if z >= 0
                                            else {"basket": [k, -z]}),
                           lambda ms: tun({"wait": ms}), lambda f, t: tun({"type": [f, t]}),
                           lambda: tun({"check": True}), lambda k: tun({"tick": k}),
                           lambda stelle: tun({"mark": stelle["nr"]}))
    finally:
        prozess.stdin.close()
        prozess.wait()
    if prozess.returncode != 0:
        raise RuntimeError("kalumo-tool exercise --interactive: Rückgabewert %d" % prozess.returncode)
    j = letzte[0]
    run = j["run"]
    return {"karten": [q[0] for q in j["start"]["queries"]], "ziele": [q[1] for q in j["start"]["queries"]],
            "richtig": run["RichtigText"], "falsch": run["FalschText"], "offen": run["OffenePositionen"],
            "quote": run["QuoteText"], "leistung": run["LeistungText"],
            "note": j["grade"]["grade"] if j["grade"] else None, "ende": run["EndeGrund"],
            "aktionen": len(aktionen)}


# In the page: a card by click, a field by click (the keyboard and pointer
# path of zuordnung.js), then the next view.
ABLEGEN_JS = """
const [karte, feld, fertig] = arguments;
const alt = globalThis.kalumoStand;
document.querySelector(`[data-id="${karte}"]`).click();
document.querySelector(`[data-id="${feld}"]`).click();
const warten = () => (globalThis.kalumoStand !== alt ? fertig(true) : setTimeout(warten, 5));
warten();
"""

# Text typed into a field as the pupil types it (input, then leaving the
# field); the check button.
TIPPEN_JS = """
const [feld, text] = arguments;
const f = document.querySelector(`[data-id="${feld}"]`);
f.focus();
f.value = text;
f.dispatchEvent(new Event('input', {bubbles: true}));
f.dispatchEvent(new Event('change', {bubbles: true}));
"""

PRUEFEN_JS = """
const fertig = arguments[0];
const alt = globalThis.kalumoStand;
document.querySelector('#karten .weiter').click();
const warten = () => (globalThis.kalumoStand !== alt ? fertig(true) : setTimeout(warten, 5));
warten();
"""

# Find words: a click on the picture at a point (picture pixels of the
# exercise's data), as the pupil's pointer makes it.
KLICKEN_JS = """
const [x, y, breite, hoehe, fertig] = arguments;
const alt = globalThis.kalumoStand;
const z = document.querySelector('.zeigerflaeche');
const r = z.getBoundingClientRect();
z.dispatchEvent(new MouseEvent('click', {bubbles: true, clientX: r.left + (x + 0.5) * r.width / breite,
                                         clientY: r.top + (y + 0.5) * r.height / hoehe}));
const warten = () => (globalThis.kalumoStand !== alt ? fertig(true) : setTimeout(warten, 5));
warten();
"""

# Single questions: a click on an answer card.
ANTWORT_JS = """
const [karte, fertig] = arguments;
const alt = globalThis.kalumoStand;
document.querySelector(`[data-id="${karte}"]`).click();
const warten = () => (globalThis.kalumoStand !== alt ? fertig(true) : setTimeout(warten, 5));
warten();
"""

ZUSTAND_JS = """
const s = globalThis.kalumoStand;
const offen = s.ziel !== null ? [s.ziel]
  : [...document.querySelectorAll('#felder .feld-offen')].map((b) => Number(b.dataset.id.slice(1)));
return {ende: s.ende !== 0, karten: s.karten.map((k) => Number(k.slice(1))), offen};
"""

# The page's clock runs on Date.now(); a test moves it on.
UHR_JS = """
(() => {
  const echt = Date.now.bind(Date);
  let versatz = 0;
  Date.now = () => echt() + versatz;
  window.kalumoZeitVor = (ms) => { versatz += ms; };
  window.kalumoRichtlinie = [];
  document.addEventListener('securitypolicyviolation', (e) => window.kalumoRichtlinie.push(e.blockedURI));
})();
"""


def seitendaten(html):
    m = re.search(r'<script type="application/json" id="kalumo-uebung">(.*?)</script>', html, re.S)
    return json.loads(m.group(1).replace("<\\/", "</"))


class Seite:
    """The exported page in the browser (a frame of it when rahmen is set)."""

    def __init__(self, browser, warte, By, rahmen=None):
        self.b, self.warte, self.By, self.rahmen, self.fragen = browser, warte, By, rahmen, False

    def beginnen(self, name="Anna"):
        self.warte.until(lambda d: d.find_element(self.By.ID, "name").is_displayed())
        self.b.find_element(self.By.ID, "name").send_keys(name + "\n")
        self.warte.until(lambda d: d.execute_script("return !!globalThis.kalumoStand"))

    def zustand(self):
        z = self.b.execute_script(ZUSTAND_JS)
        return z["ende"], z["karten"], z["offen"]

    def ablegen(self, karte, ziel):
        if self.fragen:
            self.b.execute_async_script(ANTWORT_JS, "k%d" % karte)
        else:   # a field, or a cluster's basket -k
            self.b.execute_async_script(ABLEGEN_JS, "k%d" % karte, "f%d" % ziel if ziel >= 0 else "b%d" % -ziel)

    def tippen(self, feld, text):
        self.b.execute_script(TIPPEN_JS, "e%d" % feld, text)

    def pruefen(self):
        self.b.execute_async_script(PRUEFEN_JS)

    def warten(self, ms):
        self.b.execute_script("window.kalumoZeitVor(arguments[0])", ms)
        self.warte.until(lambda d: d.execute_script("return globalThis.kalumoStand.ende !== 0"))

    def ergebnis(self):
        self.warte.until(lambda d: d.find_element(self.By.ID, "ergebnis").is_displayed())
        s = self.b.execute_script("return globalThis.kalumoStand")
        text = lambda i: self.b.find_element(self.By.ID, i).text
        return {"richtig": text("erg-richtig"), "falsch": text("erg-falsch"), "offen": s["offen"],
                "quote": text("erg-quote"), "leistung": text("erg-leistung"),
                "note": int(text("erg-note").split(" ")[0]), "ende": s["ende"]}

    def ankreuzen(self, kasten):
        self.b.execute_async_script(ANTWORT_JS, "e%d" % kasten)

    def markieren(self, stelle):
        # the middle of the spot's area
        self.b.execute_async_script(KLICKEN_JS, (stelle["x0"] + stelle["x1"]) // 2, (stelle["y0"] + stelle["y1"]) // 2,
                                    self.bild["breite"], self.bild["hoehe"])

    def spielen(self, schritte, daten, bis_zum_ende=True):
        def zustand():
            return self.zustand()
        self.fragen = zustand_setzen(zustand, daten)
        self.bild = daten["bild"]
        schritte_abspielen(schritte, zustand, self.ablegen, self.warten, self.tippen, self.pruefen, self.ankreuzen,
                           self.markieren)
        return self.ergebnis() if bis_zum_ende else None


def main():
    tool, dokument, npm = sys.argv[1], sys.argv[2], sys.argv[3]
    if seitentest.selenium_fehlt():
        print(seitentest.selenium_fehlt())
        return UEBERSPRUNGEN
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
    module = npm_ordner(npm)
    axe = open(os.path.join(module, "axe-core", "axe.min.js"), encoding="utf-8").read()
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    with tempfile.TemporaryDirectory() as tmp:
        web = os.path.join(tmp, "web")
        os.mkdir(web)
        # the exports of every case
        dokumente = {None: dokument, "doppelt": os.path.join(tmp, "doppelt.kal")}
        dokumente.update({k: os.path.join(os.path.dirname(dokument), v) for k, v in DOKUMENTE.items()})
        doppelt_schreiben(tool, dokument, dokumente["doppelt"], umgebung)
        dokumente["bilder"] = os.path.join(tmp, "bilder.kal")
        doppelt_schreiben(tool, dokument, dokumente["bilder"], umgebung, bilder=True)
        # (each page once, two at a time: the cases share many)
        seiten = {}
        for i, (name, einst, optionen, _, *dok) in enumerate(FAELLE):
            seiten.setdefault((dokumente[(dok or [None])[0]], einst, tuple(optionen)), []).append(i)

        def exportieren(schluessel):
            dok, einst, optionen = schluessel
            ziele = [os.path.join(web, "fall%d.html" % i) for i in seiten[schluessel]]
            subprocess.run([tool, "export-html", dok, ziele[0], "--settings", einst] + list(optionen), check=True,
                           env=umgebung)
            for ziel in ziele[1:]:
                shutil.copy(ziele[0], ziel)
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            list(pool.map(exportieren, seiten))
        for paket, mastery in (("bestanden", []), ("nicht-bestanden", ["--mastery", "90"])):
            ziel = os.path.join(tmp, paket + ".zip")
            subprocess.run([tool, "export-scorm", dokument, ziel, "--settings", "1,0,0,0,1,1,0,0,180,0"] + mastery,
                           check=True, env=umgebung)
            with zipfile.ZipFile(ziel) as z:
                z.extractall(os.path.join(web, paket))
        shutil.copy(os.path.join(module, "scorm-again", "dist", "scorm12.min.js"), web)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "lernplattform", "lms.html"), web)

        # the learning platform's server
        class Stumm(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *a):
                pass
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Stumm, directory=web))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        adresse = "http://127.0.0.1:%d/" % server.server_address[1]

        browser = seitentest.chromium_starten(tmp, 1280, 1000, protokoll=True)
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": UHR_JS})
        warte = WebDriverWait(browser, 20)
        fehlerliste = []
        try:
            fehlerliste += differenz(browser, warte, By, tool, dokumente, tmp, web, adresse)
            fehlerliste += lernplattform(browser, warte, By, adresse, dokument, tool, tmp)
            fehlerliste += barrierefreiheit(browser, warte, By, adresse, axe, web)
        except Exception:
            print(browser.find_element(By.TAG_NAME, "body").text, file=sys.stderr)
            raise
        finally:
            browser.quit()
            server.shutdown()
        for f in fehlerliste:
            fehler(f)
        return 1 if fehlerliste else 0


def konsolenfehler(browser):
    return [l["message"] for l in browser.get_log("browser") if l["level"] == "SEVERE"]


def nichts_von_aussen(browser, wo):
    """No request left the page and its security policy refused nothing."""
    anfragen = browser.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)"
        ".filter((n) => !n.startsWith('data:') && !n.startsWith('blob:'))")
    richtlinie = browser.execute_script("return window.kalumoRichtlinie")
    return (["%s: Anfragen nach außen %r" % (wo, anfragen)] if anfragen else []) + \
           (["%s: Sicherheitsrichtlinie verletzt %r" % (wo, richtlinie)] if richtlinie else [])


def differenz(browser, warte, By, tool, dokumente, tmp, web, adresse):
    fehlerliste = []
    for i, (name, einst, optionen, schritte, *dok) in enumerate(FAELLE):
        dokument = dokumente[(dok or [None])[0]]
        daten = seitendaten(open(os.path.join(web, "fall%d.html" % i), encoding="utf-8").read())
        soll = werkzeuglauf(tool, dokument, einst, optionen, schritte, daten)
        # a single query plays the cards in the program's order: a wrong
        # answer closes a field, so the order changes the outcome
        einzeln = einst.split(",")[6] == "1"
        # the single query of positions asks them in the program's order: a
        # wrong answer may hide a card another position needs
        positionen = einst.split(",")[6] == "2"
        browser.get(adresse + "fall%d.html" % i
                    + ("#reihenfolge=" + ",".join(map(str, soll["karten"])) if einzeln else "")
                    + ("#ziele=" + ",".join(map(str, soll["ziele"])) if positionen else ""))
        seite = Seite(browser, warte, By)
        seite.beginnen()
        ist = seite.spielen(schritte, daten)
        vergleich = {k: soll[k] for k in ist}
        if ist != vergleich:
            fehlerliste.append("%s: Programm %r, Seite %r" % (name, vergleich, ist))
        fehlerliste += nichts_von_aussen(browser, name)
        fehlerliste += ["%s: %s" % (name, m) for m in konsolenfehler(browser)]
        print("%-50s %2d Aktionen: %s richtig, %s falsch, %s offen, %s, %s, Note %s"
              % (name, soll["aktionen"], ist["richtig"], ist["falsch"], ist["offen"], ist["quote"],
                 ist["leistung"], ist["note"]))
    return fehlerliste


def lernplattform(browser, warte, By, adresse, dokument, tool, tmp):
    fehlerliste = []
    daten = seitendaten(open(os.path.join(tmp, "web", "bestanden", "index.html"), encoding="utf-8").read())
    zeit = re.compile(r"^\d{4}:\d{2}:\d{2}\.\d{2}$")
    # the passed run in a frame of the platform, the failed one in a window
    # the platform opened
    for paket, schritte, status, fenster in (("bestanden", [("richtig", None)], "passed", False),
                                             ("nicht-bestanden", [("falsch_zuerst", None)], "failed", True)):
        browser.get(adresse + "lms.html?" + paket + ("&fenster" if fenster else ""))
        plattform = browser.current_window_handle
        if fenster:
            warte.until(lambda d: len(d.window_handles) == 2)
            browser.switch_to.window(next(h for h in browser.window_handles if h != plattform))
        else:
            browser.switch_to.frame(browser.find_element(By.ID, "sco"))
        seite = Seite(browser, warte, By)
        seite.beginnen()
        ergebnis = seite.spielen(schritte, daten)
        if fenster:
            browser.close()
            browser.switch_to.window(plattform)
        else:
            browser.switch_to.default_content()
        warte.until(lambda d: d.execute_script("return window.aufrufe.some((a) => a[0] === 'LMSFinish')"))
        aufrufe = browser.execute_script("return window.aufrufe")
        namen = [a[0] if a[0] != "LMSSetValue" else a[1][0] for a in aufrufe]
        erwartet = ["LMSInitialize", "cmi.core.score.raw", "cmi.core.score.min", "cmi.core.score.max",
                    "cmi.core.lesson_status", "cmi.core.session_time", "LMSCommit", "LMSFinish"]
        if namen != erwartet:
            fehlerliste.append("%s: Aufrufe %r" % (paket, aufrufe))
            continue
        werte = {a[1][0]: a[1][1] for a in aufrufe if a[0] == "LMSSetValue"}
        leistung = float(ergebnis["leistung"].split(" ")[0])
        if abs(float(werte["cmi.core.score.raw"]) - leistung) > 0.05 or werte["cmi.core.score.min"] != "0" \
                or werte["cmi.core.score.max"] != "100" or werte["cmi.core.lesson_status"] != status \
                or not zeit.match(werte["cmi.core.session_time"]):
            fehlerliste.append("%s: Werte %r bei Leistung %s" % (paket, werte, ergebnis["leistung"]))
        falsch = [a for a in aufrufe if a[2] != "true" or a[3] != "0"]
        if falsch:
            fehlerliste.append("%s: die Laufzeit meldet Fehler %r" % (paket, falsch))
        gespeichert = browser.execute_script("return window.gespeichert()")
        if gespeichert["status"] != status or gespeichert["roh"] != werte["cmi.core.score.raw"]:
            fehlerliste.append("%s: die Plattform hält %r" % (paket, gespeichert))
        fehlerliste += ["%s: %s" % (paket, m) for m in konsolenfehler(browser)]
        print("Lernplattform %-16s %s, Leistung %s, %d Aufrufe" % (paket, status, werte["cmi.core.score.raw"],
                                                                   len(aufrufe)))
    # the package's page alone: a plain web exercise
    browser.get(adresse + "bestanden/index.html")
    seite = Seite(browser, warte, By)
    seite.beginnen()
    ergebnis = seite.spielen([("richtig", None)], daten)
    if ergebnis["leistung"] != "100.0 %":
        fehlerliste.append("ohne Lernplattform: %r" % ergebnis)
    fehlerliste += ["ohne Lernplattform: %s" % m for m in konsolenfehler(browser)]
    fehlerliste += nichts_von_aussen(browser, "ohne Lernplattform")
    return fehlerliste


def barrierefreiheit(browser, warte, By, adresse, axe, web):
    fehlerliste = []

    def pruefen(wo):
        try:
            seitentest.axe_pruefen(browser, axe, wo)
        except AssertionError as f:
            fehlerliste.append(str(f))

    browser.get(adresse + "fall1.html")
    pruefen("der Startseite")
    daten = browser.execute_script("return JSON.parse(document.getElementById('kalumo-uebung').textContent)")
    seite = Seite(browser, warte, By)
    seite.beginnen()
    pruefen("der Übung")
    seite.spielen([("falsch", 1)], daten, bis_zum_ende=False)
    pruefen("der Übung nach einer Antwort")
    seite.spielen([("richtig", None)], daten)
    pruefen("der Ergebnisseite")
    # the exercise of every other kind: input fields, answer cards, tick boxes
    gesehen = {"zuordnung"}
    for i in range(len(FAELLE)):
        art = seitendaten(open(os.path.join(web, "fall%d.html" % i), encoding="utf-8").read())["art"]
        if art in gesehen:
            continue
        gesehen.add(art)
        browser.get(adresse + "fall%d.html" % i)
        Seite(browser, warte, By).beginnen()
        pruefen("der Übung (%s)" % art)
    return fehlerliste


if __name__ == "__main__":
    sys.exit(main())
