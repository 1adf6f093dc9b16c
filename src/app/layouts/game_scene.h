// The game scene "GamePlayOldUI": the camera, the game controller with its
// level template and level definitions.
#pragma once

#include <memory>
#include <string>

#include "engine/world.h"
#include "sheet/control_type.h"

namespace crease {

class Game;
namespace content {
struct MadePuzzle;
}

struct GameSceneOptions {
    int startLevel = 1;      // started as soon as the scene runs (0: the main menu decides)
    std::string assetDir;    // holds levels.json and pictures/
    int pictureWidth = 540;  // pixels across the sheet picture
    Control_Type mode = Control_Type::Slice;
    // A puzzle made from a picture given at start: played at once, numbered
    // after the pack's levels; refused, its line is logged and the main
    // menu opens.
    std::shared_ptr<const content::MadePuzzle> madePuzzle;
    int dailyDay = -1;  // the made puzzle is this day's daily puzzle (days since 1970-01-01)
};

// Returns nullptr (and logs why) when the level pack cannot be used.
Game* BuildGameScene(engine::World& world, const GameSceneOptions& options);

}  // namespace crease
