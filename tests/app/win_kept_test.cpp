// A win is stored at the frame it happens, not when the completion screen
// opens three seconds later: the real game in a window (paced by the clock,
// as a player's), killed with SIGKILL half a second after the win, keeps the
// level completed, the next one unlocked and the stored level moved on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"
#include "support/xvfb.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

int Pref(const json& dump, const std::string& key) {
    const json& prefs = dump["prefs"];
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

TEST(WinKept, ASigkillHalfASecondAfterTheWinKeepsIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = crease::testing::WorkDir();
    // Taps from frame 60 on, when the window shows the level; the run would
    // go on well past the completion screen if it were not killed.
    std::ofstream(dir / "script.txt") << crease::testing::TapWinScript(dir, 3, 60);
    // The game's log says "Win" at the frame of the win; half a second later
    // the process is killed outright, with no chance to save on its way out.
    std::ofstream(dir / "run.sh")
        << "'" << crease::testing::CreaseBinary() << "' --size 540x960 --set PlayTutorial=1"
        << " --mode tap --level 3 --frames 1200 --script script.txt --data-dir data &\n"
        << "game=$!\n"
        << "n=0\n"
        << "until grep -q 'Win$' data/crease.log 2>/dev/null; do\n"
        << "  n=$((n + 1)); [ $n -gt 3000 ] && { kill -9 $game; exit 3; }\n"
        << "  sleep 0.01\n"
        << "done\n"
        << "sleep 0.5\n"
        << "kill -9 $game\n"
        << "wait $game\n"
        << "exit 0\n";
    const std::string cmd = "cd '" + dir.string() + "' && " +
                            crease::testing::XvfbRun("1024x1024x24") + "sh run.sh 2>run.err";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << crease::testing::ReadTextFile(dir / "run.err");

    // What the next start finds.
    const auto next =
        crease::testing::RunCrease(dir, "--headless --frames 2 --dump-state next.json");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const json dump = crease::testing::ReadJson(dir / "next.json");
    EXPECT_EQ(Pref(dump, "IsCompletedMap3"), 1);
    EXPECT_EQ(Pref(dump, "IsUnlockedMap4"), 1);
    EXPECT_EQ(Pref(dump, "PlayingMap"), 4);
    EXPECT_EQ(Pref(dump, "CompletedMapCount"), 1);
}

}  // namespace
