// The web build's tests in a real browser: Debian's chromium, headless, driven through the
// DevTools protocol (puppeteer-core), as a phone held sideways (844x390 CSS pixels at device
// scale 3, touch, a phone's user agent). The page is served by tools/web/serve.py, which a
// test stops to see the page load from its service worker.
//
//   node tests/web/run.mjs --site build/web/site --out build/web-test --desktop PATH/TO/fortress
//
// PATH/TO/fortress is a desktop build of the game: the built-in player's level in the page
// must end as it does in that build's headless run. Screenshots of each screen go to --out.
// Exits non-zero when a check fails; every check prints one line.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

// puppeteer-core is installed outside the source tree (tests/web/run.sh): its folder is named
// by FORTRESS_WEB_TEST_MODULES.
const modules = process.env.FORTRESS_WEB_TEST_MODULES || path.join(path.dirname(new URL(import.meta.url).pathname), 'node_modules');
const puppeteer = createRequire(path.join(modules, 'index.js'))('puppeteer-core');

const options = { site: 'build/web/site', out: 'build/web-test', desktop: '', chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
fs.mkdirSync(options.out, { recursive: true });

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const PORTRAIT = { ...PHONE, width: 390, height: 844, isLandscape: false };
// Phone screens of 800x360 and 2340x1080 device pixels.
const SIZES = [
  { name: '800x360', viewport: { ...PHONE, width: 800, height: 360, deviceScaleFactor: 1 } },
  { name: '2340x1080', viewport: { ...PHONE, width: 780, height: 360, deviceScaleFactor: 3 } },
];
const USER_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0.0.0 Mobile Safari/537.36';
// The game's controls are pressed where the game says it draws them (the page's test hook,
// which ?test=1 turns on), by the names of their objects.
const ZONE_SLOTS = ['AffectZone1', 'AffectZone2', 'AffectZone3'];
// Generous: the headless browser draws in software, far slower than a phone.
const LOAD_MS = 60000;
const LEVEL_MS = 15 * 60000;

const shot = (tab, name) => shotAs(tab, name);
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failures.push(name);
  return ok;
}

// ---- The server -----------------------------------------------------------------------

function startServer() {
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), options.site, '0', '-q'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (found) resolve({ origin: `http://127.0.0.1:${found[1]}`, stop: () => server.kill('SIGTERM') });
    });
    server.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

// ---- The browser ----------------------------------------------------------------------

async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage',
    '--no-first-run', '--no-default-browser-check', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile, args });
}

// A page of the game with its console: every line kept, trace lines parsed, errors counted.
async function openPage(browser, url, viewport = PHONE) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: USER_AGENT });
  const tab = { page, lines: [], events: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    tab.lines.push(text);
    if (text.startsWith('{"f":')) {
      try {
        tab.events.push(JSON.parse(text));
      } catch {
        tab.errors.push('a trace line that is not JSON: ' + text);
      }
    }
    // Chromium's own report that it let a touch go by as a scroll, which its headless mode does
    // after the page goes full screen; the page keeps the mouse events that follow such a
    // touch from the game (web/page.js), so the touch is still the game's one press.
    if (message.type() === 'error' && text.startsWith('Ignored attempt to cancel a touchstart event')) return;
    if (message.type() === 'error') tab.errors.push(text + (tab.lastTap ? ` (after the touch at ${tab.lastTap})` : ''));
  });
  page.on('pageerror', (error) => tab.errors.push('uncaught: ' + error.message));
  await page.goto(url);
  return tab;
}

// The first trace event (or console line, for a RegExp) from `from` on that matches.
async function waitFor(tab, match, timeout = LOAD_MS, from = 0) {
  const deadline = Date.now() + timeout;
  const test = match instanceof RegExp
    ? () => tab.lines.slice(from).find((line) => match.test(line))
    : () => tab.events.slice(from).find(match);
  for (;;) {
    const found = test();
    if (found) return found;
    if (Date.now() > deadline) throw new Error('waited ' + timeout / 1000 + ' s for ' + (match.source || match));
    await wait(100);
  }
}
const scene = (name) => (e) => e.ev === 'scene' && e.name === name;

// Where the game draws the control `name` now, in the page's pixels, or null.
const where = (tab, name) => tab.page.evaluate((n) => (window.fortressWhere ? window.fortressWhere(n) : null), name);

// A touch on the middle of the control `name` once a touch there would reach it; its place.
async function press(tab, name, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const place = await where(tab, name);
    if (place && place.pressable) {
      tab.lastTap = name;
      await tab.page.touchscreen.tap(Math.round(place.x + place.width / 2), Math.round(place.y + place.height / 2));
      return place;
    }
    if (Date.now() > deadline) throw new Error(`${name} could not be pressed within ${timeout / 1000} s: ${JSON.stringify(place)}`);
    await wait(100);
  }
}

