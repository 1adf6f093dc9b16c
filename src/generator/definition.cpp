/*
 * Converts difficulties and decoys to and from their names, and derives a level's answer lines
 * from its definition. The normal comes from the angle and point 1; the second point and the
 * signed distance build on it, and the geometry check uses both. Nothing here keeps state.
 */
#include "generator/definition.h"

#include <cmath>

#include "paper/plane.h"

namespace generator {

const char* DifficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::Easy:
            return "easy";
        case Difficulty::Medium:
            return "medium";
        case Difficulty::Hard:
            return "hard";
    }
    return "easy";
}

std::optional<Difficulty> DifficultyNamed(const std::string& name) {
    // Relies on the enumerators running from 0 without gaps up to the count.
    for (int i = 0; i < kDifficultyCount; ++i)
        if (name == DifficultyName(static_cast<Difficulty>(i))) return static_cast<Difficulty>(i);
    return std::nullopt;
}

const char* DecoyName(Decoy d) {
    switch (d) {
        case Decoy::Mirror:
            return "mirror";
        case Decoy::Stretch:
            return "stretch";
        case Decoy::Repeat:
            return "repeat";
    }
    return "mirror";
}

std::optional<Decoy> DecoyNamed(const std::string& name) {
    for (Decoy d : {Decoy::Mirror, Decoy::Stretch, Decoy::Repeat})
        if (name == DecoyName(d)) return d;
    return std::nullopt;
}

Vector2 AnswerNormal(const Definition& d) {
    const float a = d.angle * geometry::kDeg2Rad;
    Vector2 n{-std::sin(a), std::cos(a)};
    // The angle leaves the side open: at angle 0 with point 1 at (0, 2), the dot is -2, so (0, 1)
    // becomes (0, -1), toward the centre.
    if (Vector2::Dot(Vector2{} - d.point1, n) < 0) n = -n;
    return n;
}

Vector2 AnswerPoint2(const Definition& d) {
    return d.point1 + AnswerNormal(d) * d.distance;
}

float AcrossLine1(const Definition& d, Vector2 p) {
    return Vector2::Dot(p - d.point1, AnswerNormal(d));
}

std::string GeometryProblem(const Definition& d, SheetSize sheet) {
    auto inside = [&](Vector2 p) { return std::fabs(p.x) < sheet.W && std::fabs(p.y) < sheet.H; };
    // Negated so that a NaN distance is refused too.
    if (!(d.distance >= kMinFoldDistance)) return "the fold is shorter than 1.5";
    if (!inside(d.point1)) return "answer point 1 lies off the sheet";
    if (!inside(AnswerPoint2(d))) return "answer point 2 lies off the sheet";
    const geometry::Vector3 p0{-sheet.W, -sheet.H, 0}, p1{-sheet.W, sheet.H, 0},
        p2{sheet.W, -sheet.H, 0}, p3{sheet.W, sheet.H, 0};
    for (Vector2 point : {d.point1, AnswerPoint2(d)}) {
        const auto r = paper::BorderCrossings(point, d.angle, p3, p2, p0, p1, sheet.W, sheet.H);
        // Also refuses a line that merely clips a corner.
        if (Vector2::Distance(r[0], r[1]) < 1.0f) return "an answer line misses the sheet";
    }
    const float centre = AcrossLine1(d, {0, 0});
    if (!(centre > 0 && centre < d.distance)) return "the sheet's centre lies outside the strip";
    return {};
}

}  // namespace generator
