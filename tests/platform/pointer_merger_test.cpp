/*
 * Feeds scripted mouse and touch events to a PointerMerger and compares what the game would see
 * after each frame with a list of short strings. A row of the table holds the events pushed before
 * each frame; the test pushes them in order, applies the frame and writes the pointer's state down
 * as text. One merger and one pointer state live through a whole row, so a press, or a release put
 * off to a later frame, carries over. An empty frame is therefore a real step: a press and release
 * pushed together come out as "DH" first and "U" in the empty frame after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/pointer_merger.h"

using platform::PointerEvent;
using platform::PointerMerger;
using platform::PointerSource;
using Kind = PointerEvent::Kind;

namespace {

// Mouse events carry id 0; fingers carry their own id, which tells a second finger from the one
// that holds the pointer.
PointerEvent Mouse(Kind kind, float x, float y) {
    return {kind, PointerSource::Mouse, 0, {x, y}};
}
PointerEvent Finger(Kind kind, std::int64_t id, float x, float y) {
    return {kind, PointerSource::Touch, id, {x, y}};
}

// One frame as the game sees it: "D" went down, "U" went up, "H" held, then the position.
std::string Frame(PointerMerger& merger, engine::PointerState& p) {
    // The edge flags are cleared before each frame, so one seen afterwards was set by this
    // ApplyFrame. The held flag and the position are left alone and carry over.
    p.wentDown = p.wentUp = false;
    merger.ApplyFrame(p);
    std::string s =
        std::string(p.wentDown ? "D" : "") + (p.wentUp ? "U" : "") + (p.held ? "H" : "");
    // Casting to int cuts off fractions, so rows should use whole coordinates.
    return s + "@" + std::to_string(static_cast<int>(p.position.x)) + "," +
           std::to_string(static_cast<int>(p.position.y));
}

struct Case {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Events pushed before each frame.
    std::vector<std::vector<PointerEvent>> frames;
    // One string per frame, in order; a missing or extra one fails the comparison of the whole
    // lists.
    std::vector<std::string> seen;
    // GoogleTest finds this by its name and prints the row's name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class PointerMergerCases : public ::testing::TestWithParam<Case> {};

TEST_P(PointerMergerCases, GameSeesOnePointer) {
    const Case& c = GetParam();
    PointerMerger merger;
    engine::PointerState pointer;
    std::vector<std::string> seen;
    for (const auto& events : c.frames) {
        for (const auto& e : events) merger.Push(e);
        // Runs even when the frame has no events, which is how a release left over from the frame
        // before gets out.
        seen.push_back(Frame(merger, pointer));
    }
    EXPECT_EQ(seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerMergerCases,
    ::testing::Values(
        Case{"MouseClickDragRelease",
             {{Mouse(Kind::Down, 10, 20)},
              {Mouse(Kind::Move, 15, 25)},
              {},
              {Mouse(Kind::Up, 30, 40)},
              {}},
             {"DH@10,20", "H@15,25", "H@15,25", "U@30,40", "@30,40"}},
        Case{"ClickFasterThanAFrameSpansTwoFrames",
             {{Mouse(Kind::Down, 5, 5), Mouse(Kind::Move, 6, 6), Mouse(Kind::Up, 7, 7)}, {}, {}},
             {"DH@6,6", "U@7,7", "@7,7"}},
        Case{"ReleaseAndPressInOneFrameStayApart",
             {{Mouse(Kind::Down, 1, 1)}, {Mouse(Kind::Up, 2, 2), Mouse(Kind::Down, 3, 3)}, {}},
             {"DH@1,1", "U@2,2", "DH@3,3"}},
        Case{"MouseHoverMovesThePointer", {{Mouse(Kind::Move, 50, 60)}}, {"@50,60"}},
        // The window loses the focus while the press is held: the press ends
        // there, and the next press is taken although the button's own
        // release never came.
        Case{"FocusLostEndsTheHeldPress",
             {{Mouse(Kind::Down, 10, 20)},
              {Mouse(Kind::Move, 15, 25), PointerEvent{Kind::Lost, PointerSource::Mouse, 0, {}}},
              {},
              {Mouse(Kind::Down, 40, 50)}},
             {"DH@10,20", "U@15,25", "@15,25", "DH@40,50"}},
        Case{"FocusLostWithoutAPressChangesNothing",
             {{Mouse(Kind::Move, 5, 6), PointerEvent{Kind::Lost, PointerSource::Mouse, 0, {}}}, {}},
             {"@5,6", "@5,6"}},
        Case{"FingerIsThePointer",
             {{Finger(Kind::Down, 7, 100, 200)},
              {Finger(Kind::Move, 7, 110, 210)},
              {Finger(Kind::Up, 7, 120, 220)}},
             {"DH@100,200", "H@110,210", "U@120,220"}},
        Case{"SecondFingerIsIgnoredWhileTheFirstHolds",
             {{Finger(Kind::Down, 1, 10, 10)},
              {Finger(Kind::Down, 2, 90, 90), Finger(Kind::Move, 2, 95, 95)},
              {Finger(Kind::Up, 2, 96, 96)},
              {Finger(Kind::Up, 1, 11, 11)}},
             {"DH@10,10", "H@10,10", "H@10,10", "U@11,11"}},
        Case{"MouseIsIgnoredWhileAFingerHolds",
             {{Finger(Kind::Down, 1, 10, 10)},
              {Mouse(Kind::Move, 70, 70), Mouse(Kind::Down, 70, 70)},
              {Mouse(Kind::Up, 71, 71)},
              {Finger(Kind::Up, 1, 12, 12)}},
             {"DH@10,10", "H@10,10", "H@10,10", "U@12,12"}},
        Case{"ReleaseWithoutPressIsIgnored", {{Mouse(Kind::Up, 3, 3)}, {}}, {"@0,0", "@0,0"}}),
    [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
