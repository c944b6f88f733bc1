// The pupil's page: the join form, the exercise, the result. Everything the
// page shows comes from the teacher's program; the page sends only actions.

import { Elemente } from './elemente.js';
import { Verbindung } from './verbindung.js';
import { Zuordnung } from './zuordnung.js';

const $ = (id) => document.getElementById(id);

let bildKennung = '';
let bildUrl = '';
let angemeldet = false;
let letzteAnsicht = null;

// What the keys do, by the kind of exercise.
const TASTENHILFE = {
  zuordnung: 'Mit der Tastatur: Karte mit Tab wählen und mit Eingabe oder Leertaste aufnehmen, dann ein Feld '
    + 'oder einen Korb wählen und mit Eingabe ablegen; Escape legt die Karte zurück.',
  eingabe: 'Mit der Tastatur: mit Tab von Lücke zu Lücke, Wort eintippen, Eingabe springt zur nächsten Lücke; '
    + 'zum Schluss „Weiter (prüfen)“.',
  fragen: 'Mit der Tastatur: mit Tab eine Antwort wählen und mit Eingabe oder Leertaste geben.',
  ankreuzen: 'Mit der Tastatur: mit Tab zu den Kästchen, mit Leertaste ankreuzen, dann „Weiter (prüfen)“.',
  kreuz: 'Mit der Tastatur: mit Tab ein Element wählen und mit Eingabe markieren, dann das passende Element ebenso.',
  finden: 'Mit der Tastatur: mit Tab in den Text, mit den Pfeiltasten den Zeiger auf ein Wort setzen (mit Umschalt '
    + 'in großen Schritten), mit Eingabe markieren; zum Schluss „Weiter (prüfen)“.',
};

// An announcement that is no feedback: in the text's own colour.
function ansage(text) {
  $('meldung').classList.remove('richtig', 'falsch');
  meldung(text);
}

function meldung(text) {
  // the live region announces every new text, also the same one again
  const m = $('meldung');
  m.textContent = '';
  setTimeout(() => { m.textContent = text; }, 30);
}

function zeigeBereich(name) {
  for (const b of ['anmeldung', 'uebung', 'ergebnis']) $(b).hidden = b !== name;
}

const zuordnung = new Zuordnung(
  { felder: $('felder'), karten: $('karten') },
  (karte, feld) => verbindung.senden({ typ: 'ablegen', karte, feld }),
  ansage,
);
const elemente = new Elemente(
  { bild: $('bild'), bildrahmen: $('bildrahmen'), flaeche: $('flaeche'), karten: $('karten') },
  (n) => verbindung.senden(n),
  ansage,
);

function standZeigen(stand, uhr) {
  if (stand) {
    $('stand-richtig').textContent = stand.richtig;
    $('stand-von').textContent = stand.von;
    $('stand-falsch').textContent = stand.falsch;
    $('stand-quote').textContent = stand.quote;
  }
  if (uhr) {
    $('uhr-block').hidden = !uhr.sichtbar;
    $('uhr-beschriftung').textContent = uhr.beschriftung;
    $('uhr').textContent = uhr.text;
  }
}

function ergebnisZeigen(e) {
  $('erg-abfragen').textContent = e.abfragen;
  $('erg-richtig').textContent = e.richtig;
  $('erg-falsch').textContent = e.falsch;
  $('erg-quote').textContent = e.quote;
  $('erg-leistung').textContent = e.leistung;
  $('erg-zeit').textContent = e.zeit;
  $('erg-skala').textContent = e.skalawort;
  $('erg-note').textContent = e.notenwort ? `${e.note} (${e.notenwort})` : String(e.note);
  const gruende = { fertig: 'Alle Abfragen sind beantwortet.', zeitlimit: 'Das Zeitlimit ist erreicht.',
    abgebrochen: 'Die Übung wurde abgebrochen.' };
  $('erg-grund').textContent = gruende[e.grund] ?? '';
  zeigeBereich('ergebnis');
  // the result is final: no token to come back with, no more attempts
  Verbindung.tokenMerken(null);
  verbindung.beenden();
  verbindungsZustand('offen');
  $('ergebnis').focus();
  $('meldung').classList.remove('richtig', 'falsch');
  meldung(`Übung beendet. ${e.skalawort}: ${$('erg-note').textContent}`);
}

