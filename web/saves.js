'use strict';
// Saving, loading and undoing in the page: the chords the game never reads (Ctrl+S, Ctrl+O,
// Ctrl+U or Ctrl+Z) go to the program's key log instead of the game; the quick save and the
// slots of the menu are kept in the browser's storage, and every save is offered as a download;
// what happened is told in the status line below the picture.

// Each language keeps its own quick save (as zarn2 keeps quick.zlog and quick-en.zlog).
const quickSlot = () => (language === 'cs' ? 'zarn2.quick' : 'zarn2.quick.' + language);
const CHORDS = { s: 'S', o: 'O', u: 'U', z: 'Z', y: 'Y', e: 'E', k: 'K' };
const statusLine = document.getElementById('status');
let savesMade = 0;
let download = null;  // the address of the last save offered

// Before the page's own key handler: a chord is the page's, and the browser's meaning of it
// (save the page, open a file, view the source, undo) is not wanted here.
window.addEventListener('keydown', (e) => {
  const letter = CHORDS[e.key.toLowerCase()];
  if (!e.ctrlKey || e.altKey || e.metaKey || !letter || !Module._zarn_chord) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  if (!e.repeat) Module._zarn_chord(letter.charCodeAt(0));
}, true);

// The slots: an index of them (its key, SLOTS), and each one's log and thumbnail under keys of
// their own, zarn2.slot.N and zarn2.picture.N. At most MOST_SLOTS besides the autosave, so that
// what the page keeps in the browser stays small (a log and a thumbnail are a few kB each).
const SLOTS = 'zarn2.slots';
const MOST_SLOTS = 20;
const pictureKey = (key) => key.replace('zarn2.slot.', 'zarn2.picture.');
// The game last left (the game's end, its tab hidden), a slot of the index too.
const AUTOSAVE = 'zarn2.slot.autosave';

// Why the storage refused, for the player.
const refusal = (e) => (e.name === 'QuotaExceededError' ? tr('uloziste prohlizece je plne') : e.message);
const GONE = N_('pozice uz v prohlizeci neni');
const TOO_MANY = N_('prohlizec uchova nejvyse %s pozic (smazte jednu: F1, Nahrat)');
SCRIPT_TEXTS.push(GONE, TOO_MANY);

// The index, newest first; an index the page cannot read is none.
function slotIndex() {
  try {
    const all = JSON.parse(localStorage.getItem(SLOTS) || '[]');
    return Array.isArray(all) ? all.sort((a, b) => b.made - a.made || b.id - a.id) : [];
  } catch {
    return [];
  }
}

// Writes the storage with `write`: '' once done, or '!' and why it was refused.
function kept(write) {
  try {
    write();
    return '';
  } catch (e) {
    return '!' + refusal(e);
  }
}

// Changes the slot at `key` with `change` and keeps the index: '' or '!' and why not.
function changeSlot(key, change) {
  const all = slotIndex();
  const slot = all.find((s) => s.key === key);
  if (!slot) return '!' + tr(GONE);
  change(slot);
  return kept(() => localStorage.setItem(SLOTS, JSON.stringify(all)));
}

const field = (s) => String(s).replace(/[\t\n\r]/g, ' ');

