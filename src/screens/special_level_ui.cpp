/*
 * Offers the special level that follows the one just finished, and leads on to it or past it.
 * While the offer is open currentMap stays on the finished level, so the one on offer is
 * currentMap + 1. Playing either starts it at once or first asks for a rewarded video, whose
 * callback records the payment and then checks that the offer still stands. Declining skips the
 * level and loads the one after it, or returns to the level select when the pack has ended.
 */
#include "screens/special_level_ui.h"

#include <algorithm>

#include "engine/log.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/data_player.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/ui_text.h"
#include "services/zk_bridge.h"

namespace crease {

using save::DataPlayer;

namespace {
constexpr int kRowTitle = 8;
constexpr int kRowPlay = 11;
constexpr int kRowNoThanks = 12;
constexpr float kSlideDistance = 2000.0f;
constexpr float kHideDelay = 0.3f;

// The definition of the level after the current one: levels count from 1, so currentMap itself is
// the index. Null when the pack has no such level.
ImageProperties* NextDefinition(const Game& game) {
    const int n = game.currentMap;
    if (n < 0 || n >= static_cast<int>(game.images.size())) return nullptr;
    return game.images[static_cast<size_t>(n)].get();
}
}  // namespace

void SpecialLevelUI::Show() {
    GameUI::Show();
    SetUiText(textOfSpecialLevel.get(), Type_Of_Text::ui, kRowTitle);
    SetUiText(textOfPlay.get(), Type_Of_Text::ui, kRowPlay);
    SetUiText(textOfNoThanks.get(), Type_Of_Text::ui, kRowNoThanks);
    if (Game* game = Game::Instance())
        if (ImageProperties* special = NextDefinition(*game)) {
            // The pictures are prepared before OfferPicture is read below.
            special->PreparePictures();
            if (auto* picture = specialImageMap.get())
                picture->sprite = special->OfferPicture;
        }
    Slide(tweenPosition.get(), {0, kSlideDistance, 0}, {0, 0, 0});
}

void SpecialLevelUI::ClickPlay() {
    Game* game = Game::Instance();
    if (!game) return;
    // The level on offer is fixed now: the reward comes later, when the
    // current level may be another one.
    const int offered = game->currentMap + 1;
    if (!IsLevelInPack(*game, offered)) return;
    const ImageProperties* special = NextDefinition(*game);
    // A level that is not special, or whose video was watched earlier, skips this branch and
    // starts at once.
    if (special && special->isSpecialLevel && !DataPlayer::IsWatchAdsSpecialLevel(offered)) {
        if (services::ZKBridge* bridge = services::ZKBridge::instance) {
            // The callback holds a Ref and looks it up when it runs, as the video may end after
            // this screen is gone.
            Ref<SpecialLevelUI> self(this);
            (void)bridge->ShowRewarded(services::MakeCallback([self, offered] {
                                           if (SpecialLevelUI* offer = self.get())
                                               offer->VideoWatched(offered);
                                       }),
                                       std::nullopt);
        }
        engine::Log::Info("XemQuangCaoVaLoadGame");
        return;
    }
    StartLevel(offered);
    engine::Log::Info("LoadGameLuon");
}

void SpecialLevelUI::VideoWatched(int offered) {
    Game* game = Game::Instance();
    if (!game || !IsLevelInPack(*game, offered)) return;
    {
        // Both marks are made inside one batch, and the block closes it before the level is
        // started.
        const DataPlayer::Batch batch;
        DataPlayer::WatchAdsSpecialLevel(offered);
        DataPlayer::ShowedSpecialLevel(offered);
    }
    // Paid for even if the offer has gone meanwhile: the level select then
    // opens it without another video.
    const bool stillOffered =
        Panel && Panel->activeInHierarchy() && game->currentMap + 1 == offered;
    if (!stillOffered) {
        engine::Log::Info("special level " + std::to_string(offered) + " paid, offer closed");
        return;
    }
    StartLevel(offered);
}

// The smaller of the two counts is the limit: with 100 levels counted but 80 images loaded, level
// 81 is refused.
bool SpecialLevelUI::IsLevelInPack(const Game& game, int level) {
    const int last = std::min(DataPlayer::NumberOfMap(), static_cast<int>(game.images.size()));
    return level >= 1 && level <= last;
}

// The offer's panel goes at once, while the level-complete screen slides out by its own Hide.
// currentMap is set before LoadMap, which takes no level number.
void SpecialLevelUI::StartLevel(int level) {
    Game* game = Game::Instance();
    if (!game) return;
    GameUI::Hide();
    if (auto* complete = LevelComplete.get()) complete->Hide();
    game->currentMap = level;
    if (auto* hud = InGameUI.get()) hud->Show();
    game->LoadMap();
    game->PlayFXButton();
}

void SpecialLevelUI::ClickNoThanks() {
    Slide(tweenPosition.get(), {0, 0, 0}, {0, -kSlideDistance, 0});
    Invoke("Hide", kHideDelay);
    // This reaches LevelComplete::Hide by name, which starts its own slide and a further delay, so
    // that screen leaves after the offer.
    if (auto* complete = LevelComplete.get()) complete->Invoke("Hide", kHideDelay);
    Game* game = Game::Instance();
    if (!game) return;
    // One step for the finished level and one for the skipped one: after level 4 with 5 on offer,
    // play goes on at 6. If 5 is the last level, 6 is past the end, so currentMap goes back to 5
    // and the level select opens.
    game->currentMap += 2;
    const int last = DataPlayer::NumberOfMap();
    if (game->currentMap > last) {
        game->currentMap = last;
        DataPlayer::SetCurrentPlayingMap(last);
        if (auto* hud = InGameUI.get()) hud->Hide();
        if (auto* select = SelectMapUI.get()) select->Open();
    } else {
        if (auto* hud = InGameUI.get()) hud->Show();
        game->LoadMap();
        game->PlayFXButton();
    }
}

bool SpecialLevelUI::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "ClickPlay") return ClickPlay(), true;
    if (name == "ClickNoThanks") return ClickNoThanks(), true;
    return GameUI::InvokeByName(name);  // "Hide": the base, the panel only
}

}  // namespace crease
