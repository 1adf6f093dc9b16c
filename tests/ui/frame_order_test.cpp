// The order of one frame, pinned: input, the machine's services, the UI pass,
// the world's steps, a finished scene load, drawing, rendering, the end of the
// frame and the removal of what was destroyed.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/frame.h"
#include "support/frame_phases.h"
#include "ui/ui_fixture.h"

namespace {

using crease_test::PhaseTrace;

// Records its own calls in the trace; the pointer goes down in the middle on
// frame 1 and up on frame 2.
class RecordingHost : public engine::FrameHost {
  public:
    explicit RecordingHost(PhaseTrace& trace) : trace_(trace) {}
    bool ReadInput(engine::World& world) override {
        trace_.push_back("input");
        auto& p = world.input.pointer;
        const std::uint64_t frame = world.time.frameCount;
        p.wentDown = frame == 1;
        p.held = frame == 1;
        p.wentUp = frame == 2;
        p.position = {540, 960};
        return world.time.frameCount < stopAtFrame;
    }
    void PollServices() override { trace_.push_back("services"); }
    float DeltaTime() override { return 1.0f / 60.0f; }
    void Render(engine::World&, const engine::DrawList&) override { trace_.push_back("render"); }
    std::uint64_t stopAtFrame = 1000;

  private:
    PhaseTrace& trace_;
};

TEST(FrameOrder, EveryPartOfAFrameRunsAtItsPlace) {
    PhaseTrace trace;  // outlives the world, whose end removes what is left
    engine::World world;
    world.screen = {1080, 1920};
    engine::SceneManager scenes(world);
    crease_test::AddPhaseRecorders(world, scenes, trace);
    RecordingHost host(trace);
    engine::DrawList list;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(engine::RunFrame(world, &scenes, host, list));
    EXPECT_EQ(trace, crease_test::ExpectedPhases(true));
    EXPECT_EQ(world.time.frameCount, 4u);
}

TEST(FrameOrder, AFrameWhoseInputEndsTheRunRunsNothingElse) {
    PhaseTrace trace;  // outlives the world, whose end removes what is left
    engine::World world;
    world.screen = {1080, 1920};
    engine::SceneManager scenes(world);
    crease_test::AddPhaseRecorders(world, scenes, trace);
    RecordingHost host(trace);
    host.stopAtFrame = 0;
    engine::DrawList list;
    EXPECT_FALSE(engine::RunFrame(world, &scenes, host, list));
    EXPECT_EQ(trace, PhaseTrace{"input"});
    EXPECT_EQ(world.time.frameCount, 0u);
}

// The UI tests' fixture steps the world as the game does.
class FixtureFrames : public crease_test::UiTest {};

TEST_F(FixtureFrames, RunTheEngineFrameInItsOrder) {
    engine::SceneManager sceneManager(world);
    scenes = &sceneManager;
    PhaseTrace trace;
    crease_test::AddPhaseRecorders(world, sceneManager, trace);
    Idle();
    Press({0, 0});
    Release({0, 0});
    Idle();
    EXPECT_EQ(trace, crease_test::ExpectedPhases(false));
}

}  // namespace
