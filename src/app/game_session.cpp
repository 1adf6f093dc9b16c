#include "app/game_session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/cli.h"
#include "app/font_check.h"
#include "app/game_dump.h"
#include "app/layouts/screen_shape.h"
#include "app/scenes.h"
#include "app/start_stages.h"
#include "app/window_memory.h"
#include "content/asset_paths.h"
#include "content/daily_puzzle.h"
#include "content/level_library.h"
#include "content/level_pack.h"
#include "content/sound_synth.h"
#include "content/staged_pictures.h"
#include "engine/audio.h"
#include "engine/late_files.h"
#include "engine/log.h"
#include "engine/motion.h"
#include "engine/services.h"
#include "engine/ui/font_catalogue.h"
#include "localisation/phrase_table.h"
#include "save/data_player.h"
#include "save/desktop_settings.h"
#include "save/progress_store.h"
#include "services/settings.h"
#include "services/worker_threads.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options, Failure* failure,
                                                std::string* error) {
    std::unique_ptr<GameSession> s(new GameSession());
    // The sounds take tens of milliseconds to make: make them while the back
    // end starts and the content loads. The scene waits for them if needed.
    try {
        s->sounds_ = std::async(std::launch::async, [] { crease::content::SharedGameSounds(); });
    } catch (const std::system_error&) {
        crease::content::SharedGameSounds();  // no thread to be had: made now
    }
    std::string why;
    if (options.headless) {
        platform::HeadlessOptions ho;
        if (options.width > 0 && options.height > 0) ho = {options.width, options.height};
        s->backend_ = platform::CreateHeadlessBackend(ho, &s->info_, &why);
    } else {
        platform::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.fullscreen = options.fullscreen;
        if (const std::string assets = crease::content::FindAssetDirectory(options.assetsDir);
            !assets.empty())
            wo.iconPath = assets + "/icon.svg";
        if (options.rememberWindow) {
            s->configDir_ = platform::DescribeDirectories(options.dataDir).config;
            // A size on the command line wins over the remembered place.
            const auto remembered = LoadWindowGeometry(s->configDir_);
            if (remembered && (options.width <= 0 || options.height <= 0)) {
                wo.width = remembered->width;
                wo.height = remembered->height;
                wo.hasPosition = true;
                wo.x = remembered->x;
                wo.y = remembered->y;
                wo.fullscreen = wo.fullscreen || remembered->fullscreen;
            }
        }
        s->backend_ = platform::CreateWindowBackend(wo, &s->info_, &why);
    }
    StartStageDone(options.headless ? "offscreen surface" : "window");
    if (!s->backend_) {
        if (failure) *failure = options.headless ? Failure::NoOffscreen : Failure::NoDisplay;
        if (error) *error = why;
        return nullptr;
    }
    // After the back end: a sound device opening in the background needs
    // SDL's events set up on this thread first.
    s->services_ = platform::CreateServices({.dataDir = options.dataDir,
                                             .quietAudio = options.headless,
                                             .openAudio = options.openAudio});
    StartStageDone("services");
    engine::Log::Info(VersionText() + ", renderer " + s->info_.renderer);
    if (!s->PrepareGame(options, error)) {
        if (failure) *failure = Failure::Content;
        return nullptr;
    }

    s->world_ = std::make_unique<engine::World>();
    s->world_->screen = s->backend_->ScreenSize();  // cameras of the first scene see the real size
    const engine::Screen screen = s->world_->screen;
    s->config_.pictureWidth = crease::PictureWidthFor(
        screen.width, screen.height, s->config_.sheetHalfWidth, s->config_.sheetHalfHeight);
    s->scenes_ = std::make_unique<engine::SceneManager>(*s->world_);
    s->scenes_->SetFinishLoadsOnFixedFrames(!s->info_.realTime);
    s->scenes_->SetFramesReplayed(!s->info_.realTime);  // Run says whether a script drives them
    services::SetWorkersAwaited(!s->info_.realTime);
    RegisterScenes(*s->scenes_, s->config_);
    RegisterGameDumpSections();
    RegisterMenusDumpSection();
    RegisterFocusDumpSection();
    RegisterLayoutDumpSection();
    // A level chosen on the command line, a puzzle to make from a picture or
    // the daily puzzle skips the loading scene and the menus.
    const bool atOnce =
        s->config_.startLevel > 0 || !s->config_.picturePath.empty() || s->config_.daily;
    s->scenes_->LoadScene(atOnce ? 1 : 0);
    StartStageDone("first scene built");
    if (failure) *failure = Failure::None;
    return s;
}

