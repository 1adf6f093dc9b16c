/*
 * Checks a seeded fireworks effect from start to end. Play starts a run afresh with its first
 * burst already live; after that the sparks move either by direct calls to Simulate or by the
 * world's frames, until they die out or Stop removes them. The reduced motion setting lives
 * outside the effect, so the test that turns it on also turns it off.
 */
#include <gtest/gtest.h>

#include "engine/motion.h"
#include "engine/ui/particle_effect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

// Plays the effect from the start and flattens the position and red of each spark after every
// step. It calls Simulate itself, so effects can be traced one after another without stepping the
// world.
std::vector<float> Trace(ParticleEffect& fx, int frames) {
    std::vector<float> out;
    fx.Play();
    for (int i = 0; i < frames; ++i) {
        fx.Simulate(1.0f / 60);
        for (auto& s : fx.sparks()) {
            out.push_back(s.position.x);
            out.push_back(s.position.y);
            out.push_back(s.color.r);
        }
    }
    return out;
}

TEST_F(UiTest, FireworksAreDeterministicForASeed) {
    auto* a = world.CreateObject("PhaoHoa a", rootObject)->AddComponent<ParticleEffect>();
    auto* b = world.CreateObject("PhaoHoa b", rootObject)->AddComponent<ParticleEffect>();
    a->seed = b->seed = 42;
    const std::vector<float> ta = Trace(*a, 90);
    EXPECT_EQ(ta, Trace(*b, 90));
    EXPECT_EQ(ta, Trace(*a, 90));  // playing again starts over
    b->seed = 43;
    EXPECT_NE(ta, Trace(*b, 90));
}

TEST_F(UiTest, FireworksBurstFallFadeAndEnd) {
    auto* fx = world.CreateObject("PhaoHoa", rootObject)->AddComponent<ParticleEffect>();
    fx->bursts = 3;
    fx->burstInterval = 0.25f;
    fx->sparksPerBurst = 30;
    Frame();
    EXPECT_TRUE(UiCommands().empty());      // nothing before Play
    EXPECT_TRUE(fx->InvokeByName("Play"));  // as a screen calls it by name
    EXPECT_EQ(fx->liveSparks(), 30);
    for (int i = 0; i < 35; ++i) Frame();  // past the third burst at 0.5 s
    // Bursts at 0, 0.25 and 0.5 s have fired by 35 / 60 = 0.58 s and no spark has died yet: 3 x 30
    // = 90.
    EXPECT_EQ(fx->liveSparks(), 90);
    float meanVy = 0;
    for (auto& s : fx->sparks()) meanVy += s.velocity.y;
    EXPECT_LT(meanVy / fx->liveSparks(), -100);  // gravity wins over the burst
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 1u);  // one command for every spark
    // A quad per spark, and one more for the white core of each young spark.
    size_t young = 0;
    // Adds one for each spark in the first 60% of its life. This limit has to match the one the
    // drawing uses for the core.
    for (auto& s : fx->sparks()) young += s.age / s.life < 0.6f;
    EXPECT_GT(young, 0u);
    // A quad is two triangles, six indices: with 20 young sparks it would be 110 x 6 = 660.
    EXPECT_EQ(cmds[0]->indices.size(), (90u + young) * 6);
    // The cap keeps an effect that does not end from hanging the test; the check below then fails.
    for (int i = 0; i < 120 && fx->isPlaying(); ++i) Frame();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->liveSparks(), 0);
}

TEST_F(UiTest, FireworksFollowTheTimeScaleAndStop) {
    auto* fx = world.CreateObject("PhaoHoa", rootObject)->AddComponent<ParticleEffect>();
    fx->Play();
    // A copy, since the frames below move the spark. Play has already made sparks, so index 0
    // exists before any frame.
    const auto before = fx->sparks()[0].position;
    world.time.timeScale = 0;
    Frame();
    EXPECT_EQ(fx->sparks()[0].position, before);
    world.time.timeScale = 1;
    Frame();
    EXPECT_NE(fx->sparks()[0].position, before);
    fx->Stop();
    EXPECT_EQ(fx->liveSparks(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(UiTest, WithReducedMotionFireworksAreNotShown) {
    auto* fx = world.CreateObject("PhaoHoa", rootObject)->AddComponent<ParticleEffect>();
    SetReduceMotion(true);
    fx->Play();
    Frame();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->liveSparks(), 0);
    EXPECT_TRUE(UiCommands().empty());
    SetReduceMotion(false);
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_GT(fx->liveSparks(), 0);
}

}  // namespace
