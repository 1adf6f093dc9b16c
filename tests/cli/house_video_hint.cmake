# A hint on level 3 is paid by the house video: press the hint button, watch
# the video to the end, close it; the hint lines appear and the hint is paid.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/script.txt" "60 down s 481 898\n61 up s 481 898\n400 down s 496 44\n401 up s 496 44\n")
execute_process(COMMAND "${CREASE}" --headless --size 540x960 --data-dir "${OUT}/data" --set PlayTutorial=1
                        --level 3 --script "${OUT}/script.txt" --frames 470 --dump-state "${OUT}/dump.json"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed: ${rc}")
endif()
file(READ "${OUT}/dump.json" dump)
string(JSON h1 GET "${dump}" sections sheet winCheckSliceMode hintP1)
string(JSON h2 GET "${dump}" sections sheet winCheckSliceMode hintP2)
string(JSON paid GET "${dump}" prefs IsWatchAdsMap3)
if(NOT h1 OR NOT h2 OR NOT paid EQUAL 1)
  message(FATAL_ERROR "after the video: hintP1=${h1} hintP2=${h2} IsWatchAdsMap3=${paid}")
endif()
