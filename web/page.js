'use strict';
// The page around the game: draws its frames on the canvas, types the keys the game reads, keeps
// the clock still while the tab is hidden, and offers a new game when one has ended.

// Keys with a character code, as the keyboard BIOS gives them.
const CHARACTER_KEYS = { Enter: 13, Escape: 27, Backspace: 8 };
// Keys without one: the game reads 0 and then the scan code.
const EXTENDED_KEYS = {
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
};
const EXIT_BREAK = 255;

const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const screenText = document.getElementById('screen-text');
const closing = document.getElementById('closing');
const closingMessage = document.getElementById('closing-message');
const restartButton = document.getElementById('restart');
const loading = document.getElementById('loading');
const fullscreenButton = document.getElementById('fullscreen');

let playing = false;
let image = null;  // the canvas's picture, reused from frame to frame

// ?seed=N: what Randomize takes instead of the clock, as zarn2 --seed N.
function seedFromAddress() {
  const text = new URLSearchParams(location.search).get('seed');
  return text !== null && /^\d{1,10}$/.test(text) && Number(text) < 2 ** 32 ? Number(text) : null;
}

// What a key press means to the game, or null for keys it never reads (browser shortcuts stay
// the browser's: Ctrl+W, Ctrl+T, Alt+F4, F11...).
function translateKey(e) {
  if (e.ctrlKey && (e.code === 'Pause' || e.key === 'Cancel')) return { breakKey: true };
  const altGraph = e.getModifierState && e.getModifierState('AltGraph');
  if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return null;
  if (e.key in CHARACTER_KEYS) return { character: CHARACTER_KEYS[e.key] };
  if (e.key in EXTENDED_KEYS) return { scanCode: EXTENDED_KEYS[e.key] };
  if (e.key.length === 1) {
    const code = e.key.charCodeAt(0);
    // The game is plain ASCII: a letter outside it has no key on the emulated keyboard.
    if (code >= 32 && code < 127) return { character: code };
  }
  return null;
}

window.addEventListener('keydown', (e) => {
  if (!playing) return;
  const key = translateKey(e);
  if (!key) return;
  e.preventDefault();
  if (key.breakKey) Module._zarn_break();
  else if (key.scanCode !== undefined) Module._zarn_extended_key(key.scanCode);
  else Module._zarn_key(key.character);
});

function toggleFullscreen() {
  const element = document.fullscreenElement || document.webkitFullscreenElement;
  if (element) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    return;
  }
  const request = stage.requestFullscreen || stage.webkitRequestFullscreen;
  const pseudo = () => stage.classList.toggle('pseudo-fullscreen');
  if (!request || document.fullscreenEnabled === false) {
    pseudo();
    return;
  }
  const result = request.call(stage);
  if (result && result.then) {
    // Esc opens the game's quit screen; in fullscreen the browser would take it (holding Esc
    // still leaves fullscreen where the lock is granted).
    const lockEscape = () => navigator.keyboard?.lock?.(['Escape']).catch(() => {});
    result.then(lockEscape, pseudo);
  }
}

fullscreenButton.addEventListener('click', () => {
  toggleFullscreen();
  // Enter and Space belong to the game, not to a focused button.
  fullscreenButton.blur();
});

function closingText(status) {
  if (status === 0) return 'Konec hry.';
  if (status === EXIT_BREAK) return 'Hra prerusena (Ctrl-Break).';
  return Module.ccall('zarn_report', 'string', [], []) || 'Hra skoncila s chybou ' + status + '.';
}

function play() {
  closing.hidden = true;
  playing = true;
  const seed = seedFromAddress();
  const args = [seed === null ? 0 : 1, seed ?? 0];
  Module.ccall('zarn_play', 'number', ['number', 'number'], args, { async: true }).then((status) => {
    playing = false;
    closingMessage.textContent = closingText(status);
    closing.hidden = false;
    restartButton.focus();
  });
}

restartButton.addEventListener('click', play);

document.addEventListener('visibilitychange', () => {
  if (Module._zarn_set_hidden) Module._zarn_set_hidden(document.hidden ? 1 : 0);
});

// A browser loads no WebAssembly from a file: say what to do instead of loading for ever.
if (location.protocol === 'file:') {
  loading.textContent = 'Hru je treba otevrit pres webovy server (make serve).';
}

var Module = {
  showFrame(rgba, width, height) {
    if (!image || image.width !== width || image.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = new ImageData(width, height);
    }
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  },
  // The screen as text whenever the game reads a key, for screen readers (which have no use for
  // the backslash that marks a highlighted character).
  showScreenText(text) {
    screenText.textContent = text.replace(/\\(.)/g, '$1');
  },
  // The program could not be loaded or stopped on an error of the browser's (opened from a file,
  // out of memory...): say so instead of leaving a dead picture.
  onAbort(what) {
    playing = false;
    loading.textContent = `Hru nelze spustit: ${what}`;
    loading.hidden = false;
  },
  onRuntimeInitialized() {
    loading.hidden = true;
    Module._zarn_set_hidden(document.hidden ? 1 : 0);
    play();
  },
};
