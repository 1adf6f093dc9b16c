// A skeleton: bones in a small hierarchy, picture parts fixed to bones, and
// named animations made of keyframed bone transforms.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine::skeleton {

// A bone's pose relative to its parent: move, then turn (degrees), then scale.
struct BonePose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
};

struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for the root
    BonePose rest;
};

// A picture drawn on a bone; parts draw in list order (later on top).
struct Part {
    std::string name;
    int bone = 0;
    Sprite sprite;  // no texture: a plain rectangle in `color`
    Vector2 size{100, 100};
    Vector2 offset;  // centre, in the bone's space
    float rotation = 0;
    Color color = Color::White();
};

// A key holds the offset from the bone's rest pose: position and rotation are
// added, scale multiplies. Between keys the values ease in and out.
struct BoneKey {
    float time = 0;
    BonePose pose;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> keys;  // ascending time
};

struct Animation {
    std::string name;
    float duration = 1;
    std::vector<BoneTimeline> timelines;
};

struct SkeletonData {
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<Animation> animations;

    int FindBone(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
    // Adds a bone and returns its index.
    int AddBone(std::string name, int parent, BonePose rest);
};

// The offset a timeline gives at `time` (clamped to its keys).
BonePose SampleTimeline(const BoneTimeline& timeline, float time);
// The rest pose combined with an offset.
BonePose Combine(const BonePose& rest, const BonePose& offset);

}  // namespace engine::skeleton
