// Asynchronous scene loads: on a real clock they end when their preparation
// does; under a fixed clock on the frame after they began, however slow the
// preparation is, so scripted runs land on the same frames on any machine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/scene.h"
#include "engine/world.h"

namespace {

engine::SceneDefinition SlowScene(int* builds) {
    engine::SceneDefinition scene;
    scene.name = "Slow";
    scene.prepare = [](std::atomic<float>& progress) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        progress.store(1.0f);
    };
    scene.build = [builds](engine::World& world) {
        ++*builds;
        world.CreateObject("Built");
    };
    return scene;
}

TEST(SceneLoad, OnARealClockItEndsWhenThePreparationDoes) {
    engine::World world;
    engine::SceneManager scenes(world);
    int builds = 0;
    scenes.Register(SlowScene(&builds));
    auto op = scenes.LoadSceneAsync("Slow");
    scenes.Update();
    EXPECT_FALSE(op->isDone.load());  // still preparing
    EXPECT_EQ(builds, 0);
    for (int frame = 0; frame < 500 && !op->isDone.load(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        scenes.Update();
    }
    EXPECT_TRUE(op->isDone.load());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scenes.activeScene(), "Slow");
}

TEST(SceneLoad, UnderAFixedClockItEndsOnTheNextUpdate) {
    engine::World world;
    engine::SceneManager scenes(world);
    scenes.SetFinishLoadsOnFixedFrames(true);
    int builds = 0;
    scenes.Register(SlowScene(&builds));
    auto op = scenes.LoadSceneAsync("Slow");
    scenes.Update();
    EXPECT_TRUE(op->isDone.load());
    EXPECT_FLOAT_EQ(op->progress.load(), 1.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(world.Find("Built"), nullptr);
}

// A preparation started ahead (while a loading screen waits) is taken over
// by the load: it runs once, its main-loop step first, and nothing is built
// before the load is asked for.
TEST(SceneLoad, APreparationStartedAheadIsTakenOverByTheLoad) {
    engine::World world;
    engine::SceneManager scenes(world);
    scenes.SetFinishLoadsOnFixedFrames(true);  // updates wait for the preparation
    int builds = 0, before = 0;
    std::atomic<int> prepares{0};
    engine::SceneDefinition scene = SlowScene(&builds);
    scene.beforePrepare = [&before, &prepares] {
        EXPECT_EQ(prepares.load(), 0);  // on the main loop, ahead of the worker
        ++before;
    };
    auto slow = scene.prepare;
    scene.prepare = [slow, &prepares](std::atomic<float>& progress) {
        ++prepares;
        slow(progress);
    };
    scenes.Register(scene);
    ASSERT_TRUE(scenes.PrepareSceneAsync("Slow"));
    EXPECT_TRUE(scenes.PrepareSceneAsync("Slow"));  // already under way: not started again
    scenes.Update();
    EXPECT_EQ(builds, 0) << "prepared only: nothing is built before the load is asked for";
    EXPECT_EQ(scenes.activeScene(), "");
    auto op = scenes.LoadSceneAsync("Slow");
    scenes.Update();
    EXPECT_TRUE(op->isDone.load());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(prepares.load(), 1);
    EXPECT_EQ(before, 1);
}

TEST(SceneLoad, ASceneLoadedAtOnceWaitsForItsPreparationStartedAhead) {
    engine::World world;
    engine::SceneManager scenes(world);
    int builds = 0;
    std::atomic<int> prepares{0};
    engine::SceneDefinition scene = SlowScene(&builds);
    auto slow = scene.prepare;
    scene.prepare = [slow, &prepares](std::atomic<float>& progress) {
        ++prepares;
        slow(progress);
    };
    scenes.Register(scene);
    ASSERT_TRUE(scenes.PrepareSceneAsync("Slow"));
    ASSERT_TRUE(scenes.LoadScene("Slow"));
    EXPECT_EQ(prepares.load(), 1);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(scenes.PrepareSceneAsync("Missing"));
}

}  // namespace
