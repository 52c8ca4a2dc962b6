# The game as people install it: the version, the app package found beside the executable,
# the install rules of the freedesktop layout, the Debian package and the tests that install
# into a temporary prefix. Included at the end of the top-level CMakeLists.txt.
#
#   cmake --install build/release --prefix P     P/games/liftshot, P/share/liftshot/assets/...,
#                                                 the menu entry, icons, metadata, manual page,
#                                                 changelog and copyright
#   scripts/package                               liftshot_<version>_<arch>.deb

include(GNUInstallDirs)

# Games go where Debian puts them: P/games beside P/bin. The executable finds its assets in
# ../share/liftshot/assets from there as from any other folder of the prefix.
set(LIFTSHOT_INSTALL_GAMESDIR games CACHE STRING "Folder of the prefix that receives the executable")
# Where the project lives on the web; the metadata's screenshots are served from it.
set(LIFTSHOT_HOMEPAGE "https://liftshot.example.org" CACHE STRING "The project's home page")
set(LIFTSHOT_MAINTAINER "liftshot developers <liftshot@example.org>")
# With this on, the fonts that Debian ships are linked from their packages instead of copied
# (scripts/package turns it on and depends on those packages); off, the copies in the assets
# are installed, so an install works where those packages are missing.
option(LIFTSHOT_SYSTEM_FONTS "Link the fonts from their Debian packages instead of copying them" OFF)
set(LIFTSHOT_SYSTEM_FONT_FILES
  "DejaVuSans-Bold.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "WenQuanYiMicroHei.ttf=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set(LIFTSHOT_SYSTEM_FONT_PACKAGES "fonts-dejavu-core, fonts-wqy-microhei")

include(${CMAKE_CURRENT_LIST_DIR}/Releases.cmake)
liftshot_read_releases(${CMAKE_SOURCE_DIR}/packaging/changelog ${PROJECT_VERSION})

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

set(LIFTSHOT_ASSET_DIR ${CMAKE_INSTALL_FULL_DATADIR}/liftshot/assets)

install(TARGETS liftshot RUNTIME DESTINATION ${LIFTSHOT_INSTALL_GAMESDIR})
if(LIFTSHOT_SYSTEM_FONTS)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/liftshot/assets
    PATTERN "*.ttf" EXCLUDE)
  foreach(pair IN LISTS LIFTSHOT_SYSTEM_FONT_FILES)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 target)
    # Relative, as Debian wants a link within /usr (it resolves from any prefix all the same).
    install(CODE "
      set(fonts \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/liftshot/assets/Fonts\")
      file(RELATIVE_PATH link \"\${fonts}\" ${target})
      file(CREATE_LINK \"\${link}\" \"\$ENV{DESTDIR}\${fonts}/${name}\" SYMBOLIC)")
  endforeach()
else()
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/liftshot/assets)
endif()
# The menu entry names the executable by its full path, which is known only at install time
# (cmake --install --prefix P): a prefix's games folder is rarely on PATH.
install(CODE "
  set(exec \"\${CMAKE_INSTALL_PREFIX}/${LIFTSHOT_INSTALL_GAMESDIR}/liftshot\")
  configure_file(${LIFTSHOT_PACKAGING_DIR}/liftshot.desktop.in
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/liftshot.desktop\" @ONLY)")
configure_file(${LIFTSHOT_PACKAGING_DIR}/liftshot.metainfo.xml.in ${CMAKE_BINARY_DIR}/liftshot.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/liftshot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed the way Debian wants them (gzip -9, no name
# or time in the header, so the same sources give the same bytes).
configure_file(${LIFTSHOT_PACKAGING_DIR}/liftshot.6 ${CMAKE_BINARY_DIR}/liftshot.6 @ONLY)
find_program(LIFTSHOT_GZIP gzip REQUIRED)
foreach(doc liftshot.6 changelog)
  if(doc STREQUAL changelog)
    set(source ${LIFTSHOT_PACKAGING_DIR}/changelog)
  else()
    set(source ${CMAKE_BINARY_DIR}/${doc})
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND ${LIFTSHOT_GZIP} -9n -c ${source} > ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND LIFTSHOT_DOCS ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(liftshot_docs DEPENDS ${LIFTSHOT_DOCS})
add_dependencies(liftshot liftshot_docs)
install(FILES ${CMAKE_BINARY_DIR}/liftshot.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${LIFTSHOT_PACKAGING_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(size IN LISTS LIFTSHOT_ICON_SIZES)
  install(FILES ${LIFTSHOT_PACKAGING_DIR}/icons/${size}x${size}/liftshot.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The fonts' licences are in the copyright file; a copy of each stays beside the fonts in the
# assets, where the files themselves travel.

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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LIFTSHOT_MAINTAINER}")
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
if(LIFTSHOT_SYSTEM_FONTS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${LIFTSHOT_SYSTEM_FONT_PACKAGES}")
endif()
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LIFTSHOT_HOMEPAGE})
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

# The manual page and the README list the flags that --help lists.
add_test(NAME FlagsDocumentedInManualPageAndReadme
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/check_flags_documented.py
          $<TARGET_FILE:liftshot> ${CMAKE_SOURCE_DIR}/packaging/liftshot.6 ${CMAKE_SOURCE_DIR}/README.md)
set_tests_properties(FlagsDocumentedInManualPageAndReadme PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The Debian package: a release build of its own (build/package), checked by lintian and
# played from usr/games. Two jobs, so it does not starve the tests beside it.
add_test(NAME DebianPackageLintianCleanAndPlays
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/check_package.py ${CMAKE_SOURCE_DIR})
set_tests_properties(DebianPackageLintianCleanAndPlays PROPERTIES
  ENVIRONMENT "JOBS=2;SDL_AUDIODRIVER=dummy" TIMEOUT 1800 LABELS package)

