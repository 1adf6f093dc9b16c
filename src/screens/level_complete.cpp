#include "screens/level_complete.h"

#include "engine/world.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/data_player.h"
#include "screens/background_manager.h"
#include "screens/in_game_ui.h"
#include "screens/special_level_ui.h"
#include "screens/ui_text.h"
#include "services/zk_bridge.h"

namespace crease {

using save::DataPlayer;

namespace {
constexpr int kRowTitle = 9;
constexpr int kRowNext = 10;
constexpr float kRevealSeconds = 1.0f;
}  // namespace

void Slide(engine::TweenPosition* tween, engine::Vector3 from, engine::Vector3 to) {
    if (!tween) return;
    tween->from = from;
    tween->to = to;
    tween->PlayForward();  // sets the direction first, so the reset starts at `from`
    tween->ResetToBeginning();
    tween->PlayForward();
}

void LevelComplete::Show() {
    GameUI::Show();
    answered_ = false;
    SetUiText(textOfLevelComplete.get(), Type_Of_Text::ui, kRowTitle);
    SetUiText(textOfNext.get(), Type_Of_Text::ui, kRowNext);
    if (BackgroundManager* bg = BackgroundManager::instance) bg->SetBackGround(bg->Ingame);
    Slide(slideTween.get(), {0, kSlideDistance, 0}, {0, 0, 0});
    if (auto* image = blackImage.get()) {
        auto* reveal = image->gameObject().GetComponent<engine::TweenColor>();
        if (!reveal) reveal = image->gameObject().AddComponent<engine::TweenColor>();
        reveal->from = engine::Color::Black();
        reveal->to = engine::Color::White();
        reveal->duration = kRevealSeconds;
        reveal->PlayForward();
        reveal->ResetToBeginning();
        reveal->PlayForward();
    }
    Invoke("PlayPhaoHoa", kFireworksDelay);
    Game* game = Game::Instance();
    if (game) {
        const int n = game->currentMap;
        if (n >= 1 && n <= static_cast<int>(game->images.size()))
            if (const ImageProperties* def = game->images[static_cast<size_t>(n - 1)].get())
                if (auto* picture = blackImage_2DSprite.get())
                    picture->sprite = def->CompletedPicture;
    }
    if (auto* count = CompletedMapCount.get())
        count->text = DataPlayer::GetTextOfCompletedMapCount();
    if (game) game->PlayFXWin();
    if (services::ZKBridge* bridge = services::ZKBridge::instance)
        bridge->ShowInterstitial(std::nullopt);
}

void LevelComplete::Hide() {
    StartRoutine(OnHide());
}

void LevelComplete::SlideOut() {
    Slide(slideTween.get(), {0, 0, 0}, {0, -kSlideDistance, 0});
}

engine::Routine LevelComplete::OnHide() {
    SlideOut();
    co_await engine::WaitSeconds{kHideDelay};
    GameUI::Hide();
}

engine::Routine LevelComplete::HideUnderTheOffer() {
    // Once the offer has slid in over it, this screen would only show at its
    // sides (the wider title bar).
    co_await engine::WaitSeconds{kHideDelay};
    GameUI::Hide();
}

void LevelComplete::PlayPhaoHoa() {
    if (auto* fireworks = phaoHoa.get()) fireworks->Play();
}

bool LevelComplete::TakeAnswer() {
    if (answered_) return false;
    answered_ = true;
    return true;
}

void LevelComplete::ClickNext() {
    Game* game = Game::Instance();
    if (!game || !TakeAnswer()) return;
    const Step step = game->progression().Next(game->currentMap);
    Game::Store(step.store);
    switch (step.to.kind) {
        case Destination::Kind::Offer:
            // The offer answers from now on; it leaves this screen too.
            if (auto* offer = SpecialLevelUI.get()) offer->Show();
            StartRoutine(HideUnderTheOffer());
            game->PlayFXButton();
            return;
        case Destination::Kind::Level:
            game->StartLevel(step.to.level);
            StartRoutine(OnHide());
            game->PlayFXButton();
            return;
        default:
            GoToLevelSelect(*game);
            return;
    }
}

void LevelComplete::ClickClose() {
    Game* game = Game::Instance();
    if (!game || !TakeAnswer()) return;
    Game::Store(game->progression().Close(game->currentMap).store);
    GoToLevelSelect(*game);
}

void LevelComplete::GoToLevelSelect(Game& game) {
    SlideOut();
    if (auto* hud = InGameUI.get()) hud->Hide();
    if (auto* select = SelectMapUI.get()) select->Open();
    StartRoutine(OnHide());
    game.PlayFXButton();
}

bool LevelComplete::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "Hide") return Hide(), true;
    if (name == "ClickNext") return ClickNext(), true;
    if (name == "ClickClose") return ClickClose(), true;
    if (name == "PlayPhaoHoa") return PlayPhaoHoa(), true;
    return GameUI::InvokeByName(name);
}

}  // namespace crease
