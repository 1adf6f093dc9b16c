// A window left alone: frames that would look like the one on screen are
// neither drawn nor presented, and the loop sleeps instead of spinning.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_work_stats.h"
#include "app/game_loop.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Stands in for a window: it counts what the loop asks of it and records the waits instead of
// sleeping through them, so still frames cost a test no real time. The tests steer it through the
// public fields, mostly from onPoll while the loop runs.
class WindowLikeBackend : public Backend {
  public:
    int renders = 0, presents = 0, polls = 0;
    std::vector<double> waits;
    bool shown = true;
    bool exposed = false;
    // Called first in every poll with that poll's index, counted from 0, so what it changes is in
    // place before the loop goes on with the frame.
    std::function<void(int poll, Input&)> onPoll;
    int quitAtPoll = 40;

    bool PollEvents(Input& input) override {
        if (onPoll) onPoll(polls, input);
        // Polls 0 to quitAtPoll - 1 return true and the next returns false, so quitAtPoll = 10
        // gives ten frames.
        return polls++ != quitAtPoll;
    }
    Screen ScreenSize() const override { return {200, 400}; }
    void Render(const DrawList&) override { ++renders; }
    Image ReadPixels() override { return Image(1, 1); }
    void Present() override {
        ++presents;
        if (presentWait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(presentWait));
    }
    double presentWait = 0;  // seconds: the wait for the display under vsync
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    // Reading the request clears it, so one exposure asks for one redraw and not for a redraw on
    // every later frame.
    bool TakeRedrawRequest() override { return std::exchange(exposed, false); }
    bool visible() const override { return shown; }
    void WaitForEvent(double seconds) override { waits.push_back(seconds); }
};

class Mover : public Component {
    CREASE_COMPONENT(Mover, Component)
  public:
    // Frames count from 0 here, in step with the poll index: frame 3 is the one run after poll 3.
    std::vector<int> moveAtFrames;  // the sprite steps right on these frames
    void Update() override {
        for (int f : moveAtFrames)
            if (static_cast<int>(world().time.frameCount) == f)
                transform().localPosition.x += 1.0f;
    }
};

class FrameWaiter : public Component {
    CREASE_COMPONENT(FrameWaiter, Component)
  public:
    int frames = 0;
    void Start() override { StartRoutine(Count()); }
    // Never finishes, so the world always has a routine due on the next frame. The count goes up
    // after each resume, which leaves the frame that starts the routine uncounted.
    Routine Count() {
        for (;;) {
            co_await WaitFrame();
            ++frames;
        }
    }
};

class StillFramesTest : public ::testing::Test {
  protected:
    // The stop request lives outside the loop object, so it is cleared before and after each test
    // to keep one run from ending another.
    void SetUp() override {
        app::ClearStopRequest();
        world.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 10;
        GameObject* dot = world.CreateObject("dot");
        dot->AddComponent<SpriteRenderer>()->sprite = {MakeTexture(Image(2, 2, Color::Black())),
                                                       {1, 1}};
        mover = dot->AddComponent<Mover>();
    }
    void TearDown() override { app::ClearStopRequest(); }
    app::LoopOptions WindowOptions() {
        app::LoopOptions o;
        o.realTime = true;
        o.vsync = true;
        o.drawOnlyChanges = true;
        return o;
    }
    // Runs a new loop, without a scene manager, until the backend quits. It returns the frames run
    // and leaves the frames presented in the field, since the two differ when still frames are
    // skipped.
    std::uint64_t Run(app::LoopOptions options) {
        app::GameLoop loop(world, nullptr, backend, options);
        loop.Run();
        presented = loop.framesPresented();
        return loop.framesRun();
    }

    World world;
    WindowLikeBackend backend;
    Mover* mover = nullptr;
    std::uint64_t presented = 0;
};

TEST_F(StillFramesTest, AStillWorldIsPresentedOnceAndThenSleeps) {
    backend.quitAtPoll = 10;
    EXPECT_EQ(Run(WindowOptions()), 10u);
    EXPECT_EQ(backend.presents, 1);
    EXPECT_EQ(backend.renders, 1);
    EXPECT_EQ(presented, 1u);
    ASSERT_EQ(backend.waits.size(), 9u) << "every frame after the first waits for an event";
    for (double w : backend.waits) {
        EXPECT_GT(w, 0.0);
        EXPECT_LE(w, app::kStillFrameTime);
    }
}

TEST_F(StillFramesTest, EveryChangeIsPresentedAndOnlyTheChanges) {
    // The dot moves one unit on each of these frames and keeps its place in between, so frames 5,
    // 6, 8 and 9 match the picture already shown.
    mover->moveAtFrames = {3, 4, 7};
    backend.quitAtPoll = 10;
    Run(WindowOptions());
    EXPECT_EQ(backend.presents, 4) << "the first frame and frames 3, 4 and 7";
    EXPECT_EQ(backend.renders, 4);
}

