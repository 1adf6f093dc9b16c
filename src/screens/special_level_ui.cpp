/*
 * Runs one offer from opening to answer, with answered_ as the latch that lets a single answer
 * through. Show clears the latch, fills in texts and picture and slides the panel in. ClickPlay
 * either starts the level at once or asks for a rewarded video, whose callback goes to
 * VideoWatched; both routes end in StartLevel. ClickNoThanks stores the refusal and moves on to
 * whatever the progression names next.
 */
#include "screens/special_level_ui.h"

#include "engine/log.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/ui_text.h"
#include "screens/video_notice.h"
#include "services/zk_bridge.h"

namespace crease {

namespace {
constexpr int kRowTitle = 8;
constexpr int kRowPlay = 11;
constexpr int kRowNoThanks = 12;
constexpr float kSlideDistance = 2000.0f;
constexpr float kHideDelay = 0.3f;

// The list counts from 0 while levels count from 1, so currentMap itself is the index of the
// following level: on level 5 this returns images[5], the picture of level 6. Past the last entry
// it returns null and Show leaves the picture alone.
ImageProperties* NextDefinition(const Game& game) {
    const int n = game.currentMap;
    if (n < 0 || n >= static_cast<int>(game.images.size())) return nullptr;
    return game.images[static_cast<size_t>(n)].get();
}
}  // namespace

void SpecialLevelUI::Show() {
    GameUI::Show();
    answered_ = false;
    SetUiText(textOfSpecialLevel.get(), Type_Of_Text::ui, kRowTitle);
    SetUiText(textOfPlay.get(), Type_Of_Text::ui, kRowPlay);
    SetUiText(textOfNoThanks.get(), Type_Of_Text::ui, kRowNoThanks);
    if (Game* game = Game::Instance()) {
        if (engine::GameObject* mark = playLook ? playLook->videoMark.get() : nullptr)
            mark->SetActive(game->progression().PlayOffer(game->currentMap).to.kind ==
                            Destination::Kind::Video);
        if (ImageProperties* special = NextDefinition(*game)) {
            // Must come before OfferPicture is read on the next line.
            special->PreparePictures();
            if (auto* picture = specialImageMap.get()) picture->sprite = special->OfferPicture;
        }
    }
    Slide(tweenPosition.get(), {0, kSlideDistance, 0}, {0, 0, 0});
}

void SpecialLevelUI::ClickPlay() {
    Game* game = Game::Instance();
    if (!game || answered_) return;
    // The level on offer is fixed now: the reward comes later, when the
    // current level may be another one.
    const Step step = game->progression().PlayOffer(game->currentMap);
    const int offered = step.to.level;
    if (step.to.kind == Destination::Kind::Video) {
        // The offer stays until the video's end: closed early, it asks again.
        services::ZKBridge* bridge = services::ZKBridge::instance;
        // The video may outlast this component, so the callback holds a Ref and does nothing once
        // that yields null.
        Ref<SpecialLevelUI> self(this);
        const bool shown =
            bridge && bridge->ShowRewarded(services::MakeCallback([self, offered] {
                                               if (SpecialLevelUI* offer = self.get())
                                                   offer->VideoWatched(offered);
                                           }),
                                           std::nullopt);
        // Also reached when there is no bridge at all. answered_ is still false here, so Play can
        // be pressed again.
        if (!shown) VideoNotice::Tell(kUiRowNoVideo);
        engine::Log::Info("XemQuangCaoVaLoadGame");
        return;
    }
    if (step.to.kind != Destination::Kind::Level) return;
    StartLevel(offered);
    engine::Log::Info("LoadGameLuon");
}

void SpecialLevelUI::VideoWatched(int offered) {
    Game* game = Game::Instance();
    if (!game) return;
    // Stored before the checks below, so that a return there cannot lose a reward already earned.
    Game::Store(game->progression().Reward(offered));
    // Paid for even if the offer has gone meanwhile: the level select then
    // opens it without another video.
    const bool stillOffered =
        Panel && Panel->activeInHierarchy() && !answered_ && game->currentMap + 1 == offered;
    if (!stillOffered) {
        engine::Log::Info("special level " + std::to_string(offered) + " paid, offer closed");
        return;
    }
    StartLevel(offered);
}

void SpecialLevelUI::StartLevel(int level) {
    Game* game = Game::Instance();
    if (!game) return;
    // Set first, so a video callback or a press that comes later finds the offer answered.
    answered_ = true;
    GameUI::Hide();
    if (auto* complete = LevelComplete.get()) complete->Hide();
    game->StartLevel(level);
    game->PlayFXButton();
}

void SpecialLevelUI::ClickNoThanks() {
    Game* game = Game::Instance();
    if (!game || answered_) return;
    answered_ = true;
    Slide(tweenPosition.get(), {0, 0, 0}, {0, -kSlideDistance, 0});
    // The delay leaves the panel visible for the first 0.3 seconds of its slide; the
    // level-complete screen goes at the same moment.
    Invoke("Hide", kHideDelay);
    if (auto* complete = LevelComplete.get()) complete->Invoke("Hide", kHideDelay);
    const Step step = game->progression().Decline(game->currentMap);
    // The refusal is stored before the next level starts or the level select opens.
    Game::Store(step.store);
    if (step.to.kind == Destination::Kind::Level) {
        game->StartLevel(step.to.level);
        game->PlayFXButton();
    } else {
        if (auto* hud = InGameUI.get()) hud->Hide();
        if (auto* select = SelectMapUI.get()) select->Open();
    }
}

bool SpecialLevelUI::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "ClickPlay") return ClickPlay(), true;
    if (name == "ClickNoThanks") return ClickNoThanks(), true;
    return GameUI::InvokeByName(name);  // "Hide": the base, the panel only
}

}  // namespace crease
