# Our own code builds without warnings; with ZORVANE_WERROR (make test, CI) a warning stops the build.
function(zv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wold-style-cast -Wcast-align -Woverloaded-virtual $<$<BOOL:${ZORVANE_WERROR}>:-Werror>)
endfunction()

# zv_platform_module(NAME name [DEPS other_modules…] [PRIVATE_LIBS libs…] [PUBLIC_LIBS libs…]
#                    [DESKTOP_ONLY files…])
# Builds src/platform/<name>/*.cpp into the static library zv_platform_<name>. Headers are included
# as "platform/<name>/file.hpp". Third-party libraries stay private wherever the headers allow it.
# The browser build leaves out the DESKTOP_ONLY sources: src/platform/web/ holds what replaces them.
function(zv_platform_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_LIBS;PUBLIC_LIBS;DESKTOP_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    foreach(f IN LISTS M_DESKTOP_ONLY)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
  endif()
  set(target zv_platform_${M_NAME})
  if(NOT sources)
    # A module that has only headers so far still makes a library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/zv_${M_NAME}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  zv_warnings(${target})
  foreach(dep IN LISTS M_DEPS)
    # Whole archives: components register themselves from static initialisers.
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,zv_platform_${dep}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${M_PRIVATE_LIBS} PUBLIC ${M_PUBLIC_LIBS})
  set_property(GLOBAL APPEND PROPERTY ZV_PLATFORM_MODULES ${target})
endfunction()
