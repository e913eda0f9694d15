// The page as an installable app that plays without a network once loaded: its manifest and
// icons, and a game played after the server has gone and the page was loaded again.
//   node offline_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { headless, INTRO, nextOffer, pageSuite, press, PROMPT, SEED, TO_PRISON } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();
// Each language's address and code: the program's, from its catalogues.
async function languages() {
  const { page } = await openPage(suite.browser, suite.server.url);
  const codes = await page.evaluate(() => languages);
  await page.close();
  assert.ok(codes.includes('en'), codes.join(' '));
  return codes.map((code) => [code === 'cs' ? '' : `?lang=${code}`, code]);
}

// The manifest the page links to, read as the browser reads it, with the real size of each image.
async function manifestOf(page) {
  return page.evaluate(async () => {
    const size = async (href) => {
      const bitmap = await createImageBitmap(await (await fetch(href)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    };
    const link = document.querySelector('link[rel=manifest]').href;
    const manifest = await (await fetch(link)).json();
    const sized = (images) => Promise.all(images.map(async (image) =>
      ({ ...image, actual: await size(new URL(image.src, link).href) })));
    return {
      ...manifest, icons: await sized(manifest.icons), screenshots: await sized(manifest.screenshots),
      favicon: await size(document.querySelector('link[rel=icon]').href),
    };
  });
}

test('the manifest of each language names the app, its icons, screenshots and categories', async () => {
  for (const [query, lang] of await languages()) {
    const { page } = await openPage(suite.browser, suite.server.url + query);
    const manifest = await manifestOf(page);
    assert.equal(manifest.lang, lang);
    assert.equal(manifest.id, 'zarn2');
    assert.ok(manifest.categories.includes('games'));
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose ?? 'any'}`).sort(),
      ['192x192 any', '512x512 any', '512x512 maskable']);
    assert.ok(manifest.screenshots.length > 0);
    for (const image of [...manifest.icons, ...manifest.screenshots]) assert.equal(image.actual, image.sizes, image.src);
    assert.equal(manifest.favicon, '32x32');
    await page.close();
  }
});

test('the manifest of each language shows the cell as the game draws it in that language', async () => {
  // The cell is the screen after the story's keys; one key more, and the player has drawn it.
  const cellRead = parseKeys(TO_PRISON).reduce((n, k) => n + k.reads, 0) + 1;
  for (const [query, lang] of await languages()) {
    const { page } = await openPage(suite.browser, suite.server.url + query);
    const shot = (await manifestOf(page)).screenshots.find((image) => image.src.startsWith('shots/cell'));
    await page.close();
    const drawn = headless(suite.args.zarn2, TO_PRISON + '{Esc}', ['--lang', lang]).shots.get(cellRead);
    assert.ok(readFileSync(join(suite.args.site, shot.src)).equals(drawn),
      `${shot.src} is not the cell as zarn2 --headless --seed ${SEED} --lang ${lang} --keys ` +
      `'${TO_PRISON}{Esc}' --shots DIR draws it (its picture ${cellRead}): see web/CMakeLists.txt`);
    // The README and the app's metainfo show the Czech cell from docs/, committed, not drawn.
    if (lang === 'cs') {
      assert.ok(readFileSync(new URL('../../docs/shots/cell.png', import.meta.url)).equals(drawn),
        `docs/shots/cell.png is not the cell as the game draws it: copy ${shot.src} of the site over it`);
    }
  }
});

test('the page names its licence and links to its source, the licence kept with the page', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  const links = await page.$$eval('#licence a', (all) => all.map((a) => ({ href: a.href, shown: a.offsetWidth > 0 })));
  assert.equal(links.length, 2);
  assert.ok(links.every((l) => l.shown), 'the licence notice is not visible');
  assert.match(await (await page.request.get(links[0].href)).text(), /GNU GENERAL PUBLIC LICENSE/);
  assert.match(links[1].href, /^https?:\/\//);
  await page.close();
});

test('once loaded, the page loads again and plays without a network, from / and /index.html', async () => {
  const from = suite.server.served.length;
  const { page, errors } = await openPage(suite.browser, suite.server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  // The worker kept what the page had fetched: no file came twice.
  const twice = suite.server.served.slice(from).filter((path, i, all) => all.indexOf(path) !== i);
  assert.deepEqual(twice, [], `fetched twice on the first visit: ${twice.join(', ')}`);
  await page.context().setOffline(true);
  await suite.server.close();
  suite.server = null;
  for (const address of [page.url(), new URL('index.html', page.url()).href]) {
    await page.goto(address);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
    let seen = await nextOffer(page, 0);
    for (const { event } of parseKeys(INTRO)) {
      await press(page, [event]);
      seen = await nextOffer(page, seen.count);
    }
    assert.equal(seen.offer, 'LINE', address);
    assert.match(await page.textContent('#told'), new RegExp(PROMPT));
  }
  assert.deepEqual(errors, []);
  await page.close();
});
