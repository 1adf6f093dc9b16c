# Rasterises the clip art each level names (assets/levels.json "svg" entries,
# files of Debian's openclipart-svg) into PNG files under
# ${CREASE_STAGED_ASSETS}/pictures/, with librsvg's rsvg-convert. The game
# loads only these PNGs, so no SVG parser runs at play time and every build
# (desktop or web) draws the same pixels.
#
# Each picture fits a box of CREASE_PICTURE_BOX_W x CREASE_PICTURE_BOX_H
# pixels, its own aspect kept: the largest the motif is ever shown (the sheet
# 1200 pixels wide, on a 1440-pixel-wide screen), so it is only ever scaled down.
set(CREASE_PICTURE_BOX_W 960)
set(CREASE_PICTURE_BOX_H 1120)
find_program(CREASE_RSVG_CONVERT rsvg-convert REQUIRED)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/assets/levels.json")
file(READ "${PROJECT_SOURCE_DIR}/assets/levels.json" crease_pack)
string(JSON crease_level_count LENGTH "${crease_pack}" levels)
math(EXPR crease_last_level "${crease_level_count} - 1")
set(crease_level_pictures)
foreach(i RANGE ${crease_last_level})
  string(JSON svg ERROR_VARIABLE no_svg GET "${crease_pack}" levels ${i} svg)
  if(no_svg OR svg STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS "${CREASE_CLIPART_DIR}/${svg}")
    message(FATAL_ERROR "levels.json names ${svg}, which is not in ${CREASE_CLIPART_DIR} "
                        "(install openclipart-svg: scripts/setup)")
  endif()
  string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
  set(out "${CREASE_STAGED_ASSETS}/pictures/${png}")
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND ${CREASE_RSVG_CONVERT} --keep-aspect-ratio --width ${CREASE_PICTURE_BOX_W}
            --height ${CREASE_PICTURE_BOX_H} --format png --output "${out}"
            "${CREASE_CLIPART_DIR}/${svg}"
    DEPENDS "${CREASE_CLIPART_DIR}/${svg}"
    COMMENT "Rasterising ${svg}"
    VERBATIM)
  list(APPEND crease_level_pictures "${out}")
endforeach()
add_custom_target(crease_level_pictures DEPENDS ${crease_level_pictures})
