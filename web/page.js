'use strict';
// The page around the game: draws its frames on the canvas, types the keys the game reads (from a
// keyboard, the touch buttons or a tap on the picture), tells screen readers what plain mode
// tells, keeps the clock still while the tab is hidden, and offers a new game when one has ended.

// Keys with a character code, as the keyboard BIOS gives them.
const CHARACTER_KEYS = { Enter: 13, Escape: 27, Backspace: 8 };
// Keys without one: the game reads 0 and then the scan code.
const EXTENDED_KEYS = {
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
};
const EXIT_BREAK = 255;
// What the game's key wait takes, as the narrator's cue says (frontends/common/narrator.h).
const OFFER = { NOTHING: 0, ANY_KEY: 1, KEYS: 2, LINE: 3 };
// The text screen's grid, over which a tap finds a highlighted key.
const TEXT_COLUMNS = 80;
const TEXT_ROWS = 25;
// How the narrator's echo of a typed line rubs a character out.
const RUB_OUT = '\b \b';
// How far from a highlighted key a finger may land, in CSS pixels.
const TAP_REACH = 24;
// How long a finger stays on the picture before it is a long press, which fast-forwards while it
// lasts, and how far it may move meanwhile, in CSS pixels.
const LONG_PRESS_MS = 500;
const LONG_PRESS_REACH = 10;

const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
// A canvas of low latency draws without the compositor's every frame: an idle page's blinking
// cursor costs a third of what it costs otherwise. The picture is opaque.
const context = canvas.getContext('2d', { desynchronized: true, alpha: false });
const screenText = document.getElementById('screen-text');
const closing = document.getElementById('closing');
const closingMessage = document.getElementById('closing-message');
const restartButton = document.getElementById('restart');
const loading = document.getElementById('loading');
const fullscreenButton = document.getElementById('fullscreen');
const pictureArea = document.getElementById('picture');
// The region that takes the game's keys (the picture's area).
const gameRegion = pictureArea;
const told = document.getElementById('told');
const touchPanel = document.getElementById('touch');
const keyButtons = document.getElementById('keys');
const anyKeyButton = document.getElementById('any-key');
const escapeButton = document.getElementById('escape');
const lineForm = document.getElementById('line');
const password = document.getElementById('password');
const backspaceButton = document.getElementById('backspace');
const readable = document.getElementById('readable');
const readButton = document.getElementById('read');

let playing = false;
// The picture at its own size, then scaled sharply by whole numbers; the canvas shows that after
// one smoothed step to its 4:3 box.
const source = document.createElement('canvas');
const sourceContext = source.getContext('2d');
const sharp = document.createElement('canvas');
const sharpContext = sharp.getContext('2d');
let image = null;  // the source's picture, reused from frame to frame
let framesShown = 0;  // how many times the picture changed on the page
let placed = null;  // where the picture goes, in device pixels
// The highlighted keys of the screen and where they stand, while the game waits for one.
let screenKeys = [];
let offered = OFFER.NOTHING;
let offers = 0;  // how many offers have been shown, for whoever waits for the next

// ?seed=N: what Randomize takes instead of the clock, as zarn2 --seed N.
function seedFromAddress() {
  const text = new URLSearchParams(location.search).get('seed');
  return text !== null && /^\d{1,10}$/.test(text) && Number(text) < 2 ** 32 ? Number(text) : null;
}

// ?fast-forward=N and ?replay-speed=N, as zarn2's options of those names (the program checks
// their range); 0 where the address gives none.
function speedFromAddress(name) {
  const text = new URLSearchParams(location.search).get(name);
  return text !== null && /^\d{1,2}$/.test(text) ? Number(text) : 0;
}

