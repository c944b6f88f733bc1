// The assignment exercise: the fields on the picture (or a cluster's
// baskets), the cards, and how a card gets onto a field: dragged with mouse, pen or finger (pointer
// events), or with the keyboard (pick the card up, choose a field, drop).
// The page only says which card went onto which field; the teacher's
// program judges.

export class Zuordnung {
  constructor(elemente, ablegen, ansagen) {
    this.el = elemente;          // { felder, karten }
    this.ablegen = ablegen;      // (kartenId, feldId) => void
    this.ansagen = ansagen;      // (text) => void
    this.aufgenommen = null;     // the card picked up by keyboard (its id)
    this.zug = null;             // a running drag
    this.felderNamen = new Map();
  }

  zeigen(ansicht, bildKennung) {
    const { felder, karten } = this.el;
    felder.replaceChildren();
    this.felderNamen.clear();
    let nummer = 0;
    let korb = 0;
    for (const f of ansicht.felder) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = `feld feld-${f.zustand}${f.korb ? ' korb' : ''}`;
      b.dataset.id = f.id;
      const name = f.korb ? `Korb ${++korb}` : `Feld ${++nummer}`;
      const zustand = { offen: 'offen', geloest: 'gelöst', falsch: 'falsch', geschlossen: 'geschlossen' }[f.zustand] ?? f.zustand;
      b.setAttribute('aria-label', f.korb ? name : `${name}, ${zustand}`);
      b.style.left = `${(100 * f.x) / ansicht.bild.breite}%`;
      b.style.top = `${(100 * f.y) / ansicht.bild.hoehe}%`;
      b.style.width = `${(100 * Math.max(f.b, 12)) / ansicht.bild.breite}%`;
      b.style.height = `${(100 * Math.max(f.h, 12)) / ansicht.bild.hoehe}%`;
      if (f.zustand !== 'offen') b.disabled = true;
      b.addEventListener('click', () => this.feldGewaehlt(f.id));
      this.felderNamen.set(f.id, name);
      felder.append(b);
    }

    karten.replaceChildren();
    const liste = ansicht.elemente.filter((e) => e.art === 'karte');
    if (!liste.some((k) => k.id === this.aufgenommen)) this.aufgenommen = null;
    let bildkarte = 0;
    for (const k of liste) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'karte';
      b.dataset.id = k.id;
      if (k.bildkarte) {
        // the card's picture, by the run's picture key and the card's name
        const name = `Bildkarte ${++bildkarte}`;
        const bild = document.createElement('img');
        // (an exported page brings it along as k.url, a data URL)
        bild.src = k.url ?? `bild/${encodeURIComponent(bildKennung)}.${encodeURIComponent(k.id)}?v=${ansicht.bild.version}`;
        bild.alt = '';
        bild.draggable = false;   // the card is dragged, not its picture
        b.append(bild);
        b.setAttribute('aria-label', name);
        b.dataset.name = name;
      } else {
        b.textContent = k.text;
        b.dataset.name = k.text;
      }
      b.setAttribute('aria-pressed', k.id === this.aufgenommen ? 'true' : 'false');
      b.addEventListener('click', () => this.karteGewaehlt(k.id, b.dataset.name));
      b.addEventListener('pointerdown', (e) => this.zugBeginnen(e, b, k.id));
      karten.append(b);
    }
    this.felderMarkieren();
  }

  felderMarkieren() {
    this.el.felder.classList.toggle('waehlbar', this.aufgenommen !== null);
  }

  karteGewaehlt(id, text) {
    if (this.zugLief) { this.zugLief = false; return; }
    if (this.aufgenommen === id) {
      this.zuruecklegen();
      return;
    }
    this.aufgenommen = id;
    for (const b of this.el.karten.querySelectorAll('.karte'))
      b.setAttribute('aria-pressed', b.dataset.id === id ? 'true' : 'false');
    this.felderMarkieren();
    this.ansagen(`Karte „${text}“ aufgenommen. Jetzt ein Feld oder einen Korb wählen und mit Eingabe ablegen.`);
  }

  zuruecklegen() {
    if (this.aufgenommen === null) return;
    const karte = this.el.karten.querySelector(`[data-id="${CSS.escape(this.aufgenommen)}"]`);
    this.aufgenommen = null;
    for (const b of this.el.karten.querySelectorAll('.karte')) b.setAttribute('aria-pressed', 'false');
    this.felderMarkieren();
    this.ansagen('Karte zurückgelegt.');
    karte?.focus();
  }

  feldGewaehlt(feldId) {
    if (this.aufgenommen === null) {
      this.ansagen('Zuerst eine Karte aufnehmen.');
      return;
    }
    const karte = this.aufgenommen;
    this.aufgenommen = null;
    this.felderMarkieren();
    this.ablegen(karte, feldId);
  }

  // Dragging with pointer events, so mouse, pen and touch behave alike.
  zugBeginnen(e, knopf, id) {
    if (e.button !== 0) return;
    const start = { x: e.clientX, y: e.clientY };
    let geist = null;
    const rahmen = knopf.getBoundingClientRect();
    const versatz = { x: e.clientX - rahmen.left, y: e.clientY - rahmen.top };
    const bewegen = (m) => {
      if (!geist && Math.hypot(m.clientX - start.x, m.clientY - start.y) < 6) return;
      if (!geist) {
        geist = knopf.cloneNode(true);
        geist.classList.add('geist');
        geist.setAttribute('aria-hidden', 'true');
        geist.style.width = `${rahmen.width}px`;
        document.body.append(geist);
        knopf.classList.add('wird-gezogen');
      }
      geist.style.left = `${m.clientX - versatz.x}px`;
      geist.style.top = `${m.clientY - versatz.y}px`;
      this.feldUnter(m.clientX, m.clientY, true);
    };
    const ende = (u) => {
      knopf.removeEventListener('pointermove', bewegen);
      knopf.removeEventListener('pointerup', ende);
      knopf.removeEventListener('pointercancel', ende);
      if (!geist) return;
      geist.remove();
      knopf.classList.remove('wird-gezogen');
      this.zugLief = true;
      setTimeout(() => { this.zugLief = false; }, 0);
      const feld = u.type === 'pointerup' ? this.feldUnter(u.clientX, u.clientY, false) : null;
      if (feld) this.ablegen(id, feld.dataset.id);
    };
    knopf.setPointerCapture(e.pointerId);
    knopf.addEventListener('pointermove', bewegen);
    knopf.addEventListener('pointerup', ende);
    knopf.addEventListener('pointercancel', ende);
  }

  feldUnter(x, y, markieren) {
    let treffer = null;
    for (const f of this.el.felder.querySelectorAll('.feld')) {
      const r = f.getBoundingClientRect();
      const drin = !f.disabled && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
      if (drin && !treffer) treffer = f;
      if (markieren) f.classList.toggle('ziel', drin && f === treffer);
      else f.classList.remove('ziel');
    }
    return treffer;
  }
}
