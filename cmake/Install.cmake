# The game as people install it: the version, the app package found beside the executable,
# the install rules of the freedesktop layout, the Debian package and the tests that install
# into a temporary prefix. Included at the end of the top-level CMakeLists.txt.
#
#   cmake --install build/release --prefix P     P/bin/liftshot, P/share/liftshot/assets/...,
#                                                 the menu entry, icons, metadata, licences
#   scripts/package                               liftshot_<version>_<arch>.deb

include(GNUInstallDirs)

# Bump with the version in project(): the date of the release the metadata names.
set(LIFTSHOT_RELEASE_DATE 2026-12-25)

target_compile_definitions(liftshot PRIVATE LIFTSHOT_VERSION="${PROJECT_VERSION}")
target_compile_definitions(liftshot_tests PRIVATE LIFTSHOT_VERSION="${PROJECT_VERSION}")

# The executable looks for its assets in <bin>/../share/liftshot/assets (installed), then in
# <bin>/assets: in a build tree that is a link to the checkout's assets, so a build runs from
# anywhere without --assets while no path of the checkout is built into the binary.
add_custom_command(TARGET liftshot POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/assets $<TARGET_FILE_DIR:liftshot>/assets
  VERBATIM)

# ---- install rules (tests, benchmarks and tools stay in the build tree) -------------------------
set(LIFTSHOT_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(LIFTSHOT_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS liftshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/liftshot/assets)
install(FILES ${LIFTSHOT_PACKAGING_DIR}/liftshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${LIFTSHOT_PACKAGING_DIR}/liftshot.metainfo.xml.in ${CMAKE_BINARY_DIR}/liftshot.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/liftshot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS LIFTSHOT_ICON_SIZES)
  install(FILES ${LIFTSHOT_PACKAGING_DIR}/icons/${size}x${size}/liftshot.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The fonts' licences travel with the fonts (in the assets) and stand where people look for them.
file(GLOB LIFTSHOT_FONT_LICENCES ${CMAKE_SOURCE_DIR}/assets/Fonts/LICENSE-*)
install(FILES ${LIFTSHOT_FONT_LICENCES} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package (scripts/package) -----------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME liftshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D shooting game: balloons lift enemies off the track")
set(CPACK_PACKAGE_DESCRIPTION
"A small single-player 3D shooting game. Hold the mouse button (or a finger) on
the screen: the gun turns after it and fires. A bullet that hits an enemy, a
piece of scenery or a trap switch leaves a balloon that lifts the hit thing
away; traps knock enemies off the track. Walk from move point to move point
and reach the end of the track to win.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "liftshot developers <liftshot@invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Runtime dependencies from the libraries the binary links (dpkg-shlibdeps reads them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Loaded at run time rather than linked, so not seen above: the window's OpenGL (GLX) library
# and the sound mixer (loaded when an audio device opens).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libsdl2-mixer-2.0-0")
# The icons join the hicolor theme, whose folders and cache that package keeps.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# ---- tests: install into a temporary prefix, run and validate what was installed ----------------
set(LIFTSHOT_TEST_PREFIX ${CMAKE_BINARY_DIR}/install-test)
add_test(NAME InstallIntoTempPrefix
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${LIFTSHOT_TEST_PREFIX}
          "-DICON_SIZES=${LIFTSHOT_ICON_SIZES}" -P ${CMAKE_SOURCE_DIR}/tests/install/InstallIntoPrefix.cmake)
set_tests_properties(InstallIntoTempPrefix PROPERTIES FIXTURES_SETUP installed)
add_test(NAME InstalledGamePlaysFromAnotherFolder
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${LIFTSHOT_TEST_PREFIX} -P ${CMAKE_SOURCE_DIR}/tests/install/RunInstalledGame.cmake)
add_test(NAME InstalledDesktopFilesValidate
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${LIFTSHOT_TEST_PREFIX} "-DICON_SIZES=${LIFTSHOT_ICON_SIZES}"
          -P ${CMAKE_SOURCE_DIR}/tests/install/ValidateDesktopFiles.cmake)
set_tests_properties(InstalledGamePlaysFromAnotherFolder InstalledDesktopFilesValidate PROPERTIES
  FIXTURES_REQUIRED installed ENVIRONMENT "SDL_AUDIODRIVER=dummy")
