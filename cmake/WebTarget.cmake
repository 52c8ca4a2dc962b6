# The browser build's executable: liftshot.js and liftshot.wasm in build/web/, with the app
# package preloaded from liftshot.data into /assets (where the game looks beside its "/"
# executable folder). The page (web/, copied by scripts/web) loads liftshot.js.
set(LIFTSHOT_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web")
set_target_properties(liftshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LIFTSHOT_WEB_OUT}" SUFFIX ".js")
target_compile_definitions(liftshot PRIVATE LIFTSHOT_VERSION="${PROJECT_VERSION}")
target_link_options(liftshot PRIVATE
  # WebGL2 (GLES 3.0) only: the renderer asks for nothing more.
  "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=64MB"
  # The exit code of a run reaches the page or node; what main leaves running (the frame
  # loop) keeps the runtime alive until it ends.
  "SHELL:-s EXIT_RUNTIME=1"
  # SDL's browser audio calls these from JavaScript; this compiler does not keep them on its own
  # (named in a file: their "$" would not survive the build tool and the shell).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/LibraryFunctions.json"
  # The page's script reaches the file system (saves on IndexedDB); under node the host's
  # folders are mounted at their own paths (cmake/web/NodeFiles.js), so --replay, --record
  # and --save-dir take host paths.
  "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','callMain']"
  -lidbfs.js -lnodefs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/web/NodeFiles.js"
  # The save folder on IndexedDB: loaded before main, copied back after each commit.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/store/detail/SaveMedium.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The desktop C library's float trigonometry (scripts/web), whole, ahead of the browser's
  # own C library: a seed plays the same game in both builds.
  "SHELL:-Wl,--whole-archive ${LIFTSHOT_WEB_PREFIX}/lib/libdesktopmath.a -Wl,--no-whole-archive")
# The package is made at link time: a changed asset links again.
file(GLOB_RECURSE LIFTSHOT_WEB_ASSETS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET liftshot APPEND PROPERTY LINK_DEPENDS ${LIFTSHOT_WEB_ASSETS}
  "${CMAKE_SOURCE_DIR}/cmake/web/NodeFiles.js" "${CMAKE_SOURCE_DIR}/engine/store/detail/SaveMedium.js"
  "${CMAKE_SOURCE_DIR}/cmake/web/LibraryFunctions.json"
  "${LIFTSHOT_WEB_PREFIX}/lib/libdesktopmath.a")
