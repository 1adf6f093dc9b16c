/*
 * Runs the HUD of a level: it writes the level label, pays out hints and leads back to the level
 * select. Show sets the panel up for the current level and restarts the clock sinceLoadGame, which
 * Update uses for the dots of the loading caption and, once that caption is gone, for the timed
 * picture hint. A hint goes from WatchAds, through a rewarded video if the level has none on
 * record, to HintPaid and HintActions, which calls Show again to refresh the badge.
 */
#include "screens/in_game_ui.h"

#include "engine/log.h"
#include "engine/world.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "save/data_player.h"
#include "screens/background_image_ui.h"
#include "screens/background_manager.h"
#include "screens/level_complete.h"
#include "screens/loading_caption.h"
#include "screens/ui_text.h"
#include "screens/video_notice.h"
#include "services/zk_bridge.h"
#include "sheet/slice169.h"

namespace crease {

using save::DataPlayer;

namespace {
constexpr int kRowLevel = 5;
constexpr int kRowSpecialLevel = kUiRowSpecialLevelNumber;

// Levels count from 1 and images from 0: with 12 pictures, level 12 reads index 11, while 0 and 13
// give null.
ImageProperties* Definition(const Game& game, int level) {
    if (level < 1 || level > static_cast<int>(game.images.size())) return nullptr;
    return game.images[static_cast<size_t>(level - 1)].get();
}
}  // namespace

// Level 2 waits 10 seconds and level 5 waits 25; level 1 and those from 6 on get 0, which Update
// takes as no hint.
float InGameUI::PictureHintDelay(int level) {
    return level >= 2 && level <= 5 ? 5.0f * static_cast<float>(level) : 0.0f;
}

void InGameUI::Update() {
    sinceLoadGame += world().time.deltaTime;
    // The clock times ten drives the dots, so one is added about every 0.1 s: at 0.25 s it reads
    // 2.5 and three dots show.
    if (engine::ui::Label* caption = picturesCaption.get();
        caption && caption->gameObject().activeSelf()) {
        LanguageController* lc = LanguageController::instance;
        const std::string row = lc ? lc->GetText(Type_Of_Text::ui, kUiRowLoading) : "";
        // Left-aligned so that the dots do not move the word; placed so that
        // the caption with all its dots is centred.
        caption->text = LoadingCaption(row, sinceLoadGame * 10.0f);
        if (lc) caption->font = lc->GetFont();
        // Half the full width to the left: a caption 300 wide with its four dots starts at x -150.
        caption->transform().localPosition.x =
            -caption->PrintedWidthOf(row + " " + std::string(kLoadingMaxDots, '.')) / 2;
        return;  // the picture hint counts from the level's start
    }
    const Game* game = Game::Instance();
    if (!game || isShowBlackImage) return;
    const float delay = PictureHintDelay(game->currentMap);
    if (delay > 0 && sinceLoadGame > delay) {
        // Lets the picture come once per Show; without it each later frame would prepare the
        // pictures again.
        isShowBlackImage = true;
        ShowHint_BlackImage(true);
    }
}

void InGameUI::Show() {
    GameUI::Show();
    // A puzzle made from a picture has no level number and no keyword of
    // the pack's to show.
    const Game* current = Game::Instance();
    const bool packLevel = !current || !current->progression().IsMadePuzzle(current->currentMap);
    if (auto* plate = currentLevelPanel.get()) plate->gameObject().SetActive(packLevel);
    if (auto* keyword = BackgroundImageUI.get()) {
        if (packLevel)
            keyword->Show();
        else
            keyword->Hide();
    }
    if (BackgroundManager* bg = BackgroundManager::instance) bg->SetBackGround(bg->Ingame);
    // Show also runs after a hint, so the wait for the timed picture starts over then, and a
    // picture already up is taken down below.
    sinceLoadGame = 0;
    isShowBlackImage = false;
    Game* game = Game::Instance();
    if (!game) return;
    const int n = game->currentMap;
    if (auto* label = currentLevel.get()) {
        // Levels 10, 20 and so on take the special-level phrase; the number fills its placeholder
        // n.
        const int row = n % 10 == 0 ? kRowSpecialLevel : kRowLevel;
        if (LanguageController* lang = LanguageController::instance) {
            label->font = lang->GetFont();
            label->text = FillPlaceholders(lang->GetText(Type_Of_Text::ui, row),
                                           {{"n", std::to_string(DataPlayer::Get10to9(n))}});
        } else {
            label->text = std::to_string(DataPlayer::Get10to9(n));
        }
    }
    if (auto* badge = Sprite_Ads.get()) badge->SetActive(!DataPlayer::IsWatchedAdsMap(n));
    ShowHint_BlackImage(false);
    game->PlaySoundInGame();
}

void InGameUI::Hide() {
    GameUI::Hide();
    // The qualified call switches the keyword's panel only, whatever Hide its own class declares.
    if (auto* keyword = BackgroundImageUI.get()) keyword->GameUI::Hide();
    if (Game* game = Game::Instance())
        if (auto* sheet = game->playingMap.get()) world().Destroy(&sheet->gameObject());
}

void InGameUI::ShowPicturesAwaited(bool waiting) {
    if (engine::ui::Label* caption = picturesCaption.get()) {
        caption->gameObject().SetActive(waiting);
        if (waiting) caption->text.clear();  // the next frame writes it
    }
    // Zeroed at both ends of the wait: the dots start from none, and the picture hint does not
    // count the time spent loading.
    sinceLoadGame = 0;
}

void InGameUI::ShowHint_BlackImage(bool b) {
    auto* picture = Hint_BlackImage_2Dsprite.get();
    if (!picture) return;
    // The finished picture is taken as the hint appears: the HUD opens before
    // the level has made its pictures.
    if (b)
        if (Game* game = Game::Instance())
            if (ImageProperties* def = Definition(*game, game->currentMap)) {
                def->PreparePictures();
                picture->sprite = def->HintPicture;
            }
    picture->gameObject().SetActive(b);
}

void InGameUI::WatchAds() {
    Game* game = Game::Instance();
    if (!game) return;
    const std::string event = "game_hint_" + game->CurrentMapToString();
    engine::Log::Info(event);
    LogGameEvent(event);
    // A level whose video is already on record gives its hint at once, with no second video.
    if (DataPlayer::IsWatchedAdsMap(game->currentMap)) {
        HintActions();
        engine::Log::Info("Ko Can Xem");
        return;
    }
    // Paid by a rewarded video; without one, or closed before its end, the
    // player is told why nothing came.
    services::ZKBridge* bridge = services::ZKBridge::instance;
    // The callback can run after this screen is gone or the level has changed, so it holds a Ref
    // to test and the level number as it was at the press.
    Ref<InGameUI> self(this);
    const int level = game->currentMap;
    const bool shown =
        bridge && bridge->ShowRewarded(
                      services::MakeCallback([self, level] {
                          if (InGameUI* hud = self.get()) hud->HintPaid(level);
                      }),
                      services::MakeCallback([] { VideoNotice::Tell(kUiRowHintNeedsWholeVideo); }));
    if (!shown) VideoNotice::Tell(kUiRowNoVideo);
    engine::Log::Info("Xem quang cao");
}

void InGameUI::HintPaid(int level) {
    const Game* game = Game::Instance();
    // The level number alone is not enough: the HUD may be hidden or the sheet destroyed while the
    // number still matches.
    const bool stillPlaying = game && game->currentMap == level && Panel &&
                              Panel->activeInHierarchy() && game->playingMap &&
                              !game->playingMap->gameObject().isDestroyed();
    if (stillPlaying) return HintActions();
    // The level was left meanwhile: the paid hint waits for its next start.
    if (game && level >= 1 && level <= static_cast<int>(game->images.size()))
        DataPlayer::WatchedAdsMap(level);
}

void InGameUI::HintActions() {
    Game* game = Game::Instance();
    if (!game) return;
    game->ShowHint();
    // Recorded before Show, which reads it to take the video badge off.
    DataPlayer::WatchedAdsMap(game->currentMap);
    Show();
    game->PlayFXButton();
    game->PlayFXHint();
}

// A won level goes on through its celebration to the completion screen, which
// records the win: a back or replay pressed meanwhile would throw the win away.
bool InGameUI::IgnoredWhileWon() {
    const Game* game = Game::Instance();
    return game && game->IsLevelOnScreenWon();
}

void InGameUI::BackToSelectMap() {
    if (IgnoredWhileWon()) return;
    Hide();
    if (auto* select = SelectStageUI.get()) select->Open();
    if (Game* game = Game::Instance()) {
        game->DestroyMap();
        game->PlayFXButton();
    }
}

void InGameUI::Replay() {
    if (IgnoredWhileWon()) return;
    if (Game* game = Game::Instance()) {
        game->Replay();
        game->PlayFXButton();
    }
}

void InGameUI::LoadMap() {
    if (Game* game = Game::Instance()) game->LoadMap();
}

void InGameUI::LevelCompleted() {
    if (auto* complete = LevelComplete.get()) complete->Show();
}

void InGameUI::SetLevelText(const std::string& text) {
    if (auto* label = currentLevel.get()) label->text = text;
}

// Show and Hide are matched here first; the base would run its own, which switch the panel only
// and skip the setup and the sheet's removal.
bool InGameUI::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "Hide") return Hide(), true;
    if (name == "WatchAds") return WatchAds(), true;
    if (name == "BackToSelectMap") return BackToSelectMap(), true;
    if (name == "Replay") return Replay(), true;
    if (name == "LoadMap") return LoadMap(), true;
    if (name == "LevelCompleted") return LevelCompleted(), true;
    return GameUI::InvokeByName(name);
}

}  // namespace crease
