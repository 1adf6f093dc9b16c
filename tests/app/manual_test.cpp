// The help text and the man page tell a player and a packager the same
// things: every option, the environment the game reads, and the controls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/cli.h"

namespace {

std::string ManPage() {
    std::ifstream in(std::string(CREASE_TEST_SOURCE_DIR) + "/data/crease.6");
    std::stringstream s;
    s << in.rdbuf();
    // The page escapes every '-' as "\-".
    std::string text = s.str();
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

TEST(Manual, TheManPageNamesEveryOptionAPlayerUses) {
    const std::string page = ManPage();
    ASSERT_FALSE(page.empty());
    for (const char* flag :
         {"--help", "--version", "--size", "--fullscreen", "--data-dir", "--assets", "--fonts",
          "--level", "--mode", "--lang", "--ads", "--no-analytics", "--reduce-motion",
          "--high-contrast", "--headless"})
        EXPECT_NE(page.find(flag), std::string::npos) << flag;
    // Every flag of the binary appears at least in the page's pointer to --help.
    for (const app::Flag& f : app::Flags())
        EXPECT_NE(page.find(f.name), std::string::npos) << f.name;
}

TEST(Manual, HelpAndManPageNameTheEnvironmentAndTheControls) {
    const std::string page = ManPage();
    const std::string help = app::HelpText();
    for (const std::string& text : {page, help}) {
        for (const char* name : {"CREASE_ASSETS", "XDG_DATA_HOME", "HOME", "LANGUAGE", "LC_ALL",
                                 "LC_MESSAGES", "LANG", "FONTCONFIG_FILE", "F11", "Esc"})
            EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    EXPECT_NE(page.find(".SH ENVIRONMENT"), std::string::npos);
    EXPECT_NE(page.find(".SH CONTROLS"), std::string::npos);
    EXPECT_NE(help.find("\nEnvironment:\n"), std::string::npos);
    EXPECT_NE(help.find("\nControls:\n"), std::string::npos);
}

}  // namespace
