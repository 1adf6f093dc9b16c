#include "generator/generate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "generator/printed_picture.h"
#include "generator/proof.h"
#include "generator/seam_contrast.h"

namespace generator {

namespace {

// splitmix64: a small, fixed generator, the same on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Uniform(float lo, float hi) {
        const float t = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
        return lo + (hi - lo) * t;
    }
    bool Coin() { return (Next() >> 63) != 0; }
};

float Round(float v, float unit) {
    return std::round(v / unit) * unit;
}

// How each difficulty draws its answer, from the pack's chapters.
struct Recipe {
    float tiltMin, tiltMax;  // degrees off the sheet's axes (hard: off its diagonal)
    float distanceMin, distanceMax;
    float centreMin, centreMax;  // where the sheet's centre lies across the strip (share of D)
    Decoy decoy;
    bool diagonal;
};

constexpr Recipe kRecipes[kDifficultyCount] = {
    {0, 0, 4.0f, 4.9f, 0.4f, 0.6f, Decoy::Repeat, false},
    {8, 35, 3.0f, 4.5f, 0.3f, 0.7f, Decoy::Stretch, false},
    {0, 6, 2.0f, 3.6f, 0.7f, 0.9f, Decoy::Mirror, true},
};

constexpr int kAttempts = 24;
constexpr int kBatch = 6;
// Candidates are compared on a small copy of the picture, then the chosen
// one is checked again at full size.
constexpr int kScoutWidth = 180;

float Luminance(const std::uint8_t* p) {
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

struct Tone {
    float mean = 0, spread = 0;
};

Tone ToneOf(const Pixels& p) {
    double sum = 0, sq = 0;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    for (size_t i = 0; i < n; ++i) {
        const double l = Luminance(&p.rgba[i * 4]);
        sum += l;
        sq += l * l;
    }
    Tone t;
    t.mean = static_cast<float>(sum / static_cast<double>(n));
    t.spread = static_cast<float>(
        std::sqrt(std::max(0.0, sq / static_cast<double>(n) - (sum / static_cast<double>(n)) *
                                                                 (sum / static_cast<double>(n)))));
    return t;
}

// Below this spread of brightness (0..255) no strip would show.
constexpr float kMinSpread = 6.0f;

}  // namespace

Definition Candidate(Difficulty difficulty, std::uint64_t seed, int attempt, SheetSize sheet) {
    Random r{seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(attempt) * 0x9E37ull +
             static_cast<std::uint64_t>(difficulty) * 0x51ull};
    const Recipe& k = kRecipes[static_cast<int>(difficulty)];
    Definition d;
    d.decoy = k.decoy;
    d.distance = Round(r.Uniform(k.distanceMin, k.distanceMax), 0.01f);
    const float tilt = r.Uniform(k.tiltMin, k.tiltMax) * (r.Coin() ? 1.0f : -1.0f);
    // The line across the sheet's diagonal, for a corner cut.
    const float diagonal = std::atan2(sheet.H, sheet.W) / geometry::kDeg2Rad;
    float angle;
    if (k.diagonal)
        angle = (r.Coin() ? diagonal : -diagonal) + tilt;
    else
        angle = (r.Coin() ? 0.0f : 90.0f) + tilt;
    d.angle = Round(angle, 1.0f);
    const float a = d.angle * geometry::kDeg2Rad;
    Vector2 u{-std::sin(a), std::cos(a)};
    if (r.Coin()) u = -u;
    // Line 1 lies `c` from the centre; its nearest point is answer point 1,
    // slid a little along the line so the points are not always centred.
    const Vector2 along{-u.y, u.x};
    float c, slide = 0;
    if (k.diagonal) {
        // Past the second-nearest corner the line cuts one corner off.
        const float corner = std::fabs(std::fabs(u.x) * sheet.W - std::fabs(u.y) * sheet.H);
        c = corner + r.Uniform(0.3f, 1.0f);
        d.distance = Round(std::clamp(c / r.Uniform(k.centreMin, k.centreMax), k.distanceMin,
                                      k.distanceMax),
                           0.01f);
    } else {
        c = r.Uniform(k.centreMin, k.centreMax) * d.distance;
        slide = r.Uniform(-0.2f, 0.2f) * std::min(sheet.W, sheet.H);
    }
    const Vector2 p1 = u * -c + along * slide;
    d.point1 = {Round(p1.x, 0.001f), Round(p1.y, 0.001f)};
    return d;
}

