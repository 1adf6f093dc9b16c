// A made puzzle kept and shared, through the real binary: a photo-like
// picture is made into a puzzle and won, the next start finds it kept (its
// file and keys, its completed mark), its completion screen shares it into
// the Pictures folder, and a fresh data folder opening that PNG plays and
// wins exactly the same puzzle; the same PNG changed by one pixel is played
// as a plain picture, with the line saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/image_codec.h"
#include "puzzle_file/png_chunks.h"
#include "puzzle_file/shared_puzzle.h"
#include "support/made_puzzle_play.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using crease::testing::MadeAnswer;
using crease::testing::ProbeAnswer;
using crease::testing::ReadJson;
using crease::testing::RunCrease;
using crease::testing::TapWinScript;

// Single quotes keep a path with spaces as one word, both in the environment prefix and in the
// argument string. The path itself must not contain a single quote.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// RunCrease starts the game that reads it.
void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Press(140, at) writes a "140 down" line and a "142 up" line at the same point. Each line ends in
// a newline, so presses can be joined to other script text with a plain +.
std::string Press(int frame, std::pair<float, float> at) {
    const std::string where = " s " + std::to_string(at.first) + " " + std::to_string(at.second) + "\n";
    return std::to_string(frame) + " down" + where + std::to_string(frame + 2) + " up" + where;
}

// The level select from a level's Esc, scrolled down to the chapter after
// the pack's six.
std::string ToMyPuzzles() {
    std::string s = "5 key escape\n";
    // The eight page downs fall on frames 60, 66 and so on up to 102. Callers add their own steps
    // from frame 140, after the last of them.
    for (int i = 0; i < 8; ++i) s += std::to_string(60 + 6 * i) + " key pagedown\n";
    return s;
}

// The result points into the dump, so the caller must keep that dump in a variable for as long as
// it uses the tile. Tiles without a keptId count as 0 and are skipped; null means no kept puzzle
// is listed.
const nlohmann::json* KeptTile(const nlohmann::json& dump) {
    for (const nlohmann::json& t : dump["sections"]["menus"]["selectMap"]["tiles"])
        if (t.value("keptId", 0) != 0) return &t;
    return nullptr;
}

// The centre of a button of the screen on top, from the dump's focus section.
std::pair<float, float> ButtonCentre(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& b : dump["sections"]["focus"]["buttons"])
        if (b["name"] == name) {
            // The rect is x, y, width, height: [100, 200, 80, 40] gives the centre (140, 220).
            const nlohmann::json& r = b["rect"];
            return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
        }
    // An ASSERT cannot be used in a function that returns a value, so a missing button is recorded
    // as a failure and the test goes on with (0, 0).
    ADD_FAILURE() << "no " << name << " in " << dump["sections"]["focus"].dump();
    return {0, 0};
}

