// The player's menu on the page: the menu button (and F1) draws the program's menu as HTML over
// the picture while the game stands still; a key log picked in a file dialog loads as a save
// does; the touch panel saves, undoes and loads, and its keys and the live text match the screen
// after an undo.
//   node menu_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { LONG, pageSuite, press, recordReads, SEED, TO_PRISON, told, type } from './game.mjs';

const suite = pageSuite();

const screen = (page) => page.textContent('#screen-text');

test('the menu button opens the menu over the picture; a log picked in a file loads', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  await press(page, [{ key: 's', ctrlKey: true }]);
  await told(page, 'ulozeno');
  const save = await page.evaluate(() => localStorage.getItem('zarn2.quick'));

  await page.click('#menu-button');
  await page.waitForSelector('#menu:not([hidden])', { timeout: LONG });
  const lines = await page.$$eval('#menu-lines button', (b) => b.map((x) => x.textContent));
  assert.equal(lines.length, 11);
  assert.match(lines[0], /^PokracovatF1$/);
  assert.match(lines[9], /^KonecCtrl\+Q$/);
  assert.match(lines[10], /^Sdilet$/);
  // The game stands still: no key of the menu reaches it, nothing is read.
  const reads = await page.evaluate(() => window.readLog.length);
  await page.keyboard.press('ArrowDown');
  await page.click('#menu-back');
  await page.waitForSelector('#menu', { state: 'hidden', timeout: LONG });
  assert.equal(await page.evaluate(() => window.readLog.length), reads);

  await type(page, 'om');
  assert.notEqual(await screen(page), cell);
  await page.setInputFiles('#log-file', { name: 'cell.zlog', mimeType: 'text/plain',
    buffer: Buffer.from(save) });
  await told(page, 'cell.zlog');
  await type(page, '-');
  assert.equal(await screen(page), cell);
  // A file of megabytes that is no log: refused in a line, and the game goes on where it was.
  await page.setInputFiles('#log-file', { name: 'big.zlog', mimeType: 'text/plain',
    buffer: Buffer.alloc(3 << 20, 'x') });
  await told(page, 'big.zlog');
  assert.match(await page.textContent('#status'), /nelze nahrat/);
  assert.equal(await screen(page), cell);
  assert.deepEqual(errors, []);
});

test('the touch panel saves, undoes and loads, and offers the screen brought back', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`,
    { hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } });
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  const offered = await page.getAttribute('#touch', 'data-offer');
  await page.tap('#touch-save');
  await told(page, 'ulozeno');
  await type(page, 'o');  // the window's menu
  assert.notEqual(await page.getAttribute('#touch', 'data-offer'), null);
  await page.tap('#touch-undo');
  await told(page, 'vzato zpet');
  await page.waitForFunction((o) => document.getElementById('touch').dataset.offer === o, offered,
    { timeout: LONG });
  await type(page, 'om');
  await page.tap('#touch-load');
  await told(page, 'nahran');
  await page.waitForFunction((o) => document.getElementById('touch').dataset.offer === o, offered,
    { timeout: LONG });
  await type(page, '-');
  assert.equal(await screen(page), cell);
  assert.deepEqual(errors, []);
});

const menuLine = (page, i) => page.click(`#menu-lines li:nth-child(${i + 1}) button`);
async function titled(page, words) {
  await page.waitForFunction((w) => document.getElementById('menu-title').textContent.includes(w),
    words, { timeout: LONG });
}
// The Load page's lines: their text and the address their thumbnail shows.
const loadList = (page) => page.$$eval('#menu-lines button',
  (b) => b.map((x) => ({ text: x.textContent, picture: x.querySelector('img')?.src ?? null })));

test('the page keeps slots as native play does: newest first, with thumbnails, renamed, deleted, loaded', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  await press(page, [{ key: 's', ctrlKey: true }]);
  await told(page, 'zarn2-save-0001');
  await type(page, 'om');
  await press(page, [{ key: 's', ctrlKey: true }]);
  await told(page, 'zarn2-save-0002');

  await page.click('#menu-button');
  await page.waitForSelector('#menu:not([hidden])', { timeout: LONG });
  await menuLine(page, 2);
  await titled(page, 'Nahrat');
  const pictures = await page.evaluate(() =>
    [localStorage.getItem('zarn2.picture.2'), localStorage.getItem('zarn2.picture.1')]);
  let list = await loadList(page);
  assert.equal(list.length, 2);
  assert.deepEqual(list.map((l) => l.picture), pictures);  // the newest first
  assert.match(pictures[0], /^data:image\/png;base64,/);
  assert.notEqual(pictures[0], pictures[1]);
  for (const l of list) assert.match(l.text, /uroven 1, .*0:0\d:\d\d\d\d\.\d\d\. \d\d:\d\d$/);

  // The older one renamed on its own page, which shows its thumbnail; then loaded from there.
  await menuLine(page, 1);
  await page.waitForFunction(() => !document.getElementById('menu-picture').hidden, null, { timeout: LONG });
  assert.equal(await page.getAttribute('#menu-picture', 'src'), pictures[1]);
  await menuLine(page, 1);
  await page.waitForSelector('#slot-name', { timeout: LONG });
  await page.fill('#slot-name', 'u dzbanu');
  await page.press('#slot-name', 'Enter');
  await titled(page, 'u dzbanu');
  await menuLine(page, 0);
  await told(page, 'nahran');
  await page.waitForSelector('#menu', { state: 'hidden', timeout: LONG });
  await type(page, '-');
  assert.equal(await screen(page), cell);

  // The newer one deleted: the list keeps the renamed one, and the storage what is left.
  await page.click('#menu-button');
  await page.waitForSelector('#menu:not([hidden])', { timeout: LONG });
  await menuLine(page, 2);
  await titled(page, 'Nahrat');
  await menuLine(page, 0);
  await page.waitForFunction(() => document.querySelectorAll('#menu-lines button').length === 4,
    null, { timeout: LONG });
  await menuLine(page, 2);
  await titled(page, 'Smazat?');
  await menuLine(page, 0);
  await titled(page, 'Nahrat');
  await page.waitForFunction(() => document.querySelectorAll('#menu-lines button').length === 1,
    null, { timeout: LONG });
  list = await loadList(page);
  assert.match(list[0].text, /^u dzbanu, uroven 1/);
  assert.equal(list[0].picture, pictures[1]);
  assert.deepEqual(await page.evaluate(() =>
    [localStorage.getItem('zarn2.slot.2'), localStorage.getItem('zarn2.picture.2')]), [null, null]);
  assert.deepEqual(errors, []);
});

