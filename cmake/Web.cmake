# The browser build's output in the build folder: index.html (our page), zorvane.js (the runtime),
# zorvane.wasm (the game) and zorvane.data (its assets, packaged for the virtual file system).
set(ZORVANE_WEB_SOUNDS "" CACHE PATH "The game's sounds, as the sound generator of a desktop build made them")
if(NOT IS_DIRECTORY "${ZORVANE_WEB_SOUNDS}")
  message(FATAL_ERROR "ZORVANE_WEB_SOUNDS='${ZORVANE_WEB_SOUNDS}' is no folder of sounds (scripts/build-web makes one)")
endif()
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)

# The fonts the desktop finds through fontconfig, from the same Debian packages, packaged with the
# game; the CJK collections cut down to the characters the game's texts use.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/assets/scenes/*.json
     ${CMAKE_SOURCE_DIR}/assets/prefabs/*.json)
add_custom_command(OUTPUT ${web_fonts}/.packed
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/pack_fonts.py ${web_fonts} ${CMAKE_SOURCE_DIR}/src
          ${CMAKE_SOURCE_DIR}/assets/scenes ${CMAKE_SOURCE_DIR}/assets/prefabs
  COMMAND ${CMAKE_COMMAND} -E touch ${web_fonts}/.packed
  DEPENDS ${web_dir}/pack_fonts.py ${text_sources} COMMENT "Packing the fonts" VERBATIM)
add_custom_target(zorvane_web_fonts DEPENDS ${web_fonts}/.packed)

# The page and its icon beside the game.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/page/index.html ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${ZORVANE_ASSET_DIR}/art/icon.png ${CMAKE_BINARY_DIR}/icon.png
  DEPENDS ${web_dir}/page/index.html ${ZORVANE_ASSET_DIR}/art/icon.png VERBATIM)
add_custom_target(zorvane_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/icon.png)
add_dependencies(zorvane_web_page zorvane_assets)

file(GLOB_RECURSE packaged CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/* ${CMAKE_SOURCE_DIR}/assets/prefabs/*
     ${ZORVANE_WEB_SOUNDS}/*)
set_target_properties(zorvane PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_dir}/page/pre.js;${web_fonts}/.packed;${packaged}")
add_dependencies(zorvane zorvane_assets zorvane_web_fonts)
target_link_options(zorvane PRIVATE
  # Memory grows with the levels' fragments; the stack as deep as a desktop thread's.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=8388608
  # The player's folders live on IndexedDB (src/platform/web/page/pre.js mounts them).
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "SHELL:--pre-js ${web_dir}/page/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/scenes@/assets/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/prefabs@/assets/prefabs"
  "SHELL:--preload-file ${ZORVANE_ASSET_DIR}/art@/assets/art"
  "SHELL:--preload-file ${ZORVANE_WEB_SOUNDS}@/assets/sounds"
  "SHELL:--preload-file ${web_fonts}@/assets/fonts")  # (the packager leaves out its hidden stamp)
