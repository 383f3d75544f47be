// Load to the first drawn frame of the page in headless chromium, from a cold browser (a
// new profile: nothing cached, no service worker) and a warm one (the same profile again),
// as a phone held sideways. Prints one line per load and the median of each.
//   node tools/web/measure.mjs ORIGIN [LOADS]
// FORTRESS_WEB_TEST_MODULES names the folder holding puppeteer-core (tests/web/run.sh).
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const puppeteer = createRequire(path.join(process.env.FORTRESS_WEB_TEST_MODULES, 'index.js'))('puppeteer-core');
const [origin, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 5);
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage', '--no-first-run'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const viewport = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

// Milliseconds from the start of the navigation to the page's first drawn frame.
async function load(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.Module && window.Module.fortress && window.Module.fortress.firstFrameAt !== null,
    { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => window.Module.fortress.firstFrameAt);
  await page.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cold = [];
const warm = [];
for (let i = 0; i < loads; ++i) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-load-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
  try {
    cold.push(await load(browser));
    // The service worker has the files once it is active; the second load is the warm one.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    warm.push(await load(browser));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`load ${i + 1}: cold ${cold[i].toFixed(0)} ms, warm ${warm[i].toFixed(0)} ms`);
}
console.log(`first frame, median of ${loads}: cold ${median(cold).toFixed(0)} ms, warm ${median(warm).toFixed(0)} ms`);
