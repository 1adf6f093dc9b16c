// The eight ways a cut crosses the sheet, as data: which corner each cut end
// is measured against, and the vertices of each part's outline.
#pragma once

#include <array>
#include <cstdint>

namespace paper::cut {

inline constexpr int kCaseCount = 8;

// A short list of vertex indices (outlines have 3 to 6 points).
struct IndexList {
    std::array<std::int8_t, 6> v{};
    std::int8_t count = 0;
};

template <class... I>
constexpr IndexList List(I... i) {
    return IndexList{{static_cast<std::int8_t>(i)...}, static_cast<std::int8_t>(sizeof...(I))};
}

struct CutCase {
    int point1Corner;        // vertex index of the corner disP1 is measured to
    int point2Corner;        // ... and disP2
    IndexList smallPart;     // smallPartVertices
    IndexList bigPart;       // bigPartVerteces
    IndexList smallOutline;  // edgeSliced when the small part is chosen (closed)
    IndexList bigOutline;    // edgeSliced when the big part is chosen (closed)
};

// Indexed by CutClass (TH1 ... TH8). Corners: 0 bottom left, 1 top left,
// 2 bottom right, 3 top right; 4/5 the cut ends of the small part, 6/7 of the big part.
inline constexpr std::array<CutCase, kCaseCount> kCutCases{{
    /* TH1 */ {0, 0, List(4, 5, 0), List(6, 7, 1, 3, 2), List(0, 4, 5, 0), List(6, 7, 1, 3, 2, 6)},
    /* TH2 */ {1, 1, List(4, 5, 1), List(6, 7, 3, 2, 0), List(1, 4, 5, 1), List(6, 7, 3, 2, 0, 6)},
    /* TH3 */ {3, 3, List(4, 5, 3), List(6, 7, 2, 0, 1), List(3, 4, 5, 3), List(6, 7, 2, 0, 1, 6)},
    /* TH4 */ {2, 2, List(4, 5, 2), List(6, 7, 0, 1, 3), List(2, 4, 5, 2), List(6, 7, 0, 1, 3, 6)},
    /* TH5 */ {0, 1, List(4, 5, 1, 0), List(6, 7, 3, 2), List(0, 1, 5, 4, 0), List(6, 7, 3, 2, 6)},
    /* TH6 */ {1, 3, List(4, 5, 3, 1), List(6, 7, 2, 0), List(1, 3, 5, 4, 1), List(6, 7, 2, 0, 6)},
    /* TH7 */ {3, 2, List(4, 5, 2, 3), List(6, 7, 0, 1), List(2, 3, 4, 5, 2), List(6, 7, 0, 1, 6)},
    /* TH8 */ {2, 0, List(4, 5, 0, 2), List(6, 7, 1, 3), List(2, 0, 5, 4, 2), List(6, 7, 1, 3, 6)},
}};

}  // namespace paper::cut
