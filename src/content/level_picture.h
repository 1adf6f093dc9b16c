// Builds the pictures of a level from its finished picture G and its answer:
// the printed picture P (G shifted across the cut, with a decoy strip that
// does not belong), and the two half-pictures revealed at the win.
//
// With u the unit normal of answer line 1 pointing toward answer point 2 and
// s(x) the signed distance of a sheet point from line 1 along u:
//   P(x) = G(x + D u) where s < 0,  decoy where 0 <= s <= D,  G(x) where s > D.
// Folding the s < 0 part across line 1 by D then shows exactly G.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace crease::content {

// What the inserted strip shows: the band of the finished picture below the
// seam mirrored or repeated, the seam drawn out, or one plain line of it.
enum class Decoy { Mirror, Stretch, Repeat, Blank };

struct AnswerGeometry {
    engine::Vector2 point1;  // answer point 1, on line 1
    float angle = 0;         // degrees
    float distance = 2;      // D, from line 1 to answer point 2
    engine::Vector2 normal;  // u
    engine::Vector2 point2() const { return point1 + normal * distance; }
};

// The unit normal of a line at `angle` through `from`, on the side of `towards`.
engine::Vector2 NormalToward(float angleDegrees, engine::Vector2 from, engine::Vector2 towards);

struct SheetSize {
    float W = 9, H = 12;  // half width and half height, world units
};

// The height in pixels of a picture of the sheet `width` pixels wide, at
// least 1; the sheet's proportions are checked when the pack is read.
int PictureHeight(SheetSize sheet, int width);

struct LevelPictures {
    engine::Image printed;   // P, the sheet's picture
    engine::Image finished;  // G, resampled at the sheet's resolution
    engine::Image half1;     // G where s < D (transparent elsewhere)
    engine::Image half2;     // G where s > D
    // Where each half has picture, in its own (unshifted) sheet coordinates.
    std::vector<engine::Vector2> half1Outline;
    std::vector<engine::Vector2> half2Outline;
    // Smaller copies of `finished` for the screens that show it small (see
    // AddScreenCopies); empty where `finished` is narrow enough itself.
    engine::Image completed;  // the completion screen
    engine::Image hint;       // the picture hint
    engine::Image offer;      // a special level's printed picture on its offer
    // The far folds measured where the pictures were made (see
    // ImageProperties::FarFoldShowsPicture), for the answer points they were
    // measured with; ApplyLevelPictures measures them for other points.
    struct FarFolds {
        engine::Vector2 point1, point2;
        bool showsPicture[2] = {false, false};
    };
    std::optional<FarFolds> farFolds;
};

// `finished` is sampled over the sheet rectangle. The printed picture's pixel
// at picture coordinate (0, 0) is given the paper-back colour, so the folded
// strip (whose vertices all sample there) shows a plain back.
LevelPictures ComposeLevelPictures(const engine::Image& finished, SheetSize sheet,
                                   const AnswerGeometry& answer, Decoy decoy,
                                   engine::Color paperBack, int pixelWidth);

// The widest the finished picture is shown on the completion screen (the
// largest phones) and as the picture hint's small taped picture, and the
// printed picture on a special level's offer, in pixels.
inline constexpr int kCompletedPictureWidth = 768;
inline constexpr int kHintPictureWidth = 256;
inline constexpr int kOfferPictureWidth = 768;

// Scales the finished picture (and for a special level's offer the printed
// one) down to those widths, where it is wider:
// drawn much smaller than its pixels a picture loses detail (the software
// renderer samples stretched triangles nearest-neighbour), and scaling it
// when the screen opens would stall that frame.
void AddScreenCopies(LevelPictures& pictures, bool special = false);

// The sheet rectangle where s(x) <= limit (keepBelow) or s(x) >= limit.
std::vector<engine::Vector2> ClipSheet(SheetSize sheet, const AnswerGeometry& answer, float limit,
                                       bool keepBelow);

inline constexpr engine::Color kPaperBack{0.86f, 0.83f, 0.77f, 1.0f};

}  // namespace crease::content
