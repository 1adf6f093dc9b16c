// The authored layouts of the game scene's screens, each in its own file:
// the in-level screens (HUD, keyword panel, level complete, special level,
// tutorial) and the menus (level select, main menu, settings, language).
#pragma once

#include "engine/object.h"
#include "engine/world.h"

namespace crease {

class Game;
class InGameUI;
class BackgroundImageUI;
class LevelComplete;
class SpecialLevelUI;
class TutorialController;
class InLevelKeys;
class LevelSelect;

struct InLevelScreens {
    InGameUI* hud = nullptr;
    BackgroundImageUI* keywordPanel = nullptr;
    LevelComplete* levelComplete = nullptr;
    SpecialLevelUI* specialLevel = nullptr;
    TutorialController* tutorial = nullptr;
    InLevelKeys* keys = nullptr;
};

// Builds the screens under `uiRoot` and wires them to the game controller.
InLevelScreens BuildInLevelScreens(engine::World& world, engine::GameObject* uiRoot, Game& game);
// Points the in-level screens' ways out (back, close, decline) at the level select.
void WireLevelSelect(const InLevelScreens& screens, LevelSelect* levelSelect);
// `startLevel` > 0: the game was started on that level, the menus stay closed.
// `today`: days since 1970-01-01, the daily puzzle's day.
void BuildMenuScreens(engine::World& world, engine::GameObject* uiRoot, Game& game,
                      const InLevelScreens& inLevel, int startLevel, int today);

}  // namespace crease