Object.assign(Module, {
  // Keeps `text` as the quick save and offers it as a download; returns the download's name, or
  // "!" and the reason it could not be kept.
  keepSave(text) {
    const refused = kept(() => localStorage.setItem(quickSlot(), text));
    if (refused) return refused;
    const name = `zarn2-save-${String(++savesMade).padStart(4, '0')}.zlog`;
    if (download) URL.revokeObjectURL(download);
    download = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = download;
    link.download = name;
    link.textContent = tr('Stahnout %s').replace('%s', name);
    statusLine.replaceChildren(link);
    return name;
  },
  // A new slot holding `text`, first in the list: its key, or '!' and why there is none.
  newSlot(text) {
    const all = slotIndex();
    if (all.filter((s) => !s.autosave).length >= MOST_SLOTS) {
      return '!' + tr(TOO_MANY).replace('%s', MOST_SLOTS);
    }
    const id = all.reduce((n, s) => Math.max(n, s.id), 0) + 1;
    const key = 'zarn2.slot.' + id;
    const slot = { id, key, made: Date.now(), level: 0, place: '', name: '', picture: false };
    // The log first: the index never names a slot that is not there.
    const refused = kept(() => {
      localStorage.setItem(key, text);
      localStorage.setItem(SLOTS, JSON.stringify([slot, ...all]));
    });
    if (!refused) return key;
    try {
      localStorage.removeItem(key);
    } catch {}
    return refused;
  },
  // The game last left, over the one before: its key, or '!' and why it could not be kept.
  keepAutosave(text, fields) {
    const [level, place] = fields.split('\t');
    const key = AUTOSAVE;
    const slot = { id: 0, key, made: Date.now(), level: Number(level), place, name: '',
      picture: false, autosave: true };
    const refused = kept(() => {
      localStorage.setItem(key, text);
      localStorage.removeItem(pictureKey(key));
      localStorage.setItem(SLOTS, JSON.stringify([slot, ...slotIndex().filter((s) => !s.autosave)]));
    });
    return refused || key;
  },
  hasAutosave() {
    return slotIndex().some((s) => s.autosave) ? AUTOSAVE : null;
  },
  // `fields`: the level and the place, separated by a tab.
  describeSlot(key, fields) {
    const [level, place] = fields.split('\t');
    return changeSlot(key, (s) => Object.assign(s, { level: Number(level), place }));
  },
  // The thumbnail, `rgb` of `width` x `height` pixels, kept as a PNG that an <img> shows; where
  // the storage refuses it, the slot goes without.
  keepPicture(key, rgb, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    for (let i = 0; i < width * height; ++i) {
      image.data.set(rgb.subarray(3 * i, 3 * i + 3), 4 * i);
      image.data[4 * i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    if (kept(() => localStorage.setItem(pictureKey(key), canvas.toDataURL('image/png')))) return;
    changeSlot(key, (s) => { s.picture = true; });
  },
  // The slots, newest first, a line each: key, when it was made (milliseconds since 1970, which
  // the program shows as its native list does), level, place, name, thumbnail's key (or empty),
  // whether it is the autosave (1 or 0), separated by tabs.
  slotList() {
    return slotIndex().map((s) => [s.key, s.made, s.level, field(s.place), field(s.name),
      s.picture ? pictureKey(s.key) : '', s.autosave ? 1 : 0].join('\t')).join('\n');
  },
  slotText(key) {
    return slotIndex().some((s) => s.key === key) ? stored(key) : null;
  },
  // `text` over the slot at `key`, which is then the newest and keeps its name: its thumbnail
  // comes anew.
  saveOver(key, text) {
    if (!slotIndex().some((s) => s.key === key)) return '!' + tr(GONE);
    const refused = kept(() => localStorage.setItem(key, text));
    if (refused) return refused;
    try {
      localStorage.removeItem(pictureKey(key));
    } catch {}
    return changeSlot(key, (s) => Object.assign(s, { made: Date.now(), picture: false }));
  },
  renameSlot(key, name) {
    return changeSlot(key, (s) => { s.name = name; });
  },
  deleteSlot(key) {
    return kept(() => {
      localStorage.setItem(SLOTS, JSON.stringify(slotIndex().filter((s) => s.key !== key)));
      localStorage.removeItem(key);
      localStorage.removeItem(pictureKey(key));
    });
  },
  // The thumbnail kept at `key` as an address an <img> shows, or null.
  slotPicture(key) {
    return key.startsWith('zarn2.picture.') ? stored(key) : null;
  },
  quickSave() {
    return stored(quickSlot());
  },
  tellPlayer(line) {
    const said = document.createElement('span');
    said.textContent = 'zarn2: ' + line + ' ';
    statusLine.prepend(said);
    while (statusLine.childNodes.length > 2) statusLine.firstChild.nextSibling.remove();
  },
});
