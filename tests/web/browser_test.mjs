// The game's page (build/web/site, scripts/web-build.sh) in headless Chromium with a phone's
// screen: touch, 2400 x 1080 in landscape at a pixel ratio of 2.5. Scripted runs (the address's
// ?script=, on the virtual clock) against the same scripts run by the desktop build of the game.
//   node --test tests/web/browser_test.mjs
// Screenshots of both builds go to build/web/test-shots (HH_WEB_SHOTS), to be looked at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { launchBrowser, listenToSound, phone, phonePage as newPage, relayTouches, root, runInBrowser as run,
         runOnDesktop as desktopRun, serveSite } from './phone_page.mjs';

const shots = process.env.HH_WEB_SHOTS || path.join(root, 'build/web/test-shots');

// ---- scripts (shared/AUTOMATION.md) ----

// Screens the page is turned to while it runs: CSS size and pixel ratio, and the canvas they make.
const screenOf = (width, height, deviceScaleFactor) =>
  ({ viewport: { ...phone, width, height, deviceScaleFactor, isLandscape: width > height },
     width: width * deviceScaleFactor, height: height * deviceScaleFactor,
     pixels: `${width * deviceScaleFactor}x${height * deviceScaleFactor}` });
const upright = screenOf(400, 860, 2.5);
const turned = screenOf(844, 390, 3);

const toMenu = [{ until: { type: 'scene', name: 'MainMenu' }, timeout: 20 }];
const toSelection = [...toMenu, { wait: 1, tap: 'PlayButton' },
                     { until: { type: 'scene', name: 'LevelSelection' }, timeout: 10 }, { wait: 0.5, tap: 'AdCloseButton' }];
