# The game reads its assets from <build>/assets: scenes, prefabs and sounds are links to the
# source folders, art is rasterised from the SVG sources at build time.
set(ZORVANE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${ZORVANE_ASSET_DIR})
foreach(d scenes prefabs)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${d} AND NOT EXISTS ${ZORVANE_ASSET_DIR}/${d})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${d} ${ZORVANE_ASSET_DIR}/${d} SYMBOLIC)
  endif()
endforeach()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE svg_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(png_outputs "")
foreach(svg IN LISTS svg_sources)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${ZORVANE_ASSET_DIR}/art/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg} COMMENT "Rasterising ${rel}" VERBATIM)
  list(APPEND png_outputs ${png})
endforeach()
# Outline polygons and other art metadata travel beside the pictures.
file(GLOB_RECURSE art_json CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
foreach(j IN LISTS art_json)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${j})
  set(out ${ZORVANE_ASSET_DIR}/art/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${j} ${out} DEPENDS ${j} VERBATIM)
  list(APPEND png_outputs ${out})
endforeach()
add_custom_target(zorvane_assets ALL DEPENDS ${png_outputs})
