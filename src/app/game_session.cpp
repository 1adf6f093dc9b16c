#include "app/game_session.h"

#include "app/cli.h"
#include "app/scenes.h"
#include "engine/log.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options, Failure* failure,
                                                std::string* error) {
    std::unique_ptr<GameSession> s(new GameSession());
    std::string why;
    if (options.headless) {
        platform::HeadlessOptions ho;
        if (options.width > 0 && options.height > 0) ho = {options.width, options.height};
        s->backend_ = platform::CreateHeadlessBackend(ho, &s->info_, &why);
    } else {
        s->backend_ = platform::CreateWindowBackend(
            {options.width, options.height, options.fullscreen, "Crease"}, &s->info_, &why);
    }
    if (!s->backend_) {
        if (failure) *failure = options.headless ? Failure::NoOffscreen : Failure::NoDisplay;
        if (error) *error = why;
        return nullptr;
    }
    s->services_ = platform::CreateServices({options.dataDir, options.headless});
    engine::Log::Info(VersionText() + ", renderer " + s->info_.renderer);

    s->world_ = std::make_unique<engine::World>();
    s->world_->screen = s->backend_->ScreenSize();  // cameras of the first scene see the real size
    s->scenes_ = std::make_unique<engine::SceneManager>(*s->world_);
    RegisterScenes(*s->scenes_);
    s->scenes_->LoadScene(0);
    if (failure) *failure = Failure::None;
    return s;
}

GameSession::~GameSession() {
    scenes_.reset();
    world_.reset();
    services_.reset();
    backend_.reset();
}

int GameSession::Run(LoopOptions options) {
    options.realTime = info_.realTime;
    options.vsync = info_.vsync;
    GameLoop loop(*world_, scenes_.get(), *backend_, std::move(options));
    return loop.Run();
}

}  // namespace app
