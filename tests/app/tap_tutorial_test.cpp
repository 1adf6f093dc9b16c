// In tap mode the tutorial teaches tapping: through the real game, level 1's
// tutorial says to tap one half with a hand tapping on it, then the other
// half with the hand moved there, and the two taps win the level. Every
// language has the two lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

TEST(TapTutorial, TeachesTapOneHalfThenTheOtherAndTheTapsWin) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << "30 dump one.json\n" +
                                             crease::testing::TapWinScript(dir, 1, 40) +
                                             "47 dump two.json\n400 dump won.json\n";
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --mode tap --level 1 --frames 401 --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto tutorial = [&](const char* name) {
        return crease::testing::ReadJson(dir / name)["sections"]["screens"]["tutorial"];
    };
    const json one = tutorial("one.json"), two = tutorial("two.json");
    EXPECT_EQ(one["step"], 1);
    EXPECT_EQ(one["text"], "Tap one half of the picture");
    EXPECT_EQ(one["tapHand"], 1) << "the hand taps on half 1";
    EXPECT_FALSE(one["hand1"].get<bool>()) << "the slicing hand";
    EXPECT_EQ(two["step"], 2);
    EXPECT_EQ(two["text"], "Now tap the other half");
    EXPECT_EQ(two["tapHand"], 2) << "the hand moved to half 2";
    const json won = crease::testing::ReadJson(dir / "won.json");
    EXPECT_FALSE(won["sections"]["screens"]["tutorial"]["open"].get<bool>());
    EXPECT_EQ(won["prefs"]["PlayTutorial"], 1);
    EXPECT_EQ(won["prefs"]["IsCompletedMap1"], 1);
}

TEST(TapTutorial, SpeaksThePlayersLanguage) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << "30 dump one.json\n";
    const auto run = crease::testing::RunCrease(
        dir,
        "--headless --size 720x1280 --mode tap --level 1 --set IsRunOnceTIme=1"
        " --set Language=1 --frames 31 --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json t = crease::testing::ReadJson(dir / "one.json")["sections"]["screens"]["tutorial"];
    EXPECT_EQ(t["text"], "Tippe auf eine Hälfte des Bildes");
}

}  // namespace
