# The libraries of the browser build, made by scripts/web from Debian's source
# packages into one prefix (CREASE_WEB_PREFIX), as the imported targets the
# desktop build finds with find_package.
if(NOT CREASE_WEB_PREFIX OR NOT EXISTS "${CREASE_WEB_PREFIX}/complete")
  message(FATAL_ERROR "CREASE_WEB_PREFIX must name the libraries scripts/web built")
endif()
set(_web "${CREASE_WEB_PREFIX}")

function(_crease_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_FILES};${ARG_DEPS}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set_target_properties(Threads::Threads PROPERTIES
  INTERFACE_COMPILE_OPTIONS "-pthread" INTERFACE_LINK_OPTIONS "-pthread")
_crease_web_library(SDL2::SDL2 FILES "${_web}/lib/libSDL2.a"
  INCLUDES "${_web}/include/SDL2;${_web}/include" DEPS Threads::Threads)
_crease_web_library(crease_web_freetype FILES "${_web}/lib/libharfbuzz.a;${_web}/lib/libfreetype.a"
  INCLUDES "${_web}/include/freetype2")
_crease_web_library(SDL2_ttf::SDL2_ttf FILES "${_web}/lib/libSDL2_ttf.a" DEPS SDL2::SDL2 crease_web_freetype)
_crease_web_library(SDL2_image::SDL2_image FILES "${_web}/lib/libSDL2_image.a" DEPS SDL2::SDL2)
_crease_web_library(SDL2_mixer::SDL2_mixer FILES "${_web}/lib/libSDL2_mixer.a" DEPS SDL2::SDL2)
_crease_web_library(SQLite::SQLite3 FILES "${_web}/lib/libsqlite3.a" INCLUDES "${_web}/include")
# Header only: the host's copy serves, through a folder that holds nothing else.
set(_json "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_json}")
if(NOT EXISTS "${_json}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${_json}/nlohmann" SYMBOLIC)
endif()
_crease_web_library(nlohmann_json::nlohmann_json INCLUDES "${_json}")
# Downloads go through the browser's fetch: nothing to link.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
# libc++ 13 has coroutines only under <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
# Every object shares one memory with the worker threads, also those of the
# libraries that start no thread themselves: the linker refuses an object
# made without atomics that uses a lock or a thread-local.
add_compile_options(-pthread)
add_link_options(-fexceptions)
set(CMAKE_EXECUTABLE_SUFFIX ".html")  # the page, beside its .js, .wasm and .data
# The pictures are shipped at one width, the widest (1200): a phone's
# portrait screen is 1080 to 1440 device pixels wide (390 CSS pixels at 3x is
# 1170), so every phone scales it down and none blurs it up, and the 60 of
# them keep the download small (7 MB compressed, where the desktop's three
# widths would be 15 MB). The level-select tiles get a copy at their own width
# (180, 0.7 MB): from the 1200 one the loading scene would decode 60 full
# pictures before the first level starts.
set(CREASE_STAGED_PICTURE_WIDTHS 180 1200)
string(REPLACE ";" "," _widths "${CREASE_STAGED_PICTURE_WIDTHS}")
add_compile_definitions("CREASE_STAGED_PICTURE_WIDTHS=${_widths}")
# A picture's rows are split over 4 threads, not 8: each thread in the
# browser is a worker holding its own runtime (tens of MB), and two levels'
# pictures may be made at once (the one played and the next).
add_compile_definitions(CREASE_PICTURE_ROW_THREADS=4)