const toLevel = (n) => [...toSelection, { wait: 0.5, tap: `Level${n}` }, { until: { type: 'scene', name: 'GamePlay' }, timeout: 10 }];
// In play, past the interstitial that the level's start shows.
const toPlay = (n) => [...toLevel(n), { wait: 0.5, tap: 'AdCloseButton' }];
const scripts = {
  'first-run': [...toLevel(1), { wait: 2, quit: true }],
  'win-level-1': [...toLevel(1), { bot: 'win', timeout: 280 }, { wait: 1, quit: true }],
  // With &bot=1 the automated player plays the whole game from the first screen: each level won
  // opens the next, which it starts from the complete panel.
  'all-levels': [{ until: { type: 'outcome', result: 'complete', level: 7 }, timeout: 900 }, { wait: 2, quit: true }],
  'level-2': [...toLevel(2), { wait: 1, quit: true }],
  'touch-play': [...toMenu, { until: { type: 'scene', name: 'LevelSelection' }, timeout: 60 }, { wait: 0.5, quit: true }],
  'locked-level-3': [...toSelection, { wait: 0.5, tap: 'Level3' }, { wait: 3, quit: true }],
  // The page is hidden from outside once play is under way (the keeper's second waypoint, 11.75 s
  // after the interstitial's close, on this seed); the resume button is there only on the pause panel.
  'hidden-in-play': [...toPlay(1), { wait: 11.5 }, { until: { type: 'log', text: 'App in the background' }, timeout: 120 },
                     { wait: 0.5, screenshot: '/tmp/paused.png' }, { wait: 0.5, tap: 'ResumeButton' }, { wait: 1, quit: true }],
  // Play under way until the test hides the page, once its finger has walked the player.
  'stick': [...toPlay(1), { until: { type: 'log', text: 'App in the background' }, timeout: 900 }, { wait: 0.5, quit: true }],
  'sound-check': [...toPlay(1), { wait: 5, quit: true }],
  'menu-shot': [...toMenu, { wait: 2, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
  // The phone held upright, then turned to landscape on a screen of another size and pixel ratio:
  // the page's frames at each size, the last once the menu has settled again.
  'turned': [...toMenu, { until: { type: 'log', text: `Screen ${upright.pixels}` }, timeout: 600 },
             { wait: 0.5, screenshot: '/tmp/upright.png' },
             { until: { type: 'log', text: `Screen ${turned.pixels}` }, timeout: 600 },
             { wait: 3, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
  'turned-desktop': [...toMenu, { wait: 3, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
  'play-shot': [...toPlay(1), { wait: 3, screenshot: '/tmp/shot.png' }, { wait: 0.1, quit: true }],
};

const site = await serveSite(scripts);
const browser = await launchBrowser();
test.after(async () => { await browser.close(); site.close(); });
fs.mkdirSync(shots, { recursive: true });

const phonePage = (context) => newPage(browser, context);
// A run that only its script acts on plays long bursts of frames a refresh (drawing is most of a
// refresh in software WebGL); one that the test acts on during it keeps the game's default, so that
// the game does not run far ahead of the test's steps.
const unattended = 600;
const runInBrowser = (page, name, { seed = 7, burst, ...options } = {}) => {
  const frames = burst === undefined ? (options.during ? null : unattended) : burst;
  return run(page, `${site.address}?script=scripts/${name}.json&seed=${seed}${frames ? `&burst=${frames}` : ''}`, options);
};
const runOnDesktop = (name, { seed = 7, offscreen = false } = {}) =>
  desktopRun(scripts[name], ['--seed', String(seed), '--size', '2400x1080', ...(offscreen ? ['--render', 'offscreen'] : [])]);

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

// The automated player's presses of every control (menus, ads, grab, photo, hold, rope cut, throw),
// its thumb on the move stick (the left half of the play screen) and its finger dragging on the look
// pad (the right half) come to the game as the phone's touches.
test('all eight levels are won in order in one page session by touch, as on the desktop', async () => {
  const desktop = desktopRun(scripts['all-levels'], ['--seed', '7', '--bot']);
  assert.equal(desktop.status, 0, desktop.stderr);
  const page = await phonePage();
  // The same phone at a pixel ratio of 1: seven minutes of play draw a sixth of the pixels.
  await page.setViewport({ ...phone, deviceScaleFactor: 1 });
  const touches = await relayTouches(page);
  const web = await run(page, `${site.address}?script=scripts/all-levels.json&seed=7&bot=1&burst=${unattended}`,
                        { timeout: 900000 });
  assert.equal(web.status, 0);
  assert.ok(!web.events.some((e) => e.type === 'log' && /relayed touch/.test(e.text)), 'every relayed touch came back');
  const count = (phase) => touches.filter((t) => t.phase === phase).length;
  assert.ok(count('down') >= 40, `${count('down')} presses`);
  assert.equal(count('up'), count('down'), 'every press was lifted');
  const landed = new Map();
  for (const t of touches) if (t.phase === 'down') landed.set(t.finger, t);
  const moves = touches.filter((t) => t.phase === 'move');
  const looks = moves.filter((t) => landed.get(t.finger).x > phone.width / 2);
  assert.ok(moves.length - looks.length >= 200, `${moves.length - looks.length} pushes of the stick`);
  assert.ok(looks.length >= 1000, `${looks.length} look drags`);
  assert.ok(looks.every((t) => t.x > phone.width / 2), 'every look drag stayed on the look pad');
  const outcomes = (events) => matching(events, { type: 'outcome' }).map((e) => `${e.result} ${e.level}`);
  assert.deepEqual(outcomes(web.events), [0, 1, 2, 3, 4, 5, 6, 7].map((level) => `complete ${level}`));
  assert.deepEqual(chain(web.events), chain(desktop.events));
});

test('a finger on PLAY, from the phone\'s touch screen, opens level selection', async () => {
  const page = await phonePage();
  const web = await runInBrowser(page, 'touch-play', {
    during: async () => {
      await page.waitForFunction(() => window.hushhouse.events.some((e) => e.type === 'scene' && e.name === 'MainMenu'),
                                 { timeout: 300000, polling: 50 });
      // PLAY sits in the middle of the screen; taps until the menu answers (its buttons ease in).
      while (!(await page.evaluate(() => window.hushhouse.status !== null ||
                                         window.hushhouse.events.some((e) => e.name === 'Loading2')))) {
        await page.touchscreen.tap(480, 216);
        await new Promise((resolve) => setTimeout(resolve, 300));
      }
    },
  });
  assert.equal(web.status, 0);
  assert.deepEqual(matching(web.events, { type: 'scene' }).map((e) => e.name),
                   ['FirstLoading', 'MainMenu', 'Loading2', 'LevelSelection']);
});

// A phone with a notch on its left and a home bar below, as the browser reports them (its safe-area
// insets, emulated): the canvas fills the rest at the pixel ratio, and a tap lands where it touches.
// The tap is on PLAY's right end, which a tap read from the page's edge instead of the canvas's
// would miss by the notch's width.
test('on a phone with a notch the canvas keeps to the safe area and a tap on PLAY lands', async () => {
  const page = await phonePage();
  const insets = { top: 0, left: 48, right: 0, bottom: 24 };
  await (await page.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride', { insets });
  let canvas;
  const web = await runInBrowser(page, 'touch-play', {
    during: async () => {
      await page.waitForFunction(() => window.hushhouse.events.some((e) => e.type === 'scene' && e.name === 'MainMenu'),
                                 { timeout: 300000, polling: 50 });
      canvas = await page.evaluate(() => {
        const element = document.getElementById('canvas');
        const box = element.getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: element.width,
                 height: element.height, ratio: window.devicePixelRatio };
      });
      // PLAY: 560 x 180 at the centre of a 1920 x 1080 layout that is fitted to the height.
      const unit = (canvas.bottom - canvas.top) / 1080;
      const x = (canvas.left + canvas.right) / 2 + 0.8 * 280 * unit, y = (canvas.top + canvas.bottom) / 2;
      assert.ok(x + insets.left > (canvas.left + canvas.right) / 2 + 280 * unit, 'a tap off by the notch misses');
      while (!(await page.evaluate(() => window.hushhouse.status !== null ||
                                         window.hushhouse.events.some((e) => e.name === 'Loading2')))) {
        await page.touchscreen.tap(x, y);
        await new Promise((resolve) => setTimeout(resolve, 300));
      }
    },
  });
  assert.equal(web.status, 0);
  assert.deepEqual(canvas, { left: insets.left, top: insets.top, right: phone.width - insets.right,
                             bottom: phone.height - insets.bottom, width: (phone.width - insets.left - insets.right) * 2.5,
                             height: (phone.height - insets.top - insets.bottom) * 2.5, ratio: 2.5 });
  assert.deepEqual(matching(web.events, { type: 'scene' }).map((e) => e.name),
                   ['FirstLoading', 'MainMenu', 'Loading2', 'LevelSelection']);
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

test('the game\'s sound reaches the page\'s audio output: the menu\'s music and the level\'s', async () => {
  const page = await phonePage();
  await listenToSound(page);
  // The analyser reads the output on the page's own time: each scene is heard for as long as it lasts
  // in real time, so the run keeps the default burst.
  const web = await runInBrowser(page, 'sound-check', { burst: null });
  assert.equal(web.status, 0);
  assert.ok(!web.events.some((e) => e.type === 'log' && /^Audio:/.test(e.text)), 'the game opened its sound output');
  const levels = await page.evaluate(() => window.hushhouseAudio);
  assert.ok(levels.every((l) => Number.isFinite(l.rms) && l.peak <= 1), 'samples are finite and within full scale');
  for (const scene of ['MainMenu', 'GamePlay']) {
    const heard = levels.filter((l) => l.scene === scene && l.state === 'running');
    assert.ok(heard.length > 0, `the output ran during ${scene}`);
    const loudest = Math.max(...heard.map((l) => l.rms));
    assert.ok(loudest > 0.02, `${scene}: loudest 2048 samples at ${loudest.toFixed(4)} root mean square`);
  }
});

// A tone four times full scale, played through an audio context opened on the page as the game
// opens its own: what reaches the page's output is loud, and stays within full scale.
test('a sound over full scale is held within it at the page\'s output', async () => {
  const page = await phonePage();
  await listenToSound(page);
  await page.goto(`${site.address}?script=scripts/menu-shot.json`);
  const heard = await page.evaluate(async () => {
    const context = new AudioContext();
    await context.resume();
    const from = window.hushhouseAudio.length;
    const tone = new OscillatorNode(context, { frequency: 440 });
    tone.connect(new GainNode(context, { gain: 4 })).connect(context.destination);
    tone.start();
    await new Promise((done) => setTimeout(done, 600));
    tone.stop();
    return window.hushhouseAudio.slice(from).filter((l) => l.state === 'running');
  });
  assert.ok(heard.length > 0, 'the output ran');
  assert.ok(heard.every((l) => l.peak <= 1), `peaks ${Math.max(...heard.map((l) => l.peak)).toFixed(3)}`);
  assert.ok(Math.max(...heard.map((l) => l.rms)) > 0.5, 'the tone was heard near full scale');
});

// The stick by the phone's touch: a thumb on the left half of the play screen pulled down walks the
// player back out of the garage, which changes the view far more than the same time standing still.
// Both pictures stay in build/web/test-shots.
test('a thumb on the move stick walks the player', async () => {
  const page = await phonePage();
  await page.setViewport({ ...phone, deviceScaleFactor: 1 });
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const shot = () => page.screenshot({ type: 'png' });
  const waitFrames = (n) => page.evaluate((n) => new Promise((resolve) => {
    const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
  let standing, walking;
  const web = await runInBrowser(page, 'stick', {
    during: async () => {
      await page.waitForFunction(() => window.hushhouse.events.filter((e) => e.text === 'current WayPoint up').length >= 2,
                                 { timeout: 300000, polling: 50 });
      const [still0, still1] = [await shot(), await waitFrames(20).then(shot)];
      const thumb = { x: 0.22 * phone.width, y: 0.7 * phone.height, id: 1 };
      await touch('touchStart', [thumb]);
      for (let dy = 10; dy <= 60; dy += 10) await touch('touchMove', [{ ...thumb, y: thumb.y + dy }]);
      const walked = await waitFrames(20).then(shot);
      await touch('touchEnd', []);
      fs.writeFileSync(path.join(shots, 'stick-before.png'), still1);
      fs.writeFileSync(path.join(shots, 'stick-after.png'), walked);
      standing = await difference(page, still0, still1);
      walking = await difference(page, still1, walked);
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
    },
  });
  assert.equal(web.status, 0);
  assert.ok(walking.off > 0.05 && walking.off > 3 * standing.off,
            `walking changed ${walking.off.toFixed(3)} of the pixels, standing still ${standing.off.toFixed(3)}`);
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

test('a turned phone: the canvas follows the page, and its frame is the desktop\'s at the new size', async () => {
  const desktop = desktopRun(scripts['turned-desktop'], ['--seed', '7', '--size', turned.pixels, '--render', 'offscreen']);
  assert.equal(desktop.status, 0, desktop.stderr);
  const page = await phonePage();
  const backing = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const logged = (text) => page.waitForFunction((text) => window.hushhouse.events.some((e) => e.type === 'log' && e.text === text),
                                                { timeout: 300000, polling: 50 }, text);
  const web = await runInBrowser(page, 'turned', {
    during: async () => {
      await page.waitForFunction(() => window.hushhouse.events.some((e) => e.type === 'scene' && e.name === 'MainMenu'),
                                 { timeout: 300000, polling: 50 });
      for (const screen of [upright, turned]) {
        await page.setViewport(screen.viewport);
        await logged(`Screen ${screen.pixels}`);
        assert.deepEqual(await backing(), [screen.width, screen.height]);
      }
    },
  });
  assert.equal(web.status, 0);
  const size = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];
  const uprightShot = Buffer.from(web.screenshots['/tmp/upright.png'] || []);
  const shot = Buffer.from(web.screenshots['/tmp/shot.png'] || []);
  fs.writeFileSync(path.join(shots, 'turned-upright-web.png'), uprightShot);
  fs.writeFileSync(path.join(shots, 'turned-web.png'), shot);
  fs.writeFileSync(path.join(shots, 'turned-desktop.png'), desktop.shot);
  assert.deepEqual(size(uprightShot), [upright.width, upright.height]);
  const d = await difference(page, shot, desktop.shot);
  assert.equal(d.size, undefined, `sizes differ: ${d.size}`);
  assert.ok(d.mean <= 6 && d.off <= 0.03, `difference ${JSON.stringify(d)}`);
});
