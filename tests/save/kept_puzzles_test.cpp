// Made puzzles kept in the data folder and the store: kept, listed again
// after a restart, completed, deleted with their file and keys; a file that
// is missing, damaged or replaced leaves its puzzle out with one log line;
// the pack's progress keys are never touched.
#include "save/kept_puzzles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/media.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::KeptPuzzle;
using save::KeptPuzzles;

namespace {

// Pictures as their raw bytes behind a small header: the keeping is tested
// here, the JPEG codec with the platform.
class RawCodec : public engine::ImageCodec {
  public:
    // Only EncodeJpeg and Decode do real work in this codec; the other overrides report nothing or
    // failure.
    std::optional<engine::Image> LoadFile(const std::string&, int, std::string*) override { return std::nullopt; }
    std::optional<engine::Image> Decode(const std::vector<std::uint8_t>& bytes, std::string* error) override {
        engine::Image i;
        // The header takes 8 bytes, 4 for the width and 4 for the height. Anything shorter would
        // be read past its end by the copies below.
        if (bytes.size() < 8) {
            *error = "too short";
            return std::nullopt;
        }
        std::memcpy(&i.width, bytes.data(), 4);
        std::memcpy(&i.height, bytes.data() + 4, 4);
        i.rgba.assign(bytes.begin() + 8, bytes.end());
        // Four bytes for each pixel: 2 by 3 needs exactly 24 after the header. The factors are
        // widened before multiplying, so a large size does not overflow int.
        if (i.rgba.size() != static_cast<std::size_t>(i.width) * static_cast<std::size_t>(i.height) * 4) {
            *error = "wrong size";
            return std::nullopt;
        }
        return i;
    }
    bool SavePng(const engine::Image&, const std::string&, std::string*) override { return false; }
    std::vector<std::uint8_t> EncodePng(const engine::Image&, engine::PngChannels) override { return {}; }
    // Writes the layout Decode reads and ignores the quality, so a picture comes back with exactly
    // the pixels that were encoded.
    std::vector<std::uint8_t> EncodeJpeg(const engine::Image& image, int) override {
        std::vector<std::uint8_t> out(8 + image.rgba.size());
        std::memcpy(out.data(), &image.width, 4);
        std::memcpy(out.data() + 4, &image.height, 4);
        std::copy(image.rgba.begin(), image.rgba.end(), out.begin() + 8);
        return out;
    }
};

// Every byte gets the same shade, alpha included.
engine::Image Picture(int width, int height, std::uint8_t shade) {
    engine::Image i;
    i.width = width;
    i.height = height;
    i.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, shade);
    return i;
}

// Values that would show a loss: -2.1f and 4.37f have no exact binary form, so rounding on the way
// through text could change them, and the seed has both its highest and its lowest bit set, so
// dropping either 32-bit half is noticed. Only the angle differs between puzzles.
puzzle_file::SharedPuzzle Puzzle(float angle) {
    puzzle_file::SharedPuzzle p;
    p.definition.point1 = {0.25f, -2.1f};
    p.definition.angle = angle;
    p.definition.distance = 4.37f;
    p.definition.decoy = generator::Decoy::Stretch;
    p.definition.isBrightMap = false;
    p.difficulty = generator::Difficulty::Medium;
    p.seed = 0x8000000000000001ull;
    return p;
}

class Kept : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        // Also does the first opening; the two resets in it then find empty pointers.
        Reopen();
    }
    void TearDown() override {
        installed.reset();
        store.reset();
        engine::Log::Clear();
    }
    // As a restart does: the store closed and opened again from its file.
    void Reopen() {
        // The installed prefs refer to the store, so they must go before it does. The old store is
        // closed before the file is opened again, so the new one starts from what was saved.
        installed.reset();
        store.reset();
        auto opened = save::SqliteKeyValueStore::Open(dir.File("progress.db"));
        ASSERT_TRUE(opened.store) << opened.reason;
        store = std::move(opened.store);
        installed = std::make_unique<save_test::InstalledPrefs>(*store);
    }
    // Keeps a 300 by 400 picture and gives the puzzle's id, or 0 after a failure, which is no
    // valid id. EXPECT is used because ASSERT cannot return from a function that gives a value.
    int Keep(float angle) {
        std::string why;
        const auto id = KeptPuzzles::Keep(dir.path(), Puzzle(angle), Picture(300, 400, 90), codec, &why);
        EXPECT_TRUE(id) << why;
        return id.value_or(0);
    }
    // The ids List finds, in its order. Listing also logs each puzzle it leaves out, so every call
    // can add lines to the log.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const KeptPuzzle& k : KeptPuzzles::List(dir.path(), {})) ids.push_back(k.id);
        return ids;
    }

    save_test::TempDir dir;
    RawCodec codec;
    std::unique_ptr<save::SqliteKeyValueStore> store;
    std::unique_ptr<save_test::InstalledPrefs> installed;
};

