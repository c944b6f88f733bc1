// The local judge of the exported web exercise. It stands where the
// connection to the teacher's program (verbindung.js) stands in the
// classroom and speaks the same messages: it takes "beitreten" and
// "ablegen" and answers with "willkommen", "ansicht" and "uhr", so the page
// cannot tell who judges; "eingeben", "antworten", "ankreuzen", "klicken"
// and "pruefen" of the other kinds. It runs the engine's rules for label
// pictures, cloze texts and crosswords (free assignment, single query of
// texts or positions, text input), single questions, multiple choice and
// find words: the same settings,
// a new shuffle of the cards at every start, the feedback, the clock and the
// time limit, the figures, the grading scale and the grade. The exercise data
// (with the solutions: a page cannot hide them) is the JSON the export put
// into the page.

import { lernplattform } from './lernplattform.js';

const AUFGEDECKT = 0;
const AUSSTEHEND = -5;
const GELOEST = -2;
const FEHLVERSUCH = -3;
const OHNE_RUECKMELDUNG = -4;
const FALSCH_GESCHLOSSEN = -6;
const MARKIERT = 7;

const LAEUFT = 0;
const FERTIG = 1;
const ZEITLIMIT = 3;

const MIT_LIMIT = 1;
const OHNE_OHNE_UHR = 2;
const EINZEL_TEXTE = 1;
const EINZEL_POSITIONEN = 2;

// 0 … n-1, uniform, from the browser's random source
function zufall(n) {
  if (n <= 1) return 0;
  const grenze = Math.floor(0x100000000 / n) * n;
  const z = new Uint32Array(1);
  do crypto.getRandomValues(z); while (z[0] >= grenze);
  return z[0] % n;
}

function uhrtext(sekunden) {
  const s = Math.max(0, sekunden);
  return `${String(Math.floor(s / 60)).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}`;
}

function prozent(x) {
  return `${(x * 100).toFixed(1)} %`;
}

function feldzustand(abgedeckt) {
  switch (abgedeckt) {
    case AUFGEDECKT: case GELOEST: return 'geloest';
    case FEHLVERSUCH: case FALSCH_GESCHLOSSEN: return 'falsch';
    case OHNE_RUECKMELDUNG: return 'geschlossen';
    default: return 'offen';
  }
}

// The grade (or points) of a performance on the scale.
function noteBerechnen(x, skala) {
  const s = skala.BewertSkala;
  if (s === 2 || s === 4) {
    for (let p = s === 2 ? 15 : 12; p >= 0; --p) if (x >= skala.PunkteMinQuote[p]) return p;
    return 0;
  }
  const e = s === 0 ? 6 : 5;
  for (let i = 1; i <= e - 1; ++i) if (x >= skala.NoteMinQuote[i]) return s === 3 ? 6 - i : i;
  return s === 3 ? 1 : e;
}

// Names as the classroom takes them: control characters dropped, blanks joined.
function nameBereinigt(text) {
  return String(text ?? '').replace(/[\p{Cc}\p{Cf}]/gu, '').replace(/\s+/gu, ' ').trim();
}

// The normalisation every comparison of captions and typed answers goes
// through, as the program's normText: a word broken at the line end ("-" and
// CR LF) joined before a lower-case letter, else only the break dropped;
// line breaks to blanks, runs of three blanks, then of two, to one (one pass
// each); control characters and blanks trimmed; a leading U+00FF gets a
// blank in front. UTF-16 units throughout, as the program counts.
export function normText(text) {
  const t0 = String(text ?? '');
  const klein = (c) => { const g = c.toUpperCase(); return g.length === 1 && g !== c; };
  let t = '';
  for (let i = 0; i < t0.length; ++i) {
    if (t0[i] === '-' && i + 2 < t0.length && t0[i + 1] === '\r' && t0[i + 2] === '\n') {
      if (!(i + 3 < t0.length && klein(t0[i + 3]))) t += '-';
      i += 2;
      continue;
    }
    t += t0[i];
  }
  t = t.replace(/[\n\r]/g, ' ').split('   ').join(' ').split('  ').join(' ');
  let a = 0;
  let e = t.length;
  while (a < e && t.charCodeAt(a) <= 0x20) ++a;
  while (e > a && t.charCodeAt(e - 1) <= 0x20) --e;
  t = t.slice(a, e);
  if (t.charCodeAt(0) === 0xff) t = ` ${t}`;
  return t;
}

// What every run has: the clock and the time limit, the figures, the grade.
class Grundlauf {
  constructor(daten, name) {
    this.d = daten;
    this.e = daten.einstellungen;
    this.name = name;
    this.richtig = 0;
    this.falsch = 0;
    this.ende = LAEUFT;
    this.note = 0;
    this.stellen = 0;   // decimals of the counts (multiple choice: 2)
    this.start = Date.now();
    this.restZeit = this.e.ZLimit;
    this.uhr = '00:00';
    this.uhrAktualisieren();
  }

