# Run 1 stores a value and the game's start-up keys; run 2, on the same data
# directory, must see both in its state dump. Both open the game scene at once
# (--level), without the loading scene.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CREASE}" --headless --data-dir "${OUT}" --frames 2 --level 1 --set PlayingMap=7
                RESULT_VARIABLE rc1)
if(NOT rc1 EQUAL 0)
  message(FATAL_ERROR "first run failed: ${rc1}")
endif()
execute_process(COMMAND "${CREASE}" --headless --data-dir "${OUT}" --frames 2 --level 1 --dump-state "${OUT}/dump.json"
                RESULT_VARIABLE rc2)
if(NOT rc2 EQUAL 0)
  message(FATAL_ERROR "second run failed: ${rc2}")
endif()
file(READ "${OUT}/dump.json" dump)
string(JSON playing GET "${dump}" prefs PlayingMap)
string(JSON unlocked GET "${dump}" prefs IsUnlockedMap1)
string(JSON once GET "${dump}" prefs IsRunOnceTIme)
if(NOT playing EQUAL 7 OR NOT unlocked EQUAL 1 OR NOT once EQUAL 1)
  message(FATAL_ERROR "the second run did not see the first run's values: PlayingMap=${playing} IsUnlockedMap1=${unlocked}")
endif()
