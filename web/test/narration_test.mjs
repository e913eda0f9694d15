// The page's live text for screen readers is plain mode's narration: at every key read of the
// whole walkthrough it holds what `zarn2 --plain` wrote for that key wait, for the same keys and
// seed, each key typed once the wait has been told.
//   node narration_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { isCue, LONG, nextOffer, pageSuite, press, recordReads, SEED, WHOLE_GAME } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();

// What zarn2 --plain writes before each key, each key typed once a cue has come.
async function plainNarration(zarn2, presses) {
  // A data folder of its own: no last game of another run to offer, none left behind.
  const data = mkdtempSync(join(tmpdir(), 'zarn2-narration-'));
  const child = spawn(zarn2, ['--plain', '--seed', SEED], {
    stdio: ['pipe', 'pipe', 'inherit'],
    env: { ...process.env, XDG_DATA_HOME: data },
  });
  child.on('exit', () => rmSync(data, { recursive: true, force: true }));
  let out = '';
  let taken = 0;
  let wake = () => {};
  child.stdout.on('data', (data) => {
    out += data.toString('latin1');
    wake();
  });
  const ended = new Promise((done) => child.on('exit', done));
  const untilCue = async () => {
    for (const end = Date.now() + LONG; Date.now() < end;) {
      for (let eol = out.indexOf('\n', taken), line = taken; eol >= 0; line = eol + 1, eol = out.indexOf('\n', line)) {
        if (!isCue(out.slice(line, eol))) continue;
        const chunk = out.slice(taken, eol + 1);
        taken = eol + 1;
        return chunk;
      }
      await new Promise((done) => {
        wake = done;
        setTimeout(done, 1000);
      });
    }
    throw new Error(`zarn2 --plain told no cue after:\n${out.slice(taken)}`);
  };
  const chunks = [];
  try {
    for (const { event } of presses) {
      chunks.push(await untilCue());
      child.stdin.write(event.key === 'Enter' ? '\r' : event.key);
    }
    assert.equal(await ended, 0);
  } finally {
    child.kill();
  }
  return chunks;
}

// The page's live text at each key read, each key typed once the page has told its wait.
async function pageNarration(presses) {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  let seen = { count: 0 };
  for (const { event } of presses) {
    seen = await nextOffer(page, seen.count);
    await press(page, [event]);
  }
  await page.waitForSelector('#closing:not([hidden])', { timeout: LONG });
  const told = await page.evaluate(() => window.toldLog);
  assert.deepEqual(errors, []);
  await page.close();
  return told;
}

test('the live text at every key read of the walkthrough is what plain mode tells', async () => {
  const presses = parseKeys(WHOLE_GAME);
  const [plain, page] = await Promise.all([plainNarration(suite.args.zarn2, presses), pageNarration(presses)]);
  assert.equal(page.length, presses.length);
  for (let read = 0; read < presses.length; ++read) {
    assert.equal(page[read], plain[read], `at read ${read + 1}`);
  }
});