  laufzeit() {
    const ms = Date.now() - this.start;
    if (this.e.Zeitlimit === MIT_LIMIT && this.e.ZLimit >= 0) return Math.min(ms, this.e.ZLimit * 1000);
    return ms;
  }

  uhrAktualisieren() {
    const ms = Math.max(0, this.laufzeit());
    let anzeige = Math.floor(ms / 1000);
    if (this.e.Zeitlimit === MIT_LIMIT) {
      this.restZeit = Math.max(0, Math.trunc(this.e.ZLimit - ms / 1000));
      anzeige = this.restZeit;
    }
    const text = uhrtext(anzeige);
    const neu = text !== this.uhr;
    this.uhr = text;
    return neu;
  }

  // The 100 ms clock; true when what the page shows changed.
  takt() {
    if (this.ende !== LAEUFT) return false;
    const neu = this.uhrAktualisieren();
    if (this.e.Zeitlimit === MIT_LIMIT && this.restZeit <= 0) {
      this.ende = ZEITLIMIT;
      this.zeitlimit();
      return true;
    }
    return neu;
  }

  zeitlimit() {
    this.beenden();
  }

  statistik() {
    const versuche = this.richtig + this.falsch;
    this.quote = versuche > 0 ? this.richtig / versuche : 0;
    const alle = versuche + this.offen;
    this.leistung = alle > 0 ? this.richtig / alle : 0;
  }

  beenden() {
    if (this.ende === LAEUFT) this.ende = FERTIG;
    this.uhrAktualisieren();
    this.amEnde();
    this.statistik();
    this.note = noteBerechnen(this.leistung, this.d.skala);
  }

  amEnde() {}

  verborgen() {
    return (this.e.RiFaRueckmeldung === 1 && this.offen > 0) || this.e.ZuordnungFalsch === 2;
  }

  stand() {
    const v = this.verborgen();
    return {
      richtig: v ? '?' : this.richtig.toFixed(this.stellen),
      von: this.abfragen,
      falsch: v ? '?' : this.falsch.toFixed(this.stellen),
      quote: v ? '?' : prozent(this.quote),
      leistung: v ? '?' : prozent(this.leistung),
    };
  }

  uhrAnzeige() {
    return {
      beschriftung: this.e.Zeitlimit === MIT_LIMIT ? 'Verbleibende Zeit:' : 'Benötigte Zeit:',
      text: this.uhr,
      sichtbar: this.e.Zeitlimit !== OHNE_OHNE_UHR,
    };
  }

  ergebnis() {
    const skala = this.d.skala;
    return {
      grund: this.ende === ZEITLIMIT ? 'zeitlimit' : 'fertig',
      abfragen: this.abfragen,
      richtig: this.richtig.toFixed(this.stellen),
      falsch: this.falsch.toFixed(this.stellen),
      quote: prozent(this.quote),
      leistung: prozent(this.leistung),
      zeit: this.uhr,
      note: this.note,
      notenwort: skala.notenworte[String(this.note)] ?? '',
      skalawort: skala.skalawort,
    };
  }
}

// Text input (label pictures, cloze, crossword): every field typed into,
// all judged at once by the check button (or by the time limit); a field
// is right when its text is the caption, or for a gap one of its
// alternatives. The run ends with the check.
class Eingabelauf extends Grundlauf {
  constructor(daten, name) {
    super(daten, name);
    this.gefragt = [];   // no drop fields: the picture stays the start picture
    this.obj = new Map();
    this.felder = daten.eingabefelder.map((f) => ({ ...f, text: '', hinweisDa: f.hinweis !== '', zustand: 'offen' }));
    this.offen = this.felder.length;
    this.abfragen = this.offen;
    this.statistik();
    if (this.offen <= 0) this.beenden();
  }

  // A field's whole text; false when not taken.
  eingeben(nr, text) {
    const f = this.felder.find((x) => x.nr === nr && x.sichtbar);
    if (this.ende !== LAEUFT || !f || typeof text !== 'string' || text.length > 255) return false;
    f.text = text.slice(0, 255);
    f.hinweisDa = false;
    return true;
  }

  pruefen() {
    if (this.ende !== LAEUFT) return null;
    this.auswerten();
    this.offen = 0;
    this.beenden();
    return { geprueft: true };
  }

  auswerten() {
    for (const f of this.felder) {
      if (!f.sichtbar) continue;
      // an untouched hint is no answer
      const n = normText(f.hinweisDa ? '' : f.text);
      const richtig = n === f.schluessel || (n !== '' && f.alternativen.includes(n));
      if (richtig) this.richtig += 1;
      else this.falsch += 1;
      f.zustand = richtig ? 'geloest' : 'falsch';
    }
  }

  // the limit judges what was typed
  zeitlimit() {
    this.auswerten();
    this.offen = 0;
    this.beenden();
  }
}

