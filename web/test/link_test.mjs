// A run as a link: the page plays the key log its address carries (#log=, as zarn2 --link makes
// it) to the screen zarn2 --resume comes back to, or at its pace with &watch; it refuses a hostile
// address in one line and starts the game as usual; the menu's Share gives a link that plays on
// from the same screen.
//   node link_test.mjs --site DIR --zarn2 PATH --languages cs,en
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import { openPage } from './browser.mjs';
import { isCue, LONG, nextOffer, pageSuite, recordReads, SEED, TO_PRISON, told, type } from './game.mjs';

const suite = pageSuite();
const folder = mkdtempSync(join(tmpdir(), 'zarn2-link-'));
after(() => rmSync(folder, { recursive: true, force: true }));

const SECOND = 1000000000;
// The screen as it is at the key wait the page offers (the text beside the picture).
const screen = (page) => page.textContent('#readable');
const status = (page) => page.textContent('#status');
// The page's pictures and scripts, which an address must add none to.
const embedded = (page) => page.evaluate(() => document.querySelectorAll('img, script, iframe, object').length);

// A save of `keys` (the key language's), one key every two seconds of emulated time, written to
// a file of `name`.
function saveOf(name, keys, gap = 2 * SECOND) {
  const each = keys.match(/\{[^}]*\}|./g);
  let log = `{log 1 seed ${SEED} lang cs}\n`;
  each.forEach((key, i) => {
    log += `{at ${(i + 1) * gap}}${key}\n`;
  });
  const path = join(folder, name);
  writeFileSync(path, log + `{end ${(each.length + 1) * gap}}\n`);
  return path;
}

const linkOf = (path) =>
  execFileSync(suite.args.zarn2, ['--link', path, '--site', suite.server.url]).toString().trimEnd();

// What zarn2 --plain --resume tells up to its first cue, without its own [zarn2: ...] lines.
async function plainResumed(link) {
  const data = mkdtempSync(join(folder, 'plain-'));
  const child = spawn(suite.args.zarn2, ['--plain', '--resume', link], {
    stdio: ['pipe', 'pipe', 'inherit'],
    env: { ...process.env, XDG_DATA_HOME: data, XDG_CONFIG_HOME: data },
  });
  let out = '';
  try {
    return await new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`no cue from zarn2 --plain:\n${out}`)), LONG);
      child.stdout.on('data', (chunk) => {
        out += chunk.toString('latin1');
        const lines = out.split('\n');
        const cue = lines.findIndex(isCue);
        if (cue < 0) return;
        clearTimeout(timer);
        done(lines.slice(0, cue + 1).filter((l) => !l.startsWith('[zarn2: ')).join('\n') + '\n');
      });
    });
  } finally {
    child.kill();
  }
}

// The page opened at `address`, once the game waits for a key with its screen told.
async function opened(address, options) {
  const { page, errors } = await openPage(suite.browser, address, options);
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await nextOffer(page, 0);
  return { page, errors, requests };
}

test('a link of a save plays on the page to the screen --resume comes back to', async () => {
  const link = linkOf(saveOf('cell.zlog', TO_PRISON + 'om'));
  const [plain, { page, errors }] = await Promise.all([plainResumed(link), opened(link)]);
  assert.equal(await page.textContent('#told'), plain);
  assert.match(await screen(page), /Mrize, i kdyz jsou pevne/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('with &watch the link plays at its pace, then the player goes on from its last screen', async () => {
  const link = linkOf(saveOf('titles.zlog', '{Enter}{Enter}', SECOND / 2));
  const resumed = await opened(link);
  const { page, errors } = await openPage(suite.browser, link + '&watch');
  await told(page, 'zaznam hry');
  await told(page, 'zaznam skoncil');
  await nextOffer(page, 0);
  assert.equal(await screen(page), await screen(resumed.page));
  assert.deepEqual([...errors, ...resumed.errors], []);
});

test('a hostile link is refused in one line and the game starts as usual', async () => {
  const fresh = await opened(suite.server.url);
  assert.notEqual(await screen(fresh.page), '');
  const save = linkOf(saveOf('one.zlog', '{Enter}')).split('#log=')[1];
  const packed = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');
  const cases = [
    ['cut', save.slice(0, -4), 'useknuty'],
    ['over-long', 'A'.repeat(70000), 'delsi nez 65536 znaku'],
    ['a decompression bomb', packed(Buffer.alloc(16 << 20, '{')), 'delsi nez 1048576 bajtu'],
    ['not a log', packed('shopping: bread\n'), 'odkaz v adrese: '],
    ['not text', packed(Buffer.from([0xff, 0xfe, 0x00])), '(neni to text)'],
    ['a script in the address', '<script>window.pwned=1</script>', 'base64'],
    ['a script in the log', packed('{log 1 seed 7}\n<img src=x onerror="window.pwned=1">\n{end 1}\n'), 'odkaz v adrese: '],
    ['a log that does not come back to its screen',
      packed('{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n'), 'odkaz v adrese: '],
  ];
  for (const [what, log, says] of cases) {
    const { page, errors, requests } = await opened(`${suite.server.url}#log=${log}`);
    const line = await status(page);
    assert.match(line, /^zarn2: odkaz nelze prehrat: /, what);
    assert.ok(line.includes(says), `${what}: ${line}`);
    assert.ok(!line.includes('\n'), what);
    assert.equal(await screen(page), await screen(fresh.page), what);
    assert.equal(await page.evaluate(() => window.pwned), undefined, what);
    assert.equal(await embedded(page), await embedded(fresh.page), what);
    assert.ok(requests.every((url) => url.startsWith(suite.server.url)), `${what}: ${requests}`);
    assert.deepEqual(errors, [], what);
    await page.close();
  }
});

test("the menu's Share copies a link that plays on from the same screen", async () => {
  const options = { permissions: ['clipboard-read', 'clipboard-write'] };
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`, options);
  await recordReads(page);
  await type(page, TO_PRISON + 'om');
  const cell = await screen(page);
  assert.match(cell, /Mrize, i kdyz jsou pevne/);
  await page.click('#menu-button');
  await page.click('#menu-lines li:last-child button');
  await told(page, 'odkaz zkopirovan');
  const link = await page.getAttribute('#shared', 'href');
  assert.ok(link.startsWith(`${suite.server.url}?seed=${SEED}#log=`), link);
  assert.equal(await page.textContent('#shared'), link);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  const again = await opened(link);
  assert.equal(await screen(again.page), cell);
  assert.deepEqual([...errors, ...again.errors], []);
});
