// The game loop runs the engine's frame: a test fixture stepping the same
// world with the same input sees the same parts of each frame, in the same
// order, and the loop's own calls (input, services, rendering) come at their
// places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_loop.h"
#include "app/input_script.h"
#include "engine/backend.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "platform/backends.h"
#include "support/frame_phases.h"
#include "ui/ui_fixture.h"

namespace {

using crease_test::PhaseTrace;

class TracingBackend : public engine::Backend {
  public:
    explicit TracingBackend(PhaseTrace& trace) : trace_(trace) {}
    bool PollEvents(engine::Input&) override {
        trace_.push_back("input");
        return true;
    }
    engine::Screen ScreenSize() const override { return {1080, 1920}; }
    void Render(const engine::DrawList&) override { trace_.push_back("render"); }
    engine::Image ReadPixels() override { return engine::Image(1, 1); }
    void Present() override { trace_.push_back("present"); }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }

  private:
    PhaseTrace& trace_;
};

class NoCodec : public engine::ImageCodec {
  public:
    std::optional<engine::Image> LoadFile(const std::string&, int, std::string*) override {
        return {};
    }
    std::optional<engine::Image> Decode(const std::vector<std::uint8_t>&, std::string*) override {
        return {};
    }
    bool SavePng(const engine::Image&, const std::string&, std::string*) override { return false; }
    std::vector<std::uint8_t> EncodePng(const engine::Image&, engine::PngChannels) override {
        return {};
    }
};

// The machine's services, of which the loop only polls.
class TracingServices : public platform::Services {
  public:
    explicit TracingServices(PhaseTrace& trace) : trace_(trace) {}
    engine::ImageCodec& codec() override { return codec_; }
    engine::TextRasterizer& text() override { return text_; }
    engine::AudioDevice* audio() override { return nullptr; }
    engine::Platform& platform() override { return platform_; }
    void Poll() override { trace_.push_back("services"); }
    bool audioSettled() const override { return true; }
    bool audioOpenEnded() const override { return true; }

  private:
    PhaseTrace& trace_;
    NoCodec codec_;
    crease_test::FakeRasterizer text_;
    engine::FixedPlatform platform_;
};

class LoopAndFixture : public crease_test::UiTest {};

TEST_F(LoopAndFixture, StepTheWorldInTheSameOrder) {
    // The game loop, with a script: down in the middle on frame 1, up on frame 2.
    PhaseTrace loopTrace;
    {
        engine::World loopWorld;
        engine::SceneManager loopScenes(loopWorld);
        crease_test::AddPhaseRecorders(loopWorld, loopScenes, loopTrace);
        std::string error;
        const auto script =
            app::InputScript::Parse("1 down s 540 960\n2 up s 540 960\n", "frames", &error);
        ASSERT_TRUE(script) << error;
        TracingBackend backend(loopTrace);
        TracingServices services(loopTrace);
        app::LoopOptions options;
        options.frames = 4;
        options.script = &*script;
        options.services = &services;
        app::GameLoop loop(loopWorld, &loopScenes, backend, options);
        EXPECT_EQ(loop.Run(), 0);
    }
    // The loop presents each frame after its end; the engine's frame ends there.
    PhaseTrace withoutPresents = loopTrace;
    std::erase(withoutPresents, "present");
    EXPECT_EQ(withoutPresents, crease_test::ExpectedPhases(true));
    EXPECT_EQ(std::count(loopTrace.begin(), loopTrace.end(), "present"), 4);

    // The UI tests' fixture, the same input.
    engine::SceneManager fixtureScenes(world);
    scenes = &fixtureScenes;
    PhaseTrace fixtureTrace;
    crease_test::AddPhaseRecorders(world, fixtureScenes, fixtureTrace);
    Idle();
    Press({0, 0});
    Release({0, 0});
    Idle();
    PhaseTrace loopWorldOnly = withoutPresents;
    for (const char* host : {"input", "services", "render"}) std::erase(loopWorldOnly, host);
    EXPECT_EQ(fixtureTrace, loopWorldOnly);
}

}  // namespace
