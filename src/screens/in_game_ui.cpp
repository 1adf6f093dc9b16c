#include "screens/in_game_ui.h"

#include "engine/log.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "save/data_player.h"

namespace crease {

void InGameUI::WatchAds() {
    Game* game = Game::Instance();
    if (!game) return;
    const std::string event = "game_hint_" + game->CurrentMapToString();
    engine::Log::Info(event);
    LogGameEvent(event);
    if (save::DataPlayer::IsWatchedAdsMap(game->currentMap)) {
        game->ShowHint();
        save::DataPlayer::WatchedAdsMap(game->currentMap);
        game->PlayFXButton();
        game->PlayFXHint();
        engine::Log::Info("Ko Can Xem");
    }
}

}  // namespace crease
