// The game as a Linux desktop program: installed under a prefix, keeping its
// files in the XDG places, ending cleanly on a signal, and drawing any window
// shape with the sheet letterboxed on paper.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/texture.h"
#include "save/sqlite_key_value_store.h"

#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"
#include "support/xvfb.h"

namespace fs = std::filesystem;

namespace {

using crease::testing::LoadPng;
using crease::testing::ReadTextFile;
using crease::testing::WorkDir;

// Single quotes keep spaces and dollar signs in a path from the shell. The path itself must hold
// no single quote, since that would end the quoting early.
std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Runs a shell command in `dir`; returns the exit code, stderr in `err`.
int Shell(const fs::path& dir, const std::string& command, std::string* err = nullptr) {
    // Each call overwrites stderr.txt and stdout.txt in the folder it is given, so output has to
    // be looked at before the next call there.
    const fs::path errPath = dir / "stderr.txt";
    // The cd happens in the shell that std::system starts, so the test process keeps its own
    // working folder. The redirections are resolved after the cd, which is why `dir` must be an
    // absolute path.
    const std::string cmd = "cd " + Quote(dir) + " && " + command + " >" +
                            Quote(dir / "stdout.txt") + " 2>" + Quote(errPath);
    const int status = std::system(cmd.c_str());
    // The result is stderr followed by stdout, despite the parameter's name. Tests rely on that to
    // search printed reports and help text, and an expected empty string means that both streams
    // were silent.
    if (err) *err = ReadTextFile(errPath) + ReadTextFile(dir / "stdout.txt");
    // A shell that was ended by a signal, or could not be started, gives -1, which no exit code
    // from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Asks the shell whether it can find the tool. The name goes into the command unquoted, so it must
// be a plain word.
bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Directory iteration has no defined order, so the names are sorted before they can be compared
// with a fixed list. Subfolders are listed too, without what is in them.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Installs the build into a fresh prefix inside the test's folder (tests run
// in parallel processes, so each has its own).
fs::path InstalledPrefix(const fs::path& dir) {
    const fs::path prefix = dir / "prefix";
    std::string err;
    const int rc = Shell(
        dir, "cmake --install " + Quote(CREASE_TEST_BINARY_DIR) + " --prefix " + Quote(prefix),
        &err);
    // GoogleTest's ASSERT macros return without a value and can't be used in a function that
    // returns one. A failed install is therefore recorded here, and the caller goes on with
    // whatever the prefix holds.
    EXPECT_EQ(rc, 0) << err;
    return prefix;
}

TEST(DesktopInstall, LaysOutAGameThatValidates) {
    const fs::path dir = WorkDir();
    const fs::path prefix = InstalledPrefix(dir);
    for (const char* file :
         {"bin/crease", "bin/crease-levels", "share/games/crease/assets/levels.json",
          "share/games/crease/assets/phrases.json", "share/games/crease/assets/settings.json",
          "share/applications/org.crease.Crease.desktop",
          "share/metainfo/org.crease.Crease.metainfo.xml",
          "share/icons/hicolor/scalable/apps/org.crease.Crease.svg", "share/man/man6/crease.6",
          "share/man/man6/crease-levels.6"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The launcher's icon at the theme's sizes, each a PNG of its size.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string px = std::to_string(size);
        const auto icon = LoadPng(prefix / ("share/icons/hicolor/" + px + "x" + px + "/apps/org.crease.Crease.png"));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
    EXPECT_EQ(Entries(prefix / "bin"), (std::vector<std::string>{"crease", "crease-levels"}));
    // The staged clip art came along: the pack validates against the installed folder.
    std::string err;
    EXPECT_EQ(Shell(dir,
                    Quote(prefix / "bin/crease-levels") + " validate --assets " +
                        Quote(prefix / "share/games/crease/assets"),
                    &err),
              0)
        << err;

    ASSERT_TRUE(Have("desktop-file-validate") && Have("appstream-util"))
        << "scripts/setup installs desktop-file-utils and appstream-util";
    EXPECT_EQ(Shell(dir,
                    "desktop-file-validate " +
                        Quote(prefix / "share/applications/org.crease.Crease.desktop"),
                    &err),
              0)
        << err;
    EXPECT_EQ(err, "") << "no warnings either";
    EXPECT_EQ(Shell(dir,
                    "appstream-util validate-strict --nonet " +
                        Quote(prefix / "share/metainfo/org.crease.Crease.metainfo.xml"),
                    &err),
              0)
        << err;
    // appstreamcli (what stores and Flathub run) finds nothing to warn about,
    // even when pedantic: its one note is the id's capitals, kept because the
    // id is in use.
    if (Have("appstreamcli")) {
        EXPECT_EQ(Shell(dir,
                        "appstreamcli validate --pedantic --no-net " +
                            Quote(prefix / "share/metainfo/org.crease.Crease.metainfo.xml"),
                        &err),
                  0)
            << err;
        for (const char* level : {"\nE: ", "\nW: ", "\nI: "})
            EXPECT_EQ(("\n" + err).find(level), std::string::npos) << err;
        EXPECT_EQ(("\n" + err).find("\nP: "), ("\n" + err).find("\nP: org.crease.Crease:"))
            << err;
        EXPECT_NE(err.find("cid-contains-uppercase-letter"), std::string::npos) << err;
        EXPECT_EQ(err.find("\nP: ", err.find("\nP: ") + 1), std::string::npos)
            << "one pedantic note only: " << err;
    } else {
        ADD_FAILURE() << "scripts/setup installs appstream (appstreamcli)";
    }
    for (const char* file : {"share/doc/crease/COPYING", "share/doc/crease/copyright"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The desktop entry names the installed icon and binary.
    const std::string entry = ReadTextFile(prefix / "share/applications/org.crease.Crease.desktop");
    EXPECT_NE(entry.find("\nIcon=org.crease.Crease\n"), std::string::npos);
    // "Open with Crease" gives it a picture, which it makes a puzzle of.
    EXPECT_NE(entry.find("\nExec=crease %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=image/png;image/jpeg;\n"), std::string::npos);
    // Both are translated from po/, as the game's texts are.
    EXPECT_NE(entry.find("\nGenericName[ja]=絵パズル\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nKeywords[de]=Rätsel;Papier;falten;Bild;\n"), std::string::npos);
    const std::string metainfo =
        ReadTextFile(prefix / "share/metainfo/org.crease.Crease.metainfo.xml");
    EXPECT_NE(metainfo.find("<summary xml:lang=\"de\">Ein Bilderrätsel auf einem Blatt Papier</summary>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<caption xml:lang=\"hi\">मुख्य मेनू</caption>"), std::string::npos);
    EXPECT_NE(metainfo.find("<url type=\"homepage\">"), std::string::npos);
    EXPECT_NE(metainfo.find("<update_contact>"), std::string::npos);
}

TEST(DesktopInstall, TheInstalledGameRunsFromItsPrefix) {
    const fs::path dir = WorkDir();
    const fs::path prefix = InstalledPrefix(dir);
    const fs::path data = dir / "data";
    std::string err;
    ASSERT_EQ(Shell(dir,
                    "env -u CREASE_ASSETS " + Quote(prefix / "bin/crease") +
                        " --headless --frames 5 --screenshot shot.png --data-dir " + Quote(data),
                    &err),
              0)
        << err;
    EXPECT_EQ(LoadPng(dir / "shot.png").width, 540);
    const std::string log = ReadTextFile(data / "crease.log");
    const std::string assets =
        "assets from " + fs::weakly_canonical(prefix / "share/games/crease/assets").string();
    EXPECT_NE(log.find(assets), std::string::npos) << log;
    // With the folder's own slash: a work folder such as /work/x-tmp is not
    // inside the sources at /work/x.
    EXPECT_EQ(log.find(std::string(CREASE_TEST_BINARY_DIR) + "/"), std::string::npos)
        << "nothing from the build tree";
    EXPECT_EQ(log.find(std::string(CREASE_TEST_SOURCE_DIR) + "/"), std::string::npos)
        << "nothing from the sources";
    EXPECT_EQ(Entries(prefix / "bin"), (std::vector<std::string>{"crease", "crease-levels"}));
}

// Installed for one user under ~/.local, the assets and the saves stay in
// folders of their own: a save never lands among the assets.
TEST(DesktopInstall, UnderLocalTheAssetsAndTheSavesStayApart) {
    const fs::path dir = WorkDir();
    const fs::path home = dir / "home";
    std::string err;
    ASSERT_EQ(Shell(dir,
                    "cmake --install " + Quote(CREASE_TEST_BINARY_DIR) + " --prefix " +
                        Quote(home / ".local"),
                    &err),
              0)
        << err;
    ASSERT_EQ(Shell(dir,
                    "env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u CREASE_ASSETS "
                    "HOME=" + Quote(home) + " " + Quote(home / ".local/bin/crease") +
                        " --headless --level 1 --frames 3",
                    &err),
              0)
        << err;
    const fs::path assets = home / ".local/share/games/crease/assets";
    const fs::path saves = home / ".local/share/crease";
    EXPECT_TRUE(fs::is_regular_file(assets / "levels.json"));
    EXPECT_TRUE(fs::is_regular_file(saves / "progress.db"));
    EXPECT_FALSE(fs::exists(assets / "progress.db"));
    EXPECT_FALSE(fs::exists(saves / "assets"));
    EXPECT_NE(ReadTextFile(saves / "crease.log").find("assets from " + fs::weakly_canonical(assets).string()),
              std::string::npos);
}

TEST(DesktopFiles, KeptInTheXdgPlacesAndNeverBesideTheBinary) {
    const fs::path dir = WorkDir();
    const fs::path prefix = InstalledPrefix(dir);
    const fs::path home = dir / "home";
    // The game is started in a folder of its own, apart from the prefix and the home folder, so
    // that stray files can be noticed at the end.
    fs::create_directories(dir / "cwd");
    // The env text is pasted into the shell command without quotes, so the paths in it must hold
    // no spaces.
    struct Case {
        std::string env;       // what the run's environment sets
        fs::path data, cache;  // where its files must land
    };
    // The first case sets HOME alone and expects the default folders beneath it. The second keeps
    // the same HOME and adds both XDG variables, which must then win.
    const Case cases[] = {
        {"HOME=" + home.string(), home / ".local/share/crease", home / ".cache/crease"},
        {"HOME=" + home.string() + " XDG_DATA_HOME=" + (dir / "xd").string() +
             " XDG_CACHE_HOME=" + (dir / "xc").string(),
         dir / "xd/crease", dir / "xc/crease"},
    };
    for (const Case& c : cases) {
        std::string err;
        // env first drops the inherited XDG variables and then applies the assignments of the
        // case, so the settings of whoever runs the tests don't decide where the files land.
        ASSERT_EQ(Shell(dir / "cwd",
                        "env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME " + c.env + " " +
                            Quote(prefix / "bin/crease") + " --headless --level 1 --frames 3",
                        &err),
                  0)
            << err;
        for (const char* file : {"progress.db", "crease.log", "analytics.jsonl"})
            EXPECT_TRUE(fs::exists(c.data / file)) << c.env << ": " << file;
        // --help names the same places.
        ASSERT_EQ(Shell(dir / "cwd",
                        "env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME " + c.env + " " +
                            Quote(prefix / "bin/crease") + " --help",
                        &err),
                  0);
        // Shell returns both streams together, so the paths are found whichever of them the help
        // is printed to.
        EXPECT_NE(err.find(c.data.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.cache.string()), std::string::npos) << err;
    }
    // These two files are Shell's own captures, written here because cwd was the folder it ran in.
    // They must go before the folder can be checked for being empty.
    fs::remove(dir / "cwd/stdout.txt");
    fs::remove(dir / "cwd/stderr.txt");
    EXPECT_TRUE(fs::is_empty(dir / "cwd")) << "nothing written in the working folder";
    EXPECT_EQ(Entries(prefix / "bin"), (std::vector<std::string>{"crease", "crease-levels"}));
}

TEST(DesktopSignals, TerminationLeavesEveryStoredValueWritten) {
    const fs::path dir = WorkDir();
    const fs::path data = dir / "data";
    const std::string binary = std::string(CREASE_TEST_BINARY_DIR) + "/crease";
    // The game is started with fork and exec instead of through Shell, so that `pid` is the game
    // itself: the signal goes straight to it and waitpid reports its own ending, not that of a
    // shell in between.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string dataArg = data.string();
        // No --frames is given, so the run is left to be ended by the signal. The argument list
        // has to end in a null pointer of pointer type, because a variadic call does not convert a
        // plain zero.
        execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dataArg.c_str(), "--set",
              "PlayingMap=7", "--set", "CompletedMapCount=3", "--lang", "de", "--reduce-motion",
              "--high-contrast", static_cast<char*>(nullptr));
        // Reached when execl fails. _exit leaves at once, so the child does not go on to run the
        // rest of the test or flush output buffers copied from the parent.
        _exit(127);
    }
    // Wait until the game is in its frame loop: past the loading scene, the
    // main menu writes the stored level.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls the log every 20 ms for up to 60 seconds. Running out of time is no failure in itself;
    // the test goes on to send the signal, and the checks after it decide.
    while (ReadTextFile(data / "crease.log").find("current level 7") == std::string::npos &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False if SIGTERM had its default effect and killed the process. A handler that lets the game
    // leave its loop gives a normal exit, whose code is checked next.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of leaving the loop";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadTextFile(data / "crease.log").find("ran "), std::string::npos)
        << "the loop finished and logged its frames";

    // The database is opened after waitpid has returned, so the game process is gone and what is
    // read is what it left on disk.
    auto opened = save::SqliteKeyValueStore::Open((data / "progress.db").string());
    ASSERT_EQ(opened.status, save::SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
    engine::KeyValueStore& store = *opened.store;
    // The map values come from --set, Language from --lang de, and the two Desktop keys from their
    // flags. IsRunOnceTIme and IsUnlockedMap1 were not passed, so the game stored them itself.
    // Keys must be spelled exactly as stored, odd capital included.
    const std::pair<const char*, int> expected[] = {
        {"PlayingMap", 7},     {"CompletedMapCount", 3},   {"Language", 1},
        {"IsRunOnceTIme", 1},  {"DesktopReduceMotion", 1}, {"DesktopHighContrast", 1},
        {"IsUnlockedMap1", 1},
    };
    // The fallback of -1 differs from every expected value, so a missing key fails instead of
    // passing unnoticed.
    for (const auto& [key, value] : expected) EXPECT_EQ(store.GetInt(key, -1), value) << key;
}

// The paper background around the sheet: every corner of a frame shows it.
void ExpectLetterboxedOnPaper(const engine::Image& image, const engine::Color& paper,
                              const std::string& what) {
    ASSERT_FALSE(image.empty()) << what;
    const int w = image.width, h = image.height;
    // On a landscape frame the sheet takes the height: no paper above it.
    const std::pair<int, int> middle = w > h ? std::pair{2, h / 2} : std::pair{w / 2, 2};
    for (auto [x, y] : {std::pair{2, 2}, std::pair{w - 3, 2}, std::pair{2, h - 3},
                        std::pair{w - 3, h - 3}, middle, std::pair{2, h / 2}}) {
        const engine::Color c = image.GetPixel(x, y);
        EXPECT_LT(std::abs(c.r - paper.r) + std::abs(c.g - paper.g) + std::abs(c.b - paper.b),
                  0.06f)
            << what << " at " << x << "," << y;
    }
    // Something (the sheet) is drawn in the middle.
    int differing = 0;
    for (int y = h / 3; y < 2 * h / 3; y += 5)
        for (int x = w / 3; x < 2 * w / 3; x += 5) {
            const engine::Color c = image.GetPixel(x, y);
            if (std::abs(c.r - paper.r) + std::abs(c.g - paper.g) + std::abs(c.b - paper.b) > 0.1f)
                ++differing;
        }
    EXPECT_GT(differing, 20) << what << ": the sheet is in the middle";
}

// A window size to try; the name also becomes the file name of its screenshot.
struct Aspect {
    const char* name;
    int width, height;
};
// Order matters: the last entry is the size that the window test expects to be remembered. The
// largest width and height must also fit the virtual display opened there.
const Aspect kAspects[] = {{"wide", 1200, 500}, {"square", 700, 700}, {"verywide", 2400, 400}};

// Builds a script that takes one portrait picture and then, for each aspect, resizes and takes a
// picture 20 frames later. The sizes change at frames 21, 42 and 63, the shots follow at 41, 62
// and 83, and quit comes at 84. Lines in `extra` go in just before quit.
std::string AspectScript(const std::string& extra = "") {
    std::ostringstream s;
    s << "20 shot portrait.png\n";
    int frame = 21;
    for (const Aspect& a : kAspects) {
        s << frame << " size " << a.width << "x" << a.height << "\n";
        s << frame + 20 << " shot " << a.name << ".png\n";
        frame += 21;
    }
    s << extra << frame << " quit\n";
    return s.str();
}

void CheckAspects(const fs::path& dir, float pixelsPerPoint) {
    const engine::Image portrait = LoadPng(dir / "portrait.png");
    ASSERT_EQ(portrait.width, static_cast<int>(540 * pixelsPerPoint));
    // The paper colour is read from a corner of the portrait picture of the same run, so the test
    // holds no fixed colour and checks that the background stays the same through the resizes.
    const engine::Color paper = portrait.GetPixel(2, 2);
    for (const Aspect& a : kAspects) {
        const engine::Image image = LoadPng(dir / (std::string(a.name) + ".png"));
        EXPECT_EQ(image.width, static_cast<int>(a.width * pixelsPerPoint)) << a.name;
        EXPECT_EQ(image.height, static_cast<int>(a.height * pixelsPerPoint)) << a.name;
        ExpectLetterboxedOnPaper(image, paper, a.name);
    }
}

TEST(DesktopWindow, HeadlessSurfaceThroughThreeAspects) {
    const fs::path dir = WorkDir();
    std::ofstream(dir / "aspects.txt") << AspectScript();
    std::string err;
    ASSERT_EQ(Shell(dir,
                    Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease") +
                        " --headless --level 1 --script aspects.txt --data-dir data",
                    &err),
              0)
        << err;
    CheckAspects(dir, 1.0f);
}

TEST(DesktopWindow, WindowThroughThreeAspectsIsRememberedForTheNextRun) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = WorkDir();
    std::ofstream(dir / "aspects.txt") << AspectScript();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    // The display has to be larger than every entry in kAspects, the widest being 2400 pixels, for
    // the window to reach the size asked for.
    const std::string xvfb = crease::testing::XvfbRun("2560x1440x24");
    std::string err;
    // CheckAspects requires a portrait picture 540 pixels wide, so the starting size is given
    // explicitly.
    ASSERT_EQ(
        Shell(dir, xvfb + crease + " --size 540x960 --level 1 --script aspects.txt --data-dir data",
              &err),
        0)
        << err;
    CheckAspects(dir, 1.0f);

    // The last size is written to window.json and the next run opens with it.
    const auto saved = nlohmann::json::parse(ReadTextFile(dir / "data/window.json"));
    // These two numbers are the last entry of kAspects and must change along with it.
    EXPECT_EQ(saved["width"], 2400);
    EXPECT_EQ(saved["height"], 400);
    EXPECT_EQ(saved["fullscreen"], false);
    // The same data folder and no --size, so the size can come from window.json.
    ASSERT_EQ(
        Shell(dir, xvfb + crease + " --frames 5 --screenshot again.png --data-dir data", &err), 0)
        << err;
    const engine::Image again = LoadPng(dir / "again.png");
    EXPECT_EQ(again.width, 2400);
    EXPECT_EQ(again.height, 400);
    // A size on the command line wins over the remembered one.
    ASSERT_EQ(
        Shell(dir,
              xvfb + crease + " --size 600x600 --frames 5 --screenshot sized.png --data-dir data",
              &err),
        0)
        << err;
    EXPECT_EQ(LoadPng(dir / "sized.png").width, 600);
}

TEST(DesktopFocus, TheSoundPausesInTheBackgroundUnlessTurnedOff) {
    const fs::path dir = WorkDir();
    // Each dump comes one frame after its focus change, so the game has had a frame to react.
    std::ofstream(dir / "focus.txt") << "5 focus lost\n6 dump lost.json\n"
                                        "7 focus gained\n8 dump gained.json\n9 quit\n";
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    struct Case {
        const char* extra;
        bool pausedWhenLost;
    };
    for (const Case c : {Case{"", true}, Case{"--set DesktopPauseInBackground=0", false}}) {
        std::string err;
        // The flag turns into 1 or 0 in the folder name, giving data-1 and data-0, so a setting
        // stored by one run can't leak into the other. The dump files share their names and are
        // read before the next run overwrites them.
        ASSERT_EQ(Shell(dir,
                        crease + " --headless --script focus.txt --data-dir data-" +
                            std::to_string(c.pausedWhenLost) + " " + c.extra,
                        &err),
                  0)
            << err;
        const auto lost = nlohmann::json::parse(ReadTextFile(dir / "lost.json"));
        const auto gained = nlohmann::json::parse(ReadTextFile(dir / "gained.json"));
        EXPECT_EQ(lost["desktop"]["soundPausedInBackground"], c.pausedWhenLost) << c.extra;
        EXPECT_EQ(gained["desktop"]["soundPausedInBackground"], false) << c.extra;
    }
}

TEST(DesktopMotionFlag, ReduceMotionIsStoredAndReachesTheEngine) {
    const fs::path dir = WorkDir();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    std::string err;
    // This run is made for what it stores; the next one uses the same data folder and looks at the
    // result.
    ASSERT_EQ(Shell(dir, crease + " --headless --frames 2 --reduce-motion --data-dir data", &err),
              0)
        << err;
    // The next run, without the flag, still has it.
    ASSERT_EQ(
        Shell(dir, crease + " --headless --frames 2 --dump-state d.json --data-dir data", &err), 0)
        << err;
    const auto dump = nlohmann::json::parse(ReadTextFile(dir / "d.json"));
    EXPECT_EQ(dump["desktop"]["reduceMotion"], true);
    EXPECT_EQ(dump["prefs"]["DesktopReduceMotion"], 1);
    EXPECT_EQ(dump["prefs"].count("DesktopHighContrast"), 0u) << "only the flag given is stored";
}

// F11 from the keyboard (sent by xdotool to the window under Xvfb) makes the
// window fill the display.
TEST(DesktopWindow, F11TogglesFullscreen) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const fs::path dir = WorkDir();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    std::ofstream(dir / "run.sh")
        << crease << " --size 540x960 --frames 360 --screenshot full.png --data-dir data &\n"
        << "game=$!\n"
        << "timeout 60 xdotool search --sync --name '^Crease$' windowfocus --sync key F11\n"
        << "wait $game\n";
    std::string err;
    ASSERT_EQ(Shell(dir, crease::testing::XvfbRun("1024x768x24") + "sh run.sh", &err), 0) << err;
    const engine::Image image = LoadPng(dir / "full.png");
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    const auto saved = nlohmann::json::parse(ReadTextFile(dir / "data/window.json"));
    EXPECT_EQ(saved["fullscreen"], true);
    EXPECT_EQ(saved["width"], 540) << "the windowed size is kept for later";
    EXPECT_EQ(saved["height"], 960);
}

// Without a window manager nobody moves a window: after a windowed run
// remembered at (433, 32), fullscreen at start still covers the display from
// its origin, and the frame fills it.
TEST(DesktopWindow, FullscreenWithoutAWindowManagerCoversTheDisplayFromItsOrigin) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const fs::path dir = WorkDir();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    for (const char* how : {"start"}) {
        fs::create_directories(dir / how);
        std::ofstream(dir / how / "window.json")
            << R"({"x":433,"y":32,"width":540,"height":960,"fullscreen":false})";
        const std::string start = std::string(how) == "start" ? " --fullscreen" : "";
        std::ofstream(dir / how / "run.sh")
            << crease << start << " --frames 240 --screenshot full.png --data-dir . &\n"
            << "game=$!\n"
            << (std::string(how) == "f11"
                    ? "xdotool search --sync --name '^Crease$' windowsize --sync 700 500\n"
                      "xdotool search --name '^Crease$' windowfocus --sync key F11\n"
                    : "")
            << "sleep 1\n"
            << "xdotool search --sync --name '^Crease$' getwindowgeometry > geometry.txt\n"
            << "wait $game\n";
        std::string err;
        ASSERT_EQ(Shell(dir / how, crease::testing::XvfbRun("1600x1200x24") + "sh run.sh", &err), 0)
            << how << ": " << err;
        const std::string geometry = ReadTextFile(dir / how / "geometry.txt");
        EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << how << ": " << geometry;
        EXPECT_NE(geometry.find("Geometry: 1600x1200"), std::string::npos)
            << how << ": " << geometry;
        const engine::Image full = LoadPng(dir / how / "full.png");
        EXPECT_EQ(full.width, 1600) << how;
        EXPECT_EQ(full.height, 1200) << how;
    }
}

// What the X server shows: Xvfb's screen as it keeps it in a file (-fbdir),
// in XWD form, 32 bits a pixel.
struct ShownScreen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

ShownScreen ReadXwd(const fs::path& path) {
    const std::string d = ReadTextFile(path);
    ShownScreen s;
    if (d.size() < 100) return s;
    auto field = [&](size_t i) {
        const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + i * 4;
        return (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    };
    const std::uint32_t headerSize = field(0), byteOrder = field(7), bitsPerPixel = field(11),
                        bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32) return s;
    const size_t start = headerSize + colours * 12;
    const int w = static_cast<int>(field(4)), h = static_cast<int>(field(5));
    if (d.size() < start + static_cast<size_t>(h) * bytesPerLine) return s;
    s.width = w;
    s.height = h;
    s.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(d.data()) + start + y * bytesPerLine + x * 4;
            s.pixels[static_cast<size_t>(y) * w + x] =
                byteOrder == 0 ? (std::uint32_t{p[2]} << 16) | (p[1] << 8) | p[0]
                               : (std::uint32_t{p[1]} << 16) | (p[2] << 8) | p[3];
        }
    return s;
}

// The share of a rectangle of the shown screen that is black area (the X
// root is black where no window draws; the game never fills an area with
// it). A sample counts when the pixels 16 to its right and below are black
// too: the black outlines of a level's picture, which a large sheet draws
// several pixels thick, are lines, not areas.
double BlackShare(const ShownScreen& s, int x0, int y0, int x1, int y1) {
    constexpr int kArea = 16;
    auto black = [&](int x, int y) {
        return s.At(std::min(x, s.width - 1), std::min(y, s.height - 1)) == 0;
    };
    int blackArea = 0, all = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4, ++all)
            if (black(x, y) && black(x + kArea, y) && black(x, y + kArea)) ++blackArea;
    return all ? static_cast<double>(blackArea) / all : 1.0;
}

// Without a window manager, F11 after a resize shows the whole frame over the
// whole display at once, as the X server shows it, and F11 again puts the
// window back where it was, drawn whole.
TEST(DesktopWindow, F11AfterAResizeShowsTheWholeFrameWithoutAWindowManager) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const fs::path dir = WorkDir();
    fs::create_directories(dir / "fb");
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    const std::string window = "xdotool search --name '^Crease$' ";
    // A player past level 1 opens on the main menu, which has no black of
    // its own (level 1's picture has black outlines, which would count as
    // frame left undrawn).
    std::ofstream(dir / "run.sh")
        << crease
        << " --size 540x960 --frames 100000 --data-dir data --set IsRunOnceTIme=1"
           " --set PlayingMap=2 --set IsUnlockedMap2=1 &\n"
        << "game=$!\n"
        << "timeout 60 xdotool search --sync --name '^Crease$' >/dev/null\n"
        << "sleep 1\n"
        << window << "windowsize --sync 700 500\n"
        << "sleep 0.5\n"
        << window << "windowfocus --sync key F11\n"
        << "sleep 1.5\n"
        << "cp fb/Xvfb_screen0 full.xwd\n"
        << window << "getwindowgeometry > full.txt\n"
        << window << "windowfocus --sync key F11\n"
        << "sleep 1.5\n"
        << "cp fb/Xvfb_screen0 back.xwd\n"
        << window << "getwindowgeometry > back.txt\n"
        << "kill -TERM $game\n"
        << "wait $game\n";
    std::string err;
    ASSERT_EQ(Shell(dir,
                    crease::testing::XvfbRun("1600x1200x24 -fbdir " + (dir / "fb").string()) +
                        "sh run.sh",
                    &err),
              0)
        << err;
    const std::string full = ReadTextFile(dir / "full.txt");
    EXPECT_NE(full.find("Position: 0,0"), std::string::npos) << full;
    EXPECT_NE(full.find("Geometry: 1600x1200"), std::string::npos) << full;
    const ShownScreen shown = ReadXwd(dir / "full.xwd");
    ASSERT_EQ(shown.width, 1600);
    ASSERT_EQ(shown.height, 1200);
    // Every quarter of the display shows the game (a frame cut to the old
    // window left three of them black).
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx)
            EXPECT_LT(BlackShare(shown, qx * 800, qy * 600, qx * 800 + 800, qy * 600 + 600), 0.01)
                << "quarter " << qx << "," << qy;

    const std::string back = ReadTextFile(dir / "back.txt");
    EXPECT_NE(back.find("Geometry: 700x500"), std::string::npos) << back;
    const size_t at = back.find("Position: ");
    ASSERT_NE(at, std::string::npos) << back;
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(back.c_str() + at, "Position: %d,%d", &x, &y), 2) << back;
    const ShownScreen windowed = ReadXwd(dir / "back.xwd");
    ASSERT_EQ(windowed.width, 1600);
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    ASSERT_LE(x + 700, 1600);
    ASSERT_LE(y + 500, 1200);
    EXPECT_LT(BlackShare(windowed, x, y, x + 700, y + 500), 0.01) << "the window is drawn whole";
    EXPECT_GT(BlackShare(windowed, 0, 0, 1600, 1200), 0.5) << "and the display around it is not";
    const auto saved = nlohmann::json::parse(ReadTextFile(dir / "data/window.json"));
    EXPECT_EQ(saved["width"], 700);
    EXPECT_EQ(saved["height"], 500);
}

