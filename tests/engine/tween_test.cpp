/*
 * Plays position, colour, alpha and scale tweens through whole frames and checks the values they
 * write to their object. A play call sets the direction, `ResetToBeginning` writes the starting
 * value for that direction at once, and each `StepFrame` moves the tween on by scaled time.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/tween.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

TEST(Tweens, ForwardReachesTheEndAndStops) {
    World world;
    GameObject* o = world.CreateObject("panel");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 1600, 0};
    t->to = {0, 0, 0};
    t->duration = 0.5f;
    t->PlayForward();
    // Puts the panel at `from` before a frame has run; half of the 0.5 s then gives the midpoint,
    // 800.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 1600);
    engine::StepFrame(world, 0.25f);
    EXPECT_NEAR(o->transform().localPosition.y, 800, 1e-3);
    engine::StepFrame(world, 0.25f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 0);
    EXPECT_FALSE(t->isPlaying());
}

TEST(Tweens, ReverseStartsFromTheEnd) {
    World world;
    GameObject* o = world.CreateObject("panel");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, -1600, 0};
    t->to = {0, 0, 0};
    t->duration = 1.0f;
    t->PlayReverse();
    // Must follow `PlayReverse`, since the direction decides which end counts as the beginning.
    t->ResetToBeginning();  // for a reversed tween: its end
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 0);
    engine::StepFrame(world, 0.5f);
    EXPECT_NEAR(o->transform().localPosition.y, -800, 1e-3);
    // Brings the total to 1.1 s of a 1 s tween, so the value must stop at `from` and not run past
    // it.
    engine::StepFrame(world, 0.6f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, -1600);
}

TEST(Tweens, ColourAndAlphaDriveTheColourTarget) {
    World world;
    GameObject* o = world.CreateObject("half");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* c = o->AddComponent<TweenColor>();
    c->from = Color::Black();
    c->to = Color::White();
    c->duration = 1.0f;
    c->PlayForward();
    engine::StepFrame(world, 0.5f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
    auto* a = o->AddComponent<TweenAlpha>();
    a->from = 0;
    a->to = 0.2f;
    a->duration = 0.3f;
    a->ResetToBeginning();
    a->PlayForward();
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    // Well past the alpha tween's 0.3 s. The colour tween is still half way and drives the same
    // sprite colour, yet the alpha must end at 0.2.
    engine::StepFrame(world, 1.0f);
    EXPECT_NEAR(sprite->color.a, 0.2f, 1e-6);
}

TEST(Tweens, TimeScaleSlowsThem) {
    World world;
    GameObject* o = world.CreateObject("o");
    auto* t = o->AddComponent<TweenScale>();
    t->from = {1, 1, 1};
    t->to = {3, 3, 1};
    t->duration = 1;
    t->PlayForward();
    world.time.timeScale = 0.0f;
    engine::StepFrame(world, 0.5f);
    // With time running, half of the duration would have given 2.
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.0f);
}
