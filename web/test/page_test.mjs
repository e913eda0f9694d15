// The page in headless Chromium: games typed into it show, key read by key read, the screens the
// headless player shows for the same keys, and its canvas shows the native renderer's pictures.
//   node page_test.mjs --site DIR --zarn2 PATH
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './browser.mjs';
import { headless, INTRO, LEVEL1, LONG, nextOffer, pageSuite, press, PROMPT, recordReads, SEED, TO_PRISON, WHOLE_GAME } from './game.mjs';
import { parseKeys } from './keys.mjs';

const suite = pageSuite();
const OUT_OF_KEYS = 3;
const KEY_BUFFER = 15;

// The program's languages in its order (Czech first), the one a page's switch leads to after
// `code` (back to Czech after the last), and a language's name in itself, by its own catalogue:
// as the page read them from the program once it had loaded (a call into it waits for the game).
const languagesOf = (page) => page.evaluate(() => languages);
const after = (codes, code) => codes[(codes.indexOf(code) + 1) % codes.length];
const nameIn = (page, code) => page.evaluate((code) => texts[code].Cesky, code);

// The page's switch: the language it leads to, its name and its address.
const switchOf = (page) => page.evaluate(() => {
  const link = document.getElementById('language');
  return { lang: link.lang, name: link.textContent, href: link.getAttribute('href') };
});
// The switch to `code` on a page of seed SEED: to Czech as "Cesky", without ?lang=.
async function expectSwitchTo(page, code) {
  const name = code === 'cs' ? 'Cesky' : await nameIn(page, code);
  const href = code === 'cs' ? `?seed=${SEED}` : `?seed=${SEED}&lang=${code}`;
  assert.deepEqual(await switchOf(page), { lang: code, name, href });
}

// How many pixels of the page's picture at its own size (before it is scaled to the canvas)
// differ from `png`.
async function pictureDifference(page, png) {
  return page.evaluate(async (b64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    if (bitmap.width !== source.width || bitmap.height !== source.height) return bitmap.width * bitmap.height;
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const ref = g.getImageData(0, 0, c.width, c.height).data;
    const seen = sourceContext.getImageData(0, 0, source.width, source.height).data;
    let differing = 0;
    for (let i = 0; i < ref.length; i += 4) {
      if (ref[i] !== seen[i] || ref[i + 1] !== seen[i + 1] || ref[i + 2] !== seen[i + 2]) ++differing;
    }
    return differing;
  }, png.toString('base64'));
}

