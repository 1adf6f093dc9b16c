// crease: starts the back end, the machine services and the game scene, and
// runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli.h"
#include "app/game_dump.h"
#include "app/game_loop.h"
#include "app/input_script.h"
#include "app/scenes.h"
#include "content/asset_paths.h"
#include "content/level_library.h"
#include "content/level_pack.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/world.h"
#include "localisation/phrase_table.h"
#include "platform/backends.h"
#include "save/progress_store.h"
#include "services/desktop_services.h"
#include "services/settings.h"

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
    const std::string dataDir = services->platform().DataDirectory();
    StartLogFile(dataDir);
    engine::Log::Info(std::string(app::VersionText()) + ", renderer " + info.renderer);

    const std::string assetDir = crease::content::FindAssetDirectory(options.assetsDir);
    if (assetDir.empty()) {
        std::fprintf(stderr,
                     "crease: cannot find the game's assets (a folder holding levels.json)%s%s\n",
                     options.assetsDir.empty() ? "" : " in ", options.assetsDir.c_str());
        return 1;
    }
    // An invalid level pack stops the game before anything starts.
    const auto pack = crease::content::LoadLevelPack(assetDir + "/levels.json", 0);
    if (!pack.ok()) {
        for (const std::string& e : pack.errors) std::fprintf(stderr, "crease: %s\n", e.c_str());
        return 1;
    }

    auto phrases = crease::LoadPhraseTable(assetDir + "/phrases.json");
    if (!phrases.ok()) {
        for (const std::string& e : phrases.errors) std::fprintf(stderr, "crease: %s\n", e.c_str());
        return 1;
    }

    std::string settingsError;
    auto settings = services::LoadServiceSettings(assetDir + "/settings.json", &settingsError);
    if (!settings) {
        std::fprintf(stderr, "crease: %s\n", settingsError.c_str());
        return 1;
    }
    if (!options.ads.empty())
        settings->ads = options.ads == "none" ? services::AdsMode::None : services::AdsMode::House;
    if (options.noAnalytics) settings->analytics = false;
    services::DesktopServices desktopServices(*settings, dataDir);

    std::unique_ptr<engine::KeyValueStore> store = save::OpenProgressStore(dataDir);
    engine::SetPlayerPrefs(store.get());
    for (const auto& [key, value] : options.storedKeys) store->SetInt(key, value);
    if (options.language >= 0) {
        store->SetInt("Language", options.language);
        store->SetInt("IsRunOnceTIme", 1);  // the chosen language is not replaced by the system's
    }

    int exitCode = 0;
    {
        engine::World world;
        world.screen = backend->ScreenSize();
        engine::SceneManager scenes(world);
        app::SceneConfig config;
        config.assetDir = assetDir;
        config.startLevel = options.level;
        config.mode =
            options.mode == "tap" ? crease::Control_Type::Tap : crease::Control_Type::Slice;
        config.pictureWidth = crease::content::PictureWidthForScreen(world.screen.width);
        config.services = *settings;
        config.phrases = std::make_shared<crease::TranslateFinal>(std::move(phrases.table));
        app::RegisterScenes(scenes, config);
        app::RegisterGameDumpSections();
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
    engine::SetPlayerPrefs(nullptr);
    engine::Log::SetFile("");
    return exitCode;
}
