// The web build's budgets as figures (one JSON object on standard output), not as timed tests:
//   transfer      gzip -9 bytes of every file the page loads (budget: 10 MB in all)
//   firstFrameMs  navigation to the game's first frame in headless Chromium, median of 3 fresh loads
//                 (budget: 2 s)
//   gameplay      the automated player playing from the first screen for 45 s at 2400 x 1080, the
//                 medians over GamePlay's frames: the page's refresh interval (requestAnimationFrame
//                 in play: the module's frame and the browser's own drawing of it, software WebGL 2),
//                 the module's own frame time (--figures), the desktop build's frame drawing
//                 offscreen, and the ratios to it (budget: the refresh interval within 3 times)
//   node bench/web_figures.mjs        (after scripts/web-build.sh; status 1 when a budget is missed)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, phonePage, root, runInBrowser, runOnDesktop, serveSite } from '../tests/web/phone_page.mjs';

const site = path.join(root, 'build/web/site');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const figures = { transfer: {} };
let total = 0;
for (const file of fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile())) {
  const bytes = zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  figures.transfer[file] = bytes;
  total += bytes;
}
figures.transfer.total = total;

const served = await serveSite({});
const browser = await launchBrowser();
try {
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const page = await phonePage(browser);
    await page.goto(served.address, { waitUntil: 'load' });
    await page.waitForFunction('window.hushhouse.firstFrame !== null', { timeout: 60000, polling: 20 });
    firsts.push(await page.evaluate(() => window.hushhouse.firstFrame));
    await page.close();
  }
  figures.firstFrameMs = Math.round(median(firsts));

  const seconds = 45;
  const page = await phonePage(browser);
  // The page's refreshes while GamePlay is on screen: the intervals between requestAnimationFrame's.
  await page.evaluateOnNewDocument(() => {
    const intervals = window.hushhouseRefreshes = [];
    let last = null, seen = 0, scene = null;
    const refresh = (now) => {
      const events = window.hushhouse ? window.hushhouse.events : [];
      for (; seen < events.length; ++seen) if (events[seen].type === 'scene') scene = events[seen].name;
      if (last !== null && scene === 'GamePlay') intervals.push(now - last);
      last = now;
      requestAnimationFrame(refresh);
    };
    requestAnimationFrame(refresh);
  });
  const web = await runInBrowser(page, `${served.address}?bot=1&seconds=${seconds}&figures=1`, { timeout: 300000 });
  const refreshes = await page.evaluate(() => window.hushhouseRefreshes);
  const desktop = runOnDesktop(null, ['--bot', '--seconds', String(seconds), '--render', 'offscreen', '--size', '2400x1080',
                                      '--figures', '/tmp/figures.json']);
  const frame = (f) => f && f.scenes && f.scenes.GamePlay && f.scenes.GamePlay.wall_us_median;
  const browserUs = frame(web.figures), desktopUs = frame(desktop.figures);
  const refreshUs = refreshes.length ? Math.round(1000 * median(refreshes)) : null;
  const ratio = (us) => (us && desktopUs ? Number((us / desktopUs).toFixed(2)) : null);
  figures.gameplay = { refreshIntervalUs: refreshUs, refreshes: refreshes.length, moduleFrameUs: browserUs ?? null,
                       desktopFrameUs: desktopUs ?? null, ratio: ratio(refreshUs), moduleRatio: ratio(browserUs) };
} finally {
  await browser.close();
  served.close();
}
const budgets = { transfer: figures.transfer.total <= 10e6, firstFrame: figures.firstFrameMs <= 2000,
                  gameplay: figures.gameplay.ratio !== null && figures.gameplay.ratio <= 3 };
figures.missed = Object.keys(budgets).filter((name) => !budgets[name]);
console.log(JSON.stringify(figures, null, 2));
if (figures.missed.length) process.exitCode = 1;
