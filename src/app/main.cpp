// crease: starts the back end, the machine services and the game scene, and
// runs the frame loop.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/cli.h"
#include "app/game_loop.h"
#include "app/game_session.h"
#include "app/input_script.h"
#include "app/tools/phrase_card.h"
#include "engine/file_access.h"
#include "engine/log.h"
#include "platform/backends.h"

namespace {

// One run's log beside the saves; the previous run's is replaced.
void StartLogFile(const std::string& dataDir) {
    const std::string path = dataDir + "/crease.log";
    std::error_code ec;
    // The error_code form does not throw, so a first run with no old log, or a file that cannot be
    // removed, does not stop the start.
    std::filesystem::remove(path, ec);
    engine::Log::SetFile(path);
}

// Writes `text` to stdout; exit code 1 with a line on stderr when it did not
// all arrive (a full disk, a closed pipe).
int PrintAll(const std::string& text, const char* what) {
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    // stdout is buffered, so fputs can succeed although the text never reaches its target; the
    // flush brings such an error out while it can still change the exit code.
    if (written && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "crease: cannot write %s: %s\n", what, std::strerror(errno));
    return 1;
}

constexpr const char* kOutOfMemoryLine = "crease: out of memory; the game cannot go on\n";

// Memory that runs out on a worker (a picture made ahead, the music) ends the
// run as it does on this thread: one line and exit code 1, not an abort.
// Anything else that escapes a thread still aborts as before.
std::terminate_handler g_defaultTerminate = nullptr;
[[noreturn]] void EndOnOutOfMemory() {
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            std::fputs(kOutOfMemoryLine, stderr);
            std::fflush(stderr);
            std::_Exit(1);
        } catch (...) {
        }
    }
    if (g_defaultTerminate) g_defaultTerminate();
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    g_defaultTerminate = std::set_terminate(EndOnOutOfMemory);
    engine::Log::SetMainThread();  // other threads' lines join the kept log between frames
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crease: %s\nTry 'crease --help' for the options.\n",
                     parsed.error.c_str());
        return app::kUsageExitCode;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        const platform::Directories dirs = platform::DescribeDirectories(options.dataDir);
        return PrintAll(app::HelpText({dirs.data, dirs.config, dirs.cache}), "the help");
    }
    if (options.version) return PrintAll(app::VersionText() + "\n", "the version");

    std::optional<app::InputScript> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = app::InputScript::Load(options.scriptPath, &error);
        if (!script) {
            std::fprintf(stderr, "crease: %s\n", error.c_str());
            return app::kUsageExitCode;
        }
    }

    if (!options.phraseCardPath.empty()) return app::RunPhraseCard(options);

    // Memory that cannot be had, even after the threads have fallen back to
    // working on this one, ends the run with one line, never an abort.
    try {
        app::InstallStopSignals();
        engine::KeepNewFilesPrivate();  // saves, log, analytics: the player's alone
        StartLogFile(platform::ResolveDataDirectory(options.dataDir));
        app::GameSession::Failure failure = app::GameSession::Failure::None;
        std::string error;
        app::SessionOptions so;
        so.headless = options.headless;
        so.width = options.width;
        so.height = options.height;
        so.fullscreen = options.fullscreen;
        so.dataDir = options.dataDir;
        so.assetsDir = options.assetsDir;
        so.fontsDir = options.fontsDir;
        so.level = options.level;
        so.tapMode = options.mode == "tap";
        so.picturePath = options.picturePath;
        so.difficulty = options.difficulty;
        so.daily = options.daily;
        so.date = options.date;
        so.storedKeys = options.storedKeys;
        so.language = options.language;
        so.ads = options.ads;
        so.noAnalytics = options.noAnalytics;
        so.reduceMotion = options.reduceMotion;
        so.highContrast = options.highContrast;
        auto session = app::GameSession::Start(so, &failure, &error);
        if (!session) {
            if (failure == app::GameSession::Failure::Content) {
                std::string line;
                std::istringstream lines(error);
                while (std::getline(lines, line)) std::fprintf(stderr, "crease: %s\n", line.c_str());
            } else if (failure == app::GameSession::Failure::NoDisplay)
                std::fprintf(
                    stderr,
                    "crease: no display available (%s); run with --headless for an offscreen run\n",
                    error.c_str());
            else
                std::fprintf(stderr, "crease: cannot start the offscreen renderer: %s\n",
                             error.c_str());
            return 1;
        }

        app::LoopOptions loop;
        loop.fixedDt = options.fixedDt;
        loop.frames = options.frames;
        loop.script = script ? &*script : nullptr;
        loop.dumpStatePath = options.dumpStatePath;
        loop.screenshotPath = options.screenshotPath;
        loop.presentChanges = options.presentChanges;
        const int exitCode = session->Run(loop);

        engine::Log::SetFile("");
        session.reset();
        platform::Shutdown();
        return exitCode;
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemoryLine, stderr);
        return 1;
    }
}