TEST_F(Kept, APuzzleIsKeptWholeAndReadsBackExactlyAfterARestart) {
    const int id = Keep(12.5f);
    EXPECT_EQ(id, 1);
    Reopen();
    const std::vector<KeptPuzzle> kept = KeptPuzzles::List(dir.path(), {});
    ASSERT_EQ(kept.size(), 1u);
    const KeptPuzzle& k = kept[0];
    EXPECT_EQ(k.id, 1);
    EXPECT_FALSE(k.completed);
    // Compared exactly, not nearly: the same bits must come back.
    EXPECT_EQ(k.puzzle.definition.point1.x, 0.25f);
    EXPECT_EQ(k.puzzle.definition.point1.y, -2.1f);
    EXPECT_EQ(k.puzzle.definition.angle, 12.5f);
    EXPECT_EQ(k.puzzle.definition.distance, 4.37f);
    EXPECT_EQ(k.puzzle.definition.decoy, generator::Decoy::Stretch);
    EXPECT_FALSE(k.puzzle.definition.isBrightMap);
    EXPECT_EQ(k.puzzle.difficulty, generator::Difficulty::Medium);
    EXPECT_EQ(k.puzzle.seed, 0x8000000000000001ull);
    std::string why;
    const auto picture = KeptPuzzles::LoadPicture(dir.path(), 1, codec, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, KeptPuzzles::kPictureWidth);  // at the sheet's largest width
    // 300 by 400 is scaled in proportion, so a height of 1600 means a factor of 4.
    EXPECT_EQ(picture->height, 1600);
    // The player's alone.
    struct stat st {};
    ASSERT_EQ(::stat(KeptPuzzles::PicturePath(dir.path(), 1).c_str(), &st), 0);
    // The mask drops the file type bits that stat puts in the same field. The file is open to its
    // owner for reading and writing only, and the folder below to its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir.path() + "/puzzles").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Kept, IdsAreNeverUsedTwiceAndCompletedMarksStay) {
    EXPECT_EQ(Keep(1), 1);
    EXPECT_EQ(Keep(2), 2);
    KeptPuzzles::Completed(2);
    KeptPuzzles::Completed(77);  // no such puzzle: nothing is written
    EXPECT_FALSE(store->HasKey("MadePuzzle77Completed"));
    std::string why;
    ASSERT_TRUE(KeptPuzzles::Delete(dir.path(), 1, &why)) << why;
    // Id 1 is free again after the deletion, yet the next puzzle gets 3.
    EXPECT_EQ(Keep(3), 3);
    Reopen();
    // Listed after the reopening, so the completed mark of puzzle 2 has come from the file.
    const auto kept = KeptPuzzles::List(dir.path(), {});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 2);
    EXPECT_TRUE(kept[0].completed);
    EXPECT_EQ(kept[1].id, 3);
    EXPECT_FALSE(kept[1].completed);
}

TEST_F(Kept, DeleteRemovesTheFileAndEveryKeyAndLeavesThePacksProgress) {
    store->SetInt("IsCompletedMap4", 1);
    store->SetInt("CompletedMapCount", 1);
    store->SetInt("PlayingMap", 5);
    // Three entries taken before anything is kept, to compare with what is left after the
    // deletion.
    const auto before = store->Entries();
    // The 3 is the angle. The id is 1, the first in a new store, which is why the counter left
    // behind reads 2.
    const int id = Keep(3);
    const std::string path = KeptPuzzles::PicturePath(dir.path(), id);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string why;
    ASSERT_TRUE(KeptPuzzles::Delete(dir.path(), id, &why)) << why;
    EXPECT_FALSE(std::filesystem::exists(path));
    Reopen();
    auto after = store->Entries();
    // Only the id counter stays, so an id is never handed out again.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after, (decltype(after){{"CompletedMapCount", 1}, {"IsCompletedMap4", 1}, {"MadePuzzleNextId", 2},
                                      {"PlayingMap", 5}}));
    EXPECT_TRUE(Ids().empty());
}

// One way to spoil a picture file. The name ends the test's name, so it may hold only letters,
// digits and underscores; logged is a piece of the reason expected in the log line.
struct DiskFault {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*apply)(const std::string& path);
    const char* logged;
};

