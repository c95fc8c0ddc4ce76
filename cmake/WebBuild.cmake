# The browser build: the game compiled to WebAssembly by Debian's emscripten, drawn with WebGL 2.
# Bullet and SQLite come from SNIPER_WEB_DEPS, the prefix scripts/build-web-deps builds from
# Debian's source packages; the header-only libraries are the system's, linked into that prefix.
set(SNIPER_WEB_DEPS "" CACHE PATH "Prefix printed by scripts/build-web-deps")
if(NOT EXISTS "${SNIPER_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "SNIPER_WEB_DEPS does not hold the web libraries; build them with "
                      "scripts/build-web-deps and pass its prefix (make web does both)")
endif()

# No exception catching: the browser's main loop leaves main() by unwinding the JS stack, and
# catching code would run the App's destructor on the way out. Only data files that fail their
# checks throw, and the packed ones are the files the desktop tests load; a throw ends the run
# with the reason on the page.
# The web compiler is clang: its library keeps coroutines under std::experimental (named in std
# by web-compat/coroutine), and it asks for fewer lambda captures than gcc needs.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-lambda-capture)

add_library(platform_libraries INTERFACE)
target_include_directories(platform_libraries SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/cmake/web-compat" "${SNIPER_WEB_DEPS}/include"
                           "${SNIPER_WEB_DEPS}/include/bullet" "${SNIPER_WEB_DEPS}/include/stb")
target_link_libraries(platform_libraries INTERFACE
                      "${SNIPER_WEB_DEPS}/lib/libBulletDynamics.a" "${SNIPER_WEB_DEPS}/lib/libBulletCollision.a"
                      "${SNIPER_WEB_DEPS}/lib/libLinearMath.a" "${SNIPER_WEB_DEPS}/lib/libsqlite3.a")

# Debian's emscripten runs its JS optimiser with the system node, which finds Debian's node
# modules (acorn) only on this path.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")

set(SNIPER_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where make web puts the page folder")
set(SNIPER_FONT_DIR /usr/share/fonts/truetype/dejavu)

# The two faces cut to the letters the game's texts use (scripts/subset-fonts): the whole faces
# are 96% of the download, and a phone waits for every byte before the first screen.
set(SNIPER_CUT_FONT_DIR "${CMAKE_BINARY_DIR}/cut-fonts")
file(GLOB_RECURSE SNIPER_TEXT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h"
     "${CMAKE_SOURCE_DIR}/data/*.json")
add_custom_command(
  OUTPUT "${SNIPER_CUT_FONT_DIR}/DejaVuSans.ttf" "${SNIPER_CUT_FONT_DIR}/DejaVuSans-Bold.ttf"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/subset-fonts" "${SNIPER_CUT_FONT_DIR}" "${SNIPER_FONT_DIR}" "${CMAKE_SOURCE_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/subset-fonts" ${SNIPER_TEXT_SOURCES}
  COMMENT "Cutting the fonts to the game's letters")
add_custom_target(cut_fonts DEPENDS "${SNIPER_CUT_FONT_DIR}/DejaVuSans.ttf" "${SNIPER_CUT_FONT_DIR}/DejaVuSans-Bold.ttf")

# The home-screen icons, drawn by scripts/draw-icons.
set(SNIPER_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(SNIPER_ICONS "${SNIPER_ICON_DIR}/icon-192.png" "${SNIPER_ICON_DIR}/icon-512.png"
                 "${SNIPER_ICON_DIR}/icon-maskable-512.png")
add_custom_command(OUTPUT ${SNIPER_ICONS}
                   COMMAND "${CMAKE_SOURCE_DIR}/scripts/draw-icons" "${SNIPER_ICON_DIR}"
                   DEPENDS "${CMAKE_SOURCE_DIR}/scripts/draw-icons"
                   COMMENT "Drawing the home-screen icons")
add_custom_target(page_icons DEPENDS ${SNIPER_ICONS})

# The page folder: our own index.html beside the .js, the .wasm and the packed data (the data
# files at /data, the cut faces where the desktop build finds its fonts), and the whole faces in
# fonts/, fetched only when a player's name needs a letter the cut ones lack (WebFonts).
function(sniper_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SNIPER_WEB_OUT}")
  add_dependencies(${target} cut_fonts)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall'] -sEXIT_RUNTIME=0
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
    "--preload-file=${SNIPER_CUT_FONT_DIR}/DejaVuSans.ttf@${SNIPER_FONT_DIR}/DejaVuSans.ttf"
    "--preload-file=${SNIPER_CUT_FONT_DIR}/DejaVuSans-Bold.ttf@${SNIPER_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${SNIPER_CUT_FONT_DIR}/DejaVuSans.ttf"
                                                              "${SNIPER_CUT_FONT_DIR}/DejaVuSans-Bold.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${SNIPER_WEB_OUT}/fonts"
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SNIPER_FONT_DIR}/DejaVuSans.ttf"
                             "${SNIPER_FONT_DIR}/DejaVuSans-Bold.ttf" "${SNIPER_WEB_OUT}/fonts/")
  set(page "${CMAKE_SOURCE_DIR}/src/platform/app/web/page/index.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}")
  # The page's storage is opened before main runs (see the file).
  set(storage "${CMAKE_SOURCE_DIR}/src/platform/app/web/page/storage.js")
  target_link_options(${target} PRIVATE "--pre-js=${storage}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${storage}")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files})
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}" "${SNIPER_WEB_OUT}/index.html")

  # Installable and playable offline: the manifest, its icons and the offline worker, stamped
  # last with a digest of every file it keeps.
  set(web "${CMAKE_SOURCE_DIR}/src/platform/app/web/page")
  add_dependencies(${target} page_icons)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/manifest.webmanifest" "${web}/offline.js"
                                                              "${web}/offline-worker.js" ${SNIPER_ICONS})
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/manifest.webmanifest" "${web}/offline.js"
                             "${SNIPER_WEB_OUT}/"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${SNIPER_WEB_OUT}/icons"
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SNIPER_ICONS} "${SNIPER_WEB_OUT}/icons/"
                     COMMAND "${CMAKE_SOURCE_DIR}/scripts/stamp-offline-worker" "${SNIPER_WEB_OUT}"
                             "${web}/offline-worker.js")
endfunction()
