/*
 * Drives coroutines on components through whole frames and checks in which frame each part
 * resumes. `StartRoutine` runs a routine up to its first wait, and `StepFrame` then advances time
 * and resumes those whose wait is over. The routines record their progress in their component, so
 * the tests can compare order and frame numbers exactly. Stopping routines, destroying their
 * object and calling a method by name after a delay are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

namespace {

class Runner : public Component {
    CREASE_COMPONENT(Runner, Component)
  public:
    // Each entry carries the frame count at which it was written, so one comparison checks both
    // the order and the timing.
    std::vector<std::string> trace;
    Routine Timed() {
        trace.push_back("begin@" + std::to_string(world().time.frameCount));
        co_await WaitSeconds{1.0};
        trace.push_back("after1s@" + std::to_string(world().time.frameCount));
    }
    Routine Framed() {
        trace.push_back("f0@" + std::to_string(world().time.frameCount));
        co_await WaitFrame();
        trace.push_back("f1@" + std::to_string(world().time.frameCount));
        co_await WaitEndOfFrame();
        trace.push_back("eof@" + std::to_string(world().time.frameCount));
    }
    // Has no end of its own, so only a stop or the object's destruction removes it. The first tick
    // comes from `StartRoutine` itself; later ones count resumes.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await WaitFrame();
        }
    }
    // `Invoke` passes a name as text, and this override maps it to an action; false reports a name
    // it does not know.
    bool InvokeByName(const std::string& name) override {
        if (name == "Ping") {
            trace.push_back("ping@" + std::to_string(world().time.frameCount));
            return true;
        }
        return false;
    }
    int ticks = 0;
};

TEST(Routines, FirstPartRunsAtOnceAndSecondsFollowScaledTime) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Timed());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin@0"}));
    // Set after the wait has begun, so the wait must follow game time as it passes, not an end
    // time fixed in real seconds.
    world.time.timeScale = 0.5f;
    // 0.1 s frames at half speed: one second of game time takes 20 frames.
    for (int i = 0; i < 19; ++i) engine::StepFrame(world, 0.1f);
    EXPECT_EQ(r->trace.size(), 1u);
    engine::StepFrame(world, 0.1f);
    ASSERT_EQ(r->trace.size(), 2u);
    // Counting starts at frame 0, so the twentieth step is frame 19.
    EXPECT_EQ(r->trace[1], "after1s@19");
}

TEST(Routines, TimeScaleZeroHoldsTimedWaits) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Timed());
    world.time.timeScale = 0.0f;
    // Ten seconds of real time pass, but no game time, so the one-second wait never ends.
    for (int i = 0; i < 100; ++i) engine::StepFrame(world, 0.1f);
    EXPECT_EQ(r->trace.size(), 1u);
}

TEST(Routines, FrameAndEndOfFrameWaits) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Framed());
    engine::StepFrame(world, 0.016f);  // frame 0: the wait began in this frame
    engine::StepFrame(world, 0.016f);
    // The end-of-frame wait begun in frame 1 ends in that same frame, while `WaitFrame` has to
    // reach the next one.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"f0@0", "f1@1", "eof@1"}));
}

TEST(Routines, EndWhenTheirObjectIsDestroyed) {
    World world;
    GameObject* o = world.CreateObject("r");
    auto* r = o->AddComponent<Runner>();
    r->StartRoutine(r->Forever());
    engine::StepFrame(world, 0.016f);
    EXPECT_EQ(world.routineCount(), 1u);
    world.Destroy(o);
    // The count is read after a further step, by which time the destroyed object's routine must be
    // gone.
    engine::StepFrame(world, 0.016f);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, DelayedCallByName) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->Invoke("Ping", 0.25f);
    // 0.0625 is exact in binary, so four steps add up to exactly 0.25 with no rounding. They are
    // frames 0 to 3, and the six steps after them show that the call is made once.
    for (int i = 0; i < 10; ++i) engine::StepFrame(world, 0.0625f);
    ASSERT_EQ(r->trace.size(), 1u);
    EXPECT_EQ(r->trace[0], "ping@3");  // four frames of 1/16 s
}

}  // namespace

namespace {

// Stops the routines of other components from inside its own routine.
class Stopper : public Component {
    CREASE_COMPONENT(Stopper, Component)
  public:
    // Plain pointers that are not owned: the components must still exist when the routine resumes.
    std::vector<Component*> victims;
    Routine StopOthersNextFrame() {
        co_await WaitFrame();
        for (Component* v : victims) v->StopAllRoutines();
        // Reached only if this routine survives stopping the others from inside the pass.
        stopped = true;
    }
    bool stopped = false;
};

}  // namespace

// The routine pass must not lose its place while a routine stops others:
// routines stopped behind it (already resumed this frame) must not shift the
// ones ahead of it out of the pass.
TEST(Routines, ARoutineThatStopsOthersMidPassLeavesTheRestRunning) {
    World world;
    std::vector<Runner*> victims, survivors;
    for (int i = 0; i < 6; ++i)
        victims.push_back(world.CreateObject("v" + std::to_string(i))->AddComponent<Runner>());
    auto* stopper = world.CreateObject("stopper")->AddComponent<Stopper>();
    for (int i = 0; i < 6; ++i)
        survivors.push_back(world.CreateObject("s" + std::to_string(i))->AddComponent<Runner>());
    for (Runner* v : victims) {
        v->StartRoutine(v->Forever());
        stopper->victims.push_back(v);
    }
    // Started between the two groups, so at its resume the victims have had their turn in this
    // pass and the survivors are still to come.
    stopper->StartRoutine(stopper->StopOthersNextFrame());
    for (Runner* s : survivors) s->StartRoutine(s->Forever());
    engine::StepFrame(world, 1.0f / 60);  // waits for a frame count from the next frame on
    engine::StepFrame(world, 1.0f / 60);
    EXPECT_TRUE(stopper->stopped);
    // One tick came from the start and one from the second step; the first step resumes nothing.
    for (Runner* v : victims) EXPECT_EQ(v->ticks, 2) << "resumed before the stop, then stopped";
    for (Runner* s : survivors) EXPECT_EQ(s->ticks, 2) << "resumed as usual in the same pass";
    // The stopper's own routine has also run to its end, so only the six survivors' routines
    // count.
    EXPECT_EQ(world.routineCount(), survivors.size()) << "the stopped ones are gone after the pass";
    engine::StepFrame(world, 1.0f / 60);
    for (Runner* v : victims) EXPECT_EQ(v->ticks, 2);
    for (Runner* s : survivors) EXPECT_EQ(s->ticks, 3);
}
