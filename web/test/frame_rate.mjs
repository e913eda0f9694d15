// How fast the page animates: the picture's changes per second in headless Chromium while the
// opening logo's palette rotates (one step per vertical retrace), against the VGA's 70.086 Hz.
//   node frame_rate.mjs --site DIR [--seconds N]
import { parseArgs } from 'node:util';

import { launch, openPage, serve } from './browser.mjs';

const VGA_HZ = 25175000 / (449 * 800);
const { values: args } = parseArgs({
  options: { site: { type: 'string' }, seconds: { type: 'string', default: '5' } },
});

const server = await serve(args.site);
const browser = await launch();
try {
  const { page } = await openPage(browser, server.url);
  const measured = await page.evaluate(async (seconds) => {
    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    await sleep(1000);  // past the mode set and the first picture
    const start = performance.now();
    const first = Module._zarn_changed_frames();
    await sleep(seconds * 1000);
    return { frames: Module._zarn_changed_frames() - first, ms: performance.now() - start };
  }, Number(args.seconds));
  const hz = (measured.frames * 1000) / measured.ms;
  console.log(`${measured.frames} pictures in ${(measured.ms / 1000).toFixed(2)} s: ` +
              `${hz.toFixed(2)} Hz, ${((100 * hz) / VGA_HZ).toFixed(1)} % of ${VGA_HZ.toFixed(3)} Hz`);
} finally {
  await browser.close();
  await server.close();
}
