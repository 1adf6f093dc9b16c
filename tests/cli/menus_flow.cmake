# The binary from its first scene: the loading scene, the main menu (the
# stored level is past 1), Enter plays the stored level, Esc goes to the level
# select scrolled to that level's group.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/script.txt" "60 dump ${OUT}/loading.json\n"
                               "520 dump ${OUT}/menu.json\n"
                               "530 key enter\n"
                               "600 dump ${OUT}/level.json\n"
                               "610 key escape\n"
                               "650 dump ${OUT}/select.json\n")
execute_process(COMMAND "${CREASE}" --headless --size 270x480 --data-dir "${OUT}/data" --frames 652
                        --set PlayingMap=25 --set IsUnlockedMap25=1 --set PlayTutorial=1 --script "${OUT}/script.txt"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed: ${rc}")
endif()
function(expect file expected)
  file(READ "${OUT}/${file}" dump)
  string(JSON value GET "${dump}" ${ARGN})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${file}: ${ARGN} is '${value}', expected '${expected}'")
  endif()
endfunction()
expect(loading.json "Loading" scene)
expect(menu.json "GamePlayOldUI" scene)
expect(menu.json "MainMenuUI" sections menus open 0)
expect(level.json "25" sections game currentMap)
expect(level.json "ON" sections game playing)
expect(select.json "SelectMapUI" sections menus open 0)
expect(select.json "3600.0" sections menus selectMap scrollPosition 1)
expect(select.json "-4292.0" sections menus selectMap clipOffset 1)
