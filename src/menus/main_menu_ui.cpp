/*
 * Drives the main menu and the ways out of it. Awake either goes straight into play or calls Show,
 * which refreshes the captions, the daily lock and the backdrop. Named actions come in through
 * InvokeByName and keys through Update, and both end in the same methods. Play, the level select,
 * Make a puzzle and an unlocked Daily set leaving_, so that one choice shuts out the others until
 * Show clears it. Settings and Language open over the menu and leave that flag alone.
 */
#include "menus/main_menu_ui.h"

#include "engine/log.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "localisation/phrase_table.h"
#include "menus/daily_ui.h"
#include "menus/make_puzzle_ui.h"
#include "menus/select_language_ui.h"
#include "menus/select_map_ui.h"
#include "menus/setting_ui.h"
#include "rules/game.h"
#include "save/data_player.h"
#include "screens/background_manager.h"
#include "screens/in_game_ui.h"
#include "screens/video_notice.h"

namespace crease {

void MainMenuUI::Awake() {
    if (!decideStart) return;
    // A player still on level 1 skips the menu. This test only decides whether to skip it; the
    // level to start is chosen by MenuPlay in LoadGame.
    if (save::DataPlayer::CurrentPlayingMap() == 1) {
        Hide();
        // LoadGame has no step of its own for the backdrop, so it is switched off here first. The
        // return below matters too: Show would switch it on again.
        if (BackgroundManager* bg = BackgroundManager::instance)
            if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(false);
        LoadGame();
        return;
    }
    Show();
    engine::Log::Info("current level " + std::to_string(save::DataPlayer::CurrentPlayingMap()));
}

// The comma runs the void method and then returns true, meaning the name was handled. A name not
// listed here goes on to GameUI, so a new action needs its own line.
bool MainMenuUI::InvokeByName(const std::string& name) {
    if (name == "ClickPlay") return ClickPlay(), true;
    if (name == "LoadGame") return LoadGame(), true;
    if (name == "OpenSetting") return OpenSetting(), true;
    if (name == "OpenLevelSelect") return OpenLevelSelect(), true;
    if (name == "OpenLanguage") return OpenLanguage(), true;
    if (name == "OpenMakePuzzle") return OpenMakePuzzle(), true;
    if (name == "OpenDaily") return OpenDaily(), true;
    if (name == "OnPressBtnSetting") return OnPressBtnSetting(), true;
    if (name == "OnReleaseBtnSetting") return OnReleaseBtnSetting(), true;
    if (name == "OnPressBtnPlay") return OnPressBtnPlay(), true;
    if (name == "OnReleaseBtnPlay") return OnReleaseBtnPlay(), true;
    if (name == "Show") return Show(), true;
    return GameUI::InvokeByName(name);
}

void MainMenuUI::Show() {
    GameUI::Show();
    leaving_ = false;
    if (const LanguageController* lc = LanguageController::instance) {
        if (auto* l = makePuzzleCaption.get()) lc->SetText(*l, Type_Of_Text::ui, kUiRowMakePuzzle);
        if (auto* l = dailyCaption.get()) lc->SetText(*l, Type_Of_Text::ui, kUiRowDaily);
        if (auto* l = dailyLock.get()) {
            lc->SetText(*l, Type_Of_Text::ui, kUiRowDailyLocked);
            // Filling uses up the {n}, so the row has to be set afresh just before it at each
            // opening.
            l->text = FillPlaceholders(
                l->text, {{"n", std::to_string(Progression::kDailyOpensAfterLevel)}});
        }
    }
    const bool open = DailyOpen();
    if (auto* l = dailyLock.get()) l->gameObject().SetActive(!open);
    if (auto* icon = dailyLockIcon.get()) icon->SetActive(!open);
    // Play's level has its pictures made on a worker while the menu shows,
    // so that the level opens without a stall.
    if (Game* game = Game::Instance()) {
        // Levels count from 1 and images from 0, so level 5 prepares images[4]. A level of 0 or
        // one past the last picture is skipped instead of indexing outside the list.
        const int level = game->progression().MenuPlay().to.level;
        if (level >= 1 && level <= static_cast<int>(game->images.size()))
            game->PrepareLevelAhead(game->images[static_cast<size_t>(level - 1)].get());
    }
    if (BackgroundManager* bg = BackgroundManager::instance) {
        // The exits to other screens switch the backdrop off, so it is made active again before
        // its animation is asked for.
        if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(true);
        bg->SetAnimMainMenu();
    }
}

// Asks the progression again instead of relying on the level prepared in Show. It does not test
// leaving_, because ClickPlay has already set it by the time this runs.
void MainMenuUI::LoadGame() {
    Hide();
    Game* game = Game::Instance();
    if (!game) return;
    const Step play = game->progression().MenuPlay();
    game->StartLevel(play.to.level);
    game->PlayFXButton();
}

void MainMenuUI::ClickPlay() {
    // One way out per opening: a second Enter while the card plays out would
    // start the level again.
    if (leaving_) return;
    leaving_ = true;
    // The panel stays up until LoadGame hides it, which is why leaving_ must already be set. The
    // callback holds a Ref and tests it when it runs, so a menu gone by then is passed over. With
    // no manager to play the way out, the level starts at once.
    if (BackgroundManager* bg = BackgroundManager::instance)
        bg->OutMenu([menu = Ref<MainMenuUI>(this)] {
            if (auto* m = menu.get()) m->LoadGame();
        });
    else
        LoadGame();
}

void MainMenuUI::OpenLevelSelect() {
    if (leaving_) return;
    leaving_ = true;
    Hide();
    if (BackgroundManager* bg = BackgroundManager::instance)
        if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(false);
    if (auto* select = SelectMapUI.get()) select->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

// Without a Game the daily puzzle counts as locked.
bool MainMenuUI::DailyOpen() const {
    const Game* game = Game::Instance();
    return game && game->progression().DailyOpen();
}

// Panel and backdrop go off together here. Back on the screen opened below calls Show, which
// brings both back and clears leaving_.
void MainMenuUI::OpenMakePuzzle() {
    if (leaving_) return;
    leaving_ = true;
    Hide();
    if (BackgroundManager* bg = BackgroundManager::instance)
        if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(false);
    if (auto* screen = MakePuzzleUI.get()) screen->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void MainMenuUI::OpenDaily() {
    if (leaving_) return;
    // The lock is tested before leaving_ is set: a refused Daily is no way out, and the menu must
    // go on answering after the notice.
    if (!DailyOpen()) {
        engine::Log::Info("The daily puzzle opens once level 10 is completed.");
        VideoNotice::Show(kUiRowDailyLocked,
                          {{"n", std::to_string(Progression::kDailyOpensAfterLevel)}});
        if (Game* game = Game::Instance()) game->PlayFXRefused();
        return;
    }
    leaving_ = true;
    Hide();
    if (BackgroundManager* bg = BackgroundManager::instance)
        if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(false);
    if (auto* screen = DailyUI.get()) screen->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

// The menu is not hidden and leaving_ stays clear, so Update has to look at the open panel itself
// to keep keys from reaching the menu behind it.
void MainMenuUI::OpenSetting() {
    if (auto* s = SettingUI.get()) s->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void MainMenuUI::OpenLanguage() {
    if (auto* s = SelectLanguageUI.get()) s->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

namespace {
void Press(const Ref<engine::TweenScale>& tween, bool forward) {
    if (auto* t = tween.get()) t->Play(forward);
}
}  // namespace

void MainMenuUI::OnPressBtnSetting() {
    Press(btnSetting, true);
}
void MainMenuUI::OnReleaseBtnSetting() {
    Press(btnSetting, false);
}
void MainMenuUI::OnPressBtnPlay() {
    Press(btnPlay, true);
}
void MainMenuUI::OnReleaseBtnPlay() {
    Press(btnPlay, false);
}

void MainMenuUI::Update() {
    // Keys count from the frame after the menu opened (see the level select).
    const bool shown = Panel && Panel->activeInHierarchy();
    const bool armed = keysArmed_;
    keysArmed_ = shown;
    if (!shown || !armed) return;
    const engine::Input& in = world().input;
    // Generic because the two refs point to different classes; a missing screen or panel counts as
    // closed.
    auto open = [](const auto& ref) {
        auto* s = ref.get();
        return s && s->Panel && s->Panel->activeSelf();
    };
    // Escape ends the frame whether or not a panel was open, and closes one panel at a time,
    // settings first. With neither open it does nothing.
    if (in.GetKeyDown(engine::Key::Escape)) {
        if (open(SettingUI))
            SettingUI->CloseSetting();
        else if (open(SelectLanguageUI))
            SelectLanguageUI->ClickClose();
        return;
    }
    // Without this, Enter in an open panel would start a level behind it.
    if (open(SettingUI) || open(SelectLanguageUI)) return;
    if (in.GetKeyDown(engine::Key::Enter))
        ClickPlay();
    else if (in.GetKeyDown(engine::Key::Menu))
        OpenLevelSelect();
}

}  // namespace crease