TEST_F(StillFramesTest, ATextureRedrawnInPlaceCountsAsAChange) {
    backend.quitAtPoll = 6;
    TexturePtr texture = MakeTexture(Image(2, 2, Color::Black()));
    world.Find("dot")->GetComponent<SpriteRenderer>()->sprite = {texture, {1, 1}};
    // The sprite, its place and its texture handle all stay the same and only the pixels change,
    // so comparing geometry and handles alone would miss this and leave the old text on screen.
    backend.onPoll = [&](int poll, Input&) {
        if (poll == 3) texture->SetImage(Image(2, 2, Color::White()));  // a label's new text
    };
    Run(WindowOptions());
    EXPECT_EQ(backend.presents, 2);
}

TEST_F(StillFramesTest, AnExposedWindowIsDrawnAgain) {
    backend.quitAtPoll = 6;
    // Nothing in the world changes here. The second present comes from the redraw request alone.
    backend.onPoll = [&](int poll, Input&) {
        if (poll == 4) backend.exposed = true;
    };
    Run(WindowOptions());
    EXPECT_EQ(backend.presents, 2);
}

TEST_F(StillFramesTest, AHiddenWindowDrawsNothingAndItsSoundPauses) {
    // All four moves fall in the hidden stretch, polls 2 to 5, so each would have been presented
    // in a visible window. They show up together in the one frame drawn after poll 6.
    mover->moveAtFrames = {2, 3, 4, 5};
    backend.quitAtPoll = 8;
    Audio::SetPauseInBackground(true);
    bool pausedWhileHidden = false;
    backend.onPoll = [&](int poll, Input&) {
        if (poll == 2) backend.shown = false;
        // Read two polls after hiding, because the callback runs inside the poll and the loop can
        // only react once that poll returns.
        if (poll == 4) pausedWhileHidden = Audio::PausedForBackground();
        if (poll == 6) backend.shown = true;
    };
    Run(WindowOptions());
    EXPECT_TRUE(pausedWhileHidden);
    EXPECT_FALSE(Audio::PausedForBackground()) << "shown again, the sound goes on";
    EXPECT_EQ(backend.presents, 2) << "the first frame, and the frame the window showed again";
}

TEST_F(StillFramesTest, ARoutineWaitingFrameByFrameKeepsTheRateWithoutPresenting) {
    auto* waiter = world.CreateObject("waiter")->AddComponent<FrameWaiter>();
    backend.quitAtPoll = 8;
    Run(WindowOptions());
    EXPECT_EQ(backend.presents, 1);
    EXPECT_TRUE(backend.waits.empty()) << "paced to the display's rate, not asleep for an event";
    // Eight frames run; the first starts the routine and the other seven resume it.
    EXPECT_EQ(waiter->frames, 7);
}

TEST_F(StillFramesTest, ScriptsAndFixedClocksDrawEveryFrame) {
    app::LoopOptions o = WindowOptions();
    // With this off, the five identical frames are all drawn, which a scripted run needs when it
    // takes a picture at a given frame.
    o.drawOnlyChanges = false;
    o.realTime = false;
    backend.quitAtPoll = 5;
    Run(o);
    EXPECT_EQ(backend.presents, 5);
    EXPECT_TRUE(backend.waits.empty());
}

TEST(WorldWake, TimedWaitsAndDelayedCallsSetTheWakeInRealSeconds) {
    World world;
    struct Sleeper : Component {
        CREASE_COMPONENT(Sleeper, Component)
      public:
        void Start() override { StartRoutine(Sleep()); }
        Routine Sleep() { co_await WaitSeconds{2.0}; }
        // Overridden so that the name given to Invoke is accepted. No step follows the Invoke, so
        // the delayed call stays pending while the wake is read.
        bool InvokeByName(const std::string&) override { return true; }
    };
    Sleeper* s = world.CreateObject("s")->AddComponent<Sleeper>();
    engine::StepFrame(world, 0.5f);  // Start runs, the routine waits until game time 2.5
    World::Wake wake = world.NextWake();
    EXPECT_FALSE(wake.nextFrame);
    EXPECT_NEAR(wake.dueInSeconds, 2.0, 1e-6);
    // The nearest of the pending waits decides the wake: 0.75 seconds comes before the routine's
    // 2.0.
    s->Invoke("Ping", 0.75f);
    EXPECT_NEAR(world.NextWake().dueInSeconds, 0.75, 1e-6);
    // The wake is worked out from the current time scale at each call, so no step is needed in
    // between: 0.75 game seconds / 0.5 = 1.5 real seconds.
    world.time.timeScale = 0.5f;
    EXPECT_NEAR(world.NextWake().dueInSeconds, 1.5, 1e-6) << "half speed: twice the wait";
    world.time.timeScale = 0.0f;
    EXPECT_GT(world.NextWake().dueInSeconds, 1e100) << "a stopped clock brings nothing nearer";
}

