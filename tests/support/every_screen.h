// Every screen a player meets, each reached in the real binary by the input
// a player would give (keys and pads for the menus, taps that win a level),
// for tests that look at each screen at many window sizes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/tap_win_script.h"

namespace crease::testing {

struct ScreenVisit {
    std::string name;
    std::string args;    // besides --headless and --size
    std::string script;  // the input script
    int frames = 0;      // the run's length: the screenshot is of the last frame
};

// The screens' names, in the order EveryScreen visits them.
inline const std::vector<std::string>& EveryScreenName() {
    static const std::vector<std::string> names = {
        "loading", "main-menu", "settings",       "languages", "level-select",
        "level",   "tutorial",  "level-complete", "offer",     "video"};
    return names;
}

// The screen EveryScreenName()[index]; `probeDir` holds the short runs that
// find where a tap wins level 5 or 9 (only the screens after a win make them).
inline ScreenVisit EveryScreen(const std::filesystem::path& probeDir, size_t index) {
    const std::string menus =
        "--set PlayingMap=5 --set IsUnlockedMap5=1 --set PlayTutorial=1 --ads house";
    const std::string tapLevel = "--set PlayTutorial=1 --mode tap --ads house --level ";
    const std::string& name = EveryScreenName().at(index);
    if (name == "loading") return {name, "", "", 30};
    if (name == "main-menu") return {name, menus, "", 260};
    // Down from Play: Make a puzzle, then the settings.
    if (name == "settings")
        return {name, menus, "200 key down\n215 key down\n230 key enter\n", 300};
    if (name == "languages")
        return {name, menus, "200 key down\n210 key down\n220 key right\n240 key enter\n", 300};
    if (name == "level-select") return {name, menus, "200 pad start\n", 300};
    if (name == "level") return {name, "--set PlayTutorial=1 --level 5", "", 90};
    if (name == "tutorial") return {name, "--level 1", "", 150};
    if (name == "level-complete") return {name, tapLevel + "5", TapWinScript(probeDir, 5, 60), 420};
    const std::string winNine = TapWinScript(probeDir, 9, 60);
    if (name == "offer") return {name, tapLevel + "9", winNine + "400 key enter\n", 460};
    return {name, tapLevel + "9", winNine + "400 key enter\n450 key enter\n", 520};
}

}  // namespace crease::testing
