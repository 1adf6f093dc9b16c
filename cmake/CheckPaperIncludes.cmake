# Fails when the paper core (src/paper/) or the vectors under it
# (src/geometry/) include anything but each other and the C++ library: no
# engine, no back end, no SDL, nothing of the game above.
file(GLOB sources "${SOURCE_DIR}/src/paper/*.h" "${SOURCE_DIR}/src/paper/*.cpp"
     "${SOURCE_DIR}/src/geometry/*.h" "${SOURCE_DIR}/src/geometry/*.cpp")
set(offenders "")
foreach(f IN LISTS sources)
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"(paper|geometry)/[a-z_]+\\.h\"")
      continue()  # the core's own headers
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*<[a-z_]+>")
      continue()  # the C++ library's (no path, no extension)
    endif()
    list(APPEND offenders "${f}: ${line}")
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " offenders "${offenders}")
  message(FATAL_ERROR "the paper core includes from outside itself:\n  ${offenders}")
endif()
message(STATUS "the paper core includes only itself and the C++ library")
