// The page as an app that plays without a network once loaded: a game played after the server
// has gone and the page was loaded again.
//   node offline_test.mjs --site DIR --zarn2 PATH
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { INTRO, nextOffer, pageSuite, press, PROMPT } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();

test('once loaded, the page loads again and plays without a network', async () => {
  const { page, errors } = await openPage(suite.browser, suite.server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  await page.context().setOffline(true);
  await suite.server.close();
  suite.server = null;
  await page.reload();
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
  let seen = await nextOffer(page, 0);
  for (const { event } of parseKeys(INTRO)) {
    await press(page, [event]);
    seen = await nextOffer(page, seen.count);
  }
  assert.equal(seen.offer, 'LINE');
  assert.match(await page.textContent('#told'), new RegExp(PROMPT));
  assert.deepEqual(errors, []);
  await page.close();
});
