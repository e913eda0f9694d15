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
const SCAN = { F1: 59, UP: 72, DOWN: 80 };
const KEY = { ENTER: 13, ESCAPE: 27 };
let chosen = 0;
let hint = '';
let speed = '';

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
  Module.ccall('zarn_load_log', null, ['string', 'string'], [text, file.name]);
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
    const [title, help, selected, ...lines] = page.replace(/\n$/, '').split('\n');
    menuTitle.textContent = title;
    menuHelp.textContent = help;
    chosen = Number(selected);
    const focused = document.activeElement && menuLines.contains(document.activeElement);
    menuLines.replaceChildren(...lines.map((line, i) => {
      const [enabled, chord, text] = line.split('\t');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'menu-line';
      button.textContent = text;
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
