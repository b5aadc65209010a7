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

# hh_library(NAME [DEPS ...] [PRIVATE_DEPS ...]): a shared library of every .cpp below the calling folder.
# Shared, because components and operations register themselves for scene files from static
# initialisers, which a static archive would drop when nothing else refers to their sources.
function(hh_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a module whose first source is still being written
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} SHARED ${sources})
  hh_expose(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  hh_warnings(${name})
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
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# hh_test(NAME [DEPS ...]): one test binary of every .cpp below the calling folder, registered with CTest.
function(hh_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test program works in a temporary folder of its own and must leave it empty.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/temp_guard.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE HH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hh_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()

# Kept for callers that want to say a library's registrations matter; with shared libraries a plain
# link already brings them.
function(hh_link_whole target lib)
  target_link_libraries(${target} PRIVATE ${lib})
endfunction()
