/*
 * Fills and runs the daily puzzle's screen. Show reads the saved record into the labels, Play
 * passes the day to the PuzzleMaker, and Back returns to the main menu. Both exits set leaving_,
 * which blocks a second answer until Show clears it; the callback given to the maker leads back to
 * Show for that reason.
 */
#include "menus/daily_ui.h"

#include "engine/log.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "localisation/phrase_table.h"
#include "menus/main_menu_ui.h"
#include "menus/puzzle_maker.h"
#include "rules/game.h"
#include "save/daily_record.h"
#include "screens/background_manager.h"

namespace crease {

namespace {

void SetRow(engine::ui::Label* label, int row, const std::string& n = "") {
    if (!label) return;
    if (const LanguageController* lc = LanguageController::instance) {
        lc->SetText(*label, Type_Of_Text::ui, row);
        if (!n.empty()) label->text = FillPlaceholders(label->text, {{"n", n}});
    }
}

}  // namespace

bool DailyUI::InvokeByName(const std::string& name) {
    if (name == "Play") return Play(), true;
    if (name == "Back") return Back(), true;
    if (name == "Show") return Show(), true;
    return GameUI::InvokeByName(name);
}

void DailyUI::Show() {
    GameUI::Show();
    leaving_ = false;
    // Yesterday still counts, as today's puzzle may yet be solved: with today at 100, a lastDay of
    // 99 keeps the streak and 98 shows 0. Only the number shown changes; the record is not written
    // here.
    const save::DailyRecord r = save::DailyPuzzleRecord::Read();
    // A streak is broken once a day went by unsolved.
    const int streakNow = r.lastDay >= today - 1 ? r.streak : 0;
    SetRow(title.get(), kUiRowDaily);
    SetRow(streak.get(), kUiRowDailyStreak, std::to_string(streakNow));
    SetRow(daysPlayed.get(), kUiRowDailyDaysPlayed, std::to_string(r.daysPlayed));
    if (auto* solved = solvedToday.get()) {
        solved->gameObject().SetActive(r.lastDay == today);
        SetRow(solved, kUiRowDailySolvedToday);
    }
    if (BackgroundManager* bg = BackgroundManager::instance) bg->SetBackGround(bg->selectMap);
}

void DailyUI::Play() {
    PuzzleMaker* maker = PuzzleMaker::instance;
    // The maker is tested before leaving_ is set; the other way round, a start turned down here
    // would leave the screen open with Play and Back both dead.
    if (leaving_ || !maker || maker->making()) return;
    leaving_ = true;
    Hide();
    maker->MakeDaily(today, [screen = Ref<DailyUI>(this)] {
        if (auto* s = screen.get()) s->Show();
    });
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void DailyUI::Back() {
    if (leaving_) return;
    leaving_ = true;
    Hide();
    if (auto* menu = MainMenuUI.get()) menu->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void DailyUI::Update() {
    const bool shown = Panel && Panel->activeInHierarchy();
    // The first frame shown only arms the keys, so the press that opened the screen is not read
    // again as Back.
    const bool armed = keysArmed_;
    keysArmed_ = shown;
    if (!shown || !armed) return;
    if (world().input.GetKeyDown(engine::Key::Escape)) Back();
}

}  // namespace crease