// The answer lines of level 2 (a bright picture) are drawn in pure blue; with
// high contrast the same pixels are pure black.
TEST(DesktopContrast, HighContrastDrawsTheHintLinesInBlack) {
    const fs::path dir = WorkDir();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    std::string err;
    // Each run has its own data folder, because --high-contrast is stored and would otherwise
    // carry over to a normal run.
    for (const char* run : {"normal", "contrast"}) {
        const std::string flag = std::string(run) == "contrast" ? " --high-contrast" : "";
        ASSERT_EQ(Shell(dir,
                        crease + " --headless --level 2 --frames 60 --screenshot " + run +
                            ".png --data-dir data-" + run + flag,
                        &err),
                  0)
            << err;
    }
    const engine::Image normal = LoadPng(dir / "normal.png");
    const engine::Image contrast = LoadPng(dir / "contrast.png");
    // The loop below uses the size of the normal picture to read pixels from both, so the two have
    // to match.
    ASSERT_EQ(normal.width, contrast.width);
    // The tolerance allows about 5 steps of 255: 5/255 is 0.0196 and passes, 6/255 is 0.0235 and
    // does not.
    auto isBlue = [](engine::Color c) { return c.r < 0.02f && c.g < 0.02f && c.b > 0.98f; };
    auto isBlack = [](engine::Color c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; };
    int blue = 0, nowBlack = 0, blueLeft = 0;
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            // Counted before the skip below, so that blue anywhere in the contrast picture is
            // noticed, including where the normal one has none.
            if (isBlue(contrast.GetPixel(x, y))) ++blueLeft;
            if (!isBlue(normal.GetPixel(x, y))) continue;
            ++blue;
            if (isBlack(contrast.GetPixel(x, y))) ++nowBlack;
        }
    // Without this lower bound the next check would also hold for pictures with no blue at all, as
    // 0 equals 0.
    EXPECT_GT(blue, 500) << "the hint lines are shown in blue normally";
    EXPECT_EQ(nowBlack, blue);
    EXPECT_EQ(blueLeft, 0);
}

