// The fold as data: for every cut case and chosen part, which drags are
// refused, which corner stops the fold, which vertices move, where the crease
// ends slide, when a crease end passes a corner, and which triangles are drawn.
// One implementation (paper/fold.cpp) reads these tables.
//
// Vertex indices: 0..3 the corners (0 bottom left, 1 top left, 2 bottom right,
// 3 top right); 4/5 the cut ends of the small part, 6/7 of the big part;
// 8..11 the back-side copies of 4..7, 12..15 of 0..3.
#pragma once

#include <array>
#include <cstdint>

namespace paper::fold {

inline constexpr int kCaseCount = 8;
inline constexpr int kCornerCutCount = 4;  // TH1..TH4 cut a corner off; TH5..TH8 cut a strip

enum class Axis : std::int8_t { X = 0, Y = 1 };

// A short list of vertex indices.
struct VertexList {
    std::array<std::int8_t, 5> v{};
    std::int8_t count = 0;
};

template <class... I>
constexpr VertexList Vertices(I... i) {
    return VertexList{{static_cast<std::int8_t>(i)...}, static_cast<std::int8_t>(sizeof...(I))};
}

// A crease end of the part that stays, and the axis of the edge it slides along.
struct CreaseEnd {
    std::int8_t vertex;
    Axis axis;
};

// How one fold step treats one chosen part of one cut case.
struct BranchRule {
    Axis refusedAxis;         // the drag is refused when
    std::int8_t refusedSign;  //   refusedSign * D[refusedAxis] > 0 (0 is accepted)
    std::int8_t stopCorner;   // original corner whose move off the sheet stops the fold; -1: none
    VertexList translated;    // vertices of the chosen part, moved by D
    std::array<CreaseEnd, 2> creaseEnds;  // the other part's cut ends, in the order they are placed
    VertexList uvsRecomputed;             // picture coordinates refreshed after the step
};

struct CaseBranches {
    BranchRule small;
    BranchRule big;
};

constexpr BranchRule Branch(Axis refusedAxis, int refusedSign, int stopCorner,
                            VertexList translated, CreaseEnd first, CreaseEnd second,
                            VertexList uvs) {
    return {refusedAxis,
            static_cast<std::int8_t>(refusedSign),
            static_cast<std::int8_t>(stopCorner),
            translated,
            {first, second},
            uvs};
}

constexpr CreaseEnd End(int vertex, Axis axis) {
    return {static_cast<std::int8_t>(vertex), axis};
}

inline constexpr Axis X = Axis::X;
inline constexpr Axis Y = Axis::Y;

// Indexed by CutClass.
inline constexpr std::array<CaseBranches, kCaseCount> kBranches{{
    /* TH1 */ {Branch(X, -1, 0, Vertices(0, 4, 5), End(6, X), End(7, Y), Vertices(6, 7, 1, 2)),
               Branch(X, +1, 3, Vertices(1, 2, 3, 6, 7), End(4, X), End(5, Y), Vertices(4, 5))},
    /* TH2 */
    {Branch(X, -1, 1, Vertices(1, 4, 5), End(6, Y), End(7, X), Vertices(6, 7, 0, 3)),
     Branch(X, +1, 2, Vertices(0, 2, 3, 6, 7), End(4, Y), End(5, X), Vertices(4, 5))},
    /* TH3 */
    {Branch(X, +1, 3, Vertices(3, 4, 5), End(6, X), End(7, Y), Vertices(6, 7, 1, 2)),
     Branch(X, -1, 0, Vertices(0, 1, 2, 6, 7), End(4, X), End(5, Y), Vertices(4, 5))},
    /* TH4 */
    {Branch(X, +1, 2, Vertices(2, 4, 5), End(6, Y), End(7, X), Vertices(6, 7, 0, 3)),
     Branch(X, -1, 1, Vertices(0, 1, 3, 6, 7), End(4, Y), End(5, X), Vertices(4, 5))},
    /* TH5 */
    {Branch(X, -1, -1, Vertices(0, 1, 4, 5), End(6, X), End(7, X), Vertices(6, 7, 3, 2)),
     Branch(X, +1, -1, Vertices(2, 3, 6, 7), End(4, X), End(5, X), Vertices(4, 5, 1, 0))},
    /* TH6 */
    {Branch(Y, +1, -1, Vertices(1, 3, 4, 5), End(6, Y), End(7, Y), Vertices(6, 7, 2, 0)),
     Branch(Y, -1, -1, Vertices(0, 2, 6, 7), End(4, Y), End(5, Y), Vertices(4, 5, 1, 3))},
    /* TH7 */
    {Branch(X, +1, -1, Vertices(2, 3, 4, 5), End(6, X), End(7, X), Vertices(6, 7, 0, 1)),
     Branch(X, -1, -1, Vertices(0, 1, 6, 7), End(4, X), End(5, X), Vertices(4, 5, 2, 3))},
    /* TH8 */
    {Branch(Y, -1, -1, Vertices(0, 2, 4, 5), End(6, Y), End(7, Y), Vertices(6, 7, 1, 3)),
     Branch(Y, +1, -1, Vertices(1, 3, 6, 7), End(4, Y), End(5, Y), Vertices(4, 5, 0, 2))},
}};

// A crease end reaching a sheet corner. The distance ℓ from the end's cut
// point to the corner along its edge is travel * disP when the corner is the
// one disP is measured to, else travel * (edge length - disP).
struct CornerEvent {
    std::int8_t end;            // e: the crease-end vertex
    Axis axis;                  // a: the edge it slides along
    std::int8_t travel;         // σ: its direction along a
    std::int8_t corner;         // k: the corner's vertex (and which corner K it is)
    std::int8_t distance;       // 1: disP1, 2: disP2
    bool towardMeasuredCorner;  // K is the corner that disP is measured to
    Axis nextAxis;              // b: the corner's next edge
    std::int8_t nextTravel;     // σb: the corner vertex's direction along b
    float resetDx, resetDy;     // the corner vertex's place when the end slides again, from K
    bool freezesPastEdge;       // the fold freezes when the carried corner passes the next edge
    std::int8_t movePos;        // triangle list while this end is past its corner
    std::int8_t slot;           // 1..4: isYOverN, MovedDiffPN, MovedN
};

struct CornerPair {
    CornerEvent first;
    CornerEvent second;
};

constexpr CornerEvent Event(int end, Axis axis, int travel, int corner, int distance,
                            bool towardMeasuredCorner, Axis nextAxis, int nextTravel, float resetDx,
                            float resetDy, bool freezes, int movePos, int slot) {
    return {static_cast<std::int8_t>(end),
            axis,
            static_cast<std::int8_t>(travel),
            static_cast<std::int8_t>(corner),
            static_cast<std::int8_t>(distance),
            towardMeasuredCorner,
            nextAxis,
            static_cast<std::int8_t>(nextTravel),
            resetDx,
            resetDy,
            freezes,
            static_cast<std::int8_t>(movePos),
            static_cast<std::int8_t>(slot)};
}

inline constexpr float kBack = 0.001f;  // a reset corner sits this far back toward the cut

// TH1..TH4, small part chosen: E1 (V6) and E2 (V7). Either or both may pass.
inline constexpr std::array<CornerPair, kCornerCutCount> kCornerCutEvents{{
    /* TH1 */ {Event(6, X, +1, 2, 1, false, Y, +1, -kBack, 0, false, 1, 1),
               Event(7, Y, +1, 1, 2, false, X, +1, 0, -kBack, false, 2, 2)},
    /* TH2 */
    {Event(6, Y, -1, 0, 1, false, X, +1, 0, +kBack, false, 1, 1),
     Event(7, X, +1, 3, 2, false, Y, -1, -kBack, 0, false, 2, 2)},
    /* TH3 */
    {Event(6, X, -1, 1, 1, false, Y, -1, +kBack, 0, false, 1, 1),
     Event(7, Y, -1, 2, 2, false, X, -1, 0, +kBack, false, 2, 2)},
    /* TH4 */
    {Event(6, Y, +1, 3, 1, false, X, -1, 0, -kBack, false, 1, 1),
     Event(7, X, -1, 0, 2, false, Y, +1, +kBack, 0, false, 2, 2)},
}};

// TH5..TH8, [small, big]: the first and second crease end, in testing order.
// At most one is past its corner; when the other would pass too, the fold freezes.
inline constexpr std::array<std::array<CornerPair, 2>, kCaseCount - kCornerCutCount> kStripEvents{{
    /* TH5 */ {{{Event(7, X, +1, 3, 2, false, Y, -1, 0, -kBack, true, 1, 1),
                 Event(6, X, +1, 2, 1, false, Y, +1, 0, -kBack, true, 2, 2)},
                {Event(4, X, -1, 0, 1, true, Y, +1, 0, 0, true, 3, 3),
                 Event(5, X, -1, 1, 2, true, Y, -1, 0, 0, true, 4, 4)}}},
    /* TH6 */
    {{{Event(7, Y, -1, 2, 2, false, X, -1, 0, 0, true, 1, 1),
       Event(6, Y, -1, 0, 1, false, X, +1, 0, 0, true, 2, 2)},
      {Event(4, Y, +1, 1, 1, true, X, +1, 0, 0, true, 3, 3),
       Event(5, Y, +1, 3, 2, true, X, -1, 0, 0, true, 4, 4)}}},
    /* TH7 */
    {{{Event(6, X, -1, 1, 1, false, Y, -1, 0, 0, false, 1, 1),
       Event(7, X, -1, 0, 2, false, Y, +1, 0, 0, false, 2, 2)},
      {Event(5, X, +1, 2, 2, true, Y, +1, 0, 0, false, 3, 3),
       Event(4, X, +1, 3, 1, true, Y, -1, 0, 0, false, 4, 4)}}},
    /* TH8 */
    {{{Event(6, Y, +1, 3, 1, false, X, -1, 0, 0, false, 1, 1),
       Event(7, Y, +1, 1, 2, false, X, +1, 0, 0, false, 2, 2)},
      {Event(5, Y, -1, 0, 2, true, X, +1, 0, 0, false, 3, 3),
       Event(4, Y, -1, 2, 1, true, X, -1, 0, 0, false, 4, 4)}}},
}};

// A triangle list: up to seven triangles, in drawing order.
struct TriangleList {
    std::array<std::int8_t, 21> v{};
    std::int8_t count = 0;  // 0: no list for this combination
};

template <class... I>
constexpr TriangleList Triangles(I... i) {
    static_assert(sizeof...(I) % 3 == 0);
    return TriangleList{{static_cast<std::int8_t>(i)...}, static_cast<std::int8_t>(sizeof...(I))};
}

// The part that stays first, then the back quad 10 11 9 8, the moving part last.
inline constexpr std::array<TriangleList, kCaseCount> kSmallPartTriangles{{
    /* TH1 */ Triangles(6, 1, 2, 2, 1, 3, 10, 11, 8, 8, 11, 9, 6, 7, 1, 0, 5, 4),
    /* TH2 */ Triangles(6, 7, 0, 0, 7, 3, 0, 3, 2, 10, 11, 8, 8, 11, 9, 1, 5, 4),
    /* TH3 */ Triangles(6, 7, 2, 6, 2, 1, 0, 1, 2, 10, 11, 8, 8, 11, 9, 3, 5, 4),
    /* TH4 */ Triangles(6, 7, 3, 3, 7, 0, 0, 1, 3, 10, 11, 8, 8, 11, 9, 2, 5, 4),
    /* TH5 */ Triangles(6, 7, 2, 2, 7, 3, 10, 11, 9, 10, 9, 8, 0, 1, 4, 4, 1, 5),
    /* TH6 */ Triangles(6, 7, 0, 0, 7, 2, 10, 11, 9, 10, 9, 8, 1, 3, 4, 4, 3, 5),
    /* TH7 */ Triangles(7, 1, 6, 7, 0, 1, 10, 11, 9, 10, 9, 8, 2, 4, 3, 2, 5, 4),
    /* TH8 */ Triangles(7, 3, 6, 7, 1, 3, 10, 11, 9, 10, 9, 8, 2, 0, 4, 0, 5, 4),
}};

inline constexpr std::array<TriangleList, kCaseCount> kBigPartTriangles{{
    /* TH1 */ Triangles(0, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 1, 6, 1, 2, 2, 1, 3),
    /* TH2 */ Triangles(1, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 0, 0, 7, 3, 0, 3, 2),
    /* TH3 */ Triangles(3, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 2, 6, 2, 1, 0, 1, 2),
    /* TH4 */ Triangles(2, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 3, 3, 7, 0, 0, 1, 3),
    /* TH5 */ Triangles(0, 1, 4, 4, 1, 5, 10, 11, 9, 10, 9, 8, 6, 7, 2, 2, 7, 3),
    /* TH6 */ Triangles(1, 3, 4, 4, 3, 5, 10, 11, 9, 10, 9, 8, 6, 7, 0, 0, 7, 2),
    /* TH7 */ Triangles(2, 4, 3, 2, 5, 4, 10, 11, 9, 10, 9, 8, 7, 1, 6, 7, 0, 1),
    /* TH8 */ Triangles(2, 0, 4, 0, 5, 4, 10, 11, 9, 10, 9, 8, 7, 3, 6, 7, 1, 3),
}};

inline constexpr int kMovePosCount = 5;  // normal, over1 .. over4

// [case][movePos]: the lists while crease ends are past their corners. Corner
// cuts use 0..3 (1: the first end passed, 2: the second, 3: both); strips use
// 1..4 (1, 2 small part, 3, 4 big part). Back copies 12..15 of the corners
// appear where a passed corner belongs to the folded strip. Every list draws
// each piece of paper once (the paper's area is the sheet's).
inline constexpr std::array<std::array<TriangleList, kMovePosCount>, kCaseCount> kOverPeakTriangles{
    {
        /* TH1 */ {{Triangles(6, 7, 1, 6, 1, 2, 2, 1, 3, 10, 11, 8, 8, 11, 9, 0, 5, 4),
                    Triangles(2, 7, 1, 2, 1, 3, 14, 11, 10, 10, 11, 9, 10, 9, 8, 0, 5, 4),
                    Triangles(6, 1, 2, 2, 1, 3, 8, 10, 9, 9, 10, 11, 11, 10, 13, 0, 5, 4),
                    Triangles(2, 1, 3, 10, 9, 8, 14, 9, 10, 14, 11, 9, 14, 13, 11, 0, 5, 4),
                    {}}},
        /* TH2 */
        {{Triangles(6, 7, 0, 0, 7, 3, 0, 3, 2, 10, 11, 8, 8, 11, 9, 1, 5, 4),
          Triangles(0, 7, 3, 0, 3, 2, 12, 11, 10, 10, 11, 8, 8, 11, 9, 1, 5, 4),
          Triangles(6, 3, 0, 0, 3, 2, 10, 15, 11, 10, 11, 8, 8, 11, 9, 1, 5, 4),
          Triangles(0, 3, 2, 12, 15, 10, 10, 15, 11, 10, 11, 8, 8, 11, 9, 1, 5, 4),
          {}}},
        /* TH3 */
        {{Triangles(6, 7, 2, 6, 2, 1, 0, 1, 2, 10, 11, 8, 8, 11, 9, 3, 5, 4),
          Triangles(1, 7, 2, 1, 2, 0, 13, 11, 10, 10, 11, 9, 10, 9, 8, 3, 5, 4),
          Triangles(6, 2, 1, 1, 2, 0, 10, 14, 11, 10, 11, 9, 10, 9, 8, 3, 5, 4),
          Triangles(1, 2, 0, 13, 14, 10, 10, 14, 11, 10, 11, 8, 8, 11, 9, 3, 5, 4),
          {}}},
        /* TH4 */
        {{Triangles(6, 7, 3, 3, 7, 0, 0, 1, 3, 10, 11, 8, 8, 11, 9, 2, 5, 4),
          Triangles(7, 0, 3, 0, 1, 3, 15, 11, 9, 15, 9, 10, 10, 9, 8, 2, 5, 4),
          Triangles(6, 0, 3, 0, 1, 3, 10, 12, 8, 8, 12, 11, 8, 11, 9, 2, 5, 4),
          Triangles(0, 1, 3, 10, 15, 12, 10, 12, 11, 10, 11, 8, 8, 11, 9, 2, 5, 4),
          {}}},
        /* TH5 */
        {{{},
          Triangles(2, 6, 3, 9, 8, 10, 9, 10, 11, 11, 10, 15, 4, 0, 5, 5, 0, 1),
          Triangles(3, 2, 7, 10, 14, 11, 10, 11, 8, 8, 11, 9, 4, 0, 1, 4, 1, 5),
          Triangles(0, 1, 5, 12, 8, 9, 9, 8, 10, 9, 10, 11, 2, 6, 7, 2, 7, 3),
          Triangles(0, 1, 4, 13, 8, 9, 9, 8, 11, 11, 8, 10, 2, 6, 7, 2, 7, 3)}},
        /* TH6 */
        {{{},
          Triangles(0, 6, 2, 10, 14, 11, 10, 11, 8, 8, 11, 9, 5, 4, 1, 5, 1, 3),
          Triangles(2, 0, 7, 9, 8, 10, 9, 10, 12, 9, 12, 11, 5, 4, 3, 3, 4, 1),
          Triangles(5, 1, 3, 10, 11, 8, 8, 11, 9, 8, 9, 13, 0, 6, 2, 2, 6, 7),
          Triangles(4, 1, 3, 10, 11, 8, 8, 11, 9, 8, 9, 15, 2, 0, 7, 7, 0, 6)}},
        /* TH7 */
        {{{},
          Triangles(0, 1, 7, 9, 8, 11, 11, 8, 10, 11, 10, 13, 2, 5, 4, 2, 4, 3),
          Triangles(0, 1, 6, 11, 10, 12, 10, 11, 9, 10, 9, 8, 2, 5, 3, 3, 5, 4),
          Triangles(2, 4, 3, 10, 11, 9, 10, 9, 8, 8, 9, 14, 0, 1, 7, 7, 1, 6),
          Triangles(2, 5, 3, 11, 9, 10, 10, 9, 8, 8, 9, 15, 7, 0, 6, 6, 0, 1)}},
        /* TH8 */
        {{{},
          Triangles(7, 1, 3, 8, 11, 9, 11, 8, 10, 11, 10, 15, 2, 0, 4, 4, 0, 5),
          Triangles(6, 1, 3, 8, 10, 9, 9, 10, 11, 11, 10, 13, 2, 0, 4, 4, 0, 5),
          Triangles(2, 0, 4, 9, 12, 8, 9, 8, 11, 11, 8, 10, 6, 7, 3, 3, 7, 1),
          Triangles(2, 0, 5, 9, 14, 8, 9, 8, 10, 9, 10, 11, 6, 7, 3, 3, 7, 1)}},
    }};

// --- consistency of the tables, checked when the game is compiled ---

constexpr bool Contains(const VertexList& list, int vertex) {
    for (int i = 0; i < list.count; ++i)
        if (list.v[static_cast<size_t>(i)] == vertex) return true;
    return false;
}

constexpr bool SameEnd(const CornerEvent& e, const CreaseEnd& c) {
    return e.end == c.vertex && e.axis == c.axis;
}

// Each corner event describes one of the branch's two crease ends, on the same axis,
// and reaches a corner of the part that stays.
constexpr bool EventsMatchBranches() {
    for (int c = 0; c < kCornerCutCount; ++c) {
        const BranchRule& r = kBranches[static_cast<size_t>(c)].small;
        const CornerPair& p = kCornerCutEvents[static_cast<size_t>(c)];
        if (!SameEnd(p.first, r.creaseEnds[0]) || !SameEnd(p.second, r.creaseEnds[1])) return false;
        if (Contains(r.translated, p.first.corner) || Contains(r.translated, p.second.corner))
            return false;
    }
    for (int c = kCornerCutCount; c < kCaseCount; ++c)
        for (int b = 0; b < 2; ++b) {
            const BranchRule& r = b == 0 ? kBranches[static_cast<size_t>(c)].small
                                         : kBranches[static_cast<size_t>(c)].big;
            const CornerPair& p =
                kStripEvents[static_cast<size_t>(c - kCornerCutCount)][static_cast<size_t>(b)];
            const bool direct =
                SameEnd(p.first, r.creaseEnds[0]) && SameEnd(p.second, r.creaseEnds[1]);
            const bool swapped =
                SameEnd(p.first, r.creaseEnds[1]) && SameEnd(p.second, r.creaseEnds[0]);
            if (!direct && !swapped) return false;
            if (Contains(r.translated, p.first.corner) || Contains(r.translated, p.second.corner))
                return false;
        }
    return true;
}
static_assert(EventsMatchBranches());

constexpr bool TriangleListsValid() {
    auto ok = [](const TriangleList& t) {
        if (t.count % 3 != 0) return false;
        for (int i = 0; i < t.count; ++i)
            if (t.v[static_cast<size_t>(i)] < 0 || t.v[static_cast<size_t>(i)] > 15) return false;
        return true;
    };
    for (int c = 0; c < kCaseCount; ++c) {
        if (kSmallPartTriangles[static_cast<size_t>(c)].count != 18) return false;
        if (kBigPartTriangles[static_cast<size_t>(c)].count != 18) return false;
        if (!ok(kSmallPartTriangles[static_cast<size_t>(c)]) ||
            !ok(kBigPartTriangles[static_cast<size_t>(c)]))
            return false;
        for (const TriangleList& t : kOverPeakTriangles[static_cast<size_t>(c)])
            if (!ok(t)) return false;
    }
    return true;
}
static_assert(TriangleListsValid());

}  // namespace paper::fold