bool Check(Level& level, const Options& options, std::string* why) {
    const Definition& d = level.definition;
    const SheetSize sheet = options.sheet;
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const std::string geometry = GeometryProblem(d, sheet);
    if (!geometry.empty()) return fail(geometry);
    level.printed = PrintedPicture(level.finished, sheet, d);
    level.seamContrast = SeamContrast(level.printed, sheet, d);
    if (level.seamContrast < kSeamContrastFloor) return fail("the decoy strip does not show");
    for (int line = 1; line <= 2; ++line) {
        const FoldProof proof = PlayAlongLine(d, sheet, line);
        if (!proof.won)
            return fail("the paper core does not win it along line " + std::to_string(line));
        level.shown[line - 1] =
            ShownShare(level.finished, level.printed, sheet, d, line, proof.moved,
                       options.shownStep);
        if (level.shown[line - 1] < kMinShownShare)
            return fail("the fold along line " + std::to_string(line) + " hides the picture");
    }
    return true;
}

Generated Generate(const Pixels& picture, Difficulty difficulty, std::uint64_t seed,
                   const Options& options) {
    Generated out;
    const SheetSize sheet = options.sheet;
    if (picture.empty() || std::min(picture.width, picture.height) < kMinPictureSide) {
        out.why = Refusal::TooSmall;
        out.refusal = "This picture is too small to make a puzzle from.";
        return out;
    }
    const int width = std::max(8, options.pixelWidth);
    Level full;
    full.finished = FitToSheet(picture, sheet, width);
    const Tone tone = ToneOf(full.finished);
    if (tone.spread < kMinSpread) {
        out.why = Refusal::TooPlain;
        out.refusal = "This picture is too plain: a cut would not show on it.";
        return out;
    }
    // Every candidate is checked on a small copy first; the best strips are
    // then checked again at full size until one passes.
    const Pixels scout =
        width > kScoutWidth ? FitToSheet(full.finished, sheet, kScoutWidth) : full.finished;
    Options scoutOptions = options;
    scoutOptions.shownStep = std::max(options.shownStep, 0.4f);
    // Candidates come in small batches: the best strip of the first batch
    // that holds a level that passes is taken.
    const bool scoutIsFull = scout.width == full.finished.width;
    struct Scored {
        Definition d;
        float contrast;
    };
    for (int batch = 0; batch < kAttempts / kBatch; ++batch) {
        // The strips of a batch are measured first (cheap); the rest of the
        // checks run on the strongest first until one level passes them all.
        std::vector<Scored> scored;
        for (int attempt = batch * kBatch; attempt < (batch + 1) * kBatch; ++attempt) {
            Definition d = Candidate(difficulty, seed, attempt, sheet);
            d.isBrightMap = tone.mean >= 128.0f;
            if (!GeometryProblem(d, sheet).empty()) continue;
            const float contrast = SeamContrast(PrintedPicture(scout, sheet, d), sheet, d);
            if (contrast >= kSeamContrastFloor) scored.push_back({d, contrast});
        }
        std::stable_sort(scored.begin(), scored.end(),
                         [](const Scored& a, const Scored& b) { return a.contrast > b.contrast; });
        for (const Scored& c : scored) {
            Level trial;
            trial.definition = c.d;
            trial.finished = scout;
            if (!Check(trial, scoutIsFull ? options : scoutOptions, nullptr)) continue;
            if (scoutIsFull) {
                out.level = std::move(trial);
                return out;
            }
            full.definition = c.d;
            if (Check(full, options, nullptr)) {
                out.level = std::move(full);
                return out;
            }
        }
    }
    out.why = Refusal::NoFairPuzzle;
    out.refusal = "No fair puzzle fits this picture: a cut would not show on it.";
    return out;
}

}  // namespace generator
