#include "app/layouts/screen_layouts.h"
#include "rules/game.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"

namespace crease {

InLevelScreens BuildInLevelScreens(engine::World& world, engine::GameObject* uiRoot, Game& game) {
    InLevelScreens s;
    engine::GameObject* hudObject = world.CreateObject("InGameUI", uiRoot);
    s.hud = hudObject->AddComponent<InGameUI>();
    engine::GameObject* completeObject = world.CreateObject("LevelComplete", uiRoot);
    s.levelComplete = completeObject->AddComponent<LevelComplete>();
    s.hud->LevelComplete = s.levelComplete;
    game.InGameUI = s.hud;
    return s;
}

}  // namespace crease
