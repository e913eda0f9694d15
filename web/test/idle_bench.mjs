// How idle the page is while the game waits for a key (the password prompt, its cursor blinking):
// the CPU time and the wake-ups of its page process, beside a blank page's, measured side by side
// in one run. Figures, never pass or fail.
//   node idle_bench.mjs --site DIR [--seconds N] [--windows N]
import { readdirSync, readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

import { launch, openPage, serve } from './browser.mjs';
import { INTRO, nextOffer, press } from './game.mjs';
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

const server = await serve(args.site);
// A browser for each page, so that each one's processes are its page's alone.
const blankBrowser = await launch();
const gameBrowser = await launch();
try {
  const blank = await (await blankBrowser.newContext()).newPage();
  await blank.goto('about:blank');
  const { page } = await openPage(gameBrowser, server.url);
  let seen = await nextOffer(page, 0);
  for (const { event } of parseKeys(INTRO)) {
    await press(page, [event]);
    seen = await nextOffer(page, seen.count);
  }
  await new Promise((done) => setTimeout(done, 1000));  // past the prompt's first frames
  const kinds = { blank: await processes(blankBrowser), game: await processes(gameBrowser) };
  // The page's processes (the renderers), and all of its browser's.
  const groups = {
    'blank page, its renderers': kinds.blank.renderer, 'the page, its renderers': kinds.game.renderer,
    'blank page, whole browser': Object.values(kinds.blank).flat(), 'the page, whole browser': Object.values(kinds.game).flat(),
  };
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
  console.log(`The page idle at the password prompt beside a blank page, ${args.windows} windows of ${args.seconds} s` +
              ' (min, median, max):');
  for (const [g, f] of Object.entries(figures)) {
    console.log(row(`${g}: CPU`, stats(f.cpu), '% of a core', 2));
    console.log(row(`${g}: wake-ups`, stats(f.wakes), '/s', 0));
  }
  const ratio = (a, b) => (stats(figures[a].cpu).median / stats(figures[b].cpu).median).toFixed(2);
  console.log(`  median CPU, the page against the blank page: ${ratio('the page, its renderers', 'blank page, its renderers')}x` +
              ` (renderers), ${ratio('the page, whole browser', 'blank page, whole browser')}x (whole browser)`);
} finally {
  await blankBrowser.close();
  await gameBrowser.close();
  await server.close();
}
