# Fails when a file outside src/platform/ includes an SDL header.
file(GLOB_RECURSE sources
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/tools/*.cpp")
set(offenders "")
foreach(f IN LISTS sources)
  if(f MATCHES "/src/platform/")
    continue()
  endif()
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]SDL")
  if(hits)
    list(APPEND offenders "${f}")
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "SDL is included outside src/platform/: ${offenders}")
endif()
message(STATUS "SDL is included only under src/platform/")
