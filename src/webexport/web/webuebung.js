// The entry of the exported web exercise, run before the pupils' page
// (seite.js) takes over: there is no classroom, so no join code; the name is
// all the pupil gives. A learning platform around the page gets its session.

import { lernplattform } from './lernplattform.js';

const code = document.getElementById('code');
code.value = 'WEBUEB';
code.required = false;
code.closest('p').hidden = true;
document.getElementById('anmeldung-titel').textContent = 'Übung beginnen';
document.getElementById('beitreten').textContent = 'Übung starten';
// the exercise's title from the start
const { titel } = JSON.parse(document.getElementById('kalumo-uebung').textContent);
if (titel) {
  document.getElementById('titel').textContent = titel;
  document.title = `${titel} – Kalumo`;
}

lernplattform.beginnen();
