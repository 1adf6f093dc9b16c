/*
 * Presents a won level and sends the player on. Show slides the screen in, starts the fade and the
 * fireworks, and resets the two flags that allow one answer and one share per opening. Next and
 * Close claim the answer through TakeAnswer, store what the game's progression returns, and then
 * go to an offer, a level or the level select. The panel goes off after a short wait, in OnHide or
 * HideUnderTheOffer, so that the movement can be seen first.
 */
#include "screens/level_complete.h"

#include "engine/log.h"
#include "engine/media.h"
#include "engine/world.h"
#include "localisation/phrase_table.h"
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

// A null tween is ignored, so callers can pass the pointer of an unset Ref.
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
    // In from y 2000 to 0; SlideOut carries on from 0 to -2000, so the screen leaves in the
    // direction it was moving.
    Slide(slideTween.get(), {0, kSlideDistance, 0}, {0, 0, 0});
    if (auto* image = blackImage.get()) {
        auto* reveal = image->gameObject().GetComponent<engine::TweenColor>();
        // Added at the first opening that finds none and reused later, so tweens do not pile up on
        // the picture.
        if (!reveal) reveal = image->gameObject().AddComponent<engine::TweenColor>();
        reveal->from = engine::Color::Black();
        reveal->to = engine::Color::White();
        reveal->duration = kRevealSeconds;
        reveal->PlayForward();
        reveal->ResetToBeginning();
        reveal->PlayForward();
    }
    // Asked for by name after 0.2 s; InvokeByName has the matching entry, so the two strings must
    // change together.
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
    // The share button needs a made puzzle that sharesLevel accepts; sharesLevel is tested before
    // it is called because it may be unset.
    ShowShareRow(game && game->sharesLevel && game->progression().IsMadePuzzle(game->currentMap) &&
                 game->sharesLevel(game->currentMap));
    if (game) game->PlayFXWin();
    if (services::ZKBridge* bridge = services::ZKBridge::instance)
        bridge->ShowInterstitial(std::nullopt);
}

void LevelComplete::ShowShareRow(bool shareable) {
    shared_ = false;
    if (auto* check = completedCheck.get()) check->gameObject().SetActive(!shareable);
    if (auto* count = CompletedMapCount.get()) count->gameObject().SetActive(!shareable);
    if (auto* button = btnShare.get()) button->gameObject().SetActive(shareable);
    if (auto* line = textOfShared.get()) line->gameObject().SetActive(false);
    if (auto* path = textOfSharedPath.get()) path->gameObject().SetActive(false);
    SetUiText(textOfShare.get(), Type_Of_Text::ui, kUiRowShare);
}

void LevelComplete::ClickShare() {
    Game* game = Game::Instance();
    if (!game || !game->shareMadePuzzle || shared_ || answered_) return;
    if (auto* button = btnShare.get(); !button || !button->gameObject().activeSelf()) return;
    // Set before the attempt, so a failed share also uses it up until ShowShareRow clears it at
    // the next opening.
    shared_ = true;  // one file per opening, however often it is pressed
    const Game::SharedFile file = game->shareMadePuzzle(game->currentMap);
    if (file.path.empty())
        engine::Log::Error("The puzzle could not be shared: " + file.error);
    else
        engine::Log::Info("shared puzzle saved to " + file.path);
    if (auto* button = btnShare.get()) button->gameObject().SetActive(false);
    if (auto* line = textOfShared.get()) {
        line->gameObject().SetActive(true);
        SetUiText(line, Type_Of_Text::ui, file.path.empty() ? kUiRowShareFailed : kUiRowSharedTo);
    }
    if (auto* path = textOfSharedPath.get()) {
        path->gameObject().SetActive(!file.path.empty());
        path->text = file.path;
        // A path is the file system's text, not the language's: the
        // language's face draws it when it can (a folder named in Japanese),
        // else the Latin one.
        if (LanguageController* lang = LanguageController::instance) {
            engine::TextRasterizer* text = engine::Media::Text();
            // Without a rasterizer to ask, the language's font is taken.
            path->font = !text || text->CanRender(lang->GetFont(), file.path) ? lang->GetFont() : lang->EnglishFont;
        }
    }
    game->PlayFXButton();
}

// Only starts the exit: the panel stays active for another 0.3 s while it slides out.
void LevelComplete::Hide() {
    StartRoutine(OnHide());
}

void LevelComplete::SlideOut() {
    Slide(slideTween.get(), {0, 0, 0}, {0, -kSlideDistance, 0});
}

engine::Routine LevelComplete::OnHide() {
    SlideOut();
    co_await engine::WaitSeconds{kHideDelay};
    // The base's Hide must be named: this class's own Hide starts this routine, and calling it
    // here would repeat the exit without end.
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
    // The game is tested first, so a press with no Game does not use up the one answer.
    if (!game || !TakeAnswer()) return;
    const Step step = game->progression().Next(game->currentMap);
    // Stored before the switch, so that the offer, the next level or the level select opens with
    // this step already on record.
    Game::Store(step.store);
    switch (step.to.kind) {
        case Destination::Kind::Offer:
            // The offer answers from now on; it leaves this screen too.
            if (auto* offer = SpecialLevelUI.get()) offer->Show();
            // OnHide would slide this screen away from under the offer; this routine only waits
            // and switches the panel off.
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

// The shared end of Close and of a Next that leads to neither an offer nor a level. The HUD's own
// Hide is needed here, since it also destroys the sheet; the base's would leave it.
void LevelComplete::GoToLevelSelect(Game& game) {
    SlideOut();
    if (auto* hud = InGameUI.get()) hud->Hide();
    if (auto* select = SelectMapUI.get()) select->Open();
    StartRoutine(OnHide());
    game.PlayFXButton();
}

// Names found here run this class's versions; the base's Show would open the panel without sliding
// it in or resetting the answer.
bool LevelComplete::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "Hide") return Hide(), true;
    if (name == "ClickNext") return ClickNext(), true;
    if (name == "ClickClose") return ClickClose(), true;
    if (name == "ClickShare") return ClickShare(), true;
    if (name == "PlayPhaoHoa") return PlayPhaoHoa(), true;
    return GameUI::InvokeByName(name);
}

}  // namespace crease
