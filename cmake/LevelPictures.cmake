# Stages the level pictures into ${CREASE_STAGED_ASSETS}/pictures/: the clip
# art each level names (assets/levels.json "svg" entries, files of Debian's
# openclipart-svg) drawn by librsvg's rsvg-convert, for each staged sheet
# width, at its place on the finished picture (crease-stage-pictures, see
# src/content/staged_pictures.h). The game loads only these PNGs, so no SVG
# parser runs at play time and every build (desktop or web) draws the same
# pixels. Included after the tools are defined.
find_program(CREASE_RSVG_CONVERT rsvg-convert REQUIRED)
# The browser build stages with the desktop build's tool (scripts/web names it).
set(crease_stage_pictures crease-stage-pictures)
set(crease_stage_width)
if(EMSCRIPTEN)
  set(CREASE_HOST_STAGE_PICTURES "" CACHE FILEPATH "crease-stage-pictures built for the build machine")
  set(crease_stage_pictures "${CREASE_HOST_STAGE_PICTURES}")
endif()
if(CREASE_STAGED_PICTURE_WIDTHS)  # a build that ships its own widths (WebLibraries.cmake)
  string(REPLACE ";" "," crease_stage_width "${CREASE_STAGED_PICTURE_WIDTHS}")
endif()
file(READ "${PROJECT_SOURCE_DIR}/assets/levels.json" crease_pack)
string(JSON crease_level_count LENGTH "${crease_pack}" levels)
math(EXPR crease_last_level "${crease_level_count} - 1")
set(crease_clipart_files)
foreach(i RANGE ${crease_last_level})
  string(JSON svg ERROR_VARIABLE no_svg GET "${crease_pack}" levels ${i} svg)
  if(no_svg OR svg STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS "${CREASE_CLIPART_DIR}/${svg}")
    message(FATAL_ERROR "levels.json names ${svg}, which is not in ${CREASE_CLIPART_DIR} "
                        "(install openclipart-svg: scripts/setup)")
  endif()
  list(APPEND crease_clipart_files "${CREASE_CLIPART_DIR}/${svg}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/assets/levels.json")
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/pictures.stamp"
  COMMAND ${crease_stage_pictures} "${PROJECT_SOURCE_DIR}/assets/levels.json" "${CREASE_CLIPART_DIR}"
          "${CREASE_RSVG_CONVERT}" "${CREASE_STAGED_ASSETS}/pictures" ${crease_stage_width}
  COMMAND ${CMAKE_COMMAND} -E touch "${PROJECT_BINARY_DIR}/pictures.stamp"
  DEPENDS ${crease_stage_pictures} "${PROJECT_SOURCE_DIR}/assets/levels.json" ${crease_clipart_files}
  COMMENT "Rasterising the level pictures with librsvg"
  VERBATIM)
add_custom_target(crease_level_pictures ALL DEPENDS "${PROJECT_BINARY_DIR}/pictures.stamp")