// Find words, as Uebung runs it: a click marks the spot under it or takes
// its mark away (the topmost object there; one a click opens marks
// nothing), "Weiter" judges all at once: right the marked words to find,
// wrong the other marked spots; the quota and the performance are right
// less wrong (at least 0) of all words to find. The run ends with the
// check; a time limit ends it unjudged.
class Woerterlauf extends Grundlauf {
  constructor(daten, name) {
    super(daten, name);
    this.stellen = daten.stellen;
    this.gefragt = daten.stellen.filter((x) => x.typ !== 0).map((x) => x.nr);
    this.obj = new Map(this.gefragt.map((nr) => [nr, { abgedeckt: AUFGEDECKT }]));
    this.quote = 0;
    this.offen = daten.stellen.filter((x) => x.typ === 70).length;
    this.abfragen = this.offen;
    this.statistik();
    if (this.offen <= 0) this.beenden();
  }

  statistik() {
    this.leistung = this.quote;
  }

  // A click on the picture (picture pixels); false when it marked nothing.
  klicken(x, y) {
    if (this.ende !== LAEUFT || !Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0
      || x >= this.d.bild.breite || y >= this.d.bild.hoehe) return false;
    const s = this.stellen.find((o) => o.x0 <= x && x <= o.x1 && o.y0 <= y && y <= o.y1);
    if (!s || s.typ === 0) return false;
    const o = this.obj.get(s.nr);
    o.abgedeckt = o.abgedeckt === MARKIERT ? AUFGEDECKT : MARKIERT;
    return true;
  }

  pruefen() {
    if (this.ende !== LAEUFT) return null;
    let t = 0;
    let r = 0;
    let f = 0;
    for (const s of this.stellen) {
      const markiert = this.obj.get(s.nr)?.abgedeckt === MARKIERT;
      if (s.typ === 70) {
        ++t;
        if (markiert) ++r;
      } else if (s.typ === 71 && markiert) {
        ++f;
      }
    }
    this.richtig = r;
    this.falsch = f;
    this.quote = t > 0 ? Math.max(r - f, 0) / t : 0;
    this.offen = 0;
    this.beenden();
    return { geprueft: true };
  }
}

// Cards onto fields (label pictures, cloze, crossword), as Uebung runs it:
// free assignment or the single query of texts.
class Zuordnungslauf extends Grundlauf {
  constructor(daten, name) {
    super(daten, name);
    this.einzel = this.e.AbfrageModus === EINZEL_TEXTE;
    this.positionen = this.e.AbfrageModus === EINZEL_POSITIONEN;
    // cluster: the cells of each basket, filled anew in every run
    this.cluster = daten.koerbe.length > 0;
    this.zellen = daten.koerbe.map((korb) => korb.zellen.map((c) => ({ ...c })));
    this.obj = new Map(daten.objekte.map((o) => [o.nr, { ...o, fehl: 0, kartenFehl: 0 }]));
    // the list of the export's run; the cards are shuffled anew (every
    // entry swaps its card with a random one), then sorted when the
    // settings say alphabetical
    this.liste = daten.liste.map(([karte, ziel]) => ({ karte, ziel }));
    const n = this.liste.length;
    for (let i = 0; i < n; ++i) {
      const j = zufall(n);
      [this.liste[i].karte, this.liste[j].karte] = [this.liste[j].karte, this.liste[i].karte];
    }
    // a test may give the order of the cards ("#reihenfolge=3,1,0,…") and
    // of the fields ("&ziele=4,-1,2,…"), to play the same run as the
    // program with a given seed
    const sortiert = (l) => [...l].sort((a, b) => a - b).join();
    for (const [name, spalte] of [['reihenfolge', 'karte'], ['ziele', 'ziel']]) {
      const vorgabe = new RegExp(`(?:^|[#&])${name}=([-\\d,]+)`).exec(location.hash);
      const werte = vorgabe ? vorgabe[1].split(',').map(Number) : [];
      if (vorgabe && sortiert(werte) === sortiert(this.liste.map((e) => e[spalte])))
        werte.forEach((w, i) => { this.liste[i][spalte] = w; });
    }
    if (this.e.Zuordnungstexte === 0) {
      const rang = (k) => (k >= 0 ? this.obj.get(k).rang : Infinity);
      const karten = this.liste.map((e) => e.karte).sort((a, b) => rang(a) - rang(b));
      karten.forEach((k, i) => { this.liste[i].karte = k; });
    }
    this.karten = this.liste.map((e, i) => ({ nummer: i, objekt: e.karte, sichtbar: true }));
    this.gefragt = [...new Set(this.liste.map((e) => e.ziel).filter((z) => z >= 0))];
    this.akt = 0;
    this.offen = this.ausstehend();
    this.abfragen = this.offen;
    // the single query of positions: the first entry with a field (a wrong
    // word has none); a list without one ends at once
    let ohneZiel = false;
    if (this.positionen) {
      this.akt = -1;
      ohneZiel = !this.weiterschalten(this.liste.length);
      if (ohneZiel) this.akt = 0;
    }
    if (this.einzel && this.offen > 0) this.einzelKarteZeigen();
    this.statistik();
    if (this.offen <= 0 || ohneZiel) this.beenden();
  }

