// The game's page (build/web/site, scripts/web-build.sh) in headless Chromium with a phone's
// screen: touch, 2400 x 1080 in landscape at a pixel ratio of 2.5. Scripted runs (the address's
// ?script=, on the virtual clock) against the same scripts run by the desktop build of the game.
//   node --test tests/web/browser_test.mjs
// Screenshots of both builds go to build/web/test-shots (HH_WEB_SHOTS), to be looked at.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web/site');
const desktopGame = process.env.HH_DESKTOP_GAME || path.join(root, 'build/arm64-host/bin/hushhouse');
const assets = path.join(root, 'build/web/assets');
const shots = process.env.HH_WEB_SHOTS || path.join(root, 'build/web/test-shots');
const puppeteer = createRequire(path.join(root, 'build/web-deps/npm/package.json'))('puppeteer-core');

const phone = { width: 960, height: 432, deviceScaleFactor: 2.5, isMobile: true, hasTouch: true, isLandscape: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// ---- scripts (shared/AUTOMATION.md) ----

const toMenu = [{ until: { type: 'scene', name: 'MainMenu' }, timeout: 20 }];
const toSelection = [...toMenu, { wait: 1, tap: 'PlayButton' },
                     { until: { type: 'scene', name: 'LevelSelection' }, timeout: 10 }, { wait: 0.5, tap: 'AdCloseButton' }];
const toLevel = (n) => [...toSelection, { wait: 0.5, tap: `Level${n}` }, { until: { type: 'scene', name: 'GamePlay' }, timeout: 10 }];
// In play, past the interstitial that the level's start shows.
const toPlay = (n) => [...toLevel(n), { wait: 0.5, tap: 'AdCloseButton' }];
const scripts = {
  'first-run': [...toLevel(1), { wait: 2, quit: true }],
  'win-level-1': [...toLevel(1), { bot: 'win', timeout: 280 }, { wait: 1, quit: true }],
  'level-2': [...toLevel(2), { wait: 1, quit: true }],
  'locked-level-3': [...toSelection, { wait: 0.5, tap: 'Level3' }, { wait: 3, quit: true }],
  // The page is hidden from outside once play is under way (the keeper's second waypoint, 11.75 s
  // after the interstitial's close, on this seed); the resume button is there only on the pause panel.
  'hidden-in-play': [...toPlay(1), { wait: 11.5 }, { until: { type: 'log', text: 'App in the background' }, timeout: 120 },
                     { wait: 0.5, screenshot: '/tmp/paused.png' }, { wait: 0.5, tap: 'ResumeButton' }, { wait: 1, quit: true }],
  'menu-shot': [...toMenu, { wait: 2, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
  'play-shot': [...toPlay(1), { wait: 3, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
};

// ---- the page, served as scripts/web.sh serves it, with the scripts above under /scripts/ ----

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const script = /^\/scripts\/([a-z0-9-]+)\.json$/.exec(url.pathname);
  if (script && scripts[script[1]]) {
    response.writeHead(200, { 'Content-Type': 'application/json' });
    response.end(JSON.stringify(scripts[script[1]]));
    return;
  }
  const file = path.join(site, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Content-Length': fs.statSync(file).size });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 600000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--autoplay-policy=no-user-gesture-required', '--disable-renderer-backgrounding',
         '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'],
});
test.after(async () => { await browser.close(); server.close(); });
fs.mkdirSync(shots, { recursive: true });

// A fresh browser profile (empty storage) with the phone's screen.
async function phonePage(context) {
  const page = await (context || await browser.createBrowserContext()).newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
  // The game's own faults and a script's failure, as the desktop build prints them on standard error.
  page.on('console', (message) => {
    if (/^(\[error\]|hushhouse:)/.test(message.text())) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => console.log(`[page error] ${error.message}`));
  return page;
}

// Loads the page with a script and waits for the game to end; its events and exit status.
async function runInBrowser(page, name, { seed = 7, timeout = 420000, during } = {}) {
  await page.goto(`${address}?script=scripts/${name}.json&seed=${seed}`, { waitUntil: 'load' });
  if (during) await during(page);
  await page.waitForFunction('window.hushhouse.status !== null || window.hushhouse.error !== null',
                             { timeout, polling: 200 });
  const state = await page.evaluate(() => ({ ...window.hushhouse, screenshots: Object.fromEntries(
    Object.entries(window.hushhouse.screenshots).map(([file, bytes]) => [file, Array.from(bytes)])) }));
  assert.equal(state.error, null, `the page reports: ${state.error}`);
  return state;
}

// The same script in the desktop build, headless on its virtual clock; its events and status.
function runOnDesktop(name, { seed = 7, size = '2400x1080', offscreen = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hh-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.json'), JSON.stringify(scripts[name]).replaceAll('/tmp/shot.png', path.join(dir, 'shot.png')));
    const args = ['--headless', '--data-dir', path.join(dir, 'data'), '--script', path.join(dir, 'script.json'),
                  '--events', path.join(dir, 'events.jsonl'), '--seed', String(seed), '--size', size];
    if (offscreen) args.push('--render', 'offscreen');
    const run = spawnSync(desktopGame, args, {
      env: { ...process.env, HUSHHOUSE_ASSETS: assets, XDG_CACHE_HOME: path.join(dir, 'cache'),
             SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' },
      encoding: 'utf8', timeout: 300000 });
    const events = fs.readFileSync(path.join(dir, 'events.jsonl'), 'utf8').trim().split('\n').map((l) => JSON.parse(l));
    const shot = fs.existsSync(path.join(dir, 'shot.png')) ? fs.readFileSync(path.join(dir, 'shot.png')) : null;
    return { status: run.status, events, stderr: run.stderr, shot };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const matching = (events, pattern) => events.filter((e) => Object.entries(pattern).every(([k, v]) => e[k] === v));
// What must come out the same on both builds: scenes in order, analytics, the ad calls the game made.
function chain(events) {
  const pick = (e, keys) => JSON.stringify(Object.fromEntries(keys.filter((k) => k in e).map((k) => [k, e[k]])));
  return {
    scenes: matching(events, { type: 'scene' }).map((e) => e.name),
    analytics: matching(events, { type: 'analytics' }).map((e) => pick(e, ['kind', 'name', 'value', 'status', 'names'])),
    adCalls: events.filter((e) => e.type === 'ad' && 'call' in e)
      .map((e) => pick(e, ['network', 'call', 'format', 'unit', 'placement', 'position'])),
  };
}

test('the first run reaches GamePlay with the desktop run\'s scenes, analytics and ad calls', async () => {
  const desktop = runOnDesktop('first-run');
  assert.equal(desktop.status, 0, desktop.stderr);
  const web = await runInBrowser(await phonePage(), 'first-run');
  assert.equal(web.status, 0);
  assert.ok(matching(web.events, { type: 'scene', name: 'GamePlay' }).length > 0);
  assert.deepEqual(chain(web.events), chain(desktop.events));
});

test('a level is won by the automated player, and the progress survives a reload', async () => {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const won = await runInBrowser(page, 'win-level-1');
  assert.equal(won.status, 0);
  assert.equal(matching(won.events, { type: 'outcome', result: 'complete', level: 0 }).length, 1);
  // Reloaded in the same profile: the second level is open.
  const next = await runInBrowser(page, 'level-2');
  assert.equal(next.status, 0);
  assert.equal(matching(next.events, { type: 'scene', name: 'GamePlay' }).length, 1);
});

test('a tap on a locked level does nothing', async () => {
  const web = await runInBrowser(await phonePage(), 'locked-level-3');
  assert.equal(web.status, 0);
  assert.deepEqual(matching(web.events, { type: 'scene' }).map((e) => e.name),
                   ['FirstLoading', 'MainMenu', 'Loading2', 'LevelSelection']);
});

test('the page hidden during play shows the pause panel', async () => {
  const page = await phonePage();
  const visibility = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const has = (pattern) => page.waitForFunction((pattern) => window.hushhouse.events.some(
    (e) => Object.entries(pattern).every(([k, v]) => e[k] === v)), { timeout: 300000, polling: 100 }, pattern);
  const web = await runInBrowser(page, 'hidden-in-play', {
    during: async () => {
      await page.waitForFunction(() => window.hushhouse.events.filter((e) => e.text === 'current WayPoint up').length >= 2,
                                 { timeout: 300000, polling: 50 });
      await visibility(true);
      await has({ type: 'log', text: 'App in the background' });
      await visibility(false);  // back: the script looks at the panel and resumes
    },
  });
  assert.equal(web.status, 0, 'the resume button was there to tap');
  fs.writeFileSync(path.join(shots, 'paused-after-hidden.png'), Buffer.from(web.screenshots['/tmp/paused.png'] || []));
  assert.ok(matching(web.events, { type: 'timescale', value: 1 }).length > 0, 'play resumed');
});

// Pixels of two PNGs compared in the page: the mean difference per channel (0..255) and the share
// of pixels off by more than a quarter in any channel.
async function difference(page, a, b) {
  return page.evaluate(async (a, b) => {
    const load = async (b64) => createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    const pixels = (bitmap) => {
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      return c.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [p, q] = [pixels(x), pixels(y)];
    let sum = 0, off = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p[i + k] - q[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++off;
    }
    return { mean: sum / (3 * p.length / 4), off: off / (p.length / 4) };
  }, a.toString('base64'), b.toString('base64'));
}

for (const [name, tolerance] of [['menu-shot', { mean: 6, off: 0.03 }], ['play-shot', { mean: 12, off: 0.08 }]]) {
  test(`${name}: the browser's frame is the desktop's frame of the same moment`, async () => {
    const desktop = runOnDesktop(name, { offscreen: true });
    assert.equal(desktop.status, 0, desktop.stderr);
    const page = await phonePage();
    const web = await runInBrowser(page, name);
    assert.equal(web.status, 0);
    const shot = Buffer.from(web.screenshots['/tmp/shot.png'] || []);
    assert.ok(shot.length > 0, 'the browser wrote its screenshot');
    fs.writeFileSync(path.join(shots, `${name}-web.png`), shot);
    fs.writeFileSync(path.join(shots, `${name}-desktop.png`), desktop.shot);
    const d = await difference(page, shot, desktop.shot);
    assert.equal(d.size, undefined, `sizes differ: ${d.size}`);
    assert.ok(d.mean <= tolerance.mean && d.off <= tolerance.off, `difference ${JSON.stringify(d)}`);
  });
}
