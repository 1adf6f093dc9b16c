// The game scene "GamePlayOldUI": the camera, the game controller with its
// level template and level definitions.
#pragma once

#include "engine/world.h"

namespace crease {

class Game;

struct GameSceneOptions {
    int startLevel = 1;  // started as soon as the scene runs (0: none)
};

Game* BuildGameScene(engine::World& world, const GameSceneOptions& options = {});

}  // namespace crease