// Waits until the canvas shows `png` (a blinking cursor may need a few looks).
async function expectPicture(page, png, what) {
  let differing;
  for (const end = Date.now() + 10000; Date.now() < end;) {
    differing = await pictureDifference(page, png);
    if (differing === 0) return;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: ${differing} pixels of the canvas differ from the headless player's picture`);
}

// Types `keys` into the running game; before each read in `pictures` the canvas must show that
// read's shot. Returns the screens at the reads.
async function typeGame(page, keys, native, pictures) {
  let reads = 0;
  let pending = [];
  // No more at once than the BIOS buffer holds: the keys beyond it would be lost.
  const flush = async () => {
    for (let at = 0; at < pending.length; at += KEY_BUFFER) {
      const batch = pending.slice(at, at + KEY_BUFFER);
      await press(page, batch.map((k) => k.event));
      reads += batch.reduce((n, k) => n + k.reads, 0);
      await page.waitForFunction((n) => window.readLog.length >= n, reads, { timeout: LONG });
    }
    pending = [];
  };
  for (const key of parseKeys(keys)) {
    const next = reads + pending.reduce((n, k) => n + k.reads, 0) + 1;
    const pictureDue = pictures.has(next);
    // Ctrl-Break overtakes the keys queued before it, so it waits until they have been read.
    if (key.waitMs || pictureDue || key.breaks) await flush();
    if (key.waitMs) await page.waitForTimeout(key.waitMs);
    if (pictureDue) await expectPicture(page, native.shots.get(next), `before read ${next}`);
    pending.push(key);
  }
  await flush();
  return page.evaluate(() => window.readLog);
}

async function expectClosing(page, status) {
  await page.waitForSelector('#closing:not([hidden])', { timeout: LONG });
  const message = await page.textContent('#closing-message');
  assert.equal(message, await page.evaluate((s) => closingText(s), status));
}

// Games typed into the page, each compared read by read with the headless player. `shows`: texts
// that some screen of the game must show; `picture`: the text of a screen that the canvas must
// show as the native renderer draws it (as it must the password prompt); `restart`: play it a
// second time from the closing screen.
const GAMES = [
  { name: 'the password prompt, then Ctrl-Break', keys: INTRO + 'ab{Break}', restart: true },
  // The line input ignores extended keys, so they only show that 0 and the scan code arrive.
  { name: 'a password edited with Backspace among extended keys',
    keys: INTRO + 'kolox{Backspace}{Left}{F10}toc{Enter}--', picture: 'NADVORI' },
  { name: 'quitting from the prison cell with A', keys: TO_PRISON + '{Esc}a', shows: ['VEZENI'] },
  { name: 'level 1 solved: the password of level 2', keys: LEVEL1, shows: ['VEZENI'], picture: 'heslo: kolotoc' },
  { name: 'the whole game to its end', keys: WHOLE_GAME,
    shows: ['NADVORI', 'LOUPEZNICI', 'konec'], picture: 'heslo: lopata' },
];

for (const game of GAMES) {
  test(game.name, async () => {
    const native = headless(suite.args.zarn2, game.keys);
    assert.notEqual(native.status, null, 'the headless player did not finish its run');
    const readShowing = (text) => {
      const read = native.reads.findIndex((screen) => screen.includes(text)) + 1;
      assert.ok(read > 0, `the headless player never showed ${text}`);
      return read;
    };
    const prompt = readShowing(PROMPT);
    game.shows?.forEach(readShowing);
    const pictures = new Set([prompt, ...(game.picture ? [readShowing(game.picture)] : [])]);
    for (const read of pictures) assert.ok(native.shots.has(read), `zarn2 --shots wrote no picture of read ${read}`);

    const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
    await recordReads(page);
    assert.deepEqual(await typeGame(page, game.keys, native, pictures), native.reads);
    if (native.status === OUT_OF_KEYS) {
      assert.equal(await page.isVisible('#closing'), false);
    } else {
      await expectClosing(page, native.status);
    }
    if (game.restart) {
      await page.click('#restart');
      await recordReads(page);
      const again = await typeGame(page, game.keys, native, pictures);
      assert.equal(again[prompt - 1], native.reads[prompt - 1]);
    }
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('?lang=en plays in English, the live text too, and the switch leads on, from the last back to Czech', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}&lang=en`);
  let offer = await nextOffer(page, 0);
  for (const key of ['x', 'x', 'Enter']) {
    await press(page, [{ key }]);
    offer = await nextOffer(page, offer.count);
  }
  assert.match(await page.textContent('#screen-text'), /Otherwise just press ENTER/);
  assert.match(await page.textContent('#told'), /It was a dull day[^]*\(key\)/);
  const codes = await languagesOf(page);
  assert.equal(codes[0], 'cs');
  assert.equal(await nameIn(page, 'en'), 'English');
  await expectSwitchTo(page, after(codes, 'en'));
  assert.deepEqual(errors, []);
  await page.close();
  const last = (await openPage(suite.browser, `${suite.server.url}?seed=${SEED}&lang=${codes.at(-1)}`)).page;
  await expectSwitchTo(last, 'cs');
  await last.close();
  const czech = (await openPage(suite.browser, suite.server.url)).page;
  assert.deepEqual(await switchOf(czech), { lang: codes[1], name: await nameIn(czech, codes[1]), href: `?lang=${codes[1]}` });
  await czech.close();
});

test('an English browser gets the English page, and the switch changes the language in place', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`, { locale: 'en-GB' });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal(await page.textContent('#restart'), 'Play again');
  assert.equal(await page.getAttribute('#fullscreen', 'aria-label'), 'Fullscreen');
  assert.equal(await page.textContent('#read'), 'Screen text');
  assert.equal(await page.getAttribute('#password', 'aria-label'), 'Password');
  let offer = await nextOffer(page, 0);
  for (const key of ['x', 'x', 'Enter']) {
    await press(page, [{ key }]);
    offer = await nextOffer(page, offer.count);
  }
  assert.match(await page.textContent('#told'), /It was a dull day/);
  // No page load: what the page holds stays, and the game goes on from the story's first screen,
  // in each language the switch leads to, and from the last in Czech.
  await page.evaluate(() => { window.stayed = true; });
  const codes = await languagesOf(page);
  for (let code = after(codes, 'en'); ; code = after(codes, code)) {
    await page.click('#language');
    await page.waitForFunction((code) => document.documentElement.lang === code, code);
    if (code === 'cs') break;
  }
  await press(page, [{ key: 'x' }]);
  await page.waitForFunction(() => /Myslela tim tebe/.test(document.getElementById('told').textContent));
  assert.equal(await page.evaluate(() => window.stayed), true);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'cs');
  assert.equal(await page.textContent('#restart'), 'Hrat znovu');
  assert.equal(await page.textContent('#language'), await nameIn(page, codes[1]));
  assert.equal(await page.evaluate(() => localStorage.getItem('zarn2.language')), 'cs');
  assert.match(page.url(), new RegExp(`\\?seed=${SEED}$`));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the picture fills the window above its bar at 4:3, with a working fullscreen button', async () => {
  const { page } = await openPage(suite.browser, suite.server.url, { viewport: { width: 1000, height: 600 } });
  const box = await page.locator('#screen').boundingBox();
  const bar = await page.locator('#bar').boundingBox();
  const height = Math.floor(bar.y);
  const width = Math.floor((height * 4) / 3);
  assert.deepEqual([box.x, box.y, box.width, box.height], [Math.floor((1000 - width) / 2), 0, width, height]);
  const fullscreen = () => page.evaluate(() =>
    document.fullscreenElement?.id === 'stage' || document.getElementById('stage').classList.contains('pseudo-fullscreen'));
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement || document.querySelector('.pseudo-fullscreen'));
  assert.equal(await fullscreen(), true);
  await page.click('#fullscreen');
  await page.waitForFunction(() => !document.fullscreenElement && !document.querySelector('.pseudo-fullscreen'));
  await page.close();
});

