// crease: starts the back end, the machine services and the game scene, and
// runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli.h"
#include "app/game_loop.h"
#include "app/input_script.h"
#include "app/scenes.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/backends.h"

namespace {

// One run's log beside the saves; the previous run's is replaced.
void StartLogFile(const std::string& dataDir) {
    const std::string path = dataDir + "/crease.log";
    std::error_code ec;
    std::filesystem::remove(path, ec);
    engine::Log::SetFile(path);
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crease: %s\nTry 'crease --help' for the options.\n",
                     parsed.error.c_str());
        return app::kUsageExitCode;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(app::VersionText().c_str());
        return 0;
    }

    std::optional<app::InputScript> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = app::InputScript::Load(options.scriptPath, &error);
        if (!script) {
            std::fprintf(stderr, "crease: %s\n", error.c_str());
            return app::kUsageExitCode;
        }
    }

    app::InstallStopSignals();
    platform::BackendInfo info;
    std::string error;
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        platform::HeadlessOptions ho;
        if (options.width > 0) ho = {options.width, options.height};
        backend = platform::CreateHeadlessBackend(ho, &info, &error);
        if (!backend) {
            std::fprintf(stderr, "crease: cannot start the offscreen renderer: %s\n",
                         error.c_str());
            return 1;
        }
    } else {
        backend = platform::CreateWindowBackend(
            {options.width, options.height, options.fullscreen, "Crease"}, &info, &error);
        if (!backend) {
            std::fprintf(
                stderr,
                "crease: no display available (%s); run with --headless for an offscreen run\n",
                error.c_str());
            return 1;
        }
    }

    auto services = platform::CreateServices({options.dataDir, options.headless});
    StartLogFile(services->platform().DataDirectory());
    engine::Log::Info(std::string(app::VersionText()) + ", renderer " + info.renderer);

    int exitCode = 0;
    {
        engine::World world;
        world.screen = backend->ScreenSize();
        engine::SceneManager scenes(world);
        app::RegisterScenes(scenes);
        scenes.LoadScene(0);

        app::LoopOptions lo;
        lo.fixedDt = options.fixedDt;
        lo.frames = options.frames;
        lo.script = script ? &*script : nullptr;
        lo.dumpStatePath = options.dumpStatePath;
        lo.screenshotPath = options.screenshotPath;
        lo.realTime = info.realTime;
        lo.vsync = info.vsync;
        app::GameLoop loop(world, &scenes, *backend, lo);
        exitCode = loop.Run();
    }
    engine::Log::SetFile("");
    services.reset();
    backend.reset();
    platform::Shutdown();
    return exitCode;
}
