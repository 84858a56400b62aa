# The browser build's libraries: built from Debian's source packages by scripts/build-web into
# ZORVANE_WEB_PREFIX. They get the same target names the desktop's packages give, so the engine
# layer's modules link them the same way.
set(ZORVANE_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the browser build's libraries")
if(NOT ZORVANE_WEB_PREFIX OR NOT EXISTS ${ZORVANE_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "the browser build links the libraries scripts/build-web builds: run scripts/build-web "
                      "(ZORVANE_WEB_PREFIX='${ZORVANE_WEB_PREFIX}' holds none)")
endif()
set(P ${ZORVANE_WEB_PREFIX})

# zv_web_library(TARGET LIBS lib… [INCLUDES dir…] [OPTIONS link-option…])
function(zv_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(l IN LISTS L_LIBS)
    if(NOT EXISTS ${P}/lib/lib${l}.a)
      message(FATAL_ERROR "${P}/lib/lib${l}.a is missing: run scripts/build-web again")
    endif()
    list(APPEND files ${P}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                        INTERFACE_INCLUDE_DIRECTORIES "${P}/include;${L_INCLUDES}"
                        INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

zv_web_library(box2d::box2d LIBS box2d)
zv_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${P}/include/SDL2)
zv_web_library(SDL2_image::SDL2_image LIBS SDL2_image INCLUDES ${P}/include/SDL2)
zv_web_library(PNG::PNG LIBS png16 z)
zv_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf harfbuzz freetype INCLUDES ${P}/include/SDL2)
zv_web_library(nlohmann_json::nlohmann_json)
# Emscripten's own OpenAL on Web Audio.
zv_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
zv_web_library(PkgConfig::SNDFILE LIBS sndfile vorbisenc vorbisfile vorbis FLAC opus ogg)
zv_web_library(PkgConfig::SQLITE3 LIBS sqlite3)
zv_web_library(PkgConfig::POLYCLIPPING LIBS polyclipping)
zv_web_library(PkgConfig::FRIBIDI LIBS fribidi INCLUDES ${P}/include/fribidi)
# No fontconfig in a browser: the fonts are packaged with the game (src/platform/web/).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions are part of the game's error handling (emscripten turns them off by default).
add_compile_options(-fexceptions)
# The coroutine types come from libc++ 13's experimental header (src/platform/compat/coroutine.hpp).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)


# Components register themselves from static initialisers, so modules link as whole archives;
# CMake knows how for the desktop's linkers, and wasm-ld takes the same flags.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