  ausstehend() {
    let n = 0;
    for (const o of this.obj.values()) if (o.abgedeckt === AUSSTEHEND) ++n;
    return n;
  }

  zustand(objekt) {
    return this.obj.get(objekt)?.abgedeckt ?? AUFGEDECKT;
  }

  einzelKarteZeigen() {
    for (const k of this.karten) k.sichtbar = k.nummer === this.akt;
  }

  weiterschalten(schritte) {
    const n = this.liste.length;
    let a = this.akt;
    for (let i = 0; i < schritte; ++i) {
      a = ((a + 1) % n + n) % n;
      const e = this.liste[a];
      if (this.positionen ? e.ziel >= 0 && this.zustand(e.ziel) === AUSSTEHEND
        : this.zustand(e.karte) === AUSSTEHEND) {
        this.akt = a;
        return true;
      }
    }
    return false;
  }

  // The position asked (single query of positions), else -1.
  aktZiel() {
    return this.positionen && this.ende === LAEUFT ? (this.liste[this.akt]?.ziel ?? -1) : -1;
  }

  // No card left can answer a pending field: the run ends.
  festgefahren() {
    if (this.einzel) return false;
    if (this.cluster) return !this.karten.some((k) => k.sichtbar);
    const karten = new Set(this.karten.filter((k) => k.sichtbar).map((k) => this.obj.get(k.objekt).schluessel));
    for (const o of this.obj.values()) if (o.abgedeckt === AUSSTEHEND && karten.has(o.schluessel)) return false;
    return true;
  }

  // A card onto a field (object numbers). null when the action is not
  // taken (the card is not on show, the field not open); else the verdict
  // and whether the page shows feedback for it.
  ablegen(karte, ziel) {
    if (this.ende !== LAEUFT) return null;
    const k = this.karten.find((c) => c.objekt === karte && c.sichtbar);
    const z = this.obj.get(ziel);
    if (!k || !z || !this.gefragt.includes(ziel) || z.abgedeckt !== AUSSTEHEND || z.anzeigenummer < 0) return null;
    if (this.positionen && ziel !== this.aktZiel()) return null;
    return this.urteilen(k, z, this.obj.get(karte).schluessel === z.schluessel);
  }

  // Cluster: a card into basket korb (from 1): the first free cell of the
  // basket's column with the card's text takes it; a wrong card counts on
  // its own object.
  einordnen(karte, korb) {
    if (this.ende !== LAEUFT) return null;
    const k = this.karten.find((c) => c.objekt === karte && c.sichtbar);
    const zellen = this.zellen[korb - 1];
    if (!k || !zellen) return null;
    const ko = this.obj.get(karte);
    const zelle = zellen.find((c) => c.belegt < 0 && c.schluessel === ko.schluessel);
    if (zelle) zelle.belegt = karte;
    const z = this.obj.get(zelle ? zelle.karte : karte);
    return z ? this.urteilen(k, z, !!zelle) : null;
  }

  // The verdict on card k dropped on field z (an object): the field's new
  // state, the card, the counts, then what comes next.
  urteilen(k, z, richtig) {
    const ko = this.obj.get(k.objekt);
    const { RiFaRueckmeldung: rifa, ZuordnungRichtig: zr, ZuordnungFalsch: zf } = this.e;
    if (richtig) {
      if (rifa === 1) z.abgedeckt = OHNE_RUECKMELDUNG;
      else z.abgedeckt = zr === 1 ? GELOEST : zr === 2 ? OHNE_RUECKMELDUNG : AUFGEDECKT;
      k.sichtbar = false;
      this.richtig += 1;
    } else {
      if (rifa === 1) {
        k.sichtbar = false;
        z.abgedeckt = OHNE_RUECKMELDUNG;
      } else {
        // free assignment: the card goes back; a single query hides it
        if (this.einzel) k.sichtbar = false;
        if (zf === 1) {
          z.abgedeckt = FEHLVERSUCH;
        } else if (zf === 2) {
          z.abgedeckt = OHNE_RUECKMELDUNG;
          k.sichtbar = false;
        }
      }
      z.fehl += 1;
      ko.kartenFehl += 1;
      this.falsch += 1;
    }
    this.nachher();
    return { richtig, zeigen: rifa !== 1 && (richtig ? zr !== 2 : zf !== 2) };
  }

  nachher() {
    if (this.ende !== LAEUFT) return;
    this.offen = this.ausstehend();
    this.statistik();
    if (this.offen > 0 && !this.festgefahren()) {
      if (this.einzel) {
        if (this.weiterschalten(this.liste.length)) this.einzelKarteZeigen();
        else this.beenden();
      } else if (this.positionen && !this.weiterschalten(this.liste.length)) {
        this.beenden();
      }
    } else {
      this.beenden();
    }
  }

