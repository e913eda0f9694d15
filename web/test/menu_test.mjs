// The player's menu on the page: the menu button (and F1) draws the program's menu as HTML over
// the picture while the game stands still; a key log picked in a file dialog loads as a save
// does; the touch panel saves, undoes and loads, and its keys and the live text match the screen
// after an undo.
//   node menu_test.mjs --site DIR --zarn2 PATH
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
