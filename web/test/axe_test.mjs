// The page checked by axe-core (WCAG 2.0, 2.1 and 2.2 A and AA, and best practice) at a desktop's
// and a phone's size, in each language the program has, on the first screen, the password prompt, a scene and
// the closing screen.
//   node axe_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { INTRO, nextOffer, pageSuite, press, SEED, TO_PRISON } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
const SIZES = {
  desktop: { viewport: { width: 1280, height: 800 } },
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
};

// What axe finds on the page as it is, one line a rule and the elements it found.
async function violations(page) {
  await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(async (tags) =>
    (await axe.run(document, { runOnly: { type: 'tag', values: tags } })).violations
      .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`), TAGS);
  return found;
}

for (const [size, options] of Object.entries(SIZES)) {
  for (const lang of suite.languages) {
    test(`axe finds nothing on the ${size} page in ${lang}, from the first screen to the end`, async () => {
      const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}&lang=${lang}`, options);
      const found = [];
      const check = async (screen) => found.push(...(await violations(page)).map((v) => `${screen}: ${v}`));
      let seen = await nextOffer(page, 0);
      await check('the first screen');
      const typeUpTo = async (keys) => {
        for (const { event } of parseKeys(keys)) {
          await press(page, [event]);
          seen = await nextOffer(page, seen.count);
        }
      };
      await typeUpTo(INTRO);
      await check('the password prompt');
      await typeUpTo(TO_PRISON.slice(INTRO.length));
      await check('the cell');
      await press(page, parseKeys('{Esc}a').map((k) => k.event));
      await page.waitForSelector('#closing:not([hidden])');
      await check('the closing screen');
      assert.deepEqual(found, []);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
}