  amEnde() {
    rueckmeldungAmEnde(this);
  }
}

// Feedback only at the end: every asked field shows its outcome now.
function rueckmeldungAmEnde(lauf) {
  if (lauf.e.RiFaRueckmeldung !== 1) return;
  for (const z of lauf.gefragt) {
    const o = lauf.obj.get(z);
    if (o.abgedeckt === AUFGEDECKT) continue;
    if (o.fehl > 0) o.abgedeckt = FEHLVERSUCH;
    else o.abgedeckt = lauf.e.ZuordnungRichtig === 1 ? GELOEST : AUFGEDECKT;
  }
}

// Single questions, as Uebung runs them: one question at a time, its answer
// card among up to five others (each text once, drawn at random, placed at
// random or in the list's order), a click answers it; the questions in a
// new random order at every start when the settings say so.
class Fragelauf extends Grundlauf {
  constructor(daten, name) {
    super(daten, name);
    this.obj = new Map(daten.objekte.map((o) => [o.nr, { ...o, fehl: 0 }]));
    // the cards stay in the export's (alphabetical) order; the questions
    // are shuffled anew (every entry swaps with a random one)
    this.liste = daten.liste.map(([karte, ziel]) => ({ karte, ziel }));
    const n = this.liste.length;
    if (this.e.Zuordnungsziele !== 0) {
      for (let i = 0; i < n; ++i) {
        const j = zufall(n);
        [this.liste[i].ziel, this.liste[j].ziel] = [this.liste[j].ziel, this.liste[i].ziel];
      }
    }
    this.karten = this.liste.map((e, i) => ({
      nummer: i, objekt: e.karte, text: this.obj.get(e.karte).text, sichtbar: false, platz: -1,
    }));
    this.gefragt = [...new Set(this.liste.map((e) => e.ziel).filter((z) => z >= 0))];
    this.akt = 0;
    this.frage = 0;
    this.offen = this.ausstehend();
    this.abfragen = this.offen;
    if (this.offen > 0) this.frageZeigen();
    this.statistik();
    if (this.offen <= 0) this.beenden();
  }

  ausstehend() {
    let n = 0;
    for (const z of this.gefragt) if (this.obj.get(z).abgedeckt === AUSSTEHEND) ++n;
    return n;
  }

  ziel() {
    return this.liste[this.akt]?.ziel ?? -1;
  }

  frageZeigen() {
    const ziel = this.ziel();
    if (ziel < 0) return;
    this.frage = this.obj.get(ziel).frage;
    for (const k of this.karten) {
      k.sichtbar = false;
      k.platz = -1;
    }
    const gezeigt = [];
    const texte = [];
    const eigene = this.karten.find((k) => k.objekt === ziel);
    if (eigene) {
      eigene.sichtbar = true;
      gezeigt.push(eigene);
      texte.push(eigene.text);
    }
    for (let runde = 0; runde < 5 && this.karten.length > 0; ++runde) {
      for (let versuch = 0; versuch < 100; ++versuch) {
        const nummer = zufall(this.liste.length);
        const k = this.karten.find((c) => c.nummer === nummer);
        if (k && !k.sichtbar && !texte.includes(k.text)) {
          k.sichtbar = true;
          gezeigt.push(k);
          texte.push(k.text);
          break;
        }
      }
    }
    if (this.e.Zuordnungstexte === 1) {
      const frei = gezeigt.map((_, i) => i);
      for (const k of gezeigt) k.platz = frei.splice(zufall(frei.length), 1)[0];
    } else {
      [...gezeigt].sort((a, b) => a.nummer - b.nummer).forEach((k, i) => { k.platz = i; });
    }
  }

  weiterschalten() {
    const n = this.liste.length;
    let a = this.akt;
    for (let i = 0; i < n; ++i) {
      a = (a + 1) % n;
      const z = this.liste[a].ziel;
      if (z >= 0 && this.obj.get(z).abgedeckt === AUSSTEHEND) {
        this.akt = a;
        return true;
      }
    }
    return false;
  }

  // An answer card clicked (its object); null when not taken.
  antworten(karte) {
    if (this.ende !== LAEUFT) return null;
    const k = this.karten.find((c) => c.objekt === karte && c.sichtbar);
    const z = this.obj.get(this.ziel());
    if (!k || !z || z.abgedeckt !== AUSSTEHEND) return null;
    return this.urteilen(z, this.obj.get(karte).schluessel === z.schluessel, () => { this.falsch += 1; });
  }

  amEnde() {
    rueckmeldungAmEnde(this);
  }

