#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/desktop_platform.h"

namespace {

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

TEST(DesktopPlatform, DirectoriesFollowXdgThenHome) {
    EXPECT_EQ(platform::DefaultDataDirectory("/x/data", "/home/p"), "/x/data/crease");
    EXPECT_EQ(platform::DefaultDataDirectory(nullptr, "/home/p"), "/home/p/.local/share/crease");
    EXPECT_EQ(platform::DefaultDataDirectory("relative", "/home/p"), "/home/p/.local/share/crease");
    EXPECT_EQ(platform::DefaultCacheDirectory("/x/cache", "/home/p"), "/x/cache/crease");
    EXPECT_EQ(platform::DefaultCacheDirectory("", "/home/p"), "/home/p/.cache/crease");
}

TEST(DesktopPlatform, DataDirectoryOverrideIsCreated) {
    const auto dir =
        std::filesystem::temp_directory_path() / "crease-platform-tests" / "given-data";
    std::filesystem::remove_all(dir);
    platform::DesktopPlatform p(dir.string());
    EXPECT_EQ(p.DataDirectory(), dir.string());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(p.SystemLanguage().size(), 2u);
}

}  // namespace