test('the page takes the keys the game reads and leaves the browser its shortcuts', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  const KEYS = [
    [{ key: 'a' }, true],
    [{ key: 'F5' }, true],
    [{ key: 'Backspace' }, true],
    [{ key: 'w', ctrlKey: true }, false],
    [{ key: 't', ctrlKey: true }, false],
    // Tab held is the fast-forward key; Shift+Tab still leaves the game's region.
    [{ key: 'Tab' }, true],
    [{ key: 'Tab', shiftKey: true }, false],
    [{ key: 'F11' }, false],
    [{ key: 'ArrowLeft', altKey: true }, false],
  ];
  for (const [init, taken] of KEYS) {
    const prevented = await page.evaluate((i) => {
      const e = new KeyboardEvent('keydown', { ...i, cancelable: true });
      window.dispatchEvent(e);
      return e.defaultPrevented;
    }, init);
    assert.equal(prevented, taken, JSON.stringify(init));
  }
  await page.close();
});

test('key presses from the real keyboard reach the game', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  await recordReads(page);
  await page.keyboard.press('Enter');  // the logo
  await page.waitForFunction(() => window.readLog.length === 1, null, { timeout: LONG });
  await page.keyboard.press('Enter');  // the title
  await page.waitForFunction(() => window.readLog.length === 2, null, { timeout: LONG });
  await page.keyboard.type('Zx');
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => window.readLog.length === 6, null, { timeout: LONG });
  assert.match((await page.evaluate(() => window.readLog))[4], /^Zx$/m);
  await page.keyboard.press('Control+Pause');
  await expectClosing(page, 255);
  await page.close();
});

