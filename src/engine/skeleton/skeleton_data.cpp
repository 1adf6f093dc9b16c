/*
 * Finds bones and animations by name and computes the poses that keys describe. Sampling a
 * timeline gives an offset, eased between the two keys around the time, which Combine applies to a
 * rest pose. Lookups scan in order, so the first of two equal names wins.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace engine::skeleton {

int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the animations vector, so adding or removing animations can invalidate it.
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::AddBone(std::string name, int parent, BonePose rest) {
    bones.push_back({std::move(name), parent, rest});
    return static_cast<int>(bones.size()) - 1;
}

namespace {
float Ease(float t) {
    return t * t * (3 - 2 * t);
}
BonePose Lerp(const BonePose& a, const BonePose& b, float t) {
    BonePose p;
    p.position = a.position + (b.position - a.position) * t;
    // Plain interpolation, not the shorter turn: 350 to 10 goes back through 180.
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scale = a.scale + (b.scale - a.scale) * t;
    return p;
}
}  // namespace

BonePose SampleTimeline(const BoneTimeline& timeline, float time) {
    const auto& keys = timeline.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const BoneKey& a = keys[i - 1];
        const BoneKey& b = keys[i];
        const float span = b.time - a.time;
        const float t = span > 0 ? (time - a.time) / span : 1.0f;
        // Keys at 1 and 3 with time 1.5 give t = 0.25, eased to 0.15625.
        return Lerp(a.pose, b.pose, Ease(std::clamp(t, 0.0f, 1.0f)));
    }
    return keys.back().pose;
}

BonePose Combine(const BonePose& rest, const BonePose& offset) {
    return {rest.position + offset.position,
            rest.rotation + offset.rotation,
            {rest.scale.x * offset.scale.x, rest.scale.y * offset.scale.y}};
}

}  // namespace engine::skeleton
