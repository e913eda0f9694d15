// The page on a phone, touch only: the keys of each screen as buttons, the password typed into a
// text field, a tap on a highlighted letter in the picture (where the picture goes: layout_test).
//   node touch_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { INTRO, LEVEL1, nextOffer, pageSuite, SEED, TO_PRISON } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

// Taps the highlighted `key` in the picture, at the middle of its cell.
async function tapInPicture(page, key) {
  const at = await page.evaluate((k) => {
    const cell = screenKeys.find((c) => c.key === k);
    if (!cell) return null;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + ((cell.column + 0.5) * box.width) / 80, y: box.top + ((cell.row + 0.5) * box.height) / 25 };
  }, key);
  assert.ok(at, `the picture shows no highlighted ${key}`);
  await page.touchscreen.tap(at.x, at.y);
}

test('level 1 is played from the first picture to its password by taps alone', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`, PHONE);
  let seen = await nextOffer(page, 0);
  let letters = 0;
  let anyKeys = 0;
  const told = () => page.textContent('#told');
  for (const { event } of parseKeys(LEVEL1)) {
    if ((await told()).includes('heslo: kolotoc')) break;
    const key = event.key;
    if (key === 'Enter' && seen.offer === 'LINE') {
      await page.tap('#enter');
    } else if (key === 'Enter' || key === '-') {
      assert.equal(seen.offer, 'ANY_KEY', `the page offers no "any key" before ${key}`);
      // Where any key goes on, a tap on the picture does too.
      if (anyKeys++ % 2) await page.tap('#screen');
      else await page.tap('#any-key');
    } else {
      assert.equal(seen.offer, 'KEYS', `the page offers no keys before ${key}`);
      // Every other letter is tapped in the picture, the rest on its button.
      if (letters++ % 2) await tapInPicture(page, key);
      else await page.tap(`#keys [data-key="${key}"]`);
    }
    seen = await nextOffer(page, seen.count);
  }
  assert.match(await told(), /heslo: kolotoc/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the password is typed into a text field, with its own Backspace', async () => {
  const { page, errors } = await openPage(suite.browser, suite.server.url, PHONE);
  let seen = await nextOffer(page, 0);
  for (const _ of parseKeys(INTRO)) {
    await page.tap('#any-key');
    seen = await nextOffer(page, seen.count);
  }
  assert.equal(seen.offer, 'LINE');
  await page.tap('#password');
  await page.keyboard.type('kolox');
  await page.tap('#backspace');
  await page.keyboard.type('toc');
  assert.equal(await page.inputValue('#password'), 'kolotoc');
  await page.tap('#enter');
  // Level 2 begins with the way out of the cell.
  await page.waitForFunction(() => document.getElementById('told').textContent.includes('na hradnim nadvori'));
  assert.equal(await page.isVisible('#password'), false);
  assert.deepEqual(errors, []);
  await page.close();
});

// A phone's page tapped through the titles and the story to the cell: { page, errors, seen }.
async function toTheCell() {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`, PHONE);
  let seen = await nextOffer(page, 0);
  for (const _ of parseKeys(TO_PRISON)) {
    await page.tap(seen.offer === 'LINE' ? '#enter' : '#any-key');
    seen = await nextOffer(page, seen.count);
  }
  return { page, errors, seen };
}

test('a key\'s button shows the word the key stands in, and the repeat key tells the screen again', async () => {
  const { page, errors, seen } = await toTheCell();
  assert.equal(seen.offer, 'KEYS');
  const buttons = await page.$$eval('#keys button', (all) => all.map((b) => [b.dataset.key, b.textContent]));
  assert.deepEqual(buttons.slice(0, 3), [['d', 'dvermi'], ['o', 'okynkem'], ['b', 'dzban']]);
  assert.match(await page.textContent('#told'), /\(klavesy: d dvermi, o okynkem, b dzban,/);
  await page.evaluate(() => { document.getElementById('told').textContent = ''; });
  await page.keyboard.press('Control+r');
  await page.waitForFunction(() => document.getElementById('told').textContent.startsWith('VEZENI\n'));
  assert.match(await page.textContent('#told'), /\(klavesy: d dvermi, [^)]*\)\n$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a tap on a key\'s word presses it, Esc says what it does there, and the text can be read', async () => {
  const { page, errors, seen: atCell } = await toTheCell();
  let seen = atCell;
  assert.equal(await page.textContent('#escape'), 'Esc: opustit hru');
  // The last letter of "dvermi", a few pixels below its row: the door's key all the same.
  const at = await page.evaluate(() => {
    const cell = screenKeys.find((c) => c.key === 'd');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + ((cell.to - 0.5) * box.width) / 80, y: box.top + ((cell.row + 1.2) * box.height) / 25 };
  });
  await page.touchscreen.tap(at.x, at.y);
  seen = await nextOffer(page, seen.count);
  assert.match(await page.textContent('#told'), /^DVERE\n/);
  assert.equal(await page.textContent('#escape'), 'Esc: zpet');
  // Upright, the picture's 80 columns are too small to read: its text, on request.
  assert.equal(await page.isVisible('#readable'), false);
  await page.tap('#read');
  assert.equal(await page.isVisible('#readable'), true);
  assert.match(await page.textContent('#readable'), /^DVERE\n/);
  assert.ok(await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('readable')).fontSize) >= 12));
  assert.deepEqual(errors, []);
  await page.close();
});
