// Makes a level from any picture: a difficulty and a seed choose the answer
// line, the fold and the decoy; the level is offered only when the paper
// core wins it along both answer lines, the fold shows the finished picture
// and the decoy strip shows. The same picture, difficulty and seed always
// give the same level. Runs on any thread; it touches nothing shared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generator/definition.h"
#include "generator/pixels.h"

namespace generator {

struct Options {
    SheetSize sheet;
    int pixelWidth = 1200;  // the sheet's largest picture
    // Sample spacing, in world units, of the check that the fold shows the
    // finished picture.
    float shownStep = 0.2f;
};

struct Level {
    Definition definition;
    Pixels finished;  // the picture fitted to the sheet
    Pixels printed;   // what the sheet shows before the fold
    float seamContrast = 0;
    float shown[2] = {0, 0};  // share of the folded paper showing the finished picture, per line
};

// Why a picture yields no level.
enum class Refusal { None, TooSmall, TooPlain, NoFairPuzzle };

struct Generated {
    std::optional<Level> level;
    Refusal why = Refusal::None;
    std::string refusal;  // one line for the log when there is no level
};

// The smallest picture a level is made from: its shorter side in pixels.
inline constexpr int kMinPictureSide = 96;
// Least share of the folded paper that must show the finished picture.
inline constexpr float kMinShownShare = 0.99f;

Generated Generate(const Pixels& picture, Difficulty difficulty, std::uint64_t seed,
                   const Options& options = {});

// The answer a difficulty and a seed choose, before any picture is looked at
// (candidate `attempt` of that seed).
Definition Candidate(Difficulty difficulty, std::uint64_t seed, int attempt, SheetSize sheet);

// Everything Generate checks of a definition on a fitted picture: the proof
// along both lines, the shown share and the seam floor. Fills `level`'s
// printed picture and measures; false with `why` when it fails.
bool Check(Level& level, const Options& options, std::string* why);

}  // namespace generator
