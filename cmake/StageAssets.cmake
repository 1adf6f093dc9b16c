# Copies the game's assets/ into a destination folder and stages the clip-art
# pictures the level pack names (assets/levels.json "svg" entries) from the
# Debian openclipart-svg package into <DST>/pictures/.
#   cmake -DSRC=<repo>/assets -DDST=<out>/assets -DCLIPART=/usr/share/openclipart/svg -P StageAssets.cmake
file(MAKE_DIRECTORY "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}")
if(NOT EXISTS "${SRC}/levels.json")
  return()
endif()
file(READ "${SRC}/levels.json" pack)
string(JSON count LENGTH "${pack}" levels)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON svg ERROR_VARIABLE no_svg GET "${pack}" levels ${i} svg)
  if(no_svg OR svg STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS "${CLIPART}/${svg}")
    message(FATAL_ERROR "levels.json names ${svg}, which is not in ${CLIPART} (install openclipart-svg: scripts/setup)")
  endif()
  # Some clip-art files are links inside the package: stage the file itself.
  file(REAL_PATH "${CLIPART}/${svg}" real)
  configure_file("${real}" "${DST}/pictures/${svg}" COPYONLY)
endforeach()
