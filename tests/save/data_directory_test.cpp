/*
 * Checks how the data and Pictures folders are chosen from environment variables, using throwaway
 * folders under a temporary root. A scoped guard sets or unsets each variable and puts the old
 * state back when it goes out of scope, so cases don't leak into each other. The data folder must
 * also exist after the call, while for Pictures only the returned path is compared.
 */
#include "save/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "save_test_support.h"

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv changes the variable. An empty old_ means the variable was not set,
        // and the destructor then unsets it again.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, PicksTheOverrideThenXdgThenHomeAndCreatesIt) {
    save_test::TempDir root;
    const std::string home = root.File("home");
    const std::string xdg = root.File("xdg");
    const struct {
        const char* what;
        std::string overrideDir;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } cases[] = {
        {"override wins", root.File("given/deep"), xdg, root.File("given/deep")},
        {"XDG_DATA_HOME", "", xdg, xdg + "/crease"},
        {"no XDG_DATA_HOME", "", std::nullopt, home + "/.local/share/crease"},
        {"empty XDG_DATA_HOME", "", "", home + "/.local/share/crease"},
        {"relative XDG_DATA_HOME is invalid", "", "relative/dir", home + "/.local/share/crease"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three cases expect the same folder under home, so a folder left by one would let the
        // next pass without creating anything.
        std::filesystem::remove_all(c.expected);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(save::ResolveDataDirectory(c.overrideDir), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

}  // namespace

namespace {

// The Pictures folder a shared puzzle is saved to: the environment's, then
// the one xdg-user-dirs recorded, then ~/Pictures; relative paths never count.
TEST(PicturesDirectory, PicksTheEnvironmentThenUserDirsThenHome) {
    save_test::TempDir root;
    const std::string home = root.File("home");
    const std::string config = root.File("config");
    std::filesystem::create_directories(config);
    const ScopedEnv homeEnv("HOME", home);
    const ScopedEnv configEnv("XDG_CONFIG_HOME", config);
    {
        const ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
        EXPECT_EQ(save::PicturesDirectory(), home + "/Pictures");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call reads it. Opening it again below truncates the file, which leaves the
        // relative entry as the sole one.
        std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        EXPECT_EQ(save::PicturesDirectory(), home + "/Bilder");
        std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"relative/Bilder\"\n";
        EXPECT_EQ(save::PicturesDirectory(), home + "/Pictures");
    }
    {
        const ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/photos");
        EXPECT_EQ(save::PicturesDirectory(), "/srv/photos");
    }
    {
        const ScopedEnv pictures("XDG_PICTURES_DIR", "photos");
        EXPECT_EQ(save::PicturesDirectory(), home + "/Pictures");
    }
}

}  // namespace
