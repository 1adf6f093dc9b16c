// The authored scenes of the game.
#pragma once

#include <memory>
#include <string>

#include "localisation/phrase_table.h"

#include "services/settings.h"
#include "sheet/control_type.h"

namespace engine {
class SceneManager;
}

namespace app {

struct SceneConfig {
    std::string assetDir;  // holds levels.json, pictures/, phrases.json
    int startLevel = 0;    // --level: start this level at once
    std::string picturePath;  // --picture: make a puzzle of it and start it at once
    std::string difficulty = "easy";
    bool daily = false;  // --daily: the day's puzzle, started at once
    int day = 0;         // today, days since 1970-01-01
    std::string dataDir;  // the player's data folder: made puzzles are kept there
    crease::Control_Type mode = crease::Control_Type::Slice;
    int pictureWidth = 540;
    float sheetHalfWidth = 9, sheetHalfHeight = 12;  // world units, from the level pack
    services::ServiceSettings services;
    std::shared_ptr<const crease::TranslateFinal> phrases;
};

// Registers every scene in build order; the first one is loaded at start.
void RegisterScenes(engine::SceneManager& scenes, const SceneConfig& config);

}  // namespace app
