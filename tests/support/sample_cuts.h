// One cut per case TH1 … TH8 on the 18 × 24 sheet of the level template, its
// two ends on the border; shared by the fold tests and the fold benchmark.
#pragma once

#include <array>
#include <utility>

#include "engine/math.h"

namespace crease::testing {

inline constexpr std::array<std::pair<engine::Vector3, engine::Vector3>, 8> kOneCutPerCase{{
    {{-3, -12, 0}, {-9, -4, 0}},
    {{-9, 5, 0}, {-2, 12, 0}},
    {{3, 12, 0}, {9, 4, 0}},
    {{9, -5, 0}, {2, -12, 0}},
    {{-4, -12, 0}, {-2, 12, 0}},
    {{-9, 4, 0}, {9, 6, 0}},
    {{3, 12, 0}, {5, -12, 0}},
    {{9, -5, 0}, {-9, -3, 0}},
}};

}  // namespace crease::testing
