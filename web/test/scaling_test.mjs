// The picture on the canvas at odd window sizes: the window's layout (a 4:3 box, centred in the
// picture's area), the native picture scaled by whole numbers and then by one smoothed step to the
// box, so that no row or column of pixels is doubled unevenly.
//   node scaling_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { INTRO, nextOffer, pageSuite, press } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();
const SIZES = [[1001, 703], [777, 555], [1531, 1151]];
// Chromium's smoothing (drawn on the CPU, as in these tests) blends in sixteenths of a pixel and
// rounds its sums: the reference does the same to within this much in a channel.
const BLEND_STEPS = 16;
const TOLERANCE = 2;

// Where the window puts a picture of that size in a window of that size.
function layOut(pictureWidth, pictureHeight, width, height) {
  const box = width * 3 >= height * 4 ?
    { w: Math.floor((height * 4) / 3), h: height } :
    { w: width, h: Math.floor((width * 3) / 4) };
  return {
    x: Math.floor((width - box.w) / 2), y: Math.floor((height - box.h) / 2), ...box,
    scaledWidth: pictureWidth * Math.max(1, Math.floor(box.w / pictureWidth)),
    scaledHeight: pictureHeight * Math.max(1, Math.floor(box.h / pictureHeight)),
  };
}

// The canvas against the page's native picture scaled as `expected` says: the picture taken by
// whole numbers, then bilinear to the box. Returns the canvas's size and place and the number of
// pixels further off than TOLERANCE.
function compare(page, expected) {
  return page.evaluate(([e, tolerance, steps]) => {
    const native = sourceContext.getImageData(0, 0, source.width, source.height);
    const seen = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const kx = e.scaledWidth / native.width;
    const ky = e.scaledHeight / native.height;
    // A pixel of the whole-number scale is its native pixel.
    const at = (x, y, c) => native.data[4 * (Math.floor(y / ky) * native.width + Math.floor(x / kx)) + c];
    // Each output pixel's two neighbours in the whole-number scale and the blend between them,
    // in steps; where the blend falls on a step, the browser's fixed point may take the step below.
    const taps = (out, scaled) => Array.from({ length: out }, (_, i) => {
      const s = Math.max(0, ((i + 0.5) * scaled) / out - 0.5);
      const from = Math.min(Math.floor(s), scaled - 1);
      const f = (s - from) * steps;
      const step = Math.floor(f + 1e-9);
      const weights = [step / steps];
      if (step > 0 && Math.abs(f - step) < 1e-6) weights.push((step - 1) / steps);
      return { from, to: Math.min(from + 1, scaled - 1), weights };
    });
    const columns = taps(e.w, e.scaledWidth);
    const rows = taps(e.h, e.scaledHeight);
    const expected = (q, r, wx, wy, c) => {
      const top = at(q.from, r.from, c) * (1 - wx) + at(q.to, r.from, c) * wx;
      const bottom = at(q.from, r.to, c) * (1 - wx) + at(q.to, r.to, c) * wx;
      return top * (1 - wy) + bottom * wy;
    };
    let off = 0;
    for (let y = 0; y < e.h; ++y) {
      const r = rows[y];
      for (let x = 0; x < e.w; ++x) {
        const q = columns[x];
        const pixel = 4 * (y * e.w + x);
        const matches = q.weights.some((wx) => r.weights.some((wy) => [0, 1, 2].every((c) =>
          Math.abs(seen[pixel + c] - expected(q, r, wx, wy, c)) <= tolerance)));
        if (!matches) ++off;
      }
    }
    const style = getComputedStyle(canvas);
    return {
      place: [parseFloat(style.left), parseFloat(style.top), canvas.width, canvas.height],
      picture: [native.width, native.height], off,
    };
  }, [expected, TOLERANCE, BLEND_STEPS]);
}

test('the picture is scaled by whole numbers, then by one smoothed step, at three odd sizes', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  const pictures = [[320, 200], [720, 400]];  // the logo, then the password prompt
  for (const [index, [pictureWidth, pictureHeight]] of pictures.entries()) {
    if (index > 0) {
      let seen = await nextOffer(page, 0);
      for (const { event } of parseKeys(INTRO)) {
        await press(page, [event]);
        seen = await nextOffer(page, seen.count);
      }
    }
    for (const [width, height] of SIZES) {
      await page.setViewportSize({ width, height });
      // The picture's area: the viewport above the bar under it.
      const area = await page.locator('#picture').boundingBox();
      const e = layOut(pictureWidth, pictureHeight, Math.floor(area.width), Math.floor(area.height));
      await page.waitForFunction(([w, h]) => canvas.width === w && canvas.height === h, [e.w, e.h]);
      const result = await compare(page, e);
      const what = `${pictureWidth}x${pictureHeight} at ${width}x${height}`;
      assert.deepEqual(result.picture, [pictureWidth, pictureHeight], what);
      assert.deepEqual(result.place, [e.x, e.y, e.w, e.h], what);
      assert.equal(result.off, 0, `${what}: ${result.off} pixels are not the expected scaling`);
    }
  }
  await page.close();
});

test('a picture drawn a changed box at a time (the blinking cursor) is the picture drawn whole', async () => {
  const { page } = await openPage(suite.browser, suite.server.url, { viewport: { width: 1001, height: 703 } });
  let seen = await nextOffer(page, 0);
  for (const { event } of parseKeys(INTRO)) {
    await press(page, [event]);
    seen = await nextOffer(page, seen.count);
  }
  // The page blinks the cursor by itself while the game waits.
  const frames = await page.evaluate(() => framesShown);
  await page.waitForFunction((n) => framesShown >= n + 4, frames);
  const differing = await page.evaluate(() => {
    const whole = new OffscreenCanvas(sharp.width, sharp.height);
    const wholeContext = whole.getContext('2d');
    wholeContext.imageSmoothingEnabled = false;
    wholeContext.drawImage(source, 0, 0, sharp.width, sharp.height);
    const shown = new OffscreenCanvas(canvas.width, canvas.height);
    const shownContext = shown.getContext('2d');
    shownContext.imageSmoothingEnabled = true;
    shownContext.imageSmoothingQuality = 'low';
    shownContext.drawImage(whole, 0, 0, canvas.width, canvas.height);
    const expected = shownContext.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let n = 0;
    for (let i = 0; i < seen.length; i += 4) {
      if (seen[i] !== expected[i] || seen[i + 1] !== expected[i + 1] || seen[i + 2] !== expected[i + 2]) ++n;
    }
    return n;
  });
  assert.equal(differing, 0, `${differing} pixels differ from the picture drawn whole`);
  await page.close();
});
