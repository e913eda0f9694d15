// Fast-forward on the page: Tab held in the game's region, and a long press on the picture on a
// touch screen, run the emulated clock faster while they last, say so in the bar under the
// picture, and never reach the game as a key.
//   node fast_forward_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { LONG, nextOffer, pageSuite, recordReads, SEED } from './game.mjs';

const suite = pageSuite();
const FAST = 'rychle vpred 8x';

const hintSays = (page, text) => page.waitForFunction(
  (t) => document.getElementById('hint').textContent === t, text, { timeout: LONG });
const reads = (page) => page.evaluate(() => window.readLog.length);

test('Tab held fast-forwards while it is down, keeps the focus and is no key of the game', async () => {
  // ?fast-forward=3 as zarn2 --fast-forward 3.
  const { page, errors } = await openPage(suite.browser,
    `${suite.server.url}?seed=${SEED}&fast-forward=3`);
  await recordReads(page);
  await nextOffer(page, 0);  // the logo, waiting for any key
  await page.keyboard.down('Tab');
  await hintSays(page, 'rychle vpred 3x');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'picture');
  await page.keyboard.up('Tab');
  await hintSays(page, '');
  assert.equal(await reads(page), 0);
  assert.deepEqual(errors, []);
});

test('a long press on the picture fast-forwards until the finger is lifted, and is no tap', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`,
    { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await recordReads(page);
  await nextOffer(page, 0);  // the logo: a tap on the picture would be its key
  const box = await page.locator('#screen').boundingBox();
  const at = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at });
  await hintSays(page, FAST);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await hintSays(page, '');
  // A tap afterwards is a tap again: the logo takes it as its key.
  await page.touchscreen.tap(at[0].x, at[0].y);
  await page.waitForFunction(() => window.readLog.length === 1, null, { timeout: LONG });
  assert.deepEqual(errors, []);
});
