// The learning platform around an exported exercise: the SCORM 1.2 API
// ("API") of a parent window or of the window that opened the page. Only
// SCORM 1.2 names are used. Without a platform the page is a plain web
// exercise and nothing here does anything.

// The usual search: up to seven parent windows, then those of the opener.
function apiSuchen(fenster) {
  let w = fenster;
  for (let stufe = 0; w && stufe <= 7; ++stufe) {
    try {
      if (w.API && typeof w.API.LMSInitialize === 'function') return w.API;
    } catch { return null; }   // a window of another origin
    if (!w.parent || w.parent === w) break;
    w = w.parent;
  }
  return null;
}

function zweistellig(n) {
  return String(n).padStart(2, '0');
}

// CMITimespan: HHHH:MM:SS.SS
export function sitzungszeit(ms) {
  const hundertstel = Math.max(0, Math.round(ms / 10));
  const s = Math.floor(hundertstel / 100);
  const stunden = Math.min(9999, Math.floor(s / 3600));
  return `${String(stunden).padStart(4, '0')}:${zweistellig(Math.floor(s / 60) % 60)}:${zweistellig(s % 60)}`
    + `.${zweistellig(hundertstel % 100)}`;
}

class Plattform {
  constructor() {
    this.api = null;
    this.beginn = 0;
    this.fertig = false;
  }

  beginnen() {
    this.api = apiSuchen(window);
    if (!this.api && window.opener) this.api = apiSuchen(window.opener);
    if (!this.api) return false;
    this.beginn = Date.now();
    let begonnen = false;
    try {
      begonnen = String(this.api.LMSInitialize('')) === 'true';
    } catch { /* a platform that fails leaves a plain web exercise */ }
    if (!begonnen) {
      this.api = null;
      return false;
    }
    // leaving the page before the end still closes the session
    window.addEventListener('pagehide', () => this.abschliessen(null));
    return true;
  }

  // The result at the end: performance in percent (0…100) and whether it
  // reaches the mastery percent.
  ergebnis(leistungProzent, bestanden) {
    this.abschliessen({ leistungProzent, bestanden });
  }

  abschliessen(ergebnis) {
    if (!this.api || this.fertig) return;
    this.fertig = true;
    try {
      this.melden(this.api, ergebnis);
    } catch (e) {
      // the exercise goes on showing its result, whatever the platform does
      console.warn('Lernplattform:', e);
    }
  }

  melden(a, ergebnis) {
    if (ergebnis) {
      const roh = Math.min(100, Math.max(0, ergebnis.leistungProzent));
      a.LMSSetValue('cmi.core.score.raw', String(Math.round(roh * 10) / 10));
      a.LMSSetValue('cmi.core.score.min', '0');
      a.LMSSetValue('cmi.core.score.max', '100');
      a.LMSSetValue('cmi.core.lesson_status', ergebnis.bestanden ? 'passed' : 'failed');
    }
    a.LMSSetValue('cmi.core.session_time', sitzungszeit(Date.now() - this.beginn));
    a.LMSCommit('');
    a.LMSFinish('');
  }
}

export const lernplattform = new Plattform();
