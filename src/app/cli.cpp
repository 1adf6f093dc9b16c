/*
 * Turns the program's arguments into an Options value or one error text, and writes the help and
 * version texts. Flags() holds one table, built once, whose rows each carry a long name, a value
 * name (empty for a switch), a help line and a function that checks a value and stores it in
 * Options. ParseCommandLine looks each argument up in that table and stops at the first error,
 * while HelpText prints the same rows, so a flag added to BuildFlags is parsed and listed at once.
 * Paths are stored without looking at the disk.
 */
#include "app/cli.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "content/daily_puzzle.h"
#include "content/level_pack.h"
#include "engine/log.h"
#include "platform/backends.h"

namespace app {
namespace {

// Short spellings of long flags.
constexpr std::pair<const char*, const char*> kShortNames[] = {{"-h", "--help"}};

// Text that is not a short spelling comes back unchanged, so the caller can look it up or quote it
// as it was typed.
std::string LongName(const std::string& arg) {
    for (const auto& [shortName, longName] : kShortNames)
        if (arg == shortName) return longName;
    return arg;
}

// A value as it is quoted back: a 10 MB argument gives no 10 MB line.
std::string QuotedValue(const std::string& value) {
    return engine::QuotedExcerpt(value, 80);
}

// The reverse of LongName, for the help text. An empty result means there is no short spelling,
// and HelpText then leaves out the "-h, " part.
std::string ShortName(const std::string& longName) {
    for (const auto& [shortName, name] : kShortNames)
        if (longName == name) return shortName;
    return "";
}

// The pointer to member lets one lambda serve any bool of Options. The empty value name is what
// tells ParseCommandLine that the flag takes no value. A switch can only turn its field on, so
// giving it twice changes nothing.
Flag Switch(std::string name, std::string help, bool Options::*field) {
    return {std::move(name), "", std::move(help),
            [field](Options& o, const std::string&, std::string*) {
                o.*field = true;
                return true;
            }};
}

// A flag whose text goes into a string field as it is. When the flag is repeated, the last value
// wins.
Flag Path(std::string name, std::string valueName, std::string help, std::string Options::*field) {
    return {std::move(name), std::move(valueName), std::move(help),
            [field](Options& o, const std::string& value, std::string* error) {
                // "--data-dir=" arrives here with an empty value. It is refused because an empty
                // string can also mean that nothing was given, as takePicture assumes for
                // picturePath.
                if (value.empty()) {
                    *error = "needs a non-empty path";
                    return false;
                }
                o.*field = value;
                return true;
            }};
}

// The order of the rows is the order in the help. An apply function words its error as the end of
// a sentence, because ParseCommandLine puts "option NAME " before it: "--frames 0" gives "option
// --frames expects a whole number of at least 1, got '0'".
std::vector<Flag> BuildFlags() {
    std::vector<Flag> flags;
    flags.push_back(Switch("--help", "show this help and exit", &Options::help));
    flags.push_back(Switch("--version", "show the version and exit", &Options::version));
    flags.push_back(Switch("--headless", "run without a window, drawing offscreen (fixed clock)",
                           &Options::headless));
    flags.push_back({"--size", "WxH",
                     "window size in points, or offscreen size in pixels (default 540x960)",
                     [](Options& o, const std::string& v, std::string* error) {
                         // ParseSize writes both numbers or neither, so a refused size leaves the
                         // width and height as they were.
                         if (!ParseSize(v, &o.width, &o.height)) {
                             *error = "expects WIDTHxHEIGHT with whole numbers from 1 to " +
                                      std::to_string(platform::kLargestSurfaceSide) + ", got '" +
                                      QuotedValue(v) + "'";
                             return false;
                         }
                         return true;
                     }});
    flags.push_back(
        Switch("--fullscreen", "start in fullscreen (F11 toggles it)", &Options::fullscreen));
    flags.push_back(Path("--data-dir", "DIR", "keep saves and logs in DIR", &Options::dataDir));
    flags.push_back(
        {"--fixed-dt", "SECONDS", "advance every frame by this time (headless default 1/60)",
         [](Options& o, const std::string& v, std::string* error) {
             double dt = 0;
             // 0 is refused and 1 is accepted. The value must be a plain number: "1/60" fails
             // because ParseDouble stops at the slash, while "0.0166" or "1e-2" passes.
             if (!ParseDouble(v, &dt) || !(dt > 0.0) || dt > 1.0) {
                 *error = "expects seconds above 0 and at most 1, got '" + QuotedValue(v) + "'";
                 return false;
             }
             o.fixedDt = dt;
             return true;
         }});
    flags.push_back({"--frames", "N", "exit after N frames",
                     [](Options& o, const std::string& v, std::string* error) {
                         long long n = 0;
                         if (!ParseInt(v, &n) || n < 1) {
                             *error = "expects a whole number of at least 1, got '" +
                                      QuotedValue(v) + "'";
                             return false;
                         }
                         o.frames = n;
                         return true;
                     }});
    flags.push_back(Path("--script", "FILE", "apply the input script FILE", &Options::scriptPath));
    flags.push_back(Path("--dump-state", "FILE",
                         "write the state as JSON to FILE after the last frame",
                         &Options::dumpStatePath));
    flags.push_back(Path("--screenshot", "FILE", "save the last frame as a PNG to FILE",
                         &Options::screenshotPath));
    flags.push_back(Path("--assets", "DIR", "read the level pack, texts and pictures from DIR",
                         &Options::assetsDir));
    flags.push_back(Path("--fonts", "DIR",
                         "look the fonts up in DIR only, not among the system's (fontconfig)",
                         &Options::fontsDir));
    flags.push_back({"--level", "N", "start level N at once, skipping the menus",
                     [](Options& o, const std::string& v, std::string* error) {
                         long long n = 0;
                         // The range is checked while n is still a long long, so the cast to int
                         // below cannot cut a large number down to a valid level.
                         if (!ParseInt(v, &n) || n < 1 || n > crease::content::kLevelCount) {
                             *error = "expects a level number from 1 to " +
                                      std::to_string(crease::content::kLevelCount) + ", got '" +
                                      QuotedValue(v) + "'";
                             return false;
                         }
                         o.level = static_cast<int>(n);
                         return true;
                     }});
    flags.push_back(Path("--picture", "FILE",
                         "make a puzzle from the PNG or JPEG picture FILE and play it",
                         &Options::picturePath));
    flags.push_back({"--difficulty", "easy|medium|hard",
                     "how hard the puzzle made from --picture is (easy when not given)",
                     [](Options& o, const std::string& v, std::string* error) {
                         if (v != "easy" && v != "medium" && v != "hard") {
                             *error = "expects easy, medium or hard, got '" + QuotedValue(v) + "'";
                             return false;
                         }
                         o.difficulty = v;
                         return true;
                     }});
    flags.push_back({"--daily", "", "play the daily puzzle (it opens once level 10 is completed)",
                     [](Options& o, const std::string&, std::string*) {
                         o.daily = true;
                         return true;
                     }});
    flags.push_back({"--date", "YYYY-MM-DD", "take this day for today (the daily puzzle)",
                     [](Options& o, const std::string& v, std::string* error) {
                         // The day number serves only as a check here; the date is kept as the
                         // text that was typed.
                         if (!crease::content::DayNumberOf(v)) {
                             *error = "expects a date as YYYY-MM-DD, got '" + QuotedValue(v) + "'";
                             return false;
                         }
                         o.date = v;
                         return true;
                     }});
    flags.push_back({"--mode", "slice|tap", "play by drawing cuts (slice) or by tapping (tap)",
                     [](Options& o, const std::string& v, std::string* error) {
                         if (v != "slice" && v != "tap") {
                             *error = "expects slice or tap, got '" + QuotedValue(v) + "'";
                             return false;
                         }
                         o.mode = v;
                         return true;
                     }});
    flags.push_back({"--set", "KEY=INT", "store a saved value before start (repeatable)",
                     [](Options& o, const std::string& v, std::string* error) {
                         // Splits at the first '='. In "--set=PlayTutorial=1" ParseCommandLine has
                         // already cut at the argument's first '=', so v is "PlayTutorial=1" here,
                         // just as when it is given as a separate argument.
                         const size_t eq = v.find('=');
                         long long n = 0;
                         // The test for npos has to come before the substr: npos + 1 wraps to 0,
                         // and a bare "5" would then be parsed as its own value. An eq of 0 means
                         // an empty key. The 32-bit limits make the later cast exact: 2147483647
                         // passes and 2147483648 is refused.
                         if (eq == 0 || eq == std::string::npos ||
                             !ParseInt(v.substr(eq + 1), &n) || n < INT32_MIN || n > INT32_MAX) {
                             *error = "expects KEY=INT with a 32-bit whole number, got '" +
                                      QuotedValue(v) + "'";
                             return false;
                         }
                         // Pairs are appended in the order given, and a key set twice stays in the
                         // list twice.
                         o.storedKeys.emplace_back(v.substr(0, eq), static_cast<int>(n));
                         return true;
                     }});
    flags.push_back({"--ads", "house|none",
                     "rewarded videos from the built-in house video, or none",
                     [](Options& o, const std::string& v, std::string* error) {
                         if (v != "house" && v != "none") {
                             *error = "expects house or none, got '" + QuotedValue(v) + "'";
                             return false;
                         }
                         o.ads = v;
                         return true;
                     }});
    flags.push_back({"--lang", "CODE", "interface language: en de ja ko pt tr vi hi ms id",
                     [](Options& o, const std::string& v, std::string* error) {
                         o.language = LanguageFromCode(v);
                         if (o.language < 0)
                             *error = "expects one of en de ja ko pt tr vi hi ms id, got '" +
                                      QuotedValue(v) + "'";
                         return o.language >= 0;
                     }});
    flags.push_back(
        {"--phrase-card", "LANG:OUT.png", "write a test card of one language's texts and exit",
         [](Options& o, const std::string& v, std::string* error) {
             // Only the first colon separates, so the path may hold more of them: "de:a:b.png" is
             // language "de" and path "a:b.png". A colon at the very end would leave an empty path
             // and is refused.
             const size_t colon = v.find(':');
             if (colon == std::string::npos || LanguageFromCode(v.substr(0, colon)) < 0 ||
                 colon + 1 == v.size()) {
                 *error = "expects LANG:OUT.png with LANG one of en de ja ko pt tr vi hi ms id";
                 return false;
             }
             o.phraseCardLang = v.substr(0, colon);
             o.phraseCardPath = v.substr(colon + 1);
             return true;
         }});
    flags.push_back(Switch("--present-changes",
                           "with --script or --fixed-dt in a window: run every frame, but draw "
                           "and present only those that changed, as for a player",
                           &Options::presentChanges));
    flags.push_back(Switch("--no-analytics", "do not write analytics events to the data directory",
                           &Options::noAnalytics));
    flags.push_back(Switch("--reduce-motion",
                           "store the reduce-motion choice: shorter animations, no fireworks",
                           &Options::reduceMotion));
    flags.push_back(Switch("--high-contrast",
                           "store the high-contrast choice for the hint lines and the cut bar",
                           &Options::highContrast));
    return flags;
}

// Names must match in full; shortened flags are not recognised. The pointer stays valid because it
// points into the static table of Flags(), which is not changed after it is built.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : Flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

// The position in the array is the language number kept in Options::language, so reordering the
// codes changes what each number means. The match is exact, so "DE" gives -1. The loop bound and
// the lists of codes in the --lang and --phrase-card texts are written by hand and have to follow
// any change to the array.
int LanguageFromCode(const std::string& code) {
    static const char* codes[] = {"en", "de", "ja", "ko", "pt", "tr", "vi", "hi", "ms", "id"};
    for (int i = 0; i < 10; ++i)
        if (code == codes[i]) return i;
    return -1;
}

const std::vector<Flag>& Flags() {
    // Built on the first call and shared by all later ones, which is why FindFlag can hand out
    // pointers to its rows.
    static const std::vector<Flag> flags = BuildFlags();
    return flags;
}

// Accepts text that is a decimal number from its first character to its last, with an optional
// sign. "12x" and "-" fail because strtoll stops before the end, and *out is written only on
// success.
bool ParseInt(const std::string& text, long long* out) {
    // strtoll would skip leading white space, so " 5" would pass without this test. The cast is
    // needed because isspace must not be given a negative char, which a byte above 127 can be.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtoll sets errno when a number overflows but does not clear it on success, so a value left
    // by an earlier call would look like a failure here.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

// Follows the same rules as ParseInt, for a decimal fraction or exponent.
bool ParseDouble(const std::string& text, double* out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" as valid numbers without setting errno, so isfinite has to turn
    // them away.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Splits at the first x of either case: "1080x1920" gives 1080 and 1920. "1080x" fails on the
// empty height, and "10x20x30" fails because "20x30" is not a whole number.
bool ParseSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), &w) || !ParseInt(text.substr(x + 1), &h)) return false;
    // Both sides are checked as long long before they are narrowed to int, and before either
    // output is written.
    if (w < 1 || h < 1 || w > platform::kLargestSurfaceSide || h > platform::kLargestSurfaceSide)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Reads the arguments from left to right. An empty error in the result means success. Flags write
// straight into result.options, so after an error it still holds what the earlier arguments set,
// and the caller has to look at the error first. --help does not end the reading: a bad argument
// after it is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    bool optionsEnded = false;  // after "--" every argument is an operand
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is a marker. In "-- --odd.png" the second argument is therefore a
        // file name, and a second "--" would be one too.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // One operand: a picture to make a puzzle of, as --picture takes it
        // (a file manager's "Open with" gives it so).
        auto takePicture = [&] {
            // A file is refused once a picture is set, whether by an earlier file or by --picture,
            // and so is an empty argument.
            if (!result.options.picturePath.empty() || arg.empty()) {
                result.error = "unexpected argument '" + QuotedValue(arg) + "'";
                return false;
            }
            result.options.picturePath = arg;
            return true;
        };
        if (optionsEnded) {
            if (!takePicture()) return result;
            continue;
        }
        // For "--size=800x600" eq is 6, so the name is "--size" and the value starts at 7. Without
        // '=' eq is npos and substr keeps the whole argument. Arguments that do not begin with
        // "--" are not cut, so a file called "a=b.png" keeps its full name.
        const size_t eq = arg.find('=');
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, eq) : LongName(arg);
        const Flag* flag = FindFlag(name);
        if (!flag) {
            // Anything else with a leading dash is taken for a mistyped option, a lone "-"
            // included. A file whose name begins with a dash has to come after "--".
            if (arg.rfind("-", 0) == 0) {
                result.error = "unknown option '" + QuotedValue(name) + "'";
                return result;
            }
            if (!takePicture()) return result;
            continue;
        }
        std::string value;
        if (flag->valueName.empty()) {
            // Even "--help=" with nothing behind the sign is refused, since eq was found.
            if (eq != std::string::npos) {
                result.error = "option " + name + " takes no value";
                return result;
            }
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && !FindFlag(args[i + 1].substr(0, args[i + 1].find('=')))) {
            // The next argument is used up as the value unless it is itself a known long flag,
            // with or without "=...". So "--script --headless" reports a missing value instead of
            // reading a file named "--headless", while "--frames -5" hands "-5" to the flag's own
            // check. A value that looks like a flag can still be given after '='.
            value = args[++i];
        } else {
            result.error = "option " + name + " needs a value (" + flag->valueName + ")";
            return result;
        }
        std::string why;
        if (!flag->apply(result.options, value, &why)) {
            result.error = "option " + name + " " + why;
            return result;
        }
    }
    return result;
}

