// The level pack: one JSON file describing every level (picture, background,
// answer line, fold distance, decoy). Loading validates every field and
// reports each problem with the file, the level and the field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/level_picture.h"
#include "engine/math.h"

namespace crease::content {

// The game has exactly this many levels.
inline constexpr int kLevelCount = 60;

struct LevelEntry {
    int level = 0;
    std::string svg;      // clip-art path under the pack's picture folder; empty: painted
    std::string painted;  // name of a picture painted in code ("landscape")
    engine::Color backgroundTop{0.96f, 0.93f, 0.86f, 1};
    engine::Color backgroundBottom{0.96f, 0.93f, 0.86f, 1};
    engine::Vector2 point1;
    float angle = 0;
    float distance = 2;
    Decoy decoy = Decoy::Mirror;
    bool isBrightMap = false;
    std::string keyword;       // English; the shown keyword comes from the phrase table
    float motifScale = 0.78f;  // share of the sheet width the motif may take

    AnswerGeometry Answer() const;
};

struct LevelPack {
    SheetSize sheet;
    std::vector<LevelEntry> levels;  // level n at index n - 1
};

struct LoadResult {
    std::optional<LevelPack> pack;
    std::vector<std::string> errors;  // "levels.json: level 12: angle: ..."
    bool ok() const { return pack.has_value() && errors.empty(); }
};

// `requiredCount` 0 accepts any count of at least one level.
LoadResult ParseLevelPack(const std::string& jsonText, const std::string& fileName,
                          int requiredCount);
LoadResult LoadLevelPack(const std::string& path, int requiredCount);

// The checks the rules rely on, for one level: answer points inside the
// sheet, both answer lines crossing it, the sheet centre strictly inside
// the strip, and a fold distance of at least 1.5.
std::vector<std::string> ValidateLevelGeometry(const LevelEntry& e, SheetSize sheet);

}  // namespace crease::content