class KeptFileFault : public Kept, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(KeptFileFault, LeavesOnlyThatPuzzleOutWithOneLogLine) {
    Keep(1);
    // The second puzzle of a new store, so its id is 2, the number the log line and the key below
    // spell out.
    const int damaged = Keep(2);
    Keep(3);
    GetParam().apply(KeptPuzzles::PicturePath(dir.path(), damaged));
    Reopen();
    // Cleared after the reopening, so the single line counted below comes from the one listing
    // that follows.
    engine::Log::Clear();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    const std::string line = engine::Log::Lines()[0].text;
    // Searching backwards from position 0 can match only at the start, so this checks how the line
    // begins.
    EXPECT_EQ(line.rfind("kept puzzle 2 is left out: ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;
    std::string why;
    EXPECT_FALSE(KeptPuzzles::LoadPicture(dir.path(), damaged, codec, &why));
    // Deleting it still takes its keys; a folder put in its place stays.
    const bool folder = std::filesystem::is_directory(KeptPuzzles::PicturePath(dir.path(), damaged));
    // Delete answers false for a folder, because the folder stays, but the puzzle's keys must be
    // gone in either case.
    EXPECT_EQ(KeptPuzzles::Delete(dir.path(), damaged, &why), !folder) << why;
    EXPECT_FALSE(store->HasKey("MadePuzzle2Difficulty"));
    // symlink_status looks at the link itself. Following it would ask about its target and could
    // not tell whether the link was removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(KeptPuzzles::PicturePath(dir.path(), damaged))) &&
                 !folder);
    // Deleting the link must not reach through to the file it points at.
    EXPECT_TRUE(std::filesystem::exists("/etc/passwd"));
}

const DiskFault kFaults[] = {
    {"Missing", [](const std::string& p) { std::filesystem::remove(p); }, "is missing"},
    {"Truncated", [](const std::string& p) { std::filesystem::resize_file(p, 100); }, "not the one that was kept"},
    {"OneByteChanged",
     [](const std::string& p) {
         // Opened for reading as well as writing, which keeps the contents; writing alone would
         // empty the file first.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Well past the 8-byte header and with the size unchanged, so only a check of the
         // contents can notice it. The byte written, 0x7f, differs from the picture's shade of 90,
         // which is 0x5a.
         f.seekp(5000);
         f.put('\x7f');
     },
     "not the one that was kept"},
    {"AFolderInItsPlace",
     [](const std::string& p) {
         // The picture has to go first, because neither a folder nor a link can be made under a
         // name that is taken.
         std::filesystem::remove(p);
         std::filesystem::create_directory(p);
     },
     "its picture"},
    {"ALinkInItsPlace",
     [](const std::string& p) {
         std::filesystem::remove(p);
         std::filesystem::create_symlink("/etc/passwd", p);
     },
     "its picture"},
};

// The last argument names each run after its fault, so a failure shows as .../Missing and not as
// .../0.
INSTANTIATE_TEST_SUITE_P(Faults, KeptFileFault, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return std::string(row.param.name); });

// Keys written by hand or by an older game: a puzzle whose keys do not make
// a fitting puzzle is left out, and a key that only looks like one of ours
// never becomes a path.
TEST_F(Kept, KeysThatDoNotMakeAPuzzleAreLeftOut) {
    Keep(1);
    Keep(2);
    // Floats are kept as their 32 bits in an integer: 40.0f is stored as 0x42200000, or
    // 1109393408. A plain 40 would be read back as a tiny fraction.
    store->SetInt("MadePuzzle2Distance", std::bit_cast<std::int32_t>(40.0f));  // off the sheet
    // This key and the next three do not carry a plain id in range: leading zeros, a sign, too
    // large a number, and a path. They are passed over without a log line, which is why only two
    // lines are counted below.
    store->SetInt("MadePuzzle00003Difficulty", 0);
    store->SetInt("MadePuzzle-4Difficulty", 0);
    store->SetInt("MadePuzzle99999999Difficulty", 0);
    store->SetInt("MadePuzzle../../x/Difficulty", 0);
    store->SetInt("MadePuzzle5Difficulty", 7);  // only this key, and out of range
    engine::Log::Clear();
    EXPECT_EQ(Ids(), (std::vector<int>{1}));
    EXPECT_EQ(engine::Log::Lines().size(), 2u);  // puzzles 2 and 5
    EXPECT_TRUE(engine::Log::Contains(
        "kept puzzle 2 is left out: its answer does not fit the sheet (answer point 2 lies off the sheet)"));
    EXPECT_TRUE(engine::Log::Contains("kept puzzle 5 is left out: its SeedHigh is not stored"));
    // Ids start at 1 and end at kMaxId. Outside that range the path is empty, so a caller has no
    // file to open or delete.
    EXPECT_EQ(KeptPuzzles::PicturePath(dir.path(), 0), "");
    EXPECT_EQ(KeptPuzzles::PicturePath(dir.path(), -3), "");
    EXPECT_EQ(KeptPuzzles::PicturePath(dir.path(), KeptPuzzles::kMaxId + 1), "");
    std::string why;
    EXPECT_FALSE(KeptPuzzles::Delete(dir.path(), -1, &why));
}

}  // namespace
