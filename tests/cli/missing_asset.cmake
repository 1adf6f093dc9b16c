# Starts crease on a copy of the assets with one file missing or unreadable
# (a folder in its place) and expects one message naming the file and exit 1.
#   cmake -DCREASE=<crease> -DASSETS=<staged assets> -DOUT=<dir> -DFILE=<relative path|first-picture>
#         -DHOW=missing|folder -P missing_asset.cmake
file(REMOVE_RECURSE "${OUT}")
file(COPY "${ASSETS}/" DESTINATION "${OUT}/assets")
if(FILE STREQUAL "first-picture")
  file(GLOB_RECURSE pictures "${OUT}/assets/pictures/*.png")
  list(SORT pictures)
  list(GET pictures 0 target)
else()
  set(target "${OUT}/assets/${FILE}")
endif()
file(REMOVE "${target}")
if(HOW STREQUAL "folder")
  file(MAKE_DIRECTORY "${target}")
endif()
get_filename_component(name "${target}" NAME)
execute_process(
  COMMAND "${CREASE}" --headless --frames 3 --data-dir "${OUT}/data" --assets "${OUT}/assets"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "${FILE} ${HOW}: expected exit 1, got '${rc}'\n${err}")
endif()
if(NOT err MATCHES "${name}")
  message(FATAL_ERROR "${FILE} ${HOW}: the message does not name ${name}:\n${err}")
endif()
string(REGEX MATCHALL "crease: " lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${FILE} ${HOW}: expected one message, got ${count}:\n${err}")
endif()