// Marks one of the page's own texts, in Czech as the catalogue knows it, for the extraction.
const N_ = (czech) => czech;
// The page's own texts: [element, what of it, text].
const PAGE_TEXTS = [
  ['#picture', 'aria-label', N_('ZARN 2: klavesy jdou do hry')],
  ['#touch', 'aria-label', N_('Klavesy')],
  ['#read', 'text', N_('Text obrazovky')],
  ['#any-key', 'text', N_('Dal (libovolna klavesa)')],
  ['#password', 'aria-label', N_('Heslo')],
  ['#escape', 'text', N_('Esc: opustit hru')],
  ['#touch-save', 'text', N_('Ulozit')],
  ['#touch-undo', 'text', N_('Vzit zpet')],
  ['#touch-load', 'text', N_('Nahrat')],
  ['#touch-menu', 'text', N_('Nabidka')],
  ['#menu-file', 'text', N_('Nahrat ze souboru...')],
  ['#menu-back', 'text', N_('Zpet (Esc)')],
  ['#menu-button', 'text', N_('Nabidka')],
  ['#menu-button', 'title', N_('Nabidka (F1)')],
  ['#licence a:last-child', 'text', N_('zdrojovy kod')],
  ['#fullscreen', 'aria-label', N_('Cela obrazovka')],
  ['#fullscreen', 'title', N_('Cela obrazovka')],
  ['#closing-message', 'text', N_('Hra skoncila.')],
  ['#restart', 'text', N_('Hrat znovu')],
];
// Each language's name in itself, for the switch: what its own catalogue makes of Czech's.
const LANGUAGE_NAME = N_('Cesky');
// The languages with a manifest of their own (manifest-CODE.webmanifest), as the build found
// them; any other is installed with Czech's.
const MANIFEST_LANGUAGES = '@ZARN2_PAGE_MANIFEST_LANGUAGES@'.split(' ').filter(Boolean);
const LANGUAGE_KEPT = 'zarn2.language';
const languageLink = document.getElementById('language');
// The language of the page and the game: Czech until the program says which it has.
let language = 'cs';
let programReady = false;  // the program has loaded: its catalogue and its languages are there

// The texts the page's script shows besides those.
const SCRIPT_TEXTS = [N_('Konec hry.'), N_('Hra prerusena (Ctrl-Break).'), N_('Hra skoncila s chybou %s.'),
  N_('Stahnout %s'), N_('uloziste prohlizece je plne'), N_('odkaz zkopirovan'), N_('odkaz na hru'),
  N_('hru nelze sdilet'), N_('zaznam v odkazu je delsi nez %s znaku'), N_('zaznam v odkazu neni v base64 pro adresy'),
  N_('rozbaleny zaznam je delsi nez %s bajtu'), N_('zaznam je useknuty nebo neni zabaleny'),
  N_('neni to zaznam klaves zarn2 (neni to text)'), N_('neni to zaznam klaves zarn2 (obsahuje NUL)'),
  N_('nelze ho precist (%s)'), N_('odkaz by byl delsi nez %s znaku'), LANGUAGE_NAME];
// The program's languages, and every text of the page in each, from the program's catalogues:
// read once it has loaded, as calls into it during a game would have to wait for the game.
let languages = ['cs'];
const texts = {};

function readTexts() {
  languages = Module.ccall('zarn_languages', 'string', [], []).split(' ');
  for (const code of languages) {
    texts[code] = {};
    for (const czech of [...PAGE_TEXTS.map((t) => t[2]), ...SCRIPT_TEXTS])
      texts[code][czech] = Module.ccall('zarn_text', 'string', ['string', 'string'], [code, czech]);
  }
}

// A text of the page in its language.
function tr(czech) {
  return texts[language]?.[czech] ?? czech;
}

