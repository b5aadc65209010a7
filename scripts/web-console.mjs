// Loads a page in the system's headless browser (software WebGL 2), prints what the page writes
// to its console and the errors it throws, waits, and writes a screenshot.
//   node scripts/web-console.mjs URL SCREENSHOT [SECONDS]
// The browser driver is the one scripts/install-web-deps.sh put under build/web-deps/npm; it
// drives /usr/bin/chromium and never downloads a browser.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'build/web-deps/npm/package.json'));
const puppeteer = require('puppeteer-core');

const [url, shot, seconds = '8'] = process.argv.slice(2);
if (!url || !shot) {
  console.error('usage: node scripts/web-console.mjs URL SCREENSHOT [SECONDS]');
  process.exit(2);
}
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 20000,  // a page whose script never yields answers nothing
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 540 });
  page.on('console', (message) => console.log(`[${message.type()}] ${message.text()}`));
  page.on('pageerror', (error) => console.log(`[page error] ${error.message}`));
  const start = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  console.log(`loaded after ${Date.now() - start} ms`);
  await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
  try {
    await page.screenshot({ path: shot });
  } catch (error) {
    console.log(`[no screenshot] the page does not respond (a script that never yields?): ${error.message}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
}
