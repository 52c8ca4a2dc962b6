# The browser build's libraries, compiled to WebAssembly by scripts/web into one prefix
# (build/web-deps/prefix): SDL2 and its mixer, Bullet and SQLite built from Debian's source
# packages, and the header-only libraries linked in from the desktop's -dev packages. The web
# preset points pkg-config, SDL2_DIR and SDL2_mixer_DIR at that prefix alone, so nothing of the host's
# (its C library, its SDL2 headers under /usr/include) reaches a browser compile.
set(LIFTSHOT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "The WebAssembly libraries scripts/web builds")
if(NOT EXISTS "${LIFTSHOT_WEB_PREFIX}/lib/pkgconfig/bullet.pc")
  message(FATAL_ERROR "${LIFTSHOT_WEB_PREFIX} holds no browser libraries: build with scripts/web")
endif()
set(web_include "${LIFTSHOT_WEB_PREFIX}/include")

# The code is C++20 with exceptions (caught at every engine callback), thrown and caught by
# WebAssembly's own exception instructions rather than through a JavaScript wrapper around each
# call that may throw; the standard library's variants for them ship with the compiler. The
# standard library of this compiler needs a few pieces supplied (cmake/web/compat).
set(LIFTSHOT_WEB_COMPAT "${CMAKE_SOURCE_DIR}/cmake/web/compat")
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine "SHELL:-isystem ${LIFTSHOT_WEB_COMPAT}"
  "SHELL:-include ${LIFTSHOT_WEB_COMPAT}/LibraryCompat.h")
add_link_options(-fwasm-exceptions)

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(SDL2_mixer REQUIRED CONFIG)
set(LIFTSHOT_WEB_MIXER SDL2_mixer::SDL2_mixer-static)
set(LIFTSHOT_MIXER_INCLUDE_DIR "${web_include}/SDL2")
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE PkgConfig::SQLITE3)

# WebGL2 comes with the link options (cmake/WebTarget.cmake): nothing to link here.
add_library(OpenGL::GL INTERFACE IMPORTED)

function(liftshot_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${web_include}")
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()
liftshot_web_headers(glm::glm)
liftshot_web_headers(nlohmann_json::nlohmann_json)
liftshot_web_headers(CLI11::CLI11)
# spdlog and its formatting library both as headers: nothing else to compile for the browser.
liftshot_web_headers(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
set(LIFTSHOT_TWEENY_INCLUDE_DIR "${web_include}/tweeny")
