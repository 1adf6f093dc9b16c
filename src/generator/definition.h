// A generated level's definition, laid out as the level pack's levels are:
// answer point 1, the answer angle, the fold distance to answer point 2, the
// decoy strip, and the hint colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generator/pixels.h"
#include "geometry/vector.h"

namespace generator {

using geometry::Vector2;

// The pack's chapters: easy is a straight cut with a wide repeated band,
// medium a tilted cut with a stretched strip, hard a corner cut with a thin
// mirrored strip.
enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };
inline constexpr int kDifficultyCount = 3;
const char* DifficultyName(Difficulty d);  // "easy", "medium", "hard"
std::optional<Difficulty> DifficultyNamed(const std::string& name);

// What the strip that does not belong shows (the pack's names).
enum class Decoy { Mirror, Stretch, Repeat };
const char* DecoyName(Decoy d);  // "mirror", "stretch", "repeat"
std::optional<Decoy> DecoyNamed(const std::string& name);

struct Definition {
    Vector2 point1;     // on answer line 1
    float angle = 0;    // degrees, as the pack gives it
    float distance = 2; // from line 1 to answer point 2
    Decoy decoy = Decoy::Mirror;
    bool isBrightMap = true;  // a light picture: the hint lines are drawn blue
};

// The unit normal of the answer lines, pointing from line 1 to the sheet's
// centre (and on to answer point 2).
Vector2 AnswerNormal(const Definition& d);
Vector2 AnswerPoint2(const Definition& d);
// Signed distance of a sheet point from line 1 along the normal.
float AcrossLine1(const Definition& d, Vector2 p);

// The checks the game's rules rely on: both answer points on the sheet, both
// answer lines across it, the sheet's centre strictly inside the strip and a
// fold of at least 1.5. Empty when they all hold, else the first failure.
std::string GeometryProblem(const Definition& d, SheetSize sheet);

inline constexpr float kMinFoldDistance = 1.5f;

}  // namespace generator