TEST_F(StillFramesTest, TheWaitInsidePresentIsNotCountedAsFrameWork) {
    // This wait is really slept, unlike those in WaitForEvent. Two presents take at least 0.2
    // seconds in all, so busy time below 0.2 shows that they were left out.
    backend.presentWait = 0.1;
    mover->moveAtFrames = {1};
    backend.quitAtPoll = 3;
    // Built here and not through Run, because the timings are read from the loop after it ends.
    app::GameLoop loop(world, nullptr, backend, WindowOptions());
    loop.Run();
    ASSERT_EQ(backend.presents, 2);
    EXPECT_EQ(loop.frameWork().frames(), 3u) << "every frame run, drawn or not";
    EXPECT_EQ(loop.present().frames(), 2u) << "the presents of the frames drawn";
    // Percentile 0 is the shortest present, so this holds for both of them.
    EXPECT_GE(loop.present().PercentileMs(0.0), 100.0);
    EXPECT_LT(loop.frameWork().worstMs(), 100.0) << "the display's wait left out";
    EXPECT_LT(loop.busySeconds(), 0.2);
}

TEST(FrameWorkStats, AnotherLabelKeepsTheLinesForm) {
    app::FrameWorkStats stats;
    // Samples go in as seconds and come out as milliseconds. With a single sample the median, the
    // 99th percentile and the worst are all the same 4.0 ms.
    stats.Add(0.004);
    EXPECT_EQ(stats.Summary("present"),
              "present: median 4.0 ms, 99th percentile 4.0 ms, worst 4.0 ms, 0 of 1 frames over "
              "16.7 ms");
}

TEST(FrameWorkStats, SummaryIsTheOneLineTheLogShows) {
    app::FrameWorkStats stats;
    // In order, the hundred samples are 98 of 2 ms, then 6.3 and 20. The 99th is therefore 6.3,
    // and the one slow frame shows only in the worst value and the over-budget count.
    for (int i = 0; i < 98; ++i) stats.Add(0.002);
    stats.Add(0.0063);
    stats.Add(0.020);
    EXPECT_EQ(stats.frames(), 100u);
    EXPECT_EQ(stats.overBudget(), 1u);
    EXPECT_NEAR(stats.PercentileMs(0.5), 2.0, 0.011);
    EXPECT_NEAR(stats.PercentileMs(0.99), 6.3, 0.011);
    EXPECT_EQ(stats.Summary(),
              "frame work: median 2.0 ms, 99th percentile 6.3 ms, worst 20.0 ms, 1 of 100 "
              "frames over 16.7 ms");
}

TEST(FrameWorkStats, ExactlyOneFrameTimeIsNotOverTheBudget) {
    app::FrameWorkStats stats;
    stats.Add(1.0 / 60.0);
    // This is about 16.677 ms, below the 16.7 printed in the summary yet over the budget, so the
    // comparison must use the exact 1/60 second and not the rounded figure.
    stats.Add(1.0 / 60.0 + 1e-5);
    EXPECT_EQ(stats.overBudget(), 1u);
}

TEST(DrawListFingerprint, SameListsMatchAndAnyVisibleChangeDoesNot) {
    // Makes a one-triangle list in which each argument changes a single thing: the first vertex's
    // x, its red value in steps of 1/255, or the clipped flag.
    auto make = [](float x, std::uint32_t colourBits, bool clipped) {
        DrawList list;
        DrawCommand c;
        c.vertices = {{x, 0, 0, 0, {1, 1, 1, 1}}, {1, 0, 1, 0, {1, 1, 1, 1}},
                      {0, 1, 0, 1, {1, 1, 1, 1}}};
        c.vertices[0].color.r = static_cast<float>(colourBits) / 255.0f;
        c.indices = {0, 1, 2};
        c.clipped = clipped;
        list.Add(c);
        return list;
    };
    // The two lists are built separately, so their fingerprints can match only if they depend on
    // content and not on memory addresses.
    EXPECT_EQ(make(0, 255, false).Fingerprint(), make(0, 255, false).Fingerprint());
    EXPECT_NE(make(0, 255, false).Fingerprint(), make(0.5f, 255, false).Fingerprint());
    EXPECT_NE(make(0, 255, false).Fingerprint(), make(0, 254, false).Fingerprint());
    EXPECT_NE(make(0, 255, false).Fingerprint(), make(0, 255, true).Fingerprint());
    // The clear colour belongs to the list and not to a command, so it has to enter the
    // fingerprint separately.
    DrawList other = make(0, 255, false);
    other.clearColor = Color::Black();
    EXPECT_NE(make(0, 255, false).Fingerprint(), other.Fingerprint());
}

}  // namespace
