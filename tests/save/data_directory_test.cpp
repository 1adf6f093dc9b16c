/*
 * Checks which directory ResolveDataDirectory() picks for the saves and that it creates it,
 * running each case under its own HOME and XDG_DATA_HOME values. ScopedEnv puts the variables back
 * afterwards.
 */
#include "save/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "save_test_support.h"

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied into a string because setenv() may invalidate the pointer getenv()
    // returned. An empty string sets the variable to empty, while nullopt removes it.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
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
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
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
        // The last three cases expect the same directory, so it is removed first to prove that
        // each case creates it itself.
        std::filesystem::remove_all(c.expected);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(save::ResolveDataDirectory(c.overrideDir), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

}  // namespace