TEST(DesktopWindow, TheWindowCarriesTheLaunchersClassAndIcon) {
    if (!Have("xvfb-run") || !Have("xdotool") || !Have("xprop"))
        GTEST_SKIP() << "scripts/setup installs xvfb, xdotool and x11-utils";
    const fs::path dir = WorkDir();
    const std::string crease = Quote(std::string(CREASE_TEST_BINARY_DIR) + "/crease");
    // The game runs until the window has been asked about, then is ended
    // (SIGTERM ends it cleanly); xdotool waits for the window to be mapped,
    // for a minute at most, so a game that never opens one fails the test
    // instead of holding it until the suite's timeout.
    const std::string inside =
        crease + " --data-dir data --frames 100000 & pid=$!; " +
        "id=$(timeout 60 xdotool search --sync --onlyvisible --pid $pid | head -1); " +
        "xprop -id \"$id\" WM_CLASS _NET_WM_ICON | head -c 300; kill $pid; wait $pid";
    std::string out;
    ASSERT_EQ(Shell(dir, crease::testing::XvfbRun("1280x1024x24") + "sh -c " + Quote(inside), &out),
              0)
        << out;
    const std::string entry =
        ReadTextFile(std::string(CREASE_TEST_BINARY_DIR) + "/data/org.crease.Crease.desktop");
    EXPECT_NE(entry.find("\nStartupWMClass=org.crease.Crease\n"), std::string::npos) << entry;
    EXPECT_NE(out.find("WM_CLASS(STRING) = \"org.crease.Crease\", \"org.crease.Crease\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Icon (128 x 128)"), std::string::npos) << out;
}

}  // namespace

