# The game's WebAssembly link (the web preset, docs/web.md): hushhouse.js, .wasm and .data for the
# page in web/.
#  - Every module library whole: they register their components from static initialisers, which
#    the linker would drop from a static archive nothing else refers to.
#  - The built assets packed into hushhouse.data under /share/hushhouse (HUSHHOUSE_ASSETS, set by
#    the page), with the levels' navigation meshes, which the browser loads instead of baking: the
#    host build's game bakes them (scripts/web-navmeshes.sh), the same files a desktop caches.
#  - WebGL 2 only; memory that grows; no threads; the page hears the exit status (Module.onExit).
set(HH_WEB_ASSET_FOLDERS fonts scenes sounds sprites strings textures navmesh)

function(hh_web_game target)
  set(assets ${CMAKE_BINARY_DIR}/assets)
  set(host_game ${HH_HOST_TOOLS_DIR}/hushhouse)
  file(GLOB scene_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)
  add_custom_command(OUTPUT ${assets}/navmesh/baked
    COMMAND ${CMAKE_COMMAND} -E env HUSHHOUSE_ASSETS=${assets}
            bash ${CMAKE_SOURCE_DIR}/scripts/web-navmeshes.sh ${host_game} ${assets}/navmesh
    COMMAND ${CMAKE_COMMAND} -E touch ${assets}/navmesh/baked
    DEPENDS ${scene_sources} ${CMAKE_SOURCE_DIR}/scripts/web-navmeshes.sh hh_assets
    COMMENT "Baking the levels' navigation meshes with the host build's game"
    VERBATIM)
  add_custom_target(hh_web_navmesh DEPENDS ${assets}/navmesh/baked)
  add_dependencies(${target} hh_web_navmesh)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets}/navmesh/baked)

  get_property(libraries GLOBAL PROPERTY HH_LIBRARIES)
  set(whole "")
  foreach(library ${libraries})
    list(APPEND whole $<TARGET_FILE:${library}>)
  endforeach()
  set(preload "")
  foreach(folder ${HH_WEB_ASSET_FOLDERS})
    list(APPEND preload "SHELL:--preload-file ${assets}/${folder}@/share/hushhouse/${folder}")
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--whole-archive ${whole} LINKER:--no-whole-archive ${preload}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)
endfunction()
