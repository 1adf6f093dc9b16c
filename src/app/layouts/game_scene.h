// The game scene "GamePlayOldUI": the camera, the game controller with its
// level template and level definitions.
#pragma once

#include <string>

#include "engine/world.h"
#include "generator/generate.h"
#include "sheet/control_type.h"

namespace crease {

class Game;

struct GameSceneOptions {
    int startLevel = 1;      // started as soon as the scene runs (0: the main menu decides)
    std::string assetDir;    // holds levels.json and pictures/
    int pictureWidth = 540;  // pixels across the sheet picture
    Control_Type mode = Control_Type::Slice;
    // A puzzle to make from this picture at start, on a worker, and play at
    // once; refused, its line is told and the main menu opens.
    std::string picturePath;
    generator::Difficulty difficulty = generator::Difficulty::Easy;
    // This day's daily puzzle (days since 1970-01-01) is made and played at
    // start instead; -1: none.
    int dailyDay = -1;
    // Where the player's made puzzles are kept; empty: none are kept.
    std::string dataDir;
    int today = 0;  // days since 1970-01-01: the Daily screen's day
};

// Returns nullptr (and logs why) when the level pack cannot be used.
Game* BuildGameScene(engine::World& world, const GameSceneOptions& options);

}  // namespace crease