  // A verdict on the question on show: its field's new state, the counts
  // (a wrong answer by falschZaehlen), then the next question or the end.
  urteilen(z, richtig, falschZaehlen) {
    const { RiFaRueckmeldung: rifa, ZuordnungRichtig: zr, ZuordnungFalsch: zf } = this.e;
    if (richtig) {
      z.abgedeckt = rifa === 1 ? OHNE_RUECKMELDUNG : zr === 1 ? GELOEST : zr === 2 ? OHNE_RUECKMELDUNG : AUFGEDECKT;
      this.richtig += 1;
    } else {
      if (rifa === 1) z.abgedeckt = OHNE_RUECKMELDUNG;
      else if (zf === 1 || zf === 2) z.abgedeckt = FALSCH_GESCHLOSSEN;
      z.fehl += 1;
      falschZaehlen();
    }
    for (const c of this.karten) c.sichtbar = false;
    this.offen = this.ausstehend();
    this.statistik();
    if (this.offen > 0 && this.weiterschalten()) this.frageZeigen();
    else this.beenden();
    return { richtig, zeigen: rifa !== 1 && (richtig ? zr !== 2 : zf !== 2) };
  }
}

// Multiple choice, as Uebung runs it: the tick boxes of the question on
// show, "Weiter" judges them: right when every right answer and no other is
// ticked. A wrong answer that closes the question earns the share of right
// ticks less wrong ones; one asked again only counts as wrong. The answers
// stand where the export's run put them (they are in the picture).
class Ankreuzlauf extends Fragelauf {
  constructor(daten, name) {
    super(daten, name);
    this.stellen = 2;
  }

  frageZeigen() {
    const ziel = this.ziel();
    if (ziel < 0) return;
    this.frage = this.obj.get(ziel).frage;
    this.kaesten = (this.kaesten ?? this.d.kaesten.map((k) => ({ ...k })));
    for (const k of this.kaesten) k.haken = false;
  }

  sichtbareKaesten() {
    return this.ende === LAEUFT ? this.kaesten.filter((k) => k.frage === this.frage) : [];
  }

  ankreuzen(nr) {
    const k = this.sichtbareKaesten().find((x) => x.nr === nr);
    if (!k) return false;
    k.haken = !k.haken;
    return true;
  }

  antworten() {
    return null;
  }

  pruefen() {
    const z = this.obj.get(this.ziel());
    if (this.ende !== LAEUFT || !z || z.abgedeckt !== AUSSTEHEND) return null;
    let n = 0;
    let a = 0;
    let b = 0;
    for (const k of this.sichtbareKaesten()) {
      n += k.richtig ? 1 : 0;
      a += k.richtig && k.haken ? 1 : 0;
      b += !k.richtig && k.haken ? 1 : 0;
    }
    return this.urteilen(z, a === n && b === 0, () => {
      if (z.abgedeckt !== AUSSTEHEND) {
        const c = n > 0 ? Math.max(a - b, 0) / n : 0;
        this.richtig += c;
        this.falsch += 1 - c;
      } else {
        this.falsch += 1;
      }
    });
  }
}

// The picture of the run: the covered page with each field's piece of its
// state drawn over it.
class Bild {
  constructor(daten) {
    this.daten = daten;
    this.version = 0;
    this.url = '';
    this.schluessel = null;
    const laden = (url) => {
      const b = new Image();
      b.src = url;
      return b.decode().then(() => b);
    };
    this.start = laden(daten.bild.start);
    this.stuecke = new Map();
    // single questions: the start picture of each question
    this.fragen = new Map();
    const warten = [this.start];
    for (const [frage, url] of Object.entries(daten.bild.fragen ?? {}))
      warten.push(laden(url).then((b) => { this.fragen.set(Number(frage), b); }));
    for (const o of daten.objekte) {
      for (const [zustand, s] of Object.entries(o.stuecke ?? {})) {
        const p = laden(s.bild).then((b) => { this.stuecke.set(`${o.nr}/${zustand}`, { ...s, b }); });
        warten.push(p);
      }
    }
    this.bereit = Promise.all(warten).then(async () => { this.startBild = await this.start; });
  }

  fuer(lauf) {
    const frage = lauf instanceof Fragelauf ? lauf.frage : 0;
    // (the single query of positions: the asked one is drawn as asked,
    // the other pending ones stay grey as in the start picture)
    const gefragtJetzt = lauf instanceof Zuordnungslauf ? lauf.aktZiel() : -1;
    const zustaende = lauf.gefragt.filter((z) => !frage || lauf.obj.get(z).frage === frage)
      .filter((z) => lauf.obj.get(z).abgedeckt !== AUSSTEHEND || z === gefragtJetzt)
      .map((z) => `${z}/${lauf.obj.get(z).abgedeckt}`);
    const grund = this.fragen.get(frage);
    const schluessel = `${frage}:${zustaende.join(',')}`;
    if (schluessel === this.schluessel) return this.url;
    this.schluessel = schluessel;
    const leinwand = document.createElement('canvas');
    leinwand.width = this.daten.bild.breite;
    leinwand.height = this.daten.bild.hoehe;
    const g = leinwand.getContext('2d');
    g.drawImage(grund ?? this.startBild, 0, 0);
    for (const z of zustaende) {
      const s = this.stuecke.get(z);
      if (s) g.drawImage(s.b, s.x, s.y);
    }
    const url = grund ? this.daten.bild.fragen[String(frage)] : this.daten.bild.start;
    this.url = zustaende.some((z) => this.stuecke.has(z)) ? leinwand.toDataURL('image/png') : url;
    ++this.version;
    return this.url;
  }
}

