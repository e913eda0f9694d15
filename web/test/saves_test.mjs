// Saving, loading and undoing in the page: Ctrl+S keeps the quick save in the browser's storage
// and offers it as a download, Ctrl+O goes back to it (also after the page was loaded again),
// Ctrl+U takes back the last choice; the game never sees the chords.
//   node saves_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { LONG, pageSuite, press, recordReads, SEED, TO_PRISON, told, type } from './game.mjs';

const suite = pageSuite();

const chord = (letter) => ({ key: letter, ctrlKey: true });
const status = (page) => page.textContent('#status');
const screen = (page) => page.textContent('#screen-text');


// The page loaded again, past the logo, and the quick save loaded: the cell of the save.
async function reloadAndLoad(page, cell) {
  await page.reload();
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: LONG });
  await recordReads(page);
  await type(page, '{Enter}');
  await press(page, [chord('o')]);
  await told(page, 'nahran');
  await type(page, '-');
  assert.equal(await screen(page), cell);
}

test('a save in the cell is loaded again, in the same page and after a reload', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  // A key the cell ignores, so that the page writes the screen it reads it on.
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  await press(page, [chord('s')]);
  await told(page, 'ulozeno');
  assert.match(await status(page), /^zarn2: ulozeno: v prohlizeci a jako zarn2-save-0001\.zlog Stahnout /);
  assert.match(await page.evaluate(() => localStorage.getItem('zarn2.quick')), /^\{log 1 seed 7 lang cs\}\n/);
  assert.equal(await page.getAttribute('#status a', 'download'), 'zarn2-save-0001.zlog');
  await type(page, 'om');
  assert.notEqual(await screen(page), cell);
  await press(page, [chord('o')]);
  await told(page, 'nahran');
  await type(page, '-');
  assert.equal(await screen(page), cell);
  // Undo takes back the window's menu and the choice in it.
  await type(page, 'om');
  await press(page, [chord('u')]);
  await told(page, 'vzato zpet');
  await press(page, [chord('u')]);
  await type(page, '-');
  assert.equal(await screen(page), cell);

  await reloadAndLoad(page, cell);
  assert.deepEqual(errors, []);
});

test('a key and a chord in one task: the save loads, and a load that fails leaves the game', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  await type(page, TO_PRISON + '-');
  const cell = await screen(page);
  // A key the cell ignores and the chord, in one go.
  await press(page, [{ key: '-' }, chord('s')]);
  await told(page, 'ulozeno');
  await type(page, 'om');
  await reloadAndLoad(page, cell);

  // A quick save that does not come back to its screen, loaded with a key in the same task.
  await page.evaluate(() => localStorage.setItem('zarn2.quick',
    '{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n'));
  await press(page, [{ key: '-' }, chord('o')]);
  await told(page, 'nelze nahrat');
  await type(page, '-');
  assert.equal(await screen(page), cell);
  assert.deepEqual(errors, []);
});
