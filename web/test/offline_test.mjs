// The page as an installable app that plays without a network once loaded: its manifest and
// icons, and a game played after the server has gone and the page was loaded again.
//   node offline_test.mjs --site DIR --zarn2 PATH
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { INTRO, nextOffer, pageSuite, press, PROMPT } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();

test('the manifest names the icons at their sizes, and the favicon is there', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  const icons = await page.evaluate(async () => {
    const size = async (href) => {
      const bitmap = await createImageBitmap(await (await fetch(href)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    };
    const manifestLink = document.querySelector('link[rel=manifest]').href;
    const manifest = await (await fetch(manifestLink)).json();
    const declared = await Promise.all(manifest.icons.map(async (icon) =>
      [icon.sizes, await size(new URL(icon.src, manifestLink).href)]));
    return { declared, favicon: await size(document.querySelector('link[rel=icon]').href), start: manifest.start_url };
  });
  assert.deepEqual(icons.declared.map(([declared]) => declared).sort(), ['192x192', '512x512']);
  for (const [declared, actual] of icons.declared) assert.equal(actual, declared);
  assert.equal(icons.favicon, '32x32');
  await page.close();
});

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