// What the browser keeps at `key`, or null: also where it keeps nothing for this page (storage
// turned off, a private window that refuses it).
function stored(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

// As zarn2 chooses: ?lang= (as --lang), else the one chosen here last time, else the first of
// the browser's languages that has an edition, else Czech, the game's own.
function chooseLanguage() {
  const kept = stored(LANGUAGE_KEPT);
  const preferred = (navigator.languages || [navigator.language])
    .flatMap((tag) => [tag.replace('-', '_'), tag.split('-')[0]]);
  const asked = new URLSearchParams(location.search).get('lang');
  return [asked, kept, ...preferred].find((code) => languages.includes(code)) || 'cs';
}

// The language after this one, back to the first after the last.
function nextLanguage() {
  return languages[(languages.indexOf(language) + 1) % languages.length];
}

// The page in its language: its texts, its language, the switch to the next one, its manifest.
function showLanguage() {
  document.documentElement.lang = screenText.lang = told.lang = language;
  for (const [selector, what, czech] of PAGE_TEXTS) {
    const element = document.querySelector(selector);
    if (what === 'text') element.textContent = tr(czech);
    else element.setAttribute(what, tr(czech));
  }
  const next = nextLanguage();
  const params = new URLSearchParams(location.search);
  if (next === 'cs') params.delete('lang');
  else params.set('lang', next);
  languageLink.href = '?' + params.toString();
  languageLink.textContent = texts[next]?.[LANGUAGE_NAME] || next;
  languageLink.lang = next;
  // An app installed from the page is named and described in its language.
  document.querySelector('link[rel=manifest]').href =
    MANIFEST_LANGUAGES.includes(language) ? `manifest-${language}.webmanifest` : 'manifest.webmanifest';
}

// The switch plays on in the other language, on the screen the game is at (its log replayed in
// it), and keeps the choice; the address says the language, so a reload keeps it too. Before the
// program runs, the link loads the page in that language.
languageLink.addEventListener('click', (e) => {
  if (!programReady) return;
  e.preventDefault();
  language = nextLanguage();
  Module.ccall('zarn_language', 'number', ['string'], [language]);
  try {
    localStorage.setItem(LANGUAGE_KEPT, language);
  } catch {}
  history.replaceState(null, '', languageLink.href);
  showLanguage();
  backToGame(e);
});

// What a key press means to the game, or null for keys it never reads (browser shortcuts stay
// the browser's: Ctrl+W, Ctrl+T, Alt+F4, F11...).
function translateKey(e) {
  if (e.ctrlKey && (e.code === 'Pause' || e.key === 'Cancel')) return { breakKey: true };
  // The repeat key (Ctrl+R), as in plain mode: the whole screen told again (not the page loaded again).
  if (e.ctrlKey && !e.altKey && !e.metaKey && e.key.toLowerCase() === 'r') return { retell: true };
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

function pressKey(character) {
  if (playing) Module._zarn_key(character);
}

// Keys pressed on a control (a button, a link, the password field) are the control's; the game
// takes the keys of its region, and those that reach the page with nothing focused.
function keyForGame(e) {
  const target = e.target;
  return !(target instanceof Element) || target === gameRegion || target === document.body ||
    target === document.documentElement;
}

// Tab held in the game's region is the fast-forward key, which the game never reads: emulated time
// runs faster while it is down. Shift+Tab still takes the focus out of the region.
function fastForward(down) {
  if (playing) Module._zarn_fast_forward(down ? 1 : 0);
}
const isFastForwardKey = (e) =>
  e.key === 'Tab' && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;
window.addEventListener('keyup', (e) => {
  if (e.key === 'Tab') fastForward(false);
});
window.addEventListener('blur', () => fastForward(false));

window.addEventListener('keydown', (e) => {
  if (!playing || !keyForGame(e)) return;
  if (isFastForwardKey(e)) {
    e.preventDefault();
    if (!e.repeat) fastForward(true);
    return;
  }
  const key = translateKey(e);
  if (!key) return;
  e.preventDefault();
  if (key.retell) Module._zarn_retell();
  else if (key.breakKey) Module._zarn_break();
  else if (key.scanCode !== undefined) Module._zarn_extended_key(key.scanCode);
  else Module._zarn_key(key.character);
});

// After a click or a tap on one of the page's controls the game has the keys again; a control
// worked from the keyboard keeps the focus, as a keyboard user expects.
function backToGame(e) {
  if (e.detail > 0) gameRegion.focus({ preventScroll: true });
}

// Touch screens get the buttons; a finger on a screen without a touch media query counts too.
function noticeTouch() {
  document.body.classList.add('touch');
}
if (matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) noticeTouch();
window.addEventListener('pointerdown', (e) => {
  if (e.pointerType === 'touch') noticeTouch();
}, { passive: true });

function keyButton(button, character) {
  button.addEventListener('click', (e) => {
    pressKey(character());
    backToGame(e);
  });
}
keyButton(anyKeyButton, () => CHARACTER_KEYS.Enter);
keyButton(escapeButton, () => CHARACTER_KEYS.Escape);

// On a phone held upright 80 columns are too small to read: the screen's text beside the
// picture, in letters of a readable size, on request.
readButton.addEventListener('click', (e) => {
  const reading = document.body.classList.toggle('reading');
  readButton.setAttribute('aria-pressed', String(reading));
  backToGame(e);
});

// The password is typed into a text field, which brings up a phone's keyboard: what changes in it
// reaches the game as the keys that make the same change on the prompt.
let lineSent = '';
function sendLine() {
  const value = [...password.value].filter((c) => c >= ' ' && c <= '~').join('');
  let kept = 0;
  while (kept < value.length && kept < lineSent.length && value[kept] === lineSent[kept]) ++kept;
  for (let i = kept; i < lineSent.length; ++i) pressKey(CHARACTER_KEYS.Backspace);
  for (const c of value.slice(kept)) pressKey(c.charCodeAt(0));
  lineSent = value;
  if (password.value !== value) password.value = value;
}
function clearLine() {
  password.value = '';
  lineSent = '';
}
password.addEventListener('input', sendLine);
lineForm.addEventListener('submit', (e) => {
  e.preventDefault();
  sendLine();
  pressKey(CHARACTER_KEYS.Enter);
  clearLine();
});
// The prompt's buttons leave the focus in the field, and with it the phone's keyboard.
for (const button of lineForm.querySelectorAll('button')) {
  button.addEventListener('mousedown', (e) => e.preventDefault());
}
backspaceButton.addEventListener('click', () => {
  if (lineSent) {
    password.value = lineSent.slice(0, -1);
    sendLine();
  } else {
    pressKey(CHARACTER_KEYS.Backspace);
  }
});

// A key's button shows the word the key is highlighted in, the key's letter in it marked.
function wordButton(key, word) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'key word';
  button.dataset.key = key;
  button.setAttribute('aria-keyshortcuts', key);
  const at = word.indexOf(key);
  if (at < 0) {
    button.textContent = word || key;
  } else {
    const letter = document.createElement('span');
    letter.className = 'letter';
    letter.textContent = key;
    button.append(word.slice(0, at), letter, word.slice(at + 1));
  }
  keyButton(button, () => key.charCodeAt(0));
  return button;
}

// What the coming key wait takes: the screen's keys (each with its word), any key or a typed line.
function showOffer(kind, keys, cells, words = [], escape = '') {
  screenKeys = cells;
  offered = kind;
  if (escape) escapeButton.textContent = escape;
  keyButtons.replaceChildren(...[...keys].map((key, i) => wordButton(key, words[i] ?? key)));
  anyKeyButton.hidden = kind !== OFFER.ANY_KEY;
  escapeButton.hidden = kind !== OFFER.KEYS;
  if (kind !== OFFER.LINE && !lineForm.hidden) {
    clearLine();
    if (document.activeElement === password) gameRegion.focus({ preventScroll: true });
  }
  lineForm.hidden = kind !== OFFER.LINE;
  touchPanel.dataset.offer = Object.keys(OFFER).find((name) => OFFER[name] === kind);
  touchPanel.dataset.offers = String(++offers);
}

// A tap on the picture presses the key whose word it lands on, or the nearest one within reach of
// the tap (a finger that misses the letter by a few pixels); where any key goes on, a tap
// anywhere does.
// A finger held still on the picture fast-forwards until it is lifted; that press is no tap.
let longPress = null;
function endLongPress(e) {
  if (!longPress || (e && e.pointerId !== longPress.pointerId)) return;
  clearTimeout(longPress.timer);
  if (longPress.held) fastForward(false);
  longPress.ended = true;
}
canvas.addEventListener('pointerdown', (e) => {
  if (e.pointerType !== 'touch') return;
  endLongPress();
  const press = { pointerId: e.pointerId, x: e.clientX, y: e.clientY, held: false, ended: false };
  press.timer = setTimeout(() => {
    press.held = true;
    fastForward(true);
  }, LONG_PRESS_MS);
  longPress = press;
});
canvas.addEventListener('pointermove', (e) => {
  if (longPress && !longPress.held && e.pointerId === longPress.pointerId &&
      Math.hypot(e.clientX - longPress.x, e.clientY - longPress.y) > LONG_PRESS_REACH)
    clearTimeout(longPress.timer);
});
for (const type of ['pointerup', 'pointercancel']) canvas.addEventListener(type, endLongPress);
// A long press brings up no menu of the browser's over the picture.
canvas.addEventListener('contextmenu', (e) => e.preventDefault());

canvas.addEventListener('click', (e) => {
  if (longPress?.held && longPress.ended) {
    longPress = null;
    return;
  }
  const box = canvas.getBoundingClientRect();
  const cellWidth = box.width / TEXT_COLUMNS;
  const cellHeight = box.height / TEXT_ROWS;
  let nearest = null;
  let nearestDistance = TAP_REACH;
  for (const k of screenKeys) {
    const from = box.left + (k.from ?? k.column) * cellWidth;
    const to = box.left + (k.to ?? k.column + 1) * cellWidth;
    const dx = e.clientX < from ? from - e.clientX : Math.max(0, e.clientX - to);
    const dy = Math.max(0, Math.abs(box.top + (k.row + 0.5) * cellHeight - e.clientY) - cellHeight / 2);
    const distance = Math.hypot(dx, dy);
    if (distance <= nearestDistance) {
      nearest = k;
      nearestDistance = distance;
    }
  }
  if (nearest) pressKey(nearest.key.charCodeAt(0));
  else if (offered === OFFER.ANY_KEY) pressKey(CHARACTER_KEYS.Enter);
});

// Lays the picture out in its area as the window does (the game's own layout, from the program).
// The area is taken in whole device pixels rounded down: the layout may give it a fraction of a
// pixel, and a picture one pixel wider than its area runs under what stands beside it.
function place() {
  if (!image) return;  // no picture yet: the program may not even be there
  const ratio = window.devicePixelRatio || 1;
  const area = pictureArea.getBoundingClientRect();
  const at = Module._zarn_layout(source.width, source.height,
    Math.floor(area.width * ratio), Math.floor(area.height * ratio)) >> 2;
  const [x, y, width, height, scaledWidth, scaledHeight] = Module.HEAP32.subarray(at, at + 6);
  placed = { width, height, scaledWidth, scaledHeight };
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  if (sharp.width !== scaledWidth || sharp.height !== scaledHeight) {
    sharp.width = scaledWidth;
    sharp.height = scaledHeight;
  }
  Object.assign(canvas.style, {
    left: `${x / ratio}px`, top: `${y / ratio}px`,
    width: `${width / ratio}px`, height: `${height / ratio}px`,
  });
  draw();
}
new ResizeObserver(place).observe(pictureArea);
matchMedia('(resolution: 1dppx)').addEventListener?.('change', place);

// Draws the picture (or only its box that changed) through the sharp whole-number scale onto the
// canvas.
function draw(box = null) {
  if (!placed) return;
  sharpContext.imageSmoothingEnabled = false;
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';
  if (!box) {
    sharpContext.drawImage(source, 0, 0, placed.scaledWidth, placed.scaledHeight);
    context.drawImage(sharp, 0, 0, placed.width, placed.height);
    return;
  }
  const kx = placed.scaledWidth / source.width;
  const ky = placed.scaledHeight / source.height;
  sharpContext.drawImage(source, box.x, box.y, box.w, box.h, box.x * kx, box.y * ky, box.w * kx, box.h * ky);
  // The smoothed step blends neighbours: the box on the canvas and a pixel around it, drawn as
  // the whole picture draws them.
  const sx = placed.width / source.width;
  const sy = placed.height / source.height;
  const left = Math.max(0, Math.floor(box.x * sx) - 1);
  const top = Math.max(0, Math.floor(box.y * sy) - 1);
  const right = Math.min(placed.width, Math.ceil((box.x + box.w) * sx) + 1);
  const bottom = Math.min(placed.height, Math.ceil((box.y + box.h) * sy) + 1);
  context.save();
  context.beginPath();
  context.rect(left, top, right - left, bottom - top);
  context.clip();
  context.drawImage(sharp, 0, 0, placed.width, placed.height);
  context.restore();
}

// Puts `box` of the picture into its image and its source canvas, from `rgba` at `offset`, a row
// of it every `stride` pixels.
function paint(rgba, offset, stride, box) {
  for (let y = 0; y < box.h; ++y) {
    const from = offset + 4 * y * stride;
    image.data.set(rgba.subarray(from, from + 4 * box.w), 4 * ((box.y + y) * image.width + box.x));
  }
  sourceContext.putImageData(image, 0, 0, box.x, box.y, box.w, box.h);
  ++framesShown;
}

// While the game waits for a key, its screen changes only as the cursor and the blinking
// characters blink: the page shows that by itself, and the program sleeps until a key comes.
// `blink`: the box in its four phases (index: 2 for the cursor shown, plus 1 for the blinking
// characters shown, each only where it blinks), the game's moment as the page's clock less
// offsetMs, how many frames each turns after (the renderer's counts), and the phase on the canvas.
let blink = null;

function blinkPhase(frame) {
  return (blink.cursorBlinks && Math.floor(frame / blink.cursorFrames) % 2 === 0 ? 2 : 0) +
    (blink.charactersBlink && Math.floor(frame / blink.characterFrames) % 2 === 0 ? 1 : 0);
}

// Shows the phase of now and sleeps until the next turn; nothing while the tab is hidden.
function turnBlink() {
  blink.timer = null;
  if (document.hidden) return;
  const ms = Module._zarn_clock_ms() - blink.offsetMs;
  const frame = Math.floor(ms / blink.frameMs);
  const phase = blinkPhase(frame);
  if (phase !== blink.shown) {
    const { w, h } = blink.box;
    paint(blink.rgba, phase * 4 * w * h, w, blink.box);
    draw(blink.box);
    blink.shown = phase;
  }
  const period = blink.cursorBlinks ? blink.cursorFrames : blink.characterFrames;
  const next = (Math.floor(frame / period) + 1) * period * blink.frameMs;
  blink.timer = setTimeout(turnBlink, Math.ceil(next - ms));
}

function showBlink(handed) {
  stopBlink();
  blink = { ...handed, timer: null };
  turnBlink();
}

function stopBlink() {
  if (blink?.timer) clearTimeout(blink.timer);
  blink = null;
}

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

fullscreenButton.addEventListener('click', (e) => {
  toggleFullscreen();
  backToGame(e);
});

function closingText(status) {
  if (status === 0) {
    const playTime = Module.ccall('zarn_play_time', 'string', [], []);
    return tr('Konec hry.') + (playTime ? ' ' + playTime : '');
  }
  if (status === EXIT_BREAK) return tr('Hra prerusena (Ctrl-Break).');
  return Module.ccall('zarn_report', 'string', [], []) ||
    tr('Hra skoncila s chybou %s.').replace('%s', status);
}

// The first game is the one the address carries, if it carries one (link.js); a game played again
// starts afresh.
let addressPlayed = false;

async function play() {
  Module.linked = addressPlayed ? null : await gameOfAddress();
  addressPlayed = true;
  closing.hidden = true;
  gameRegion.focus({ preventScroll: true });
  showOffer(OFFER.NOTHING, '', []);
  playing = true;
  const seed = seedFromAddress();
  const args = [seed === null ? 0 : 1, seed ?? 0, speedFromAddress('fast-forward'),
    speedFromAddress('replay-speed')];
  Module.ccall('zarn_language', 'number', ['string'], [language]);
  Module.ccall('zarn_play', 'number', ['number', 'number', 'number', 'number'], args,
    { async: true }).then((status) => {
    playing = false;
    stopBlink();
    showOffer(OFFER.NOTHING, '', []);
    closingMessage.textContent = closingText(status);
    closing.hidden = false;
    restartButton.focus();
  });
}

restartButton.addEventListener('click', play);

document.addEventListener('visibilitychange', () => {
  if (Module._zarn_set_hidden) Module._zarn_set_hidden(document.hidden ? 1 : 0);
  if (!blink) return;
  if (document.hidden && blink.timer) {
    clearTimeout(blink.timer);
    blink.timer = null;
  } else if (!document.hidden && !blink.timer) {
    turnBlink();
  }
});

// Once loaded, the page plays without a network too: the service worker keeps its files.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch(() => {});
}

