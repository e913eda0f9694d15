// How idle the page is while the game waits for a key: at the end's last picture (where nothing
// blinks) and at the password prompt (its cursor blinking), the CPU time and the wake-ups of its
// processes, beside a blank page's, measured side by side in one run. Figures, never pass or fail.
//   node idle_bench.mjs --site DIR [--seconds N] [--windows N]
import { readdirSync, readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

import { launch, openPage, serve } from './browser.mjs';
import { INTRO, LONG, nextOffer, press, recordReads, SEED, WHOLE_GAME } from './game.mjs';
import { parseKeys } from './keys.mjs';

const { values: args } = parseArgs({
  options: { site: { type: 'string' }, seconds: { type: 'string', default: '3' }, windows: { type: 'string', default: '5' } },
});

// Run time (ns) and times scheduled in, over every thread of process `pid`.
function scheduled(pid) {
  let runNs = 0;
  let slices = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const [run, , times] = readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').trim().split(' ').map(Number);
      runNs += run;
      slices += times;
    } catch {
      // a thread that ended meanwhile
    }
  }
  return { runNs, slices, at: process.hrtime.bigint() };
}

// The processes of a browser by their kind: { renderer: [pid...], browser: [...], GPU: [...] }.
async function processes(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const kinds = {};
  for (const p of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) (kinds[p.type] ??= []).push(p.id);
  await cdp.detach();
  return kinds;
}

// What the processes `pids` have run and been scheduled in so far.
function sum(pids) {
  const all = pids.map(scheduled);
  return { runNs: all.reduce((n, s) => n + s.runNs, 0), slices: all.reduce((n, s) => n + s.slices, 0), at: process.hrtime.bigint() };
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return { min: sorted[0], median: sorted[Math.floor(sorted.length / 2)], max: sorted[sorted.length - 1] };
};
const row = (name, s, unit, digits) =>
  `  ${name.padEnd(42)} ${[s.min, s.median, s.max].map((v) => v.toFixed(digits).padStart(8)).join(' ')} ${unit}`;

// Each page in a browser of its own, so that each one's processes are its page's alone: the keys
// that bring the game to its key wait (null: a blank page).
const PAGES = { 'blank page': null, 'the last picture': WHOLE_GAME.slice(0, -'{Enter}'.length), 'the prompt': INTRO };
const KEY_BUFFER = 15;  // keys typed at once, no more than the BIOS buffer holds

const server = await serve(args.site);
const browsers = {};
try {
  for (const [name, keys] of Object.entries(PAGES)) {
    browsers[name] = await launch();
    if (keys === null) {
      await (await (await browsers[name].newContext()).newPage()).goto('about:blank');
      continue;
    }
    const { page } = await openPage(browsers[name], `${server.url}?seed=${SEED}`);
    await recordReads(page);
    const presses = parseKeys(keys);
    for (let at = 0, reads = 0; at < presses.length; at += KEY_BUFFER) {
      const batch = presses.slice(at, at + KEY_BUFFER);
      await press(page, batch.map((k) => k.event));
      reads += batch.reduce((n, k) => n + k.reads, 0);
      await page.waitForFunction((n) => window.readLog.length >= n, reads, { timeout: LONG });
    }
    await nextOffer(page, 0);
  }
  await new Promise((done) => setTimeout(done, 1000));  // past the last screen's first frames
  // Each page's processes (its renderers), and all of its browser's.
  const groups = {};
  for (const [name, browser] of Object.entries(browsers)) {
    const kinds = await processes(browser);
    groups[`${name}, its renderers`] = kinds.renderer;
    groups[`${name}, whole browser`] = Object.values(kinds).flat();
  }
  const figures = Object.fromEntries(Object.keys(groups).map((g) => [g, { cpu: [], wakes: [] }]));
  for (let w = 0; w < Number(args.windows); ++w) {
    const start = Object.fromEntries(Object.entries(groups).map(([g, pids]) => [g, sum(pids)]));
    await new Promise((done) => setTimeout(done, Number(args.seconds) * 1000));
    for (const [g, pids] of Object.entries(groups)) {
      const end = sum(pids);
      const seconds = Number(end.at - start[g].at) / 1e9;
      figures[g].cpu.push((100 * (end.runNs - start[g].runNs)) / 1e9 / seconds);
      figures[g].wakes.push((end.slices - start[g].slices) / seconds);
    }
  }
  console.log('The page idle at the last picture (nothing blinks) and at the password prompt (its cursor blinks),' +
              ` beside a blank page, ${args.windows} windows of ${args.seconds} s (min, median, max):`);
  for (const [g, f] of Object.entries(figures)) {
    console.log(row(`${g}: CPU`, stats(f.cpu), '% of a core', 2));
    console.log(row(`${g}: wake-ups`, stats(f.wakes), '/s', 0));
  }
  const ratio = (a, b) => (stats(figures[a].cpu).median / stats(figures[b].cpu).median).toFixed(2);
  for (const name of Object.keys(PAGES).slice(1)) {
    console.log(`  median CPU, ${name} against the blank page: ${ratio(`${name}, its renderers`, 'blank page, its renderers')}x` +
                ` (renderers), ${ratio(`${name}, whole browser`, 'blank page, whole browser')}x (whole browser)`);
  }
} finally {
  for (const browser of Object.values(browsers)) await browser.close();
  await server.close();
}
