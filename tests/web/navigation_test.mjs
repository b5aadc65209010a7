// The web build's navigation queries (engine/nav/web/navigation.mjs) on the navigation library's
// WebAssembly module, with a mesh the web build ships (baked by the desktop game at build time).
//   node --test tests/web/navigation_test.mjs [BUILD]   (BUILD: the web build folder, build/web)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { createNavigation } from '../../engine/nav/web/navigation.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.HH_WEB_BUILD || path.join(root, 'build/web');
const library = path.join(root, 'build/web-deps/npm/node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm-compat.js');
const R = await (await import(library)).default();
const nav = createNavigation(R);

// A cache file: a 32-byte header, then the grid (7 numbers), a tile count and each tile's size and bytes.
function readMesh(file) {
  const whole = fs.readFileSync(file);
  const bytes = new Uint8Array(whole.buffer, whole.byteOffset + 32, whole.length - 32);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
  const grid = [0, 1, 2, 3, 4].map((i) => view.getFloat32(4 * i, true)).concat([view.getInt32(20, true), view.getInt32(24, true)]);
  const spans = [];
  let at = 32;
  for (let i = view.getUint32(28, true); i > 0; --i) {
    const size = view.getUint32(at, true);
    spans.push(at + 4, size);
    at += 4 + size;
  }
  assert.equal(at, bytes.length, 'the tiles fill the file');
  return { bytes, grid, spans };
}

const meshDir = path.join(build, 'assets/navmesh');
const meshFiles = fs.readdirSync(meshDir).filter((f) => /^navmesh-[0-9a-f]{16}\.bin$/.test(f));
const v = (...xs) => new Float32Array(xs);
const wide = v(50, 5, 50);

test('the build ships at least one mesh', () => assert.ok(meshFiles.length > 0, `no mesh in ${meshDir}`));

for (const file of meshFiles) {
  test(`queries on ${file}`, async (t) => {
    const mesh = readMesh(path.join(meshDir, file));
    const h = nav.load(mesh.bytes, mesh.grid, mesh.spans, 4096, 0.8);
    assert.ok(h > 0, 'loaded');
    t.after(() => nav.free(h));
    assert.ok(nav.polygonCount(h) > 10);

    const a = new Float32Array(3), b = new Float32Array(3);
    const aRef = nav.nearest(h, v(0, 0, 0), wide, a);
    const bRef = nav.nearest(h, v(10, 0, 10), wide, b);
    await t.test('nearest points lie on the mesh, each on a polygon of its own', () => {
      assert.ok(aRef > 0 && bRef > 0 && aRef !== bRef);
      const again = new Float32Array(3);
      assert.equal(nav.nearest(h, a, v(0.1, 0.1, 0.1), again), aRef);
      assert.deepEqual(Array.from(again), Array.from(a));
    });
    await t.test('nothing is near a point far from every floor', () => {
      assert.equal(nav.nearest(h, v(900, 900, 900), v(1, 1, 1), new Float32Array(3)), 0);
    });
    await t.test('a corridor and its corners run from one point to the other', () => {
      const corridor = new Uint32Array(512);
      const n = nav.corridor(h, aRef, bRef, a, b, corridor);
      assert.ok(n >= 2);
      assert.equal(corridor[0], aRef);
      assert.equal(corridor[n - 1], bRef);
      const corners = new Float32Array(3 * 512);
      const k = nav.corners(h, a, b, corridor.subarray(0, n), corners);
      assert.ok(k >= 2);
      assert.deepEqual(Array.from(corners.subarray(0, 3)), Array.from(a));
      assert.deepEqual(Array.from(corners.subarray(3 * k - 3, 3 * k)), Array.from(b));
    });
    await t.test('a step beside the start is in plain sight; the far point is not', () => {
      const near = new Float32Array(3);
      const nearRef = nav.nearest(h, v(a[0] + 0.3, a[1], a[2] + 0.3), v(0.5, 2, 0.5), near);
      assert.ok(nav.inSight(h, aRef, a, near, nearRef));
      assert.equal(nav.inSight(h, aRef, a, b, bRef), false);
    });
    await t.test('a move along the surface ends on the mesh', () => {
      const out = new Float32Array(3);
      nav.moveAlongSurface(h, aRef, a, v(a[0] + 1, a[1] + 3, a[2] + 1), out);
      const onMesh = new Float32Array(3);
      assert.ok(nav.nearest(h, out, v(0.05, 0.05, 0.05), onMesh) > 0);
      assert.ok(Math.abs(out[1] - onMesh[1]) < 0.05, 'at the surface height');
    });
  });
}

test('damaged tiles are refused and a freed mesh answers nothing', () => {
  const mesh = readMesh(path.join(meshDir, meshFiles[0]));
  const damaged = Uint8Array.from(mesh.bytes);
  damaged[mesh.spans[0]] ^= 0xff;  // the first tile's magic number
  assert.equal(nav.load(damaged, mesh.grid, mesh.spans, 4096, 0.8), 0);
  const h = nav.load(mesh.bytes, mesh.grid, mesh.spans, 4096, 0.8);
  nav.free(h);
  assert.throws(() => nav.polygonCount(h), /not loaded/);
});