export class Verbindung {
  constructor(beiNachricht, beiZustand) {
    this.beiNachricht = beiNachricht;
    this.beiZustand = beiZustand;
    this.daten = JSON.parse(document.getElementById('kalumo-uebung').textContent);
    this.bild = new Bild(this.daten);
    this.lauf = null;
    this.rueckmeldung = null;
    this.takt = null;
    this.beendet = false;
  }

  // No classroom, no token to come back with.
  static gespeichertesToken() { return null; }
  static tokenMerken() {}

  oeffnen() {
    setTimeout(() => this.beiZustand('offen'), 0);
  }

  senden(nachricht) {
    // answered later, as a connection would
    setTimeout(() => this.annehmen(nachricht), 0);
  }

  beenden() {
    this.beendet = true;
    if (this.takt !== null) clearInterval(this.takt);
    this.takt = null;
  }

  schicken(n) {
    if (!this.beendet) this.beiNachricht(n);
  }

  async annehmen(n) {
    if (this.beendet || !n || typeof n !== 'object') return;
    if (n.typ === 'beitreten' && !this.lauf) {
      const name = nameBereinigt(n.name);
      if ([...name].length < 1 || [...name].length > 20) {
        this.schicken({ typ: 'abgelehnt', grund: 'name', text: 'Der Name muss 1 bis 20 Zeichen lang sein.' });
        return;
      }
      await this.bild.bereit;
      const Art = { eingabe: Eingabelauf, fragen: Fragelauf, ankreuzen: Ankreuzlauf, finden: Woerterlauf }[this.daten.art]
        ?? Zuordnungslauf;
      this.lauf = new Art(this.daten, name);
      this.schicken({ typ: 'willkommen', token: '', bild: 'lokal', name });
      this.ansichtSchicken();
      this.takt = setInterval(() => {
        if (this.lauf.takt()) {
          if (this.lauf.ende !== LAEUFT) this.ansichtSchicken();
          else this.schicken({ typ: 'uhr', ...this.lauf.uhrAnzeige() });
        }
      }, 100);
    } else if (n.typ === 'ablegen' && this.lauf instanceof Zuordnungslauf) {
      const karte = /^k(\d+)$/.exec(String(n.karte ?? ''));
      const feld = /^f(\d+)$/.exec(String(n.feld ?? ''));
      const korb = /^b(\d+)$/.exec(String(n.feld ?? ''));
      let r = null;
      if (karte && feld && !this.lauf.cluster) r = this.lauf.ablegen(Number(karte[1]), Number(feld[1]));
      else if (karte && korb && this.lauf.cluster) r = this.lauf.einordnen(Number(karte[1]), Number(korb[1]));
      if (r && r.zeigen) {
        this.rueckmeldung = { text: r.richtig ? this.daten.texte.richtig : this.daten.texte.falsch, richtig: r.richtig };
      }
      this.ansichtSchicken();
    } else if (n.typ === 'antworten' && this.lauf instanceof Fragelauf) {
      const karte = /^k(\d+)$/.exec(String(n.element ?? ''));
      const r = karte ? this.lauf.antworten(Number(karte[1])) : null;
      if (r && r.zeigen) {
        this.rueckmeldung = { text: r.richtig ? this.daten.texte.richtig : this.daten.texte.falsch, richtig: r.richtig };
      }
      this.ansichtSchicken();
    } else if (n.typ === 'ankreuzen' && this.lauf instanceof Ankreuzlauf) {
      const kasten = /^e(\d+)$/.exec(String(n.element ?? ''));
      if (kasten) this.lauf.ankreuzen(Number(kasten[1]));
      this.ansichtSchicken();
    } else if (n.typ === 'pruefen' && this.lauf instanceof Ankreuzlauf) {
      const r = this.lauf.pruefen();
      if (r && r.zeigen) {
        this.rueckmeldung = { text: r.richtig ? this.daten.texte.richtig : this.daten.texte.falsch, richtig: r.richtig };
      }
      this.ansichtSchicken();
    } else if (n.typ === 'eingeben' && this.lauf instanceof Eingabelauf) {
      // typing is judged by the check: the view stays as it is
      const feld = /^e(\d+)$/.exec(String(n.feld ?? ''));
      if (!feld || !this.lauf.eingeben(Number(feld[1]), n.text)) this.ansichtSchicken();
    } else if (n.typ === 'klicken' && this.lauf instanceof Woerterlauf) {
      if (this.lauf.klicken(n.x, n.y)) this.ansichtSchicken();
    } else if (n.typ === 'pruefen' && (this.lauf instanceof Eingabelauf || this.lauf instanceof Woerterlauf)) {
      // several answers judged at once: the figures say which
      if (this.lauf.pruefen() && this.lauf.e.RiFaRueckmeldung !== 1)
        this.rueckmeldung = { text: 'Die Antworten wurden geprüft.', richtig: true };
      this.ansichtSchicken();
    }
  }

