// The engine's share of the desktop comfort choices: reduced motion shortens
// tweens, and the audio device pauses while the window is in the background.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.h"
#include "engine/motion.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Records PauseAll calls; plays nothing.
class RecordingDevice : public AudioDevice {
  public:
    std::vector<bool> pauses;
    int Play(const AudioClipPtr&, float, bool) override { return 1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return true; }
    void PauseAll(bool paused) override { pauses.push_back(paused); }
};

class DesktopMotion : public ::testing::Test {
  protected:
    void SetUp() override { Audio::SetDevice(&device); }
    void TearDown() override {
        SetReduceMotion(false);
        Audio::SetPauseInBackground(true);
        Audio::SetDevice(nullptr);
    }
    RecordingDevice device;
};

// Seconds until a 1-second tween with a 0.5-second delay reaches its end.
float SecondsToFinish(World& world) {
    GameObject* o = world.CreateObject("panel");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 100, 0};
    t->to = {0, 0, 0};
    t->duration = 1.0f;
    t->delay = 0.5f;
    t->PlayForward();
    float seconds = 0;
    while (t->isPlaying() && seconds < 10) {
        engine::StepFrame(world, 0.01f);
        seconds += 0.01f;
    }
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 0);
    return seconds;
}

}  // namespace

TEST_F(DesktopMotion, ReducedMotionShortensTweensAndTheirDelays) {
    struct Case {
        bool reduce;
        float expectedSeconds;
    };
    for (const Case c : {Case{false, 1.5f}, Case{true, 1.5f * kReducedTweenDurationScale}}) {
        SetReduceMotion(c.reduce);
        EXPECT_EQ(ReduceMotion(), c.reduce);
        World world;
        EXPECT_NEAR(SecondsToFinish(world), c.expectedSeconds, 0.02f) << "reduce=" << c.reduce;
    }
}

TEST_F(DesktopMotion, LosingFocusPausesAndRegainingItResumes) {
    EXPECT_TRUE(Audio::PauseInBackground()) << "on by default";
    Audio::WindowFocusChanged(false);
    EXPECT_TRUE(Audio::PausedForBackground());
    Audio::WindowFocusChanged(false);  // a repeated report changes nothing
    Audio::WindowFocusChanged(true);
    EXPECT_FALSE(Audio::PausedForBackground());
    EXPECT_EQ(device.pauses, (std::vector<bool>{true, false}));
}

TEST_F(DesktopMotion, WithTheSettingOffFocusLeavesTheSoundAlone) {
    Audio::SetPauseInBackground(false);
    Audio::WindowFocusChanged(false);
    EXPECT_FALSE(Audio::PausedForBackground());
    EXPECT_TRUE(device.pauses.empty());
    // Turning it on while in the background pauses at once; off again resumes.
    Audio::SetPauseInBackground(true);
    EXPECT_TRUE(Audio::PausedForBackground());
    Audio::SetPauseInBackground(false);
    EXPECT_FALSE(Audio::PausedForBackground());
    EXPECT_EQ(device.pauses, (std::vector<bool>{true, false}));
}

TEST_F(DesktopMotion, WithoutADeviceTheFocusIsStillFollowed) {
    Audio::SetDevice(nullptr);
    Audio::WindowFocusChanged(false);
    EXPECT_TRUE(Audio::PausedForBackground());
    // A device installed later starts unpaused, with the window taken as focused.
    Audio::SetDevice(&device);
    EXPECT_FALSE(Audio::PausedForBackground());
    EXPECT_TRUE(device.pauses.empty());
}