// A browser loads no WebAssembly from a file: say what to do instead of loading for ever.
if (location.protocol === 'file:') {
  // (Before the program loads, its catalogue is not there: both languages.)
  loading.textContent = 'Hru je treba otevrit pres webovy server (make serve). ' +
    'The game must be opened through a web server (make serve).';
}

var Module = {
  // The picture, of which `box` changed: only that goes to the canvases.
  showFrame(rgba, width, height, box) {
    const resized = !image || image.width !== width || image.height !== height;
    if (resized) {
      source.width = width;
      source.height = height;
      image = new ImageData(width, height);
    }
    paint(rgba, 4 * (box.y * width + box.x), width, box);
    if (resized) place();
    else draw(box);
  },
  showBlink,
  stopBlink,
  // A text the page leaves for the program at Module[object][field] (the address's game, a
  // picked log), or null where there is none.
  leftText(object, field) {
    const text = Module[object]?.[field];
    return typeof text === 'string' ? text : null;
  },
  // The whole screen as text whenever the game reads a key: the picture's description (without
  // the backslash that marks a highlighted character).
  showScreenText(text) {
    screenText.textContent = text.replace(/\\(.)/g, '$1');
  },
  // Plain mode's lines, told as the game starts to wait: the screen reader's live text holds what
  // was told since the game last took a key.
  showToldLines(lines, fresh) {
    if (fresh) told.textContent = '';
    if (!lines.includes(RUB_OUT)) {
      told.append(lines);
      return;
    }
    // The typed line's echo rubs a character out as a terminal does.
    const [first, ...rest] = lines.split(RUB_OUT);
    let text = told.textContent + first;
    for (const part of rest) text = text.slice(0, -1) + part;
    told.textContent = text;
  },
  showOffer,
  // The screen as it is now, for the text to read beside the picture on a small screen.
  showScreenNow(text) {
    readable.textContent = text.replace(/\\(.)/g, '$1');
  },
  // The program could not be loaded or stopped on an error of the browser's (opened from a file,
  // out of memory...): say so instead of leaving a dead picture.
  onAbort(what) {
    playing = false;
    loading.textContent = `Hru nelze spustit / the game cannot start: ${what}`;
    loading.hidden = false;
  },
  onRuntimeInitialized() {
    programReady = true;
    // The links to each language (index.html's) give way to the one switch to the next.
    for (const other of document.querySelectorAll('.other-language')) other.remove();
    readTexts();
    language = chooseLanguage();
    showLanguage();
    loading.hidden = true;
    Module._zarn_set_hidden(document.hidden ? 1 : 0);
    play();
  },
};
