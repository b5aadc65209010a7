// The game's page as the browser tests and the web figures drive it: the built site
// (build/web/site) served on 127.0.0.1 with scripts under /scripts/, headless Chromium (software
// WebGL 2) with a phone's screen, a scripted run in the page, and the same script in the desktop
// build of the game for comparison.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web/site');
export const desktopGame = process.env.HH_DESKTOP_GAME || path.join(root, 'build/arm64-host/bin/hushhouse');
export const assets = path.join(root, 'build/web/assets');
const puppeteer = createRequire(path.join(root, 'build/web-deps/npm/package.json'))('puppeteer-core');

// A 2400 x 1080 phone held in landscape, pixel ratio 2.5, touch.
export const phone = { width: 960, height: 432, deviceScaleFactor: 2.5, isMobile: true, hasTouch: true, isLandscape: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves the site, and each of `scripts` (name: steps) as /scripts/NAME.json; resolves to the address
// and a close function.
export async function serveSite(scripts) {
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
  return { address: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 600000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--autoplay-policy=no-user-gesture-required', '--disable-renderer-backgrounding',
           '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'],
  });
}

// A page with the phone's screen, in `context` or in a fresh profile (empty storage).
export async function phonePage(browser, context) {
  const page = await (context || await browser.createBrowserContext()).newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
  // The game's own faults and a script's failure, as the desktop build prints them on standard error.
  page.on('console', (message) => {
    if (/^(\[error\]|hushhouse:)/.test(message.text())) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => console.log(`[page error] ${error.message}`));
  return page;
}

// Listens to what the page plays: every audio context's output is also fed to an analyser, read
// every 20 ms of the page's time into window.hushhouseAudio (the root mean square and the peak of
// the last 2048 samples, with the scene on screen then). Set before the page loads.
export function listenToSound(page) {
  return page.evaluateOnNewDocument(() => {
    const connect = AudioNode.prototype.connect;
    const taps = new Map();
    const levels = window.hushhouseAudio = [];
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode && !taps.has(target)) {
        const analyser = target.context.createAnalyser();
        analyser.fftSize = 2048;
        taps.set(target, analyser);
        const data = new Float32Array(analyser.fftSize);
        setInterval(() => {
          analyser.getFloatTimeDomainData(data);
          let sum = 0, peak = 0;
          for (const v of data) { sum += v * v; peak = Math.max(peak, Math.abs(v)); }
          const scenes = (window.hushhouse ? window.hushhouse.events : []).filter((e) => e.type === 'scene');
          levels.push({ rms: Math.sqrt(sum / data.length), peak, state: target.context.state,
                        scene: scenes.length ? scenes[scenes.length - 1].name : null });
        }, 20);
      }
      if (target instanceof AudioDestinationNode) connect.call(this, taps.get(target));
      return connect.call(this, target, ...rest);
    };
  });
}

// The automated player's fingers as the phone's own touches: each press, move and lift that the game
// hands to the page (window.hushhouseTouchRelay) is sent to the browser as a touch of its screen
// (Input.dispatchTouchEvent: a press or move with every finger down, a lift with its own finger),
// whose touch events the page's touch input gives back to the game, which waits for them. Set
// before the page loads; the list of the touches sent ({ finger, phase, x, y }, the phase 'down',
// 'move' or 'up') grows as they go.
export async function relayTouches(page) {
  const session = await page.createCDPSession();
  const held = new Map();
  const sent = [];
  let queue = Promise.resolve();
  await page.exposeFunction('hushhouseTouchRelay', (finger, phase, x, y) => {
    queue = queue.then(async () => {
      if (phase === 'up') held.delete(finger);
      else held.set(finger, { x, y, id: finger });
      // A lift names the finger that goes: one left out of a move with others still down stays down.
      const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[phase];
      const touchPoints = phase === 'up' ? [{ x, y, id: finger }] : [...held.values()];
      await session.send('Input.dispatchTouchEvent', { type, touchPoints });
      sent.push({ finger, phase, x, y });
    });
    return queue;
  });
  return sent;
}

// Loads the page at address + query, runs `during` (if any), waits for the game to end; the page's
// window.hushhouse with its screenshots as plain arrays. Throws when the page reports a fault.
export async function runInBrowser(page, url, { timeout = 420000, during } = {}) {
  await page.goto(url, { waitUntil: 'load' });
  if (during) await during(page);
  await page.waitForFunction('window.hushhouse.status !== null || window.hushhouse.error !== null',
                             { timeout, polling: 200 });
  const state = await page.evaluate(() => ({ ...window.hushhouse, screenshots: Object.fromEntries(
    Object.entries(window.hushhouse.screenshots).map(([file, bytes]) => [file, Array.from(bytes)])) }));
  if (state.error !== null) throw new Error(`the page reports: ${state.error}`);
  return state;
}

// Steps (or none) in the desktop build, headless on its virtual clock, with more arguments; its
// events, status, standard error, the PNG that the script's screenshot to /tmp/shot.png made, and
// the figures of --figures /tmp/figures.json.
export function runOnDesktop(steps, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hh-web-'));
  const inDir = (text) => text.replaceAll('/tmp/', `${dir}/`);
  try {
    const all = ['--headless', '--data-dir', path.join(dir, 'data'), '--events', path.join(dir, 'events.jsonl'),
                 ...args.map(inDir)];
    if (steps) {
      fs.writeFileSync(path.join(dir, 'script.json'), inDir(JSON.stringify(steps)));
      all.push('--script', path.join(dir, 'script.json'));
    }
    const run = spawnSync(desktopGame, all, {
      env: { ...process.env, HUSHHOUSE_ASSETS: assets, XDG_CACHE_HOME: path.join(dir, 'cache'),
             SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' },
      encoding: 'utf8', timeout: 300000 });
    const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : null);
    const events = (read('events.jsonl') || '').toString().trim().split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const figures = read('figures.json');
    return { status: run.status, events, stderr: run.stderr, shot: read('shot.png'),
             figures: figures && JSON.parse(figures.toString()) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
