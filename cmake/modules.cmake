# Helpers that keep each module's build description to one or two lines.

function(hh_add_subdirectories root)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_SOURCE_DIR}/${root}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${root}/${child} AND EXISTS ${CMAKE_SOURCE_DIR}/${root}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${root}/${child} ${CMAKE_BINARY_DIR}/${root}/${child})
    endif()
  endforeach()
endfunction()

function(hh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(HH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# hh_library(NAME [DEPS ...] [PRIVATE_DEPS ...]): a static library of every .cpp below the calling
# folder. What scene files may name is registered by each module's own function, called at the app's
# start (game/GameTypes.h), so nothing depends on an archive member being linked for its side effects.
function(hh_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  if(name IN_LIST HH_SIZE_FIRST)
    hh_size_first(${name})
  endif()
  hh_expose(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  hh_warnings(${name})
endfunction()

# What a player downloads is mostly code whose time goes elsewhere: the game's classes, the UI,
# scene loading, the platform, the SDK stand-ins, and the services that hand their work to a library
# (the GL driver draws, OpenAL mixes): optimised for size in release builds. The services that walk
# every object on every step (core, math, physics, navigation) keep the speed flags.
set(HH_SIZE_FIRST hh_game hh_ui hh_scene hh_platform hh_sdk hh_sdk_ads hh_sdk_analytics hh_audio hh_input
    hh_anim hh_tween)
function(hh_size_first target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
endfunction()

# hh_expose(TARGET): the target's sources see their own folder and the folders of the libraries they
# link, nothing else. Its include root is a folder of the build holding one link, to the calling
# source folder at its place in the tree ("engine/core", "game"); linking passes the root on. An
# include of a layer above, or of a module not linked, does not compile.
function(hh_expose name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()

# What every test runs with: frames drawn offscreen, SDL's silent audio driver and OpenAL Soft's null
# backend, so no test needs a display or a sound card; the game's cache in the build, not the home.
set(HH_TEST_ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null"
    "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")

# The layer a test folder belongs to: its first folder below tests/ ("engine", "game", "e2e", ...).
function(hh_test_layer out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# hh_discover_tests(TARGET [LABELS ...] [PROPERTIES name value ...]): registers every test case of a
# GoogleTest binary with CTest, labelled with its layer (and LABELS), run in HH_TEST_ENVIRONMENT.
# Labels and environment are lists, which gtest_discover_tests' PROPERTIES would flatten into loose
# words; they are set by a CTest include file read after the discovered cases instead.
function(hh_discover_tests target)
  cmake_parse_arguments(ARG "" "" "LABELS;PROPERTIES" ${ARGN})
  hh_test_layer(layer)
  include(GoogleTest)
  if(ARG_PROPERTIES)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
  set(labels ${layer} ${ARG_LABELS})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${file} "if(${target}_TESTS)\n"
       "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${labels}\"\n"
       "                       ENVIRONMENT \"${HH_TEST_ENVIRONMENT}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# hh_linked_modules(OUT TARGET...): the game's own libraries that the targets link, directly or
# through others.
function(hh_linked_modules out)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT item MATCHES "^hh_" OR NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# hh_register_scene_types(TARGET DEPS...): a program of tests or tools starts as the app does: it
# registers what scene files may name from the modules it links, and a program with the game gets the
# stand-in SDKs wired in (tests/support/app_start.cpp).
function(hh_register_scene_types target)
  hh_linked_modules(modules ${ARGN})
  if(hh_game IN_LIST modules AND NOT hh_sdk IN_LIST modules)
    target_link_libraries(${target} PRIVATE hh_sdk)
    hh_linked_modules(modules ${ARGN} hh_sdk)
  endif()
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/app_start.cpp)
  foreach(module ${modules})
    string(TOUPPER ${module} flag)
    target_compile_definitions(${target} PRIVATE HH_LINKS_${flag})
  endforeach()
endfunction()

# hh_test(NAME [DEPS ...] [LABELS ...]): one test binary of every .cpp below the calling folder,
# registered with CTest.
function(hh_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test program works in a temporary folder of its own and must leave it empty; each case runs
  # in a fresh engine context.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/temp_guard.cpp
                         ${CMAKE_SOURCE_DIR}/tests/support/fresh_engine.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hh_context GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE HH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hh_warnings(${name})
  hh_register_scene_types(${name} ${ARG_DEPS})
  if(TARGET hh_assets)
    add_dependencies(${name} hh_assets)  # tests find the built assets as the game does
  endif()
  hh_discover_tests(${name} LABELS ${ARG_LABELS})
endfunction()

# hh_plain_tests(NAME ... [ENVIRONMENT ...]): layer label and environment for tests added with add_test
# in this folder; ENVIRONMENT adds entries to HH_TEST_ENVIRONMENT.
function(hh_plain_tests)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  hh_test_layer(layer)
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES LABELS ${layer}
                       ENVIRONMENT "${ARG_ENVIRONMENT};${HH_TEST_ENVIRONMENT}")
endfunction()

# hh_host_tool(NAME): in a cross build (HH_HOST_TOOLS_DIR set), NAME is the host's build-time
# program, built beforehand into that folder, and HH_HOST_TOOL is TRUE for the caller, which then
# builds nothing itself.
function(hh_host_tool name)
  set(HH_HOST_TOOL FALSE PARENT_SCOPE)
  if(NOT HH_HOST_TOOLS_DIR)
    return()
  endif()
  if(NOT EXISTS ${HH_HOST_TOOLS_DIR}/${name})
    message(FATAL_ERROR "HH_HOST_TOOLS_DIR=${HH_HOST_TOOLS_DIR} holds no ${name}: build the host tools first")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${HH_HOST_TOOLS_DIR}/${name})
  set(HH_HOST_TOOL TRUE PARENT_SCOPE)
endfunction()
