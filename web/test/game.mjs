// What the page's tests share: the page and Chromium for a test file, the headless player's runs,
// the walkthrough's keys, and key presses and key reads in the page.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { parseArgs } from 'node:util';

import { launch, serve } from './browser.mjs';
import { parseKeys } from './keys.mjs';

// What Randomize takes, in the page and in zarn2 alike.
export const SEED = '7';
export const LONG = 30000;
export const PROMPT = 'Pokud ses dostal ve hre dal, zadej prislusne heslo.';

// The walkthrough's keys, as tests/scene_keys.h and tests/walkthrough_test.cpp spell them.
const enters = (n) => '{Enter}'.repeat(n);
export const INTRO = enters(2);
const STORY = enters(6);
const PRISON = 'om-ov-or-sv-bo-kl-bv-bu-';
const MEZILEV1 = enters(2);
const COURTYARD = '-vb.R.up.sn.St.vd.uS.vp.Vv.uv.mh.t.hs.sh.sr.b.';
const MEZILEV2 = enters(3);
const BAND = 'xxTRxSPxKJxKHxJMHxxxxxSMMxxxxPMRxxTMCxxZMVxxxKMKxx';
const OUTRO = enters(1) + 'd' + enters(10);
export const TO_PRISON = INTRO + '{Enter}' + STORY;
export const LEVEL1 = TO_PRISON + PRISON + MEZILEV1;
export const WHOLE_GAME = LEVEL1 + COURTYARD + MEZILEV2 + BAND + OUTRO;

// Whether a line is one of plain mode's cues (a game line may stand in parentheses too).
export const isCue = (line) => line === '(klavesa)' || line === '(heslo, Enter)' || line.startsWith('(klavesy: ') ||
  line.endsWith(' (klavesa)');

// The command line of a test file (--site DIR --zarn2 PATH --languages cs,en) and, around its
// tests, the page on a loopback server and a browser: { args, languages, server, browser } once
// the tests run.
export function pageSuite() {
  const { values: args } = parseArgs({
    options: { site: { type: 'string' }, zarn2: { type: 'string' }, languages: { type: 'string' } },
  });
  if (!args.languages) throw new Error('--languages is missing: the program\'s languages, cs,en');
  const suite = { args, languages: args.languages.split(',') };
  before(async () => {
    suite.server = await serve(args.site);
    suite.browser = await launch();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  return suite;
}

// The headless player's run of `keys` (with the `options` of zarn2 besides): the screen at every
// read, the pictures, the exit status.
export function headless(zarn2, keys, options = []) {
  const dir = mkdtempSync(join(tmpdir(), 'zarn2-page-'));
  try {
    let out;
    try {
      out = execFileSync(zarn2, ['--headless', '--seed', SEED, '--keys', keys, '--transcript', '-', '--shots', dir, ...options]);
    } catch (e) {
      out = e.stdout;  // out of keys (3) still leaves the transcript
    }
    const blocks = out.toString('utf8').split(/^--- /m).slice(1);
    const reads = blocks.filter((b) => b.startsWith('read ')).map((b) => b.slice(b.indexOf('\n') + 1));
    const exit = blocks.find((b) => b.startsWith('exit '));
    const shots = new Map(readdirSync(dir).filter((f) => f.endsWith('.png'))
      .map((f) => [Number.parseInt(f, 10), readFileSync(join(dir, f))]));
    return { reads, shots, status: exit ? Number(/^exit (\d+)/.exec(exit)[1]) : null };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Records, from now on, at each key read the screen (window.readLog) and the live text that the
// page had told for it (window.toldLog); the page shows only the latest.
export async function recordReads(page) {
  await page.evaluate(() => {
    window.readLog = [];
    window.toldLog = [];
    if (window.readLogShow) return;
    const show = Module.showScreenText;
    window.readLogShow = (text) => {
      window.readLog.push(text);
      window.toldLog.push(document.getElementById('told').textContent);
      show(text);
    };
    Module.showScreenText = window.readLogShow;
  });
}

// Presses keys in the page, all in one go: each is there as soon as the game looks, as in the
// headless player.
export async function press(page, events) {
  await page.evaluate((all) => {
    for (const init of all) window.dispatchEvent(new KeyboardEvent('keydown', { ...init, cancelable: true }));
  }, events);
}

// Resolves once the page offers the keys of a key wait it had not offered `since` (a count of
// offers); returns { count, offer }.
export async function nextOffer(page, since) {
  await page.waitForFunction((n) => {
    const panel = document.getElementById('touch');
    return Number(panel.dataset.offers) > n && panel.dataset.offer !== 'NOTHING';
  }, since, { timeout: LONG });
  return page.evaluate(() => {
    const panel = document.getElementById('touch');
    return { count: Number(panel.dataset.offers), offer: panel.dataset.offer };
  });
}

// Types `keys`, each as soon as the game looks, and waits until the game has read them all.
export async function type(page, keys) {
  const presses = parseKeys(keys);
  const before = await page.evaluate(() => window.readLog.length);
  await press(page, presses.map((k) => k.event));
  const reads = presses.reduce((n, k) => n + k.reads, 0);
  await page.waitForFunction((n) => window.readLog.length >= n, before + reads, { timeout: LONG });
}

// Waits until the status line under the picture says `words`.
export async function told(page, words) {
  await page.waitForFunction((w) => document.getElementById('status').textContent.includes(w), words,
    { timeout: LONG });
}
