# The fuzzers start from what ships: fuzz/seeds gathers, for every target that
# reads a file of the game, a copy of that file as the build stages it now
# (ASSETS: the staged assets).
# SEEDS: a folder of seeds to check as it is (else fuzz/seeds fills OUT).
if(NOT SEEDS)
  file(REMOVE_RECURSE "${OUT}")
  execute_process(COMMAND "${SOURCE_DIR}/fuzz/seeds" "${OUT}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fuzz/seeds failed: ${rc}")
  endif()
  set(SEEDS "${OUT}")
endif()
foreach(pair level_pack:levels.json phrase_table:phrases.json settings:settings.json)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 target)
  list(GET pair 1 shipped)
  file(GLOB seeds "${SEEDS}/${target}/*")
  set(found FALSE)
  foreach(seed ${seeds})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${seed}" "${ASSETS}/${shipped}"
                    RESULT_VARIABLE differs)
    if(differs EQUAL 0)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no seed of fuzz_${target} is the shipped ${shipped} (seeds: ${seeds})")
  endif()
endforeach()
