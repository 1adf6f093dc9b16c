# Tap mode from the command line: tapping half 1 and then half 2 of level 31
# makes the sheet cut and fold itself until the level is won and stored.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
# Level 31's halves: just beyond answer line 1 and beyond answer line 2.
file(WRITE "${OUT}/taps.txt" "10 down w 1.348 -1.131\n12 up w 1.348 -1.131\n20 down w -2.176 1.825\n22 up w -2.176 1.825\n")
execute_process(COMMAND "${CREASE}" --headless --mode tap --level 31 --set PlayTutorial=1
                        --data-dir "${OUT}/data" --frames 260 --script "${OUT}/taps.txt"
                        --dump-state "${OUT}/dump.json"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed: ${rc}")
endif()
file(READ "${OUT}/dump.json" dump)
string(JSON mode GET "${dump}" sections game control_Type)
string(JSON completed ERROR_VARIABLE missing GET "${dump}" prefs IsCompletedMap31)
string(JSON log GET "${dump}" log)
if(NOT mode STREQUAL "Tap")
  message(FATAL_ERROR "--mode tap did not choose tap mode: ${mode}")
endif()
if(missing OR NOT completed EQUAL 1)
  message(FATAL_ERROR "level 31 was not completed in tap mode")
endif()
if(NOT log MATCHES "Hit1.*Hit2.*Win")
  message(FATAL_ERROR "the taps were not reported in order: ${log}")
endif()
