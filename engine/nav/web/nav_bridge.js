// The game module's side of the web build's navigation (engine/nav/web/web_queries.cpp): each call
// hands views of the module's memory to the page's navigation queries (navigation.mjs), which the
// page sets up as Module.navigation before the game starts. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $hhNav: function () {
    const navigation = Module['navigation'];
    if (!navigation) throw new Error('the page started the game without its navigation module');
    return navigation;
  },
  $hhF32: function (pointer, count) { return HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count); },
  $hhU32: function (pointer, count) { return HEAPU32.subarray(pointer >> 2, (pointer >> 2) + count); },

  hh_nav_available: function () { return Module['navigation'] ? 1 : 0; },
  hh_nav_load__deps: ['$hhNav', '$hhF32', '$hhU32'],
  hh_nav_load: function (bytes, size, grid, spans, spanCount, maxNodes, areaCost) {
    return hhNav().load(HEAPU8.subarray(bytes, bytes + size), hhF32(grid, 7), hhU32(spans, spanCount),
                        maxNodes, areaCost);
  },
  hh_nav_free__deps: ['$hhNav'],
  hh_nav_free: function (mesh) { hhNav().free(mesh); },
  hh_nav_nearest__deps: ['$hhNav', '$hhF32'],
  hh_nav_nearest: function (mesh, p, halfExtents, onMesh) {
    return hhNav().nearest(mesh, hhF32(p, 3), hhF32(halfExtents, 3), hhF32(onMesh, 3));
  },
  hh_nav_in_sight__deps: ['$hhNav', '$hhF32'],
  hh_nav_in_sight: function (mesh, startRef, start, end, endRef) {
    return hhNav().inSight(mesh, startRef >>> 0, hhF32(start, 3), hhF32(end, 3), endRef >>> 0) ? 1 : 0;
  },
  hh_nav_corridor__deps: ['$hhNav', '$hhF32', '$hhU32'],
  hh_nav_corridor: function (mesh, startRef, endRef, start, end, out, max) {
    return hhNav().corridor(mesh, startRef >>> 0, endRef >>> 0, hhF32(start, 3), hhF32(end, 3), hhU32(out, max));
  },
  hh_nav_closest__deps: ['$hhNav', '$hhF32'],
  hh_nav_closest: function (mesh, polyRef, p, out) {
    hhNav().closestPointOnPoly(mesh, polyRef >>> 0, hhF32(p, 3), hhF32(out, 3));
  },
  hh_nav_corners__deps: ['$hhNav', '$hhF32', '$hhU32'],
  hh_nav_corners: function (mesh, start, end, corridor, count, out, max) {
    return hhNav().corners(mesh, hhF32(start, 3), hhF32(end, 3), hhU32(corridor, count), hhF32(out, 3 * max));
  },
  hh_nav_move__deps: ['$hhNav', '$hhF32'],
  hh_nav_move: function (mesh, startRef, start, to, out) {
    hhNav().moveAlongSurface(mesh, startRef >>> 0, hhF32(start, 3), hhF32(to, 3), hhF32(out, 3));
  },
  hh_nav_polygons__deps: ['$hhNav'],
  hh_nav_polygons: function (mesh) { return hhNav().polygonCount(mesh); },
});