  // The elements on show: the cards, or the input fields and the check button.
  elemente() {
    const l = this.lauf;
    if (l.ende !== LAEUFT) return [];
    if (l instanceof Eingabelauf) {
      const felder = l.felder
        .filter((f) => f.sichtbar)
        .sort((a, b) => a.y - b.y || a.x - b.x)
        .map((f) => ({
          id: `e${f.nr}`, art: 'eingabe', x: f.x, y: f.y, b: f.b, h: f.h, zustand: f.zustand,
          text: f.hinweisDa ? '' : f.text, hinweis: f.hinweisDa ? f.hinweis : '',
        }));
      return [...felder, { id: 'w', art: 'weiter', text: 'Weiter' }];
    }
    if (l instanceof Woerterlauf) return [{ id: 'w', art: 'weiter', text: 'Weiter' }];
    if (l instanceof Ankreuzlauf) {
      const kaesten = l.sichtbareKaesten().sort((a, b) => a.y - b.y || a.x - b.x)
        .map((k) => ({ id: `e${k.nr}`, art: 'ankreuzen', x: k.x, y: k.y, b: k.b, h: k.h, angekreuzt: k.haken }));
      return [...kaesten, { id: 'w', art: 'weiter', text: 'Weiter' }];
    }
    if (l instanceof Fragelauf) {
      return l.karten.filter((k) => k.sichtbar).sort((a, b) => a.platz - b.platz)
        .map((k) => ({ id: `k${k.objekt}`, art: 'antwort', text: k.text, bildkarte: false }));
    }
    return l.karten.filter((k) => k.sichtbar).map((k) => {
      const o = l.obj.get(k.objekt);
      const karte = { id: `k${o.nr}`, art: 'karte', text: o.text, bildkarte: o.bildkarte };
      if (o.bildkarte) karte.url = o.kartenbild;   // the card's picture comes along
      return karte;
    });
  }

  ansichtSchicken() {
    const l = this.lauf;
    const ende = l.ende !== LAEUFT;
    // (a cluster's drop targets are its baskets, by their number)
    const koerbe = l instanceof Zuordnungslauf && l.cluster
      ? this.daten.koerbe.map((k, i) => ({ id: `b${i + 1}`, x: k.x, y: k.y, b: k.b, h: k.h, zustand: 'offen', korb: true }))
        .filter((k) => k.b > 0 && k.h > 0)
      : null;
    const felder = koerbe ?? (l instanceof Zuordnungslauf ? l.gefragt : [])
      .map((z) => l.obj.get(z))
      .filter((o) => o.feld)
      .sort((a, b) => a.feld.y - b.feld.y || a.feld.x - b.feld.x)
      .map((o) => ({ id: `f${o.nr}`, ...o.feld, zustand: feldzustand(o.abgedeckt) }));
    const v = {
      typ: 'ansicht',
      art: this.daten.art,
      titel: this.daten.titel,
      name: l.name,
      bild: { version: 0, breite: this.daten.bild.breite, hoehe: this.daten.bild.hoehe, url: this.bild.fuer(l) },
      felder,
      elemente: this.elemente(),
      uhr: l.uhrAnzeige(),
      stand: l.stand(),
    };
    v.bild.version = this.bild.version;
    if (!ende) v.anweisung = this.daten.anweisung;
    if (this.rueckmeldung) {
      v.rueckmeldung = this.rueckmeldung;
      this.rueckmeldung = null;
    }
    // the figures, readable for tests of the page
    globalThis.kalumoStand = {
      richtig: l.richtig, falsch: l.falsch, offen: l.offen, quote: l.quote, leistung: l.leistung,
      note: l.note, ende: l.ende, karten: v.elemente.filter((k) => k.art === 'karte' || k.art === 'antwort').map((k) => k.id),
      ziel: l instanceof Fragelauf ? l.ziel() : l instanceof Zuordnungslauf && l.positionen ? l.aktZiel() : null,
    };
    if (ende) {
      v.ende = l.ergebnis();
      if (this.takt !== null) clearInterval(this.takt);
      this.takt = null;
      const leistung = l.leistung * 100;
      lernplattform.ergebnis(leistung, leistung >= this.daten.bestehen - 1e-9);
    }
    this.schicken(v);
  }
}
