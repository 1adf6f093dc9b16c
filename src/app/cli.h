// The command line: a table of flags filling app::Options.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    int width = 0;  // 0: the back end's default size
    int height = 0;
    std::string dataDir;
    std::optional<double> fixedDt;    // seconds per frame
    std::optional<long long> frames;  // exit after this many frames
    std::string scriptPath;
    std::string dumpStatePath;
    std::string screenshotPath;
    // The game's own flags.
    std::string assetsDir;                                // empty: found beside the binary
    std::string fontsDir;                                 // empty: /usr/share/fonts
    int level = 0;                                        // 0: the normal start
    std::string mode = "slice";                           // slice | tap
    std::string picturePath;  // --picture: make a puzzle from this PNG or JPEG and play it
    std::string difficulty = "easy";  // of that puzzle: easy | medium | hard
    bool daily = false;  // --daily: play today's daily puzzle
    std::string date;    // --date YYYY-MM-DD: the day the game takes for today
    std::vector<std::pair<std::string, int>> storedKeys;  // --set KEY=INT, in order
    std::string ads;                                      // house | none; empty: the settings file
    bool noAnalytics = false;
    bool presentChanges = false;  // a script or fixed clock in a window presents only changed frames
    bool reduceMotion = false;   // stored: shorter tweens, no fireworks
    bool highContrast = false;   // stored: black and white hint lines and cut bar
    int language = -1;           // --lang: stored for the run; -1 keeps the stored one
    std::string phraseCardLang;  // --phrase-card LANG OUT.png: write a test card and exit
    std::string phraseCardPath;
};

// en, de, ja, ko, pt, tr, vi, hi, ms, id in the order of the stored language
// numbers; -1 for any other code.
int LanguageFromCode(const std::string& code);

// One flag: its name ("--size"), the name of its value ("WxH", empty for a
// switch), one line of help, and how it sets the options. `apply` returns
// false with a reason when the value does not fit.
struct Flag {
    std::string name;
    std::string valueName;
    std::string help;
    std::function<bool(Options&, const std::string& value, std::string* error)> apply;
};

// Every flag the game understands, in the order --help lists them.
const std::vector<Flag>& Flags();

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Exit code for a command line (or input script) that does not fit.
inline constexpr int kUsageExitCode = 2;

// Flags take their value as the next argument or after '=' ("--size=540x960").
ParseResult ParseCommandLine(const std::vector<std::string>& args);  // without the program name
ParseResult ParseCommandLine(int argc, const char* const* argv);

// Where this run keeps its files, for --help.
struct FileLocations {
    std::string dataDir;    // progress.db, analytics.jsonl, remote-config.json, crease.log
    std::string configDir;  // window.json
    std::string cacheDir;   // shared pictures
};

std::string HelpText();
std::string HelpText(const FileLocations& files);  // with a "Files:" section
std::string VersionText();

// Value parsers shared by the flags (and by later ones): false when the text is
// not a whole number / decimal / size.
bool ParseInt(const std::string& text, long long* out);
bool ParseDouble(const std::string& text, double* out);
bool ParseSize(const std::string& text, int* width, int* height);

}  // namespace app