test('the clock stands still while the tab is hidden', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  // The logo's palette turns at every frame as long as the clock runs: the test waits for changes,
  // never for a number of them in a given time.
  const changes = (more) => page.waitForFunction((n) => Module._zarn_changed_frames() >= n, more, { timeout: LONG });
  await changes(await page.evaluate(() => Module._zarn_changed_frames() + 4));
  const hidden = await page.evaluate(async () => {
    const setHidden = (hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    setHidden(true);
    const stoppedAt = Module._zarn_clock_ms();
    const frames = Module._zarn_changed_frames();
    // However long the tab stays hidden (the program wakes meanwhile), nothing may move.
    await new Promise((done) => setTimeout(done, 500));
    const stood = { clock: Module._zarn_clock_ms() - stoppedAt, changes: Module._zarn_changed_frames() - frames };
    const shownAt = performance.now();
    setHidden(false);
    // Back, the clock goes on from where it stopped: the hidden span is not counted.
    const resumed = Module._zarn_clock_ms() - stoppedAt;
    return { ...stood, resumed, since: performance.now() - shownAt, frames: Module._zarn_changed_frames() };
  });
  assert.equal(hidden.clock, 0, 'the clock moved while the tab was hidden');
  assert.equal(hidden.changes, 0, 'the picture changed while the tab was hidden');
  // Both readings come from performance.now(), coarsened to 0.1 ms and taken from different
  // bases, so they may differ by a rounding; the fault would show the whole hidden half second.
  const rounding = 1;
  assert.ok(hidden.resumed >= -rounding && hidden.resumed <= hidden.since + rounding,
    `the clock jumped by ${hidden.resumed} ms when the tab came back (${hidden.since} ms since)`);
  await changes(hidden.frames + 4);
  await page.close();
});

test('at a key wait the page blinks the cursor by itself while the program sleeps, and not while the tab is hidden', async () => {
  const { page } = await openPage(suite.browser, suite.server.url);
  let seen = await nextOffer(page, 0);
  for (const { event } of parseKeys(INTRO)) {
    await press(page, [event]);
    seen = await nextOffer(page, seen.count);
  }
  await page.waitForFunction(() => blink !== null, null, { timeout: LONG });
  const start = await page.evaluate(() => ({ program: Module._zarn_changed_frames(), page: framesShown }));
  await page.waitForFunction((n) => framesShown >= n + 4, start.page, { timeout: LONG });
  assert.equal(await page.evaluate(() => Module._zarn_changed_frames()), start.program,
    'the program drew while the page blinked');
  const hidden = await page.evaluate(async () => {
    const setHidden = (hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    setHidden(true);
    const frames = framesShown;
    // However long the tab stays hidden, nothing may blink.
    await new Promise((done) => setTimeout(done, 500));
    const changes = framesShown - frames;
    setHidden(false);
    return { changes, frames: framesShown };
  });
  assert.equal(hidden.changes, 0, 'the page blinked while the tab was hidden');
  await page.waitForFunction((n) => framesShown >= n + 2, hidden.frames, { timeout: LONG });
  await page.close();
});

test('the page\'s controls take their own keys while the game runs, and the game its region\'s', async () => {
  const { page, errors } = await openPage(suite.browser, `${suite.server.url}?seed=${SEED}`);
  await recordReads(page);
  const region = await page.evaluate(() => {
    const focused = document.activeElement;
    return { id: focused.id, role: focused.getAttribute('role'), label: focused.getAttribute('aria-label') };
  });
  assert.equal(region.id, 'picture', 'the game\'s region has not the focus at start');
  assert.equal(region.role, 'application');
  assert.ok(region.label);
  const reads = () => page.evaluate(() => window.readLog.length);
  await page.keyboard.press('Enter');  // the logo, from the region
  await page.waitForFunction(() => window.readLog.length === 1, null, { timeout: LONG });
  const inFullscreen = () => page.evaluate(() =>
    Boolean(document.fullscreenElement) || document.getElementById('stage').classList.contains('pseudo-fullscreen'));
  for (const key of ['Space', 'Enter']) {
    await page.focus('#fullscreen');
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement || document.querySelector('.pseudo-fullscreen'));
    await page.keyboard.press(key);
    await page.waitForFunction(() => !document.fullscreenElement && !document.querySelector('.pseudo-fullscreen'));
    assert.equal(await inFullscreen(), false);
  }
  await page.keyboard.press('Control+s');
  await page.waitForSelector('#status a[download]');
  await page.focus('#status a[download]');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.match(download.suggestedFilename(), /\.zlog$/);
  // None of these keys reached the game: the title still waits for its key.
  assert.equal(await reads(), 1);
  const [, first] = await languagesOf(page);
  await page.focus('#language');
  await page.keyboard.press('Enter');
  await page.waitForFunction((first) => new URLSearchParams(location.search).get('lang') === first, first);
  assert.deepEqual(errors, []);
  await page.close();
});
