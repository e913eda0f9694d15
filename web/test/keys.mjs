// The headless player's key language as key presses in the page: each entry is the keydown event
// to dispatch and how many key reads the game makes of it.
const NAMED = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Space: ' ',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Home: 'Home', End: 'End', Ins: 'Insert', Del: 'Delete',
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
};
// Keys without a character code: read as 0 and then the scan code.
const EXTENDED = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown',
  'Home', 'End', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

// [{ event, reads, waitMs, breaks }] for `keys`; throws on what the page cannot type.
export function parseKeys(keys) {
  const out = [];
  let waitMs = 0;
  for (let i = 0; i < keys.length; ++i) {
    let press;
    if (keys.startsWith('{{', i)) {
      press = '{';
      ++i;
    } else if (keys[i] === '{') {
      const end = keys.indexOf('}', i);
      if (end < 0) throw new Error(`unclosed { in ${keys}`);
      const name = keys.slice(i + 1, end);
      i = end;
      const wait = /^wait (\d+)$/.exec(name);
      if (wait) {
        waitMs = Number(wait[1]);
        continue;
      }
      if (name === 'Break') press = 'Pause';
      else if (NAMED[name]) press = NAMED[name];
      else throw new Error(`the page has no key {${name}}`);
    } else {
      press = keys[i];
    }
    const event = press === 'Pause' ? { key: 'Pause', code: 'Pause', ctrlKey: true } : { key: press };
    const reads = press === 'Pause' ? 0 : EXTENDED.has(press) ? 2 : 1;
    out.push({ event, reads, waitMs, breaks: press === 'Pause' });
    waitMs = 0;
  }
  return out;
}