test('a save the browser refuses, or one past the slots it keeps, is said in one line', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  await page.evaluate(() => {
    window.keepItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function refuse() {
      throw new DOMException('quota', 'QuotaExceededError');
    };
  });
  await press(page, [{ key: 's', ctrlKey: true }]);
  await told(page, 'nelze ulozit: uloziste prohlizece je plne');
  await page.evaluate(() => {
    Storage.prototype.setItem = window.keepItem;
    const slots = Array.from({ length: 20 }, (_, i) => ({ id: i + 1, key: `zarn2.slot.${i + 1}`,
      made: i, level: 1, place: '', name: '', picture: false }));
    localStorage.setItem('zarn2.slots', JSON.stringify(slots));
  });
  await press(page, [{ key: 's', ctrlKey: true }]);
  await told(page, 'nejvyse 20 pozic');
  // The quick save is kept all the same.
  assert.match(await page.evaluate(() => localStorage.getItem('zarn2.quick')), /^\{log /);
  assert.deepEqual(errors, []);
});

test('the death screen tells the way back in the bar, until it is taken', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + 'z-');
  await page.waitForFunction(() => document.getElementById('hint').textContent.startsWith('Ctrl+U'),
    null, { timeout: LONG });
  await press(page, [{ key: 'u', ctrlKey: true }]);
  await told(page, 'vzato zpet');
  await page.waitForFunction(() => document.getElementById('hint').textContent === '', null,
    { timeout: LONG });
  assert.deepEqual(errors, []);
});

test('a game left with its tab hidden is kept: after a reload the Load list offers it first', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  await page.evaluate(() => {
    for (const hidden of [true, false]) {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }
  });
  assert.match(await page.evaluate(() => localStorage.getItem('zarn2.slot.autosave')), /^\{log /);

  await page.reload();
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: LONG });
  await recordReads(page);
  await told(page, 'minula hra');
  // The page has no command line to name.
  const offered = await page.textContent('#status');
  assert.match(offered, /minula hra je ulozena: vrati ji F1 a Nahrat/);
  assert.doesNotMatch(offered, /--continue/);
  await page.click('#menu-button');
  await page.waitForSelector('#menu:not([hidden])', { timeout: LONG });
  await menuLine(page, 2);
  await titled(page, 'Nahrat');
  const [last] = await loadList(page);
  assert.match(last.text, /^minula hra, uroven 1/);
  assert.match(last.picture, /^data:image\/png;base64,/);
  await menuLine(page, 0);
  await titled(page, 'minula hra');
  await menuLine(page, 0);
  await told(page, 'nahran');
  await type(page, '-');
  assert.equal(await screen(page), cell);
  assert.deepEqual(errors, []);
});
