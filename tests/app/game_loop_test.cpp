/*
 * Runs the real frame loop over a small world and checks what it does from outside. A fake back
 * end, a fake image codec and a probe component in the world append to one shared trace, so a test
 * can compare the order of polling, updating, drawing, capturing and presenting as a list of
 * strings. Pictures carry the number of renders done so far, which ties a screenshot to its frame.
 * The codec and the stop request are global, so the fixture sets them before each test and resets
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/input_script.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/media.h"
#include "engine/object.h"
#include "engine/world.h"
#include "nlohmann/json.hpp"
#include "support/work_dir.h"

using namespace engine;

namespace {

// The fixture points this at its own vector. While it is null, Trace drops what it is given, so a
// call outside a test's span is harmless.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Records every call; ReadPixels returns a 1x1 image whose red byte counts the Render calls.
class FakeBackend : public Backend {
  public:
    int renders = 0;
    int quitAtPoll = -1;  // the poll (from 0) that reports the window closed
    int polls = 0;
    Screen screen{200, 400};

    bool PollEvents(Input&) override {
        Trace("poll");
        // The count before the increment is compared, so quitAtPoll = 3 lets polls 0, 1 and 2 pass
        // and fails the fourth call. The default of -1 matches no poll, as the count starts at 0.
        return polls++ != quitAtPoll;
    }
    Screen ScreenSize() const override { return screen; }
    void Render(const DrawList& list) override {
        ++renders;
        Trace("render:" + std::to_string(list.commands.size()));
    }
    Image ReadPixels() override {
        Trace("read");
        Image image(1, 1);
        // The count has to fit in a byte, so a test that reads it back must stay below 256
        // renders.
        image.rgba = {static_cast<std::uint8_t>(renders), 0, 0, 255};
        return image;
    }
    void Present() override { Trace("present"); }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
};

class FakeCodec : public ImageCodec {
  public:
    std::vector<std::pair<std::string, int>> saved;  // path, renders seen in the picture
    std::optional<Image> LoadFile(const std::string&, int, std::string*) override { return {}; }
    std::optional<Image> Decode(const std::vector<std::uint8_t>&, std::string*) override {
        return {};
    }
    // Writes nothing to disk. It keeps the path and the red byte, from which a test can tell how
    // many renders had happened when the picture was read.
    bool SavePng(const Image& image, const std::string& path, std::string*) override {
        Trace("save:" + path);
        saved.emplace_back(path, image.rgba[0]);
        return true;
    }
    std::vector<std::uint8_t> EncodePng(const Image&, PngChannels) override { return {}; }
};

// Writes down what it sees in each step of a frame.
class Probe : public Component {
    CREASE_COMPONENT(Probe, Component)
  public:
    std::vector<std::uint64_t> downFrames, heldFrames, upFrames;
    std::vector<float> deltas;
    std::vector<int> capturedRenders;  // at the end of each frame

    // Started once; the routine then loops for as long as the probe lives, taking one capture per
    // frame.
    void Start() override { StartRoutine(EveryEndOfFrame()); }
    void Update() override {
        const std::uint64_t f = world().time.frameCount;
        Trace("update@" + std::to_string(f));
        const PointerState& p = world().input.pointer;
        if (p.wentDown) downFrames.push_back(f);
        if (p.held) heldFrames.push_back(f);
        if (p.wentUp) upFrames.push_back(f);
        deltas.push_back(world().time.deltaTime);
    }
    void OnGUI() override { Trace("gui"); }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await WaitEndOfFrame();
            Trace("endofframe");
            const Image shot = Media::CaptureScreen();
            // An empty capture is kept as -1, which no render count can equal.
            capturedRenders.push_back(shot.empty() ? -1 : shot.rgba[0]);
        }
    }
};

class GameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_trace = &trace;
        Media::SetImageCodec(&codec);
        // A stop request outlives the loop that saw it, so one left by an earlier test would end
        // this one before its first frame.
        app::ClearStopRequest();
        GameObject* cam = world.CreateObject("cam");
        cam->AddComponent<Camera>()->orthographicSize = 10;
        probe = world.CreateObject("probe")->AddComponent<Probe>();
    }
    void TearDown() override {
        g_trace = nullptr;
        Media::SetImageCodec(nullptr);
        app::ClearStopRequest();
    }
    app::InputScript Script(const std::string& text) {
        std::string error;
        auto s = app::InputScript::Parse(text, "t", &error);
        EXPECT_TRUE(s) << error;
        return *s;
    }
    // Each call builds a new loop over the same world, back end and probe. framesRun is therefore
    // that of the latest run, while the probe's lists, the trace and the render count go on
    // growing.
    int Run(app::LoopOptions options) {
        app::GameLoop loop(world, nullptr, backend, options);
        const int rc = loop.Run();
        framesRun = loop.framesRun();
        return rc;
    }

    std::vector<std::string> trace;
    World world;
    FakeBackend backend;
    FakeCodec codec;
    Probe* probe = nullptr;
    std::uint64_t framesRun = 0;
};

TEST_F(GameLoopTest, OneFrameRunsInTheEngineOrder) {
    app::LoopOptions o;
    // Two frames, so that the order is also seen to repeat. The draw list has 0 commands because
    // nothing in this world draws, and the "read" is the probe's own capture, which is why it
    // follows "endofframe".
    o.frames = 2;
    EXPECT_EQ(Run(o), 0);
    // Drawing fills the list before the GUI pass; the back end renders after it.
    const std::vector<std::string> want = {
        "poll", "update@0", "gui", "render:0", "endofframe", "read", "present",
        "poll", "update@1", "gui", "render:0", "endofframe", "read", "present"};
    EXPECT_EQ(trace, want);
    EXPECT_EQ(world.screen.width, 200) << "the screen comes from the back end";
    EXPECT_EQ(probe->capturedRenders, (std::vector<int>{1, 2}))
        << "end of frame sees its own frame";
}

TEST_F(GameLoopTest, ScriptedPressIsSeenOnExactlyItsFrame) {
    const app::InputScript script = Script("2 down w 0 0\n3 move w 1 1\n5 up w 1 1\n");
    app::LoopOptions o;
    // Three frames more than the script needs, so an edge that was repeated after the release
    // would show up in the lists.
    o.frames = 8;
    o.script = &script;
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(framesRun, 8u);
    EXPECT_EQ(probe->downFrames, (std::vector<std::uint64_t>{2}));
    // Frame 4 has no command and still counts as held: the button stays down until the release,
    // and the frame of the release is no longer held.
    EXPECT_EQ(probe->heldFrames, (std::vector<std::uint64_t>{2, 3, 4}));
    EXPECT_EQ(probe->upFrames, (std::vector<std::uint64_t>{5}));
    // World (1, 1) through a camera of size 10 on 200 x 400 pixels.
    EXPECT_NEAR(world.input.pointer.position.x, 120.0f, 1e-3);
    // Twice the camera size is 20 units over 400 pixels, so 20 pixels per unit. From the centre
    // (100, 200), one unit right gives x = 120 and one unit up gives y = 180, as screen y grows
    // downwards.
    EXPECT_NEAR(world.input.pointer.position.y, 180.0f, 1e-3);
}

TEST_F(GameLoopTest, FixedFrameTimeOrTheHeadlessDefault) {
    app::LoopOptions o;
    o.frames = 3;
    Run(o);
    for (float dt : probe->deltas) EXPECT_FLOAT_EQ(dt, static_cast<float>(app::kHeadlessFrameTime));
    // The probe outlives the run, so the first three deltas must go before the second run is
    // counted.
    probe->deltas.clear();
    world.time.timeScale = 0.5f;
    o.fixedDt = 0.05;
    Run(o);
    ASSERT_EQ(probe->deltas.size(), 3u);
    // The fixed time is scaled as well: 0.05 * 0.5 = 0.025.
    for (float dt : probe->deltas) EXPECT_FLOAT_EQ(dt, 0.025f);
}

TEST_F(GameLoopTest, ScriptQuitEndsBeforeItsFrameAndFinalOutputsComeFromTheLastFrame) {
    const auto dir = crease::testing::FreshWorkDir("crease-loop");
    const std::string dump = (dir / "final.json").string();
    // The quit on frame 4 is the only end to this run, so frames 0 to 3 are played.
    const app::InputScript script = Script("1 shot mid.png\n4 quit\n");
    app::LoopOptions o;
    o.script = &script;
    o.dumpStatePath = dump;
    o.screenshotPath = "final.png";
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(framesRun, 4u);
    ASSERT_EQ(codec.saved.size(), 2u);
    // Frame 1 is the second frame drawn, so its picture holds 2; the final one, from frame 3,
    // holds 4.
    EXPECT_EQ(codec.saved[0], (std::pair<std::string, int>{"mid.png", 2}));
    EXPECT_EQ(codec.saved[1], (std::pair<std::string, int>{"final.png", 4}));
    // The final screenshot is taken before the last frame is presented.
    const auto save = std::find(trace.begin(), trace.end(), "save:final.png");
    ASSERT_NE(save, trace.end());
    // The one present left after the save is that of the last frame itself.
    EXPECT_EQ(std::count(save, trace.end(), "present"), 1);
    std::ifstream in(dump);
    // The dump gives the frame's index from 0, which is 3 after four frames.
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 3);
}

TEST_F(GameLoopTest, ClosingTheWindowStillGivesTheLastFrame) {
    // Polls 0 to 2 give three full frames. The close is only learnt at the fourth poll, when frame
    // 2 has already been presented, hence the extra render.
    backend.quitAtPoll = 3;
    app::LoopOptions o;
    o.screenshotPath = "closed.png";
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(framesRun, 3u);
    ASSERT_EQ(codec.saved.size(), 1u);
    EXPECT_EQ(codec.saved[0].first, "closed.png");
    EXPECT_EQ(backend.renders, 4) << "the last frame is drawn again for the screenshot";
}

TEST_F(GameLoopTest, StopSignalEndsTheLoop) {
    app::RequestStop();
    app::LoopOptions o;
    // A limit well above zero, so that a count of 0 can only come from the stop request. The
    // request still holds for the second run below.
    o.frames = 100;
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(framesRun, 0u);
    o.screenshotPath = "never.png";
    EXPECT_EQ(Run(o), 1) << "a screenshot of no frame is an error";
    EXPECT_TRUE(codec.saved.empty());
}

TEST_F(GameLoopTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    app::LoopOptions o;
    o.frames = 1;
    o.dumpStatePath = "/no/such/dir/state.json";
    EXPECT_EQ(Run(o), 1);
    Media::SetImageCodec(nullptr);
    // Cleared so that the screenshot is the only output left that can fail.
    o.dumpStatePath.clear();
    o.screenshotPath = "x.png";
    EXPECT_EQ(Run(o), 1) << "no codec to save with";
}

}  // namespace
