// The web build's budgets as figures (one JSON object on standard output), not as timed tests:
//   transfer      gzip -9 bytes of every file the page loads (budget: 10 MB in all)
//   firstFrameMs  navigation to the game's first frame in headless Chromium, median of 3 fresh loads
//                 (budget: 2 s)
//   gameplay      the median wall time of a GamePlay frame, the automated player playing from the
//                 first screen for 45 s at 2400 x 1080: in the browser (software WebGL 2) and in the
//                 desktop build drawing offscreen, and their ratio (budget: 3)
//   node bench/web_figures.mjs        (after scripts/web-build.sh)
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
  const web = await runInBrowser(await phonePage(browser), `${served.address}?bot=1&seconds=${seconds}&figures=1`,
                                 { timeout: 300000 });
  const desktop = runOnDesktop(null, ['--bot', '--seconds', String(seconds), '--render', 'offscreen', '--size', '2400x1080',
                                      '--figures', '/tmp/figures.json']);
  const frame = (f) => f && f.scenes && f.scenes.GamePlay && f.scenes.GamePlay.wall_us_median;
  const browserUs = frame(web.figures), desktopUs = frame(desktop.figures);
  figures.gameplay = { browserFrameUs: browserUs ?? null, desktopFrameUs: desktopUs ?? null,
                       ratio: browserUs && desktopUs ? Number((browserUs / desktopUs).toFixed(2)) : null };
} finally {
  await browser.close();
  served.close();
}
console.log(JSON.stringify(figures, null, 2));
