// The elements of the exercise besides the cards to drag: input fields,
// tick boxes and cross-matching areas on the picture, answer cards and the
// check button beside it, and for find words a pointer on the picture
// (mouse, finger, or the arrow keys and Enter). The page sends only what
// the pupil did; the teacher's program judges.

const ARTNAMEN = { eingabe: 'Lücke', ankreuzen: 'Antwort', kreuz: 'Element' };
const SCHRITT = 8;   // picture pixels per arrow key (with Shift four times)

export class Elemente {
  constructor(el, senden, ansagen) {
    this.el = el;                // { bild, bildrahmen, flaeche, karten }
    this.senden = senden;        // (nachricht) => void
    this.ansagen = ansagen;      // (text) => void
    this.erstes = null;          // cross matching: the element chosen first
    this.entwurf = new Map();    // input field → text typed, not yet sent
    this.zeiger = null;          // find words: the pointer in picture pixels
    this.ansicht = null;
  }

  // Sends what was typed and not yet sent (before a check, on leaving a field).
  eingabenSenden() {
    for (const [feld, text] of this.entwurf) this.senden({ typ: 'eingeben', feld, text });
    this.entwurf.clear();
  }

  zeigen(a, bildKennung) {
    this.ansicht = a;
    const { flaeche, karten } = this.el;
    const B = a.bild.breite;
    const H = a.bild.hoehe;
    // a place on the picture; a tick box that must be larger than drawn
    // grows to the left, away from its answer's text
    const setzen = (knoten, e, min, nachLinks = false) => {
      if (nachLinks) knoten.style.right = `${(100 * (B - e.x - e.b)) / B}%`;
      else knoten.style.left = `${(100 * e.x) / B}%`;
      knoten.style.top = `${(100 * e.y) / H}%`;
      knoten.style.width = `${(100 * Math.max(e.b, min)) / B}%`;
      knoten.style.height = `${(100 * Math.max(e.h, min)) / H}%`;
    };
    flaeche.replaceChildren();
    const nummern = { eingabe: 0, ankreuzen: 0, kreuz: 0, antwort: 0 };
    // the element chosen first is the one the teacher's program has marked
    this.erstes = a.elemente.find((e) => e.art === 'kreuz' && e.gewaehlt)?.id ?? null;
    for (const e of a.elemente) {
      if (e.art === 'karte') continue;
      const n = (nummern[e.art] = (nummern[e.art] ?? 0) + 1);
      if (e.art === 'eingabe') {
        const f = document.createElement('input');
        f.type = 'text';
        f.className = `eingabe feld-${e.zustand}`;
        f.dataset.id = e.id;
        f.autocomplete = 'off';
        f.spellcheck = false;
        f.setAttribute('autocapitalize', 'off');
        f.maxLength = 255;
        f.value = this.entwurf.get(e.id) ?? e.text;
        if (e.hinweis) f.placeholder = e.hinweis;
        const zustand = { offen: '', geloest: ', richtig', falsch: ', falsch', geschlossen: ', beantwortet' }[e.zustand] ?? '';
        f.setAttribute('aria-label', `${ARTNAMEN.eingabe} ${n}${zustand}`);
        f.disabled = e.zustand !== 'offen';
        setzen(f, e, 14);
        f.dataset.h = e.h;
        f.addEventListener('input', () => this.entwurf.set(e.id, f.value));
        f.addEventListener('change', () => this.eingabenSenden());
        f.addEventListener('keydown', (k) => {
          if (k.key !== 'Enter') return;
          k.preventDefault();
          this.eingabenSenden();
          // on to the next open field, after the last to the check button
          const alle = [...flaeche.querySelectorAll('.eingabe:not([disabled])')];
          const weiter = alle[alle.indexOf(f) + 1] ?? karten.querySelector('.weiter');
          weiter?.focus();
        });
        flaeche.append(f);
      } else if (e.art === 'ankreuzen') {
        const b = this.knopf('ankreuz', e.id, `${e.name || `${ARTNAMEN.ankreuzen} ${n}`} ankreuzen`);
        b.setAttribute('role', 'checkbox');
        b.setAttribute('aria-checked', e.angekreuzt ? 'true' : 'false');
        b.textContent = e.angekreuzt ? '✓' : '';
        setzen(b, e, 16, true);
        b.addEventListener('click', () => this.senden({ typ: 'ankreuzen', element: e.id }));
        flaeche.append(b);
      } else if (e.art === 'kreuz') {
        const name = e.name || `${ARTNAMEN.kreuz} ${n}`;
        const b = this.knopf('kreuz', e.id, name);
        b.setAttribute('aria-pressed', e.id === this.erstes ? 'true' : 'false');
        setzen(b, e, 24);
        b.addEventListener('click', () => this.kreuzGewaehlt(e.id, name));
        flaeche.append(b);
      } else if (e.art === 'antwort') {
        const b = this.knopf('karte antwort', e.id, null);
        b.textContent = e.text;
        b.addEventListener('click', () => this.senden({ typ: 'antworten', element: e.id }));
        karten.append(b);
      } else if (e.art === 'weiter') {
        const b = this.knopf('weiter', e.id, null);
        b.textContent = e.text === 'Weiter' ? 'Weiter (prüfen)' : e.text;
        b.addEventListener('click', () => {
          this.eingabenSenden();
          this.senden({ typ: 'pruefen' });
        });
        karten.append(b);
      }
    }
    if (a.art === 'finden') this.zeigerflaeche(B, H);
    this.anpassen();
  }

