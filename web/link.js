'use strict';
// A run as a link: the game the page's address carries after #log= (zarn2 --link's), a key log
// compressed with raw deflate in URL-safe base64, read with the browser's own streams and handed
// to the program, which reads and proves it as it does a save (&watch: played at its pace); and
// the menu's Share, the same link of the game so far, copied to the clipboard and shown. The
// address is only ever data: nothing of it becomes HTML, and nothing it names is fetched.

const LINK_LOG = '#log=';
const BASE64_URL = /^[A-Za-z0-9_-]*$/;
// The compressed log goes into the decompressor this much at a time, so that what comes out of
// one piece (a thousand times its size at most) is counted before the next goes in.
const PIECE = 1024;

// The limits of frontends/keylog/log_link.h, from the program.
const linkChars = () => Module._zarn_link_limit(0);
const linkBytes = () => Module._zarn_link_limit(1);

// Why a link's log is refused, as opposed to a fault of the page's own; in the page's language,
// `value` in place of its %s.
class LinkRefused extends Error {
  constructor(czech, value = '') {
    super(tr(czech).replace('%s', value));
  }
}

function fromBase64Url(packed) {
  if (packed.length > linkChars()) throw new LinkRefused('zaznam v odkazu je delsi nez %s znaku', linkChars());
  if (!BASE64_URL.test(packed) || packed.length % 4 === 1) throw new LinkRefused('zaznam v odkazu neni v base64 pro adresy');
  const binary = atob(packed.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (packed.length % 4)) % 4));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The text that `packed` inflates to, refused once it passes the limit.
async function inflate(packed) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const feeding = (async () => {
    for (let i = 0; i < packed.length; i += PIECE) await writer.write(packed.subarray(i, i + PIECE));
    await writer.close();
  })();
  feeding.catch(() => {});  // a broken stream is told by the reader
  const pieces = [];
  let size = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > linkBytes()) {
        reader.cancel().catch(() => {});
        throw new LinkRefused('rozbaleny zaznam je delsi nez %s bajtu', linkBytes());
      }
      pieces.push(value);
    }
  } catch (e) {
    if (e instanceof LinkRefused) throw e;
    throw new LinkRefused('zaznam je useknuty nebo neni zabaleny');
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  let text;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new LinkRefused('neni to zaznam klaves zarn2 (neni to text)');
  }
  // The program takes a string up to its first NUL: a log never holds one.
  if (text.includes('\0')) throw new LinkRefused('neni to zaznam klaves zarn2 (obsahuje NUL)');
  return text;
}

// The game of the address, for the program (Module.linked): { log, watch }, or { error } when the
// address carries a log that cannot be read; null when it carries none.
async function gameOfAddress() {
  if (!location.hash.startsWith(LINK_LOG)) return null;
  const [packed, ...flags] = location.hash.slice(LINK_LOG.length).split('&');
  const watch = flags.includes('watch');
  try {
    return { log: await inflate(fromBase64Url(packed)), watch };
  } catch (e) {
    return { error: e instanceof LinkRefused ? e.message : new LinkRefused('nelze ho precist (%s)', e.name).message, watch };
  }
}

// The page's link of `log`: this page's address with the log after #log=.
async function linkOf(log) {
  const stream = new Blob([log]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const packed = toBase64Url(new Uint8Array(await new Response(stream).arrayBuffer()));
  if (packed.length > linkChars()) throw new LinkRefused('odkaz by byl delsi nez %s znaku', linkChars());
  return location.href.split('#')[0] + LINK_LOG + packed;
}

Object.assign(Module, {
  // The menu's Share: the link copied to the clipboard where the browser lets the page, and
  // shown in the status line as a link.
  async shareLog(log) {
    let link;
    try {
      link = await linkOf(log);
    } catch (e) {
      Module.tellPlayer(`${tr('hru nelze sdilet')}: ${e.message}`);
      return;
    }
    let copied = true;
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      copied = false;
    }
    const said = document.createElement('span');
    said.textContent = `zarn2: ${tr(copied ? 'odkaz zkopirovan' : 'odkaz na hru')}: `;
    const shown = document.createElement('a');
    shown.id = 'shared';
    shown.href = link;
    shown.textContent = link;
    statusLine.replaceChildren(said, shown);
  },
});
