/*
 * Checks how the desktop platform derives the player's language and folders from the environment.
 * Most tests pass the values in as arguments or through a lookup function, so they do not depend
 * on the machine. The HOME test changes the real process environment and must put it back, and the
 * last one creates a folder on disk.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/backends.h"

#include "platform/sdl/desktop_platform.h"
#include "support/work_dir.h"

namespace {

// The language is the part before the first separator, in lower case: "EN_us" gives "en". The C
// and POSIX locales, an empty name and digits name no language and give an empty string.
TEST(DesktopPlatform, LanguageComesFromTheLocaleName) {
    struct Row {
        const char* locale;
        const char* language;
    };
    for (const Row& r :
         {Row{"de_DE.UTF-8", "de"}, Row{"pt-BR", "pt"}, Row{"ja", "ja"}, Row{"EN_us", "en"},
          Row{"C", ""}, Row{"POSIX", ""}, Row{"C.UTF-8", ""}, Row{"", ""}, Row{"1234", ""}})
        EXPECT_EQ(platform::LanguageFromLocale(r.locale), r.language) << r.locale;
}

// Repeated languages are listed once and empty entries skipped: "de::de_AT" with a de_DE locale
// gives just "de". An empty LC_ALL counts as unset, so LANG decides.
TEST(DesktopPlatform, LanguagesFollowThePosixOrder) {
    struct Row {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    };
    const Row rows[] = {
        // LC_ALL wins over LANG (SDL's list would say English here).
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"de"}},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"ja"}},
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US"}}, {"ko"}},
        {{{"LANG", "pt_BR.UTF-8"}}, {"pt"}},
        // The LANGUAGE list comes first, in its order, then the messages locale.
        {{{"LANGUAGE", "fr:tr_TR:de"}, {"LANG", "vi_VN.UTF-8"}}, {"fr", "tr", "de", "vi"}},
        {{{"LANGUAGE", "de::de_AT"}, {"LC_ALL", "de_DE.UTF-8"}}, {"de"}},
        // As in gettext, LANGUAGE does not count under the C locale.
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, {}},
        {{{"LANGUAGE", "de"}}, {}},
        {{{"LC_ALL", ""}, {"LANG", "tr_TR.UTF-8"}}, {"tr"}},
        {{}, {}},
    };
    for (const Row& r : rows) {
        // Stands in for getenv, with null for a name that is not set. The returned pointer stays
        // valid because the row outlives the call.
        const auto get = [&](const char* name) -> const char* {
            const auto it = r.env.find(name);
            return it == r.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(platform::LanguagesFromEnvironment(get), r.languages)
            << ::testing::PrintToString(r.env);
    }
}

TEST(DesktopPlatform, WithoutHomeTheAccountsHomeIsUsedNeverTmp) {
    const char* saved = std::getenv("HOME");
    // Copied, because the pointer from getenv may not survive the change to the environment.
    const std::string keep = saved ? saved : "";
    unsetenv("HOME");
    const std::string home = platform::HomeDirectory();
    const std::string data = platform::DescribeDirectories("").data;
    const passwd* entry = getpwuid(getuid());
    // Restored before the first ASSERT, which could leave the test early and let later tests run
    // without HOME.
    if (saved) setenv("HOME", keep.c_str(), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(home, entry->pw_dir);
    // A set XDG_DATA_HOME takes precedence over the home folder, so the exact path is known only
    // without it.
    if (!std::getenv("XDG_DATA_HOME")) {
        EXPECT_EQ(data, std::string(entry->pw_dir) + "/.local/share/crease");
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(data.rfind("/tmp", 0), std::string::npos) << data;
    // No home at all: nowhere on disk rather than a shared folder.
    EXPECT_EQ(platform::DefaultDataDirectory(nullptr, ""), "");
    EXPECT_EQ(platform::DefaultCacheDirectory(nullptr, nullptr), "");
}

TEST(DesktopPlatform, DirectoriesFollowXdgThenHome) {
    EXPECT_EQ(platform::DefaultDataDirectory("/x/data", "/home/p"), "/x/data/crease");
    EXPECT_EQ(platform::DefaultDataDirectory(nullptr, "/home/p"), "/home/p/.local/share/crease");
    // A relative XDG path is passed over as if it were not set.
    EXPECT_EQ(platform::DefaultDataDirectory("relative", "/home/p"), "/home/p/.local/share/crease");
    EXPECT_EQ(platform::DefaultCacheDirectory("/x/cache", "/home/p"), "/x/cache/crease");
    EXPECT_EQ(platform::DefaultCacheDirectory("", "/home/p"), "/home/p/.cache/crease");
}

TEST(DesktopPlatform, DataDirectoryOverrideIsCreated) {
    // The last folder does not exist yet in the fresh work folder, so finding it below proves that
    // the constructor made it.
    const auto dir = crease::testing::FreshWorkDir("crease-platform") / "given-data";
    platform::DesktopPlatform p(dir.string());
    EXPECT_EQ(p.DataDirectory(), dir.string());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(p.SystemLanguage().size(), 2u);
}

}  // namespace