  // The type of the input fields as large as their place on the picture.
  anpassen() {
    const H = this.ansicht?.bild.hoehe ?? 1;
    const massstab = this.el.bild.clientHeight > 0 ? this.el.bild.clientHeight / H : 1;
    for (const f of this.el.flaeche.querySelectorAll('.eingabe'))
      f.style.fontSize = `${Math.max(12, Math.round(Number(f.dataset.h) * massstab * 0.7))}px`;
  }

  knopf(klasse, id, name) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = klasse;
    b.dataset.id = id;
    if (name) b.setAttribute('aria-label', name);
    return b;
  }

  kreuzGewaehlt(id, name) {
    if (this.erstes === id) {
      this.ansagen(`${name} ist schon gewählt. Jetzt das passende Element wählen.`);
      return;
    }
    if (this.erstes === null) {
      this.erstes = id;
      for (const b of this.el.flaeche.querySelectorAll('.kreuz'))
        b.setAttribute('aria-pressed', b.dataset.id === id ? 'true' : 'false');
      this.ansagen(`${name} gewählt. Jetzt das passende Element wählen.`);
      return;
    }
    const erstes = this.erstes;
    this.erstes = null;
    this.senden({ typ: 'verbinden', erstes, zweites: id });
  }

  // Find words: a click on the picture, or the pointer moved by the arrow keys.
  zeigerflaeche(B, H) {
    const z = document.createElement('div');
    z.className = 'zeigerflaeche';
    z.tabIndex = 0;
    z.setAttribute('role', 'application');
    z.setAttribute('aria-label', 'Text der Übung: Wörter anklicken. Mit den Pfeiltasten den Zeiger bewegen, mit Eingabe das Wort unter dem Zeiger markieren.');
    const kreuz = document.createElement('div');
    kreuz.className = 'fadenkreuz';
    kreuz.setAttribute('aria-hidden', 'true');
    z.append(kreuz);
    if (!this.zeiger) this.zeiger = { x: Math.round(B / 2), y: Math.round(H / 2) };
    const stellen = () => {
      kreuz.style.left = `${(100 * this.zeiger.x) / B}%`;
      kreuz.style.top = `${(100 * this.zeiger.y) / H}%`;
    };
    stellen();
    const klicken = (x, y) => this.senden({ typ: 'klicken', x: Math.round(x), y: Math.round(y) });
    z.addEventListener('click', (m) => {
      const r = z.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return;
      const x = Math.min(B - 1, Math.max(0, ((m.clientX - r.left) * B) / r.width));
      const y = Math.min(H - 1, Math.max(0, ((m.clientY - r.top) * H) / r.height));
      this.zeiger = { x: Math.round(x), y: Math.round(y) };
      klicken(x, y);
    });
    z.addEventListener('keydown', (k) => {
      const s = k.shiftKey ? 4 * SCHRITT : SCHRITT;
      const w = { ArrowLeft: [-s, 0], ArrowRight: [s, 0], ArrowUp: [0, -s], ArrowDown: [0, s] }[k.key];
      if (w) {
        k.preventDefault();
        this.zeiger = { x: Math.min(B - 1, Math.max(0, this.zeiger.x + w[0])), y: Math.min(H - 1, Math.max(0, this.zeiger.y + w[1])) };
        stellen();
      } else if (k.key === 'Enter' || k.key === ' ') {
        k.preventDefault();
        klicken(this.zeiger.x, this.zeiger.y);
      }
    });
    this.el.flaeche.append(z);
  }
}