namespace {

// SIGTERM ends the game within a second wherever it is, even before its
// first frame: a player's shutdown is never held up by a file or a start.
TEST(DesktopBinary, SigtermEndsTheGameWithinASecondEvenDuringItsStart) {
    const fs::path data = crease::testing::FreshWorkDir("crease-sigterm") / "data";
    const std::string binary = std::string(CREASE_TEST_BINARY_DIR) + "/crease";
    for (int delayMs : {0, 30, 150}) {
        SCOPED_TRACE("SIGTERM after " + std::to_string(delayMs) + " ms");
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string dataArg = data.string();
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dataArg.c_str(),
                  "--level", "12", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after SIGTERM";
        }
        // A second for a start that makes no progress; a run already in its
        // frame loop ends there and saves, which takes longer under the
        // sanitizers.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(3));
        // Before its handler is in place the signal itself ends the process.
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
        } else {
            EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 128 + SIGTERM)
                << WEXITSTATUS(status);
        }
    }
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Under a small address space the threads of the start (the music, the
// picture bands) cannot be had: the game does their work itself, or ends
// with a line, and never aborts.
TEST(DesktopBinary, ASmallAddressSpaceNeverAbortsTheGame) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory does not fit the limit";
    const fs::path dir = crease::testing::FreshWorkDir("crease-small-memory");
    for (const char* limit : {"330000", "300000"}) {
        SCOPED_TRACE(std::string("ulimit -v ") + limit);
        const crease::testing::CreaseRun run = crease::testing::RunCrease(
            dir, "--headless --frames 60 --level 12 --set PlayTutorial=1",
            std::string("ulimit -v ") + limit + "; ");
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.err;
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    }
}

}  // namespace
