'use strict';
// Saving, loading and undoing in the page: the chords the game never reads (Ctrl+S, Ctrl+O,
// Ctrl+U or Ctrl+Z) go to the program's key log instead of the game; the quick save is kept in
// the browser's storage, and every save is offered as a download; what happened is told in the
// status line below the picture.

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

Object.assign(Module, {
  // Keeps `text` as the quick save and offers it as a download; returns the download's name, or
  // "!" and the reason it could not be kept.
  keepSave(text) {
    try {
      localStorage.setItem(quickSlot(), text);
    } catch (e) {
      return '!' + (e.name === 'QuotaExceededError' ? tr('uloziste prohlizece je plne') : e.message);
    }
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
  quickSave() {
    try {
      return localStorage.getItem(quickSlot());
    } catch {
      return null;
    }
  },
  tellPlayer(line) {
    const said = document.createElement('span');
    said.textContent = 'zarn2: ' + line + ' ';
    statusLine.prepend(said);
    while (statusLine.childNodes.length > 2) statusLine.firstChild.nextSibling.remove();
  },
});
