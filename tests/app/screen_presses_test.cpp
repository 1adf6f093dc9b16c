// Each screen answers one press per opening, whatever the input: through the
// real game, a level is won, then the completion screen, the special-level
// offer and the main menu get a press and a second one inside the 0.3 s
// slide-out, by key, by the pad as the window turns it into keys, and by
// tap. The level reached, the stored front and the unlocked levels are read
// from the dump at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/case_name.h"
#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

int Pref(const json& dump, const std::string& key) {
    const json& prefs = dump["prefs"];
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

// 1080 x 1920: the completion screen's next button and the house video's
// close button.
constexpr float kNext[] = {635, 1550};
constexpr float kVideoClose[] = {1080 - 97.2f * 1.4f + 48.6f, 97.2f * 0.4f + 48.6f};

std::string Tap(int frame, float x, float y) {
    const std::string at = " s " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down" + at + std::to_string(frame + 3) + " move" + at +
           std::to_string(frame + 6) + " up" + at;
}

// The completion screen is open and answers from frame 320 on; a second press
// 6 frames (0.1 s) after the first falls in its slide-out.
struct PressCase {
    const char* name;
    int won;            // the level won by taps at frame 10
    std::string after;  // the presses after the win
    int level;          // on screen at the end
    int front;          // the stored PlayingMap
    int lockedPast;     // the first level still locked
    bool offerOpen = false;
    bool levelSelect = false;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(TwoPresses, ActOnce) {
    const PressCase& c = GetParam();
    const fs::path dir = crease::testing::WorkDir();
    std::string script = crease::testing::TapWinScript(dir, c.won, 10) + c.after;
    script += "900 dump end.json\n";
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --set PlayTutorial=1 --mode tap --level " +
                 std::to_string(c.won) + " --frames 901 --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json end = crease::testing::ReadJson(dir / "end.json");
    EXPECT_EQ(end["sections"]["game"]["currentMap"], c.level);
    EXPECT_EQ(Pref(end, "PlayingMap"), c.front);
    EXPECT_EQ(Pref(end, "IsUnlockedMap" + std::to_string(c.lockedPast)), 0);
    EXPECT_EQ(Pref(end, "IsUnlockedMap" + std::to_string(c.lockedPast - 1)), 1);
    EXPECT_EQ(end["sections"]["screens"]["specialLevel"]["open"].get<bool>(), c.offerOpen);
    const json& open = end["sections"]["menus"]["open"];
    EXPECT_EQ(std::find(open.begin(), open.end(), "SelectMapUI") != open.end(), c.levelSelect);
    // Each level started once: a second start would log its number again.
    const std::string started = "level_00" + std::to_string(c.level);
    if (c.level < 10 && !c.levelSelect) {
        const size_t first = run.log.find(started);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(run.log.find(started, first + 1), std::string::npos) << "started twice";
    }
}

const std::string kOffer = "320 key enter\n";  // after 9: the offer for 10
const std::string kVideo = "360 key enter\n" + Tap(700, kVideoClose[0], kVideoClose[1]);

INSTANTIATE_TEST_SUITE_P(
    Table, TwoPresses,
    ::testing::Values(
        PressCase{"enter_twice_after_3", 3, "320 key enter\n326 key enter\n", 4, 4, 5},
        PressCase{"space_twice_after_3", 3, "320 key space\n326 key space\n", 4, 4, 5},
        PressCase{"pad_a_twice_after_3", 3, "320 pad a\n326 pad a\n", 4, 4, 5},
        PressCase{"tap_then_enter_after_3", 3, Tap(320, kNext[0], kNext[1]) + "332 key enter\n", 4,
                  4, 5},
        PressCase{"enter_then_tap_after_3", 3, "320 key enter\n" + Tap(324, kNext[0], kNext[1]), 4,
                  4, 5},
        PressCase{"escape_twice_after_3", 3, "320 key escape\n326 key escape\n", 3, 4, 5, false,
                  true},
        PressCase{"pad_b_then_a_after_3", 3, "320 pad b\n326 pad a\n", 3, 4, 5, false, true},
        PressCase{"enter_twice_after_8", 8, "320 key enter\n326 key enter\n", 9, 9, 10},
        PressCase{"escape_twice_on_the_offer_after_9", 9,
                  kOffer + "360 key escape\n366 key escape\n", 11, 11, 12},
        PressCase{"pad_b_twice_on_the_offer_after_9", 9, kOffer + "360 pad b\n366 pad b\n", 11, 11,
                  12},
        PressCase{"decline_then_enter_after_9", 9, kOffer + "360 key escape\n366 key enter\n", 11,
                  11, 12},
        PressCase{"paid_play_then_enter_after_9", 9, kOffer + kVideo + "712 key enter\n", 10, 11,
                  12},
        PressCase{"paid_play_then_pad_a_after_9", 9, kOffer + kVideo + "712 pad a\n", 10, 11, 12}),
    crease::testing::CaseName());

// Play on the main menu: the card plays out and the level starts a frame
// later; a second Enter meanwhile starts nothing again. A stored front past
// the unlocked levels (a damaged file) opens the highest unlocked one.
TEST(TwoPresses, PlayOnTheMainMenuStartsTheLevelOnce) {
    const fs::path dir = crease::testing::WorkDir();
    // The loading scene gives way to the menu before frame 520.
    std::ofstream(dir / "script.txt") << "530 key enter\n531 key enter\n533 key enter\n"
                                         "600 dump end.json\n";
    std::string unlocked;
    for (int n = 1; n <= 6; ++n) unlocked += " --set IsUnlockedMap" + std::to_string(n) + "=1";
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --set PlayTutorial=1 --set PlayingMap=13" + unlocked +
                 " --frames 601 --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json end = crease::testing::ReadJson(dir / "end.json");
    EXPECT_EQ(end["sections"]["game"]["currentMap"], 6);
    const size_t first = run.log.find("level_006");
    ASSERT_NE(first, std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("level_006", first + 1), std::string::npos) << "started twice";
}

}  // namespace
