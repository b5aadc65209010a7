// The browser's platform backend against the desktop's: the remote configuration fetched by the
// page from a server of the test's own (a document, one too large, one that never finishes, one
// that is not JSON, an address nobody answers) gives the same record and the same warnings or
// errors as the desktop build given the same server; and the data folder outlives a reload.
//   node --test tests/web/platform_test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { assets, desktopGame, launchBrowser, serveSite } from './phone_page.mjs';

// Long enough for the video network's start, which follows the configuration (3 s at most, which a
// wall clock counts) by about 2 s.
const script = [{ wait: 8, quit: true }];

// The configuration server: any page may read it, as `hushhouse serve-config` allows.
const documents = {
  '/good.json': (response) => response.end('{"isTesting":"true","FirstPriorityBanner":"Video"}'),
  '/big.json': (response) => response.end(`{"isTesting":"${'x'.repeat(70000)}"}`),
  '/not-json.json': (response) => response.end('this is not json'),
  '/silent.json': (response) => { response.writeHead(200, { 'Content-Length': '100' }); response.write('{"is'); },
};
const config = http.createServer((request, response) => {
  response.setHeader('Access-Control-Allow-Origin', '*');
  const answer = documents[new URL(request.url, 'http://127.0.0.1').pathname];
  if (!answer) { response.writeHead(404); response.end(); return; }
  answer(response);
});
await new Promise((resolve) => config.listen(0, '127.0.0.1', resolve));
const configOrigin = `http://127.0.0.1:${config.address().port}`;

// The page, as scripts/web.sh serves it, and the script.
const site = await serveSite({ platform: script });
const browser = await launchBrowser();
test.after(async () => { await browser.close(); site.close(); config.close(); });

async function runInBrowser(page, configUrl) {
  await page.goto(`${site.address}?script=scripts/platform.json&seed=7&ads-config=${encodeURIComponent(configUrl)}`, { waitUntil: 'load' });
  await page.waitForFunction('window.hushhouse.status !== null || window.hushhouse.error !== null', { timeout: 60000, polling: 200 });
  const state = await page.evaluate(() => window.hushhouse);
  assert.equal(state.error, null, `the page reports: ${state.error}`);
  return state;
}

// The desktop build with the same server; not spawnSync, which would stop this process's servers.
async function runOnDesktop(configUrl) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hh-web-platform-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.json'), JSON.stringify(script));
    const game = spawn(desktopGame, ['--headless', '--data-dir', path.join(dir, 'data'), '--script', path.join(dir, 'script.json'),
                                     '--events', path.join(dir, 'events.jsonl'), '--seed', '7', '--ads-config-url', configUrl], {
      env: { ...process.env, HUSHHOUSE_ASSETS: assets, XDG_CACHE_HOME: path.join(dir, 'cache'),
             SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' },
      timeout: 60000 });
    let stderr = '';
    game.stderr.on('data', (data) => { stderr += data; });
    const status = await new Promise((resolve) => game.on('close', resolve));
    assert.equal(status, 0, stderr);
    return fs.readFileSync(path.join(dir, 'events.jsonl'), 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// What the configuration decided: its warnings and errors, and the test mode the video network
// starts in (the document's isTesting).
function configuration(events) {
  return {
    said: events.filter((e) => e.type === 'log' && /^Ad configuration/.test(e.text)).map((e) => `${e.level}: ${e.text}`),
    testMode: events.filter((e) => e.type === 'ad' && e.network === 'video' && e.call === 'initialize').map((e) => e.test),
  };
}

test('the remote configuration: the same record, warnings and errors as on the desktop', async () => {
  const cases = [
    { path: '/good.json', testMode: true, said: 0 },
    { path: '/big.json', testMode: false, said: 1 },
    { path: '/not-json.json', testMode: false, said: 1 },
    { path: '/silent.json', testMode: false, said: 1 },
    { path: '/nobody.json', testMode: false, said: 1 },
  ];
  const page = await (await browser.createBrowserContext()).newPage();
  for (const c of cases) {
    const url = configOrigin + c.path;
    const desktop = await runOnDesktop(url);
    const web = await runInBrowser(page, url);
    assert.equal(web.status, 0, c.path);
    const [d, w] = [configuration(desktop), configuration(web.events)];
    assert.deepEqual(w, d, c.path);
    assert.equal(w.said.length, c.said, `${c.path}: ${w.said.join('; ')}`);
    assert.deepEqual(w.testMode, [c.testMode], c.path);
  }
});

test('the data folder outlives a reload, and nothing half-written is kept', async () => {
  const page = await (await browser.createBrowserContext()).newPage();
  const first = await runInBrowser(page, `${configOrigin}/good.json`);
  assert.equal(first.status, 0);
  const files = () => page.evaluate(() => {
    const names = FS.readdir('/data').filter((n) => n !== '.' && n !== '..');
    return Object.fromEntries(names.map((n) => [n, FS.readFile('/data/' + n, { encoding: 'utf8' })]));
  });
  await page.waitForFunction('Module.hushhouseDataSaved()', { timeout: 10000, polling: 50 });
  const written = await files();
  assert.ok('prefs.json' in written && 'analytics.jsonl' in written, Object.keys(written).join(', '));
  await runInBrowser(page, `${configOrigin}/good.json`);  // a reload in the same profile
  await page.waitForFunction('Module.hushhouseDataSaved()', { timeout: 10000, polling: 50 });
  const kept = await files();
  assert.ok(!Object.keys(kept).some((n) => n.endsWith('.tmp')), Object.keys(kept).join(', '));
  assert.ok(kept['analytics.jsonl'].startsWith(written['analytics.jsonl']), 'the first visit\'s analytics lines are kept');
  assert.ok(kept['analytics.jsonl'].length > written['analytics.jsonl'].length);
  JSON.parse(kept['prefs.json']);
});
