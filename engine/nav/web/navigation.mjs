// The web build's navigation queries on the navigation library's own WebAssembly module (npm's
// @recast-navigation/wasm), which the page starts before the game: meshes arrive as the packed
// Detour tiles baked at build time (engine/nav/detour/nav_impl.h) and are only queried here, never
// baked. Every call takes and fills typed arrays, so that the game's side (nav_bridge.js) hands over
// views of its own memory. Polygon references are unsigned 32-bit numbers.
export function createNavigation(R) {
  const meshes = new Map();
  let nextHandle = 1;
  // Scratch objects of the library, reused by every call.
  const point = new R.Vec3();
  const ref = new R.UnsignedIntRef();
  const over = new R.BoolRef();
  const height = new R.FloatRef();
  const count = new R.IntRef();
  const hit = new R.dtRaycastHit();
  const polys = new R.UnsignedIntArray();
  const corners = new R.FloatArray();
  const cornerFlags = new R.UnsignedCharArray();
  const cornerRefs = new R.UnsignedIntArray();
  const visited = new R.UnsignedIntArray();
  const failed = (status) => (status & 0x80000000) !== 0;  // Detour's DT_FAILURE bit
  const setPoint = (out, at = 0) => { out[at] = point.x; out[at + 1] = point.y; out[at + 2] = point.z; };

  // The ray's polygons go to a buffer of the library's heap that the hit record points at.
  const hitPolys = R._malloc(4 * 512);
  const hitBase = R.getPointer(hit) >> 2;  // t, normal[3], edge, path*, pathCount, maxPath, cost
  R.HEAPU32[hitBase + 5] = hitPolys;
  R.HEAP32[hitBase + 7] = 512;

  function mesh(handle) {
    const m = meshes.get(handle);
    if (!m) throw new Error(`navigation mesh ${handle} is not loaded`);
    return m;
  }

  return {
    // bytes: the packed bake; grid: [origin x, y, z, tile width, tile height, max tiles, max polygons];
    // spans: [offset, size] of each tile in bytes. A handle, or 0 when the library refuses the data.
    load(bytes, grid, spans, maxNodes, areaCost) {
      const params = new R.dtNavMeshParams();
      for (let i = 0; i < 3; ++i) params.set_orig(i, grid[i]);
      params.tileWidth = grid[3];
      params.tileHeight = grid[4];
      params.maxTiles = grid[5];
      params.maxPolys = grid[6];
      const navMesh = new R.NavMesh();
      const ok = navMesh.initTiled(params);
      R.destroy(params);
      const tiles = [];
      const m = { navMesh, tiles, query: null, filter: null };
      const drop = () => { this.free(handle); return 0; };
      const handle = nextHandle++;
      meshes.set(handle, m);
      if (!ok) return drop();
      for (let i = 0; i < spans.length; i += 2) {
        // The tile stays owned by its array (flags 0: the library does not free it), as long as the mesh.
        const tile = new R.UnsignedCharArray();
        tile.resize(spans[i + 1]);
        R.HEAPU8.set(bytes.subarray(spans[i], spans[i] + spans[i + 1]), tile.getDataPointer());
        tiles.push(tile);
        if (failed(navMesh.addTile(tile, 0, 0, ref))) return drop();
      }
      m.query = new R.NavMeshQuery();
      if (failed(m.query.init(navMesh, maxNodes))) return drop();
      m.filter = new R.dtQueryFilter();
      m.filter.setIncludeFlags(0xffff);
      m.filter.setExcludeFlags(0);
      for (let area = 0; area < 64; ++area) m.filter.setAreaCost(area, areaCost);
      return handle;
    },

    free(handle) {
      const m = meshes.get(handle);
      if (!m) return;
      meshes.delete(handle);
      if (m.filter) R.destroy(m.filter);
      if (m.query) m.query.destroy();
      m.navMesh.destroy();
      for (const tile of m.tiles) R.destroy(tile);
    },

    nearest(handle, p, halfExtents, onMesh) {
      const m = mesh(handle);
      ref.value = 0;
      if (failed(m.query.findNearestPoly(p, halfExtents, m.filter, ref, point, over))) return 0;
      setPoint(onMesh);
      return ref.value >>> 0;
    },

    inSight(handle, startRef, start, end, endRef) {
      const m = mesh(handle);
      if (failed(m.query.raycast(startRef, start, end, m.filter, 0, hit, 0))) return false;
      const n = hit.pathCount;
      return hit.t === 3.4028234663852886e38 && n > 0 && R.HEAPU32[(hitPolys >> 2) + n - 1] === endRef >>> 0;
    },

    // Fills out (a Uint32Array) with the corridor; its length.
    corridor(handle, startRef, endRef, start, end, out) {
      const m = mesh(handle);
      polys.resize(out.length);
      m.query.findPath(startRef, endRef, start, end, m.filter, polys, out.length);
      const n = Math.min(polys.size, out.length);
      out.set(new Uint32Array(R.HEAPU32.buffer, polys.getDataPointer(), n));
      return n;
    },

    closestPointOnPoly(handle, polyRef, p, out) {
      const m = mesh(handle);
      out.set(p);
      if (!failed(m.query.closestPointOnPoly(polyRef, p, point, over))) setPoint(out);
    },

    // Fills out (a Float32Array, three per corner) with the corners through the corridor; their count.
    corners(handle, start, end, corridor, out) {
      const m = mesh(handle);
      polys.resize(corridor.length);
      new Uint32Array(R.HEAPU32.buffer, polys.getDataPointer(), corridor.length).set(corridor);
      const max = Math.floor(out.length / 3);
      count.value = 0;
      m.query.findStraightPath(start, end, polys, corners, cornerFlags, cornerRefs, count, max, 0);
      const n = Math.min(count.value, max);
      out.set(new Float32Array(R.HEAPF32.buffer, corners.getDataPointer(), 3 * n));
      return n;
    },

    // moveAlongSurface, then the surface height where it ends; the result into out.
    moveAlongSurface(handle, startRef, start, to, out) {
      const m = mesh(handle);
      out.set(start);
      if (failed(m.query.moveAlongSurface(startRef, start, to, m.filter, point, visited, 16))) return;
      setPoint(out);
      if (visited.size > 0) {
        height.value = out[1];
        if (!failed(m.query.getPolyHeight(visited.get(visited.size - 1) >>> 0, out, height))) out[1] = height.value;
      }
    },

    polygonCount(handle) {
      const navMesh = mesh(handle).navMesh;
      let total = 0;
      for (let i = 0; i < navMesh.getMaxTiles(); ++i) {
        const tile = navMesh.getTile(i);
        const header = tile.header;
        if (header && R.getPointer(header)) total += header.polyCount;
      }
      return total;
    },
  };
}
