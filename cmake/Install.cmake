# Installation under GNU's folder names: the binary in bin/, its assets in share/zorvane/ (found
# relative to the binary, so the whole prefix can move), the desktop entry, AppStream metadata,
# icons and the man page where desktops and `man` look for them.
include(GNUInstallDirs)

set(ZORVANE_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/zorvane)
# The path from the installed binary to its assets, compiled into the asset lookup. Both ends are
# taken under the same prefix, so a relative path stays right whichever prefix is used at install.
file(RELATIVE_PATH ZORVANE_ASSETS_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZORVANE_INSTALL_ASSETS})
target_compile_definitions(zv_platform_engine PRIVATE ZORVANE_ASSETS_FROM_BINDIR="${ZORVANE_ASSETS_FROM_BINDIR}")

set(ZORVANE_SCREENSHOT_URL "https://zorvane.example/screenshots" CACHE STRING
    "Where the screenshots named in the AppStream metadata are published")

install(TARGETS zorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Scenes and templates from the sources; pictures and sounds as the build made them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/scenes ${CMAKE_SOURCE_DIR}/assets/prefabs
        DESTINATION ${ZORVANE_INSTALL_ASSETS})
install(DIRECTORY ${ZORVANE_ASSET_DIR}/art ${ZORVANE_ASSET_DIR}/sounds DESTINATION ${ZORVANE_INSTALL_ASSETS})

# Icons for the desktop: the game's icon picture at the sizes desktops ask for, and as SVG.
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/art/icon.svg)
set(icon_outputs "")
foreach(size 48 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/zorvane.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} COMMENT "Rasterising the ${size} px icon" VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zorvane_icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME zorvane.svg)

configure_file(${CMAKE_SOURCE_DIR}/data/zorvane.metainfo.xml ${CMAKE_BINARY_DIR}/data/com.zorvane.game.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/data/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/com.zorvane.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(ZORVANE_FULL_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/zorvane)
configure_file(${CMAKE_SOURCE_DIR}/data/zorvane.6 ${CMAKE_BINARY_DIR}/data/zorvane.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/zorvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