function ansichtZeigen(a) {
  if (a.titel) { $('titel').textContent = a.titel; document.title = `${a.titel} – Kalumo`; }
  $('stand-name').textContent = a.name;
  standZeigen(a.stand, a.uhr);
  if (a.ende) { letzteAnsicht = null; ergebnisZeigen(a.ende); return; }
  letzteAnsicht = a;
  const neu = $('uebung').hidden;
  zeigeBereich('uebung');
  $('anweisung').textContent = a.anweisung ?? '';
  $('tastenhilfe').textContent = TASTENHILFE[a.art] ?? '';
  // an exported page brings its picture along (bild.url, a data URL)
  const url = a.bild.url ?? `bild/${encodeURIComponent(bildKennung)}?v=${a.bild.version}`;
  if (url !== bildUrl) { bildUrl = url; $('bild').src = url; }
  $('bild').width = a.bild.breite;
  $('bild').height = a.bild.hoehe;
  const fokusId = document.activeElement?.dataset?.id;
  const fokusKlasse = document.activeElement?.className;
  zuordnung.zeigen(a, bildKennung);
  elemente.zeigen(a, bildKennung);
  if (a.rueckmeldung) {
    const m = $('meldung');
    m.classList.toggle('richtig', a.rueckmeldung.richtig);
    m.classList.toggle('falsch', !a.rueckmeldung.richtig);
    meldung(a.rueckmeldung.text);
  }
  // the focus stays where it was, or goes to the first thing to do
  const wieder = fokusId && document.querySelector(`[data-id="${CSS.escape(fokusId)}"]:not([disabled])`);
  const erstes = () => document.querySelector(
    '#karten .karte, #flaeche .eingabe:not([disabled]), #flaeche button, #flaeche .zeigerflaeche, #karten button');
  if (wieder) wieder.focus();
  else if (neu || fokusId || fokusKlasse === 'zeigerflaeche') {
    if (fokusKlasse === 'zeigerflaeche') document.querySelector('#flaeche .zeigerflaeche')?.focus();
    else erstes()?.focus();
  }
}

// The places on the picture follow its size (a turned tablet, a zoom).
window.addEventListener('resize', () => elemente.anpassen());
$('bild').addEventListener('load', () => elemente.anpassen());

function nachricht(n) {
  switch (n.typ) {
    case 'willkommen':
      angemeldet = true;
      bildKennung = n.bild;
      Verbindung.tokenMerken(n.token);
      break;
    case 'ansicht':
      ansichtZeigen(n);
      break;
    case 'uhr':
      standZeigen(null, n);
      break;
    case 'abgelehnt':
      if (n.grund === 'token') {
        Verbindung.tokenMerken(null);
        angemeldet = false;
        zeigeBereich('anmeldung');
      }
      $('anmeldefehler').textContent = n.text;
      if (!angemeldet) $('beitreten').disabled = false;
      else meldung(n.text);
      break;
    case 'uebernommen':
      verbindung.beenden();
      zeigeBereich('anmeldung');
      $('anmeldeformular').hidden = true;
      $('anmeldefehler').textContent = n.text;
      break;
    default:
      break;
  }
}

function verbindungsZustand(z) {
  const v = $('verbindung');
  v.hidden = z === 'offen';
  v.textContent = z === 'offen' ? '' : 'Verbindung unterbrochen – neuer Versuch …';
}

const verbindung = new Verbindung(nachricht, verbindungsZustand);

$('anmeldeformular').addEventListener('submit', (e) => {
  e.preventDefault();
  const name = $('name').value.trim();
  const code = $('code').value.trim();
  if (!name) { $('anmeldefehler').textContent = 'Bitte Name eingeben!'; $('name').focus(); return; }
  if (!code) { $('anmeldefehler').textContent = 'Bitte den Beitrittscode eingeben!'; $('code').focus(); return; }
  $('anmeldefehler').textContent = '';
  $('beitreten').disabled = true;
  verbindung.senden({ typ: 'beitreten', name, code });
});

document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') zuordnung.zuruecklegen();
});

// a join code in the address ("…/#K7M2XP") is filled in
const ausAdresse = decodeURIComponent(location.hash.slice(1));
if (/^[A-Za-z0-9]{6}$/.test(ausAdresse)) $('code').value = ausAdresse.toUpperCase();

verbindung.oeffnen();
