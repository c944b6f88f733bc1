// The pupil's page: the join form, the exercise, the result. Everything the
// page shows comes from the teacher's program; the page sends only actions.

import { Verbindung } from './verbindung.js';
import { Zuordnung } from './zuordnung.js';

const $ = (id) => document.getElementById(id);

let bildKennung = '';
let angemeldet = false;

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
  { bild: $('bild'), bildrahmen: $('bildrahmen'), felder: $('felder'), karten: $('karten') },
  (karte, feld) => verbindung.senden({ typ: 'ablegen', karte, feld }),
  meldung,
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
  if (a.ende) { ergebnisZeigen(a.ende); return; }
  const neu = $('uebung').hidden;
  zeigeBereich('uebung');
  $('anweisung').textContent = a.anweisung ?? '';
  zuordnung.zeigen(a, bildKennung);
  if (a.rueckmeldung) {
    const m = $('meldung');
    m.classList.toggle('richtig', a.rueckmeldung.richtig);
    m.classList.toggle('falsch', !a.rueckmeldung.richtig);
    meldung(a.rueckmeldung.text);
  }
  if (neu) $('karten').querySelector('.karte')?.focus();
}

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
