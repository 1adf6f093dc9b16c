/*
 * Checks the command-line parser inside the test process, without starting the game. Argument
 * lists go into ParseCommandLine, and the tests read back whether it succeeded, the error text and
 * the options it filled in; tables of rows cover the accepted and the refused forms. Further tests
 * call the number and size parsers directly and hold the help text against the parser's own flag
 * table. The script commands are taken from the script parser's error message, so help and README
 * are compared with what the parser accepts. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/input_script.h"

using app::Options;
using app::ParseCommandLine;

namespace {

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const auto r = ParseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 0);
    // The time step and the frame count are optional values, so "not given" stays distinct from
    // any number; for the width, 0 plays that part.
    EXPECT_FALSE(r.options.fixedDt);
    EXPECT_FALSE(r.options.frames);
    EXPECT_TRUE(r.options.screenshotPath.empty());
    EXPECT_TRUE(r.options.fontsDir.empty()) << "the system's font folder";
}

TEST(CommandLine, EveryFlagSetsItsOption) {
    struct Row {
        std::vector<std::string> args;
        std::function<bool(const Options&)> check;
    };
    // Values are accepted both as the next argument and after "=", and the size separator may be a
    // capital X. A repeated flag takes its last value: "--frames 2 --frames 9" gives 9. The last
    // two rows also check that one accessibility flag leaves the other off.
    const std::vector<Row> rows = {
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version; }},
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }},
        {{"--size", "1080x1920"},
         [](const Options& o) { return o.width == 1080 && o.height == 1920; }},
        {{"--size=300X400"}, [](const Options& o) { return o.width == 300 && o.height == 400; }},
        {{"--data-dir", "/tmp/d"}, [](const Options& o) { return o.dataDir == "/tmp/d"; }},
        {{"--fonts", "/opt/f"}, [](const Options& o) { return o.fontsDir == "/opt/f"; }},
        {{"--fixed-dt", "0.02"}, [](const Options& o) { return o.fixedDt && *o.fixedDt == 0.02; }},
        {{"--fixed-dt=1"}, [](const Options& o) { return o.fixedDt && *o.fixedDt == 1.0; }},
        {{"--frames", "3"}, [](const Options& o) { return o.frames && *o.frames == 3; }},
        {{"--script", "in.txt"}, [](const Options& o) { return o.scriptPath == "in.txt"; }},
        {{"--dump-state", "s.json"}, [](const Options& o) { return o.dumpStatePath == "s.json"; }},
        {{"--screenshot", "o.png"}, [](const Options& o) { return o.screenshotPath == "o.png"; }},
        {{"--frames", "2", "--frames", "9"}, [](const Options& o) { return *o.frames == 9; }},
        {{"--reduce-motion"}, [](const Options& o) { return o.reduceMotion && !o.highContrast; }},
        {{"--high-contrast"}, [](const Options& o) { return o.highContrast && !o.reduceMotion; }},
    };
    for (const Row& row : rows) {
        const auto r = ParseCommandLine(row.args);
        // Stops at the first row that fails to parse. The message uses args[0], so every row needs
        // at least one argument.
        ASSERT_TRUE(r.ok()) << row.args[0] << ": " << r.error;
        EXPECT_TRUE(row.check(r.options)) << row.args[0];
    }
}

TEST(CommandLine, BadArgumentsAreNamedInTheError) {
    struct Row {
        std::vector<std::string> args;
        // A fragment the error must contain, not the whole message: some rows fix the full
        // wording, others only the flag or the quoted value.
        std::string mentions;
    };
    // An option is not swallowed as a value: "--screenshot --headless" reports a missing FILE. A
    // picture given by flag takes the only operand's place, so a bare file after it is refused.
    // For the time step, 0 and 2 lie outside the range, while 1 is accepted in the test above.
    const std::vector<Row> rows = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"one.png", "two.png"}, "unexpected argument 'two.png'"},
        {{"--picture", "one.png", "two.png"}, "unexpected argument 'two.png'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--screenshot", "--headless"}, "--screenshot needs a value (FILE)"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-4"}, "--frames"},
        {{"--frames", "3x"}, "'3x'"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "fast"}, "'fast'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "2"}, "--fixed-dt"},
        {{"--script", ""}, "--script"},
        {{"--fonts="}, "--fonts needs a non-empty path"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Row& row : rows) {
        const auto r = ParseCommandLine(row.args);
        ASSERT_FALSE(r.ok()) << row.args[0];
        EXPECT_NE(r.error.find(row.mentions), std::string::npos) << r.error;
    }
    // The binary's own tests expect exit code 2 for usage errors, so this constant cannot change
    // alone.
    EXPECT_EQ(app::kUsageExitCode, 2);
}

TEST(CommandLine, ShortHelpAndTheEndOfOptions) {
    auto r = ParseCommandLine(std::vector<std::string>{"-h"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help);
    // A closing "--" with no operand after it is valid, and the options before it still count.
    r = ParseCommandLine(std::vector<std::string>{"--headless", "--"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    // After "--" nothing is an option: the one operand, a picture, may
    // look like one; a second is refused.
    r = ParseCommandLine(std::vector<std::string>{"--", "--help"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.help);
    EXPECT_EQ(r.options.picturePath, "--help");
    r = ParseCommandLine(std::vector<std::string>{"--", "a.png", "b.png"});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("unexpected argument 'b.png'"), std::string::npos) << r.error;
    // A bare file is the picture to make a puzzle of, as "Open with" gives it.
    r = ParseCommandLine(std::vector<std::string>{"/home/me/Pictures/cat.jpg", "--headless"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.picturePath, "/home/me/Pictures/cat.jpg");
    // A bare file does not end the options; only "--" does.
    EXPECT_TRUE(r.options.headless);
    EXPECT_NE(app::HelpText().find("-h, --help"), std::string::npos);
}

TEST(CommandLine, LevelsAndSizesStayWithinWhatTheGameHas) {
    // 61 and 0 are the nearest values outside the range on either side; 60 itself is accepted
    // below.
    for (const char* level : {"61", "99", "1000", "0"}) {
        const auto r = ParseCommandLine(std::vector<std::string>{"--level", level});
        EXPECT_FALSE(r.ok()) << level;
        EXPECT_NE(r.error.find("from 1 to 60"), std::string::npos) << r.error;
    }
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"--level", "60"}).options.level, 60);
    EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"--size", "8192x8192"}).ok());
    // Each side is limited by itself: 8193x100 fails on its width and 100x8193 on its height,
    // though both have far fewer pixels than the accepted 8192x8192.
    for (const char* size : {"8193x100", "100x8193", "16384x16384", "10000x10000"})
        EXPECT_FALSE(ParseCommandLine(std::vector<std::string>{"--size", size}).ok()) << size;
}

TEST(CommandLine, AQuotedValueIsShortAndOneLine) {
    const auto r = ParseCommandLine(std::vector<std::string>{"--mode", std::string(1 << 20, 'x')});
    ASSERT_FALSE(r.ok());
    // The value is 1,048,576 characters long, so the error can stay this short only by cutting it.
    EXPECT_LT(r.error.size(), 200u);
    EXPECT_FALSE(ParseCommandLine(std::vector<std::string>{"--ads", "a\nb"}).error.find('\n') !=
                 std::string::npos);
}

// The script's commands, as the parser names them when it meets an unknown one.
std::vector<std::string> ScriptCommands() {
    std::string error;
    EXPECT_FALSE(app::InputScript::Parse("0 nonsense\n", "s.txt", &error));
    const size_t open = error.find("(expected ");
    // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT.
    EXPECT_NE(open, std::string::npos) << error;
    // 10 is the length of "(expected ", so this keeps the text between it and the closing bracket.
    std::string list = error.substr(open + 10, error.find(')', open) - open - 10);
    // Turns "down, move or up" into "down move up", ready to be split at spaces. The space in "
    // or" spares those letters inside a word.
    for (const char* cut : {",", " or"})
        for (size_t at = list.find(cut); at != std::string::npos; at = list.find(cut))
            list.erase(at, std::string(cut).size());
    std::vector<std::string> verbs;
    std::istringstream words(list);
    for (std::string w; words >> w;) verbs.push_back(w);
    return verbs;
}

TEST(CommandLine, HelpAndReadmeListEveryScriptCommand) {
    const std::vector<std::string> verbs = ScriptCommands();
    // Guards the loop below, which would pass without checking anything if the list came out
    // empty.
    EXPECT_GE(verbs.size(), 11u);
    const std::string help = app::HelpText();
    // If the README cannot be opened its text is empty, and every command then fails as not shown.
    std::ifstream in(std::string(CREASE_TEST_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    for (const std::string& verb : verbs) {
        // The three pointer commands share one help line, so they are looked up by that joint
        // form. The others need the spaces around the name, which keep a longer command from
        // matching.
        const bool pointer = verb == "down" || verb == "move" || verb == "up";
        EXPECT_NE(help.find(pointer ? "F down|move|up" : "  F " + verb + " "), std::string::npos)
            << verb;
        // The README's example script has a line of each ("12 pad a").
        bool shown = false;
        std::istringstream lines(readme.str());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream w(line);
            std::string frame, word;
            // A line counts when its first word is all digits and its second is the command, so
            // prose that merely mentions the command does not.
            if (w >> frame >> word && !frame.empty() &&
                frame.find_first_not_of("0123456789") == std::string::npos && word == verb)
                shown = true;
        }
        EXPECT_TRUE(shown) << "README.md shows no '" << verb << "' line";
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    const std::string help = app::HelpText();
    // Walks the parser's own table, so a flag added there without help text fails here.
    for (const app::Flag& f : app::Flags()) {
        EXPECT_NE(help.find(f.name), std::string::npos) << f.name;
        EXPECT_FALSE(f.help.empty()) << f.name;
    }
    // rfind with position 0 can match only at the start, which makes this a "begins with" check.
    EXPECT_EQ(app::VersionText().rfind("crease ", 0), 0u);
}

TEST(CommandLine, ValueParsersRejectPartialText) {
    long long n = 0;
    double d = 0;
    int w = 0, h = 0;
    EXPECT_TRUE(app::ParseInt("42", &n));
    EXPECT_EQ(n, 42);
    // The whole text must be the number: a fraction, a leading space or a trailing unit is refused
    // rather than read in part.
    EXPECT_FALSE(app::ParseInt("42.0", &n));
    EXPECT_FALSE(app::ParseInt(" 4", &n));
    EXPECT_FALSE(app::ParseInt("", &n));
    EXPECT_TRUE(app::ParseDouble("-1.5e1", &d));
    EXPECT_EQ(d, -15.0);
    EXPECT_FALSE(app::ParseDouble("1.5s", &d));
    // Infinity is refused although it is a valid spelling for the standard conversions.
    EXPECT_FALSE(app::ParseDouble("inf", &d));
    EXPECT_TRUE(app::ParseSize("9x16", &w, &h));
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 16);
    EXPECT_FALSE(app::ParseSize("9x16x2", &w, &h));
}

}  // namespace

TEST(CommandLine, HelpNamesWhereTheFilesAre) {
    const std::string help = app::HelpText({"/d/data", "/d/config", "/d/cache"});
    for (const char* text : {"/d/data", "progress.db", "analytics.jsonl", "remote-config.json",
                             "crease.log", "/d/config", "window.json", "/d/cache"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // The plain help must be an unchanged prefix of the longer text, so the folders may only be
    // added after it.
    EXPECT_EQ(help.rfind(app::HelpText(), 0), 0u) << "the options come first";
}
