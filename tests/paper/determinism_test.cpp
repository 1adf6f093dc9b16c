// The fold's fingerprint: a fixed set of cuts and folds played on the paper
// core alone (a cut of every class, both parts, corners passed, a refused
// drag, a dragged cut end, tap mode's automatic fold), hashed over every
// vertex, triangle, picture coordinate, flag and reported event. Any change
// to what the core computes changes the hash.
//
// When a change to the fold is meant, check it (the fold tests, the game on
// screen), then replace kExpected with the value the failure prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "paper/answer.h"
#include "paper/cut.h"
#include "paper/drag.h"
#include "paper/fold.h"
#include "sheet_play.h"

namespace {

using paper::Sheet;
using paper::Vector2;
using paper::Vector3;

constexpr std::uint64_t kExpected = 12430123008936975168ull;

// FNV-1a over the exact bits.
struct Hash {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void F(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void I(int i) { Bytes(&i, sizeof i); }
    void V(const Vector3& v) {
        F(v.x);
        F(v.y);
        F(v.z);
    }
    void V(const Vector2& v) {
        F(v.x);
        F(v.y);
    }
    template <class T>
    void List(const std::vector<T>& l) {
        I(static_cast<int>(l.size()));
        for (const T& x : l) {
            if constexpr (std::is_same_v<T, int>)
                I(x);
            else
                V(x);
        }
    }
    void Text(const char* s) { Bytes(s, std::strlen(s)); }

    void Sheet(const paper::Sheet& s) {
        List(s.vertices);
        List(s.triagles);
        List(s.uvs);
        List(s.verticesOriginal);
        List(s.edgeSliced);
        List(s.smallPartVertices);
        List(s.bigPartVerteces);
        for (const Vector3& v : {s.point1, s.point2, s.oldPoint1, s.oldPoint2, s.startPos,
                                 s.currentPos, s.diffPos, s.diffP, s.moveDirection})
            V(v);
        V(s.VectorMove);
        I(static_cast<int>(s.casePos));
        for (float f : {s.disP1, s.disP2, s.magDiffP, s.MovedDiffP1, s.MovedDiffP2, s.MovedDiffP3,
                        s.MovedDiffP4, s.Moved1, s.Moved2, s.Moved3, s.Moved4})
            F(f);
        for (bool b : {s.isYOver1, s.isYOver2, s.isYOver3, s.isYOver4, s.isSliced, s.isMoving,
                       s.isClick, s.isCalculatorDiff, s.isUpdateOldDiff, s.isCheckPart,
                       s.isChoosePart, s.isChooseSmallPart, s.canMove, s.isMovePoint})
            I(b);
    }
};

struct Sequence {
    const char* name;
    Vector3 cutFrom, cutTo;
    Vector3 grip, by;  // a drag after the cut (by = 0: none)
};

// Every cut class, each folded far enough that crease ends reach corners,
// from its small part and from its big one.
const Sequence kSequences[] = {
    {"TH1 small", {-8.5f, -8.5f, 0}, {-5.5f, -11.5f, 0}, {-8.6f, -11.6f, 0}, {20, 20, 0}},
    {"TH1 big", {-8.5f, -8.5f, 0}, {-5.5f, -11.5f, 0}, {2, 2, 0}, {-5, -5, 0}},
    {"TH2 small", {-8.5f, 8.5f, 0}, {-5.5f, 11.5f, 0}, {-8.6f, 11.6f, 0}, {20, -20, 0}},
    {"TH2 big", {-8.5f, 8.5f, 0}, {-5.5f, 11.5f, 0}, {0, 0, 0}, {-3, 3, 0}},
    {"TH3 small", {8.5f, 8.5f, 0}, {5.5f, 11.5f, 0}, {8.6f, 11.6f, 0}, {-20, -20, 0}},
    {"TH3 big", {8.5f, 8.5f, 0}, {5.5f, 11.5f, 0}, {0, 0, 0}, {3, 3, 0}},
    {"TH4 small", {8.5f, -8.5f, 0}, {5.5f, -11.5f, 0}, {8.6f, -11.6f, 0}, {-20, 20, 0}},
    {"TH4 big", {8.5f, -8.5f, 0}, {5.5f, -11.5f, 0}, {0, 0, 0}, {4, -4, 0}},
    {"TH5 small", {-7, -11, 0}, {-4, 11, 0}, {-8, 0, 0}, {16, 1, 0}},
    {"TH5 big", {-7, -11, 0}, {-4, 11, 0}, {3, 0, 0}, {-9, 0, 0}},
    {"TH6 small", {-8, 7, 0}, {8, 9, 0}, {0, 11, 0}, {1, -20, 0}},
    {"TH6 big", {-8, 7, 0}, {8, 9, 0}, {0, -3, 0}, {0, 9, 0}},
    {"TH7 small", {5, -11, 0}, {6, 11, 0}, {8, 0, 0}, {-16, 0, 0}},
    {"TH7 big", {5, -11, 0}, {6, 11, 0}, {-3, 0, 0}, {8, 0, 0}},
    {"TH8 small", {-8, -7, 0}, {8, -8, 0}, {0, -11, 0}, {0, 20, 0}},
    {"TH8 big", {-8, -7, 0}, {8, -8, 0}, {0, 3, 0}, {0, -9, 0}},
    {"centre", {-3, -4, 0}, {3, 4, 0}, {-5, 3, 0}, {8, -7, 0}},
    {"refused", {-8, 6, 0}, {8, 6, 0}, {0, 10, 0}, {0, 3, 0}},
    {"undone", {-8, 6, 0}, {8, 6, 0}, {0, 10, 0}, {0, -0.5f, 0}},
    {"beside", {-8, 6, 0}, {8, 6, 0}, {20, 20, 0}, {1, 1, 0}},
};

std::uint64_t PlayAll(std::string* trace) {
    Hash hash;
    auto report = [&](const char* what, int value) {
        hash.Text(what);
        hash.I(value);
    };
    for (const Sequence& q : kSequences) {
        Sheet s = paper::play::NewSheet();
        hash.Text(q.name);
        if (!paper::play::DrawCutThrough(s, q.cutFrom, q.cutTo, 6, nullptr, report)) {
            ADD_FAILURE() << q.name << ": the cut was not placed";
            continue;
        }
        hash.Sheet(s);
        int passed = 0;  // which crease ends passed a corner at some point
        paper::play::DragBy(s, q.grip, q.by, 24, [&](const char* what, int value) {
            report(what, value);
            hash.Sheet(s);
            passed |= s.isYOver1 + 2 * s.isYOver2 + 4 * s.isYOver3 + 8 * s.isYOver4;
        });
        paper::ChosenOutline(s);
        hash.Sheet(s);
        if (trace)
            *trace += std::string(q.name) + ": case TH" +
                      std::to_string(static_cast<int>(s.casePos) + 1) + ", corners passed (bits) " +
                      std::to_string(passed) + ", fold " + std::to_string(s.magDiffP) + ", hash " +
                      std::to_string(hash.h) + "\n";
    }

    // A cut end dragged along its edge, the cut placed again and folded.
    {
        Sheet s = paper::play::NewSheet();
        paper::play::DrawCutThrough(s, {-8, -5, 0}, {8, -5, 0}, 6, nullptr, report);
        s.isHitPoint1 = s.point1.x > 0;
        for (const Vector3& at : {Vector3{9, -3, 0}, Vector3{9, 2, 0}, Vector3{30, 40, 0}}) {
            paper::SlideCutEnd(s, at);
            hash.Sheet(s);
        }
        paper::SplitAlongCut(s);
        paper::RememberConfirmedCut(s);
        s.moveDirection = paper::FoldDirection(s);
        paper::play::DragBy(s, {0, -11, 0}, {-3, 14, 0}, 24, report);
        hash.Sheet(s);
    }

    // Tap mode: the cut along an answer line (snapped), then the automatic
    // fold until the answer points meet.
    {
        Sheet s = paper::play::NewSheet();
        paper::AnswerLines lines;
        lines.point1 = {0.965f, -0.81f};
        lines.angle = 50;
        lines.point2 = {-1.349f, 1.949f};
        paper::AnswerLine(s, lines.point1, lines.angle, lines.line1Start, lines.line1End);
        paper::AnswerLine(s, lines.point2, lines.angle, lines.line2Start, lines.line2End);
        s.point1 = lines.line1Start;
        s.point2 = lines.line1End;
        paper::AlignCut(s);
        const paper::Snap snap = paper::SnapCut(s, lines);
        hash.I(snap.snapped);
        hash.F(snap.distance1);
        hash.F(snap.distance2);
        paper::SplitAlongCut(s);
        paper::RememberConfirmedCut(s);
        s.moveDirection = paper::FoldDirection(s);
        paper::Answer answer;
        answer.point1 = lines.point1;
        answer.point2 = lines.point2;
        bool following = false;
        for (int frame = 1; frame <= 40; ++frame) {
            const paper::Step step = paper::AutoFold(s, 0.2f * static_cast<float>(frame), false);
            hash.I(static_cast<int>(step.outcome));
            hash.I(step.cornerCase3Passed);
            const paper::Followed f = paper::FollowFold(answer, s, following);
            hash.I(f.began);
            hash.I(f.solved);
            hash.V(answer.point1);
            hash.V(answer.point2);
            hash.Sheet(s);
            if (f.solved) break;
        }
        paper::Taps taps;
        hash.I(paper::TapHalf(taps, 2));
        hash.I(paper::TapHalf(taps, 1));
        hash.I(taps.part2First);
    }
    return hash.h;
}

TEST(PaperDeterminism, FixedCutsAndFoldsGiveTheStoredHash) {
    std::string trace;
    const std::uint64_t h = PlayAll(&trace);
    EXPECT_EQ(h, kExpected) << "the paper core computed something else; per sequence:\n"
                            << trace << "a deliberate change: set kExpected to " << h << "ull";
}

TEST(PaperDeterminism, TwoRunsAgree) {
    EXPECT_EQ(PlayAll(nullptr), PlayAll(nullptr));
}

}  // namespace