// Leaves out argv[0], the program's name, which the other overload does not expect in its list.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

// Only the options come from the table. The sections on the input script, the controls and the
// environment are fixed text, to be changed by hand along with the behaviour they describe.
std::string HelpText() {
    std::ostringstream out;
    out << "Usage: crease [options] [FILE]\n"
           "Cut the picture on the sheet and fold it so that its halves meet.\n"
           "FILE, a PNG or JPEG picture, is made into a puzzle and played (as --picture).\n\n"
           "Options:\n";
    for (const Flag& f : Flags()) {
        const std::string shortName = ShortName(f.name);
        std::string left = "  " + (shortName.empty() ? "" : shortName + ", ") + f.name +
                           (f.valueName.empty() ? "" : " " + f.valueName);
        // Help lines start at column 26 where they can. "  -h, --help" has 12 characters and is
        // padded with 14 spaces; "  --difficulty easy|medium|hard" has 31, so its help follows
        // after two spaces, out of line with the others.
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        out << left << f.help << "\n";
    }
    out << "\nInput script: one command per line, '#' starts a comment. Frames count from 0.\n"
           "  F down|move|up w|s X Y   press, drag or release at world (w) or screen (s) X Y\n"
           "  F wheel w|s X Y N        move the mouse there, turn the wheel N notches (N < 0\n"
           "                           turns it down)\n"
           "  F key NAME               press a key (escape enter space tab left right up down\n"
           "                           pageup pagedown r h c q e menu; shift+NAME holds Shift)\n"
           "  F pad BUTTON             press a gamepad button (a b x y start back up down left\n"
           "                           right lb rb), as the window turns it into a key\n"
           "  F size WxH               resize the window (points) or offscreen surface\n"
           "  F focus lost|gained      act as if the window lost or gained focus\n"
           "  F drop PATH              act as if the file PATH was dropped onto the window\n"
           "  F dump PATH              write the state as JSON\n"
           "  F shot PATH              save a PNG of the frame\n"
           "  F quit                   stop before frame F\n";
    out << "\nControls:\n"
           "  draw a cut: press inside the sheet, drag, let go; drag the round handles to\n"
           "  move its ends; fold: drag a part across the cut. In --mode tap, tap the two\n"
           "  halves of the picture. In a level: Esc level select, R replay, H hint.\n"
           "  With keys: C lays a cut line across the sheet, arrows move it, Q/E turn it\n"
           "  (Shift: finer), Enter cuts, Esc takes it away; then Space takes a part,\n"
           "  arrows push it across the cut, Enter lets go. In --mode tap the arrows\n"
           "  choose a half and Enter taps it.\n"
           "  On every screen the arrow keys, Tab and Shift+Tab move the focus ring from\n"
           "  button to button, Enter or Space presses it, Esc backs out; in a level Tab\n"
           "  steps from the sheet onto the buttons and back. The menu key opens the level\n"
           "  select; Page Up/Down scroll it; F11 fullscreen.\n"
           "  Gamepad: d-pad or left stick as the arrows, A Enter, B Esc, X Space, Y Tab,\n"
           "  Back Shift+Tab, LB/RB as Q/E, Start the level select.\n"
           "\nEnvironment:\n"
           "  CREASE_ASSETS            the asset folder, when --assets is not given\n"
           "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, HOME  where files go (below)\n"
           "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the first run's language\n"
           "  FONTCONFIG_FILE, FONTCONFIG_PATH  where fontconfig finds the fonts\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's video and sound drivers\n";
    return out.str();
}

// The general help followed by the folders passed in, printed exactly as given.
std::string HelpText(const FileLocations& files) {
    std::ostringstream out;
    out << HelpText() << "\nFiles (nothing is written beside the program):\n"
        << "  saves (progress.db), analytics.jsonl, remote-config.json and crease.log in\n"
        << "      " << files.dataDir << "\n"
        << "  the window's size and position (window.json) in\n"
        << "      " << files.configDir << "\n"
        << "  cached pictures in\n"
        << "      " << files.cacheDir << "\n";
    return out.str();
}

std::string VersionText() {
    // The two are joined as adjacent string literals, so CREASE_VERSION has to be a macro that
    // expands to a quoted string.
    return "crease " CREASE_VERSION;
}

}  // namespace app
