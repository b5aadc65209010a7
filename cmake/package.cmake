# Install and packages. `cmake --install build/<preset> --prefix P` gives
#   P/bin/hushhouse                         the game, its own libraries linked in
#   P/share/hushhouse/{scenes,sounds,sprites,textures,fonts}   the assets, found from bin/ (engine/platform/asset_dir.h)
#   P/share/applications/hushhouse.desktop, P/share/icons/hicolor/256x256/apps/hushhouse.png
#   P/share/doc/hushhouse/{LICENSE,THIRD_PARTY_NOTICES,copyright}
# and `cpack` (in the build folder) makes a .deb (prefix /usr, dependencies from dpkg-shlibdeps) and a
# .tar.gz of the same tree. The third-party libraries come from the distribution's packages.
if(NOT TARGET hushhouse)
  return()
endif()

install(TARGETS hushhouse RUNTIME DESTINATION bin)
# The assets' own rules are in assets/CMakeLists.txt.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/hushhouse.desktop DESTINATION share/applications)
install(FILES ${HH_ICON} DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD_PARTY_NOTICES DESTINATION share/doc/hushhouse)
# Debian looks for the licences in the package's copyright file.
install(FILES ${CMAKE_SOURCE_DIR}/THIRD_PARTY_NOTICES DESTINATION share/doc/hushhouse RENAME copyright)

set(CPACK_PACKAGE_NAME hushhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hushhouse developers")
set(CPACK_PACKAGE_CONTACT "The Hushhouse developers <hushhouse@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person stealth and puzzle game: eight levels in one house at night")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux)
include(CPack)
