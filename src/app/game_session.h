// One running game: a back end, the machine services, the world with the
// game's scenes (the first one loaded) and the frame loop. The crease binary
// runs one; scenario tests start a headless one and drive it with a script.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_loop.h"
#include "app/scenes.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "platform/backends.h"
#include "services/desktop_services.h"

namespace app {

struct SessionOptions {
    bool headless = true;
    int width = 0;  // 0: the back end's default size
    int height = 0;
    bool fullscreen = false;
    std::string dataDir;  // empty: the platform's default
    // The game's own choices (see app::Options).
    std::string assetsDir;
    std::string fontsDir;  // empty: the system's font folder
    int level = 0;
    bool tapMode = false;
    std::string picturePath;  // a puzzle made from this picture is played at once
    std::string difficulty = "easy";
    bool daily = false;
    std::string date;  // empty: today
    std::vector<std::pair<std::string, int>> storedKeys;
    int language = -1;
    std::string ads;
    bool noAnalytics = false;
    bool reduceMotion = false;  // store the choice on (DesktopSettings)
    bool highContrast = false;
    // A window opens where the last one closed (window.json in the config
    // directory) unless a size is given, and its place is written at the end.
    bool rememberWindow = true;
    // Tests: opens the sound device in place of SDL's (ServicesOptions).
    platform::AudioDeviceOpener openAudio = nullptr;
};

class GameSession {
  public:
    // Content: a missing or invalid asset (level pack, pictures, phrase table,
    // settings, fonts).
    enum class Failure { None, NoDisplay, NoOffscreen, Content };

    // nullptr on failure, with what failed and why.
    static std::unique_ptr<GameSession> Start(const SessionOptions& options, Failure* failure,
                                              std::string* error);
    ~GameSession();

    engine::World& world() { return *world_; }
    engine::SceneManager& scenes() { return *scenes_; }
    engine::Backend& backend() { return *backend_; }
    const platform::BackendInfo& info() const { return info_; }
    platform::Services& services() { return *services_; }

    // Runs the frame loop (timing follows the back end: measured and paced in
    // a window, fixed when headless). Returns the loop's exit code.
    int Run(LoopOptions options);

  private:
    GameSession() = default;

    bool PrepareGame(const SessionOptions& options, std::string* error);

    void SaveWindowPlace() const;

    std::future<void> sounds_;  // the shared game sounds, made in the background at start
    // Declared in the order of construction; destroyed in reverse.
    double fontCheckMs_ = 0;  // how long finding and trying the fonts took
    std::string configDir_;  // empty: the window's place is not remembered
    platform::BackendInfo info_;
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<services::DesktopServices> desktop_;
    std::unique_ptr<engine::KeyValueStore> store_;
    SceneConfig config_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<GameLoop> loop_;  // while Run runs
};

}  // namespace app
