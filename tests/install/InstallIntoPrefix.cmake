# Installs the build tree BUILD_DIR into PREFIX (emptied first) and checks the layout: the
# executable alone in games/, the app package, the menu entry, metadata, icons, the manual
# page, changelog and copyright.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(expected
  games/liftshot
  share/liftshot/assets/ProjectSettings.json
  share/liftshot/assets/Scenes/Start.json
  share/liftshot/assets/Fonts/DejaVuSans-Bold.ttf
  share/applications/liftshot.desktop
  share/metainfo/liftshot.metainfo.xml
  share/man/man6/liftshot.6.gz
  share/doc/liftshot/changelog.gz
  share/doc/liftshot/copyright)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/liftshot.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Tests, benchmarks and tools stay in the build tree.
file(GLOB games RELATIVE ${PREFIX}/games ${PREFIX}/games/*)
if(NOT games STREQUAL "liftshot")
  message(FATAL_ERROR "games/ should hold liftshot alone, holds: ${games}")
endif()
file(GLOB_RECURSE stray RELATIVE ${PREFIX} ${PREFIX}/*test* ${PREFIX}/*bench* ${PREFIX}/*fuzz*)
if(stray)
  message(FATAL_ERROR "installed but not part of the game: ${stray}")
endif()