bool GameSession::PrepareGame(const SessionOptions& options, std::string* error) {
    const std::string dataDir = services_->platform().DataDirectory();
    const std::string assetDir = crease::content::FindAssetDirectory(options.assetsDir);
    if (assetDir.empty()) {
        *error = "cannot find the game's assets (a folder holding levels.json)";
        if (!options.assetsDir.empty()) *error += " in " + options.assetsDir;
        return false;
    }
    engine::Log::Info("assets from " + assetDir);
    // An invalid level pack or phrase table stops the game before anything starts.
    auto join = [](const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += (all.empty() ? "" : "\n") + l;
        return all;
    };
    const auto pack =
        crease::content::LoadLevelPack(assetDir + "/levels.json", crease::content::kLevelCount);
    if (!pack.ok()) {
        *error = join(pack.errors);
        return false;
    }
    config_.sheetHalfWidth = pack.pack->sheet.W;
    config_.sheetHalfHeight = pack.pack->sheet.H;
    // Every picture is made only when its level is played: check now that each is there
    // (one still on its way to the browser is checked when it is read).
    for (const crease::content::LevelEntry& level : pack.pack->levels) {
        if (level.svg.empty()) continue;
        for (int width : crease::content::kStagedPictureWidths) {
            const std::string picture =
                assetDir + "/pictures/" + crease::content::StagedLayerFile(level, width);
            if (!engine::FileArrived(picture)) continue;
            if (const char* problem = crease::content::PictureFileProblem(picture)) {
                *error = engine::QuotedExcerpt(picture, 200) + ": level " +
                         std::to_string(level.level) + ": picture " + problem;
                return false;
            }
        }
    }
    StartStageDone("level pack and picture files");
    auto phrases = crease::LoadPhraseTable(assetDir + "/phrases.json");
    if (!phrases.ok()) {
        *error = join(phrases.errors);
        return false;
    }
    auto settings = services::LoadServiceSettings(assetDir + "/settings.json", error);
    if (!settings) return false;
    StartStageDone("texts and settings");
    // Labels would come out blank with a font missing: find and try every one before the first
    // frame.
    const auto fontsStart = std::chrono::steady_clock::now();
    const FontSetup fonts = SetUpFonts(services_->text(), options.fontsDir);
    const double fontsMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fontsStart)
            .count();
    if (!fonts.fatal.empty()) {
        *error = join(fonts.fatal);
        return false;
    }
    StartStageDone("fonts found and checked");
    for (const std::string& note : fonts.notes) engine::Log::Warning("fonts: " + note);
    for (const engine::ui::CataloguedFont& entry : engine::ui::kFontCatalogue) {
        if (!engine::ui::FontAvailable(entry.role)) continue;
        const engine::FontFace face = engine::ui::CataloguedFace(entry.role);
        engine::Log::Info(std::string("font ") + entry.name + ": " + face.path + " face " +
                          std::to_string(face.faceIndex));
    }
    engine::Log::Info("fonts from " + (options.fontsDir.empty()
                                           ? std::string("the system (fontconfig)")
                                           : options.fontsDir));
    fontCheckMs_ = fontsMs;
    if (!options.ads.empty())
        settings->ads = options.ads == "none" ? services::AdsMode::None : services::AdsMode::House;
    if (options.noAnalytics) settings->analytics = false;
    desktop_ = std::make_unique<services::DesktopServices>(*settings, dataDir);

    store_ = save::OpenProgressStore(dataDir);
    engine::SetPlayerPrefs(store_.get());
    const engine::KeyValueBatch batch(*store_);  // the command line's values, saved together
    for (const auto& [key, value] : options.storedKeys) store_->SetInt(key, value);
    if (options.language >= 0) {
        store_->SetInt("Language", options.language);
        store_->SetInt("IsRunOnceTIme", 1);  // the chosen language is not replaced by the system's
    }
    StartStageDone("saved progress");
    if (options.reduceMotion) save::DesktopSettings::SetReduceMotion(true);
    if (options.highContrast) save::DesktopSettings::SetHighContrast(true);
    save::DesktopSettings::Apply();

    config_.dataDir = dataDir;
    config_.assetDir = assetDir;
    config_.startLevel = options.level;
    config_.picturePath = options.picturePath;
    config_.difficulty = options.difficulty;
    config_.daily = options.daily;
    if (config_.daily && !save::DataPlayer::IsCompletedMap(crease::content::kDailyOpensAfterLevel)) {
        engine::Log::Info("The daily puzzle opens once level 10 is completed.");
        config_.daily = false;
    }
    config_.day = options.date.empty() ? crease::content::Today()
                                       : crease::content::DayNumberOf(options.date).value_or(0);
    config_.mode = options.tapMode ? crease::Control_Type::Tap : crease::Control_Type::Slice;
    config_.services = *settings;
    config_.phrases = std::make_shared<crease::TranslateFinal>(std::move(phrases.table));
    return true;
}

