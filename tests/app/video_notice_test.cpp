// Presses that ask for a video and get none are answered: through the real
// game, the hint without any video provider (--ads none), the hint's video
// closed before its end, the special level's offer without a provider, and
// the line in the player's language.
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

json Notice(const fs::path& dir, const char* name) {
    return crease::testing::ReadJson(dir / name)["sections"]["screens"]["videoNotice"];
}

// Returns the folder even when the run failed: EXPECT only records the failure, as ASSERT cannot
// be used in a function that returns a value. The caller's own checks then still run.
fs::path Play(const std::string& args, const std::string& script, int frames) {
    const fs::path dir = crease::testing::WorkDir();
    // The unnamed stream closes the file at the end of this statement, before the game reads it.
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --set PlayTutorial=1 " + args + " --frames " +
                 std::to_string(frames) + " --script script.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dir;
}

TEST(VideoNotice, TheHintWithoutAnyVideoSaysNoneIsAvailableForAWhile) {
    // The notice is up 2 frames after the press and has to be gone 200 frames after it, with no
    // further key in the script to close it.
    const fs::path dir =
        Play("--ads none --level 3", "60 key h\n62 dump told.json\n260 dump later.json\n", 261);
    EXPECT_TRUE(Notice(dir, "told.json")["open"].get<bool>());
    EXPECT_EQ(Notice(dir, "told.json")["text"], "No video is available right now");
    EXPECT_FALSE(Notice(dir, "later.json")["open"].get<bool>()) << "it stays up for good";
}

TEST(VideoNotice, AHintVideoClosedBeforeItsEndSaysTheHintNeedsTheWholeVideo) {
    // No --ads here, unlike the other tests: this one needs a video to open. Escape comes 40
    // frames after the press, before the video's end, and the line differs from the one for no
    // video at all.
    const fs::path dir = Play("--level 3", "60 key h\n100 key escape\n104 dump told.json\n", 105);
    EXPECT_TRUE(Notice(dir, "told.json")["open"].get<bool>());
    EXPECT_EQ(Notice(dir, "told.json")["text"], "The hint comes with the whole video");
}

TEST(VideoNotice, TheOfferWithoutAnyVideoSaysSoAndStays) {
    const fs::path dir = crease::testing::WorkDir();
    // The first Enter brings up the offer, the second presses its Play, and the dump follows 4
    // frames later.
    const std::string script = crease::testing::TapWinScript(dir, 9, 10) +
                               "320 key enter\n360 key enter\n364 dump told.json\n";
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir,
        "--headless --size 1080x1920 --set PlayTutorial=1 --ads none --mode tap --level 9"
        " --frames 365 --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json told = crease::testing::ReadJson(dir / "told.json");
    EXPECT_EQ(told["sections"]["screens"]["videoNotice"]["text"],
              "No video is available right now");
    EXPECT_TRUE(told["sections"]["screens"]["specialLevel"]["open"].get<bool>())
        << "the offer stays for No thanks";
}

TEST(VideoNotice, TheLineIsInThePlayersLanguage) {
    const fs::path dir = Play("--ads none --level 3 --set Language=1 --set IsRunOnceTIme=1",
                              "60 key h\n62 dump told.json\n", 63);
    // Compared byte for byte, so this source has to stay in UTF-8 for the ü to match.
    EXPECT_EQ(Notice(dir, "told.json")["text"], "Gerade ist kein Video verfügbar");
}

}  // namespace
