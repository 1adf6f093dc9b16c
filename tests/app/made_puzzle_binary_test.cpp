// A puzzle made from a picture given on the command line, through the real
// binary: a photo-like picture made here is played and won in tap mode, the
// same file gives the same puzzle on every run, the pack's progress is left
// as it was, and a picture that cannot be used is refused with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/texture.h"
#include "platform/sdl/image_codec.h"
#include "support/json_file.h"
#include "support/made_puzzle_play.h"
#include "support/photo_like.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using crease::testing::ReadJson;
using crease::testing::RunCrease;

using crease::testing::WritePhotoPng;
using Answer = crease::testing::MadeAnswer;

Answer Probe(const fs::path& dir, const std::string& args) {
    return crease::testing::ProbeAnswer(dir, args);
}

std::string TapWin(const Answer& a, int frame) { return crease::testing::TapWinScript(a, frame); }

class MadePuzzleBinary : public ::testing::Test {
  protected:
    fs::path dir = crease::testing::FreshWorkDir("made-puzzle");
};

TEST_F(MadePuzzleBinary, APhotoIsMadeIntoAPuzzleThatIsWonAndLeavesThePackAlone) {
    WritePhotoPng(dir / "photo.png", 3, 1200, 900);
    const std::string picture = "--picture '" + (dir / "photo.png").string() + "' ";
    const Answer a = Probe(dir / "probe", picture + "--difficulty medium");
    // The same file and difficulty: the same puzzle.
    const Answer again = Probe(dir / "again", picture + "--difficulty medium");
    EXPECT_EQ(a.x1, again.x1);
    EXPECT_EQ(a.y2, again.y2);
    EXPECT_EQ(a.angle, again.angle);
    // A bare file, as a file manager's "Open with" gives it: the same puzzle.
    const Answer bare =
        Probe(dir / "bare", "--difficulty medium '" + (dir / "photo.png").string() + "'");
    EXPECT_EQ(a.x1, bare.x1);
    EXPECT_EQ(a.y2, bare.y2);
    EXPECT_EQ(a.angle, bare.angle);
    // A tilted cut, as medium draws it.
    EXPECT_GE(std::fabs(std::remainder(a.angle, 90.0f)), 8.0f);

    const fs::path play = dir / "play";
    fs::create_directories(play);
    {
        std::ofstream script(play / "win.txt");
        script << TapWin(a, 10);
    }
    // The tutorial not yet done: a made puzzle plays without it.
    const auto run = RunCrease(play, "--headless --mode tap " + picture +
                                         "--difficulty medium --script win.txt --frames 420 "
                                         "--dump-state end.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("made puzzle: medium, seed"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("made puzzle won"), std::string::npos) << run.log;
    const nlohmann::json end = ReadJson(play / "end.json");
    const nlohmann::json& prefs = end["prefs"];
    EXPECT_FALSE(prefs.contains("IsCompletedMap61")) << prefs.dump();
    EXPECT_FALSE(prefs.contains("IsUnlockedMap62")) << prefs.dump();
    EXPECT_EQ(prefs.value("CompletedMapCount", 0), 0);
    EXPECT_LE(prefs.value("PlayingMap", 1), 1);
    EXPECT_EQ(prefs.value("PlayTutorial", 0), 0) << "the tutorial is still to come";
}

// A player part way through the pack wins a made puzzle and answers its
// completion screen with two quick presses, by key and by pad: the level
// select opens and the pack's front, unlocks and count stay as they were.
TEST_F(MadePuzzleBinary, ItsCompletionScreenLeadsToTheLevelSelectAndStoresNothing) {
    WritePhotoPng(dir / "photo.png", 5, 1200, 900);
    const std::string picture = "--picture '" + (dir / "photo.png").string() + "' ";
    std::string player = "--set PlayTutorial=1 --set PlayingMap=5 --set CompletedMapCount=4 ";
    for (int n = 1; n <= 14; ++n) player += "--set IsUnlockedMap" + std::to_string(n) + "=1 ";
    const Answer a = Probe(dir / "probe", player + picture);
    for (const char* press : {"key enter", "pad a"}) {
        const fs::path play = dir / (std::string("play-") + (press[0] == 'k' ? "key" : "pad"));
        fs::create_directories(play);
        {
            std::ofstream script(play / "win.txt");
            script << TapWin(a, 10) << "400 dump open.json\n"
                   << "401 " << press << "\n403 " << press << "\n";
        }
        const auto run = RunCrease(play, "--headless --mode tap " + player + picture +
                                             "--script win.txt --frames 480 --dump-state end.json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.log.find("made puzzle won"), std::string::npos) << press << "\n" << run.log;
        const nlohmann::json open = ReadJson(play / "open.json");
        EXPECT_TRUE(open["sections"]["screens"]["levelComplete"]["open"].get<bool>()) << press;
        const nlohmann::json end = ReadJson(play / "end.json");
        const nlohmann::json& prefs = end["prefs"];
        EXPECT_EQ(prefs.value("PlayingMap", 0), 5) << press << " " << prefs.dump();
        EXPECT_EQ(prefs.value("CompletedMapCount", 0), 4) << press;
        EXPECT_FALSE(prefs.contains("IsUnlockedMap15")) << press;
        EXPECT_FALSE(prefs.contains("IsCompletedMap61")) << press;
        EXPECT_FALSE(end["sections"]["screens"]["levelComplete"]["open"].get<bool>()) << press;
        const nlohmann::json& menus = end["sections"]["menus"]["open"];
        EXPECT_NE(std::find(menus.begin(), menus.end(), "SelectMapUI"), menus.end()) << press << " " << menus.dump();
        EXPECT_TRUE(end["sections"]["sheet"].is_null()) << press << ": no level started";
    }
}

TEST_F(MadePuzzleBinary, APictureThatCannotBeUsedIsRefusedWithOneLine) {
    WritePhotoPng(dir / "tiny.png", 1, 60, 60);
    // A photo cut off half way: its header is whole, its pixels are not.
    WritePhotoPng(dir / "whole.png", 1, 400, 300);
    fs::copy_file(dir / "whole.png", dir / "broken.png");
    fs::resize_file(dir / "broken.png", fs::file_size(dir / "whole.png") / 2);
    {
        std::ofstream text(dir / "notes.txt");
        text << "not a picture at all\n";
    }
    {
        // A header that declares 10000 x 10000 pixels, and nothing after it.
        std::ofstream huge(dir / "huge.png", std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                        'I', 'H', 'D', 'R', 0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10,
                                        8, 6, 0, 0, 0, 0, 0, 0, 0};
        huge.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    struct Case {
        const char* file;
        const char* logLine;     // with the details
        const char* screenLine;  // what the player reads over the main menu
        const char* refused;     // as the dump names it
    };
    const Case cases[] = {
        {"tiny.png", "This picture is too small to make a puzzle from.",
         "This picture is too small to make a puzzle from.", "too small"},
        {"broken.png", "This picture cannot be made into a puzzle: it is damaged",
         "This picture is damaged and cannot be opened.", "damaged"},
        {"notes.txt", "This picture cannot be made into a puzzle: it is not a PNG or JPEG picture.",
         "Only PNG and JPEG pictures can be made into puzzles.", "unsupported"},
        {"huge.png", "it is 10000 x 10000 pixels, more than 24 megapixels.",
         "This picture is too big: at most 24 megapixels and 32 MB.", "too big"},
        {"missing.png", "This picture cannot be made into a puzzle: the file cannot be read.",
         "This picture is damaged and cannot be opened.", "unreadable"},
    };
    for (const auto& [file, line, screenLine, refused] : cases) {
        const fs::path run_dir = dir / (std::string("run-") + file);
        fs::create_directories(run_dir);
        const auto run = RunCrease(run_dir, "--headless --set PlayTutorial=1 --set PlayingMap=2 --picture '" +
                                                (dir / file).string() +
                                                "' --frames 5 --dump-state end.json");
        ASSERT_EQ(run.exitCode, 0) << file << ": " << run.err;
        EXPECT_NE(run.log.find(line), std::string::npos) << file << ":\n" << run.log;
        EXPECT_EQ(run.log.find("made puzzle:"), std::string::npos) << file;
        // The main menu opens (a player past level 1); nothing is stored of
        // the picture.
        const nlohmann::json end = ReadJson(run_dir / "end.json");
        EXPECT_TRUE(end["sections"]["sheet"].is_null()) << file << ": no level is played";
        const nlohmann::json& notice = end["sections"]["screens"]["videoNotice"];
        EXPECT_TRUE(notice["open"].get<bool>()) << file;
        EXPECT_EQ(notice["text"], screenLine) << file;
        EXPECT_EQ(end["sections"]["menus"]["puzzleMaker"]["refused"], refused) << file;
        EXPECT_FALSE(end["sections"]["menus"]["puzzleMaker"]["making"].get<bool>()) << file;
        const nlohmann::json& menus = end["sections"]["menus"]["open"];
        EXPECT_NE(std::find(menus.begin(), menus.end(), "MainMenuUI"), menus.end()) << file;
        for (const auto& [key, value] : end["prefs"].items())
            EXPECT_EQ(key.find("61"), std::string::npos) << file << ": " << key;
    }
}

}  // namespace