GameSession::~GameSession() {
    if (sounds_.valid()) sounds_.wait();
    // The engine-wide choices go back to their defaults for whatever runs next.
    engine::SetReduceMotion(false);
    engine::Audio::SetPauseInBackground(true);
    scenes_.reset();
    world_.reset();
    engine::SetPlayerPrefs(nullptr);
    store_.reset();
    desktop_.reset();
    services_.reset();
    backend_.reset();
}

int GameSession::Run(LoopOptions options) {
    options.realTime = info_.realTime;
    options.vsync = info_.vsync;
    options.hostPaced = info_.hostPaced;
    options.services = services_.get();
    options.startFigures.push_back("fonts checked in " + std::to_string(fontCheckMs_) + " ms");
    // Only a person watching a window gets frames skipped; a script or a
    // fixed clock replays the same frames wherever it runs.
    options.drawOnlyChanges = info_.realTime && !options.fixedDt && !options.script;
    options.rasteriseEveryFrame =
        options.rasteriseEveryFrame || std::getenv("CREASE_RASTERISE_EVERY_FRAME") != nullptr;
    options.presentChanges = options.presentChanges && info_.realTime && !options.drawOnlyChanges;
    if (options.presentChanges) options.drawOnlyChanges = true;
    if (options.fixedDt || options.script) scenes_->SetFramesReplayed(true);
    if (options.fixedDt) {
        scenes_->SetFinishLoadsOnFixedFrames(true);
        services::SetWorkersAwaited(true);
    }
    // On the heap: in the browser the frames run after this call has been left.
    loop_ = std::make_unique<GameLoop>(*world_, scenes_.get(), *backend_, std::move(options));
    const int code = loop_->Run();
    loop_.reset();
    SaveWindowPlace();
    return code;
}

void GameSession::SaveWindowPlace() const {
    platform::WindowGeometry geometry;
    if (configDir_.empty() || !platform::GeometryOf(*backend_, &geometry)) return;
    std::string why;
    if (!SaveWindowGeometry(configDir_, geometry, &why))
        engine::Log::Warning("cannot write " + configDir_ + "/" + kWindowFileName +
                             (why.empty() ? std::string() : " (" + why + ")"));
}

}  // namespace app
