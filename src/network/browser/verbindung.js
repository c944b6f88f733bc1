// The WebSocket to the teacher's program: sends actions, hands every frame
// of the teacher's program to the page, and comes back after a dropped
// connection with the token of the run (kept in the browser).

const TOKEN_SCHLUESSEL = 'kalumo-token';

export class Verbindung {
  constructor(beiNachricht, beiZustand) {
    this.beiNachricht = beiNachricht;
    this.beiZustand = beiZustand;
    this.socket = null;
    this.warteschlange = [];
    this.versuche = 0;
    this.beendet = false;
  }

  static gespeichertesToken() {
    try { return localStorage.getItem(TOKEN_SCHLUESSEL); } catch { return null; }
  }

  static tokenMerken(token) {
    try {
      if (token) localStorage.setItem(TOKEN_SCHLUESSEL, token);
      else localStorage.removeItem(TOKEN_SCHLUESSEL);
    } catch { /* private mode: no reconnect after a reload */ }
  }

  oeffnen() {
    const schema = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const s = new WebSocket(`${schema}//${location.host}/ws`);
    this.socket = s;
    s.addEventListener('open', () => {
      this.versuche = 0;
      this.beiZustand('offen');
      const token = Verbindung.gespeichertesToken();
      if (token) s.send(JSON.stringify({ typ: 'wiederkehren', token }));
      for (const n of this.warteschlange.splice(0)) s.send(n);
    });
    s.addEventListener('message', (e) => {
      let n;
      try { n = JSON.parse(e.data); } catch { return; }
      if (n && typeof n === 'object') this.beiNachricht(n);
    });
    s.addEventListener('close', () => {
      if (this.socket !== s) return;
      this.socket = null;
      if (this.beendet) return;
      this.beiZustand('getrennt');
      // again after 0.5, 1, 2, 4 … at most 8 seconds
      const warten = Math.min(8000, 500 * 2 ** this.versuche++);
      setTimeout(() => this.oeffnen(), warten);
    });
  }

  senden(nachricht) {
    const text = JSON.stringify(nachricht);
    if (this.socket && this.socket.readyState === WebSocket.OPEN) this.socket.send(text);
    else this.warteschlange.push(text);
  }

  // Another device has taken the run over: no more attempts.
  beenden() {
    this.beendet = true;
    if (this.socket) this.socket.close();
  }
}
