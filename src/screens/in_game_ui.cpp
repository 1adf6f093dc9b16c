#include "screens/in_game_ui.h"

#include "engine/log.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "save/data_player.h"
#include "services/zk_bridge.h"

namespace crease {

void InGameUI::WatchAds() {
    Game* game = Game::Instance();
    if (!game) return;
    const std::string event = "game_hint_" + game->CurrentMapToString();
    engine::Log::Info(event);
    LogGameEvent(event);
    if (save::DataPlayer::IsWatchedAdsMap(game->currentMap)) {
        HintActions();
        engine::Log::Info("Ko Can Xem");
        return;
    }
    // Paid by a rewarded video; nothing happens when none can be shown.
    if (services::ZKBridge* bridge = services::ZKBridge::instance)
        bridge->ShowRewarded(services::MakeCallback([] {
                                 if (Game* g = Game::Instance())
                                     if (auto* hud = g->InGameUI.get()) hud->HintActions();
                             }),
                             std::nullopt);
    engine::Log::Info("Xem quang cao");
}

void InGameUI::HintActions() {
    Game* game = Game::Instance();
    if (!game) return;
    game->ShowHint();
    save::DataPlayer::WatchedAdsMap(game->currentMap);
    game->PlayFXButton();
    game->PlayFXHint();
}

}  // namespace crease