// The runs in the maker folder build on each other through its data: the first keeps the puzzle,
// the second shares it, the next three list, replay and delete it. Their order matters. The shared
// PNG lies outside that folder, so it is still there for the friend's runs after the deletion.
TEST(SharedPuzzleBinary, AMadePuzzleIsKeptSharedAndPlayedExactlyInAFreshDataFolder) {
    const fs::path dir = crease::testing::FreshWorkDir("shared-puzzle");
    const fs::path pictures = dir / "Pictures";
    const std::string env = "XDG_PICTURES_DIR=" + Quoted(pictures) + " ";
    crease::testing::WritePhotoPng(dir / "photo.png", 7, 1600, 1200);
    // The probe and the first two maker runs take these same arguments, so the answer found by the
    // probe fits the puzzle those runs play.
    const std::string made = "--set PlayTutorial=1 --picture " + Quoted(dir / "photo.png") + " --difficulty hard ";
    // The probe has a folder of its own, so the maker's folder is still empty when its first run
    // expects to keep puzzle 1.
    const MadeAnswer answer = ProbeAnswer(dir / "probe", made);

    // Made and won: kept, its file the player's alone, marked completed.
    const fs::path maker = dir / "maker";
    fs::create_directories(maker);
    WriteScript(maker / "win.txt", TapWinScript(answer, 10) + "400 dump won.json\n");
    auto run = RunCrease(maker, "--headless --mode tap " + made + "--script win.txt --frames 405", env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("kept puzzle 1\n"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("made puzzle won"), std::string::npos) << run.log;
    const nlohmann::json won = ReadJson(maker / "won.json");
    EXPECT_EQ(won["prefs"].value("MadePuzzle1Completed", 0), 1) << won["prefs"].dump();
    // Hard is stored as 2. The default of -1 makes a missing key fail the comparison.
    EXPECT_EQ(won["prefs"].value("MadePuzzle1Difficulty", -1), 2);
    // The pack ends at level 60, so a made puzzle counted as the next level would show up as 61.
    // Its win must leave the pack's progress alone.
    EXPECT_FALSE(won["prefs"].contains("IsCompletedMap61"));
    EXPECT_EQ(won["prefs"].value("CompletedMapCount", 0), 0);
    const fs::path kept = maker / "data" / "puzzles" / "1.jpg";
    ASSERT_TRUE(fs::exists(kept));
    // The mask leaves only the permission bits to compare, and they must be exactly owner read and
    // write, with nothing for group or others.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_LE(fs::file_size(kept), 1u << 20);
    EXPECT_TRUE(won["sections"]["screens"]["levelComplete"]["shareButton"].get<bool>());
    // The next run wins the same puzzle with the same arguments, so the button's place in this
    // dump serves for its presses.
    const auto [sx, sy] = ButtonCentre(won, "BtnShare");

    // A restart finds it kept; won again, its completion screen shares it.
    WriteScript(maker / "share.txt", TapWinScript(answer, 10) + "400 down s " + std::to_string(sx) + " " +
                                         std::to_string(sy) + "\n402 up s " + std::to_string(sx) + " " +
                                         std::to_string(sy) + "\n404 down s " + std::to_string(sx) + " " +
                                         std::to_string(sy) + "\n406 up s " + std::to_string(sx) + " " +
                                         std::to_string(sy) + "\n430 dump shared.json\n");
    // The script presses the share button on frames 400 to 402 and again on 404 to 406, then dumps
    // at 430.
    run = RunCrease(maker, "--headless --mode tap " + made + "--script share.txt --frames 435", env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("kept puzzle 1 again"), std::string::npos) << run.log;
    const fs::path file = pictures / "crease-puzzle-1.png";
    EXPECT_NE(run.log.find("shared puzzle saved to " + file.string()), std::string::npos) << run.log;
    // Two quick presses share it once.
    EXPECT_EQ(run.log.find("shared puzzle saved to", run.log.find("shared puzzle saved to") + 1), std::string::npos);
    const nlohmann::json shared = ReadJson(maker / "shared.json");
    EXPECT_EQ(shared["sections"]["screens"]["levelComplete"]["shared"], "Saved to this file:");
    EXPECT_EQ(shared["sections"]["screens"]["levelComplete"]["sharedPath"], file.string());
    EXPECT_FALSE(shared["sections"]["screens"]["levelComplete"]["shareButton"].get<bool>());
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The bytes are used again at the end, to make the changed copy.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(puzzle_file::InspectFile(bytes).text) << "the file carries its puzzle";

    // The next start lists it in the level select's own chapter, completed;
    // its tile plays it, and its delete button asks once, then deletes it.
    const std::string select = "--mode tap --set PlayTutorial=1 --set PlayingMap=2 --level 1 ";
    WriteScript(maker / "select.txt", ToMyPuzzles() + "140 dump select.json\n");
    // No picture is passed here, so the listed puzzle can only come from what the earlier runs
    // left in the maker's data folder.
    run = RunCrease(maker, "--headless " + select + "--script select.txt --frames 141");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json listed = ReadJson(maker / "select.json");
    EXPECT_EQ(listed["sections"]["menus"]["selectMap"]["exhibits"].back()["title"], "My puzzles");
    const nlohmann::json* tile = KeptTile(listed);
    ASSERT_TRUE(tile) << listed["sections"]["menus"]["selectMap"].dump();
    EXPECT_EQ((*tile)["keptId"], 1);
    EXPECT_EQ((*tile)["text"], "1");
    EXPECT_TRUE((*tile)["isCompleted"].get<bool>());
    EXPECT_TRUE((*tile)["completedMark"].get<bool>());
    EXPECT_TRUE((*tile)["picture"].get<bool>());
    EXPECT_FALSE((*tile)["locked"].get<bool>());
    const std::pair<float, float> tileAt{(*tile)["screen"][0], (*tile)["screen"][1]};
    ASSERT_GT(tileAt.second, 200.0f) << "the tile is on screen";
    ASSERT_LT(tileAt.second, 960.0f);
    // Both positions are reused by the next two runs, which open and scroll the level select with
    // the same steps.
    const auto deleteAt = ButtonCentre(listed, "BtnDelete");

    WriteScript(maker / "replay.txt", ToMyPuzzles() + Press(140, tileAt) + "200 dump replay.json\n");
    run = RunCrease(maker, "--headless " + select + "--script replay.txt --frames 201");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json replay = ReadJson(maker / "replay.json");
    EXPECT_FALSE(replay["sections"]["sheet"].is_null()) << "its level started";
    // The angle tells the kept puzzle from the pack's level 1, which the run started on.
    EXPECT_EQ(replay["sections"]["sheet"]["winCheckSliceMode"]["answer"]["angle"], answer.angle);

    // The first press ends at frame 142 and the dump at 150 shows the question; the second press,
    // on the same spot at 160, confirms it.
    WriteScript(maker / "delete.txt", ToMyPuzzles() + Press(140, deleteAt) + "150 dump asked.json\n" +
                                          Press(160, deleteAt) + "200 dump deleted.json\n");
    run = RunCrease(maker, "--headless " + select + "--script delete.txt --frames 201");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json askedDump = ReadJson(maker / "asked.json");
    const nlohmann::json* asked = KeptTile(askedDump);
    ASSERT_TRUE(asked);
    EXPECT_EQ((*asked)["text"], "Delete");
    EXPECT_TRUE(askedDump["prefs"].contains("MadePuzzle1Difficulty")) << "one press only asks";
    const nlohmann::json deleted = ReadJson(maker / "deleted.json");
    EXPECT_FALSE(KeptTile(deleted));
    EXPECT_NE(deleted["sections"]["menus"]["selectMap"]["exhibits"].back()["title"], "My puzzles");
    EXPECT_FALSE(fs::exists(kept));
    // rfind with position 0 matches only at the start of the key, so this checks that no key
    // begins with the puzzle's prefix.
    for (const auto& [key, value] : deleted["prefs"].items())
        EXPECT_NE(key.rfind("MadePuzzle1", 0), 0u) << key;
    EXPECT_NE(run.log.find("kept puzzle 1 deleted"), std::string::npos) << run.log;

    // A friend's fresh data folder: the same puzzle, won the same way.
    const std::string opened = "--set PlayTutorial=1 --picture " + Quoted(file) + " ";
    // No difficulty is passed this time; it has to come from the shared file for the answers to be
    // equal.
    EXPECT_EQ(ProbeAnswer(dir / "friend-probe", opened), answer);
    const fs::path friendDir = dir / "friend";
    fs::create_directories(friendDir);
    WriteScript(friendDir / "win.txt", TapWinScript(answer, 10) + "400 dump won.json\n");
    run = RunCrease(friendDir, "--headless --mode tap " + opened + "--script win.txt --frames 405");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("shared puzzle: hard, seed"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("made puzzle won"), std::string::npos) << run.log;
    EXPECT_EQ(ReadJson(friendDir / "won.json")["prefs"].value("MadePuzzle1Completed", 0), 1);

    // One pixel changed, the text kept: a plain picture, and a new puzzle.
    platform::SdlImageCodec codec;
    std::string error;
    auto image = codec.Decode(bytes, &error);
    ASSERT_TRUE(image) << error;
    // At four bytes a pixel, byte 4000 is the red value of pixel 1000. Flipping one bit always
    // changes it, and red is kept by the RGB encoding below, where a change to alpha would be
    // lost.
    image->rgba[4000] ^= 0x20;
    // Encoding starts from the pixels alone, so the puzzle's text is taken from the shared file
    // and put back under the same keyword. The text then still describes the picture as it was
    // before the change.
    const std::string text = puzzle_file::InspectFile(bytes).text.value_or("");
    const auto changed = puzzle_file::WithPngText(codec.EncodePng(*image, engine::PngChannels::Rgb),
                                                  puzzle_file::kChunkKeyword, text);
    ASSERT_TRUE(changed);
    std::ofstream(dir / "changed.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(changed->data()), static_cast<std::streamsize>(changed->size()));
    const fs::path other = dir / "changed";
    fs::create_directories(other);
    run = RunCrease(other, "--headless --set PlayTutorial=1 --picture " + Quoted(dir / "changed.png") +
                               " --frames 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("This picture is played as a plain picture: the picture or its puzzle was changed "
                           "after it was shared."),
              std::string::npos)
        << run.log;
    // The shared puzzle was hard, so easy here shows that the text's settings were not used.
    EXPECT_NE(run.log.find("made puzzle: easy, seed"), std::string::npos) << run.log;
}

}  // namespace