// The first of `names` that a touch would reach now, or null.
async function firstPressable(tab, names) {
  for (const name of names) {
    const place = await where(tab, name);
    if (place && place.pressable) return name;
  }
  return null;
}

async function shotAs(tab, name) {
  await tab.page.screenshot({ path: path.join(options.out, name + '.png') });
}

function noErrors(name, tab) {
  check(name + ': no error in the console', tab.errors.length === 0, tab.errors.slice(0, 3).join(' | '));
}

// ---- The tests ------------------------------------------------------------------------

// The game frames run between two of the trace's draw lines (one each 60 frames drawn) in a
// level, from its start on: the smallest and the largest.
function framesPerDrawLine(tab, from = 0) {
  const start = tab.events.findIndex((e, i) => i >= from && e.ev === 'level_start');
  const lines = start < 0 ? [] : tab.events.slice(start).filter((e) => e.ev === 'draw');
  const gaps = lines.slice(1).map((line, i) => line.f - lines[i].f);
  return { lines: lines.length, least: Math.min(...gaps), most: Math.max(...gaps), screens: lines.map((l) => l.screens) };
}

// Splash, menu, map, a level with the battery saver on, a spell cast by touch.
async function touchThroughToASpell(origin, viewport = PHONE, prefix = '') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-web-'));
  const browser = await launch(profile);
  const shot = (tab, name) => shotAs(tab, prefix + name);
  try {
    const tab = await openPage(browser, origin + '/?trace=1&test=1', viewport);
    await waitFor(tab, scene('Splash'));
    await wait(500);
    await shot(tab, '1-splash');
    await waitFor(tab, scene('Menu'));
    await wait(1500);
    await shot(tab, '2-menu');
    await press(tab, 'SettingsButton');
    await press(tab, 'BatterySaverButton');
    await wait(300);
    await press(tab, 'SettingsPanel/CloseButton');
    await press(tab, 'PlayButton');
    await wait(1500);
    await shot(tab, '3-map');
    const before = tab.events.length;
    await press(tab, 'Level1');
    await waitFor(tab, scene('Playing'), LOAD_MS, before);
    check('a touch on PLAY then on level 1 starts level 1', true);
    await waitFor(tab, (e) => e.ev === 'level_start' && e.level === 1);
    await waitFor(tab, (e) => e.ev === 'spawn');
    await wait(1000);
    await shot(tab, '4-level');
    // A touch on the lightning, then on a zone slot in view: the trace tells the cast.
    const from = tab.events.length;
    await press(tab, 'LightningButton');
    await wait(700);
    await shot(tab, '5-spell-chosen');
    const slot = await firstPressable(tab, ZONE_SLOTS);
    if (slot) await press(tab, slot);
    const cast = await waitFor(tab, (e) => e.ev === 'zone_cast', 3000, from).catch(() => null);
    await wait(500);
    await shot(tab, '6-spell-cast');
    check('a touch on a spell and on the field casts it', cast !== null && cast.kind !== undefined,
      cast ? JSON.stringify(cast) : slot ? 'no zone_cast line after a touch on ' + slot : 'no zone slot in view');
    // With the battery saver the level is drawn every other frame at most.
    for (const deadline = Date.now() + 20000; framesPerDrawLine(tab).lines < 3 && Date.now() < deadline;) await wait(200);
    const saving = framesPerDrawLine(tab);
    check('with the battery saver a level in the page is drawn every other frame at most',
      saving.lines >= 2 && saving.least >= 110, JSON.stringify(saving));
    noErrors('touch', tab);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The touches through to a spell, the shop, and the built-in player's level from its start to
// its victory panel, on one screen; the screenshots are named after it.
async function onAScreen(origin, size) {
  const prefix = size.name + '-';
  await touchThroughToASpell(origin, size.viewport, prefix);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-web-'));
  const browser = await launch(profile);
  try {
    let tab = await openPage(browser, origin + '/?trace=1&test=1', size.viewport);
    await waitFor(tab, scene('Menu'));
    await press(tab, 'ShopButton');
    await wait(1500);
    await shotAs(tab, prefix + '7-shop');
    noErrors(size.name + ' shop', tab);
    await tab.page.close();
    tab = await openPage(browser, origin + '/?level=1&autoplay=1&seed=7&trace=1', size.viewport);
    await waitFor(tab, (e) => e.ev === 'death', LEVEL_MS);
    await shotAs(tab, prefix + '8-autoplay-fight');
    // The victory panel, shown a second and a half after the level's end (the built-in player
    // goes on to the next level soon after; the trace's clock starts again with each level).
    const victory = await waitFor(tab, (e) => e.ev === 'victory', LEVEL_MS);
    await waitFor(tab, (e) => e.f >= victory.f + 132, LEVEL_MS);  // 2.2 s of fixed steps
    await shotAs(tab, prefix + '9-victory');
    const summary = await waitFor(tab, /^level 1: /, LEVEL_MS);
    check(size.name + ': the built-in player wins level 1', /victory/.test(summary), summary);
    noErrors(size.name + ' autoplay', tab);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function desktopOutcome() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-desktop-'));
  try {
    const out = execFileSync(options.desktop,
      ['--headless', '--level', '1', '--autoplay', '--seed', '7', '--data-dir', data],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    return out.split('\n').find((line) => line.startsWith('level 1:'));
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

const outcomeOf = (line) => {
  const found = /^level \d+: ([a-z ]+), (\d+) stars?, fortress [^,]+, (\d+)\/(\d+) enemies killed/.exec(line || '');
  return found ? { result: found[1], stars: Number(found[2]), killed: Number(found[3]), spawned: Number(found[4]) } : null;
};

async function main() {
  const server = await startServer();
  let stopped = false;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-web-'));
  try {
    // --only sizes: the touches, the shop and the built-in player's level on two phone
    // screens, a small one and a large one, for a look at their screenshots.
    if (options.only === 'sizes') {
      for (const size of SIZES) await onAScreen(server.origin, size);
      return;
    }
    await touchThroughToASpell(server.origin);
    // --only touch: the touches alone, for a quick look.
    if (options.only === 'touch') return;

    const browser = await launch(profile);
    try {
      // The built-in player in the page plays the desktop's headless game.
      let tab = await openPage(browser, server.origin + '/?level=1&autoplay=1&seed=7&trace=1');
      const summary = await waitFor(tab, /^level 1: /, LEVEL_MS);
      await shot(tab, '7-autoplay-end');
      const web = outcomeOf(summary);
      check('the built-in player wins level 1 in the page', web && web.result === 'victory', summary);
      if (options.desktop) {
        const desktop = desktopOutcome();
        check('the page\'s level ends as the desktop\'s headless run', JSON.stringify(web) === JSON.stringify(outcomeOf(desktop)),
          `page "${summary}", desktop "${desktop}"`);
      }
      const victory = tab.events.find((e) => e.ev === 'victory');
      // Without the saver the moving level is drawn frame after frame.
      const drawing = framesPerDrawLine(tab);
      check('without the battery saver a level in the page is drawn every frame', drawing.lines >= 2 && drawing.least <= 66,
        JSON.stringify(drawing));
      noErrors('autoplay', tab);
      await tab.page.close();

      // Coins earned survive a reload.
      tab = await openPage(browser, server.origin + '/?trace=1&test=1');
      let saved = await waitFor(tab, (e) => e.ev === 'saved_progress');
      check('coins earned survive a reload', saved.coins > 200 && saved.level_pass >= 1 && saved.kept,
        JSON.stringify(saved) + (victory ? '' : ' (no victory line)'));

      // A purchase survives a reload, whole.
      await waitFor(tab, scene('Menu'));
      await wait(1500);
      await press(tab, 'ShopButton');
      await wait(1500);
      await shot(tab, '8-shop');
      const buy = await buyDoubleArrows(tab);
      await shot(tab, '9-bought');
      let after = null;
      if (check('a touch in the shop buys double arrows', buy !== null)) {
        await wait(1000);
        const from = tab.events.length;
        await tab.page.reload();
        after = await waitFor(tab, (e) => e.ev === 'saved_progress', LOAD_MS, from);
        check('a purchase survives a reload', after.coins === buy.coins_after && after.double_arrow === saved.double_arrow + 2,
          `bought ${JSON.stringify(buy)}, then ${JSON.stringify(after)}`);
      }
      noErrors('save', tab);

      // A second tab of the game shares the save: it says that the game is open in another
      // tab and does not start (so it writes nothing) until the first is gone, here killed,
      // which a closed tab's claim must survive too; then it starts with the first's progress.
      const second = await openPage(browser, server.origin + '/?trace=1');
      const told = await second.page.waitForSelector('#held.shown', { timeout: LOAD_MS }).then(() => true, () => false);
      await wait(3000);
      await shot(second, '10-second-tab');
      const ranMeanwhile = second.events.length;
      const firstSaved = after || saved;
      await (await tab.page.createCDPSession()).send('Page.crash').catch(() => {});
      const taken = await waitFor(second, (e) => e.ev === 'saved_progress', LOAD_MS).catch(() => null);
      const shownAfter = await second.page.$eval('#held', (panel) => getComputedStyle(panel).display !== 'none');
      check('a second tab waits for the first, then plays on its progress',
        told && ranMeanwhile === 0 && taken !== null && !shownAfter && taken.kept &&
          taken.coins === firstSaved.coins && taken.double_arrow === firstSaved.double_arrow,
        `told: ${told}; trace lines while the first lived: ${ranMeanwhile}; then ${JSON.stringify(taken)}` +
          ` after ${JSON.stringify(firstSaved)}; message still shown: ${shownAfter}`);
      noErrors('second tab', second);
      await second.page.close();
      await tab.page.close().catch(() => {});

      // Storage the page cannot have (a private window, storage turned off): the game plays and
      // says that progress cannot be saved.
      tab = await openPage(browser, 'about:blank');
      await tab.page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
      await tab.page.goto(server.origin + '/?trace=1&test=1');
      const unkept = await waitFor(tab, (e) => e.ev === 'saved_progress');
      await waitFor(tab, scene('Menu'));
      await wait(1500);
      await press(tab, 'ShopButton');
      await wait(1500);
      const boughtUnkept = await buyDoubleArrows(tab);
      await wait(1000);
      await shot(tab, '11-no-storage');
      const keptAgain = tab.events.find((e) => e.ev === 'save_kept' && e.kept);
      check('without storage the game plays and tells that progress is not saved',
        unkept.kept === false && unkept.coins === 200 && boughtUnkept !== null && !keptAgain,
        `${JSON.stringify(unkept)}; bought: ${boughtUnkept !== null}; said kept later: ${keptAgain !== undefined}`);
      noErrors('no storage', tab);
      await tab.page.close();

      // The portrait panel.
      tab = await openPage(browser, server.origin + '/', PORTRAIT);
      await wait(1500);
      const shown = await tab.page.$eval('#turn', (panel) => getComputedStyle(panel).display !== 'none');
      await shot(tab, '12-portrait');
      check('a phone held upright is asked to turn', shown);
      noErrors('portrait', tab);
      await tab.page.close();

      // A page sent to the background comes back to its level paused.
      tab = await openPage(browser, server.origin + '/?level=1&trace=1');
      await waitFor(tab, (e) => e.ev === 'level_start');
      // Opened without ?test=1: the game does not tell where its controls are.
      const untold = await tab.page.evaluate(() => typeof window.fortressWhere === 'undefined' &&
        window.Module.ccall('fortress_where', 'string', ['string'], ['LightningButton']) === '{"found":false}');
      check('only a page opened for the tests tells where its controls are', untold);
      await wait(1500);
      const other = await browser.newPage();
      await other.bringToFront();
      await wait(1500);
      const hidden = await tab.page.evaluate(() => document.visibilityState);
      await tab.page.bringToFront();
      const back = await waitFor(tab, (e) => e.ev === 'page_shown', 10000).catch(() => null);
      await wait(1000);
      await shot(tab, '13-back-paused');
      check('a level hidden then shown comes back paused', back !== null && back.level && back.time_scale === 0,
        `visibility while behind: ${hidden}; ${JSON.stringify(back)}`);
      await other.close();
      noErrors('background', tab);

      // With the server gone the service worker serves every file: the game loads and plays.
      const controlled = await tab.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null;
      });
      await tab.page.close();
      server.stop();
      stopped = true;
      await wait(500);
      tab = await openPage(browser, server.origin + '/?level=1&trace=1');
      const offline = await waitFor(tab, (e) => e.ev === 'spawn').catch((error) => error.message);
      await shot(tab, '14-offline');
      check('the page loads and plays with the server stopped', controlled && typeof offline === 'object',
        `controlled by its worker: ${controlled}; ${typeof offline === 'object' ? 'an enemy came' : offline}`);
      noErrors('offline', tab);
    } finally {
      await browser.close();
    }
  } finally {
    if (!stopped) server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The shop's first pack (double arrows, the cheapest) through its buy button; the purchase
// line of the trace, or null.
async function buyDoubleArrows(tab) {
  const from = tab.events.length;
  await press(tab, 'Pack0/BuyButton');
  return waitFor(tab, (e) => e.ev === 'purchase', 3000, from).catch(() => null);
}

main().then(
  () => {
    if (failures.length) {
      console.log(`${failures.length} web check(s) failed: ${failures.join(', ')}`);
      process.exit(1);
    }
    console.log('all web checks passed');
    process.exit(0);
  },
  (error) => {
    console.log('FAIL the web tests stopped: ' + (error.stack || error));
    process.exit(1);
  });
