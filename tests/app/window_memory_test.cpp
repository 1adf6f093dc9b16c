// window.json: the window's place between runs.
#include "app/window_memory.h"
#include "support/work_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class WindowMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some cases want the folder missing: start from a name inside a fresh one.
        dir = crease::testing::FreshWorkDir("crease-window") / "config";
    }
    // Takes a missing folder without an error, so cases that never create it need nothing extra;
    // links inside are removed themselves, not what they point to.
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / app::kWindowFileName) << text;
    }
    fs::path dir;
};

TEST_F(WindowMemory, SavedGeometryComesBackInAFreshDirectory) {
    // Each field has its own value, so two of them swapped would show; a negative x is a valid
    // place and has to survive.
    const platform::WindowGeometry saved{-20, 35, 720, 1280, true};
    // Neither config nor nested exists yet, so saving has to create both.
    ASSERT_TRUE(app::SaveWindowGeometry((dir / "nested").string(), saved));
    const auto loaded = app::LoadWindowGeometry((dir / "nested").string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, -20);
    EXPECT_EQ(loaded->y, 35);
    EXPECT_EQ(loaded->width, 720);
    EXPECT_EQ(loaded->height, 1280);
    EXPECT_TRUE(loaded->fullscreen);
    EXPECT_FALSE(fs::exists(dir / "nested" / "window.json.new")) << "no temporary left behind";
}

TEST_F(WindowMemory, MissingOrUnusableFilesGiveNothing) {
    // Has to come before the loop, whose first Write creates the folder and the file.
    EXPECT_FALSE(app::LoadWindowGeometry(dir.string())) << "no file";
    for (const char* text :
         {"", "not json", "[1,2]", R"({"x":1,"y":2})", R"({"width":0,"height":400})",
          R"({"width":"wide","height":400})", R"({"width":500.5,"height":400})",
          R"({"width":99999999,"height":400})"}) {
        Write(text);
        EXPECT_FALSE(app::LoadWindowGeometry(dir.string())) << text;
    }
}

TEST_F(WindowMemory, ASizeWithoutAPlaceOrFlagStillCounts) {
    Write(R"({"width":600,"height":800,"fullscreen":"yes"})");
    const auto loaded = app::LoadWindowGeometry(dir.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 600);
    EXPECT_EQ(loaded->x, 0);
    EXPECT_FALSE(loaded->fullscreen) << "only a JSON true turns fullscreen on";
}

}  // namespace

namespace {

// Links planted at window.json and at the old temporary name window.json.new,
// pointing outside the folder: the files outside never change.
TEST_F(WindowMemory, APlantedLinkIsReplacedNeverWrittenThrough) {
    fs::create_directories(dir);
    const fs::path outside = dir.parent_path() / "outside.txt";
    std::ofstream(outside) << "keep me";
    fs::create_symlink(outside, dir / app::kWindowFileName);
    fs::create_symlink(outside, dir / (std::string(app::kWindowFileName) + ".new"));
    std::string why;
    // Opened for writing at either name, a link would be followed and outside.txt overwritten; the
    // save has to put a new file in the link's place.
    ASSERT_TRUE(app::SaveWindowGeometry(dir.string(), {1, 2, 300, 400, false}, &why)) << why;
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // symlink_status looks at the name itself; status would follow a link and find outside.txt,
    // which is a regular file too.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / app::kWindowFileName)));
    const auto back = app::LoadWindowGeometry(dir.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 300);
    // A FIFO in its place is not read and never blocks.
    fs::remove(dir / app::kWindowFileName);
    // Opening a FIFO to read waits for a writer, and none comes here, so a loader that simply
    // opened the name would hang the test.
    ASSERT_EQ(mkfifo((dir / app::kWindowFileName).c_str(), 0600), 0);
    EXPECT_FALSE(app::LoadWindowGeometry(dir.string()));
}

}  // namespace
