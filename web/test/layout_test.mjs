// Where the picture goes, on a desktop and on a touch screen, at a table of device pixel ratios
// and odd viewport sizes, upright and on its side: inside the viewport and its own area, drawn in
// whole device pixels, clear of every control, and on touch screens with the buttons below it or
// beside it.
//   node layout_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { nextOffer, pageSuite } from './game.mjs';

const suite = pageSuite();
const RATIOS = [1, 1.25, 1.5, 2, 2.75, 3];
const UPRIGHT = [[390, 844], [360, 740], [393, 851], [411, 731], [375, 667], [359, 719], [333, 577],
  [601, 962], [768, 1023]];
const SIZES = [...UPRIGHT, ...UPRIGHT.map(([width, height]) => [height, width])];
// Desktop windows where a message in the status line once took the picture's room.
const WINDOWS = [[1280, 800], [1024, 768], [800, 1000]];
// Every control, and the panels that hold them.
const CONTROLS = '#touch, #bar, button, a, input';
const SCREENS = {
  desktop: { hasTouch: false, isMobile: false },
  'touch screen': { hasTouch: true, isMobile: true },
};

// Boxes touching at an edge do not overlap.
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (a, b) => a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;

// Once the page has laid itself out again: the resize observer that places the picture runs in
// the frame after the resize, before it is painted.
const nextFrames = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => requestAnimationFrame(done));
}));

function measure(page) {
  return page.evaluate((controls) => {
    const box = (element) => {
      const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    return {
      picture: box(canvas),
      area: box(document.getElementById('picture')),
      viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
      device: { width: canvas.width, height: canvas.height },
      controls: [...document.querySelectorAll(controls)].map((e) => [`#${e.id || e.tagName}`, box(e)]),
      touch: document.body.classList.contains('touch'),
    };
  }, CONTROLS);
}

// What is wrong with the layout `seen` at `ratio`, in words (nothing: an empty list).
function faults(seen, ratio, width, height) {
  const found = [];
  const { picture, area, viewport, device } = seen;
  if (!inside(picture, viewport)) found.push(`the picture ${JSON.stringify(picture)} leaves the viewport`);
  if (!inside(picture, area)) {
    found.push(`the picture ${JSON.stringify(picture)} is larger than its area ${JSON.stringify(area)}`);
  }
  // The canvas holds as many pixels as it covers, so the browser scales nothing after the page.
  // Layout keeps lengths in 64ths of a CSS pixel, so its box may be that much short.
  const short = ratio / 64;
  for (const [shown, held] of [[picture.width * ratio, device.width], [picture.height * ratio, device.height]]) {
    if (!(held - shown >= 0 && held - shown <= short)) found.push(`the canvas holds ${held} pixels and covers ${shown}`);
  }
  for (const [selector, control] of seen.controls) {
    if (control.width > 0 && overlaps(picture, control)) found.push(`${selector} covers the picture`);
  }
  const panel = new Map(seen.controls).get('#touch');
  if (seen.touch && width < height && panel.top < picture.bottom) found.push('the buttons are not below the picture');
  if (seen.touch && width > height && panel.left < picture.right) found.push('the buttons are not beside the picture');
  return found.map((f) => `${width}x${height} at ${ratio}: ${f}`);
}

for (const [screen, options] of Object.entries(SCREENS)) {
  test(`on a ${screen} the picture stays inside its area and clear of the controls at every size and ratio`, async () => {
    const found = [];
    for (const ratio of RATIOS) {
      const [width, height] = SIZES[0];
      const { page, errors } = await openPage(suite.browser, suite.server.url,
        { viewport: { width, height }, deviceScaleFactor: ratio, ...options });
      await nextOffer(page, 0);
      for (const [w, h] of SIZES) {
        await page.setViewportSize({ width: w, height: h });
        await nextFrames(page);
        found.push(...faults(await measure(page), ratio, w, h).map((f) => `${screen} ${f}`));
      }
      assert.deepEqual(errors, []);
      await page.close();
    }
    assert.deepEqual(found, []);
  });
}

test('a message in the status line takes no room from the picture and stands below it', async () => {
  const found = [];
  for (const [screen, options] of Object.entries(SCREENS)) {
    for (const ratio of [1, 2]) {
      const { page, errors } = await openPage(suite.browser, suite.server.url,
        { viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio, ...options });
      await nextOffer(page, 0);
      const sizes = [...WINDOWS, ...SIZES];
      const before = new Map();
      for (const [w, h] of sizes) {
        await page.setViewportSize({ width: w, height: h });
        await nextFrames(page);
        before.set(`${w}x${h}`, (await measure(page)).picture);
      }
      await page.keyboard.press('Control+s');
      await page.waitForSelector('#status a[download]');
      for (const [w, h] of sizes) {
        await page.setViewportSize({ width: w, height: h });
        await nextFrames(page);
        const seen = await measure(page);
        const what = `${screen} ${w}x${h} at ${ratio}`;
        found.push(...faults(seen, ratio, w, h).map((f) => `${screen} after a save: ${f}`));
        if (JSON.stringify(seen.picture) !== JSON.stringify(before.get(`${w}x${h}`))) {
          found.push(`${what}: the picture moved or shrank after a save`);
        }
        const status = await page.evaluate(() => {
          const { top, bottom } = document.getElementById('status').getBoundingClientRect();
          return { top, bottom };
        });
        if (status.top < seen.picture.bottom || status.bottom > h) {
          found.push(`${what}: the status line ${JSON.stringify(status)} is not under the picture`);
        }
      }
      assert.deepEqual(errors, []);
      await page.close();
    }
  }
  assert.deepEqual(found, []);
});
