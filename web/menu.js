'use strict';
// The player's menu on the page: the program's own menu (frontends/common/menu.h) drawn as HTML
// over the picture while the game stands still, opened by the menu button or F1; the touch
// panel's Save, Undo and Load; a key log loaded from a file picked or dropped on the page; and
// the lines the program keeps in view (the death screen's way back) in the status line.

const menuButton = document.getElementById('menu-button');
const menuBox = document.getElementById('menu');
const menuTitle = document.getElementById('menu-title');
const menuLines = document.getElementById('menu-lines');
const menuHelp = document.getElementById('menu-help');
const logFile = document.getElementById('log-file');
const hintLine = document.getElementById('hint');
const menuPicture = document.getElementById('menu-picture');
const SCAN = { F1: 59, UP: 72, DOWN: 80 };
const KEY = { ENTER: 13, ESCAPE: 27, BACKSPACE: 8 };
let chosen = 0;
let hint = '';
let speed = '';

// The name of a slot being typed, in a field of its own (a phone's keyboard comes up for it):
// given to the program as the keys that type it over `was`, then Enter.
function typeName(was) {
  menuPicture.hidden = true;
  const form = document.createElement('form');
  const field = document.createElement('input');
  field.id = 'slot-name';
  field.value = was;
  field.maxLength = 40;
  field.autocomplete = 'off';
  field.setAttribute('aria-labelledby', 'menu-title');
  const done = document.createElement('button');
  done.textContent = 'OK';
  form.append(field, done);
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    for (let i = 0; i < was.length; ++i) Module._zarn_key(KEY.BACKSPACE);
    for (const c of field.value) {
      const code = c.charCodeAt(0);
      // The names are plain ASCII, as the game's text is.
      if (code >= 32 && code < 127) Module._zarn_key(code);
    }
    Module._zarn_key(KEY.ENTER);
  });
  const item = document.createElement('li');
  item.append(form);
  menuLines.replaceChildren(item);
  field.focus();
  field.select();
}

const game = () => typeof Module._zarn_key === 'function';

// The line `i` chosen as the program's menu takes it: moved to, then Enter.
function choose(i) {
  for (; chosen < i; ++chosen) Module._zarn_extended_key(SCAN.DOWN);
  for (; chosen > i; --chosen) Module._zarn_extended_key(SCAN.UP);
  Module._zarn_key(KEY.ENTER);
}

menuButton.addEventListener('click', () => {
  if (game()) Module._zarn_extended_key(SCAN.F1);
});
// The menu's own keys: Esc goes back a page; the arrows and Enter work the buttons.
menuBox.addEventListener('keydown', (e) => {
  if (e.key !== 'Escape') return;
  e.preventDefault();
  e.stopPropagation();
  Module._zarn_key(KEY.ESCAPE);
});
document.getElementById('menu-back').addEventListener('click', () => Module._zarn_key(KEY.ESCAPE));
document.getElementById('menu-file').addEventListener('click', () => logFile.click());

// The touch panel's chords.
for (const [id, letter] of [['touch-save', 'S'], ['touch-undo', 'U'], ['touch-load', 'O']]) {
  document.getElementById(id).addEventListener('click', () => {
    if (game()) Module._zarn_chord(letter.charCodeAt(0));
  });
}
document.getElementById('touch-menu').addEventListener('click', () => {
  if (game()) Module._zarn_extended_key(SCAN.F1);
});

// A key log from outside is only data: its text goes to the program, which reads it as a log
// and refuses anything else in one line.
async function loadFile(file) {
  if (!file || !game()) return;
  const text = await file.text();
  Module.picked = {log: text, name: file.name};
  Module._zarn_load_log();
  Module.picked = null;
  if (!menuBox.hidden) Module._zarn_key(KEY.ESCAPE);
}
logFile.addEventListener('change', () => {
  loadFile(logFile.files[0]);
  logFile.value = '';
});
window.addEventListener('dragover', (e) => e.preventDefault());
window.addEventListener('drop', (e) => {
  e.preventDefault();
  loadFile(e.dataTransfer?.files?.[0]);
});

Object.assign(Module, {
  // The program's menu page (see showMenuPage in frontends/web/page_io.cpp), or '' when it
  // closed.
  showMenu(page) {
    menuBox.hidden = page === '';
    if (menuBox.hidden) {
      document.getElementById('picture').focus({ preventScroll: true });
      return;
    }
    const [title, help, selected, picture, typing, ...lines] = page.replace(/\n$/, '').split('\n');
    menuTitle.textContent = title;
    menuHelp.textContent = help;
    chosen = Number(selected);
    const focused = document.activeElement && menuLines.contains(document.activeElement);
    if (typing === '1') return typeName(lines[0].split('\t')[3].replace(/_$/, ''));
    const parts = lines.map((line) => line.split('\t'));
    // A page about one slot shows its thumbnail by the title; a list, each line its own.
    const onePicture = parts.some(([, , shown]) => shown) ? null : Module.slotPicture(picture);
    menuPicture.hidden = !onePicture;
    if (onePicture) menuPicture.src = onePicture;
    menuLines.replaceChildren(...parts.map(([enabled, chord, shown, text], i) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'menu-line';
      const label = document.createElement('span');
      label.textContent = text;
      button.append(label);
      const thumbnail = Module.slotPicture(shown);
      if (thumbnail) {
        const img = document.createElement('img');
        img.className = 'slot-picture';
        img.src = thumbnail;
        img.alt = '';  // the line says where the save was made
        button.prepend(img);
      }
      if (chord) {
        const shortcut = document.createElement('kbd');
        shortcut.textContent = chord;
        button.append(shortcut);
        button.setAttribute('aria-keyshortcuts', chord.replace('Ctrl', 'Control'));
      }
      button.disabled = enabled !== '1';
      if (i === chosen) button.setAttribute('aria-current', 'true');
      button.addEventListener('click', () => choose(i));
      const item = document.createElement('li');
      item.append(button);
      return item;
    }));
    const current = menuLines.children[chosen]?.firstChild;
    if (current && (focused || !menuBox.contains(document.activeElement))) current.focus();
  },
  hintPlayer(line) {
    hint = line;
    hintLine.textContent = speed || hint;
  },
  // While emulated time runs faster than real time, the line saying so, over the hint.
  showSpeed(line) {
    speed = line;
    hintLine.textContent = speed || hint;
  },
  toggleFullscreen() {
    toggleFullscreen();
  },
});
