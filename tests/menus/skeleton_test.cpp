// The skeletal animation runtime: tracks, queued entries, keyframes and the
// bone hierarchy.
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "menus/menu_backdrop.h"

namespace engine::skeleton {
namespace {

// A small skeleton, a root and an arm 100 units along it, gives the tests poses that can be worked
// out by hand. AnimationState picks the current entry and its time on each track, and
// BoneTransforms turns that into one transform per bone, parents applied to children. Only the
// root has keys, so any movement of the arm is inherited. Key values are offsets from the bone's
// rest pose, which is why a zero key leaves the root at x = 10. The last test checks the real menu
// backdrop instead.
SkeletonData TwoBones() {
    SkeletonData d;
    const int root = d.AddBone("root", -1, {{10, 0}, 0, {1, 1}});
    d.AddBone("arm", root, {{100, 0}, 0, {1, 1}});
    Animation turn{"turn", 1, {}};
    turn.timelines.push_back({root, {{0, {{0, 0}, 0, {1, 1}}}, {1, {{0, 0}, 90, {1, 1}}}}});
    Animation slide{"slide", 2, {}};
    slide.timelines.push_back({root, {{0, {{0, 0}, 0, {1, 1}}}, {2, {{0, 50}, 0, {2, 2}}}}});
    d.animations = {turn, slide};
    return d;
}

TEST(AnimationState, QueuedEntryStartsAfterItsDelayAndCarriesTheSurplus) {
    const SkeletonData d = TwoBones();
    AnimationState s;
    ASSERT_TRUE(s.SetAnimation(d, 0, "turn", false));
    ASSERT_TRUE(s.AddAnimation(d, 0, "slide", true, 5.333f));
    // The delay counts from the start of "turn", not its end: that clip lasts 1 s yet is still
    // current at 5.3 s.
    s.Update(5.3f);
    EXPECT_EQ(s.Current(0)->animation->name, "turn");
    s.Update(0.05f);
    EXPECT_EQ(s.Current(0)->animation->name, "slide");
    EXPECT_TRUE(s.Current(0)->loop);
    // 5.35 s have passed and the switch was due at 5.333, so the new entry starts 0.017 s in;
    // starting at zero would lose time at each change.
    EXPECT_NEAR(s.Current(0)->time, 0.017f, 1e-4);
    EXPECT_TRUE(s.Queue(0).empty());
}

TEST(AnimationState, ZeroDelayWaitsForTheEndAndALoopNeverEndsByItself) {
    const SkeletonData d = TwoBones();
    AnimationState s;
    s.SetAnimation(d, 0, "turn", false);
    s.AddAnimation(d, 0, "slide", false, 0);
    s.Update(0.9f);
    EXPECT_EQ(s.Current(0)->animation->name, "turn");
    s.Update(0.2f);
    EXPECT_EQ(s.Current(0)->animation->name, "slide");
    s.SetAnimation(d, 0, "turn", true);
    s.AddAnimation(d, 0, "slide", false, 0);
    // Ten passes of the 1 s loop, and the entry with zero delay is still waiting for an end that
    // never comes.
    s.Update(10);
    EXPECT_EQ(s.Current(0)->animation->name, "turn");
}

TEST(AnimationState, SettingReplacesTheQueueAndUnknownNamesChangeNothing) {
    const SkeletonData d = TwoBones();
    AnimationState s;
    s.SetAnimation(d, 0, "turn", false);
    s.AddAnimation(d, 0, "slide", true, 1);
    // A failed call must leave the queue alone, so the name has to be looked up before anything is
    // cleared.
    EXPECT_FALSE(s.SetAnimation(d, 0, "missing", false));
    EXPECT_EQ(s.Queue(0).size(), 1u);
    s.SetAnimation(d, 0, "slide", false);
    EXPECT_TRUE(s.Queue(0).empty());
    EXPECT_EQ(s.Current(0)->animation->name, "slide");
}

TEST(SkeletonPose, KeysEaseAndChildrenFollowTheirParents) {
    SkeletonAnimation anim;
    auto data = std::make_shared<SkeletonData>(TwoBones());
    anim.skeleton = data;
    anim.SetAnimation(0, "turn", false);
    anim.state.Update(1.0f);  // the root turned by 90 degrees
    auto bones = anim.BoneTransforms();
    const Vector2 tip = bones[1].Apply({0, 0});
    // The root stays at (10, 0) and its quarter turn swings the arm from (110, 0) to (10, 100).
    EXPECT_NEAR(tip.x, 10, 1e-3);
    EXPECT_NEAR(tip.y, 100, 1e-3);
    anim.state.Update(-0.5f);  // half way: eased, so exactly 45 degrees at the middle
    bones = anim.BoneTransforms();
    const Vector2 mid = bones[1].Apply({0, 0});
    EXPECT_NEAR(mid.x, 10 + 100 * std::cos(3.14159265f / 4), 1e-2);
    EXPECT_NEAR(mid.y, 100 * std::sin(3.14159265f / 4), 1e-2);
    const Vector2 quarter = SampleTimeline(data->animations[0].timelines[0], 0.25f).position;
    EXPECT_EQ(quarter, (Vector2{0, 0}));
    // The easing is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, about 14 degrees where
    // a straight line gives 22.5. The half-way check cannot tell the two apart, as both give 45.
    EXPECT_NEAR(SampleTimeline(data->animations[0].timelines[0], 0.25f).rotation, 90 * 0.15625f,
                1e-3);
}

TEST(MenuBackdrop, HasInIdleAndOutAndTheIdleLoopIsSeamless) {
    auto d = crease::MenuBackdrop();
    ASSERT_NE(d, nullptr);
    for (const char* name : {"in", "idle", "out"}) EXPECT_NE(d->FindAnimation(name), nullptr);
    EXPECT_GE(d->bones.size(), 5u);
    EXPECT_GE(d->parts.size(), 8u);
    for (const BoneTimeline& line : d->FindAnimation("idle")->timelines) {
        const BonePose a = SampleTimeline(line, 0), b = SampleTimeline(line, 4);
        // Exact equality is intended: any difference between the two ends would show as a jump on
        // each pass.
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
    }
    // "in" ends at rest, so the idle loop starts from where it left off.
    for (const BoneTimeline& line : d->FindAnimation("in")->timelines) {
        // A time far beyond the clip, to read the pose it holds after its last key.
        const BonePose end = SampleTimeline(line, 100);
        EXPECT_EQ(end.position, (Vector2{0, 0}));
        EXPECT_EQ(end.rotation, 0);
    }
}

}  // namespace
}  // namespace engine::skeleton
