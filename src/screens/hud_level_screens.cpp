/*
 * Passes the turns of a level's play on to the HUD, its completion screen and the tutorial
 * overlay. The screens are held through Refs that are looked up on each call, so a turn whose
 * screen is gone is dropped. LevelStarting must come before TutorialStarted, since showing the HUD
 * writes the level label that the tutorial then empties.
 */
#include "screens/hud_level_screens.h"

#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/tutorial_controller.h"
#include "sheet/slice169.h"

namespace crease {

HudLevelScreens::HudLevelScreens(InGameUI* hud, TutorialController* tutorial)
    : hud_(hud), tutorial_(tutorial) {}

void HudLevelScreens::LevelStarting(int /*n*/) {
    if (auto* hud = hud_.get()) hud->Show();
}

void HudLevelScreens::TutorialStarted(Slice169& sheet) {
    if (auto* tut = tutorial_.get()) {
        tut->gameObject().SetActive(true);
        tut->Show();
        tut->Slice169 = &sheet;
    }
    if (auto* hud = hud_.get()) hud->SetLevelText("");
}

void HudLevelScreens::HintWanted() {
    if (auto* hud = hud_.get()) hud->WatchAds();
}

void HudLevelScreens::TutorialFinished() {
    if (auto* tut = tutorial_.get()) {
        tut->gameObject().SetActive(false);
        tut->Hide();
    }
}

void HudLevelScreens::LevelCompleted() {
    if (auto* hud = hud_.get())
        if (auto* complete = hud->LevelComplete.get()) complete->Show();
}

void HudLevelScreens::LevelLeft() {
    // The tutorial's hand and line point at the level being left; they come
    // back with the tutorial's level.
    if (auto* tut = tutorial_.get(); tut && tut->gameObject().activeSelf()) {
        // Reached only while the overlay is active; other levels are left without touching it.
        tut->gameObject().SetActive(false);
        tut->Hide();
    }
}

void HudLevelScreens::PicturesAwaited(bool waiting) {
    if (auto* hud = hud_.get()) hud->ShowPicturesAwaited(waiting);
}

}  // namespace crease
