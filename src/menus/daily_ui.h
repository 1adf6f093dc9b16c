// "Daily": the day's puzzle, the same for every player, with the streak of
// days in a row it was solved and the days it was solved in all. Play makes
// it (on a worker) and plays it; the main menu opens it once level 10 is
// completed.
#pragma once

#include <string>

#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class MainMenuUI;

class DailyUI : public GameUI {
    CREASE_COMPONENT(DailyUI, GameUI, MainMenuUI, title, streak, daysPlayed, solvedToday)
  public:
    Ref<crease::MainMenuUI> MainMenuUI;
    Ref<engine::ui::Label> title, streak, daysPlayed, solvedToday;
    int today = 0;  // days since 1970-01-01 by the local calendar

    void Update() override;  // Esc goes back
    void Show();
    void Hide() { GameUI::Hide(); }
    void Play();
    void Back();
    bool InvokeByName(const std::string& name) override;

  private:
    bool keysArmed_ = false;
    bool leaving_ = false;  // one answer per opening
};

}  // namespace crease
